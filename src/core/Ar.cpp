/*
 * Serialises values into and out of one byte buffer with a moving position, optionally backed by a
 * file that is loaded whole at Init or written at FlushFile and Close. Writers check room, grow an
 * owned buffer when needed and append; readers check the bytes left and fall into ShortRead when
 * they run out. Both depend on the end pointers and room marks, which SetEnd recomputes whenever
 * the buffer, its capacity, the mode or the deferral changes. Code that moves the position back or
 * gives up the buffer first lays owed zeros and settles pending work, because both steps measure
 * from the old position.
 */
#include "core/Ar.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <new>

#include "core/ArException.h"
#include "core/FileIO.h"
#include "core/LogText.h"
#include "core/StringLength.h"
#include "core/Utf8.h"
#include "platform/core/log.h"

static_assert(std::endian::native == std::endian::little, "the archive copies values as their host bytes");
// The string readers compare the announced width with 4 but copy and divide by sizeof(wchar_t), so
// the two must agree.
static_assert(sizeof(wchar_t) == 4, "wide strings travel as 4-byte code units");

namespace {

void LogArchive(const std::string& text) {
    plat::core::Log::write(plat::core::kError, "QUORINHALLS", "CAr: " + text);
}

} // namespace

// NOLINTNEXTLINE(cppcoreguidelines-pro-type-member-init): m_abyInline is zeroed when first taken into use
CAr::CAr(bool dump) : m_bDump(dump) {
    UseInline(); // Init() on a new archive: every other member starts as Init leaves it
}

// NOLINTNEXTLINE(cppcoreguidelines-pro-type-member-init): m_abyInline is zeroed when first taken into use
CAr::CAr(bool dump, bool deferred) : m_bDump(dump) {
    if (!deferred) {
        UseInline();
        return;
    }
    // Nothing can read a deferring archive's bytes past its position until ZeroRest runs (its storing
    // reads see no room, see DeferWork), so the kilobyte is zeroed then, and only past what was written.
    m_bInlineLazy = true;
    // Claiming the zeros are already laid makes UseInline skip its fill; m_bInlineLazy records
    // that they are still owed.
    m_bInlineZeroed = true;
    UseInline();
    // Comes after UseInline because it takes the settled offset and the ends from the buffer in
    // place.
    DeferWork();
}

// Relies on m_pBegin still being the inline buffer, so it has to run before any switch to another
// one. With 10 bytes written it clears the other 1,014.
void CAr::ZeroRestOfInline() {
    m_bInlineLazy = false;
    const unsigned written = GetOffset();
    std::memset(m_abyInline + written, 0, kInlineSize - written);
}

// NOLINTNEXTLINE(cppcoreguidelines-pro-type-member-init): m_abyInline is zeroed when first taken into use
CAr::CAr(void* buffer, unsigned length, int mode, bool dump) : m_bDump(dump) {
    Init(buffer, length, mode);
}

// NOLINTNEXTLINE(cppcoreguidelines-pro-type-member-init): m_abyInline is zeroed when first taken into use
CAr::CAr(CFileIO* file, int mode) {
    Init(file, mode);
}

// The derived part is already destroyed here, so a Settle reached through Close is CAr's own empty
// one. A deferring archive whose last bytes matter has to finish them before this destructor runs.
CAr::~CAr() {
    Close();
    ReleaseBuffer();
}

// Makes the inline kilobyte the current buffer, at position 0. It frees nothing, so a heap buffer
// must be released first, and the mode must already be set because SetEnd reads it.
void CAr::UseInline() {
    if (!m_bInlineZeroed) {
        // The size is hidden from the compiler: with it known, GCC fills with a string store, whose
        // start-up costs several times the vector fill of the C library's memset on this size.
        size_t n = sizeof m_abyInline;
        asm("" : "+r"(n));
        std::memset(m_abyInline, 0, n);
        m_bInlineZeroed = true;
    }
    // Owned here means that GrowBuffer may replace the buffer; the delete paths compare with
    // m_abyInline so that the array itself is never freed.
    m_bOwned = true;
    m_nCapacity = kInlineSize;
    m_pBegin = m_abyInline;
    m_pCur = m_pBegin;
    m_nSettled = 0;
    SetEnd();
}

void CAr::SetEnd() {
    m_pLimit = m_pBegin + m_nCapacity;
    // An end at the buffer start makes each base write fail its room test and go through Grow,
    // which settles first. Loading needs the true end, so the mode matters as well.
    m_pEnd = m_bDeferred && IsStoring() ? m_pBegin : m_pLimit;
    const auto mark = [this](const unsigned char* end) -> uintptr_t {
        // For 1,024 bytes the mark is start + 1,017: at offset 1,016 the last 8 bytes still pass,
        // at 1,017 the quick test fails and the exact check decides. A buffer under 8 bytes gets
        // 0, which no position is below.
        return m_pBegin && end - m_pBegin >= kQuickRoom ? reinterpret_cast<uintptr_t>(end) - (kQuickRoom - 1) : 0;
    };
    m_uRoomEnd = mark(m_pEnd);
    m_uRoomLimit = mark(m_pLimit);
}

void CAr::DeferWork() {
    m_bDeferred = true;
    // Bytes written before this call count as final; only what follows is pending.
    m_nSettled = GetOffset();
    SetEnd();
}

// Zeroing and settling both work from the old position, so they precede the move. Going from 40
// back to 12 finishes the bytes up to 40, then counts whatever is written from 12 on as pending.
void CAr::Rewind(unsigned n) {
    ZeroRest();
    Settle();
    m_pCur = m_pBegin + n;
    m_nSettled = n;
}

// Frees only heap memory: a loaded file's copy or a grown buffer, never the inline array or
// borrowed bytes. All pointers are null afterwards, so a caller that goes on using the archive
// must install a buffer next.
void CAr::ReleaseBuffer() {
    if (m_bFileBuffer) {
        delete[] m_pBegin;
        m_bFileBuffer = false;
    } else if (m_bOwned && m_pBegin && m_pBegin != m_abyInline) {
        delete[] m_pBegin;
    }
    m_pBegin = m_pCur = m_pEnd = m_pLimit = nullptr;
    m_uRoomEnd = m_uRoomLimit = 0;
}

void CAr::Init() {
    ZeroRest();
    SettleDeferred(); // a deferring archive's pending work still counts (its key cursor, its checksum)
    ReleaseBuffer();
    m_pException = nullptr;
    // The file is let go without being written or closed; gathered bytes reach it only through
    // FlushFile or Close.
    m_pFile = nullptr;
    m_byMode = 0;
    UseInline();
}

void CAr::Init(void* buffer, unsigned length, int mode) {
    // Without a buffer the length and mode are ignored and the archive becomes an empty storing
    // one on its inline kilobyte.
    if (!buffer) {
        Init();
        return;
    }
    ZeroRest();
    SettleDeferred();
    ReleaseBuffer();
    m_pException = nullptr;
    m_pFile = nullptr;
    m_byMode = static_cast<unsigned char>(mode);
    // Set only after ReleaseBuffer, which needs the old flag to know whether to free. From here
    // the buffer is the caller's: it is neither grown nor freed and has to outlive its use here.
    m_bOwned = false;
    m_nCapacity = length;
    m_pBegin = static_cast<unsigned char*>(buffer);
    m_pCur = m_pBegin;
    m_nSettled = 0;
    SetEnd();
}

void CAr::Init(CFileIO* file, int mode) {
    Init();
    if (!file) return;
    m_pFile = file;
    // Any mode other than 1 leaves a storing archive on the inline buffer, with the file kept for
    // FlushFile and Close.
    if (mode != 1) return;

    // Loading: the whole file into one heap buffer, freed by Close.
    m_byMode = 1;
    // Not owned, so GrowBuffer refuses to extend it; m_bFileBuffer is what gets it freed.
    m_bOwned = false;
    m_bFileBuffer = true;
    // An empty file or a failed allocation keeps this null buffer of capacity 0, on which reading
    // even one byte is a short read.
    m_pBegin = nullptr;
    m_nCapacity = 0;
    int length = file->GetLength();
    if (length > 0) {
        m_pBegin = new (std::nothrow) unsigned char[static_cast<unsigned>(length)];
        if (!m_pBegin) {
            LogArchive("no memory to load " + std::string(file->GetFilePath()) + " (" + std::to_string(length) +
                       " bytes)");
        } else {
            int got = file->Read(m_pBegin, static_cast<unsigned>(length));
            if (got < length)
                LogArchive("read " + std::to_string(got < 0 ? 0 : got) + " of " + std::to_string(length) +
                           " bytes of " + file->GetFilePath());
            // The capacity is what was really read, since the rest of the allocation is
            // uninitialised. If 60 of 100 bytes arrive, reading ends at 60.
            m_nCapacity = got > 0 ? static_cast<unsigned>(got) : 0;
        }
    }
    m_pCur = m_pBegin;
    m_nSettled = 0;
    SetEnd();
}

// Settles first so that the file receives finished bytes. The CFileIO is closed but not deleted,
// and a second call finds no file and no heap buffer left to handle.
void CAr::Close() {
    SettleDeferred();
    if (m_pFile) {
        if (m_bFileBuffer) {
            delete[] m_pBegin;
            m_bFileBuffer = false;
            UseInline();
        } else if (IsStoring() && GetOffset() > 0) {
            m_pFile->Write(m_pBegin, GetOffset());
        }
        m_pFile->Close();
        m_pFile = nullptr;
    }
    // A storing archive that had grown goes back to its inline kilobyte at position 0.
    if (m_bOwned && m_pBegin != m_abyInline) {
        delete[] m_pBegin;
        UseInline();
    }
}

// Writes out what has gathered and starts again at position 0, keeping the file open. Offsets
// noted before the call no longer refer to the same bytes, so patches have to be made before
// flushing.
void CAr::FlushFile() {
    if (!m_pFile || !IsStoring() || m_bFileBuffer) return;
    SettleDeferred();
    if (GetOffset() > 0) m_pFile->Write(m_pBegin, GetOffset());
    if (m_bOwned && m_pBegin != m_abyInline) delete[] m_pBegin;
    UseInline();
}

// Does what Init() does except that an armed exception stays armed.
void CAr::Reset() {
    ZeroRest();
    SettleDeferred();
    ReleaseBuffer();
    m_pFile = nullptr;
    m_byMode = 0;
    UseInline();
}

void CAr::SetMode(int mode) {
    ZeroRest();
    SettleDeferred();
    m_byMode = static_cast<unsigned char>(mode);
    m_pCur = m_pBegin;
    m_nSettled = 0;
    // Needed after the mode change: on a deferring archive the end moves from the buffer start to
    // the capacity when loading begins, and back when storing resumes.
    SetEnd();
}

// The count is the position, not the capacity, and may be left out with null. The buffer stays the
// archive's, so the pointer goes stale once a write grows it or the archive is closed or given
// another buffer.
unsigned char* CAr::GetBuffer(int* count) const {
    SettleDeferred();
    if (count) *count = static_cast<int>(GetOffset());
    return m_pBegin;
}

void CAr::LogOnce(const char* what) {
    if (m_bLogged) return;
    m_bLogged = true;
    LogArchive(std::string(what) + " (capacity " + std::to_string(m_nCapacity) + ", offset " +
               std::to_string(m_pCur - m_pBegin) + ")");
}

// ---- growth and raw copies

bool CAr::Grow(unsigned n) {
    if (!m_bDeferred) return GrowBuffer(n);
    // A base write on a deferring archive: what pends is finished first, and the n bytes the caller
    // appends next stay as written.
    if (m_nSettled != GetOffset()) Settle();
    if (!GrowBuffer(n)) return false;
    // Moved ahead of the append: at offset 20 with n = 4 it becomes 24, which the position reaches
    // once the caller has copied. The caller must therefore append exactly the n bytes it asked
    // for, or the settled offset and the position drift apart.
    m_nSettled = GetOffset() + n;
    return true;
}

// Answers true for any buffer the bytes already fit, borrowed or not, and grows only an owned
// storing one. On failure the buffer and position are unchanged, so the caller can simply drop the
// value.
bool CAr::GrowBuffer(unsigned n) {
    long long offset = m_pCur - m_pBegin;
    unsigned long long needed = static_cast<unsigned long long>(offset) + n;
    if (offset >= 0 && m_pBegin && needed <= m_nCapacity) return true;
    if (offset < 0 || IsLoading() || !m_bOwned) {
        LogOnce("write dropped: the buffer cannot grow");
        return false;
    }
    // Whole kilobytes, one more when n is itself a multiple of 1 KB (n = 1 -> 1 KB, n = 1024 -> 2 KB).
    // The step repeats only when the position was set past the end.
    unsigned long long step = (n / 1024ull + 1) * 1024ull;
    // A full 1,024-byte buffer asked for 3,000 more takes a step of 3,072 and ends at 4,096.
    unsigned long long capacity = m_nCapacity + step;
    while (capacity < needed) capacity += step;
    // Capacity and offsets are held in 32 bits, so the sum is made in 64 and refused before it is
    // narrowed.
    if (capacity > 0xFFFFFFFFull) {
        LogOnce("write dropped: the archive would pass 4 GiB");
        return false;
    }
    ZeroRest(); // the copy below takes the whole old buffer
    // The trailing parentheses zero the new bytes, so reading past the written part after a switch
    // to loading yields zeros.
    unsigned char* grown = new (std::nothrow) unsigned char[capacity]();
    if (!grown) {
        LogOnce("write dropped: no memory to grow the archive");
        return false;
    }
    // Copies the whole old capacity rather than stopping at the position, because Poke may have
    // placed bytes beyond it.
    std::memcpy(grown, m_pBegin, m_nCapacity);
    if (m_pBegin != m_abyInline) delete[] m_pBegin;
    m_pBegin = grown;
    // The position is carried over as an offset, since the old pointer refers to the buffer just
    // given up.
    m_pCur = grown + offset;
    m_nCapacity = static_cast<unsigned>(capacity);
    SetEnd();
    return true;
}

bool CAr::Poke(unsigned pos, const void* data, unsigned n) {
    // A patch reaching past the position would be wiped by zeros laid later, so they are laid now.
    // The sum is made in 64 bits so that a position near 4 GiB cannot wrap into range.
    if (static_cast<unsigned long long>(pos) + n > GetOffset()) ZeroRest();
    // Settling first keeps the patch raw: the bytes it replaces are already final and no later
    // Settle goes over them.
    SettleDeferred();
    if (!m_pBegin || static_cast<unsigned long long>(pos) + n > m_nCapacity) {
        LogOnce("position write dropped: outside the buffer");
        return false;
    }
    std::memcpy(m_pBegin + pos, data, n);
    return true;
}

// ---- writers

#define CAR_SET(Name, Type, Stored)                                                                                    \
    void CAr::Name(unsigned pos, Type value) {                                                                         \
        Stored stored = static_cast<Stored>(value);                                                                    \
        Poke(pos, &stored, sizeof stored);                                                                             \
    }

// The third argument fixes the stored width, equal to that of the Put writer of the same name, so
// a placeholder can be patched in place. SetLong thus keeps 4 bytes even where long has 8.
CAR_SET(SetBool, bool, uint8_t)
CAR_SET(SetByte, unsigned char, uint8_t)
CAR_SET(SetWord, unsigned short, uint16_t)
CAR_SET(SetLong, long, int32_t)
CAR_SET(SetDWord, unsigned long, uint32_t)
CAR_SET(SetFloat, float, float)
CAR_SET(SetDouble, double, double)
CAR_SET(SetInt, int, int32_t)
CAR_SET(SetShort, short, int16_t)
CAR_SET(SetChar, char, int8_t)
CAR_SET(SetUnsigned, unsigned, uint32_t)
CAR_SET(SetInt64, long long, int64_t)
CAR_SET(SetUInt64, unsigned long long, uint64_t)
CAR_SET(SetId64, unsigned long long, uint64_t)
#undef CAR_SET

void CAr::Write(const void* data, unsigned n) {
    // A zero length returns before the room check, so it neither settles nor grows anything and
    // data may be null.
    if (n != 0 && CheckBuf(n)) Append(data, n);
}

void CAr::WriteWithoutLogDump(const void* data, unsigned n) {
    if (n != 0 && CheckBuf(n)) Append(data, n);
}

void CAr::PutPoint(CPoint2& point) {
    // Gathering the fields into one array makes a single write, so a point is stored whole or
    // dropped whole.
    const int32_t v[2] = {point.x, point.y};
    WriteWithoutLogDump(v, sizeof v);
}

void CAr::PutSize(CTSize<tagSIZEI, int>& size) {
    const int32_t v[2] = {size.cx, size.cy};
    WriteWithoutLogDump(v, sizeof v);
}

void CAr::PutRect(CTRect<tagRECTI, int>& rect) {
    const int32_t v[4] = {rect.left, rect.top, rect.right, rect.bottom};
    WriteWithoutLogDump(v, sizeof v);
}

// The encoder chooses the prefix form and emits it through the virtual writers, so a derived
// archive handles the prefix like any other bytes.
void CAr::WriteStringLength(unsigned n, bool wide) {
    EncodeStringLength(
        n, wide, [this](unsigned char b) { PutByteWithoutLogDump(b); },
        [this](unsigned short w) { PutWordWithoutLogDump(w); }, [this](unsigned long d) { PutDWordWithoutLogDump(d); },
        [this](unsigned long long q) { PutULongLongWithoutLogDump(q); });
}

void CAr::WriteString(const char* text) {
    if (!text) text = "";
    size_t n = std::strlen(text);
    WriteStringLength(static_cast<unsigned>(n), false);
    WriteWithoutLogDump(text, static_cast<unsigned>(n));
}

void CAr::WriteStringW(const wchar_t* text) {
    if (!text) text = L"";
    size_t n = std::wcslen(text);
    WriteStringLength(static_cast<unsigned>(n), true);
    // The prefix counts characters while the copy counts bytes: L"ab" announces 2 and appends 8.
    WriteWithoutLogDump(text, static_cast<unsigned>(n * sizeof(wchar_t)));
}

void CAr::PutString(const char* text) {
    WriteString(text);
}

void CAr::PutStringW(const wchar_t* text) {
    WriteStringW(text);
}

void CAr::PutWideToUTF8(const wchar_t* text) {
    PutString(UCSToUTF8(text ? std::wstring(text) : std::wstring()).c_str());
}

// No conversion takes place; the bytes go out as given.
void CAr::PutAnsiToUTF8(const char* text) {
    PutString(text);
}

void CAr::PutStringFormat(const char* format, va_list args) {
    static const char kConversions[] = "bcdefgilopPrRsuxX%";
    static const char kIntegers[] = "bdiopPrRxXu";
    static const char kFloats[] = "eEfgG";
    // The count is known only after the walk, so a zero byte holds its place and SetByte fills it
    // in at the end. An offset is kept because growth may move the buffer. For "%d of %s" with 7
    // and "ab" the count becomes 2, followed by the 4-byte 7 and the prefixed string.
    const unsigned countAt = GetOffset();
    PutByte(0);
    unsigned count = 0;
    for (const char* p = format ? format : ""; *p; ++p) {
        if (*p != '%') continue;
        ++p;
        while (*p && !std::strchr(kConversions, *p)) ++p; // flags, width, precision
        // A format that ends inside a conversion stops the walk; the arguments already written
        // still count.
        if (!*p) break;
        if (*p == '%') continue;
        if (*p == 's') {
            const char* text = va_arg(args, const char*);
            PutString(text ? text : "(null)");
            ++count;
            continue;
        }
        if (*p == 'c') {
            PutChar(static_cast<char>(va_arg(args, int)));
            ++count;
            continue;
        }
        // The scan above stops at the first l because it is in kConversions; counting them here
        // selects the argument's width.
        int longs = 0;
        while (*p == 'l') ++p, ++longs;
        if (!*p) break;
        if (std::strchr(kIntegers, *p)) {
            // Every integer travels as 4 bytes; wider arguments are taken at their own width first so the
            // rest of the list stays in step.
            int value = 0;
            if (*p == 'p')
                value = static_cast<int>(reinterpret_cast<intptr_t>(va_arg(args, void*)));
            else if (longs >= 2)
                value = static_cast<int>(va_arg(args, long long));
            else if (longs == 1)
                value = static_cast<int>(va_arg(args, long));
            else
                value = va_arg(args, int);
            PutInt(value);
            ++count;
        } else if (std::strchr(kFloats, *p)) {
            // A float passed through a variable argument list arrives as a double, so it is taken
            // as one and narrowed.
            PutFloat(static_cast<float>(va_arg(args, double)));
            ++count;
        }
    }
    SetByte(countAt, static_cast<unsigned char>(count));
}

void CAr::WriteCount(unsigned n) {
    // 0xFFFF is the marker for the long form, so that value cannot use the short one: 65,534 takes
    // 2 bytes, 65,535 takes 6. The casts pick the operator and with it the width.
    if (n <= 0xFFFE) {
        *this << static_cast<unsigned short>(n);
    } else {
        *this << static_cast<unsigned short>(0xFFFF) << static_cast<unsigned long>(n);
    }
}

CAr& CAr::operator<<(unsigned char value) {
    PutByte(value);
    return *this;
}

CAr& CAr::operator<<(unsigned short value) {
    PutWord(value);
    return *this;
}

CAr& CAr::operator<<(unsigned long value) {
    PutDWord(value);
    return *this;
}

CAr& CAr::operator<<(CTRect<tagRECTI, int>& rect) {
    PutRect(rect);
    return *this;
}

// ---- readers

bool CAr::ShortRead() {
    // Marked before the throw, so IsShortRead also answers true after the exception has been
    // caught. The armed pointer itself is thrown, so a handler catches CArException*.
    m_bShortRead = true;
    if (m_pException) throw m_pException;
    if (m_bShortReadEnds) m_pCur = m_pEnd;
    return false;
}

// Copies all n bytes or none; on a short read data keeps its old contents.
bool CAr::Read(void* data, unsigned n) {
    if (n == 0) return true;
    if (!CanRead(n)) return false;
    std::memcpy(data, m_pCur, n);
    m_pCur += n;
    return true;
}

void CAr::GetRect(CTRect<tagRECTI, int>& rect) {
    int32_t v[4];
    // A short read leaves the rectangle as it was, where the single-value readers would return
    // zeros.
    if (!Read(v, sizeof v)) return;
    rect.left = v[0];
    rect.top = v[1];
    rect.right = v[2];
    rect.bottom = v[3];
}

unsigned CAr::ReadCount() {
    unsigned short w = GetWord();
    if (w != 0xFFFF) return w;
    return static_cast<unsigned>(GetDWord());
}

CAr& CAr::operator>>(unsigned char& value) {
    value = GetByte();
    return *this;
}

CAr& CAr::operator>>(unsigned short& value) {
    value = GetWord();
    return *this;
}

CAr& CAr::operator>>(unsigned long& value) {
    value = GetDWord();
    return *this;
}

CAr& CAr::operator>>(CTRect<tagRECTI, int>& rect) {
    GetRect(rect);
    return *this;
}

// The prefix is pulled through the ordinary readers, so one cut off by the end of the data raises
// the armed exception as any value does.
unsigned long long CAr::ReadStringLength(int& width) {
    return DecodeStringLength(
        width, [this] { return GetByte(); }, [this] { return GetWord(); }, [this] { return GetDWord(); },
        [this] { return GetUInt64(); });
}

// String readers, by the width the prefix announces (the prefix is consumed in every case):
//   reader          narrow string                              wide string
//   GetString       bytes minus 4+-byte UTF-8 sequences        ""; characters left unread
//   ReadString      copied and terminated (length < size)      buf unchanged; left unread
//   GetStringW      L""; bytes left unread                     the characters
//   ReadStringW     buf unchanged; left unread                 copied and terminated (length < size)
//   GetUTF8         the bytes as they stand                    ""
//   ReadUTF8        1, copied and terminated (length < size)   0
//   GetUTF8ToWide   the bytes decoded                          L""
// Characters running past the end of the data are a short read: the exception, or an empty result.

bool CAr::TakeNarrow(const unsigned char*& bytes, unsigned long long& length) {
    int width = 1;
    length = ReadStringLength(width);
    // The width is tested first, so a wide string returns false without counting as a short read.
    // On success bytes points into the archive's own buffer and must be used before that buffer
    // changes.
    if (width != 1 || !CanRead(length)) return false;
    bytes = m_pCur;
    m_pCur += length;
    return true;
}

std::string CAr::GetString() {
    std::string out;
    GetString(out);
    return out;
}

void CAr::GetString(std::string& out) {
    const unsigned char* bytes = nullptr;
    unsigned long long length = 0;
    if (TakeNarrow(bytes, length))
        FixIlligalUTF8(reinterpret_cast<const char*>(bytes), length, out);
    else
        out.clear();
}

char* CAr::ReadString(char* buf, int size) {
    int width = 1;
    unsigned long long length = ReadStringLength(width);
    if (width != 1) return buf;
    // The length must stay below size to leave room for the terminator: a size of 8 takes at most
    // 7 characters. A string too long for buf is handled as a short read even when all its bytes
    // are present.
    if (size <= 0 || length >= static_cast<unsigned long long>(size) || !CanRead(length)) {
        ShortRead();
        return nullptr;
    }
    std::memcpy(buf, m_pCur, length);
    buf[length] = '\0';
    m_pCur += length;
    return buf;
}

std::wstring CAr::GetStringW() {
    int width = 1;
    unsigned long long length = ReadStringLength(width);
    if (width != 4) return {};
    // Dividing the bytes left avoids overflow from multiplying a claimed length, and checking
    // before the allocation bounds it by the data: 10 bytes left allow 2 characters.
    if (length > Remaining() / sizeof(wchar_t)) {
        ShortRead();
        return {};
    }
    std::wstring out(length, L'\0');
    // Copied as bytes because the position need not be aligned for wchar_t.
    std::memcpy(out.data(), m_pCur, length * sizeof(wchar_t));
    m_pCur += length * sizeof(wchar_t);
    return out;
}

wchar_t* CAr::ReadStringW(wchar_t* buf, int size) {
    int width = 1;
    unsigned long long length = ReadStringLength(width);
    if (width != 4) return buf;
    if (size <= 0 || length >= static_cast<unsigned long long>(size) || length > Remaining() / sizeof(wchar_t)) {
        ShortRead();
        return nullptr;
    }
    std::memcpy(buf, m_pCur, length * sizeof(wchar_t));
    buf[length] = L'\0';
    m_pCur += length * sizeof(wchar_t);
    return buf;
}

std::string CAr::GetUTF8() {
    const unsigned char* bytes = nullptr;
    unsigned long long length = 0;
    if (!TakeNarrow(bytes, length)) return {};
    return std::string(reinterpret_cast<const char*>(bytes), length);
}

int CAr::ReadUTF8(char* buf, int size) {
    int width = 1;
    unsigned long long length = ReadStringLength(width);
    // Unlike ReadString, a string too long for buf returns 0 without raising a short read.
    if (width != 1 || size <= 0 || length >= static_cast<unsigned long long>(size)) return 0;
    if (!CanRead(length)) return 0;
    std::memcpy(buf, m_pCur, length);
    buf[length] = '\0';
    m_pCur += length;
    return 1;
}

std::string CAr::GetUTF8ToAnsi() {
    return GetUTF8();
}

std::string CAr::ReadUTF8ToAnsi(char* buf, int size) {
    return ReadUTF8(buf, size) ? std::string(buf) : std::string();
}

std::wstring CAr::GetUTF8ToWide() {
    return UTF8ToUCS(GetUTF8());
}

int CAr::ReadUTF8ToWide(wchar_t* buf, int size) {
    const unsigned char* bytes = nullptr;
    unsigned long long length = 0;
    // TakeNarrow runs before size is tested, so a narrow string is stepped over even when buf has
    // no room at all.
    if (!TakeNarrow(bytes, length) || size <= 0) return 0;
    std::wstring text = UTF8ToUCS(std::string(reinterpret_cast<const char*>(bytes), length));
    // Long text is cut to fit, and the result is still 1: ten characters with size 4 leave three
    // and the terminator.
    size_t n = text.size() < static_cast<size_t>(size) ? text.size() : static_cast<size_t>(size) - 1;
    std::wmemcpy(buf, text.data(), n);
    buf[n] = L'\0';
    return 1;
}

// ---- packet dump

void CAr::WriteLogDump(const char*, const char*, ...) {}

// Builds the line in memory and appends it with one write. Null text counts as empty, which leaves
// n spaces.
void CAr::WriteLogDumpSpace(int n, const char* text) {
    if (!m_bDump) return;
    std::string line;
    for (int i = 0; i < n; ++i) {
        line += text ? text : "";
        line += ' ';
    }
    CFileIO file;
    if (file.Open("packetDump.txt", "a")) file.PutString(line.c_str());
}

// With 12 bytes left and entries of 4, a count of 3 passes and 4 is refused because it needs 16.
// An entry size of 0 passes any count.
bool CAr::CountFits(unsigned long long count, unsigned entryBytes, const char* owner, const char* what,
                    bool refuseRest) {
    const unsigned long long left = GetBytesLeft();
    // The product cannot wrap: a count above the bytes left is refused before it is multiplied.
    if (entryBytes == 0 || (count <= left && count * entryBytes <= left)) return true;
    CLogText::LogMobile(plat::core::kInfo, "%s: %llu %s claimed, %llu bytes left", owner, count, what, left);
    // Comes after the log line because it throws when an exception is armed; false is then never
    // returned.
    if (refuseRest) RefuseRest();
    return false;
}
