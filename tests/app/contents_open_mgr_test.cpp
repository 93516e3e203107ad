#include "data/ContentsOpenMgr.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ResourcePath.h"
#include "data/PropText.h"
#include "platform/host/host.h"
#include "quest/QuestManager.h"
#include "shell/Config.h"
#include "support/TableWriter.h"
#include "support/TempDir.h"
#include "support/WindowStage.h"
#include "ui/WndAlert.h"
#include "world/User2D.h"

namespace {

using umbtest::ContentsOpenRecord;

class ContentsOpenTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_host.launch(nullptr, {m_dir.path(), "", ""}));
        m_stage = std::make_unique<umbtest::WindowStage>(m_host, m_dir.path());
    }
    void TearDown() override {
        CObj2D::ClearActiveObj();
        CConfig::GetInstance()->m_nLanguage = 0;
    }

    // Loaded, or refused (bytes that do not read whole) when `whole` is false.
    CContentsOpenMgr* Open(const std::string& bytes, bool whole = true) {
        m_dir.write("configure/propcontentsopen.dat", bytes);
        CContentsOpenMgr* table = CContentsOpenMgr::GetInstance();
        table->SetFileName("configure/propcontentsopen.dat");
        EXPECT_EQ(table->Load(), whole);
        return table;
    }
    void OpenTexts(const std::vector<umbtest::TextRecord>& texts) {
        m_dir.write("configure/text.dat", umbtest::BuildTextFile(texts));
        CPropText::GetInstance()->SetFileName("configure/text.dat");
        ASSERT_TRUE(CPropText::GetInstance()->Load());
    }
    // The lock message on screen, if any: it must be the one-button box, and its OK closes it.
    std::vector<std::string> TakeLockMessages() {
        std::vector<std::string> texts;
        CWndAlert* box = CWndAlert::GetInstance();
        if (!box) return texts;
        EXPECT_EQ(box->GetType(), 1);
        for (int hidden : {CWndAlert::ALERT_CANCEL, CWndAlert::ALERT_YES, CWndAlert::ALERT_NO, CWndAlert::ALERT_CHECK,
                           CWndAlert::ALERT_BLOCK})
            EXPECT_FALSE(m_stage->AlertControl(hidden)->isVisible()) << hidden;
        texts.push_back(box->GetText());
        EXPECT_TRUE(m_stage->PressAlert(CWndAlert::ALERT_OK));
        EXPECT_EQ(CWndAlert::GetInstance(), nullptr);
        return texts;
    }

    umbtest::TempDir m_dir;
    plat::host::Host m_host;
    std::unique_ptr<umbtest::WindowStage> m_stage;
    CUser2D m_user;
};

ContentsOpenRecord Record(uint8_t index, uint32_t level, uint32_t category, uint32_t quest, uint32_t textId,
                          bool activity = false, bool available = true) {
    ContentsOpenRecord record;
    record.index = index;
    record.available = available;
    record.openLevel = level;
    record.questCategory = category;
    record.questIndex = quest;
    record.textId = textId;
    record.questActivity = activity;
    return record;
}

TEST_F(ContentsOpenTest, ReadsRecordsIntoTheirSlotsWithTheLanguageLevel) {
    ContentsOpenRecord general = Record(2, 20, 1, 3, 9, true);
    general.languageLevels[0] = 99; // column 0 never replaces the open level
    general.languageLevels[3] = 35;
    general.languageLevels[4] = 0; // keeps the open level
    const std::string bytes = umbtest::BuildContentsOpenFile({general, Record(5, 1, 0, 0, 0)}, 8);

    struct Case {
        int language, level;
    };
    for (const Case& c : {Case{0, 20}, Case{3, 35}, Case{4, 20}}) {
        SCOPED_TRACE(c.language);
        CConfig::GetInstance()->m_nLanguage = c.language;
        CContentsOpenMgr* table = Open(bytes);
        EXPECT_EQ(table->GetRecordCount(), 2);
        EXPECT_EQ(table->GetContentsOpenLevel(2), c.level);
        const ContentsOpenInfo* info = table->GetContentsOpenInfo(2);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->nIndex, 2);
        EXPECT_TRUE(info->bAvailable);
        EXPECT_EQ(info->nQuestCategory, 1);
        EXPECT_EQ(info->nQuestIndex, 3);
        EXPECT_EQ(info->nTextId, 9);
        EXPECT_TRUE(info->bQuestActivity);
    }
    CContentsOpenMgr* table = CContentsOpenMgr::GetInstance();
    for (int index : {-1, 0, 7, 8, 1000}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(table->GetContentsOpenInfo(index), nullptr);
        EXPECT_EQ(table->GetContentsOpenLevel(index), 0);
    }
}

TEST_F(ContentsOpenTest, RecordsOutsideTheSlotsAreDroppedAndAShortFileIsRefused) {
    // Two slots: the record for index 4 and the third record do not fit.
    CContentsOpenMgr* table =
        Open(umbtest::BuildContentsOpenFile({Record(0, 5, 0, 0, 0), Record(4, 5, 0, 0, 0), Record(1, 6, 0, 0, 0)}, 2));
    EXPECT_EQ(table->GetRecordCount(), 1);
    EXPECT_EQ(table->GetContentsOpenLevel(0), 5);
    EXPECT_EQ(table->GetContentsOpenInfo(1), nullptr);
    EXPECT_EQ(table->GetContentsOpenInfo(4), nullptr);

    // A huge slot count sizes nothing beyond the indexes a record can name.
    table = Open(umbtest::BuildContentsOpenFile({Record(255, 5, 0, 0, 0)}, 0xFFFFFFFFu));
    EXPECT_EQ(table->GetContentsOpenLevel(255), 5);

    // A file that ends inside its last record is refused whole: not even the whole record before it.
    std::string cut = umbtest::BuildContentsOpenFile({Record(0, 5, 0, 0, 7, true), Record(1, 6, 0, 0, 7, true)});
    cut.resize(cut.size() - 3);
    table = Open(cut, false);
    EXPECT_EQ(table->GetRecordCount(), 0);
    EXPECT_EQ(table->GetContentsOpenInfo(0), nullptr);
    EXPECT_EQ(table->GetContentsOpenInfo(1), nullptr);
}

TEST_F(ContentsOpenTest, IsOpenFollowsAvailabilityLevelAndQuest) {
    OpenTexts(
        {{7, 0, {}, "Reach level 30 and accept the guard's quest", 0}, {8, 0, {}, "Finish the guard's quest", 0}});
    const std::string comingSoon = "추후 공개될 컨텐츠 입니다.";
    Open(umbtest::BuildContentsOpenFile({
        Record(3, 30, 2, 5, 7, true),        // a quest in progress is enough
        Record(4, 30, 2, 5, 8, false),       // the quest must be succeeded or completed
        Record(5, 1, 0, 0, 0, false, false), // not released
        Record(6, 10, 0, 0, 8),              // level only
        Record(7, 50, 0, 0, 99),             // a text id without a text shows nothing
    }));
    m_user.ApplyActiveObj();
    CContentsOpenMgr* table = CContentsOpenMgr::GetInstance();

    struct Case {
        int index, level, questStatus;
        bool open;
        std::string message; // shown with the alert on; "" none
    };
    const Case cases[] = {
        {3, 29, 1, false, "Reach level 30 and accept the guard's quest"},
        {3, 30, 0, false, "Reach level 30 and accept the guard's quest"},
        {3, 30, 1, true, ""},
        {3, 30, 2, true, ""},
        {4, 30, 1, false, "Finish the guard's quest"},
        {4, 30, 2, true, ""},
        {4, 30, 3, true, ""},
        {4, 30, 4, true, ""}, // a failed quest counts as completed
        {5, 99, 0, false, comingSoon},
        {6, 9, 0, false, "Finish the guard's quest"},
        {6, 10, 0, true, ""},
        {7, 49, 0, false, ""},
        {1, 1, 0, true, ""},   // no record in the slot
        {200, 1, 0, true, ""}, // beyond the table
        {-3, 1, 0, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "content " << c.index << " level " << c.level << " quest " << c.questStatus);
        m_user.SetLevel(c.level);
        CQuestManager::GetInstance()->ClearQuests();
        CQuestManager::GetInstance()->SetQuestStatus(QuestId(2, 5), c.questStatus);
        EXPECT_EQ(table->IsOpen(c.index, false), c.open);
        EXPECT_TRUE(TakeLockMessages().empty());
        EXPECT_EQ(table->IsOpen(c.index, true), c.open);
        const std::vector<std::string> messages = TakeLockMessages();
        if (c.message.empty())
            EXPECT_TRUE(messages.empty());
        else
            EXPECT_EQ(messages, std::vector<std::string>{c.message});
    }
}

// A lock message for a box already open: the box takes it and is marked to repeat, so the first OK
// only re-arms it and the second closes it; a box opened by the message closes at the first OK.
TEST_F(ContentsOpenTest, ALockMessageInABoxAlreadyOpenRepeats) {
    Open(umbtest::BuildContentsOpenFile({Record(5, 1, 0, 0, 0, false, false)}));
    m_user.SetLevel(10);
    m_user.ApplyActiveObj();
    CContentsOpenMgr* table = CContentsOpenMgr::GetInstance();
    ASSERT_NE(CWndAlert::OpenWindow("a question of another window", 1, {}), nullptr);
    EXPECT_FALSE(table->IsOpen(5, true));
    ASSERT_NE(CWndAlert::GetInstance(), nullptr);
    EXPECT_EQ(CWndAlert::GetInstance()->GetText(), "추후 공개될 컨텐츠 입니다.");
    EXPECT_TRUE(m_stage->PressAlert(CWndAlert::ALERT_OK));
    ASSERT_NE(CWndAlert::GetInstance(), nullptr) << "the first press only re-arms the box";
    EXPECT_TRUE(m_stage->PressAlert(CWndAlert::ALERT_OK));
    EXPECT_EQ(CWndAlert::GetInstance(), nullptr);

    EXPECT_FALSE(table->IsOpen(5, true));
    EXPECT_EQ(TakeLockMessages(), std::vector<std::string>{"추후 공개될 컨텐츠 입니다."});
}

TEST_F(ContentsOpenTest, EverythingIsOpenWithoutACharacterOrWhileOverridden) {
    Open(umbtest::BuildContentsOpenFile({Record(0, 50, 0, 0, 0), Record(1, 1, 0, 0, 0, false, false)}));
    CContentsOpenMgr* table = CContentsOpenMgr::GetInstance();
    for (int index : {0, 1}) EXPECT_TRUE(table->IsOpen(index, true)); // login screens: no character

    m_user.SetLevel(1);
    m_user.ApplyActiveObj();
    EXPECT_FALSE(table->IsOpen(0, false));
    table->SetOverrideOpen(true);
    EXPECT_TRUE(table->IsOpen(0, false));
    EXPECT_TRUE(table->IsOpen(1, false));
    table->Init(); // a new login clears the overrides
    EXPECT_FALSE(table->IsOpen(0, false));
    table->SetOverrideAllOpen(true);
    EXPECT_TRUE(table->IsOpen(1, false));
    table->Init();
    EXPECT_FALSE(table->IsOpen(1, false));
    EXPECT_TRUE(TakeLockMessages().empty());
}

} // namespace
