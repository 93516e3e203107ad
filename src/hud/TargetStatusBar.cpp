/*
 * Shows the selected target's bar and handles its taps. The selection is held by CZone2D, not
 * here: the static setters write it there and then call UpdateStatus, which reads it back, hides
 * the bar, fills the name, type mark and gauge, and shows the bar again if the zone allows it. The
 * relay at the end brings field and model events to the same refresh. init has to build the
 * sprites first, because the gauge widths and the rest position come from them.
 */
#include "hud/TargetStatusBar.h"

#include <cstdio>

#include "core/LogText.h"
#include "core/PrefixPath.h"
#include "core/Registered.h"
#include "core/ResourcePath.h"
#include "data/LocalText.h"
#include "data/PropMover.h"
#include "data/Script.h"
#include "hud/HudGauge.h"
#include "hud/HudInstance.h"
#include "platform/scene/sprite.h"
#include "shell/Resolution.h"
#include "ui/ButtonControl.h"
#include "ui/FactoryControl.h"
#include "ui/Label.h"
#include "world/Buff.h"
#include "world/HudEvents.h"
#include "world/Mover2D.h"
#include "world/User2D.h"
#include "world/Zone2D.h"
#include "world/ZoneLayer2D.h"

using plat::core::Color3B;
using plat::core::Size;
using plat::core::Vec2;

CTargetStatusBar* CTargetStatusBar::m_pInstance = nullptr;

RTTI_IMPLEMENT(CTargetStatusBar, CFrameLayer, &CTargetStatusBar::CreateObject, &CTargetStatusBar::ClearInstance)

namespace {

const Color3B kWhite(255, 255, 255);
// Also a test value: UpdateStatus compares a player's name colour with it, so changing it changes
// which players get a red name.
const Color3B kAttackable(230, 0, 18);

// The result may be null, so callers test it before use and a bar with an image missing still
// works.
plat::scene::Sprite* MakeStatusSprite(const char* file, const Vec2& position, const Vec2& anchor) {
    return CFactoryControl::MakeSprite(MakePathWithDir(PrefixPath::gui, std::string("main_ui/target_status/") + file),
                                       position, anchor);
}

// A live selection with attributes, or null.
CCtrl2D* ShownSelection() {
    CCtrl2D* target = CZone2D::GetSelectObj();
    // The attribute test is what lets UpdateStatus and SetHpGauge use GetAttr() without checking
    // it again.
    if (!target || target->IsDeath() || !target->GetAttr()) return nullptr;
    return target;
}

} // namespace

// ---- the buff strip -----------------------------------------------------------------------------------

namespace {
// Null until a strip is registered, and not owned here. init calls Make once, so a strip
// registered later is not added to a bar that is already built.
ITargetBuffStrip* g_pTargetBuffStrip = nullptr;
} // namespace

void SetTargetBuffStrip(ITargetBuffStrip* strip) {
    g_pTargetBuffStrip = strip;
}

// ---- the bar ------------------------------------------------------------------------------------------

CRTTI* CTargetStatusBar::CreateObject() {
    // With nothrow a failed allocation gives null instead of an exception.
    return new (std::nothrow) CTargetStatusBar;
}

CTargetStatusBar* CTargetStatusBar::create() {
    return CreateHudInstance<CTargetStatusBar>();
}

bool CTargetStatusBar::init() {
    if (!CFrameLayer::init()) return false;
    m_pBackPanel = MakeStatusSprite("mainui_target_name_backpanel.png", Vec2(5, 10), Vec2(0, 0));
    if (m_pBackPanel) addChild(m_pBackPanel);
    const float backWidth = m_pBackPanel ? m_pBackPanel->getContentSize().width : 0;
    // Centres the panel and shifts it 50 to the left: a panel 200 wide puts the bar's x at the
    // screen centre minus 150. Without a panel the width counts as 0.
    setPosition(g_hudResolution.GetCenter().x - backWidth * 0.5f - 50,
                static_cast<float>(g_hudResolution.GetTop() - 65));
    // UpdateStatus sets each position from this stored value, so its battle offset does not add up
    // over repeated refreshes.
    m_vRest = getPosition();

    m_pHpBar = MakeStatusSprite("mainui_target_statusbar_hpbar.png", Vec2(5, 10), Vec2(0, 0));
    if (m_pHpBar) {
        // The full width is kept because SetHpGauge works out every new width from it, not from
        // the width last drawn.
        m_hpBarSize = m_pHpBar->getTextureRect().size;
        addChild(m_pHpBar);
    }
    m_pSilverBar = MakeStatusSprite("mainui_target_statusbar_silverbar.png", Vec2(5, 10), Vec2(0, 0));
    if (m_pSilverBar) {
        m_silverSize = m_pSilverBar->getTextureRect().size;
        m_vSilverOrigin = m_pSilverBar->getPosition();
        addChild(m_pSilverBar);
        // Anchored by its right edge at x 0, the cap sits just left of the silver bar, at half its
        // height. As a child it moves with the bar.
        m_pSilverEnd = MakeStatusSprite("mainui_target_statusbar_silverbar_end.png",
                                        Vec2(0, m_silverSize.height * 0.5f), Vec2(1, 0.5f));
        if (m_pSilverEnd) m_pSilverBar->addChild(m_pSilverEnd);
    }
    // The order must follow enum Mark, since the position in this list is the index into m_pMarks
    // that SetTypeImage uses.
    static const char* const kMarks[MARK_COUNT] = {"target_pc.png",
                                                   "target_npc.png",
                                                   "target_monster.png",
                                                   "target_monster_metal.png",
                                                   "target_monster_fiber.png",
                                                   "target_monster_leather.png",
                                                   "target_boss.png",
                                                   "target_pc_s.png",
                                                   "target_pc_v.png"};
    for (int i = 0; i < MARK_COUNT; ++i) {
        m_pMarks[i] = MakeStatusSprite(kMarks[i], Vec2(-24, 40), Vec2(0.5f, 0.5f));
        // A missing image leaves its entry null, and the loops over m_pMarks skip it.
        if (!m_pMarks[i]) continue;
        m_pMarks[i]->setVisible(false);
        addChild(m_pMarks[i]);
    }
    if (CButtonControl* chat = CFactoryControl::MakeButtonControl(this, "", "base/charater_info.png", Vec2(180, 20),
                                                                  kChatButtonId, nullptr, Vec2(0, 0), 1)) {
        chat->setTag(kChatButtonId);
        chat->GrowTouchRectWithRate(1.5f);
        addChild(chat);
        m_pChatButton = chat;
    }
    const float barWidth = m_hpBarSize.width;
    // The middle of the HP bar plus 1: a bar at y 10 with height 20 puts the label at 21.
    const float hpY = (m_pHpBar ? m_pHpBar->getPositionY() : 10) + m_hpBarSize.height * 0.5f + 1;
    // Half the panel plus half the width the bar leaves free: with a panel of 200 and a bar of 180
    // the label's centre is at 100 + 10 = 110.
    m_pHpLabel = CFactoryControl::MakeLabel("", Vec2(backWidth * 0.5f + (backWidth - barWidth) * 0.5f, hpY), 6, 0,
                                            Vec2(0.5f, 0.5f), false, false);
    if (m_pHpLabel) addChild(m_pHpLabel);
    m_pNameLabel = CFactoryControl::MakeLabel("", Vec2((m_pHpBar ? m_pHpBar->getPositionX() : 5) + 10, 28), 1, 18,
                                              Vec2(0, 0), false, false);
    if (m_pNameLabel) addChild(m_pNameLabel);
    m_pTypeLabel = CFactoryControl::MakeLabel("", Vec2(-24, 0), 1, 15, Vec2(0.5f, 0), false, false);
    if (m_pTypeLabel) addChild(m_pTypeLabel);
    if (plat::scene::Node* buffs = g_pTargetBuffStrip ? g_pTargetBuffStrip->Make() : nullptr) {
        buffs->setPosition(30, -20);
        addChild(buffs);
    }
    // Starting values only. The gauge call does nothing without a live selection, and UpdateStatus
    // below either replaces the contents or leaves the bar hidden.
    SetHpGauge(50, 100);
    SetName(1, "mob");
    setLocalZOrder(1);
    // Comes last because it needs the labels, marks and rest position set above.
    UpdateStatus();
    return true;
}

// Can only hide the bar; showing it again takes a call to UpdateStatus.
void CTargetStatusBar::OnZoneFrame(CCtrl2D* selected, CUser2D*) {
    CTargetStatusBar* bar = m_pInstance;
    if (bar && !selected) bar->setVisible(false);
}

void CTargetStatusBar::SetTarget(CCtrl2D* target) {
    // The selection has to be stored before the refresh, which reads it from the zone and not from
    // this argument. It changes even when no bar exists.
    CZone2D::SetSelectObj(target);
    if (CTargetStatusBar* bar = m_pInstance) bar->UpdateStatus();
}

CCtrl2D* CTargetStatusBar::GetTarget() {
    return CZone2D::GetSelectObj();
}

void CTargetStatusBar::ClearTarget() {
    CZone2D::SetSelectObj(nullptr);
    if (CTargetStatusBar* bar = m_pInstance) bar->UpdateStatus();
}

void CTargetStatusBar::UpdateStatus() {
    // Hidden first, so that every early return below leaves the bar hidden.
    setVisible(false);
    CUser2D* player = CUser2D::GetActiveUser();
    CZone2D* zone = player ? player->GetZone() : nullptr;
    CCtrl2D* target = zone ? ShownSelection() : nullptr;
    if (!target) return;
    CUser2D* user = target->IsPlayer() ? dynamic_cast<CUser2D*>(target) : nullptr;
    if (m_pChatButton) m_pChatButton->setVisible(user && user->GetRace() == player->GetRace());
    // The strip is refreshed only when the id changes, so repeated refreshes for the same target,
    // such as after an HP change, do not rebuild it.
    if (target->GetId() != m_nLastBuffTargetId) {
        m_nLastBuffTargetId = target->GetId();
        if (g_pTargetBuffStrip) g_pTargetBuffStrip->Refresh();
    }
    Color3B colour = kWhite;
    if (target->IsMonster() && target->IsAttackable()) colour = kAttackable;
    // For a player, being attackable is not enough: the player's own name colour must be the red
    // one too.
    if (user && user->IsAttackable() && user->GetNameColor() == kAttackable) colour = kAttackable;
    if (m_pNameLabel) m_pNameLabel->setColor(colour);
    const std::string name = target->GetName(true);
    // A level of -1 makes SetName leave out the "Lv." part.
    SetName(target->IsPeaceful() ? -1 : target->GetLevel(), name.c_str());
    SetTypeImage(target);
    SetHpGauge(static_cast<float>(target->GetAttr()->GetValue(ATTR_HP)),
               static_cast<float>(target->GetAttr()->GetMaxHP()));
    // In a battle match the contents are up to date by now, but the bar stays hidden.
    if (zone->IsBattleMatchInstance()) return;
    setVisible(true);
    // A rest position of (400, 600) becomes (570, 520) in a five battle.
    setPosition(zone->IsFiveBattle() ? m_vRest + Vec2(170, -80) : m_vRest);
}

void CTargetStatusBar::SetHpGauge(float hp, float maxHp) {
    CCtrl2D* target = ShownSelection();
    if (!target) return;
    // The attribute's own maximum, as against maxHp, the maximum that holds now. With a bar 200
    // wide, 1000 here and a maxHp of 800, the HP part gets 200 * 800 / 1000 = 160.
    const double full = target->GetAttr()->GetValue(ATTR_MAX_HP);
    // Without a base maximum the whole bar stands for the maximum (no silver part, no division by 0).
    const float width = full > 0 ? static_cast<float>(m_hpBarSize.width * maxHp / full) : m_hpBarSize.width;
    const Size drawing(width, m_hpBarSize.height);
    DrawHudSilver(m_pSilverBar, m_silverSize, full, static_cast<int>(maxHp), static_cast<int>(m_vSilverOrigin.x));
    DrawHudGauge(m_pHpBar, drawing, static_cast<int>(hp), static_cast<int>(maxHp), false, 0);
    SetHpLabel(static_cast<int>(hp), static_cast<int>(maxHp));
}

void CTargetStatusBar::SetHpLabel(int hp, int maxHp) {
    SetHudPairLabel(m_pHpLabel, hp, maxHp);
}

void CTargetStatusBar::SetName(int level, const char* name) {
    if (!m_pNameLabel) return;
    // Longer text is cut to 255 bytes and stays terminated; a null name prints as empty.
    char text[256];
    if (level > 0)
        std::snprintf(text, sizeof(text), "Lv.%d %s", level, name ? name : "");
    else
        std::snprintf(text, sizeof(text), "%s", name ? name : "");
    m_pNameLabel->setString(text);
}

void CTargetStatusBar::SetTypeImage(CCtrl2D* target) {
    // Everything the previous target may have changed is reset first, so a null target or one of
    // no known kind ends with no mark and no word.
    if (m_pHpLabel) m_pHpLabel->setVisible(true);
    for (plat::scene::Sprite* mark : m_pMarks)
        if (mark) mark->setVisible(false);
    if (m_pTypeLabel) m_pTypeLabel->setString("");
    if (!target) return;
    // A null word leaves the type label alone, which keeps the hostile-race word set just before
    // the call for a player.
    auto show = [this](int mark, const char* word) {
        if (m_pMarks[mark]) m_pMarks[mark]->setVisible(true);
        if (word && m_pTypeLabel) m_pTypeLabel->setString(LocalText(word));
    };
    CUser2D* player = CUser2D::GetActiveUser();
    auto* user = dynamic_cast<CUser2D*>(target);
    if (user && player) {
        if (user->GetRace() != player->GetRace() && m_pTypeLabel) m_pTypeLabel->setString(LocalText("적대종족"));
        show(user->GetRace() == 1 ? MARK_PC_S : MARK_PC_V, nullptr);
        return;
    }
    // Tested before IsMonster, so a peaceful monster is marked as an NPC and its HP numbers are
    // hidden.
    if (target->IsPeaceful()) {
        if (m_pHpLabel) m_pHpLabel->setVisible(false);
        show(MARK_NPC, "NPC");
        return;
    }
    if (!target->IsMonster()) return;
    auto* mover = dynamic_cast<CMover2D*>(target);
    // Rank goes before creature type: a monster of rank 5 and type 2 gets the boss mark, not the
    // machine one. Without a record it counts as ordinary.
    const PropMover* prop = mover ? mover->GetPropMover() : nullptr;
    if (!mover) {
        show(MARK_MONSTER, "일반");
    } else if (prop && (prop->monsterRank == 5 || prop->monsterRank == 4)) {
        show(MARK_BOSS, "보스");
    } else if (prop && prop->creatureType == 2) {
        show(MARK_METAL, "기계");
    } else if (prop && prop->creatureType == 1) {
        show(MARK_LEATHER, "동물");
    } else {
        show(MARK_MONSTER, "일반");
    }
}

IMPLEMENT_REGISTERED_SLOT_GETTER(CTargetStatusBar::ClosePopupHook, s_pfnClosePopup, CTargetStatusBar::SetClosePopupHook,
                                 CTargetStatusBar::GetClosePopupHook)

void CTargetStatusBar::OnOffChatInterAction() {
    CCtrl2D* target = CZone2D::GetSelectObj();
    if (!target || !target->IsPlayer()) return;
    if (GetClosedPopupId() == kChatPopupId) return; // the touch that closed the popup does not reopen it
    CUser2D* player = CUser2D::GetActiveUser();
    auto* user = dynamic_cast<CUser2D*>(target);
    // The same race rule that shows the button in UpdateStatus, checked again because the
    // selection may have changed since that refresh.
    if (!player || !user || user->GetRace() != player->GetRace()) return;
    // Runs before the new popup is created, so the hook cannot close the one opened below.
    if (ClosePopupHook close = s_pfnClosePopup) close();
    if (CFrameLayer* popup = CreateSubFrame("CWndChatInterAction", this, true)) {
        popup->setPosition(0, -120);
        CLogText::LogMobile(plat::core::kInfo, "target bar: the chat popup for %s opens without its player rows",
                            user->GetName(true).c_str());
    }
}

void CTargetStatusBar::OnButtonClick(plat::core::Ref*, int id) {
    static const TapRow<CTargetStatusBar> kTaps[] = {
        {kCloseId, &CTargetStatusBar::OnButton_Close},
        {kChatButtonId, &CTargetStatusBar::OnOffChatInterAction},
    };
    DispatchTap(this, id, kTaps);
}

void CTargetStatusBar::OnButton_Close() {
    // Drops the selection instead of just hiding the bar, since the next UpdateStatus would show a
    // target that is still selected.
    ClearTarget();
}

// SetTypeImage shows at most one mark, so the first visible one is the answer.
int CTargetStatusBar::GetShownMark() const {
    for (int i = 0; i < MARK_COUNT; ++i)
        if (m_pMarks[i] && m_pMarks[i]->isVisible()) return i;
    return -1;
}

namespace {

// Tells the bar what the field and the model change (world/HudEvents.h); registered when its floor is installed.
struct CTargetBarRelay final : ITargetBarListener {
    bool IsMade() override { return CTargetStatusBar::GetInstance() != nullptr; }
    void OnTargetChanged() override {
        if (CTargetStatusBar* bar = CTargetStatusBar::GetInstance()) bar->UpdateStatus();
    }
    // The qualified name calls the bar's static method; without it this override would call
    // itself.
    void OnZoneFrame(CCtrl2D* selected, CUser2D* player) override { CTargetStatusBar::OnZoneFrame(selected, player); }
};

} // namespace

// ---- Installed by the floor list.
void InstallTargetStatusBar() {
    // Static because the registry is given its address, which must stay valid after this function
    // returns.
    static CTargetBarRelay g_targetBarRelay;
    CRegistered<ITargetBarListener>::Set(&g_targetBarRelay);
    INSTALL_RTTI_CLASS(CTargetStatusBar);
}
