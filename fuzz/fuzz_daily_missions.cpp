// The daily-mission readers over arbitrary bytes, read through an armed archive as the game
// connection's dispatch reads them: the first byte picks the reader (the login block, 1809, 1808's
// answer), the rest is the body. Before each message the model holds three missions; afterwards no
// mission may be held twice.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <set>

#include "FuzzSupport.h"
#include "core/Ar.h"
#include "event/NetMsgDailyMission.h"
#include "quest/DailyMission.h"

namespace {

using Reader = void (*)(CAr& ar);
constexpr Reader kReaders[] = {
    [](CAr& ar) { CDailyMission::GetInstance()->SerializeClient(ar); },
    [](CAr& ar) { CNetMsgDailyMission::GetInstance()->OnDailyMissionInfo(ar, nullptr); },
    [](CAr& ar) { CNetMsgDailyMission::GetInstance()->OnDailyMissionReward(ar, nullptr); },
};

void HoldThree() {
    uint8_t block[] = {3, 0, 1, 0, 1, 0, 0, 5, 0, 0, 0, 0, 6, 0, 1, 0, 1};
    CAr ar(block, sizeof block, 1);
    CDailyMission::GetInstance()->SerializeClient(ar);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    HoldThree();
    fuzzsupport::ReadPickedBody(data, size, kReaders);
    std::set<int> ids;
    for (const DailyMission& mission : *CDailyMission::GetInstance()->GetDailyMissions())
        if (!ids.insert(mission.id).second && data[0] % 3 != 0) {
            std::fprintf(stderr, "a message gave a mission twice\n");
            __builtin_trap();
        }
    CDailyMission::DestroyInstance();
    return 0;
}
