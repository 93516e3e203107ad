#include "app/RootLayer.h"

#include <new>

#include "app/DestroyInstance.h"
#include "app/Resolution.h"
#include "app/SleepMode.h"
#include "app/SoundPlayer.h"
#include "core/AppTimer.h"
#include "core/Rtti.h"
#include "data/Project.h"
#include "edition/ConnectManager.h"
#include "edition/TargetSDK.h"
#include "platform/scene/director.h"
#include "platform/scene/scene.h"
#include "platform/scene/touch.h"
#include "render/FrkISDK.h"
#include "world/User2D.h"

CRootLayer* CRootLayer::m_pInstance = nullptr;
CRootLayer* CRootLayerInstance = nullptr;
int CRootLayer::m_nZoneVisibleCount = 1;
std::vector<std::string>* CRootLayer::m_pUpdateTrace = nullptr;

namespace {

void SetSingleton(CRootLayer* layer) {
    CRootLayer::m_pInstance = layer;
    CRootLayerInstance = layer;
}

// The game data are opened by the patch screen's data-loading worker; before that only the clock and
// the sprite worker are served.
bool IsGameDataOpen() {
    return prj.IsOpen();
}

} // namespace

CRootLayer::CRootLayer() = default;

CRootLayer::~CRootLayer() {
    ReleaseFrameMap();
    if (m_pInstance == this) SetSingleton(nullptr);
    FrkISDK::DestroyInstance();
}

plat::scene::Scene* CRootLayer::scene() {
    plat::scene::Scene* scene = plat::scene::Scene::create();
    if (!scene) return nullptr;
    CRootLayer* layer = create();
    if (!layer) return nullptr;
    scene->addChild(layer);
    layer->retain(); // the application's reference, released by its shutdown
    SetSingleton(layer);
    return scene;
}

CRootLayer* CRootLayer::create() {
    CRootLayer* layer = new (std::nothrow) CRootLayer();
    if (!layer) return nullptr;
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

CRootLayer* CRootLayer::GetInstance() {
    if (!m_pInstance) {
        CRootLayer* layer = new (std::nothrow) CRootLayer();
        if (!layer) return nullptr;
        SetSingleton(layer);
        AddDestroyInstance(&CRootLayer::DestroyInstance);
    }
    return m_pInstance;
}

void CRootLayer::DestroyInstance() {
    CRootLayer* layer = m_pInstance;
    SetSingleton(nullptr);
    if (layer) layer->release();
}

bool CRootLayer::init() {
    if (!LayerColor::initWithColor(plat::core::Color4B(255, 255, 255, 0))) return false;
    setTouchEnabled(true);
    setKeyboardEnabled(true);
    FrkISDK::GetInstance();
    FrkISDK::Reset();
    schedule(&CRootLayer::OnUpdate);
    return true;
}

void CRootLayer::Trace(const char* step) {
    if (m_pUpdateTrace) m_pUpdateTrace->push_back(step);
}

void CRootLayer::OnUpdate(float dt) {
    Trace(kStepAppTime);
    AppTimer::UpdateAppTime();
    CFPS::UpdateFrameRate();

    if (!IsGameDataOpen()) return;

    Trace(kStepConnectManager);
    if (CConnectManager* manager = CConnectManager::GetInstance()) manager->OnUpdate();
    Trace(kStepWindowPriority);
    UpdateWindowVisiblePriority();
    Trace(kStepSDK);
    // The bridge drains what the Android side queued; it is handed 0, not the frame time.
    if (CTargetSDK* sdk = CTargetSDK::GetInstance()) sdk->OnUpdate(0.0);
    Trace(kStepParticles);
    FrkISDK::Frame(dt);
    Trace(kStepSleepMode);
    if (CSleepMode* sleep = CSleepMode::GetInstance()) sleep->OnUpdate(dt);
}

bool CRootLayer::onTouchBegan(plat::scene::Touch* touch, plat::scene::Event*) {
    if (touch) (void)touch->getLocation();
    return true;
}

void CRootLayer::onTouchMoved(plat::scene::Touch* touch, plat::scene::Event*) {
    if (touch) (void)touch->getLocation();
}

void CRootLayer::onTouchEnded(plat::scene::Touch* touch, plat::scene::Event*) {
    if (touch) (void)touch->getLocation();
}

void CRootLayer::menuCloseCallback(plat::core::Ref*) {
    GameExit();
}

void CRootLayer::GameExit() {
    plat::scene::Director::getInstance()->end();
}

void CRootLayer::AddToFrameMap(const std::string& name, plat::scene::Node* frame) {
    if (!frame) return;
    auto found = m_mapFrame.find(name);
    if (found != m_mapFrame.end()) {
        if (found->second == frame) return;
        found->second->release();
    }
    frame->retain();
    m_mapFrame[name] = frame;
}

bool CRootLayer::RemoveFromFrameMap(const std::string& name) {
    auto found = m_mapFrame.find(name);
    if (found == m_mapFrame.end()) return false;
    plat::scene::Node* frame = found->second;
    m_mapFrame.erase(found);
    frame->release();
    return true;
}

plat::scene::Node* CRootLayer::FindFrame(const std::string& name) const {
    auto found = m_mapFrame.find(name);
    return found == m_mapFrame.end() ? nullptr : found->second;
}

void CRootLayer::ReleaseFrameMap() {
    std::map<std::string, plat::scene::Node*> frames;
    frames.swap(m_mapFrame);
    for (auto& [name, frame] : frames) frame->release();
}

void CRootLayer::UpdateWindowVisiblePriority() {
    // The tutorial dialog, the reward animation and the HUD windows it ranks arrive with their
    // features; with none of them open there is nothing to show or hide.
}

void CRootLayer::Reset() {
    unschedule("OnUpdateWaitingPopup");
    // Each window class forgets its instance before the map lets go of the window.
    std::map<std::string, plat::scene::Node*> frames;
    frames.swap(m_mapFrame);
    for (auto& [name, frame] : frames) {
        if (auto* object = dynamic_cast<CRTTI*>(frame))
            CRTTIRuntimeClass::ClearInstance(object->GetRuntimeClass()->m_lpszClassName);
        frame->release();
    }
    CObj2D::ClearActiveObj();
    CSoundPlayer::GetInstance()->StopBackgroundMusic(true);
}

bool CRootLayer::IsClosedClass(const std::string& name) {
    static const char* const kSurvivors[] = {
        "CWndLoading",           "CWndRevival",
        "CWndNoticeSystem",      "CAttackPowerMgrUI",
        "CWndNoticeQuestSystem", "CWndTowerGuardianInfo",
        "CWndBossRaidGauge",     "CWndWaiting",
        "CWndTraining",          "CWndBossReward",
        "CWndQuestPopup",        "CWndTierPvpHelpPopup",
        "CWndQuestRemoteTalk",   "CWndContentsRemoteTalk",
    };
    for (const char* survivor : kSurvivors)
        if (name == survivor) return false;
    return true;
}

void CRootLayer::CloseFrameJoinZone() {
    if (!CUser2D::GetActiveUser() || m_mapFrame.empty()) return;
    // Windows close only for a character in a zone; zones are not built yet, so no character is in one.
}

void CRootLayer::CloseFramesForZoneEntry(bool specialInstance) {
    // Field windows that stay open on an ordinary zone entry. An open message box always stays, in a
    // special instance too: whether it was raised for an auto-move, a flash move or anything else, the
    // player still has to answer it.
    static const char* const kFieldWindows[] = {
        "CWndNpcQuestWindow",         "CWndCharacterDialog", "CWndMainMenu",
        "CWndPartyMatchMember",       "CWndReadyToFitEquip", "CWndChat",
        "CWndOneAndOneBattlePop",     "CWndChatWishper",     "CWndTierPvpHelpPopup",
        "CWndItemSelectResultWindow", "CWndRightPotionPane",
    };
    std::vector<std::string> closing;
    for (const auto& [name, frame] : m_mapFrame) {
        if (!IsClosedClass(name) || name == "CWndAlert") continue;
        bool keep = false;
        if (!specialInstance)
            for (const char* field : kFieldWindows)
                if (name == field) keep = true;
        if (!keep) closing.push_back(name);
    }
    for (const std::string& name : closing) {
        plat::scene::Node* frame = FindFrame(name);
        if (!frame) continue; // an earlier close took it with it
        frame->removeFromParentAndCleanup(true);
        RemoveFromFrameMap(name);
    }
}

void CRootLayer::SetZoneVisible(bool show) {
    m_nZoneVisibleCount += show ? 1 : -1;
    // The zone layer and the skill bar's stand-by slots follow the count once the world is built.
}

namespace {

plat::core::Size WindowSize() {
    return plat::scene::Director::getInstance()->getWinSize();
}

plat::core::Vec2 ToZone(float x, float flippedY) {
    const plat::core::Size window = WindowSize();
    return plat::core::Vec2(
        static_cast<float>(g_zoneResolution.GetWidth() * (x / window.width) + g_zoneResolution.GetLeft()),
        static_cast<float>(g_zoneResolution.GetHeight() * (flippedY / window.height) +
                           g_zoneResolution.GetBottom()));
}

} // namespace

plat::core::Vec2 ConvertPoint(const plat::core::Vec2& point) {
    return ToZone(point.x, static_cast<float>(RES_DESIGN.height) - point.y);
}

plat::core::Vec2 ConvertPoint(float x, float y) {
    return ToZone(x, static_cast<float>(RES_DEVICE.height) - y);
}

plat::core::Vec2 ConvertRatePt(float x, float y) {
    const plat::core::Size window = WindowSize();
    return plat::core::Vec2(window.width * (x / static_cast<float>(RES_ZONE.width)),
                            window.height * (y / static_cast<float>(RES_ZONE.height)));
}
