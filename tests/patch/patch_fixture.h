#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/ResourcePath.h"
#include "core/Sha256.h"
#include "edition/FTP_Loading.h"
#include "edition/TargetPlatform.h"
#include "edition/TargetPublisher.h"
#include "edition/TargetSDK.h"
#include "net/NetAccount.h"
#include "patch/FTP_Update.h"
#include "platform/core/log.h"
#include "shell/Config.h"
#include "support/HttpTestServer.h"
#include "support/PatchFolderWriter.h"
#include "support/TempDir.h"
#include "support/Wait.h"

namespace patchtest {

// The device as the patcher asks it: its app version and its free storage.
class TestPlatform : public CTargetPlatform {
public:
    ~TestPlatform() override = default;
    void GetAppVersion(char* buffer, size_t size) override { CopyToBuffer("1.0.0", buffer, size); }
    int64_t GetExternalMemorySize() override { return m_nFreeStorage; }
    int64_t m_nFreeStorage = kNeutralMemory;
};

// A publisher that records the tracking events it is asked to send. The patch's completion sends its
// event from the download thread, so the record is kept under a lock.
class RecordingPublisher : public CTargetPublisher {
public:
    ~RecordingPublisher() override = default;
    void SendTracking(const std::string& name) override {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_vEvents.push_back(name);
    }
    std::vector<std::string> Events() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_vEvents;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_vEvents;
};

// What one patch attempt reported, in order.
struct Attempt {
    std::vector<CFTP_Loading::StageMsg> messages;
    bool complete = false;

    // The last report, or a zero record when there was none.
    CFTP_Loading::StageMsg failure() const {
        for (auto it = messages.rbegin(); it != messages.rend(); ++it)
            if (it->nMsg == CFTP_Loading::STAGE_ERROR) return *it;
        return {};
    }
    bool reported(int code) const {
        for (const auto& m : messages)
            if (m.nMsg == CFTP_Loading::STAGE_ERROR && m.nCode == code) return true;
        return false;
    }
};

// An answer that sends the body `bytes` at a time, one piece every `every`.
inline umbtest::HttpTestServer::Answer Trickling(const std::string& body, size_t bytes,
                                                 std::chrono::milliseconds every) {
    umbtest::HttpTestServer::Answer answer;
    answer.body = body;
    answer.trickleBytes = bytes;
    answer.trickleEvery = every;
    return answer;
}

// A device resource root in a fresh folder, the patch screen's stand-in, the edition objects the
// patcher asks, and the configuration's patch address pointed at a server of the test. Everything is
// put back afterwards.
class PatchFixture : public ::testing::Test {
protected:
    static constexpr const char* kVersion = "1.0.0";

    void SetUp() override {
        m_strPreviousRoot = GetResourcePath();
        std::filesystem::create_directories(m_dir.file("Resource"));
        SetResourcePath(m_dir.file("Resource").c_str());

        m_pPreviousPlatform = CTargetPlatform::GetInstance();
        m_pPreviousPublisher = CTargetPublisher::GetInstance();
        m_pPreviousSDK = CTargetSDK::GetInstance();
        CTargetPlatform::SetInstance(&m_platform);
        CTargetPublisher::SetInstance(&m_publisher);
        CTargetSDK::SetInstance(nullptr);

        CConfig* config = CConfig::GetInstance();
        m_strPreviousAddress = g_NetAccount.GetPatchAddress();
        m_nPreviousPort = g_NetAccount.GetPatchPort();
        m_bPreviousLowDevice = config->IsLowDevice();
        m_strPreviousVersion = config->m_strVersion;
        config->SetLowDevice(false);

        CFTP_Loading::DestroyInstance();
        CFTP_Loading::CreateObject();
        m_pScreen = CFTP_Loading::GetInstance();
        plat::core::Log::clear();
    }

    void TearDown() override {
        CFTP_Loading::DestroyInstance();
        CConfig* config = CConfig::GetInstance();
        g_NetAccount.SetPatchAddress(m_strPreviousAddress, m_nPreviousPort);
        config->SetLowDevice(m_bPreviousLowDevice);
        config->m_strVersion = m_strPreviousVersion;
        CTargetPlatform::SetInstance(m_pPreviousPlatform);
        CTargetPublisher::SetInstance(m_pPreviousPublisher);
        CTargetSDK::SetInstance(m_pPreviousSDK);
        if (m_strPreviousRoot.size() > 1)
            SetResourcePath(m_strPreviousRoot.substr(0, m_strPreviousRoot.size() - 1).c_str());
    }

    // Points the patcher at a server: "host:port" (and any path), with or without a scheme.
    void UseServer(const std::string& address) { g_NetAccount.SetPatchAddress(address, 0); }

    std::unique_ptr<CFTP_Update> MakePatcher() {
        auto patcher = std::make_unique<CFTP_Update>(m_pScreen);
        patcher->SetLowSpeedTime(m_nLowSpeedTime);
        patcher->SetConnectTimeout(2);
        return patcher;
    }

    // One attempt as the screen runs it: the connect thread; on stage message 1002 the download thread;
    // until a report, or completion.
    Attempt Run(CFTP_Update& patcher, std::chrono::seconds timeout = std::chrono::seconds(30)) {
        Attempt attempt;
        auto drain = [&] {
            for (auto& m : m_pScreen->TakeStageMsgs()) attempt.messages.push_back(std::move(m));
        };
        auto reported = [&] {
            for (const auto& m : attempt.messages)
                if (m.nMsg == CFTP_Loading::STAGE_ERROR) return true;
            return false;
        };
        auto downloadAsked = [&] {
            for (const auto& m : attempt.messages)
                if (m.nMsg == CFTP_Loading::STAGE_DOWNLOAD) return true;
            return false;
        };
        patcher.m_nConnectState = CFTP_Update::CONNECT_START;
        patcher.CreateConnectThread();
        EXPECT_TRUE(umbtest::waitUntil(
            [&] {
                drain();
                return reported() || downloadAsked();
            },
            timeout));
        patcher.CloseConnectThread();
        if (downloadAsked() && !reported()) {
            patcher.CreateDownloadThread();
            EXPECT_TRUE(umbtest::waitUntil(
                [&] {
                    drain();
                    return reported() || m_pScreen->m_bUpdateComplete;
                },
                timeout));
            patcher.CloseDownloadThread();
            drain();
        }
        attempt.complete = m_pScreen->m_bUpdateComplete;
        return attempt;
    }

    Attempt RunNewAttempt() {
        m_pScreen->m_bUpdateComplete = false;
        auto patcher = MakePatcher();
        return Run(*patcher);
    }

    std::string Root(const std::string& relative = "") const { return std::string(GetResourcePath()) + relative; }
    bool Exists(const std::string& relative) const { return std::filesystem::exists(Root(relative)); }
    std::string Read(const std::string& relative) const { return m_dir.read("Resource/" + relative); }
    void Write(const std::string& relative, const std::string& bytes) const {
        m_dir.write("Resource/" + relative, bytes);
    }
    static bool Logged(const std::string& text) { return plat::core::Log::contains("QUORINHALLS", text); }

    umbtest::TempDir m_dir;
    TestPlatform m_platform;
    RecordingPublisher m_publisher;
    CFTP_Loading* m_pScreen = nullptr;
    long m_nLowSpeedTime = 2;

private:
    std::string m_strPreviousRoot;
    CTargetPlatform* m_pPreviousPlatform = nullptr;
    CTargetPublisher* m_pPreviousPublisher = nullptr;
    CTargetSDK* m_pPreviousSDK = nullptr;
    std::string m_strPreviousAddress;
    unsigned short m_nPreviousPort = 0;
    bool m_bPreviousLowDevice = false;
    std::string m_strPreviousVersion;
};

} // namespace patchtest
