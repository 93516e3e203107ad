// Arbitrary packets through the dispatch of the game, account and chatting connections and so through
// every handler they reach. No socket and no server: the packets come from the input.
//
// Input: records of
//   u8  connection (0 game, 1 account, 2 chatting; modulo 3)
//   u16 length n, little-endian
//   n   bytes handed to the connection as a received packet (u16 code, body)
// A record cut short by the end of the input is handed over as far as it goes.
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "core/LogText.h"
#include "net/NetAccount.h"
#include "net/NetChatting.h"
#include "net/NetGameBase.h"
#include "net/NetMsgHandler.h"
#include "platform/core/ref.h"
#include "platform/files/file_utils.h"

namespace {

void SetUpOnce() {
    static bool done = false;
    if (done) return;
    done = true;
    // What the character list stores goes to a folder of this run, not the working folder.
    plat::files::FileUtils::getInstance()->setWritablePath(fuzzsupport::MakeScratchFolder("fuzz_dispatch") + "/");
    AddNetMsgHandler(CNetGameBase::GetInstance());
    g_NetAccount.ClearIPAddress();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetUpOnce();
    // Each kept log line would hold memory past the input, and the fuzzer would scan the heap for a leak
    // after every such input: the readers run unlogged.
    CLogText::m_bLogEnable = false;
    const std::set<std::string> openBefore = fuzzsupport::OpenWindowNames();
    size_t pos = 0;
    while (pos + 3 <= size) {
        const int which = data[pos] % 3;
        size_t len = static_cast<size_t>(data[pos + 1] | (data[pos + 2] << 8));
        pos += 3;
        if (len > size - pos) len = size - pos;
        std::vector<unsigned char> packet(data + pos, data + pos + len);
        pos += len;
        if (packet.size() >= 2) {
            const unsigned code = packet[0] | (packet[1] << 8);
            // The channel info would connect to the address it names: the fuzzer reaches no network.
            if (which == 1 && code == 18965) continue;
        }
        CNetMobile* connection = which == 0   ? static_cast<CNetMobile*>(CNetGameBase::GetInstance())
                                 : which == 1 ? static_cast<CNetMobile*>(&g_NetAccount)
                                              : static_cast<CNetMobile*>(CNetChatting::GetInstance());
        connection->UserMessageHandler(packet.data(), static_cast<unsigned long>(packet.size()), 0);
    }
    // The windows the handlers open are engine nodes: what they autoreleased goes now, as at a frame's end.
    plat::core::PoolManager::drain();
    fuzzsupport::CloseWindowsOpenedSince(openBefore);
    fuzzsupport::EndTheInput();
    return 0;
}
