#pragma once
#include <vector>

#include "platform/core/geometry.h"
#include "platform/scene/node.h"

namespace plat::scene {
class RenderTexture;
class Sprite;
}
class CAniSpritePack;
class CBaseControl;
class CShaderSpriteColor;
class CSprPack;
class CUser2D;
class CContainer;

// One mover model shown in a window: the model plays (hidden) in an animated node that only drives
// frames and scale; each frame its picture goes onto a colour shader sprite tinted by the model's
// colour, which is drawn into a 200 x 300 off-screen texture, and a sprite of that texture (anchored
// at its middle bottom, 30 below the view's origin) shows it, so that the frame's anchor lands on the
// view's origin. The view holds one reference to the pack and to the render texture (made once).
// A model without a sprite pack draws nothing. Main thread only.
class CAniSpriteMoverUI : public plat::scene::Node {
public:
    static constexpr int kTextureWidth = 200;
    static constexpr int kTextureHeight = 300;

    static CAniSpriteMoverUI* create();
    bool init() override { return Node::init(); }
    // Shows the model (type, index, motion of the model-label table), in place of one shown before.
    bool init(int type, int index, int motion);
    // Scales the picture down to fit the box (never up).
    void CalcScale(const plat::core::Size& box);
    // A shadow skewed under the picture, for frames marked with a skewed shadow.
    void CreateSkewShadow();
    // The per-frame capture.
    void OnUpdate(float elapsed);

    CAniSpritePack* GetAnimation() const { return m_pAnimation; }
    CShaderSpriteColor* GetShaderSprite() const { return m_pShaderSprite; }
    plat::scene::RenderTexture* GetRenderTexture() const { return m_pRenderTexture; }
    plat::scene::Sprite* GetOutput() const { return m_pOutput; }
    CSprPack* GetSprPack() const { return m_pSprPack; }
    plat::scene::Node* GetShadow() const { return m_pShadow; }

    CAniSpriteMoverUI() = default;
    ~CAniSpriteMoverUI() override;

private:
    void UpdateShadow();

    CAniSpritePack* m_pAnimation = nullptr;
    plat::scene::Node* m_pShadow = nullptr;
    int m_nType = 0, m_nIndex = 0, m_nMotion = 0;
    CSprPack* m_pSprPack = nullptr;
    plat::scene::RenderTexture* m_pRenderTexture = nullptr;
    CShaderSpriteColor* m_pShaderSprite = nullptr;
    CShaderSpriteColor* m_pShadowSprite = nullptr;
    plat::scene::Node* m_pHolder = nullptr;
    plat::scene::Sprite* m_pOutput = nullptr;
};

// A character dressed from parts on a window's control: the class's standing equipment picture, or
// the avatar costume when the avatar display option is on. The parent owns the pictures; the view
// only keeps pointers to them.
class CCharShaderAniView {
public:
    static constexpr uint64_t kAvatarOptionBit = 1ull << 14;

    void Initalize(CBaseControl* parent) { m_pParent = parent; }
    void SetClassSex(int cls, int sex) { m_nClass = cls, m_nSex = sex; }
    void SetAvatarIndex(int avatar) { m_nAvatarIndex = avatar; }
    int GetAvatarIndex() const { return m_nAvatarIndex; }

    // The avatar costume when an avatar is set and shown by option, else the class picture. The
    // container is not read.
    void ApplyCharEquipment(CContainer* container);
    // The picture a user wears: the siege guild leader's avatar (item 5525); else, with the avatar
    // option on, the user's own avatar item, else that of an active buff of kind 833; otherwise as the
    // container variant with the user's equipment container.
    void ApplyCharEquipment(CUser2D* user);

    // What the user variant reads of a user, told by the user's floor: its siege-lord state, its own
    // avatar item (0: none), the avatar of an active kind-833 buff (0: none) and its container.
    struct UserLook {
        bool siegeLord = false;
        int avatar = 0;
        int buffAvatar = 0;
        CContainer* container = nullptr;
    };
    using UserLookQuery = UserLook (*)(CUser2D* user);
    static void SetUserLookQuery(UserLookQuery query);
    static constexpr int kSiegeLordAvatar = 5525;
    // Adds the class's standing picture ("_stop" read as "_equip", under "equipped_mover/"); null
    // when it is missing.
    CAniSpritePack* GetPartsSpritePack(int cls, int sex);
    void ApplyAvatar(int avatar);
    void RemoveSprite();
    void SetScale(float scale);
    void SetEquipPosition(const plat::core::Vec2& position);

    void Destroy() {}
    void InitDefaultPath() {}
    void SetContainer() {}
    void SetUserContainer() {}
    void SetClocloak() {}
    void CreateMagicBar() {}

    const std::vector<CAniSpritePack*>& GetParts() const { return m_vecParts; }
    CAniSpritePack* GetAvatarSprite() const { return m_pAvatarSprite; }

private:
    int m_nZOrder = 0;
    int m_nAvatarIndex = 0;
    std::vector<CAniSpritePack*> m_vecParts;
    CAniSpritePack* m_pAvatarSprite = nullptr;
    CBaseControl* m_pParent = nullptr;
    int m_nClass = 0, m_nSex = 0;
    bool m_bFirstDress = true;
};
