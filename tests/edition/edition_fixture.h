#pragma once
// The edition objects of one publisher, a configuration with a client version, and an SDK bridge that
// records what the game asks of it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Ar.h"
#include "edition/TargetManager.h"
#include "edition/TargetPublisher.h"
#include "edition/TargetSDK.h"
#include "features/PropFiltering.h"
#include "platform/core/clock.h"
#include "platform/host/host.h"
#include "shell/Config.h"
#include "support/RecordingSdk.h"
#include "support/ServerListWriter.h"
#include "support/TableWriter.h"
#include "support/TempDir.h"
#include "support/WindowStage.h"
#include "ui/WndAlert.h"

namespace editiontest {

// The SDK bridge of a test: every native call and allowed-IP check, in order.
using RecordingSDK = umbtest::RecordingSdk;

class EditionTest : public ::testing::Test {
protected:
    static constexpr const char* kVersion = "01.02.03.04";

    // A host runs the root scene, so that the rules' message boxes are real windows.
    void SetUp() override {
        ASSERT_TRUE(m_host.launch(nullptr, {m_dir.path(), "", ""}));
        m_stage = std::make_unique<umbtest::WindowStage>(m_host, m_dir.path());
        plat::core::Clock::useStepped();
    }

    void TearDown() override { StopRecordingSDK(); }

    // The edition's own bridge back in place of the recording one.
    void StopRecordingSDK() { m_recorder.reset(); }

    // The edition objects of the publisher code and login type, the configuration naming them, the
    // client version and the language.
    CTargetPublisher* UseEdition(int ipTarget, int loginType = 0, int language = 0) {
        CConfig* config = CConfig::GetInstance();
        config->m_strVersion = kVersion;
        config->m_eIPTarget = static_cast<eIPTarget>(ipTarget);
        config->m_nLoginType = loginType;
        CTargetManager::GetInstance()->CreateTargetInstances(ipTarget, loginType);
        config->m_nLanguage = language;
        return CTargetPublisher::GetInstance();
    }

    // Puts a recording bridge in the edition's place (the edition's own comes back at tear-down).
    RecordingSDK* RecordSDK() {
        m_recorder.reset();
        m_recorder = std::make_unique<umbtest::ScopedRecordingSdk>();
        return m_recorder->get();
    }

    static void SetLanguage(int language) { CConfig::GetInstance()->m_nLanguage = language; }

    // The small forbidden-word table of the fixtures, loaded into the table singleton.
    static void LoadForbiddenWords() {
        std::string bytes = umbtest::BuildFilteringFile(umbtest::SmallForbiddenWords());
        CAr ar(bytes.data(), static_cast<unsigned>(bytes.size()), 1);
        CPropFiltering::GetInstance()->Load(ar);
    }

public:
    // The messages the open message box has shown (0 without one).
    static int Alerts() {
        const CWndAlert* alert = CWndAlert::GetInstance();
        return alert ? static_cast<int>(alert->GetMessageCount()) : 0;
    }

protected:
    static std::string LastAlert() {
        const CWndAlert* alert = CWndAlert::GetInstance();
        return alert ? alert->GetText() : "";
    }

    // Hands the body of a server list to the publisher object as the account connection does.
    static bool ReceiveServerList(const std::vector<uint8_t>& body) {
        // The archive over a copy, as a packet body is; an empty body still lies somewhere (a null
        // buffer would make a storing archive).
        std::vector<uint8_t> copy = body;
        copy.push_back(0);
        CAr ar(copy.data(), static_cast<unsigned>(body.size()), 1);
        return CTargetPublisher::GetInstance()->OnServerList(ar);
    }
    static bool ReceiveServerList(const umbtest::ServerListMessage& message) {
        return ReceiveServerList(umbtest::BuildServerList(message));
    }

    umbtest::TempDir m_dir;
    plat::host::Host m_host;
    std::unique_ptr<umbtest::WindowStage> m_stage;

private:
    std::unique_ptr<umbtest::ScopedRecordingSdk> m_recorder;
};

} // namespace editiontest
