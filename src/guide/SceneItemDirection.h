#pragma once
#include <string>
#include <vector>

#include "guide/SceneItem.h"

namespace plat::scene {
class NodeGrid;
class ProgressTimer;
class Sprite;
} // namespace plat::scene

// One picture layer of the intro gate.
struct SCENE_UNIT_DIRECTION {
    std::string m_strImage;
    int m_nDoor = 0;                           // 0 none, 1 left door panel, 2 right door panel
    bool m_bLowered = false;                   // sits 84.8 units below the centre
    bool m_bShown = false;                     // visible from the item's start
    plat::scene::Sprite* m_pPicture = nullptr; // none when the image is missing
    int m_nDrift = 0;                          // 0 none, 1 drifts left, 2 drifts right from the start
    bool m_bRay = false;                       // the ray that widens as the doors open
};

// The intro gate, a built-in scene piece reached by ActionRuntimeClass "CSceneItemDirection": a magic
// gate on a background is revealed, its line fills with lava while the picture shakes, its sign glows,
// and its two door panels swing open while a ray widens and finally floods the screen. Of its unit it
// uses only the start time; it ends 14.2 s after it (the last ray's flash), or never when that picture
// is missing.
class CSceneItemDirection : public CSceneItem {
    RTTI_DECLARE(CSceneItemDirection)
public:
    static constexpr float kBaseScale = 2.5f;
    static constexpr float kScaleRate = 0.4f;
    static constexpr int kLayers = 10;

    static CSceneItemDirection* create();
    static CRTTI* CreateObject();

    bool init() override;
    void OnUpdate(float) override {}
    void SetItem(scene_unit* unit) override;
    void Begin(plat::scene::Node* sender) override;
    void Close(plat::scene::Node* sender) override;
    void Destroy() override {}

    void SetDataInfo(const std::string& file, bool lowered, int door, bool shown, int drift, bool ray);
    void AddData();
    void SetLastRay();
    void SetAniPlay(plat::scene::Node* picture);
    void SetFlowLava();
    void SetShowMark();
    void ChangeCenter();
    void ChangeDoor();
    void ActionLastRay();

    const std::vector<SCENE_UNIT_DIRECTION>& GetLayers() const { return m_vecLayer; }
    plat::scene::Node* GetGateLayer() const { return m_pGateLayer; }
    plat::scene::ProgressTimer* GetProgress() const { return m_pProgress; }
    plat::scene::NodeGrid* GetGrid() const { return m_pGrid; }
    plat::scene::Sprite* GetLastRay() const { return m_pLastRay; }

private:
    plat::scene::Node* m_pGateLayer = nullptr;
    plat::scene::ProgressTimer* m_pProgress = nullptr;
    plat::scene::NodeGrid* m_pGrid = nullptr;
    plat::scene::Sprite* m_pLastRay = nullptr;
    float m_fBaseScale = kBaseScale;
    float m_fScaleRate = kScaleRate;
    std::vector<SCENE_UNIT_DIRECTION> m_vecLayer;
};
