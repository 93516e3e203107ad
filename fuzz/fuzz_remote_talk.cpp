// Arbitrary bodies of the remote talks (3148, 3149) through the game connection's dispatch, read with
// an armed archive as the connection reads them. The first byte picks the message; the rest is the
// body: string portrait key, i32 text id of the name, i32 text id of the line. A body cut short must
// show nothing, and a line shown must come from a body that held every field.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "core/Ar.h"
#include "core/ArException.h"
#include "messages/NetGameHooks.h"
#include "net/NetGameBase.h"
#include "net/NetMsgHandler.h"

namespace {

bool g_shown = false;

void Once() {
    static bool once = false;
    if (once) return;
    once = true;
    AddNetMsgHandler(CNetGameBase::GetInstance());
    // In place of the window: the line is only noted.
    SetRemoteTalkHook([](const std::string&, const std::string&, const std::string&) { g_shown = true; });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    Once();
    g_shown = false;
    CArException guard("fuzz");
    CAr ar(const_cast<uint8_t*>(data + 1), static_cast<unsigned>(size - 1), 1);
    ar.SetException(&guard);
    bool refused = false;
    try {
        CNetGameBase::GetHandler(data[0] % 2 ? 3149 : 3148).Call(ar, nullptr);
    } catch (CArException*) { refused = true; }
    if (g_shown && (refused || ar.IsShortRead())) {
        std::fprintf(stderr, "a remote talk shown from a body shorter than its fields\n");
        __builtin_trap();
    }
    return 0;
}
