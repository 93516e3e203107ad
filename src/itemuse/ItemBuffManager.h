#pragma once
#include <memory>
#include <vector>

#include "world/BuffElem.h"

class CAr;

// The timed effects items give: a list of buff elements in arrival order, each naming the item prop
// that gives it and running its own countdown, and the list's beneficial and harmful selections sorted
// by duration for buff displays.
//
// Archive form (SerializeBuff), little-endian:
//   u8 count n | n x (u32 prop index, u32 whole seconds left)
// At most 255 buffs are written, so that the count and the entries agree.
class CItemBuffManager {
public:
    CItemBuffManager() = default;
    ~CItemBuffManager() = default;
    CItemBuffManager(const CItemBuffManager&) = delete;
    CItemBuffManager& operator=(const CItemBuffManager&) = delete;

    // Reading replaces the list; false when the entries are cut short (what was read stays).
    bool SerializeBuff(CAr& ar);
    void clearBuff();
    // Restarts the countdown of a buff of the prop, or of the buff group the prop refreshes; else adds
    // one (a prop that only refreshes adds nothing).
    void addBuff(int propIndex, int seconds);
    // Removes the first buff of the prop's buff group.
    void deleteBuff(int propIndex);
    // Removes every buff whose prop's first attribute is `attribute` (0 removes nothing).
    void removeWithAttr(int attribute);

    size_t GetbuffLength() const { return m_vecBuff.size(); }
    int GetBuffValidCount() const;
    bool IsValiidBuff() const { return GetBuffValidCount() > 0; }
    int getItemAt(int i) const;
    CBuffElem* getItemBuffAt(int i) const;
    bool isBuff(int propIndex) const { return find(propIndex) != nullptr; }
    CBuffElem* find(int propIndex) const;
    CBuffElem* findWithKind(int kind) const;
    CBuffElem* findWithKind2(int kind2) const;
    std::vector<CBuffElem*> getGoodBuffVector();
    std::vector<CBuffElem*> getNotGoodBuffVector();
    std::vector<CBuffElem*> getGoodBuffVectorParty();
    // Sorts the view by duration, longest first.
    void SortOn();
    void applyEffect(int propIndex, bool on);
    void applyEffectAll();
    void cleanup() {}
    void update() {}
    // Seconds of the program clock when the list was last read; 0 after clearBuff.
    unsigned GetReadTime() const { return m_dwReadTime; }

private:
    template <class Keep> std::vector<CBuffElem*> Select(Keep keep);

    std::vector<std::unique_ptr<CBuffElem>> m_vecBuff;
    unsigned m_dwReadTime = 0;
    std::vector<CBuffElem*> m_vecView; // refers to elements of the list
};
