/*
 * Shows the guild's logs page by page, asking the server for each page and drawing the reply.
 * Opening the window, changing the tab and turning a page all end in SendHistory, which picks the
 * request from the current tab and page and marks the window as waiting. The reply enters through
 * SetList or SetChatList, where BeginPage ends the wait and drops the old lines, one line is built
 * per entry, and ShowLines hands them all to the list control. The window holds a reference to
 * each line node from AddLine until ClearLines.
 */
#include "guild/WndGuildHistory.h"

#include "controls/LabelControl.h"
#include "controls/ListControl.h"
#include "controls/RadioControl.h"
#include "core/StringUtil.h"
#include "data/Script.h"
#include "guild/GuildFrameControls.h"
#include "platform/scene/node.h"
#include "social/EmojiManager.h"
#include "ui/ButtonControl.h"
#include "ui/FactoryControl.h"
#include "ui/FrameLayerFinder.h"
#include "ui/Label.h"

FRAME_INSTANCE_IMPLEMENT(CWndGuildHistory, CFrameLayer)

namespace {

const plat::core::Color3B kChatColour(234, 190, 255);
constexpr float kLineWidth = 600;
constexpr float kFontSize = 20;

CLabel* MakeLine(const std::string& text, const plat::core::Vec2& at, int vAlign) {
    return CFactoryControl::MakeLabel(text, at, 1, kFontSize, plat::core::Size(kLineWidth, 0), 0, vAlign, false, false);
}

} // namespace

// The window may close before its reply arrives, so the waiting layer is removed here by name, and
// the line nodes still held are released.
CWndGuildHistory::~CWndGuildHistory() {
    CScript::DeleteWaitLayer(kWaitLayer);
    ClearLines();
    if (m_pInstance == this) ClearInstance();
}

bool CWndGuildHistory::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    // Must come before SendHistory: the tab starts at 0, which matches no request, so the window
    // would wait for a reply nobody was asked for.
    SetTab(kTabHistory);
    SendHistory();
    if (auto* list = Control<CListControl>(kList)) {
        list->ClearList();
        list->MakeScroll();
    }
    return built;
}

void CWndGuildHistory::SetTab(int tab) {
    m_nTab = tab;
    if (auto* radio = Control<CRadioControl>(tab)) radio->CheckBtnState(tab);
}

void CWndGuildHistory::SendHistory() {
    CScript::MakeWaitLayer(this, kWaitLayer, plat::core::Color4B(0, 0, 0, 100));
    m_bWaiting = true;
    CNetMsgGuild* net = CNetMsgGuild::GetInstance();
    switch (m_nTab) {
    case kTabHistory: net->SendGuildHistory(m_nPage, 0); break;
    case kTabChat: net->SendGuildChatHistory(m_nPage); break;
    case kTabPeople: net->SendGuildHistory(m_nPage, 1); break;
    case kTabActivity: net->SendGuildHistory(m_nPage, 2); break;
    case kTabChange: net->SendGuildHistory(m_nPage, 3); break;
    default: break;
    }
    // The label shows the requested page at once, before the reply arrives.
    SetPage();
}

// With page 2 of 1234 the label reads 2/1,234; negative numbers are shown as 0.
void CWndGuildHistory::SetPage() {
    SetControlText<CLabelControl>(kPageLabel,
                                  NumberToComma(static_cast<unsigned long long>(std::max(m_nPage, 0))) + "/" +
                                      NumberToComma(static_cast<unsigned long long>(std::max(m_nPages, 0))));
}

void CWndGuildHistory::SetButtonEnabled(bool on) {
    for (int id : {kPrevious, kNext, kFirst}) EnableControl<CButtonControl>(id, on);
}

void CWndGuildHistory::Turn(int page) {
    m_nPage = page;
    SendHistory();
}

// Tapping the open tab again sends nothing. Another tab starts at page 1, because the old page
// number may lie beyond the end of the new log.
void CWndGuildHistory::ChangeTab(int tab) {
    if (tab == m_nTab) return;
    SetTab(tab);
    m_nPage = 1;
    SendHistory();
}

void CWndGuildHistory::OnButtonClick(plat::core::Ref*, int id) {
    static const TapRow<CWndGuildHistory> kTaps[] = {
        {kPrevious, &CWndGuildHistory::OnButton_Previous}, {kNext, &CWndGuildHistory::OnButton_Next},
        {kFirst, &CWndGuildHistory::OnButton_First},       {kTabHistory, &CWndGuildHistory::ChangeTab},
        {kTabChat, &CWndGuildHistory::ChangeTab},          {kTabPeople, &CWndGuildHistory::ChangeTab},
        {kTabActivity, &CWndGuildHistory::ChangeTab},      {kTabChange, &CWndGuildHistory::ChangeTab},
    };
    DispatchTap(this, id, kTaps);
}

void CWndGuildHistory::OnButton_Previous() {
    // Page 2 turns to 1, and page 1 stays put.
    if (m_nPage >= 2 && !m_bWaiting) Turn(m_nPage - 1);
}

void CWndGuildHistory::OnButton_Next() {
    // On page 5 of 5 nothing is sent, so a request never goes past the last known page count.
    if (m_nPage < m_nPages && !m_bWaiting) Turn(m_nPage + 1);
}

void CWndGuildHistory::OnButton_First() {
    if (m_nPage != 1 && !m_bWaiting) Turn(1);
}

void CWndGuildHistory::ClearLines() {
    for (plat::scene::Node* line : m_vecLines) line->release();
    m_vecLines.clear();
    m_vecLineTexts.clear();
}

// Common start of both replies. The callers store the page numbers first, because SetPage prints
// them here.
void CWndGuildHistory::BeginPage() {
    CScript::DeleteWaitLayer(kWaitLayer);
    m_bWaiting = false;
    ClearLines();
    // Forgets the last page's date, so a new page that begins on the day the old one ended on
    // still gets its own date line.
    m_nLastDate = 0;
    SetPage();
    if (auto* list = Control<CListControl>(kList)) list->ClearList();
}

void CWndGuildHistory::ShowLines() {
    if (auto* list = Control<CListControl>(kList)) list->SetScrollListInverseToNode(m_vecLines, 0, 0, 0, 0, 0, 0, true);
}

// Keeps nodes and texts in step: a line that could not be made is left out of both, so the same
// index names the same line. The reference taken here is given back by ClearLines.
void CWndGuildHistory::AddLine(plat::scene::Node* line, const std::string& text) {
    if (!line) return;
    line->retain();
    m_vecLines.push_back(line);
    m_vecLineTexts.push_back(text);
}

// Compares only with the entry just before, so entries must arrive grouped by date: dates 5, 5, 6
// give two date lines, while 5, 6, 5 would give three.
void CWndGuildHistory::AddDateLine(int date, bool chat) {
    // A page's first entry of date 0 gets no date line.
    if (date == m_nLastDate) return;
    m_nLastDate = date;
    const std::string text = GuildHistoryDate(date);
    CLabel* label = MakeLine(text, plat::core::Vec2(0, 0), 1);
    if (label && chat) label->setColor(kChatColour);
    AddLine(label, text);
}

void CWndGuildHistory::PushBack(const CGuildHistory& entry) {
    AddDateLine(entry.nDate, false);
    const std::string text = GuildHistoryText(entry);
    AddLine(MakeLine(text, plat::core::Vec2(0, 0), 1), text);
}

// Builds the line as a label inside a plain node, which gives the emoji manager a parent to work
// on besides the label.
void CWndGuildHistory::PushBackChat(const CGuildChatLog& line) {
    AddDateLine(line.nDate, true);
    const std::string text = line.strSpeaker + " : " + line.strText;
    CLabel* label = MakeLine(text, plat::core::Vec2(0, 2), 2);
    plat::scene::Node* node = plat::scene::Node::create();
    if (!label || !node) return;
    node->addChild(label);
    if (CEmojiManager* emoji = CEmojiManager::GetInstance()) emoji->OnCheckEmojin(text, label, node, 0.6f);
    // A plain node does not take the size of its children, so it is given the label's size, read
    // after the emoji call in case that changed the label.
    node->setContentSize(label->getContentSize());
    label->setColor(kChatColour);
    AddLine(node, text);
}

// This reply brings only the page count; the current page stays the one that was requested.
void CWndGuildHistory::SetList(const std::vector<CGuildHistory>& list, int pages) {
    m_nPages = pages;
    BeginPage();
    for (const CGuildHistory& entry : list) PushBack(entry);
    ShowLines();
}

// Unlike SetList, this takes the page number from the reply, so the label and the next turn follow
// the page actually delivered.
void CWndGuildHistory::SetChatList(const std::vector<CGuildChatLog>& list, int page, int pages) {
    m_nPage = page;
    m_nPages = pages;
    BeginPage();
    for (const CGuildChatLog& line : list) PushBackChat(line);
    ShowLines();
}

// ---- Installed by the floor list.
void InstallWndGuildHistory() {
    INSTALL_FRAME_WINDOW(CWndGuildHistory, CWndGuildHistory::kFrameId);
}
