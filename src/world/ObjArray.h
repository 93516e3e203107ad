#pragma once
#include <cstddef>
#include <utility>
#include <vector>

class CObj2D;

// An ordered array of world objects (not owned): the zone's lists by base type, its field grid, the
// per-frame list of object nodes, search results. Insertion order; duplicates and nulls allowed.
// Removal keeps the order of the rest (a caller that wants swap-with-last says so). Only DeleteAt and
// the DelObj forms let go of the object they remove: they drop the reference the caller handed over
// (objects are reference-counted scene nodes; the last reference destroys one).
class CObjArray {
public:
    void Add(CObj2D* obj) { m_vec.push_back(obj); }
    void AddObj(CObj2D* obj) { m_vec.push_back(obj); }
    void AddCurObj(CObj2D* obj) { m_vec.push_back(obj); }

    int GetCount() const { return static_cast<int>(m_vec.size()); }
    int GetSize() const { return GetCount(); }
    // Null for an index outside the array.
    CObj2D* GetAt(int i) const { return InRange(i) ? m_vec[static_cast<size_t>(i)] : nullptr; }
    void SetAt(int i, CObj2D* obj) {
        if (InRange(i)) m_vec[static_cast<size_t>(i)] = obj;
    }
    // New slots are null.
    void SetCount(int n) { m_vec.resize(n > 0 ? static_cast<size_t>(n) : 0, nullptr); }
    void RemoveAll() { m_vec.clear(); }

    void RemoveAt(int i) {
        if (InRange(i)) m_vec.erase(m_vec.begin() + i);
    }
    // The first slot holding obj; nothing when absent.
    void RemoveAt(CObj2D* obj) { RemoveObj(obj); }
    // The pointer slot i held (null outside the array).
    CObj2D* RemoveObj(int i) {
        CObj2D* obj = GetAt(i);
        RemoveAt(i);
        return obj;
    }
    // The index the object had, or -1 (array unchanged) when it was not listed.
    int RemoveObj(CObj2D* obj) {
        const int i = GetObjIndex(obj);
        RemoveAt(i);
        return i;
    }
    // Takes out, in one pass, every slot whose object `gone` answers true for; the rest keep their
    // order. The count taken.
    template <class Gone> int RemoveWhere(Gone gone) { return static_cast<int>(std::erase_if(m_vec, gone)); }
    void DeleteAt(int i);
    void DelObj(int i) { DeleteAt(i); }
    void DelObj(CObj2D* obj) {
        const int i = GetObjIndex(obj);
        if (i >= 0) DeleteAt(i);
    }

    int GetObjIndex(const CObj2D* obj) const {
        for (size_t i = 0; i < m_vec.size(); ++i)
            if (m_vec[i] == obj) return static_cast<int>(i);
        return -1;
    }
    bool Contains(const CObj2D* obj) const { return GetObjIndex(obj) >= 0; }
    void SwapObj(int i, int j) {
        if (InRange(i) && InRange(j)) std::swap(m_vec[static_cast<size_t>(i)], m_vec[static_cast<size_t>(j)]);
    }
    // The slots holding a and b (first occurrences); nothing when either is absent.
    void SwapObj(CObj2D* a, CObj2D* b) { SwapObj(GetObjIndex(a), GetObjIndex(b)); }
    // The first object of that category and index, or null.
    CObj2D* FindObj(int category, int index) const;

    std::vector<CObj2D*>::const_iterator begin() const { return m_vec.begin(); }
    std::vector<CObj2D*>::const_iterator end() const { return m_vec.end(); }

private:
    bool InRange(int i) const { return i >= 0 && i < GetCount(); }

    std::vector<CObj2D*> m_vec;
};
