#pragma once
// The login road's windows, built from their layouts on a host's running root scene and pressed as a
// player presses them, against the scripted account, game and chatting servers of the net road.
#include <memory>
#include <string>
#include <vector>

#include "controls/LabelControl.h"
#include "edition/TargetSDK.h"
#include "login/WndLoginAccount.h"
#include "net/net_road_fixture.h"
#include "platform/android/android_layer.h"
#include "platform/store/secure_store.h"
#include "platform/store/user_default.h"
#include "support/LoginLayouts.h"
#include "support/RecordingSdk.h"
#include "support/ServerListWriter.h"
#include "support/WindowProbe.h"
#include "ui/ButtonControl.h"
#include "ui/CheckControl.h"
#include "ui/EditControl.h"
#include "ui/Label.h"
#include "ui/WndAlert.h"

namespace logintest {

using nettest::Body;
using nettest::Key;
using umbtest::Bytes;
using umbtest::ScriptedServer;

using RecordingSDK = umbtest::RecordingSdk;

class LoginTest : public nettest::NetRoadTest {
protected:
    std::vector<umbtest::UiWindow> Layouts() const override { return umbtest::LoginLayouts(); }
    std::map<std::string, std::string> StageFiles() const override { return umbtest::LoginImages(); }

    void SetUp() override {
        NetRoadTest::SetUp();
        plat::android::Device::setFreeMemory(int64_t{2} << 30);
    }

    void TearDown() override {
        StopRecording();
        NetRoadTest::TearDown();
    }

    // The edition's own SDK layer back in place of the recording one.
    void StopRecording() { m_recorder.reset(); }

    RecordingSDK* RecordSDK() {
        m_recorder.reset();
        m_recorder = std::make_unique<umbtest::ScopedRecordingSdk>();
        return m_recorder->get();
    }

    // The edition of the publisher code and login type (the configuration naming them).
    void Edition(int ipTarget, int loginType) {
        CConfig* config = CConfig::GetInstance();
        config->m_eIPTarget = static_cast<eIPTarget>(ipTarget);
        config->m_nLoginType = loginType;
        CTargetManager::GetInstance()->CreateTargetInstances(ipTarget, loginType);
    }

    // The account server's side of one connection up to the login: keys, "connected", the login.
    void ServeLogin(uint8_t key = 1) {
        account.accept().sendSendKey(53, Key(key)).expectPacket(53, {}).sendPacket(21).expectPacket(18999);
    }

    // Opens the ID and password window and lets its opening animation end.
    CWndLoginAccount* OpenLogin() {
        auto* login = dynamic_cast<CWndLoginAccount*>(OPEN_UIFRAME("CWndLoginAccount", 0, true, true));
        stage->Settle();
        return login;
    }

    // Taps a window's control once earlier taps and animations are over.
    void TapControl(CFrameLayer* window, int id) {
        stage->Settle();
        plat::scene::Node* node = window ? window->GetNodeAt(static_cast<unsigned>(id)) : nullptr;
        ASSERT_NE(node, nullptr) << "no control " << id;
        stage->Tap(node);
    }

    // Taps an edit control, types the text on the on-screen keyboard and presses return.
    void TypeInto(CFrameLayer* window, int id, const std::string& text) {
        stage->Settle();
        auto* edit = window ? dynamic_cast<CEditControl*>(window->GetNodeAt(static_cast<unsigned>(id))) : nullptr;
        ASSERT_NE(edit, nullptr) << "no edit control " << id;
        stage->Tap(edit->GetEditBox());
        // What the field holds is deleted first, as a player clears it.
        for (int i = 0; i < 64 && !edit->GetEditBox()->getText().empty(); ++i) ASSERT_TRUE(host.deleteBackward());
        ASSERT_TRUE(host.typeText(text));
        ASSERT_TRUE(host.pressReturn());
    }

    static bool Enabled(CFrameLayer* window, int id) { return umbtest::ButtonEnabled(window, id); }
    static std::string LabelText(CFrameLayer* window, int id) { return umbtest::LabelControlText(window, id); }
    static std::string Caption(CFrameLayer* window, int id) { return umbtest::ButtonCaption(window, id); }
    static std::string AlertText() { return umbtest::AlertText(); }

private:
    std::unique_ptr<umbtest::ScopedRecordingSdk> m_recorder;
};

} // namespace logintest
