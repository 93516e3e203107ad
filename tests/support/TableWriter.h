#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "data/PropCtrl.h"
#include "data/PropItem.h"
#include "data/PropMover.h"

// Writers of the data-table files under configure/ for tests, benchmarks, fuzz seeds and the sample
// folder. Values are little-endian in the archive encoding; strings carry the archive's length prefix.
namespace umbtest {

constexpr int kLanguageColumns = 12;

class TableFileWriter {
public:
    void U8(uint8_t v) { Raw(&v, 1); }
    void Bool(bool v) { U8(v ? 1 : 0); }
    void U16(uint16_t v) { Raw(&v, 2); }
    void U32(uint32_t v) { Raw(&v, 4); }
    void I32(int32_t v) { Raw(&v, 4); }
    void F32(float v) { Raw(&v, 4); }
    void Str(const std::string& text);
    void Raw(const void* data, size_t n) { m_bytes.append(static_cast<const char*>(data), n); }
    void PatchU32(size_t at, uint32_t v) { m_bytes.replace(at, 4, reinterpret_cast<const char*>(&v), 4); }

    // A text column group: `text` in `column`, a different text in every other column.
    void LangStrings(const std::string& text, int column = 0);
    // A text-id column group: `id` in `column`, another id in every other column.
    void LangTextId(uint32_t id, int column = 0);

    size_t size() const { return m_bytes.size(); }
    const std::string& bytes() const { return m_bytes; }

private:
    std::string m_bytes;
};

// One language-sheet entry: column 0xFF is every language.
struct SheetEntry {
    uint32_t column = 0;
    uint32_t id = 0;
    std::string text;
};
void WriteSheet(TableFileWriter& out, const std::vector<SheetEntry>& sheet);

// Key -> text files (propclienttext.dat, questtellertext.dat, propassettext.dat).
struct ClientTextRecord {
    std::string key;
    std::string text;
    int column = 0;
};
std::string BuildClientTextFile(const std::vector<ClientTextRecord>& records);

// configure/text.dat.
struct TextRecord {
    int32_t id = 0;
    uint32_t colour = 0;
    std::array<bool, kLanguageColumns> broadcast{};
    std::string text;
    int column = 0;
};
std::string BuildTextFile(const std::vector<TextRecord>& records);

// configure/propscripttext.dat: the four sections in file order.
struct ScriptTextFile {
    struct Option {
        int32_t option;
        int32_t race;
        std::string name;
    };
    struct Named {
        int32_t key;
        std::string name;
    };
    struct Class {
        int32_t cls;
        std::string selectSpine;
        std::string uiSpine;
        std::string name;
    };
    std::vector<Option> options;
    std::vector<Named> grades;
    std::vector<Named> kinds;
    std::vector<Class> classes;
};
std::string BuildScriptTextFile(const ScriptTextFile& file);

// The text ids a record of an indexed file refers to (24-bit sheet ids; the name and description
// are cut to 16 bits by the reader).
struct RecordTextIds {
    uint32_t name = 0;
    uint32_t desc = 0;
    std::array<uint32_t, 8> sounds{};
    int column = 0; // the column the ids are written in
};

// Records: the fields of the record structs are written back in file order (prop.index is the id).
struct CtrlRecord {
    PropCtrl prop;
    RecordTextIds ids;
};
struct MoverRecord {
    PropMover prop;
    RecordTextIds ids;
};
struct ItemRecord {
    PropItem prop;
    RecordTextIds ids;
    uint32_t sound1 = 0, sound2 = 0, summary = 0, dropRoute = 0;
    float buffTime = 0.0f;  // the file holds it as a float
    uint32_t flagsHigh = 0; // the i32 whose low two bits are flags bits 7-8
};

// Indexed record files: sheet, u32 id-table size, u32 record count, offsets, [item: class skills],
// records in the order given. idTableSize 0 means one more than the largest id.
std::string BuildCtrlFile(const std::vector<SheetEntry>& sheet, const std::vector<CtrlRecord>& records,
                          uint32_t idTableSize = 0);
std::string BuildMoverFile(const std::vector<SheetEntry>& sheet, const std::vector<MoverRecord>& records,
                           uint32_t idTableSize = 0);
std::string BuildItemFile(const std::vector<SheetEntry>& sheet, const std::vector<ItemRecord>& records,
                          const std::vector<std::pair<uint8_t, uint16_t>>& classSkills = {}, uint32_t idTableSize = 0);
// The record bytes alone (head, own part, tail), as they lie in the file.
std::string BuildCtrlRecord(const CtrlRecord& record);
std::string BuildMoverRecord(const MoverRecord& record);
std::string BuildItemRecord(const ItemRecord& record);

// configure/propcontentsopen.dat. slots 0 means one more than the largest content index.
struct ContentsOpenRecord {
    uint8_t index = 0;
    bool available = true;
    uint32_t questCategory = 0, questIndex = 0;
    uint32_t openLevel = 0;
    std::array<uint32_t, kLanguageColumns> languageLevels{}; // 0: the open level stands
    uint32_t textId = 0;
    bool questActivity = false;
};
std::string BuildContentsOpenFile(const std::vector<ContentsOpenRecord>& records, uint32_t slots = 0);

// configure/propfiltering.dat: kind 1 a chat word, 2 a name word (any other kind is written as its kind
// word alone), one word per language column (empty adds nothing).
struct FilteringRecord {
    int32_t kind = 1;
    std::array<std::string, kLanguageColumns> words{};
};
std::string BuildFilteringFile(const std::vector<FilteringRecord>& records);
// A small table. Chat words: "bad" and "돈" (Korean), "bad" (English, written "Bad"), "ばか"
// (Japanese). Name words: "gm" (Korean, written "GM", English and Japanese), "운영자" (Korean),
// "admin" (English).
std::vector<FilteringRecord> SmallForbiddenWords();

// configure/gameconfig.dat, the 45 bytes in file order.
struct GameConfigRecord {
    std::array<int32_t, 8> values{50, 10, 10, 17, 20, 0, 2, 5};
    int32_t coinItem1 = 30, coinItem2 = 18;
    uint8_t byteValue = 0, soulChargeMax = 0;
    uint16_t rageGaugeMax = 999;
    uint8_t raceSkillRatio = 100;
};
std::string BuildGameConfigFile(const GameConfigRecord& record = {});

// A whole configure/ folder: every registered table and the files the open reads besides them
// (propbattlematch.dat, world.dat). With all counts 0 every table is valid and empty. Larger counts
// make a synthetic data set: names and descriptions in all 12 columns, sound files, and that many
// records in each feature table.
struct DataSetSize {
    int ctrlRecords = 0;
    int moverRecords = 0;
    int itemRecords = 0;
    int clientTexts = 0;
    int texts = 0;
    int featureRecords = 0;             // records of each feature table (support/FeatureTableWriter.h)
    bool questArea = false;             // a few records in quest.dat and the other quest-area tables
    int itemTableRows = 0;              // the item tables (support/ItemTableWriter.h): 0 valid and empty
    std::vector<ItemRecord> extraItems; // further item records after the numbered ones (buffs, skills)
    // Names of the numbered items from item 1 on, the same in every language; items past the list
    // keep their numbered names ("item name 0 / 0").
    std::vector<std::string> itemNames;
    // Names for the further records, in every language: the n-th (from 0) under sheet id
    // 2 * itemRecords + 1 + 2n, for an extra record to name itself by (its ids.name).
    std::vector<std::string> moreItemNames;
    // Descriptions for the further records likewise: the n-th under sheet id 2 * itemRecords + 2 + 2n
    // (an extra record's ids.desc).
    std::vector<std::string> moreItemDescs;
    // The numbered items' handling type: a dropped item can be touched on the ground only when its
    // record's handling type is not 0.
    int itemHandlingType = 0;
};
// File name under the root ("configure/propctrl.dat") -> bytes.
std::map<std::string, std::string> BuildConfigureFiles(const DataSetSize& size = {});
// Writes the files under root, creating folders; false when one cannot be written.
bool WriteConfigureFolder(const std::string& root, const std::map<std::string, std::string>& files);

} // namespace umbtest
