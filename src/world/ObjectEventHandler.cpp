/*
 * Reacts to movement and combat events with notices, progress bar changes, and calls to the player
 * bot and the interface listeners. Most callbacks first use IsOwn to ignore objects other than the
 * active one, and OnAttackBack is the exception that does not ask. The handler keeps no state of
 * its own: it looks up the bar, bot and listeners at each event and tolerates their absence. Only
 * OnCommand and OnApplyDamage can return false.
 */
#include "world/ObjectEventHandler.h"

#include "controls/WndProgressBar.h"
#include "data/LocalText.h"
#include "data/PropText.h"
#include "shell/SystemNotice.h"
#include "world/FieldContents.h"
#include "world/HudEvents.h"
#include "world/ItemRes2D.h"
#include "world/Mover2D.h"
#include "world/PlayerBot.h"
#include "world/User2D.h"
#include "world/World.h"
#include "world/Zone2D.h"

namespace {

CObjectEventHandler s_handler;

// The field item's class type.
constexpr int kFieldItemClass = 4;
constexpr int kNotMineText = 3523;

// Null counts as not own, so callbacks may dereference the object once this has passed.
bool IsOwn(const CCtrl2D* obj) {
    return obj && obj->IsActiveObj();
}

// A notice in a fixed colour with a black second colour, 3 s, copied to the chat.
void Notice(const std::string& text, plat::core::Color3B colour) {
    ShowSystemNotice(text, colour, 6, plat::core::Color3B(0, 0, 0), true, 3.0f, false);
}

bool CloseProgressBar() {
    CWndProgressBar* bar = CWndProgressBar::GetInstance();
    if (!bar) return false;
    bar->Delete();
    return true;
}

} // namespace

CObjectEventHandler* CObjectEventHandler::GetInstance() {
    return &s_handler;
}

bool CObjectEventHandler::OnCommand(CMoverCommand*, CMover2D* mover, CCtrl2D* control, int kind) {
    if (!IsOwn(mover)) return true;
    if (kind == 2 && control && control->GetClassType() == kFieldItemClass) {
        auto* item = dynamic_cast<CItemRes2D*>(control);
        // A failed cast leaves item null and the command goes on like any other. A refused pickup
        // returns before CloseProgressBar, so a running bar survives it.
        if (item && !item->IsPickUp(CUser2D::GetActiveUser(), false)) {
            CPropText* texts = CPropText::GetInstance();
            Notice(texts ? texts->GetText(kNotMineText) : std::string(), plat::core::Color3B(255, 162, 2));
            return false;
        }
    }
    // Any new command of the player cancels a running progress bar.
    CloseProgressBar();
    return true;
}

bool CObjectEventHandler::OnArrival(CMoverCommand*, CMover2D* mover, int kind) {
    // Arrivals of any other command kind leave the bot's state alone.
    if (!IsOwn(mover) || kind != 8) return true;
    CPlayerBot* bot = CPlayerBot::m_pInstance;
    if (!bot) return true;
    if (bot->IsAutoMove() && bot->IsNavNode())
        bot->OnArrival(bot->GetNavNpcKey(), bot->GetNavNodeId(), bot->GetNavPos().x, bot->GetNavPos().z);
    // Cleared for an ordinary walk as well as an auto-move, and only after the bot has handled the
    // arrival.
    bot->SetActiveUserClickAction(false);
    return true;
}

bool CObjectEventHandler::OnFirstAttack(CCtrl2D* attacker, CCtrl2D* target) {
    // IsOwn comes first and rules out a null target. Damage from oneself or from non-players
    // raises no notice.
    if (!IsOwn(target) || !attacker || attacker == target || !attacker->IsPlayer()) return true;
    CZone2D* zone = attacker->GetZone();
    const CZoneInstance* instance = zone ? zone->GetZoneInstance() : nullptr;
    // One-on-one matches stay silent, but a zone without an instance still gets the notice.
    if (!zone || (instance && instance->IsOneOnOneMatchInstance())) return true;
    Notice(LocalText("%s가(이) 당신을 공격합니다.", attacker->GetName(true).c_str()), plat::core::Color3B(230, 0, 18));
    return true;
}

bool CObjectEventHandler::OnApplyDamage(CCtrl2D* victim, CCtrl2D* attacker) {
    if (!IsOwn(victim)) return true;
    const bool byPlayer = attacker && attacker->IsPlayer();
    CPlayerBot* bot = CPlayerBot::m_pInstance;
    if (CWndProgressBar::GetInstance()) {
        // Hits from monsters or without an attacker leave the bar running; only a player's hit
        // cancels it.
        if (!byPlayer) return true;
        CloseProgressBar();
        // A player's blow while the ride of an auto-move is on its way: walk on foot instead.
        if (bot && bot->IsTryingAutoMoveRide()) {
            // The bar is already closed at this point, so the ride attempt is over before the bot
            // is set moving again.
            bot->AutoMove(true);
            return false;
        }
        return true;
    }
    // Reached only when no bar was open: a player's hit then calls Ride(false), while other damage
    // changes nothing.
    if (byPlayer && bot) bot->Ride(false);
    return true;
}

bool CObjectEventHandler::OnApplyDeath(CCtrl2D* victim, CCtrl2D*) {
    if (!IsOwn(victim)) return true;
    // The panel is optional; the field contents are told of the death either way.
    if (ISkillPanelListener* panel = CRegistered<ISkillPanelListener>::Find()) panel->OnDeath();
    FieldContents().OnPlayerDeath();
    return true;
}

bool CObjectEventHandler::OnAttackBack(CCtrl2D*, CCtrl2D* target) {
    // The target is passed on only while the bar exists and has been made.
    if (ITargetBarListener* bar = CRegistered<ITargetBarListener>::Find(); bar && bar->IsMade())
        CHudEvents::SetTarget(target);
    return true;
}

bool CObjectEventHandler::OnClearMove(CCtrl2D* mover) {
    if (IsOwn(mover))
        if (CPlayerBot* bot = CPlayerBot::m_pInstance) bot->SetActiveUserClickAction(false);
    return true;
}

bool CObjectEventHandler::OnLostTarget(CCtrl2D* mover, CCtrl2D* target) {
    if (!IsOwn(mover)) return true;
    ISkillPanelListener* panel = CRegistered<ISkillPanelListener>::Find();
    auto* own = dynamic_cast<CMover2D*>(mover);
    if (!panel || !own || !panel->IsDirectUseSkill()) return true;
    // A skill from its button that walks to its target says why it ends.
    const CMoverCommand* command = own->GetCommand();
    // Both tests must hold, so other commands end without a report to the panel.
    if (!command->IsPrimaryAction(4) || !command->IsAction(8)) return true;
    // Null is tested before the target is touched, and destruction before death, so a target that
    // is both reports 7, not 2. A target still alive reports nothing.
    if (!target || target->IsDestroy())
        panel->OnCommandResult(7);
    else if (target->IsDeath())
        panel->OnCommandResult(2);
    return true;
}
