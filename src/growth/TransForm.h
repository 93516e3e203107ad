#pragma once
#include <map>

// The player's transform cards: how many of each card the player owns. The login state and the card
// messages fill it; the transformed look asks it whether a card is the player's own.
class CTransForm {
public:
    static CTransForm* GetInstance(); // made on first use
    static void DestroyInstance();
    static void ClearInstance() { m_pInstance = nullptr; }
    static CTransForm* m_pInstance;

    // Stores the count of a card (a count of 0 keeps the card's entry).
    void SetCountTransForm(int id, int count) { m_mapCount[id] = count; }
    // The count of a card, 0 when the player has none.
    int GetCountTransForm(int id) const {
        const auto found = m_mapCount.find(id);
        return found == m_mapCount.end() ? 0 : found->second;
    }

private:
    CTransForm() = default;

    std::map<int, int> m_mapCount;
};
