#include "ui/CheckControl.h"

#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "platform/scene/create.h"
#include "platform/scene/font_definition.h"
#include "platform/scene/menu_item.h"
#include "ui/FactoryControl.h"
#include "ui/ItemMenu.h"
#include "ui/Label.h"
#include "ui/MenuEx.h"
#include "ui/NodeHelper.h"
#include "ui/UIXmlManager.h"

using plat::core::Size;
using plat::core::Vec2;

namespace {
enum { STATE_UNCHECKED = 0, STATE_CHECKED = 1, STATE_DISABLED = 2 };
} // namespace

CCheckControl* CCheckControl::create() {
    return plat::scene::createWith<CCheckControl>([](CCheckControl* box) { return box->init(); });
}

bool CCheckControl::init() {
    return CBaseControl::init();
}

// The shared last step of both ways to build a full box. A null toggle is stored as well, which
// leaves a box whose other methods skip the toggle or return early. The callback holds a plain
// `this`, which works because the toggle lives in a menu owned by this box.
void CCheckControl::TakeToggle(plat::scene::MenuItemToggle* toggle, int tag, CScrollControl* scroll) {
    m_pToggle = toggle;
    m_bChecked = false;
    if (!toggle) return;
    toggle->setSelectedIndex(STATE_UNCHECKED);
    toggle->setTag(tag);
    toggle->setCallback([this](plat::core::Ref* sender) { OnCommand(sender); });
    if (CMenuEx* menu = MakeItemMenu(toggle, scroll)) {
        menu->setPosition(0, 0);
        menu->setAnchorPoint(Vec2(0, 0));
        addChild(menu);
    }
}

void CCheckControl::InitWithProp(CPropWndCtrl* record, CBaseControl* parent, CScrollControl* scroll) {
    if (!record) return;
    CBaseControl::InitWithProp(record, parent);
    m_pParent = parent;
    const Size size(static_cast<float>(record->m_rect.Width()), static_cast<float>(record->m_rect.Height()));
    setContentSize(size);
    plat::scene::MenuItemToggle* toggle =
        CFactoryControl::MakeToggleButtton(parent, *record, record->m_nId, Vec2(0, 0), Vec2(0, 0), size);
    // The toggle gets the record's size whatever its image measures; TouchItem later takes this
    // size for the extra touch item.
    if (toggle) toggle->setContentSize(size);
    TakeToggle(toggle, record->m_nId, scroll);

    plat::scene::FontDefinition font;
    // A record that yields no font gives a box without a caption, and m_pLabel stays null.
    if (FillFontDifinition(record, font)) {
        const std::string text = CUIXmlManager::GetInstance()->GetLangText(record->m_strText);
        if (CLabel* label =
                CFactoryControl::MakeLabel(text, Vec2(0, 0), font.fontName, static_cast<float>(font.fontSize),
                                           font.dimensions, static_cast<int>(font.alignment), 1, true, true)) {
            SetFontStyles(label->GetLabel(), record);
            label->setPosition(ConvertMarginWithProp(label, record));
            // Order 1 draws the caption above the toggle's menu, which TakeToggle added without an
            // order.
            addChild(label, 1);
            m_pLabel = label;
        }
    }
    // Update is empty here; as it is virtual, a derived class gets one pass once the toggle and
    // the caption exist.
    Update(0);
    SetSoundIndex(kClickSound);
}

void CCheckControl::InitRowStandIn(CPropWndCtrl* record, CBaseControl* parent) {
    if (!record) return;
    CBaseControl::InitWithProp(record, parent);
    m_pParent = parent;
    // Without this flag SetCheck would drop the state and GetEnabled would answer false, since
    // both otherwise ask for a toggle.
    m_bRowStandIn = true;
    setContentSize(Size(static_cast<float>(record->m_rect.Width()), static_cast<float>(record->m_rect.Height())));
    setVisible(false);
    SetSoundIndex(kClickSound);
}

void CCheckControl::initOnlyBtn(CBaseControl* parent, const std::string& image, int tag) {
    plat::scene::MenuItemToggle* toggle = CFactoryControl::MakeToggleButtton(
        parent, MakePathWithDir(PrefixPath::gui, image), tag, Vec2(0, 0), Vec2(0, 0), Size(0, 0));
    // The toggle was made with size (0, 0), so the box takes its size from the result. There is no
    // record here to supply size, parent or tag, which is why each is set by hand.
    if (toggle) setContentSize(toggle->getContentSize());
    m_pParent = parent;
    TakeToggle(toggle, tag, nullptr);
    setTag(tag);
    SetSoundIndex(kClickSound);
}

void CCheckControl::OnCommand(plat::core::Ref* sender) {
    // Without a parent to tell, a click changes nothing, not even the stored state.
    if (!m_bEnabled || !m_pToggle || !m_pParent) return;
    // The window's handler may delete the window and this box with it.
    retain();
    // m_bChecked decides and the toggle follows: an unchecked box becomes true and shows index 1,
    // whatever index the toggle had. This comes before the parent's handler, so that GetCheck
    // answers the new state there.
    m_bChecked = !m_bChecked;
    m_pToggle->setSelectedIndex(m_bChecked ? STATE_CHECKED : STATE_UNCHECKED);
    SoundPlay();
    m_pParent->OnCommand(sender);
    release();
}

void CCheckControl::SetCheck(bool checked) {
    if (!m_pToggle && !m_bRowStandIn) return;
    m_bChecked = checked;
    if (m_pToggle) m_pToggle->setSelectedIndex(checked ? STATE_CHECKED : STATE_UNCHECKED);
}

void CCheckControl::SetEnabled(bool enabled) {
    m_bEnabled = enabled;
    if (!m_pToggle) return;
    m_pToggle->setEnabled(enabled);
    m_pToggle->setSelectedIndex(enabled ? STATE_UNCHECKED : STATE_DISABLED);
}

CMenuEx* CCheckControl::GetMenu() const {
    // The menu is looked up from the toggle each time and not kept in a field. The answer is null
    // without a toggle, or when the toggle's parent is not a CMenuEx.
    return m_pToggle ? dynamic_cast<CMenuEx*>(m_pToggle->getParent()) : nullptr;
}

void CCheckControl::setTouchPriority(int priority) {
    if (CMenuEx* menu = GetMenu()) menu->setTouchPriority(priority);
}

int CCheckControl::getTouchPriority() const {
    CMenuEx* menu = GetMenu();
    return menu ? menu->getTouchPriority() : 0;
}

void CCheckControl::SetHapticEffectScale(float scale) {
    if (CMenuEx* menu = GetMenu()) menu->SetHapticEffectScale(scale);
}

float CCheckControl::GetHapticEffectScale() const {
    CMenuEx* menu = GetMenu();
    return menu ? menu->GetHapticEffectScale() : 0;
}

// The item is made once and then reused, so growing the area again adds no second item. Its
// callback is the same OnCommand, so a touch beside the toggle flips the box like a touch on it.
plat::scene::MenuItem* CCheckControl::TouchItem() {
    if (m_pTouchItem) return m_pTouchItem;
    if (!m_pToggle) return nullptr;
    // Tagged like the box: the control id of its record, or the tag a caption-less box was given.
    m_pTouchItem = AddTouchItemBehind(GetMenu(), getTag(), m_pToggle->getContentSize(),
                                      [this](plat::core::Ref* sender) { OnCommand(sender); });
    return m_pTouchItem;
}

void CCheckControl::GrowTouchRectWithRate(float rate) {
    // The leading :: picks the free helper; inside the class the plain name would find this method
    // instead.
    if (plat::scene::MenuItem* item = TouchItem()) ::GrowTouchRectWithRate(item, rate);
}

void CCheckControl::GrowTouchRectWithFRect(float left, float top, float right, float bottom) {
    if (plat::scene::MenuItem* item = TouchItem()) ::GrowTouchRectWithFRect(item, left, top, right, bottom);
}

// Reads the state once, at the call; the caption does not follow later changes until this is
// called again.
void ShowOnOffCaption(CCheckControl* check) {
    if (CLabel* caption = check ? check->GetLabel() : nullptr) caption->setString(check->GetCheck() ? "On" : "Off");
}
