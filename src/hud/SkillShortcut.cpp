/*
 * Runs the skill panel of the field HUD: it builds the slots, rage gauges and message balloons,
 * and turns clicks into skill or item use. What a slot holds is read from CShortcutManager, so
 * MakeShortcut can drop the node tree and build it again. A click goes from OnButtonClick to
 * UseShortcut, which calls CItemExecuter or reserves the skill while the player cannot act.
 * OnUpdate drives the cool-time overlays, the automatic quick items and the combo label. CHitCombo
 * and CDamageCombo hold the rage for slots 10 and 11, and CSkillPanelRelay carries outside events
 * to the panel.
 */
#include "hud/SkillShortcut.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "combat/AIAutoHunt.h"
#include "combat/CoolTime.h"
#include "combat/ReservedTrigger.h"
#include "combat/Shortcut.h"
#include "controls/ScrollControl.h"
#include "controls/ScrollPage.h"
#include "core/Ar.h"
#include "core/Language.h"
#include "core/LogText.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "core/ServerClock.h"
#include "core/Singleton.h"
#include "core/Utf8.h"
#include "data/ContentsOpenMgr.h"
#include "data/LocalText.h"
#include "data/PropBlockWnd.h"
#include "data/PropItem.h"
#include "data/PropMover.h"
#include "data/PropQuickSetting.h"
#include "features/PropBibleWar.h"
#include "hud/HudInstance.h"
#include "hud/HudWindows.h"
#include "hud/PetLooting.h"
#include "hud/SkillShortcutPictures.h"
#include "hud/TargetStatusBar.h"
#include "hud/WndRightPotionPane.h"
#include "item/Bag.h"
#include "item/Container.h"
#include "item/Item.h"
#include "itemuse/ItemExecuter.h"
#include "itemuse/NetMsgItem.h"
#include "net/ChatService.h"
#include "platform/scene/actions.h"
#include "platform/scene/clipping_node.h"
#include "platform/scene/draw_node.h"
#include "platform/scene/menu_item.h"
#include "platform/scene/progress_timer.h"
#include "platform/scene/sprite.h"
#include "render/AniSpritePack.h"
#include "shell/GameConfig.h"
#include "shell/Resolution.h"
#include "ui/ButtonControl.h"
#include "ui/ColorDefs.h"
#include "ui/FactoryControl.h"
#include "ui/Label.h"
#include "ui/MenuEx.h"
#include "ui/NodeHelper.h"
#include "ui/RootLayer.h"
#include "ui/ScrollViewEx.h"
#include "world/Action.h"
#include "world/Buff.h"
#include "world/Ctrl2D.h"
#include "world/HudEvents.h"
#include "world/LoginRecordBlocks.h"
#include "world/MoverCommand.h"
#include "world/Skill.h"
#include "world/User.h"
#include "world/User2D.h"
#include "world/UserAddInfo.h"
#include "world/World.h"
#include "world/Zone2D.h"
#include "world/ZoneLayer2D.h"

using plat::core::Color3B;
using plat::core::Size;
using plat::core::Vec2;
using plat::scene::MenuItemImage;
using plat::scene::Node;
using plat::scene::Sprite;

CSkillShortcut* CSkillShortcut::m_pInstance = nullptr;
CHitCombo* CHitCombo::m_pInstance = nullptr;
CDamageCombo* CDamageCombo::m_pInstance = nullptr;

RTTI_IMPLEMENT(CSkillShortcut, CFrameLayer, &CSkillShortcut::CreateObject, &CSkillShortcut::ClearInstance)

namespace {

constexpr const char* kSlotBack = "main_ui/right/mainui_right_quick_skill_button2_00.png";
constexpr const char* kSlotFrame = "main_ui/right/mainui_right_quick_skill_button2_01.png";
constexpr const char* kSlotFramePressed = "main_ui/right/mainui_right_quick_skill_button2_02.png";
constexpr const char* kSpecialFrame = "main_ui/right/mainui_right_sp_skill_button00.png";
constexpr const char* kSpecialFramePressed = "main_ui/right/mainui_right_sp_skill_button01.png";
constexpr const char* kPageLeft = "main_ui/right/ui_skill_swap_left.png";
constexpr const char* kPageRight = "main_ui/right/ui_skill_swap_right.png";
// The width of one strip page. Four slots at a step of 82 take 328, so slot 4, at x = 5 + 328 =
// 333, starts 2 inside the second page.
constexpr float kStripPage = 331;
const Color3B kWhite(255, 255, 255);
const Color3B kPressed(150, 150, 150);
const Color3B kGrey(120, 120, 120);

using skillbar::Gui;
using skillbar::ItemIcon;
using skillbar::Picture;
using skillbar::SkillIcon;

// An index of 0 or less gives null without a lookup. The panel leans on this: a slot emptied by
// DeleteShortcutSkillBtn holds item 0 and so draws as empty.
PropItem* ItemProp(int index) {
    CPropItem* items = CPropItem::GetInstance();
    return items && index > 0 ? items->GetPropItem(index) : nullptr;
}

// A null button and missing state images are passed over, because slot buttons that could not be
// made stay null in the icon array.
void Tint(MenuItemImage* button, const Color3B& normal, const Color3B& selected, const Color3B& disabled) {
    if (!button) return;
    if (Node* n = button->getNormalImage()) n->setColor(normal);
    if (Node* s = button->getSelectedImage()) s->setColor(selected);
    if (Node* d = button->getDisabledImage()) d->setColor(disabled);
}

// Fade in over half the time, out over the other half, then away.
plat::scene::Action* BalloonLife(float seconds) {
    // For a balloon of 3 seconds this is 1.5 seconds in and 1.5 seconds out. The node must start
    // at opacity 0, as MessageBalloon sets it, or the first half would show no fade.
    return plat::scene::Sequence::create(
        plat::scene::FadeTo::create(seconds / 2, 255), plat::scene::FadeOut::create(seconds / 2),
        plat::scene::CallFuncN::create([](Node* node) { CSkillShortcut::ProcessOver(node); }), nullptr);
}

} // namespace

// ---- life ---------------------------------------------------------------------------------------------

CRTTI* CSkillShortcut::CreateObject() {
    return new (std::nothrow) CSkillShortcut;
}

CSkillShortcut* CSkillShortcut::create() {
    CSkillShortcut* panel = CreateHudInstance<CSkillShortcut>();
    if (!panel) return nullptr;
    // The field runs the panel's update every third frame, at most every 0.09 s.
    CZoneLayer2D::SetDelayTarget(1, {"CSkillShortcut::GetInstance()->OnUpdate",
                                     [] { return static_cast<void*>(m_pInstance); },
                                     [](float dt) {
                                         // The instance pointer is read again on each call instead
                                         // of being captured, so a tick that comes while there is
                                         // no panel does nothing.
                                         if (CSkillShortcut* instance = m_pInstance) instance->OnUpdate(dt);
                                     }});
    return panel;
}

// No slots are made here. A false result makes CreateHudInstance delete the panel, and the HUD
// layer calls MakeShortcut once the panel has been added to it.
bool CSkillShortcut::init() {
    if (!CFrameLayer::init()) return false;
    SetFrameId(kFrameId);
    setVisible(true);
    return true;
}

// ---- building -----------------------------------------------------------------------------------------

void CSkillShortcut::ForgetNodes() {
    m_pBackMenu = m_pMainMenu = nullptr;
    m_pSideBalloon = m_pCenterBalloon = nullptr;
    m_pScroll = nullptr;
    m_pComboLabel = nullptr;
    // The rebuilt label starts hidden, which matches a shown count of 0. A combo still running
    // then differs from it, and the next UpdateComboCounter shows it again.
    m_nShownCombo = 0;
    std::fill(std::begin(m_pIcon), std::end(m_pIcon), nullptr);
    std::fill(std::begin(m_pFrame), std::end(m_pFrame), nullptr);
    std::fill(std::begin(m_pItemIcon), std::end(m_pItemIcon), nullptr);
    std::fill(std::begin(m_pItemFrame), std::end(m_pItemFrame), nullptr);
    std::fill(std::begin(m_pItemBack), std::end(m_pItemBack), nullptr);
    m_rage[0] = m_rage[1] = RageGauge();
    m_pPotionPane = nullptr;
    ForgetHoldNodes();
}

// Throws the whole panel away and builds it from the current shortcuts, both at the start and when
// the relay reports that shortcuts were read. The order matters: the slot methods add their
// buttons to the main menu, and MakeRageGuage hangs its gauges on the frames that MakeSkillSlots
// made.
void CSkillShortcut::MakeShortcut() {
    // Every pointer into the old tree goes with it.
    ForgetNodes();
    removeAllChildrenWithCleanup(true);
    ++m_nBuildCount;
    const Vec2 rb = g_hudResolution.GetRightBottom();
    m_pBackMenu = CMenuEx::create();
    m_pMainMenu = CMenuEx::create();
    m_pSideBalloon = Node::create();
    m_pCenterBalloon = Node::create();
    // If one of the four is missing, nothing more is built and the pointers go back to null. The
    // slot updates then return at their test for a null icon or frame.
    if (!m_pBackMenu || !m_pMainMenu || !m_pSideBalloon || !m_pCenterBalloon) {
        CLogText::LogMobile(plat::core::kDebug, "skill bar: the panel's menus cannot be made");
        ForgetNodes();
        return;
    }
    m_pBackMenu->setPosition(0, 0);
    m_pBackMenu->setAnchorPoint(Vec2(0, 0));
    addChild(m_pBackMenu);
    // The panel's background swallows its touches.
    for (const auto& [size, at] :
         {std::pair{Size(190, 90), Vec2(rb.x - 190, 90)}, std::pair{Size(350, 90), Vec2(rb.x - 350, 0)}})
        if (plat::scene::MenuItem* area = MakeTouchBtn(this, size, false, at, Vec2(0, 0), 0, -3, Color3B(0, 0, 0)))
            m_pBackMenu->addChild(area);
    m_pMainMenu->setPosition(0, 0);
    m_pMainMenu->setAnchorPoint(Vec2(0, 0));
    addChild(m_pMainMenu, 1);
    m_pSideBalloon->setPosition(-170, -20);
    m_pCenterBalloon->setPosition(0, 0);
    addChild(m_pSideBalloon);
    addChild(m_pCenterBalloon);

    MakeSkillSlots();
    MakeItemShortcut();
    MakeCommonPotionShortcut();
    // The combo counter over the strip, shown while hits keep coming.
    if ((m_pComboLabel = CFactoryControl::MakeLabel("", Vec2(rb.x - 181, 120), 1, 26, Vec2(0.5f, 0), false, false))) {
        m_pComboLabel->enableOutline(plat::core::Color4B(80, 40, 0, 255), 2);
        m_pComboLabel->setColor(Color3B(255, 210, 60));
        m_pComboLabel->setVisible(false);
        addChild(m_pComboLabel, 3);
    }
    // Tints the icons by cost and level, so it has to follow the making of the slots.
    OnSkillEnableCheck();
    MakeRageGuage();
    // MakeRageGuage has just drawn both gauges at 0. The stores are separate from the node tree,
    // so these calls put back the rage they still hold: 0 is the hit gauge, 1 the damage gauge.
    CHitCombo::GetInstance()->UpdateGauage(0);
    CDamageCombo::GetInstance()->UpdateGauage(1);
}

// Two coordinate systems are in use. Slots 0 to 7 are placed inside the scrolling strip, 82 apart,
// so slot 5 is at x = 5 + 410 = 415 on the second page. Slots 8 to 11 are placed on the panel from
// the right bottom corner, and read from left to right as 10, 11, 8, 9. Another number gives the
// origin.
Vec2 CSkillShortcut::SlotPosition(int slot) const {
    const Vec2 rb = g_hudResolution.GetRightBottom();
    if (slot >= 0 && slot < 8) return Vec2(5.0f + 82.0f * static_cast<float>(slot), 5);
    switch (slot) {
    case 8: return Vec2(rb.x - 179, rb.y + 106);
    case 9: return Vec2(rb.x - 97, rb.y + 106);
    case 10: return Vec2(rb.x - 343, rb.y + 106);
    case 11: return Vec2(rb.x - 261, rb.y + 106);
    default: return Vec2(0, 0);
    }
}

// A learnt skill is looked up in the player's active skills and gives its current record, while a
// skill index names a record directly. An item shortcut, a skill the player lacks or a missing
// player gives null, which callers take as an empty slot.
PropItem* CSkillShortcut::SlotSkillProp(const CShortcut& shortcut) const {
    CUser2D* player = CUser2D::GetActiveUser();
    if (shortcut.m_nType == CShortcut::SHORTCUT_SKILL && player) {
        CSkill* skill = player->GetSkill()->GetActiveSkill(shortcut.m_nValue);
        return skill ? skill->GetCurrentProp() : nullptr;
    }
    if (shortcut.m_nType == CShortcut::SHORTCUT_SKILL_INDEX) return ItemProp(shortcut.m_nValue);
    return nullptr;
}

// Spares OnUpdate a record lookup per slot on each run. Learnt skills bypass the kept value,
// because their current record depends on the player's skill and can change while the shortcut
// stays the same. Item slots accept nothing but item shortcuts.
PropItem* CSkillShortcut::KeptSlotProp(int slot, const CShortcut& shortcut) {
    if (slot < 0 || slot >= kFirstItemSlot + kItemSlots) return nullptr;
    const bool item = slot >= kFirstItemSlot;
    if (!item && shortcut.m_nType != CShortcut::SHORTCUT_SKILL_INDEX) return SlotSkillProp(shortcut);
    if (item && shortcut.m_nType != CShortcut::SHORTCUT_ITEM) return nullptr;
    KeptProp& kept = m_aKeptProps[slot];
    // The records' generation is part of the key, so a kept pointer is looked up again once that
    // number changes. A lookup that found nothing is kept as well and is not repeated until the
    // key changes.
    const unsigned generation = CPropCtrl::GetRecordsGeneration();
    if (kept.type != shortcut.m_nType || kept.value != shortcut.m_nValue || kept.generation != generation)
        kept = {shortcut.m_nType, shortcut.m_nValue, generation, ItemProp(shortcut.m_nValue)};
    return kept.prop;
}

// Gives a slot two buttons with the same click code, the icon and the frame over it, so a touch on
// either one uses the slot.
void CSkillShortcut::MakeSkillSlots() {
    const Vec2 rb = g_hudResolution.GetRightBottom();
    m_pScroll = CFactoryControl::MakeScrollControl(Vec2(rb.x - 347, 10), Size(2 * kStripPage, 80), Size(kStripPage, 80),
                                                   CScrollControl::kDirectionHorizontal, false, false,
                                                   plat::core::Color4B(255, 255, 255, 1));
    if (m_pScroll) {
        m_pScroll->CreateScrollMenu();
        // Two pages of four: the arrows beside the strip step between them; the page bar stays hidden.
        m_pScroll->ScrollPageEnable(true, true);
        if (CScrollPage* pages = m_pScroll->GetScrollPage()) {
            pages->setPositionY(-25);
            pages->CreateArrowLeftRight(kPageLeft, kPageRight, -23, -10);
            pages->SetBarVisible(false);
        }
        addChild(m_pScroll, 2);
    }
    CShortcutManager* shortcuts = CShortcutManager::GetInstance();
    CUser2D* player = CUser2D::GetActiveUser();
    for (int slot = 0; slot < kSlotCount; ++slot) {
        // Without a shortcut manager a default shortcut stands in, and the buttons are still
        // built.
        const CShortcut shortcut = shortcuts ? *shortcuts->GetAt(slot) : CShortcut();
        const Vec2 at = SlotPosition(slot);
        const bool strip = slot < 8;
        if (strip && m_pScroll && m_pScroll->GetLayer())
            if (Sprite* back = CFactoryControl::MakeSprite(Gui(kSlotBack), at - Vec2(5, 5), Vec2(0, 0)))
                m_pScroll->GetLayer()->addChild(back, -1);
        // The icon: a skill's or an item's picture, or an empty, hidden button.
        std::string picture;
        // intoMain chooses between the fixed main menu and the scrolling strip. An empty slot
        // keeps the choice its number gives; a filled one goes by the type of its shortcut.
        bool intoMain = !strip, shown = true, itemIcon = false;
        if (shortcut.m_nType == CShortcut::SHORTCUT_SKILL_INDEX && ItemProp(shortcut.m_nValue)) {
            picture = SkillIcon(shortcut.m_nValue);
            intoMain = true;
        } else if (shortcut.m_nType == CShortcut::SHORTCUT_ITEM && ItemProp(shortcut.m_nValue)) {
            picture = ItemIcon(shortcut.m_nValue);
            intoMain = true, itemIcon = true;
        } else if (shortcut.m_nType == CShortcut::SHORTCUT_SKILL && player &&
                   player->GetSkill()->GetActiveSkill(shortcut.m_nValue)) {
            CSkill* skill = player->GetSkill()->GetActiveSkill(shortcut.m_nValue);
            PropItem* prop = skill->GetCurrentProp();
            picture = SkillIcon(prop ? prop->index : 0);
            intoMain = false;
        } else {
            // An empty slot still gets a button, transparent and hidden, so that RedrawIcon can
            // fill it later without building the panel again.
            picture = SkillIcon(-1);
            shown = false;
        }
        MenuItemImage* icon = CFactoryControl::MakeButton(this, Picture(picture), Picture(picture), Picture(picture),
                                                          at, kClickCodeBase + slot, Vec2(0, 0));
        if (icon) {
            if (Node* disabled = icon->getDisabledImage()) disabled->setColor(kGrey);
            if (itemIcon) {
                // Item pictures are drawn at five sixths of their size: one 96 wide comes out
                // about 80 wide.
                icon->setScale(0.8333f);
                if (slot >= 10)
                    if (Node* normal = icon->getNormalImage()) normal->setColor(kGrey);
            }
            if (!shown) {
                icon->setOpacity(0);
                icon->setVisible(false);
            }
            if (intoMain)
                m_pMainMenu->addChild(icon);
            else if (m_pScroll)
                m_pScroll->AddScrollMenuItem(icon, 0, kClickCodeBase + slot);
        }
        m_pIcon[slot] = icon;
        // The frame over it.
        const bool special = slot == 8 || slot == 9;
        // The frame lies 5 further left and 5 lower than the icon, which leaves a border around
        // it. Slots 8 and 9 use their own pictures and pass an empty name for the disabled one.
        MenuItemImage* frame = CFactoryControl::MakeButton(
            this, Gui(special ? kSpecialFrame : kSlotFrame), Gui(special ? kSpecialFramePressed : kSlotFramePressed),
            special ? std::string() : Gui(kSlotFrame), at - Vec2(5, 5), kClickCodeBase + slot, Vec2(0, 0));
        m_pFrame[slot] = frame;
        if (!frame) continue;
        if (strip) {
            if (m_pScroll) m_pScroll->AddScrollMenuItem(frame, 0, kClickCodeBase + slot);
            // The mark is a child of the frame and is looked up through m_pFrame, so this has to
            // come after the frame was stored above. A hidden icon gets no mark.
            if (icon && icon->isVisible()) UpdateShortcutSkillAutoCheck(slot);
        } else {
            m_pMainMenu->addChild(frame, 1);
        }
    }
}

// Skill slots count from 0 and item slots from kFirstItemSlot, so the item array is indexed with
// the difference. A number outside both ranges gives null.
MenuItemImage* CSkillShortcut::GetIconButton(int slot) const {
    if (slot >= 0 && slot < kSlotCount) return m_pIcon[slot];
    if (slot >= kFirstItemSlot && slot < kFirstItemSlot + kItemSlots) return m_pItemIcon[slot - kFirstItemSlot];
    return nullptr;
}

MenuItemImage* CSkillShortcut::GetFrameButton(int slot) const {
    if (slot >= 0 && slot < kSlotCount) return m_pFrame[slot];
    if (slot >= kFirstItemSlot && slot < kFirstItemSlot + kItemSlots) return m_pItemFrame[slot - kFirstItemSlot];
    return nullptr;
}

// Brings one skill slot up to date in place after its shortcut changed, keeping the button and its
// click code.
void CSkillShortcut::UpdateShortcutSkillBtn(int slot) {
    if (slot < 0 || slot >= kSlotCount) return;
    MenuItemImage* icon = m_pIcon[slot];
    CShortcutManager* shortcuts = CShortcutManager::GetInstance();
    if (!icon || !shortcuts) return;
    const CShortcut& shortcut = *shortcuts->GetAt(slot);
    const PropItem* prop = SlotSkillProp(shortcut);
    // A skill index shortcut shows its own value, a learnt skill the index of its current record.
    // The final 0 is never drawn, since without a record the picture name is empty and RedrawIcon
    // hides the icon.
    const int index = prop && shortcut.m_nType == CShortcut::SHORTCUT_SKILL_INDEX ? shortcut.m_nValue
                      : prop                                                      ? prop->index
                                                                                  : 0;
    RedrawIcon(icon, prop ? SkillIcon(index) : std::string());
    UpdateShortcutSkillAutoCheck(slot);
}

// Takes the shortcut's number, not the place in the array: kFirstItemSlot + 2 redraws
// m_pItemIcon[2].
void CSkillShortcut::UpdateShortcutItemBtn(int slot) {
    if (slot < kFirstItemSlot || slot >= kFirstItemSlot + kItemSlots) return;
    MenuItemImage* icon = m_pItemIcon[slot - kFirstItemSlot];
    CShortcutManager* shortcuts = CShortcutManager::GetInstance();
    if (!icon || !shortcuts) return;
    const CShortcut& shortcut = *shortcuts->GetAt(slot);
    const bool item = shortcut.m_nType == CShortcut::SHORTCUT_ITEM && ItemProp(shortcut.m_nValue);
    RedrawIcon(icon, item ? ItemIcon(shortcut.m_nValue) : std::string());
    UpdateShortcutSkillAutoCheck(slot);
}

// Hides the icon first, so that an empty picture name simply leaves the slot blank. Otherwise the
// textures are exchanged inside the existing button, which keeps its place, its code and its
// children, such as an item's count label.
void CSkillShortcut::RedrawIcon(MenuItemImage* icon, const std::string& picture) {
    icon->setVisible(false);
    icon->setOpacity(0);
    if (picture.empty()) return;
    // Every state shows the new icon: a pressed or disabled slot too.
    if (Sprite* loaded = Picture(picture)) {
        for (Node* state : {icon->getNormalImage(), icon->getSelectedImage(), icon->getDisabledImage()})
            if (auto* sprite = dynamic_cast<Sprite*>(state))
                sprite->setTexture(loaded->getTexture()), sprite->setTextureRect(loaded->getTextureRect());
    }
    Tint(icon, kWhite, kPressed, kGrey);
    icon->setOpacity(255);
    icon->setVisible(true);
}

// The mark is found by its tag on the frame, so no pointer to it has to be kept and a repeated
// call adds no second one. Slots outside the skill range have no frame here and are ignored.
void CSkillShortcut::UpdateShortcutSkillAutoCheck(int slot) {
    MenuItemImage* frame = slot >= 0 && slot < kSlotCount ? m_pFrame[slot] : nullptr;
    CShortcutManager* shortcuts = CShortcutManager::GetInstance();
    if (!frame || !shortcuts) return;
    Node* mark = frame->getChildByTag(kAutoHuntMarkTag);
    if (shortcuts->GetAutoHuntCheck(slot)) {
        if (mark) return;
        if (Sprite* sprite = CFactoryControl::MakeSprite(Gui("skill/skill_hud_image.png"),
                                                         Vec2(frame->getContentSize().width / 2, 0), Vec2(0.5f, 0)))
            frame->addChild(sprite, 0, kAutoHuntMarkTag);
    } else if (mark) {
        mark->removeFromParentAndCleanup(true);
    }
}

// Darkens learnt skills that the player cannot pay for or whose level is not reached. The button
// stays enabled, so a click still goes on to UseShortcut. Slots with other shortcut types keep
// their tint.
void CSkillShortcut::OnSkillEnableCheck() {
    CUser2D* player = CUser2D::GetActiveUser();
    CShortcutManager* shortcuts = CShortcutManager::GetInstance();
    if (!player || !shortcuts || player->GetSkill()->GetActiveLength() == 0) return;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const CShortcut& shortcut = *shortcuts->GetAt(slot);
        if (shortcut.m_nType != CShortcut::SHORTCUT_SKILL) continue;
        CSkill* skill = player->GetSkill()->GetActiveSkill(shortcut.m_nValue);
        if (!skill) continue;
        // Race 1 pays from MP and the other races from HP. With a cost of 50, a player of race 1
        // with 49 MP sees the icon dark, and with 50 MP sees it bright.
        const double have = player->GetAttr()->GetValue(player->GetRace() == 1 ? ATTR_MP : ATTR_HP);
        const bool cost = static_cast<float>(skill->GetRquireMP()) <= static_cast<float>(have);
        const PropItem* prop = skill->GetCurrentProp();
        const bool level = prop && player->GetLevel() >= prop->reqLevel;
        if (cost && level)
            Tint(m_pIcon[slot], kWhite, kPressed, kGrey);
        else
            Tint(m_pIcon[slot], kPressed, kPressed, kGrey);
    }
}

// Puts a skill into a slot and then brings the rest of the panel in line: cool time, icon, the
// same skill in other slots, and the race slots. If the manager refuses the change, none of that
// happens.
void CSkillShortcut::SkillRegister(int slot, int index, int kind) {
    if (slot < 0) return;
    CShortcutManager* shortcuts = CShortcutManager::GetInstance();
    if (!shortcuts) return;
    CShortcut shortcut;
    shortcut.m_nType = kind;
    shortcut.m_nValue = index;
    // The removal (331), the change and the put (330), as the manager sends them.
    if (!shortcuts->SetAt(slot, shortcut)) return;
    if (PropItem* prop = SlotSkillProp(shortcut)) SetCollTimer(slot, prop->itemKind2, prop->coolTime);
    UpdateShortcutSkillBtn(slot);
    // Runs after the new slot is filled and is told its number, because that slot now matches the
    // search too and must be spared.
    SameSkillShortDelete(slot, index, kind);
    UpdateRaceSkill();
}

// Keeps a skill in one slot at a time. Both value and kind must match, since the same number can
// mean an active skill in one kind and a record index in another.
void CSkillShortcut::SameSkillShortDelete(int slot, int index, int kind) {
    CShortcutManager* shortcuts = CShortcutManager::GetInstance();
    if (!shortcuts) return;
    for (int other = 0; other < kSlotCount; ++other) {
        if (other == slot) continue;
        const CShortcut& held = *shortcuts->GetAt(other);
        if (held.m_nValue == index && held.m_nType == kind) DeleteShortcutSkillBtn(other);
    }
}

void CSkillShortcut::DeleteShortcutSkillBtn(int slot) {
    CShortcutManager* shortcuts = CShortcutManager::GetInstance();
    if (!shortcuts) return;
    // Item prop 0 does not exist: the slot shows empty.
    shortcuts->RemoveAt(slot, CShortcut{CShortcut::SHORTCUT_ITEM, 0, 0, ""});
    UpdateShortcutSkillBtn(slot);
}

// Starts a group's timer at no more than 10 seconds and never shortens one that is running. A
// skill with a cool time of 30 gets 10: with 4 seconds left the timer goes up to 10, with 12 left
// it stays at 12 and the overlay is not touched.
void CSkillShortcut::SetCollTimer(int slot, int group, double seconds) {
    CCoolTime* cool = CCoolTime::GetInstance();
    if (!cool) return;
    seconds = std::min(seconds, 10.0);
    if (seconds > cool->GetRemainingTime(group)) {
        cool->SetTimer(group, static_cast<float>(seconds));
        SetCollTimerRefresh(slot);
    }
}

// Takes off the overlay and leaves the timer as it is. The overlay is a child of the icon and is
// found by its tag.
void CSkillShortcut::SetCollTimerRefresh(int slot) {
    if (slot < 0 || slot >= kSlotCount || !m_pIcon[slot]) return;
    if (Node* overlay = m_pIcon[slot]->getChildByTag(kCoolTimeTag)) overlay->removeFromParentAndCleanup(true);
}

// Reached through the relay when the player dies. The overlays are taken off the skill slots; the
// item slots are not visited.
void CSkillShortcut::ClearCoolTimeAll() {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (CCoolTime* cool = CCoolTime::GetInstance()) cool->ClearAllTimer();
        SetCollTimerRefresh(slot);
    }
}

// Plays the click animation over the centre of a slot. It is a child of the panel, not of the
// button, so the position of a strip icon has to be converted from strip to panel coordinates.
void CSkillShortcut::CreateSkillClickImg(Node* button) {
    if (!button) return;
    CAniSpritePack* click =
        CFactoryControl::MakeAniSpritePack(Gui("anisprite/c_skill_icon_click.bin"), 0, true, true, false);
    if (!click) return;
    const Size half(button->getContentSize().width / 2, button->getContentSize().height / 2);
    Vec2 at = button->getPosition() + Vec2(half.width, half.height);
    // Height tells the two groups apart: strip icons sit at y = 5, while the fixed ones are placed
    // 106 above the bottom.
    if (button->getPositionY() < 10) {
        // On the strip: only on the page shown, while it is not dragged.
        if (!m_pScroll || !m_pScroll->isVisible()) return;
        if (m_pScroll->GetScrollView() && m_pScroll->GetScrollView()->isDragging()) return;
        // The second page counts as shown once the strip has moved by half a page, that is, at an
        // offset of -165.5 or less.
        const int page = m_pScroll->GetContentOffset().x <= -kStripPage / 2 ? 1 : 0;
        const float x = button->getPositionX();
        // The limit of 286 lies between slot 3 at x = 251 and slot 4 at x = 333. An icon on the
        // page that is not shown gets no animation, which would otherwise appear beside the strip.
        if ((page == 0 && x > 286) || (page == 1 && x < 286)) return;
        // For slot 5 on the second page, x is 415 - 331 - 1 + (rb.x - 347) = rb.x - 264, to which
        // half the icon's width is added.
        at = button->getPosition() - Vec2(page == 1 ? kStripPage : 0, 0) - Vec2(1, 1) + m_pScroll->getPosition() +
             Vec2(half.width, half.height);
    }
    click->setPosition(at);
    addChild(click, 10);
}

// ---- per update -----------------------------------------------------------------------------------------

void CSkillShortcut::OnUpdate(float dt) {
    // The overlays need the player, the shortcuts and the timers. The three calls at the end run
    // even without them and make their own checks.
    CUser2D* player = CUser2D::GetActiveUser();
    CShortcutManager* shortcuts = CShortcutManager::GetInstance();
    CCoolTime* cool = CCoolTime::GetInstance();
    if (player && shortcuts && cool) {
        // The factor 1.6806722 is 1 / 0.595, the reverse of the scale MakeItemShortcut gives these
        // icons.
        for (int i = 0; i < kItemSlots; ++i) {
            const CShortcut& shortcut = *shortcuts->GetAt(kFirstItemSlot + i);
            PropItem* prop = KeptSlotProp(kFirstItemSlot + i, shortcut);
            if (prop && m_pItemIcon[i])
                cool->ItemCoolTimeUpdate(m_pItemIcon[i], dynamic_cast<Sprite*>(m_pItemIcon[i]->getNormalImage()), prop,
                                         true, 1.6806722f, false);
        }
        // Stops before slots 10 and 11, which are governed by rage instead of a cool time.
        for (int slot = 0; slot < 10; ++slot) {
            const CShortcut& shortcut = *shortcuts->GetAt(slot);
            PropItem* prop = KeptSlotProp(slot, shortcut);
            if (!prop || !m_pIcon[slot]) continue;
            bool click = true;
            // A skill index slot passes the click flag just once, for the slot noted in
            // m_nPendingClickSlot, and the note is then reset to -1 for none. Slots with a learnt
            // skill pass it each time.
            if (shortcut.m_nType == CShortcut::SHORTCUT_SKILL_INDEX) {
                click = m_nPendingClickSlot == slot;
                if (click) m_nPendingClickSlot = -1;
            }
            cool->ItemCoolTimeUpdate(m_pIcon[slot], dynamic_cast<Sprite*>(m_pIcon[slot]->getNormalImage()), prop, false,
                                     1.0f, click);
        }
    }
    OnUpdateQuickSlot(dt);
    CheckBibleWarSkill();
    UpdateComboCounter();
}

// Shared by all panels, so a newly made panel goes on from the time already counted.
float CSkillShortcut::m_fQuickSlotClock = 0;

// Uses the quick items set to automatic, a little less often than once a second. Calls add up dt
// until the clock reaches 1, and the call after that does the work: at steps of 0.09 the twelfth
// call brings it to 1.08 and the thirteenth acts.
void CSkillShortcut::OnUpdateQuickSlot(float dt) {
    if (m_fQuickSlotClock < 1.0f) {
        m_fQuickSlotClock += dt;
        return;
    }
    m_fQuickSlotClock = 0;
    CUser2D* player = CUser2D::GetActiveUser();
    CZone2D* zone = player ? player->GetZone() : nullptr;
    const CZoneInstance* instance = zone ? zone->GetZoneInstance() : nullptr;
    // Nothing is used automatically in a town or without a zone instance.
    if (!instance || instance->IsTown()) return;
    if (player->IsDeath()) {
        // Forgets which kinds were used, so that after death a missing buff can be renewed at once
        // instead of waiting for a buff that may never have come.
        m_vecUsedAutoKinds.clear();
        return;
    }
    CUserAddInfo* info = CUserAddInfo::GetInstance();
    CPropQuickSetting* settings = CPropQuickSetting::GetInstance();
    CItemExecuter* executer = CItemExecuter::GetInstance();
    CItem* inventory = player->GetContainer()->GetInventory();
    if (!info || !settings || !executer || !inventory) return;
    // Quick-setting use modes.
    constexpr int kCoolTimeUse = 1, kBuffUse = 2;
    constexpr int kTransformKind = 979, kPetKind = 844;
    for (const auto& [slot, quick] : info->GetQuickInfo()) {
        // A setting id of 0 means that no setting was chosen for the slot.
        if (!quick.m_bAuto || quick.m_nSettingId == 0) continue;
        const PropQuickSetting* setting = settings->GetInfoIndex(quick.m_nSettingId);
        if (!setting) continue;
        if (setting->nUseMode == kCoolTimeUse) {
            // This mode needs no memory of its own: the item is used again whenever its group's
            // cool time has run out.
            if (!CCoolTime::GetInstance()->IsTimeOut(quick.m_nKind2)) continue;
            if (CItem* item = inventory->FindItem(quick.m_nItemIndex, true)) executer->UseItem(item, false, true, 0);
        } else if (setting->nUseMode == kBuffUse) {
            // Spends one item per missing buff. On the first pass the item is used and its kind
            // noted; once the buff is seen the note is erased, and when the buff runs out the item
            // is used again. While the note stands and the buff has not shown up, no second item
            // is spent.
            const auto used = std::find(m_vecUsedAutoKinds.begin(), m_vecUsedAutoKinds.end(), quick.m_nKind2);
            if (player->GetBuff()->FindWithKind2(quick.m_nKind2)) {
                if (used != m_vecUsedAutoKinds.end()) m_vecUsedAutoKinds.erase(used);
                continue;
            }
            if (used != m_vecUsedAutoKinds.end()) continue;
            // The saved pet and the saved transform card are asked of the server every second the buff
            // is missing.
            if (quick.m_nKind2 == kPetKind || quick.m_nKind2 == kTransformKind) {
                if (IPetLooting* companions = GetPetLooting())
                    quick.m_nKind2 == kPetKind ? companions->SendPetAutoSummon()
                                               : companions->SendTransformAutoSummon();
                continue;
            }
            if (CItem* item = inventory->FindItem(quick.m_nItemIndex, true)) {
                executer->UseItem(item, true, false, 0);
                m_vecUsedAutoKinds.push_back(quick.m_nKind2);
            }
        }
    }
}

void CSkillShortcut::UpdateComboCounter() {
    CHitCombo* hits = CHitCombo::GetInstance();
    // The stores must be updated before the count is read, because this is where a combo that ran
    // out drops to 0.
    hits->Update(CUser2D::GetActiveUser());
    CDamageCombo::GetInstance()->Update(CUser2D::GetActiveUser());
    const int count = hits->GetCount();
    // The label is touched only when the count changes; otherwise the pop below would start again
    // on every update.
    if (!m_pComboLabel || count == m_nShownCombo) return;
    m_nShownCombo = count;
    m_pComboLabel->setVisible(count > 0);
    if (count <= 0) return;
    char text[32];
    std::snprintf(text, sizeof(text), "%d COMBO", count);
    m_pComboLabel->setString(text);
    // Each new count pops once.
    m_pComboLabel->stopAllActions();
    m_pComboLabel->setScale(1.3f);
    m_pComboLabel->runAction(plat::scene::ScaleTo::create(0.15f, 1.0f));
}

// ---- slot use -----------------------------------------------------------------------------------------

void CSkillShortcut::OnButtonClick(plat::core::Ref* sender, int code) {
    // Sorts a click by its code: first the choices of the pick-a-slot layers, then the skill slots
    // from kClickCodeBase, then the item slots from kFirstItemSlot, then the potion button. While
    // the user is invisible all of them are ignored.
    if (User::IsInvisible()) return;
    // The choices of the pick-a-slot layers.
    switch (code) {
    case kCloseItemLayerCode:
    case kPotionChoiceCode:
    case kQuickItemChoiceCode:
    case kEmptyChoiceCode: ItemHoldClick(sender, code); return;
    case kSkillChoiceCode: SkillHoldClick(sender, code); return;
    case kCheckMarkTag: return;
    default: break;
    }
    CShortcutManager* shortcuts = CShortcutManager::GetInstance();
    if (!shortcuts) return;
    if (code >= kClickCodeBase && code < kClickCodeBase + kSlotCount) {
        // Letting go of a held slot does not use it; a click on a slot closes the skill layer.
        if (m_bSkillHoldFired) {
            // The flag is used up by the click that follows the hold, so the next click on the
            // slot works normally.
            m_bSkillHoldFired = false;
            return;
        }
        if (m_bSkillLayerOpen) MakeStandByShortcutGroupSkill();
        const int slot = code - kClickCodeBase;
        const CShortcut shortcut = *shortcuts->GetAt(slot);
        if (shortcut.m_nValue < 0) return;
        if (slot >= 10) {
            // The outrage slots need the store's rage.
            CHitCombo* store = slot == 10 ? CHitCombo::GetInstance() : CDamageCombo::GetInstance();
            // Slot 10 draws on the hit store and slot 11 on the damage store. With a maximum of
            // 100, a rage of 99 gives the message and 100 lets the skill through. Without a config
            // there is no maximum to compare with, and the click passes.
            CGameConfig* config = CGameConfig::GetInstance();
            if (store && config && store->GetExp() < config->GetRageGaugeMax()) {
                MessageBalloon(nullptr, BALLOON_SYSTEM, LocalText("분노가 부족합니다"), 3, true);
                return;
            }
            const char* click = slot == 10 ? "anisprite/c_runaway_a_click.bin" : "anisprite/c_runaway_d_click.bin";
            if (MenuItemImage* frame = m_pFrame[slot])
                if (CAniSpritePack* played = CFactoryControl::MakeAniSpritePack(Gui(click), 0, false, true, false)) {
                    played->setPosition(Vec2(frame->getContentSize().width / 2, frame->getContentSize().height / 2));
                    frame->addChild(played);
                }
            UseShortcut(shortcut, false);
            return;
        }
        // Slots 8 and 9 may be disabled by the race-skill state.
        if (m_pIcon[slot] && !m_pIcon[slot]->isEnabled()) return;
        UseShortcut(shortcut, false);
        return;
    }
    if (code >= kFirstItemSlot && code < kFirstItemSlot + kItemSlots) {
        MenuItemImage* icon = m_pItemIcon[code - kFirstItemSlot];
        // SetEnablePotion disables the icon alone. The frame over it carries the same code and
        // still delivers the click, which is how the player gets this message.
        if (icon && !icon->isEnabled()) {
            MessageBalloon(nullptr, BALLOON_SYSTEM, LocalText("사용불가"), 3, true);
            return;
        }
        if (m_bItemHoldFired) {
            m_bItemHoldFired = false;
            return;
        }
        const CShortcut shortcut = *shortcuts->GetAt(code);
        CUser2D* player = CUser2D::GetActiveUser();
        if (!player) return;
        // Any stack of a potion serves; another item only the stack the slot names.
        CBag* bag = player->GetContainer()->GetInventory();
        // The search ends at the first stack that fits, so one click uses one item. Without a
        // fitting stack the click has no effect.
        for (int i = 0; i < bag->GetPackSize(); ++i) {
            CItem* item = bag->GetItemAt(i);
            const PropItem* prop = item ? item->GetProp() : nullptr;
            if (!prop || item->GetIndex() != shortcut.m_nValue) continue;
            if (prop->itemKind != 15 && item->GetId() != shortcut.m_dwItemId) continue;
            if (CItemExecuter* executer = CItemExecuter::GetInstance()) executer->UseItem(item, true, false, 0);
            return;
        }
        return;
    }
    if (code == kPotionPaneCode) {
        // The button works as a switch: it closes the pane if there is one and otherwise opens and
        // builds it.
        if (CWndRightPotionPane::GetInstance())
            CRootLayer::GetInstance()->DeleteFrame("CWndRightPotionPane");
        else if (OPEN_UIFRAME("CWndRightPotionPane"))
            if (CWndRightPotionPane* pane = CWndRightPotionPane::GetInstance()) pane->Make();
    }
}

// Works without a panel, since the relay and other callers may use a shortcut while none exists;
// only the messages and the direct-use flag need one. The flag is cleared first and set from the
// result at the end, so the early returns leave it false.
bool CSkillShortcut::UseShortcut(const CShortcut& shortcut, bool forced) {
    CSkillShortcut* panel = m_pInstance;
    if (panel) panel->SetDirectUseSkill(false);
    CUser2D* player = CUser2D::GetActiveUser();
    CItemExecuter* executer = CItemExecuter::GetInstance();
    if (!player || !executer) return false;
    CMoverCommand* command = player->GetCommand();
    auto focus = [] {
        // An attack-style skill goes to the focused object when there is one.
        if (auto* focused = dynamic_cast<CCtrl2D*>(CZone2D::GetFocusObj())) CTargetStatusBar::SetTarget(focused);
    };
    bool used = false;
    switch (shortcut.m_nType) {
    case CShortcut::SHORTCUT_ITEM:
        // An item is requested by its index and reported as used without waiting for an answer.
        // The direct-use flag stays false on this path.
        if (CNetMsgItem* requests = CNetMsgItem::GetInstance()) requests->SendUseItemIndex(shortcut.m_nValue);
        return true;
    case CShortcut::SHORTCUT_SKILL: {
        CSkill* skill = player->GetSkill()->GetActiveSkill(shortcut.m_nValue);
        if (!skill) return false;
        PropItem* prop = skill->GetCurrentProp();
        if (prop && prop->IsAttackStyle()) focus();
        // A forced use skips the tests for cool time, motion and a waiting command, and so is
        // never reserved.
        if (forced) {
            used = executer->UseSkill(skill, false);
            break;
        }
        CCoolTime* cool = CCoolTime::GetInstance();
        const double remaining = prop && cool ? cool->GetRemainingTime(prop->itemKind2) : 0;
        // A skill whose cool time ends within one attack motion waits for it (reserved).
        CAIAutoHunt* hunt = CAIAutoHunt::GetInstance();
        const double attack = hunt ? hunt->GetAttackPlayTime() : 0;
        // Three cases reserve the skill: a command is waiting for the server, the skill is ready
        // but the motion cannot be cancelled, or the cool time ends within one attack. With an
        // attack of 0.6 seconds, 0.4 remaining is reserved, while 2 remaining goes on to UseSkill.
        // A reserved skill returns false because it has not been used yet.
        if (command->IsWaitingServerResponseCommand() || (remaining <= 0 && !User::IsCancelableMotion()) ||
            (remaining > 0 && remaining - attack < 0)) {
            CRTSkill::Reserve(shortcut);
            return false;
        }
        used = executer->UseSkill(skill, false);
        break;
    }
    case CShortcut::SHORTCUT_SKILL_INDEX: {
        CShortcutManager* shortcuts = CShortcutManager::GetInstance();
        CZone2D* zone = CZone2D::GetInstance();
        // Compares with the value held in the riding slot, so the riding skill is refused in a
        // battle match from whichever slot it was called.
        if (shortcuts && shortcut.m_nValue == shortcuts->GetAt(CShortcutManager::kRidingSlot)->m_nValue && zone &&
            zone->IsBattleMatchInstance()) {
            if (panel) panel->MessageBalloon(nullptr, BALLOON_SYSTEM, LocalText("사용할 수 없는 장소입니다"), 3, true);
            return false;
        }
        // The skill with index 2 is refused with a message while the player's velocity attribute
        // is 0.
        if (shortcut.m_nValue == 2 && player->GetAttr()->GetVelocity() == 0) {
            if (panel)
                panel->MessageBalloon(nullptr, BALLOON_SYSTEM,
                                      LocalText("현재 상태에서는 해당 기능을 사용 할 수 없습니다"), 3, true);
            return false;
        }
        PropItem* prop = ItemProp(shortcut.m_nValue);
        if (prop && prop->IsAttackStyle()) focus();
        // Special skills are treated as forced even when the caller did not ask for it. They pass
        // over the reservation below and go straight to UseSkill.
        const bool force = forced || (prop && prop->IsSpecialSkill());
        if (force) {
            used = executer->UseSkill(shortcut.m_nValue, true);
            break;
        }
        // Unlike the learnt skills above, this test does not look at the cool time, only at the
        // motion and the waiting command.
        if (!User::IsCancelableMotion() || command->IsWaitingServerResponseCommand()) {
            CRTSkill::Reserve(shortcut);
            return false;
        }
        used = executer->UseSkill(shortcut.m_nValue, false);
        break;
    }
    default: return false;
    }
    if (panel) panel->SetDirectUseSkill(used);
    return used;
}

// Tells whether an automatic buff item of this kind was used and its buff has not been seen since;
// OnUpdateQuickSlot keeps the list.
bool CSkillShortcut::IsQuickItemKind2(int kind2) const {
    return std::find(m_vecUsedAutoKinds.begin(), m_vecUsedAutoKinds.end(), kind2) != m_vecUsedAutoKinds.end();
}

void CSkillShortcut::SetEnablePotion(bool on) {
    for (MenuItemImage* icon : m_pItemIcon)
        if (icon) icon->setEnabled(on);
}

void CSkillShortcut::MakeItemShortcut() {
    static const char* const kBack = "main_ui/right/mainui_right_quick_item_button2_00.png";
    static const char* const kFrame = "main_ui/right/mainui_right_quick_item_button2_01.png";
    static const char* const kFramePressed = "main_ui/right/mainui_right_quick_item_button2_02.png";
    const Vec2 rb = g_hudResolution.GetRightBottom();
    CShortcutManager* shortcuts = CShortcutManager::GetInstance();
    for (int j = 0; j < kItemSlots; ++j) {
        const int slot = kFirstItemSlot + j;
        const int code = kFirstItemSlot + j;
        // With the + 1000 the first slot lands at rb.x + 800, beyond the right edge of the screen,
        // so the row is built and kept up to date but lies out of view.
        const Vec2 at(rb.x - 205 + 60.0f * static_cast<float>(j) + 5 + 1000, rb.y + 205);
        if ((m_pItemBack[j] = CFactoryControl::MakeSprite(Gui(kBack), at - Vec2(5, 5), Vec2(0, 0))))
            addChild(m_pItemBack[j]);
        const CShortcut shortcut = shortcuts ? *shortcuts->GetAt(slot) : CShortcut();
        const bool item = shortcut.m_nType == CShortcut::SHORTCUT_ITEM && ItemProp(shortcut.m_nValue);
        const std::string picture = item ? ItemIcon(shortcut.m_nValue) : ItemIcon(-1);
        MenuItemImage* icon = CFactoryControl::MakeButton(this, Picture(picture), Picture(picture), Picture(picture),
                                                          at, code, Vec2(0, 0));
        // Stored even when null; the update and enable methods test the entry before they use it.
        m_pItemIcon[j] = icon;
        if (icon) {
            if (item) {
                if (Node* disabled = icon->getDisabledImage()) disabled->setOpacity(80);
            } else {
                icon->setOpacity(0);
                icon->setVisible(false);
            }
            if (CLabel* count = CFactoryControl::MakeLabel(" ", Vec2(icon->getContentSize().width - 5, -1), 6, 0,
                                                           Vec2(1, 0), true, false)) {
                count->setTag(kItemCountTag);
                // Undoes the 0.595 the icon is scaled by below: 0.595 x 1.6806722 is 1, so the
                // count is drawn at its own size. Change the two numbers together, along with the
                // factor in OnUpdate.
                count->setScale(1.6806722f);
                icon->addChild(count);
            }
            icon->setScale(0.595f);
            m_pMainMenu->addChild(icon);
        }
        m_pItemFrame[j] = CFactoryControl::MakeButton(this, Gui(kFrame), Gui(kFramePressed), Gui(kFrame),
                                                      at - Vec2(5, 5), code, Vec2(0, 0));
        if (m_pItemFrame[j]) {
            GrowTouchRectWithRect(m_pItemFrame[j], 10, 10, 10, 10);
            m_pMainMenu->addChild(m_pItemFrame[j], 1);
        }
    }
}

void CSkillShortcut::MakeCommonPotionShortcut() {
    const Vec2 rb = g_hudResolution.GetRightBottom();
    // Its click comes back to OnButtonClick as kPotionPaneCode, and the same number serves as the
    // button's tag.
    CButtonControl* button =
        CFactoryControl::MakeButtonControl(this, "", "main_ui/right/mainui_right_2_potion_button00.png",
                                           Vec2(rb.x - 262, rb.y + 186), kPotionPaneCode, nullptr, Vec2(0, 0), 0);
    if (!button) return;
    button->setTag(kPotionPaneCode);
    button->SetTouchEffectBegin(3, "_particle/c_bag_click.psb");
    addChild(button);
    // Despite its name the member holds the button, not the pane that the button opens.
    m_pPotionPane = button;
}

// ---- rage gauges and special slots ---------------------------------------------------------------------

void CSkillShortcut::MakeRageGuage() {
    static const char* const kFill[2] = {"anisprite/c_runaway_a_fill.bin", "anisprite/c_runaway_d_fill.bin"};
    static const char* const kBar[2] = {"anisprite/c_runaway_a_bar.bin", "anisprite/c_runaway_d_bar.bin"};
    static const char* const kFull[2] = {"anisprite/c_runaway_a_end.bin", "anisprite/c_runaway_d_end.bin"};
    // Gauge 0 belongs to slot 10 and gauge 1 to slot 11. The parts are children of the slot's
    // frame, so they are placed relative to it and are hidden along with it.
    for (int g = 0; g < 2; ++g) {
        MenuItemImage* frame = m_pFrame[10 + g];
        RageGauge& gauge = m_rage[g];
        gauge = RageGauge();
        if (!frame) continue;
        const Size size = frame->getContentSize();
        Sprite* back = Picture(Gui(kSlotBack));
        gauge.pTimer = back ? plat::scene::ProgressTimer::create(back) : nullptr;
        // pTimer marks a gauge as built: without it the other parts are not made and SetRageGauge
        // returns at once.
        if (!gauge.pTimer) continue;
        gauge.pTimer->setPosition(0, 0);
        gauge.pTimer->setAnchorPoint(Vec2(0, 0));
        gauge.pTimer->setType(plat::scene::ProgressTimer::Type::BAR);
        gauge.pTimer->setMidpoint(Vec2(0, 1));
        gauge.pTimer->setBarChangeRate(Vec2(0, 1));
        gauge.pTimer->setPercentage(0);
        frame->addChild(gauge.pTimer, -1);
        // The fill animation shows only where the stencil covers it. SetRageGauge makes the level
        // rise by changing the stencil's height, while the animation itself stays in place.
        gauge.pClip = plat::scene::ClippingNode::create();
        if (gauge.pClip) {
            gauge.pClip->setContentSize(Size(kRageBox, kRageBox));
            gauge.pClip->setAnchorPoint(Vec2(0, 0));
            // Centres the box in the frame. SetRageGauge uses the same offset for the bar's
            // height, so the two must agree.
            gauge.pClip->setPosition((size.width - kRageBox) / 2, (size.height - kRageBox) / 2);
            if (plat::scene::DrawNode* stencil = plat::scene::DrawNode::create()) {
                stencil->drawSolidRect(Vec2(0, 0), Vec2(kRageBox, kRageBox), plat::core::Color4F(1, 1, 1, 1));
                gauge.pClip->setStencil(stencil);
            }
            frame->addChild(gauge.pClip);
            if ((gauge.pFill = CFactoryControl::MakeAniSpritePack(Gui(kFill[g]), 0, true, true, false))) {
                gauge.pFill->setPosition(0, 0);
                gauge.pFill->setAnchorPoint(Vec2(0, 0));
                gauge.pClip->addChild(gauge.pFill);
            }
        }
        if ((gauge.pBar = CFactoryControl::MakeAniSpritePack(Gui(kBar[g]), 0, true, true, false)))
            frame->addChild(gauge.pBar);
        if ((gauge.pFull = CFactoryControl::MakeAniSpritePack(Gui(kFull[g]), 0, true, true, false))) {
            gauge.pFull->setPosition(size.width / 2, size.height / 2);
            gauge.pFull->setVisible(false);
            gauge.pFull->setScale(0.92f);
            frame->addChild(gauge.pFull);
        }
    }
    const int needed = CGameConfig::GetInstance() ? CGameConfig::GetInstance()->GetRageGaugeMax() : 0;
    SetRageGauge(0, needed, 0);
    SetRageGauge(1, needed, 0);
}

// Draws the level of one gauge from a rage value and the amount needed. A gauge that was not
// built, or a number other than 0 and 1, is ignored.
void CSkillShortcut::SetRageGauge(int g, int maximum, int current) {
    if (g < 0 || g > 1 || !m_rage[g].pTimer) return;
    RageGauge& gauge = m_rage[g];
    // A requirement of 0 (or less) has nothing to fill: an empty gauge, never a division by it.
    float percent = 0, fill = 0;
    if (maximum > 0) {
        // With a maximum of 200 and a current value of 50, percent is 25 and the fill is a quarter
        // of kRageBox.
        percent = std::clamp(static_cast<float>(current) / static_cast<float>(maximum) * 100.0f, 0.0f, 100.0f);
        fill = static_cast<float>(current) / static_cast<float>(maximum) * kRageBox;
    }
    gauge.fFill = fill;
    if (gauge.pClip)
        if (plat::scene::DrawNode* stencil = plat::scene::DrawNode::create()) {
            // The stencil is replaced by a new one that reaches from the bottom up to the fill
            // height. At a fill of 0 it has no height, and nothing of the animation shows.
            stencil->drawSolidRect(Vec2(0, 0), Vec2(kRageBox, fill), plat::core::Color4F(1, 1, 1, 1));
            gauge.pClip->setStencil(stencil);
        }
    MenuItemImage* frame = m_pFrame[10 + g];
    const float h = frame ? frame->getContentSize().height : kRageBox;
    // The bar rides on the surface of the fill: the lower edge of the box plus the fill height.
    if (gauge.pBar) gauge.pBar->setPositionY((h - kRageBox) / 2 + fill);
    const bool full = percent >= 100;
    if (gauge.pFull) gauge.pFull->setVisible(full);
    // The bar marks a level in between, so it is hidden both at 0 and when the full effect takes
    // over at 100.
    if (gauge.pBar) gauge.pBar->setVisible(!full && percent != 0);
}

bool CSkillShortcut::IsRageBarShown(int g) const {
    return (g == 0 || g == 1) && m_rage[g].pBar && m_rage[g].pBar->isVisible();
}

bool CSkillShortcut::IsRageFullShown(int g) const {
    return (g == 0 || g == 1) && m_rage[g].pFull && m_rage[g].pFull->isVisible();
}

// Icon and frame are switched together because both carry the slot's click code. The slot number
// is not checked and must be below kSlotCount.
void CSkillShortcut::SetSlotEnabled(int slot, bool enabled) {
    if (m_pIcon[slot]) m_pIcon[slot]->setEnabled(enabled);
    if (m_pFrame[slot]) m_pFrame[slot]->setEnabled(enabled);
}

// Shows or hides slots 10 and 11. They appear only if the caller asks for it, the content is open
// and the guide entry is set; without a contents manager the second condition is skipped.
void CSkillShortcut::UpdateOutrageSkill(bool show, bool) {
    bool visible = show;
    if (show)
        if (CContentsOpenMgr* contents = CContentsOpenMgr::GetInstance()) visible = contents->IsOpen(13, false);
    if (!CUser2D::m_guideStart.GetAt(90)) visible = false;
    const float right = static_cast<float>(g_hudResolution.GetRight());
    for (int slot = 10; slot < 12; ++slot) {
        if (m_pIcon[slot]) m_pIcon[slot]->setVisible(visible);
        if (m_pFrame[slot]) m_pFrame[slot]->setVisible(visible);
        if (!m_pBackMenu) continue;
        Node* back = m_pBackMenu->getChildByName(kOutrageBackName);
        if (visible && !back) {
            // Covers the 160 to the left of the upper fixed background area, which is 190 wide:
            // from right - 350 to right - 190. It exists only while the slots are visible, so that
            // when they are hidden a touch there is not swallowed.
            if (plat::scene::MenuItem* area = MakeTouchBtn(this, Size(160, 90), false, Vec2(right - 350, 90),
                                                           Vec2(0, 0), 0, -3, Color3B(0, 0, 0))) {
                area->setName(kOutrageBackName);
                m_pBackMenu->addChild(area, 0);
            }
        } else if (!visible && back) {
            back->removeFromParentAndCleanup(true);
        }
    }
}

// Decides whether the target race skill can be used on a mover. The first test that fails refuses
// it, and a target without attributes skips the HP test.
bool CSkillShortcut::IsRaceSkillTarget(CMover2D& target, const CUser2D& player, int limit) {
    if (target.IsDeath()) return false;
    // With a limit of 30, a target at 31 percent is refused and one at 30 is accepted.
    if (target.GetAttr() && target.GetAttr()->GetValueWithRatio(ATTR_HP, 100) > limit) return false;
    // A target already under the skill's own buff, or one its record spares, takes no race skill.
    if (target.GetBuff()->IsBuff(kRaceTargetSkill)) return false;
    if (const PropMover* record = target.GetPropMover(); record && record->raceSkillImmune == 1) return false;
    // Nor one that still carries the mark the player's own race skill left.
    const uint64_t own = player.GetUserId();
    // The key must be the player's own id, so a mark left by another player does not refuse the
    // target.
    return !target.GetBuff()->FindWithFilter(
        [own](CBuffElem& buff) { return buff.GetPropIndex() == kRaceSkillMark && buff.GetKey() == own; });
}

// Enables or disables slots 8 and 9 for a player of race 2; for other races it changes nothing.
// The target race skill depends on the current target, and other skills on the bible war.
void CSkillShortcut::UpdateRaceSkill() {
    CUser2D* player = CUser2D::GetActiveUser();
    CShortcutManager* shortcuts = CShortcutManager::GetInstance();
    if (!player || !shortcuts || player->GetRace() != 2) return;
    CZone2D* zone = player->GetZone();
    CPropBibleWar* bible = CPropBibleWar::GetInstance();
    const bool debuff = bible && bible->IsDebuff();
    const int limit = CGameConfig::GetInstance() ? CGameConfig::GetInstance()->GetRaceSkillRatioLimit() : 0;
    for (int slot = 8; slot < 10; ++slot) {
        const CShortcut& shortcut = *shortcuts->GetAt(slot);
        if (shortcut.m_nValue == kRaceTargetSkill) {
            auto* focus = dynamic_cast<CCtrl2D*>(CZone2D::GetFocusObj());
            // The focused object takes precedence, and the selected one is used when there is no
            // focus.
            CCtrl2D* target = focus ? focus : CZone2D::GetSelectObj();
            // Only class types 5 and 6 pass. The static_cast to CMover2D below relies on this
            // test.
            if (target && target->GetClassType() != 5 && target->GetClassType() != 6) target = nullptr;
            if (!target) {
                SetSlotEnabled(slot, false);
                continue;
            }
            SetSlotEnabled(slot, IsRaceSkillTarget(*static_cast<CMover2D*>(target), *player, limit));
        } else if (zone && zone->IsBibleWar()) {
            // During the debuff only index 12 is disabled here and other skills keep their state.
            // CheckBibleWarSkill repeats the setting for 12 and 2 on each update.
            if (!debuff)
                SetSlotEnabled(slot, true);
            else if (shortcut.m_nValue == 12)
                SetSlotEnabled(slot, false);
        } else {
            SetSlotEnabled(slot, true);
        }
    }
}

void CSkillShortcut::CheckBibleWarSkill() {
    CUser2D* player = CUser2D::GetActiveUser();
    CZone2D* zone = player ? player->GetZone() : nullptr;
    IQuickMenuListener* menu = CRegistered<IQuickMenuListener>::Find();
    // Outside the bible war only the ride button is switched on again. The slots are left as they
    // are and get their state from UpdateRaceSkill.
    if (!zone || !zone->IsBibleWar()) {
        if (menu) menu->SetRideEnabled(true);
        return;
    }
    CPropBibleWar* bible = CPropBibleWar::GetInstance();
    // Without the bible-war records there is no debuff to ask about, and the skills count as
    // usable.
    const bool usable = !(bible && bible->IsDebuff());
    CShortcutManager* shortcuts = CShortcutManager::GetInstance();
    for (int slot = 8; slot < 10 && shortcuts; ++slot) {
        const int index = shortcuts->GetAt(slot)->m_nValue;
        if (index == 12 || index == 2) SetSlotEnabled(slot, usable);
    }
    // The bible-war debuff grounds the rider too.
    if (menu) menu->SetRideEnabled(usable);
}

// ---- balloons and command results -------------------------------------------------------------------------

void CSkillShortcut::MessageBalloon(plat::core::Ref*, int kind, std::string text, float seconds, bool centre,
                                    const CItem* item) {
    // The four gain kinds can be switched off through the HUD block setting; system and item
    // messages are not affected by it.
    const bool gain =
        kind == BALLOON_GOLD || kind == BALLOON_EXP || kind == BALLOON_TIER_EXP || kind == BALLOON_TIER_POINT;
    if (gain)
        if (CPropBlockWnd* blocks = CPropBlockWnd::GetInstance(); blocks && blocks->IsBlockHud(24)) return;
    Node* stack = centre ? m_pCenterBalloon : m_pSideBalloon;
    if (!stack) return;
    // The post position is settled on the whole text, before an item message is shortened below.
    text = ChangeHangulPostPosition(text, false);
    const char* picture = "mainui_button_message_bar.png";
    switch (kind) {
    case BALLOON_GOLD: picture = "ui_guild_gold_icon.png"; break;
    case BALLOON_EXP: picture = "everyday_daily_quest_reward_exp_icon.png"; break;
    case BALLOON_TIER_EXP: picture = "everyday_daily_quest_reward_exp_icon2.png"; break;
    case BALLOON_TIER_POINT: picture = "ui_guild_tier_icon.png"; break;
    default: break;
    }
    // Set only for an item message that came with an item. One without falls back to the message
    // bar picture and the plain text colour.
    const PropItem* record = kind == BALLOON_ITEM && item ? item->GetProp() : nullptr;
    if (kind == BALLOON_ITEM) text = ChangeStringLimit(text, 13, "...");
    // An item shows its own icon, a little under half its size.
    Sprite* balloon =
        CFactoryControl::MakeSprite(record ? ItemIcon(record->index) : Gui(picture), Vec2(0, 0), Vec2(0, 0));
    if (balloon && record) {
        const Size size = balloon->getContentSize();
        // The size is changed before it is read again below, so the label is placed by the size
        // the icon really has.
        balloon->setContentSize(Size(size.width * kItemBalloonScale, size.height * kItemBalloonScale));
    }
    if (!balloon) {
        // Without its picture a balloon still shows its text on an empty node of the bar's size.
        balloon = Sprite::create();
        if (!balloon) return;
        balloon->setContentSize(Size(360, 40));
        balloon->setAnchorPoint(Vec2(0, 0));
    }
    balloon->setOpacity(0);
    balloon->runAction(BalloonLife(seconds));
    balloon->setTag(kBalloonTag);
    const Size size = balloon->getContentSize();
    // System messages are centred on their bar; the others start at x = 48, which leaves room for
    // the picture on the left.
    const bool system = kind == BALLOON_SYSTEM || kind == BALLOON_SYSTEM2;
    CLabel* label =
        system ? CFactoryControl::MakeLabel(text, Vec2(size.width / 2, size.height / 2), 1, 20, Vec2(0.5f, 0.5f), false,
                                            false)
               : CFactoryControl::MakeLabel(text, Vec2(48, size.height / 2), 1, 16, Vec2(0, 0.5f), false, false);
    if (label) {
        label->setColor(system   ? Color3B(240, 240, 240)
                        : record ? CColorDefs::GetTextColor(record->grade)
                                 : Color3B(255, 255, 12));
        label->setTag(kBalloonLabelTag);
        label->setOpacity(0);
        // The label runs a fade of its own with the same length as the balloon's, so that text and
        // picture appear and vanish together.
        label->runAction(BalloonLife(seconds));
        balloon->addChild(label);
    }
    stack->addChild(balloon);
    // Sorting comes after the balloon was added, so that the new one is counted against
    // kMaxBalloons and given its place.
    SortBalloons(stack, centre);
}

// Ends the life of a balloon or its label. The remaining balloons are not moved up here; they keep
// their places until the next sort.
void CSkillShortcut::ProcessOver(Node* node) {
    if (node) node->removeFromParentAndCleanup(true);
}

void CSkillShortcut::SystemMessageSort() {
    SortBalloons(m_pSideBalloon, false);
}

void CSkillShortcut::SystemMessageCenterSort() {
    SortBalloons(m_pCenterBalloon, true);
}

void CSkillShortcut::SortBalloons(Node* stack, bool centre) {
    // Removes balloons from the front of the children, where the earliest added stand, until no
    // more than kMaxBalloons are left, then lines up the rest.
    if (!stack) return;
    while (stack->getChildrenCount() > kMaxBalloons) stack->getChildren().front()->removeFromParentAndCleanup(true);
    // The children are copied into a list of their own, which is what the alignment below works
    // on.
    std::vector<Node*> balloons(stack->getChildren().begin(), stack->getChildren().end());
    if (centre)
        for (Node* balloon : balloons) balloon->setAnchorPoint(Vec2(0.5f, 0));
    const Vec2 rb = g_hudResolution.GetRightBottom();
    // The two stacks start from different points above the right bottom corner, the centre one
    // further to the left.
    AutoAlignNodeVertical(balloons, centre ? Vec2(rb.x - 375, rb.y + 220) : Vec2(rb.x - 90, rb.y + 271), 0);
}

// An empty text means there is nothing to say, and CommandResultMessage then stays silent. That
// covers unknown codes as well as code 3 for a race other than 1 and 2.
std::string CSkillShortcut::CommandResultText(int result, int race) {
    switch (result) {
    case 1: return LocalText("스킬 사용을 실패했습니다");
    case 2: return LocalText("대상의 사망했습니다");
    case 3:
        if (race == 1) return LocalText("MP가 부족합니다");
        if (race == 2) return LocalText("HP가 부족합니다");
        return std::string();
    case 4: return LocalText("대상이 적합하지 않습니다");
    case 5: return LocalText("움직일 수 없습니다");
    case 6: return LocalText("이동할 수 없습니다");
    case 7: return LocalText("대상의 존재하지 않습니다");
    default: return std::string();
    }
}

void CSkillShortcut::CommandResultMessage(int result) {
    CUser2D* player = CUser2D::GetActiveUser();
    // m_bSkillResult switches these messages on and off. When on, the text goes to a centred
    // balloon and to the chat.
    if (!m_bSkillResult || !player) return;
    const std::string text = CommandResultText(result, player->GetRace());
    if (text.empty()) return;
    MessageBalloon(nullptr, BALLOON_SYSTEM, text, 3, true);
    GetChatService().AddBuffer(text);
}

// ---- rage stores --------------------------------------------------------------------------------------------

IMPLEMENT_SINGLETON(CHitCombo)

IMPLEMENT_SINGLETON(CDamageCombo)

double CHitCombo::Now() {
    // The fraction is cut off, so times are compared as whole numbers. A hit at 10.9 counts as 10,
    // and with a combo time of 2 the combo ends when the clock reaches 12.
    return static_cast<double>(static_cast<long long>(client_t()));
}

// kind is the number of the gauge, 0 for hits and 1 for damage. Without a panel nothing is drawn,
// but the store keeps its value and MakeShortcut draws it later.
void CHitCombo::UpdateGauage(int kind) {
    CSkillShortcut* panel = CSkillShortcut::GetInstance();
    CGameConfig* config = CGameConfig::GetInstance();
    if (panel) panel->SetRageGauge(kind, config ? config->GetRageGaugeMax() : 0, m_nExp);
}

// Each hit moves the end of the combo on by the full combo time, or by 2 without a config.
void CHitCombo::AddPoint() {
    m_nCount += 1;
    m_dEndTime = Now() + (CGameConfig::GetInstance() ? CGameConfig::GetInstance()->GetComboTime() : 2);
}

// Damage counts double here; the time limit is the same as for hits.
void CDamageCombo::AddPoint() {
    m_nCount += 2;
    m_dEndTime = Now() + (CGameConfig::GetInstance() ? CGameConfig::GetInstance()->GetComboTime() : 2);
}

// Once the time has run out the count drops to 0 and a new period starts, so an idle store does
// this once per period. The rage in m_nExp is left alone and outlives the combo.
void CHitCombo::Update(CUser2D*) {
    if (Now() < m_dEndTime) return;
    m_nCount = 0;
    m_dEndTime = Now() + (CGameConfig::GetInstance() ? CGameConfig::GetInstance()->GetComboTime() : 2);
}

void CHitCombo::Push(int value, const Vec2&) {
    // The qualified call adds 1 through this class's own AddPoint, even if the store is of a
    // derived class that counts differently.
    CHitCombo::AddPoint();
    m_vecHits.emplace_back(m_nCount, value);
    // The value replaces the rage, it is not added to it. The gauge is not redrawn here; that
    // takes a call of UpdateGauage.
    m_nExp = value;
}

// Copies ids and indices out of the objects instead of keeping pointers to them, so the record can
// still be read after the target, skill or item is gone. A null object is recorded as 0.
CDamage::CDamage(int kind, CCtrl2D* target, int damage, int hitOrder, unsigned flags, CSkill* skill, CItem* item,
                 int extra)
    : m_nKind(kind), m_dwTargetId(target ? target->GetId() : 0), m_nDamage(damage), m_nHitOrder(hitOrder),
      m_dwFlags(flags), m_nSkillIndex(skill ? skill->GetCurrentIndex() : 0), m_nItemIndex(item ? item->GetIndex() : 0),
      m_nExtra(extra) {}

CDamage::CDamage(int kind, CCtrl2D* target) : CDamage(kind, target, 0, 0, 0, nullptr, nullptr, 0) {}

namespace {

// Tells the panel what the model and the item messages do with skills and shows their balloons
// (world/HudEvents.h); registered when its floor is installed.
struct CSkillPanelRelay final : ISkillPanelListener {
    // Looked up anew for each event, because the panel comes and goes with the HUD while the relay
    // stays registered. Without a panel its events are dropped and the question about direct use
    // is answered with false.
    static CSkillShortcut* Panel() { return CSkillShortcut::GetInstance(); }
    bool IsDirectUseSkill() override { return Panel() && Panel()->IsDirectUseSkill(); }
    void ClearDirectUseSkill() override {
        if (CSkillShortcut* panel = Panel()) panel->SetDirectUseSkill(false);
    }
    void OnRaceSkillStateChanged() override {
        if (CSkillShortcut* panel = Panel()) panel->UpdateRaceSkill();
    }
    void OnOutrageSkillShown(bool show) override {
        if (CSkillShortcut* panel = Panel()) panel->UpdateOutrageSkill(show, false);
    }
    void OnSkillEnableCheck() override {
        if (CSkillShortcut* panel = Panel()) panel->OnSkillEnableCheck();
    }
    void OnDeath() override {
        if (CSkillShortcut* panel = Panel()) panel->ClearCoolTimeAll();
    }
    void OnCommandResult(int result) override {
        if (CSkillShortcut* panel = Panel()) panel->CommandResultMessage(result);
    }
    void OnCoolTimeStarted(plat::scene::Node* icon) override {
        if (CSkillShortcut* panel = Panel()) panel->CreateSkillClickImg(icon);
    }
    void OnCoolTimeRefresh(int slot) override {
        if (CSkillShortcut* panel = Panel()) panel->SetCollTimerRefresh(slot);
    }
    void SetPendingClickSlot(int slot) override {
        if (CSkillShortcut* panel = Panel()) panel->SetPendingClickSlot(slot);
    }
    void OnShortcutsRead() override {
        if (CSkillShortcut* panel = Panel()) panel->MakeShortcut();
    }
    // Passed on without looking for a panel, since UseShortcut is static and can do without one.
    bool UseShortcut(const CShortcut& shortcut, bool forced) override {
        return CSkillShortcut::UseShortcut(shortcut, forced);
    }
    void ShowSystemBalloon(const std::string& text, float seconds, bool centre) override {
        if (CSkillShortcut* panel = Panel())
            panel->MessageBalloon(nullptr, CSkillShortcut::BALLOON_SYSTEM, text, seconds, centre);
    }
    void ShowItemBalloon(const std::string& text, float seconds, bool centre, const CItem* item) override {
        if (CSkillShortcut* panel = Panel())
            panel->MessageBalloon(nullptr, CSkillShortcut::BALLOON_ITEM, text, seconds, centre, item);
    }
    // Any kind other than kExpBalloon is shown as gold, and gains go to the side stack.
    void ShowGainBalloon(int kind, const std::string& text, float seconds) override {
        if (CSkillShortcut* panel = Panel())
            panel->MessageBalloon(nullptr,
                                  kind == kExpBalloon ? CSkillShortcut::BALLOON_EXP : CSkillShortcut::BALLOON_GOLD,
                                  text, seconds, false);
    }
    void OnHitComboExp(int value) override {
        // The value is stored first because UpdateGauage draws from the store. The store is filled
        // even when there is no panel to draw on.
        CHitCombo::GetInstance()->SetExp(value);
        CHitCombo::GetInstance()->UpdateGauage(0);
    }
    void OnDamageComboExp(int value) override {
        CDamageCombo::GetInstance()->SetExp(value);
        CDamageCombo::GetInstance()->UpdateGauage(1);
    }
};

} // namespace

// ---- Installed by the floor list.
void InstallSkillShortcut() {
    // Static, because the registry is handed its address and the relay has to exist for as long as
    // it is registered.
    static CSkillPanelRelay g_skillPanelRelay;
    CRegistered<ISkillPanelListener>::Set(&g_skillPanelRelay);
    // The login record's combo experiences: i32 hit rage, then i32 damage rage.
    SetLoginBlockReader(ELoginBlock::kComboExperience, [](CAr& ar) {
        const int hit = ar.GetInt();
        const int damage = ar.GetInt();
        // Both numbers are read before either is stored, so a block that is too short changes
        // neither store. No gauge is redrawn here; the values show at the next UpdateGauage, for
        // instance when MakeShortcut runs.
        if (ar.IsShortRead()) return false;
        if (CHitCombo* hits = CHitCombo::GetInstance()) hits->SetExp(hit);
        if (CDamageCombo* damages = CDamageCombo::GetInstance()) damages->SetExp(damage);
        return true;
    });
    INSTALL_RTTI_CLASS(CSkillShortcut);
}
