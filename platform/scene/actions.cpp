/*
 * Changes node properties over time or at once, and combines such changes into larger actions.
 * startWithTarget() records the target and its starting values, step() turns frame time into
 * progress from 0 to 1, and update() applies that progress to the node. Composites and easings own
 * inner actions and drive them through startWithTarget(), update() and stop(), mostly without the
 * inner step(). stop() clears m_target, and a null m_target is how running code notices that a
 * callback has ended the action. Starting values are read at start and not at creation, so one
 * action can be started again from wherever the node then is.
 */
#include "platform/scene/actions.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cxxabi.h>
#include <typeinfo>

#include "platform/core/log.h"
#include "platform/scene/create.h"
#include "platform/scene/node.h"
#include "platform/scene/progress_timer.h"
#include "platform/scene/sprite.h"

namespace plat::scene {
namespace {

// Float frame times summed over a duration can fall a hair short of it.
constexpr float kSlack = 1e-6f;
constexpr float kPi = 3.14159265358979f;

// Forwards the arguments to the initWithDuration overload that matches their types, so a Vec2 and
// a Vec3 reach different overloads of MoveBy and MoveTo.
template <class T, class... Args> T* make(Args&&... args) {
    return createWith<T>([&](T* a) { return a->initWithDuration(static_cast<Args&&>(args)...); });
}

std::vector<FiniteTimeAction*> collect(FiniteTimeAction* first, va_list args) {
    std::vector<FiniteTimeAction*> list;
    // va_arg knows neither the count nor the types, so the caller must end the list with a null
    // pointer. A null first argument gives an empty list.
    for (FiniteTimeAction* a = first; a; a = va_arg(args, FiniteTimeAction*)) list.push_back(a);
    return list;
}

uint8_t lerpByte(uint8_t from, uint8_t to, float t) {
    // The difference is computed as a signed int, so fading downwards works: 255 to 0 at 0.5 gives
    // 127.5, rounded to 128. Progress must stay within 0 to 1 for the result to fit a byte.
    return static_cast<uint8_t>(std::lround(from + (to - from) * t));
}

} // namespace

// --- bases --------------------------------------------------------------------------------------

void Action::startWithTarget(Node* target) {
    // stop() clears only m_target; m_originalTarget keeps the node of the last start.
    m_originalTarget = m_target = target;
}

void Action::stop() {
    m_target = nullptr;
}

void Action::step(float) {}

void Action::update(float) {}

std::string Action::describe() const {
    int status = 0;
    // The demangled name is a malloc buffer that the caller must free. When demangling fails, the
    // raw type name is used and free() gets a null pointer, which it accepts.
    char* plain = abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && plain ? plain : typeid(*this).name();
    std::free(plain);
    const std::string ours = "plat::scene::";
    if (name.compare(0, ours.size(), ours) == 0) name.erase(0, ours.size());
    return name;
}

bool ActionInterval::initWithDuration(float duration) {
    // Negative durations become 0, and so does NaN, because the comparison inside std::max is
    // false for it.
    m_duration = std::max(0.0f, duration);
    m_elapsed = 0;
    return true;
}

bool ActionInterval::isDone() const {
    // A duration of 0 counts as done even before the first step. The manager asks only after
    // stepping, so such an action still gets one update.
    return m_elapsed + kSlack >= m_duration;
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_elapsed = 0;
}

void ActionInterval::step(float dt) {
    // Elapsed time is not capped at the duration; RepeatForever reads the excess to carry it into
    // the next loop.
    m_elapsed += dt;
    float t = m_duration > 0 ? m_elapsed / m_duration : 1.0f;
    // Within the slack, progress is set to exactly 1 so that the last update lands on the end
    // value. With a duration of 2, an elapsed time of 0.5 gives 0.25.
    if (isDone()) t = 1.0f;
    update(std::clamp(t, 0.0f, 1.0f));
}

std::string ActionInterval::describe() const {
    char buf[64];
    // snprintf cuts the text to the buffer, so very large times are shortened and cannot overrun
    // it.
    std::snprintf(buf, sizeof buf, " %.3f/%.3f", m_elapsed, m_duration);
    return Action::describe() + buf;
}

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_done = false;
}

void ActionInstant::step(float) {
    // The flag is set before update() so that a restart made inside the callback is not
    // overwritten. Sequence and Spawn call update() directly and leave this flag alone.
    m_done = true;
    update(1.0f);
}

// --- moves --------------------------------------------------------------------------------------

MoveBy* MoveBy::create(float duration, const core::Vec2& delta) {
    return make<MoveBy>(duration, delta);
}

MoveBy* MoveBy::create(float duration, const Vec3& delta) {
    return make<MoveBy>(duration, delta);
}

bool MoveBy::initWithDuration(float duration, const Vec3& delta) {
    ActionInterval::initWithDuration(duration);
    m_positionDelta = delta;
    // A move that is not flat reads and writes the 3D position.
    m_flat = false;
    return true;
}

bool MoveBy::initWithDuration(float duration, const core::Vec2& delta) {
    initWithDuration(duration, Vec3(delta.x, delta.y, 0));
    // The Vec3 overload has just cleared the flag, so it must be set after that call.
    m_flat = true;
    return true;
}

MoveBy* MoveBy::clone() const {
    // The overload is picked by m_flat, so a copy of a flat move is flat as well.
    return m_flat ? create(m_duration, core::Vec2(m_positionDelta.x, m_positionDelta.y))
                  : create(m_duration, m_positionDelta);
}

MoveBy* MoveBy::reverse() const {
    const Vec3 back = m_positionDelta * -1.0f;
    return m_flat ? create(m_duration, core::Vec2(back.x, back.y)) : create(m_duration, back);
}

Vec3 MoveBy::positionOf(const Node* target) const {
    // Start, update and MoveTo all read the position here, so their differences always compare the
    // same kind of position. A flat move reports z as 0.
    if (!m_flat) return target->getPosition3D();
    const core::Vec2 p = target->getPosition();
    return {p.x, p.y, 0};
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // With both positions equal, the first update sees no outside movement.
    m_previousPosition = m_startPosition = positionOf(target);
}

void MoveBy::update(float t) {
    if (!m_target) return;
    // Whatever else moved the node since the last step is kept.
    Vec3 current = positionOf(m_target);
    // Example in x: start 0, delta 100, and the node stands at 50 after progress 0.5. If something
    // pushes it to 60, the start becomes 10 and progress 0.75 puts it at 85. This is also why two
    // moves on one node add up.
    m_startPosition = m_startPosition + (current - m_previousPosition);
    Vec3 next = m_startPosition + m_positionDelta * t;
    if (m_flat)
        m_target->setPosition(core::Vec2(next.x, next.y));
    else
        m_target->setPosition3D(next);
    // Remembers what this action wrote, so that the next update can tell its own movement from
    // that of others.
    m_previousPosition = next;
}

MoveTo* MoveTo::create(float duration, const core::Vec2& position) {
    return make<MoveTo>(duration, position);
}

MoveTo* MoveTo::create(float duration, const Vec3& position) {
    return make<MoveTo>(duration, position);
}

bool MoveTo::initWithDuration(float duration, const Vec3& position) {
    // The delta stays zero until the start, when the distance to the end position becomes known.
    MoveBy::initWithDuration(duration, Vec3());
    m_endPosition = position;
    return true;
}

bool MoveTo::initWithDuration(float duration, const core::Vec2& position) {
    MoveBy::initWithDuration(duration, core::Vec2());
    m_endPosition = Vec3(position.x, position.y, 0);
    return true;
}

MoveTo* MoveTo::clone() const {
    return m_flat ? create(m_duration, core::Vec2(m_endPosition.x, m_endPosition.y))
                  : create(m_duration, m_endPosition);
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Recomputed at each start, so running the action again from its end position gives a delta of
    // zero.
    m_positionDelta = m_endPosition - positionOf(target);
}

namespace {
float bezier(float a, float b, float c, float d, float t) {
    float u = 1 - t;
    // Cubic Bezier with weights that add up to 1: at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8. It
    // gives a at t = 0 and d at t = 1.
    return u * u * u * a + 3 * t * u * u * b + 3 * t * t * u * c + t * t * t * d;
}
} // namespace

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
    return make<BezierBy>(duration, config);
}

bool BezierBy::initWithDuration(float duration, const BezierConfig& config) {
    ActionInterval::initWithDuration(duration);
    m_config = config;
    return true;
}

BezierBy* BezierBy::clone() const {
    return create(m_duration, m_config);
}

BezierBy* BezierBy::reverse() const {
    BezierConfig r;
    // The same curve seen from its far end: the control points swap places and everything is
    // measured from the old end. In x, controls 20 and 70 with end 100 become controls -30 and -80
    // with end -100.
    r.endPosition = m_config.endPosition * -1.0f;
    r.controlPoint_1 = m_config.controlPoint_2 - m_config.endPosition;
    r.controlPoint_2 = m_config.controlPoint_1 - m_config.endPosition;
    return create(m_duration, r);
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The points of the config are offsets from this position, which is why update() passes 0 as
    // the first curve value.
    m_previousPosition = m_startPosition = target->getPosition();
}

void BezierBy::update(float t) {
    if (!m_target) return;
    float x = bezier(0, m_config.controlPoint_1.x, m_config.controlPoint_2.x, m_config.endPosition.x, t);
    float y = bezier(0, m_config.controlPoint_1.y, m_config.controlPoint_2.y, m_config.endPosition.y, t);
    core::Vec2 current = m_target->getPosition();
    // Shifts the whole curve by any movement made elsewhere since the last update, as MoveBy does.
    m_startPosition = m_startPosition + (current - m_previousPosition);
    core::Vec2 next = m_startPosition + core::Vec2(x, y);
    m_target->setPosition(next);
    m_previousPosition = next;
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    return make<BezierTo>(duration, config);
}

bool BezierTo::initWithDuration(float duration, const BezierConfig& config) {
    ActionInterval::initWithDuration(duration);
    // These are absolute positions. The relative m_config that update() reads is filled in only at
    // the start.
    m_toConfig = config;
    return true;
}

BezierTo* BezierTo::clone() const {
    return create(m_duration, m_toConfig);
}

void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    // The base start has recorded the position but not moved the node, so this is still the
    // starting point. Subtracting it turns the absolute points into the offsets the base class
    // expects.
    core::Vec2 start = target->getPosition();
    m_config.controlPoint_1 = m_toConfig.controlPoint_1 - start;
    m_config.controlPoint_2 = m_toConfig.controlPoint_2 - start;
    m_config.endPosition = m_toConfig.endPosition - start;
}

JumpBy* JumpBy::create(float duration, const core::Vec2& delta, float height, int jumps) {
    return make<JumpBy>(duration, delta, height, jumps);
}

bool JumpBy::initWithDuration(float duration, const core::Vec2& delta, float height, int jumps) {
    // At least one hop is required; otherwise initialisation fails before any field is set.
    if (jumps < 1) return false;
    ActionInterval::initWithDuration(duration);
    m_delta = delta;
    m_height = height;
    m_jumps = jumps;
    return true;
}

JumpBy* JumpBy::clone() const {
    return create(m_duration, m_delta, m_height, m_jumps);
}

JumpBy* JumpBy::reverse() const {
    // Only the direction is turned round; the hops still go up by the same height.
    return create(m_duration, m_delta * -1.0f, m_height, m_jumps);
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_previousPosition = m_startPosition = target->getPosition();
}

void JumpBy::update(float t) {
    if (!m_target) return;
    // Each hop is a parabola over its share of the time, peaking at the height halfway.
    const float hop = std::fmod(t * static_cast<float>(m_jumps), 1.0f);
    // hop * (1 - hop) peaks at 1/4, so the factor 4 makes the peak equal m_height. With 2 jumps
    // and height 40, t = 0.25 gives hop 0.5 and lift 40. At t = 1 the hop wraps to 0, so the node
    // lands exactly on the delta.
    const float lift = m_height * 4 * hop * (1 - hop);
    const core::Vec2 current = m_target->getPosition();
    m_startPosition = m_startPosition + (current - m_previousPosition);
    const core::Vec2 next = m_startPosition + core::Vec2(m_delta.x * t, m_delta.y * t + lift);
    m_target->setPosition(next);
    m_previousPosition = next;
}

JumpTo* JumpTo::create(float duration, const core::Vec2& position, float height, int jumps) {
    JumpTo* jump = make<JumpTo>(duration, position, height, jumps);
    // The position passed as the delta above is a placeholder until the start. The test covers a
    // jump count that initWithDuration rejects.
    if (jump) jump->m_endPosition = position;
    return jump;
}

JumpTo* JumpTo::clone() const {
    return create(m_duration, m_endPosition, m_height, m_jumps);
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    // m_startPosition was set by the base start just above, so this call order matters.
    m_delta = m_endPosition - m_startPosition;
}

// --- splines ------------------------------------------------------------------------------------

PointArray* PointArray::create(size_t capacity) {
    return createWith<PointArray>([&](PointArray* p) { return p->initWithCapacity(capacity); });
}

bool PointArray::initWithCapacity(size_t capacity) {
    // The capacity is only a hint for reserving memory. The cap keeps a huge value from allocating
    // up front, and the array can still grow beyond it.
    m_points.reserve(std::min<size_t>(capacity, 1024));
    return true;
}

core::Vec2 PointArray::getControlPointAtIndex(long index) const {
    // Indexes outside the array give the nearest end point, so a spline can ask for the neighbour
    // before the first point (-1) or after the last. An empty array gives a default Vec2.
    if (m_points.empty()) return {};
    index = std::clamp<long>(index, 0, static_cast<long>(m_points.size()) - 1);
    return m_points[static_cast<size_t>(index)];
}

void PointArray::insertControlPoint(const core::Vec2& point, size_t index) {
    // An index past the end appends the point.
    m_points.insert(m_points.begin() + static_cast<std::ptrdiff_t>(std::min(index, m_points.size())), point);
}

void PointArray::replaceControlPoint(const core::Vec2& point, size_t index) {
    // An index out of range is ignored, here and in removeControlPointAtIndex.
    if (index < m_points.size()) m_points[index] = point;
}

void PointArray::removeControlPointAtIndex(size_t index) {
    if (index < m_points.size()) m_points.erase(m_points.begin() + static_cast<std::ptrdiff_t>(index));
}

PointArray* PointArray::reverse() const {
    PointArray* out = create(m_points.size());
    // Copies the points into a new array; this one is left as it is.
    out->m_points.assign(m_points.rbegin(), m_points.rend());
    return out;
}

PointArray* PointArray::clone() const {
    PointArray* out = create(m_points.size());
    out->m_points = m_points;
    return out;
}

CardinalSplineTo::~CardinalSplineTo() {
    // m_points is still null when initialisation was refused.
    if (m_points) m_points->release();
}

CardinalSplineTo* CardinalSplineTo::create(float duration, PointArray* points, float tension) {
    return make<CardinalSplineTo>(duration, points, tension);
}

bool CardinalSplineTo::initWithDuration(float duration, PointArray* points, float tension) {
    // A spline needs at least one point, and pointAt() later relies on m_points being set.
    if (!points || points->count() == 0 || !ActionInterval::initWithDuration(duration)) return false;
    // The new array is retained before the old one is released, so passing the same array again
    // cannot free it. The array is shared with the caller, so later edits to it change the path.
    points->retain();
    if (m_points) m_points->release();
    m_points = points;
    m_tension = tension;
    return true;
}

CardinalSplineTo* CardinalSplineTo::clone() const {
    // The points are copied too, so the clone does not follow later edits to this action's array.
    return create(m_duration, m_points->clone(), m_tension);
}

CardinalSplineTo* CardinalSplineTo::reverse() const {
    return create(m_duration, m_points->reverse(), m_tension);
}

core::Vec2 CardinalSplineTo::pointAt(float t) const {
    return cardinalSplinePoint(*m_points, m_tension, t);
}

core::Vec2 cardinalSplinePoint(const PointArray& points, float tension, float t) {
    const long n = static_cast<long>(points.count());
    // With a single point there is no segment to follow, so the node stays on that point.
    if (n < 2) return points.getControlPointAtIndex(0);
    // Segment p runs from point p to point p + 1; the points beside it shape its tangents.
    const float s = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(n - 1);
    // The limit keeps t = 1 inside the last segment: with 4 points s is 3, p becomes 2 and u
    // becomes 1, which is the last point. Without it p would be 3, a segment that does not exist.
    const long p = std::min(static_cast<long>(s), n - 2);
    const float u = s - static_cast<float>(p);
    // At both ends of the path the outer neighbour is clamped to the end point itself, so the
    // tangent there comes from one segment only.
    const core::Vec2 p0 = points.getControlPointAtIndex(p - 1), p1 = points.getControlPointAtIndex(p);
    const core::Vec2 p2 = points.getControlPointAtIndex(p + 1), p3 = points.getControlPointAtIndex(p + 2);
    // Hermite form: the tangent at a point is (1 - tension) / 2 times the chord of its neighbours.
    const float k = (1 - tension) / 2;
    const core::Vec2 m1 = (p2 - p0) * k, m2 = (p3 - p1) * k;
    const float u2 = u * u, u3 = u2 * u;
    // At u = 0 only h00 is 1 and the rest are 0, and at u = 1 only h01 is 1. The curve therefore
    // passes through every control point and the segments join up.
    const float h00 = 2 * u3 - 3 * u2 + 1, h10 = u3 - 2 * u2 + u, h01 = -2 * u3 + 3 * u2, h11 = u3 - u2;
    return p1 * h00 + m1 * h10 + p2 * h01 + m2 * h11;
}

void CardinalSplineTo::update(float t) {
    // The target is tested here, so updatePosition() and its override can use it directly. The
    // position is set outright, so movement by others is overwritten, unlike in MoveBy.
    if (m_target) updatePosition(pointAt(t));
}

void CardinalSplineTo::updatePosition(const core::Vec2& point) {
    m_target->setPosition(point);
}

CardinalSplineBy* CardinalSplineBy::create(float duration, PointArray* points, float tension) {
    return make<CardinalSplineBy>(duration, points, tension);
}

CardinalSplineBy* CardinalSplineBy::clone() const {
    return create(m_duration, m_points->clone(), m_tension);
}

void CardinalSplineBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The control points are offsets from this position. If the first one is not zero, the node
    // jumps by it at the first update.
    m_startPosition = target ? target->getPosition() : core::Vec2();
}

void CardinalSplineBy::updatePosition(const core::Vec2& point) {
    m_target->setPosition(point + m_startPosition);
}

CatmullRomTo* CatmullRomTo::create(float duration, PointArray* points) {
    // A cardinal spline with its tension fixed at 0.5, which makes each tangent a quarter of the
    // chord between the neighbours.
    return make<CatmullRomTo>(duration, points, 0.5f);
}

CatmullRomTo* CatmullRomTo::clone() const {
    return create(m_duration, m_points->clone());
}

CatmullRomBy* CatmullRomBy::create(float duration, PointArray* points) {
    return make<CatmullRomBy>(duration, points, 0.5f);
}

CatmullRomBy* CatmullRomBy::clone() const {
    // The tension is left out because create() sets it again.
    return create(m_duration, m_points->clone());
}

// --- scale, rotation ----------------------------------------------------------------------------

ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return make<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::initWithDuration(float duration, float scaleX, float scaleY) {
    ActionInterval::initWithDuration(duration);
    m_endX = scaleX, m_endY = scaleY;
    return true;
}

ScaleTo* ScaleTo::clone() const {
    return create(m_duration, m_endX, m_endY);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The starting scale is read now, so the action goes on from whatever an earlier action left.
    m_startX = target->getScaleX(), m_startY = target->getScaleY();
    m_deltaX = m_endX - m_startX, m_deltaY = m_endY - m_startY;
}

void ScaleTo::update(float t) {
    if (m_target) m_target->setScale(m_startX + m_deltaX * t, m_startY + m_deltaY * t);
}

ScaleBy* ScaleBy::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
    return make<ScaleBy>(duration, scaleX, scaleY);
}

ScaleBy* ScaleBy::clone() const {
    return create(m_duration, m_endX, m_endY);
}

ScaleBy* ScaleBy::reverse() const {
    // A factor of 0 has no inverse, so there is no reverse. Sequence, Spawn and the other wrappers
    // pass such a null on to their caller.
    if (m_endX == 0 || m_endY == 0) return nullptr;
    return create(m_duration, 1 / m_endX, 1 / m_endY);
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // Here the end values are factors of the start.
    m_deltaX = m_startX * m_endX - m_startX;
    // A start of 2 with a factor of 3 gives a delta of 4, so the scale ends at 6. The base start
    // has to run first: it fills the start values, and its own deltas are replaced here.
    m_deltaY = m_startY * m_endY - m_startY;
}

RotateTo* RotateTo::create(float duration, float angle) {
    return make<RotateTo>(duration, angle);
}

bool RotateTo::initWithDuration(float duration, float angle) {
    ActionInterval::initWithDuration(duration);
    m_dst = angle;
    return true;
}

RotateTo* RotateTo::clone() const {
    return create(m_duration, m_dst);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // fmod keeps the sign, so the start lies between -360 and 360 and whole turns are dropped.
    m_start = std::fmod(target->getRotation(), 360.0f);
    m_diff = m_dst - m_start;
    // Takes the shorter way round: from 350 to 10 the difference is -340, which becomes 20, so the
    // node turns on to 370. One correction is enough when m_dst is between -180 and 180.
    if (m_diff > 180) m_diff -= 360;
    if (m_diff < -180) m_diff += 360;
}

void RotateTo::update(float t) {
    if (m_target) m_target->setRotation(m_start + m_diff * t);
}

RotateBy* RotateBy::create(float duration, float deltaAngle) {
    return make<RotateBy>(duration, deltaAngle);
}

RotateBy* RotateBy::create(float duration, const Vec3& deltaAngle3D) {
    return make<RotateBy>(duration, deltaAngle3D);
}

bool RotateBy::initWithDuration(float duration, float deltaAngle) {
    ActionInterval::initWithDuration(duration);
    // The angle is not wrapped, so 720 makes two full turns.
    m_delta = deltaAngle;
    m_is3D = false;
    return true;
}

bool RotateBy::initWithDuration(float duration, const Vec3& deltaAngle3D) {
    ActionInterval::initWithDuration(duration);
    m_delta3D = deltaAngle3D;
    m_delta = deltaAngle3D.z;
    // This flag decides which pair of start and delta update() uses, and which overload clone()
    // and reverse() call.
    m_is3D = true;
    return true;
}

RotateBy* RotateBy::clone() const {
    return m_is3D ? create(m_duration, m_delta3D) : create(m_duration, m_delta);
}

RotateBy* RotateBy::reverse() const {
    return m_is3D ? create(m_duration, Vec3{-m_delta3D.x, -m_delta3D.y, -m_delta3D.z}) : create(m_duration, -m_delta);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Both forms are recorded, though update() uses just one of them.
    m_start = target->getRotation();
    m_start3D = target->getRotation3D();
}

void RotateBy::update(float t) {
    if (!m_target) return;
    if (m_is3D)
        m_target->setRotation3D(
            Vec3{m_start3D.x + m_delta3D.x * t, m_start3D.y + m_delta3D.y * t, m_start3D.z + m_delta3D.z * t});
    else
        m_target->setRotation(m_start + m_delta * t);
}

// --- opacity, colour ----------------------------------------------------------------------------

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    return make<FadeTo>(duration, opacity);
}

bool FadeTo::initWithDuration(float duration, uint8_t opacity) {
    ActionInterval::initWithDuration(duration);
    m_to = opacity;
    return true;
}

FadeTo* FadeTo::clone() const {
    return create(m_duration, m_to);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The fade begins at the node's current opacity, so FadeIn on an already opaque node changes
    // nothing visible.
    m_from = target->getOpacity();
}

void FadeTo::update(float t) {
    if (m_target) m_target->setOpacity(lerpByte(m_from, m_to, t));
}

FadeIn* FadeIn::create(float duration) {
    return make<FadeIn>(duration, uint8_t{255});
}

FadeIn* FadeIn::clone() const {
    return create(m_duration);
}

FadeTo* FadeIn::reverse() const {
    // A plain FadeOut is enough, since each fade reads its starting opacity when it starts.
    return FadeOut::create(m_duration);
}

FadeOut* FadeOut::create(float duration) {
    return make<FadeOut>(duration, uint8_t{0});
}

FadeOut* FadeOut::clone() const {
    return create(m_duration);
}

FadeTo* FadeOut::reverse() const {
    return FadeIn::create(m_duration);
}

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue) {
    return create(duration, core::Color3B(red, green, blue));
}

TintTo* TintTo::create(float duration, const core::Color3B& color) {
    return make<TintTo>(duration, color);
}

bool TintTo::initWithDuration(float duration, const core::Color3B& color) {
    ActionInterval::initWithDuration(duration);
    m_to = color;
    return true;
}

TintTo* TintTo::clone() const {
    return create(m_duration, m_to);
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The three channels are blended separately from this colour, each rounded to a whole byte.
    m_from = target->getColor();
}

void TintTo::update(float t) {
    if (m_target)
        m_target->setColor(
            {lerpByte(m_from.r, m_to.r, t), lerpByte(m_from.g, m_to.g, t), lerpByte(m_from.b, m_to.b, t)});
}

// --- time ---------------------------------------------------------------------------------------

DelayTime* DelayTime::create(float duration) {
    auto* a = new DelayTime();
    // The qualified call picks the ActionInterval version explicitly.
    a->ActionInterval::initWithDuration(duration);
    // Leaves the object to the autorelease pool, so a caller who wants to keep it must retain it.
    a->autorelease();
    return a;
}

DelayTime* DelayTime::clone() const {
    return create(m_duration);
}

DelayTime* DelayTime::reverse() const {
    // A pause is the same in both directions, so this is just a copy.
    return create(m_duration);
}

Sequence* Sequence::create(FiniteTimeAction* first, ...) {
    va_list args;
    va_start(args, first);
    // The arguments must end with a null pointer, which collect() uses to find the end.
    std::vector<FiniteTimeAction*> list = collect(first, args);
    va_end(args);
    return create(list);
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return core::createAutoreleased<Sequence>(actions);
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    if (actions.empty()) return false;
    // All entries are checked before any is retained, so a refused list leaves no half-built state
    // behind.
    for (FiniteTimeAction* a : actions)
        if (!a) return false;
    float total = 0;
    for (FiniteTimeAction* a : actions) {
        a->retain();
        m_actions.push_back(a);
        total += a->getDuration();
        // m_ends holds the running total: durations 1, 0 and 2 give ends 1, 1 and 3. update()
        // derives the start of each child from it.
        m_ends.push_back(total);
    }
    ActionInterval::initWithDuration(total);
    return true;
}

Sequence::~Sequence() {
    for (FiniteTimeAction* a : m_actions) a->release();
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    // Every child is cloned, because a child holds its own target and progress and cannot be
    // shared by two running sequences.
    for (FiniteTimeAction* a : m_actions) copies.push_back(a->clone());
    return create(copies);
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (auto it = m_actions.rbegin(); it != m_actions.rend(); ++it) {
        FiniteTimeAction* r = (*it)->reverse();
        // One child without a reverse makes the whole sequence irreversible.
        if (!r) return nullptr;
        reversed.push_back(r);
    }
    return create(reversed);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Children are not started here but when their turn comes, so a MoveTo measures from where the
    // child before it left the node.
    m_current = 0;
    m_currentStarted = false;
}

void Sequence::stop() {
    // Children that ran to the end were stopped by update(), and later ones never started, so only
    // the current one can need it.
    if (m_current < m_actions.size() && m_currentStarted) m_actions[m_current]->stop();
    ActionInterval::stop();
}

void Sequence::update(float t) {
    // At the end the exact duration is used, so rounding in the product cannot leave the last
    // child short.
    const float now = t >= 1.0f ? m_duration : t * m_duration;
    // One long frame can finish several children, and each still gets its final update. With
    // durations 1 and 2, progress 0.5 is time 1.5: the first child gets 1 and stops, then the
    // second starts and gets 0.25.
    while (m_current < m_actions.size() && m_target) {
        FiniteTimeAction* a = m_actions[m_current];
        const float end = m_ends[m_current];
        const float start = end - a->getDuration();
        // The previous child may have ended a hair early because of the slack, so the next one can
        // still be waiting for its time. At full progress nobody waits.
        if (t < 1.0f && now < start) return;
        if (!m_currentStarted) {
            a->startWithTarget(m_target);
            m_currentStarted = true;
        }
        // A child of zero length takes this branch as soon as its time comes, so it runs once and
        // the loop moves on in the same frame.
        if (t >= 1.0f || now >= end - kSlack) {
            a->update(1.0f);
            // The action may have removed the node (and stopped this sequence) in its update.
            if (!m_target) return;
            a->stop();
            // The index moves on only after stop(), so stop() on the sequence always refers to the
            // child that is really running.
            ++m_current;
            m_currentStarted = false;
            continue;
        }
        a->update(a->getDuration() > 0 ? (now - start) / a->getDuration() : 1.0f);
        return;
    }
}

std::string Sequence::describe() const {
    std::string text = ActionInterval::describe() + " [";
    for (size_t i = 0; i < m_actions.size(); ++i) text += (i ? ", " : "") + m_actions[i]->describe();
    return text + "]";
}

Spawn* Spawn::create(FiniteTimeAction* first, ...) {
    va_list args;
    va_start(args, first);
    std::vector<FiniteTimeAction*> list = collect(first, args);
    va_end(args);
    return create(list);
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    return core::createAutoreleased<Spawn>(actions);
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    if (actions.empty()) return false;
    for (FiniteTimeAction* a : actions)
        if (!a) return false;
    // The children run side by side, so the longest one sets the duration.
    float longest = 0;
    for (FiniteTimeAction* a : actions) {
        a->retain();
        m_actions.push_back(a);
        longest = std::max(longest, a->getDuration());
    }
    ActionInterval::initWithDuration(longest);
    return true;
}

Spawn::~Spawn() {
    for (FiniteTimeAction* a : m_actions) a->release();
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* a : m_actions) copies.push_back(a->clone());
    return create(copies);
}

Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (FiniteTimeAction* a : m_actions) {
        // The reversed children all start together again; shorter ones are not delayed to mirror
        // their original timing.
        FiniteTimeAction* r = a->reverse();
        if (!r) return nullptr;
        reversed.push_back(r);
    }
    return create(reversed);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The flags are reset on every start so that the action can be repeated.
    m_finished.assign(m_actions.size(), false);
    // All children start before any of them updates, so they read the same state of the node.
    for (FiniteTimeAction* a : m_actions) a->startWithTarget(target);
}

void Spawn::stop() {
    for (size_t i = 0; i < m_actions.size(); ++i)
        if (i < m_finished.size() && !m_finished[i]) m_actions[i]->stop();
    ActionInterval::stop();
}

void Spawn::update(float t) {
    const float now = t >= 1.0f ? m_duration : t * m_duration;
    // The target is tested on every round, because a child may remove the node and thereby stop
    // this action.
    for (size_t i = 0; i < m_actions.size() && m_target; ++i) {
        if (m_finished[i]) continue;
        FiniteTimeAction* a = m_actions[i];
        float d = a->getDuration();
        // Each child runs on its own duration: with durations 1 and 4, progress 0.5 is time 2, so
        // the first child gets 1 and stops while the second gets 0.5.
        float local = d > 0 ? std::min(1.0f, now / d) : 1.0f;
        if (t >= 1.0f || now >= d - kSlack) local = 1.0f;
        a->update(local);
        if (local >= 1.0f) {
            m_finished[i] = true;
            // If the child's update cleared the target, stop() has already stopped this child,
            // because its flag was not yet set then.
            if (m_target) a->stop();
        }
    }
}

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    return core::createAutoreleased<Repeat>(action, times);
}

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
    // Zero rounds are refused, so update() always has at least one round to run.
    if (!action || times == 0) return false;
    action->retain();
    m_inner = action;
    m_times = times;
    // An inner action of zero length gives a total of 0, and then all rounds run within a single
    // update.
    ActionInterval::initWithDuration(action->getDuration() * static_cast<float>(times));
    return true;
}

Repeat::~Repeat() {
    if (m_inner) m_inner->release();
}

Repeat* Repeat::clone() const {
    return create(m_inner->clone(), m_times);
}

Repeat* Repeat::reverse() const {
    FiniteTimeAction* r = m_inner->reverse();
    return r ? create(r, m_times) : nullptr;
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_completed = 0;
    // From here on the inner action is running exactly while m_completed is below m_times; stop()
    // and update() rely on this.
    m_inner->startWithTarget(target);
}

void Repeat::stop() {
    // After the last round the inner action has already been stopped and must not be stopped
    // twice.
    if (m_completed < m_times) m_inner->stop();
    ActionInterval::stop();
}

void Repeat::update(float t) {
    // Progress counted in rounds: with 3 rounds, progress 0.5 is 1.5, so the first round is
    // finished and the second stands at 0.5.
    const float loops = t >= 1.0f ? static_cast<float>(m_times) : t * static_cast<float>(m_times);
    while (m_completed < m_times && m_target) {
        bool finishes = t >= 1.0f || loops + kSlack >= static_cast<float>(m_completed + 1);
        if (!finishes) {
            m_inner->update(loops - static_cast<float>(m_completed));
            return;
        }
        // Each round gets its full final update even when a long frame skips past its end, so a
        // repeated MoveBy does not lose distance.
        m_inner->update(1.0f);
        if (!m_target) return;
        m_inner->stop();
        ++m_completed;
        // Restarting makes the inner action read its starting values again, so relative moves
        // build on each other. It is skipped after the last round.
        if (m_completed < m_times) m_inner->startWithTarget(m_target);
    }
}

RepeatForever* RepeatForever::create(ActionInterval* action) {
    return core::createAutoreleased<RepeatForever>(action);
}

bool RepeatForever::init(ActionInterval* action) {
    // An ActionInterval is needed because step() reads the elapsed time of the inner action to
    // find the excess.
    if (!action) return false;
    action->retain();
    m_inner = action;
    return true;
}

RepeatForever::~RepeatForever() {
    if (m_inner) m_inner->release();
}

RepeatForever* RepeatForever::clone() const {
    return create(m_inner->clone());
}

RepeatForever* RepeatForever::reverse() const {
    ActionInterval* r = m_inner->reverse();
    // Without a reverse of the inner action there is none for the loop either.
    return r ? create(r) : nullptr;
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void RepeatForever::stop() {
    m_inner->stop();
    ActionInterval::stop();
}

void RepeatForever::step(float dt) {
    m_elapsed += dt;
    // Unlike the other wrappers this one uses the inner step(), since an endless action has no
    // overall progress to pass to update().
    m_inner->step(dt);
    // The time past the end of a loop carries into the next; a loop of no length runs once a frame.
    for (int guard = 0; guard < 100 && m_target && m_inner->isDone(); ++guard) {
        // Must be read before the restart, which sets the elapsed time back to 0. With a loop of
        // 1, an elapsed time of 0.9 and a frame of 0.3 leave 0.2 to carry over.
        float over = m_inner->getElapsed() - m_inner->getDuration();
        m_inner->stop();
        m_inner->startWithTarget(m_target);
        // The excess can be slightly negative, because isDone() allows some slack. A loop without
        // length would never use up the time, so it stops here.
        if (m_inner->getDuration() <= 0 || over <= kSlack) break;
        // This step can finish the next loop as well, which the for condition then picks up. After
        // 100 restarts in one frame the rest stays in the inner action's elapsed time for the next
        // frame.
        m_inner->step(over);
    }
}

// --- instant actions ----------------------------------------------------------------------------

CallFunc* CallFunc::create(std::function<void()> callback) {
    return core::createAutoreleased<CallFunc>(std::move(callback));
}

bool CallFunc::init(std::function<void()> callback) {
    // An empty callback is accepted, and update() then does nothing.
    m_callback = std::move(callback);
    return true;
}

CallFunc* CallFunc::clone() const {
    // The clone gets its own copy of the callback, including whatever it captured by value.
    return create(m_callback);
}

void CallFunc::update(float) {
    if (m_callback) m_callback();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> callback) {
    return core::createAutoreleased<CallFuncN>(std::move(callback));
}

bool CallFuncN::init(std::function<void(Node*)> callback) {
    m_callback = std::move(callback);
    return true;
}

CallFuncN* CallFuncN::clone() const {
    return create(m_callback);
}

void CallFuncN::update(float) {
    // The node is the current target, so one callback can serve several nodes.
    if (m_callback) m_callback(m_target);
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
    return core::createAutoreleased<RemoveSelf>(cleanup);
}

bool RemoveSelf::init(bool cleanup) {
    m_cleanup = cleanup;
    return true;
}

RemoveSelf* RemoveSelf::clone() const {
    return create(m_cleanup);
}

void RemoveSelf::update(float) {
    // Removing the node can stop this action and the composites around it during the call, which
    // is why they test m_target again after updating a child.
    if (m_target) m_target->removeFromParentAndCleanup(m_cleanup);
}

Show* Show::create() {
    return core::createAutoreleased<Show>();
}

void Show::update(float) {
    if (m_target) m_target->setVisible(true);
}

Hide* Hide::create() {
    return core::createAutoreleased<Hide>();
}

void Hide::update(float) {
    if (m_target) m_target->setVisible(false);
}

// --- easing -------------------------------------------------------------------------------------

bool ActionEase::initWithAction(ActionInterval* action) {
    if (!action) return false;
    action->retain();
    m_inner = action;
    // The easing takes over the duration and keeps the time itself; the inner action is only told
    // how far to be.
    ActionInterval::initWithDuration(action->getDuration());
    return true;
}

ActionEase::~ActionEase() {
    if (m_inner) m_inner->release();
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Both are started: this action for its clock, the inner one for its starting values and its
    // target.
    m_inner->startWithTarget(target);
}

void ActionEase::stop() {
    m_inner->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    // The inner action does not notice the easing, because it just receives changed progress.
    // Easings can therefore be nested.
    m_inner->update(ease(t));
}

bool EaseRateAction::initWithAction(ActionInterval* action, float rate) {
    m_rate = rate;
    return ActionEase::initWithAction(action);
}

namespace {
template <class T, class... Args> T* makeEase(ActionInterval* action, Args... args) {
    return createWith<T>([&](T* a) { return a->initWithAction(action, args...); });
}
} // namespace

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
    return makeEase<EaseIn>(action, rate);
}
float EaseIn::ease(float t) const {
    // With rate 2, t = 0.5 gives 0.25, so a rate above 1 starts slowly.
    return std::pow(t, m_rate);
}
EaseIn* EaseIn::clone() const {
    return create(m_inner->clone(), m_rate);
}
EaseRateAction* EaseIn::reverse() const {
    ActionInterval* r = m_inner->reverse();
    // The reversed inner action is wrapped in the opposite easing at the same rate, so a slow
    // start becomes a slow end.
    return r ? static_cast<EaseRateAction*>(EaseOut::create(r, m_rate)) : nullptr;
}

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    return makeEase<EaseOut>(action, rate);
}
float EaseOut::ease(float t) const {
    // The inverse of the EaseIn curve: with rate 2, t = 0.25 gives 0.5. A rate of 0 would divide
    // by zero and falls back to linear progress.
    return m_rate != 0 ? std::pow(t, 1.0f / m_rate) : t;
}
EaseOut* EaseOut::clone() const {
    return create(m_inner->clone(), m_rate);
}
EaseRateAction* EaseOut::reverse() const {
    ActionInterval* r = m_inner->reverse();
    return r ? static_cast<EaseRateAction*>(EaseIn::create(r, m_rate)) : nullptr;
}

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) {
    return makeEase<EaseInOut>(action, rate);
}
float EaseInOut::ease(float t) const {
    // Each half of the time covers half of the way. With rate 2, t = 0.25 gives 0.125 and t = 0.75
    // gives 0.875, and the halves meet at 0.5.
    t *= 2;
    if (t < 1) return 0.5f * std::pow(t, m_rate);
    return 1.0f - 0.5f * std::pow(2 - t, m_rate);
}
EaseInOut* EaseInOut::clone() const {
    return create(m_inner->clone(), m_rate);
}
EaseRateAction* EaseInOut::reverse() const {
    ActionInterval* r = m_inner->reverse();
    // The curve is symmetric about its middle, so the reverse uses the same easing.
    return r ? create(r, m_rate) : nullptr;
}

EaseSineIn* EaseSineIn::create(ActionInterval* action) {
    return makeEase<EaseSineIn>(action);
}
float EaseSineIn::ease(float t) const {
    // The float cosine of a quarter turn is not exactly 0, so the end is returned as a plain 1.
    // Halfway the value is about 0.29.
    return t >= 1.0f ? 1.0f : 1.0f - std::cos(t * kPi / 2);
}
EaseSineIn* EaseSineIn::clone() const {
    return create(m_inner->clone());
}
ActionEase* EaseSineIn::reverse() const {
    ActionInterval* r = m_inner->reverse();
    // The two sine curves mirror each other exactly, so the reverse retraces the original timing.
    return r ? static_cast<ActionEase*>(EaseSineOut::create(r)) : nullptr;
}

EaseSineOut* EaseSineOut::create(ActionInterval* action) {
    return makeEase<EaseSineOut>(action);
}
float EaseSineOut::ease(float t) const {
    // Halfway the value is already about 0.71; the end is fixed at 1 as in EaseSineIn.
    return t >= 1.0f ? 1.0f : std::sin(t * kPi / 2);
}
EaseSineOut* EaseSineOut::clone() const {
    return create(m_inner->clone());
}
ActionEase* EaseSineOut::reverse() const {
    ActionInterval* r = m_inner->reverse();
    return r ? static_cast<ActionEase*>(EaseSineIn::create(r)) : nullptr;
}

EaseSineInOut* EaseSineInOut::create(ActionInterval* action) {
    return makeEase<EaseSineInOut>(action);
}
float EaseSineInOut::ease(float t) const {
    // Half a cosine wave scaled to run from 0 to 1: t = 0.25 gives about 0.15 and t = 0.5 gives
    // 0.5.
    return t >= 1.0f ? 1.0f : -0.5f * (std::cos(kPi * t) - 1);
}
EaseSineInOut* EaseSineInOut::clone() const {
    return create(m_inner->clone());
}
ActionEase* EaseSineInOut::reverse() const {
    ActionInterval* r = m_inner->reverse();
    return r ? create(r) : nullptr;
}

// --- progress and frames ------------------------------------------------------------------------

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercentage, float toPercentage) {
    return make<ProgressFromTo>(duration, fromPercentage, toPercentage);
}

bool ProgressFromTo::initWithDuration(float duration, float fromPercentage, float toPercentage) {
    ActionInterval::initWithDuration(duration);
    m_from = fromPercentage, m_to = toPercentage;
    return true;
}

ProgressFromTo* ProgressFromTo::clone() const {
    return create(m_duration, m_from, m_to);
}

ProgressFromTo* ProgressFromTo::reverse() const {
    return create(m_duration, m_to, m_from);
}

void ProgressFromTo::update(float t) {
    // The cast gives null for other node types and also for a null target after stop(), so both
    // cases are ignored.
    if (auto* timer = dynamic_cast<ProgressTimer*>(m_target)) timer->setPercentage(m_from + (m_to - m_from) * t);
}

ProgressTo* ProgressTo::create(float duration, float percentage) {
    return make<ProgressTo>(duration, percentage);
}

bool ProgressTo::initWithDuration(float duration, float percentage) {
    ActionInterval::initWithDuration(duration);
    m_to = percentage;
    return true;
}

ProgressTo* ProgressTo::clone() const {
    return create(m_duration, m_to);
}

void ProgressTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    auto* timer = dynamic_cast<ProgressTimer*>(target);
    // The starting percentage is read from the timer at the start. For another kind of node the
    // value does not matter, as update() skips it too.
    m_from = timer ? timer->getPercentage() : 0;
}

void ProgressTo::update(float t) {
    if (auto* timer = dynamic_cast<ProgressTimer*>(m_target)) timer->setPercentage(m_from + (m_to - m_from) * t);
}

Animate* Animate::create(Animation* animation) {
    return createWith<Animate>([&](Animate* a) { return a->initWithAnimation(animation); });
}

bool Animate::initWithAnimation(Animation* animation) {
    // At least one frame is needed, since update() picks a frame without checking for an empty
    // list.
    if (!animation || animation->getFrames().empty()) return false;
    animation->retain();
    m_animation = animation;
    // The action covers all loops at once, and update() splits the progress back into loops.
    ActionInterval::initWithDuration(animation->getDuration() * static_cast<float>(animation->getLoops()));
    float total = animation->getTotalDelayUnits();
    float at = 0;
    for (const AnimationFrame& f : animation->getFrames()) {
        // Each split is the fraction of one loop at which its frame begins: delay units 1, 1 and 2
        // give 0, 0.25 and 0.5. They are computed once, so the animation should be complete before
        // it is wrapped.
        m_splits.push_back(total > 0 ? at / total : 0);
        at += f.delayUnits;
    }
    return true;
}

Animate::~Animate() {
    if (m_origTexture) m_origTexture->release();
    if (m_animation) m_animation->release();
}

Animate* Animate::clone() const {
    // The animation itself is shared by both actions; only the playback state is separate.
    return create(m_animation);
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // A restart may find the texture saved by an earlier run, whose reference has to be given back
    // first.
    if (m_origTexture) m_origTexture->release();
    m_origTexture = nullptr;
    if (auto* sprite = dynamic_cast<Sprite*>(target)) {
        m_origTexture = sprite->getTexture();
        // The sprite is about to be given other textures, so this reference keeps the original
        // alive until stop() can restore it.
        if (m_origTexture) m_origTexture->retain();
        m_origRect = sprite->getTextureRect();
        m_origRotated = sprite->isTextureRectRotated();
    }
    // No frame has this index, so the first update always sets one.
    m_shown = -1;
    m_loopsDone = 0;
}

void Animate::stop() {
    auto* sprite = dynamic_cast<Sprite*>(m_target);
    // Needs m_target, so this has to come before the base stop(), which clears it.
    if (sprite && m_animation->getRestoreOriginalFrame()) {
        sprite->setTexture(m_origTexture);
        sprite->setTextureRect(m_origRect, m_origRotated, m_origRect.size);
    }
    ActionInterval::stop();
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(m_target);
    if (!sprite) return;
    const unsigned loops = std::max(1u, m_animation->getLoops());
    float local = t;
    if (t < 1.0f) {
        float scaled = t * static_cast<float>(loops);
        // The whole part is the loop and the rest is the position in it: with 2 loops, progress
        // 0.625 gives loop 1 at 0.25.
        unsigned loop = static_cast<unsigned>(scaled);
        if (loop > m_loopsDone) {
            m_loopsDone = loop;
            // Forgets the shown frame, so the first frame of the new loop is set again even if its
            // index is unchanged.
            m_shown = -1;
        }
        local = scaled - static_cast<float>(loop);
    }
    const auto& frames = m_animation->getFrames();
    int index = 0;
    if (t >= 1.0f) {
        // The run ends on the last frame and does not wrap to the start of another loop.
        index = static_cast<int>(frames.size()) - 1;
    } else {
        // The last split already reached wins. With splits 0, 0.25 and 0.5, position 0.3 picks
        // frame 1.
        for (size_t i = 0; i < m_splits.size(); ++i)
            if (local + kSlack >= m_splits[i]) index = static_cast<int>(i);
    }
    // Most updates fall within the same frame, so the sprite is touched only when the index
    // changes.
    if (index == m_shown) return;
    m_shown = index;
    const AnimationFrame& f = frames[static_cast<size_t>(index)];
    sprite->setTexture(f.texture);
    sprite->setTextureRect(f.rect, f.rotated, f.rect.size);
}

// --- animation ----------------------------------------------------------------------------------

Animation* Animation::create() {
    return core::createAutoreleased<Animation>();
}

Animation* Animation::create(float delayPerUnit, unsigned loops) {
    return core::createAutoreleased<Animation>(delayPerUnit, loops);
}

bool Animation::init(float delayPerUnit, unsigned loops) {
    m_delayPerUnit = delayPerUnit;
    m_loops = loops;
    return true;
}

Animation::~Animation() {
    // Each frame with a texture owns one reference to it, taken when the frame was added.
    for (AnimationFrame& f : m_frames)
        if (f.texture) f.texture->release();
}

void Animation::addSpriteFrameWithTexture(gfx::Texture2D* texture, const core::Rect& rect, bool rotated,
                                          float delayUnits) {
    AnimationFrame f;
    f.texture = texture;
    if (texture) texture->retain();
    // An empty rectangle stands for the whole texture. Without a texture there is no size to ask
    // for, so the rectangle is kept as given.
    f.rect = rect.size.width > 0 || rect.size.height > 0 || !texture
                 ? rect
                 : core::Rect(0, 0, texture->getContentSize().width, texture->getContentSize().height);
    f.rotated = rotated;
    f.delayUnits = delayUnits;
    m_frames.push_back(f);
}

Animation* Animation::createWithSpriteFrames(const std::vector<gfx::SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops) {
    Animation* animation = create(delayPerUnit, loops);
    // Null entries are skipped, so the animation can end up with fewer frames than the list, or
    // with none, which Animate refuses.
    for (gfx::SpriteFrame* f : frames) animation->addSpriteFrame(f);
    return animation;
}

void Animation::addSpriteFrame(gfx::SpriteFrame* frame, float delayUnits) {
    // Only the texture is retained and the other values are copied, so the animation does not
    // depend on the SpriteFrame afterwards.
    if (frame) addSpriteFrameWithTexture(frame->getTexture(), frame->getRect(), frame->isRotated(), delayUnits);
}

float Animation::getTotalDelayUnits() const {
    float total = 0;
    // Added up anew on each call, so frames added later are counted.
    for (const AnimationFrame& f : m_frames) total += f.delayUnits;
    return total;
}

} // namespace plat::scene
