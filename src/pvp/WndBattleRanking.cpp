/*
 * Reads the arena ranking answer, shows it as a list together with the player's own entry, and
 * offers the weekly reward claim in a separate window. Choosing another tab sends a request for
 * its kind. The body of an answer passes from the frame to its sub-window, which clears the list,
 * parses the rows in one go and makes a panel for each. ShowEntry fills both the list rows and the
 * own entry, because they share the same control ids. Tapping a row's class mark asks for that
 * character's information if the races match.
 */
#include "pvp/WndBattleRanking.h"

#include <new>

#include "controls/LabelControl.h"
#include "controls/ListControl.h"
#include "controls/TabControl.h"
#include "core/Ar.h"
#include "core/LogText.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "core/StringUtil.h"
#include "data/LocalText.h"
#include "data/Script.h"
#include "features/PropTier.h"
#include "itemwindows/WindowControls.h"
#include "net/NetGameRequests.h"
#include "platform/scene/sprite.h"
#include "pvp/BattleMatchMgr.h"
#include "pvp/NetMsgBattleMatch.h"
#include "shell/Resolution.h"
#include "ui/Event.h"
#include "ui/FactoryControl.h"
#include "ui/WndAlert.h"
#include "world/User2D.h"

// The reads follow the wire order, so the two unused numbers must still be taken or the later
// fields would shift. Nothing is checked here: the callers test IsShortRead afterwards and drop
// what was read if the data ran out.
void BattleRankRow::Read(CAr& ar) {
    m_idCharacter = ar.GetUInt64();
    m_nClass = ar.GetInt();
    m_nExtra1 = ar.GetInt();
    m_nRank = ar.GetInt();
    m_nLevel = ar.GetInt();
    m_nScore = ar.GetInt();
    m_nExtra2 = ar.GetInt();
    m_strName = ar.GetString();
    m_nTierGroup = ar.GetInt();
    m_nTierLevel = ar.GetInt();
}

bool ReadBattleRankList(CAr& ar, int& race, std::vector<BattleRankRow>& rows) {
    rows.clear();
    race = ar.GetByte();
    const unsigned count = ar.GetByte();
    // Checked before the resize against the smallest row, 8 + 24 + 1 + 8 = 41 bytes: a count of
    // 100 needs at least 4100 bytes left. Longer names can still run past the end, hence the
    // second test after reading. On either failure race is already set, and InitInfo goes on to
    // use it.
    if (!ar.CountFits(count, CWndBattle03RankingInfo::kRowBytes, "arena ranking", "rows", true)) return false;
    rows.resize(count);
    for (BattleRankRow& row : rows) row.Read(ar);
    if (!ar.IsShortRead()) return true;
    CLogText::LogMobile(plat::core::kInfo, "arena ranking: %u rows cut short: none listed", count);
    rows.clear();
    return false;
}

// ---- the frame --------------------------------------------------------------------------------------

FRAME_INSTANCE_IMPLEMENT(CWndBattle03Ranking, CFrameLayer)

CWndBattle03Ranking::~CWndBattle03Ranking() {
    if (m_pInstance == this) ClearInstance();
}

plat::scene::Node* CWndBattle03Ranking::MakeCustomControl(CPropWndCtrl* record) {
    // Only the corner of the place is kept and no control is made for it; Initialize puts the
    // sub-window there.
    if (record && record->m_nId == kInfoPlace) m_ptInfo = itemwnd::Corner(this, record);
    return nullptr;
}

bool CWndBattle03Ranking::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    // The base Initialize has to come first, as m_ptInfo is set by MakeCustomControl while the
    // layout is built. The sub-window is named by a string, so renaming its class must reach this
    // line too. Tab 0 is marked to agree with m_nKind, which starts at 0.
    CreateSubFrame("CWndBattle03RankingInfo", this, m_ptInfo, true);
    if (auto* tabs = Control<CTabControl>(kTab0)) tabs->CheckBtnState(kTab0);
    return built;
}

bool CWndBattle03Ranking::OnControlEventHandler(CEvent* event) {
    static const TapRow<CWndBattle03Ranking> kTaps[] = {
        {kTab0, &CWndBattle03Ranking::OnButton_Tab0},
        {kTab1, &CWndBattle03Ranking::OnButton_Tab1},
        {kTab2, &CWndBattle03Ranking::OnButton_Tab2},
    };
    return DispatchTap(this, event, kTaps);
}

void CWndBattle03Ranking::OnButton_Tab0() {
    SelectKind(0);
}

void CWndBattle03Ranking::OnButton_Tab1() {
    SelectKind(1);
}

void CWndBattle03Ranking::OnButton_Tab2() {
    SelectKind(2);
}

// The kind is noted when the request is sent, not when the answer comes, so tapping the same tab
// while waiting sends nothing more. From kind 0, taps on tabs 1, 1 and 0 send two requests, for 1
// and for 0.
void CWndBattle03Ranking::SelectKind(int kind) {
    if (kind == m_nKind) return;
    m_nKind = kind;
    CNetMsgBattleMatch::GetInstance()->SendBattleRank(kind);
}

// Without the sub-window the body is left unread.
void CWndBattle03Ranking::InitInfo(CAr& ar) {
    if (CWndBattle03RankingInfo* info = CWndBattle03RankingInfo::GetInstance()) info->InitInfo(ar);
}

// ---- the own entry and the list ---------------------------------------------------------------------

FRAME_INSTANCE_IMPLEMENT(CWndBattle03RankingInfo, CFrameLayer)

CWndBattle03RankingInfo::~CWndBattle03RankingInfo() {
    if (m_pInstance == this) ClearInstance();
}

bool CWndBattle03RankingInfo::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    if (auto* list = Control<CListControl>(kList)) {
        list->AddScrollView();
        list->SetUseScrollBar(false);
    }
    return built;
}

// The old rows go before the body is read, so a bad answer leaves an empty list instead of a stale
// one. The own entry is still set from the race then, and also when the layout has no list
// control.
void CWndBattle03RankingInfo::InitInfo(CAr& ar) {
    auto* list = Control<CListControl>(kList);
    if (list) {
        list->ClearList();
        list->MakeScroll();
    }
    int race = 0;
    std::vector<BattleRankRow> rows;
    const bool read = ReadBattleRankList(ar, race, rows);
    InitMyInfo(race);
    if (!read || !list) return;
    for (size_t n = 0; n < rows.size(); ++n) {
        CWndBattle03RankingList* panel = CWndBattle03RankingList::create();
        // A row is filled only once the list has taken its panel; a refused one is skipped and the
        // rest still follow.
        if (panel && list->AddPanelFrameEx(panel, static_cast<int>(n), false)) panel->InitInfo(rows[n]);
    }
    list->UpdateList();
    list->ChangeScrollPosition(0, false, false, true, true);
}

// For a player of race 2, lists of race 0 and 2 show the own entry, while a list of race 1 hides
// it and shows the other-race line. Without an active player the race counts as 0, so only the
// list of all races shows the entry.
void CWndBattle03RankingInfo::InitMyInfo(int race) {
    CUser2D* player = CUser2D::GetActiveUser();
    const BattleUserInfo* own = g_BattleMatchMgr.GetMyBattleMatchInfo();
    const int playerRace = player ? player->GetRace() : 0;
    if (race != 0 && race != playerRace) {
        SetVisibleInfo(false);
        return;
    }
    SetVisibleInfo(true);
    if (!own) return;
    const CTierLevel tier = player ? player->GetTierLevel() : CTierLevel();
    // Must follow SetVisibleInfo(true), which turns on all place and class marks at once;
    // ShowEntry then leaves only the fitting ones. The tier is taken from the player object, not
    // from the arena record.
    CWndBattle03RankingList::ShowEntry(this, own->m_nRank, true, own->m_nLevel, own->m_strName, own->m_nScore,
                                       own->m_nClass, playerRace, tier.GetGroup(), tier.GetLevel());
}

// The parts of the own entry switch together and the other-race line takes the opposite state, so
// a call never leaves both on.
void CWndBattle03RankingInfo::SetVisibleInfo(bool visible) {
    using Row = CWndBattle03RankingList;
    const int ids[] = {Row::kFirst,  Row::kSecond, Row::kThird,  Row::kTier,   Row::kLevel,
                       Row::kName,   Row::kScore,  Row::kRank,   kOwnShown,    Row::kClass1,
                       Row::kClass2, Row::kClass6, Row::kClass7, Row::kClass3, Row::kClass8};
    for (int id : ids) ShowControl(id, visible);
    ShowControl(kOtherRace, !visible);
}

// ---- a row ------------------------------------------------------------------------------------------

FRAME_INSTANCE_IMPLEMENT(CWndBattle03RankingList, CFrameLayer)

// The list takes the row over; the newest row is the instance.
CWndBattle03RankingList* CWndBattle03RankingList::create() {
    return static_cast<CWndBattle03RankingList*>(CreateObject());
}

CWndBattle03RankingList::~CWndBattle03RankingList() {
    // Many rows live at once, so an older row going away must leave the pointer to the newest one
    // alone.
    if (m_pInstance == this) ClearInstance();
}

// A row cut short is dropped whole, and the panel keeps what it showed.
void CWndBattle03RankingList::InitInfo(CAr& ar) {
    BattleRankRow row;
    row.Read(ar);
    if (!ar.IsShortRead()) InitInfo(row);
}

void CWndBattle03RankingList::InitInfo(const BattleRankRow& row) {
    m_idCharacter = row.m_idCharacter;
    // The wire row carries no race, so it is derived from the class. Both the tier lookup and the
    // tap on the class mark depend on it.
    m_nRace = CScript::GetRace(row.m_nClass);
    ShowEntry(this, row.m_nRank, false, row.m_nLevel, row.m_strName, row.m_nScore, row.m_nClass, m_nRace,
              row.m_nTierGroup, row.m_nTierLevel);
}

// Rank 2 shows the second-place mark and no number, rank 12 only the number. Rank 0 shows a 0 with
// zeroShown, as in the own entry, and neither mark nor number without it, as in a list row.
void CWndBattle03RankingList::ShowEntry(CFrameLayer* entry, int rank, bool zeroShown, int level,
                                        const std::string& name, int score, int cls, int race, int tierGroup,
                                        int tierLevel) {
    entry->ShowControl(kFirst, rank == 1);
    entry->ShowControl(kSecond, rank == 2);
    entry->ShowControl(kThird, rank == 3);
    const bool numbered = rank > 3 || (zeroShown && rank == 0);
    entry->ShowControl(kRank, numbered);
    if (numbered) entry->SetControlText<CLabelControl>(kRank, LocalText("%d", rank));
    entry->SetControlText<CLabelControl>(kLevel, LocalText("LV.%d", level));
    entry->SetControlText<CLabelControl>(kName, name);
    entry->SetControlText<CLabelControl>(kScore, LocalText("%d", score));
    // A class outside this table shows no mark, which also leaves the row without a button for the
    // character's information.
    const struct {
        int id, cls;
    } marks[] = {{kClass1, 1}, {kClass2, 2}, {kClass3, 3}, {kClass6, 6}, {kClass7, 7}, {kClass8, 8}};
    for (const auto& mark : marks) entry->ShowControl(mark.id, mark.cls == cls);
    CPropTier* tiers = CPropTier::GetInstance();
    const PropTier* tier = tiers ? tiers->GetPropTier(race, tierGroup, tierLevel) : nullptr;
    // The tier comes last because this return ends the method: without a matching tier the icon
    // stays as it was.
    if (!tier) return;
    if (auto* icon = entry->Control<plat::scene::Sprite>(kTier)) {
        const std::string path = MakePathWithDir(PrefixPath::gui, "icon/tier/" + tier->icon + ".png");
        // The made sprite only supplies its frame. The layout's icon keeps its own position, and
        // if no sprite could be made it keeps its old image.
        if (plat::scene::Sprite* made =
                CFactoryControl::MakeSprite(path, plat::core::Vec2(0, 0), plat::core::Vec2(0, 0)))
            icon->setSpriteFrame(made->getSpriteFrame());
    }
}

bool CWndBattle03RankingList::OnControlEventHandler(CEvent* event) {
    // The six marks share one handler, since it works from the stored id and race and not from the
    // mark that was tapped.
    static const TapRow<CWndBattle03RankingList> kTaps[] = {
        {kClass1, &CWndBattle03RankingList::OnButton_Class}, {kClass2, &CWndBattle03RankingList::OnButton_Class},
        {kClass3, &CWndBattle03RankingList::OnButton_Class}, {kClass6, &CWndBattle03RankingList::OnButton_Class},
        {kClass7, &CWndBattle03RankingList::OnButton_Class}, {kClass8, &CWndBattle03RankingList::OnButton_Class},
    };
    return DispatchTap(this, event, kTaps);
}

// Relies on InitInfo having set the id and race, so a row must be filled before it is tapped. With
// no active mover the message box comes up too.
void CWndBattle03RankingList::OnButton_Class() {
    CMover2D* player = CMover2D::GetActiveMover();
    if (player && player->GetRace() == m_nRace)
        NetGame().SendCharacterInfo(static_cast<unsigned long long>(m_idCharacter));
    else
        CWndAlert::OpenWindow(LocalText("상대 종족 정보는 볼 수 없습니다."), 1, nullptr);
}

// ---- the weekly reward table ------------------------------------------------------------------------

FRAME_INSTANCE_IMPLEMENT(CWndBattleRankingReward, CFrameLayer)

CWndBattleRankingReward::~CWndBattleRankingReward() {
    if (m_pInstance == this) ClearInstance();
}

bool CWndBattleRankingReward::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    const plat::core::Size size = getContentSize();
    // Half the screen less half the window: a screen 1280 wide and a window of 600 give 640 - 300
    // = 340. The inner cast makes this an integer division, so a width of 1281 also gives 640. The
    // content size is read after the base Initialize, which sets the window up.
    setPosition(static_cast<float>(static_cast<int>(RES_UI.width) / 2) - size.width / 2,
                static_cast<float>(static_cast<int>(RES_UI.height) / 2) - size.height / 2);
    return built;
}

// Ids other than the claim button are ignored. The close does not wait for an answer to the claim.
void CWndBattleRankingReward::OnButtonClick(plat::core::Ref*, int id) {
    if (id != kClaim) return;
    CNetMsgBattleMatch::GetInstance()->SendBattleMatchWeekReward();
    // Closed a frame later, outside the press that is running.
    scheduleOnce([this](float) { OnTouchClose(nullptr); }, 0, "CWndBattleRankingReward::Close");
}

// ---- Installed by the floor list.
void InstallWndBattleRanking() {
    INSTALL_FRAME_WINDOW(CWndBattle03Ranking, CWndBattle03Ranking::kFrameId);
    INSTALL_FRAME_WINDOW(CWndBattle03RankingInfo, CWndBattle03RankingInfo::kFrameId);
    INSTALL_FRAME_WINDOW(CWndBattle03RankingList, CWndBattle03RankingList::kFrameId);
    INSTALL_FRAME_WINDOW(CWndBattleRankingReward, CWndBattleRankingReward::kFrameId);
}
