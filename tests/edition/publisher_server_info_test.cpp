#include "edition/PublisherServerInfo.h"

#include <gtest/gtest.h>

#include <utility>

#include "edition/TargetManager.h"
#include "edition/TargetSDK.h"
#include "net/NetAccount.h"
#include "shell/Config.h"

namespace {

void ExpectFields(const CPublisherServerInfo& info) {
    EXPECT_EQ(info.m_strServerKey, "key-1");
    EXPECT_EQ(info.m_strServerName, "Dawn");
    EXPECT_EQ(info.m_strVersion, "1.2.3");
    EXPECT_EQ(info.m_nServerState, 2);
    EXPECT_EQ(info.m_strServerId, "17");
    EXPECT_EQ(info.m_strServerAddress, "10.1.2.3");
    EXPECT_EQ(info.m_nServerFlag, 1);
}

// The values come in the Android side's order (key, name, version, state, id, address, flag), which is
// not the order of the fields: each lands in its own field, and copies and moves keep all seven.
TEST(PublisherServerInfo, KeepsEachValueOfTheAndroidOrderInItsField) {
    const CPublisherServerInfo info("key-1", "Dawn", "1.2.3", 2, "17", "10.1.2.3", 1);
    ExpectFields(info);
    CPublisherServerInfo copy = info;
    ExpectFields(copy);
    CPublisherServerInfo moved = std::move(copy);
    ExpectFields(moved);
    CPublisherServerInfoList::m_vServerList.push_back(std::move(moved));
    ExpectFields(CPublisherServerInfoList::m_vServerList.back());
}

// The channel info of the Quintarbrook SDK edition connects to the address that the publisher's list
// gives for the chosen server number.
TEST(PublisherServerInfo, QuintarbrookSdkLoginTakesTheGameServerOfTheListedServer) {
    CConfig* config = CConfig::GetInstance();
    config->m_eIPTarget = IP_TARGET_QUINTARBROOK;
    config->m_nLoginType = 1;
    CTargetManager::GetInstance()->CreateTargetInstances(IP_TARGET_QUINTARBROOK, 1);
    CPublisherServerInfoList::m_vServerList = {{"k", "Other", "1", 0, "12", "10.0.0.12", 0},
                                               {"k", "Dawn", "1", 0, "17", "10.0.0.17", 0}};
    // 18965: code, u16 server 17, u16, u8, address, game port, chatting port.
    const unsigned char channel[] = {0x15, 0x4A, 17,  0,   0,   0,   0,    9,    '1',  '2', '7',
                                     '.',  '0',  '.', '0', '.', '1', 0x10, 0x27, 0x11, 0x27};
    g_NetAccount.UserMessageHandler(const_cast<unsigned char*>(channel), sizeof(channel), 0);
    EXPECT_EQ(g_NetAccount.GetGameServerAddress(), "10.0.0.17");
    EXPECT_TRUE(g_NetAccount.m_bHealthCheckRequested) << "the SDK checks the server before the connect";
}

} // namespace
