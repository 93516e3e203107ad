/*
 * Runs the window shown on the player's death. OpenWindow creates it, SetDelayTime supplies the
 * waits and the price, and the scheduled OnUpdate counts down until a button is pressed, the
 * automatic revival falls due or the player is alive again. Both ways to revive end in
 * SendAndClose, which sends the request and deletes the window. The player's zone picks the
 * captions and decides whether a war map is attached. PvP actions and that map are reached through
 * hook tables whose pointers start null and are tested before each call.
 */
#include "menus/WndRevival.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "controls/LabelControl.h"
#include "core/Random.h"
#include "core/StringUtil.h"
#include "data/LocalText.h"
#include "data/PropBlockWnd.h"
#include "data/Script.h"
#include "features/PropTier.h"
#include "item/Container.h"
#include "net/NetGameRequests.h"
#include "ui/ButtonControl.h"
#include "ui/Event.h"
#include "ui/Label.h"
#include "ui/RootLayer.h"
#include "ui/WndAlert.h"
#include "world/Mover2D.h"
#include "world/User2D.h"
#include "world/Wallet.h"
#include "world/Zone2D.h"

// The layout tables' frame id of the window.
FRAME_INSTANCE_IMPLEMENT(CWndRevival, CWndPopUp)
int CWndRevival::GetFrameId() const {
    return 1471;
}

namespace {

// Names the scheduled update; the destructor must use the same key to remove it.
constexpr const char* kUpdateKey = "CWndRevival::OnUpdate";

// Null without a player or zone, which the callers treat as an ordinary zone with a village
// revival.
const CZone2D* PlayerZone() {
    CUser2D* player = CUser2D::GetActiveUser();
    return player ? player->GetZone() : nullptr;
}

} // namespace

// A single table, built on first use and returned by reference, so whoever sets the hooks writes
// to the same object this window reads.
CWndRevival::TierHooks& CWndRevival::GetTierHooks() {
    static TierHooks hooks;
    return hooks;
}

CWndRevival::BibleMapHooks& CWndRevival::GetBibleMapHooks() {
    static BibleMapHooks hooks;
    return hooks;
}

plat::scene::Node* CWndRevival::MakeCustomControl(CPropWndCtrl* record) {
    // Only the position of this record matters here: Make puts the war map there. The base class
    // still builds the control.
    if (record && record->m_nId == kMapPlace) m_mapPos = GetControlPos(record);
    return CWndPopUp::MakeCustomControl(record);
}

CWndRevival::~CWndRevival() {
    // The scheduled callback captures this, so it must not outlive the window.
    unschedule(kUpdateKey);
}

bool CWndRevival::Initialize(plat::scene::Node* parent, unsigned long arg) {
    if (!CWndPopUp::Initialize(parent, arg)) return false;
    schedule([this](float dt) { OnUpdate(dt); }, kUpdateKey);
    return true;
}

CWndRevival* CWndRevival::OpenWindow(const std::string& killer) {
    if (CWndRevival* open = GetInstance()) return open;
    CRootLayer::GetInstance()->OpenUIFrame("CWndRevival", 0, true, true);
    CWndRevival* window = GetInstance();
    if (!window) return nullptr;
    // The 60 seconds run from the opening; terms applied later by SetDelayTime do not restart
    // them.
    window->m_totalTimer.Set(kAutoRevivalSeconds, false);
    window->Make(killer, 1);
    window->setLocalZOrder(kPopUpZOrder);
    // Only the buttons take touches: the field around and under the window stays the player's, and a
    // dead player's taps there get the field's own refusal.
    window->SetBlockTouch(false);
    window->FrameTouchBtnRemove();
    window->setPositionY(window->getPositionY() + static_cast<float>(CRandom::RandomRange(-1, 2)));
    return window;
}

void CWndRevival::ShowTierButtons() {
    const TierHooks& tier = GetTierHooks();
    CPropBlockWnd* blocks = CPropBlockWnd::GetInstance();
    // The death flag is cleared by reading it, so it is asked last, after the block test, and once
    // per window. A second call for the same death would hide the buttons again.
    const bool shown = !(blocks && blocks->IsBlockHud(29)) && tier.pfnTakePvPDeath && tier.pfnTakePvPDeath();
    for (int id : {kBtnHelpCall, kBtnGuildHelpCall, kBtnWanted, kWantedFee}) ShowControl(id, shown);
    CUser2D* player = CUser2D::GetActiveUser();
    // The guild call stays visible but disabled for a player whose guild id is 0.
    if (shown && !(player && player->GetGuildId() != 0)) EnableControl<CButtonControl>(kBtnGuildHelpCall, false);
    if (auto* fee = Control<CLabelControl>(kWantedFee); fee && shown) {
        const CPropTier* tiers = CPropTier::GetInstance();
        // The floor of 0 comes before the unsigned cast, which would turn -1 into
        // 18446744073709551615.
        fee->SetString(NumberToComma(static_cast<unsigned long long>(std::max(0, tiers ? tiers->GetWantedGold() : 0))));
    }
}

void CWndRevival::Make(const std::string& killer, int value) {
    CWndPopUp::Make(std::string(), value);
    ShowTierButtons();
    m_strKiller = killer;
    if (!killer.empty())
        SetControlText<CLabelControl>(kLabelKiller, LocalText("[%s]에게 피살되었습니다.", killer.c_str()));
    const CZone2D* zone = PlayerZone();
    if (zone && zone->IsFiveBattle())
        if (auto* button = Control<CButtonControl>(kBtnRevival))
            if (CLabel* caption = button->GetLabel()) caption->setString(LocalText("리스폰 부활"));
    if (zone && zone->IsBibleWar()) {
        // If the map cannot be made the pointer stays null, and its hooks are skipped here and in
        // SetDelayTime.
        if (!m_pBibleMap) {
            m_pBibleMap = CreateSubFrame("CWndRevivalBiblewarMap", this, false);
            if (m_pBibleMap) m_pBibleMap->setPosition(m_mapPos);
        }
        if (const BibleMapHooks& map = GetBibleMapHooks(); m_pBibleMap && map.pfnUpdateMap) map.pfnUpdateMap();
        if (auto* button = Control<CButtonControl>(kBtnRevival))
            if (CLabel* caption = button->GetLabel()) caption->setString(LocalText("본진 부활"));
    }
}

std::string CWndRevival::RevivalCaption() {
    const CZone2D* zone = PlayerZone();
    if (zone && (zone->IsBibleWar() || zone->IsGuildDungeon())) return LocalText("본진 부활");
    if (zone && zone->IsFiveBattle()) return LocalText("리스폰 위치 부활");
    return LocalText("마을 부활");
}

std::string CWndRevival::AutoRevivalText(int seconds) {
    const CZone2D* zone = PlayerZone();
    if (zone && zone->IsBibleWar()) return LocalText("%d초 후 본진에서 부활합니다.", seconds);
    if (zone && zone->IsFiveBattle()) return LocalText("%d초 후 리스폰 위치에서 부활합니다.", seconds);
    return LocalText("%d초 후 마을에서 부활합니다.", seconds);
}

void CWndRevival::EnableButton(int id, bool enabled, const std::string& caption) {
    auto* button = Control<CButtonControl>(id);
    if (!button) return;
    button->SetEnabled(enabled);
    if (CLabel* label = button->GetLabel()) label->setString(caption);
}

void CWndRevival::SetDelayTime(int normalSeconds, int immediateSeconds, int gold, int item, int count) {
    // The delays also serve as the seconds last shown. After a delay of 10 the button already
    // reads "10", so ShowCountdown leaves it alone until 9 is due.
    m_nNormalDelay = normalSeconds;
    m_nImmediateDelay = immediateSeconds;
    if (normalSeconds <= 0)
        EnableButton(kBtnRevival, true, RevivalCaption());
    else
        EnableButton(kBtnRevival, false, std::to_string(normalSeconds));
    if (immediateSeconds <= 0)
        EnableButton(kBtnImmediate, true, LocalText("즉시 부활"));
    else
        EnableButton(kBtnImmediate, false, std::to_string(immediateSeconds));
    if (const BibleMapHooks& map = GetBibleMapHooks(); m_pBibleMap && map.pfnSetBtnEnable)
        map.pfnSetBtnEnable(normalSeconds < 1);
    m_revivalTimer.Set(normalSeconds, false);
    m_immediateTimer.Set(immediateSeconds, false);

    CMover2D* player = CMover2D::GetActMover();
    const int owned = player ? player->GetContainer()->SumItemNum(item, true, false, false) : 0;
    auto* goldControl = Control<CLabelControl>(kGoldCost);
    auto* countLabel = Control<CLabelControl>(kLabelItemCount);
    // Items are preferred and gold is the fallback. For a price of 3, holding 5 shows "5/3" and
    // sets m_nGold to 0, which tells OnButton_Immediate to check items; holding 2 stores the gold
    // price and clears the item fields.
    if (owned >= count) {
        m_nItemIndex = item;
        m_nItemCount = count;
        m_nGold = 0;
        if (goldControl) goldControl->setVisible(false);
        if (countLabel) {
            char text[64];
            std::snprintf(text, sizeof text, "%d/%d", owned, count);
            countLabel->SetString(text);
            countLabel->setVisible(true);
        }
    } else {
        m_nGold = gold;
        m_nItemIndex = 0;
        m_nItemCount = 0;
        if (countLabel) countLabel->setVisible(false);
        if (goldControl) {
            // The gold control shows the amount as its own value does, grouped by commas.
            goldControl->SetString(NumberToComma(static_cast<unsigned long long>(std::max(0, gold))));
            goldControl->setVisible(true);
        }
    }
}

void CWndRevival::ShowCountdown(int id, const CTimer<double>& timer, int& shown) {
    // The cast drops the fraction: 3.7 seconds show as 3, and the button becomes usable once less
    // than one second remains.
    const int left = std::max(0, static_cast<int>(timer.GetRemainingTime()));
    // The caption is rewritten only when the whole second changes.
    if (left == shown) return;
    shown = left;
    // The wait is over: the button is usable, as for a revival without delay.
    if (left == 0)
        EnableButton(id, true, id == kBtnRevival ? RevivalCaption() : LocalText("즉시 부활"));
    else
        EnableButton(id, false, std::to_string(left));
}

void CWndRevival::OnUpdate(float) {
    CUser2D* player = CUser2D::GetActiveUser();
    if (!player) return;
    if (m_totalTimer.IsTimeOut()) {
        // This deletes the window, so the update must return without touching any member.
        SendAndClose(0);
        return;
    }
    SetControlText<CLabelControl>(kLabelAuto, AutoRevivalText(static_cast<int>(m_totalTimer.GetRemainingTime())));
    ShowCountdown(kBtnRevival, m_revivalTimer, m_nNormalDelay);
    ShowCountdown(kBtnImmediate, m_immediateTimer, m_nImmediateDelay);
    // Kept last because it may delete the window: the player can come back to life without using
    // these buttons.
    if (player->IsLive()) CRootLayer::GetInstance()->DeleteFrame("CWndRevival");
}

// Kind 0 is the plain revival, also used when time runs out, and 1 the immediate one.
void CWndRevival::SendAndClose(int kind) {
    NetGame().SendReviveOk(kind);
    CRootLayer::GetInstance()->DeleteFrame("CWndRevival");
}

void CWndRevival::OnButton_Revival() {
    // A phasing zone asks first: the revival takes the player out of it.
    const CZone2D* zone = PlayerZone();
    if (zone && zone->IsPhasingStatus()) {
        // The window may close while the question is open, since its 60 seconds go on. The
        // callback therefore captures nothing and looks the window up again; answer value 2 is the
        // consent.
        CWndAlert::OpenWindow(CScript::GetUseFunctionFromPhasingZoneString(), 3, [](CEvent* answer) {
            if (answer && answer->GetEventValue() == 2)
                if (CWndRevival* window = GetInstance()) window->SendAndClose(0);
        });
        return;
    }
    SendAndClose(0);
}

void CWndRevival::OnButton_Immediate() {
    // A price in gold is checked against the wallet; when it falls short the window stays open and
    // nothing is sent.
    if (m_nGold != 0) {
        if (!CWallet::GetInstance()->CheckGold(m_nGold, true)) return;
    } else {
        CMover2D* player = CMover2D::GetActMover();
        // Counted again at the press, because the inventory may have changed since SetDelayTime. A
        // shortage disables this button but leaves the plain revival available.
        if (!player || player->GetContainer()->SumItemNum(m_nItemIndex, true, false, false) < m_nItemCount) {
            EnableButton(kBtnImmediate, false, LocalText("즉시 부활"));
            return;
        }
    }
    SendAndClose(1);
}

void CWndRevival::OnButton_HelpCall(CEvent* event) {
    // Either call uses up both buttons, so a player calls for help once per window.
    for (int button : {kBtnHelpCall, kBtnGuildHelpCall}) EnableControl<CButtonControl>(button, false);
    // True for the general call, false for the guild's.
    if (auto call = GetTierHooks().pfnHelpCall) call(event->GetControlId() == kBtnHelpCall);
}

void CWndRevival::OnButton_Wanted() {
    const TierHooks& tier = GetTierHooks();
    // The hooks are tested before the gold, and the button is disabled only after the gold check
    // passes, so a player short of gold can press it again.
    if (!tier.pfnHasLastPvP || !tier.pfnHasLastPvP() || !tier.pfnRegisterWanted) return;
    const CPropTier* tiers = CPropTier::GetInstance();
    if (!CWallet::GetInstance()->CheckGold(tiers ? tiers->GetWantedGold() : 0, true)) return;
    EnableControl<CButtonControl>(kBtnWanted, false);
    tier.pfnRegisterWanted();
}

void CWndRevival::OnButtonClick(plat::core::Ref*, int id) {
    static const TapRow<CWndRevival> kTaps[] = {
        {kBtnRevival, &CWndRevival::OnButton_Revival},   {kBtnImmediate, &CWndRevival::OnButton_Immediate},
        {kBtnHelpCall, &CWndRevival::OnButton_HelpCall}, {kBtnGuildHelpCall, &CWndRevival::OnButton_HelpCall},
        {kBtnWanted, &CWndRevival::OnButton_Wanted},
    };
    CEvent event(id);
    DispatchTap(this, &event, kTaps);
}

// ---- Installed by the floor list.
void InstallWndRevival() {
    INSTALL_FRAME_WINDOW(CWndRevival, 1471);
}
