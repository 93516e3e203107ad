#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/sprite3d.h"

class CItem;
class CModel3D;
class CFrameLayer;
class CAniSpriteMoverUI;
class CAniSpritePack;
class CLabel;
class FRKParticleNode3D;

namespace plat::scene {
class GLProgramState;
class Sprite;
class Animation3D;
class Action;
} // namespace plat::scene

// The colour key of an item grade ("white" for 1, 2 and anything unknown).
std::string GetItemGradeColorString(int grade);

// A 3D sprite drawn with its meshes whether or not they fall in the camera's view (the card show's
// camera is its own).
class CGachaChildSprite3d : public plat::scene::Sprite3D {
public:
    void draw(plat::scene::Renderer* renderer, const plat::scene::AffineTransform& transform, uint32_t flags) override;
};

// One card of a draw result, and reused as the treasure cube: a model with an information plate on
// its "Bone001" (the item's name, grade badge, grade animation or the pet figure, and a card-back
// overlay that dissolves once the card is turned). The flip plays the card's touch animation with the
// sounds and effects of its frame events; when it ends the card shows its information and reports to
// the result window's show.
class CGachaSprite3d : public CGachaChildSprite3d {
public:
    static constexpr int kRunningTag = 50001;
    static constexpr int kStoppingTag = 50000;
    static constexpr int kGlowTag = 50003;
    static constexpr float kErosionStart = 0.57f;
    static constexpr const char* kFlipAnimation = "gui/s_equip_select_cardclick_1.c3b";

    // Null when the model file cannot be loaded.
    static CGachaSprite3d* create(const std::string& modelPath);
    ~CGachaSprite3d() override;

    void SetGrade(int grade) { m_nGrade = grade; }
    int GetGrade() const { return m_nGrade; }
    void SetItemId(unsigned long id) { m_dwItemId = id; }
    unsigned long GetItemId() const { return m_dwItemId; }
    void SetMoverIndex(int index) { m_nMoverIndex = index; }
    int GetMoverIndex() const { return m_nMoverIndex; }
    bool isPlayTouchAnimation() const { return m_bTouchAnimationPlayed; }
    // The flip has ended and the card has told its show.
    bool IsFlipReported() const { return m_bReported; }

    void CreateCardInfo(int cardIndex, CItem* item);
    // False when the animation cannot be made or is the one playing.
    bool PlayAnimation(const std::string& name, bool loop);
    void PlayTouchAnimation();
    void StopEventActions();
    void InitEventScene(const std::string& name);
    void OnUpdateEvent(float dt);
    void OnUpdateErosion(float dt);
    FRKParticleNode3D* CreateForkParticle3d(const std::string& file, const std::string& attach);
    void SetInfoVisible(bool visible);
    void SetVisible(bool visible);
    void ShowTooltip(CFrameLayer* window);
    void CreateParticleGrade();

    plat::scene::Node* GetInfoPlate() const { return m_pInfoPlate; }
    plat::scene::Sprite* GetBackOverlay() const { return m_pBackOverlay; }
    plat::scene::GLProgramState* GetErosionState() const { return m_pErosionState; }
    float GetErosionFactor() const { return m_fErosionFactor; }
    CLabel* GetNameLabel() const { return m_pNameLabel; }
    plat::scene::Sprite* GetGradeBadge() const { return m_pGradeBadge; }
    CModel3D* GetEventModel() const { return m_pEventModel; }

    void update(float) override {}

private:
    // The show hears of the flip once, and the card shows what it is even when the flip could not play.
    void EndFlip();

    int m_nMoverIndex = 0;
    FRKParticleNode3D* m_pGradeParticle = nullptr;
    int m_nCardIndex = 0;
    plat::scene::GLProgramState* m_pErosionState = nullptr; // held
    float m_fErosionFactor = kErosionStart;
    plat::scene::Sprite* m_pBackOverlay = nullptr;
    plat::scene::Node* m_pInfoPlate = nullptr;
    bool m_bTouchAnimationPlayed = false;
    float m_fEventTime = 0;
    CModel3D* m_pEventModel = nullptr; // held
    plat::scene::Sprite* m_pGradeBadge = nullptr;
    CAniSpriteMoverUI* m_pMoverFigure = nullptr;
    FRKParticleNode3D* m_pOutlineParticle = nullptr;
    bool m_bLooping = false;
    plat::scene::Animation3D* m_pCurrentAnimation = nullptr; // held
    plat::scene::Node* m_pGlowHolder = nullptr;
    CAniSpritePack* m_pGradeAnimation = nullptr;
    CLabel* m_pNameLabel = nullptr;
    int m_nGrade = 1;
    unsigned long m_dwItemId = 0;
    bool m_bReported = false;
    std::unique_ptr<CItem> m_pTooltipItem;           // the tooltip follows it while it is open
    std::vector<plat::scene::Action*> m_vecStopping; // held: animations waiting for their stop
};
