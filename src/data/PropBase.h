#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/Ar.h"
#include "core/Singleton.h"

class CFileIO;
class CResFile;

// A game-data table: a singleton that owns one record file under configure/ and turns it into records.
//
// Table files are plain little-endian value sequences in the archive encoding (core/Ar.h): no magic,
// version or checksum. Records follow each other field by field; a list is preceded by its count.
// Most tables start with the head
//   u32 id-table size (one more than the largest id)
//   u32 record count
// Every localisable value is stored once per language column, 12 in a row, and only the configured
// column (CConfig::GetLanguage) is kept; see CPropLanguage.
//
// Load() reads the whole file into memory and hands an archive over it to Load(CAr&), then runs
// Init(). The archive is unarmed, so a reader never runs past the bytes; a file that ends before its
// content is refused whole: the table is cleared and counts as not loaded (logged).
// Readers never trust a count: a loop or an allocation is bounded by the bytes that remain
// (BoundedCount, RemainingBytes).
class CPropBase {
public:
    CPropBase() = default;
    virtual ~CPropBase() = default;
    CPropBase(const CPropBase&) = delete;
    CPropBase& operator=(const CPropBase&) = delete;

    // True when the file was opened and read whole; false when it could not be opened (the table keeps
    // what it held) or its bytes end before its content (refused: the table is cleared, in one log
    // line).
    virtual bool Load();
    // Run after the records are read.
    virtual void Init() {}
    // Reads the records from a loading archive. The base reads nothing.
    virtual void Load(CAr& ar);
    // Drops every record; the base has none.
    virtual void Clear() {}
    // The number of records the table holds, for the loading report.
    virtual int GetRecordCount() const { return 0; }

    void SetFileName(std::string name) { m_strFileName = std::move(name); }
    const std::string& GetFileName() const { return m_strFileName; }

private:
    std::string m_strFileName; // relative to the resource root ("configure/propctrl.dat")
};

// A table file read whole into memory (CResFile: the packs, else the loose file).
struct TableBytes {
    std::unique_ptr<unsigned char[]> data;
    unsigned size = 0;
    unsigned char empty = 0;
    unsigned char* begin() { return data ? data.get() : &empty; }
};
// Reads the file at MakePath(relative); false (logged) when it cannot be opened or no memory is left.
bool ReadTableFile(const std::string& relative, TableBytes& bytes);
// ReadTableFile's first half, for a reader that takes the bytes in pieces: the file opened, `length`
// its opened length and `bytes.data` room for it (null for an empty file), nothing read yet.
bool OpenTableFile(const std::string& relative, CResFile& file, TableBytes& bytes, unsigned& length);
// Runs read(ar) over an unarmed loading archive of the bytes: from the first value the bytes cut (and
// past their end) every value reads as zero and every string as empty. False (logged with the name,
// and as a table refused with `refused`) when the data end before the reader is done.
bool ReadTable(TableBytes& bytes, const std::string& name, const std::function<void(CAr&)>& read, bool refused = false);

// Bytes between an archive's position and its end (inline: readers ask it of every record).
inline unsigned RemainingBytes(const CAr& ar) {
    const unsigned offset = ar.GetOffset();
    return offset < ar.GetLength() ? ar.GetLength() - offset : 0;
}
// Bytes between a file's position and its end; the position is kept.
long RemainingBytes(CFileIO& file);
// A record count read from a file, cut to the number of records of at least `minRecordSize` bytes that
// the remaining bytes reach into (a last record cut short counts; logged with the table name when the
// count is cut).
unsigned BoundedCount(unsigned long count, unsigned long long remaining, unsigned minRecordSize, const char* what);
// The same for a count read from an archive.
unsigned BoundedCount(CAr& ar, unsigned long count, unsigned minRecordSize, const char* what);

// The language sheet of a table, and the readers of language column groups.
//
// Column groups: a localisable value is 12 consecutive values, one per column 0..11; the configured
// column is kept, the other eleven are skipped without being stored. A configured index outside 0..11
// keeps "" (strings) or 0 (text ids), and all 12 values are still consumed.
//
// Sheet (tables with one store it before their head):
//   u32 entry count
//   per entry: u32 key (bits 24..31 language column, bits 0..23 text id), string text
// An entry is kept when its column is the configured one (ReadTextWithFile: also column 0xFF, every
// language); when two kept entries share a text id the first stays.
class CPropLanguage {
public:
    static constexpr int kLanguageColumns = 12;

    static std::string ReadLangString(CAr& ar);
    static std::string ReadLangStringWithFile(CFileIO& file);
    static std::wstring ReadLangStringW(CAr& ar);
    // The kept value with its top 8 bits cleared.
    static int ReadLangTextId(CAr& ar);
    static int ReadLangTextIdWithFile(CFileIO& file);
    // Reads 12 bools; the flag of column 0, replaced by that of the configured column.
    static bool ReadLangBoolDefaultFirst(CAr& ar);
    // CAr::GetString, faster for the plain texts most tables hold.
    static std::string ReadString(CAr& ar);
    // ReadString and ReadLangString without a copy: a view of the archive's bytes where they hold the
    // text as it stands, else of `scratch`, which then holds it. Valid while both stay as they are.
    static std::string_view ReadStringView(CAr& ar, std::string& scratch);
    static std::string_view ReadLangStringView(CAr& ar, std::string& scratch);
    // ReadStringView then ReadLangStringView in one step, for the key-and-texts records of the text
    // tables, when the key and the twelve texts are short and lie whole in the archive, and the key and
    // the kept text are taken as they stand: views of the archive's bytes, and `plain` when the text is
    // ASCII without a zero byte. Otherwise false, and nothing is read. `language`: ConfiguredColumn.
    static bool TakeKeyAndLangText(CAr& ar, int language, std::string_view& key, std::string_view& text, bool& plain);
    // The configured language column.
    static int ConfiguredColumn();
    // Steps over one string without storing it; false when its length runs past the data.
    static bool SkipString(CAr& ar);
    static bool SkipString(CFileIO& file);
    // The argument equals the configured index; 1 and 6 count as the same language.
    static bool IsSameLanguage(int language);

    void ReadText(CAr& ar);
    void ReadTextWithFile(CFileIO& file);
    // The sheet's text of the id, "" when the sheet lacks it.
    std::string GetTextAt(int id) const;
    // The text of the id inside the sheet, null without one; valid until the sheet is read or cleared.
    const char* FindText(int id, size_t& length) const;
    int GetTextCount() const { return static_cast<int>(m_sheet.refs.size()); }
    void ClearText() { m_sheet = TextSheet(); }

    // The kept texts: their bytes back to back in one buffer, so that reading a sheet of many short
    // texts costs no allocation per text, and one reference per id, sorted by id. The buffer keeps
    // kSlack bytes of room past its end, so that a text can be copied sixteen bytes at a time.
    struct TextSheet {
        struct Ref {
            int id;
            uint32_t offset;
            uint32_t length;
        };
        static constexpr size_t kSlack = 16;
        std::vector<Ref> refs;

        void Add(int id, const char* text, size_t length);
        // Room for `length` more bytes of texts and the slack: false (logged) when no memory is left.
        bool Room(size_t length) { return m_nCapacity - m_nSize >= length + kSlack || Grow(length); }
        // The place of the next text's bytes, and the step past a text written there (Room first).
        char* End() { return m_pBytes.get() + m_nSize; }
        void Append(int id, size_t length) {
            refs.push_back({id, static_cast<uint32_t>(m_nSize), static_cast<uint32_t>(length)});
            m_nSize += length;
        }
        // Sorts by id; of the references that share an id the earliest added stays.
        void Finish();
        const Ref* Find(int id) const;
        std::string_view Text(const Ref& ref) const { return {m_pBytes.get() + ref.offset, ref.length}; }

    private:
        bool Grow(size_t length);

        std::unique_ptr<char[]> m_pBytes;
        size_t m_nSize = 0;
        size_t m_nCapacity = 0;
    };

private:
    TextSheet m_sheet;
};

// The singleton convention of the tables: GetInstance makes the instance on first use (non-throwing),
// keeps it in m_pInstance and in the global <Class>Instance, and registers DestroyInstance with the
// teardown registry; DestroyInstance clears both and deletes it; ClearInstance only clears them
// (core/Singleton.h).
#define DECLARE_PROP_INSTANCE(Class)                                                                                   \
public:                                                                                                                \
    static Class* GetInstance();                                                                                       \
    static void DestroyInstance();                                                                                     \
    static void ClearInstance();                                                                                       \
    static Class* m_pInstance;

#define DECLARE_PROP_GLOBAL(Class) extern Class* Class##Instance;

#define IMPLEMENT_PROP_INSTANCE(Class) IMPLEMENT_SINGLETON_WITH_GLOBAL(Class)
