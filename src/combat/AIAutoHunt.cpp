/*
 * Hunts for the player one step at a time: state 0 looks for a target and state 1 fights it.
 * Update runs the search before the battle, so a target found in a step can be fought in that same
 * step. The search tries the way back to the start place, the selection, attackers and nearby
 * objects, and last the zone's hunting point. A battle falls back to state 0 when its target is
 * lost, dead or out of reach. SetAutoHunt records the start place that the searches and the way
 * back are measured from.
 */
#include "combat/AIAutoHunt.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "combat/Aggro.h"
#include "core/Ar.h"
#include "core/Singleton.h"
#include "net/ChatService.h"
#include "net/NetGameRequests.h"
#include "shell/ClientOption.h"
#include "shell/Resolution.h"
#include "world/HudEvents.h"
#include "world/IdMgr.h"
#include "world/LoginRecordBlocks.h"
#include "world/ObjArray.h"
#include "world/ObjSearcher.h"
#include "world/PathNode.h"
#include "world/PlayerBot.h"
#include "world/User2D.h"
#include "world/World.h"
#include "world/Zone2D.h"

CAIAutoHunt* CAIAutoHunt::m_pInstance = nullptr;

namespace {

// Primary action kinds named here.
constexpr int kActNone = 0, kActAttack = 1, kActUseCtrl = 2, kActSkill = 4, kActStop = 7, kActMove = 8, kActMotion = 9;
// Class types named here.
constexpr int kClassMover = 5, kClassPlayer = 6;

// Only 6, 10 and 15 count as a range; any other value, or missing options, gives 0, which the
// callers take as no range set. They multiply it by 50, so 6 becomes 300 units and 15 becomes 750.
int SearchRange() {
    CClientOption* options = CClientOption::GetInstance();
    const int range = options ? options->m_combatSearchRange : 0;
    return range == 6 || range == 10 || range == 15 ? range : 0;
}

// The zone's hunting point, (0, 0) when it has none.
CPoint2 GoalPoint(const CZone2D* zone) {
    const CZoneInstance* instance = zone ? zone->GetZoneInstance() : nullptr;
    return instance ? instance->m_ptHuntPos : CPoint2();
}

bool HasGoalPoint(const CZone2D* zone) {
    const CPoint2 goal = GoalPoint(zone);
    // One coordinate other than 0 is enough: (0, 40) is a hunting point, (0, 0) is none.
    return goal.x != 0 || goal.y != 0;
}

bool IsBattleMatch(const CZone2D* zone) {
    const CZoneInstance* instance = zone ? zone->GetZoneInstance() : nullptr;
    return instance && instance->IsBattleMatchInstance();
}

bool IsPlayerBotAction() {
    CPlayerBot* bot = CPlayerBot::m_pInstance;
    return bot && bot->IsActiveUserAction();
}

} // namespace

IMPLEMENT_SINGLETON(CAIAutoHunt)

void CAIAutoHunt::HuntLog(const std::string& line) {
    CPlayerBot* bot = CPlayerBot::m_pInstance;
    if (!bot || !bot->IsShowAutoHuntingLog()) return;
    GetChatService().AddChat(line, 0xffffff, 6, 0, std::string(), 0, 0, false, std::string(), 0, 0, false, false);
}

// ---- switching ---------------------------------------------------------------------------------------------

void CAIAutoHunt::SetAutoHunt(bool on) {
    CUser2D* player = CUser2D::GetActiveUser();
    if (on) {
        // A new hunt starts at the first skill position, and the shortage alerts are armed again.
        m_nSkillPos = 0;
        m_bHpLackAlerted = m_bMpLackAlerted = m_bPetMpLackAlerted = false;
        if (CPlayerBot* bot = CPlayerBot::m_pInstance; bot && bot->IsAutoMove(false)) bot->SetAutoMove(false);
        // Switching on always sets both potion flags, and does so before the record is sent, so
        // that the server receives them too.
        SetAutoHuntingFlag(AutoHuntingInfo::kHpPotion | AutoHuntingInfo::kMpPotion, true);
        NetGame().SendAutoHuntSaveFlag(m_info);
        // The way back and the search box depend on this place, so it is taken afresh at each
        // start.
        if (player) SetStartAutoHuntPos(player->GetPosition());
    } else if (player) {
        player->GetCommand()->StopAutoAttack();
    }
    m_bHunting = on;
    // Reset in both directions, so that the next start begins with a search and not with an old
    // battle.
    m_nHuntState = 0;
}

void CAIAutoHunt::SetStartAutoHuntPos(const CVector3& position) {
    m_vStartPos = position;
    // A new start place makes a walk towards the old one meaningless, so the returning mark goes
    // with it.
    m_bReturning = false;
}

// ---- the step ----------------------------------------------------------------------------------------------

void CAIAutoHunt::Update() {
    CUser2D* player = CUser2D::GetActiveUser();
    if (!player || !m_bHunting) return;
    // Potions are drunk even when the rest of the step is skipped.
    AutoUseItem();
    const CMoverCommand* command = player->GetCommand();
    if (player->GetBuff()->IsMorph() || player->IsFreezing() || command->IsPrimaryAction(kActUseCtrl) ||
        IsPlayerBotAction())
        return;
    // The users remembered as attackers are forgotten when this timer has run out, not after each
    // fight.
    if (m_pkTimer.IsTimeOut()) CUser2D::m_setAttackedMeUsers.clear();
    // The two calls test the state separately. A search that sets state 1 lets the battle run
    // right after it, while a battle that sets state 0 waits for the next step to search.
    OnAutoHuntFind();
    OnAutoHuntBattle();
}

void CAIAutoHunt::OnAutoHuntFind() {
    if (m_nHuntState == 0) FindHuntingTarget();
}

void CAIAutoHunt::OnAutoHuntBattle() {
    if (m_nHuntState == 1) BattleHuntingTarget();
}

void CAIAutoHunt::FindHuntingTarget() {
    CUser2D* player = CUser2D::GetActiveUser();
    if (!player) return;
    // The way back comes first: while it answers true no target is looked for, so the character is
    // not drawn further away.
    if (CalcComeBackToFirstPlace()) return;
    CMoverCommand* command = player->GetCommand();
    const bool moving = command->IsPrimaryAction(kActMove);
    const bool playersToo = IsAbleAutoHuntFlag(AutoHuntingInfo::kPlayersToo);

    CCtrl2D* selected = CZone2D::GetSelectObj();
    // The character itself or something that cannot be attacked is deselected for good. A selected
    // player that the options exclude is only ignored for this search.
    if (selected && (selected == player || !selected->IsAttackable())) {
        CZone2D::SetSelectObj(nullptr);
        selected = nullptr;
    } else if (selected && selected->IsPlayer() && !playersToo) {
        selected = nullptr; // the selection stays
    }
    if (selected && !selected->IsDeath() && selected->IsAttackable()) {
        FirstAttack(selected);
        // Set whatever FirstAttack answered, since the battle step tries again. The candidate
        // found further down needs a successful attack first.
        m_nHuntState = 1;
        return;
    }

    // An attacker goes before the area search, but ScanAggroTarget gives one only when players may
    // be hunted too.
    CCtrl2D* candidate = dynamic_cast<CCtrl2D*>(ScanAggroTarget());
    if (!candidate) {
        CZone2D* zone = player->GetZone();
        int radius = SearchRange() * 50;
        // No range, a range beyond the default and a battle match all use kDefaultRadius, so a
        // chosen range can only narrow the search.
        if (radius == 0 || radius > kDefaultRadius || IsBattleMatch(zone)) radius = kDefaultRadius;
        CObjArray list;
        const int count = CollectTargets(list, radius, false, [playersToo](CObj2D* obj) {
            return obj->GetClassType() != kClassPlayer || playersToo;
        });
        if (count == 0) {
            // With nothing in range the character goes back to its start place, if the zone allows
            // it.
            if (IsComeBackToFirstPlace()) ComeBackToFirstPlace();
        } else {
            std::vector<CObj2D*> candidates;
            candidates.reserve(static_cast<size_t>(list.GetCount()));
            for (int i = 0; i < list.GetCount(); ++i) candidates.push_back(list.GetAt(i));
            std::vector<DistanceTarget> ranked;
            if (IsAbleAutoHuntFlag(AutoHuntingInfo::kQuestTargetsFirst))
                CObjSearcher::SortTargetVectorIncludedQuest(player, candidates, ranked);
            else
                CObjSearcher::SortTargetVector(player, candidates, ranked);
            // Those without a walk are left out of the searches of the next 5 s, so that an unreachable
            // monster costs one path test per 5 s and not one per step.
            for (auto it = ranked.rbegin(); it != ranked.rend() && it->fDistance >= kUnreachable; ++it) {
                // The ranking runs from near to far with the unreachable ones at its end, so
                // walking it backwards meets them first and can stop at the first reachable entry.
                const int type = it->pTarget ? it->pTarget->GetClassType() : 0;
                if (type == kClassMover || type == kClassPlayer)
                    if (auto* mover = dynamic_cast<CMover2D*>(it->pTarget)) mover->SetHuntTimer(kHuntSkipSeconds);
            }
            // The front entry is the nearest. If even that one is unreachable, `candidate` stays
            // null and the code goes on to the hunting point.
            if (!ranked.empty() && ranked.front().fDistance < kUnreachable) candidate = ranked.front().pTarget;
        }
    }

    if (candidate) {
        CHudEvents::SetTarget(candidate);
        if (ITargetListListener* list = CRegistered<ITargetListListener>::Find()) list->OnTargetSelected(candidate);
        // A walk already under way is stopped only when the candidate is not the focused object,
        // so an approach to that object is not broken off.
        if (static_cast<plat::scene::Node*>(candidate) != CZone2D::GetFocusObj() && moving) command->DoStop(true);
        if (FirstAttack(candidate)) {
            m_nHuntState = 1;
            HuntLog("FindHuntingTarget Reattack Target = " + candidate->GetName(true));
        } else {
            HuntLog("FindHuntingTarget Reattack fail");
            // The state stays 0 after a failed attack, so the next step searches again.
            command->DoStop(true);
        }
        return;
    }

    CZone2D* zone = player->GetZone();
    IJoystickListener* joystick = CRegistered<IJoystickListener>::Find();
    // The last resort when there is nothing to fight. A walk under way or a pushed joystick goes
    // first, so the player's own steering is not overruled.
    if (!moving && !(joystick && joystick->IsPushed()) && HasGoalPoint(zone)) {
        const CPoint2 goal = GoalPoint(zone);
        const CVector3 point(static_cast<float>(goal.x), 0, static_cast<float>(goal.y));
        if (!CheckArrive(point, player->GetPosition())) command->CmdMoveToTarget(point, true, false);
        HuntLog("FindHuntingTarget GoToGoalPoint!!!");
    }
    m_nHuntState = 0;
}

// Collects live, pickable and huntable objects from a square reaching `size` units to each side,
// and returns how many are left in `out`. An empty filter accepts everything; the player's own
// character is left out in any case.
int CAIAutoHunt::CollectTargets(CObjArray& out, int size, bool sortByPath, const std::function<bool(CObj2D*)>& filter) {
    CUser2D* player = CUser2D::GetActiveUser();
    CZone2D* zone = player ? player->GetZone() : nullptr;
    if (!zone) return 0;
    const int range = SearchRange();
    // With a range set and no hunting point the square stays around the start place, which keeps
    // the hunt from drifting. Otherwise it moves with the player.
    const CVector3 centre = range == 0 || HasGoalPoint(zone) ? player->GetPosition() : m_vStartPos;
    const float s = static_cast<float>(size);
    const CRectF box(
        static_cast<float>(static_cast<int>(centre.x - s)), static_cast<float>(static_cast<int>(centre.z - s)),
        static_cast<float>(static_cast<int>(centre.x + s)), static_cast<float>(static_cast<int>(centre.z + s)));
    int result = CObjSearcher::CollectObj(zone, out, box, [player, &filter](CObj2D* obj) {
        if (obj == player || (filter && !filter(obj))) return false;
        auto* control = dynamic_cast<CCtrl2D*>(obj);
        if (!control || control->IsDeath() || !control->IsPickable()) return false;
        return control->IsHuntable(true);
    });
    // The square may be centred on the start place, but this distance is taken from the player, so
    // an object must pass both. With size 300, start at x = 0 and player at x = 200, an object at
    // x = 290 stays (90 away) and one at x = -150 goes (350 away).
    if (range != 0) {
        const CVector3& at = player->GetPosition();
        for (int i = 0; i < out.GetCount();) {
            const CVector3& p = out.GetAt(i)->GetPosition();
            const float dx = p.x - at.x, dz = p.z - at.z;
            if (std::sqrt(dx * dx + dz * dz) > s) {
                // The last entry takes the freed slot and is tested next.
                out.SetAt(i, out.GetAt(out.GetCount() - 1));
                out.SetCount(out.GetCount() - 1);
            } else {
                ++i;
            }
        }
        // Counted again, because the trimming above may have removed entries.
        result = out.GetCount();
    }
    if (sortByPath && out.GetCount() > 1) {
        const CVector3 from = player->GetPosition();
        std::vector<std::pair<float, CObj2D*>> keyed;
        keyed.reserve(static_cast<size_t>(out.GetCount()));
        for (int i = 0; i < out.GetCount(); ++i) {
            CObj2D* obj = out.GetAt(i);
            const float length =
                player->TestGeneratePath(from, obj->GetPosition(), dynamic_cast<CCtrl2D*>(obj), true, 100, true);
            // A negative length means that no path was found. It becomes kUnreachable, as
            // otherwise it would sort before the nearest object.
            keyed.emplace_back(length < 0 ? kUnreachable : length, obj);
        }
        // A stable sort on the length alone, so objects equally far away keep the order in which
        // they were collected.
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (int i = 0; i < out.GetCount(); ++i) out.SetAt(i, keyed[static_cast<size_t>(i)].second);
    }
    return result;
}

// Picks the live attacker with the most aggro points near the player, or null when hunting players
// is off or there is none.
CObj2D* CAIAutoHunt::ScanAggroTarget() {
    if (!IsAbleAutoHuntFlag(AutoHuntingInfo::kPlayersToo)) return nullptr;
    CUser2D* player = CUser2D::GetActiveUser();
    CAggro* aggro = CAggro::GetInstance();
    CIdMgr* ids = CIdMgr::m_pInstance;
    if (!player || !aggro || !ids) return nullptr;
    // Half the width serves both axes, so the area is a square. With a width of 1280 and the
    // player at x = 1000 it reaches from 360 to 1640.
    const int half = static_cast<int>(g_gameResolution.GetWidth() / 2);
    const CVector3& at = player->GetPosition();
    const int x = static_cast<int>(at.x), z = static_cast<int>(at.z);
    const CTRect<tagRECTI, int> rect(x - half, z - half, x + half, z + half);
    CObj2D* best = nullptr;
    int bestPoints = 0;
    for (const auto& [id, attacker] : aggro->GetMap()) {
        CCtrl2D* user = ids->GetUser(id);
        if (!user || !attacker || !user->IsLive() || !rect.PtInRect(CPoint3(user->GetPosition()))) continue;
        // Starting from 0 with a strict comparison, an attacker without points is not chosen, and
        // of two with equal points the first in the map stays.
        if (attacker->nPoints > bestPoints) {
            bestPoints = attacker->nPoints;
            best = user;
        }
    }
    return best;
}

// Tries a skill first and the normal attack last. False can mean that the attack failed or that it
// was held back for a skill, so callers must not take it as proof that the target is lost.
bool CAIAutoHunt::FirstAttack(CCtrl2D* target) {
    CUser2D* player = CUser2D::GetActiveUser();
    if (!player) return false;
    if (UseSkill()) return true;
    // A skill usable within one attack's play time holds the normal attack back.
    if (FindValidSkill(&m_nSkillPos, GetAttackPlayTime())) return false;
    return player->GetCommand()->AutoAttack(target);
}

void CAIAutoHunt::BattleHuntingTarget() {
    CUser2D* player = CUser2D::GetActiveUser();
    if (!player) return;
    CMoverCommand* command = player->GetCommand();
    // Taken before this step gives any order. It is read again further down, because FirstAttack
    // may have changed the action in between.
    const int primary = command->GetPrimaryActionType();
    if (IsPlayerBotAction()) return;
    CCtrl2D* target = CZone2D::GetSelectObj();
    // A selection that was cleared or changed to something that cannot be attacked ends the
    // battle, and the next step searches anew.
    if (!target || target == player || !target->IsAttackable()) {
        m_nHuntState = 0;
        CZone2D::SetSelectObj(nullptr);
        return;
    }
    // During a walk the step only tries to attack; the tests for death, path and idle action wait
    // until the character no longer moves.
    if (primary == kActMove) {
        HuntLog("FindHuntingTarget pUserCmd->GetPrimaryAction()->m_nCommand = " + std::to_string(primary));
        if (FirstAttack(target)) HuntLog("BattleHuntingTarget Reattack!!!");
        return;
    }
    if (primary != kActAttack && primary != kActSkill)
        if (FirstAttack(target)) HuntLog("BattleHuntingTarget Reattack!!!");
    if (target->IsDeath()) {
        // The selection stays, but the search passes over a dead one and looks for another target.
        m_nHuntState = 0;
        return;
    }
    if (player->TestGeneratePath(player->GetPosition(), target->GetPosition(), target, true, 100, true) < 0) {
        // Without a walk the target is let go for its 5 s, and the search does not take it back at
        // once through the selection.
        if (auto* mover = dynamic_cast<CMover2D*>(target)) mover->SetHuntTimer(kHuntSkipSeconds);
        CZone2D::SetSelectObj(nullptr);
        m_nHuntState = 0;
        return;
    }
    const int now = command->GetPrimaryActionType();
    // Standing still after the attack attempt above means that the attack did not take hold, so
    // the search starts again instead of waiting here.
    if (now == kActStop || now == kActMotion || now == kActNone || command->GetActionSize() == 0) {
        m_nHuntState = 0;
        return;
    }
    AutoUseSkill();
}

// ---- the start place -----------------------------------------------------------------------------------

bool CAIAutoHunt::IsComeBackToFirstPlace() {
    CUser2D* player = CUser2D::GetActiveUser();
    CZone2D* zone = player ? player->GetZone() : nullptr;
    const CZoneInstance* instance = zone ? zone->GetZoneInstance() : nullptr;
    // Going back is ruled out without a zone instance, in punitive force and battle match
    // instances, and where a hunting point already says where to go.
    return instance && !instance->IsPunitiveforce() && !instance->IsBattleMatchInstance() && !HasGoalPoint(zone);
}

// True tells the search to stop for this step, because the character is on its way back or has
// just been sent there.
bool CAIAutoHunt::CalcComeBackToFirstPlace() {
    const int range = SearchRange();
    if (range == 0 || !IsComeBackToFirstPlace()) return false;
    CUser2D* player = CUser2D::GetActiveUser();
    const float d = (m_vStartPos - player->GetPosition()).Distance();
    const float reach = static_cast<float>(range * 50);
    // With range 6 the reach is 300. On the way back, 400 away answers true and keeps walking; 200
    // away answers false, so targets are looked for while the walk goes on; 40 away falls through
    // and ends the return.
    if (player->IsMove() && m_bReturning) {
        if (d > reach) return true; // still on the way back
        if (d > 50) return false;
    }
    m_bReturning = false;
    // A selected object goes before the way back, so a fight is not left because of the distance.
    if (CZone2D::GetSelectObj()) return false;
    if (d > reach) {
        ComeBackToFirstPlace();
        return true;
    }
    return false;
}

void CAIAutoHunt::ComeBackToFirstPlace() {
    CUser2D* player = CUser2D::GetActiveUser();
    if (!player) return;
    const CVector3 at = player->GetPosition();
    const CVector3 start(m_vStartPos.x, 0, m_vStartPos.z);
    // Already there: no order is given, and neither the start place nor the returning mark
    // changes.
    if (CheckArrive(start, at)) return;
    player->GetCommand()->CmdMoveToTargetByTouch(start);
    m_bReturning = true;
    // The nearest place to the start that the walk reaches becomes the start place.
    const CPathNode* path = player->GetPath();
    // Read after the move order, which sets the path. Without a path the current place becomes the
    // start, so an unreachable start does not cause a new order on every step.
    m_vStartPos = path->IsEmpty() ? at : path->GetTailNode();
}

// ---- options record ------------------------------------------------------------------------------------

bool AutoHuntingInfo::Serialize(CAr& ar) {
    // Both directions must keep the same fields in the same order, as the record carries no names
    // or lengths.
    if (ar.IsLoading()) {
        m_dwFlags = ar.GetUnsigned();
        m_nHpPercent = ar.GetWord();
        m_nMpPercent = ar.GetWord();
        m_nPetMpPercent = ar.GetWord();
        // These ten words are read and dropped, and written as 0 when saving. Without them the
        // value after them would be read from the wrong place.
        for (int i = 0; i < 10; ++i) ar.GetWord();
        m_dwDamageCrystal = ar.GetUnsigned();
        // Tested once at the end, so after a false answer the fields have already been overwritten
        // with what was read.
        return !ar.IsShortRead();
    }
    ar.PutUnsigned(m_dwFlags);
    ar.PutWord(static_cast<unsigned short>(m_nHpPercent));
    ar.PutWord(static_cast<unsigned short>(m_nMpPercent));
    ar.PutWord(static_cast<unsigned short>(m_nPetMpPercent));
    for (int i = 0; i < 10; ++i) ar.PutWord(0);
    ar.PutUnsigned(m_dwDamageCrystal);
    return true;
}

void CAIAutoHunt::SerializeClient(CAr& ar) {
    m_info.Serialize(ar);
    // Follows the options record when loading only. Saving writes the options alone, so the two
    // layouts differ by this flag.
    if (ar.IsLoading()) m_bServerFlag = ar.GetBool();
}

// ---- Installed by the floor list.
void InstallAIAutoHunt() {
    // The login record's auto-hunt settings block; a record cut inside it stops the record there.
    SetLoginBlockReader(ELoginBlock::kAutoHunt, [](CAr& ar) {
        // The archive is shared with the rest of the login record, so this must read exactly its
        // own block for the next one to start at the right place.
        if (CAIAutoHunt* hunt = CAIAutoHunt::GetInstance()) hunt->SerializeClient(ar);
        return !ar.IsShortRead();
    });
}
