// Arbitrary bodies of the account server's channel info (18965) through the account connection's
// dispatch, under the three ways the configuration hands the game server over: the address as sent,
// the publisher SDK's health check, or a configured game host.
//
// The channel info connects the game connection to the address it names: so that no input reaches
// any network, the game connection is first connected to a listener of this process on 127.0.0.1,
// and a connection that is connected refuses every further connect. The target stops if it ever is
// not.
//
// Input: u8 configuration (modulo 3: as sent, SDK login, configured host), then the body.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <poll.h>
#include <vector>

#include "FuzzSupport.h"
#include "net/NetAccount.h"
#include "net/NetGameBase.h"
#include "platform/files/file_utils.h"
#include "shell/Config.h"

namespace {

constexpr int kSdkServers = IP_TARGET_QUINTARBROOK;

void HoldGameConnection() {
    static bool held = false;
    if (held) return;
    held = true;
    // What the handlers store goes to a folder of this run, not the working folder.
    plat::files::FileUtils::getInstance()->setWritablePath(fuzzsupport::MakeScratchFolder("fuzz_channel_info") + "/");
    unsigned short port = 0;
    const int listener = fuzzsupport::ListenOnLoopback(port);
    CNetGameBase* game = CNetGameBase::GetInstance();
    if (listener < 0 || !game->Connect("127.0.0.1", port)) std::abort();
    pollfd waiting{listener, POLLIN, 0};
    if (poll(&waiting, 1, 5000) <= 0 || ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC) < 0) std::abort();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!game->IsConnected() && std::chrono::steady_clock::now() < deadline) game->ReceiveMessage();
    // The accepted socket stays open for the life of the process.
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    HoldGameConnection();
    if (!CNetGameBase::GetInstance()->IsConnected()) {
        std::fprintf(stderr, "the game connection was dropped: a channel info could reach the network\n");
        std::abort();
    }
    CConfig* config = CConfig::GetInstance();
    const int mode = data[0] % 3;
    config->m_eIPTarget = mode == 0 ? IP_TARGET_DEVELOPMENT : static_cast<eIPTarget>(kSdkServers);
    config->m_nLoginType = mode == 1 ? 1 : 0;
    g_NetAccount.m_bHealthCheckRequested = false;

    std::vector<unsigned char> packet = {18965 & 0xFF, 18965 >> 8};
    packet.insert(packet.end(), data + 1, data + size);
    g_NetAccount.UserMessageHandler(packet.data(), static_cast<unsigned long>(packet.size()), 0);
    volatile size_t seen = g_NetAccount.GetGameServerAddress().size() + g_NetAccount.GetGameServerPort() +
                           g_NetAccount.GetChattingServerPort();
    (void)seen;
    return 0;
}
