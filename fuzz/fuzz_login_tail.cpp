// The player's login record over arbitrary bytes after its achievements (the coin items, the guild
// settings and missions, the infinite-tower count, the package cash items, the own rankings, the cash
// shop's limits, the relics and what may follow), read through an armed archive as the game
// connection reads the record. The record's head and earlier blocks are a fixed player's, written
// once.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/Ar.h"
#include "core/ArException.h"
#include "core/LogText.h"
#include "platform/core/ref.h"
#include "support/WorldRecords.h"
#include "world/User2D.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Each kept log line would hold memory past the input: the reader runs unlogged.
    CLogText::m_bLogEnable = false;
    umbtest::LoginRecord me;
    me.name = "Aria";
    me.attrs = std::vector<float>(97, 0.0f);
    me.afterAchievements = umbtest::Bytes(data, data + size);
    umbtest::Bytes record = umbtest::LoginBody(me);
    CUser2D* user = new CUser2D;
    CArException guard("fuzz");
    // The class-type byte is the dispatch's; the reader starts after it.
    CAr ar(record.data() + 1, static_cast<unsigned>(record.size() - 1), 1);
    ar.SetException(&guard);
    try {
        user->SerializeClient(ar);
    } catch (CArException*) {}
    user->release();
    plat::core::PoolManager::drain(); // the sprites the record made, as at a frame's end
    return 0;
}
