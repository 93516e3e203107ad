/*
 * Shows guilds as rows of one page and lets the player page, search, apply and cancel. The ranking
 * is paged by the server: a button moves m_nPage and m_nFirstRank together, RequestPage asks for
 * that range, and SetList shows what comes back. A search result is instead kept whole in
 * m_vecGuilds and paged locally by TurnSearchPage and SetListStringEx. Each row holds its own copy
 * of its record, so UpdateJoinGuild changes both the records and the rows. Taps on a row reach the
 * list first and are passed on to the row.
 */
#include "guild/TabGuildList.h"

#include <algorithm>
#include <new>

#include "controls/LabelControl.h"
#include "controls/ListControl.h"
#include "controls/PanelControl.h"
#include "core/StringUtil.h"
#include "data/LocalText.h"
#include "features/NameRule.h"
#include "guild/Guild.h"
#include "guild/GuildManager.h"
#include "guild/GuildMark.h"
#include "platform/scene/sprite.h"
#include "resource/SprPack.h"
#include "shell/Config.h"
#include "ui/ButtonControl.h"
#include "ui/EditControl.h"
#include "ui/Event.h"
#include "ui/FrameLayerFinder.h"
#include "ui/Label.h"
#include "ui/WndAlert.h"

FRAME_INSTANCE_IMPLEMENT(CTabGuildList, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CPanelGuildList, CFrameLayer)

GuildListPage GuildListPageOfRank(int rank) {
    // Ranks count from 1. With five rows a page, rank 12 gives (12 - 1) / 5 + 1 = page 3, whose
    // first rank is 2 * 5 + 1 = 11. A rank of 0 or less keeps the defaults of GuildListPage.
    GuildListPage at;
    if (rank > 0) {
        at.nPage = (rank - 1) / CTabGuildList::kPerPage + 1;
        at.nFirstRank = std::max(1, (at.nPage - 1) * CTabGuildList::kPerPage + 1);
    }
    return at;
}

int GuildListPageCount(int total) {
    // Rounds up, and an empty list still has one page. With five rows a page, 10 guilds give 9 / 5
    // + 1 = 2 pages and 11 give 3.
    return total <= CTabGuildList::kPerPage ? 1 : (total - 1) / CTabGuildList::kPerPage + 1;
}

// ---- a row ---------------------------------------------------------------------------------------

CPanelGuildList* CPanelGuildList::create() {
    return new (std::nothrow) CPanelGuildList;
}

CPanelGuildList::~CPanelGuildList() {
    // Several rows live at once but the shared pointer holds at most one, so only the row it
    // refers to may clear it.
    if (m_pInstance == this) ClearInstance();
}

bool CPanelGuildList::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    ShowControl(kUnused, false);
    return built;
}

void CPanelGuildList::SetData(const GuildInfoElem& record) {
    m_info = record;
    // Negative values are raised to 0 before the cast, because as unsigned 64-bit numbers they
    // would turn into huge ones.
    SetControlText<CLabelControl>(kRank, NumberToComma(static_cast<unsigned long long>(std::max(record.nRank, 0))));
    SetControlText<CLabelControl>(kName, record.strName);
    SetControlText<CLabelControl>(kLevel, NumberToComma(static_cast<unsigned long long>(std::max(record.nLevel, 0))));
    SetControlText<CLabelControl>(kLeader, record.strLeader);
    if (auto* picture = Control<plat::scene::Sprite>(kMark)) {
        CSprPack* pack = SharedGuildMarkPack();
        // The mark comes with the record, so it is checked against the pack's frames. If it is out
        // of range, the picture keeps its present texture.
        if (pack && record.nMark >= 0 && record.nMark < pack->GetFrameCount())
            if (plat::scene::Sprite* mark = MakeGuildMarkSprite(pack, record.nMark); mark && mark->getTexture()) {
                // The made sprite only lends its texture, rectangle and flip to the picture
                // already in the frame, which keeps its place there.
                picture->setTexture(mark->getTexture());
                picture->setTextureRect(mark->getTextureRect());
                picture->setFlippedX(mark->isFlippedX());
                picture->setScale(0.8f);
            }
    }
    UpdateMemberCountAndButton();
}

void CPanelGuildList::UpdateMemberCountAndButton(const GuildInfoElem& record) {
    // Only the request flag is taken over; the member count and the rest stay as SetData stored
    // them.
    m_info.nJoinRequested = record.nJoinRequested;
    UpdateMemberCountAndButton();
}

void CPanelGuildList::UpdateMemberCountAndButton() {
    // Starts from a known state, as a row can be updated many times: all three buttons hidden, and
    // the join button enabled again after an earlier pass may have greyed it.
    for (int id : {kJoin, kCancel, kFreeJoin}) ShowControl(id, false);
    CButtonControl* join = Control<CButtonControl>(kJoin);
    if (join) {
        join->SetEnabled(true);
        if (CLabel* caption = join->GetLabel()) caption->setString(LocalText("가입 신청"));
    }
    std::string status;
    CGuild* guild = CGuild::GetGuild();
    // A player in a guild sees a greyed join button on each row, and the status word only on the
    // row of the own guild.
    if (guild && CGuildManager::GetInstance()->IsHaveGuild()) {
        if (guild->m_nGuildId == m_info.idGuild) status = LocalText("가입중");
        if (join) {
            join->SetEnabled(false);
            join->setVisible(true);
        }
    } else if (m_info.nJoinRequested == 1) {
        status = LocalText("신청중");
        ShowControl(kCancel, true);
    } else {
        status = LocalText("가입 가능");
        // With 29 of 30 members one join button is shown, chosen by the guild's join mode; with 30
        // of 30 the status turns to "cannot join" and the join button is shown greyed.
        if (m_info.nMemberCount < m_info.nMemberLimit) {
            ShowControl(m_info.bFreeJoin ? kFreeJoin : kJoin, true);
        } else {
            status = LocalText("가입 불가");
            if (join) {
                join->SetEnabled(false);
                join->setVisible(true);
            }
        }
    }
    SetControlText<CLabelControl>(kStatus,
                                  status + StringFormat(" (%d / %d)", m_info.nMemberCount, m_info.nMemberLimit));
}

bool CPanelGuildList::OnControlEventHandler(CEvent* event) {
    // Both join buttons send the same request; they differ only in which one the guild's mode
    // shows.
    static const TapRow<CPanelGuildList> kTaps[] = {
        {kJoin, &CPanelGuildList::OnButton_Join},
        {kFreeJoin, &CPanelGuildList::OnButton_Join},
        {kCancel, &CPanelGuildList::OnButton_Cancel},
    };
    if (DispatchTap(this, event, kTaps)) return true;
    // The unused button's tap is taken and does nothing.
    return event && event->GetControlId() == kUnused;
}

void CPanelGuildList::OnButton_Join() {
    CNetMsgGuild::GetInstance()->SendGuildRequireJoin(m_info.idGuild);
}

void CPanelGuildList::OnButton_Cancel() {
    CNetMsgGuild::GetInstance()->SendGuildCancelWaiter(m_info.idGuild, m_info.idGuild);
}

// ---- the page ------------------------------------------------------------------------------------

CTabGuildList::~CTabGuildList() {
    if (m_pInstance == this) ClearInstance();
}

bool CTabGuildList::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    // Kept for the row methods, which do nothing while it is null. No list is requested here;
    // ChangeTab does that.
    m_pList = Control<CListControl>(kList);
    ApplyPageRule();
    if (auto* edit = Control<CEditControl>(kSearchEdit)) {
        edit->SetMaxLength(CConfig::GetInstance() && CConfig::GetInstance()->GetPublisher() == 5 ? 12 : 8);
        // The native edit box and the label mirroring it are separate, so both need the size for
        // the text to look the same in either.
        if (plat::input::EditBox* box = edit->GetEditBox()) box->setFontSize(kSearchFontSize);
        if (CLabel* label = edit->GetMirrorLabel()) label->setFontSize(kSearchFontSize);
    }
    return built;
}

// Opens the ranking at the page holding the player's own guild; without a guild, rank 0 gives the
// default page.
void CTabGuildList::ApplyPageRule() {
    CGuild* guild = CGuild::GetGuild();
    const GuildListPage at = GuildListPageOfRank(guild ? guild->m_nGuildRank : 0);
    m_nPage = at.nPage;
    m_nFirstRank = at.nFirstRank;
}

std::string CTabGuildList::EditText() const {
    auto* edit = Control<CEditControl>(kSearchEdit);
    return edit ? edit->GetString() : std::string();
}

void CTabGuildList::ChangeTab() {
    if (auto* edit = Control<CEditControl>(kSearchEdit)) edit->SetString("");
    m_strSearch.clear();
    // Must precede RequestPage, which sends the first rank set here.
    ApplyPageRule();
    RequestPage();
}

void CTabGuildList::RequestPage() {
    CNetMsgGuild::GetInstance()->SendGuildList(m_nFirstRank, kPerPage);
}

void CTabGuildList::SetList(const std::vector<GuildInfoElem>& list, bool isSearch) {
    ClearRows(); // the rows show copies, but go with the list they were made from
    m_vecGuilds = list;
    // The total belongs to this same answer, so the manager must have it before SetList is called.
    const int total = CGuildManager::GetInstance()->m_nListTotal;
    if (!isSearch) {
        // m_nPage is left alone, since the button that asked for the page has already moved it.
        m_nPageCount = GuildListPageCount(total);
    } else {
        m_nSearchPage = 1;
        // The search text is taken from the edit box when the result arrives, not when the search
        // was sent. TurnSearchPage later restores it.
        m_strSearch = EditText();
        m_nSearchPageCount = GuildListPageCount(total);
    }
    SetListString();
}

void CTabGuildList::ClearRows() {
    // These are plain pointers to rows handed to the list, so they are dropped together with the
    // list's content; otherwise UpdateJoinGuild could walk rows that are gone.
    m_vecRows.clear();
    if (m_pList) {
        m_pList->ClearList();
        m_pList->MakeScroll();
    }
}

void CTabGuildList::MakePanel(const GuildInfoElem& record) {
    if (!m_pList) return;
    CPanelGuildList* row = CPanelGuildList::create();
    // The list's key is the low 32 bits of the guild id; the full id stays in the row's record,
    // which the requests use.
    if (!row || !m_pList->AddPanelFrameEx(row, static_cast<int>(record.idGuild & 0xFFFFFFFFu), false)) return;
    m_vecRows.push_back(row);
    // Comes after the list has taken the row, because create only allocates it and SetData needs
    // its controls.
    row->SetData(record);
}

void CTabGuildList::SetListString() {
    ClearRows();
    // Takes the records from the front: for the ranking that is the page received, for a new
    // search its page 1.
    for (size_t i = 0; i < m_vecGuilds.size() && i < static_cast<size_t>(kPerPage); ++i) MakePanel(m_vecGuilds[i]);
    if (m_pList) m_pList->UpdateList();
    UpdatePageLabel();
}

void CTabGuildList::SetListStringEx() {
    ClearRows();
    // With five rows a page, search page 3 skips 10 records and shows indexes 10 to 14, or fewer
    // if the result ends sooner.
    const size_t skip = static_cast<size_t>(std::max(m_nSearchPage - 1, 0)) * kPerPage;
    for (size_t i = skip; i < m_vecGuilds.size() && i < skip + kPerPage; ++i) MakePanel(m_vecGuilds[i]);
    if (m_pList) m_pList->UpdateList();
    UpdatePageLabel();
}

void CTabGuildList::UpdatePageLabel() {
    const bool search = IsSearchMode();
    SetControlText<CLabelControl>(kPageLabel, IntToStr(search ? m_nSearchPage : m_nPage) + "/" +
                                                  IntToStr(search ? m_nSearchPageCount : m_nPageCount));
}

void CTabGuildList::UpdateJoinGuild(uint64_t guildId, bool refused) {
    for (GuildInfoElem& record : m_vecGuilds) {
        // A request for one guild clears the flag on the others, so at most the given guild ends
        // up pending, and none if it was refused. Changing the records too keeps the flags right
        // when a search page is built again.
        if (record.nJoinRequested > 0) record.nJoinRequested = 0;
        if (record.idGuild == guildId) record.nJoinRequested = refused ? 0 : 1;
    }
    for (CPanelGuildList* row : m_vecRows)
        for (const GuildInfoElem& record : m_vecGuilds)
            if (record.idGuild == row->GetGuildId()) {
                row->UpdateMemberCountAndButton(record);
                break;
            }
}

void CTabGuildList::TurnSearchPage(int id) {
    // Puts back the text the result belongs to, in case the player has typed something else
    // without searching.
    if (auto* edit = Control<CEditControl>(kSearchEdit); edit && edit->GetString() != m_strSearch)
        edit->SetString(m_strSearch);
    int page = m_nSearchPage;
    switch (id) {
    case kPrevious:
        if (page > 1) --page;
        break;
    case kNext:
        if (page < m_nSearchPageCount) ++page;
        break;
    case kLast: page = std::max(m_nSearchPageCount, 1); break;
    case kFirst: page = 1; break;
    default: break;
    }
    // At either end the page does not change, and the rows are not rebuilt.
    if (page == m_nSearchPage) return;
    m_nSearchPage = page;
    SetListStringEx();
}

void CTabGuildList::Search() {
    const std::string text = EditText();
    CConfig* config = CConfig::GetInstance();
    // One character is refused, counted by the language's name rule rather than in bytes. Empty
    // text is let through, as it means going back to the ranking.
    if (!text.empty() && GetNameLength(text, config ? config->GetLanguage() : 0) <= 1) {
        CWndAlert::OpenWindow(LocalText("길드명을 2자 이상 입력해 주세요"), 1, nullptr);
        return;
    }
    if (text.empty()) {
        m_strSearch.clear();
        // Asks for the ranking page that was open before the search, since searching does not move
        // m_nFirstRank.
        RequestPage();
        return;
    }
    CNetMsgGuild::GetInstance()->SendGuildListSearch(text);
}

bool CTabGuildList::OnControlEventHandler(CEvent* event) {
    if (!event || event->GetControlId() != kList) return false;
    // A row's own buttons are the row's.
    auto* touched = dynamic_cast<CEventListControl*>(event);
    auto* panel = touched ? dynamic_cast<CPanelControl*>(touched->GetSender()) : nullptr;
    auto* row = panel ? dynamic_cast<CPanelGuildList*>(panel->GetFrameLayer()) : nullptr;
    // A touch on the list that hits no row button is still reported as handled.
    if (!row || !touched->pSubControl) return true;
    // The row expects the button's own id, so the touch is wrapped in a new event carrying the tag
    // of the button hit.
    CEvent press(touched->pSubControl->getTag(), touched->pSubControl, 0);
    row->OnControlEventHandler(&press);
    return true;
}

void CTabGuildList::OnButtonClick(plat::core::Ref*, int id) {
    static const TapRow<CTabGuildList> kTaps[] = {
        {kSearch, &CTabGuildList::Search},        {kPrevious, &CTabGuildList::OnButton_Previous},
        {kNext, &CTabGuildList::OnButton_Next},   {kLast, &CTabGuildList::OnButton_Last},
        {kFirst, &CTabGuildList::OnButton_First},
    };
    DispatchTap(this, id, kTaps);
}

void CTabGuildList::OnButton_Previous() {
    if (IsSearchMode()) return TurnSearchPage(kPrevious);
    if (m_nPage <= 1) return;
    --m_nPage;
    // Page and first rank must move together: the label shows one and the request sends the other.
    // The new page number appears once SetList has run.
    m_nFirstRank = std::max(1, m_nFirstRank - kPerPage);
    RequestPage();
}

void CTabGuildList::OnButton_Next() {
    if (IsSearchMode()) return TurnSearchPage(kNext);
    if (m_nPage >= m_nPageCount) return;
    ++m_nPage;
    m_nFirstRank += kPerPage;
    RequestPage();
}

void CTabGuildList::OnButton_Last() {
    if (IsSearchMode()) return TurnSearchPage(kLast);
    if (m_nPage == m_nPageCount || m_nPageCount < 1) return;
    m_nPage = m_nPageCount;
    // With five rows a page, page 3 starts at 3 * 5 - 4 = 11, the same as (3 - 1) * 5 + 1. The 4
    // is one less than the page size and has to follow it.
    m_nFirstRank = m_nPageCount * kPerPage - 4;
    RequestPage();
}

void CTabGuildList::OnButton_First() {
    if (IsSearchMode()) return TurnSearchPage(kFirst);
    if (m_nPage == 1) return;
    m_nPage = 1;
    m_nFirstRank = 1;
    RequestPage();
}

// ---- Installed by the floor list.
void InstallTabGuildList() {
    INSTALL_RTTI_CLASS(CTabGuildList);
    INSTALL_RTTI_CLASS(CPanelGuildList);
}
