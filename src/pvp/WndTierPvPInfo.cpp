/*
 * Decodes the server's wanted-list answers and fills the page, the rows and the two windows that
 * show them beside the player's own PvP records. The page redraws its record list from CTierPvP
 * whenever the tab, the page or the records change. Wanted entries are asked for through
 * CNetMsgTier, and the wanted buttons send nothing until OnTierWantedList has taken the answer.
 * Record rows and the record popup hold bare pointers to records that CTierPvP owns, so a redraw
 * of the list also deletes the popup. A wanted row keeps just a user id, enough to ask for the
 * details that CWndPvPWantedInfo shows.
 */
#include "pvp/WndTierPvPInfo.h"

#include "controls/LabelControl.h"
#include "controls/ListControl.h"
#include "controls/PanelControl.h"
#include "controls/TabControl.h"
#include "core/Ar.h"
#include "core/LogText.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "core/StringUtil.h"
#include "data/LocalText.h"
#include "data/Script.h"
#include "features/PropCashItem.h"
#include "features/PropTier.h"
#include "guild/GuildMark.h"
#include "maps/ValueControls.h"
#include "messages/NetGame.h"
#include "platform/scene/sprite.h"
#include "pvp/ArenaWindowParts.h"
#include "pvp/NetMsgTier.h"
#include "pvp/TierPvP.h"
#include "pvp/WndTierWindow.h"
#include "resource/SprPack.h"
#include "shell/Resolution.h"
#include "social/WndRanking.h"
#include "ui/ButtonControl.h"
#include "ui/CheckControl.h"
#include "ui/Event.h"
#include "ui/FactoryControl.h"
#include "ui/Label.h"
#include "ui/RootLayer.h"
#include "ui/WndAlert.h"
#include "world/UserAddInfo.h"
#include "world/Wallet.h"
#include "world/World.h"

namespace {

const plat::core::Color3B kKillColour(128, 128, 255);
const plat::core::Color3B kDeathColour(230, 0, 18);
const plat::core::Color3B kOfflineColour(128, 128, 128);

// Bytes of a wanted entry with an empty name.
constexpr unsigned kWantedEntryBytes = 8 + 1 + 2 + 1 + 4 + 1;

// The text a button shows (its layout label).
void SetButtonText(CFrameLayer* window, int id, const std::string& text) {
    if (auto* button = window->Control<CButtonControl>(id))
        if (CLabel* label = button->GetLabel()) label->setString(text);
}

// Negative amounts show as 0, because the cast alone would turn -1 into 18446744073709551615.
void SetAmount(CFrameLayer* window, int id, long long amount) {
    if (auto* gold = window->Control<CGoldControl>(id)) gold->SetValue(static_cast<uint64_t>(amount < 0 ? 0 : amount));
}

void Colour(CFrameLayer* window, int id, const plat::core::Color3B& colour) {
    if (CLabelControl* label = window->Control<CLabelControl>(id)) label->SetColor(colour);
}

// SetTarget shows this price and OnButton_Move checks the wallet against it, so both must get it
// here. Without the price table it is 0.
int MovePrice() {
    const CPropCashItem* prices = CPropCashItem::GetInstance();
    return prices ? prices->GetCashItemPrice(CWndPvPWantedInfo::kMovePriceEntry, true) : 0;
}

// The order of the reads is the wire format. Nothing is checked here: both callers ask IsShortRead
// afterwards and drop what was filled in. The bounty arrives unsigned, so one above 2147483647
// turns negative in the int and SetAmount then shows 0.
void ReadWantedEntry(CAr& ar, CWantedInfo& entry) {
    entry.m_nUserId = ar.GetUInt64();
    entry.m_nClass = ar.GetByte();
    entry.m_nLevel = ar.GetWord();
    entry.m_strName = ar.GetString();
    entry.m_nBounty = static_cast<int>(ar.GetUnsigned());
    entry.m_bOnline = ar.GetBool();
}

} // namespace

// pages and page are written before the body is known to be whole, so a caller should pass locals
// and take them over on true, as OnTierWantedList does.
bool ReadTierWantedList(CAr& ar, int& pages, int& page, std::vector<CWantedInfo>& entries) {
    entries.clear();
    pages = ar.GetInt();
    page = ar.GetInt();
    const unsigned count = ar.GetByte();
    // The header is 4 + 4 + 1 = 9 bytes. It is checked before count is used, since a count from a
    // short read means nothing.
    if (ar.IsShortRead()) {
        CLogText::LogMobile(plat::core::kInfo, "tier: a wanted page (3082) without its header: dropped");
        return false;
    }
    // Each entry takes at least 8 + 1 + 2 + 1 + 4 + 1 = 17 bytes, so a count of 10 needs 170 bytes
    // left. Checking this before the resize keeps a wrong count from making entries the body
    // cannot hold.
    if (!ar.CountFits(count, kWantedEntryBytes, "tier", "wanted players", true)) return false;
    entries.resize(count);
    for (CWantedInfo& entry : entries) ReadWantedEntry(ar, entry);
    // The count check assumed empty names, so longer ones can still run past the end. One test
    // after the loop covers all the entries.
    if (!ar.IsShortRead()) return true;
    CLogText::LogMobile(plat::core::kInfo, "tier: a wanted page (3082) of %u players cut short: dropped", count);
    entries.clear();
    return false;
}

bool ReadTierWantedTarget(CAr& ar, CWantedTarget& target) {
    target = CWantedTarget();
    if (ar.GetBytesLeft() == 0) {
        CLogText::LogMobile(plat::core::kInfo, "tier: an empty answer for a wanted player (3060): dropped");
        return false;
    }
    // A lone false is a complete answer: the function returns true with m_bOk false, and SetTarget
    // decides what that means.
    target.m_bOk = ar.GetBool();
    if (target.m_bOk) {
        ReadWantedEntry(ar, target.m_info);
        // The last four fields follow for an online character. For an offline one they keep their
        // defaults: not traceable, zone 0, no guild and mark 0.
        if (!ar.IsShortRead() && target.m_info.m_bOnline) {
            target.m_bTraceable = ar.GetBool();
            target.m_nZone = ar.GetInt();
            target.m_strGuild = ar.GetString();
            target.m_nMark = ar.GetWord();
        }
    }
    if (!ar.IsShortRead()) return true;
    CLogText::LogMobile(plat::core::kInfo, "tier: a wanted player's details (3060) cut short: dropped");
    // Drops the half-read fields, so a caller that ignores the result finds m_bOk false.
    target = CWantedTarget();
    return false;
}

namespace tierwnd {

void ShowPicture(CFrameLayer* window, int id, const std::string& path) {
    arena::TakePicture(window, id, MakePathWithDir(PrefixPath::gui, path));
}

// The image is hidden first and shown again on the last line, so each early return leaves no mark
// of an earlier guild on screen.
void ShowGuildMark(CFrameLayer* window, int id, const std::string& guild, int mark) {
    auto* image = window->Control<plat::scene::Sprite>(id);
    if (!image) return;
    image->setVisible(false);
    CSprPack* pack = CSprPack::Load(MakePathWithDir(PrefixPath::gui, "ui_guild_mark.bin").c_str(), true, true);
    // Valid marks run from 0 to GetFrameCount() - 1: with 10 frames, mark 9 is drawn and mark 10
    // leaves the image hidden.
    if (guild.empty() || !pack || mark < 0 || mark >= pack->GetFrameCount() || !pack->GetTexture()) return;
    CSprite* frame = pack->GetCheckAt(mark);
    if (!frame) return;
    // The frame is a part of the pack's shared texture, so the image needs both the texture and
    // the frame's rectangle.
    image->setTexture(pack->GetTexture());
    image->setTextureRect(frame->GetTextureRect());
    image->setScale(0.45f);
    image->setAnchorPoint(plat::core::Vec2(0, 0));
    image->setFlippedX(frame->IsFlipX());
    image->setVisible(true);
}

// 1234 gives "Lv.1,234". A negative level gives "Lv.0", since the unsigned cast would otherwise
// make it a huge number.
std::string LevelText(int level) {
    return "Lv." + NumberToComma(static_cast<unsigned long long>(level < 0 ? 0 : level));
}

} // namespace tierwnd

// ---- the tier PvP page ----------------------------------------------------------------------------------

FRAME_INSTANCE_IMPLEMENT(CTabTierPvPInfo, CFrameLayer)

CTabTierPvPInfo::~CTabTierPvPInfo() {
    // Only the object that m_pInstance still names clears it, so an older page going away does not
    // unregister a newer one.
    if (m_pInstance == this) ClearInstance();
    // The popup shows one of the rows' records; it does not outlive them.
    CFrameLayer::DeleteFrame("CWndTierPvPInfoPopup");
}

// The base call comes first because the steps after it look up controls of the layout. They run
// even when it fails, each lookup coping with a missing control, and the base's result is what the
// caller gets.
bool CTabTierPvPInfo::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    if (auto* tabs = Control<CTabControl>(kAllTab)) tabs->CheckBtnState(kAllTab);
    m_nRecordTab = kAllTab;
    MakePanelFrame();
    SendTierWantedList();
    return built;
}

// Rebuilds the record list from nothing for the current tab and page. It sends no request, as the
// records are already held by CTierPvP.
void CTabTierPvPInfo::MakePanelFrame() {
    auto* list = Control<CListControl>(kRecordList);
    if (list) {
        list->ClearList();
        list->MakeScroll();
    }
    // Kinds of CTierPvP: 1 kills, 0 deaths, 2 both.
    const int kind = m_nRecordTab == kKillTab ? 1 : m_nRecordTab == kDeathTab ? 0 : 2;
    CTierPvP* pvp = CTierPvP::GetInstance();
    // The page count is asked for the same kind that the loop below filters by, so the
    // "page/pages" text fits the rows shown.
    m_nRecordPages = pvp ? pvp->GetMaxPage(kind) : 1;
    if (pvp && list) {
        // Positions count matching records, not all of them. On page 2 first is (2 - 1) * 7 = 7,
        // so matches 7 to 13 get rows and the loop stops at match 14.
        const int first = (m_nRecordPage - 1) * kPageRows;
        int seen = 0, row = 0;
        for (const auto& record : pvp->GetPvPInfo()) {
            // Records skipped here do not raise seen. Counting them would leave gaps in the pages
            // of the kill and death tabs.
            if (!record || (kind == 1 && !record->m_bKill) || (kind == 0 && record->m_bKill)) continue;
            const int at = seen++;
            if (at < first) continue;
            if (at >= first + kPageRows) break;
            CPanelTierPvPInfoList* panel = CPanelTierPvPInfoList::create();
            // The row gets a pointer to a record that CTierPvP still owns. It is valid only until
            // the records change, which is why the listeners in InstallWndTierPvPInfo redraw the
            // list.
            if (panel && list->AddPanelFrameEx(panel, row++, true)) panel->SetData(record.get());
        }
    }
    if (list) list->UpdateList();
    SetControlText<CLabelControl>(kRecordPaging, StringFormat("%d/%d", m_nRecordPage, m_nRecordPages));
    // Runs on every redraw, a plain tab or page change included, so the popup cannot keep a record
    // whose row has gone.
    CFrameLayer::DeleteFrame("CWndTierPvPInfoPopup");
}

// A layout without the box counts as unchecked.
bool CTabTierPvPInfo::FilterChecked() {
    auto* box = Control<CCheckControl>(kFilter);
    return box && box->GetCheck();
}

// The filter box is not in this list; OnButton_Filter turns a tap away by itself while a request
// is pending.
void CTabTierPvPInfo::EnableWantedButtons(bool enabled) {
    for (int id : {kRefresh, kWantedPrev, kWantedNext}) EnableControl(id, enabled);
}

void CTabTierPvPInfo::ShowWantedPaging() {
    SetControlText<CLabelControl>(kWantedPaging, StringFormat("%d/%d", m_nWantedPage, m_nWantedPages));
}

// Asks for the page in m_nWantedPage, so callers set that first. The entries are cleared at once,
// but the rows stay on screen until the answer and can still be tapped, as each has its own copy
// of the user id.
void CTabTierPvPInfo::SendTierWantedList() {
    m_vecWanted.clear();
    CNetMsgTier::GetInstance()->SendTierWantedList(m_nWantedPage, FilterChecked());
    EnableWantedButtons(false);
    ShowWantedPaging();
    m_bRequestPending = true;
}

void CTabTierPvPInfo::OnTierWantedList(CAr& ar) {
    // Lowered before the body is read, so that a damaged answer does not block paging, refresh and
    // filter for good.
    m_bRequestPending = false;
    int pages = 0, page = 0;
    std::vector<CWantedInfo> entries;
    if (ReadTierWantedList(ar, pages, page, entries)) {
        // The server's numbers replace the ones asked for: if page 5 was requested and the answer
        // says page 3 of 3, the text becomes "3/3" and the next step back asks for page 2.
        m_nWantedPages = pages;
        m_nWantedPage = page;
        m_vecWanted = std::move(entries);
        if (auto* list = Control<CListControl>(kWantedList)) {
            list->ClearList();
            list->MakeScroll();
            for (size_t n = 0; n < m_vecWanted.size(); ++n) {
                CPanelWanted* row = CPanelWanted::create();
                // The pointer into m_vecWanted is used only during this call. The row copies what
                // it needs, so clearing the vector later does not harm it.
                if (row && list->AddPanelFrameEx(row, static_cast<int>(n), true)) row->SetData(&m_vecWanted[n]);
            }
            list->UpdateList();
        }
    }
    // A refused page keeps the rows shown; the buttons come back either way.
    EnableWantedButtons(true);
    ShowWantedPaging();
}

// Reports any non-null event as handled, even one whose control has no entry in the table. The
// three record tabs share one handler, which tells them apart by control id.
bool CTabTierPvPInfo::OnControlEventHandler(CEvent* event) {
    static const TapRow<CTabTierPvPInfo> kTaps[] = {
        {kAllTab, &CTabTierPvPInfo::OnButton_RecordTab},      {kKillTab, &CTabTierPvPInfo::OnButton_RecordTab},
        {kDeathTab, &CTabTierPvPInfo::OnButton_RecordTab},    {kRecordPrev, &CTabTierPvPInfo::OnButton_RecordPrev},
        {kRecordNext, &CTabTierPvPInfo::OnButton_RecordNext}, {kRecordList, &CTabTierPvPInfo::OnButton_RecordList},
        {kRefresh, &CTabTierPvPInfo::OnButton_Refresh},       {kWantedPrev, &CTabTierPvPInfo::OnButton_WantedPrev},
        {kWantedNext, &CTabTierPvPInfo::OnButton_WantedNext}, {kFilter, &CTabTierPvPInfo::OnButton_Filter},
        {kWantedList, &CTabTierPvPInfo::OnButton_WantedList}, {kRanking, &CTabTierPvPInfo::OnButton_Ranking},
    };
    if (!event) return false;
    DispatchTap(this, event, kTaps);
    return true;
}

void CTabTierPvPInfo::OnButton_RecordTab(CEvent* event) {
    // Back to the first page before the redraw, because another tab may have fewer pages: page 4
    // of all records can lie past the last page of kills.
    m_nRecordPage = 1;
    m_nRecordTab = event->GetControlId();
    MakePanelFrame();
}

void CTabTierPvPInfo::OnButton_RecordPrev() {
    if (m_nRecordPage <= 1) return;
    --m_nRecordPage;
    MakePanelFrame();
}

void CTabTierPvPInfo::OnButton_RecordNext() {
    // Compares with the page count of the last redraw, which MakePanelFrame refreshes each time.
    if (m_nRecordPage >= m_nRecordPages) return;
    ++m_nRecordPage;
    MakePanelFrame();
}

// The sender is the list's panel control and the row is the frame layer inside it. If either cast
// fails, the tap does nothing.
void CTabTierPvPInfo::OnButton_RecordList(CEvent* event) {
    auto* panel = dynamic_cast<CPanelControl*>(event->GetSender());
    if (auto* row = panel ? dynamic_cast<CPanelTierPvPInfoList*>(panel->GetFrameLayer()) : nullptr) row->SelectPanel();
}

void CTabTierPvPInfo::OnButton_Refresh() {
    if (!m_bRequestPending) SendTierWantedList();
}

void CTabTierPvPInfo::OnButton_WantedPrev() {
    if (m_bRequestPending || m_nWantedPage <= 1) return;
    // Changed before the call, because SendTierWantedList sends and shows whatever page number is
    // stored.
    --m_nWantedPage;
    SendTierWantedList();
}

void CTabTierPvPInfo::OnButton_WantedNext() {
    if (m_bRequestPending || m_nWantedPage >= m_nWantedPages) return;
    ++m_nWantedPage;
    SendTierWantedList();
}

void CTabTierPvPInfo::OnButton_Filter() {
    if (m_bRequestPending) return;
    // The filter can change how many pages there are, so the old page number may no longer exist.
    m_nWantedPage = 1;
    SendTierWantedList();
}

// Only sends the request. The row's own user id is used, not its index, since m_vecWanted may
// already be empty while a new page is awaited.
void CTabTierPvPInfo::OnButton_WantedList(CEvent* event) {
    auto* panel = dynamic_cast<CPanelControl*>(event->GetSender());
    if (auto* row = panel ? dynamic_cast<CPanelWanted*>(panel->GetFrameLayer()) : nullptr)
        CNetMsgTier::GetInstance()->SendTierWantedInfo(row->GetPvPUserId());
}

void CTabTierPvPInfo::OnButton_Ranking() {
    if (auto* ranking = dynamic_cast<CWndRanking*>(OPEN_UIFRAME("CWndRanking", 0, true, true))) {
        ranking->SetRankingInfo(0);
        ranking->SelectTierRank();
    }
}

// ---- a record row -----------------------------------------------------------------------------------------

FRAME_INSTANCE_IMPLEMENT(CPanelTierPvPInfoList, CFrameLayer)

CPanelTierPvPInfoList* CPanelTierPvPInfoList::create() {
    return static_cast<CPanelTierPvPInfoList*>(CreateObject());
}

CPanelTierPvPInfoList::~CPanelTierPvPInfoList() {
    if (m_pInstance == this) ClearInstance();
}

// The pointer is stored even when it is null, and SelectPanel then opens nothing.
void CPanelTierPvPInfoList::SetData(CPvPInfo* record) {
    ShowControl(kHidden, false);
    m_pRecord = record;
    if (!record) return;
    // Must come before m_strTime is read on the next line.
    record->SetTimeString();
    SetControlText<CLabelControl>(kTime, record->m_strTime);
    SetControlText<CLabelControl>(kLevel, tierwnd::LevelText(static_cast<int>(record->m_nLevel)));
    SetControlText<CLabelControl>(kName, record->m_strName);
    SetControlText<CLabelControl>(kKind, LocalText(record->m_bKill ? "처치" : "사망"));
    SetControlText<CLabelControl>(kGuild, record->m_strGuildName);
    tierwnd::ShowPicture(this, kClassIcon, CScript::GetTierClassFileName(static_cast<int>(record->m_nClass)));
    tierwnd::ShowPicture(this, kResult, record->m_bKill ? "base/pvp/ui_pvp_win.png" : "base/pvp/ui_pvp_lose.png");
    tierwnd::ShowGuildMark(this, kGuildMark, record->m_strGuildName, record->m_nGuildMark);
    // The same m_bKill chooses the word, the picture and the colour, so the three cannot disagree.
    for (int id : {kTime, kLevel, kName, kKind, kGuild}) Colour(this, id, record->m_bKill ? kKillColour : kDeathColour);
}

// The popup gets the row's own record rather than a copy, so a registration made there is
// remembered when the row is opened again.
void CPanelTierPvPInfoList::SelectPanel() {
    if (!m_pRecord) return;
    if (auto* popup = dynamic_cast<CWndTierPvPInfoPopup*>(OPEN_UIFRAME("CWndTierPvPInfoPopup", 0, true, true)))
        popup->SetData(m_pRecord);
}

// ---- a wanted row -----------------------------------------------------------------------------------------

FRAME_INSTANCE_IMPLEMENT(CPanelWanted, CFrameLayer)

CPanelWanted* CPanelWanted::create() {
    return static_cast<CPanelWanted*>(CreateObject());
}

CPanelWanted::~CPanelWanted() {
    if (m_pInstance == this) ClearInstance();
}

// Copies everything out of the entry, so the entry need not outlive the call.
void CPanelWanted::SetData(const CWantedInfo* entry) {
    if (!entry) return;
    m_nUserId = entry->m_nUserId;
    SetControlText<CLabelControl>(kLevel, tierwnd::LevelText(entry->m_nLevel));
    SetControlText<CLabelControl>(kName, entry->m_strName);
    tierwnd::ShowPicture(this, kClassIcon, CScript::GetTierClassFileName(entry->m_nClass));
    SetAmount(this, kBounty, entry->m_nBounty);
    // Only offline rows are coloured. Online ones keep the layout's colours, which works because
    // every page is built from new rows.
    if (!entry->m_bOnline)
        for (int id : {kName, kLevel, kBounty}) Colour(this, id, kOfflineColour);
}

// ---- the record popup -------------------------------------------------------------------------------------

FRAME_INSTANCE_IMPLEMENT(CWndTierPvPInfoPopup, CFrameLayer)

CWndTierPvPInfoPopup::~CWndTierPvPInfoPopup() {
    if (m_pInstance == this) ClearInstance();
}

// There are three cases: a kill hides the whole registration part, a death already registered
// shows it as done, and any other death leaves the button usable. Controls are only hidden or
// disabled here, never restored, so the popup is expected to start in its layout's state.
void CWndTierPvPInfoPopup::SetData(CPvPInfo* record) {
    m_pRecord = record;
    if (!record) return;
    const CPropTier* tiers = CPropTier::GetInstance();
    // Without the tier table the fee is 0, the same fallback OnButton_Register uses for its gold
    // check.
    SetAmount(this, kFee, tiers ? tiers->GetWantedGold() : 0);
    SetControlText<CLabelControl>(kLevel, tierwnd::LevelText(static_cast<int>(record->m_nLevel)));
    SetControlText<CLabelControl>(kName, record->m_strName);
    SetControlText<CLabelControl>(kGuild, record->m_strGuildName);
    SetControlText<CLabelControl>(kKind, LocalText(record->m_bKill ? "처치" : "사망"));
    tierwnd::ShowPicture(this, kClassIcon, CScript::GetTierClassFileName(static_cast<int>(record->m_nClass)));
    tierwnd::ShowGuildMark(this, kGuildMark, record->m_strGuildName, record->m_nGuildMark);
    tierwnd::ShowPicture(this, kResult, record->m_bKill ? "base/pvp/ui_pvp_win.png" : "base/pvp/ui_pvp_lose.png");
    if (record->m_bKill) {
        for (int id : {kCaption, kState, kRegister, kFee}) ShowControl(id, false);
    } else if (record->m_bWanted) {
        SetControlText<CLabelControl>(kState, LocalText("수배 완료"));
        SetButtonText(this, kRegister, LocalText("등록 완료"));
        EnableControl(kRegister, false);
    }
}

void CWndTierPvPInfoPopup::CloseLater() {
    // Closed a frame later, outside the press that is running.
    scheduleOnce([this](float) { Delete(); }, 0, "CWndTierPvPInfoPopup::Close");
}

bool CWndTierPvPInfoPopup::OnControlEventHandler(CEvent* event) {
    static const TapRow<CWndTierPvPInfoPopup> kTaps[] = {
        {kRegister, &CWndTierPvPInfoPopup::OnButton_Register},
        {kClose, &CWndTierPvPInfoPopup::CloseLater},
    };
    if (!event) return false;
    DispatchTap(this, event, kTaps);
    return true;
}

// Repeats the rules of SetData, so a kill or an already registered death sends nothing even if a
// press gets through.
void CWndTierPvPInfoPopup::OnButton_Register() {
    if (!m_pRecord || m_pRecord->m_bKill || m_pRecord->m_bWanted) return;
    const CPropTier* tiers = CPropTier::GetInstance();
    CWallet* wallet = CWallet::GetInstance();
    // The wallet is only tested here; no gold is taken off on this side.
    if (!wallet || !wallet->CheckGold(tiers ? tiers->GetWantedGold() : 0, true)) return;
    // The request tells the server which death is meant by the opponent's name and the record's
    // time.
    CNetMsgTier::GetInstance()->SendTierWantedRegister(m_pRecord->m_strName,
                                                       static_cast<unsigned long long>(m_pRecord->m_nTime));
    EnableControl(kRegister, false);
    // Set at once, without waiting for an answer, on the record CTierPvP holds. A second press
    // before the delayed close then stops at the first test above.
    m_pRecord->m_bWanted = true;
    CloseLater();
}

// ---- the wanted target window ------------------------------------------------------------------------------

FRAME_INSTANCE_IMPLEMENT(CWndPvPWantedInfo, CFrameLayer)

CWndPvPWantedInfo::~CWndPvPWantedInfo() {
    // The question's callback holds a pointer to this window, so the box must not outlive it. The
    // key test spares an alert that some other code raised.
    if (CWndAlert* box = CWndAlert::GetInstance(); box && box->IsSameKey(kMoveQuestionKey)) box->Delete();
    if (m_pInstance == this) ClearInstance();
}

void CWndPvPWantedInfo::SetData(CAr& ar) {
    CWantedTarget target;
    if (!ReadTierWantedTarget(ar, target)) return;
    SetTarget(target);
}

void CWndPvPWantedInfo::SetTarget(const CWantedTarget& target) {
    // The character is no longer available, so the open page, if there is one, asks for its list
    // again. The window itself is deleted later, after the caller is done with it.
    if (!target.m_bOk) {
        if (CTabTierPvPInfo* page = CTabTierPvPInfo::GetInstance()) page->SendTierWantedList();
        scheduleOnce([this](float) { Delete(); }, 0, "CWndPvPWantedInfo::Close");
        return;
    }
    const CWantedInfo& info = target.m_info;
    // Kept for OnMove, which runs long after target is gone.
    m_nTargetId = info.m_nUserId;
    SetControlText<CLabelControl>(kLevel, tierwnd::LevelText(info.m_nLevel));
    SetControlText<CLabelControl>(kName, info.m_strName);
    SetControlText<CLabelControl>(kGuild, target.m_strGuild);
    tierwnd::ShowPicture(this, kClassIcon, CScript::GetTierClassFileName(info.m_nClass));
    tierwnd::ShowGuildMark(this, kGuildMark, target.m_strGuild, target.m_nMark);
    SetAmount(this, kBounty, info.m_nBounty);
    CWorld* world = CWorld::GetInstance();
    // All three conditions are needed for a zone name. Zone 0, the default for an offline
    // character, leads to the offline text instead.
    if (target.m_nZone != 0 && info.m_bOnline && world)
        SetControlText<CLabelControl>(kZone,
                                      world->GetZoneNameString(ZoneId{static_cast<unsigned>(target.m_nZone), 0}));
    else
        SetControlText<CLabelControl>(kZone, LocalText("미접속"));
    SetAmount(this, kFee, MovePrice());
    // Enabled first and switched off below, so a window filled a second time does not keep a
    // disabled button. An offline character ends up disabled, because its traceable flag was never
    // read.
    EnableControl(kMove, true);
    if (!target.m_bTraceable) {
        SetButtonText(this, kMove, LocalText("추적 불가"));
        EnableControl(kMove, false);
    }
}

bool CWndPvPWantedInfo::OnControlEventHandler(CEvent* event) {
    static const TapRow<CWndPvPWantedInfo> kTaps[] = {
        {kMove, &CWndPvPWantedInfo::OnButton_Move},
        {kClose, &CWndPvPWantedInfo::OnButton_Close},
    };
    if (!event) return false;
    DispatchTap(this, event, kTaps);
    return true;
}

// Checks the wallet, then leaves it to MoveToZone whether a question comes first; the move request
// is sent only from OnMove.
void CWndPvPWantedInfo::OnButton_Move() {
    CWallet* wallet = CWallet::GetInstance();
    if (!wallet || !wallet->CheckCash(0, MovePrice(), true, 0)) return;
    CEvent go(0, nullptr, 0);
    CUserAddInfo::GetInstance()->MoveToZone([this](CEvent* answer) { OnMove(answer); }, &go);
    // An alert found after the call is taken as this move's question only if go's event value is
    // zero. The key lets the destructor and OnMove recognise it.
    if (CWndAlert* box = CWndAlert::GetInstance(); box && !go.GetEventValue()) box->SetKey(kMoveQuestionKey);
}

void CWndPvPWantedInfo::OnButton_Close() {
    scheduleOnce([this](float) { Delete(); }, 0, "CWndPvPWantedInfo::Close");
}

// Any answer other than yes leaves the window open and sends nothing.
void CWndPvPWantedInfo::OnMove(CEvent* answer) {
    if (!answer || answer->GetEventValue() != CWndAlert::ANSWER_YES) return;
    // The question answered is done with; this window's closing must not take the box being pressed.
    if (CWndAlert* box = CWndAlert::GetInstance(); box && box->IsSameKey(kMoveQuestionKey)) box->SetKey("");
    CNetMsgTier::GetInstance()->SendTierWantedMove(m_nTargetId);
    scheduleOnce(
        [this](float) {
            // The tier window goes first and this window last, so nothing uses the captured
            // pointer after Delete.
            if (CWndTierWindow* tiers = CWndTierWindow::GetInstance()) tiers->Delete();
            Delete();
        },
        0, "CWndPvPWantedInfo::Close");
}

// ---- Installed by the floor list.
void InstallWndTierPvPInfo() {
    // The page follows the record list: a new record, or the list replaced at login.
    CTierPvP::SetAddedListener([](const CPvPInfo&) {
        // AddPvPInfo ignores its argument and redraws from CTierPvP, so null is enough. With the
        // page closed there is nothing to do, as Initialize draws the list afresh.
        if (CTabTierPvPInfo* page = CTabTierPvPInfo::GetInstance()) page->AddPvPInfo(nullptr);
    });
    CTierPvP::SetClearedListener([] {
        if (CTabTierPvPInfo* page = CTabTierPvPInfo::GetInstance()) page->MakePanelFrame();
        // MakePanelFrame deletes the popup too, but it is not reached without a page, and the
        // popup's record may be gone by now.
        CFrameLayer::DeleteFrame("CWndTierPvPInfoPopup");
    });
    INSTALL_RTTI_CLASS(CTabTierPvPInfo);
    INSTALL_RTTI_CLASS(CPanelTierPvPInfoList);
    INSTALL_RTTI_CLASS(CPanelWanted);
    INSTALL_FRAME_WINDOW(CWndTierPvPInfoPopup, CWndTierPvPInfoPopup::kFrameId);
    INSTALL_FRAME_WINDOW(CWndPvPWantedInfo, CWndPvPWantedInfo::kFrameId);
}
