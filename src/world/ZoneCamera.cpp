/*
 * Moves and scales the zone layer to show a chosen part of the world, or shifts the zone's own
 * view origin instead. The layer's position and scale at init are kept as the home, and the camera
 * sequences travel out from there, wait, come back to it and then clear the zoom state. World
 * points become node positions relative to that home before they turn into a position for the
 * layer. The layer is looked up afresh on each use, and without one the camera leaves things as
 * they are.
 */
#include "world/ZoneCamera.h"

#include <new>

#include "platform/scene/actions.h"
#include "platform/scene/layer.h"
#include "shell/Resolution.h"
#include "world/IdMgr.h"
#include "world/Zone2D.h"
#include "world/ZoneLayer2D.h"

CZoneCamera* CZoneCamera::m_pInstance = nullptr;
CZoneCamera* CZoneCameraInstance = nullptr;

namespace {

using plat::core::Vec2;
using namespace plat::scene;

// The move and the scale run together.
FiniteTimeAction* MoveScale(float duration, const Vec2& to, float scale) {
    return Spawn::create(MoveTo::create(duration, to), ScaleTo::create(duration, scale), nullptr);
}

} // namespace

CZoneCamera* CZoneCamera::create() {
    auto* camera = new (std::nothrow) CZoneCamera;
    if (!camera) return nullptr;
    if (!camera->init()) {
        // The object is not in the autorelease pool yet, so it is deleted directly.
        delete camera;
        ClearInstance();
        return nullptr;
    }
    camera->autorelease();
    // Both globals hold a plain pointer and no reference: the camera lives as long as its parent
    // keeps it, and the destructor takes the pointer out.
    m_pInstance = CZoneCameraInstance = camera;
    return camera;
}

void CZoneCamera::ClearInstance() {
    m_pInstance = nullptr;
    CZoneCameraInstance = nullptr;
}

CZoneCamera::~CZoneCamera() {
    // A camera destroyed after a newer one was published must leave the newer one's pointers
    // alone.
    if (m_pInstance == this) ClearInstance();
}

bool CZoneCamera::init() {
    if (!CBaseUI::init()) return false;
    // Home is whatever the layer shows at this moment, so the layer must already stand at its
    // resting place. Without a layer the home scale stays 1.
    if (CZoneLayer2D* layer = CZoneLayer2D::GetInstance()) {
        m_homePos = layer->getPosition();
        m_fHomeScale = layer->getScale();
    }
    return true;
}

void CZoneCamera::ResetCamera() {
    if (CZoneLayer2D* layer = CZoneLayer2D::GetInstance()) {
        layer->setPosition(m_homePos);
        layer->setScale(m_fHomeScale);
    }
}

Vec2 CZoneCamera::GetNodePosFromVelloxPos(float x, float z) const {
    CZone2D* zone = CZone2D::GetInstance();
    const CVector2 c = zone ? zone->FieldToClient(CVector3(x, 0, z)) : CVector2(x, z);
    // The y axis is mirrored within the zone's view height, then home is taken off. With a view
    // height of 480, a client y of 100 and a home y of 20 the result is 480 - 100 - 20 = 360.
    return Vec2(c.x - m_homePos.x, static_cast<float>(RES_ZONE.height) - c.y - m_homePos.y);
}

void CZoneCamera::MoveTo(float x, float z, int mode) {
    if (mode == 0) MovingStatic(x, z);
    if (mode == 1) MovingDynamic(x, z);
}

void CZoneCamera::MovingStatic(float x, float z) {
    CZone2D* zone = CZone2D::GetInstance();
    if (!zone) return;
    // Half the view size, turned into world units, is the way from the view's origin to its
    // middle. While the camera state is not 0, CZoneLayer2D::UpdatePosition sets the field
    // position from the active user again, so a jump lasts only in state 0.
    const CVector3 v =
        CZone2D::PgToLg(CVector2(static_cast<float>(RES_ZONE.width / 2), static_cast<float>(RES_ZONE.height / 2)));
    zone->SetFieldPos(CVector3(x, 0, z) - v);
}

void CZoneCamera::MovingDynamic(float x, float z) {
    CZoneLayer2D* layer = CZoneLayer2D::GetInstance();
    if (!layer) return;
    const float rate = static_cast<float>(g_zoneResolution.GetScaleRate());
    // The point is scaled to the layer's size, half the view is taken off, and the sign is turned
    // because the layer moves against the view. With rate 2, width 800 and a node x of 500: 1000 -
    // 800 = 200, so the layer goes to x = -200.
    Vec2 p = GetNodePosFromVelloxPos(x, z) * rate;
    p.x -= static_cast<float>(g_zoneResolution.GetWidth() * rate) / 2;
    p.y -= static_cast<float>(g_zoneResolution.GetHeight() * rate) / 2;
    const Vec2 target(-p.x, -p.y);
    m_nCameraZoomState = 1;
    // The action needs its full name, as the member MoveTo hides it here. The callbacks hold a
    // bare `this`, so the camera must outlive the sequence, which takes 1.3 + 2.8 + 1.3 = 5.4
    // seconds.
    layer->runAction(Sequence::create(EaseIn::create(plat::scene::MoveTo::create(1.3f, target), 0.3f),
                                      CallFunc::create([this] { SetTutorialBossBeginAni(); }), DelayTime::create(2.8f),
                                      CallFunc::create([this] { DeleteBossRaid(); }),
                                      EaseIn::create(plat::scene::MoveTo::create(1.3f, m_homePos), 0.3f),
                                      CallFunc::create([this] { EndCameraWork(); }),
                                      CallFunc::create([this] { SetClick(); }), nullptr));
}

void CZoneCamera::ZoomIn(float scale, float x, float y, bool curtain, const plat::core::Size& size) {
    CZoneLayer2D* layer = CZoneLayer2D::GetInstance();
    if (!layer) return;
    // The target is worked out from home, so the layer has to start there even if an earlier zoom
    // left it elsewhere.
    ResetCamera();
    const float s = static_cast<float>(g_hudResolution.GetScaleRate()) * scale;
    // The scale is a divisor below.
    if (s == 0) return;
    Vec2 v = Vec2(m_homePos.x - x, m_homePos.y - y) + g_hudResolution.GetCenter();
    v.x -= static_cast<float>(RES_DEVICE.width / 2) / s;
    v.y -= static_cast<float>(RES_DEVICE.height / 2) / s;
    v.x -= static_cast<float>(g_hudResolution.GetPosWidth());
    v.y -= size.height / s;
    // The offsets above are in unscaled units, hence their division by s. At s = 2 a device width
    // of 800 takes off 400 / 2 = 200 units, which are 400 again after this multiplication.
    const Vec2 target(v.x * s, v.y * s);
    m_nCameraZoomState = 1;
    layer->runAction(Sequence::create(MoveScale(0.3f, target, s), DelayTime::create(1.0f),
                                      MoveScale(0.3f, m_homePos, m_fHomeScale),
                                      CallFunc::create([this] { EndCameraWork(); }), nullptr));
    // The curtain's 0.3 second fades and its 1 second hold match the sequence above, so it is gone
    // when the layer is home.
    if (curtain) SetCurtain(0.3f, v, 255);
}

void CZoneCamera::ZoomOut(float scale, float x, float y, bool, const plat::core::Size& size) {
    CZoneLayer2D* layer = CZoneLayer2D::GetInstance();
    if (!layer || scale == 0) return;
    ResetCamera();
    // A larger `scale` shows more of the world: a home scale of 1 and a `scale` of 2 give 0.5.
    const float s = m_fHomeScale / scale;
    if (s == 0) return;
    Vec2 v = Vec2(m_homePos.x - x, m_homePos.y - y) - g_hudResolution.GetCenter();
    v.x += static_cast<float>(RES_DEVICE.width / 2) / s;
    v.y += static_cast<float>(RES_DEVICE.height / 2) / s;
    v.x += static_cast<float>(g_hudResolution.GetPosWidth());
    v.y += static_cast<float>(g_hudResolution.GetPosHeight());
    v.x += size.width / 2;
    v.y += size.height / 2;
    m_nCameraZoomState = 1;
    layer->runAction(Sequence::create(MoveScale(0.3f, v, s), DelayTime::create(1.0f),
                                      MoveScale(0.3f, m_homePos, m_fHomeScale),
                                      CallFunc::create([this] { EndCameraWork(); }), nullptr));
}

void CZoneCamera::ZoomOut(float scale, float, float) {
    CZoneLayer2D* layer = CZoneLayer2D::GetInstance();
    if (!layer || scale == 0) return;
    ResetCamera();
    const float s = m_fHomeScale / scale;
    const Vec2 d = CalculateZoomInDistance(s);
    // State 2 also counts as working for IsCameraWorking, and EndCameraWork clears it the same
    // way.
    m_nCameraZoomState = 2;
    layer->runAction(Sequence::create(MoveScale(0.1f, d, s), DelayTime::create(1.0f),
                                      MoveScale(0.8f, m_homePos, m_fHomeScale),
                                      CallFunc::create([this] { EndCameraWork(); }), nullptr));
}

void CZoneCamera::Zoom(float scale, bool, int cameraState, float x, float y) {
    CZoneLayer2D* layer = CZoneLayer2D::GetInstance();
    if (!layer) return;
    const float r = static_cast<float>(g_zoneResolution.GetScaleRate());
    const float s = r * scale;
    const float W = static_cast<float>(g_zoneResolution.GetWidth()),
                H = static_cast<float>(g_zoneResolution.GetHeight());
    // The first term keeps the middle of the view in place: with r = 1, scale 2 and W = 800 it is
    // (800 - 1600) * 0.5 = -400. The layer's present position goes into the result, so a second
    // call with the same values builds on the first. No sequence runs, and the zoom state stays as
    // it was.
    const Vec2 v((W * r - W * s) * 0.5f - x * r + layer->getPosition().x * scale,
                 (H * r - H * s) * 0.5f - y * r + layer->getPosition().y * scale);
    m_nCameraState = cameraState;
    layer->setScale(s);
    layer->setPosition(v);
}

void CZoneCamera::MoveAndZoom(const Vec2& point, int kind, bool curtain, const plat::core::Size& size) {
    if (kind == 1) ZoomIn(2, point.x, point.y, curtain, size);
    // Kind 2 uses a fixed point and ignores `point`; kinds other than 1 and 2 do nothing.
    if (kind == 2) ZoomOut(1.7f, 400, 240, curtain, size);
}

Vec2 CZoneCamera::CalculateZoomInDistance(float scale) const {
    const float r = static_cast<float>(g_zoneResolution.GetScaleRate());
    const float s = r * scale;
    const float W = static_cast<float>(g_hudResolution.GetWidth()), H = static_cast<float>(g_hudResolution.GetHeight());
    // Half of the size gained or lost goes to each side. With r = 1, scale 0.5 and W = 800 the
    // shift is (800 - 400) / 2 = 200.
    return Vec2((W * r - W * s) / 2, (H * r - H * s) / 2);
}

void CZoneCamera::SetCurtain(float time, const Vec2&, int alpha) {
    CZoneLayer2D* layer = CZoneLayer2D::GetInstance();
    if (!layer) return;
    LayerColor* curtain = LayerColor::create(plat::core::Color4B(0, 0, 0, 0), 2400, 1500);
    if (!curtain) return;
    // The curtain is a child of the layer and moves and scales with it, so it reaches beyond the
    // layer's origin on both axes.
    curtain->setPosition(Vec2(-600, -400));
    layer->addChild(curtain, 1);
    // `alpha` is narrowed to a byte and must lie in 0..255: 256 would become 0.
    curtain->runAction(Sequence::create(FadeTo::create(time, static_cast<uint8_t>(alpha)), DelayTime::create(1.0f),
                                        FadeTo::create(time, 0), RemoveSelf::create(), nullptr));
}

void CZoneCamera::SetCameraData(float a, float b, float c, float d) {
    // The last two values are stored as tenths: 25 becomes 2.5.
    m_data = CZoneCameraData{a, b, c * 0.1f, d * 0.1f};
}

CCtrl2D* CZoneCamera::FindActor(unsigned id) const {
    CIdMgr* ids = CIdMgr::m_pInstance;
    return ids ? ids->GetMover(id) : nullptr;
}
