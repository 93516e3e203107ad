#pragma once
#include <optional>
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

// A loader's cache from name to counted object and its set of names that failed to load, made on first
// use.
template <class Map> void MakeCache(Map*& cache, std::set<std::string>*& failures) {
    if (!cache) cache = new Map;
    if (!failures) failures = new std::set<std::string>;
}

// Drops them: only the cache's reference of each object goes, so an object still held elsewhere stays
// until its last holder lets go.
template <class Map> void DropCache(Map*& cache, std::set<std::string>*& failures) {
    if (cache) {
        for (auto& entry : *cache)
            if (entry.second) entry.second->release();
    }
    delete cache;
    cache = nullptr;
    delete failures;
    failures = nullptr;
}

// What a load of `key` answers without reading: null for a name that failed before, the cached object
// when `useCache` and one is held; nothing when the file is to be read.
template <class Map>
std::optional<typename Map::mapped_type> KnownEntry(const Map& cache, const std::set<std::string>& failures,
                                                    const std::string& key, bool useCache) {
    if (failures.count(key)) return nullptr;
    if (useCache) {
        auto found = cache.find(key);
        if (found != cache.end() && found->second) return found->second;
    }
    return std::nullopt;
}
