#pragma once
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/layer.h"

class CEventKey;
class CEventKeyList;
class CGachaSprite3d;
class CWndItemSelectResultWindow;
class TiXmlDocument;
class TiXmlElement;

namespace plat::scene {
class Camera;
class FrameBuffer;
class Sprite;
} // namespace plat::scene

// The show of a draw's results: a treasure cube turns under a keyframed camera for 9.5 seconds, a
// white flash covers its end, then up to 11 face-down cards lie on the screen. A touch on a card flips
// it (the result window's open-all flips them all); a touch on a flipped card's face opens the item's
// tooltip. When every card has flipped the result window shows its confirm button. The show is drawn
// by its own camera (flag 256) into an off-screen frame buffer that the layer shows, so nothing of it
// appears in the world view.
class CGachaItemSelectAniLayer : public plat::scene::Layer {
public:
    static constexpr int kCards = 11;
    static constexpr float kDuration = 9.5f;
    static constexpr float kDesignWidth = 1280, kDesignHeight = 720;
    static constexpr float kTargetWidth = 1600, kTargetHeight = 900;
    static constexpr unsigned short kCameraMask = 256;
    static constexpr int kCubeTag = 1080, kCubeParticleTag = 112, kFlashTag = 100;
    static constexpr float kKeyFramesPerSecond = 30;
    static constexpr const char* kCameraName = "GachaCamera";
    static constexpr const char* kCubeModel = "gui/cube.c3b";
    static constexpr const char* kCardModel = "gui/s_equip_select_cardclick.c3b";
    static constexpr const char* kCubeAnimation = "gui/s_equip_select_cube_1.c3b";
    static constexpr const char* kCameraFile = "gui/gachacamera.xml";

    static CGachaItemSelectAniLayer* create();
    ~CGachaItemSelectAniLayer() override;

    void Init(CWndItemSelectResultWindow* owner);
    void PlayResultAni(CWndItemSelectResultWindow* owner, const std::list<int>& itemIndices);
    void Update(float dt);
    void AniSkip();
    void OpenAll();
    // A card finished its flip (true); when every card has, the result window offers its confirm.
    void SetBtnVisible(bool visible);
    // The first card above grade 4 answers with the transform cards' redraw offer.
    bool IsShowRedrawBtn() const;
    // The offer is kept by the transform cards, which set these hooks; without them the layer keeps it.
    using RedrawGetHook = bool (*)();
    using RedrawSetHook = void (*)(bool);
    static void SetRedrawGetHook(RedrawGetHook get);
    static void SetRedrawSetHook(RedrawSetHook set);
    void SetRedraw(bool on);
    bool GetRedraw() const;

    bool onTouchBegan(plat::scene::Touch* touch, plat::scene::Event* event) override;
    void onTouchMoved(plat::scene::Touch*, plat::scene::Event*) override {}
    void onTouchEnded(plat::scene::Touch*, plat::scene::Event*) override {}
    // What a touch at a point of the view (design points, top-left origin) does: the card slot it meets,
    // or -1.
    int PickCard(const plat::core::Vec2& viewPoint) const;

    bool ReadCameraAni(const std::string& path);
    bool ReadCameraAniWithXMLDoc(TiXmlDocument& doc);
    void ReadCameraAni(TiXmlElement* element, int depth = 0);
    void ReadEventNode(TiXmlElement* element, CEventKey* key);

    int GetCardCount() const { return m_nCardCount; }
    int GetOpenedCount() const { return m_nOpenedCount; }
    CGachaSprite3d* GetCard(int slot) const;
    // Card slot i has flipped, or never had a model to flip.
    bool IsOpened(int slot) const;
    bool IsPlaying() const { return m_bPlaying; }
    bool IsOpeningOver() const { return m_bStarted && !m_bPlaying; }
    float GetElapsed() const { return m_fElapsed; }
    plat::scene::Camera* GetCamera() const { return m_pCamera; }
    plat::scene::FrameBuffer* GetFrameBuffer() const { return m_pFrameBuffer; }
    plat::scene::Sprite* GetResultSprite() const { return m_pResultSprite; }
    CEventKeyList* GetCameraKeys() const { return m_pCameraKeys.get(); }
    // The position of card slot j among `count` cards.
    static plat::scene::Vec3 CardPosition(int slot, int count);

private:
    CGachaItemSelectAniLayer();
    void EndShow();
    void CheckAllOpened();
    void AddFlash(bool fadeInFirst);

    plat::scene::FrameBuffer* m_pFrameBuffer = nullptr; // held
    plat::scene::Sprite* m_pResultSprite = nullptr;
    plat::scene::Camera* m_pCamera = nullptr; // held: the zone layer may drop it first
    std::unique_ptr<CEventKeyList> m_pCameraKeys;
    int m_nLastKeyFrame = -1;
    float m_fElapsed = 0;
    float m_fDuration = kDuration;
    bool m_bPlaying = true;
    int m_nCardCount = 0;
    int m_nOpenedCount = 0;
    CWndItemSelectResultWindow* m_pOwner = nullptr;
    CGachaSprite3d* m_apCards[kCards] = {};
    int m_nFirstSoundId = -1;
    bool m_bStarted = false;   // PlayResultAni ran
    bool m_bConfirmed = false; // the owner was told once
    bool m_bRedraw = false;
};
