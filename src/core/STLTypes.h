#pragma once
#include <cstddef>
#include <map>
#include <vector>

// The program's array and keyed map: the standard containers with the few named operations the game
// code is written against. Everything of std::vector / std::map stays available.

template <typename T> class CSTLArray : public std::vector<T> {
public:
    using std::vector<T>::vector;

    // Appends; returns the new element's index.
    int Add(const T& value) {
        this->push_back(value);
        return static_cast<int>(this->size()) - 1;
    }
    int GetSize() const { return static_cast<int>(this->size()); }
    bool IsEmpty() const { return this->empty(); }
    T& GetAt(int index) { return this->at(static_cast<size_t>(index)); }
    const T& GetAt(int index) const { return this->at(static_cast<size_t>(index)); }
    // The element at the index, or null outside the array.
    T* GetAtPtr(int index) { return InRange(index) ? &(*this)[static_cast<size_t>(index)] : nullptr; }
    const T* GetAtPtr(int index) const { return InRange(index) ? &(*this)[static_cast<size_t>(index)] : nullptr; }
    void RemoveAt(int index) {
        if (InRange(index)) this->erase(this->begin() + index);
    }
    void RemoveAll() { this->clear(); }

private:
    bool InRange(int index) const { return index >= 0 && static_cast<size_t>(index) < this->size(); }
};

template <typename K, typename V> class CSTLMap : public std::map<K, V> {
public:
    using std::map<K, V>::map;
    virtual ~CSTLMap() = default;

    // Inserts only when the key is absent; a present value is left unchanged.
    void SetAt(const K& key, const V& value) { this->emplace(key, value); }
    // The same insertion; reports success either way.
    bool Add(const K& key, const V& value) {
        this->emplace(key, value);
        return true;
    }
    // True and the value when the key is present; otherwise false and `value` untouched.
    bool Lookup(const K& key, V& value) const {
        auto found = this->find(key);
        if (found == this->end()) return false;
        value = found->second;
        return true;
    }
    // Whether a key was removed.
    bool RemoveKey(const K& key) { return this->erase(key) != 0; }
    int GetCount() const { return static_cast<int>(this->size()); }
    void RemoveAll() { this->clear(); }
};
