#pragma once
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "world/BuffElem.h"
#include "world/VelocityInputs.h"

class CAr;
class CCtrl2D;
struct PropItem;

// The buffs and debuffs on a mover as the server reports them, in arrival order. Buffs of one group
// replace each other; the list never drops a buff whose time ran out (only the removals below do).
// A buff whose item index has no table record is kept and shown; it has no effects, and lookups and
// removals match it by its own item index only.
class CBuff {
public:
    explicit CBuff(CCtrl2D* owner = nullptr);

    // Buff item index of the riding kind.
    static constexpr int kKind2Riding = 101;
    // Attribute of a stun in a record's first modifier.
    static constexpr int kAttrStun = 13;

    int Getlength() const { return static_cast<int>(m_vecBuff.size()); }
    // Item index of buff n; 0 past the end.
    int GetItemAt(int n) const;
    // The list itself, open to change: a mover's velocity depends on it.
    std::vector<CBuffElem>& GetBuffVector() {
        CVelocityInputs::Touch();
        return m_vecBuff;
    }

    // The buff list of a surrounding or character record (appended, without effects):
    //   u8 n, n x { u32 item index, u32 remaining whole seconds, u64 caster's user id }
    void Serialize(CAr& ar);

    // Adds or refreshes a buff (the server's add message and the read list).
    void Add(int index, float duration, uint64_t key, int overlap, bool apply, bool bible);
    // A buff the client starts itself: no key, no effects.
    void Add(int index, float duration);
    // Removes the first buff of the index's group whose key matches (either key 0 matches all) and runs
    // the index's removal effects, also when nothing matched.
    void Delete(int index, uint64_t key);
    // Removes every buff whose record's first modifier has the attribute, with each one's effects.
    void DeleteWithAttr(int attribute);
    void DeleteAll() {
        CVelocityInputs::Touch();
        m_vecBuff.clear();
    }
    void Clear() {
        CVelocityInputs::Touch();
        m_vecBuff.clear();
    }
    void DeleteBibleBuff();
    // Every buff's duration becomes 0; the end times stay.
    void Cleanup();

    CBuffElem* Find(int index, uint64_t key);
    // The rules ask these of every mover, most of which carry no buff: an empty list answers at once.
    bool IsBuff(int index) { return !m_vecBuff.empty() && HasBuffOf(index); }
    CBuffElem* FindWithKind(int itemKind);
    CBuffElem* FindWithKind2(int kind2) { return m_vecBuff.empty() ? nullptr : FindKind2(kind2); }
    bool IsBuffSameItemKind2(int kind2);
    bool IsBuffItemKind2ByFlags(int kind2) const { return kind2 == kKind2Riding && m_bRiding; }
    bool IsBuffByFlags() const { return false; }
    // 1 plus the values of every modifier with the attribute over the buffs of the kind2.
    float GetBuffItemKind2_Rate(int kind2, int attribute);
    template <class Pred> CBuffElem* FindWithFilter(Pred pred) {
        for (CBuffElem& buff : m_vecBuff)
            if (pred(buff)) return &buff;
        return nullptr;
    }
    CBuffElem* FindWithFilter(bool (*pred)(CBuffElem&));

    std::vector<CBuffElem>& GetGoodBuffVector();
    std::vector<CBuffElem>& GetNotGoodBuffVector();
    std::vector<CBuffElem>& GetGoodBuffVectorParty();

    bool IsMorph() const { return m_nMorphId != 0 || m_bRiding; }
    bool IsRiding() const { return m_bRiding; }
    int GetMorphId() const { return m_nMorphId; }
    bool IsHaveStun();
    bool IsBibleDebuff() const;

    void AddApplyCallbackFunc(int index, std::function<void(bool)> callback);
    void RemoveApplyCallbackFunc(int index) { m_mapCallback.erase(index); }
    void RemoveAllApplyCallbackFunc() { m_mapCallback.clear(); }

    // The visible side of one buff; call kind 0 from Add, 1 from removals, 2 from ApplyEffectAll.
    void ApplyEffect(int index, bool apply, uint64_t key, int callKind);
    // The apply callback registered for the buff's index, told whether the buff came or went.
    void CallApplyCallback(int index, bool apply);
    // The race skills' buttons follow a buff that came or went.
    static void RaceSkillsFollow();
    void ApplyEffectAll();
    // Every frame; buffs are timed for display only.
    void Update() {}

private:
    template <class Keep> std::vector<CBuffElem>& Select(Keep keep);
    // The owner fades in from transparent (mounting and dismounting).
    void FadeInOwner();
    // The buff record's effect on the owner, lasting while the buff does; nothing for effect id 0.
    void PlayRecordEffect(int index, const PropItem* record);
    // Mounting and dismounting: the fade-in and the record's effect once above the rider.
    void MountEffect(const PropItem* record);
    // A marker over the player's own character (stun, blood drain, no moving).
    void AddDebuffMarker(int kind);
    // Whether the buff key matches a given key: equal, or either is 0.
    static bool KeyMatches(uint64_t buffKey, uint64_t key) { return buffKey == key || buffKey == 0 || key == 0; }
    static PropItem* Record(int index);
    // Same group as the record of `index`; a buff or index without a record matches its own index only.
    static bool SameGroup(const CBuffElem& buff, int index, const PropItem* record);
    // IsBuff and FindWithKind2 over a list that is not empty.
    bool HasBuffOf(int index);
    CBuffElem* FindKind2(int kind2);

    CCtrl2D* m_pOwner;
    std::vector<CBuffElem> m_vecBuff;
    std::vector<CBuffElem> m_vecView;
    std::unordered_map<int, std::function<void(bool)>> m_mapCallback;
    int m_nMorphId = 0;
    bool m_bRiding = false;
};
