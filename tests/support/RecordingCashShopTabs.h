#pragma once
#include <string>
#include <vector>

#include "core/Registered.h"
#include "ui/CashShopTabs.h"

namespace umbtest {

// Stands in for the cash shop's tabs while it lives and records what the currency buttons ask of them:
// "ruby, from a button", "ruby" or "gold"; the shop's own answer comes back afterwards.
class RecordingCashShopTabs final : public ICashShopTabs {
public:
    RecordingCashShopTabs() : m_before(CRegistered<ICashShopTabs>::Find()) { CRegistered<ICashShopTabs>::Set(this); }
    ~RecordingCashShopTabs() { CRegistered<ICashShopTabs>::Set(m_before); }
    RecordingCashShopTabs(const RecordingCashShopTabs&) = delete;
    RecordingCashShopTabs& operator=(const RecordingCashShopTabs&) = delete;

    void ChangeTabRuby(bool fromButton) override { calls.push_back(fromButton ? "ruby, from a button" : "ruby"); }
    void ChangeTabGold() override { calls.push_back("gold"); }

    std::vector<std::string> calls;

private:
    ICashShopTabs* m_before;
};

} // namespace umbtest
