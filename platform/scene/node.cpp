#include "platform/scene/node.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <typeinfo>

#include "platform/core/log.h"
#include "platform/core/object_heap.h"
#include "platform/core/prefetch.h"
#include "platform/core/sanitizers.h"
#include "platform/scene/action_manager.h"
#include "platform/scene/director.h"
#include "platform/scene/event_dispatcher.h"
#include "platform/scene/gl_program_state.h"
#include "platform/scene/leaf_draw.h"
#include "platform/scene/renderer.h"
#include "platform/scene/scene.h"
#include "platform/scene/touch.h"

namespace plat::scene {
namespace {

uint64_t g_arrival = 0;

// A copy of a node's children, each held, for hooks that may change the list while they run over it.
// The copies of one thread's walks share one stack, a walk's copy above that of the walk it runs in,
// read by position (a nested walk may move the stack): a node leaving in a steady frame copies into
// room kept from earlier walks, not into a new block of its own.
class RetainedList {
public:
    explicit RetainedList(const std::vector<Node*>& from) {
        if (from.empty()) return; // a leaf: nothing to copy or hold
        WalkStack& shared = t_walkStack;
        // Walks run by the thread's last destructors, after the stack went, copy aside.
        m_stack = shared.closed ? &m_aside : &shared.nodes;
        m_begin = m_stack->size();
        m_stack->insert(m_stack->end(), from.begin(), from.end());
        m_end = m_stack->size();
        for (size_t i = m_begin; i < m_end; ++i) (*m_stack)[i]->retain();
    }
    ~RetainedList() {
        if (!m_stack) return;
        // A node freed here may walk its own children: that copy goes above this one and leaves again.
        for (size_t i = m_begin; i < m_end; ++i) (*m_stack)[i]->release();
        m_stack->resize(m_begin);
    }
    RetainedList(const RetainedList&) = delete;
    RetainedList& operator=(const RetainedList&) = delete;

    size_t size() const { return m_end - m_begin; }
    Node* operator[](size_t i) const { return (*m_stack)[m_begin + i]; }

private:
    struct WalkStack {
        std::vector<Node*> nodes;
        bool closed = false;
        ~WalkStack() { closed = true; }
    };
    static thread_local WalkStack t_walkStack;

    std::vector<Node*>* m_stack = nullptr;
    std::vector<Node*> m_aside;
    size_t m_begin = 0;
    size_t m_end = 0;
};

thread_local RetainedList::WalkStack RetainedList::t_walkStack;

} // namespace

// The packed run of a node's children's draws, in the children's order, and where the children at
// local z 0 and above begin (the node's own draw goes there). A child's entry is one cache line; what
// pictures share (texture, texture rectangle and coordinates, blend, flags) is a look of their own,
// kept once for every child that shows it.
struct Node::ChildDraws {
    struct Look {
        const gfx::Texture2D* texture = nullptr;
        Vec2 uv[4];
        Rect textureRect;
        BlendFunc blend;
        uint8_t flags = 0;
        bool same(const LeafDraw& d) const {
            return texture == d.texture && uv[0] == d.uv[0] && uv[1] == d.uv[1] && uv[2] == d.uv[2] &&
                   uv[3] == d.uv[3] && textureRect == d.textureRect && blend == d.blend && flags == d.flags;
        }
    };
    struct Entry {
        Node* node = nullptr;
        AffineTransform local;
        float minX = 0, minY = 0, maxX = 0, maxY = 0;
        float globalZ = 0;
        Color3B color; // as shown: the child's own, times what this node hands down
        uint8_t opacity = 0;
        unsigned short cameraMask = 0;
        LeafDraw::Kind kind{};
        uint32_t look = 0;
    };
    static_assert(sizeof(Entry) == 64, "a child's entry is one cache line of the run");
    size_t below = 0;
    std::vector<Entry> entries;
    std::vector<Look> looks;
    // Children whose entries changed since the run was taken or last refreshed, at most an eighth of
    // them: more have every entry taken again at the next visit (children animated together change
    // at once), or, when the visit before did that too, take the run anew.
    std::vector<Node*> stale;
    bool allStale = false;
    bool refreshedAll = false; // the last visit took every entry again
    bool replaying = false;    // a change while the run is drawn stops its use, as the drawing expects
    size_t staleRoom() const { return entries.size() / 8 + 8; }
    // The entry of a child drawn from the run, from what the child records (this node's own opacity
    // and colour cascading as `parent` hands them down).
    void fill(Entry& e, Node* child, const LeafDraw& d, const Node& parent);
};

void Node::ChildDraws::fill(Entry& e, Node* child, const LeafDraw& d, const Node& parent) {
    e.node = child;
    e.kind = d.kind;
    if (d.kind == LeafDraw::Hidden) return;
    // What the child's visit hands it, as enterVisit works it out: it stays so while the run
    // does (a change of this node's own shows, or of the child's, takes the run anew).
    e.opacity = parent.m_cascadeOpacity ? static_cast<uint8_t>(d.opacity * parent.m_visitOpacity / 255) : d.opacity;
    e.color = d.color;
    if (parent.m_cascadeColor)
        e.color = {static_cast<uint8_t>(d.color.r * parent.m_visitColor.r / 255),
                   static_cast<uint8_t>(d.color.g * parent.m_visitColor.g / 255),
                   static_cast<uint8_t>(d.color.b * parent.m_visitColor.b / 255)};
    if (child->m_visitOpacity != e.opacity) child->m_visitOpacity = e.opacity;
    if (!(child->m_visitColor == e.color)) child->m_visitColor = e.color;
    e.local = d.local;
    e.minX = d.minX, e.minY = d.minY, e.maxX = d.maxX, e.maxY = d.maxY;
    e.globalZ = d.globalZ;
    e.cameraMask = d.cameraMask;
    if (d.kind != LeafDraw::Picture) {
        e.look = 0;
        return;
    }
    // Sprites of one sheet mostly follow each other: the entry's own look, then the last few, are
    // searched.
    if (e.look < looks.size() && looks[e.look].same(d)) return;
    size_t k = looks.size();
    const size_t stop = k > 8 ? k - 8 : 0;
    while (k > stop && !looks[k - 1].same(d)) --k;
    if (k > stop) {
        e.look = static_cast<uint32_t>(k - 1);
        return;
    }
    e.look = static_cast<uint32_t>(looks.size());
    Look& look = looks.emplace_back();
    look.texture = d.texture;
    for (int c = 0; c < 4; ++c) look.uv[c] = d.uv[c];
    look.textureRect = d.textureRect;
    look.blend = d.blend;
    look.flags = d.flags;
}

#ifdef PLAT_ADDRESS_SANITIZER
const bool Node::kOnNodesHeap = false;
#else
const bool Node::kOnNodesHeap = true;
#endif

void* Node::operator new(std::size_t bytes) {
    if (!kOnNodesHeap) return ::operator new(bytes);
    return core::ObjectHeap::nodes().allocate(bytes);
}

void* Node::operator new(std::size_t bytes, const std::nothrow_t&) noexcept {
    try {
        return operator new(bytes);
    } catch (const std::bad_alloc&) { return nullptr; }
}

void Node::operator delete(void* node, std::size_t bytes) noexcept {
    if (!kOnNodesHeap)
        ::operator delete(node);
    else
        core::ObjectHeap::nodes().deallocate(node, bytes);
}

// The member order of node.h places the fields by the cache line they are read on.
static_assert(sizeof(void*) != 8 || sizeof(Node) == 192, "a node is three cache lines");

Node::Node() : m_arrival(++g_arrival) {}

Node::~Node() {
    for (Node* child : m_children) {
        child->m_parent = nullptr;
        child->release();
    }
    m_children.clear();
    if (m_extra && m_extra->userObject) m_extra->userObject->release();
    if (m_programState) m_programState->release();
    if (Director* director = Director::peekInstance()) {
        director->getScheduler()->unscheduleAllForTarget(this);
        director->getActionManager()->removeAllActionsFromTarget(this);
        director->getEventDispatcher()->removeEventListenersForTarget(this);
    }
}

Node* Node::create() {
    return core::createAutoreleased<Node>();
}

bool Node::init() {
    return true;
}

Scheduler* Node::getScheduler() const {
    return Director::getInstance()->getScheduler();
}

ActionManager* Node::getActionManager() const {
    return Director::getInstance()->getActionManager();
}

EventDispatcher* Node::getEventDispatcher() const {
    return Director::getInstance()->getEventDispatcher();
}

namespace {

std::string plainName(const std::type_info& type) {
    const char* mangled = type.name();
    int status = 0;
    char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && plain ? plain : mangled;
    std::free(plain);
    const std::string ours = "plat::scene::";
    if (name.compare(0, ours.size(), ours) == 0) name.erase(0, ours.size());
    return name;
}

} // namespace

std::string Node::className() const {
    return plainName(typeid(*this));
}

std::string Node::identity() const {
    std::string s = className();
    if (const std::string& name = getName(); !name.empty()) s += " \"" + name + "\"";
    if (m_tag != kInvalidTag) s += " #" + std::to_string(m_tag);
    return s;
}

std::string Node::memberKeyOf(const std::type_info& owner, const unsigned char* bytes, size_t size) {
    // Main thread only, like all scheduling. Keys of one class are numbered from 1.
    static std::map<std::string, std::string> keys;
    static std::map<std::string, int> perClass;
    const std::string cls = plainName(owner);
    std::string raw = cls + '\0' + std::string(reinterpret_cast<const char*>(bytes), size);
    auto found = keys.find(raw);
    if (found != keys.end()) return found->second;
    std::string key = cls + "::member#" + std::to_string(++perClass[cls]);
    keys.emplace(std::move(raw), key);
    return key;
}

// --- children -----------------------------------------------------------------------------------

void Node::addChild(Node* child) {
    addChild(child, child ? child->m_localZ : 0);
}

void Node::addChild(Node* child, int localZOrder) {
    if (!child) return;
    addChild(child, localZOrder, child->m_tag);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child) return;
    if (child->m_parent) {
        core::Log::write(core::kError, "plat", "addChild: the node already has a parent");
        return;
    }
    if (child == this) return;
    child->m_tag = tag;
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (!child) return;
    if (child->m_parent) {
        core::Log::write(core::kError, "plat", "addChild: the node already has a parent");
        return;
    }
    child->Node::setName(name);
    insertChild(child, localZOrder);
}

void Node::insertChild(Node* child, int z) {
    child->retain();
    child->m_parent = this;
    child->m_localZ = z;
    child->m_arrival = ++g_arrival;
    // Room for three at first: the smallest heap block holds three pointers as well as one, and most
    // nodes with children have a few, so a few children cost one block instead of three.
    if (m_children.capacity() == 0) m_children.reserve(3);
    // The newest arrival goes after every child of the same z.
    auto at = std::upper_bound(m_children.begin(), m_children.end(), z,
                               [](int value, const Node* n) { return value < n->m_localZ; });
    m_children.insert(at, child);
    childrenChanged();
    if (m_running) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::sortChildren() {
    childrenChanged();
    std::stable_sort(m_children.begin(), m_children.end(), [](const Node* a, const Node* b) {
        return a->m_localZ != b->m_localZ ? a->m_localZ < b->m_localZ : a->m_arrival < b->m_arrival;
    });
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : m_children)
        if (child->m_tag == tag) return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    if (name.empty()) return nullptr;
    for (Node* child : m_children)
        if (child->m_extra && child->m_extra->name == name) return child;
    return nullptr;
}

Scene* Node::getScene() const {
    const Node* top = this;
    while (top->m_parent) top = top->m_parent;
    return dynamic_cast<Scene*>(const_cast<Node*>(top));
}

void Node::removeFromParent() {
    removeFromParentAndCleanup(true);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (m_parent) m_parent->removeChild(this, cleanup);
}

void Node::detachChild(Node* child, size_t index, bool cleanup) {
    if (m_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    child->m_parent = nullptr;
    // The hooks above may have moved the child in the list.
    if (index >= m_children.size() || m_children[index] != child) {
        auto it = std::find(m_children.begin(), m_children.end(), child);
        if (it == m_children.end()) return;
        index = static_cast<size_t>(it - m_children.begin());
    }
    m_children.erase(m_children.begin() + static_cast<std::ptrdiff_t>(index));
    childrenChanged();
    child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
    // A child already on its way out of a batch removal has no parent any more.
    if (!child || child->m_parent != this) return;
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end()) return;
    detachChild(child, static_cast<size_t>(it - m_children.begin()), cleanup);
}

namespace {

// Starts loading a node's first lines: its references, parent, running flag and child list.
inline void prefetchLeaving(const void* node) {
    core::prefetchBytes<true>(node, 128);
}

} // namespace

void Node::removeChildren(const std::vector<Node*>& children, bool cleanup) {
    std::vector<Node*> taken;
    taken.reserve(children.size());
    // The hooks walk each leaving node and its own children: while one is walked, the nodes a few
    // places on are asked for, then their child lists, then those children, each once the line it is
    // read from has had a step to come in.
    const size_t count = children.size();
    for (size_t i = 0; i < count; ++i) {
        if (i + 3 < count && children[i + 3]) prefetchLeaving(children[i + 3]);
        if (i + 2 < count && children[i + 2] && !children[i + 2]->m_children.empty())
            __builtin_prefetch(children[i + 2]->m_children.data());
        if (i + 1 < count && children[i + 1])
            for (const Node* grandchild : children[i + 1]->m_children) prefetchLeaving(grandchild);
        Node* child = children[i];
        if (!child || child->m_parent != this) continue;
        // Held through the hooks, which may take the child out themselves.
        child->retain();
        if (m_running) {
            child->onExitTransitionDidStart();
            child->onExit();
        }
        if (cleanup) child->cleanup();
        if (child->m_parent != this) {
            child->release();
            continue;
        }
        child->m_parent = nullptr;
        taken.push_back(child);
    }
    if (taken.empty()) return;
    std::erase_if(m_children, [this](const Node* child) { return child->m_parent != this; });
    childrenChanged();
    for (Node* child : taken) {
        child->release(); // this node's reference
        child->release(); // the hooks' hold
    }
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

void Node::removeAllChildren() {
    removeAllChildrenWithCleanup(true);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    std::vector<Node*> children;
    children.swap(m_children);
    childrenChanged();
    for (Node* child : children) {
        if (m_running) {
            child->onExitTransitionDidStart();
            child->onExit();
        }
        if (cleanup) child->cleanup();
        child->m_parent = nullptr;
        child->release();
    }
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (!child || child->m_parent != this) return;
    // The children stay sorted by (z, arrival): the child, now the newest arrival, moves to its place
    // after every other child of its z, the others keep their order.
    const auto from = std::find(m_children.begin(), m_children.end(), child);
    if (from == m_children.end()) return;
    m_children.erase(from);
    child->m_localZ = localZOrder;
    child->m_arrival = ++g_arrival;
    const auto at = std::upper_bound(m_children.begin(), m_children.end(), localZOrder,
                                     [](int value, const Node* n) { return value < n->m_localZ; });
    m_children.insert(at, child);
    childrenChanged();
}

void Node::reorderChildren(const std::vector<std::pair<Node*, int>>& orders) {
    bool moved = false;
    bool zChanged = false;
    // When the list names every child once in the order it gives them (a draw-order pass does, every
    // frame), that order is the result: it is taken as it stands instead of sorting.
    bool asListed = orders.size() == m_children.size();
    const Node* previous = nullptr;
    for (const auto& [child, z] : orders) {
        if (!child || child->m_parent != this) {
            asListed = false;
            continue;
        }
        if (child->m_localZ != z) zChanged = true;
        child->m_localZ = z;
        child->m_arrival = ++g_arrival;
        if (previous && previous->m_localZ > z) asListed = false;
        previous = child;
        moved = true;
    }
    if (!moved) return;
    if (asListed) {
        // A child listed twice has the arrival of its last listing only: then the list is no
        // permutation of the children, and they are sorted.
        const uint64_t first = g_arrival - orders.size() + 1;
        for (size_t i = 0; i < orders.size() && asListed; ++i) asListed = orders[i].first->m_arrival == first + i;
    }
    if (!asListed) {
        sortChildren();
        return;
    }
    // The same order with the same z values (a pass that finds nothing moved) leaves the children as
    // they were drawn.
    bool reordered = zChanged;
    for (size_t i = 0; i < orders.size(); ++i) {
        if (m_children[i] != orders[i].first) reordered = true;
        m_children[i] = orders[i].first;
    }
    if (reordered) childrenChanged();
}

void Node::setLocalZOrder(int z) {
    if (m_parent) {
        if (z != m_localZ) m_parent->reorderChild(this, z);
    } else {
        m_localZ = z;
    }
}

void Node::setName(const std::string& name) {
    if (!name.empty() || m_extra) extra().name = name;
}

const std::string& Node::getName() const {
    static const std::string kNone;
    return m_extra ? m_extra->name : kNone;
}

void Node::setUserObject(core::Ref* object) {
    if (!object && !m_extra) return;
    if (object) object->retain();
    Extra& held = extra();
    if (held.userObject) held.userObject->release();
    held.userObject = object;
}

// --- geometry -----------------------------------------------------------------------------------

void Node::setCameraMask(unsigned short mask, bool applyChildren) {
    m_cameraMask = mask;
    noteChange();
    if (applyChildren)
        for (Node* child : m_children) child->setCameraMask(mask, true);
}

namespace {

// Cosine and sine of an angle in degrees, exact at the quarter turns so that turned nodes land on
// whole coordinates.
void cosSin(float degrees, float& c, float& s) {
    if (degrees == 0) { // most nodes: no division, floor or fmod
        c = 1, s = 0;
        return;
    }
    float turns = degrees / 90.0f;
    if (turns == std::floor(turns)) {
        static const float kCos[4] = {1, 0, -1, 0}, kSin[4] = {0, 1, 0, -1};
        int quarter = static_cast<int>(std::fmod(turns, 4.0f));
        if (quarter < 0) quarter += 4;
        c = kCos[quarter], s = kSin[quarter];
        return;
    }
    const float radians = degrees * 3.14159265358979f / 180.0f;
    c = std::cos(radians), s = std::sin(radians);
}

} // namespace

void Node::updateTransform() const {
    // Skew, then scale, then the clockwise turn of each axis, all about the anchor point; then the move
    // to the position.
    float cx = 0.0f, sx = 0.0f, cy = 0.0f, sy = 0.0f;
    cosSin(m_rotationX, cx, sx);
    cosSin(m_rotationY, cy, sy);
    float a = cx * m_scaleX, b = -sx * m_scaleX, c = sy * m_scaleY, d = cy * m_scaleY;
    if (m_extra && (m_extra->skewX != 0 || m_extra->skewY != 0)) {
        const float kx = std::tan(m_extra->skewX * 3.14159265358979f / 180.0f);
        const float ky = std::tan(m_extra->skewY * 3.14159265358979f / 180.0f);
        const float a2 = a + c * ky, b2 = b + d * ky, c2 = a * kx + c, d2 = b * kx + d;
        a = a2, b = b2, c = c2, d = d2;
    }
    const Vec2 anchor = getAnchorPointInPoints();
    float x = m_position.x, y = m_position.y;
    if (m_ignoreAnchor) x += anchor.x, y += anchor.y;
    m_transform =
        AffineTransform::make(a, b, c, d, x - (a * anchor.x + c * anchor.y), y - (b * anchor.x + d * anchor.y));
    m_transformDirty = false;
}

void Node::setGLProgramState(GLProgramState* state) {
    if (state == m_programState) return;
    if (state) state->retain();
    if (m_programState) m_programState->release();
    m_programState = state;
    noteChange();
}

void Node::setGLProgram(GLProgram* program) {
    setGLProgramState(program ? GLProgramState::getOrCreateWithGLProgram(program) : nullptr);
}

GLProgram* Node::getGLProgram() const {
    GLProgramState* state = getGLProgramState();
    return state ? state->getGLProgram() : nullptr;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    for (const Node* p = m_parent; p; p = p->m_parent) t = p->getNodeToParentTransform() * t;
    return t;
}

Mat4 Node::getNodeToParentTransform3D() const {
    if (!m_extra || (m_extra->rotation3DX == 0 && m_extra->rotation3DY == 0 && m_extra->scaleZ == 1)) {
        Mat4 t = Mat4::fromAffine(getNodeToParentTransform());
        t.m[14] = positionZ();
        return t;
    }
    const Extra& turn = *m_extra;
    // The 2D part (skew, scale, the turn about z) about the anchor, the z scale, then the turns about
    // y and x, then the move to the position.
    const AffineTransform& flat = getNodeToParentTransform();
    const Vec2 anchor = getAnchorPointInPoints();
    Mat4 plane = Mat4::fromAffine(AffineTransform::make(flat.a, flat.b, flat.c, flat.d, 0, 0));
    float x = m_position.x, y = m_position.y;
    if (m_ignoreAnchor) x += anchor.x, y += anchor.y;
    constexpr float kRadians = 3.14159265358979f / 180.0f;
    return Mat4::translation(Vec3(x, y, turn.positionZ)) * Mat4::rotationX(turn.rotation3DX * kRadians) *
           Mat4::rotationY(turn.rotation3DY * kRadians) * plane * Mat4::scaling(Vec3(1, 1, turn.scaleZ)) *
           Mat4::translation(Vec3(-anchor.x, -anchor.y, 0));
}

Mat4 Node::getNodeToWorldTransform3D() const {
    Mat4 t = getNodeToParentTransform3D();
    for (const Node* p = m_parent; p; p = p->m_parent) t = p->getNodeToParentTransform3D() * t;
    return t;
}

Rect Node::getBoundingBox() const {
    const AffineTransform& transform = getNodeToParentTransform(); // the content made first
    return transform.applyToRect(Rect(0, 0, m_size.width, m_size.height));
}

Vec2 Node::convertToNodeSpace(const Vec2& world) const {
    return getWorldToNodeTransform().apply(world);
}

Vec2 Node::convertToWorldSpace(const Vec2& local) const {
    return getNodeToWorldTransform().apply(local);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& world) const {
    return convertToNodeSpace(world) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& local) const {
    return convertToWorldSpace(local + getAnchorPointInPoints());
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    return convertToNodeSpace(touch->getLocation());
}

Vec2 Node::convertTouchToNodeSpaceAR(const Touch* touch) const {
    return convertToNodeSpaceAR(touch->getLocation());
}

// --- colour -------------------------------------------------------------------------------------

uint8_t Node::getDisplayedOpacity() const {
    if (m_parent && m_parent->m_cascadeOpacity)
        return static_cast<uint8_t>(m_opacity * m_parent->getDisplayedOpacity() / 255);
    return m_opacity;
}

Color3B Node::getDisplayedColor() const {
    if (m_parent && m_parent->m_cascadeColor) {
        Color3B p = m_parent->getDisplayedColor();
        return {static_cast<uint8_t>(m_color.r * p.r / 255), static_cast<uint8_t>(m_color.g * p.g / 255),
                static_cast<uint8_t>(m_color.b * p.b / 255)};
    }
    return m_color;
}

// --- life cycle ---------------------------------------------------------------------------------

void Node::onEnter() {
    RetainedList children(m_children);
    for (size_t i = 0; i < children.size(); ++i)
        if (Node* child = children[i]; child->m_parent == this) child->onEnter();
    resume();
    m_running = true;
}

void Node::onEnterTransitionDidFinish() {
    RetainedList children(m_children);
    for (size_t i = 0; i < children.size(); ++i)
        if (Node* child = children[i]; child->m_parent == this) child->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    RetainedList children(m_children);
    for (size_t i = 0; i < children.size(); ++i)
        if (Node* child = children[i]; child->m_parent == this) child->onExitTransitionDidStart();
}

void Node::onExit() {
    pause();
    m_running = false;
    RetainedList children(m_children);
    for (size_t i = 0; i < children.size(); ++i)
        if (Node* child = children[i]; child->m_parent == this) child->onExit();
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    RetainedList children(m_children);
    for (size_t i = 0; i < children.size(); ++i) children[i]->cleanup();
}

void Node::pause() {
    getScheduler()->pauseTarget(this);
    getActionManager()->pauseTarget(this);
    getEventDispatcher()->pauseEventListenersForTarget(this);
}

void Node::resume() {
    getScheduler()->resumeTarget(this);
    getActionManager()->resumeTarget(this);
    getEventDispatcher()->resumeEventListenersForTarget(this);
}

// --- scheduling ---------------------------------------------------------------------------------

void Node::scheduleUpdateWithPriority(int priority) {
    // No callback: the scheduler calls the node's update itself.
    getScheduler()->scheduleUpdate(this, priority, !m_running, nullptr, this);
}

void Node::unscheduleUpdate() {
    getScheduler()->unscheduleUpdate(this);
}

void Node::update(float) {}

void Node::schedule(SchedulerCallback callback, const std::string& key) {
    schedule(std::move(callback), 0.0f, kRepeatForever, 0.0f, key);
}

void Node::schedule(SchedulerCallback callback, float interval, const std::string& key) {
    schedule(std::move(callback), interval, kRepeatForever, 0.0f, key);
}

void Node::schedule(SchedulerCallback callback, float interval, unsigned repeat, float delay, const std::string& key) {
    getScheduler()->schedule(std::move(callback), this, interval, repeat, delay, !m_running, key, this);
}

void Node::scheduleOnce(SchedulerCallback callback, float delay, const std::string& key) {
    schedule(std::move(callback), 0.0f, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
    getScheduler()->unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
    return getScheduler()->isScheduled(key, this);
}

void Node::unscheduleAllCallbacks() {
    getScheduler()->unscheduleAllForTarget(this);
}

// --- actions ------------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    getActionManager()->addAction(action, this, !m_running);
    return action;
}

void Node::stopAllActions() {
    getActionManager()->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    getActionManager()->removeAction(action);
}

void Node::stopActionByTag(int tag) {
    getActionManager()->removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag) {
    getActionManager()->removeAllActionsByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return getActionManager()->getActionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const {
    return getActionManager()->getNumberOfRunningActionsInTarget(this);
}

// --- drawing ------------------------------------------------------------------------------------

namespace {

// Starts loading what a visit and a draw read of a node: the node's first 128 bytes and, for a sprite,
// the 88 bytes that follow the node's own members (start and end of each: a node lies on 16 bytes,
// not on a cache line).
inline void prefetchNode(const Node* node) {
    const char* bytes = reinterpret_cast<const char*>(node);
    __builtin_prefetch(bytes);
    __builtin_prefetch(bytes + 64);
    __builtin_prefetch(bytes + 127);
    __builtin_prefetch(bytes + sizeof(Node));
    __builtin_prefetch(bytes + sizeof(Node) + 87);
}

constexpr size_t kPrefetchAhead = 3;

} // namespace

void Node::visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags) {
    AffineTransform transform;
    if (!enterVisit(parentTransform, transform)) return;
    if (m_childDrawState == kChildDrawsReady) {
        ChildDraws& run = *m_childDraws;
        run.refreshedAll = run.allStale;
        if (run.allStale || !run.stale.empty()) refreshLeaves();
    }
    if (m_childDrawState == kChildDrawsReady || (m_childDrawState == kChildDrawsSteady && takeChildDraws()))
        visitWithChildDraws(renderer, transform, parentFlags);
    else
        visitPlain(renderer, transform, parentFlags);
}

void Node::visitPlain(Renderer* renderer, const AffineTransform& transform, uint32_t flags) {
    // Set before the children run: a change they make marks it changed again.
    if (m_childDrawState == kChildDrawsChanged) m_childDrawState = kChildDrawsSteady;
    size_t i = 0;
    for (; i < m_children.size() && m_children[i]->m_localZ < 0; ++i) m_children[i]->visit(renderer, transform, flags);
    // A node outside the visiting camera's mask is skipped, its children are not.
    if (m_cameraMask & renderer->cameraMask()) {
        renderer->setDrawingNode(this);
        draw(renderer, transform, flags);
        renderer->setDrawingNode(nullptr);
    }
    visitChildrenFrom(i, renderer, transform, flags);
}

bool Node::takeChildDraws() {
    size_t leaves = 0;
    if (!m_children.empty()) {
        if (!m_childDraws) m_childDraws = std::make_unique<ChildDraws>();
        ChildDraws& run = *m_childDraws;
        run.entries.resize(m_children.size());
        run.looks.clear();
        run.stale.clear();
        run.stale.reserve(run.staleRoom());
        run.allStale = run.refreshedAll = false;
        run.below = 0;
        while (run.below < m_children.size() && m_children[run.below]->m_localZ < 0) ++run.below;
        for (size_t i = 0; i < m_children.size(); ++i) {
            Node* child = m_children[i];
            ChildDraws::Entry& e = run.entries[i];
            e.node = child;
            e.look = UINT32_MAX;
            child->m_runIndex = static_cast<uint32_t>(i);
            LeafDraw d;
            child->m_leafRecorded = child->recordLeafDraw(d);
            if (!child->m_leafRecorded) {
                e.kind = LeafDraw::Visit;
                continue;
            }
            ++leaves;
            run.fill(e, child, d, *this);
        }
    }
    if (!leaves) {
        m_childDraws.reset();
        m_childDrawState = kChildDrawsNone;
        return false;
    }
    m_childDrawState = kChildDrawsReady;
    return true;
}

void Node::leafChanged(Node* child) {
    ChildDraws* run = m_childDraws.get();
    if (m_childDrawState == kChildDrawsReady && run && !run->replaying) {
        if (run->allStale) return;
        if (run->stale.size() < run->staleRoom()) {
            run->stale.push_back(child);
            return;
        }
        if (!run->refreshedAll) {
            run->allStale = true;
            return;
        }
    }
    m_childDrawState = kChildDrawsChanged;
}

bool Node::refreshLeaves() {
    ChildDraws& run = *m_childDraws;
    if (!run.allStale) {
        for (Node* child : run.stale) {
            const uint32_t i = child->m_runIndex;
            LeafDraw d;
            if (child->m_parent != this || i >= run.entries.size() || run.entries[i].node != child ||
                run.entries[i].kind == LeafDraw::Visit || !child->recordLeafDraw(d)) {
                run.stale.clear();
                m_childDrawState = kChildDrawsChanged;
                return false;
            }
            run.fill(run.entries[i], child, d, *this);
        }
        run.stale.clear();
        // The looks that children showed before stay in the run: past a bound they are dropped and
        // every entry takes its look again, so that a run of animated children does not grow.
        if (run.looks.size() <= 2 * run.entries.size() + 16) return true;
    }
    // Every entry again, of the children's list the run was taken from (a change of the list takes the
    // run anew).
    run.allStale = false;
    run.stale.clear();
    run.looks.clear();
    for (ChildDraws::Entry& e : run.entries) {
        if (e.kind == LeafDraw::Visit) continue;
        LeafDraw d;
        if (e.node->m_parent != this || !e.node->recordLeafDraw(d)) {
            m_childDrawState = kChildDrawsChanged;
            return false;
        }
        e.look = UINT32_MAX;
        run.fill(e, e.node, d, *this);
    }
    return true;
}

void Node::visitWithChildDraws(Renderer* renderer, const AffineTransform& transform, uint32_t flags) {
    m_childDraws->replaying = true;
    size_t i = replayChildDraws(0, m_childDraws->below, renderer, transform, flags);
    // A child's visit changed what the run holds: the rest goes as the children stand.
    if (m_childDrawState != kChildDrawsReady)
        for (; i < m_children.size() && m_children[i]->m_localZ < 0; ++i)
            m_children[i]->visit(renderer, transform, flags);
    if (m_cameraMask & renderer->cameraMask()) {
        renderer->setDrawingNode(this);
        draw(renderer, transform, flags);
        renderer->setDrawingNode(nullptr);
    }
    if (m_childDrawState == kChildDrawsReady) i = replayChildDraws(i, m_children.size(), renderer, transform, flags);
    // A child's visit may have taken the run away (a change while it was drawn).
    if (m_childDraws) m_childDraws->replaying = false;
    visitChildrenFrom(i, renderer, transform, flags);
}

size_t Node::replayChildDraws(size_t i, size_t to, Renderer* renderer, const AffineTransform& transform,
                              uint32_t flags) {
    const unsigned short mask = renderer->cameraMask();
    bool drawing = false;
    for (; i < to; ++i) {
        const ChildDraws::Entry& e = m_childDraws->entries[i];
        if (e.kind == LeafDraw::Visit) {
            e.node->visit(renderer, transform, flags);
            // What it did may have changed the children or this run (and moved the run).
            if (m_childDrawState != kChildDrawsReady) return i + 1;
            continue;
        }
        if (e.kind == LeafDraw::Hidden || !(e.cameraMask & mask)) continue;
        drawing = true;
        if (e.kind == LeafDraw::NoPicture) continue;
        const ChildDraws::Look& look = m_childDraws->looks[e.look];
        const AffineTransform t = transform * e.local;
        DrawCommand& c = renderer->newCommand(e.node, e.globalZ);
        c.texture = look.texture;
        using C = DrawCommand;
        c.corners[C::BL] = t.apply(Vec2(e.minX, e.minY));
        c.corners[C::BR] = t.apply(Vec2(e.maxX, e.minY));
        c.corners[C::TR] = t.apply(Vec2(e.maxX, e.maxY));
        c.corners[C::TL] = t.apply(Vec2(e.minX, e.maxY));
        for (int k = 0; k < 4; ++k) c.uv[k] = look.uv[k];
        c.updateBox();
        c.textureRect = look.textureRect;
        c.rotated = (look.flags & LeafDraw::kRotated) != 0;
        c.flipX = (look.flags & LeafDraw::kFlipX) != 0;
        c.flipY = (look.flags & LeafDraw::kFlipY) != 0;
        c.blend = look.blend;
        c.color = e.color;
        c.opacity = e.opacity;
    }
    // The child's visit leaves no node drawing, as a draw does.
    if (drawing) renderer->setDrawingNode(nullptr);
    return i;
}

bool Node::recordLeafDraw(LeafDraw&) const {
    return false;
}

void Node::visitChildrenFrom(size_t i, Renderer* renderer, const AffineTransform& transform, uint32_t flags) {
    // The children lie apart on the heap: loading runs a few children ahead of the one drawn, so that
    // the memory's wait overlaps the work of several.
    for (size_t k = i; k < m_children.size() && k < i + kPrefetchAhead; ++k) prefetchNode(m_children[k]);
    for (; i < m_children.size(); ++i) {
        if (i + kPrefetchAhead < m_children.size()) prefetchNode(m_children[i + kPrefetchAhead]);
        m_children[i]->visit(renderer, transform, flags);
    }
}

void Node::visit() {
    visit(Director::getInstance()->getRenderer(), AffineTransform::identity(), 0);
}

void Node::draw(Renderer*, const AffineTransform&, uint32_t) {}

// --- keep-alive ----------------------------------------------------------------------------------

KeepAlive::KeepAlive(Node* node) {
    for (Node* n = node; n; n = n->getParent()) {
        n->retain();
        if (m_count < kInline)
            m_inline[m_count] = n;
        else
            m_more.push_back(n);
        ++m_count;
    }
}

KeepAlive::~KeepAlive() {
    // Innermost first: a node let go before its parent still finds that parent alive in its destructor.
    for (int i = 0; i < m_count; ++i) (i < kInline ? m_inline[i] : m_more[static_cast<size_t>(i - kInline)])->release();
}

} // namespace plat::scene
