#include "platform/core/ref.h"

#include "platform/core/prefetch.h"

#include <atomic>
#include <cassert>
#include <cstdio>
#include <cstdlib>

namespace plat::core {
namespace {

std::atomic<int64_t> g_live{0};
std::atomic<uint64_t> g_nextSerial{1};
int g_deferDepth = 0;
std::vector<Ref*>& Deferred() {
    static std::vector<Ref*> deferred;
    return deferred;
}
// The pool, and the storage of the last drained batch, handed to the pool at the next drain (a frame
// that makes as many objects as the one before grows no vector). Made together and never destroyed:
// objects are still autoreleased and drained by destructors that run at exit (a host held in a static),
// after the statics made later than it are gone.
struct PoolVectors {
    std::vector<Ref*> pool;
    std::vector<Ref*> spare;
};
PoolVectors& Vectors() {
    static PoolVectors* vectors = new PoolVectors;
    return *vectors;
}
std::vector<Ref*>& Pool() {
    return Vectors().pool;
}
std::vector<Ref*>& Spare() {
    return Vectors().spare;
}

} // namespace

Ref::Ref() : m_serial(g_nextSerial.fetch_add(1, std::memory_order_relaxed)) {
    g_live.fetch_add(1, std::memory_order_relaxed);
}

Ref::~Ref() {
    g_live.fetch_sub(1, std::memory_order_relaxed);
}

void Ref::releaseLast() {
    if (m_referenceCount == 0) {
        std::fprintf(stderr, "Ref::release on an object with no reference\n");
        std::abort();
    }
    if (--m_referenceCount != 0) return;
    if (g_deferDepth > 0) {
        if (!m_deletionDeferred) {
            m_deletionDeferred = true;
            Deferred().push_back(this);
        }
        return;
    }
    delete this;
}

DeferredDeletes::DeferredDeletes() {
    ++g_deferDepth;
}

DeferredDeletes::~DeferredDeletes() {
    if (--g_deferDepth > 0) return;
    // Destructors may let further objects go: those are deleted at once now.
    std::vector<Ref*> due;
    due.swap(Deferred());
    for (Ref* object : due) {
        object->m_deletionDeferred = false;
        if (object->m_referenceCount == 0) delete object;
    }
}

Ref* Ref::autorelease() {
    PoolManager::add(this);
    return this;
}

int64_t Ref::liveCount() {
    return g_live.load(std::memory_order_relaxed);
}

void PoolManager::add(Ref* object) {
    Pool().push_back(object);
}

void PoolManager::drain() {
    std::vector<Ref*> batch;
    batch.swap(Pool());
    Pool().swap(Spare());
    // A frame that made many objects (a long list's rows) drains them long after they left the cache:
    // the objects a few places on are fetched while this one is released, so that their misses overlap
    // instead of each waiting for the last. A fetched address may be freed by then: fetching reads only.
    constexpr size_t kAhead = 8;
    constexpr size_t kBytes = 8 * 64;
    const size_t count = batch.size();
    for (size_t i = 0; i < count; ++i) {
        if (i + kAhead < count) prefetchBytes(batch[i + kAhead], kBytes);
        batch[i]->release();
    }
    batch.clear();
    if (batch.capacity() > Spare().capacity()) Spare().swap(batch);
}

size_t PoolManager::pending() {
    return Pool().size();
}

} // namespace plat::core
