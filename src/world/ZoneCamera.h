#pragma once
#include "core/Geometry.h"
#include "platform/core/geometry.h"
#include "ui/BaseUI.h"

class CCtrl2D;

// Four values a camera sequence may carry; nothing reads them yet.
struct CZoneCameraData {
    float fA = 0, fB = 0, fC = 0, fD = 0;
};

// Where the zone's world is shown on screen. It draws nothing: it moves and scales the zone layer, or
// sets the zone's view origin. Its camera state tells the zone layer to keep the player in the middle
// of the view (1, from creation) or not (0); its zoom state says whether a sequence runs (1 a camera
// sequence, 2 a quick zoom out, 0 none). Made with the in-game HUD; one at a time.
class CZoneCamera : public CBaseUI {
public:
    // Null when it cannot be made; the HUD layer adds it as its child.
    static CZoneCamera* create();
    static CZoneCamera* GetInstance() { return m_pInstance; }
    static void ClearInstance();
    static CZoneCamera* m_pInstance;

    bool init() override;
    void OnUpdate(float) override {}
    ~CZoneCamera() override;

    void SetCameraState(int state) { m_nCameraState = state; }
    int GetCameraState() const { return m_nCameraState; }
    void SetCameraZoomState(int state) { m_nCameraZoomState = state; }
    int GetCameraZoomState() const { return m_nCameraZoomState; }
    bool IsCameraWorking() const { return m_nCameraZoomState > 0; }
    void EndCameraWork() { m_nCameraZoomState = 0; }
    // The zone layer back at its home position and scale (a running sequence goes on).
    void ResetCamera();
    const plat::core::Vec2& GetHomePosition() const { return m_homePos; }
    float GetHomeScale() const { return m_fHomeScale; }

    // The zone layer's node position that shows the world point (x, z) at the layer's home.
    plat::core::Vec2 GetNodePosFromVelloxPos(float x, float z) const;
    // Mode 0 jumps the view onto the point, mode 1 flies there and back; other modes do nothing.
    void MoveTo(float x, float z, int mode);
    void MovingStatic(float x, float z);
    void MovingDynamic(float x, float z);
    void ZoomIn(float scale, float x, float y, bool curtain, const plat::core::Size& size);
    void ZoomOut(float scale, float x, float y, bool curtain, const plat::core::Size& size);
    void ZoomOut(float scale, float x, float y);
    void Zoom(float scale, bool flag, int cameraState, float x, float y);
    void MoveAndZoom(const plat::core::Vec2& point, int kind, bool curtain, const plat::core::Size& size);
    plat::core::Vec2 CalculateZoomInDistance(float scale) const;
    // A black curtain over the zone that fades to `alpha` over `time`, stays 1 s, fades out again and
    // goes.
    void SetCurtain(float time, const plat::core::Vec2& point, int alpha);
    void SetCameraData(float a, float b, float c, float d);
    const CZoneCameraData& GetCameraData() const { return m_data; }
    CCtrl2D* FindActor(unsigned id) const;

    // Points of the fly-to sequence that boss raids hook into; nothing here.
    void SetTutorialBossBeginAni() {}
    void DeleteBossRaid() {}
    void SetClick() {}

private:
    int m_nCameraState = 1;
    int m_nCameraZoomState = 0;
    CZoneCameraData m_data;
    plat::core::Vec2 m_homePos;
    float m_fHomeScale = 1;
};

extern CZoneCamera* CZoneCameraInstance;
