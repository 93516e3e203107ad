#pragma once
#include <vector>

class CObj2D;

// An ordered array of world objects (not owned). Removal keeps the order of the rest.
class CObjArray {
public:
    void Add(CObj2D* obj) { m_vec.push_back(obj); }
    void AddObj(CObj2D* obj) { m_vec.push_back(obj); }
    // The index the object had, or -1 when it was not listed.
    int RemoveObj(CObj2D* obj) {
        for (size_t i = 0; i < m_vec.size(); ++i) {
            if (m_vec[i] == obj) {
                m_vec.erase(m_vec.begin() + static_cast<std::ptrdiff_t>(i));
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    void RemoveAt(int i) {
        if (i >= 0 && i < GetCount()) m_vec.erase(m_vec.begin() + i);
    }
    int GetCount() const { return static_cast<int>(m_vec.size()); }
    // Null for an index outside the array.
    CObj2D* GetAt(int i) const { return i >= 0 && i < GetCount() ? m_vec[static_cast<size_t>(i)] : nullptr; }
    void SetAt(int i, CObj2D* obj) {
        if (i >= 0 && i < GetCount()) m_vec[static_cast<size_t>(i)] = obj;
    }
    void SetCount(int n) { m_vec.resize(n > 0 ? static_cast<size_t>(n) : 0, nullptr); }
    void RemoveAll() { m_vec.clear(); }
    bool Contains(const CObj2D* obj) const {
        for (CObj2D* o : m_vec)
            if (o == obj) return true;
        return false;
    }

private:
    std::vector<CObj2D*> m_vec;
};
