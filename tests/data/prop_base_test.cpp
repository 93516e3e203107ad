#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/Ar.h"
#include "core/FileIO.h"
#include "core/Utf8.h"
#include "data/PropBase.h"
#include "data/PropManager.h"
#include "data_fixture.h"
#include "platform/core/log.h"
#include "support/TableWriter.h"

namespace {

using umbtest::TableFileWriter;

CAr Loading(const std::string& bytes) {
    return CAr(const_cast<char*>(bytes.data()), static_cast<unsigned>(bytes.size()), 1);
}

// A table that counts its loads and reads one u32 per record after a u32 count.
class CountingTable : public CPropBase {
public:
    void Load(CAr& ar) override {
        const unsigned count = BoundedCount(ar, ar.GetUnsigned(), 4, "counting");
        for (unsigned i = 0; i < count; ++i) values.push_back(ar.GetUnsigned());
    }
    void Clear() override { values.clear(); }
    bool Load() override {
        ++loads;
        return CPropBase::Load();
    }
    std::vector<unsigned> values;
    int loads = 0;
};

class LanguageColumns : public DataTest {
protected:
    // A sheet followed by the marker 0xC0FFEE, read from an archive of its bytes and from a file of
    // them: each reader stops at the marker.
    void ReadBothWays(const std::string& bytes, CPropLanguage& fromArchive, CPropLanguage& fromFile) {
        CAr ar = Loading(bytes);
        fromArchive.ReadText(ar);
        EXPECT_EQ(ar.GetUnsigned(), 0xC0FFEEu);
        Write("sheet.bin", bytes);
        CFileIO file(m_dir.file("sheet.bin").c_str(), "rb");
        fromFile.ReadTextWithFile(file);
        EXPECT_EQ(file.GetUnsigned(), 0xC0FFEEu);
    }
};

TEST_F(LanguageColumns, KeepOnlyTheConfiguredColumnAndAlwaysConsumeTwelve) {
    struct Case {
        int language;
        std::string text;
        int id;
    };
    const Case cases[] = {{0, "c0", 100}, {5, "c5", 105}, {11, "c11", 111}, {12, "", 0}, {-1, "", 0}};
    // Columns at the archive's end, and with a record's worth of bytes after them (read in one step).
    for (size_t after : {size_t{0}, size_t{4096}}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.language << ", " << after << " bytes after");
            SetLanguage(c.language);
            TableFileWriter out;
            for (int column = 0; column < 12; ++column) out.Str("c" + std::to_string(column));
            for (int column = 0; column < 12; ++column) out.U32(0x7F000000u | (100 + column)); // top bits cut
            // The flags: the first column's stands for a language without one.
            for (int column = 0; column < 12; ++column) out.Bool(column == 0 || column == 5);
            out.U32(0xC0FFEE);
            for (size_t i = 0; i < after; ++i) out.U8(0x20);
            CAr ar = Loading(out.bytes());
            EXPECT_EQ(CPropLanguage::ReadLangString(ar), c.text);
            EXPECT_EQ(CPropLanguage::ReadLangTextId(ar), c.id);
            EXPECT_EQ(CPropLanguage::ReadLangBoolDefaultFirst(ar),
                      c.language == 0 || c.language == 5 || c.language < 0 || c.language >= 12);
            EXPECT_EQ(ar.GetUnsigned(), 0xC0FFEEu);
        }
    }
}

// A long text (a prefix beyond one byte) or one with characters labels drop, before, at or after the
// configured column, with room behind the group: the kept text is the configured one and all twelve
// are consumed.
TEST_F(LanguageColumns, LongAndUncleanColumnsInAGroupWithRoomBehind) {
    constexpr int kLanguage = 5;
    const std::string longText(300, 'L');
    const std::string emoji = "\xF0\x9F\x98\x80";
    struct Case {
        int column;       // the column that differs
        std::string text; // its text
        std::string kept; // what the configured column reads as
    };
    const Case cases[] = {
        {2, longText, "c5"},    {kLanguage, longText, longText},      {11, longText, "c5"},
        {0, "a" + emoji, "c5"}, {kLanguage, "k" + emoji + "t", "kt"}, {11, emoji, "c5"},
    };
    SetLanguage(kLanguage);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "column " << c.column << ": " << c.text.size() << " bytes");
        TableFileWriter out;
        for (int column = 0; column < 12; ++column) out.Str(column == c.column ? c.text : "c" + std::to_string(column));
        out.U32(0xC0FFEE);
        for (size_t i = 0; i < 4096; ++i) out.U8(0x20);
        CAr ar = Loading(out.bytes());
        EXPECT_EQ(CPropLanguage::ReadLangString(ar), c.kept);
        EXPECT_EQ(ar.GetUnsigned(), 0xC0FFEEu);
    }
}

TEST_F(LanguageColumns, FileReadersMatchTheArchiveReaders) {
    SetLanguage(3);
    TableFileWriter out;
    out.LangStrings("three", 3);
    out.LangTextId(77, 3);
    out.U32(0xC0FFEE);
    Write("f.bin", out.bytes());
    CFileIO file(m_dir.file("f.bin").c_str(), "rb");
    EXPECT_EQ(CPropLanguage::ReadLangStringWithFile(file), "three");
    EXPECT_EQ(CPropLanguage::ReadLangTextIdWithFile(file), 77);
    EXPECT_EQ(file.GetUnsigned(), 0xC0FFEEu);
}

TEST_F(LanguageColumns, SheetKeepsTheColumnTheFirstOfAnIdAndEveryLanguageOnlyFromFiles) {
    SetLanguage(2);
    TableFileWriter out;
    umbtest::WriteSheet(
        out, {{2, 1, "first"}, {2, 1, "second"}, {3, 2, "other column"}, {0xFF, 3, "every"}, {2, 0x123456, "wide id"}});
    out.U32(0xC0FFEE);

    CPropLanguage fromArchive;
    CAr ar = Loading(out.bytes());
    fromArchive.ReadText(ar);
    EXPECT_EQ(ar.GetUnsigned(), 0xC0FFEEu);
    EXPECT_EQ(fromArchive.GetTextAt(1), "first");
    EXPECT_EQ(fromArchive.GetTextAt(2), "");
    EXPECT_EQ(fromArchive.GetTextAt(3), "");
    EXPECT_EQ(fromArchive.GetTextAt(0x123456), "wide id");
    EXPECT_EQ(fromArchive.GetTextAt(99), "");

    Write("sheet.bin", out.bytes());
    CFileIO file(m_dir.file("sheet.bin").c_str(), "rb");
    CPropLanguage fromFile;
    fromFile.ReadTextWithFile(file);
    EXPECT_EQ(file.GetUnsigned(), 0xC0FFEEu); // the file is left right after the sheet
    EXPECT_EQ(fromFile.GetTextAt(1), "first");
    EXPECT_EQ(fromFile.GetTextAt(3), "every");
}

TEST_F(LanguageColumns, SheetOutOfIdOrderWithLongTextsAcrossTheFileWindow) {
    // Ids out of order with repeats, texts past the one-byte length prefix, and enough entries that
    // the file is read in several windows: archive and file give the same texts, the first of an id.
    constexpr uint32_t kIds = 30000;
    std::vector<umbtest::SheetEntry> sheet;
    const std::string longText(300, 'L');
    for (uint32_t i = 0; i < kIds; ++i) {
        const uint32_t id = (i * 7919) % kIds + 1; // every id once, in a scrambled order
        sheet.push_back({0, id, "text " + std::to_string(id) + (id % 500 == 0 ? longText : "")});
        sheet.push_back({1, id, "other column " + std::to_string(id)});
    }
    sheet.push_back({0, 10, "a later text for id 10"});
    sheet.push_back({0, 1500, "a later text for id 1500"});
    TableFileWriter out;
    umbtest::WriteSheet(out, sheet);
    out.U32(0xC0FFEE);
    ASSERT_GT(out.size(), 3u * 256 * 1024); // the file window's size

    CPropLanguage fromArchive;
    CPropLanguage fromFile;
    ReadBothWays(out.bytes(), fromArchive, fromFile);

    for (const CPropLanguage* read : {&fromArchive, &fromFile}) {
        EXPECT_EQ(read->GetTextCount(), static_cast<int>(kIds));
        for (uint32_t id : {1u, 10u, 500u, 1500u, kIds - 1, kIds}) {
            SCOPED_TRACE(id);
            EXPECT_EQ(read->GetTextAt(static_cast<int>(id)),
                      "text " + std::to_string(id) + (id % 500 == 0 ? longText : ""));
        }
        EXPECT_EQ(read->GetTextAt(static_cast<int>(kIds) + 1), "");
    }
}

// A text as labels keep it: four-byte characters dropped.
std::string WithoutEmoji(std::string text) {
    for (size_t at = 0; (at = text.find("\xF0\x9F\x98\x80")) != std::string::npos;) text.erase(at, 4);
    return text;
}

// Large sheets of several shapes read as a walk entry by entry would read them: the kept column (and, from
// files, every-language entries), the first text of an id, cleaned as labels keep texts, and the place
// right after the sheet.
TEST_F(LanguageColumns, LargeSheetsReadAsAnEntryByEntryWalk) {
    constexpr uint32_t kLanguage = 3;
    struct Shape {
        const char* name;
        std::function<umbtest::SheetEntry(uint32_t)> entry;
        uint32_t entries;
    };
    // Texts of column bytes and short lengths, so that places inside texts look like entry starts.
    auto lookalike = [](uint32_t i) {
        std::string text;
        for (uint32_t k = 0; k < 4 + i % 9; ++k) text += static_cast<char>(1 + (i + k) % 11);
        return text;
    };
    const Shape shapes[] = {
        {"a name and a description per column",
         [](uint32_t i) {
             const uint32_t record = i / 24, column = i / 2 % 12;
             return umbtest::SheetEntry{column, 2 * record + i % 2 + 1,
                                        (i % 2 ? "description of record " : "name ") + std::to_string(record) + " / " +
                                            std::to_string(column)};
         },
         120000},
        {"texts that look like entries",
         [&](uint32_t i) {
             return umbtest::SheetEntry{i % 12, i / 12 + 1, lookalike(i)};
         },
         120000},
        {"long texts among short ones",
         [](uint32_t i) {
             return umbtest::SheetEntry{i % 12, i / 12 + 1,
                                        std::string(i % 97 == 0 ? 300 : 10 + i % 40, static_cast<char>('a' + i % 26))};
         },
         60000},
        {"every language with repeated ids",
         [](uint32_t i) {
             return umbtest::SheetEntry{i % 5 == 0 ? kLanguage : 0xFFu, i % 7000 + 1, "text " + std::to_string(i)};
         },
         60000},
        {"characters that labels drop, at the start, inside and at the end of texts",
         [](uint32_t i) {
             const std::string emoji = "\xF0\x9F\x98\x80";
             const std::string text = "word " + std::to_string(i) + std::string(i % 23, '-');
             const uint32_t at = i / 12 % 3 == 0 ? 0u : i / 12 % 3 == 1 ? 3u : static_cast<uint32_t>(text.size());
             return umbtest::SheetEntry{i % 12, i / 12 + 1,
                                        i / 12 % 2 ? text : text.substr(0, at) + emoji + text.substr(at)};
         },
         60000},
        {"mixed lengths in scrambled id order",
         [&](uint32_t i) {
             const uint32_t id = (i * 7919) % 50000 + 1;
             return umbtest::SheetEntry{(i * 5) % 13 == 12 ? 0xFFu : (i * 5) % 13, id,
                                        i % 3 ? lookalike(i) : "text " + std::to_string(id)};
         },
         100000},
    };
    SetLanguage(static_cast<int>(kLanguage));
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        std::vector<umbtest::SheetEntry> sheet;
        for (uint32_t i = 0; i < shape.entries; ++i) sheet.push_back(shape.entry(i));
        // The count stops short of the entries written: the rest follow it like more of the sheet and
        // must not be read. Counts a few hundred entries apart end the sheet at places across a walk.
        for (size_t counted = sheet.size() / 2; counted < sheet.size() / 2 + 3000; counted += 409) {
            SCOPED_TRACE(counted);
            TableFileWriter out;
            umbtest::WriteSheet(out, sheet);
            out.PatchU32(0, static_cast<uint32_t>(counted));
            const uint32_t firstUncounted = (sheet[counted].column << 24) | sheet[counted].id;

            CPropLanguage fromArchive;
            CAr ar = Loading(out.bytes());
            fromArchive.ReadText(ar);
            EXPECT_EQ(ar.GetUnsigned(), firstUncounted);
            Write("sheet.bin", out.bytes());
            CFileIO file(m_dir.file("sheet.bin").c_str(), "rb");
            CPropLanguage fromFile;
            fromFile.ReadTextWithFile(file);
            EXPECT_EQ(file.GetUnsigned(), firstUncounted);

            for (bool everyLanguage : {false, true}) {
                SCOPED_TRACE(everyLanguage ? "file" : "archive");
                const CPropLanguage& read = everyLanguage ? fromFile : fromArchive;
                std::map<uint32_t, std::string> expected;
                for (size_t i = 0; i < counted; ++i)
                    if (sheet[i].column == kLanguage || (everyLanguage && sheet[i].column == 0xFF))
                        expected.emplace(sheet[i].id, WithoutEmoji(sheet[i].text));
                EXPECT_EQ(read.GetTextCount(), static_cast<int>(expected.size()));
                size_t wrong = 0;
                for (const auto& [id, text] : expected)
                    if (read.GetTextAt(static_cast<int>(id)) != text && ++wrong <= 3)
                        ADD_FAILURE() << "id " << id << ": \"" << read.GetTextAt(static_cast<int>(id)) << "\"";
                EXPECT_EQ(wrong, 0u);
            }
        }
    }
}

// A byte labels refuse at every place of texts up to three sixteen-byte steps long, in a sheet long
// enough to be walked: each such text is kept as the cleaning makes it, every plain one as it stands.
TEST_F(LanguageColumns, RefusedByteAtEachPlaceOfAKeptText) {
    constexpr uint32_t kLanguage = 2;
    struct Refused {
        const char* what;
        char byte;
    };
    const Refused refused[] = {{"a NUL", '\0'}, {"a four-byte lead", '\xF0'}, {"the highest byte", '\xFF'}};
    std::vector<umbtest::SheetEntry> sheet;
    std::map<uint32_t, std::string> expected;
    uint32_t id = 1;
    auto add = [&](const std::string& text) {
        for (uint32_t column = 0; column < CPropLanguage::kLanguageColumns; ++column)
            sheet.push_back({column, id, column == kLanguage ? text : "other " + std::to_string(id)});
        std::string clean;
        FixIlligalUTF8(text.data(), text.size(), clean);
        expected.emplace(id++, clean);
    };
    for (int round = 0; round < 2; ++round) // enough entries for several walks
        for (size_t length = 1; length <= 48; ++length) {
            std::string plain;
            for (size_t k = 0; k < length; ++k) plain += static_cast<char>('a' + (k + length) % 26);
            add(plain);
            for (const Refused& r : refused)
                for (size_t at = 0; at < length; ++at) {
                    std::string text = plain;
                    text[at] = r.byte;
                    add(text);
                }
        }
    TableFileWriter out;
    umbtest::WriteSheet(out, sheet);
    out.U32(0xC0FFEE);
    SetLanguage(static_cast<int>(kLanguage));

    CPropLanguage fromArchive;
    CPropLanguage fromFile;
    ReadBothWays(out.bytes(), fromArchive, fromFile);
    for (const CPropLanguage* read : {&fromArchive, &fromFile}) {
        SCOPED_TRACE(read == &fromFile ? "file" : "archive");
        EXPECT_EQ(read->GetTextCount(), static_cast<int>(expected.size()));
        size_t wrong = 0;
        for (const auto& [key, text] : expected)
            if (read->GetTextAt(static_cast<int>(key)) != text && ++wrong <= 3)
                ADD_FAILURE() << "id " << key << ": \"" << read->GetTextAt(static_cast<int>(key)) << "\"";
        EXPECT_EQ(wrong, 0u);
    }
}

TEST_F(LanguageColumns, SheetCountPastTheDataStopsAtTheEnd) {
    TableFileWriter out;
    out.U32(0xFFFFFFFF); // claims four billion entries
    out.U32(1);
    out.Str("only");
    for (bool fromFile : {false, true}) {
        SCOPED_TRACE(fromFile);
        CPropLanguage sheet;
        if (fromFile) {
            Write("s.bin", out.bytes());
            CFileIO file(m_dir.file("s.bin").c_str(), "rb");
            sheet.ReadTextWithFile(file);
        } else {
            CAr ar = Loading(out.bytes());
            sheet.ReadText(ar);
        }
        EXPECT_EQ(sheet.GetTextCount(), 1);
        EXPECT_EQ(sheet.GetTextAt(1), "only");
    }
}

using Registry = DataTest;

TEST_F(Registry, RefusesNullAndDuplicateNamesAndLoadsInOrderPastFailures) {
    CPropManager* manager = CPropManager::GetInstance();
    CountingTable missing, present, duplicate;
    EXPECT_FALSE(manager->Add("configure/x.dat", nullptr));
    EXPECT_TRUE(manager->Add("configure/missing.dat", &missing));
    EXPECT_TRUE(manager->Add("configure/present.dat", &present));
    EXPECT_FALSE(manager->Add("configure/present.dat", &duplicate));
    EXPECT_EQ(duplicate.GetFileName(), "");
    EXPECT_EQ(present.GetFileName(), "configure/present.dat");

    TableFileWriter out;
    out.U32(2);
    out.U32(7);
    out.U32(9);
    Write("configure/present.dat", out.bytes());
    manager->Load();
    EXPECT_EQ(missing.loads, 1);
    EXPECT_EQ(present.values, (std::vector<unsigned>{7, 9}));
    EXPECT_EQ(duplicate.loads, 0);
    ASSERT_EQ(manager->GetCount(), 2);
    EXPECT_FALSE(manager->GetEntries()[0].loaded);
    EXPECT_TRUE(manager->GetEntries()[1].loaded);
}

TEST_F(Registry, EmptyAndShortFilesAreRefusedAndTheNextTableStillLoads) {
    CountingTable empty, broken, after;
    empty.SetFileName("configure/empty.dat");
    broken.SetFileName("configure/broken.dat");
    after.SetFileName("configure/after.dat");
    Write("configure/empty.dat", "");
    TableFileWriter claims; // three records claimed, one and a half present
    claims.U32(3);
    claims.U32(5);
    claims.U16(1);
    Write("configure/broken.dat", claims.bytes());
    TableFileWriter good;
    good.U32(1);
    good.U32(4);
    Write("configure/after.dat", good.bytes());

    EXPECT_FALSE(empty.Load()) << "no head: not loaded";
    EXPECT_TRUE(empty.values.empty());
    EXPECT_FALSE(broken.Load());
    EXPECT_TRUE(broken.values.empty()) << "not even the whole record before the cut";
    EXPECT_TRUE(
        plat::core::Log::contains("QUORINHALLS", "broken.dat: the file ends (10 bytes) before its content; refused"));
    EXPECT_TRUE(after.Load());
    EXPECT_EQ(after.values, std::vector<unsigned>{4});
}

TEST_F(Registry, MissingFileKeepsWhatTheTableHeld) {
    CountingTable table;
    table.values = {5};
    table.SetFileName("configure/none.dat");
    EXPECT_FALSE(table.Load());
    EXPECT_EQ(table.values, std::vector<unsigned>{5});
}

} // namespace
