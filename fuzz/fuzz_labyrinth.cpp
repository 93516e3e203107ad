// The labyrinth's messages and its block of the login record over arbitrary bytes, read through an
// armed archive as the game connection's dispatch reads them. The first byte picks the code (modulo
// the list's size; the last entry is the login block with its war list); the rest is the body. After
// each message the state must read back within what its bodies can carry, and the windows' countdown
// never shows a negative time.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "FuzzSupport.h"
#include "core/Ar.h"
#include "core/ArException.h"
#include "dungeon/Labyrinth.h"
#include "dungeon/NetMsgLabyrinth.h"
#include "dungeon/WndLabyrinth.h"
#include "net/NetGameBase.h"

namespace {

constexpr unsigned short kLoginBlock = 0;
constexpr unsigned short kCodes[] = {3168, 3169, 3171, 3172, 3173, kLoginBlock};

using fuzzsupport::Check;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static const bool once = [] {
        CNetMsgLabyrinth::GetInstance()->AddMessage();
        return true;
    }();
    (void)once;

    const unsigned short code = kCodes[data[0] % (sizeof kCodes / sizeof kCodes[0])];
    CArException guard("fuzz");
    CAr ar(const_cast<uint8_t*>(data + 1), static_cast<unsigned>(size - 1), 1);
    ar.SetException(&guard);
    CLabyrinth* state = CLabyrinth::GetInstance();
    const size_t before = state->GetHellgardenWars().size();
    try {
        if (code == kLoginBlock)
            state->SerializeClient(ar, true);
        else
            CNetGameBase::GetHandler(code).Call(ar, nullptr);
    } catch (CArException*) {}

    const size_t wars = state->GetHellgardenWars().size();
    if (code == kLoginBlock)
        Check(wars <= 255 || wars == before, "more war records than the count byte");
    else
        Check(wars <= before + 1, "a message added more than one war record");
    for (const auto& [zone, info] : state->GetHellgardenWars()) {
        Check(zone == info.zone, "a record filed under another zone");
        Check(info.race >= 0 && info.race <= 255, "a race past its byte");
    }
    for (int32_t left : {state->GetRemainTimeMenegroth(true), state->GetRemainTimeHellgarden(false),
                         state->GetRemainTimeLostshalter(true)}) {
        const std::string text = LabyrinthTimeText(left);
        Check(text.find('-') == std::string::npos, "a negative time shown");
    }
    CLabyrinth::DestroyInstance();
    return 0;
}
