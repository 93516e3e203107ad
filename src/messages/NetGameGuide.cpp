// The game connection's tutorial guide, navigation, zone information, revival and option messages.
#include <algorithm>

#include "core/Ar.h"
#include "core/Registered.h"
#include "core/StringUtil.h"
#include "data/LocalText.h"
#include "data/PropMover.h"
#include "data/PropQuest.h"
#include "data/PropText.h"
#include "data/PropWorldMap.h"
#include "messages/NetGame.h"
#include "messages/NetGameHooks.h"
#include "net/ChatService.h"
#include "net/NetGameNotice.h"
#include "platform/scene/actions.h"
#include "shell/ClientOption.h"
#include "shell/GuideService.h"
#include "ui/RootLayer.h"
#include "world/PlayerBot.h"
#include "world/User2D.h"
#include "world/World.h"
#include "world/Zone2D.h"

IMPLEMENT_REGISTERED_SLOT(QuestUnderWayHook, s_pfnQuestUnderWay, SetQuestUnderWayHook)

namespace {

// A coordinate as the server's unsigned word: the float truncated, held to the word's range.
unsigned short Word(float value) {
    return static_cast<unsigned short>(std::clamp(value, 0.0f, 65535.0f));
}

} // namespace

// ---- Tutorial guide ---------------------------------------------------------------------------------

// 371 out: u8 guide id | bool forced by a command. The guide manager waits for the answer.
void CNetGame::SendGuideStart(int id, bool command) {
    GetGuideService().SetWaitStart(true);
    SendRequest(GetNetManager(), 371, static_cast<unsigned char>(id), command);
}

// 293 out: u8 guide id | bool finished.
void CNetGame::SendGuideFinish(int id, bool finished) {
    if (id == 9) netgame::Track(1006, 0);
    SendRequest(GetNetManager(), 293, static_cast<unsigned char>(id), finished);
}

// 371 in: u8 guide id | u8 result (1: the guide may start). A refused guide counts as started and
// finished, so that it is not asked for again; an answer for another guide drops the one waiting, which
// would otherwise hold every trigger back.
void CNetGame::OnGuideStart(CAr& ar, CObj2D*) {
    const int id = ar.GetByte();
    const int result = ar.GetByte();
    if (netgame::ShortRead(ar, "guide start")) return;
    if (id == 9) netgame::Track(1005, 0);
    GetChatService().AddBuffer(StringFormat("OnGuideStart %d", id));
    IGuideService& guide = GetGuideService();
    if (guide.IsWaitStart()) {
        if (result == 1) {
            if (id == guide.GetId())
                guide.StartGuideSetting();
            else
                guide.Clear();
        } else {
            CUser2D::m_guideStart.SetAt(id, true);
            CUser2D::m_guideFinish.SetAt(id, true);
            guide.Clear();
        }
    }
    guide.SetWaitStart(false);
}

// ---- Navigation -------------------------------------------------------------------------------------

// 343 out: u16 zone id | u16 x | u16 z | bool flag. The bot then heads for that monster spot.
void CNetGame::SendNavTargetWithPoint(int zone, float x, float z, bool flag) {
    SendRequest(GetNetManager(), 343, static_cast<unsigned short>(zone), Word(x), Word(z), flag);
    CPlayerBot* bot = CPlayerBot::GetInstance();
    bot->ClearNavQuest();
    bot->SetNavMonNode(zone, x, z);
}

// 267 out: nothing.
void CNetGame::SendNavTargetToTown() {
    SendRequest(GetNetManager(), 267);
    CPlayerBot::GetInstance()->ClearNavQuest();
}

// 866 record: string NPC character key | u32 node id | i16 x | i16 z | u8 zones to cross. An empty key
// with id 0 is a verdict on the route: (-1, -1) none, (0, 0) arrived or cancelled, (0, -1) and (-1, 0)
// walk on by auto-move.
void CNetGame::OnNavNode(CAr& ar, CObj2D* obj) {
    const std::string name = ar.GetString();
    const unsigned id = ar.GetUnsigned();
    const int x = ar.GetShort();
    const int z = ar.GetShort();
    const int zones = ar.GetByte();
    if (netgame::ShortRead(ar, "navigation node") || !obj) return;
    CPlayerBot* bot = CPlayerBot::GetInstance();
    if (name.empty() && id == 0) {
        if (x == -1 && z == -1) {
            bot->ClearNavNode();
            bot->ClearNavQuest();
            netgame::ShowNotice(LocalText("이동할 수 없는 지역입니다."));
            return;
        }
        if (x == 0 && z == 0) {
            bot->ClearNavNode();
            bot->ClearNavQuest();
            return;
        }
        if (x == 0 && z == -1) {
            bot->ClearNavNode();
            bot->SetAutoMove(true);
            bot->ArrialvalAutoHuntSet(bot->GetNavQuest());
            bot->SetAutoMoveTraceQuest(false);
            return;
        }
        if (x == -1 && z == 0) {
            bot->ClearNavNode();
            bot->ClearNavQuest();
            bot->SetAutoMove(true);
            bot->SetAutoMoveTraceQuest(false);
            return;
        }
    }
    bot->SetNavNode(name, id, static_cast<float>(x), static_cast<float>(z), zones);
    const CPlayerBot::NavNode& node = bot->GetNavNode();
    if (bot->IsAutoMoveTraceQuest()) {
        if (bot->IsNavQuestNode()) bot->ArrialvalAutoHuntSet(bot->GetNavQuest());
        bot->OnNavTarget(name, id, static_cast<float>(x), static_cast<float>(z));
        bot->SetAutoMoveTraceQuest(false);
    } else if (bot->IsNavQuestNode() && bot->IsNavNode()) {
        const QuestId& quest = bot->GetNavQuest();
        if (s_pfnQuestUnderWay && s_pfnQuestUnderWay(quest.wCategory, quest.wIndex) &&
            !GetGuideService().IsAutomoveCancelConditionWithQuest(quest.wCategory, quest.wIndex)) {
            bot->OnNavTarget(node.strName, node.nId, node.fX, node.fZ);
            bot->ArrialvalAutoHuntSet(quest);
        }
    } else if (!bot->IsNavQuestNode() && node.strName.empty()) {
        bot->OnNavTarget(node.strName, node.nId, node.fX, node.fZ);
    }
}

// ---- Options, crystals, mercenaries ---------------------------------------------------------------------

// 345 out: u64 the client option word. Only with a character in the world.
void CNetGame::SendOption() {
    if (!CUser2D::GetActiveUser()) return;
    CClientOption* options = CClientOption::GetInstance();
    SendRequest(GetNetManager(), 345, options ? options->GetUInt64() : 0);
}

// ---- Revival ----------------------------------------------------------------------------------------

// 872 in: u8 normal delay | u8 immediate delay | i32 gold cost | i32 item index | i32 item count |
//         string killer name. In a one-on-one match or a boss raid nothing past auto-hunt is read.
void CNetGame::OnRevivalConfirm(CAr& ar, CObj2D*) {
    CUser2D* player = CUser2D::GetActiveUser();
    if (!player) return;
    CPlayerBot::GetInstance()->SetAutoHunt(false);
    CZone2D* zone = player->GetZone();
    CZoneInstance* instance = zone ? zone->GetZoneInstance() : nullptr;
    if (instance && (instance->IsOneOnOneMatchInstance() || instance->IsBossRaidInstance())) return;
    const int normal = ar.GetByte();
    const int immediate = ar.GetByte();
    const int gold = ar.GetInt();
    const int item = ar.GetInt();
    const int count = ar.GetInt();
    const std::string killer = ar.GetString();
    if (netgame::ShortRead(ar, "revival")) return;
    NetGameMenus().OpenRevival(killer, normal, immediate, gold, item, count);
}

// ---- Zone information ---------------------------------------------------------------------------------

// 949 in:
//   u16 zone id | u16 n | n records: u8 kind | u8 listed | string name | u32 id | u16 x | u16 z |
//     kind 5: u8 m, m x (i32 quest category, i32 quest index), u8 first mark, u8 second mark
//     kind 21: u8 variant, u16 destination, bool shown (the name is a quest-teller text key)
//   quest marker: i16 category | u8 index | i32 value | i16 x | i16 z
//   u16 k | k x (u16 mover index, u16 x, u16 z)
// The records go to the map window when it waits for a detail map; otherwise the window is only made sure
// to exist.
void CNetGame::OnZoneInfo(CAr& ar, CObj2D*) {
    const int zoneId = ar.GetWord();
    const unsigned count = ar.GetWord();
    std::map<int, MapBaseCtrlInfo> records;
    CPropQuest* quests = CPropQuest::GetInstance();
    for (unsigned i = 0; i < count && !ar.IsShortRead(); ++i) {
        MapBaseCtrlInfo record;
        record.nKind = ar.GetByte();
        record.nListed = ar.GetByte();
        record.strName = ar.GetString();
        record.dwId = ar.GetUnsigned();
        record.fX = ar.GetWord();
        record.fZ = ar.GetWord();
        if (record.nKind == 5) {
            const unsigned titles = ar.GetByte();
            for (unsigned q = 0; q < titles && !ar.IsShortRead(); ++q) {
                const int category = ar.GetInt();
                const int index = ar.GetInt();
                const PROPQUEST* quest = quests ? quests->GetQuest(category, index) : nullptr;
                record.vecQuestTitles.push_back(quest ? quest->strTitle : std::string());
            }
            record.nFirstMark = ar.GetByte();
            record.nSecondMark = ar.GetByte();
        } else if (record.nKind == 21) {
            record.nVariant = ar.GetByte();
            record.nDestination = ar.GetWord();
            record.nShown = ar.GetBool();
            CQuesttellerText* texts = CQuesttellerText::GetInstance();
            if (texts) record.strName = texts->GetClientTextByUTF8(record.strName);
        }
        records[static_cast<int>(i)] = std::move(record);
    }
    MapQuestInfo quest;
    quest.nCategory = ar.GetShort();
    quest.nIndex = ar.GetByte();
    quest.nValue = ar.GetInt();
    quest.fX = ar.GetShort();
    quest.fZ = ar.GetShort();
    const unsigned markers = ar.GetWord();
    std::vector<MonsterPostion> monsters;
    CPropMover* movers = CPropMover::GetInstance();
    for (unsigned i = 0; i < markers && !ar.IsShortRead(); ++i) {
        const int index = ar.GetWord();
        const float x = ar.GetWord();
        const float z = ar.GetWord();
        const PropMover* mover = movers ? movers->GetPropMover(index) : nullptr;
        if (mover && mover->moverKind != 42) monsters.push_back({index, CVector3(x, 0, z)});
    }
    if (netgame::ShortRead(ar, "zone information")) return;

    NetGameMap().ShowZoneInfo(zoneId, std::move(records), std::move(monsters), quest);
}

// ---- Fading objects -------------------------------------------------------------------------------------

// 849 record: nothing. The object fades out over one second.
void CNetGame::OnObjDisappear(CAr&, CObj2D* obj) {
    if (obj) obj->runAction(plat::scene::FadeOut::create(1.0f));
}
