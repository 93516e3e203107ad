#pragma once
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/core/geometry.h"
#include "platform/core/ref.h"
#include "platform/scene/affine.h"
#include "platform/scene/mat4.h"
#include "platform/scene/scheduler.h"

// The scene-graph node: children ordered by local z then arrival, a parent, tag and name, position,
// anchor, scale, rotation and content size, visibility, opacity and colour (optionally cascading to the
// children), and the enter / exit / cleanup hooks that resume and pause the node's schedules, actions
// and event listeners. A parent holds one reference to each child.
namespace plat::scene {

using core::Color3B;
using core::Color4B;
using core::Color4F;
using core::Rect;
using core::Size;
using core::Vec2;

class Action;
class ActionManager;
class GLProgram;
class GLProgramState;
class EventDispatcher;
class EventListener;
class Renderer;
class Scene;
class Touch;
class Node;

struct LeafDraw;

class Node : public core::Ref {
public:
    // Nodes come from the nodes' heap (packed by size, on large pages where the system has them): a
    // frame visits thousands of them. Under the address sanitizer they keep the general heap, where it
    // watches every block's bounds.
    static const bool kOnNodesHeap;
    static void* operator new(std::size_t bytes);
    static void* operator new(std::size_t bytes, const std::nothrow_t&) noexcept;
    static void operator delete(void* node, std::size_t bytes) noexcept;
    // A node aligned past 16 bytes keeps the general heap.
    static void* operator new(std::size_t bytes, std::align_val_t alignment) {
        return ::operator new(bytes, alignment);
    }
    static void operator delete(void* node, std::size_t, std::align_val_t alignment) noexcept {
        ::operator delete(node, alignment);
    }

    static Node* create();
    virtual bool init();

    // --- children -------------------------------------------------------------------------------
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // In draw order: by local z, then by arrival.
    const std::vector<Node*>& getChildren() const { return m_children; }
    size_t getChildrenCount() const { return m_children.size(); }
    Node* getParent() const { return m_parent; }
    // The scene this node hangs in, or null.
    Scene* getScene() const;

    // Removal with cleanup stops the node's schedules and actions for good (recursively).
    virtual void removeFromParent();
    virtual void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup = true);
    virtual void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    // Many children at once, in one pass over the list: each listed child of this node gets the exit
    // and cleanup hooks as removeChild gives them, in the order listed; the rest keep their order.
    // Entries that are not children (or listed twice) are skipped.
    void removeChildren(const std::vector<Node*>& children, bool cleanup = true);
    virtual void reorderChild(Node* child, int localZOrder);
    // Many children to new local z orders with one sort: each pair as reorderChild would give it, in
    // the order listed (pairs naming a node that is not a child are skipped).
    void reorderChildren(const std::vector<std::pair<Node*, int>>& orders);

    // --- identity -------------------------------------------------------------------------------
    static constexpr int kInvalidTag = -1;
    virtual void setTag(int tag) { m_tag = tag; }
    int getTag() const { return m_tag; }
    virtual void setName(const std::string& name);
    const std::string& getName() const;
    void setUserData(void* data) {
        if (data || m_extra) extra().userData = data;
    }
    void* getUserData() const { return m_extra ? m_extra->userData : nullptr; }
    // Retained until replaced or the node goes.
    void setUserObject(core::Ref* object);
    core::Ref* getUserObject() const { return m_extra ? m_extra->userObject : nullptr; }

    // --- order ----------------------------------------------------------------------------------
    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return m_localZ; }
    // The renderer sorts by global z first (stable), then keeps the visit order.
    virtual void setGlobalZOrder(float z) {
        if (z != m_globalZ) m_globalZ = z, noteChange();
    }
    float getGlobalZOrder() const { return m_globalZ; }
    uint64_t getOrderOfArrival() const { return m_arrival; }

    // --- geometry -------------------------------------------------------------------------------
    // A setter given the value the node holds changes nothing (the engine's setters do the same): a
    // node set alike every frame keeps its transform, and its parent the packed run of its draws.
    // Every position accessor is virtual: a node that stands for something placed elsewhere (a world
    // object kept at world coordinates) answers and takes positions in its own terms, and the engine's
    // actions, which move nodes only through these accessors, move that thing. The base keeps the
    // position the node's transform is made from; an override puts the node on screen with the base's
    // own setter (Node::setPosition). An override hides the other overloads of its name in its class:
    // bring them back with `using Node::setPosition;`.
    virtual void setPosition(const Vec2& position) {
        if (!(position == m_position)) m_position = position, transformChanged();
    }
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    virtual Vec2 getPosition() const { return m_position; }
    void getPosition(float* x, float* y) const {
        const Vec2 p = getPosition();
        *x = p.x, *y = p.y;
    }
    virtual void setPositionX(float x) { setPosition(Vec2(x, m_position.y)); }
    virtual void setPositionY(float y) { setPosition(Vec2(m_position.x, y)); }
    virtual float getPositionX() const { return m_position.x; }
    virtual float getPositionY() const { return m_position.y; }
    virtual void setPositionZ(float z) {
        if (z != 0 || m_extra) extra().positionZ = z;
    }
    virtual float getPositionZ() const { return positionZ(); }
    virtual void setPosition3D(const Vec3& p) { setPosition(Vec2(p.x, p.y)), setPositionZ(p.z); }
    virtual Vec3 getPosition3D() const { return {m_position.x, m_position.y, positionZ()}; }

    // The anchor is a point of the unit square; (0.5, 0.5) is the centre.
    virtual void setAnchorPoint(const Vec2& anchor) {
        if (!(anchor == m_anchor)) m_anchor = anchor, transformChanged();
    }
    const Vec2& getAnchorPoint() const { return m_anchor; }
    Vec2 getAnchorPointInPoints() const {
        settleContent();
        return {m_anchor.x * m_size.width, m_anchor.y * m_size.height};
    }
    // When set, the position is the node's lower-left corner whatever the anchor.
    virtual void setIgnoreAnchorPointForPosition(bool ignore) { m_ignoreAnchor = ignore, transformChanged(); }
    bool isIgnoreAnchorPointForPosition() const { return m_ignoreAnchor; }

    virtual void setScale(float scale) {
        if (scale != m_scaleX || scale != m_scaleY) m_scaleX = m_scaleY = scale, transformChanged();
    }
    virtual void setScale(float scaleX, float scaleY) {
        if (scaleX != m_scaleX || scaleY != m_scaleY) m_scaleX = scaleX, m_scaleY = scaleY, transformChanged();
    }
    virtual void setScaleX(float s) {
        if (s != m_scaleX) m_scaleX = s, transformChanged();
    }
    virtual void setScaleY(float s) {
        if (s != m_scaleY) m_scaleY = s, transformChanged();
    }
    // The x scale (the engine answers that one when the two differ).
    float getScale() const { return m_scaleX; }
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    // Degrees, clockwise: both axes turn alike.
    virtual void setRotation(float degrees) {
        if (degrees != m_rotationX || degrees != m_rotationY) m_rotationX = m_rotationY = degrees, transformChanged();
    }
    float getRotation() const { return m_rotationX; }
    // The x axis and the y axis turned by their own angles (degrees, clockwise): unequal angles shear.
    virtual void setRotationSkewX(float degrees) {
        if (degrees != m_rotationX) m_rotationX = degrees, transformChanged();
    }
    virtual void setRotationSkewY(float degrees) {
        if (degrees != m_rotationY) m_rotationY = degrees, transformChanged();
    }
    float getRotationSkewX() const { return m_rotationX; }
    float getRotationSkewY() const { return m_rotationY; }
    // Skew angles in degrees: skew x leans the y axis towards x (x' = x + tan(skewX) y), skew y the x
    // axis towards y (y' = y + tan(skewY) x); applied before scale and rotation.
    virtual void setSkewX(float degrees) {
        if (degrees != getSkewX()) extra().skewX = degrees, transformChanged();
    }
    virtual void setSkewY(float degrees) {
        if (degrees != getSkewY()) extra().skewY = degrees, transformChanged();
    }
    float getSkewX() const { return m_extra ? m_extra->skewX : 0; }
    float getSkewY() const { return m_extra ? m_extra->skewY : 0; }
    // 3D rotation in degrees about x, y and z, where z is the 2D rotation; and the scale along z. Kept
    // for 3D content: the x and y turns and the z scale do not change the 2D transform.
    virtual void setRotation3D(const Vec3& degrees) {
        if (degrees.x != 0 || degrees.y != 0 || m_extra) {
            Extra& turn = extra();
            turn.rotation3DX = degrees.x, turn.rotation3DY = degrees.y;
        }
        setRotation(degrees.z);
    }
    Vec3 getRotation3D() const {
        return m_extra ? Vec3{m_extra->rotation3DX, m_extra->rotation3DY, getRotation()} : Vec3{0, 0, getRotation()};
    }
    virtual void setScaleZ(float s) {
        if (s != 1 || m_extra) extra().scaleZ = s;
    }
    float getScaleZ() const { return m_extra ? m_extra->scaleZ : 1; }

    virtual void setContentSize(const Size& size) {
        settleContent();            // a size set on pending content wins over it, as when it had been made at once
        if (size == m_size) return; // the transform stays as it is
        m_size = size, transformChanged();
    }
    virtual const Size& getContentSize() const {
        settleContent();
        return m_size;
    }
    // The content rectangle in the parent's space (axis-aligned around the transformed box).
    Rect getBoundingBox() const;

    // Kept while position, anchor, scale, rotation, skew and size stay as they are.
    const AffineTransform& getNodeToParentTransform() const {
        settleContent();
        if (m_transformDirty) updateTransform();
        return m_transform;
    }
    AffineTransform getParentToNodeTransform() const { return getNodeToParentTransform().inverse(); }
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
    // The same as 4 x 4 transforms, with the depth (position z, the z scale) and the turns about x and
    // y that the affine ones leave out: what 3D content (meshes, 3D sprites, cameras) is drawn with.
    // Without depth or 3D turns they equal the affine ones in the plane z = 0.
    Mat4 getNodeToParentTransform3D() const;
    Mat4 getNodeToWorldTransform3D() const;
    Vec2 convertToNodeSpace(const Vec2& world) const;
    Vec2 convertToWorldSpace(const Vec2& local) const;
    // The same, measured from the anchor point instead of the lower-left corner.
    Vec2 convertToNodeSpaceAR(const Vec2& world) const;
    Vec2 convertToWorldSpaceAR(const Vec2& local) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    Vec2 convertTouchToNodeSpaceAR(const Touch* touch) const;

    // --- cameras --------------------------------------------------------------------------------
    // The cameras that draw the node: a bit per camera flag (the default camera is bit 1). The
    // children take the mask too unless told otherwise.
    static constexpr unsigned short kDefaultCameraMask = 1;
    virtual void setCameraMask(unsigned short mask, bool applyChildren = true);
    unsigned short getCameraMask() const { return m_cameraMask; }

    // --- visibility and colour ------------------------------------------------------------------
    virtual void setVisible(bool visible) {
        if (visible != m_visible) m_visible = visible, noteChange();
    }
    bool isVisible() const { return m_visible; }
    virtual void setOpacity(uint8_t opacity) {
        if (opacity != m_opacity) m_opacity = opacity, noteChange();
    }
    uint8_t getOpacity() const { return m_opacity; }
    // The opacity drawn: the node's own, times that of every cascading parent above it.
    uint8_t getDisplayedOpacity() const;
    virtual void setColor(const Color3B& color) {
        if (!(color == m_color)) m_color = color, noteChange();
    }
    const Color3B& getColor() const { return m_color; }
    Color3B getDisplayedColor() const;
    // A cascading node hands its displayed opacity (colour) down to its children.
    virtual void setCascadeOpacityEnabled(bool on) { m_cascadeOpacity = on, m_childDrawState = kChildDrawsChanged; }
    bool isCascadeOpacityEnabled() const { return m_cascadeOpacity; }
    virtual void setCascadeColorEnabled(bool on) { m_cascadeColor = on, m_childDrawState = kChildDrawsChanged; }
    bool isCascadeColorEnabled() const { return m_cascadeColor; }

    // --- life cycle -----------------------------------------------------------------------------
    // Entering the running scene resumes the node's schedules, actions and listeners; leaving pauses
    // them. Overrides must call the base.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops every action and schedule of the node and its children for good.
    virtual void cleanup();
    bool isRunning() const { return m_running; }

    // --- scheduling (work made while the node is off the running scene starts paused) ------------
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt);

    void schedule(SchedulerCallback callback, const std::string& key);
    void schedule(SchedulerCallback callback, float interval, const std::string& key);
    void schedule(SchedulerCallback callback, float interval, unsigned repeat, float delay, const std::string& key);
    void scheduleOnce(SchedulerCallback callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();

    // Member-function callbacks, keyed by the member: schedule(&CMyLayer::Tick, 1.0f).
    template <class T>
    void schedule(void (T::*method)(float), float interval = 0, unsigned repeat = kRepeatForever, float delay = 0) {
        T* self = static_cast<T*>(this);
        schedule([self, method](float dt) { (self->*method)(dt); }, interval, repeat, delay, memberKey<T>(method));
    }
    template <class T> void scheduleOnce(void (T::*method)(float), float delay) { schedule(method, 0, 0, delay); }
    template <class T> void unschedule(void (T::*method)(float)) { unschedule(memberKey<T>(method)); }
    template <class T> bool isScheduled(void (T::*method)(float)) const { return isScheduled(memberKey<T>(method)); }

    // Holds (resumes) this node's schedules, actions and listeners without leaving the scene.
    virtual void pause();
    virtual void resume();

    // --- actions --------------------------------------------------------------------------------
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // --- drawing --------------------------------------------------------------------------------
    // Visits the subtree in draw order (children below z 0, the node, the rest) and lets each visible
    // node record what it draws; `parentTransform` maps the parent's space to the world.
    virtual void visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags);
    // The same into the director's renderer with no transform above the node: how a node is drawn
    // into a render texture between its begin and end.
    void visit();
    // Records this node's own drawing; a plain node draws nothing.
    virtual void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags);
    // Fills `out` with what this node's visit draws, for a node whose visit is one picture or nothing
    // and depends on nothing else than what `out` holds and its parent's transform, opacity and colour;
    // false for any other node (its parent visits it as it stands).
    virtual bool recordLeafDraw(LeafDraw& out) const;

    // --- programs -------------------------------------------------------------------------------
    // The program state the node draws with (retained); null for a plain node. A node given its own
    // state records its program and uniform values with what it draws.
    virtual void setGLProgramState(GLProgramState* state);
    virtual GLProgramState* getGLProgramState() const { return m_programState; }
    // The program's cached state (GLProgramState::getOrCreateWithGLProgram).
    void setGLProgram(GLProgram* program);
    GLProgram* getGLProgram() const;

    // --- engine services ------------------------------------------------------------------------
    Scheduler* getScheduler() const;
    ActionManager* getActionManager() const;
    EventDispatcher* getEventDispatcher() const;

    // Extra state for dumps ("text" of a label, ...); one line, empty for a plain node.
    virtual std::string describe() const { return {}; }
    // The class name for dumps (the dynamic type).
    std::string className() const;
    // The class, the name in quotes when there is one, and the tag after '#' when set: how lists
    // and logs name a node.
    std::string identity() const;

public:
    Node();
    ~Node() override;

protected:
    // The start of every visit: false for a hidden node; else the transform from the node's space to
    // the world, with the opacity and colour the node shows (its own, times its parent's where the
    // parent cascades them) kept for its draw and its children.
    bool enterVisit(const AffineTransform& parentTransform, AffineTransform& transform) {
        if (!m_visible) return false;
        transform = parentTransform * getNodeToParentTransform();
        // Stored only when they change: a frame like the one before leaves the node's memory clean,
        // with nothing to write back.
        const Node* parent = m_parent;
        const uint8_t opacity = parent && parent->m_cascadeOpacity
                                    ? static_cast<uint8_t>(m_opacity * parent->m_visitOpacity / 255)
                                    : m_opacity;
        // What this node hands down is in its children's packed run, what it is handed in its parent's.
        if (m_visitOpacity != opacity) m_visitOpacity = opacity, m_childDrawState = kChildDrawsChanged, noteChange();
        Color3B color = m_color;
        if (parent && parent->m_cascadeColor) {
            const Color3B& p = parent->m_visitColor;
            color = {static_cast<uint8_t>(m_color.r * p.r / 255), static_cast<uint8_t>(m_color.g * p.g / 255),
                     static_cast<uint8_t>(m_color.b * p.b / 255)};
        }
        if (!(m_visitColor == color)) m_visitColor = color, m_childDrawState = kChildDrawsChanged, noteChange();
        return true;
    }
    // Something a parent's packed run of its children's draws holds of this node has changed: the
    // parent takes its children as they stand again. Every change of what recordLeafDraw reads calls
    // it.
    void noteChange() {
        if (m_leafRecorded && m_parent) m_parent->leafChanged(this);
    }
    void transformChanged() { m_transformDirty = true, noteChange(); }
    // Content made when first needed (a label's text laid out): a node marks its content pending, and
    // every reader of its size or transform has updateContent make it first, which sets the size.
    void markContentPending() { m_contentPending = true; }
    bool isContentPending() const { return m_contentPending; }
    void settleContent() const {
        if (m_contentPending) m_contentPending = false, updateContent();
    }
    virtual void updateContent() const {}
    // The rest of a visit once the node has drawn: its children from `from` on, in order. The count
    // is read again each round: a draw may add or take children.
    void visitChildrenFrom(size_t from, Renderer* renderer, const AffineTransform& transform, uint32_t flags);

    // Opacity and colour handed down by the visit (displayed values of this node).
    uint8_t m_visitOpacity = 255;
    Color3B m_visitColor;

private:
    friend class EventDispatcher;
    // A member function's key names its class and the order in which the program first scheduled a
    // member of that class ("CMyLayer::member#2"): the member's own bytes are an address, which moves
    // from run to run, and keys show in dumps.
    // Each member's key is made once and kept for the process (main thread only, like all
    // scheduling): a schedule tested or stopped every frame makes no key again.
    template <class T, class M> static const std::string& memberKey(M method) {
        std::array<unsigned char, sizeof(M)> bytes{};
        std::memcpy(bytes.data(), &method, sizeof(M));
        static std::map<std::array<unsigned char, sizeof(M)>, std::string> keys;
        auto found = keys.find(bytes);
        if (found == keys.end()) found = keys.emplace(bytes, memberKeyOf(typeid(T), bytes.data(), sizeof(M))).first;
        return found->second;
    }
    static std::string memberKeyOf(const std::type_info& owner, const unsigned char* bytes, size_t size);
    void updateTransform() const;
    void insertChild(Node* child, int z);
    void sortChildren();
    void detachChild(Node* child, size_t index, bool cleanup);
    // The children's list changed: the packed run is taken anew, and this node's parent does the same
    // for this node (it may have gained its first child or lost its last).
    void childrenChanged() {
        m_childDrawState = kChildDrawsChanged, noteChange();
        onChildrenChanged();
    }
    // The list of children changed: one added, removed or moved in the order. A node that keeps
    // something by its children hears it here.
    virtual void onChildrenChanged() {}
    bool takeChildDraws();
    // A child drawn from the run changed: while the run is in use, its entry alone is taken again at
    // the next visit (a few sprites moved among many); otherwise the run is taken anew.
    void leafChanged(Node* child);
    // The entries of the children changed since the last visit, taken again; false (the run to be taken
    // anew) when one of them is no longer drawn from the run.
    bool refreshLeaves();
    void visitWithChildDraws(Renderer* renderer, const AffineTransform& transform, uint32_t flags);
    size_t replayChildDraws(size_t from, size_t to, Renderer* renderer, const AffineTransform& transform,
                            uint32_t flags);
    void visitPlain(Renderer* renderer, const AffineTransform& transform, uint32_t flags);

    // Where the packed run of the children's draws stands: changed since the last visit; a visit
    // found no change since the one before (the next visit takes the run); taken and in use; taken
    // with no child it could hold (not taken again before a change).
    static constexpr uint8_t kChildDrawsChanged = 0, kChildDrawsSteady = 1, kChildDrawsReady = 2, kChildDrawsNone = 3;

    // A node is three cache lines (it starts on one: the nodes' heap packs blocks of 192 bytes whole
    // lines apart). The first holds, with the reference count, the flags, colour and opacity every
    // visit reads and the size and position that nodes moved every frame set: a node moved or faded
    // writes that line alone. The second holds what the destructor reads besides the count (the parent,
    // the program state, the children, the packed run, the extra part and the first listener), so that
    // a node's teardown reads two lines. The third holds the transform and what it is made from.
    bool m_visible = true;
    bool m_cascadeOpacity = false;
    bool m_cascadeColor = false;
    Color3B m_color;
    bool m_running = false;
    unsigned short m_cameraMask = 1;
    uint8_t m_childDrawState = kChildDrawsChanged;
    bool m_ignoreAnchor = false;
    mutable bool m_transformDirty = true;
    // This node is drawn from its parent's packed run (or was when the parent last took it).
    bool m_leafRecorded = false;
    uint8_t m_opacity = 255;
    mutable bool m_contentPending = false;
    Size m_size;
    Vec2 m_position;
    int m_localZ = 0;
    uint32_t m_runIndex = 0; // this node's entry in its parent's packed run

    Node* m_parent = nullptr;
    GLProgramState* m_programState = nullptr;
    std::vector<Node*> m_children;
    // The packed run, made on the first steady frame of a node with such children.
    struct ChildDraws;
    std::unique_ptr<ChildDraws> m_childDraws;
    // What few nodes carry, made when first set to other than its default: most nodes of a window
    // have no name, user data or object, skew, depth or turn out of the plane, and spare the bytes.
    struct Extra {
        std::string name;
        void* userData = nullptr;
        core::Ref* userObject = nullptr; // held
        float positionZ = 0;
        float rotation3DX = 0, rotation3DY = 0, scaleZ = 1;
        float skewX = 0, skewY = 0;
    };
    Extra& extra() {
        if (!m_extra) m_extra = std::make_unique<Extra>();
        return *m_extra;
    }
    float positionZ() const { return m_extra ? m_extra->positionZ : 0; }
    std::unique_ptr<Extra> m_extra;
    // The first of the scene-graph listeners registered on the node, chained in registration order
    // through the listeners (the event dispatcher keeps the chain).
    EventListener* m_firstListener = nullptr;

    mutable AffineTransform m_transform;
    Vec2 m_anchor;
    float m_scaleX = 1, m_scaleY = 1;
    float m_globalZ = 0;
    int m_tag = kInvalidTag;
    uint64_t m_arrival = 0;
    float m_rotationX = 0, m_rotationY = 0;
};

// Holds a node and every node above it for the length of a callback, so that a handler that removes
// its own window (or the window around it) returns into objects that still exist: the scheduler, the
// event dispatcher and menus run each callback of a node inside one. The last release, when the
// callback dropped the node, deletes it here.
class KeepAlive {
public:
    explicit KeepAlive(Node* node);
    ~KeepAlive();
    KeepAlive(const KeepAlive&) = delete;
    KeepAlive& operator=(const KeepAlive&) = delete;

private:
    static constexpr int kInline = 16; // deeper trees hold the rest on the heap
    Node* m_inline[kInline] = {};
    std::vector<Node*> m_more;
    int m_count = 0;
};

} // namespace plat::scene
