#pragma once

// The cash shop's ways in that the windows of the floors under the shop ask for (their ruby and gold
// buttons): the shop opened when it is not, then on its ruby (money) tab or its gold tab. The shop floor
// registers the answer when it is installed (`CRegistered<ICashShopTabs>::Set`); a caller finds it with
// `CRegistered<ICashShopTabs>::Find()`, null until then, and then nothing opens.
struct ICashShopTabs {
    virtual void ChangeTabRuby(bool fromButton) = 0;
    virtual void ChangeTabGold() = 0;

protected:
    ~ICashShopTabs() = default;
};
