// The client's own slash commands: operator and developer words that drive features without the
// server's help, or send a fixed server command line.
#include <cmath>
#include <cstdio>
#include <string>

#include "combat/AIAutoHunt.h"
#include "combat/CoolTime.h"
#include "core/AppTimer.h"
#include "core/LogText.h"
#include "core/StringUtil.h"
#include "data/ContentsOpenMgr.h"
#include "data/LocalText.h"
#include "data/PropQuest.h"
#include "dungeon/NetMsgGiantDungeon.h"
#include "dungeon/NetMsgPunitiveForce.h"
#include "edition/TargetPlatform.h"
#include "effects/EnvironmentalEff.h"
#include "guide/GuideManager.h"
#include "hud/SkillShortcut.h"
#include "maps/HUDLayer.h"
#include "messages/NetGame.h"
#include "net/NetChatting.h"
#include "net/NetMobile.h"
#include "pvp/SlaveMgr.h"
#include "quest/NetMsgQuest.h"
#include "quest/QuestHUD.h"
#include "quest/QuestManager.h"
#include "shell/ClientOption.h"
#include "shell/SleepMode.h"
#include "shell/SoundPlayer.h"
#include "social/ChatManager.h"
#include "social/NetMsgFriend.h"
#include "social/SlashCommand.h"
#include "system/SlashCommands.h"
#include "ui/FrameLayer.h"
#include "ui/Label.h"
#include "world/MoverCommand.h"
#include "world/PlayerBot.h"
#include "world/User2D.h"
#include "world/Zone2D.h"
#include "world/ZoneLayer2D.h"

#include <platform/scene/director.h>
#include <platform/scene/grid.h>

namespace {

using Args = CSTLArray<std::string>;

// DebugLine passes this as 0xRRGGBB, so red is FF, green is A2 and blue is 00.
constexpr unsigned kDebugColour = 0xFFA200;
constexpr int kChatFrameId = 1027;
// Guide ids run from 0 to 95; the guide handlers refuse a number outside that range before it
// reaches the guide arrays or the server.
constexpr int kGuideIds = 96;

// A line of chat type 6 in orange, with no sender.
void DebugLine(const std::string& text) {
    // Without a chat manager the text is dropped, so the handlers that report through here can run
    // before the chat exists.
    if (CChatManager* chat = CChatManager::GetInstance())
        chat->AddChat(text, kDebugColour, 6, 0, "", 0, 0, false, "", 0, 0, false, false);
}

// Finds the chat window by its frame id and deletes it; when it is not open nothing happens, so
// handlers call this without checking first.
void CloseChat() {
    if (CFrameLayer* chat = CFrameLayer::FindFrame(kChatFrameId)) chat->Delete();
}

// Sends the text as an ordinary chat line over the game connection, so the slash must be part of
// the text for the line to read as a command.
void ServerLine(const std::string& text) {
    NetGame().SendChat(text);
}

// Index 0 is the first word after the command, not the command itself. A missing argument gives 0,
// the same as a typed 0, so handlers that must tell the two apart check the size of args first.
int Number(const Args& args, size_t at) {
    return at < args.size() ? SlashCommand::GetScanNumber(args[at]) : 0;
}

bool SlashCmd_Command(Args&, CScanner&) {
    return true;
}
bool SlashCmd_Speak(Args&, CScanner&) {
    return true;
}
bool SlashCmd_InfoLog(Args&, CScanner&) {
    return true;
}
bool SlashCmd_MissionComplete(Args&, CScanner&) {
    return true;
}
bool SlashCmd_JoinSlaveBattle(Args&, CScanner&) {
    return true;
}
bool SlashCmd_SlaveBattleMatchStart(Args&, CScanner&) {
    return true;
}
bool SlashCmd_InitLua(Args&, CScanner&) {
    return true;
}

bool SlashCmd_Disconnect(Args&, CScanner&) {
    NetGame().SendDisconnect();
    return true;
}

// Takes a guide id and a value of 0 or 1. "gd 12 1" marks guide 12 as both started and finished,
// "gd 12 0" clears both marks, and "gd 96 1" or "gd 12 2" returns false with nothing changed.
bool SlashCmd_Guide(Args& args, CScanner&) {
    if (args.size() < 2) return false;
    const int id = Number(args, 0);
    const int value = Number(args, 1);
    if (id < 0 || id >= kGuideIds || (value != 0 && value != 1)) return false;
    // Both flags take the same value, so a guide is never left by this word as finished but not
    // started.
    CUser2D::m_guideStart.SetAt(id, value != 0);
    CUser2D::m_guideFinish.SetAt(id, value != 0);
    g_NetGame.SendGuideFinish(id, value != 0);
    // The guide manager is cleared only after the flags are set and the server is told, so what it
    // does next starts from the new state.
    if (CGuideManager* guide = CGuideManager::GetInstance()) guide->Clear();
    CloseChat();
    return true;
}

// Starts one guide whatever its stored flags say; unlike "gd" it leaves m_guideStart and
// m_guideFinish alone.
bool SlashCmd_ForceGuide(Args& args, CScanner&) {
    if (args.empty()) return false;
    const int id = Number(args, 0);
    if (id < 0 || id >= kGuideIds) return false;
    if (CGuideManager* guide = CGuideManager::GetInstance()) {
        // The running guide is cancelled and its state cleared before the new id is set; clearing
        // afterwards could wipe the id just given.
        guide->CancelGuide();
        guide->Clear();
        guide->SetId(id);
    }
    // This is outside the null check, so the server hears of the start even when there is no guide
    // manager.
    g_NetGame.SendGuideStart(id, true);
    CloseChat();
    return true;
}

bool SlashCmd_GuideStatus(Args&, CScanner&) {
    CGuideManager* guide = CGuideManager::GetInstance();
    // Prints -1 when there is no guide manager, which keeps that case apart from guide id 0.
    DebugLine(StringFormat("%d", guide ? guide->GetId() : -1));
    return true;
}

bool SlashCmd_FlushChat(Args&, CScanner&) {
    if (CChatManager* chat = CChatManager::GetInstance()) chat->FlushBuffer();
    return true;
}

// Sends the server its reset line first and then resets the client's guide manager, so both sides
// begin again; the second step is skipped when no manager exists.
bool SlashCmd_ResetGuide(Args&, CScanner&) {
    ServerLine("/퀘전삭");
    if (CGuideManager* guide = CGuideManager::GetInstance()) guide->Reset();
    CloseChat();
    return true;
}

bool SlashCmd_GMMode(Args&, CScanner&) {
    // Two separate chat lines, because each server command needs a line of its own; the speed is a
    // fixed 500 and does not depend on the current one.
    ServerLine("/blow");
    ServerLine("/speed 500");
    CloseChat();
    return true;
}

} // namespace

// The speed the "2" word asks for: 500 above the player's, 0 (the normal speed) past 2000.
int SpeedUpValue(double velocity) {
    // The sum is cut to a whole number before the test. 1400.7 gives 1900, 1500 gives 2000 and is
    // still allowed, and 1501 gives 2001 and so returns 0, which starts the cycle again.
    const int speed = static_cast<int>(velocity + 500.0);
    return speed > 2000 ? 0 : speed;
}

namespace {

bool SlashCmd_SpeedUp(Args&, CScanner&) {
    CUser2D* player = CUser2D::GetActiveUser();
    // The step is taken from the velocity the client holds at this moment, so repeating the word
    // climbs further only once that attribute has changed. With no active user the velocity counts
    // as 0 and 500 is asked for.
    ServerLine(StringFormat("/speed %d", SpeedUpValue(player ? player->GetAttr()->GetVelocity() : 0.0)));
    CloseChat();
    return true;
}

bool SlashCmd_SpeedNormal(Args&, CScanner&) {
    ServerLine("/speed 0");
    CloseChat();
    return true;
}

bool SlashCmd_PortalList(Args& args, CScanner&) {
    Number(args, 0);
    return true;
}

bool SlashCmd_ToTown(Args&, CScanner&) {
    g_NetGame.SendNavTargetToTown();
    return true;
}

bool SlashCmd_ToSpawnNPC(Args& args, CScanner&) {
    Number(args, 0);
    return true;
}

// A friend request for the fixed test name.
bool SlashCmd_AddFriend(Args&, CScanner&) {
    CNetMsgFriend::GetInstance()->SendFriendsRequireAddUser("ssss");
    return true;
}

bool SlashCmd_CoolTime(Args& args, CScanner&) {
    if (args.empty()) return false;
    // Only the number 1 switches cool times on; any other number, 0 and 2 alike, switches them
    // off.
    if (CCoolTime* cool = CCoolTime::GetInstance()) cool->SetEnable(Number(args, 0) == 1);
    return true;
}

bool SlashCmd_BattleMatchWindow(Args&, CScanner&) {
    OPEN_UIFRAME("CWndBattleMatch");
    return true;
}

// Only the presence of an argument decides which request is sent; its value is never read.
bool SlashCmd_OpenWindow(Args& args, CScanner&) {
    if (!args.empty())
        NetGame().SendMoveGameServer();
    else
        NetGame().SendCombinationServerInfo();
    return true;
}

bool SlashCmd_AutoHuntStopInTalk(Args& args, CScanner&) {
    if (args.empty()) return false;
    // As with "ct", 1 turns the setting on and any other number turns it off. Without a bot the
    // word is still accepted and has no effect.
    if (CPlayerBot* bot = CPlayerBot::GetInstance()) bot->SetStopAutoHuntInTalk(Number(args, 0) == 1);
    return true;
}

bool SlashCmd_SlaveBattleMatchResult(Args&, CScanner&) {
    // Only raises the flag on the manager; no window is opened and nothing is sent from here.
    if (CSlaveMgr* slave = CSlaveMgr::GetInstance()) slave->m_bMatchResult = true;
    return true;
}

// Changes the client's own state only; the server is not told, in contrast to
// SlashCmd_ContentsOpenEx, which sends a line as well and calls a different method of the manager.
bool SlashCmd_ContentsOpen(Args&, CScanner&) {
    if (CContentsOpenMgr* open = CContentsOpenMgr::GetInstance()) open->SetAdminOpen();
    return true;
}

bool SlashCmd_ContentsOpenEx(Args&, CScanner&) {
    ServerLine("/oall");
    if (CContentsOpenMgr* open = CContentsOpenMgr::GetInstance()) open->SetAdminContentsOpen();
    return true;
}

bool SlashCmd_CashShopTest(Args& args, CScanner&) {
    if (args.empty()) return false;
    Number(args, 0);
    return true;
}

bool SlashCmd_GiantDungeon(Args& args, CScanner&) {
    if (args.empty()) return false;
    if (CNetMsgGiantDungeon* dungeon = CNetMsgGiantDungeon::GetInstance())
        dungeon->SendGiantDungeonEnter(Number(args, 0));
    return true;
}

bool SlashCmd_BattleAttrItem(Args&, CScanner&) {
    ServerLine("/전확");
    return true;
}

// Sets the frame rate when given a number from 5 to 60, and otherwise reports the current one.
// "fps 30" sets an interval of 1/30 second, while "fps", "fps 4" and "fps 120" change nothing and
// print the rate in force.
bool SlashCmd_FPS(Args& args, CScanner&) {
    plat::scene::Director* director = plat::scene::Director::getInstance();
    // A missing argument becomes 0, which lies below the accepted range and so falls through to
    // the report.
    const double fps = args.empty() ? 0.0 : SlashCommand::GetScanDouble(args[0]);
    if (fps >= 5 && fps <= 60) {
        director->setAnimationInterval(1.0 / fps);
        // The platform object gets the same interval as the director, so the two do not run at
        // different rates.
        if (CTargetPlatform* platform = CTargetPlatform::GetInstance()) platform->SetAnimationInterval(1.0 / fps);
        DebugLine(StringFormat("-FPS %d", static_cast<int>(fps)));
        return true;
    }
    const double interval = director->getAnimationInterval();
    // The rate is rounded, not cut, because inverting a stored interval may land just below the
    // whole number: 59.9999 must print as 60 and not 59. An interval of 0 prints 0 and avoids the
    // division.
    DebugLine(StringFormat("-FPS %d", interval > 0 ? static_cast<int>(std::lround(1.0 / interval)) : 0));
    return true;
}

// May return null, so each caller tests the pointer before using it.
CNetMobile* GameConnection() {
    return NetGame().GetNetManager();
}

bool SlashCmd_ConnectionInfo(Args&, CScanner&) {
    CNetChatting* chatting = CNetChatting::GetInstance();
    // The first number is the game connection and the second the chat connection. 1 means
    // connected; 0 means either not connected or no connection object.
    DebugLine(StringFormat("ConnectionInfo %d, %d", GameConnection() && GameConnection()->IsConnected() ? 1 : 0,
                           chatting && chatting->IsConnected() ? 1 : 0));
    return true;
}

// Closes the connection object directly, whereas the "d" word goes through SendDisconnect. The
// chat connection is left as it is; "_dc" handles that one.
bool SlashCmd_DisconnectGame(Args&, CScanner&) {
    if (CNetMobile* game = GameConnection()) game->Disconnect(true);
    return true;
}

bool SlashCmd_DisconnectChat(Args&, CScanner&) {
    if (CNetChatting* chatting = CNetChatting::GetInstance()) chatting->Disconnect(true);
    return true;
}

// Writes each profile entry to both the chat and the "profile" log file. The walk passes no cursor
// of its own, so CProfile keeps the position, and nothing inside the loop may begin a second walk.
void ProfileWalk(const char* title, bool average) {
    CLogText::LogFileMobile("profile", "%s", title);
    for (CProfile* p = CProfile::GetBeginProfile(); p; p = CProfile::GetNextProfile()) {
        // In the output c is the call count, a the average and t the total time; the average flag
        // picks which of the last two is shown.
        const std::string line =
            average ? StringFormat("%s:c=%d,a=%f", p->GetKey().c_str(), p->GetCount(), p->GetAverage())
                    : StringFormat("%s:c=%d,t=%f", p->GetKey().c_str(), p->GetCount(), p->GetTotalTime());
        DebugLine(line);
        CLogText::LogFileMobile("profile", "%s", line.c_str());
    }
}

void ResetProfiles() {
    for (CProfile* p = CProfile::GetBeginProfile(); p; p = CProfile::GetNextProfile()) p->ResetAverage();
}

bool SlashCmd_Profile(Args&, CScanner&) {
    // The totals must be printed before the reset, which would otherwise discard the figures being
    // asked for. Each "pf" therefore covers the time since the last reset.
    ProfileWalk("SlashCmd_Profile-------", false);
    ResetProfiles();
    DebugLine("Profile");
    CLogText::LogFileMobile("profile", "End Profile ---------------------------------");
    return true;
}

// Leaves the counters running, so it can be repeated during one measurement without disturbing it.
bool SlashCmd_ProfileAverage(Args&, CScanner&) {
    ProfileWalk("SlashCmd_ProfileAverage-------", true);
    CLogText::LogFileMobile("profile", "End Profile ---------------------------------");
    return true;
}

bool SlashCmd_ResetProfile(Args&, CScanner&) {
    ResetProfiles();
    DebugLine("ResetProfile");
    return true;
}

bool SlashCmd_Pause(Args&, CScanner&) {
    plat::scene::Director::getInstance()->pause();
    return true;
}

bool SlashCmd_Resume(Args&, CScanner&) {
    plat::scene::Director::getInstance()->resume();
    return true;
}

// Left as log lines: a player's client must never be crashed or frozen by a typed word.
bool SlashCmd_Crash(Args&, CScanner&) {
    CLogText::LogMobile(plat::core::kInfo, "slash command: crash asked for; the client goes on");
    return true;
}

bool SlashCmd_Freezing(Args&, CScanner&) {
    CLogText::LogMobile(plat::core::kInfo, "slash command: freeze asked for; the client goes on");
    return true;
}

bool SlashCmd_Packet(Args&, CScanner&) {
    CNetMobile* game = GameConnection();
    // Both sizes fall back to 0 when there is no game connection, so the two lines are printed in
    // every case.
    const unsigned received = game ? game->GetAccRecvPacketSize() : 0;
    const unsigned sent = game ? game->GetAccSendPacketSize() : 0;
    DebugLine(StringFormat("Recevie Packet size %s", NumberToComma(received).c_str()));
    DebugLine(StringFormat("Send Packet size %s", NumberToComma(sent).c_str()));
    return true;
}

bool SlashCmd_IlligalString(Args&, CScanner&) {
    // The byte 0xFF never occurs in valid UTF-8, so these five bytes show how the name label and
    // the chat path treat text that cannot be decoded.
    const std::string text(5, '\xFF');
    if (CUser2D* player = CUser2D::GetActiveUser())
        if (CLabel* label = player->GetNameLabel()) label->setString(text);
    if (CNetChatting* chatting = CNetChatting::GetInstance()) chatting->SendChat(text);
    return true;
}

bool SlashCmd_AutoHuntingLog(Args& args, CScanner&) {
    if (args.empty()) return false;
    if (CPlayerBot* bot = CPlayerBot::GetInstance()) bot->SetShowAutoHuntingLog(Number(args, 0) == 1);
    return true;
}

bool SlashCmd_CommanAction(Args&, CScanner&) {
    CUser2D* player = CUser2D::GetActiveUser();
    if (!player) return false;
    const CMoverCommand* command = player->GetCommand();
    // An empty action slot prints as type 0, so the line keeps its four fields however short the
    // queue is. Only the first three types are shown, even when actionSize is larger.
    auto type = [command](int at) { return command->GetAction(at) ? command->GetAction(at)->GetType() : 0; };
    DebugLine(StringFormat("actionSize=%d,%d,%d,%d", command->GetActionSize(), type(0), type(1), type(2)));
    return true;
}

bool SlashCmd_AutoHuntingStateLog(Args&, CScanner&) {
    CPlayerBot* bot = CPlayerBot::GetInstance();
    CAIAutoHunt* hunt = CAIAutoHunt::GetInstance();
    // A missing bot or hunt object prints 0, exactly as a false state does, so 0 alone does not
    // prove that the object exists.
    DebugLine(StringFormat("IsActiveUserAction=%d, IsAutoHunting=%d, IsActiveSpecialSkill=%d",
                           bot && bot->IsActiveUserAction() ? 1 : 0, hunt && hunt->IsAutoHunting() ? 1 : 0,
                           hunt && hunt->IsActiveSpecialSkill() ? 1 : 0));
    return true;
}

bool AgitFeatrue(Args&, CScanner&) {
    OPEN_UIFRAME("CWndGuildAgitSelect");
    return true;
}

bool ConstellationReset(Args& args, CScanner&) {
    if (args.empty()) return false;
    Number(args, 0);
    return true;
}

bool SlashCmd_InitQuest(Args&, CScanner&) {
    if (CPropQuest* quests = CPropQuest::GetInstance()) {
        // The old records go first and the file name is set before Load, which takes no path of
        // its own. Pointers to quest records taken before this call should not be relied on
        // afterwards.
        quests->Clear();
        quests->SetFileName("configure/quest.dat");
        quests->Load();
    }
    return true;
}

// Needs exactly one argument; none or two return false before anything changes.
bool SlashCmd_QuestTest(Args& args, CScanner&) {
    if (args.size() != 1) return false;
    const int n = Number(args, 0);
    // The client reduces the number to on or off, while the server line below carries it as typed:
    // 2 enables the test here and is sent as 2.
    if (CQuestManager* quests = CQuestManager::GetInstance()) quests->SetTestEnabled(n != 0);
    ServerLine(StringFormat("/퀘테 %d", n));
    // The quest display is refreshed last, once the test switch has its new value, so it does not
    // draw from the old one.
    if (CQuestHUD* hud = CQuestHUD::GetInstance()) hud->UpdateStatus(nullptr, nullptr);
    return true;
}

bool SlashCmd_Sleep(Args&, CScanner&) {
    // This word only turns sleep mode on; there is no argument for turning it off.
    if (CSleepMode* sleep = CSleepMode::GetInstance()) sleep->SetSleepMode(true);
    return true;
}

bool SlashCmd_Env(Args&, CScanner&) {
    if (CEnvironmentalEff* env = CEnvironmentalEff::GetInstance()) env->CreateRain();
    return true;
}

bool SlashCmd_fpsi(Args& args, CScanner&) {
    if (args.empty()) return false;
    const bool on = Number(args, 0) != 0;
    // The director's statistics and the zone's own frame display take the same flag, so they
    // appear and vanish together. Any number but 0 turns them on.
    plat::scene::Director::getInstance()->setDisplayStats(on);
    if (CZoneLayer2D* zone = CZoneLayer2D::GetInstance()) zone->SetFPSInfo(on);
    return true;
}

void ToggleNode(plat::scene::Node* node) {
    // Accepts null, which lets the switch below pass on a layer that does not exist without a
    // check in each case.
    if (node) node->setVisible(!node->isVisible());
}

// Flips one part of the zone view: 0 the grid, 1 the object layer, 2 the phasing node, 3 the
// balloon layer and 4 the HUD. Other numbers are accepted and do nothing.
bool SlashCmd_ZoneVisible(Args& args, CScanner&) {
    if (args.empty()) return false;
    CZoneLayer2D* zone = CZoneLayer2D::GetInstance();
    switch (Number(args, 0)) {
    case 0: ToggleNode(zone ? static_cast<plat::scene::Node*>(zone->GetGridNode()) : nullptr); break;
    case 1: ToggleNode(zone ? zone->GetObjLayer() : nullptr); break;
    case 2: ToggleNode(zone ? zone->GetPhasingNode() : nullptr); break;
    case 3: ToggleNode(zone ? zone->GetBalloonLayer() : nullptr); break;
    case 4: {
        CHUDLayer* hud = CHUDLayer::GetInstance();
        if (!hud) break;
        // The new state is worked out once, from the HUD, and then given to the zone, the HUD and
        // the time sprite. Toggling each by itself would keep them out of step if they ever
        // differed.
        const bool visible = !hud->GetVisible();
        if (CUser2D* player = CUser2D::GetActiveUser())
            if (CZone2D* current = player->GetZone()) current->SetHudVisibleFlag(visible);
        hud->SetVisible(visible);
        if (CEnvironmentalEff* env = CEnvironmentalEff::GetInstance()) env->SetVisibleEnvTimeSprite(visible);
        break;
    }
    default: break;
    }
    return true;
}

bool SlashCmd_Weight(Args&, CScanner&) {
    ServerLine("/weight");
    return true;
}

bool SlashCmd_UpdateQuestTarget(Args&, CScanner&) {
    if (CNetMsgQuest* quest = CNetMsgQuest::GetInstance()) quest->UpdateQuestTarget();
    return true;
}

bool SlashCmd_PunitiveForceGameOut(Args&, CScanner&) {
    if (CNetMsgPunitiveForce* force = CNetMsgPunitiveForce::GetInstance()) force->SendPunitiveForceGameOut();
    return true;
}

bool SlashCmd_mute(Args&, CScanner&) {
    CClientOption* options = CClientOption::GetInstance();
    if (!options) return false;
    // The music bit alone decides the new state, and both bits then take it. With music on and
    // effects muted, one use mutes both and the next turns both on.
    const bool mute = !options->IsOptionBit(OPTION_BIT_MUSIC_MUTE);
    options->SetOptionBit(OPTION_BIT_MUSIC_MUTE, mute);
    options->SetOptionBit(OPTION_BIT_EFFECT_MUTE, mute);
    // The option bits are already stored at this point; the player object only has to bring the
    // music in line with them, and its absence does not lose the setting.
    if (CSoundPlayer* sound = CSoundPlayer::GetInstance()) {
        sound->SetMusicMute(mute);
        if (mute)
            sound->PauseBackgroundMusic();
        else
            sound->ResumeBackgroundMusic();
    }
    return true;
}

bool SlashCmd_Distortion(Args&, CScanner&) {
    if (CZoneLayer2D* zone = CZoneLayer2D::GetInstance()) zone->StartDistortion(0);
    return true;
}

// Adds its line directly instead of through DebugLine, because it uses white and chat type 1 where
// DebugLine has orange and type 6.
bool SlashCmd_ChannelInfo(Args&, CScanner&) {
    if (CChatManager* chat = CChatManager::GetInstance())
        chat->AddChat(StringFormat("Channel %d", static_cast<int>(g_NetGame.GetChannel())), 0xFFFFFF, 1, 0, "", 0, 0,
                      false, "", 0, 0, false, false);
    return true;
}

bool SlashCmd_EnableSkillResult(Args&, CScanner&) {
    if (CSkillShortcut* shortcut = CSkillShortcut::GetInstance()) shortcut->EnableSkillResult(true);
    return true;
}

// One registration: the handler, its words and the permission mask. Three masks are in use: 0x81
// has the bits 0x80 and 0x01, 0x80 has the first of these alone, and 0xff has all eight low bits.
struct Row {
    SlashCommandHandler handler;
    const char* words;
    unsigned long mask;
};

// In registration order; the rows up to 별초 carry the help text "Command List".
const Row kCommands[] = {
    {SlashCmd_Command, "명령어", 0x81},
    {SlashCmd_Disconnect, "d", 0x81},
    {SlashCmd_Speak, "대사", 0x81},
    {SlashCmd_Guide, "gd", 0x81},
    {SlashCmd_ForceGuide, "fg", 0x81},
    {SlashCmd_GuideStatus, "gs", 0x81},
    {SlashCmd_FlushChat, "fc", 0xff},
    {SlashCmd_ResetGuide, "rg", 0x81},
    {SlashCmd_GMMode, "1", 0x81},
    {SlashCmd_SpeedUp, "2", 0x81},
    {SlashCmd_SpeedNormal, "3", 0x81},
    {SlashCmd_InfoLog, "l", 0x81},
    {SlashCmd_PortalList, "pl", 0x81},
    {SlashCmd_ToTown, "totown", 0x81},
    {SlashCmd_ToSpawnNPC, "tonpc", 0x81},
    {SlashCmd_AddFriend, "fa", 0x81},
    {SlashCmd_CoolTime, "ct", 0x81},
    {SlashCmd_BattleMatchWindow, "배틀창", 0x81},
    {SlashCmd_MissionComplete, "임무완수", 0x81},
    {SlashCmd_OpenWindow, "오픈", 0x81},
    {SlashCmd_AutoHuntStopInTalk, "qb", 0x81},
    {SlashCmd_JoinSlaveBattle, "슬배참", 0x81},
    {SlashCmd_SlaveBattleMatchStart, "슬배시", 0x81},
    {SlashCmd_SlaveBattleMatchResult, "슬배결", 0x81},
    {SlashCmd_ContentsOpen, "전해/aco", 0x81},
    {SlashCmd_ContentsOpenEx, "컨텐츠오픈/oall", 0x81},
    {SlashCmd_CashShopTest, "캐시샵테스트", 0x81},
    {SlashCmd_GiantDungeon, "자던", 0x81},
    {SlashCmd_BattleAttrItem, "전투력확인", 0x81},
    {SlashCmd_FPS, "fps", 0x81},
    {SlashCmd_ConnectionInfo, "_ci", 0xff},
    {SlashCmd_DisconnectGame, "_dg", 0xff},
    {SlashCmd_DisconnectChat, "_dc", 0xff},
    {SlashCmd_Profile, "pf", 0x81},
    {SlashCmd_ProfileAverage, "pfa", 0x81},
    {SlashCmd_ResetProfile, "rpf", 0x81},
    {SlashCmd_Pause, "pause", 0x81},
    {SlashCmd_Resume, "resume", 0x81},
    {SlashCmd_Crash, "crash", 0x81},
    {SlashCmd_Freezing, "fz", 0x81},
    {SlashCmd_Packet, "packet", 0x81},
    {SlashCmd_IlligalString, "is", 0x81},
    {SlashCmd_AutoHuntingLog, "huntlog", 0xff},
    {SlashCmd_CommanAction, "cmdact", 0xff},
    {SlashCmd_AutoHuntingStateLog, "huntstate", 0xff},
    {AgitFeatrue, "AF", 0xff},
    {ConstellationReset, "별초", 0xff},
    {SlashCmd_InitLua, "il", 0xff},
    {SlashCmd_InitQuest, "iq", 0xff},
    {SlashCmd_QuestTest, "퀘테", 0xff},
    {SlashCmd_Sleep, "절전", 0xff},
    {SlashCmd_Env, "눈", 0xff},
    {SlashCmd_fpsi, "fpsi", 0xff},
    {SlashCmd_ZoneVisible, "zv/zonevisible", 0x80},
    {SlashCmd_Weight, "무게/weight", 0xff},
    {SlashCmd_UpdateQuestTarget, "uqt", 0xff},
    {SlashCmd_PunitiveForceGameOut, "punout", 0xff},
    {SlashCmd_mute, "mute", 0xff},
    {SlashCmd_Distortion, "dt", 0x80},
    {SlashCmd_ChannelInfo, "chi", 0x80},
    {SlashCmd_EnableSkillResult, "esr", 0xff},
};

} // namespace

// Registers the table from top to bottom, passing each word through LocalText and its mask
// unchanged. A new command needs only a handler and a row in the table.
void InitInternalSlashCommand() {
    bool help = true;
    for (const Row& row : kCommands) {
        SlashCommand::AddSlashCommand(row.handler, LocalText(row.words).c_str(), 0, row.mask,
                                      help ? "Command List" : "");
        // Tested after the row is registered, so the ConstellationReset row still gets the help
        // text and the next row is the first without it. Moving that row, or adding others above
        // it, changes which commands carry the text.
        if (row.handler == &ConstellationReset) help = false;
    }
}
