/*
 * Holds a control's buffs in a plain list, told apart by id and key. Lookups and removals treat
 * key 0 as a wildcard, whereas Add compares keys exactly.
 */
#include "combat/Buff.h"

#include <algorithm>

#include "core/Ar.h"
#include "core/AppTimer.h"
#include "core/LogText.h"

void CBuff::Add(const BuffElem& buff) {
    for (BuffElem& kept : m_vBuffs) {
        if (kept.nId == buff.nId && kept.nKey == buff.nKey) {
            kept = buff;
            return;
        }
    }
    m_vBuffs.push_back(buff);
}

bool CBuff::Remove(int id, uint64_t key) {
    // With id 5 under keys 1 and 2, Remove(5) drops both and Remove(5, 2) only the second.
    const auto end = std::remove_if(m_vBuffs.begin(), m_vBuffs.end(), [&](const BuffElem& b) {
        return b.nId == id && (key == 0 || b.nKey == key);
    });
    const bool removed = end != m_vBuffs.end();
    m_vBuffs.erase(end, m_vBuffs.end());
    return removed;
}

// The pointer leads into the list and is good only until a buff is added or removed.
BuffElem* CBuff::Find(int id, uint64_t key) {
    for (BuffElem& b : m_vBuffs)
        if (b.nId == id && (key == 0 || b.nKey == key)) return &b;
    return nullptr;
}

BuffElem* CBuff::FindWithKind2(int kind) {
    for (BuffElem& b : m_vBuffs)
        if (b.nKind == kind) return &b;
    return nullptr;
}

void CBuff::Add(int id, float duration) {
    BuffElem buff;
    buff.nId = id;
    buff.fDuration = duration;
    buff.dEndTime = AppTimer::GetCurrentAppTime() + duration;
    // The key stays 0, so a second call for the same id restarts that buff instead of adding
    // another.
    Add(buff);
}

void CBuff::Serialize(CAr& ar) {
    if (!ar.IsLoading()) return;
    // Id 4, duration 4 and key 8 bytes. Three entries need 48 bytes, so with 40 left none is read.
    constexpr unsigned kEntryBytes = 16;
    const unsigned count = ar.GetByte();
    if (static_cast<unsigned long long>(count) * kEntryBytes > ar.GetBytesLeft()) {
        CLogText::LogMobile(4, "buffs: %u entries cannot fit the %llu bytes left", count, ar.GetBytesLeft());
        ar.RefuseRest();
        return;
    }
    const double now = AppTimer::GetCurrentAppTime();
    for (unsigned i = 0; i < count; ++i) {
        BuffElem buff;
        buff.nId = static_cast<int>(ar.GetUnsigned());
        buff.fDuration = static_cast<float>(ar.GetUnsigned());
        buff.nKey = ar.GetUInt64();
        buff.dEndTime = now + buff.fDuration;
        m_vBuffs.push_back(buff);
    }
}
