// The instant move: the player's character is carried at once to the driver's navigation target (a
// quest, a local quest or a monster spot on the map), for a ticket or gold, after a Yes/No question.
#include "controls/WndProgressBar.h"
#include "shell/SystemNotice.h"
#include "world/PlayerBot.h"

#include "core/StringUtil.h"
#include "data/LocalText.h"
#include "data/PropLocalQuest.h"
#include "data/PropQuest.h"
#include "data/PropWorldMap.h"
#include "features/PropCashItem.h"
#include "item/Container.h"
#include "ui/Event.h"
#include "ui/WndAlert.h"
#include "world/NetMsgMovePosition.h"
#include "world/PlayerQuests.h"
#include "world/User2D.h"
#include "world/Wallet.h"
#include "world/ZoneLayer2D.h"

namespace {

constexpr const char* kFlashMoveKey = "OnFlashMove";
constexpr const char* kFailed = "즉시이동을 실패하였습니다.";
constexpr const char* kNoQuest = "해당 퀘스트가 없습니다";

// The Korean text passed in serves as the lookup key for LocalText.
void YellowNotice(const char* key) {
    ShowSystemNotice(LocalText(key), plat::core::Color3B(255, 255, 128), 6, plat::core::Color3B(0, 0, 0), true, 3.0f,
                     false);
}

CQuest* HeldQuest(const QuestId& quest) {
    return PlayerQuests().FindQuest(quest);
}

// Whether the held quest needs nothing more before it ends.
bool IsQuestDone(const CQuest& quest) {
    IPlayerQuests& quests = PlayerQuests();
    return quests.IsSucceed(quest) || quests.IsEmptyEndCondition(quest, false);
}

PROPQUEST* QuestRecord(const QuestId& quest) {
    CPropQuest* table = CPropQuest::GetInstance();
    return table ? table->GetQuest(quest) : nullptr;
}

const PropLocalQuest* LocalQuestRecord(int id) {
    CPropLocalQuest* table = CPropLocalQuest::GetInstance();
    return table ? table->GetLocalQuest(id) : nullptr;
}

// Tests the balance and deducts nothing here. Without a wallet it fails, even for a cost of 0.
bool CheckGold(int cost) {
    CWallet* wallet = CWallet::GetInstance();
    return wallet && wallet->CheckGold(cost, true);
}

} // namespace

// A missing table or group also gives 0, which FlashMove words as a free move.
int CPlayerBot::WorldMapGold(int zone) {
    CPropWorldMap* map = CPropWorldMap::GetInstance();
    const PropWorldMapGroup* group = map ? map->GetWorldMapInfoByIndex(zone) : nullptr;
    return group ? group->nReplaceGold : 0;
}

int CPlayerBot::QuestMoveState(const QuestId& quest) {
    const CQuest* held = HeldQuest(quest);
    if (!held) return 0;
    return IsQuestDone(*held) ? 2 : 1;
}

// The price follows the quest's progress, because the state picks the destination: a held quest
// with objectives left has state 1, so GetMoveZoneId(1) names the zone that is priced. Free moves,
// unknown quests and missing tables cost 0.
int CPlayerBot::QuestMoveCost(const QuestId& quest) {
    CPropQuest* table = CPropQuest::GetInstance();
    if (!table || table->IsFreeMove(quest.wCategory, quest.wIndex)) return 0;
    const PROPQUEST* record = table->GetQuest(quest);
    if (!record) return 0;
    CPropWorldMap* map = CPropWorldMap::GetInstance();
    return map ? map->GetQuestReplaceGold(record->GetMoveZoneId(QuestMoveState(quest))) : 0;
}

// Targets rank as local quest, quest, monster spot, the same order in which FlashMove prices and
// sends them. A quest that needs no move returns false without falling back to a monster spot that
// is also set.
bool CPlayerBot::IsFlashMovable() {
    if (m_nNavLocalQuest != 0) return true;
    if (IsNavQuestNode()) {
        const CQuest* held = HeldQuest(m_navQuest);
        const PROPQUEST* record = QuestRecord(m_navQuest);
        if (held) {
            // A quest completed remotely needs no move once its objectives are met.
            if (IsQuestDone(*held)) return !(record && record->HasFlag(QUESTFLAG_REMOTE_END));
            return true;
        }
        // A quest accepted remotely needs no move to accept it.
        return record && !record->HasFlag(QUESTFLAG_REMOTE_BEGIN);
    }
    return IsNavMonNode();
}

// Only prices the move and asks; the request goes out from the answer callback. The free flag
// affects the gold check and the wording here, while the senders make their own check.
void CPlayerBot::FlashMove(bool free) {
    if (!IsFlashMovable()) {
        YellowNotice(kFailed);
        return;
    }
    // Dropped before the early return below, so that a failed gold check leaves no quest from an
    // earlier question behind.
    m_flashMoveQuest = QuestId();
    CUser2D* player = CUser2D::GetActiveUser();
    std::string text;
    // One ticket is enough to skip the price and the gold check in this method.
    if (player && player->GetContainer()->SumItemNum(kFlashMoveTicket, true, false, false) > 0) {
        text = LocalText("해당지역으로 즉시 이동합니다.\n\n소모 비용 : 즉시 이동권 1");
    } else {
        int cost = 0;
        if (m_nNavLocalQuest != 0) {
            const PropLocalQuest* record = LocalQuestRecord(m_nNavLocalQuest);
            cost = record ? WorldMapGold(record->nZone) : 0;
        } else if (IsNavQuestNode()) {
            cost = QuestMoveCost(m_navQuest);
        } else if (IsNavMonNode()) {
            cost = WorldMapGold(m_nNavMonZone);
        }
        if (cost == 0 || free) {
            text = LocalText("해당지역으로 즉시 이동합니다.\n\n소모 비용 : 무료");
        } else {
            if (!CheckGold(cost)) return;
            text = LocalText("해당지역으로 즉시 이동합니다.\n\n소모 비용 : 골드 %s",
                             NumberToComma(static_cast<unsigned long long>(cost)).c_str());
        }
    }
    // The answer comes later, when the bot may be gone or the target changed, so the callback
    // fetches the bot again and repeats the IsFlashMovable test.
    CWndAlert* box = CWndAlert::OpenWindow(text, 3, [](CEvent* event) {
        CPlayerBot* bot = CPlayerBot::m_pInstance;
        if (!bot || !event || event->GetEventValue() != CWndAlert::ANSWER_YES) return;
        if (!bot->IsFlashMovable()) {
            YellowNotice(kFailed);
            return;
        }
        if (CWndProgressBar* bar = CWndProgressBar::GetInstance()) bar->Delete();
        if (bot->m_nNavLocalQuest != 0)
            bot->FastCashMoveLocalQuest(bot->m_nNavLocalQuest);
        else if (!bot->m_flashMoveQuest.IsEmpty())
            bot->FastCashMoveQuest(bot->m_flashMoveQuest);
        else if (bot->IsNavMonNode())
            bot->FastCashMoveMap(bot->m_nNavMonZone, bot->m_vNavMonPos.x, bot->m_vNavMonPos.z);
    });
    // Fixes the quest at the time of asking: the callback moves to this copy even if the
    // navigation quest has been replaced by another since. Local quest and monster spot are read
    // when the answer comes.
    m_flashMoveQuest = m_navQuest;
    // The zone join closes a question still open under this key.
    if (box) box->SetKey(kFlashMoveKey);
}

// Call this only once every check has passed and the message is about to go out. A sender that
// gave up afterwards would leave touches off, waiting for an answer to a request never sent. The
// kind is kept so that FastInstantMoveResult knows what was asked.
void CPlayerBot::SendFlashMove(int kind) {
    // Touches stay off until the answer 372 comes.
    if (CZoneLayer2D* layer = CZoneLayer2D::GetInstance()) layer->SetTouchableOneAndOne(false);
    if (CUser2D* player = CUser2D::GetActiveUser()) player->GetCommand()->CmdStop(CVector3(-1, -1, -1), -1);
    m_nFlashMoveKind = kind;
}

bool CPlayerBot::FastCashMoveQuest(const QuestId& quest) {
    if (quest.IsEmpty()) return false;
    if (!QuestRecord(quest)) {
        YellowNotice(kNoQuest);
        return false;
    }
    const CQuest* held = HeldQuest(quest);
    if (held && !PlayerQuests().GetPropQuest(*held)) return false;
    PlayerQuests().SelectAutoMoveQuestPanel(m_flashMoveQuest);
    // The state is worked out before the request, since the server is told it along with the
    // quest's category and index.
    const int state = QuestMoveState(quest);
    if (!CheckGold(QuestMoveCost(quest))) return false;
    SendFlashMove(kFlashMoveQuest);
    CNetMsgMovePosition::GetInstance()->SendInstantMoveToQuest(quest.wCategory, quest.wIndex, state, true);
    return true;
}

bool CPlayerBot::FastCashMoveLocalQuest(int localQuest) {
    if (localQuest == 0) return false;
    CPropCashItem* cash = CPropCashItem::GetInstance();
    if (!CheckGold(cash ? cash->GetCashItemPrice(kFlashMoveCashItem, true) : 0)) return false;
    const PropLocalQuest* record = LocalQuestRecord(localQuest);
    if (!record) {
        YellowNotice(kNoQuest);
        return false;
    }
    SendFlashMove(kFlashMoveLocalQuest);
    // The request carries the record's zone and target, not the local quest id, which is why a
    // missing record ends the move above.
    CNetMsgMovePosition::GetInstance()->SendInstantMoveToMonster(record->nZone, record->nTarget, true);
    return true;
}

bool CPlayerBot::FastCashMoveMap(int zone, float x, float z) {
    if (!CheckGold(WorldMapGold(m_nNavMonZone))) return false;
    SendFlashMove(kFlashMovePosition);
    CNetMsgMovePosition::GetInstance()->SendInstantMoveToPosition(zone, CVector3(x, 0, z), false, true);
    return true;
}

// Completes a granted move and leaves the arrival pending. Kind -1 means that no request is open,
// so a repeated grant does nothing.
void CPlayerBot::FastInstantMoveResult() {
    if (m_nFlashMoveKind == -1) return;
    // A quest arms hunting or collecting by its kind, a local quest always arms hunting, and a
    // position move leaves the armed modes as they are.
    if (m_nFlashMoveKind == kFlashMoveQuest)
        ArrialvalAutoHuntSet(m_flashMoveQuest);
    else if (m_nFlashMoveKind == kFlashMoveLocalQuest)
        SetArrivalAutoHuntingMode(true);
    m_bFlashMoveArrival = true;
    SetAutoMove(false);
    // Cleared only now because ArrialvalAutoHuntSet above receives this very member by reference.
    m_flashMoveQuest = QuestId();
    ClearNavMonNode();
    m_nFlashMoveKind = -1;
}

// Bits 3 finish the move and run the arrival here; bits 1 finish it and leave the arrival to the
// zone join; bits 2 without the grant are ignored.
void CPlayerBot::OnInstantMoveAnswer(int bits, const std::string& key) {
    if (!(bits & 1)) return;
    FastInstantMoveResult();
    // Arrived at the target as well: the arrival runs at once.
    if ((bits & 2) && m_bFlashMoveArrival) {
        // Id 0 selects the branch for NPCs and armed modes, which does not use the coordinates. An
        // empty key skips the NPC but still starts an armed mode.
        OnArrival(key, 0, 0, 0);
        m_bFlashMoveArrival = false;
    }
}

// Runs the arrival against the stored node, so a node with an id leads on to its control.
void CPlayerBot::OnJoinZoneAfterFlashMove() {
    if (!m_bFlashMoveArrival) return;
    OnArrival(m_strNavNpcKey, m_dwNavNodeId, m_vNavPos.x, m_vNavPos.z);
    // Lowered once used, so that the next ordinary zone join does not run the arrival a second
    // time.
    m_bFlashMoveArrival = false;
}
