#include "app/RootLayer.h"

#include <new>

#include "app/DestroyInstance.h"
#include "app/Resolution.h"
#include "app/SleepMode.h"
#include "app/SoundPlayer.h"
#include "core/AppTimer.h"
#include "core/LogText.h"
#include "core/Rtti.h"
#include "data/Project.h"
#include "edition/ConnectManager.h"
#include "edition/TargetSDK.h"
#include "hud/UILayer.h"
#include "net/NetAccount.h"
#include "net/NetChatting.h"
#include "net/NetGameBase.h"
#include "platform/scene/director.h"
#include "platform/scene/scene.h"
#include "platform/scene/touch.h"
#include "render/FrkISDK.h"
#include "resource/SprPack.h"
#include "ui/Event.h"
#include "ui/FrameLayer.h"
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
    DropAllFrames();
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
    Trace(kStepSprite);
    CSprPack::UpdateLoadThread(); // the sprite worker's results, applied on the main thread

    if (!IsGameDataOpen()) return;

    // Each receive decodes the whole packets that arrived since the last frame and dispatches them.
    Trace(kStepAccount);
    g_NetAccount.ReceiveMessage();
    Trace(kStepGame);
    if (CNetGameBase* game = CNetGameBase::GetInstance()) game->ReceiveMessage();
    Trace(kStepChatting);
    if (CNetChatting* chatting = CNetChatting::GetInstance()) chatting->ReceiveMessage();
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
    if (plat::scene::Director* director = plat::scene::Director::peekInstance()) director->end();
}

void CRootLayer::GameQuit(CEvent* event) {
    if (!event) return;
    switch (event->GetControlId()) {
    case 1078: // Cancel
        if (CTargetSDK* sdk = CTargetSDK::GetInstance()) sdk->SendNativeCall("SendMsgOnResume");
        break;
    case 1484: // OK
        m_bQuitRequested = true;
        m_vecWindowLog.push_back("quit");
        GameExit();
        break;
    default:
        break;
    }
}

void CRootLayer::ConnectToAccount(float) {
    g_NetAccount.ConnectToAccount(CONNECT_LOGIN, true);
}

CFrameLayer* CRootLayer::OpenUIFrame(const char* name, int, bool, bool) {
    const std::string key = name ? name : "";
    m_vecWindowLog.push_back("open " + key);
    auto open = m_mapFrame.find(key);
    if (open != m_mapFrame.end()) {
        open->second->setVisible(true);
        return open->second;
    }
    CRTTI* object = CRTTIRuntimeClass::CreateObject(key.c_str());
    if (!object || !RTTIDownCast(&CFrameLayer::classCFrameLayer, object)) {
        if (object) {
            CRTTIRuntimeClass::ClearInstance(key.c_str());
            if (auto* ref = dynamic_cast<plat::core::Ref*>(object))
                ref->release();
            else
                delete object;
        }
        CLogText::LogMobile(5, "ui: no window class %s", key.c_str());
        return nullptr;
    }
    auto* frame = static_cast<CFrameLayer*>(object);
    // Made by name the window is only constructed: its initialisation runs here.
    if (!frame->init()) {
        CRTTIRuntimeClass::ClearInstance(key.c_str());
        frame->release();
        CLogText::LogMobile(5, "ui: window %s cannot be initialised", key.c_str());
        return nullptr;
    }
    if (CUILayer* ui = CUILayer::GetInstance()) ui->addChild(frame, 0, key);
    m_mapFrame[key] = frame; // the reference it was made with
    return frame;
}

void CRootLayer::CloseFrame(const char* name) {
    auto open = m_mapFrame.find(name ? name : "");
    if (open == m_mapFrame.end()) return;
    m_vecWindowLog.push_back("close " + open->first);
    open->second->setVisible(false);
}

bool CRootLayer::DeleteFrame(const char* name) {
    auto open = m_mapFrame.find(name ? name : "");
    if (open == m_mapFrame.end()) return false;
    m_vecWindowLog.push_back("delete " + open->first);
    CFrameLayer* frame = open->second;
    frame->setVisible(false);
    CRTTIRuntimeClass::ClearInstance(open->first.c_str());
    m_mapFrame.erase(open);
    ReleaseFrame(frame);
    return true;
}

CFrameLayer* CRootLayer::FindFrame(const char* name) const {
    auto open = m_mapFrame.find(name ? name : "");
    return open == m_mapFrame.end() ? nullptr : open->second;
}

// A window is a reference-counted node: the map keeps the reference it was made with, the UI layer
// (when there is one) holds it as a child under its class name.
void CRootLayer::ReleaseFrame(CFrameLayer* frame) {
    frame->removeFromParentAndCleanup(true);
    frame->release();
}

void CRootLayer::DropAllFrames() {
    std::map<std::string, CFrameLayer*> frames;
    frames.swap(m_mapFrame);
    for (auto& [name, frame] : frames) {
        CRTTIRuntimeClass::ClearInstance(frame->GetRuntimeClass()->m_lpszClassName);
        ReleaseFrame(frame);
    }
}

void CRootLayer::OpenWaitingPopup(const std::string&) {
    if (m_bWaitingPopup) return;
    m_bWaitingPopup = true;
    m_dWaitingPopupTime = 0.0;
    m_vecWindowLog.push_back("waiting on");
}

void CRootLayer::DeleteWaitingPopup() {
    if (!m_bWaitingPopup) return;
    m_bWaitingPopup = false;
    m_dWaitingPopupTime = 0.0;
    m_vecWindowLog.push_back("waiting off");
}

void CRootLayer::UpdateWindowVisiblePriority() {
    // The tutorial dialog, the reward animation and the HUD windows it ranks arrive with their
    // features; with none of them open there is nothing to show or hide.
}

void CRootLayer::Reset() {
    unschedule("OnUpdateWaitingPopup");
    DropAllFrames();
    CObj2D::ClearActiveObj();
    if (CUILayer* ui = CUILayer::GetInstance()) ui->removeAllChildrenWithCleanup(true);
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
    // A window's deletion may take others with it: each name is looked up again.
    for (const std::string& name : closing) DeleteFrame(name.c_str());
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
