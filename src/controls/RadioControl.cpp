/*
 * Runs a group of toggle buttons of which a touch selects one. Leader and members are the same
 * class: the leader holds the member list, and each member reaches it through m_pOwner. A touch
 * enters at OnCommand, climbs through OnCommandSub to the nearest leader, and there LeadCommand
 * has CheckBtnState set every member's toggle before the leader's own owner hears of it. The
 * selection is stored nowhere else: GetSelectTag reads it back from the toggles.
 */
#include "controls/RadioControl.h"

#include <new>

#include "controls/ScrollMenu.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "platform/scene/create.h"
#include "platform/scene/font_definition.h"
#include "platform/scene/menu_item.h"
#include "ui/Badge.h"
#include "ui/FactoryControl.h"
#include "ui/Label.h"
#include "ui/MenuEx.h"
#include "ui/NodeHelper.h"
#include "ui/RootLayer.h"
#include "ui/UIXmlManager.h"

using plat::core::Size;
using plat::core::Vec2;

RTTI_IMPLEMENT(CRadioControl, CBaseControl, &CRadioControl::CreateObject, nullptr)

namespace {
// Indexes of a toggle's pictures, which also serve as the member's state.
enum { STATE_NORMAL = 0, STATE_SELECTED = 1, STATE_DISABLED = 2 };
// Owner chains longer than this are a broken group: the touch goes nowhere.
constexpr int kMaxOwnerChain = 16;
} // namespace

CRTTI* CRadioControl::CreateObject() {
    return new (std::nothrow) CRadioControl;
}

CRadioControl* CRadioControl::create() {
    return plat::scene::createWith<CRadioControl>([](CRadioControl* radio) { return radio->init(); });
}

bool CRadioControl::init() {
    const bool ok = CBaseControl::init();
    m_pOwner = nullptr;
    return ok;
}

void CRadioControl::onExit() {
    // A member that leaves is no longer one of its leader's.
    if (!m_bGroupLeader)
        if (auto* leader = dynamic_cast<CRadioControl*>(m_pOwner)) std::erase(leader->m_vecRadioGroup, this);
    // Cleared only after the erase, which needs it to find the leader. From here on a touch on a
    // member has no owner to go to.
    m_pOwner = nullptr;
    CBaseControl::onExit();
}

void CRadioControl::InitWithProp(CPropWndCtrl* record, CBaseControl* owner, CScrollControl* scroll) {
    if (!record) return;
    // The control base also builds the record's count badge.
    CBaseControl::InitWithProp(record, owner);
    plat::scene::MenuItemToggle* toggle = CreateToggle(record, this);

    CLabel* label = nullptr;
    plat::scene::FontDefinition font;
    if (FillFontDifinition(record, font))
        label = CFactoryControl::MakeLabel(" ", Vec2(0, 0), font.fontName, static_cast<float>(font.fontSize),
                                           font.dimensions, static_cast<int>(font.alignment), 1, true, true);
    if (label) {
        label->setTag(record->m_nId);
        label->setString(CUIXmlManager::GetInstance()->GetLangText(record->m_strText));
        label->setVisible(record->IsWndStyle(WSTYLE_CAPTION));
        SetFontStyles(label->GetLabel(), record);
        label->setPosition(ConvertMarginWithProp(label, record));
    }

    // An image style without a toggle still gets an empty menu, because SetEnabled and IsEnabled
    // work through the menu.
    m_pMenu = toggle ? CScrollMenu::MakeItemMenu(toggle, scroll) : CMenuEx::create();
    if (m_pMenu) {
        m_pMenu->setTag(record->m_nId);
        m_pMenu->setPosition(Vec2(0, 0));
        m_pMenu->setAnchorPoint(Vec2(0, 0));
        addChild(m_pMenu);
    }
    if (label) addChild(label, 1);
    // The record's badge (made with the control base) shows over the toggle and the caption.
    if (CBadge* badge = GetBadge()) reorderChild(badge, 2);
    m_pOwner = owner;
    // The menu is what holds the toggle, so without a menu the pointer is not kept.
    m_pToggle = m_pMenu ? toggle : nullptr;
    m_pLabel = label;
    SetSoundIndex(kClickSound);
    // This has to follow the assignments above: SetEnabled returns at once without a menu and sets
    // the toggle's picture only through m_pToggle.
    SetEnabled(!record->m_bDisabled);
}

plat::scene::MenuItemToggle* CRadioControl::CreateToggle(CPropWndCtrl* record, CBaseControl* control) {
    if (!record) return nullptr;
    const std::string image = MakePathWithDir(PrefixPath::gui, record->m_strImage);
    // Styles 0 and 1 take the size of the control passed in, or zero without one, while style 5
    // takes the record's content rectangle. Other styles give no toggle, which InitWithProp
    // accepts.
    switch (record->m_nImageStyle) {
    case 0:
    case 1:
        return CFactoryControl::MakeToggleButtton(control, image, record->m_nId, Vec2(0, 0), Vec2(0, 0),
                                                  control ? control->getContentSize() : Size(0, 0));
    case 5: {
        const auto content = record->GetContentRect();
        return CFactoryControl::MakeTabButtton(
            control, image, Vec2(0, 0), record->m_nId, Vec2(0, 0), 6,
            Size(static_cast<float>(content.Width()), static_cast<float>(content.Height())));
    }
    default: return nullptr;
    }
}

void CRadioControl::PushRadioGroup(CRadioControl* member) {
    // Stores the bare pointer and does not set the member's owner; onExit can take the member out
    // again only if its owner is this leader. The order of the calls is the index that
    // SetStringWithIndex uses.
    if (member) m_vecRadioGroup.push_back(member);
}

void CRadioControl::OnCommandBegin(plat::core::Ref*) {
    if (m_pOwner && !g_MultiTouchBlock_MenuEx) TouchEffectBegin();
}

// The toggles are set before the owner is told, so an owner that asks GetSelectTag in its handler
// gets the new selection. A sender that is no node gives -1, which CheckBtnState ignores.
void CRadioControl::LeadCommand(plat::core::Ref* sender) {
    auto* node = dynamic_cast<plat::scene::Node*>(sender);
    CheckBtnState(node ? node->getTag() : -1);
    if (m_pOwner) m_pOwner->OnCommand(sender);
}

void CRadioControl::OnCommand(plat::core::Ref* sender) {
    if (sender)
        if (CRootLayer* root = CRootLayer::PeekInstance()) root->TouchStopTimer(0.01f);
    // The window's handler may close the window and this radio with it.
    retain();
    // A leader handles the touch itself and a member hands it up. A member whose owner is not a
    // radio changes no state, yet the sound and effect below still run.
    if (m_bGroupLeader)
        LeadCommand(sender);
    else if (auto* owner = dynamic_cast<CRadioControl*>(m_pOwner))
        owner->OnCommandSub(sender);
    SoundPlay();
    TouchEffect();
    release();
}

void CRadioControl::OnCommandSub(plat::core::Ref* sender) {
    if (!sender) return;
    CRadioControl* radio = this;
    // Starts at this radio, so a direct owner that leads handles the touch in the first step.
    // Otherwise the climb goes on until a leader is found, an owner is not a radio, or the limit
    // is reached.
    for (int step = 0; radio && step < kMaxOwnerChain; ++step) {
        if (radio->m_bGroupLeader) {
            radio->LeadCommand(sender);
            return;
        }
        radio = dynamic_cast<CRadioControl*>(radio->m_pOwner);
    }
}

void CRadioControl::CheckBtnState(int tag) {
    if (tag == -1) return;
    // The hooks may open pages: the list is copied.
    const std::vector<CRadioControl*> members = m_vecRadioGroup;
    for (CRadioControl* member : members) {
        if (!member || !member->m_pToggle) continue;
        // Disabled members are handled before the tag is compared, so they cannot be selected and
        // their hooks do not run. With tags 11, 12 and 13, where 13 is disabled, a touch on 12
        // leaves 11 normal, 12 selected and 13 disabled. Every other enabled member gets
        // OnDeselectedControl, whether it was selected before or not.
        if (!member->IsEnabled()) {
            member->m_pToggle->setSelectedIndex(STATE_DISABLED);
        } else if (member->getTag() == tag) {
            member->m_pToggle->setSelectedIndex(STATE_SELECTED);
            member->OnSelectedControl();
        } else {
            member->m_pToggle->setSelectedIndex(STATE_NORMAL);
            member->OnDeselectedControl();
        }
    }
}

// Gives the first selected member in list order, or -1 when none is, the same value CheckBtnState
// takes as no tag.
int CRadioControl::GetSelectTag() const {
    for (CRadioControl* member : m_vecRadioGroup)
        if (member && member->m_pToggle && member->m_pToggle->getSelectedIndex() == STATE_SELECTED)
            return member->m_pToggle->getTag();
    return -1;
}

CRadioControl* CRadioControl::GetRadioWithTag(int tag) const {
    for (CRadioControl* member : m_vecRadioGroup)
        if (member && member->getTag() == tag) return member;
    return nullptr;
}

// Sets the first toggle with this tag and leaves the other members as they are, and the owner is
// not told. CheckBtnState is the call that moves a selection from one member to another.
void CRadioControl::SetCheckWithCtrlTag(int tag, bool check) {
    for (CRadioControl* member : m_vecRadioGroup) {
        if (!member || !member->m_pToggle || member->m_pToggle->getTag() != tag) continue;
        member->m_pToggle->setSelectedIndex(check ? STATE_SELECTED : STATE_NORMAL);
        member->OnSelectedControl();
        return;
    }
}

void CRadioControl::SetBtnEnable(int tag, bool enable) {
    if (CRadioControl* member = GetRadioWithTag(tag)) member->SetEnabled(enable);
}

void CRadioControl::SetBtnEnableOff(int tag) {
    if (CRadioControl* member = GetRadioWithTag(tag)) {
        member->SetEnabled(false);
        if (member->m_pToggle) member->m_pToggle->setSelectedIndex(STATE_DISABLED);
    }
}

void CRadioControl::SetBtnVisible(int, bool visible) {
    setVisible(visible);
}

void CRadioControl::SetStringWithIndex(int index, const char* text) {
    // The index is a place in the member list, not a tag; one outside the list is ignored.
    if (index < 0 || index >= static_cast<int>(m_vecRadioGroup.size())) return;
    CRadioControl* member = m_vecRadioGroup[static_cast<size_t>(index)];
    if (member && member->m_pLabel) member->m_pLabel->setString(text ? text : "");
}

void CRadioControl::SetStringWithTag(int tag, const char* text) {
    // Unlike the calls by index, this writes to every member that carries the tag.
    for (CRadioControl* member : m_vecRadioGroup)
        if (member && member->getTag() == tag && member->m_pLabel) member->m_pLabel->setString(text ? text : "");
}

void CRadioControl::SetStringWithColor(int index, const char* text, float size, const plat::core::Color3B& colour) {
    if (index < 0 || index >= static_cast<int>(m_vecRadioGroup.size())) return;
    CRadioControl* member = m_vecRadioGroup[static_cast<size_t>(index)];
    if (!member || !member->m_pLabel) return;
    member->m_pLabel->setString(text ? text : "");
    // The size is enlarged by half and the fraction cut: 15 gives 22.
    member->m_pLabel->setFontSize(static_cast<int>(size * 1.5f));
    member->m_pLabel->setColor(colour);
}

// Moves each member from where it now stands, so calls add up: two calls with 10 move the group by
// 20.
void CRadioControl::SetGroupOffset(int dx, int dy) {
    for (CRadioControl* member : m_vecRadioGroup)
        if (member) member->setPosition(member->getPosition() + Vec2(static_cast<float>(dx), static_cast<float>(dy)));
}

void CRadioControl::SetEnabled(bool enable) {
    if (!m_pMenu) return;
    m_pMenu->setEnabled(enable);
    if (m_pToggle) {
        m_pToggle->setEnabled(enable);
        // Enabling sets the normal picture, so a selected member that is enabled again loses its
        // selection. Select after enabling, not before.
        m_pToggle->setSelectedIndex(enable ? STATE_NORMAL : STATE_DISABLED);
    }
}

bool CRadioControl::IsEnabled() const {
    // A radio without a menu counts as disabled, and CheckBtnState treats it so.
    return m_pMenu && m_pMenu->isEnabled();
}

void CRadioControl::setTouchPriority(int priority) {
    if (m_pMenu) m_pMenu->setTouchPriority(priority);
}

int CRadioControl::getTouchPriority() const {
    return m_pMenu ? m_pMenu->getTouchPriority() : 0;
}

// Made on first use and then kept: a second item of the toggle's size behind it, whose touch area
// can grow while the toggle stays as it is. It carries the record's id, the tag the toggle was
// made with, and calls the same OnCommand, so the group cannot tell the two apart.
plat::scene::MenuItem* CRadioControl::TouchItem() {
    if (m_pTouchItem) return m_pTouchItem;
    if (!m_pToggle) return nullptr;
    m_pTouchItem = AddTouchItemBehind(m_pMenu, Prop().m_nId, m_pToggle->getContentSize(),
                                      [this](plat::core::Ref* sender) { OnCommand(sender); });
    return m_pTouchItem;
}

void CRadioControl::GrowTouchRectWithRate(float rate) {
    // The leading colons pick the free function; without them the name would find this method.
    if (plat::scene::MenuItem* item = TouchItem()) ::GrowTouchRectWithRate(item, rate);
}

void CRadioControl::GrowTouchRectWithFRect(float left, float top, float right, float bottom) {
    if (plat::scene::MenuItem* item = TouchItem()) ::GrowTouchRectWithFRect(item, left, top, right, bottom);
}

// ---- Installed by the floor list.
void InstallRadioControl() {
    INSTALL_RTTI_CLASS(CRadioControl);
}
