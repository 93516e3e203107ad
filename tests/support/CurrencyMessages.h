#pragma once
// The game connection's balance messages as the server lays them out, and the check that a window's
// currency displays follow them while it is open.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "messages/NetGame.h"
#include "support/RoadPackets.h"
#include "world/Wallet.h"

class CFrameLayer;

namespace umbtest {

// 768: u64 gold, u32 (not used); 767: u64 cash, bool show a gain (false). Little-endian.
inline Bytes GoldMessage(uint64_t gold) {
    Bytes body;
    for (int i = 0; i < 8; ++i) body.push_back(static_cast<uint8_t>(gold >> (8 * i)));
    body.insert(body.end(), 4, 0);
    return body;
}
inline Bytes CashMessage(uint64_t cash) {
    Bytes body;
    for (int i = 0; i < 8; ++i) body.push_back(static_cast<uint8_t>(cash >> (8 * i)));
    body.push_back(0);
    return body;
}

// A window and its two displays: the cash one follows cash changes, or only gold changes (when the
// window refreshes both displays on gold alone).
struct CurrencyDisplays {
    const char* window;
    int gold, cash;
    bool followsCash;
};

// Each window opened with 100,000 gold and 10 cash in the wallet (`open` gives it, `close` takes it
// away, `text` reads a display), then 768 with 5,555 gold and 767 with 777 cash handed to the game
// connection: the gold display shows 5,555, the cash display 777 (or still 10).
inline void ExpectCurrencyDisplaysFollow(const std::vector<CurrencyDisplays>& windows,
                                         const std::function<CFrameLayer*(const char*)>& open,
                                         const std::function<std::string(CFrameLayer*, int)>& text,
                                         const std::function<void(const char*)>& close) {
    for (const CurrencyDisplays& c : windows) {
        SCOPED_TRACE(c.window);
        CWallet::GetInstance()->SetGold(100000);
        CWallet::GetInstance()->SetCash(10);
        CFrameLayer* window = open(c.window);
        ASSERT_NE(window, nullptr);
        ASSERT_EQ(text(window, c.gold), "100,000");
        ASSERT_EQ(text(window, c.cash), "10");
        BodyReader gold{GoldMessage(5555)};
        g_NetGame.OnGold(gold.ar, nullptr);
        EXPECT_EQ(text(window, c.gold), "5,555");
        BodyReader cash{CashMessage(777)};
        g_NetGame.OnCoin(cash.ar, nullptr);
        EXPECT_EQ(text(window, c.cash), c.followsCash ? "777" : "10");
        EXPECT_EQ(text(window, c.gold), "5,555");
        close(c.window);
    }
}

} // namespace umbtest
