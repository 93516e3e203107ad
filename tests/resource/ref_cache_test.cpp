/*
 * Checks the helpers behind caches of counted objects: one answers from the cache and a set of
 * failed names whether a load is needed, the others make and drop the two containers. The test
 * objects write their name to a vector from the destructor, so each test can see which references
 * were let go and when.
 */
#include "resource/RefCache.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/ref.h"

namespace {

// A counted object that notes its name when it is freed.
class CCounted : public plat::core::Ref {
public:
    CCounted(std::string name, std::vector<std::string>* freed) : m_strName(std::move(name)), m_pFreed(freed) {}
    ~CCounted() override { m_pFreed->push_back(m_strName); }
    std::string m_strName;

private:
    // Not owned: the vector must outlive the objects, so each test declares it before creating
    // them.
    std::vector<std::string>* m_pFreed;
};

} // namespace

TEST(RefCache, KnownEntryAnswersFailedNamesAndHeldObjectsOnly) {
    std::vector<std::string> freed;
    std::map<std::string, CCounted*> cache = {
        {"held", new CCounted("held", &freed)}, {"empty", nullptr}, {"failed", new CCounted("failed", &freed)}};
    const std::set<std::string> failures = {"failed"};
    struct Case {
        const char* key;
        bool useCache;
        bool answered;      // the load need not read the file
        const char* object; // what it answers; null: no object
    };
    // "failed" has both an object and a failure note, and the note wins with or without the cache.
    // "empty" holds a null pointer, which counts as not known, so the load goes ahead.
    const Case cases[] = {
        {"held", true, true, "held"},      {"held", false, false, nullptr}, {"empty", true, false, nullptr},
        {"unknown", true, false, nullptr}, {"failed", true, true, nullptr}, {"failed", false, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + (c.useCache ? " cached" : " uncached"));
        const auto known = KnownEntry(cache, failures, c.key, c.useCache);
        // No value means the file must be read; a value holding null means the name is known to
        // fail.
        ASSERT_EQ(known.has_value(), c.answered);
        if (!known) continue;
        if (c.object) {
            ASSERT_NE(*known, nullptr);
            EXPECT_EQ((*known)->m_strName, c.object);
        } else {
            EXPECT_EQ(*known, nullptr);
        }
    }
    for (auto& [name, object] : cache)
        if (object) object->release();
    // One release each frees both objects, so the lookups above added no reference.
    EXPECT_EQ(freed.size(), 2u);
}

TEST(RefCache, DropCacheLetsGoOfTheCachesReferenceOnly) {
    std::vector<std::string> freed;
    std::unordered_map<std::string, CCounted*>* cache = nullptr;
    std::set<std::string>* failures = nullptr;
    DropCache(cache, failures); // none made: nothing to drop
    MakeCache(cache, failures);
    ASSERT_NE(cache, nullptr);
    ASSERT_NE(failures, nullptr);
    (*cache)["alone"] = new CCounted("alone", &freed);
    auto* shared = new CCounted("shared", &freed);
    // Makes two references, one for the cache and one for this test; the drop takes the first and
    // leaves 1.
    shared->retain();
    (*cache)["shared"] = shared;
    (*cache)["empty"] = nullptr;
    failures->insert("missing");

    MakeCache(cache, failures); // made already: kept as it is
    EXPECT_EQ(cache->size(), 3u);
    EXPECT_EQ(failures->count("missing"), 1u);

    DropCache(cache, failures);
    EXPECT_EQ(cache, nullptr);
    EXPECT_EQ(failures, nullptr);
    EXPECT_EQ(freed, std::vector<std::string>{"alone"});
    EXPECT_EQ(shared->getReferenceCount(), 1u) << "the other holder keeps its object";
    shared->release();
    EXPECT_EQ(freed, (std::vector<std::string>{"alone", "shared"}));
}
