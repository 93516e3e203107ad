/*
 * Turns the battlefield messages of the game connection into changes of shared state and windows,
 * and builds the requests that go the other way. AddMessage ties message numbers to methods. The
 * usual method reads its body into locals, asks Cut whether the bytes ran out, and after that
 * touches g_BattleFieldManager, a window or a tower, so reads have to stay ahead of the check and
 * writes behind it. Windows, towers and the player are looked up per message and may be absent;
 * that step is then skipped or the window opened. The ranking page kept in the handler links a
 * received list to the next ranking request.
 */
#include "pvp/NetMsgBattleField.h"

#include "core/Ar.h"
#include "core/LogText.h"
#include "data/LocalText.h"
#include "menus/WndAlramField.h"
#include "net/NetGameBase.h"
#include "pvp/BattleFieldManager.h"
#include "pvp/BattleFieldTower.h"
#include "pvp/BattleFieldWindows.h"
#include "pvp/PanelProgressBar.h"
#include "pvp/WndBattleField.h"
#include "pvp/WndBattleFieldInfo.h"
#include "pvp/WndBattleFieldRanking.h"
#include "shell/SystemNotice.h"
#include "social/ChatManager.h"
#include "world/IdMgr.h"
#include "world/User2D.h"

namespace {
// The single handler object lives as long as the program, so the page numbers in it outlast the
// windows that show them.
CNetMsgBattleField s_handler;

// The smallest rows on the wire (each string at least its length prefix).
constexpr unsigned kStringBytes = 1;
// Comes to 32: state and side 2, five i32 20, two empty strings 2, the id 8. It has to follow
// ReadBattleRow; a sum above the true minimum would refuse valid rows with short strings.
constexpr unsigned kBattleRowBytes = 1 + 1 + 5 * 4 + 2 * kStringBytes + 8;
// Comes to 39: the side 1, five i32 20, two empty strings 2, the id 8 and the two reward values 8,
// as read in OnBattleFieldEndInfo.
constexpr unsigned kResultRowBytes = 1 + 5 * 4 + 2 * kStringBytes + 8 + 2 * 4;
// Comes to 38: six i32 24, two empty strings 2, the id 8 and the level 4, as read in
// ReadRankingRow.
constexpr unsigned kRankingRowBytes = 6 * 4 + 2 * kStringBytes + 8 + 4;
constexpr double kLongestCountDown = 24 * 60 * 60;

// A countdown past a day, below 0 or not a number is one the windows cannot show: clamped, logged.
double ShownSeconds(double seconds, const char* what) {
    // Comparisons with NaN are false, so NaN fails both tests and ends as 0. In the same way 90000
    // becomes 86400, -5 becomes 0, and 30 passes unchanged.
    const double shown =
        seconds >= 0 && seconds <= kLongestCountDown ? seconds : (seconds > 0 ? kLongestCountDown : 0.0);
    // NaN compares unequal to any number, so that case is logged here too.
    if (shown != seconds) CLogText::LogMobile(plat::core::kInfo, "battlefield: %s of %g s is clamped", what, seconds);
    return shown;
}

// Tells whether the reads so far ran past the end of the body, and logs the drop. Callers ask
// once, after their last read, and return on true before any value is used.
bool Cut(CAr& ar, const char* what) {
    if (!ar.IsShortRead()) return false;
    CLogText::LogMobile(plat::core::kInfo, "battlefield: %s is cut short: dropped", what);
    return true;
}

// The id comes off the wire and may name no object or one that is not a tower. dynamic_cast gives
// null in both cases, so callers need a single null test.
CBattleFieldTower* TowerById(unsigned long id) {
    CIdMgr* ids = CIdMgr::GetInstance();
    return ids ? dynamic_cast<CBattleFieldTower*>(ids->GetObj(id)) : nullptr;
}

// The statements follow the wire order, in which m_nTally1 comes after m_nTally4. Swapping two of
// the integers would still consume the right number of bytes and quietly put values into the wrong
// columns.
void ReadBattleRow(CAr& ar, BattleFieldUser& row) {
    row.m_nState = ar.GetByte();
    row.m_nSide = ar.GetByte();
    row.m_nTally2 = ar.GetInt();
    row.m_nTally3 = ar.GetInt();
    row.m_nTally4 = ar.GetInt();
    row.m_nTally1 = ar.GetInt();
    row.m_nScore = ar.GetInt();
    row.m_strExtra = ar.GetString();
    row.m_strName = ar.GetString();
    row.m_idUser = ar.GetId64();
}

// Differs from a battle row: ranks, wins and losses lead, and a level follows the id. A field
// added here must also be added to kRankingRowBytes.
void ReadRankingRow(CAr& ar, BattleFieldUser& row) {
    row.m_nRank = ar.GetInt();
    row.m_nPrevRank = ar.GetInt();
    row.m_nWin = ar.GetInt();
    row.m_nLose = ar.GetInt();
    row.m_nTally3 = ar.GetInt();
    row.m_nScore = ar.GetInt();
    row.m_strExtra = ar.GetString();
    row.m_strName = ar.GetString();
    row.m_idUser = ar.GetId64();
    row.m_nLevel = ar.GetInt();
}
} // namespace

CNetMsgBattleField* CNetMsgBattleField::GetInstance() {
    return &s_handler;
}

void CNetMsgBattleField::AddMessage() {
    // Static storage keeps the rows valid after the call. 2751 and 2755 share the empty handler;
    // 2749 and 2750 have no row because this class only sends them.
    static const CNetGameBase::HandlerRow<CNetMsgBattleField> kTable[] = {
        {2733, &CNetMsgBattleField::OnBattleFieldChatMacroChange},
        {2734, &CNetMsgBattleField::OnBattleFieldChatMacro},
        {2737, &CNetMsgBattleField::OnBattleFieldWaitCountUpdate},
        {2738, &CNetMsgBattleField::OnBattleFieldChangeSide},
        {2739, &CNetMsgBattleField::OnBattleFieldChangeHandling},
        {2740, &CNetMsgBattleField::OnBattleFieldChangeSidePoint},
        {2742, &CNetMsgBattleField::OnBattleFieldInfo},
        {2743, &CNetMsgBattleField::OnBattleFieldEndInfo},
        {2745, &CNetMsgBattleField::OnBattleFieldRequest},
        {2747, &CNetMsgBattleField::OnBattleFieldRanking},
        {2748, &CNetMsgBattleField::OnBattleFieldMyRanking},
        {2751, &CNetMsgBattleField::OnBattleFieldNothing},
        {2752, &CNetMsgBattleField::OnBattleFieldTopInfo},
        {2755, &CNetMsgBattleField::OnBattleFieldNothing},
        {2756, &CNetMsgBattleField::OnBattleFieldUpdateJoinInfo},
        {2757, &CNetMsgBattleField::OnBattleFieldGetPoint},
        {2758, &CNetMsgBattleField::OnBattleFieldChangeStatus},
        {2759, &CNetMsgBattleField::OnBattleFieldLeaderUpdate},
        {2760, &CNetMsgBattleField::OnAroundProgressBar},
        {2761, &CNetMsgBattleField::OnBattleFieldJoinDelay},
    };
    CNetGameBase::SetHandlers(this, kTable);
}

void CNetMsgBattleField::OnBattleFieldChatMacroChange(CAr& ar, CObj2D*) {
    // The macro manager parses the body itself, so there is no Cut check here. Without a manager
    // the body stays unread.
    if (CChatMacroMgr* macros = CChatMacroMgr::GetInstance()) macros->SerializeClient(ar);
}

void CNetMsgBattleField::OnBattleFieldChatMacro(CAr& ar, CObj2D*) {
    const std::string name = ar.GetString();
    const std::string text = ar.GetString();
    const bool team = ar.GetBool();
    // Not used, but it has to be consumed to reach the side and the speaker behind it.
    ar.GetBool();
    const int side = ar.GetByte();
    const unsigned long speaker = ar.GetUnsigned();
    if (Cut(ar, "a chat macro")) return;
    // The balloon needs the speaker to be a known mover; the chat line below is added even when
    // none is found.
    if (CIdMgr* ids = CIdMgr::GetInstance())
        if (CCtrl2D* mover = ids->GetMover(speaker)) mover->SpeechBallon(text.c_str());
    CHAT_ITEM line;
    line.strText = LocalText(team ? "[팀]" : "[전체]") + name + " : " + text;
    // Blue for side 2, red for any other, whatever the player's own side.
    line.colour = side == 2 ? plat::core::Color3B(160, 160, 255) : plat::core::Color3B(255, 130, 130);
    line.bAllList = true;
    if (CChatManager* chat = CChatManager::GetInstance()) chat->AddHistory(CHAT_COMMAND, "", line);
}

void CNetMsgBattleField::OnBattleFieldWaitCountUpdate(CAr& ar, CObj2D*) {
    const int count = ar.GetInt();
    if (Cut(ar, "a waiting count")) return;
    if (CTabBattleFieldInfo* tab = CTabBattleFieldInfo::GetInstance()) tab->SetWaitCountInfo(count);
}

void CNetMsgBattleField::OnBattleFieldChangeSide(CAr& ar, CObj2D*) {
    const int side = ar.GetByte();
    ar.GetByte();
    const bool handling = ar.GetBool();
    const unsigned long id = ar.GetUnsigned();
    if (Cut(ar, "a tower side")) return;
    // The HUD takes the new side even when the id leads to no tower.
    if (CWndBattleFieldInfo* hud = CWndBattleFieldInfo::GetInstance()) hud->SetChangeTowerColor(side);
    if (CBattleFieldTower* tower = TowerById(id)) {
        // Side and handling are written before the motion call, so whatever it reads from the
        // tower is already the new state.
        tower->m_nSide = side;
        tower->m_bHandling = handling;
        tower->ChangeSectionPosWithMotion();
    }
}

void CNetMsgBattleField::OnBattleFieldChangeHandling(CAr& ar, CObj2D* obj) {
    // The body has no tower id; the tower is the object the message is addressed to. A null object
    // or one of another class ends the method here.
    auto* tower = dynamic_cast<CBattleFieldTower*>(obj);
    if (!tower) return;
    const bool handling = ar.GetBool();
    if (Cut(ar, "a tower handling")) return;
    tower->m_bHandling = handling;
}

void CNetMsgBattleField::OnBattleFieldChangeSidePoint(CAr& ar, CObj2D*) {
    const int side = ar.GetByte();
    const int points = ar.GetInt();
    if (Cut(ar, "a side's points")) return;
    if (CWndBattleFieldInfo* hud = CWndBattleFieldInfo::GetInstance()) hud->SetPointWithSide(side, points);
}

void CNetMsgBattleField::OnBattleFieldInfo(CAr& ar, CObj2D*) {
    const unsigned count = ar.GetWord();
    // Checked before the vector is sized, so a count the body cannot hold allocates nothing: 3
    // rows need at least 96 bytes left.
    if (!ar.CountFits(count, kBattleRowBytes, "battlefield", "battle rows", true)) return;
    std::vector<BattleFieldUser> rows(count);
    for (BattleFieldUser& row : rows) ReadBattleRow(ar, row);
    if (Cut(ar, "the battle rows")) return;
    // Nothing here stores the rows, so without a ranking window they are discarded.
    if (CWndBattleFieldRanking* ranking = CWndBattleFieldRanking::GetInstance()) ranking->SetRankWithSort(rows);
}

void CNetMsgBattleField::OnBattleFieldEndInfo(CAr& ar, CObj2D*) {
    CUser2D* player = CUser2D::GetActiveUser();
    // The player's id is needed to pick out the rewards, so without an active user the message is
    // ignored and no result window opens.
    if (!player) return;
    const unsigned count = ar.GetWord();
    const int result = ar.GetByte();
    // The result byte is read first, so the bytes left at this point belong to the rows alone.
    if (!ar.CountFits(count, kResultRowBytes, "battlefield", "result rows", true)) return;
    std::vector<BattleFieldUser> rows(count);
    // Both stay 0 when no row carries the player's id.
    int reward1 = 0;
    int reward2 = 0;
    for (BattleFieldUser& row : rows) {
        row.m_nSide = ar.GetByte();
        // Has no place in the row; it is read to keep the fields after it aligned.
        ar.GetInt();
        row.m_nTally2 = ar.GetInt();
        row.m_nTally3 = ar.GetInt();
        row.m_nTally4 = ar.GetInt();
        row.m_nScore = ar.GetInt();
        row.m_strExtra = ar.GetString();
        row.m_strName = ar.GetString();
        row.m_idUser = ar.GetId64();
        const int value1 = ar.GetInt();
        const int value2 = ar.GetInt();
        if (row.m_idUser == player->GetUserId()) reward1 = value1, reward2 = value2;
    }
    if (Cut(ar, "a battle's end")) return;
    auto* window = CWndBattleFieldResult::GetInstance();
    // A result window already open is reused. After an open the cast gives null if there is no
    // frame or one of another type, and the result is then not shown.
    if (!window) window = dynamic_cast<CWndBattleFieldResult*>(OPEN_UIFRAME("CWndBattleFieldResult", 0, true, true));
    if (window) window->SetInfo(rows, result, reward1, reward2);
}

void CNetMsgBattleField::OnBattleFieldRequest(CAr& ar, CObj2D*) {
    const bool ok = ar.GetBool();
    if (Cut(ar, "an application answer")) return;
    // Refreshed for a success and a failure alike; only a failure goes on to the notice.
    if (CTabBattleFieldInfo* tab = CTabBattleFieldInfo::GetInstance()) tab->UpdateStatus();
    if (ok) return;
    ShowSystemNotice(LocalText("전장 신청이 실패하였습니다."), plat::core::Color3B(255, 255, 128), 6,
                     plat::core::Color3B(0, 0, 0), true, 3.0f, false);
}

void CNetMsgBattleField::OnBattleFieldRanking(CAr& ar, CObj2D*) {
    const int list = ar.GetByte();
    const int page = ar.GetWord();
    const bool fill = ar.GetBool();
    const unsigned count = ar.GetWord();
    if (!ar.CountFits(count, kRankingRowBytes, "battlefield", "ranking rows", true)) return;
    std::vector<BattleFieldUser> rows(count);
    // Rows are decoded even when fill is false, because Cut can judge the body only after the last
    // read.
    for (BattleFieldUser& row : rows) ReadRankingRow(ar, row);
    if (Cut(ar, "a ranking page")) return;
    // List 0 and list 1 each have their own vector and page number. Any other list number gives
    // null and leaves pages, rows and tab untouched.
    std::vector<BattleFieldUser>* target = list == 0   ? &g_BattleFieldManager.m_vecRanking
                                           : list == 1 ? &g_BattleFieldManager.m_vecRankingSub
                                                       : nullptr;
    if (!target) return;
    (list == 0 ? m_nRankPage : m_nRankPageSub) = page;
    // Replaces the stored rows, so fill with a count of 0 empties the list. Without fill the old
    // rows stay, while the page number above has already changed.
    if (fill) {
        target->clear();
        target->insert(target->end(), rows.begin(), rows.end());
    }
    if (CTabBattleFieldRanking* tab = CTabBattleFieldRanking::GetInstance()) tab->SetList();
}

void CNetMsgBattleField::OnBattleFieldMyRanking(CAr& ar, CObj2D*) {
    // The list byte is dropped, so an answer for either list reaches the same windows. The ranks
    // come last here, unlike in a ranking row, which is why ReadRankingRow does not fit.
    ar.GetByte();
    BattleFieldUser own;
    own.m_nWin = ar.GetInt();
    own.m_nLose = ar.GetInt();
    own.m_nTally3 = ar.GetInt();
    own.m_nScore = ar.GetInt();
    own.m_nRank = ar.GetInt();
    own.m_nPrevRank = ar.GetInt();
    if (Cut(ar, "the player's ranking")) return;
    if (CTabBattleFieldRanking* tab = CTabBattleFieldRanking::GetInstance()) tab->SetMyInfo(own);
    if (CTabBattleFieldResultUser* page = CTabBattleFieldResultUser::GetInstance()) page->SetUsertotalRank(own.m_nRank);
}

void CNetMsgBattleField::OnBattleFieldNothing(CAr&, CObj2D*) {}

void CNetMsgBattleField::OnBattleFieldTopInfo(CAr& ar, CObj2D*) {
    const unsigned count = ar.GetByte();
    // An entry is one byte, so the count may not exceed the bytes left. The reads below only
    // consume the body; with nothing applied, no Cut check is needed.
    if (!ar.CountFits(count, 1, "battlefield", "top info")) return;
    for (unsigned i = 0; i < count; ++i) ar.GetByte();
    ar.GetWord();
    ar.GetWord();
}

void CNetMsgBattleField::OnBattleFieldUpdateJoinInfo(CAr& ar, CObj2D*) {
    const bool apply = ar.GetBool();
    ar.GetInt();
    const unsigned reEnter = ar.GetUnsigned();
    ar.GetInt();
    const int revivals = ar.GetInt();
    if (Cut(ar, "a join info")) return;
    // UpdateStatus is given no values, so the manager has to hold the new join info before the tab
    // is refreshed.
    g_BattleFieldManager.SetJoinInfo(apply, reEnter, revivals);
    if (CTabBattleFieldInfo* tab = CTabBattleFieldInfo::GetInstance()) tab->UpdateStatus();
    if (CWndAlramField* alarms = CWndAlramField::GetInstance()) alarms->SetVisibleBattleFieldAlarmBtn(apply);
}

void CNetMsgBattleField::OnBattleFieldGetPoint(CAr& ar, CObj2D*) {
    ar.GetByte();
    ar.GetUnsigned();
}

// Status 2 gives the HUD a count and switches the notice off; 10 leaves the HUD alone and starts
// the notice's end count; any other value starts the HUD's begin display and the notice's steps.
// For example, status 2 with 30 seconds stores 30 in the manager, passes 30 to SetBettleFieldCount
// and false to the notice.
void CNetMsgBattleField::OnBattleFieldChangeStatus(CAr& ar, CObj2D*) {
    const int status = ar.GetByte();
    const double received = ar.GetDouble();
    ar.GetBool();
    if (Cut(ar, "a phase change")) return;
    // Clamped once, so that manager, HUD and notice work with the same number.
    const double seconds = ShownSeconds(received, "a phase's time");
    g_BattleFieldManager.SetStatus(status, seconds);
    if (CWndBattleFieldInfo* hud = CWndBattleFieldInfo::GetInstance()) {
        if (status == 2)
            hud->SetBettleFieldCount(static_cast<float>(seconds));
        else if (status != 10)
            hud->SetBettleFieldBegin(static_cast<float>(seconds));
    }
    CBattleFieldNoticeManager* notice = CBattleFieldNoticeManager::GetInstance();
    if (!notice) return;
    if (status == 10) return notice->SetEndCount(seconds);
    if (status == 2) return notice->SetctiveBattleField(false);
    notice->SetctiveBattleField(true);
    notice->BeginStep();
}

void CNetMsgBattleField::OnBattleFieldLeaderUpdate(CAr& ar, CObj2D*) {
    ar.GetByte();
    ar.GetId64();
}

void CNetMsgBattleField::OnAroundProgressBar(CAr& ar, CObj2D*) {
    const unsigned long id = ar.GetUnsigned();
    const int progress = ar.GetWord();
    const bool first = ar.GetBool();
    const bool second = ar.GetBool();
    const int side = ar.GetInt();
    if (Cut(ar, "a capture bar")) return;
    CUser2D* player = CUser2D::GetActiveUser();
    if (!player || !player->GetZone()) return;
    CBattleFieldTower* tower = TowerById(id);
    if (!tower) return;
    // Side, progress value and both flags matter only while the tower has no bar. Once it has one,
    // the message is only tested for progress 0.
    if (!tower->GetProgressBar()) {
        CPanelProgressBar* bar = CPanelProgressBar::create();
        if (!bar) return;
        // The bar is set up completely before the tower receives it, so the tower does not hold a
        // half-prepared one.
        bar->InitBattleFieldProgressBar(side);
        bar->SetProgressBar(static_cast<float>(progress), first, second);
        bar->setLocalZOrder(0);
        tower->SetProgressBar(bar);
        return;
    }
    // A bar already shown keeps running; progress 0 takes it away.
    if (progress == 0) tower->DestroyProgressBar();
}

void CNetMsgBattleField::OnBattleFieldJoinDelay(CAr& ar, CObj2D*) {
    const double seconds = ar.GetDouble();
    if (Cut(ar, "a join countdown")) return;
    auto* popup = CWndBattleFieldGameJoinPopUp::GetInstance();
    if (!popup)
        popup =
            dynamic_cast<CWndBattleFieldGameJoinPopUp*>(OPEN_UIFRAME("CWndBattleFieldGameJoinPopUp", 0, true, true));
    // The clamp must precede the cast to int, since converting NaN or a value outside int's range
    // is undefined in C++. 12.9 is shown as 12, 100000 as 86400.
    const double shown = ShownSeconds(seconds, "a join countdown");
    if (popup) popup->SetJoinCountDown(static_cast<int>(shown));
    // Done even when the popup could not be opened.
    if (CTabBattleFieldInfo* tab = CTabBattleFieldInfo::GetInstance()) tab->SetBtnEnable(false);
}

void CNetMsgBattleField::SendBattleFieldChatMacroChange(const std::vector<CChatMacroInfo>& changed) {
    CNetPlainRequest packet(GetNetManager(), 2733);
    // The count leads because it tells the receiver how many number, flag and text groups follow.
    PutRequestValues(packet, static_cast<unsigned char>(changed.size()));
    for (const CChatMacroInfo& macro : changed) {
        PutRequestValues(packet, macro.byNumber, macro.bFlag, macro.strText);
    }
    packet.Send();
}

void CNetMsgBattleField::SendBattleFieldChatMacro(int number, const std::string& text) {
    SendPlainRequest(GetNetManager(), 2734, static_cast<unsigned char>(number), text);
}

void CNetMsgBattleField::SendBattleFieldWaitCountUpdate() {
    SendRequest(GetNetManager(), 2737);
}

void CNetMsgBattleField::SendBattleFieldInfo() {
    SendRequest(GetNetManager(), 2742);
}

void CNetMsgBattleField::SendBattleFieldRequest(int kind, bool apply) {
    SendRequest(GetNetManager(), 2745, kind, apply);
}

void CNetMsgBattleField::SendBattleFieldRanking() {
    // Asks for the page last received for list 0, which is 0 before the first answer. The explicit
    // types give the u8 and u32 of the message.
    SendRequest(GetNetManager(), 2747, uint8_t{0}, static_cast<unsigned>(m_nRankPage));
}

void CNetMsgBattleField::SendBattleFieldMyRanking(int list) {
    SendRequest(GetNetManager(), 2748, static_cast<unsigned char>(list));
}

void CNetMsgBattleField::SendBattleFieldExit() {
    SendRequest(GetNetManager(), 2749);
}

void CNetMsgBattleField::SendBattleFieldShopBuy(int entry, int itemIndex) {
    // The leading zero is a field of its own; without it, entry and item index would each move one
    // place forward.
    SendRequest(GetNetManager(), 2750, int32_t{0}, entry, itemIndex);
}

void CNetMsgBattleField::SendBattleFieldTopInfo() {
    SendRequest(GetNetManager(), 2752);
}

// ---- Installed by the floor list.
void InstallNetMsgBattleField() {
    // Bound to the game connection by AddNetMsgHandler, in its place among the feature handlers.
    InstallNetMsgHandler<CNetMsgBattleField>(160);
}
