#pragma once
#include <cstdint>
#include <vector>

// One buff on a control: its buff id, the key that tells two buffs of one id apart (the caster's or
// the item's), and its kind.
struct BuffElem {
    int nId = 0;
    uint64_t nKey = 0;
    int nKind = 0;
};

// The buffs on a control. So far the list and its lookups, filled by whoever applies buffs; their
// timing and effects come with combat.
class CBuff {
public:
    // Replaces a buff of the same id and key.
    void Add(const BuffElem& buff);
    // Removes every buff of the id (key 0) or the buff of the id and key; false when none was there.
    bool Remove(int id, uint64_t key = 0);
    void Clear() { m_vBuffs.clear(); }
    // The buff of the id whose key matches (key 0 matches any), or null.
    BuffElem* Find(int id, uint64_t key);
    // The first buff of the kind, or null.
    BuffElem* FindWithKind2(int kind);
    int GetCount() const { return static_cast<int>(m_vBuffs.size()); }
    const std::vector<BuffElem>& GetBuffs() const { return m_vBuffs; }

private:
    std::vector<BuffElem> m_vBuffs;
};
