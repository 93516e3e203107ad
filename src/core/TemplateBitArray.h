#pragma once
#include "core/Ar.h"

// A bit set held in one value of type T: bit i is bit i of the value. The server sends such sets as the
// value's raw bytes, which Serialize writes or reads as they are.
template <typename T> class CTemplateBitArray {
public:
    static constexpr int kBits = static_cast<int>(sizeof(T) * 8);

    void Clear() { m_data = 0; }
    void SetData(T data) { m_data = data; }
    T GetData() const { return m_data; }
    T* GetDataPtr() { return &m_data; }
    // False for a bit outside the set.
    bool GetAt(int i) const { return i >= 0 && i < kBits && ((m_data >> i) & 1) != 0; }
    void SetAt(int i, bool on) {
        if (i < 0 || i >= kBits) return;
        const T mask = static_cast<T>(T(1) << i);
        m_data = on ? static_cast<T>(m_data | mask) : static_cast<T>(m_data & ~mask);
    }
    // A short read (unarmed archive) leaves the set as it was.
    void Serialize(CAr& ar) {
        if (ar.IsStoring()) {
            ar.Write(&m_data, sizeof(T));
        } else {
            T value = 0;
            if (ar.Read(&value, sizeof(T))) m_data = value;
        }
    }

private:
    T m_data = 0;
};
