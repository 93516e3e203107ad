/*
 * Lets a player write an inquiry to the service centre and read the answers. The entry window
 * opens the form or the list by class name. The form checks its texts and sends them, while the
 * list asks for a page and turns the entries it is given into rows. A row keeps its own entry and
 * asks for that inquiry's texts. Requests go out through NetGame(), and the answers are shown by
 * SetPage, MakeList and the result window's Make, so a tap on a page button does not change the
 * page by itself.
 */
#include "system/WndServiceCenter.h"

#include <cstdio>
#include <ctime>
#include <new>

#include "controls/LabelControl.h"
#include "controls/ListControl.h"
#include "controls/PanelControl.h"
#include "core/LocalTime.h"
#include "data/LocalText.h"
#include "edition/TargetPlatform.h"
#include "edition/TargetSDK.h"
#include "net/NetGameRequests.h"
#include "ui/ButtonControl.h"
#include "ui/CheckControl.h"
#include "ui/ComboControl.h"
#include "ui/EditControl.h"
#include "ui/FrameLayerFinder.h"
#include "ui/Label.h"
#include "ui/RootLayer.h"
#include "ui/WndAlert.h"

FRAME_INSTANCE_IMPLEMENT(CWndServiceCenter, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndServiceCenterQuestion, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndServiceCenterQuestionAnswer, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndServiceCenterQuestionAnswerPanel, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndServiceCenterQuestionResult, CFrameLayer)

namespace {

// No handler is passed, so answering the box does nothing more here. OnSend returns straight after
// it, which leaves the form open with the typed text still in place.
void OkBox(const std::string& text) {
    CWndAlert::OpenWindow(text, 1, nullptr, 300, 144, false, true, false, 0);
}

} // namespace

// ---- the entry -----------------------------------------------------------------------------------------

void CWndServiceCenter::OnButtonClick(plat::core::Ref*, int tag) {
    // The table ties each button's id to its handler. A new button needs a row here, or its tap
    // reaches none of the handlers.
    static const TapRow<CWndServiceCenter> kTaps[] = {
        {kArticle, &CWndServiceCenter::OnButton_Article},
        {kWrite, &CWndServiceCenter::OnButton_Write},
        {kList, &CWndServiceCenter::OnButton_List},
    };
    DispatchTap(this, tag, kTaps);
}

void CWndServiceCenter::OnButton_Article() {
    if (CTargetSDK* sdk = CTargetSDK::GetInstance()) sdk->SendPellucineCafeArticleOpen(kCommunityArticle);
}

void CWndServiceCenter::OnButton_Write() {
    // OnDelete removes the form by this same string, so the two must change together.
    OPEN_UIFRAME("CWndServiceCenterQuestion", 0, true, true);
}

void CWndServiceCenter::OnButton_List() {
    OPEN_UIFRAME("CWndServiceCenterQuestionAnswer", 0, true, true);
}

void CWndServiceCenter::OnDelete() {
    if (CRootLayer* root = CRootLayer::PeekInstance()) {
        root->DeleteFrame("CWndServiceCenterQuestion");
        root->DeleteFrame("CWndServiceCenterQuestionAnswer");
    }
}

// ---- the form ------------------------------------------------------------------------------------------

std::string CWndServiceCenterQuestion::GetQuestionDesc(int category) {
    // The text serves twice: it fills the body and, in OnSend, shows whether the player has
    // changed anything. Both uses pass through LocalText, so the comparison is made in the same
    // language as the display.
    switch (category) {
    case 1:
        return LocalText("[공통]\n1)구매일시(결제한 날짜, 시간):\n2)구매한 상품 이름:\n3)문의사항(최대한 자세하게 "
                         "적어주세요):\n4)결제 취소 동의 여부:");
    case 2:
        return LocalText("*오류 메세지 및 오류 발생시의 세부상황을 정확히 알려주세요.\n*오류가 발생하는 재현 방법을 "
                         "알려주시면 원인 파악 및 해결에\n큰 도움이 됩니다.\n\n1)발생일시:\n2)문의사항(최대한 자세하게 "
                         "적어주세요):");
    case 3:
        return LocalText("*게임 플레이 과정에 불편한 점이나 문제상황에 대하여 문의하여 주세요.\n\n1)발생일시:\n2)"
                         "문의사항(최대한 자세하게 적어주세요):");
    case 4:
        return LocalText("*이벤트와 관련된 문의와 기타 건의사항에 대하여 작성하여 주세요.\n\n1)방생일시:\n2)문의사항:");
    default: return std::string();
    }
}

bool CWndServiceCenterQuestion::Initialize(plat::scene::Node* parent, unsigned long flags) {
    const bool built = CFrameLayer::Initialize(parent, flags);
    if (auto* combo = Control<CComboControl>(kCategory)) {
        combo->SetComboTextEx({{1, LocalText("결제 관련")},
                               {2, LocalText("게임 오류")},
                               {3, LocalText("게임 플레이")},
                               {4, LocalText("이벤트/기타")}});
        combo->SetDropType(-1);
        combo->SetFontSize(20);
        combo->SetComboListEx();
        // The first amount follows the combo's own width: a combo 200 wide passes 170. The cast
        // drops any fraction.
        combo->GrowTouchRectWithRect(static_cast<int>(combo->getContentSize().width) - 30, 15, 10, 15);
        combo->SetEventTarget([this](CEvent* event) { OnCategory(event); });
        // Entries are chosen by their keys, which start at 1, so this is the payment category and
        // not the second entry. The body is filled below with the template of the same category.
        combo->SetSelectWithIndexEx(1);
    }
    if (auto* body = Control<CEditControl>(kBody)) body->SetString(GetQuestionDesc(1));
    return built;
}

int CWndServiceCenterQuestion::GetCategory() const {
    auto* combo = Control<CComboControl>(kCategory);
    // Without the combo the category is 1, the one whose template Initialize puts in the body, so
    // the check in OnSend still compares the right text.
    return combo ? combo->GetCurSelectIndex() : 1;
}

void CWndServiceCenterQuestion::OnCategory(CEvent* event) {
    if (!event) return;
    // The event's control id is used as the category: 3 loads the game play template. An id
    // outside 1 to 4 empties the body.
    if (auto* body = Control<CEditControl>(kBody)) body->SetString(GetQuestionDesc(event->GetControlId()));
}

void CWndServiceCenterQuestion::OnButtonClick(plat::core::Ref*, int tag) {
    if (tag == kSend) OnSend();
}

void CWndServiceCenterQuestion::OnSend() {
    auto* title = Control<CEditControl>(kTitle);
    auto* body = Control<CEditControl>(kBody);
    // A missing edit box reads as empty text, so the form is refused and not sent half filled.
    const std::string titleText = title ? title->GetString() : std::string();
    const std::string bodyText = body ? body->GetString() : std::string();
    if (titleText.empty()) return OkBox(LocalText("제목을 입력해 주세요."));
    const int category = GetCategory();
    // The comparison is exact and uses the category chosen now. One character added to the
    // template is enough to pass.
    if (bodyText.empty() || bodyText == GetQuestionDesc(category)) return OkBox(LocalText("내용을 입력해 주세요."));
    // The buffers start zeroed, so without a platform object the request carries empty strings,
    // not leftover memory.
    char device[256] = {0}, app[128] = {0}, os[32] = {0};
    if (CTargetPlatform* platform = CTargetPlatform::GetInstance()) {
        platform->GetDeviceName(device, sizeof(device));
        platform->GetAppVersion(app, sizeof(app));
        std::snprintf(os, sizeof(os), "%d", platform->GetDeviceOSVersion());
    }
    // A missing check box counts as not ticked.
    auto* check = Control<CCheckControl>(kCheck);
    NetGame().SendQuestionInsert(device, os, app, category, titleText.c_str(), bodyText.c_str(),
                                 check && check->GetCheck());
}

// ---- the player's inquiries ----------------------------------------------------------------------------

int CWndServiceCenterQuestionAnswer::GetFrameId() const {
    return 1255;
}

bool CWndServiceCenterQuestionAnswer::Initialize(plat::scene::Node* parent, unsigned long flags) {
    const bool built = CFrameLayer::Initialize(parent, flags);
    NetGame().SendQuestionSelectList(m_nPage);
    // The buttons stay hidden until SetPage brings a real page count; the initial count of 1 is
    // only a default.
    ShowControl(kNext, false);
    ShowControl(kPrevious, false);
    return built;
}

void CWndServiceCenterQuestionAnswer::OnButtonClick(plat::core::Ref*, int tag) {
    static const TapRow<CWndServiceCenterQuestionAnswer> kTaps[] = {
        {kNext, &CWndServiceCenterQuestionAnswer::OnButton_Next},
        {kPrevious, &CWndServiceCenterQuestionAnswer::OnButton_Previous},
    };
    DispatchTap(this, tag, kTaps);
}

void CWndServiceCenterQuestionAnswer::OnButton_Next() {
    // m_nPage does not move here. Two quick taps on page 2 both ask for page 3, and the second
    // does not skip to page 4.
    NetGame().SendQuestionSelectList(m_nPage + 1);
}

void CWndServiceCenterQuestionAnswer::OnButton_Previous() {
    if (m_nPage > 1) NetGame().SendQuestionSelectList(m_nPage - 1);
}

// With 3 pages, page 1 shows only next, page 2 both and page 3 only previous. With a single page
// neither shows. The page stored here is the one the next tap counts from.
void CWndServiceCenterQuestionAnswer::SetPage(int pageCount, int page) {
    m_nPageCount = pageCount;
    m_nPage = page;
    ShowControl(kPrevious, page > 1);
    ShowControl(kNext, page < pageCount);
}

CListControl* CWndServiceCenterQuestionAnswer::GetList() {
    return Control<CListControl>(kList);
}

void CWndServiceCenterQuestionAnswer::MakeList(std::vector<QuestionAnswerInfo>& entries) {
    // Copied before the list control is looked up, so GetEntries is right even when the layout has
    // no list.
    m_vecEntries = entries;
    CListControl* list = GetList();
    if (!list) return;
    list->ClearList();
    list->AddScrollView();
    for (QuestionAnswerInfo& entry : m_vecEntries) {
        CWndServiceCenterQuestionAnswerPanel* row = CWndServiceCenterQuestionAnswerPanel::create();
        if (!row) continue;
        CPanelControl* panel = list->AddPanelFrameEx(row, entry.nId, true);
        // The row is filled through the panel, after it has been added. If the panel holds no
        // frame of this class, the row stays unfilled.
        if (auto* made = panel ? dynamic_cast<CWndServiceCenterQuestionAnswerPanel*>(panel->GetFrameLayer()) : nullptr)
            made->Make(entry);
    }
    list->UpdateList();
}

const char* CWndServiceCenterQuestionAnswer::ButtonText(const QuestionAnswerInfo& entry) {
    // Only state 1 counts as answered. The text is returned untranslated, and the caller passes it
    // through LocalText.
    return entry.nState == 1 ? "답변 확인" : "답변 대기";
}

// ---- a row ---------------------------------------------------------------------------------------------

CWndServiceCenterQuestionAnswerPanel* CWndServiceCenterQuestionAnswerPanel::create() {
    // Gives null when memory runs out instead of throwing; MakeList skips such an entry.
    return new (std::nothrow) CWndServiceCenterQuestionAnswerPanel;
}

std::string CWndServiceCenterQuestionAnswerPanel::DateText(int64_t time) {
    const tm at = local_t(static_cast<long>(static_cast<int32_t>(time)));
    char text[64];
    // tm counts years from 1900 and months from 0: tm_year 117 and tm_mon 2 print as 2017.3. Only
    // the hour and minute are padded to two digits.
    std::snprintf(text, sizeof(text), "%d.%d.%d %02d:%02d", at.tm_year + 1900, at.tm_mon + 1, at.tm_mday, at.tm_hour,
                  at.tm_min);
    return text;
}

void CWndServiceCenterQuestionAnswerPanel::Make(QuestionAnswerInfo& entry) {
    // The row keeps a copy because a later tap reads the state and id from it, whatever has become
    // of the list's entries.
    m_entry = entry;
    SetControlText<CLabelControl>(kDate, DateText(entry.nTime));
    SetControlText<CLabelControl>(kTitle, entry.strTitle);
    if (auto* button = Control<CButtonControl>(kAnswer)) {
        if (CLabel* caption = button->GetLabel())
            caption->setString(LocalText(CWndServiceCenterQuestionAnswer::ButtonText(entry)));
        button->SetEnabled(entry.nState == 1);
    }
}

void CWndServiceCenterQuestionAnswerPanel::OnButtonClick(plat::core::Ref*, int tag) {
    // The state is tested again here, so the request does not depend on the button being disabled.
    if (tag == kAnswer && m_entry.nState == 1) NetGame().SendQuestionSelect(m_entry.nId);
}

// ---- one inquiry ---------------------------------------------------------------------------------------

int CWndServiceCenterQuestionResult::GetFrameId() const {
    return 1264;
}

void CWndServiceCenterQuestionResult::Make(std::string first, std::string second) {
    m_strFirst = std::move(first);
    m_strSecond = std::move(second);
    // The labels are set from the members because the parameters have been moved from. The ids
    // match the row's date and title, but here they hold the two texts.
    SetControlText<CLabelControl>(1371, m_strFirst);
    SetControlText<CLabelControl>(1382, m_strSecond);
}

// ---- Installed by the floor list.
void InstallWndServiceCenter() {
    // Each number repeats what the class's GetFrameId returns; change both together.
    INSTALL_FRAME_WINDOW(CWndServiceCenter, 1227);
    INSTALL_FRAME_WINDOW(CWndServiceCenterQuestion, 1250);
    INSTALL_FRAME_WINDOW(CWndServiceCenterQuestionAnswer, 1255);
    INSTALL_FRAME_WINDOW(CWndServiceCenterQuestionAnswerPanel, 1260);
    INSTALL_FRAME_WINDOW(CWndServiceCenterQuestionResult, 1264);
}
