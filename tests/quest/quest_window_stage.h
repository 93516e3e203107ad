#pragma once
// What the quest window tests share: a host with the window stack over a resource root holding the
// given layouts and files, the sample item table, a quest table the test writes, the active player,
// the quest messages' handler, and a game server on 127.0.0.1 the client is connected to.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/ResourcePath.h"
#include "data/PropItem.h"
#include "data/PropManager.h"
#include "data/PropQuest.h"
#include "net/NetGameBase.h"
#include "net/NetMsgHandler.h"
#include "platform/core/clock.h"
#include "platform/host/host.h"
#include "quest/NetMsgQuest.h"
#include "quest/QuestManager.h"
#include "support/ItemFixtures.h"
#include "support/QuestTableWriter.h"
#include "support/ScriptedServer.h"
#include "support/TempDir.h"
#include "support/Wait.h"
#include "support/WindowStage.h"
#include "world/User2D.h"

namespace umbtest {

class QuestWindowStage : public ::testing::Test {
protected:
    // Call first in SetUp.
    void Start(const std::vector<UiWindow>& layouts, const QuestFileSpec& quests,
               const std::map<std::string, std::string>& files = {}) {
        plat::core::Clock::useStepped();
        ASSERT_TRUE(m_host.launch(nullptr, {m_dir.path(), "", ""}));
        m_stage = std::make_unique<WindowStage>(m_host, m_dir.path(), layouts, files);
        SetResourcePath(m_dir.path().c_str());
        m_dir.write("configure/propitem.dat", items::BuildTable());
        CPropItem::GetInstance()->SetFileName("configure/propitem.dat");
        ASSERT_TRUE(CPropItem::GetInstance()->Load());
        m_dir.write("configure/quest.dat", BuildQuestFile(quests));
        CPropQuest* table = CPropQuest::GetInstance();
        table->SetFileName("configure/quest.dat");
        ASSERT_TRUE(table->Load());
        m_user.ApplyActiveObj();
        CNetMsgQuest::GetInstance()->AddMessage();
        // The delay of an earlier test's taps was set on another clock.
        CNetMsgQuest::GetInstance()->ResetSendDelay();
        m_game.accept();
        CNetGameBase* connection = CNetGameBase::GetInstance();
        AddNetMsgHandler(connection);
        ASSERT_TRUE(connection->Connect(ScriptedServer::host(), m_game.port()));
        ASSERT_TRUE(waitUntil([&] {
            connection->ReceiveMessage();
            return connection->IsConnected();
        }));
    }
    void TearDown() override {
        CNetGameBase::GetInstance()->Disconnect(false);
        CObj2D::ClearActiveObj();
        CQuestManager::DestroyInstance();
        CPropQuest::DestroyInstance();
        CPropItem::DestroyInstance();
        CPropManager::DestroyInstance();
    }
    // The packets the server has, waiting until there are `count`.
    std::vector<NetPacket> Received(size_t count) {
        EXPECT_TRUE(m_game.waitReceived(count));
        return m_game.received();
    }

    TempDir m_dir;
    plat::host::Host m_host;
    std::unique_ptr<WindowStage> m_stage;
    CUser2D m_user;
    ScriptedServer m_game;
};

} // namespace umbtest
