#pragma once
#include <map>

// The exchange event: whether one runs, and how often the player has made each limited recipe (the
// server's 2437 keeps the counts up to date).
class CEventExchange {
public:
    static CEventExchange* GetInstance();

    // No exchange event is announced to the client yet.
    bool IsEvent() const { return false; }
    // Stores the recipe's making count, adding its record when it has none.
    void UpdateMakeLimitInfo(int recipeId, int count);
    // The recipe's making count; 0 for a recipe without a record.
    int GetMakeCount(int recipeId) const;
    void Clear() { m_mapMakeCount.clear(); }

private:
    std::map<int, int> m_mapMakeCount;
};
