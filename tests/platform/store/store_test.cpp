#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/log.h"
#include "platform/files/file_utils.h"
#include "platform/store/secure_store.h"
#include "platform/store/user_default.h"
#include "support/TempDir.h"

using plat::core::Log;
using plat::files::FileUtils;
using plat::store::SecureStore;
using plat::store::UserDefault;

class StoreTest : public testing::Test {
protected:
    void SetUp() override { FileUtils::getInstance()->setWritablePath(m_dir.path()); }
    void TearDown() override {
        UserDefault::destroyInstance();
        SecureStore::destroyInstance();
        FileUtils::destroyInstance();
    }
    // A fresh process would find only the files.
    void restart() {
        UserDefault::destroyInstance();
        SecureStore::destroyInstance();
    }
    umbtest::TempDir m_dir;
};

TEST_F(StoreTest, UserDefaultsSurviveARestart) {
    UserDefault* store = UserDefault::getInstance();
    store->setBoolForKey("m_frame", true);
    store->setBoolForKey("m_bVibration", false);
    store->setIntegerForKey("m_attackAlarm2", -3);
    store->setIntegerForKey("big", INT_MAX);
    store->setFloatForKey("m_fMusicVolume", 0.1f);
    store->setDoubleForKey("third", 1.0 / 3.0);
    const std::string awkward = "tab\there\nline\\back\r\xEC\x84\x9C\xEB\xB2\x84 #1";
    store->setStringForKey("LastServerName", awkward);
    store->setStringForKey("empty", "");
    store->setIntegerForKey("dropped", 5);
    store->deleteValueForKey("dropped");
    ASSERT_TRUE(store->flush());
    store->setIntegerForKey("LastServerIndex", 4); // not flushed: the teardown writes it
    restart();

    store = UserDefault::getInstance();
    EXPECT_TRUE(store->getBoolForKey("m_frame", false));
    EXPECT_FALSE(store->getBoolForKey("m_bVibration", true));
    EXPECT_EQ(store->getIntegerForKey("m_attackAlarm2", 0), -3);
    EXPECT_EQ(store->getIntegerForKey("big"), INT_MAX);
    EXPECT_EQ(store->getFloatForKey("m_fMusicVolume"), 0.1f);
    EXPECT_EQ(store->getDoubleForKey("third"), 1.0 / 3.0);
    EXPECT_EQ(store->getStringForKey("LastServerName"), awkward);
    EXPECT_EQ(store->getStringForKey("empty", "default"), "");
    EXPECT_EQ(store->getIntegerForKey("LastServerIndex"), 4);
    EXPECT_FALSE(store->hasKey("dropped"));

    // Missing keys and values of another type give the caller's default.
    EXPECT_EQ(store->getIntegerForKey("missing", 600), 600);
    EXPECT_EQ(store->getIntegerForKey("LastServerName", 7), 7);
    EXPECT_TRUE(store->getBoolForKey("m_attackAlarm2", true));
    EXPECT_EQ(store->getStringForKey("missing", "x"), "x");

    std::vector<std::string> log = store->operationLog();
    EXPECT_NE(std::find(log.begin(), log.end(), "get missing -> 600 (default)"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "get m_attackAlarm2 -> -3"), log.end());
}

TEST_F(StoreTest, CorruptUserDefaultFileStartsEmpty) {
    const std::pair<const char*, std::string> cases[] = {
        {"another header", "some-other-format 1\nkey\tvalue\n"},
        {"line without a tab", "umbrafel-userdefault 1\nkey value\n"},
        {"unknown escape", "umbrafel-userdefault 1\nkey\tva\\qlue\n"},
        {"empty key", "umbrafel-userdefault 1\n\t2\n"},
        {"binary", std::string("\x00\x01\x02\xFF", 4)},
    };
    for (const auto& [name, content] : cases) {
        SCOPED_TRACE(name);
        m_dir.write(UserDefault::kFileName, content);
        Log::clear();
        UserDefault* store = UserDefault::getInstance();
        EXPECT_TRUE(store->keys().empty());
        EXPECT_TRUE(Log::contains("plat.userdefault", "starting empty"));
        // The store still works and writes a sound file over the broken one.
        store->setIntegerForKey("a", 1);
        restart();
        EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("a"), 1);
        restart();
    }
}

// A file whose last line was cut (the end of a write the device lost) keeps every whole line before it,
// and says so in one line; what an unfinished write left beside either store's file goes at the next
// start, and nothing else beside it.
TEST_F(StoreTest, ACutLastLineKeepsTheWholeLinesAndWhatAnUnfinishedWriteLeftGoes) {
    const std::pair<const char*, std::string> cut[] = {
        {"inside a value", "umbrafel-userdefault 1\na\t1\nb\t2"},
        {"inside an escape", "umbrafel-userdefault 1\na\t1\nb\tx\\"},
        {"before the tab", "umbrafel-userdefault 1\na\t1\nb"},
    };
    for (const auto& [name, content] : cut) {
        SCOPED_TRACE(name);
        m_dir.write(UserDefault::kFileName, content);
        Log::clear();
        UserDefault* store = UserDefault::getInstance();
        EXPECT_EQ(store->keys(), std::vector<std::string>{"a"});
        EXPECT_EQ(store->getIntegerForKey("a"), 1);
        const auto said = Log::entries();
        EXPECT_EQ(std::count_if(said.begin(), said.end(),
                                [](const auto& entry) { return entry.text.find("cut short") != std::string::npos; }),
                  1);
        restart();
    }

    for (const char* file : {UserDefault::kFileName, SecureStore::kFileName}) {
        SCOPED_TRACE(file);
        restart();
        const std::string own = std::string(file);
        for (const std::string& left : {own + ".Ab12Cd", own + ".x0Y1z2"}) m_dir.write(left, "half a writ");
        umbtest::TempDir elsewhere;
        elsewhere.write("victim", "not yours");
        ASSERT_EQ(::symlink(elsewhere.file("victim").c_str(), m_dir.file(own + ".LiNk00").c_str()), 0);
        for (const std::string& kept : {own + ".keep", own + ".backup1", std::string("other.txt.Ab12Cd")})
            m_dir.write(kept, "mine");
        Log::clear();
        UserDefault::getInstance();
        SecureStore::getInstance();
        const auto there = [&](const std::string& name) {
            struct stat st {};
            return ::lstat(m_dir.file(name).c_str(), &st) == 0;
        };
        for (const std::string& gone : {own + ".Ab12Cd", own + ".x0Y1z2", own + ".LiNk00"})
            EXPECT_FALSE(there(gone)) << gone;
        for (const std::string& kept : {own + ".keep", own + ".backup1", std::string("other.txt.Ab12Cd")})
            EXPECT_TRUE(there(kept)) << kept;
        EXPECT_EQ(elsewhere.read("victim"), "not yours");
        const auto said = Log::entries();
        EXPECT_EQ(std::count_if(said.begin(), said.end(),
                                [](const auto& entry) {
                                    return entry.text.find("an unfinished write left") != std::string::npos;
                                }),
                  1);
        for (const std::string& kept : {own + ".keep", own + ".backup1", std::string("other.txt.Ab12Cd")})
            ::unlink(m_dir.file(kept).c_str());
    }
}

TEST_F(StoreTest, CredentialsStayOutOfLogsDumpsAndOtherStores) {
    const std::string secret = "s3cr3t-Pa55word";
    Log::clear();
    SecureStore* secure = SecureStore::getInstance();
    ASSERT_TRUE(secure->setString("UserID", "player@example.com"));
    ASSERT_TRUE(secure->setString("Password", secret));
    UserDefault::getInstance()->setStringForKey("LoginType", "id");
    UserDefault::getInstance()->flush();
    restart();

    secure = SecureStore::getInstance();
    EXPECT_EQ(secure->getString("Password"), secret);
    EXPECT_EQ(secure->keyNames(), (std::vector<std::string>{"Password", "UserID"}));
    struct stat st {};
    ASSERT_EQ(::stat(secure->getFilePath().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // A damaged credential file is reported without its content.
    restart();
    m_dir.write(SecureStore::kFileName, "garbage " + secret + "\n");
    SecureStore::getInstance();
    EXPECT_TRUE(Log::contains("plat.securestore", "starting empty"));

    for (const auto& entry : Log::entries()) EXPECT_EQ(entry.text.find(secret), std::string::npos) << entry.text;
    UserDefault* defaults = UserDefault::getInstance();
    EXPECT_EQ(defaults->dump().find(secret), std::string::npos);
    for (const std::string& line : defaults->operationLog()) EXPECT_EQ(line.find(secret), std::string::npos);
    EXPECT_EQ(m_dir.read(UserDefault::kFileName).find(secret), std::string::npos);
}

TEST_F(StoreTest, WritesFollowNoLinkPlantedBesideOrInPlaceOfTheFile) {
    umbtest::TempDir elsewhere;
    struct Case {
        const char* file;
        std::function<bool()> write; // stores "secret" and writes the file
        mode_t mode;
    };
    const Case cases[] = {
        {UserDefault::kFileName,
         [] {
             UserDefault::getInstance()->setStringForKey("LastServerName", "secret");
             return UserDefault::getInstance()->flush();
         },
         0644},
        {SecureStore::kFileName, [] { return SecureStore::getInstance()->setString("Password", "secret"); }, 0600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string file = m_dir.file(c.file);
        // The fixed temporary name an earlier version wrote through, and the file's own name.
        for (const std::string& name : {file + ".tmp", file}) {
            SCOPED_TRACE(name);
            const std::string victim = elsewhere.file("victim");
            elsewhere.write("victim", "not yours");
            ::unlink(name.c_str());
            ASSERT_EQ(::symlink(victim.c_str(), name.c_str()), 0);
            restart();
            ASSERT_TRUE(c.write());
            EXPECT_EQ(elsewhere.read("victim"), "not yours");
            struct stat st {};
            ASSERT_EQ(::lstat(file.c_str(), &st), 0);
            EXPECT_TRUE(S_ISREG(st.st_mode)) << "the link is replaced by the file";
            EXPECT_EQ(st.st_mode & 0777, c.mode);
            EXPECT_NE(m_dir.read(c.file).find("secret"), std::string::npos);
            ::unlink((file + ".tmp").c_str());
        }
        // Nothing is left beside the file.
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_dir.path()))
            names.push_back(entry.path().filename().string());
        EXPECT_EQ(
            std::count_if(names.begin(), names.end(), [&](const std::string& n) { return n.rfind(c.file, 0) == 0; }),
            1);
    }
}
