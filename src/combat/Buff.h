#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// One buff on a control: its buff id, the key that tells two buffs of one id apart (the caster's or
// the item's), and its kind.
struct BuffElem {
    int nId = 0;
    uint64_t nKey = 0;
    int nKind = 0;
    float fDuration = 0; // seconds
    double dEndTime = 0; // on the application clock
};

class CAr;

// The buffs on a control. So far the list and its lookups, filled by whoever applies buffs; their
// timing and effects come with combat.
class CBuff {
public:
    // Replaces a buff of the same id and key.
    void Add(const BuffElem& buff);
    // Removes every buff of the id (key 0) or the buff of the id and key; false when none was there.
    bool Remove(int id, uint64_t key = 0);
    void Clear() { m_vBuffs.clear(); }
    // A buff the client starts itself (link values, pets): id and duration, key 0.
    void Add(int id, float duration);
    bool Delete(int id, uint64_t key = 0) { return Remove(id, key); }
    // The buff list of a record (reading only; appends, without effects):
    //   u8 n | n x (u32 buff id, u32 remaining whole seconds, u64 caster key)
    // A count the bytes left cannot hold is refused (nothing appended).
    void Serialize(CAr& ar);
    // Applies the effects of every buff; the effects come with the buff model.
    void ApplyEffectAll() {}
    const BuffElem* GetAt(int i) const { return i >= 0 && i < GetCount() ? &m_vBuffs[static_cast<size_t>(i)] : nullptr; }
    // The buff of the id whose key matches (key 0 matches any), or null.
    BuffElem* Find(int id, uint64_t key);
    // The first buff of the kind, or null.
    BuffElem* FindWithKind2(int kind);
    int GetCount() const { return static_cast<int>(m_vBuffs.size()); }
    const std::vector<BuffElem>& GetBuffs() const { return m_vBuffs; }

private:
    std::vector<BuffElem> m_vBuffs;
};
