#include "app/RootLayer.h"

#include <new>

#include "app/DestroyInstance.h"
#include "app/Resolution.h"
#include "app/ScreenEffectLayer.h"
#include "app/SleepMode.h"
#include "app/SoundPlayer.h"
#include "core/AppTimer.h"
#include "core/LogText.h"
#include "core/Rtti.h"
#include "data/Project.h"
#include "edition/ConnectManager.h"
#include "edition/TargetSDK.h"
#include "event/CampaignEventManager.h"
#include "hud/HUDLayer.h"
#include "hud/HudWindows.h"
#include "hud/UILayer.h"
#include "net/NetAccount.h"
#include "net/NetChatting.h"
#include "net/NetGameBase.h"
#include "platform/scene/director.h"
#include "platform/scene/scene.h"
#include "platform/scene/touch.h"
#include "quest/QuestManager.h"
#include "render/FrkISDK.h"
#include "resource/SprPack.h"
#include "social/NetMsgPartyMatch.h"
#include "ui/Event.h"
#include "ui/FrameLayer.h"
#include "ui/controls/KeyReleasedManager.h"
#include "world/PlayerBot.h"
#include "world/User2D.h"
#include "world/World.h"
#include "world/Zone2D.h"
#include "world/ZoneLayer2D.h"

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
    if (CWorld* world = CWorld::m_pInstance) world->DeleteZone();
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
        if (CUser2D* user = CUser2D::GetActiveUser())
            CNetMsgPartyMatch::GetInstance()->SendJoinPartyMatch(user->GetPartyId(), false, 0);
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

// Each step clears what its owner holds; the owners not built yet (the tutorial guide, the window
// system's global state, hit and front effects, speech balloons, the zone intro effect, the one-on-one
// and destroyed-dungeon state, AI, cool times, party, shortcuts, triggers, pets and transforms, the cash
// shop's data and the chat's type) join their steps with them.
void CRootLayer::Reset() {
    // 1. The waiting popup's update.
    unschedule("OnUpdateWaitingPopup");
    // 2. Every window: its class's instance cleared, the map's reference released.
    DropAllFrames();
    // 3. The zone and the player's character.
    if (CWorld* world = CWorld::GetInstance()) world->DeleteZone();
    CObj2D::ClearActiveObj();
    // 4. The guides the character started and finished.
    CUser2D::m_guideStart.Clear();
    CUser2D::m_guideFinish.Clear();
    // 6. The in-game layers (the screen-effect layer too: the next world entry makes a new one), and
    // every child of the UI layer.
    if (CZoneLayer2D* zone = CZoneLayer2D::GetInstance()) zone->removeFromParentAndCleanup(true);
    if (CScreenEffectLayer* effects = CScreenEffectLayer::GetInstance())
        effects->removeFromParentAndCleanup(true);
    if (CHUDLayer* hud = CHUDLayer::GetInstance()) hud->removeFromParentAndCleanup(true);
    if (CUILayer* ui = CUILayer::GetInstance()) ui->removeAllChildrenWithCleanup(true);
    // 7. The instances of the field windows and the in-game layers.
    CWndMainMenu::ClearInstance();
    CWndSubMenu::ClearInstance();
    CZoneLayer2D::ClearInstance();
    CScreenEffectLayer::ClearInstance();
    CHUDLayer::ClearInstance();
    CWndAlramField::ClearInstance();
    // 8. The music.
    CSoundPlayer::GetInstance()->StopBackgroundMusic(true);
    // 9. The managers of the character's state: the next character starts without them.
    CPlayerBot::DestroyInstance();
    CQuestManager::DestroyInstance();
    CCampaignEventManager::DestroyInstance();
    // 12. The players who attacked the character.
    CUser2D::m_setAttackedMeUsers.clear();
}

void CRootLayer::CreateIngameLayer() {
    if (CZoneLayer2D* zone = CZoneLayer2D::create()) addChild(zone);
    if (CScreenEffectLayer* effects = CScreenEffectLayer::create()) addChild(effects);
    if (CHUDLayer* hud = CHUDLayer::create()) {
        hud->Make();
        addChild(hud);
    }
}

CFrameLayer* CRootLayer::GetFrameLayerAt(int tag) const {
    CHUDLayer* hud = CHUDLayer::GetInstance();
    return hud ? dynamic_cast<CFrameLayer*>(hud->getChildByTag(tag)) : nullptr;
}

void CRootLayer::onKeyReleased(plat::scene::EventKeyboard::KeyCode code, plat::scene::Event* event) {
    CKeyReleasedManager* keys = CKeyReleasedManager::GetInstance();
    if (!keys) return;
    const int keyCode = static_cast<int>(code);
    keys->OnCheckHotKey(keyCode, event);
    keys->OnCheckCloseFrame(keyCode, event, m_mapFrame);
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
    CUser2D* user = CUser2D::GetActiveUser();
    if (!user || m_mapFrame.empty()) return;
    CZone2D* zone = user->GetZone();
    if (!zone) return; // windows close only for a character in a zone
    CloseFramesForZoneEntry(zone->IsSpecialInstance());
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
    if (CZoneLayer2D* zone = CZoneLayer2D::GetInstance()) zone->setVisible(m_nZoneVisibleCount > 0);
    // The skill bar's stand-by slots close below 1 once the skill bar is built.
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
