#pragma once
// What the dungeon tests share: a host with the window stack (the message box, the death window and the
// dungeon HUD layouts), the active player standing in a zone of the test's id and instance type, the
// dungeon handlers bound to a game server on 127.0.0.1, and the recording SDK.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "controls/LabelControl.h"
#include "core/ResourcePath.h"
#include "data/PropText.h"
#include "net/NetGameBase.h"
#include "net/NetMsgHandler.h"
#include "platform/core/clock.h"
#include "platform/host/host.h"
#include "support/DungeonLayouts.h"
#include "support/FieldWindowLayouts.h"
#include "support/GameConnection.h"
#include "support/HudPeriphery.h"
#include "support/QuestWindowLayouts.h"
#include "support/RecordingSdk.h"
#include "support/RoadPackets.h"
#include "support/ScriptedServer.h"
#include "support/TableWriter.h"
#include "support/TempDir.h"
#include "support/Wait.h"
#include "support/WindowStage.h"
#include "ui/WndAlert.h"
#include "world/User2D.h"
#include "world/World.h"
#include "world/Zone2D.h"

namespace umbtest {

class DungeonStage : public ::testing::Test {
protected:
    // Text 2970 (the dark dungeon's prompt) and 2978 (the giant dungeon's entry notice).
    static constexpr const char* kDarkDungeonText = "어둠의 던전에서 실패했습니다. 나가시겠습니까?";
    static constexpr const char* kGiantText = "자이언트 던전에 입장했습니다.";

    void SetUp() override {
        plat::core::Clock::useStepped();
        ASSERT_TRUE(m_host.launch(nullptr, {m_dir.path(), "", ""}));
        std::vector<UiWindow> layouts = FieldWindowLayouts();
        layouts.push_back(LeftPaneLayout());
        for (std::vector<UiWindow> windows : {DungeonLayouts(), QuestTalkLayouts(), MoreLayouts()})
            layouts.insert(layouts.end(), windows.begin(), windows.end());
        m_stage = std::make_unique<WindowStage>(m_host, m_dir.path(), layouts);
        SetResourcePath(m_dir.path().c_str());
        m_dir.write("configure/text.dat",
                    BuildTextFile({{2970, 0, {}, kDarkDungeonText, 0}, {2978, 0, {}, kGiantText, 0}}));
        CPropText::GetInstance()->SetFileName("configure/text.dat");
        ASSERT_TRUE(CPropText::GetInstance()->Load());
        m_user.ApplyActiveObj();
        EnterZone(1055, 3);
        ASSERT_TRUE(ConnectGameTo(m_game));
    }
    // The layouts of further windows a test opens.
    virtual std::vector<UiWindow> MoreLayouts() const { return {}; }
    void TearDown() override {
        CNetGameBase::GetInstance()->Disconnect(false);
        CWorld::GetInstance()->SetActZone(nullptr);
        CObj2D::ClearActiveObj();
    }

    // The player's zone becomes one of that id and instance type.
    void EnterZone(unsigned short id, int instanceType) {
        m_zone.SetZoneId(id);
        m_zone.SetInstanceType(instanceType);
        m_record.m_nInstanceType = instanceType;
        m_zone.SetZoneInstance(&m_record);
        CWorld::GetInstance()->SetActZone(&m_zone);
    }
    // Hands the body to the code's handler as the game connection would; the bytes left unread.
    static unsigned long long Deliver(unsigned code, const Bytes& body, CObj2D* obj = nullptr) {
        BodyReader in(body);
        CNetGameBase::GetHandler(code).Call(in.ar, obj);
        return in.ar.GetBytesLeft();
    }
    // The open message box's text, or "" with none.
    static std::string BoxText() {
        CWndAlert* box = CWndAlert::GetInstance();
        return box ? box->GetText() : "";
    }
    // A label's text, "(none)" without the label.
    static std::string LabelText(CFrameLayer* window, int id) {
        auto* label = dynamic_cast<CLabelControl*>(window->GetControlAt(static_cast<unsigned>(id)));
        return label ? label->GetString() : "(none)";
    }
    static bool Shown(CFrameLayer* window, int id) {
        plat::scene::Node* node = window->GetNodeAt(static_cast<unsigned>(id));
        return node && node->isVisible();
    }
    static void CloseBox() {
        if (CWndAlert* box = CWndAlert::GetInstance()) box->Delete();
    }
    std::vector<NetPacket> Received(size_t count) {
        EXPECT_TRUE(m_game.waitReceived(count));
        return m_game.received();
    }

    TempDir m_dir;
    plat::host::Host m_host;
    std::unique_ptr<WindowStage> m_stage;
    CUser2D m_user;
    CZone2D m_zone;
    CZoneInstance m_record{&m_zone};
    ScriptedServer m_game;
    ScopedRecordingSdk m_sdk;
};

} // namespace umbtest
