/*
 * Pins down what the base platform answers without a device, what its DeleteDir removes, and how
 * the market classes tie their static instance to creation by name. The platform tests share a
 * fixture that makes a new CTargetPlatform for each test and releases it afterwards, without going
 * through the manager. The market test needs no fixture and walks through create, clear and
 * release for each class.
 */
#include "edition/TargetPlatform.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <sys/stat.h>

#include "core/StringUtil.h"
#include "edition/TargetMarket.h"
#include "support/TempDir.h"

namespace {

// The base platform: what the game gets with no device behind it.
class BasePlatform : public ::testing::Test {
protected:
    void SetUp() override { platform = static_cast<CTargetPlatform*>(CTargetPlatform::CreateObject()); }
    void TearDown() override { platform->release(); }
    CTargetPlatform* platform = nullptr;
};

TEST_F(BasePlatform, MemoryQueriesAnswerTenGiB) {
    using Query = int64_t (CTargetPlatform::*)();
    // The queries share one signature, so a table of member pointers can hold them all and a
    // single loop checks them.
    const Query queries[] = {
        &CTargetPlatform::GetDeviceTotalHeapAllocateMemory,
        &CTargetPlatform::GetDeviceHeapAllocateMemory,
        &CTargetPlatform::GetDeviceHeapFreeSize,
        &CTargetPlatform::GetTotalInternalMemorySize,
        &CTargetPlatform::GetInternalMemorySize,
        &CTargetPlatform::GetTotalExternalMemorySize,
        &CTargetPlatform::GetExternalMemorySize,
        &CTargetPlatform::GetMaxRam,
        &CTargetPlatform::GetFreeRam,
    };
    // 10737418240 is 10 * 1024 * 1024 * 1024. It does not fit in 32 bits: cut to the low 32 it
    // would read 2147483648, so callers have to keep the full int64_t.
    for (Query query : queries) EXPECT_EQ((platform->*query)(), 10737418240LL);
}

TEST_F(BasePlatform, NeutralAnswers) {
    EXPECT_EQ(platform->GetSystemFontScale(), 1.0f);
    EXPECT_EQ(platform->GetDeviceDpi(), 0.f);
    EXPECT_EQ(platform->GetDeviceDensity(), 0.f);
    EXPECT_EQ(platform->GetMarketId(), 0);
    EXPECT_EQ(platform->GetDeviceOSVersion(), 0);
    // One check covers five queries: it fails as soon as one of them answers true.
    EXPECT_FALSE(platform->GetWifiState() || platform->GetNetworkState() || platform->IsStorage(true) ||
                 platform->IsLowDevice() || platform->IsIphoneX());
    EXPECT_EQ(platform->GetConvertLanguageCodeFromDevice("ja"), 0);
    std::string path = "sprite/icon/a.png";
    // The path is passed as a variable so that both the returned text and the argument can be
    // checked for being unchanged.
    EXPECT_EQ(platform->ReplacePathName("icon", path), "sprite/icon/a.png");
    EXPECT_EQ(path, "sprite/icon/a.png");

    // The text answers write one terminating zero; the GPU name writes nothing at all.
    using Text = void (CTargetPlatform::*)(char*, size_t);
    for (Text text :
         {&CTargetPlatform::GetAppVersion, &CTargetPlatform::GetDeviceName, &CTargetPlatform::GetDevicePath}) {
        char buffer[8];
        // Filling the buffer with 'x' shows how much is written: after the call it holds a zero
        // followed by the old 'x', so callers cannot count on the rest being cleared.
        std::memset(buffer, 'x', sizeof(buffer));
        (platform->*text)(buffer, sizeof(buffer));
        EXPECT_EQ(buffer[0], '\0');
        EXPECT_EQ(buffer[1], 'x');
    }
    char renderer[4] = {'a', 'b', 'c', '\0'};
    platform->GetGlRendererName(renderer, sizeof(renderer));
    // The old text survives, so a caller must set up its buffer before asking for the renderer
    // name.
    EXPECT_STREQ(renderer, "abc");
}

// DeleteDir removes the folder's files and empty folders, keeps a folder with content, the dot files
// and the folder itself.
TEST_F(BasePlatform, DeleteDirRemovesFilesAndEmptyFoldersOnly) {
    umbtest::TempDir dir;
    const std::string root = dir.path() + "/patch";
    ASSERT_EQ(mkdir(root.c_str(), 0755), 0);
    std::ofstream(root + "/data01.res") << "x";
    std::ofstream(root + "/.keep") << "x";
    ASSERT_EQ(mkdir((root + "/empty").c_str(), 0755), 0);
    ASSERT_EQ(mkdir((root + "/full").c_str(), 0755), 0);
    std::ofstream(root + "/full/inner.txt") << "x";

    platform->DeleteDir(root);
    std::vector<std::string> left;
    ScanDirectory(root.c_str(), &left);
    // data01.res and empty are gone. The scan does not list .keep although the file is still
    // there, which is why stat checks it separately.
    EXPECT_EQ(left, std::vector<std::string>{"full"});
    struct stat st {};
    EXPECT_EQ(stat((root + "/.keep").c_str(), &st), 0);
    EXPECT_EQ(stat((root + "/full/inner.txt").c_str(), &st), 0);

    platform->DeleteDir(dir.path() + "/missing"); // an unreadable folder: nothing, no failure
}

// The market classes are registered by name; made by name, each is its own class's instance.
TEST(TargetMarket, EachMarketClassIsMadeByItsName) {
    struct Case {
        const char* name;
        // A function and not a stored pointer, because m_pInstance changes during the test and has
        // to be read anew at each check.
        CRTTI* (*instance)();
    };
    const Case cases[] = {
        {"CTargetMarket", [] { return static_cast<CRTTI*>(CTargetMarket::m_pInstance); }},
        {"CTargetMarket_JAP", [] { return static_cast<CRTTI*>(CTargetMarket_JAP::m_pInstance); }},
        {"CTargetMarket_USA", [] { return static_cast<CRTTI*>(CTargetMarket_USA::m_pInstance); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CRTTI* object = CRTTIRuntimeClass::CreateObject(c.name);
        ASSERT_NE(object, nullptr);
        EXPECT_STREQ(object->GetRuntimeClass()->m_lpszClassName, c.name);
        EXPECT_EQ(c.instance(), object);
        // Clearing resets the class's static pointer but does not release the object, so the local
        // pointer is still needed for the release that follows.
        CRTTIRuntimeClass::ClearInstance(c.name);
        EXPECT_EQ(c.instance(), nullptr);
        dynamic_cast<plat::core::Ref*>(object)->release();
    }
}

} // namespace
