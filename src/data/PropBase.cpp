#include "data/PropBase.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "core/Ar.h"
#include "core/LogText.h"
#include "core/ResourcePath.h"
#include "core/StringLength.h"
#include "core/Utf8.h"
#include "resource/ConfigValues.h"
#include "resource/ResFile.h"

namespace {

constexpr unsigned kAllLanguages = 0xFF;
// A sheet entry is at least its key and a one-byte string prefix.
constexpr unsigned kMinSheetEntry = 5;

int ConfiguredLanguage() {
    IConfigValues* config = GetConfigValues();
    return config ? config->GetLanguage() : 0;
}

// The length of a string whose prefix is the one-byte form (below 0xFF) and whose bytes lie whole in
// the archive; false for every other string, which then takes the general path.
bool ShortStringAt(const CAr& ar, size_t& length) {
    const unsigned remaining = RemainingBytes(ar);
    if (remaining == 0) return false;
    const unsigned char prefix = *ar.GetCurBuffer();
    if (prefix == 0xFF || prefix >= remaining) return false;
    length = prefix;
    return true;
}

// A text with a one-byte prefix that lies whole in the archive and that the archive would take as it
// stands: stepped over, and its bytes viewed.
bool TakePlainShortString(CAr& ar, std::string_view& text) {
    size_t shortLength = 0;
    if (!ShortStringAt(ar, shortLength)) return false;
    const unsigned char* bytes = ar.GetCurBuffer() + 1;
    // Sixteen bytes at a time where the archive reaches that far (ShortStringAt: a byte remains past
    // the prefix for each of the text's).
    if (!IsCleanUTF8Within(bytes, shortLength, RemainingBytes(ar) - 1)) return false;
    ar.SetOffset(ar.GetOffset() + 1 + static_cast<unsigned>(shortLength));
    text = std::string_view(reinterpret_cast<const char*>(bytes), shortLength);
    return true;
}

// CAr::GetString, with plain texts copied straight from the buffer.
std::string TakeString(CAr& ar) {
    std::string_view plain;
    if (TakePlainShortString(ar, plain)) return std::string(plain);
    const unsigned start = ar.GetOffset();
    int width = 1;
    const unsigned long long length = ar.ReadStringLength(width);
    if (width == 1 && length <= RemainingBytes(ar) && IsCleanUTF8(ar.GetCurBuffer(), static_cast<size_t>(length))) {
        std::string text(reinterpret_cast<const char*>(ar.GetCurBuffer()), static_cast<size_t>(length));
        ar.SetOffset(ar.GetOffset() + static_cast<unsigned>(length));
        return text;
    }
    ar.SetOffset(start);
    return ar.GetString();
}

// TakeString without the copy where the archive's bytes hold the text as it stands.
std::string_view TakeStringView(CAr& ar, std::string& scratch) {
    std::string_view plain;
    if (TakePlainShortString(ar, plain)) return plain;
    scratch = TakeString(ar);
    return scratch;
}

// Twelve texts of a one-byte prefix take at most 12 x 256 bytes: with that many left, and the reach of
// the padded check past the kept one, only the prefixes need looking at.
constexpr size_t kRoomyColumns = CPropLanguage::kLanguageColumns * 256 + kCleanCheckReach;

// Steps over a column group of twelve short texts inside kRoomyColumns bytes: the end of the group,
// with the configured column's text (null for a column outside 0..11), or null when a text is long.
// All twelve steps without a test between them: a long-text mark (0xFF) steps 256 bytes, which stays
// inside the roomy bytes, and shows at the end.
const unsigned char* StepRoomyColumns(const unsigned char* p, int language, const unsigned char*& kept,
                                      size_t& keptLength) {
    const unsigned char* starts[CPropLanguage::kLanguageColumns];
    size_t marks = 0;
    for (int column = 0; column < CPropLanguage::kLanguageColumns; ++column) {
        starts[column] = p;
        const size_t length = *p;
        marks |= length + 1; // 0x100 exactly for 0xFF
        p += 1 + length;
    }
    kept = nullptr;
    keptLength = 0;
    if (language >= 0 && language < CPropLanguage::kLanguageColumns) {
        kept = starts[language] + 1;
        keptLength = *starts[language];
    }
    return marks & 0x100 ? nullptr : p;
}

std::string CleanText(const unsigned char* text, size_t length) {
    if (IsCleanUTF8(text, length)) return std::string(reinterpret_cast<const char*>(text), length);
    std::string out;
    FixIlligalUTF8(reinterpret_cast<const char*>(text), length, out);
    return out;
}

// Sequential reads over an open file through a 256 KiB window, so that a sheet of many short strings
// costs a few large reads instead of several small ones per entry. On destruction the file is left at
// the position after the last value taken.
class CFileWindow {
public:
    explicit CFileWindow(CFileIO& file) : m_file(file), m_buffer(new unsigned char[kWindow]) {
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
            std::memcpy(out, m_buffer.get() + m_nCur, n);
            m_nCur += n;
            m_nPos += static_cast<long long>(n);
            return true;
        }
        unsigned char* dst = static_cast<unsigned char*>(out);
        while (n > 0) {
            if (m_nCur == m_nFill && !Refill()) return false;
            const size_t piece = std::min(n, m_nFill - m_nCur);
            std::memcpy(dst, m_buffer.get() + m_nCur, piece);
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
            std::memcpy(&value, m_buffer.get() + m_nCur, sizeof value);
            m_nCur += sizeof value;
            m_nPos += static_cast<long long>(sizeof value);
            return value;
        }
        Take(&value, sizeof value);
        return value;
    }
    // The bytes the window holds at the cursor (nothing is read from the file).
    const unsigned char* Buffered() const { return m_buffer.get() + m_nCur; }
    size_t BufferedSize() const { return m_nFill - m_nCur; }
    void Advance(size_t n) {
        m_nCur += n;
        m_nPos += static_cast<long long>(n);
    }
    unsigned char GetByte() { return Get<unsigned char>(); }
    unsigned short GetWord() { return Get<unsigned short>(); }
    unsigned GetDWord() { return Get<unsigned>(); }
    unsigned long long GetUInt64() { return Get<unsigned long long>(); }

private:
    static constexpr size_t kWindow = 256 * 1024;

    // Makes n bytes contiguous at the cursor, keeping what is buffered; false when the file has fewer.
    bool Ensure(size_t n) {
        if (m_nFill - m_nCur >= n) return true;
        std::memmove(m_buffer.get(), m_buffer.get() + m_nCur, m_nFill - m_nCur);
        m_nFill -= m_nCur;
        m_nCur = 0;
        while (m_nFill < n) {
            const int got = m_file.Read(m_buffer.get() + m_nFill, static_cast<unsigned>(kWindow - m_nFill));
            if (got <= 0) return false;
            m_nFilePos += got;
            m_nFill += static_cast<size_t>(got);
        }
        return true;
    }

    bool Refill() {
        const int got = m_file.Read(m_buffer.get(), static_cast<unsigned>(kWindow));
        if (got <= 0) return false;
        m_nFilePos += got;
        m_nCur = 0;
        m_nFill = static_cast<size_t>(got);
        return true;
    }

    CFileIO& m_file;
    std::unique_ptr<unsigned char[]> m_buffer; // not cleared: only the bytes read are looked at
    size_t m_nCur = 0;
    size_t m_nFill = 0;
    long long m_nPos = 0;     // logical position in the file
    long long m_nFilePos = 0; // where the file itself stands
    long long m_nLength = 0;
};

// The archive and the file window read through the same sheet and column readers.
struct ArSource {
    CAr& ar;
    const unsigned char* Span() const { return ar.GetCurBuffer(); }
    size_t SpanSize() const { return RemainingBytes(ar); }
    void Advance(size_t n) { ar.SetOffset(ar.GetOffset() + static_cast<unsigned>(n)); }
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
    const unsigned char* Span() const { return window.Buffered(); }
    size_t SpanSize() const { return window.BufferedSize(); }
    void Advance(size_t n) { window.Advance(n); }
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
        if (IsCleanUTF8(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size())) return bytes;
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

#if defined(__SSE2__)
// Sixteen bytes read from kTextLanes + 16 - n: n lanes of 0xFF, then zeros (n from 1 to 16).
alignas(16) constexpr unsigned char kTextLanes[32] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                                      0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
#endif

// A kept entry of a sheet, cleaned when it must be. Built into the loop that takes the entries a walk's
// cursor saw; out of line (KeepEntry) for the plain walk, one entry in twelve or more of which is kept,
// so that the walk over the others keeps its values in registers without this one's.
// `readable` bytes from the text's start lie in the buffer.
[[gnu::always_inline]] inline void KeepEntryInPlace(CPropLanguage::TextSheet& sheet, int id, const unsigned char* text,
                                                    size_t length, size_t readable) {
#if defined(__SSE2__)
    // Checked and copied sixteen bytes at a time; the bytes past the text land in the slack.
    const size_t whole = (length + 15) & ~size_t{15};
    if (readable >= whole) {
        if (!sheet.Room(length)) return; // dropped, logged
        char* const out = sheet.End();
        // A byte fails when, less one (wrapping), it is 0xEF or above (UncleanBytes16): the highest of
        // those values over the text decides, with one test at the end. The lanes past the text count
        // as 0.
        const __m128i one = _mm_set1_epi8(1);
        __m128i highest = _mm_setzero_si128();
        size_t at = 0;
        for (; at + 16 <= length; at += 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + at), bytes);
            highest = _mm_max_epu8(highest, _mm_sub_epi8(bytes, one));
        }
        if (at < length) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + at), bytes);
            const __m128i inside = _mm_loadu_si128(reinterpret_cast<const __m128i*>(kTextLanes + 16 - (length - at)));
            highest = _mm_max_epu8(highest, _mm_and_si128(_mm_sub_epi8(bytes, one), inside));
        }
        const __m128i fails = _mm_set1_epi8(static_cast<char>(0xEF));
        if (!_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(highest, fails), highest))) {
            sheet.Append(id, length);
            return;
        }
    } else if (IsCleanUTF8Within(text, length, readable)) {
        sheet.Add(id, reinterpret_cast<const char*>(text), length);
        return;
    }
#else
    if (IsCleanUTF8Within(text, length, readable)) {
        sheet.Add(id, reinterpret_cast<const char*>(text), length);
        return;
    }
#endif
    const std::string clean = CleanText(text, length);
    sheet.Add(id, clean.data(), clean.size());
}

[[gnu::noinline]] void KeepEntry(CPropLanguage::TextSheet& sheet, int id, const unsigned char* text, size_t length,
                                 size_t readable) {
    KeepEntryInPlace(sheet, id, text, length, readable);
}

// The walk over the roomy part of a sheet's buffer, with four cursors at once: each entry's place hangs
// on the length byte of the one before it, so a single cursor waits for every load in turn. A stretch is
// cut in four parts, each after the first starting at a place that looks like an entry start (a column
// byte before a one-byte length, several entries in a row); each cursor walks its own part, and the four
// chains of loads overlap. A part's entries count only when the cursor before it lands exactly on its
// start (which is then a true entry start) and the sheet's count reaches past them; otherwise they and
// the parts after them are dropped, and the last good cursor's place is where the plain walk goes on.
class CSheetRun {
public:
    CSheetRun(CPropLanguage::TextSheet& sheet, unsigned language, unsigned alsoKept) : m_sheet(sheet) {
        for (unsigned column = 0; column < 256; ++column) m_bKept[column] = column == language || column == alsoKept;
    }

    // Walks from p over a buffer in which, before `roomy`, any entry with a one-byte prefix lies whole
    // before `end`, while stretches are long enough to cut, at most `left` entries. Returns the place
    // after the entries taken and adds their number to `taken`.
    const unsigned char* Walk(const unsigned char* p, const unsigned char* roomy, const unsigned char* end,
                              unsigned left, unsigned& taken) {
        while (roomy - p >= static_cast<ptrdiff_t>(kCursors * kMinPart) && left > kCursors * kCheckedEntries) {
            const size_t part = std::min<size_t>(kMaxPart, static_cast<size_t>(roomy - p) / kCursors);
            // Cursor k walks from start[k] up to start[k + 1]; the last one a part's length on.
            const unsigned char* start[kCursors + 1];
            start[0] = p;
            bool cut = true;
            for (unsigned k = 1; k < kCursors && cut; ++k) {
                start[k] = FindEntryStart(p + k * part, roomy);
                cut = start[k] != nullptr;
            }
            if (!cut) break;
            start[kCursors] = std::min(roomy, start[kCursors - 1] + part);
            const unsigned char* at[kCursors];
            for (unsigned k = 0; k < kCursors; ++k) {
                at[k] = start[k];
                m_vecSeen[k].clear();
            }
            unsigned n = 0;
            {
                // The cursors in registers while they step together.
                const unsigned char* q[kCursors];
                for (unsigned k = 0; k < kCursors; ++k) q[k] = at[k];
                bool longText = false;
                while (!longText) {
                    // Steps that cannot reach a bound (an entry here takes at most kLargestShortEntry
                    // bytes) run without looking at the bounds.
                    size_t steps = left - n;
                    for (unsigned k = 0; k < kCursors; ++k)
                        steps = std::min(steps, static_cast<size_t>(start[k + 1] - q[k]) / kLargestShortEntry);
                    if (steps == 0) break;
                    const unsigned stop = n + static_cast<unsigned>(steps);
                    for (; n < stop; ++n) {
                        size_t length[kCursors];
                        size_t marks = 0;
                        bool kept = false;
                        for (unsigned k = 0; k < kCursors; ++k) {
                            length[k] = q[k][4];
                            marks |= length[k] + 1; // 0x100 exactly for the long-text mark 0xFF
                            kept |= m_bKept[q[k][3]];
                        }
                        if (marks & 0x100) {
                            longText = true;
                            break;
                        }
                        if (kept) {
                            for (unsigned k = 0; k < kCursors; ++k)
                                if (m_bKept[q[k][3]]) m_vecSeen[k].push_back(q[k] + 5);
                        }
                        for (unsigned k = 0; k < kCursors; ++k) q[k] += 5 + length[k];
                    }
                }
                for (unsigned k = 0; k < kCursors; ++k) at[k] = q[k];
            }
            // Each cursor in turn goes on alone to the end of its part; the walk stays valid while every
            // cursor lands on the next one's start.
            for (unsigned k = 0; k < kCursors; ++k) {
                const unsigned count = Alone(at[k], start[k + 1], n, left, m_vecSeen[k]);
                Flush(m_vecSeen[k], end);
                taken += count;
                left -= count;
                // Stopped early, stepped over the next start, or the next cursor went past the sheet's
                // count: the walks after this one are void.
                if (k + 1 < kCursors && (at[k] != start[k + 1] || n > left)) return at[k];
            }
            p = at[kCursors - 1];
            if (p < start[kCursors]) break; // a long text, or the sheet's count: the plain walk takes it
        }
        return p;
    }

private:
    // The text of a kept entry seen by a cursor: its one-byte length and key precede it.
    using Seen = const unsigned char*;

    static constexpr unsigned kCursors = 4;
    static constexpr ptrdiff_t kLargestShortEntry = 5 + 254;
    static constexpr size_t kMinPart = 4 * 1024;
    static constexpr size_t kMaxPart = 32 * 1024;
    // Entries in a row that must look whole from a candidate cut.
    static constexpr unsigned kCheckedEntries = 8;
    // How far past a part's nominal start a cut is looked for (less than a part).
    static constexpr size_t kSearch = 2 * 1024;

    // One cursor on alone from entry `from`, before `limit` and within the count: the entries it took
    // (from `from` on counted), the cursor left where it stopped.
    unsigned Alone(const unsigned char*& q, const unsigned char* limit, unsigned from, unsigned left,
                   std::vector<Seen>& seen) const {
        unsigned k = from;
        for (; k < left && q < limit && q[4] != 0xFF; ++k) {
            const unsigned char* const t = q + 5;
            if (m_bKept[q[3]]) seen.push_back(t);
            q = t + q[4];
        }
        return k;
    }
    // The entries a cursor saw, kept in one loop of their own, apart from the walk's registers.
    [[gnu::noinline]] void Flush(const std::vector<Seen>& seen, const unsigned char* end) {
        for (const unsigned char* text : seen) {
            unsigned key = 0;
            std::memcpy(&key, text - 5, 4);
            KeepEntryInPlace(m_sheet, static_cast<int>(key & 0xFFFFFF), text, text[-1],
                             static_cast<size_t>(end - text));
        }
    }
    static bool LooksLikeColumn(unsigned char column) {
        return column < CPropLanguage::kLanguageColumns || column == kAllLanguages;
    }
    // The first place from `from` at which kCheckedEntries entries in a row have a column byte and a
    // one-byte length; null when none is near.
    static const unsigned char* FindEntryStart(const unsigned char* from, const unsigned char* roomy) {
        const unsigned char* const last = std::min(from + kSearch, roomy);
        for (const unsigned char* c = from; c < last; ++c) {
            const unsigned char* q = c;
            unsigned good = 0;
            for (; good < kCheckedEntries && q < roomy && q[4] != 0xFF && LooksLikeColumn(q[3]); ++good) q += 5 + q[4];
            if (good == kCheckedEntries) return c;
        }
        return nullptr;
    }

    CPropLanguage::TextSheet& m_sheet;
    bool m_bKept[256] = {};
    std::vector<Seen> m_vecSeen[kCursors];
};

template <class Source> void ReadSheet(Source& source, CPropLanguage::TextSheet& sheet, bool keepEveryLanguage) {
    const unsigned language = static_cast<unsigned>(ConfiguredLanguage());
    const unsigned count = source.Count(source.GetDWord(), kMinSheetEntry, "language sheet");
    // One column of twelve is kept, and the few entries of every language where those are kept too
    // (without that room the last of them would copy the whole list); the remaining bytes also hold
    // what follows the sheet.
    constexpr unsigned kEveryLanguageRoom = 256;
    sheet.refs.reserve(sheet.refs.size() + count / CPropLanguage::kLanguageColumns + 1 +
                       (keepEveryLanguage ? std::min(count, kEveryLanguageRoom) : 0));
    sheet.Room(static_cast<size_t>(source.Remaining() / CPropLanguage::kLanguageColumns));
    const unsigned alsoKept = keepEveryLanguage ? kAllLanguages : language;
    auto kept = [language, alsoKept](unsigned column) { return column == language || column == alsoKept; };
    CSheetRun run(sheet, language, alsoKept);
    unsigned i = 0;
    while (i < count && source.Remaining() > 0) {
        // The common case: a run of entries with short texts that lie whole in the buffer, walked with
        // a pointer; the bytes stay valid until the source is advanced.
        const unsigned char* const start = source.Span();
        const unsigned char* p = start;
        const unsigned char* const end = start ? start + source.SpanSize() : nullptr;
        // Before `roomy` any entry with a one-byte prefix lies whole in the span.
        constexpr ptrdiff_t kLargestShortEntry = 5 + 254;
        const unsigned char* const roomy = end - start > kLargestShortEntry ? end - kLargestShortEntry : start;
        if (roomy > start) p = run.Walk(p, roomy, end, count - i, i);
        for (; i < count; ++i) {
            if (p < roomy) {
                if (p[4] == 0xFF) break;
            } else if (end - p < 5 || p[4] == 0xFF || end - p < 5 + p[4]) {
                break;
            }
            unsigned key = 0;
            std::memcpy(&key, p, 4);
            const size_t length = p[4];
            const unsigned char* text = p + 5;
            p += 5 + length;
            if (!kept(key >> 24)) continue;
            KeepEntry(sheet, static_cast<int>(key & 0xFFFFFF), text, length, static_cast<size_t>(end - text));
        }
        source.Advance(static_cast<size_t>(p - start));
        if (i >= count || source.Remaining() == 0) break;

        // One entry the run could not take: a long text, or one across the end of the buffer.
        ++i;
        const unsigned key = source.GetDWord();
        if (!kept(key >> 24)) {
            if (!source.SkipString()) break;
            continue;
        }
        const std::string text = source.GetString();
        sheet.Add(static_cast<int>(key & 0xFFFFFF), text.data(), text.size());
    }
    sheet.Finish();
}

} // namespace

long RemainingBytes(CFileIO& file) {
    const long pos = file.Tell();
    const long length = file.GetLength();
    file.Seek(pos, 0);
    return length > pos ? length - pos : 0;
}

unsigned BoundedCount(unsigned long count, unsigned long long remaining, unsigned minRecordSize, const char* what) {
    // A record cut by the end counts: it is read, and its missing fields read as zeros.
    const unsigned long long fits = minRecordSize ? (remaining + minRecordSize - 1) / minRecordSize : remaining;
    if (count <= fits) return static_cast<unsigned>(count);
    CLogText::LogMobile(plat::core::kWarn, "table %s: %lu records claimed, the data holds at most %llu", what, count,
                        fits);
    return static_cast<unsigned>(fits);
}

unsigned BoundedCount(CAr& ar, unsigned long count, unsigned minRecordSize, const char* what) {
    return BoundedCount(count, RemainingBytes(ar), minRecordSize, what);
}

// ---- CPropBase --------------------------------------------------------------------------------------

bool OpenTableFile(const std::string& relative, CResFile& file, TableBytes& bytes, unsigned& length) {
    const std::string path = MakePath(relative);
    length = 0;
    bytes.data.reset();
    bytes.size = 0;
    if (!file.Open(path.c_str(), "rb")) {
        CLogText::LogMobile(plat::core::kWarn, "table %s: file cannot be opened", relative.c_str());
        return false;
    }
    const int opened = file.GetOpenedLength();
    if (opened > 0) {
        bytes.data.reset(new (std::nothrow) unsigned char[static_cast<size_t>(opened)]);
        if (!bytes.data) {
            CLogText::LogMobile(plat::core::kWarn, "table %s: no memory for %d bytes", relative.c_str(), opened);
            return false;
        }
        length = static_cast<unsigned>(opened);
    }
    return true;
}

bool ReadTableFile(const std::string& relative, TableBytes& bytes) {
    CResFile file;
    unsigned length = 0;
    if (!OpenTableFile(relative, file, bytes, length)) return false;
    if (length > 0) {
        const int got = file.Read(bytes.data.get(), length);
        bytes.size = got > 0 ? static_cast<unsigned>(got) : 0;
    }
    return true;
}

bool ReadTable(TableBytes& bytes, const std::string& name, const std::function<void(CAr&)>& read, bool refused) {
    CAr ar(bytes.begin(), bytes.size, 1);
    ar.SetShortReadEnds(true);
    read(ar);
    if (!ar.IsShortRead()) return true;
    CLogText::LogMobile(plat::core::kWarn, "table %s: the file ends (%u bytes) before its content; %s", name.c_str(),
                        bytes.size, refused ? "refused, the table is not loaded" : "the rest reads as zeros");
    return false;
}

// ---- CPropBase --------------------------------------------------------------------------------------

bool CPropBase::Load() {
    TableBytes bytes;
    if (!ReadTableFile(m_strFileName, bytes)) return false;
    // A table whose bytes do not read whole holds no record of them: a record cut or read as zeros
    // would pass for the server's.
    if (!ReadTable(
            bytes, m_strFileName, [this](CAr& ar) { Load(ar); }, true)) {
        Clear();
        return false;
    }
    Init();
    return true;
}

void CPropBase::Load(CAr&) {}

// ---- CPropLanguage -------------------------------------------------------------------------------

std::string CPropLanguage::ReadString(CAr& ar) {
    return TakeString(ar);
}

bool CPropLanguage::SkipString(CAr& ar) {
    size_t shortLength = 0;
    if (ShortStringAt(ar, shortLength)) {
        ar.SetOffset(ar.GetOffset() + 1 + static_cast<unsigned>(shortLength));
        return true;
    }
    int width = 1;
    const unsigned long long length = ar.ReadStringLength(width);
    if (width != 1) return true; // a wide string's characters stay unread, as GetString leaves them
    if (length > RemainingBytes(ar)) {
        unsigned char none = 0;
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

std::string_view CPropLanguage::ReadStringView(CAr& ar, std::string& scratch) {
    return TakeStringView(ar, scratch);
}

std::string_view CPropLanguage::ReadLangStringView(CAr& ar, std::string& scratch) {
    const int language = ConfiguredLanguage();
    // The common case: twelve short plain texts that lie whole in the archive, walked with a pointer.
    const unsigned char* const bytes = ar.GetCurBuffer();
    const size_t available = RemainingBytes(ar);
    const unsigned char* kept = nullptr;
    size_t keptLength = 0;
    if (available >= kRoomyColumns) {
        const unsigned char* const end = StepRoomyColumns(bytes, language, kept, keptLength);
        if (end && (!kept || IsCleanUTF8Padded(kept, keptLength))) {
            ar.SetOffset(ar.GetOffset() + static_cast<unsigned>(end - bytes));
            return kept ? std::string_view(reinterpret_cast<const char*>(kept), keptLength) : std::string_view();
        }
        kept = nullptr;
        keptLength = 0;
    }
    size_t used = 0;
    int column = 0;
    for (; column < kLanguageColumns; ++column) {
        if (used >= available || bytes[used] == 0xFF || bytes[used] >= available - used) break;
        if (column == language) {
            kept = bytes + used + 1;
            keptLength = bytes[used];
        }
        used += 1 + static_cast<size_t>(bytes[used]);
    }
    if (column == kLanguageColumns && (!kept || IsCleanUTF8(kept, keptLength))) {
        ar.SetOffset(ar.GetOffset() + static_cast<unsigned>(used));
        return kept ? std::string_view(reinterpret_cast<const char*>(kept), keptLength) : std::string_view();
    }

    scratch.clear();
    for (column = 0; column < kLanguageColumns; ++column) {
        if (column == language)
            scratch = TakeString(ar);
        else
            SkipString(ar);
    }
    return scratch;
}

bool CPropLanguage::TakeKeyAndLangText(CAr& ar, int language, std::string_view& key, std::string_view& text,
                                       bool& plain) {
    // A key of a one-byte prefix and its column group, with the padded checks' reach past them.
    if (RemainingBytes(ar) < 256 + kRoomyColumns) return false;
    const unsigned char* const bytes = ar.GetCurBuffer();
    const size_t keyLength = bytes[0];
    if (keyLength == 0xFF || !IsCleanUTF8Padded(bytes + 1, keyLength)) return false;
    const unsigned char* kept = nullptr;
    size_t keptLength = 0;
    const unsigned char* const end = StepRoomyColumns(bytes + 1 + keyLength, language, kept, keptLength);
    if (!end) return false;
    plain = !kept || IsPlainAsciiPadded(kept, keptLength);
    if (!plain && !IsCleanUTF8Padded(kept, keptLength)) return false;
    ar.SetOffset(ar.GetOffset() + static_cast<unsigned>(end - bytes));
    key = std::string_view(reinterpret_cast<const char*>(bytes + 1), keyLength);
    text = kept ? std::string_view(reinterpret_cast<const char*>(kept), keptLength) : std::string_view();
    return true;
}

int CPropLanguage::ConfiguredColumn() {
    return ConfiguredLanguage();
}

std::string CPropLanguage::ReadLangString(CAr& ar) {
    std::string scratch;
    const std::string_view text = ReadLangStringView(ar, scratch);
    if (text.data() == scratch.data()) return scratch;
    return std::string(text);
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
    // The twelve values at once when the archive holds them all.
    if (RemainingBytes(ar) >= 4u * kLanguageColumns) {
        unsigned value = 0;
        if (language >= 0 && language < kLanguageColumns) std::memcpy(&value, ar.GetCurBuffer() + 4 * language, 4);
        ar.SetOffset(ar.GetOffset() + 4u * kLanguageColumns);
        return static_cast<int>(value & 0xFFFFFF);
    }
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
    // The twelve flags at once when the archive holds them all.
    if (RemainingBytes(ar) >= static_cast<unsigned>(kLanguageColumns)) {
        const unsigned char* flags = ar.GetCurBuffer();
        const bool result = flags[language >= 0 && language < kLanguageColumns ? language : 0] != 0;
        ar.SetOffset(ar.GetOffset() + kLanguageColumns);
        return result;
    }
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
    ReadSheet(source, m_sheet, false);
}

void CPropLanguage::ReadTextWithFile(CFileIO& file) {
    CFileWindow window(file);
    WindowSource source{window};
    ReadSheet(source, m_sheet, true);
}

std::string CPropLanguage::GetTextAt(int id) const {
    size_t length = 0;
    const char* text = FindText(id, length);
    return text ? std::string(text, length) : std::string();
}

const char* CPropLanguage::FindText(int id, size_t& length) const {
    const TextSheet::Ref* ref = m_sheet.Find(id);
    if (!ref) return nullptr;
    length = ref->length;
    return m_sheet.Text(*ref).data();
}

bool CPropLanguage::TextSheet::Grow(size_t length) {
    const size_t capacity = std::max({m_nCapacity * 2, m_nSize + length + kSlack, size_t{4096}});
    std::unique_ptr<char[]> bytes(new (std::nothrow) char[capacity]);
    if (!bytes) {
        CLogText::LogMobile(plat::core::kWarn, "language sheet: no memory for %zu bytes of texts; the text is dropped",
                            capacity);
        return false;
    }
    if (m_nSize) std::memcpy(bytes.get(), m_pBytes.get(), m_nSize);
    m_pBytes = std::move(bytes);
    m_nCapacity = capacity;
    return true;
}

void CPropLanguage::TextSheet::Add(int id, const char* text, size_t length) {
    if (!Room(length)) return;
    if (length) std::memcpy(End(), text, length);
    Append(id, length);
}

void CPropLanguage::TextSheet::Finish() {
    auto before = [](const Ref& a, const Ref& b) { return a.id < b.id; };
    // Sheets are usually written in id order without repeats: then there is nothing to do.
    if (std::adjacent_find(refs.begin(), refs.end(), [](const Ref& a, const Ref& b) { return a.id >= b.id; }) ==
        refs.end())
        return;
    std::stable_sort(refs.begin(), refs.end(), before);
    refs.erase(std::unique(refs.begin(), refs.end(), [](const Ref& a, const Ref& b) { return a.id == b.id; }),
               refs.end());
}

const CPropLanguage::TextSheet::Ref* CPropLanguage::TextSheet::Find(int id) const {
    // Most sheets hold a dense run of ids: the id's own place is tried first.
    if (!refs.empty() && id >= refs.front().id) {
        const size_t guess = static_cast<size_t>(static_cast<int64_t>(id) - refs.front().id);
        if (guess < refs.size() && refs[guess].id == id) return &refs[guess];
    }
    auto found = std::lower_bound(refs.begin(), refs.end(), id, [](const Ref& r, int v) { return r.id < v; });
    return found != refs.end() && found->id == id ? &*found : nullptr;
}
