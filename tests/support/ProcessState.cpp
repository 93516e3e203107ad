/*
 * Saves the values of plain globals in one static snapshot and later brings the process back to
 * them. A restore first tears down or clears the game's objects, then shuts down the engine
 * services, and last copies the saved values back. The snapshot is filled by NoteProcessState,
 * which has to run before anything changes the globals. Without it the first two stages still run,
 * but the last is skipped.
 */
#include "support/ProcessState.h"

#include <array>
#include <cstdint>
#include <new>
#include <string>

#include "app/GameApp.h"
#include "core/AppTimer.h"
#include "core/DestroyInstance.h"
#include "core/Language.h"
#include "core/LogText.h"
#include "core/PrefixPath.h"
#include "core/Random.h"
#include "core/ResourcePath.h"
#include "core/ServerClock.h"
#include "data/Project.h"
#include "edition/ConnectManager.h"
#include "edition/FTP_Loading.h"
#include "edition/IpCheckManager.h"
#include "edition/PublisherServerInfo.h"
#include "edition/WeftLarchLocalUser.h"
#include "effects/Effect.h"
#include "event/RewardStateReset.h"
#include "growth/NetMsgTransForm.h"
#include "guild/GuildManager.h"
#include "menus/WndSubMenu.h"
#include "messages/NetGame.h"
#include "net/NetAccount.h"
#include "net/NetChatting.h"
#include "net/NetGameBase.h"
#include "net/NetMobile.h"
#include "net/NetMsgHandler.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/files/file_utils.h"
#include "platform/host/host.h"
#include "pvp/BattleFieldManager.h"
#include "pvp/BattleMatchMgr.h"
#include "pvp/FiveBattleMatchMgr.h"
#include "quest/NetMsgQuest.h"
#include "render/Model3D.h"
#include "resource/ResFile.h"
#include "resource/SprPack.h"
#include "shell/FrkISDK.h"
#include "shell/Resolution.h"
#include "shell/SoundPlayer.h"
#include "social/WndChat.h"
#include "ui/FrameLayer.h"
#include "ui/HelpControl.h"
#include "ui/LangManager.h"
#include "ui/MenuEx.h"
#include "ui/RootLayer.h"
#include "ui/ScrollViewEx.h"
#include "ui/TextureManager.h"
#include "ui/UIXmlManager.h"
#include "world/IdMgr.h"
#include "world/Obj2D.h"
#include "world/Siege.h"
#include "world/User2D.h"
#include "world/Zone2D.h"

namespace umbtest {
namespace {

// Plain values as the process started with them.
struct Snapshot {
    // Guards the other members: until it is set they hold only the defaults given here, which need
    // not be the process's real start values.
    bool taken = false;
    std::array<uint32_t, 16> randomTable{};
    int randomIndex = 0;
    std::string sprite, gui, zone;
    CResolution ui, game, zoneArea, hud;
    ResolutionSize device{};
    std::string deviceName;
    float deviceDensity = 0.f;
    int deviceDpi = 0;
    int rootZoneVisible = 1;
    std::string logFile;
    bool logEnable = true, logExecTime = true;
};

// The static is made at the first call, so the snapshot does not depend on the order in which
// other files' globals are constructed.
Snapshot& Start() {
    static Snapshot snapshot;
    return snapshot;
}

// A global object of the library back to what its constructor made at program start.
template <class T, class... Args> void Rebuild(T& object, Args... args) {
    // Destroys and constructs in place, so the object keeps its address and pointers to it stay
    // usable. T's constructor must not throw, because the program destroys the global once more at
    // exit.
    object.~T();
    new (&object) T(args...);
}

// Needs the snapshot only for the zone count; all else here is reset to fixed values, so it also
// works when no note was taken.
void RestoreGameObjects(const Snapshot& start) {
    CObj2D::ClearActiveObj();
    // The zone count has no reset of its own (the game never resets it): walk it back.
    if (start.taken && CRootLayer::GetZoneVisibleCount() != start.rootZoneVisible) {
        // The walk needs a live root layer, so it comes before DestroyInstance. With a start of 1
        // and a count of 3, the second loop hides until the count is back at 1. A null root skips
        // both loops.
        CRootLayer* root = CRootLayer::GetInstance();
        while (root && CRootLayer::GetZoneVisibleCount() < start.rootZoneVisible) root->SetZoneVisible(true);
        while (root && CRootLayer::GetZoneVisibleCount() > start.rootZoneVisible) root->SetZoneVisible(false);
    }
    CRootLayer::DestroyInstance();
    FrkISDK::DestroyInstance();
    // Reads the instance pointer directly, so a test that never made a connection has nothing to
    // close. Connections are closed before the registered instances are destroyed below.
    if (CNetGameBase* game = CNetGameBase::m_pInstance) game->Disconnect(false);
    if (CNetChatting* chatting = CNetChatting::m_pInstance) chatting->Disconnect(false);
    g_NetAccount.Disconnect(false);
    DestroyAllocInstances();
    CResFile::FreeResource();
    CResFile::Uncompress = nullptr;
    // The loader thread goes before the static data, so that it cannot work on data being freed.
    // The model class below keeps the same order.
    CSprPack::DeleteLoadThread();
    CSprPack::StaticDestructor();
    CModel3D::DeleteLoadThread();
    CModel3D::StaticDestructor();
    CFTP_Loading::DestroyInstance();
    CFTP_Loading::m_loadComplete = false;
    CFTP_Loading::m_soundLoadStatus = 0;
    CGameApp::bFirstLogin = true;
    CIdMgr::DestroyInstance();
    // These values are written out here and not taken from the snapshot. If the game's own initial
    // values change, they have to be changed here too.
    CUser2D::m_combatModeTimer.Set(7.0, true);
    CMoverCommand::m_resetCommandTimer.Set(CMoverCommand::kNoTimeOut, false);
    CUser2D::m_counterattack = true;
    CUser2D::m_bFreeze = false;
    CUser2D::m_guideStart.Clear();
    CUser2D::m_guideFinish.Clear();
    // Clears the hooks so that a later test does not call into functions or objects of one that
    // has ended.
    CZone2D::SetFuncAddoneObject(nullptr);
    CZone2D::SetFuncRemoveZoneObject(nullptr);
    CZone2D::SetFuncRemoveZoneObjects(nullptr);
    CZone2D::SetFuncRemoveAllZoneObjects(nullptr);
    CZone2D::SetSelectObj(nullptr);
    // The clock starts anew: the quest requests' delay must not wait for the last test's time.
    CNetMsgQuest::GetInstance()->ResetSendDelay();
    CEffect::m_sameEffectVector.clear();
    CGuildManager::GetInstance()->Clear();
    CWndChat::m_unsedMessage.clear();
    CSoundPlayer::GetInstance()->Reset();
    CUIXmlManager::DestroyInstance();
    CLangManager::DestroyInstance();
    CTextureManager::GetInstance()->ReleaseTexture();

    // Comes after the Disconnect above, since the old connection object ends here; `false` is
    // passed on to its constructor.
    Rebuild(g_NetAccount, false);
    Rebuild(prj);
    NetGame().Clear();
    NetGame().SetNetManager(nullptr, false);
    // The portal user's record is static and its own Initialize leaves it as it is.
    g_pWeftLarchLocalUser.Delete();
    CWeftLarchUser::m_charName.clear();
    CWeftLarchUser::m_isReLogin = false;
    CWeftLarchLocalUser::m_serverid.clear();
    CPublisherServerInfoList::m_vServerList.clear();
    CIpCheckManager::ClearInstance();
    bConnectTry = false;
    CPublisherServerInfoList::m_isComeData = false;
    CNetMsgHandler::ClearStandInCalls();
    CNetMsgTransForm::GetInstance()->Clear();
    ClearRewardStates(); // the reward and event progress, the event dungeons with it
    CNetMobile::ResetSleepTime();
    CHelpControl::SetFuncOpenURL(nullptr);
    g_MultiTouchBlock_MenuEx = false;
    g_MultiTouchBlock_ScrollViewEx = false;
    CFrameLayer::ResetFrame(); // the frame-id registry and the popup state
    CRootLayer::SetUpdateTrace(nullptr);
}

// The log is cleared last, so that anything the steps before it log does not show up in the next
// test.
void RestoreEngine() {
    using namespace plat;
    host::Host::shutdownEngine();
    files::FileUtils::destroyInstance();
    core::Clock::useReal();
    core::Log::clear();
}

// Expects a snapshot that was really taken. Language, code page and server time go to fixed zeros,
// while the rest of the plain values come from the snapshot.
void RestoreGlobals(const Snapshot& start) {
    ClearResourcePath();
    SetLanguage(0);
    SetCodePage(0);
    SetServerTimeOffset(0.0);
    SetServerTimeZoneBias(0);
    // Table and index belong together: the same table read from another index would give another
    // run of random numbers.
    for (size_t i = 0; i < start.randomTable.size(); ++i) CRandom::m_randomTbl[i] = start.randomTable[i];
    CRandom::m_nWellIndex = start.randomIndex;
    PrefixPath::sprite = start.sprite;
    PrefixPath::gui = start.gui;
    PrefixPath::zone = start.zone;
    g_uiResolution = start.ui;
    g_gameResolution = start.game;
    g_zoneResolution = start.zoneArea;
    g_hudResolution = start.hud;
    RES_DEVICE = start.device;
    CResolution::m_deviceName = start.deviceName;
    CResolution::m_deviceDensity = start.deviceDensity;
    CResolution::m_deviceDPI = start.deviceDpi;
    CUser2D::m_guideStart.Clear();
    CUser2D::m_guideFinish.Clear();
    CUser2D::m_setAttackedMeUsers.clear();
    g_BattleMatchMgr.SetWindowValue(0);
    g_BattleMatchMgr.ResetState();
    g_BattleFieldManager.ResetState();
    g_FiveBattleMatchMgr.ResetState();
    // Assigns a fresh manager over the global one, which keeps its address.
    g_SiegeManager = CSiegeManager();
    CWndSubMenu::ResetUpdateClock();
    // Whether the log is written to a file is not part of the snapshot: it is off after a restore,
    // and it is switched off before the file name changes.
    CLogText::SetWriteFile(false);
    CLogText::SetLogFile(start.logFile);
    CLogText::m_bLogEnable = start.logEnable;
    CLogText::m_bExecTimeLogFile = start.logExecTime;
}

} // namespace

// Only reads the globals. A second call replaces the first note, so calling it after a test would
// make that test's leftovers the new starting point.
void NoteProcessState() {
    Snapshot& start = Start();
    for (size_t i = 0; i < start.randomTable.size(); ++i) start.randomTable[i] = CRandom::m_randomTbl[i];
    start.randomIndex = CRandom::m_nWellIndex;
    start.sprite = PrefixPath::sprite;
    start.gui = PrefixPath::gui;
    start.zone = PrefixPath::zone;
    start.ui = g_uiResolution;
    start.game = g_gameResolution;
    start.zoneArea = g_zoneResolution;
    start.hud = g_hudResolution;
    start.device = RES_DEVICE;
    start.deviceName = CResolution::m_deviceName;
    start.deviceDensity = CResolution::m_deviceDensity;
    start.deviceDpi = CResolution::m_deviceDPI;
    start.rootZoneVisible = CRootLayer::GetZoneVisibleCount();
    start.logFile = CLogText::GetLogFile();
    start.logEnable = CLogText::m_bLogEnable;
    start.logExecTime = CLogText::m_bExecTimeLogFile;
    start.taken = true;
}

void RestoreProcessState() {
    // The game's objects go while the engine still runs, and the globals come last so that
    // whatever the teardown changes in them is overwritten.
    RestoreGameObjects(Start());
    RestoreEngine();
    if (Start().taken) RestoreGlobals(Start());
}

} // namespace umbtest
