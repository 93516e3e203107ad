/*
 * Keeps a list of timed buffs and answers questions about it: by position, by item kind, by buff
 * group, or as sorted selections for display. Elements belong to m_vecBuff, while m_vecView holds
 * plain pointers into it, so code that removes an element drops it from the view first. Most
 * lookups go through PropItem records, and elements or indexes without a record are passed over.
 * SerializeBuff replaces the whole list on reading.
 */
#include "itemuse/ItemBuffManager.h"

#include "core/Ar.h"
#include "core/LogText.h"
#include "data/PropItem.h"

namespace {

PropItem* PropOf(int index) {
    CPropItem* table = CPropItem::GetInstance();
    return table ? table->GetPropItem(index) : nullptr;
}

// Two 32-bit values per entry, the prop index and the seconds. It must match what both halves of
// SerializeBuff move, as the size check on reading depends on it.
constexpr unsigned kEntryBytes = 8;
constexpr size_t kMaxWritten = 255;

} // namespace

bool CItemBuffManager::SerializeBuff(CAr& ar) {
    if (ar.IsStoring()) {
        // The count travels in one byte. Without the cap, 300 buffs would be announced as 44 (300
        // - 256) while 300 entries followed, and the reader would lose its place in the archive.
        const size_t count = m_vecBuff.size() < kMaxWritten ? m_vecBuff.size() : kMaxWritten;
        ar.PutByte(static_cast<unsigned char>(count));
        for (size_t i = 0; i < count; ++i) {
            const CBuffElem& buff = *m_vecBuff[i];
            ar.PutUnsigned(static_cast<unsigned>(buff.GetPropIndex()));
            // Going through int drops the fraction, so 12.9 seconds are stored as 12, and a
            // negative remainder has a defined conversion to unsigned.
            ar.PutUnsigned(static_cast<unsigned>(static_cast<int>(buff.GetRemainingTime())));
        }
        return true;
    }
    const unsigned count = ar.GetByte();
    if (ar.IsShortRead()) return false;
    // The view goes first because its pointers refer to elements that the next line destroys.
    m_vecView.clear();
    m_vecBuff.clear();
    // The announced count is checked against the archive before the loop creates anything. On
    // failure the list stays empty and m_dwReadTime keeps its former value.
    if (!ar.CountFits(count, kEntryBytes, "item buffs", "entries", true)) return false;
    for (unsigned i = 0; i < count; ++i) {
        const int index = static_cast<int>(ar.GetUnsigned());
        const int seconds = ar.GetInt();
        auto buff = std::make_unique<CBuffElem>(0, 0.0f, 0);
        buff->SetPropIndex(index);
        buff->Set(seconds, false);
        m_vecBuff.push_back(std::move(buff));
    }
    m_dwReadTime = static_cast<unsigned>(timeGetTime() / 1000);
    return !ar.IsShortRead();
}

void CItemBuffManager::clearBuff() {
    m_vecView.clear();
    m_vecBuff.clear();
    m_dwReadTime = 0;
}

void CItemBuffManager::addBuff(int propIndex, int seconds) {
    const PropItem* prop = PropOf(propIndex);
    if (!prop) return;
    // The first element that matches either way has its countdown restarted and ends the search.
    // It keeps its own prop index: a prop with refresh group 7 restarts a kept buff of group 7
    // without replacing it.
    for (const std::unique_ptr<CBuffElem>& buff : m_vecBuff) {
        const PropItem* kept = buff->GetProp();
        const bool same = buff->GetPropIndex() == propIndex;
        // A refresh group of 0 refreshes nothing: it is "no group", not group 0.
        const bool refreshed = prop->refreshGroup != 0 && kept && kept->groupId == prop->refreshGroup;
        if (same || refreshed) {
            buff->Set(seconds, false);
            applyEffect(propIndex, true);
            return;
        }
    }
    if (prop->refreshGroup != 0) return;
    // The new element's position is the list size before the push, which is the index it gets.
    // Removals shift later elements, so Select numbers them afresh.
    m_vecBuff.push_back(
        std::make_unique<CBuffElem>(propIndex, static_cast<float>(seconds), static_cast<unsigned>(m_vecBuff.size())));
    applyEffect(propIndex, true);
}

void CItemBuffManager::deleteBuff(int propIndex) {
    applyEffect(propIndex, false);
    const PropItem* prop = PropOf(propIndex);
    if (!prop) return;
    // The match is by group, not by index, so this can remove a buff that another prop of the same
    // group gave. Returning right after the erase matters, since the iterator is no longer valid.
    for (auto it = m_vecBuff.begin(); it != m_vecBuff.end(); ++it) {
        const PropItem* kept = (*it)->GetProp();
        if (kept && kept->groupId == prop->groupId) {
            std::erase(m_vecView, it->get());
            m_vecBuff.erase(it);
            return;
        }
    }
}

void CItemBuffManager::removeWithAttr(int attribute) {
    if (attribute == 0) return;
    // The index advances when an element is kept. With A and B matching in [A, B, C], removing A
    // moves B to index 0, where the next pass tests it; advancing there would skip B.
    for (size_t i = 0; i < m_vecBuff.size();) {
        const PropItem* kept = m_vecBuff[i]->GetProp();
        if (kept && kept->attrModif[0].nAttribute == attribute) {
            applyEffect(m_vecBuff[i]->GetPropIndex(), false);
            std::erase(m_vecView, m_vecBuff[i].get());
            m_vecBuff.erase(m_vecBuff.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
}

int CItemBuffManager::GetBuffValidCount() const {
    int count = 0;
    for (const std::unique_ptr<CBuffElem>& buff : m_vecBuff) count += buff->IsVallid() ? 1 : 0;
    return count;
}

int CItemBuffManager::getItemAt(int i) const {
    const CBuffElem* buff = getItemBuffAt(i);
    return buff ? buff->GetPropIndex() : 0;
}

CBuffElem* CItemBuffManager::getItemBuffAt(int i) const {
    // The pointer stays owned by the list and is dangling once that element is removed or the list
    // is read again.
    return i >= 0 && static_cast<size_t>(i) < m_vecBuff.size() ? m_vecBuff[static_cast<size_t>(i)].get() : nullptr;
}

CBuffElem* CItemBuffManager::find(int propIndex) const {
    const PropItem* prop = PropOf(propIndex);
    if (!prop) return nullptr;
    for (const std::unique_ptr<CBuffElem>& buff : m_vecBuff) {
        // Any buff of the same group counts as found, so isBuff can be true for a prop that is not
        // itself in the list.
        const PropItem* kept = buff->GetProp();
        if (kept && kept->groupId == prop->groupId) return buff.get();
    }
    return nullptr;
}

CBuffElem* CItemBuffManager::findWithKind(int kind) const {
    for (const std::unique_ptr<CBuffElem>& buff : m_vecBuff)
        if (const PropItem* kept = buff->GetProp(); kept && kept->itemKind == kind) return buff.get();
    return nullptr;
}

CBuffElem* CItemBuffManager::findWithKind2(int kind2) const {
    for (const std::unique_ptr<CBuffElem>& buff : m_vecBuff)
        if (const PropItem* kept = buff->GetProp(); kept && kept->itemKind2 == kind2) return buff.get();
    return nullptr;
}

// Rebuilds the shared view and returns a copy of it. Later removals clean m_vecView but not copies
// that callers hold, so a copy should not outlive a change to the list. All elements are
// renumbered, including those the filter rejects.
template <class Keep> std::vector<CBuffElem*> CItemBuffManager::Select(Keep keep) {
    m_vecView.clear();
    for (size_t i = 0; i < m_vecBuff.size(); ++i) {
        CBuffElem* buff = m_vecBuff[i].get();
        buff->SetPosition(static_cast<unsigned>(i));
        if (keep(*buff)) m_vecView.push_back(buff);
    }
    SortOn();
    return m_vecView;
}

std::vector<CBuffElem*> CItemBuffManager::getGoodBuffVector() {
    return Select([](const CBuffElem& buff) { return buff.GetGoodDeed() >= 0; });
}

std::vector<CBuffElem*> CItemBuffManager::getNotGoodBuffVector() {
    return Select([](const CBuffElem& buff) { return buff.GetGoodDeed() < 0; });
}

std::vector<CBuffElem*> CItemBuffManager::getGoodBuffVectorParty() {
    return Select([](const CBuffElem& buff) {
        const PropItem* prop = buff.GetProp();
        return buff.GetGoodDeed() >= 0 && prop && (prop->itemKind == 5 || prop->itemKind == 4);
    });
}

void CItemBuffManager::SortOn() {
    // Writing i + 1 < size keeps an empty view from wrapping below zero. Equal durations are not
    // swapped with each other but may still change order: [5a, 5b, 9] becomes [9, 5b, 5a].
    for (size_t i = 0; i + 1 < m_vecView.size(); ++i)
        for (size_t j = i + 1; j < m_vecView.size(); ++j)
            if (m_vecView[j]->GetDuration() > m_vecView[i]->GetDuration()) std::swap(m_vecView[i], m_vecView[j]);
}

void CItemBuffManager::applyEffect(int propIndex, bool) {
    PropOf(propIndex);
}

void CItemBuffManager::applyEffectAll() {
    for (const std::unique_ptr<CBuffElem>& buff : m_vecBuff) applyEffect(buff->GetPropIndex(), true);
}
