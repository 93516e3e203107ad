#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "core/Ar.h"
#include "core/LogText.h"
#include "data/LocalText.h"
#include "data/Project.h"
#include "data/PropText.h"
#include "data_fixture.h"
#include "platform/core/log.h"
#include "platform/files/file_utils.h"
#include "support/TableWriter.h"

namespace {

using umbtest::BuildClientTextFile;

CAr Loading(const std::string& bytes) {
    return CAr(const_cast<char*>(bytes.data()), static_cast<unsigned>(bytes.size()), 1);
}

void LoadClientTexts(const std::vector<umbtest::ClientTextRecord>& records) {
    const std::string bytes = BuildClientTextFile(records);
    CAr ar = Loading(bytes);
    CPropClientText::GetInstance()->Load(ar);
}

using ClientTexts = DataTest;

TEST_F(ClientTexts, LocalTextFormatsTheTextWhenItFitsTheKeyElseTheKey) {
    LoadClientTexts({
        {"Lv %d", "Level %d"},
        {"%s: %d", "{2,1}%s / %d"}, // client formatter, same conversions
        {"items %d", "%s items"},   // a string where an int is passed
        {"gold %d", "%d gold %d"},  // one more argument than passed
        {"name %s", "%n%s"},        // never %n
        {"empty", ""},              // empty text: the key
        {"drop %d", "dropped"},     // fewer conversions: safe
        {"hex %x", "{1}%b"},        // client conversions taking an int
        {"big %lld", "{1}%lld"},
        {"pct", "100%"}, // a format cut short
    });
    struct Case {
        std::string got, want;
    };
    const Case cases[] = {
        {LocalText("Lv %d", 7), "Level 7"},
        {LocalText("%s: %d", "Potion", 3), "3 / Potion"},
        {LocalText("items %d", 5), "items 5"},
        {LocalText("gold %d", 9), "gold 9"},
        {LocalText("name %s", "Ann"), "name Ann"},
        {LocalText("empty"), "empty"},
        {LocalText("drop %d", 4), "dropped"},
        {LocalText("hex %x", 5), "101"},
        {LocalText("big %lld", 1099511627776LL), "1099511627776"},
        {LocalText("pct"), "pct"},
        {LocalText("missing %d", 2), "missing 2"},
        {LocalText("{2,1}%s-%s", "a", "b"), "b-a"},
        {LocalText("plain"), "plain"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST_F(ClientTexts, TextsThatAreNotUtf8AreDroppedWhenRead) {
    SetLanguage(0); // the texts stand in column 0
    plat::core::Log::clear();
    LoadClientTexts({
        {"%d %s", "{\xC3%d %s"},       // the lead byte would hide the %d from the check
        {"cut", "abc\xED\x95"},        // a sequence cut short
        {"overlong", "\xC0\xAF"},      // '/' in two bytes
        {"surrogate", "\xED\xA0\x80"}, // U+D800
        {"good %d", "{1}\xED\x95\x9C %d"},
    });
    EXPECT_EQ(LocalText("%d %s", 7, "name"), "7 name");
    for (const char* key : {"cut", "overlong", "surrogate"}) EXPECT_EQ(LocalText(key), key);
    EXPECT_EQ(LocalText("good %d", 3), "\xED\x95\x9C 3");
    EXPECT_TRUE(plat::core::Log::contains(CLogText::kTag, "record 0: the text is not valid UTF-8"));
}

// A text the table lacks shows its key, with one log line for that key however often it is asked; a
// key stored in the Korean code page (the script texts' fallbacks are) shows in UTF-8, the arguments as
// they are.
TEST_F(ClientTexts, AMissingTextShowsItsKeyInUtf8WithOneLogLine) {
    LoadClientTexts({{"kept %d", "shown %d"}});
    const size_t mark = plat::core::Log::written();
    EXPECT_EQ(LocalText("없는 글 %d", 3), "없는 글 3");
    EXPECT_EQ(LocalText("없는 글 %d", 4), "없는 글 4");
    EXPECT_EQ(LocalText("\xC0\xCF\xB9\xDD %s", "검"), "일반 검");
    EXPECT_EQ(LocalText("\xC0\xCF\xB9\xDD %s", "활"), "일반 활");
    EXPECT_EQ(LocalText("kept %d", 1), "shown 1");
    std::vector<std::string> lines;
    for (const plat::core::LogEntry& line : plat::core::Log::entriesSince(mark))
        if (line.text.find("client text:") != std::string::npos) lines.push_back(line.text);
    EXPECT_EQ(lines, (std::vector<std::string>{"client text: no text for \"없는 글 %d\"; the key is shown",
                                               "client text: no text for \"일반 %s\"; the key is shown"}));
}

// Plain texts of every length around the eight-byte steps are kept as they stand; a broken sequence at
// the start, in the middle or as the last byte of such a text still drops its record.
TEST_F(ClientTexts, BrokenSequencesAnywhereInAPlainTextAreFound) {
    SetLanguage(0);
    std::vector<umbtest::ClientTextRecord> records;
    std::vector<std::pair<std::string, std::string>> kept;
    std::vector<std::string> dropped;
    for (size_t length = 1; length <= 25; ++length) {
        const std::string plain(length, 'a' + static_cast<char>(length % 26));
        const std::string key = "plain " + std::to_string(length);
        records.push_back({key, plain});
        kept.emplace_back(key, plain);
        for (const size_t at : {size_t{0}, length / 2, length - 1}) {
            for (const char* bad : {"\xC0", "\x80", "\xED\xA0\x80"}) {
                std::string text = plain;
                text.replace(at, 1, bad);
                const std::string brokenKey = key + " broken at " + std::to_string(at) + " by " +
                                              std::to_string(static_cast<unsigned char>(bad[0])) + "/" +
                                              std::to_string(std::string(bad).size());
                records.push_back({brokenKey, text});
                dropped.push_back(brokenKey);
            }
        }
    }
    LoadClientTexts(records);
    for (const auto& [key, text] : kept) EXPECT_EQ(LocalText(key.c_str()), text) << key;
    for (const std::string& key : dropped) EXPECT_EQ(LocalText(key.c_str()), key);
}

TEST_F(ClientTexts, UnsafeKeysAreShownAsTheyStand) {
    EXPECT_EQ(LocalText("count %n"), "count %n");
    EXPECT_EQ(LocalText("%1$s"), "%1$s");
    // As UTF-8 the lead byte swallows the first '%' and the key takes an int and a string; read from the
    // code page it is "%%d %s", which takes a string only, and is not formatted with the int.
    const std::string shown = LocalText("{\xC3%%d %s", 7, "x");
    EXPECT_NE(shown.find("%%d %s"), std::string::npos) << shown;
}

TEST_F(ClientTexts, TextsAreBoundedAndCutAtAWholeCharacter) {
    const std::string hangul = "\xED\x95\x9C"; // one three-byte character
    std::string longName;
    for (int i = 0; i < 1000; ++i) longName += hangul;
    for (const char* key : {"%s", "{1}%s"}) {
        SCOPED_TRACE(key);
        const std::string text = LocalText(key, longName.c_str());
        EXPECT_LE(text.size(), 2047u);
        EXPECT_EQ(text.size() % 3, 0u);
        EXPECT_GT(text.size(), 2000u);
    }
}

TEST_F(ClientTexts, PackagedTextsComeFirstAndTheTableOverridesThem) {
    plat::files::FileUtils::getInstance()->setAssetRoot(m_dir.file("assets"));
    EXPECT_FALSE(prj.LoadPropClientText());
    Write("assets/configure/propassettext.dat",
          BuildClientTextFile({{"both", "packaged"}, {"asset only", "packaged only"}}));
    ASSERT_TRUE(prj.LoadPropClientText());
    EXPECT_EQ(LocalText("both"), "packaged");

    CPropClientText* table = CPropClientText::GetInstance();
    table->SetFileName("configure/propclienttext.dat");
    Write("configure/propclienttext.dat", BuildClientTextFile({{"both", "from packs"}}));
    ASSERT_TRUE(table->Load());
    EXPECT_EQ(LocalText("both"), "from packs");
    EXPECT_EQ(LocalText("asset only"), "packaged only");

    Write("configure/propclienttext.dat", std::string("\x05\x00\x00\x00\x09", 5)); // broken
    EXPECT_FALSE(table->Load()) << "refused: not loaded";
    EXPECT_EQ(LocalText("both"), "from packs") << "the texts kept before stay";
}

TEST_F(ClientTexts, LookupsWhileTheLoadingThreadRebuildsTheMap) {
    LoadClientTexts({{"stable", "kept"}});
    std::vector<umbtest::ClientTextRecord> records{{"stable", "kept"}};
    for (int i = 0; i < 200; ++i) records.push_back({"k" + std::to_string(i), "v"});
    const std::string bytes = BuildClientTextFile(records);
    std::atomic<bool> done{false};
    std::thread loader([&] {
        for (int round = 0; round < 50; ++round) {
            CAr ar = Loading(bytes);
            CPropClientText::GetInstance()->Load(ar);
        }
        done = true;
    });
    int lookups = 0;
    while (!done || lookups == 0) {
        ASSERT_EQ(LocalText("stable"), "kept");
        ++lookups;
    }
    loader.join();
    EXPECT_EQ(LocalText("k199"), "v");
}

// Texts the reader cannot view in place (a long key and long texts with the longer length form) beside
// short ones, read again with one text replaced: every text reads back whole after the second load, and
// the count is of distinct keys.
TEST_F(ClientTexts, LongAndRewrittenTextsSurviveALaterLoad) {
    SetLanguage(0);
    const std::string longKey(300, 'k');
    const std::string longText(1000, 't');
    const std::string first = BuildClientTextFile({{longKey, longText}, {"short", "s"}, {"again", "1"}});
    const std::string second = BuildClientTextFile({{"again", "2"}, {"new", longText + "!"}});
    for (const std::string* bytes : {&first, &second}) {
        CAr ar = Loading(*bytes);
        CPropClientText::GetInstance()->Load(ar);
    }
    CPropClientText* table = CPropClientText::GetInstance();
    struct Case {
        std::string key, text;
    };
    const Case cases[] = {{longKey, longText}, {"short", "s"}, {"again", "2"}, {"new", longText + "!"}};
    for (const Case& c : cases) EXPECT_EQ(table->GetClientText(c.key), c.text) << c.key.substr(0, 10);
    EXPECT_EQ(table->GetRecordCount(), 4);
}

// Records of short plain texts with room behind them are read in one step, the others text by text: each
// kind of record reads the same with a few kilobytes of records behind it as at the end of the file, in
// the configured column and around it.
TEST_F(ClientTexts, EachKindOfRecordReadsTheSameAheadOfOthersAndAtTheEnd) {
    const std::string longText(300, 't');
    struct Case {
        const char* what;
        std::string key, text;
        std::string shown; // what the key looks up to (the key when its record is dropped or its text empty)
        bool kept = true;  // the record is kept
    };
    const Case cases[] = {
        {"plain", "plain %d", "{1}plain %d", "{1}plain %d"},
        {"empty text", "empty", "", "empty"},
        {"empty key", "", "for no key", "for no key"},
        {"plain, past the padded check", std::string(40, 'p'), std::string(40, 'q'), std::string(40, 'q')},
        {"Hangul", "hangul", "{1}\xED\x95\x9C %d", "{1}\xED\x95\x9C %d"},
        {"Hangul, past the padded check", "hangul long", std::string(39, 'h') + "\xED\x95\x9C",
         std::string(39, 'h') + "\xED\x95\x9C"},
        {"broken sequence", "broken", "{\xC3%d", "broken", false},
        {"overlong", "overlong", "\xC0\xAF", "overlong", false},
        {"zero byte", "zero", std::string("a\0b", 3), "a"},
        {"four-byte character", "emoji",
         "a\xF0\x9F\x98\x80"
         "b",
         "ab"},
        {"four-byte character in the key", "key\xF0\x9F\x98\x80", "of a converted key", "of a converted key"},
        {"long text", "long", longText, longText},
        {"long key", std::string(300, 'k'), "of a long key", "of a long key"},
    };
    for (const int column : {0, 5, 11}) {
        SetLanguage(column);
        std::vector<umbtest::ClientTextRecord> others;
        for (int i = 0; i < 60; ++i)
            others.push_back({"other " + std::to_string(i), "other text " + std::to_string(i), column});
        for (const Case& c : cases) {
            for (const bool ahead : {true, false}) {
                SCOPED_TRACE(std::string(c.what) + " in column " + std::to_string(column) +
                             (ahead ? ", ahead of others" : ", at the end"));
                std::vector<umbtest::ClientTextRecord> records = others;
                const umbtest::ClientTextRecord record{c.key, c.text, column};
                records.insert(ahead ? records.begin() : records.end(), record);
                CPropClientText* table = CPropClientText::GetInstance();
                table->ClearClientText();
                LoadClientTexts(records);
                EXPECT_EQ(table->GetClientText(c.key == "key\xF0\x9F\x98\x80" ? "key" : c.key), c.shown);
                EXPECT_EQ(table->GetClientText("other 59"), "other text 59");
                EXPECT_EQ(table->GetRecordCount(), c.kept ? 61 : 60);
            }
        }
    }
}

TEST_F(ClientTexts, QuestTellerTextsByUtf8Key) {
    const std::string bytes = BuildClientTextFile({{"portal_1", "North Gate"}, {"later", "a"}, {"later", "b"}});
    CAr ar = Loading(bytes);
    CQuesttellerText::GetInstance()->Load(ar);
    EXPECT_EQ(CQuesttellerText::GetInstance()->GetClientTextByUTF8("portal_1"), "North Gate");
    EXPECT_EQ(CQuesttellerText::GetInstance()->GetClientText("later"), "b");
    EXPECT_EQ(CQuesttellerText::GetInstance()->GetClientText("unknown"), "unknown");
}

using ServerTexts = DataTest;

TEST_F(ServerTexts, TextsByIdWithTheBroadcastFlagOfTheColumn) {
    std::array<bool, 12> onlyFirst{};
    onlyFirst[0] = true;
    std::array<bool, 12> onlySecond{};
    onlySecond[1] = true;
    const std::string bytes = umbtest::BuildTextFile(
        {{5, 0xFF00FF00, onlyFirst, "five", 0}, {6, 0, onlySecond, "six", 0}, {5, 0, {}, "five again", 0}});
    for (int language : {0, 1}) {
        SCOPED_TRACE(language);
        SetLanguage(language);
        CAr ar = Loading(bytes);
        CPropText* table = CPropText::GetInstance();
        table->Load(ar);
        EXPECT_EQ(table->IsCanBroadCast(6), language == 1);
        EXPECT_FALSE(table->IsCanBroadCast(5)); // the later record replaced it
        EXPECT_FALSE(table->IsCanBroadCast(0));
    }
    SetLanguage(0);
    CAr ar = Loading(bytes);
    CPropText* table = CPropText::GetInstance();
    table->Load(ar);
    EXPECT_EQ(table->GetText(5), "five again");
    EXPECT_EQ(table->GetText(6), "six");
    EXPECT_EQ(table->GetText(0), "No Text");
    EXPECT_EQ(table->GetText(-5), "No Text");
    EXPECT_EQ(table->GetText(7), "No Text");
    EXPECT_EQ(table->GetPropText(0), nullptr);
}

// The broadcast flag is a bool as the table stores it: any byte but 0 is set (the broadcast messages
// ask for a set flag, whatever byte sets it). Bytes of the one record written by hand: the two counts,
// i32 id 9, u32 colour, then its twelve flag bytes at offset 16.
TEST_F(ServerTexts, ABroadcastFlagIsAnyByteButZero) {
    std::string bytes = umbtest::BuildTextFile({{9, 0, {}, "nine", 0}});
    ASSERT_GE(bytes.size(), 28u);
    bytes[16] = '\x02';
    bytes[17] = '\xFF';
    const struct {
        int language;
        bool broadcast;
    } columns[] = {{0, true}, {1, true}, {2, false}};
    for (const auto& c : columns) {
        SCOPED_TRACE(c.language);
        SetLanguage(c.language);
        CAr ar = Loading(bytes);
        CPropText* table = CPropText::GetInstance();
        table->Load(ar);
        ASSERT_NE(table->GetPropText(9), nullptr);
        EXPECT_EQ(table->IsCanBroadCast(9), c.broadcast);
    }
    SetLanguage(0);
}

using ScriptTexts = DataTest;

TEST_F(ScriptTexts, FirstMatchInFileOrderAndFallbacks) {
    umbtest::ScriptTextFile file;
    file.options = {{7, 0, "A"}, {7, 2, "B"}, {8, 2, "C"}};
    file.grades = {{3, "rare"}};
    file.kinds = {{4, "sword"}};
    file.classes = {{1, "spine/select_%02d", "spine/ui_%d", "Assault"}, {2, "bad %s", "bad %n", "Chaser"}};
    const std::string bytes = umbtest::BuildScriptTextFile(file);
    CAr ar = Loading(bytes);
    CPropScriptText* table = CPropScriptText::GetInstance();
    table->Load(ar);

    EXPECT_EQ(table->GetOptionName(0, 1), "NONE");
    EXPECT_EQ(table->GetOptionName(7, 2), "A");
    EXPECT_EQ(table->GetOptionName(8, 2), "C");
    // The fallbacks' keys, stored in the Korean code page, show in UTF-8 without a text of their own,
    // and the client texts find them byte for byte.
    EXPECT_EQ(table->GetOptionName(8, 1), "해당옵션없음");
    EXPECT_EQ(table->GetGradeName(3), "rare");
    EXPECT_EQ(table->GetGradeName(4), "일반");
    EXPECT_EQ(table->GetItemKind2Name(4), "sword");
    EXPECT_EQ(table->GetItemKind2Name(5), "기타");
    EXPECT_EQ(table->GetPropClassName(1), "Assault");
    EXPECT_EQ(table->GetPropClassName(9), "공용");
    LoadClientTexts({{"\xC0\xCF\xB9\xDD", "Common"}});
    EXPECT_EQ(table->GetGradeName(4), "Common");
    EXPECT_EQ(table->GetClassSpineSelect(1, 1), "spine/select_00");
    EXPECT_EQ(table->GetClassSpineUi(1, 3), "spine/ui_2");
    EXPECT_EQ(table->GetClassSpineSelect(9, 1), "");
    // Patterns that would take what they are not given are not formatted.
    EXPECT_EQ(table->GetClassSpineSelect(2, 1), "");
    EXPECT_EQ(table->GetClassSpineUi(2, 1), "");

    file.options = {{7, 2, "B"}, {7, 0, "A"}};
    const std::string reversed = umbtest::BuildScriptTextFile(file);
    CAr again = Loading(reversed);
    table->Load(again);
    EXPECT_EQ(table->GetOptionName(7, 2), "B");
    EXPECT_EQ(table->GetOptionName(7, 1), "A");
}

TEST(FormatArguments, ReadsEachRulesArgumentKinds) {
    struct Case {
        const char* format;
        EFormatRules rules;
        bool safe;
        const char* arguments;
    };
    const Case cases[] = {
        {"%d %s %f", EFormatRules::Printf, true, "isd"},
        {"%*.*d", EFormatRules::Printf, true, "iii"},
        {"%ld %lld %zu %hhd %%", EFormatRules::Printf, true, "lLzi"},
        {"%p", EFormatRules::Printf, true, "p"},
        {"%n", EFormatRules::Printf, false, ""},
        {"%2$d", EFormatRules::Printf, false, ""},
        {"%ls", EFormatRules::Printf, false, ""},
        {"%Lf", EFormatRules::Printf, false, ""},
        {"50%", EFormatRules::Printf, false, ""},
        {"{2,1}%s %ld %lld %p %b %~5r", EFormatRules::Client, true, "siLiii"},
        {"{1}50% off", EFormatRules::Client, true, ""}, // a blank ends the conversion
        {"50% off", EFormatRules::Printf, true, "i"},   // "% o" takes an int in printf
        {"%n%q", EFormatRules::Client, true, ""},
        // A lead byte covers the '%' behind it, for the formatter as for the check.
        {"{\xC3%d %s", EFormatRules::Client, true, "s"},
        {"{\xE2%d%d %s", EFormatRules::Client, true, "is"},
        {"{\xE2%\0", EFormatRules::Client, true, ""},
        {"{\xED\x95\x9C%d", EFormatRules::Client, true, "i"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        std::string arguments;
        EXPECT_EQ(GetFormatArguments(c.format, c.rules, arguments), c.safe);
        if (c.safe) { EXPECT_EQ(arguments, c.arguments); }
    }
}

} // namespace
