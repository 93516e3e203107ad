#pragma once
#include <set>
#include <string>

// Releases and forgets the entries of a cache from name to counted object (the cache holding one
// reference of each) that nothing but the cache holds, except those named in `keep` (none when null).
// Empty entries are forgotten.
template <class Map> void ReleaseUnheldEntries(Map& cache, const std::set<std::string>* keep) {
    for (auto it = cache.begin(); it != cache.end();) {
        auto* object = it->second;
        if (keep && keep->count(it->first)) {
            ++it;
        } else if (!object) {
            it = cache.erase(it);
        } else if (object->getReferenceCount() == 1) {
            object->release();
            it = cache.erase(it);
        } else {
            ++it;
        }
    }
}
