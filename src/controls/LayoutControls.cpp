// The controls' makers for the layout's control kinds, registered when its floor is installed.
#include "ui/LayoutControls.h"

#include "controls/LabelControl.h"
#include "controls/ListControl.h"
#include "controls/ProgressBar.h"
#include "controls/RadioControl.h"
#include "controls/ScrollControl.h"
#include "controls/ScrollPage.h"
#include "controls/SlideBar.h"
#include "controls/TabControl.h"
#include "controls/TextBox.h"
#include "ui/PropWnd.h"

using plat::core::Vec2;
using plat::scene::Node;

namespace {

Node* MakeList(CPropWndCtrl* record, CFrameLayer* window, CScrollControl*, const Vec2& position) {
    CListControl* list = CListControl::create();
    if (!list) return nullptr;
    list->setPosition(position);
    // The window goes in as the list's parent here, which makes it the receiver of the list's row
    // touches; the scroll view below is given no parent.
    list->InitWithProp(record, window);
    window->addChild(list);
    return list;
}

Node* MakeScrollView(CPropWndCtrl* record, CFrameLayer* window, CScrollControl*, const Vec2& position) {
    CScrollControl* view = CScrollControl::create();
    if (!view) return nullptr;
    view->InitWithProp(record, nullptr);
    view->setPosition(position);
    window->addChild(view);
    return view;
}

// A radio button (kind 9) or a tab (kind 10): a record that starts a group heads it under the window,
// any other joins the group's head.
template <bool kTab>
void MakeRadio(CPropWndCtrl* record, CFrameLayer* window, CScrollControl* scroll, const Vec2& position,
               CBaseControl*& leader) {
    // The head is carried from record to record through leader. A record that starts a group
    // replaces it, so in the layout the starter has to come before the records that join it.
    auto* head = static_cast<CRadioControl*>(leader);
    CRadioControl* radio = kTab ? CTabControl::create() : CRadioControl::create();
    if (!radio) return;
    radio->InitWithProp(record, record->m_bGroup ? static_cast<CBaseControl*>(window) : head, scroll);
    radio->setPosition(position);
    radio->setAnchorPoint(Vec2(0, 0));
    radio->SetTouchEffectBegin(record->m_nEffectType, record->m_strEffect);
    if (record->m_bGroup) {
        radio->SetGroupLeader(true);
        // The head is entered in its own group as well; the joining buttons are entered through
        // the head, not through themselves.
        radio->PushRadioGroup(radio);
        leader = radio;
    } else {
        head->PushRadioGroup(radio);
    }
    window->addChild(radio);
}

} // namespace

// ---- Installed by the floor list.
void InstallLayoutControls() {
    RegisterLayoutControl(4, &MakeLayoutControlWithProp<CLabelControl>);
    // The list and the scroll view have makers of their own because they hand InitWithProp
    // different parents; the neighbouring kinds share one template maker.
    RegisterLayoutControl(12, &MakeList);
    RegisterLayoutControl(20, &MakeLayoutControlWithProp<CTextBox>);
    RegisterLayoutControl(23, &MakeLayoutControlWithProp<CScrollPage>);
    RegisterLayoutControl(24, &MakeLayoutControlWithProp<CProgressBar>);
    RegisterLayoutControl(25, &MakeLayoutControlWithProp<CSlideBar>);
    RegisterLayoutControl(26, &MakeScrollView);
    // Both kinds run the same body, and the template flag picks only the class created. They are
    // registered as groups because their maker also takes the leader.
    RegisterLayoutGroup(9, &MakeRadio<false>);
    RegisterLayoutGroup(10, &MakeRadio<true>);
}
