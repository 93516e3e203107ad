// A mover's destination, the planning of its path over the zone's two collision maps, and the walk
// along that path one straight stretch at a time.
#include <algorithm>
#include <cmath>

#include "data/PropItem.h"
#include "data/PropMover.h"
#include "net/ChatService.h"
#include "world/Collision.h"
#include "world/IdMgr.h"
#include "world/Mover2D.h"

#include "world/ObjectEventHandler.h"
#include "world/PathFinder.h"
#include "world/Zone2D.h"

namespace {

CVector3 ToVector(const CPoint3& p) {
    return CVector3(static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z));
}

CPoint3 ToPoint(const CVector3& v) {
    return CPoint3(v);
}

// Gives the centre of the 48-unit cell holding the point, with the height unchanged: x = 100 is in
// cell 2, which starts at 96, so the result is 120.
CVector3 AlignLowCenter(const CVector3& v) {
    return CVector3(static_cast<float>(static_cast<int>(v.x) / 48 * 48 + 24), v.y,
                    static_cast<float>(static_cast<int>(v.z) / 48 * 48 + 24));
}

// Tests the whole body box moved to the point, not just the point, so a place too narrow for the
// mover counts as blocked.
bool BoxCollides(const CCollision* map, const CVector3& at, unsigned mask) {
    return map->IsCollisionWithRect(CMover2D::PathBody() + ToPoint(at), mask, true, true);
}

// Lifts a target's footprint for the time of a search and puts it back on every way out.
struct LiftedTarget {
    // A null target is allowed and makes the guard do nothing, so point destinations can use the
    // same code.
    explicit LiftedTarget(CCtrl2D* target) : m_pTarget(target) {
        if (m_pTarget) m_pTarget->DrawCollision(false);
    }
    ~LiftedTarget() {
        if (m_pTarget) m_pTarget->DrawCollision(true);
    }
    // A copy would draw the footprint again when it is destroyed, while the search may still need
    // it lifted.
    LiftedTarget(const LiftedTarget&) = delete;
    LiftedTarget& operator=(const LiftedTarget&) = delete;
    CCtrl2D* m_pTarget;
};

// What planning settled before the search: the two cell centres, the map to search and the limit.
struct PlanStart {
    CVector3 s, g;
    // Stays null when planning ended early, so callers must look at ended before using it.
    CCollision* map = nullptr;
    int limit = 0;
    // Set when planning ended before the search; `answer` is then whether a walk is possible.
    bool ended = false;
    bool answer = false;
    bool sameCell = false; // start and goal share a cell
};

// GetToolRange(nullptr), asked by every walking mover each frame: without a target only an attack or a
// skill in progress has a reach.
int ReachWithoutTarget(CMover2D* mover) {
    const int primary = mover->GetCommand()->GetPrimaryActionType();
    return primary == CAction::TYPE_ATTACK || primary == CAction::TYPE_SKILL ? mover->GetToolRange(nullptr) : 0;
}

} // namespace

// ---- destination ------------------------------------------------------------------------------------

void CMover2D::SetDst(CCtrl2D* obj) {
    // A null object clears both the id and the point, leaving no destination at all.
    if (!obj) {
        m_idTarget = 0;
        m_vDst = CVector3();
        return;
    }
    m_idTarget = obj->GetId();
    // This is the position at the time of the call and does not follow the object. MoveToTarget
    // uses the live object while the id resolves and falls back to this point when it does not.
    m_vDst = obj->GetPosition();
}

void CMover2D::SetDstId(unsigned id) {
    CIdMgr* ids = CIdMgr::m_pInstance;
    // Id 0 or a missing id manager ends in SetDst with null, which clears the destination.
    SetDst(id != 0 && ids ? ids->GetObj(id) : static_cast<CCtrl2D*>(nullptr));
}

CCtrl2D* CMover2D::GetTargetObj() const {
    CIdMgr* ids = CIdMgr::m_pInstance;
    return m_idTarget != 0 && ids ? ids->GetObj(m_idTarget) : nullptr;
}

// Forgets where to go but leaves the waypoints and the move status alone; ClearMove is the one
// that ends the walk.
void CMover2D::ClearDst() {
    m_idTarget = 0;
    m_vDst = CVector3();
    if (IsActiveObj()) m_bCheckAdjoin = true;
}

// Ends the walk but keeps m_idTarget, so the mover still knows its target afterwards. Use ClearDst
// to drop that too.
void CMover2D::ClearMove() {
    m_vDst = CVector3();
    m_pathNode.Clear();
    if (IsActiveObj()) m_bCheckAdjoin = true;
    SetMoveStatus(0);
    CObjectEventHandler::GetInstance()->OnClearMove(this);
}

// ---- reach ------------------------------------------------------------------------------------------

int CMover2D::ValidDistanceForControl(const CObj2D* a, const CObj2D* b, int extra) {
    // The weights differ, so the argument order matters: sizes 200 and 100 give 120 + 50 = 170,
    // swapped they give 60 + 100 = 160. Small pairs are raised to 64, and extra is added on top of
    // that minimum.
    const int sizeA = a ? a->GetSize() : 0, sizeB = b ? b->GetSize() : 0;
    return extra + std::max(64, static_cast<int>(0.6 * sizeA + 0.5 * sizeB));
}

bool CMover2D::IsDistanceForControl(const CObj2D* a, const CObj2D* b, int extra) {
    if (!a || !b) return false;
    // The distance is cut to a whole number first, so 64.9 still passes a limit of 64.
    return static_cast<int>(GetDistanceWithPoint(a->GetPosition(), b->GetPosition())) <=
           ValidDistanceForControl(a, b, extra);
}

// The action in progress decides the reach before the kind of mover does. Some branches return
// without writing kind, so a caller that passes it must set it beforehand, as CheckAdjoinTarget
// does.
int CMover2D::GetToolRange(CCtrl2D* target, int* kind) {
    auto weaponKind = [&] {
        if (!kind) return;
        const PropItem* weapon = GetActiveItemProp();
        *kind = weapon ? weapon->GetRangeType() : 0;
    };
    const int primary = m_command.GetPrimaryActionType();
    if (primary == CAction::TYPE_ATTACK) {
        weaponKind();
        return static_cast<int>(m_attr.GetValue(ATTR_ATTACK_RANGE));
    }
    if (primary == CAction::TYPE_SKILL) {
        const CAction* action = m_command.GetPrimaryAction();
        // A skill action without arguments, or whose argument yields no record, has reach 0 and
        // kind 0.
        const PropItem* record =
            action && action->GetActionArgSize() > 0 ? action->GetActionArgAt(0).GetSkillProp(this) : nullptr;
        if (!record) {
            if (kind) *kind = 0;
            return 0;
        }
        if (kind) *kind = record->GetRangeType();
        return record->range;
    }
    if (primary == CAction::TYPE_USE_CTRL) return 0;
    if (IsMonster() || IsMercenary()) {
        weaponKind();
        return target ? static_cast<int>(m_attr.GetValue(ATTR_ATTACK_RANGE)) : 0;
    }
    if (IsPet() && target && target->GetClassType() == OBJTYPE_ITEMRES) return 30;
    return 0;
}

// Nonzero only for a servant and its own owner. The 1 for a walking owner must not become 0,
// because CheckAdjoinTarget reads 0 as "not following" and would take the tool range instead.
int CMover2D::GetFollowRange(CMover2D* mover) const {
    if (!mover || !IsServant() || m_idOwner != mover->GetId()) return 0;
    return mover->IsStop() ? 64 : 1;
}

// The follow range has priority and the tool range is the fallback. The mover adjoins when it is
// near enough and, if line is set, nothing blocks the straight line to the target.
bool CMover2D::CheckAdjoinTarget(CCtrl2D* target, bool line) {
    if (!target) return false;
    int range = 0;
    if (target->GetClassType() == OBJTYPE_MOVER || target->GetClassType() == OBJTYPE_USER)
        range = GetFollowRange(static_cast<CMover2D*>(target));
    int kind = 0;
    if (range == 0) range = GetToolRange(target, &kind);
    // The target goes first because ValidDistanceForControl weighs its first size more heavily.
    if (!IsDistanceForControl(target, this, range)) return false;
    if (!line) return true;
    if (!m_pZone) return true;
    // A nonzero range type tests the line with mask 3 instead of 1, so the weapon or skill in use
    // affects what blocks it.
    return !m_pZone->GetCollision()->IsLineCollision(ToPoint(target->GetPosition()), ToPoint(GetPosition()),
                                                     kind != 0 ? 3u : 1u, false);
}

// A standing mover may always plan. A walking one may do so only where its present position is not
// blocked, and never without a zone.
bool CMover2D::IsPathFidingCondition() {
    if (m_nMoveStatus == 0) return true;
    return m_pZone && !m_pZone->GetCollision()->IsCollision(ToPoint(GetPosition()), 1, false);
}

// ---- planning -----------------------------------------------------------------------------------------

namespace {

// Steps 3 to 8 of planning, shared by GeneratePath and TestGeneratePath: the cell centres, the map and
// the limit, or the answer when planning ends before any search. The mover's footprint is lifted; the
// caller lifts the target's before and keeps it lifted through the search.
PlanStart Prepare(CMover2D* mover, CZone2D* zone, const CVector3& start, const CVector3& goal, bool hasTarget,
                  int limit, bool lowMap, bool clearPath, CPathNode* path) {
    PlanStart plan;
    // Limit 0 selects the default: 500 for players and servants, 100 for others. Off the low map
    // it is multiplied by four, giving 2000 and 400, and a limit passed in by the caller is
    // multiplied as well.
    if (limit == 0) limit = mover->IsPlayer() || mover->IsServant() ? 500 : 100;
    if (!lowMap) limit *= 4;
    const unsigned mask = static_cast<unsigned>(zone->GetCollisionType());
    CVector3 s = CZone2D::AlignCenter(start), g = CZone2D::AlignCenter(goal);
    // This comes before the path is cleared and the footprint lifted, so a request within one cell
    // disturbs neither.
    if (s == g) {
        plan.ended = plan.answer = plan.sameCell = true;
        plan.s = s;
        plan.g = g;
        return plan;
    }
    if (clearPath && path) path->Clear();
    CCollision* main = zone->GetCollision();
    CCollision* low = zone->GetCollisionLow();
    CCollision* map = main;
    // The mover's own footprint would otherwise block the cell it stands on. It is not put back
    // here; TestGeneratePath draws it again at its end.
    mover->DrawCollision(false);
    if (BoxCollides(main, s, mask))
        s = ToVector(low->SlideCollision(ToPoint(s), CMover2D::PathBody(), static_cast<int>(mask), 1, nullptr));
    // An early end fills in only ended and answer. The cells, map and limit keep their defaults.
    auto end = [&](bool answer) {
        plan.ended = true;
        plan.answer = answer;
        return plan;
    };
    if (hasTarget) {
        if (lowMap) {
            g = AlignLowCenter(goal);
            // A goal blocked on the low map sends the search to the main map with four times the
            // limit, so a player's 500 becomes 2000.
            if (BoxCollides(low, g, mask)) {
                g = CZone2D::AlignCenter(goal);
                limit *= 4;
            } else {
                s = AlignLowCenter(s);
                if (BoxCollides(low, s, mask)) {
                    const CVector3 f =
                        ToVector(main->FindUncollisionPosFromAround(ToPoint(start), static_cast<int>(mask), 2));
                    // If the free position found is the goal or the blocked start itself, the low
                    // map offers no usable start. The search then goes back to the main map from
                    // the aligned start, again with four times the limit.
                    if (f == g || f == s) {
                        s = CZone2D::AlignCenter(start);
                        limit *= 4;
                    } else {
                        s = f;
                        map = low;
                    }
                } else {
                    map = low;
                }
            }
        }
    } else {
        if (lowMap) {
            map = low;
            s = AlignLowCenter(s);
            g = AlignLowCenter(g);
        }
        // Without a target the goal is just a point, so a blocked one may be shifted to a place
        // the slide finds. With a target it is never shifted here.
        if (BoxCollides(map, g, mask)) {
            const CVector3 f =
                ToVector(map->SlideCollision(ToPoint(g), CMover2D::PathBody(), static_cast<int>(mask), 128, nullptr));
            // Ending up on the start means the mover is already as close as it can get, which
            // counts as success without a walk. Getting the blocked goal back means no place was
            // found, which is a failure.
            if (f == g || f == s) return end(f == s);
            g = f;
        }
        // The start was tested on the main map above, but its low-map cell is another spot and can
        // be blocked on its own.
        if (lowMap && BoxCollides(map, s, mask)) {
            const CVector3 f = ToVector(main->FindUncollisionPosFromAround(ToPoint(start), static_cast<int>(mask), 2));
            if (f == g || f == s) return end(f == s);
            s = f;
        }
    }
    plan.s = s;
    plan.g = g;
    plan.map = map;
    plan.limit = limit;
    return plan;
}

} // namespace

// True means either that waypoints were queued or that no walk is needed, so a caller must not
// take it as proof that the path has entries. False means no zone or no way found.
bool CMover2D::GeneratePath(const CVector3& start, const CVector3& goal, CCtrl2D* target, bool clearPath, int limit,
                            bool lowMap, bool straightFirst) {
    CZone2D* zone = m_pZone;
    // Being within reach already ends planning before anything is lifted or cleared. A null target
    // never adjoins, so point destinations go on to the search.
    if (zone && !zone->IsSiege() && CheckAdjoinTarget(target, m_bCheckAdjoin)) return true;
    if (zone && IsActiveObj() && target && zone->IsAgitWar()) {
        CPropMover* movers = CPropMover::GetInstance();
        if (movers && movers->IsAgitCollisionMonster(target->GetIndex()) && IsDistanceForControl(target, this, 64))
            return true;
    }
    if (!zone) return false;
    // The guard lasts to the end of the method, so the target does not block the line test or
    // either search below.
    LiftedTarget lifted(target);
    PlanStart plan = Prepare(this, zone, start, goal, target != nullptr, limit, lowMap, clearPath, &m_pathNode);
    if (plan.ended) return plan.answer;
    CCollision* main = zone->GetCollision();
    const unsigned mask = static_cast<unsigned>(zone->GetCollisionType());
    const CVector3 p = ToVector(plan.map->GetLineCollisionPoint(ToPoint(plan.g), ToPoint(plan.s), mask, true));
    // Getting the goal back means the straight line is free, and one waypoint is enough without
    // any search.
    if (p == plan.g) {
        m_pathNode.Push(plan.g);
        return true;
    }
    CVector3 first = start;
    // Walks the free part of the straight line first and searches from there. The shortening must
    // then begin at this waypoint too, since it is already queued; that is why first moves along
    // with the start.
    if (straightFirst) {
        plan.s = CZone2D::AlignCenter(p);
        m_pathNode.Push(plan.s);
        first = plan.s;
    }
    CPathFinder finder;
    PATHNODE* result =
        finder.Generate(zone, plan.map, plan.g, plan.s, PathBody(), target, this, GetHeight(), 0, plan.limit, false);
    // A failed search on the low map is tried once more on the main map with four times the limit.
    // If the main map was already used, there is no second attempt.
    if (!result && plan.map != main)
        result = finder.Generate(zone, main, plan.g, plan.s, PathBody(), target, this, GetHeight(), 0, plan.limit * 4,
                                 false);
    if (!result) return false;
    // The shortening tests against the main map even when the path was found on the low one.
    MakeShortestDistance(first, plan.s, plan.g, main, mask, result, m_pathNode);
    return true;
}

// Measures the walk without changing m_pathNode: the shortened path goes into a local one. The
// result is a length, 0 when start and goal share a cell, or -1 when there is no zone or no path.
float CMover2D::TestGeneratePath(const CVector3& start, const CVector3& goal, CCtrl2D* target, bool, int limit,
                                 bool lowMap) {
    CZone2D* zone = m_pZone;
    if (!zone) return -1.0f;
    float answer = -1.0f;
    {
        LiftedTarget lifted(target);
        PlanStart plan = Prepare(this, zone, start, goal, target != nullptr, limit, lowMap, false, nullptr);
        if (plan.ended) {
            // Any early end other than the shared cell gives -1, including those where Prepare's
            // answer is true.
            answer = plan.sameCell ? 0.0f : -1.0f;
        } else {
            CCollision* main = zone->GetCollision();
            const unsigned mask = static_cast<unsigned>(zone->GetCollisionType());
            // With a clear line the length is simply the distance between the two cell centres,
            // and the search is skipped.
            if (!main->IsLineCollision(ToPoint(plan.g), ToPoint(plan.s), mask, false)) {
                answer = GetDistanceWithPoint(plan.g, plan.s);
            } else {
                CPathFinder finder;
                PATHNODE* result = finder.Generate(zone, plan.map, plan.g, plan.s, PathBody(), target, this,
                                                   GetHeight(), 0, plan.limit, IsPet());
                if (result) {
                    CPathNode path;
                    MakeShortestDistance(start, plan.s, plan.g, main, mask, result, path);
                    float sum = 0;
                    CVector3 from = GetPosition();
                    for (int i = path.GetHead(); i < path.GetTail(); ++i) {
                        sum += GetDistanceWithPoint(from, path.GetAt(i));
                        from = path.GetAt(i);
                    }
                    answer = sum < 0 ? 0 : sum;
                }
            }
        }
    }
    // Prepare may have lifted the mover's footprint. It is drawn again here, after the inner block
    // has restored the target's, whichever way the planning went.
    DrawCollision(true);
    return answer;
}

// Drops needless corners from a found path: from each place reached, it jumps to the farthest
// point still in a clear line. The first point comes from where the walk begins, and the last one
// pushed is the goal.
bool CMover2D::MakeShortestDistance(const CVector3& first, const CVector3& start, const CVector3& goal,
                                    const CCollision* map, unsigned mask, const PATHNODE* result, CPathNode& path) {
    if (!result) return false;
    constexpr int kMaxPoints = 1000;
    CVector3 points[kMaxPoints];
    int count = 0;
    // The parent links lead from the start's end to the goal, so the points are already in walking
    // order. The count is capped to keep within the array.
    for (const PATHNODE* node = result; node && count < kMaxPoints; node = node->parent)
        points[count++] = node->position;
    // Drops a last point that repeats the one before it, or a lone point equal to the start, which
    // leaves nothing to walk.
    if (count >= 2 ? points[count - 1] == points[count - 2] : (count == 1 && points[0] == start)) --count;
    if (count == 0) return true;
    // The search's last point is replaced by the exact goal, so the walk ends there.
    points[count - 1] = goal;
    CVector3 cur = first;
    int next = 0;
    int appended = 0;
    while (next < count) {
        // Begins with the very next point, so the loop advances even when no point is in a clear
        // line. With five points, if the mover sees point 3 but not 4, it pushes 3, continues at 4
        // and pushes that.
        int chosen = next;
        for (int i = count - 1; i >= next; --i)
            if (!map->IsLineCollision(ToPoint(points[i]), ToPoint(cur), mask, true)) {
                chosen = i;
                break;
            }
        path.Push(points[chosen]);
        ++appended;
        cur = points[chosen];
        next = chosen + 1;
    }
    if (appended == 0)
        for (int i = 0; i < count; ++i) path.Push(points[i]);
    return true;
}

// ---- walking ------------------------------------------------------------------------------------------

float CMover2D::GetWalkSpeed() {
    const unsigned generation = CVelocityInputs::GetGeneration();
    const unsigned records = CPropCtrl::GetRecordsGeneration();
    const void* table = CPropItem::m_pInstance;
    WalkSpeed& kept = m_walkSpeed;
    // The kept speed is valid while the velocity inputs, the records and the item table are all
    // the same as when it was worked out. Anything new that affects velocity must change one of
    // these, or a stale speed is used.
    if (kept.generation == generation && kept.records == records && kept.table == table) return kept.speed;
    const float speed = static_cast<float>(m_attr.GetVelocity());
    // A servant's speed is never stored, so it is worked out afresh on each call.
    if (!IsServant()) kept = {generation, records, table, speed};
    return speed;
}

// Returns 1 in the frame the walk ends and 0 otherwise. Move status 0 is standing, 1 needs the
// next waypoint and 2 is on a stretch; one call handles at most one waypoint.
int CMover2D::MoveToTarget(float dt) {
    // A model still loading has no frame to show yet; a mover without any model walks unanimated. Only
    // the active object freezes (its attribute set is its own).
    if ((m_pSprPack && !m_pSprite) || m_nMoveStatus == 0 || (IsActiveObj() && IsFreezing())) return 0;
    // Neither footprint (a mover's, a user's) is drawn without a zone and a frame.
    if (m_pZone && m_pSprite) DrawCollision(false);
    CCtrl2D* target = m_idTarget != 0 ? GetTargetObj() : nullptr;
    bool arrived = false;
    if (target) {
        // The target's present position is used, so a mover can arrive in the middle of a stretch
        // when the target comes nearer.
        arrived = CheckAdjoinTarget(target, m_bCheckAdjoin);
    } else if (!m_vDst.IsEmpty()) {
        // With no reach the point itself is the end: a distance is 0 exactly when its square is, so
        // the root is taken only for a reach.
        const int reach = ReachWithoutTarget(this);
        if (reach == 0) {
            const CVector3 d = m_vDst - GetPosition();
            arrived = d.x * d.x + d.y * d.y + d.z * d.z == 0;
        } else {
            arrived = IsDistanceForPoint(m_vDst, GetPosition(), static_cast<float>(reach));
        }
    }
    if (arrived) m_bCheckAdjoin = true;
    if (m_nMoveStatus == 1 || arrived) {
        // The walk's end is rare: kept out of the frame's path.
        if (m_pathNode.IsEmpty() || arrived) return [ this, target, arrived ]() __attribute__((noinline, cold)) {
                SetMoveStatus(0);
                // Without a target id, running out of waypoints counts as arrival at the point.
                // With one, an empty path short of the target means it is not within reach yet,
                // and RecommandMove decides what follows.
                if (m_idTarget == 0)
                    m_command.Arrival(nullptr, m_vDst);
                else if (arrived)
                    m_command.Arrival(target, CVector3());
                else
                    RecommandMove(target);
                return 1;
            }
        ();
        const float speed = GetWalkSpeed();
        m_vWayPoint = m_pathNode.Pop();
        SetSeqRotation(VecToDir(m_vWayPoint, GetPosition()));
        m_progress.SetLine(m_vWayPoint, GetPosition());
        // The frame that takes a waypoint already moves along it, so no frame is lost at a corner.
        m_progress.Update(dt, speed);
        SetMoveStatus(2);
    } else {
        // A finished stretch only sets status 1; the next waypoint is taken on the following call,
        // while this one still updates the position below.
        if (m_progress.UpdateAndIsFinish(dt, GetWalkSpeed())) SetMoveStatus(1);
    }
    // The active object's blocked stretch, out of the other movers' path.
    if (IsActiveObj() && m_pZone && [ this, target ]() __attribute__((noinline)) {
            // The target's footprint is lifted for the test, or walking up to the target would
            // itself count as blocked.
            if (target) target->DrawCollision(false);
            const bool blocked = m_pZone->GetCollision()->IsForwardCollision(
                ToPoint(m_progress.GetEnd()), ToPoint(m_progress.GetStart()), ToPoint(GetPosition()), 24, 0, true);
            if (target) target->DrawCollision(true);
            if (blocked)
                if (const CAction* primary = m_command.GetPrimaryAction()) {
                    // A blocked walk issues its primary action again, from a copy. The caller then
                    // returns before SetPosition, so the mover stays where it is this frame.
                    CAction again = *primary;
                    m_command.Recommand(again);
                }
            return blocked;
        }())
        return 0;
    // The frame advances with the mover's own animation update.
    SetPosition(m_progress.GetPosition());
    return 0;
}

void CMover2D::RecommandMove(CCtrl2D* target) {
    if (m_idTarget == 0 && CZone2D::AlignCenter(GetPosition()) == CZone2D::AlignCenter(m_vDst)) {
        m_command.DoStop(true);
        return;
    }
    // The active object asks for a fresh move to the target and sends it if the command was
    // accepted. Other movers never send anything from here.
    if (IsActiveObj()) {
        if (m_command.CmdMoveToObj(target, false, false)) m_command.SendCommand();
        return;
    }
    if (IsFollower()) {
        CCtrl2D* dst = GetTargetObj();
        const bool moverDst = dst && (dst->GetClassType() == OBJTYPE_MOVER || dst->GetClassType() == OBJTYPE_USER);
        // A follower whose target is a mover it does not follow keeps its command; in the
        // remaining cases it is stopped below.
        if (moverDst && GetFollowRange(static_cast<CMover2D*>(dst)) == 0) return;
    }
    m_command.DoStop(true);
}

// Moves one frame in a given direction without waypoints. Returns 1 when the way is blocked along
// both axes; 0 means it moved or was not ready to.
int CMover2D::MoveToTargetByAngle(float dt, const CVector3& point, float angle) {
    IChatService& trace = GetChatService();
    trace.AddBuffer("CUIJoystick::onTouchesBegan 30");
    // As in MoveToTarget: a model still loading has no frame yet; a mover without a model walks.
    if (m_pSprPack && !m_pSprite) return 0;
    trace.AddBuffer("CUIJoystick::onTouchesBegan 31");
    if (IsFreezing()) return 0;
    trace.AddBuffer("CUIJoystick::onTouchesBegan 32");
    // The walk's frame: the animation steps on and shows it.
    if (CSprite* frame = m_animation.ForwardFrame(m_pSprPack, dt)) {
        SetSpriteInfo(frame);
        SetSpriteTexture(static_cast<int>(m_animation.GetFrame()));
    }
    const float speed = GetWalkSpeed();
    CVector3 step = AngleToVector(angle);
    step.x *= dt * speed;
    step.z *= dt * speed;
    CVector3 next = GetPosition() + step;
    SetDirection(VecToDir(point, GetPosition()));
    const unsigned mask = m_pZone ? static_cast<unsigned>(m_pZone->GetCollisionType()) : 1u;
    const CCollision* map = m_pZone ? m_pZone->GetCollision() : nullptr;
    // Without a zone there is no map, and the step is taken untested.
    if (map && map->IsCollision(ToPoint(next), mask, true)) {
        CVector3 slide = GetPosition();
        // A blocked step slides along the obstacle by trying one axis at a time, x before z,
        // lengthened by a quarter. A step of 8 and 6 tries 10 along x, then 7.5 along z.
        slide.x += 1.25f * step.x;
        if (map->IsCollision(ToPoint(slide), mask, true)) {
            slide = GetPosition();
            slide.z += 1.25f * step.z;
            if (map->IsCollision(ToPoint(slide), mask, true)) return 1;
        }
        next = slide;
        if (CAction* primary = m_command.GetPrimaryAction(); primary && primary->GetActionArgSize() > 0) {
            const CVector3 far = AngleToVector(static_cast<float>(static_cast<int>(angle)));
            // After a slide the action's point is set 256 units ahead in the wanted direction,
            // measured from the position before this step, since SetPosition comes later.
            primary->GetActionArgAt(0).SetPoint(GetPosition().x + 256 * far.x, GetPosition().y,
                                                GetPosition().z + 256 * far.z);
        }
    }
    SetPosition(next);
    SetMoveStatus(2);
    // Within 64 units of the point the active object issues the angle move again, so that steering
    // in one direction does not end at that point.
    if (IsActiveObj() && GetDistanceWithPoint(GetPosition(), point) < 64) m_command.CmdMoveByAngle(angle);
    return 0;
}
