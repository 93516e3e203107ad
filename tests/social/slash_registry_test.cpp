// The slash-command registry and parser on their own: lines split into segments and arguments, words
// run by mask, unknown words handed on to the game server, plain lines to the chatting server.
#include "social/SlashCommand.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The handlers and send functions below have no object to write to, so what they see is collected
// at file scope. These lists outlive a test and must be cleared before each one.
std::vector<std::string> g_chat;
std::vector<std::string> g_command;
std::vector<std::string> g_ran; // "word:arg|arg"

// Joins the arguments with "|", so "/a  30" is noted as "a:|30", its first argument being empty.
// No argument and one empty argument both give "a:", so this record cannot tell them apart.
bool Record(const char* word, CSTLArray<std::string>& args) {
    std::string line = std::string(word) + ":";
    for (size_t n = 0; n < args.size(); ++n) line += (n ? "|" : "") + args[n];
    g_ran.push_back(line);
    return true;
}

bool RunA(CSTLArray<std::string>& args, CScanner&) {
    return Record("a", args);
}
bool RunB(CSTLArray<std::string>& args, CScanner&) {
    return Record("b", args);
}
bool RunAdmin(CSTLArray<std::string>& args, CScanner&) {
    return Record("admin", args);
}
bool RunAny(CSTLArray<std::string>& args, CScanner&) {
    return Record("any", args);
}

class SlashRegistryTest : public ::testing::Test {
protected:
    // The registry and the send functions are shared by the whole program. The functions in force
    // are kept first, then replaced by recorders, and the registry is emptied so that just the
    // four registrations below count.
    void SetUp() override {
        m_chat = SlashCommand::GetSendChatFunc();
        m_command = SlashCommand::GetSendCommandFunc();
        SlashCommand::ClearCommands();
        SlashCommand::SetSendChatFunc([](const char* t) { g_chat.push_back(t); },
                                      [](const char* t) { g_command.push_back(t); });
        // The slash in the name registers two words, "a" and "alpha", for one handler. Mask 0x81
        // lets either bit 0x01 or bit 0x80 run them; the cases pass 128, which is 0x80.
        SlashCommand::AddSlashCommand(RunA, "a/alpha", 0, 0x81, "Command List");
        // This is the one word registered with 2 instead of 0. It is also the one whose segment
        // reaches the game server after its handler has run, as "b 2" without the slash.
        SlashCommand::AddSlashCommand(RunB, "b", 2, 0x81, "");
        SlashCommand::AddSlashCommand(RunAdmin, "zv", 0, 0x80, "");
        SlashCommand::AddSlashCommand(RunAny, "fc", 0, 0xff, "");
        g_chat.clear();
        g_command.clear();
        g_ran.clear();
    }
    // Puts back the functions saved in SetUp, since later tests in the same program would
    // otherwise send their lines to these recorders.
    void TearDown() override {
        SlashCommand::ClearCommands();
        SlashCommand::SetSendChatFunc(m_chat, m_command);
    }
    SlashCommand::SendFunc m_chat = nullptr;
    SlashCommand::SendFunc m_command = nullptr;
};

TEST_F(SlashRegistryTest, LinesRunWordsByMaskAndHandTheRestOn) {
    struct Case {
        const char* what;
        std::string line;
        unsigned long mask;
        std::vector<std::string> ran, chat, command;
    };
    const std::string cutKorean = std::string(253, 'x') + "가"; // 가 would end at byte 256
    // A word runs when its mask and the caller's share a bit: for zv, 0x80 and 1 share none, so it
    // stays silent and, being known, is not handed on either. In "/a//" the first segment runs and
    // the two empty ones each go on as "/". In the last case the cut at 255 bytes counts the
    // slash, which leaves 254 letters.
    const Case cases[] = {
        {"plain chat keeps its blanks", "  hello", 128, {}, {"  hello"}, {}},
        {"blanks before a command", "  /a 30", 128, {"a:30"}, {}, {}},
        {"an unknown word goes whole to the game server", "/w hi there", 128, {}, {}, {"/w hi there"}},
        {"two segments run in order", "/a 1/b 2", 128, {"a:1", "b:2"}, {}, {"b 2"}},
        {"an alias runs the same handler", "/alpha x", 1, {"a:x"}, {}, {}},
        {"two blanks keep an empty argument", "/a  30", 128, {"a:|30"}, {}, {}},
        {"a trailing blank is an empty argument", "/a ", 128, {"a:"}, {}, {}},
        {"an administrator word with bot mode", "/zv 4", 1, {}, {}, {}},
        {"an administrator word for the administrator", "/zv 4", 128, {"admin:4"}, {}, {}},
        {"authorization 0 runs no word", "/fc", 0, {}, {}, {}},
        {"authorization 0 still hands unknown words on", "/who", 0, {}, {}, {"/who"}},
        {"any bit runs a 0xff word", "/fc", 4, {"any:"}, {}, {}},
        {"a lone slash does nothing", "   /", 128, {}, {}, {}},
        {"an empty segment is an empty word", "/a//", 128, {"a:"}, {}, {"/", "/"}},
        {"blanks alone go on as chat", "   ", 128, {}, {"   "}, {}},
        {"an empty line goes on as chat", "", 128, {}, {""}, {}},
        {"a long line is cut at 255 bytes", std::string(300, 'y'), 128, {}, {std::string(255, 'y')}, {}},
        {"never inside a character", cutKorean, 128, {}, {std::string(253, 'x')}, {}},
        {"a segment is cut with its line", "/" + std::string(300, 'k'), 128, {}, {}, {"/" + std::string(254, 'k')}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_chat.clear();
        g_command.clear();
        g_ran.clear();
        // The result is false for every line, even where a handler returned true, so a caller
        // cannot learn from it whether a word ran.
        EXPECT_FALSE(SlashCommand::ParsingCommand(c.line.c_str(), c.mask));
        EXPECT_EQ(g_ran, c.ran);
        EXPECT_EQ(g_chat, c.chat);
        EXPECT_EQ(g_command, c.command);
    }
}

TEST_F(SlashRegistryTest, ArgumentsAndNumbers) {
    // Each blank separates, so two in a row leave an empty argument between them. The command word
    // itself is the first element.
    EXPECT_EQ(SlashCommand::SplitArguments("fps  30"), (CSTLArray<std::string>{"fps", "", "30"}));
    EXPECT_EQ(SlashCommand::SplitArguments("가 나"), (CSTLArray<std::string>{"가", "나"}));
    // A lead byte that claims more bytes than are left ends the walk at the end of the text.
    EXPECT_EQ(SlashCommand::SplitArguments("a \xFF"), (CSTLArray<std::string>{"a", "\xFF"}));
    struct Number {
        const char* text;
        int number;
        double real;
    };
    // Reading stops at the first character that does not belong to the number: "-4x" gives -4, and
    // "2.5" read as an integer gives 2. Text that does not start with a number gives 0, the same
    // as a real zero.
    const Number numbers[] = {{"30", 30, 30.0}, {"-4x", -4, -4.0}, {"2.5", 2, 2.5}, {"x1", 0, 0.0}, {"", 0, 0.0}};
    for (const Number& n : numbers) {
        SCOPED_TRACE(n.text);
        EXPECT_EQ(SlashCommand::GetScanNumber(n.text), n.number);
        EXPECT_DOUBLE_EQ(SlashCommand::GetScanDouble(n.text), n.real);
    }
}

// The chat box hands the parser its own text, which a word's handler may clear (a window it closes):
// the segments after that word are still read as they were typed.
char g_typed[64];

// Wipes the buffer while the parser is still working through its line. The argument is recorded
// after the wipe and still reads "1", so the arguments do not point into the typed text.
bool RunClearTyped(CSTLArray<std::string>& args, CScanner&) {
    std::memset(g_typed, 0, sizeof g_typed);
    return Record("clear", args);
}

TEST_F(SlashRegistryTest, AHandlerThatClearsTheTypedTextLeavesTheRestOfTheLine) {
    SlashCommand::AddSlashCommand(RunClearTyped, "clear", 0, 0xff, "");
    std::snprintf(g_typed, sizeof g_typed, "%s", "/clear 1/a 2/w 3");
    EXPECT_FALSE(SlashCommand::ParsingCommand(g_typed, 0x80));
    // The word a runs although its text was gone by then, and the unknown w still reaches the game
    // server. A parser reading on in g_typed would have found only zeros after the first segment.
    EXPECT_EQ(g_ran, (std::vector<std::string>{"clear:1", "a:2"}));
    EXPECT_EQ(g_command, (std::vector<std::string>{"/w 3"}));
}

TEST_F(SlashRegistryTest, ALaterRegistrationReplacesTheWord) {
    // Only the alias is registered again. The words a and alpha came from one call but are
    // separate entries, so a keeps its own handler and mask.
    SlashCommand::AddSlashCommand(RunB, "alpha", 0, 0x80, "");
    ASSERT_NE(SlashCommand::Find("alpha"), nullptr);
    EXPECT_EQ(SlashCommand::Find("alpha")->dwMask, 0x80u);
    // With mask 0x01, alpha's 0x80 shares no bit and is passed over, while a's 0x81 does and runs.
    // A refused word does not stop the segments after it.
    SlashCommand::ParsingCommand("/alpha 1/a 2", 0x01);
    EXPECT_EQ(g_ran, (std::vector<std::string>{"a:2"})) << "alpha now needs 0x80; a keeps its 0x81";
    g_ran.clear();
    SlashCommand::ParsingCommand("/alpha 1", 0x80);
    // RunB records "b" whatever word was typed, so this shows that the handler was replaced as
    // well as the mask.
    EXPECT_EQ(g_ran, (std::vector<std::string>{"b:1"}));
    // A word longer than 31 bytes is kept to its first 31.
    SlashCommand::AddSlashCommand(RunA, std::string(40, 'w').c_str(), 0, 0xff, "");
    EXPECT_NE(SlashCommand::Find(std::string(31, 'w')), nullptr);
}

} // namespace
