/*
 * Shows the buffs of one event category as panels, with a tooltip for the touched buff and a
 * button that leads to the matching window or place. The tab's SetInfo walks the buff map, keeps
 * the displayable buffs of the category and tags each panel with its buff id. That tag ties the
 * parts together: a touch on a panel sends it through the popup to the tooltip, and GetPanel
 * searches by it. The panel's button follows the target in its record and then closes the whole
 * popup.
 */
#include "event/WndEventPopupBuff.h"

#include <new>
#include <string>

#include "controls/LabelControl.h"
#include "controls/ListControl.h"
#include "controls/PanelControl.h"
#include "controls/TabControl.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "core/ServerClock.h"
#include "data/LocalText.h"
#include "data/Script.h"
#include "event/EventBuffMgr.h"
#include "event/WndEventPopup.h"
#include "features/PropEventPopUp.h"
#include "messages/NetGame.h"
#include "platform/scene/sprite.h"
#include "ui/ButtonControl.h"
#include "ui/Event.h"
#include "ui/FactoryControl.h"
#include "ui/FrameLayerFinder.h"
#include "ui/RootLayer.h"

FRAME_INSTANCE_IMPLEMENT(CEventPopupBuffPanel, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CTabEventPopupBuff, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndEventPopupBuffTooltip, CFrameLayer)

namespace {

// The order matters: m_ptMark is filled and read with the same indexes, so mark n must keep its
// place here.
constexpr int kMarks[3] = {CEventPopupBuffPanel::kRunning, CEventPopupBuffPanel::kUpcoming,
                           CEventPopupBuffPanel::kOver};
// Windows whose tabs are pages of their own: the tab is pressed on the page the tab control shows.
constexpr int kTransformWindow = 1387, kPetWindow = 1351;

// The picture "event/NAME.png" in the holder; a missing picture adds nothing.
void ShowPicture(CFrameLayer* frame, int holder, const std::string& name) {
    // An empty name returns before the holder is touched, so its present picture stays. With a
    // name, the old picture is removed first, which keeps repeated calls from stacking sprites.
    plat::scene::Node* node = frame->GetNodeAt(static_cast<unsigned>(holder));
    if (!node || name.empty()) return;
    node->removeAllChildren();
    if (plat::scene::Sprite* sprite = CFactoryControl::MakeSprite(
            MakePathWithDir(PrefixPath::gui, "event/" + name + ".png"), plat::core::Vec2(0, 0), plat::core::Vec2(0, 0)))
        node->addChild(sprite);
}

} // namespace

// ---- a buff -------------------------------------------------------------------------------------------

CEventPopupBuffPanel::~CEventPopupBuffPanel() {
    // Many panels of this class can live at once, so the pointer is cleared only by the one it
    // names.
    if (m_pInstance == this) m_pInstance = nullptr;
}

bool CEventPopupBuffPanel::Initialize(plat::scene::Node* parent, unsigned long flags) {
    const bool built = CFrameLayer::Initialize(parent, flags);
    // The layout positions are saved once, after the base has built the controls. Make computes
    // its shift from these and not from where the marks stand at the time.
    for (int n = 0; n < 3; ++n)
        if (plat::scene::Node* mark = GetNodeAt(static_cast<unsigned>(kMarks[n]))) m_ptMark[n] = mark->getPosition();
    return built;
}

void CEventPopupBuffPanel::Make(const PropEventPopUp& record, int buffId) {
    // Ids are kept in place of pointers, so the button can look up the current buff and record
    // when it is pressed.
    m_nBuffId = buffId;
    m_nRecordId = record.id;
    ShowPicture(this, kPicture, record.icon);
    // All marks go off first, so that at most one shows afterwards, even when the panel is filled
    // again.
    for (int mark : kMarks)
        if (plat::scene::Node* node = GetNodeAt(static_cast<unsigned>(mark))) node->setVisible(false);
    SetControlText<CLabelControl>(kTitle, record.title);
    const CEventBuffMgr* buffs = CEventBuffMgr::GetInstance();
    // A buff the manager no longer knows leaves all three marks hidden, while the title and
    // picture still come from the record.
    if (const CEventBuff* buff = buffs ? buffs->GetInfo(buffId) : nullptr) {
        const long long now = static_cast<long long>(client_t());
        // The start belongs to the event and the end does not. With start 100 and end 200, time 99
        // is upcoming, 100 and 199 are running, and 200 is over.
        const int shown = now < buff->m_nStart ? kUpcoming : now >= buff->m_nEnd ? kOver : kRunning;
        if (plat::scene::Node* node = GetNodeAt(static_cast<unsigned>(shown))) node->setVisible(true);
    }
    // Adding the shift to the saved x makes a second Make land on the same spot; adding it to the
    // current x would push the marks further each time.
    for (int n = 0; n < 3; ++n)
        if (plat::scene::Node* mark = GetNodeAt(static_cast<unsigned>(kMarks[n])))
            mark->setPosition(
                plat::core::Vec2(m_ptMark[n].x + (record.highlight ? kMarkShift : 0), mark->getPosition().y));
    // The button shows only on highlighted records, the same ones whose marks are shifted.
    if (plat::scene::Node* go = GetNodeAt(kGo)) go->setVisible(record.highlight);
}

int CEventPopupBuffPanel::GetShownMark() const {
    // The cast is there because GetNodeAt is called on a const object; the node is only asked
    // whether it is visible. 0 means no mark is shown.
    for (int mark : kMarks)
        if (plat::scene::Node* node = const_cast<CEventPopupBuffPanel*>(this)->GetNodeAt(static_cast<unsigned>(mark));
            node && node->isVisible())
            return mark;
    return 0;
}

bool CEventPopupBuffPanel::OnControlEventHandler(CEvent* event) {
    // The tab's handler can also receive a touch on this button through the list, and it calls the
    // same method.
    if (event && event->GetControlId() == kGo) OnButton_Button1();
    return true;
}

void CEventPopupBuffPanel::OnButton_Button1() {
    const CPropEventPopUp* table = CPropEventPopUp::GetInstance();
    const PropEventPopUp* record = table ? table->GetInfo(m_nRecordId) : nullptr;
    // Without a record there is no target, and the popup stays open.
    if (!record) return;
    const int targetFrame = record->value2, targetTab = record->value3;
    // An empty name means that no window class is known for the target id, which leaves the world
    // point below as the other possible target.
    const std::string name = CFrameLayerFinder::FindClass(targetFrame);
    CRootLayer* root = CRootLayer::PeekInstance();
    if (!name.empty() && root) {
        if (CFrameLayer* window = root->OpenUIFrame(name.c_str(), 0, true, true)) {
            // For these two windows the tab must be chosen on the page inside the tab control, not
            // on the window. If no tab control is found, the code falls back to the window itself.
            CTabControl* tabs =
                (targetFrame == kTransformWindow || targetFrame == kPetWindow) ? window->GetBaseTabControl() : nullptr;
            if (tabs) {
                // A target tab of 0 or less leaves the window on the tab it opened with.
                if (targetTab > 0)
                    if (CFrameLayer* page = tabs->GetFrameLayer()) {
                        // Selecting marks the tab, and the click call runs the page's handler for
                        // it; both are made so that the marking and the content agree.
                        page->SelectTab(targetTab);
                        page->OnButtonClickFunc(targetTab);
                    }
            } else if (targetTab > 0) {
                window->OnButtonClickFunc(targetTab);
                window->SelectTab(targetTab);
            }
        }
    } else if (name.empty() && record->id == 21) {
        // The buff's point in the world: value 1 the world, values 2 and 3 the point.
        const CEventBuffMgr* buffs = CEventBuffMgr::GetInstance();
        // The buff is looked up by its own id, since the point belongs to the buff and not to the
        // record. The values are stored as numbers of another type, so the world is cast to int.
        if (const CEventBuff* buff = buffs ? buffs->GetInfo(m_nBuffId) : nullptr)
            g_NetGame.SendNavTargetWithPoint(static_cast<int>(buff->m_fValue[1]), buff->m_fValue[2], buff->m_fValue[3],
                                             true);
    }
    // Kept as the last step because this panel is part of the popup being closed; nothing after it
    // may use the panel's members. It runs even if no window could be opened.
    if (CWndEventPopup* popup = CWndEventPopup::GetInstance()) popup->Delete();
}

// ---- the tab ------------------------------------------------------------------------------------------

CTabEventPopupBuff::~CTabEventPopupBuff() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

void CTabEventPopupBuff::SetInfo(const PropEventPopUp& category) {
    auto* list = Control<CListControl>(kList);
    if (list) {
        // The old panels go before new ones are added, since the same tab serves every buff
        // category in turn.
        list->ClearList();
        list->SetListType(0);
        list->SetWidthInterval(kGap);
        list->MakeScroll();
        const CEventBuffMgr* buffs = CEventBuffMgr::GetInstance();
        const CPropEventPopUp* table = CPropEventPopUp::GetInstance();
        if (buffs && table)
            for (const auto& entry : buffs->GetEventBuffMap()) {
                // The buff id becomes the panel's tag, and both the tooltip and GetPanel depend on
                // that.
                const int buffId = entry.first;
                const PropEventPopUp* record = table->GetInfo(entry.second.m_nKind);
                // The record is found by the buff's kind, so several buffs can share one record
                // and each still gets a panel. Comparing category numbers, not record ids, gathers
                // the different records of a category on one tab.
                if (!record || !buffs->IsEventDisplay(buffId) || record->category != category.category) continue;
                auto* panel = new (std::nothrow) CEventPopupBuffPanel;
                CPanelControl* row = panel ? list->AddPanelFrameEx(panel, buffId, false) : nullptr;
                if (auto* made = row ? dynamic_cast<CEventPopupBuffPanel*>(row->GetFrameLayer()) : nullptr)
                    made->Make(*record, buffId);
            }
        list->UpdateList();
    }
    // The banner comes from the category record passed in, not from the buffs, so it is set even
    // when no panel was made.
    ShowPicture(this, kBanner, category.picture);
}

bool CTabEventPopupBuff::OnControlEventHandler(CEvent* event) {
    CWndEventPopup* popup = CWndEventPopup::GetInstance();
    // Hiding comes first; the call at the end shows the tooltip again for a touched panel. In the
    // other order the new tooltip would vanish at once.
    if (popup) popup->OffEventTooltip();
    if (!event || event->GetControlId() != kList) return true;
    // A panel's own button is the panel's.
    auto* touched = dynamic_cast<CEventListControl*>(event);
    auto* row = dynamic_cast<CPanelControl*>(event->GetSender());
    auto* panel = row ? dynamic_cast<CEventPopupBuffPanel*>(row->GetFrameLayer()) : nullptr;
    // The list reports the touch with the sub-control that was hit. Without this test, a touch on
    // the button would open the tooltip in place of following the target.
    if (touched && touched->pSubControl && panel && touched->pSubControl->getTag() == CEventPopupBuffPanel::kGo) {
        panel->OnButton_Button1();
        return true;
    }
    if (row && popup) popup->SetEventTooltip(row->getTag());
    return true;
}

CEventPopupBuffPanel* CTabEventPopupBuff::GetPanel(int buffId) const {
    // A buff that is not listed on the tab at present gives null.
    auto* list = Control<CListControl>(kList);
    auto* row = list ? dynamic_cast<CPanelControl*>(list->FindItemAt(buffId)) : nullptr;
    return row ? dynamic_cast<CEventPopupBuffPanel*>(row->GetFrameLayer()) : nullptr;
}

int CTabEventPopupBuff::GetPanelCount() const {
    auto* list = Control<CListControl>(kList);
    return list ? list->GetListItemCount() : 0;
}

// ---- the tooltip --------------------------------------------------------------------------------------

CWndEventPopupBuffTooltip::~CWndEventPopupBuffTooltip() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

void CWndEventPopupBuffTooltip::SetInfo(int buffId) {
    const CEventBuffMgr* buffs = CEventBuffMgr::GetInstance();
    const CEventBuff* buff = buffs ? buffs->GetInfo(buffId) : nullptr;
    // An unknown buff leaves the earlier texts as they are, and the method does not change whether
    // the tooltip is visible.
    if (!buff) return;
    SetControlText<CLabelControl>(kName, buff->m_strName);
    SetControlText<CLabelControl>(kDescription, buff->m_strDesc);
    SetControlText<CLabelControl>(kPeriod,
                                  LocalText("이벤트 기간: %s ~ %s",
                                            CScript::TimeToFullString(static_cast<uint64_t>(buff->m_nStart)).c_str(),
                                            CScript::TimeToFullString(static_cast<uint64_t>(buff->m_nEnd)).c_str()));
    SetControlText<CLabelControl>(kNotice, buff->m_strNotice);
}

bool CWndEventPopupBuffTooltip::OnControlEventHandler(CEvent* event) {
    // Closing only hides the frame, so the popup can show the same tooltip again for the next
    // buff.
    if (event && event->GetControlId() == kClose) setVisible(false);
    return true;
}

// ---- Installed by the floor list.
void InstallWndEventPopupBuff() {
    // The tab and tooltip must be registered before a popup opens, because the popup makes them by
    // class name.
    INSTALL_FRAME_WINDOW(CEventPopupBuffPanel, CEventPopupBuffPanel::kFrameId);
    INSTALL_FRAME_WINDOW(CTabEventPopupBuff, CTabEventPopupBuff::kFrameId);
    INSTALL_FRAME_WINDOW(CWndEventPopupBuffTooltip, CWndEventPopupBuffTooltip::kFrameId);
}
