#include "data/PropBase.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "app/Config.h"
#include "core/Ar.h"
#include "core/ArException.h"
#include "core/LogText.h"
#include "core/StringLength.h"
#include "core/Utf8.h"
#include "resource/ResFile.h"
#include "resource/ResourcePath.h"

namespace {

constexpr unsigned kAllLanguages = 0xFF;
// A sheet entry is at least its key and a one-byte string prefix.
constexpr unsigned kMinSheetEntry = 5;

int ConfiguredLanguage() {
    CConfig* config = CConfig::GetInstance();
    return config ? config->GetLanguage() : 0;
}

// Most table texts hold no NUL and no character of four bytes or more: those are copied as they are;
// the others go through the archive's own cleaning (FixIlligalUTF8), which drops such characters.
bool IsPlainText(const unsigned char* text, size_t length) {
    unsigned char any = 0;
    bool nul = false;
    for (size_t i = 0; i < length; ++i) {
        any |= static_cast<unsigned char>(text[i] & 0xF0) == 0xF0 ? 1 : 0;
        nul |= text[i] == 0;
    }
    return any == 0 && !nul;
}

// CAr::GetString, with plain texts copied straight from the buffer.
std::string TakeString(CAr& ar) {
    const unsigned start = ar.GetOffset();
    int width = 1;
    const unsigned long long length = ar.ReadStringLength(width);
    if (width == 1 && length <= RemainingBytes(ar) &&
        IsPlainText(ar.GetCurBuffer(), static_cast<size_t>(length))) {
        std::string text(reinterpret_cast<const char*>(ar.GetCurBuffer()), static_cast<size_t>(length));
        ar.SetOffset(ar.GetOffset() + static_cast<unsigned>(length));
        return text;
    }
    ar.SetOffset(start);
    return ar.GetString();
}

// A sheet entry whose key, one-byte length and text lie whole in `bytes` (`available` of them): its
// key and text, and the bytes it takes; 0 when it does not lie whole there.
size_t ContiguousEntry(const unsigned char* bytes, size_t available, unsigned& key,
                       const unsigned char*& text, size_t& length) {
    if (!bytes || available < 5 || bytes[4] == 0xFF) return 0;
    length = bytes[4];
    if (available < 5 + length) return 0;
    std::memcpy(&key, bytes, 4);
    text = bytes + 5;
    return 5 + length;
}

std::string CleanText(const unsigned char* text, size_t length) {
    if (IsPlainText(text, length)) return std::string(reinterpret_cast<const char*>(text), length);
    std::string out;
    FixIlligalUTF8(reinterpret_cast<const char*>(text), length, out);
    return out;
}

// Sequential reads over an open file through a 64 KiB window, so that a sheet of many short strings
// costs a few large reads instead of several small ones per entry. On destruction the file is left at
// the position after the last value taken.
class CFileWindow {
public:
    explicit CFileWindow(CFileIO& file) : m_file(file), m_buffer(kWindow) {
        m_nPos = file.Tell();
        if (m_nPos < 0) m_nPos = 0;
        const int length = file.GetLength(); // moves the file to its start
        m_nLength = length > m_nPos ? length : m_nPos;
        m_file.Seek(m_nPos, 0);
        m_nFilePos = m_nPos;
    }
    ~CFileWindow() { m_file.Seek(m_nPos, 0); }

    long long Remaining() const { return m_nLength - m_nPos; }

    // Copies n bytes; false (nothing taken) when fewer remain.
    bool Take(void* out, size_t n) {
        if (static_cast<long long>(n) > Remaining()) return false;
        if (n <= kWindow && Ensure(n)) {
            std::memcpy(out, m_buffer.data() + m_nCur, n);
            m_nCur += n;
            m_nPos += static_cast<long long>(n);
            return true;
        }
        unsigned char* dst = static_cast<unsigned char*>(out);
        while (n > 0) {
            if (m_nCur == m_nFill && !Refill()) return false;
            const size_t piece = std::min(n, m_nFill - m_nCur);
            std::memcpy(dst, m_buffer.data() + m_nCur, piece);
            m_nCur += piece;
            m_nPos += static_cast<long long>(piece);
            dst += piece;
            n -= piece;
        }
        return true;
    }
    bool Skip(unsigned long long n) {
        if (static_cast<long long>(n) > Remaining()) return false;
        const size_t buffered = m_nFill - m_nCur;
        if (n <= buffered) {
            m_nCur += static_cast<size_t>(n);
        } else {
            m_nCur = m_nFill = 0;
            m_nFilePos = m_nPos + static_cast<long long>(n);
            m_file.Seek(static_cast<long>(m_nFilePos), 0);
        }
        m_nPos += static_cast<long long>(n);
        return true;
    }
    template <class T> T Get() {
        T value{};
        if (m_nFill - m_nCur >= sizeof value) { // the common case: the value lies in the window
            std::memcpy(&value, m_buffer.data() + m_nCur, sizeof value);
            m_nCur += sizeof value;
            m_nPos += static_cast<long long>(sizeof value);
            return value;
        }
        Take(&value, sizeof value);
        return value;
    }
    // The next n bytes when the window holds them (nothing is read from the file), else null.
    const unsigned char* Contiguous(size_t n) const {
        return m_nFill - m_nCur >= n ? m_buffer.data() + m_nCur : nullptr;
    }
    void Advance(size_t n) {
        m_nCur += n;
        m_nPos += static_cast<long long>(n);
    }
    unsigned char GetByte() { return Get<unsigned char>(); }
    unsigned short GetWord() { return Get<unsigned short>(); }
    unsigned GetDWord() { return Get<unsigned>(); }
    unsigned long long GetUInt64() { return Get<unsigned long long>(); }

private:
    static constexpr size_t kWindow = 64 * 1024;

    // Makes n bytes contiguous at the cursor, keeping what is buffered; false when the file has fewer.
    bool Ensure(size_t n) {
        if (m_nFill - m_nCur >= n) return true;
        std::memmove(m_buffer.data(), m_buffer.data() + m_nCur, m_nFill - m_nCur);
        m_nFill -= m_nCur;
        m_nCur = 0;
        while (m_nFill < n) {
            const int got =
                m_file.Read(m_buffer.data() + m_nFill, static_cast<unsigned>(m_buffer.size() - m_nFill));
            if (got <= 0) return false;
            m_nFilePos += got;
            m_nFill += static_cast<size_t>(got);
        }
        return true;
    }

    bool Refill() {
        const int got = m_file.Read(m_buffer.data(), static_cast<unsigned>(m_buffer.size()));
        if (got <= 0) return false;
        m_nFilePos += got;
        m_nCur = 0;
        m_nFill = static_cast<size_t>(got);
        return true;
    }

    CFileIO& m_file;
    std::vector<unsigned char> m_buffer;
    size_t m_nCur = 0;
    size_t m_nFill = 0;
    long long m_nPos = 0;     // logical position in the file
    long long m_nFilePos = 0; // where the file itself stands
    long long m_nLength = 0;
};

// The archive and the file window read through the same sheet and column readers.
struct ArSource {
    CAr& ar;
    size_t Entry(unsigned& key, const unsigned char*& text, size_t& length) {
        const size_t taken = ContiguousEntry(ar.GetCurBuffer(), RemainingBytes(ar), key, text, length);
        if (taken) ar.SetOffset(ar.GetOffset() + static_cast<unsigned>(taken));
        return taken;
    }
    unsigned Count(unsigned long claimed, unsigned minEntry, const char* what) {
        return BoundedCount(ar, claimed, minEntry, what);
    }
    unsigned GetDWord() { return ar.GetUnsigned(); }
    unsigned long long Remaining() const { return RemainingBytes(ar); }
    std::string GetString() { return TakeString(ar); }
    bool SkipString() { return CPropLanguage::SkipString(ar); }
};

struct WindowSource {
    CFileWindow& window;
    size_t Entry(unsigned& key, const unsigned char*& text, size_t& length) {
        const unsigned char* bytes = window.Contiguous(5);
        const size_t available = bytes ? (bytes[4] == 0xFF ? 0 : 5 + static_cast<size_t>(bytes[4])) : 0;
        const size_t taken =
            ContiguousEntry(available ? window.Contiguous(available) : nullptr, available, key, text, length);
        if (taken) window.Advance(taken); // the bytes stay valid until the next read
        return taken;
    }
    unsigned Count(unsigned long claimed, unsigned minEntry, const char* what) {
        return BoundedCount(claimed, Remaining(), minEntry, what);
    }
    unsigned GetDWord() { return window.GetDWord(); }
    unsigned long long Remaining() const { return static_cast<unsigned long long>(window.Remaining()); }
    // The string forms of CFileIO: a wide string gives "" and its characters stay unread; one whose
    // length runs past the end gives "".
    bool Prefix(unsigned long long& length) {
        int width = 1;
        length = DecodeStringLength(
            width, [this] { return window.GetByte(); }, [this] { return window.GetWord(); },
            [this] { return window.GetDWord(); }, [this] { return window.GetUInt64(); });
        return width == 1;
    }
    std::string GetString() {
        unsigned long long length = 0;
        if (!Prefix(length) || length > Remaining()) return {};
        std::string bytes(static_cast<size_t>(length), '\0');
        window.Take(bytes.data(), bytes.size());
        if (IsPlainText(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size())) return bytes;
        std::string out;
        FixIlligalUTF8(bytes.data(), bytes.size(), out);
        return out;
    }
    bool SkipString() {
        unsigned long long length = 0;
        if (!Prefix(length)) return true;
        return window.Skip(length);
    }
};

template <class Source>
void ReadSheet(Source& source, std::unordered_map<int, std::string>& sheet, bool keepEveryLanguage) {
    const unsigned language = static_cast<unsigned>(ConfiguredLanguage());
    const unsigned count = source.Count(source.GetDWord(), kMinSheetEntry, "language sheet");
    sheet.reserve(sheet.size() + count / CPropLanguage::kLanguageColumns + 1); // one column is kept
    for (unsigned i = 0; i < count && source.Remaining() > 0; ++i) {
        unsigned fastKey = 0;
        const unsigned char* text = nullptr;
        size_t length = 0;
        if (source.Entry(fastKey, text, length)) { // the common case: a short text in the buffer
            const unsigned column = fastKey >> 24;
            if (column == language || (keepEveryLanguage && column == kAllLanguages))
                sheet.emplace(static_cast<int>(fastKey & 0xFFFFFF), CleanText(text, length));
            continue;
        }
        const unsigned key = source.GetDWord();
        const unsigned column = key >> 24;
        if (column != language && !(keepEveryLanguage && column == kAllLanguages)) {
            if (!source.SkipString()) break;
            continue;
        }
        const int id = static_cast<int>(key & 0xFFFFFF);
        if (sheet.find(id) != sheet.end()) {
            if (!source.SkipString()) break;
            continue;
        }
        sheet.emplace(id, source.GetString());
    }
}

} // namespace

unsigned RemainingBytes(const CAr& ar) {
    const unsigned offset = ar.GetOffset();
    return offset < ar.GetLength() ? ar.GetLength() - offset : 0;
}

long RemainingBytes(CFileIO& file) {
    const long pos = file.Tell();
    const long length = file.GetLength();
    file.Seek(pos, 0);
    return length > pos ? length - pos : 0;
}

unsigned BoundedCount(unsigned long count, unsigned long long remaining, unsigned minRecordSize,
                      const char* what) {
    const unsigned long long fits = minRecordSize ? remaining / minRecordSize : remaining;
    if (count <= fits) return static_cast<unsigned>(count);
    CLogText::LogMobile(5, "table %s: %lu records claimed, the data holds at most %llu", what, count, fits);
    return static_cast<unsigned>(fits);
}

unsigned BoundedCount(CAr& ar, unsigned long count, unsigned minRecordSize, const char* what) {
    const unsigned bounded = BoundedCount(count, RemainingBytes(ar), minRecordSize, what);
    if (bounded < count) {
        unsigned char none;
        ar.Read(&none, 0xFFFFFFFFu); // a short read: the armed exception, or nothing
    }
    return bounded;
}

// ---- CPropBase --------------------------------------------------------------------------------------

bool ReadTableFile(const std::string& relative, TableBytes& bytes) {
    CResFile file;
    const std::string path = MakePath(relative);
    if (!file.Open(path.c_str(), "rb")) {
        CLogText::LogMobile(5, "table %s: file cannot be opened", relative.c_str());
        return false;
    }
    const int length = file.GetLength();
    bytes.data.reset();
    bytes.size = 0;
    if (length > 0) {
        bytes.data.reset(new (std::nothrow) unsigned char[static_cast<size_t>(length)]);
        if (!bytes.data) {
            CLogText::LogMobile(5, "table %s: no memory for %d bytes", relative.c_str(), length);
            return false;
        }
        const int got = file.Read(bytes.data.get(), static_cast<unsigned>(length));
        bytes.size = got > 0 ? static_cast<unsigned>(got) : 0;
    }
    return true;
}

bool ReadArmed(TableBytes& bytes, const std::string& name, const std::function<void(CAr&)>& read) {
    CArException broken("broken table");
    CAr ar(bytes.begin(), bytes.size, 1);
    ar.SetException(&broken);
    try {
        read(ar);
    } catch (CArException*) {
        CLogText::LogMobile(5, "table %s: the file ends (%u bytes) before its content", name.c_str(),
                            bytes.size);
        return false;
    }
    return true;
}

// ---- CPropBase --------------------------------------------------------------------------------------

bool CPropBase::Load() {
    TableBytes bytes;
    if (!ReadTableFile(m_strFileName, bytes)) return false;
    if (!ReadArmed(bytes, m_strFileName, [this](CAr& ar) { Load(ar); })) Clear(); // broken: empty
    Init();
    return true;
}

void CPropBase::Load(CAr&) {}

// ---- CPropLanguage -------------------------------------------------------------------------------

std::string CPropLanguage::ReadString(CAr& ar) {
    return TakeString(ar);
}

bool CPropLanguage::SkipString(CAr& ar) {
    int width = 1;
    const unsigned long long length = ar.ReadStringLength(width);
    if (width != 1) return true; // a wide string's characters stay unread, as GetString leaves them
    if (length > RemainingBytes(ar)) {
        unsigned char none;
        ar.Read(&none, 0xFFFFFFFFu); // a short read: the armed exception, or nothing
        return false;
    }
    ar.SetOffset(ar.GetOffset() + static_cast<unsigned>(length));
    return true;
}

bool CPropLanguage::SkipString(CFileIO& file) {
    CFileWindow window(file);
    WindowSource source{window};
    return source.SkipString();
}

std::string CPropLanguage::ReadLangString(CAr& ar) {
    const int language = ConfiguredLanguage();
    std::string result;
    for (int column = 0; column < kLanguageColumns; ++column) {
        if (column == language)
            result = TakeString(ar);
        else
            SkipString(ar);
    }
    return result;
}

std::string CPropLanguage::ReadLangStringWithFile(CFileIO& file) {
    const int language = ConfiguredLanguage();
    CFileWindow window(file);
    WindowSource source{window};
    std::string result;
    for (int column = 0; column < kLanguageColumns; ++column) {
        if (column == language)
            result = source.GetString();
        else
            source.SkipString();
    }
    return result;
}

std::wstring CPropLanguage::ReadLangStringW(CAr& ar) {
    return UTF8ToUCS(ReadLangString(ar));
}

int CPropLanguage::ReadLangTextId(CAr& ar) {
    const int language = ConfiguredLanguage();
    int result = 0;
    for (int column = 0; column < kLanguageColumns; ++column) {
        const unsigned value = ar.GetUnsigned();
        if (column == language) result = static_cast<int>(value & 0xFFFFFF);
    }
    return result;
}

int CPropLanguage::ReadLangTextIdWithFile(CFileIO& file) {
    const int language = ConfiguredLanguage();
    int result = 0;
    for (int column = 0; column < kLanguageColumns; ++column) {
        const unsigned value = file.GetUnsigned();
        if (column == language) result = static_cast<int>(value & 0xFFFFFF);
    }
    return result;
}

bool CPropLanguage::ReadLangBoolDefaultFirst(CAr& ar) {
    const int language = ConfiguredLanguage();
    bool result = false;
    for (int column = 0; column < kLanguageColumns; ++column) {
        const bool value = ar.GetBool();
        if (column == 0) result = value;
        if (column == language) result = value;
    }
    return result;
}

bool CPropLanguage::IsSameLanguage(int language) {
    const int configured = ConfiguredLanguage();
    if (language == configured) return true;
    return (language == 1 && configured == 6) || (language == 6 && configured == 1);
}

void CPropLanguage::ReadText(CAr& ar) {
    ArSource source{ar};
    ReadSheet(source, m_mapText, false);
}

void CPropLanguage::ReadTextWithFile(CFileIO& file) {
    CFileWindow window(file);
    WindowSource source{window};
    ReadSheet(source, m_mapText, true);
}

std::string CPropLanguage::GetTextAt(int id) const {
    const std::string* text = FindText(id);
    return text ? *text : std::string();
}

const std::string* CPropLanguage::FindText(int id) const {
    auto found = m_mapText.find(id);
    return found == m_mapText.end() ? nullptr : &found->second;
}
