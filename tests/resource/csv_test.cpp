/*
 * Cuts comma-separated text into cells and builds a grid with column keys from it. The stream
 * tests read cell by cell: each read moves on and leaves a state number, by which the cases tell
 * plain text (1), decimal numbers (2), hex (3), quoted cells (4) and the end (5) apart. The grid
 * tests call Build or Load first and then ask for rows, columns and keys. Input is either a string
 * that the test keeps alive as long as the reader or a file in a temporary directory.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/core/log.h"
#include "resource/Csv.h"
#include "resource/Define.h"
#include "support/TempDir.h"

namespace {

using Cells = std::vector<std::pair<std::string, unsigned>>;

// Every cell of a text with its state, up to and including the end.
Cells Read(std::string text, bool comments = true, CDefine* define = nullptr) {
    // The by-value parameter gives the stream a writable buffer of its own, which lives until Read
    // returns; cells are copied out before that.
    CCsvStream stream(text.data(), false, 0);
    stream.SetComment(comments);
    stream.SetDefine(define);
    Cells cells;
    // The end arrives as a last cell and is stored before the check, so an empty text still gives
    // one entry, {"", 5}. The bound turns a stream that never finishes into a failed comparison
    // instead of a hang.
    for (int guard = 0; guard < 100; ++guard) {
        const std::string cell = stream.GetCell(true);
        cells.emplace_back(cell, stream.GetState());
        if (stream.IsFinished()) break;
    }
    return cells;
}

} // namespace

TEST(CsvStream, CellsAndStates) {
    struct Case {
        const char* text;
        bool comments;
        Cells cells;
    };
    const Case cases[] = {
        {"1,2 ,\"a,b\"\r\n", true, {{"1", 2}, {"2", 2}, {"a,b", 4}, {"", 5}}},
        {"x, y \r\nz", true, {{"x", 1}, {"y", 1}, {"z", 1}, {"", 5}}},
        {"0x1A,0XFF,=", true, {{"0x1A", 3}, {"0XFF", 2}, {"=", 1}, {"", 5}}},
        {"a// note\r\nb", true, {{"a", 1}, {"b", 1}, {"", 5}}},
        {"// only a comment\r\nb", true, {{"b", 1}, {"", 5}}},
        {"a/* x */,b", true, {{"a", 1}, {"", 1}, {"b", 1}, {"", 5}}},
        {"a//b,c", false, {{"a//b", 1}, {"c", 1}, {"", 5}}},
        {"\"open,x\r\nb", true, {{"open,x", 4}, {"b", 1}, {"", 5}}},
        {"\"q\" tail,b", true, {{"q", 4}, {"b", 1}, {"", 5}}},
        {"", true, {{"", 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Read(c.text, c.comments), c.cells);
    }
}

TEST(CsvStream, Conversions) {
    struct Case {
        const char* text;
        int number;
        long long wide;
        float real;
    };
    // One text can give three results. "0x1A" is 26 as an int, but 0 as a 64-bit number. "=" is
    // -1, which the 64-bit conversion returns as 4294967295, the 32 bits of -1 read without a
    // sign. "99999999999" is held at the largest int, and "12abc" keeps its 12 except as a float.
    const Case cases[] = {
        {"0x1A", 26, 0, 26},         {"0x1a", 26, 0, 26}, {"0XFF", 0, 0, 255}, // strtod reads either case
        {"=", -1, 4294967295LL, -1}, {"", 0, 0, 0},       {"12abc", 12, 12, 0},
        {"-7", -7, -7, -7},          {"0x", 0, 0, 0},     {"99999999999", 2147483647, 99999999999LL, 1e11f},
        {"2.5", 2, 2, 2.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CCsvStream::GetIntWithStr(c.text), c.number);
        EXPECT_EQ(CCsvStream::GetInt64WithStr(c.text), c.wide);
        EXPECT_FLOAT_EQ(CCsvStream::GetFloatWithStr(c.text), c.real);
    }
    EXPECT_EQ(CCsvStream::GetHexWithStr("0xFF"), 255u);
    std::string text = "0x1A,=\r";
    CCsvStream stream(text.data(), false, 0);
    // Each call takes the next cell and converts it, so the calls must follow the order of the
    // text.
    EXPECT_EQ(stream.GetNumber(), 26);
    EXPECT_EQ(stream.GetNumber(), -1);
}

TEST(CsvStream, DefinesAndTheirLoops) {
    CDefine table;
    table.AddDefine("TEX_ID", "42");
    // Two names that stand for each other: the lookup has to stop, and the cell stays LOOP_A. For
    // TEX_ID the state describes the replacement, 2 for "42".
    table.AddDefine("LOOP_A", "LOOP_B");
    table.AddDefine("LOOP_B", "LOOP_A");
    plat::core::Log::clear();
    EXPECT_EQ(Read("TEX_ID,LOOP_A,MISSING_NAME", true, &table),
              (Cells{{"42", 2}, {"LOOP_A", 1}, {"MISSING_NAME", 1}, {"", 5}}));
    EXPECT_TRUE(plat::core::Log::contains("QUORINHALLS", "leads back to itself"));
    EXPECT_TRUE(plat::core::Log::contains("QUORINHALLS", "MISSING_NAME Define"));
}

TEST(CsvStream, LongCellsAreCutAtACharacter) {
    std::string hangul;
    for (int i = 0; i < 2000; ++i) hangul += "가";
    const Cells cells = Read(hangul + ",next");
    // The third cell is the end, so the cut-off rest was dropped and not read on as a cell.
    ASSERT_EQ(cells.size(), 3u);
    // The limit rounded down to whole characters of 3 bytes: 1365 of the 2000 fit, which is 4095
    // of 6000 bytes.
    EXPECT_EQ(cells[0].first.size(), 4095u / 3 * 3);
    EXPECT_EQ(cells[1].first, "next");
    const Cells quoted = Read("\"" + std::string(9000, 'q') + "\",next");
    ASSERT_EQ(quoted.size(), 3u);
    EXPECT_EQ(quoted[0].first.size(), 4095u);
    EXPECT_EQ(quoted[1].first, "next");
}

TEST(CsvStream, LinesHeadersAndLastFull) {
    umbtest::TempDir dir;
    dir.write("t.csv", "title line\r\npath/a.png,1,2,3,4\r\n  rest of it  \r\nb,5");
    CCsvStream stream(false, 1);
    ASSERT_TRUE(stream.Load(dir.file("t.csv").c_str(), true));
    EXPECT_EQ(stream.GetColumnCount(), 1); // the title line has one cell
    // Three line ends and the unended last line make 4.
    EXPECT_EQ(stream.m_nLineSize, 4);
    EXPECT_STREQ(stream.GetCell(true), "path/a.png"); // header skipped; column count 1 skips the rest
    // Takes the whole next line, trimmed, and leaves the stream at the line after it.
    EXPECT_STREQ(stream.GetLastFull(), "rest of it");
    EXPECT_STREQ(stream.GetCell(true), "b");
    EXPECT_FALSE(CCsvStream().Load(dir.file("missing.csv").c_str()));

    dir.write("n.csv", "3\r\na,b,c,d\r\n");
    // With true, the column count is the number written in the first line, 3, and not the count of
    // its cells.
    CCsvStream counted(true, 1);
    ASSERT_TRUE(counted.Load(dir.file("n.csv").c_str(), true));
    EXPECT_EQ(counted.GetColumnCount(), 3);
    EXPECT_STREQ(counted.SkipColum(3), "c");
    EXPECT_STREQ(counted.GetCell(true), ""); // "d" was skipped with the rest of its line
    EXPECT_TRUE(counted.IsFinished());
}

TEST(Csv, GridKeysAndContinuedNumbers) {
    std::string text = "id,name,name\r\n"
                       "10,a,x\r\n"
                       "##,b,y\r\n"
                       "##,c,z\r\n"
                       ",d,w\r\n"
                       "##,e,v";
    // "##" means the cell above plus one, so 10 is followed by 11 and 12. The header is row 0, and
    // the five line ends make six rows.
    CCsv csv(text.data(), false, 0, 0);
    ASSERT_TRUE(csv.Build());
    EXPECT_EQ(csv.GetRowCount(), 6);
    EXPECT_EQ(csv.GetColumnCount(), 3);
    struct Case {
        int row;
        const char* key;
        const char* expected;
    };
    const Case cases[] = {
        {1, "id", "10"},      {2, "id", "11"}, {3, "id", "12"},
        {4, "id", ""},        {5, "id", "1"}, // under an empty cell: 0 + 1
        {2, "name", "b"},                     // a repeated header reads its first column
        {3, "nothing", "12"},                 // no such header: column 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_STREQ(csv.GetCellWithLnKey(c.row, c.key), c.expected);
    }
    EXPECT_STREQ(csv.GetCellWithLnCol(1, 2), "x");
    EXPECT_STREQ(csv.GetCellWithLnCol(-1, 0), "");
    EXPECT_STREQ(csv.GetCellWithLnCol(1, 3), "");
    EXPECT_STREQ(csv.GetCellWithLnCol(99, 0), "");
}

TEST(Csv, FirstRowContinuationAndFiles) {
    std::string text = "##,a\r\n##,b\r\n";
    CCsv csv(text.data(), false, 0, 5); // a key row past the grid gives no keys
    ASSERT_TRUE(csv.Build());
    // Nothing stands above row 0, so counting starts from 0 and gives 1.
    EXPECT_STREQ(csv.GetCellWithLnCol(0, 0), "1");
    EXPECT_STREQ(csv.GetCellWithLnCol(1, 0), "2");
    EXPECT_EQ(csv.GetRowCount(), 3); // the final line end counts one empty line

    umbtest::TempDir dir;
    dir.write("g.csv", "path,x,y\r\nimg/a.png,1,2\r\nimg/b.png,3,4\r\n");
    CCsv file(false, 1, 0);
    ASSERT_TRUE(file.Load(dir.file("g.csv").c_str()));
    // Row 0 is still the header line here, so row 2 is the second picture.
    EXPECT_STREQ(file.GetCellWithLnKey(2, "y"), "4");
    EXPECT_TRUE(file.NextLine(1));
    EXPECT_FALSE(CCsv().Load(dir.file("missing.csv").c_str()));
}
