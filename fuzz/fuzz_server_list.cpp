// Arbitrary bodies of the account server's server list (18974) through the account connection's
// dispatch, read by the publisher object of one of four editions, with the login and all-servers
// windows open so that the preselection and the list hand-over run too.
//
// No input reaches a network: the game-server health check of the reconnect (target 3) is asked of
// the Quintarbrook SDK login edition, whose check goes to its SDK layer.
//
// Input: u8 edition (modulo 4: the default edition; Quintarbrook with a publisher list; Vorn; the
// Quintarbrook SDK login reconnecting to the game server), then the body.
#include <cstdint>
#include <vector>

#include "FuzzSupport.h"
#include "edition/ConnectManager.h"
#include "edition/PublisherServerInfo.h"
#include "edition/TargetManager.h"
#include "edition/TargetPublisher.h"
#include "net/NetAccount.h"
#include "platform/files/file_utils.h"
#include "shell/Config.h"
#include "ui/FrameLayer.h"
#include "ui/RootLayer.h"

namespace {

void UseEdition(int mode) {
    static int current = -1;
    if (mode == current) return;
    if (current < 0)
        plat::files::FileUtils::getInstance()->setWritablePath(fuzzsupport::MakeScratchFolder("fuzz_server_list") +
                                                               "/");
    current = mode;
    const int target = mode == 0 ? IP_TARGET_DEVELOPMENT : mode == 2 ? IP_TARGET_VORN : IP_TARGET_QUINTARBROOK;
    const int loginType = mode == 3 ? 1 : 0;
    CConfig* config = CConfig::GetInstance();
    config->m_strVersion = "01.02.03.04";
    config->m_eIPTarget = static_cast<eIPTarget>(target);
    config->m_nLoginType = loginType;
    CTargetManager::GetInstance()->CreateTargetInstances(target, loginType);
    CPublisherServerInfoList::m_vServerList.clear();
    for (int id = 0; id < 8; ++id)
        CPublisherServerInfoList::m_vServerList.emplace_back("key", "name", id == 5 ? "0.0" : "01.02.03.04", id % 5,
                                                             std::to_string(id), "", id % 2);
    if (mode == 3) CConnectManager::GetInstance()->ConnectTo(CONNECTTO_GAME);
    OPEN_UIFRAME("CWndLoginAccount");
    OPEN_UIFRAME("CWndAllServerList");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    UseEdition(data[0] % 4);
    g_NetAccount.m_bHealthCheckRequested = false;

    std::vector<unsigned char> packet = {18974 & 0xFF, 18974 >> 8};
    packet.insert(packet.end(), data + 1, data + size);
    g_NetAccount.UserMessageHandler(packet.data(), static_cast<unsigned long>(packet.size()), 0);

    CTargetPublisher* publisher = CTargetPublisher::GetInstance();
    volatile size_t seen = publisher->GetServerGroups().size();
    for (const SERVER_LIST_INFO& server : publisher->GetServerList())
        seen = seen + server.m_strName.size() + static_cast<size_t>(publisher->IsActiveServer(server.m_nServerIndex)) +
               CTargetPublisher::GetStateIconFileName(server.m_nState).size();
    (void)seen;
    return 0;
}
