// The chat block list: its file both ways (written by hand too), the server's answer to a block request,
// what it refuses, and the chat lines of a listed sender.
#include "social/ChatBlock.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <map>
#include <string>

#include "core/Ar.h"
#include "core/ResourcePath.h"
#include "shell/ClientOption.h"
#include "social/ChatManager.h"
#include "support/ChatLines.h"
#include "support/RoadPackets.h"
#include "support/TempDir.h"
#include "world/NetMsgUserAddInfo.h"
#include "world/User2D.h"
#include "world/World.h"
#include "world/Zone2D.h"

namespace {

TEST(ChatBlockFile, WritesNameTabIdLinesInNameOrder) {
    EXPECT_EQ(CChatBlock::Format({{"Zed", 5}, {"Amy", 42}}), "Amy\t42\nZed\t5\n");
    EXPECT_EQ(CChatBlock::Format({}), "");
    // This is the largest 64-bit unsigned value, 2^64 - 1. An id printed as a signed number would
    // come out as -1.
    EXPECT_EQ(CChatBlock::Format({{"Big", 18446744073709551615ull}}), "Big\t18446744073709551615\n");
}

// Parse works on the text alone, without a file or a player. A line that doesn't fit is left out
// without spoiling its neighbours.
TEST(ChatBlockFile, ReadsHandWrittenLines) {
    struct Case {
        const char* what;
        std::string text;
        std::map<std::string, uint64_t> list;
    };
    // In the case with the left-out lines, each one breaks a single rule: an empty line, a blank
    // in place of the tab, no name, no id, a letter in the id, a minus sign, and an id above 2^64
    // - 1. Entry E follows them all, which shows that reading goes on after a bad line.
    const Case cases[] = {
        {"the smallest entry", "A\t1\n", {{"A", 1}}},
        {"a name with a bracketed tag", "Bob(GM)\t9\n", {{"Bob(GM)", 9}}},
        {"a name with blanks and a define-like word", "Ann Lee\t3\nMAX_LEVEL\t4\n", {{"Ann Lee", 3}, {"MAX_LEVEL", 4}}},
        {"no line end at the end, CR-LF lines", "A\t1\r\nB\t2", {{"A", 1}, {"B", 2}}},
        {"the largest id", "Big\t18446744073709551615\n", {{"Big", 18446744073709551615ull}}},
        {"a name listed twice keeps its first id", "A\t1\nA\t2\n", {{"A", 1}}},
        {"lines that are not name-tab-id are left out",
         "\nnotab 5\n\t7\nA\t\nB\tx1\nC\t-3\nD\t99999999999999999999\nE\t6\n",
         {{"E", 6}}},
        {"an empty file", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CChatBlock::Parse(c.text), c.list);
    }
}

// Names holding the file's separators (the server's names may) are written escaped after the header
// line and read back equal; a list without them is written as before, and a file written before
// (no header) is read as it stands, a backslash in a name included.
TEST(ChatBlockFile, NamesWithItsSeparatorsAreEscapedAndReadBackEqual) {
    // Two lists are traps. A name that is itself a backslash and a t must not come back as a tab,
    // and a carriage return beside it forces the escaped form. A name equal to the header word
    // must not pass for the header: its line goes on with a tab and an id.
    const std::map<std::string, uint64_t> lists[] = {
        {{"Tab\there", 1}},
        {{"Line\nfeed", 2}, {"Plain", 3}},
        {{"Carriage\rreturn", 4}, {"Back\\slash", 5}, {"\\t", 6}},
        {{"\t\n\r\\", 7}},
        {{"Back\\slash only", 8}},
        {{"#escaped", 9}},
    };
    for (const auto& list : lists) {
        SCOPED_TRACE(list.begin()->first);
        const std::string text = CChatBlock::Format(list);
        // Calling rfind with position 0 tests whether the text starts with the header. The header
        // adds one line end to one for each entry, so a raw line feed left inside a name would
        // make the count too high.
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'),
                  static_cast<long>(list.size()) + (text.rfind("#escaped\n", 0) == 0 ? 1 : 0))
            << "one line an entry";
        EXPECT_EQ(CChatBlock::Parse(text), list);
    }
    // One name with a separator switches the whole file to the escaped form. The tab in the first
    // name therefore also doubles the backslash in the second, which on its own, as below, stays
    // single.
    EXPECT_EQ(CChatBlock::Format({{"Tab\there", 1}, {"A\\b", 2}}), "#escaped\nA\\\\b\t2\nTab\\there\t1\n");
    EXPECT_EQ(CChatBlock::Format({{"A\\b", 2}}), "A\\b\t2\n") << "nothing to escape: the format as before";

    struct Case {
        const char* what;
        std::string text;
        std::map<std::string, uint64_t> list;
    };
    // The first two cases hold the same characters, A, backslash, t, b. Without the header they
    // are the name as it stands; with it they become A, tab, b. A header further down has no tab,
    // so it drops out as a bad line and the escapes after it stay literal.
    const Case cases[] = {
        {"a file written before keeps its backslashes", "A\\tb\t1\n", {{"A\\tb", 1}}},
        {"an escaped file by hand", "#escaped\nA\\tb\t1\nC\\\\d\t2\r\n", {{"A\tb", 1}, {"C\\d", 2}}},
        {"bad escapes are left out", "#escaped\nA\\x\t1\nB\\\t2\nC\t3\n", {{"C", 3}}},
        {"the header only counts as the first line", "A\t1\n#escaped\nB\\tc\t2\n", {{"A", 1}, {"B\\tc", 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CChatBlock::Parse(c.text), c.list);
    }
}

// Each test gets its own directory as the resource path and an active player with id 500, which is
// where the name chatblock_500.txt comes from. Answers are handed directly to the message handler,
// so no connection is needed.
class ChatBlockTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetResourcePath(m_dir.path().c_str());
        m_player.SetName("Me");
        m_player.SetUserId(500);
        m_player.ApplyActiveObj();
        CWorld::GetInstance()->SetActZone(&m_zone);
    }
    void TearDown() override {
        // The world and the active object point at members of this fixture, so both are cleared
        // before those die. Destroying the two singletons keeps the block list and chat lines of
        // one test out of the next.
        CWorld::GetInstance()->SetActZone(nullptr);
        CObj2D::ClearActiveObj();
        CChatBlock::DestroyInstance();
        CChatManager::DestroyInstance();
        ClearResourcePath();
    }
    std::string File() const { return m_dir.read("chatblock_500.txt"); }
    static CChatBlock& Block() { return *CChatBlock::GetInstance(); }
    static void Answer(const umbtest::Bytes& bytes) {
        // CAr is given a writable pointer, so the constant bytes are copied. The copy lives until
        // the handler returns.
        umbtest::Bytes copy = bytes;
        CAr ar(copy.data(), static_cast<unsigned>(copy.size()), 1);
        CNetMsgUserAddInfo::GetInstance()->OnBlockNameGetUserId(ar, nullptr);
    }
    static std::string LastSystemLine() {
        const std::vector<std::string> texts = umbtest::ChatTextsOf(CHAT_SYSTEM);
        return texts.empty() ? std::string() : texts.back();
    }

    umbtest::TempDir m_dir;
    CUser2D m_player;
    CZone2D m_zone;
};

TEST_F(ChatBlockTest, TheServersAnswerAddsSavesAndDropsTheSendersLines) {
    // A good answer is the 64-bit id followed by the name. It is saved straight away, with no call
    // to SaveConfig.
    Answer(umbtest::Body().u64(77).str("Bo"));
    EXPECT_EQ(File(), "Bo\t77\n");
    EXPECT_EQ(LastSystemLine(), "Bo님이 차단 목록에 추가되었습니다.");
    EXPECT_TRUE(CChatManager::GetInstance()->IsblockUserChat(12345, "Bo")) << "by name, whatever the id";
    // Id 77 belongs to Bo, yet Bob gets through: the match is on the whole name, not on the id or
    // the beginning of a name.
    EXPECT_FALSE(CChatManager::GetInstance()->IsblockUserChat(77, "Bob"));

    struct Case {
        const char* what;
        umbtest::Bytes answer;
        std::string toast;
    };
    // Id 0 means no such user and comes without a name. 500 is the player's own id. The last case
    // has a new id, 78, with a listed name, so a duplicate is found by name.
    const Case cases[] = {
        {"an unknown name", umbtest::Body().u64(0), "없는 유저입니다."},
        {"the player", umbtest::Body().u64(500).str("Me"), "자기 자신을 차단할 수 없습니다."},
        {"a listed name", umbtest::Body().u64(78).str("Bo"), "Bo님은 이미 차단 목록에 포함된 유저입니다."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Answer(c.answer);
        EXPECT_EQ(LastSystemLine(), c.toast);
        EXPECT_EQ(File(), "Bo\t77\n") << "the file is unchanged";
    }
    // A short answer is logged and dropped.
    Answer(umbtest::Body().u32(7));
    // A non-zero id must be followed by a name, so this body is too short although its id is
    // whole.
    Answer(umbtest::Body().u64(9));
    EXPECT_EQ(Block().GetCount(), 1u);
    // A name that holds the file's separators is listed all the same, escaped in the file.
    Answer(umbtest::Body().u64(9).str("Line\nBreak"));
    EXPECT_EQ(File(), "#escaped\nBo\t77\nLine\\nBreak\t9\n");
    EXPECT_TRUE(CChatManager::GetInstance()->IsblockUserChat(9, "Line\nBreak"));
    Block().RemoveBlockUser(9, "Line\nBreak");
    // The form of the file follows the current names: once the one with a line feed is gone, the
    // header goes as well.
    EXPECT_EQ(File(), "Bo\t77\n");

    Block().RemoveBlockUser(77, "Bo");
    EXPECT_EQ(File(), "");
    EXPECT_EQ(LastSystemLine(), "Bo님이 차단 목록에서 삭제되었습니다.");
    // Removing the name a second time changes nothing and gives a different line.
    Block().RemoveBlockUser(77, "Bo");
    EXPECT_EQ(LastSystemLine(), "Bo님은 차단 목록에 없는 유저입니다.");
}

TEST_F(ChatBlockTest, EachCharacterLoadsItsOwnFile) {
    // The file is out of name order on purpose. It loads as it is, and the next save writes it
    // sorted.
    m_dir.write("chatblock_500.txt", "Bob(GM)\t9\nAmy\t42\n");
    m_dir.write("chatblock_600.txt", "Zed\t5\n");
    ASSERT_TRUE(Block().LoadConfig());
    EXPECT_EQ(Block().GetList(), (std::map<std::string, uint64_t>{{"Amy", 42}, {"Bob(GM)", 9}}));
    Block().AddBlockUser(5, "Zed");
    EXPECT_EQ(File(), "Amy\t42\nBob(GM)\t9\nZed\t5\n");
    EXPECT_EQ(m_dir.read("chatblock_600.txt"), "Zed\t5\n") << "another character's file is not touched";

    m_player.SetUserId(700);
    // Loading fails for want of a file but still empties the list, so the names of character 500
    // don't carry over to 700.
    EXPECT_FALSE(Block().LoadConfig()) << "no file yet";
    EXPECT_TRUE(Block().GetList().empty());
    CObj2D::ClearActiveObj();
    EXPECT_FALSE(Block().LoadConfig());
    EXPECT_FALSE(Block().SaveConfig()) << "without a player";
}

TEST_F(ChatBlockTest, RefusingEveryoneBlocksRequestsButNotChat) {
    Block().AddBlockUser(5, "Zed");
    CClientOption* option = CClientOption::GetInstance();
    // The option object is shared and TearDown doesn't reset it, so its value is kept here and put
    // back at the end.
    const uint64_t saved = option->GetUInt64();
    const struct {
        uint64_t bits; // the two bits 18-19
        bool blocksAnn;
    } cases[] = {{0, false}, {1, true}, {2, false}, {3, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bits);
        // The mask 3 << 18 clears the two-bit field, and the case's value is shifted into its
        // place; 1 becomes 262144. The other options in the word stay as they were.
        option->SetUInt64((saved & ~(uint64_t{3} << 18)) | (c.bits << 18));
        // The field is compared as a whole number: 1 refuses everyone, while 3, which has the same
        // low bit set, does not.
        EXPECT_EQ(Block().IsBlock("Ann"), c.blocksAnn);
        EXPECT_TRUE(Block().IsBlock("Zed"));
        // IsBlockName and the chat check go by the list alone, so Ann's chat still arrives while
        // her requests are refused.
        EXPECT_FALSE(Block().IsBlockName("Ann"));
        EXPECT_FALSE(CChatManager::GetInstance()->IsblockUserChat(0, "Ann"));
    }
    option->SetUInt64(saved);
}

} // namespace
