/*
 * Builds the player's bar and redraws it from the active player when a model event arrives.
 * CCharacterBarRelay, registered by InstallCharacterStatusBar(), receives the events, looks up the
 * bar and calls the matching refresh, which reads the player's attributes and hands them to the
 * gauge, label and potion methods. The bar sizes measured in init() are the scale for later
 * drawing, so init() has to run before a refresh. The potion buttons come later, from
 * MakePotionButton(), since their images and the row layout depend on the player's race. Taps go
 * the other way: OnButtonClick() asks the quick menu's gate, then dispatches by button id.
 * Experience goes to a registered hook instead of being drawn here.
 */
#include "hud/CharacterStatusBar.h"
#include "hud/UILayer.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "combat/CoolTime.h"
#include "combat/Shortcut.h"
#include "core/LogText.h"
#include "core/PrefixPath.h"
#include "core/Registered.h"
#include "core/ResourcePath.h"
#include "data/PropItem.h"
#include "data/Script.h"
#include "features/PropDestroyedSanctuary.h"
#include "hud/HudGauge.h"
#include "hud/HudInstance.h"
#include "hud/SkillShortcut.h"
#include "hud/WndRightPotionPane.h"
#include "item/Bag.h"
#include "item/Container.h"
#include "item/Item.h"
#include "itemuse/ItemExecuter.h"
#include "platform/scene/clipping_node.h"
#include "platform/scene/draw_node.h"
#include "platform/scene/menu_item.h"
#include "platform/scene/sprite.h"
#include "render/AniSpritePack.h"
#include "shell/GuideService.h"
#include "shell/Resolution.h"
#include "ui/ButtonControl.h"
#include "ui/FactoryControl.h"
#include "ui/Label.h"
#include "ui/MenuEx.h"
#include "ui/RootLayer.h"
#include "world/Attr.h"
#include "world/AttrMover.h"
#include "world/HudEvents.h"
#include "world/User2D.h"
#include "world/UserAddInfo.h"
#include "world/Zone2D.h"

using plat::core::Size;
using plat::core::Vec2;
using plat::scene::Sprite;

// Null before the bar is made and again after ClearInstance(), so callers of GetInstance() must
// test the result, as the relay at the end does.
CCharacterStatusBar* CCharacterStatusBar::m_pInstance = nullptr;

RTTI_IMPLEMENT(CCharacterStatusBar, CFrameLayer, &CCharacterStatusBar::CreateObject,
               &CCharacterStatusBar::ClearInstance)

namespace {

constexpr const char* kDir = "main_ui/character_status/";
// Compared with PropItem::itemKind in PotionUse(). CheckRemainingPotion() also tests for 15, but
// in itemKind2, which is a different field.
constexpr int kPotionKind = 15;

std::string Gui(const std::string& file) {
    return MakePathWithDir(PrefixPath::gui, file);
}

// With the default anchor (0, 0) a position is the image's lower left corner. That is why a bar
// and its shine clip can share the same coordinates.
Sprite* StatusSprite(const char* file, const Vec2& position, const Vec2& anchor = Vec2(0, 0)) {
    return CFactoryControl::MakeSprite(Gui(std::string(kDir) + file), position, anchor);
}

// Index 0 and negative indexes mean "no item" and give null, as does a prop table that is not
// loaded yet.
PropItem* ItemProp(int index) {
    CPropItem* items = CPropItem::GetInstance();
    return items && index > 0 ? items->GetPropItem(index) : nullptr;
}

// The item a potion slot names (kind 1 with a record), or null.
PropItem* SlotItemProp(int slot) {
    CShortcutManager* shortcuts = CShortcutManager::GetInstance();
    const CShortcut* shortcut = shortcuts ? shortcuts->GetAt(slot) : nullptr;
    if (!shortcut || shortcut->m_nType != CShortcut::SHORTCUT_ITEM) return nullptr;
    return ItemProp(shortcut->m_nValue);
}

} // namespace

// ---- life ---------------------------------------------------------------------------------------------

CRTTI* CCharacterStatusBar::CreateObject() {
    // Only constructs the object, or gives null when memory runs out. The child nodes do not exist
    // until init() has run.
    return new (std::nothrow) CCharacterStatusBar;
}

CCharacterStatusBar* CCharacterStatusBar::create() {
    return CreateHudInstance<CCharacterStatusBar>();
}

// Each child is stored and added only if it could be made, so a missing image leaves its pointer
// null and the rest of the bar still works; the later methods test the pointers for that reason.
// Children with the same z-order are drawn in the order they are added, so moving these blocks
// changes what covers what.
bool CCharacterStatusBar::init() {
    if (!CFrameLayer::init()) return false;
    SetFrameId(kFrameId);
    setTag(kFrameId);
    if ((m_pBack = StatusSprite("mainui_char_statusbar_back_panel.png", Vec2(85, 6)))) addChild(m_pBack, -1);
    // The one-row panel for a race without MP. It stays hidden until MakePotionButton() knows the
    // race and swaps it with m_pBack.
    if ((m_pBack2 = StatusSprite("mainui_char_statusbar_back_panel2.png", Vec2(85, 16)))) {
        m_pBack2->setVisible(false);
        addChild(m_pBack2, -1);
    }
    const Size content = m_pBack ? m_pBack->getContentSize() : Size(0, 0);
    setContentSize(content);
    const Vec2 leftTop = g_hudResolution.GetLeftTop();
    // The y leaves room for the panel's height and a margin of 30: with a top of 640 and a panel
    // 50 high, the bar sits at 560.
    setPosition(leftTop.x, leftTop.y - content.height - 30);

    // The HP row: the regeneration overlay under the gauge, the gauge, the silver part, the end mark.
    if ((m_pHpRegenBar = StatusSprite("mainui_char_statusbar_04_hpbar.png", Vec2(85, 26)))) {
        m_pHpRegenBar->setVisible(false);
        addChild(m_pHpRegenBar);
        m_pHpRegenShine =
            InitClippingNode(m_pHpRegenBar->getTextureRect().size, Vec2(85, 26), "anisprite/c_hp_bar_effect.bin");
    }
    if ((m_pHpBar = StatusSprite("mainui_char_statusbar_02_hpbar.png", Vec2(85, 26)))) {
        // The full size has to be taken here, before the first draw: DrawHudGauge() crops the
        // texture rectangle, after which the sprite no longer tells its full width. The gauge, the
        // overlay and the label positions are computed from this copy.
        m_hpBarSize = m_pHpBar->getTextureRect().size;
        addChild(m_pHpBar);
        m_pHpShine = InitClippingNode(m_hpBarSize, Vec2(85, 26), "anisprite/c_hp_bar_effect.bin");
    }
    if ((m_pSilverBar = StatusSprite("mainui_char_statusbar_06_silverbar.png", Vec2(85, 26)))) {
        m_silverSize = m_pSilverBar->getTextureRect().size;
        // SetHpGauge() passes the x of this place to DrawHudSilver() with each draw, so it is kept
        // apart from the sprite's own position.
        m_vSilverOrigin = m_pSilverBar->getPosition();
        m_pSilverBar->setVisible(false);
        addChild(m_pSilverBar);
        // A child of the silver part, so it moves along with it. The anchor (1, 0.5) puts the
        // mark's right edge on the silver part's left edge, at half its height.
        if ((m_pSilverEnd = StatusSprite("mainui_char_statusbar_silver_end_image.png",
                                         Vec2(0, m_silverSize.height * 0.5f), Vec2(1, 0.5f))))
            m_pSilverBar->addChild(m_pSilverEnd);
    }
    // Anchored at its centre, so SetHpGaugeRegen() can put the mark right on the end of the
    // overlay by changing x alone.
    if ((m_pHpEnd = StatusSprite("mainui_char_statusbar_hp_end_image.png", Vec2(85, 26 + m_hpBarSize.height * 0.5f),
                                 Vec2(0.5f, 0.5f)))) {
        m_pHpEnd->setVisible(false);
        addChild(m_pHpEnd);
    }
    // The MP row.
    if ((m_pMpRegenBar = StatusSprite("mainui_char_statusbar_05_mpbar.png", Vec2(85, 6)))) {
        m_pMpRegenBar->setVisible(false);
        addChild(m_pMpRegenBar);
        m_pMpRegenShine =
            InitClippingNode(m_pMpRegenBar->getTextureRect().size, Vec2(85, 6), "anisprite/c_hp_bar_effect.bin");
    }
    if ((m_pMpBar = StatusSprite("mainui_char_statusbar_03_mpbar.png", Vec2(85, 6)))) {
        m_mpBarSize = m_pMpBar->getTextureRect().size;
        addChild(m_pMpBar);
        m_pMpShine = InitClippingNode(m_mpBarSize, Vec2(85, 6), "anisprite/c_mp_bar_effect.bin");
    }
    if ((m_pMpEnd = StatusSprite("mainui_char_statusbar_mp_end_image.png", Vec2(85, 6 + m_mpBarSize.height * 0.5f),
                                 Vec2(0.5f, 0.5f)))) {
        m_pMpEnd->setVisible(false);
        addChild(m_pMpEnd);
    }

    if ((m_pLevelLabel = CFactoryControl::MakeLabel(" ", Vec2(46, -20), 1, 22, Vec2(0.5f, 0.5f), false, false)))
        addChild(m_pLevelLabel);
    // The middle of the HP bar plus 5: for a bar 200 wide, 85 + 100 + 5 = 190. The MP label uses
    // the same x, so the two texts stay in one column even if the bars differ in width.
    const float labelX = 85 + m_hpBarSize.width * 0.5f + 5;
    if ((m_pHpLabel = CFactoryControl::MakeLabel("", Vec2(labelX, 26 + m_hpBarSize.height * 0.5f), 6, 0,
                                                 Vec2(0.5f, 0.5f), false, false)))
        addChild(m_pHpLabel, 2);
    if ((m_pMpLabel = CFactoryControl::MakeLabel("", Vec2(labelX, 6 + m_mpBarSize.height * 0.5f), 6, 0,
                                                 Vec2(0.5f, 0.5f), false, false)))
        addChild(m_pMpLabel, 2);
    if ((m_pExpLabel = CFactoryControl::MakeLabel("", Vec2(140, 24), 6, 0, Vec2(0.5f, 0.5f), false, false)))
        addChild(m_pExpLabel);
    setVisible(true);
    return true;
}

// Makes a window that shows a looping shine only over the filled part of a gauge. The node goes to
// z-order 1, above the bars at 0 and below the HP and MP labels at 2, so the shine does not cover
// the numbers. The result may be null, which SetClippingRect() accepts.
plat::scene::ClippingNode* CCharacterStatusBar::InitClippingNode(const Size& size, const Vec2& position,
                                                                 const char* pack) {
    plat::scene::ClippingNode* clip = plat::scene::ClippingNode::create();
    if (!clip) return nullptr;
    clip->setContentSize(size);
    clip->setAnchorPoint(Vec2(0, 0));
    clip->setPosition(position);
    addChild(clip, 1);
    if (CAniSpritePack* shine = CFactoryControl::MakeAniSpritePack(Gui(pack), 0, true, true, false)) {
        shine->setPosition(size.width * 0.5f, size.height * 0.5f);
        clip->addChild(shine);
    }
    // Nothing shows until the first gauge draws.
    SetClippingRect(Size(0, 0), clip);
    return clip;
}

// Replaces the stencil with a new solid rectangle of the given size, starting at the clip's own
// origin. The colour is not seen; the filled shape decides which part of the shine shows. If the
// stencil cannot be made, the former one stays.
void CCharacterStatusBar::SetClippingRect(const Size& size, plat::scene::ClippingNode* clip) {
    if (!clip) return;
    if (plat::scene::DrawNode* stencil = plat::scene::DrawNode::create()) {
        stencil->drawSolidRect(Vec2(0, 0), Vec2(size.width, size.height), plat::core::Color4F(1, 1, 1, 1));
        clip->setStencil(stencil);
    }
}

// ---- refreshes ----------------------------------------------------------------------------------------

void CCharacterStatusBar::UpdateStatus() {
    CUser2D* player = CUser2D::GetActiveUser();
    if (!player) return;
    UpdateStatusExp();
    CAttrMover* attr = player->GetAttr();
    // GetMaxHP() is the effective maximum, while SetHpGauge() reads ATTR_MAX_HP itself as the base
    // maximum. The two must not be swapped, since their ratio sizes the gauge.
    SetHpGauge(static_cast<int>(attr->GetValue(ATTR_HP)), static_cast<int>(attr->GetMaxHP()));
    SetMpGauge(static_cast<int>(attr->GetValue(ATTR_MP)), static_cast<int>(attr->GetValue(ATTR_MAX_MP)));
    SetName(player->GetName(true).c_str());
    SetLevel(player->GetLevel());
    // Made here and not in init() because the image name comes from the player's class. Later
    // calls find the pointer set and do not add a second portrait.
    if (!m_pPortrait) {
        // The button's image path is given without the gui prefix, unlike the paths of
        // StatusSprite(), which go through Gui().
        m_pPortrait = CFactoryControl::MakeButtonControl(this, "", kDir + CScript::GetClassPngName(player->GetClass()),
                                                         Vec2(17, -5), kPortraitId, nullptr, Vec2(0.5f, 0), 0);
        if (m_pPortrait) {
            m_pPortrait->setTag(kPortraitId);
            addChild(m_pPortrait, 0);
        }
    }
}

void CCharacterStatusBar::UpdateStatusHpMp() {
    CUser2D* player = CUser2D::GetActiveUser();
    if (!player) return;
    CAttrMover* attr = player->GetAttr();
    SetHpGauge(static_cast<int>(attr->GetValue(ATTR_HP)), static_cast<int>(attr->GetMaxHP()));
    SetMpGauge(static_cast<int>(attr->GetValue(ATTR_MP)), static_cast<int>(attr->GetValue(ATTR_MAX_MP)));
    if (CSkillShortcut* panel = CSkillShortcut::GetInstance()) panel->OnSkillEnableCheck();
}

void CCharacterStatusBar::UpdateStatusExp() {
    CUser2D* player = CUser2D::GetActiveUser();
    if (!player) return;
    const CAttrMover* mover = player->GetAttr();
    // The second value serves as the amount of experience the percentage is taken of, whatever its
    // getter's name suggests. When it is 0, ExpText() gives an empty text.
    SetExpGauge(static_cast<uint64_t>(mover->GetExperience()), mover->GetSecondCounter());
}

std::string CCharacterStatusBar::ExpText(uint64_t exp, uint64_t expMax) {
    // Without this test the division below would have a zero divisor.
    if (expMax == 0) return "";
    const float percent = static_cast<float>(exp) / static_cast<float>(expMax) * 100.0f;
    char text[32];
    // Three decimals would round a nearly full bar up to 100.000, so from 99.99 on a fixed text is
    // used. For example 12346 of 100000 gives "EXP 12.346%", while 99995 of 100000 gives "EXP
    // 99.999%". An amount above the maximum ends up in the same branch.
    if (percent >= 99.99f)
        std::snprintf(text, sizeof(text), "EXP 99.999%%");
    else
        std::snprintf(text, sizeof(text), "EXP %0.3f%%", percent);
    return text;
}

// The slot SetExpGauge() reads. While it holds null, SetExpGauge() does nothing and the experience
// is not drawn.
IMPLEMENT_REGISTERED_SLOT_GETTER(CCharacterStatusBar::ExpDrawHook, s_pfnExpDraw, CCharacterStatusBar::SetExpDrawHook,
                                 CCharacterStatusBar::GetExpDrawHook)

void CCharacterStatusBar::SetExpGauge(uint64_t exp, uint64_t expMax) {
    // The experience bar and its label belong to the field quick menu.
    if (ExpDrawHook draw = s_pfnExpDraw) draw(exp, expMax, ExpText(exp, expMax));
}

void CCharacterStatusBar::SetHpGauge(int hp, int maxHp) {
    // Keeps a zero or negative maximum out of the gauge maths; the bar then keeps its last
    // picture.
    if (maxHp <= 0) return;
    CUser2D* player = CUser2D::GetActiveUser();
    // Without a player the given maximum also counts as the base, so the gauge spans the full bar.
    // Example with a bar 200 wide: base 1000 and effective maximum 800 give a gauge 160 wide, and
    // 400 HP of 800 fill 80 of it. The remaining 40 belong to the silver part.
    const double full = player ? player->GetAttr()->GetValue(ATTR_MAX_HP) : maxHp;
    // The gauge spans the part of the bar the effective maximum is of the base maximum.
    const Size drawing(full > 0 ? static_cast<float>(m_hpBarSize.width * maxHp / full) : m_hpBarSize.width,
                       m_hpBarSize.height);
    DrawHudSilver(m_pSilverBar, m_silverSize, full, maxHp, static_cast<int>(m_vSilverOrigin.x));
    DrawHudGauge(m_pHpBar, drawing, hp, maxHp);
    // Must follow DrawHudGauge(): the clip takes the cropped rectangle that call leaves behind, so
    // the shine ends where the fill ends.
    if (m_pHpBar) SetClippingRect(m_pHpBar->getTextureRect().size, m_pHpShine);
    if (m_pHpRegenBar) SetClippingRect(m_pHpRegenBar->getTextureRect().size, m_pHpRegenShine);
    SetHpGaugeRegen(CUserAddInfo::GetInstance()->GetPotionOfRegenValue(false));
    SetHpLabel(hp, maxHp);
}

// Unlike HP, MP has no reduced maximum, so the gauge is drawn on the full bar size without
// scaling.
void CCharacterStatusBar::SetMpGauge(int mp, int maxMp) {
    DrawHudGauge(m_pMpBar, m_mpBarSize, mp, maxMp);
    if (m_pMpBar) SetClippingRect(m_pMpBar->getTextureRect().size, m_pMpShine);
    if (m_pMpRegenBar) SetClippingRect(m_pMpRegenBar->getTextureRect().size, m_pMpRegenShine);
    SetMpLabel(mp, maxMp);
    SetMpGaugeRegen(CUserAddInfo::GetInstance()->GetPotionOfRegenValue(true));
}

void CCharacterStatusBar::SetHpGaugeRegen(int amount) {
    CUser2D* player = CUser2D::GetActiveUser();
    if (!player || !m_pHpEnd || !m_pHpRegenBar) return;
    // A dead player gets no overlay even while a regeneration amount is still set.
    if (amount == 0 || player->IsDeath()) {
        m_pHpRegenBar->setVisible(false);
        m_pHpEnd->setVisible(false);
        return;
    }
    if (amount == m_nHpRegen) return;
    m_nHpRegen = amount;
    m_pHpRegenBar->setVisible(true);
    m_pHpEnd->setVisible(true);
    CAttrMover* attr = player->GetAttr();
    const double max = attr->GetMaxHP(), full = attr->GetValue(ATTR_MAX_HP);
    // The overlay ends where the HP will be once the potion has given everything, but not past the
    // effective maximum: 300 HP plus 500 with a maximum of 700 gives 700.
    const int target = std::min(static_cast<int>(attr->GetValue(ATTR_HP) + amount), static_cast<int>(max));
    // The same scaling as in SetHpGauge(). With another width the overlay would not line up with
    // the gauge lying on top of it.
    const Size size(full > 0 ? static_cast<float>(m_hpBarSize.width * max / full) : m_hpBarSize.width,
                    m_hpBarSize.height);
    const float w = DrawHudGauge(m_pHpRegenBar, size, target, static_cast<int>(max));
    // The gauge's left edge plus the drawn width: at x 85 with 120 drawn, the mark stands at 205.
    // The bar's own x is used so that the mark follows the bar, with 85 as a fallback when there
    // is no bar.
    m_pHpEnd->setPositionX((m_pHpBar ? m_pHpBar->getPositionX() : 85) + w);
}

void CCharacterStatusBar::SetMpGaugeRegen(int amount) {
    CUser2D* player = CUser2D::GetActiveUser();
    if (!player || !m_pMpEnd || !m_pMpRegenBar) return;
    if (amount == 0 || player->IsDeath()) {
        m_pMpRegenBar->setVisible(false);
        m_pMpEnd->setVisible(false);
        return;
    }
    if (amount == m_nMpRegen) return;
    m_nMpRegen = amount;
    m_pMpRegenBar->setVisible(true);
    m_pMpEnd->setVisible(true);
    CAttrMover* attr = player->GetAttr();
    const int max = static_cast<int>(attr->GetValue(ATTR_MAX_MP));
    // Capped at the maximum as for HP: 80 MP plus 50 with a maximum of 100 gives 100.
    const int target = std::min(static_cast<int>(attr->GetValue(ATTR_MP) + amount), max);
    const float w = DrawHudGauge(m_pMpRegenBar, m_mpBarSize, target, max);
    m_pMpEnd->setPositionX((m_pMpBar ? m_pMpBar->getPositionX() : 85) + w);
}

void CCharacterStatusBar::SetHpLabel(int hp, int maxHp) {
    SetHudPairLabel(m_pHpLabel, hp, maxHp);
}

void CCharacterStatusBar::SetMpLabel(int mp, int maxMp) {
    SetHudPairLabel(m_pMpLabel, mp, maxMp);
}

void CCharacterStatusBar::SetLevel(int level) {
    if (!m_pLevelLabel) return;
    // "Lv.", the longest int (11 characters) and the terminator need 15 bytes, so the text fits.
    char text[24];
    std::snprintf(text, sizeof(text), "Lv.%d", level);
    m_pLevelLabel->setString(text);
}

void CCharacterStatusBar::SetExpLabel(float percent) {
    if (!m_pExpLabel) return;
    char text[24];
    std::snprintf(text, sizeof(text), "%0.1f%%", percent);
    m_pExpLabel->setString(text);
}

// ---- potions ------------------------------------------------------------------------------------------

void CCharacterStatusBar::MakePotionButton() {
    CUser2D* player = CUser2D::GetActiveUser();
    if (!player) return;
    const bool vampire = player->GetRace() == 2;
    const std::string prefix = vampire ? "vampire" : "slayer";
    struct Button {
        // A reference to the member pointer, so storing the new button through the const row below
        // sets m_pHpPotion or m_pMpPotion itself.
        CButtonControl*& button;
        const char* kind;
        float x;
        int id;
    };
    for (const Button& b : {Button{m_pHpPotion, "_hp_potion.png", 302, kHpPotionId},
                            Button{m_pMpPotion, "_mp_potion.png", 358, kMpPotionId}}) {
        if (b.button) continue;
        b.button = CFactoryControl::MakeButtonControl(this, "0", kDir + prefix + b.kind, Vec2(b.x, -10), b.id, nullptr,
                                                      Vec2(0, 0), 0);
        if (!b.button) continue;
        b.button->setTag(b.id);
        if (CLabel* caption = b.button->GetLabel()) {
            // The count is anchored at its lower right corner, so a longer number grows to the
            // left and keeps its right edge at x 77.
            caption->setPosition(77, -12);
            caption->setAnchorPoint(Vec2(1, 0));
            caption->enableOutline(plat::core::Color4B(80, 80, 80, 255), 1);
        }
        addChild(b.button, 1);
        // An empty potion's button is disabled, and a disabled button lets a touch through: the area
        // under it takes the tap, so that it does not reach the ground and walk the player there.
        if (CMenuEx* block = CFactoryControl::MakeBlockTouchLayer(b.button->getContentSize(), nullptr, -1)) {
            block->setPosition(b.button->getPosition());
            addChild(block, 0);
        }
    }
    if (vampire) {
        // No MP: the HP row moves down into the one-row panel.
        for (plat::scene::Node* node :
             {static_cast<plat::scene::Node*>(m_pMpPotion), static_cast<plat::scene::Node*>(m_pMpBar),
              static_cast<plat::scene::Node*>(m_pMpLabel), static_cast<plat::scene::Node*>(m_pBack),
              static_cast<plat::scene::Node*>(m_pMpShine), static_cast<plat::scene::Node*>(m_pMpRegenShine)})
            if (node) node->setVisible(false);
        if (m_pBack2) m_pBack2->setVisible(true);
        // These bars share one origin and must move together; their x stays 85, which the end
        // mark's calculation relies on.
        for (plat::scene::Node* node :
             {static_cast<plat::scene::Node*>(m_pHpBar), static_cast<plat::scene::Node*>(m_pSilverBar),
              static_cast<plat::scene::Node*>(m_pHpRegenBar)})
            if (node) node->setPosition(85, 16);
        m_vSilverOrigin = Vec2(85, 16);
        if (m_pHpEnd) m_pHpEnd->setPosition(85, m_hpBarSize.height * 0.5f + 16);
        if (m_pHpLabel) m_pHpLabel->setPosition(194, 22);
        // The clips are siblings of the bar, not its children, so they do not follow it. Left
        // alone, the shine would stay on the old row at y 26.
        for (plat::scene::Node* clip :
             {static_cast<plat::scene::Node*>(m_pHpShine), static_cast<plat::scene::Node*>(m_pHpRegenShine)})
            if (clip && m_pHpBar) clip->setPosition(m_pHpBar->getPosition());
    } else {
        if (m_pMpPotion) m_pMpPotion->setVisible(true);
        if (m_pBack) m_pBack->setVisible(true);
        if (m_pBack2) m_pBack2->setVisible(false);
    }
}

void CCharacterStatusBar::UpdatePotionBtn() {
    CUser2D* player = CUser2D::GetActiveUser();
    if (!player) return;
    for (int slot : {kHpPotionSlot, kMpPotionSlot}) {
        CButtonControl* button = PotionButton(slot);
        const PropItem* prop = SlotItemProp(slot);
        // Before MakePotionButton() has run there is no button to update, and the slot is skipped.
        if (!button || !prop) continue;
        const int count = player->GetContainer()->SumItemNum(prop->index, true, false, false);
        if (CLabel* caption = button->GetLabel()) caption->SetNumber(count);
        // At a count of 0 the button is disabled, and the touch blocker made with it in
        // MakePotionButton() then takes the tap.
        button->SetEnabled(count > 0);
    }
}

void CCharacterStatusBar::PotionUse(int slot) {
    CUser2D* player = CUser2D::GetActiveUser();
    CShortcutManager* shortcuts = CShortcutManager::GetInstance();
    if (!player || !shortcuts || !shortcuts->GetAt(slot)) return;
    // A copy of the slot's record, so the loop compares with the same item index and id
    // throughout.
    const CShortcut shortcut = *shortcuts->GetAt(slot);
    CBag* bag = player->GetContainer()->GetInventory();
    for (int i = 0; bag && i < bag->GetPackCount(); ++i) {
        CItem* item = bag->GetItemAt(i);
        if (!item || item->GetIndex() != shortcut.m_nValue) continue;
        const PropItem* prop = item->GetProp();
        if (!prop) continue;
        // For kind 15 the item index is enough, so another stack of the same potion serves when
        // the slot's own stack is gone. For other kinds the id must match too, and the search goes
        // on to the next item if it does not.
        if (prop->itemKind != kPotionKind && item->GetId() != shortcut.m_dwItemId) continue;
        // The executer checks the use and sends it.
        if (CItemExecuter* executer = CItemExecuter::GetInstance()) executer->UseItem(item, true, false, 0);
        // One tap uses one item: the search ends at the first match, whether or not an executer
        // was there to take it.
        return;
    }
}

bool CCharacterStatusBar::CheckRemainingPotion(int secondKind) {
    // Other kinds are answered with false at once, even if the bag holds such items.
    if (secondKind != 14 && secondKind != 15) return false;
    CUser2D* player = CUser2D::GetActiveUser();
    CBag* bag = player ? player->GetContainer()->GetInventory() : nullptr;
    for (int i = 0; bag && i < bag->GetPackCount(); ++i) {
        const CItem* item = bag->GetItemAt(i);
        const PropItem* prop = item ? item->GetProp() : nullptr;
        // Having the item is not enough: one that IsUseable() refuses is passed over and the
        // search continues.
        if (prop && prop->itemKind2 == secondKind && item->IsUseable()) return true;
    }
    return false;
}

// ---- touches and frames -------------------------------------------------------------------------------

void CCharacterStatusBar::OnButtonClick(plat::core::Ref*, int id) {
    // A button of this bar needs its id in this table; the id given to MakeButtonControl() is what
    // arrives here.
    static const TapRow<CCharacterStatusBar> kTaps[] = {
        {kHpPotionId, &CCharacterStatusBar::OnButton_HpPotion}, {kMpPotionId, &CCharacterStatusBar::OnButton_MpPotion},
        {kPortraitId, &CCharacterStatusBar::OnButton_Portrait}, {kVipId, &CCharacterStatusBar::OnButton_Vip},
        {kPromotionId, &CCharacterStatusBar::OnPromo},
    };
    // Comes before the gate, so it also happens for a tap the gate then refuses.
    if (CRootLayer* root = CRootLayer::GetInstance()) root->TouchStopTimer(0.01f);
    // The quick menu's gate (guide steps, the tutorial zone, instanced modes) says itself why it refuses.
    if (IQuickMenuListener* menu = CRegistered<IQuickMenuListener>::Find(); menu && !menu->IsClickMainMenuOpen(true))
        return;
    DispatchTap(this, id, kTaps);
}

void CCharacterStatusBar::OnButton_HpPotion() {
    PotionUse(kHpPotionSlot);
}

void CCharacterStatusBar::OnButton_MpPotion() {
    PotionUse(kMpPotionSlot);
}

void CCharacterStatusBar::OnButton_Portrait() {
    // The window is named by a string, so the compiler does not notice if the class is renamed.
    CFrameLayer::OpenUIFrame("CWndCharacterInven", 0, true, true);
}

void CCharacterStatusBar::OnButton_Vip() {
    CFrameLayer::OpenUIFrame("CWndVip", 0, true, true);
}

void CCharacterStatusBar::OnPromo() {
    if (!CUILayer::OpenPromoPopup(0))
        CLogText::LogMobile(plat::core::kInfo, "status bar: the promotion popup did not open");
}

void CCharacterStatusBar::OnUpdate(float) {
    CUser2D* player = CUser2D::GetActiveUser();
    // Steps 0 and 1 show the button; from step 2 on it is removed. It is also removed while there
    // is no active player.
    if (player && player->GetPromotion() <= 1) {
        if (!m_pPromotion) {
            m_pPromotion =
                CFactoryControl::MakeButtonControl(this, "", std::string(kDir) + "mainui_char_promo_button.png",
                                                   Vec2(250, -35), kPromotionId, nullptr, Vec2(0, 0), 0);
            if (m_pPromotion) {
                m_pPromotion->setTag(kPromotionId);
                addChild(m_pPromotion);
                if (CAniSpritePack* glow = CFactoryControl::MakeAniSpritePack(
                        Gui("anisprite/s_promotion_botton_glow.bin"), 0, true, true, false)) {
                    const Size size = m_pPromotion->getContentSize();
                    glow->setPosition(size.width * 0.5f, size.height * 0.5f);
                    // Centred on the button, with the glow as its child, so it leaves the scene
                    // together with the button.
                    glow->setAnchorPoint(Vec2(0.5f, 0.5f));
                    glow->SetRepeatInterval(2);
                    m_pPromotion->addChild(glow);
                }
            }
        }
    } else if (m_pPromotion) {
        m_pPromotion->removeFromParent();
        // The parent's reference is gone, so the pointer must not be used again. Null also lets
        // the button be made anew if the condition holds later.
        m_pPromotion = nullptr;
    }
    CCoolTime* cool = CCoolTime::PeekInstance();
    // Only the cool times depend on this manager, so the promotion button above is handled before
    // this exit.
    if (!cool) return;
    for (int slot : {kHpPotionSlot, kMpPotionSlot}) {
        CButtonControl* button = PotionButton(slot);
        const PropItem* prop = SlotItemProp(slot);
        if (!button || !prop || !button->GetMenuItem()) continue;
        auto* image = dynamic_cast<Sprite*>(button->GetMenuItem()->getNormalImage());
        cool->ItemCoolTimeUpdate(button, image, prop, true, 1.0f, false);
    }
}

namespace {
// Kept outside the bar object, so the hook can be set before a bar exists and stays set when the
// bar goes. While it is null the count is 0.
CCharacterStatusBar::GuildAlarmHook g_guildAlarms = nullptr;
} // namespace

void CCharacterStatusBar::SetGuildAlarmHook(GuildAlarmHook hook) {
    g_guildAlarms = hook;
}

int CCharacterStatusBar::GetGuildAlarmCount() {
    return g_guildAlarms ? g_guildAlarms() : 0;
}

// Tells whether the bar's buttons may be used. The guide is asked first, so its refusal holds even
// when there is no zone.
bool CCharacterStatusBar::IsAdmissionClick() {
    // A guide step that points at a zone (target types 7 and 8) keeps the bar's buttons shut.
    if (GetGuideService().IsGuideTargetTypeZone()) return false;
    CZone2D* zone = CZone2D::GetInstance();
    // Without a zone there is nothing to forbid, so the buttons are open.
    if (!zone) return true;
    const unsigned id = zone->GetZoneId();
    if (id == 1250 || id == 1251 || zone->IsOneOnOneMatchInstance()) return false;
    const CPropDestroyedSanctuary* sanctuaries = CPropDestroyedSanctuary::GetInstance();
    // A missing table or a zone without a record gives null, which admits the tap. Among recorded
    // zones only dungeonKind 2 refuses.
    const PropDestroyedSanctuary* sanctuary = sanctuaries ? sanctuaries->GetDestroyedSanctuaryZone(id) : nullptr;
    return !(sanctuary && sanctuary->dungeonKind == 2);
}

namespace {

// Tells the bar what the model changes of the player (world/HudEvents.h); registered when its floor is installed.
struct CCharacterBarRelay final : ICharacterBarListener {
    // The bar is looked up anew for each event and not kept, so an event that comes before the bar
    // is made or after it is cleared does nothing to it.
    static CCharacterStatusBar* Bar() { return CCharacterStatusBar::GetInstance(); }
    void OnFrame(float dt) override {
        if (CCharacterStatusBar* bar = Bar()) bar->OnUpdate(dt);
        // The potion pane is driven from the same event but tested by itself, so it still updates
        // when the bar does not exist.
        if (CWndRightPotionPane* pane = CWndRightPotionPane::GetInstance()) pane->OnUpdate(dt);
    }
    void OnStatusChanged() override {
        if (CCharacterStatusBar* bar = Bar()) bar->UpdateStatus();
    }
    void OnHpMpChanged() override {
        if (CCharacterStatusBar* bar = Bar()) bar->UpdateStatusHpMp();
    }
    void OnExpChanged() override {
        if (CCharacterStatusBar* bar = Bar()) bar->UpdateStatusExp();
    }
    void OnPotionsChanged() override {
        if (CCharacterStatusBar* bar = Bar()) bar->UpdateStatusPotion();
        // Both views show potion counts, so a change in the bag has to reach the two of them.
        if (CWndRightPotionPane* pane = CWndRightPotionPane::GetInstance()) pane->UpdateStatusPotion();
    }
    void OnVipLevelChanged() override {
        if (CCharacterStatusBar* bar = Bar()) bar->UpdateVipLevel();
    }
    void OnShortcutsRead() override {
        // The potion buttons first appear through this event. The counts are filled in by
        // OnPotionsChanged(), which skips a button that does not exist yet.
        if (CCharacterStatusBar* bar = Bar()) bar->MakePotionButton();
    }
    void OnZoneJoined() override {
        if (CCharacterStatusBar* bar = Bar()) bar->OnZoneJoined();
    }
};

} // namespace

// ---- Installed by the floor list.
void InstallCharacterStatusBar() {
    // Static, because its address is registered below and must stay valid after this function
    // returns. The relay holds no data, so one object serves whichever bar currently exists.
    static CCharacterBarRelay g_characterBarRelay;
    CRegistered<ICharacterBarListener>::Set(&g_characterBarRelay);
    INSTALL_RTTI_CLASS(CCharacterStatusBar);
}
