#include "combat/Buff.h"

#include <algorithm>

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
    const auto end = std::remove_if(m_vBuffs.begin(), m_vBuffs.end(), [&](const BuffElem& b) {
        return b.nId == id && (key == 0 || b.nKey == key);
    });
    const bool removed = end != m_vBuffs.end();
    m_vBuffs.erase(end, m_vBuffs.end());
    return removed;
}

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
