#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// Reference counting of the engine: an object starts with one reference, retain adds one, release drops
// one and deletes at zero, autorelease hands one reference to the current pool, which releases it when
// the frame ends (PoolManager::drain, called by the host after every frame).
namespace plat::core {

class Ref {
public:
    // Inline: the scheduler and the event dispatcher hold nodes around every callback.
    void retain() { ++m_referenceCount; }
    void release() {
        if (m_referenceCount > 1)
            --m_referenceCount;
        else
            releaseLast();
    }
    Ref* autorelease();
    unsigned getReferenceCount() const { return m_referenceCount; }
    // A number given to no other object of this process: an object made after another was freed may get
    // its address, never its serial.
    uint64_t serial() const { return m_serial; }

    // Objects alive right now (all kinds); tests check that a torn-down scene leaves none behind.
    static int64_t liveCount();
    // Whether the object's last reference went while deletions were deferred (it goes at their end).
    bool isDeletionDeferred() const { return m_deletionDeferred; }

protected:
    Ref();
    virtual ~Ref();

private:
    // The last reference goes (the object is deleted), or there was none (a fault: the program stops).
    void releaseLast();

    uint64_t m_serial;
    unsigned m_referenceCount = 1;
    bool m_deletionDeferred = false;

    friend class DeferredDeletes;
};

// While one lives (they nest), an object whose last reference goes is not deleted at once but when the
// outermost one ends: code running inside it may drop the node it runs for, or that node's parents,
// and still return into live objects. The scheduler runs the frame's per-frame updates inside one.
// An object given a reference again meanwhile (a fault) is kept. Main thread only.
class DeferredDeletes {
public:
    DeferredDeletes();
    ~DeferredDeletes();
    DeferredDeletes(const DeferredDeletes&) = delete;
    DeferredDeletes& operator=(const DeferredDeletes&) = delete;
};

class PoolManager {
public:
    // Releases every object autoreleased since the last drain (objects autoreleased while draining
    // go to the next drain).
    static void drain();
    static size_t pending();
    static void add(Ref* object);
};

// The create pattern: allocate, init, autorelease; null when init fails.
template <class T, class... Args> T* createAutoreleased(Args&&... args) {
    T* object = new T();
    if (object->init(static_cast<Args&&>(args)...)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

} // namespace plat::core
