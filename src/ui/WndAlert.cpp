/*
 * Shows a message box that reports the player's press through one callback. OpenWindow goes
 * through OpenAs, which gets the frame from the root layer, drops the earlier listener, lays out
 * the new message with Make, adds the new listener and then the points. A press arrives in
 * OnButtonClick, which dispatches the event first and decides afterwards whether the box closes.
 * The message counter links the two halves: Make raises it, and OnButtonClick compares it to tell
 * whether the callback put a new message into the same box.
 */
#include "ui/WndAlert.h"

#include <vector>

#include "core/Language.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "core/StringUtil.h"
#include "platform/scene/menu_item.h"
#include "platform/scene/sprite.h"
#include "shell/GuideService.h"
#include "ui/AlignNodes.h"
#include "ui/ButtonControl.h"
#include "ui/CheckControl.h"
#include "ui/Event.h"
#include "ui/FactoryControl.h"
#include "ui/Label.h"
#include "ui/LabelControls.h"
#include "ui/LangManager.h"
#include "ui/RootLayer.h"
#include "ui/UIXmlManager.h"

FRAME_INSTANCE_IMPLEMENT(CWndAlert, CWndPopUp)
FRAME_INSTANCE_IMPLEMENT(CWndAlertCancelGuide, CWndAlert)

using plat::core::Size;
using plat::core::Vec2;

namespace {

// The single event name of the box: OpenAs clears and refills its listener, and every dispatched
// press uses it.
constexpr const char* kEventName = "key";
constexpr const char* kPointBar = "points bar";
constexpr const char* kPointText = "points";
constexpr int kPointFont = 5;
constexpr int kButtonCap = 30;
constexpr int kGuideStepKeptByTheBox = 2; // the guide step kind that a press in the box does not advance

// Null is accepted because a layout record need not hold every button.
void Show(plat::scene::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

} // namespace

CWndAlert* CWndAlert::OpenWindow(const std::string& text, int type, std::function<void(CEvent*)> callback, int, int,
                                 bool check, bool, bool block, int points) {
    return OpenAs("CWndAlert", text, type, std::move(callback), check, block, points);
}

CWndAlertCancelGuide* CWndAlertCancelGuide::OpenWindow(const std::string& text, int type,
                                                       std::function<void(CEvent*)> callback, int, int, bool check,
                                                       bool, bool block, int points) {
    // OpenAs checks only for CWndAlert, so this cast relies on the class name passed here creating
    // a CWndAlertCancelGuide; a null result stays null.
    return static_cast<CWndAlertCancelGuide*>(
        OpenAs("CWndAlertCancelGuide", text, type, std::move(callback), check, block, points));
}

CWndAlert* CWndAlert::OpenAs(const char* className, const std::string& text, int type,
                             std::function<void(CEvent*)> callback, bool check, bool block, int points) {
    CRootLayer* root = CRootLayer::GetInstance();
    auto* box = root ? dynamic_cast<CWndAlert*>(root->OpenUIFrame(className, 0, true, true)) : nullptr;
    if (!box) return nullptr;
    // The earlier message's callback goes without being called.
    box->DeleteEventListner(kEventName);
    box->Make(text, type, check, block);
    box->AddEventListener(kEventName, callback);
    box->ShowPoints(points);
    return box;
}

void CWndAlert::ShowPoints(int points) {
    // A message without points must not show the points of the one before it.
    for (const char* name : {kPointBar, kPointText})
        if (plat::scene::Node* old = getChildByName(name)) old->removeFromParentAndCleanup(true);
    // Zero means a message without points, so the box is left with neither bar nor number.
    if (points == 0) return;
    const Size& box = getContentSize();
    // For a box of 300 by 150 the bar is placed at (90, 30) and the number at (70, 32).
    const Vec2 at(box.width / 3 - 10, box.height / 3 - 20);
    plat::scene::Sprite* bar = CFactoryControl::MakeSprite(
        MakePathWithDir(PrefixPath::gui, "buddy/ui_buddy_pointbar.png"), at, Vec2(0.5f, 0.5f));
    if (bar) addChild(bar, 0, kPointBar);
    const tagFONTDATA* font = CLangManager::GetInstance()->GetCurrentFontData(kPointFont);
    // The number is added at order 1 over the bar's 0, so it draws on top. Both carry the names
    // that the removal loop above looks up at the next message.
    if (CLabel* label = CFactoryControl::MakeLabel(
            NumberToComma(static_cast<unsigned long long>(static_cast<unsigned>(points))), Vec2(at.x - 20, at.y + 2),
            kPointFont, font ? static_cast<float>(font->m_nSize) : 0, Size(150, 30), 2, 1, true, true))
        addChild(label, 1, kPointText);
}

void CWndAlert::Make(const std::string& text, int type, bool check, bool block) {
    CWndPopUp::Make(text, type);
    // Must change for every message, since OnButtonClick recognises a reopened box by this number
    // alone.
    ++m_nMessage;
    plat::scene::Node* ok = GetNodeAt(ALERT_OK);
    plat::scene::Node* cancel = GetNodeAt(ALERT_CANCEL);
    plat::scene::Node* yes = GetNodeAt(ALERT_YES);
    plat::scene::Node* no = GetNodeAt(ALERT_NO);
    // A reused box still has the buttons of its last message, so all four are hidden before the
    // type picks its own. Type 1 shows OK, 2 cancel and OK, 3 no and yes; another type shows none.
    for (plat::scene::Node* button : {ok, cancel, yes, no}) Show(button, false);
    ShowControl(ALERT_CHECK, check);
    ShowControl(ALERT_BLOCK, block);
    GetLabelControls().SetString(TextLabel(), ChangeHangulPostPosition(text, false));

    std::vector<plat::scene::Node*> pair;
    switch (type) {
    case 1:
        Show(ok, true);
        if (ok) CAlignNodes::AlignCenterByHorizontal(this, ok);
        break;
    case 2: pair = {cancel, ok}; break;
    case 3: pair = {no, yes}; break;
    default: break;
    }
    if (!pair.empty() && pair[0] && pair[1]) {
        for (plat::scene::Node* button : pair) Show(button, true);
        CAlignNodes::AlignControlByHorizontalCap(this, pair, kButtonCap, kButtonCap);
    } else if (!pair.empty()) {
        // With one button of the pair absent there is nothing to align, so the one that exists is
        // shown where the layout put it.
        for (plat::scene::Node* button : pair) Show(button, true);
    }
    m_bCloseOnClick = true;
}

void CWndAlert::OnButtonClick(plat::core::Ref* sender, int id) {
    CEvent event(id, sender, 0);
    bool closing = true;
    // The callback may delete the box (it opens another window, say): keep it until this press is done.
    retain();
    // Taken before the dispatch: if it is 4 here and the callback opens another message in this
    // box, the counter reads 5 afterwards and the box stays.
    const unsigned message = m_nMessage;
    switch (id) {
    case ALERT_OK:
    case ALERT_CANCEL:
    case ALERT_YES:
    case ALERT_NO:
        event.SetEventValue(id == ALERT_OK       ? ANSWER_OK
                            : id == ALERT_CANCEL ? ANSWER_CANCEL
                            : id == ALERT_YES    ? ANSWER_YES
                                                 : ANSWER_NO);
        // The callback runs before the OnBnClicked hook, so the hook sees whatever the callback
        // changed.
        DispatchEvent(kEventName, &event);
        if (id == ALERT_OK) OnBnClickedOk();
        if (id == ALERT_CANCEL) OnBnClickedCancel();
        if (id == ALERT_YES) OnBnClickedYes();
        if (id == ALERT_NO) OnBnClickedNo();
        break;
    case ALERT_CHECK:
        // Without a check control m_bCheck keeps its earlier value. Ticking reports 1 or 0 and
        // leaves the box open for the real answer.
        if (auto* check = Control<CCheckControl>(ALERT_CHECK)) m_bCheck = check->GetCheck();
        event.SetEventValue(m_bCheck ? 1 : 0);
        DispatchEvent(kEventName, &event);
        closing = false;
        break;
    case ALERT_BLOCK:
        // Here the hook runs before the callback, the reverse of the answer buttons, and the box
        // then closes as for an answer.
        OnBnClickedBlock();
        DispatchEvent(kEventName, &event);
        break;
    default: closing = false; break;
    }
    if (closing) {
        // A callback that opened the next message in this box keeps it: deleting it now would take the
        // new question away before the player saw it.
        const bool reopened = m_nMessage != message;
        // A cleared m_bCloseOnClick keeps the box open for one press only, as the other branch
        // sets it again.
        if (m_bCloseOnClick && !reopened && IsOpen())
            Delete();
        else
            m_bCloseOnClick = true;
    }
    // May drop the last reference when the box was deleted during the press, so no member may be
    // used after it.
    release();
}

bool CWndAlert::IsOpen() const {
    // The callback may have deleted the box itself.
    CRootLayer* root = CRootLayer::PeekInstance();
    // Compares the pointer and not just the name, because another box of the same class may have
    // taken this one's place.
    return root && root->FindFrame(GetRuntimeClass()->m_lpszClassName) == this;
}

plat::scene::Node* CWndAlert::TextLabel() const {
    return getChildByTag(ALERT_TEXT);
}

std::string CWndAlert::GetText() const {
    std::string text;
    GetLabelControls().GetString(TextLabel(), text);
    return text;
}

void CWndAlert::SetCheckBtnString(const std::string& text) {
    if (auto* check = Control<CCheckControl>(ALERT_CHECK))
        if (CLabel* label = check->GetLabel()) label->setString(text);
}

// Sets the text as given, without the ChangeHangulPostPosition step of Make. The message counter
// stays as it is, so a callback that only changes the text does not keep the box open.
void CWndAlert::SetString(const std::string& text) {
    GetLabelControls().SetString(TextLabel(), text);
}

void CWndAlert::SetAlignLeft() {
    GetLabelControls().SetAlign(TextLabel(), plat::scene::TextHAlignment::LEFT, plat::scene::TextVAlignment::CENTER);
}

void CWndAlert::SetAlertButtonEnabled(int, bool enabled) {
    if (auto* ok = Control<CButtonControl>(ALERT_OK)) ok->SetEnabled(enabled);
}

void CWndAlert::NextGuideControl(const CGuideContent* step, bool force) {
    // Returns even when force is set; a null step still goes to the base class.
    if (step && step->m_nKind == kGuideStepKeptByTheBox) return;
    CFrameLayer::NextGuideControl(step, force);
}

void CWndAlert::MakeFrameBackGroundWithPropFrame(CPropWndFrame* record, bool flag) {
    CFrameLayer::MakeFrameBackGroundWithPropFrame(record, flag, true);
}

// Uses the layout record of frame 1005, the id CWndAlert is installed under, although this class
// is installed under 55. Both boxes therefore share one layout, and a change to that record
// affects both.
CPropWndFrame* CWndAlertCancelGuide::GetPropFromXML() {
    return CUIXmlManager::GetInstance()->GetPropXML(1005);
}

// ---- Installed by the floor list.
void InstallWndAlert() {
    INSTALL_FRAME_WINDOW(CWndAlert, 1005);
    INSTALL_FRAME_WINDOW(CWndAlertCancelGuide, 55);
}
