#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/Ar.h"
#include "platform/files/file_utils.h"
#include "resource/Csv.h"
#include "resource/Define.h"
#include "ui_tables_fixture.h"

using umbtest::UiInitEntry;
using umbtest::UiInitFile;

TEST_F(UiTablesTest, TextsOfTheCurrentLanguageWithTheKeyAsFallback) {
    Write({{"config_ui/guitext.dat", umbtest::BuildGuiText(3, {{"확인", "OK", "Bestätigen"},
                                                               {"취소", "Cancel", ""},
                                                               {"확인", "OK again", "nochmals"},
                                                               {"닫기", "Close", "Schließen"}})}});
    struct Case {
        int language;
        std::vector<std::pair<std::string, std::string>> texts;
    };
    const Case cases[] = {
        {0, {{"확인", "확인"}, {"취소", "취소"}}},                              // the keys are the texts
        {1, {{"확인", "OK"}, {"취소", "Cancel"}, {"닫기", "Close"}}},           // the first of a key stays
        {2, {{"확인", "Bestätigen"}, {"취소", "취소"}, {"닫기", "Schließen"}}}, // empty: the key
        {5, {{"확인", "확인"}, {"닫기", "닫기"}}},                              // past the last column
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        SetLanguage(c.language);
        CUIXmlManager& tables = Load();
        for (const auto& [key, text] : c.texts) EXPECT_EQ(tables.GetLangText(key), text) << key;
        EXPECT_EQ(tables.GetLangText("없는 문구"), "없는 문구");
    }
    SetLanguage(1);
    EXPECT_EQ(Load().GetLangTextCount(), 3);
}

TEST_F(UiTablesTest, InitialWindowsAndFixedTexturesWithBadIndicesAndLongNamesRefused) {
    UiInitFile init;
    init.textures = {
        "t0.png", "t1.png",         "t2.png", "butt_close_00.png", std::string(64, 'x'), std::string(63, 'y'),
        "t6.png", "combo_arrow.png"};
    init.tableSize = 3;
    auto entry = [](int16_t index, const char* name) {
        UiInitEntry e;
        e.index = index;
        e.name = name;
        e.paramA = static_cast<int16_t>(index * 10);
        e.paramB = 2, e.paramD = 3, e.paramE = 4, e.paramF = 6;
        e.paramC = 0xDEADBEEF;
        e.colours[6] = 0xFF112233;
        e.x = 7, e.y = 8;
        e.rect[0] = 1, e.rect[1] = 2, e.rect[2] = 3, e.rect[3] = 4;
        return e;
    };
    init.entries = {entry(2, "two"), entry(3, "past the table"), entry(-1, "negative"), entry(0, "zero")};
    Write({{"config_ui/guiinit.dat", umbtest::BuildGuiInit(init)}});
    CUIXmlManager& tables = Load();

    EXPECT_STREQ(tables.GetInitTexture(3), "butt_close_00.png");
    EXPECT_STREQ(tables.GetInitTexture(4), "") << "a 64-byte name does not fit its entry";
    EXPECT_EQ(std::string(tables.GetInitTexture(5)), std::string(63, 'y')) << "read in step after it";
    EXPECT_STREQ(tables.GetCurInitWndTable().m_szInitTexture[7], "combo_arrow.png");
    EXPECT_STREQ(tables.GetInitTexture(17), "");
    EXPECT_STREQ(tables.GetInitTexture(30), "");
    EXPECT_STREQ(tables.GetInitTexture(-1), "");

    ASSERT_EQ(tables.GetCurInitWndTable().m_arrInitWnd.size(), 3u);
    const tagInitWnd* two = tables.GetInitWnd(2);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->m_strName, "two");
    EXPECT_EQ(two->m_nParamA, 20);
    EXPECT_EQ(two->m_nParamB, 2);
    EXPECT_EQ(two->m_dwParamC, 0xDEADBEEFu);
    EXPECT_EQ(two->m_nParamD, 3);
    EXPECT_EQ(two->m_nParamE, 4);
    EXPECT_EQ(two->m_nParamF, 6);
    EXPECT_EQ(two->m_clrParam[6], plat::core::Color3B(0x11, 0x22, 0x33));
    EXPECT_EQ(two->m_clrParam[0], plat::core::Color3B(0, 0, 0));
    EXPECT_EQ(two->m_ptParam, CPoint2(7, 8));
    EXPECT_EQ(two->m_rect, (CTRect<tagRECTI, int>(1, 2, 3, 4)));
    EXPECT_EQ(tables.GetInitWnd(1)->m_strName, "") << "no entry filled it";
    EXPECT_EQ(tables.GetInitWnd(0)->m_strName, "zero") << "read after the skipped entries";
    for (int outside : {3, 100, -1}) EXPECT_EQ(tables.GetInitWnd(outside), tables.GetInitWnd(0)) << outside;

    EXPECT_EQ(CUIXmlManager().GetInitWnd(0), nullptr) << "an empty table has no first record";
}

// Tables cut short: the language table's counted rows read on with empty keys and texts (the rows
// before the cut are all there); the initial-window table keeps the entries before the cut and what
// the file holds of the cut one (the rest of it 0 and empty), while no entry past the end replaces
// entry 0.
TEST_F(UiTablesTest, TablesCutShortReadOnAsZeroAndEmpty) {
    const std::string text = umbtest::BuildGuiText(2, {{"확인", "OK"}, {"취소", "Cancel"}, {"닫기", "Close"}});
    Write({{"config_ui/guitext.dat", text.substr(0, text.size() - 3)}});
    SetLanguage(1);
    CUIXmlManager& texts = Load();
    EXPECT_EQ(texts.GetLangText("확인"), "OK");
    EXPECT_EQ(texts.GetLangText("취소"), "Cancel");
    EXPECT_EQ(texts.GetLangText("닫기"), "닫기") << "its text was cut: the key";

    UiInitFile init;
    init.tableSize = 3;
    UiInitEntry zero;
    zero.index = 0;
    zero.name = "zero";
    UiInitEntry two;
    two.index = 2;
    two.name = "two";
    two.paramA = 5;
    two.rect[3] = 9;
    init.entries = {zero, two};
    const std::string whole = umbtest::BuildGuiInit(init);
    UiInitFile more = init;
    UiInitEntry other;
    other.index = 1;
    other.name = "one";
    more.entries = {zero, two, other, other};
    const std::string longer = umbtest::BuildGuiInit(more);
    struct Case {
        const char* what;
        std::string bytes;
        const char* name; // of entry 2
    };
    const Case cases[] = {
        {"cut inside the second entry's last fields", whole.substr(0, whole.size() - 6), "two"},
        {"two entries counted past the end", longer.substr(0, whole.size()), "two"},
        // The entry is 78 bytes; its name's length byte and first letter stand 4 and 5 bytes in.
        {"cut inside the second entry's name", whole.substr(0, whole.size() - 72), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write({{"config_ui/guiinit.dat", c.bytes}});
        CUIXmlManager& tables = Load();
        ASSERT_EQ(tables.GetCurInitWndTable().m_arrInitWnd.size(), 3u);
        EXPECT_EQ(tables.GetInitWnd(0)->m_strName, "zero") << "no entry past the end replaces it";
        EXPECT_EQ(tables.GetInitWnd(1)->m_strName, "");
        EXPECT_EQ(tables.GetInitWnd(2)->m_nParamA, 5) << "the cut entry keeps what the file holds of it";
        EXPECT_EQ(tables.GetInitWnd(2)->m_strName, c.name);
    }
}

TEST_F(UiTablesTest, NineSliceInsetsAndSheets) {
    Write({{"config_ui/guitextureinfo.csv", "// name, caps and centres\r\n"
                                            "common\\frame_a.png,10,10,10,10\r\n"
                                            "frame_b.png, 0x4, 3, 2, 1 /* hex */\r\n"
                                            "common/frame_a.png,1,1,1,1\r\n"
                                            "zero.png,0,0,0,0\r\n"}});
    CUIXmlManager& tables = Load();
    EXPECT_TRUE(tables.GetTextureInfoFileExist("common/frame_a.png"));
    EXPECT_EQ(tables.GetTextureInfo("common/frame_a.png")->m_rcInset, (CTRect<tagRECTI, int>(10, 10, 10, 10)))
        << "back-slashes read as slashes; the first row of a name stays";
    EXPECT_EQ(tables.GetTextureInfo("frame_b.png")->m_rcInset, (CTRect<tagRECTI, int>(4, 3, 2, 1)));
    EXPECT_FALSE(tables.GetTextureInfoFileExist("missing.png"));
    EXPECT_EQ(tables.GetTextureInfo("missing.png")->m_rcInset, (CTRect<tagRECTI, int>(5, 5, 5, 5)));
    EXPECT_EQ(tables.GetTextureInfo("missing.png"), tables.GetTextureInfo("other.png")) << "one shared record";

    struct Case {
        CTRect<tagRECTI, int> insets;
        plat::core::Size size;
        bool vertical{};
        int cells{};
    };
    const Case cases[] = {
        {{10, 10, 10, 10}, {30, 90}, true, 3},   {{10, 10, 10, 10}, {90, 30}, false, 3},
        {{10, 10, 10, 10}, {30, 59}, false, 1},  // under two cells high: side by side
        {{10, 10, 10, 10}, {100, 31}, false, 3}, // truncated
        {{0, 0, 0, 0}, {64, 64}, false, 1},      // a cell size of 0 is one cell
        {{5, 0, 6, 0}, {64, 128}, false, 4},     {{0, 5, 0, 6}, {64, 128}, true, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.width << "x" << c.size.height << " cell "
                                        << C9TextureInfo{c.insets}.GetCellWidth());
        const C9TextureInfo info{c.insets};
        EXPECT_EQ(info.IsVertical(c.size), c.vertical);
        EXPECT_EQ(info.GetSheetLength(c.size), c.cells);
    }
}

TEST_F(UiTablesTest, InitCountsAnyLayoutFileReadAndLoadsTheOthersWithoutTheMissingOnes) {
    SetLanguage(1);
    Load(false); // nothing to read
    EXPECT_EQ(CUIXmlManager::GetInstance()->GetFrameCount(), 0);

    SetLanguage(0);
    Load(true); // language 0 reads no text file and counts as read

    SetLanguage(1);
    auto files = umbtest::BuildUiTables({});
    files.erase("config_ui/guitext.dat");
    files.erase("config_ui/guiinit.dat");
    Write(files);
    CUIXmlManager& tables = Load(true);
    EXPECT_EQ(tables.GetFrameCount(), 3);
    EXPECT_TRUE(tables.GetTextureInfoFileExist("frame/inset_0000.png"));
    EXPECT_EQ(tables.GetLangText("문구 0"), "문구 0");
    EXPECT_EQ(tables.GetInitWnd(0), nullptr);
    EXPECT_EQ(tables.GetDefaultTooltip(7), "도움말 0") << "from the default-tooltip window 1000";
    ASSERT_NE(CLangManager::GetInstance()->GetFontData(0), nullptr) << "the instance installs its fonts";
}

// The data load builds new tables on its own thread while the main thread keeps reading the old ones;
// the main thread then swaps them in with their font table.
TEST_F(UiTablesTest, TablesBuiltAsideAreSwappedInOnTheMainThread) {
    SetLanguage(1);
    Write(umbtest::BuildUiTables({}));
    CUIXmlManager* old = &Load();
    CLangManager* oldFonts = CLangManager::GetInstance();

    auto files = umbtest::BuildUiTables({5, 2, 1, 1});
    Write(files);
    std::unique_ptr<CUIXmlManager> built;
    bool ok = false;
    std::atomic<bool> done{false};
    std::thread loader([&] {
        built = CUIXmlManager::Build(false, &ok);
        done = true;
    });
    // Meanwhile the tables in use answer as before.
    int reads = 0;
    while (!done) {
        ASSERT_EQ(CUIXmlManager::GetInstance(), old);
        ASSERT_EQ(old->GetFrameCount(), 3);
        ASSERT_EQ(CLangManager::GetInstance(), oldFonts);
        ASSERT_EQ(oldFonts->GetCurrentFontName(4), "font/number.fnt");
        ++reads;
    }
    loader.join();
    ASSERT_TRUE(ok);
    ASSERT_NE(built, nullptr);
    CUIXmlManager* fresh = built.get();
    const unsigned oldFontsSerial = oldFonts->GetSerial();
    CUIXmlManager::SwapIn(std::move(built));
    EXPECT_EQ(CUIXmlManager::GetInstance(), fresh);
    EXPECT_EQ(fresh->GetFrameCount(), 5);
    // The replaced font table is freed: its address may be the new one's, its serial never.
    EXPECT_NE(CLangManager::GetInstance()->GetSerial(), oldFontsSerial);
    EXPECT_NE(CLangManager::GetInstance()->GetFontData(4), nullptr);
    CUIXmlManager::SwapIn(nullptr); // nothing to install
    EXPECT_EQ(CUIXmlManager::GetInstance(), fresh);
    (void)reads;
}

// Several threads build tables at once, more than there are helpers to read their files beside them:
// each Init returns with every table of its own read, whoever read it.
TEST_F(UiTablesTest, TablesBuiltOnSeveralThreadsAtOnceAreEachReadWhole) {
    SetLanguage(1);
    Write(umbtest::BuildUiTables({6, 3, 40, 50}));
    constexpr int kThreads = 4;
    constexpr int kRounds = 5;
    std::vector<std::unique_ptr<CUIXmlManager>> built(kThreads * kRounds);
    std::vector<std::thread> loaders;
    for (int t = 0; t < kThreads; ++t)
        loaders.emplace_back([&built, t] {
            for (int r = 0; r < kRounds; ++r) built[static_cast<size_t>(t) * kRounds + r] = CUIXmlManager::Build(false);
        });
    for (std::thread& loader : loaders) loader.join();
    for (size_t i = 0; i < built.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(built[i], nullptr);
        const CUIXmlManager& tables = *built[i];
        EXPECT_EQ(tables.GetFrameCount(), 6);
        EXPECT_EQ(tables.GetLangTextCount(), 50);
        EXPECT_EQ(tables.GetLangText("문구 49"), "text 49 in language 1");
        EXPECT_TRUE(tables.GetTextureInfoFileExist("frame/inset_0039.png"));
        EXPECT_EQ(tables.GetDefaultTooltip(7), "도움말 0");
    }
}

TEST(UiEditingAids, NewIdsSkipTheDefinedOnes) {
    const char* const names[] = {"APP_TEST_A", "APP_TEST_B", "WIDC_TEST_A"};
    g_define.AddDefine(names[0], 100);
    g_define.AddDefine(names[1], 101);
    g_define.AddDefine(names[2], 100);
    CUIXmlManager tables;
    EXPECT_EQ(tables.GetNewFrameId(), 102);
    EXPECT_EQ(tables.GetNewControlId(5), 101);
    for (const char* name : names) g_define.RemoveDefine(name);
    EXPECT_EQ(tables.GetNewFrameId(), 100);
}

TEST_F(UiTablesTest, TheEngineFileUtilityServesTheTablesWhenAsked) {
    SetLanguage(1);
    Write(umbtest::BuildUiTables({}));
    plat::files::FileUtils* files = plat::files::FileUtils::getInstance();
    const std::string root = files->getResourceRoot();
    files->setResourceRoot(m_dir.path());
    bool ok = false;
    std::unique_ptr<CUIXmlManager> tables = CUIXmlManager::Build(true, &ok);
    files->setResourceRoot(root);
    ASSERT_TRUE(ok);
    EXPECT_EQ(tables->GetFrameCount(), 3);
    EXPECT_EQ(tables->GetLangText("문구 1"), "text 1 in language 1");
    EXPECT_FALSE(CUIXmlManager::Build(true, &ok) == nullptr || ok) << "nothing under the engine's root";
}

// Plain rows of the inset table are read without the CSV reader; whatever else a row holds, the table
// must come out as the CSV reader reads it cell by cell (five cells an entry, the first of a name kept).
TEST_F(UiTablesTest, TheInsetTableReadsAsTheCsvReaderWhateverItsRowsHold) {
    g_define.AddDefine("INSET_CAP", "12");
    struct Undefine {
        ~Undefine() { g_define.RemoveDefine("INSET_CAP"); }
    } undefine;
    const std::string plain = "a.png,1,2,3,4\r\nb\\c.png,5,6,7,8\r\n";
    const char* const tails[] = {
        "",
        "\"quoted, name.png\",1,2,3,4\r\n",
        "named.png,INSET_CAP,-3,0x10,=\r\n",
        "six.png,1,2,3,4,5\r\nnext.png,1,1,1,1\r\n", // a sixth cell shifts the rest
        "  blanks.png , 7 ,8,9, 10 \r\n\r\n\n",
        "cut.png,1,2",
        "comment.png,1 /* note */,2,3,4 // line\r\nlast.png,4,3,2,1",
        "a.png,9,9,9,9\r\n,1,2,3,4\r\n", // a later row of a name and a row without a name
        "lf.png,1,2,3,4\nlf2.png,5,6,7,8\n",
        "long.png,1234567890,99999999999,007,0\r\n",
        // Names longer than a wide read, with slashes that start no comment at its edges, and a comment
        // right after a long name.
        "a/long/path/to/an/image_with_a_long_name.png,1,2,3,4\r\n",
        "0123456789abcdef/x.png,1,2,3,4\r\n0123456789abcde/,5,6,7,8\r\n",
        "0123456789abcdef0123456789//c,1,2,3,4\r\nafter.png,1,1,1,1\r\n",
        "trail.png ,1,2,3,4\r\n\tindented.png,1,2,3,4\r\nshort.png,1,2,3\r\n",
        "digits.png,123456789,0,1234567890,1\r\nend.png,1,2,3,4\r\n",
    };
    std::vector<std::string> names = {"a.png",
                                      "b/c.png",
                                      "quoted, name.png",
                                      "named.png",
                                      "six.png",
                                      "next.png",
                                      "blanks.png",
                                      "cut.png",
                                      "comment.png",
                                      "last.png",
                                      "lf.png",
                                      "lf2.png",
                                      "long.png",
                                      "5",
                                      "1",
                                      "a/long/path/to/an/image_with_a_long_name.png",
                                      "0123456789abcdef/x.png",
                                      "0123456789abcde/",
                                      "0123456789abcdef0123456789",
                                      "after.png",
                                      "trail.png",
                                      "indented.png",
                                      "short.png",
                                      "digits.png",
                                      "end.png"};
    for (const char* tail : tails) {
        for (bool plainFirst : {true, false}) {
            const std::string text = plainFirst ? plain + tail : std::string(tail) + "\r\n" + plain;
            SCOPED_TRACE(text);
            CUIXmlManager tables;
            tables.ReadTextureInfo(text.data(), static_cast<unsigned>(text.size()));

            std::map<std::string, CTRect<tagRECTI, int>> expected;
            std::vector<char> copy(text.begin(), text.end());
            copy.push_back('\0');
            CCsvStream csv(copy.data(), false, 0);
            for (;;) {
                std::string name = csv.GetCell(false);
                if (csv.IsFinished()) break;
                std::replace(name.begin(), name.end(), '\\', '/');
                CTRect<tagRECTI, int> inset;
                inset.left = csv.GetNumber();
                inset.top = csv.GetNumber();
                inset.right = csv.GetNumber();
                inset.bottom = csv.GetNumber();
                if (!name.empty()) expected.emplace(name, inset);
                if (csv.IsFinished()) break;
            }
            for (const auto& [name, inset] : expected) {
                ASSERT_TRUE(tables.GetTextureInfoFileExist(name)) << name;
                EXPECT_EQ(tables.GetTextureInfo(name)->m_rcInset, inset) << name;
            }
            for (const std::string& name : names)
                EXPECT_EQ(tables.GetTextureInfoFileExist(name), expected.count(name) == 1) << name;
        }
    }
}

// A text table whose row count (65535) is past its bytes, written by hand: u8 columns 2 | u16 rows |
// rows of (u8 length, key, u8 length, text). The rows it carries are kept, the missing ones read as an
// empty key, and a later table still reads.
TEST_F(UiTablesTest, ARowCountPastTheBytesKeepsTheRowsCarried) {
    SetLanguage(1);
    CUIXmlManager tables;
    const unsigned char bytes[] = {2, 0xFF, 0xFF, 1, 'a', 1, 'A', 2, 'b', 'c', 2, 'B', 'C'};
    tables.ReadText(bytes, sizeof bytes);
    EXPECT_EQ(tables.GetLangText("a"), "A");
    EXPECT_EQ(tables.GetLangText("bc"), "BC");
    const std::string later = umbtest::BuildGuiText(2, {{"d", "D"}, {"a", "not this"}});
    tables.ReadText(reinterpret_cast<const unsigned char*>(later.data()), static_cast<unsigned>(later.size()));
    EXPECT_EQ(tables.GetLangText("d"), "D");
    EXPECT_EQ(tables.GetLangText("a"), "A");
}

// Texts that are not plain (a long length prefix, a character of four bytes the archive drops) are read
// as the archive reads them, and every text outlives the bytes it was read from.
TEST_F(UiTablesTest, TextsThatAreNotPlainAndTextsThatOutliveTheirBytes) {
    const std::string longKey(300, 'k');
    const std::string longText(400, 't');
    const std::string emoji = "\xF0\x9F\x98\x80";
    SetLanguage(1);
    CUIXmlManager tables;
    {
        std::string bytes = umbtest::BuildGuiText(2, {{longKey, longText},
                                                      {"smile" + emoji, "happy" + emoji + "!"},
                                                      {"short", "plain"},
                                                      {longKey, "a later row"}});
        tables.ReadText(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned>(bytes.size()));
        bytes.assign(bytes.size(), '\0'); // the tables keep what they read, not these bytes
    }
    EXPECT_EQ(tables.GetLangText(longKey), longText);
    EXPECT_EQ(tables.GetLangText("smile"), "happy!");
    EXPECT_EQ(tables.GetLangText("short"), "plain");

    umbtest::UiFormFile form;
    umbtest::UiWindow window;
    window.id = 5;
    window.text = std::string(280, 'c');
    window.image = "  frame" + emoji + ".png ";
    umbtest::UiControl control;
    control.id = 9;
    control.text = "ok" + emoji;
    control.toolTip = std::string(256, 'p');
    control.image = " plain.png ";
    window.controls = {control};
    form.windows = {window};
    {
        std::string bytes = umbtest::BuildGuiForm(form);
        tables.ReadBinary(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned>(bytes.size()));
        bytes.assign(bytes.size(), '\0');
    }
    const CPropWndFrame* frame = tables.GetPropXML(5);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->m_strText, std::string(280, 'c'));
    EXPECT_EQ(frame->m_strImage, "frame.png") << "the dropped character, then trimmed";
    const CPropWndCtrl* read = tables.GetAtControl(5, 9);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->m_strText, "ok");
    EXPECT_EQ(read->m_strToolTip, std::string(256, 'p'));
    EXPECT_EQ(read->m_strImage, " plain.png ") << "a control's image is not trimmed";
    // A text set in code on a record of the tables is the record's own and is freed with the tables
    // (the leak checker of the sanitizer build sees it otherwise).
    tables.GetAtControl(5, 9)->m_strEffect = std::string(40, 'e');
    EXPECT_EQ(read->m_strEffect, std::string(40, 'e'));
}

// A text row reads the same wherever it lies in the file: in a small file (read with every check) and
// far from the end of a large one (read without them, falling back to the checks for a text the archive
// must decode), whatever its key and texts hold.
TEST_F(UiTablesTest, ATextRowReadsTheSameInsideALargeFileAndAtItsEnd) {
    const std::string emoji = "\xF0\x9F\x98\x80";
    const std::vector<std::vector<std::string>> rows = {
        {"plain", "text", "Text"},
        {std::string(300, 'k'), "after a long key", "x"},
        {"long text", std::string(400, 't'), "x"},
        {"long other", "short", std::string(300, 'o')},
        {std::string(254, 'e'), std::string(254, 'f'), std::string(254, 'g')},
        {"smile" + emoji, "happy" + emoji + "!", "x"},
        {std::string(40, 's') + emoji, "wide key", "x"},
        {"empty text", "", "leer"},
        {"", "no key", "x"},
        {"plain", "a later row of a key", "x"},
    };
    std::vector<std::vector<std::string>> large = rows;
    for (int i = 0; i < 20; ++i) large.push_back({"filler " + std::to_string(i), std::string(200, 'f'), "x"});
    SetLanguage(1);
    CUIXmlManager big;
    const std::string bigBytes = umbtest::BuildGuiText(3, large);
    big.ReadText(reinterpret_cast<const unsigned char*>(bigBytes.data()), static_cast<unsigned>(bigBytes.size()));
    std::set<std::string> seen;
    for (const std::vector<std::string>& row : rows) {
        SCOPED_TRACE(row[0].substr(0, 20));
        if (!seen.insert(row[0]).second) continue; // a later row of a key
        // The row alone: a file shorter than three texts of 255 bytes is read with every check.
        CUIXmlManager alone;
        const std::string bytes = umbtest::BuildGuiText(3, {row});
        ASSERT_LT(bytes.size(), 3u * 255u + 32u);
        alone.ReadText(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned>(bytes.size()));
        EXPECT_EQ(big.GetLangText(row[0]), alone.GetLangText(row[0]));
    }
    EXPECT_EQ(big.GetLangText("smile"), "happy!");
    EXPECT_EQ(big.GetLangText("plain"), "text") << "the first row of a key stays";
    EXPECT_EQ(big.GetLangText("filler 19"), std::string(200, 'f'));
    EXPECT_EQ(big.GetLangTextCount(), static_cast<int>(seen.size()) + 20);
}

namespace {

// A text table of some 20,000 rows as a translated edition has: mostly short plain texts, with now and
// then a key seen before, a long text, a character of four bytes the archive drops, an empty text.
std::vector<std::vector<std::string>> ManyTextRows(int count) {
    const std::string emoji = "\xF0\x9F\x98\x80";
    std::vector<std::vector<std::string>> rows;
    for (int i = 0; i < count; ++i) {
        std::string key = "문구 " + std::to_string(i);
        std::string text = "text " + std::to_string(i);
        if (i % 997 == 5) key = "문구 " + std::to_string(i - 5); // a later row of a key
        if (i % 1009 == 7) text = std::string(300, 'l');         // the archive's long form
        if (i % 1013 == 9) text = "wide" + emoji + std::to_string(i);
        if (i % 1019 == 11) text.clear();
        rows.push_back({key, text, "번역 " + std::to_string(i) + std::string(static_cast<size_t>(i % 40), 'x')});
    }
    return rows;
}

// Every key's text and the count, as lookups see them.
std::vector<std::string> EveryText(const CUIXmlManager& tables, const std::vector<std::vector<std::string>>& rows) {
    std::vector<std::string> texts;
    texts.reserve(rows.size() + 1);
    for (const std::vector<std::string>& row : rows) texts.push_back(tables.GetLangText(row[0]));
    texts.push_back(std::to_string(tables.GetLangTextCount()));
    return texts;
}

// The tables of the bytes read in turn, with no helper: what a file read in pieces must give.
std::vector<std::string> TextsReadInTurn(const std::string& bytes, const std::vector<std::vector<std::string>>& rows) {
    CUIXmlManager::RefuseHelpers(true);
    CUIXmlManager tables;
    tables.ReadText(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned>(bytes.size()));
    CUIXmlManager::RefuseHelpers(false);
    return EveryText(tables, rows);
}

class HelpersRefused {
public:
    HelpersRefused() { CUIXmlManager::RefuseHelpers(true); }
    ~HelpersRefused() { CUIXmlManager::RefuseHelpers(false); }
};

} // namespace

// A large text file is read in pieces beside the walk and indexed on another thread; with no helper to
// take a job every part runs on the reading thread. Both give the tables its bytes read whole give.
TEST_F(UiTablesTest, ALargeTextTableReadsTheSameWithHelpersAndWithout) {
    SetLanguage(1);
    const std::vector<std::vector<std::string>> rows = ManyTextRows(20000);
    const std::string bytes = umbtest::BuildGuiText(3, rows);
    ASSERT_GT(bytes.size(), 4u << 20 >> 3) << "several pieces";
    Write({{"config_ui/guitext.dat", bytes}});
    const std::vector<std::string> expected = TextsReadInTurn(bytes, rows);
    EXPECT_EQ(expected[0], "text 0");
    EXPECT_EQ(expected[1009 + 7], std::string(300, 'l'));
    EXPECT_EQ(expected[1013 + 9], "wide" + std::to_string(1013 + 9)) << "the archive drops the character";
    EXPECT_EQ(expected[1019 + 11], "문구 " + std::to_string(1019 + 11)) << "an empty text: the key";
    EXPECT_EQ(expected[997 + 5], "text 997") << "the first row of a key stays";

    const std::vector<std::string> beside = EveryText(Load(), rows);
    std::vector<std::string> inTurn;
    {
        HelpersRefused refused;
        inTurn = EveryText(Load(), rows);
    }
    ASSERT_EQ(beside.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        ASSERT_EQ(beside[i], expected[i]) << "row " << i << " with helpers";
        ASSERT_EQ(inTurn[i], expected[i]) << "row " << i << " with no helper";
    }
}

// A file that ends at a piece's end, a byte before or after it, or inside a row that lies across two
// pieces reads as those bytes read whole: the rows cut read on as the archive reads them.
TEST_F(UiTablesTest, ATextFileCutNearAPieceEndReadsAsItsBytesReadWhole) {
    SetLanguage(2);
    std::vector<std::vector<std::string>> rows = ManyTextRows(12000);
    // Rows of long texts, so that some row lies across each piece's end.
    for (size_t i = 25; i < rows.size(); i += 50) rows[i][2] = std::string(250, 'p');
    const std::string whole = umbtest::BuildGuiText(3, rows);
    constexpr size_t kPiece = 64 << 10;
    ASSERT_GT(whole.size(), 5 * kPiece);
    const size_t cuts[] = {3 * kPiece - 1, 3 * kPiece, 3 * kPiece + 1, 4 * kPiece + 100, 2 * kPiece + 1};
    for (const size_t cut : cuts) {
        SCOPED_TRACE(cut);
        const std::string bytes = whole.substr(0, cut);
        Write({{"config_ui/guitext.dat", bytes}});
        const std::vector<std::string> expected = TextsReadInTurn(bytes, rows);
        const std::vector<std::string> read = EveryText(Load(), rows);
        ASSERT_EQ(read.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) ASSERT_EQ(read[i], expected[i]) << "row " << i;
        EXPECT_EQ(read[0], "번역 0");
        EXPECT_EQ(read[rows.size() - 1], rows.back()[0]) << "a row past the cut is not in the table";
    }
    // Whole, every row is read.
    Write({{"config_ui/guitext.dat", whole}});
    EXPECT_EQ(Load().GetLangText(rows.back()[0]), rows.back()[2]);
}

// Two managers read the large tables at once: each thread's walk, read and index find their helpers
// busy with the other's now and then, and each manager gets the whole tables.
TEST_F(UiTablesTest, TwoManagersReadALargeTextTableAtOnce) {
    SetLanguage(1);
    const std::vector<std::vector<std::string>> rows = ManyTextRows(20000);
    const std::string bytes = umbtest::BuildGuiText(3, rows);
    auto files = umbtest::BuildUiTables({6, 3, 40, 50});
    files["config_ui/guitext.dat"] = bytes;
    Write(files);
    const std::vector<std::string> expected = TextsReadInTurn(bytes, rows);
    constexpr int kRounds = 4;
    std::vector<std::unique_ptr<CUIXmlManager>> built(2 * kRounds);
    std::atomic<int> ready{0};
    std::vector<std::thread> loaders;
    for (int t = 0; t < 2; ++t)
        loaders.emplace_back([&built, &ready, t] {
            // Both start together.
            ready.fetch_add(1);
            while (ready.load() < 2) std::this_thread::yield();
            for (int r = 0; r < kRounds; ++r) built[static_cast<size_t>(t) * kRounds + r] = CUIXmlManager::Build(false);
        });
    for (std::thread& loader : loaders) loader.join();
    for (size_t b = 0; b < built.size(); ++b) {
        SCOPED_TRACE(b);
        ASSERT_NE(built[b], nullptr);
        EXPECT_EQ(built[b]->GetFrameCount(), 6);
        EXPECT_TRUE(built[b]->GetTextureInfoFileExist("frame/inset_0039.png"));
        const std::vector<std::string> read = EveryText(*built[b], rows);
        ASSERT_EQ(read.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) ASSERT_EQ(read[i], expected[i]) << "row " << i;
    }
}

namespace {

// A text as the archive writes it, by hand: a length byte, or 0xFF and a word for 255 bytes and more.
std::string ArchiveText(const std::string& text) {
    std::string bytes;
    if (text.size() <= 254) {
        bytes.push_back(static_cast<char>(text.size()));
    } else {
        bytes.push_back('\xFF');
        bytes.push_back(static_cast<char>(text.size() & 0xFF));
        bytes.push_back(static_cast<char>(text.size() >> 8));
    }
    return bytes + text;
}

// A text table written by hand: u8 columns | u16 rows | per row one text per column. A row's bytes may
// be given whole (`raw`), for forms the writer does not make.
struct HandRow {
    std::vector<std::string> texts;
    std::string raw;
};
std::string HandTable(uint8_t columns, unsigned rowCount, const std::vector<HandRow>& rows) {
    std::string bytes{static_cast<char>(columns), static_cast<char>(rowCount & 0xFF), static_cast<char>(rowCount >> 8)};
    for (const HandRow& row : rows) {
        if (!row.texts.empty()) {
            for (const std::string& text : row.texts) bytes += ArchiveText(text);
        } else {
            bytes += row.raw;
        }
    }
    return bytes;
}

} // namespace

// A large text table's rows from a split row on are read on a helper, which first steps over the rows
// before it: whatever the rows hold where it steps and where it reads, the tables are those the rows
// read in turn give, whether the bytes are read whole or arrive from a file in pieces.
TEST_F(UiTablesTest, TheRowsReadBesideTheWalkAreTheRowsReadInTurn) {
    const std::string emoji = "\xF0\x9F\x98\x80";
    constexpr unsigned kRows = 20000;
    // The rows where the helper starts, for each time the walk may move the split on before the helper
    // starts (a fifth of the rows, then a tenth more at a time), and the rows beside them.
    std::vector<unsigned> splits;
    for (unsigned at = kRows / 5; at < kRows; at += kRows / 10)
        for (unsigned near : {at - 1, at, at + 1}) splits.push_back(near);
    // Every length class of a text: empty, one byte, the longest one-byte length, the word length
    // (255 bytes and more), a character the archive drops, a length byte of 0xFE.
    const std::vector<std::vector<std::string>> classes = {
        {"", "", ""},
        {"k", "t", "o"},
        {std::string(254, 'k'), std::string(254, 't'), std::string(254, 'o')},
        {std::string(255, 'k'), std::string(300, 't'), std::string(1000, 'o')},
        {"wide key" + emoji, "wide" + emoji + "text", "x"},
        {"fe", std::string(0xFE, '\xFE'), "x"},
    };
    const auto plainRows = [](unsigned count) {
        std::vector<HandRow> rows;
        for (unsigned i = 0; i < count; ++i)
            rows.push_back({{"문구 " + std::to_string(i), "text " + std::to_string(i),
                             "번역 " + std::to_string(i) + std::string(i % 40, 'x')},
                            {}});
        return rows;
    };
    std::vector<HandRow> everyClass = plainRows(kRows);
    for (size_t i = 0; i < splits.size(); ++i) {
        std::vector<std::string> row = classes[i % classes.size()];
        row[0] += " " + std::to_string(splits[i]); // each key its own
        everyClass[splits[i]] = {row, {}};
    }
    // The archive's wide form (0xFF 0xFE 0xFF, a count of 4-byte characters) in a row the helper steps
    // over: it leaves the rest to the walk.
    std::vector<HandRow> wideBefore = plainRows(kRows);
    wideBefore[kRows / 10] = {
        {}, ArchiveText("wide 1") + ArchiveText("t") + std::string("\xFF\xFE\xFF\x01", 4) + std::string("o\0\0\0", 4)};
    const std::string whole = HandTable(3, kRows, everyClass);

    struct Case {
        const char* name;
        std::string bytes;
        int language;
    };
    const Case cases[] = {
        {"plain rows", HandTable(3, kRows, plainRows(kRows)), 1},
        {"every length class at and beside each split", whole, 1},
        {"every length class, the last column's texts", whole, 2},
        {"a wide text before the split", HandTable(3, kRows, wideBefore), 1},
        {"cut inside the helper's rows", whole.substr(0, whole.size() * 7 / 10), 1},
        {"cut a byte into the first split row",
         whole.substr(0, HandTable(3, kRows, {everyClass.begin(), everyClass.begin() + kRows / 5}).size() + 1), 1},
        {"a row count past the rows", HandTable(3, 65535, everyClass), 1},
        {"too small to split", HandTable(3, 2000, plainRows(2000)), 1},
    };
    std::vector<std::string> keys;
    for (const HandRow& row : everyClass) keys.push_back(row.texts[0]);
    keys.push_back("wide 1");
    const auto everyText = [&keys](const CUIXmlManager& tables) {
        std::vector<std::string> texts;
        for (const std::string& key : keys) texts.push_back(tables.GetLangText(key));
        texts.push_back(std::to_string(tables.GetLangTextCount()));
        return texts;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetLanguage(c.language);
        const unsigned size = static_cast<unsigned>(c.bytes.size());
        const auto* bytes = reinterpret_cast<const unsigned char*>(c.bytes.data());
        std::vector<std::string> expected;
        {
            HelpersRefused refused;
            CUIXmlManager inTurn;
            inTurn.ReadText(bytes, size);
            expected = everyText(inTurn);
        }
        // The helper starts at another row each time, as it wakes sooner or later.
        for (int round = 0; round < 4; ++round) {
            CUIXmlManager beside;
            beside.ReadText(bytes, size);
            const std::vector<std::string> read = everyText(beside);
            for (size_t i = 0; i < expected.size(); ++i) ASSERT_EQ(read[i], expected[i]) << "key " << i;
        }
        Write({{"config_ui/guitext.dat", c.bytes}});
        const std::vector<std::string> read = everyText(Load());
        for (size_t i = 0; i < expected.size(); ++i) ASSERT_EQ(read[i], expected[i]) << "key " << i << " from the file";
    }
}
