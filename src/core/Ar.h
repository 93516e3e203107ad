#pragma once
#include <cstdarg>
#include <cstdint>
#include <string>

#include "core/Geometry.h"

// The store types of CAr::AppendValue: unaligned, and distinct for alias analysis from the archive's
// pointers and its uintptr_t marks (unsigned long long, not the unsigned long of uint64_t). A byte goes
// through an enumeration of its own: a store through a char type may alias anything, which would make
// every put after it read the position and the room marks again from the archive.
enum class ArStore8 : unsigned char {};
typedef uint16_t __attribute__((aligned(1))) ArStore16;
typedef uint32_t __attribute__((aligned(1))) ArStore32;
typedef unsigned long long __attribute__((aligned(1))) ArStore64;
template <unsigned N> struct ArStore;
template <> struct ArStore<1> { using Type = ArStore8; };
template <> struct ArStore<2> { using Type = ArStore16; };
template <> struct ArStore<4> { using Type = ArStore32; };
template <> struct ArStore<8> { using Type = ArStore64; };

class CArException;
class CFileIO;

// The byte archive of every packet body, binary data file and worker message. It works over one buffer in
// one direction: storing appends values, loading reads them in order. Values are their raw little-endian
// bytes with no padding (bool/byte/char 1, short/word 2, int/long/dword/float 4, double and 64-bit 8,
// point and size 8, rectangle 16); strings are a length prefix (core/StringLength.h) and the characters.
//
// A loading archive armed with SetException throws that pointer on a short read; unarmed, a short read
// yields 0 (null, empty) and leaves the position where it was. A length or count read from the bytes is
// never trusted: a string longer than the bytes left is a short read.
//
// Storing grows only a buffer the archive owns (the inline 1 KB one or one it grew). A value that does not
// fit a borrowed or loading buffer, or that a failed allocation leaves no room for, is dropped whole: the
// bytes and the position stay, and the archive logs it once.
//
// Everything that builds on the writers (strings, prefixes, points, counts, argument lists) calls them
// through the virtual table, so that the packet archive sees and scrambles every byte.
//
// A derived archive may finish its bytes later, in one pass (the packet archive's scramble): it calls
// DeferWork, and from then on every base write, patch, rewind and look at the bytes (GetBuffer and the
// like) first calls its Settle. The base writers reach it through their slow path: such an archive keeps
// m_pEnd at the buffer start, so no base write ever finds room without asking.
class CAr {
public:
    static constexpr unsigned kInlineSize = 1024;

    explicit CAr(bool dump = false);
    CAr(void* buffer, unsigned length, int mode, bool dump = false);
    CAr(CFileIO* file, int mode);
    virtual ~CAr();
    CAr(const CAr&) = delete;
    CAr& operator=(const CAr&) = delete;

    void Init();
    void Init(void* buffer, unsigned length, int mode);
    void Init(CFileIO* file, int mode);
    // Points the archive at other borrowed bytes to load: afterwards it reads them exactly as a new
    // CAr(buffer, length, 1) would (no exception armed, no short read yet; the dump flag stays). Cheap on an archive
    // that was itself made over borrowed bytes, which is how a reader of many small records uses it.
    void InitLoading(void* buffer, unsigned length) {
        if (__builtin_expect(buffer && !m_pFile && !(m_bOwned | m_bFileBuffer | m_bDeferred | m_bInlineLazy), 1)) {
            // Nothing to settle, zero or free: only the position, the ends and the modes change (the
            // ends and the quick-room marks as SetEnd lays them for a loading archive).
            m_byMode = 1;
            m_nCapacity = length;
            m_pBegin = m_pCur = static_cast<unsigned char*>(buffer);
            m_pEnd = m_pLimit = m_pBegin + length;
            m_uRoomEnd = m_uRoomLimit =
                length >= kQuickRoom ? reinterpret_cast<uintptr_t>(m_pEnd) - (kQuickRoom - 1) : 0;
            m_nSettled = 0;
        } else {
            Init(buffer, length, 1);
        }
        m_pException = nullptr;
        m_bLogged = m_bShortRead = m_bShortReadEnds = false;
    }
    void Close();
    void FlushFile();
    void Reset();
    // Position back to the start; the end stays at the capacity, so a storing archive switched to loading
    // can read up to its capacity.
    void SetMode(int mode);
    void SetException(CArException* exception) { m_pException = exception; }

    bool IsLoading() const { return (m_byMode & 1) != 0; }
    // Whether a read ran past the end (an unarmed archive then read zeros).
    bool IsShortRead() const { return m_bShortRead; }
    // Unarmed, a short read leaves the position; with this set it moves it to the end instead, so
    // every value after a cut reads zero too (the bytes before the cut never leak into later fields).
    void SetShortReadEnds(bool on) { m_bShortReadEnds = on; }
    // Bytes between the position and the end of a loading archive.
    unsigned long long GetBytesLeft() const { return Remaining(); }
    // Refuses the rest of a loading archive, as a read past its end would: throws the armed exception;
    // unarmed, marks the short read and moves the position to the end, so every later read yields zero.
    // For a reader that meets bytes it will not take (a count the bytes cannot hold, nesting too deep).
    void RefuseRest() {
        m_pCur = m_pEnd > m_pCur ? m_pEnd : m_pCur;
        ShortRead();
    }
    // Whether `count` entries of at least `entryBytes` each fit the bytes left: a reader checks a count
    // the sender claims before it keeps anything of the list. When they do not, one log line
    // ("<owner>: <count> <what> claimed, <n> bytes left"), with `refuseRest` the rest refused, and false.
    bool CountFits(unsigned long long count, unsigned entryBytes, const char* owner, const char* what,
                   bool refuseRest = false);
    bool IsStoring() const { return !IsLoading(); }
    unsigned GetOffset() const { return static_cast<unsigned>(m_pCur - m_pBegin); }
    void SetOffset(unsigned n) {
        if (m_bDeferred)
            Rewind(n);
        else
            m_pCur = m_pBegin + n;
    }
    unsigned char* GetBuffer() const {
        SettleDeferred();
        return m_pBegin;
    }
    unsigned char* GetBuffer(int* count) const;
    unsigned char* GetCurBuffer() const {
        SettleDeferred();
        return m_pCur;
    }
    unsigned GetLength() const { return m_nCapacity; }
    CFileIO* GetFile() const { return m_pFile; }
    // Replaces the buffer start alone: a caller taking over a file archive's buffer sets null here first.
    void SetBuffer(unsigned char* buffer) {
        ZeroRest();
        m_pBegin = buffer;
    }

    virtual void Write(const void* data, unsigned n);
    virtual void WriteWithoutLogDump(const void* data, unsigned n);
    virtual void PutWideToUTF8(const wchar_t* text);
    virtual void PutAnsiToUTF8(const char* text);
    virtual void PutString(const char* text);
    // The same bytes as PutString(text.c_str()): the characters up to the first NUL.
    void PutString(const std::string& text) { PutString(text.c_str()); }
    virtual void PutStringW(const wchar_t* text);
    virtual void PutPoint(CPoint2& point);
    virtual void PutSize(CTSize<tagSIZEI, int>& size);
    virtual void PutRect(CTRect<tagRECTI, int>& rect);
    // The typed writers are defined here so that a packet or message archive the compiler can see
    // (the usual local object) writes its values inline; through a CAr& they stay virtual calls.
    virtual void PutBool(bool value) { PutValue<uint8_t>(value); }
    virtual void PutByte(unsigned char value) { PutValue<uint8_t>(value); }
    virtual void PutWord(unsigned short value) { PutValue<uint16_t>(value); }
    virtual void PutLong(long value) { PutValue<int32_t>(static_cast<int32_t>(value)); }
    virtual void PutDWord(unsigned long value) { PutValue<uint32_t>(static_cast<uint32_t>(value)); }
    virtual void PutFloat(float value) { PutValue<float>(value); }
    virtual void PutDouble(double value) { PutValue<double>(value); }
    virtual void PutInt(int value) { PutValue<int32_t>(value); }
    virtual void PutShort(short value) { PutValue<int16_t>(value); }
    virtual void PutChar(char value) { PutValue<int8_t>(static_cast<int8_t>(value)); }
    virtual void PutUnsigned(unsigned value) { PutValue<uint32_t>(value); }
    virtual void PutULongLong(unsigned long long value) { PutValue<uint64_t>(value); }
    virtual void PutInt64(long long value) { PutValue<int64_t>(value); }
    virtual void PutUInt64(unsigned long long value) { PutValue<uint64_t>(value); }
    virtual void PutId64(unsigned long long value) { PutValue<uint64_t>(value); }
    // Appends the arguments of a printf-style call: a count byte (modulo 256), then per conversion of the
    // format a narrow string (%s), a signed byte (%c), 4-byte int (bdiopPrRxXu, with or without l/ll) or
    // 4-byte float (eEfgG). "%%" carries nothing.
    virtual void PutStringFormat(const char* format, va_list args);
    // Read an argument list written by PutStringFormat and build the text of `format` from it, at most
    // 2,047 bytes (ArStringFormat.cpp). A format beginning with "{" lists the display order of the
    // arguments and is read by the ordered form.
    std::string GetStringFormat(const char* format);
    std::string GetOrderStringFormat(const char* format);
    virtual void PutByteWithoutLogDump(unsigned char value) { PutValue<uint8_t>(value); }
    virtual void PutWordWithoutLogDump(unsigned short value) { PutValue<uint16_t>(value); }
    virtual void PutDWordWithoutLogDump(unsigned long value) { PutValue<uint32_t>(static_cast<uint32_t>(value)); }
    virtual void PutULongLongWithoutLogDump(unsigned long long value) { PutValue<uint64_t>(value); }

    // Overwrite bytes at a position from the buffer start; the position does not move and the archive does
    // not grow. Not checked against what was written, but never outside the buffer (dropped and logged).
    virtual void SetBool(unsigned pos, bool value);
    virtual void SetByte(unsigned pos, unsigned char value);
    virtual void SetWord(unsigned pos, unsigned short value);
    virtual void SetLong(unsigned pos, long value);
    virtual void SetDWord(unsigned pos, unsigned long value);
    virtual void SetFloat(unsigned pos, float value);
    virtual void SetDouble(unsigned pos, double value);
    virtual void SetInt(unsigned pos, int value);
    virtual void SetShort(unsigned pos, short value);
    virtual void SetChar(unsigned pos, char value);
    virtual void SetUnsigned(unsigned pos, unsigned value);
    virtual void SetInt64(unsigned pos, long long value);
    virtual void SetUInt64(unsigned pos, unsigned long long value);
    virtual void SetId64(unsigned pos, unsigned long long value);

    // Readers. True from Read when the bytes were copied.
    bool Read(void* data, unsigned n);
    bool ReadWithoutLogDump(void* data, unsigned n) { return Read(data, n); }
    bool GetBool() { return GetValue<uint8_t>() != 0; }
    unsigned char GetByte() { return GetValue<uint8_t>(); }
    unsigned char GetByteWithoutLogDump() { return GetByte(); }
    char GetChar() { return static_cast<char>(GetValue<int8_t>()); }
    short GetShort() { return GetValue<int16_t>(); }
    unsigned short GetWord() { return GetValue<uint16_t>(); }
    unsigned short GetWordWithoutLogDump() { return GetWord(); }
    int GetInt() { return GetValue<int32_t>(); }
    unsigned GetUnsigned() { return GetValue<uint32_t>(); }
    unsigned long GetDWord() { return GetValue<uint32_t>(); }
    unsigned long GetDWordWithoutLogDump() { return GetDWord(); }
    float GetFloat() { return GetValue<float>(); }
    double GetDouble() { return GetValue<double>(); }
    long long GetInt64() { return GetValue<int64_t>(); }
    unsigned long long GetUInt64() { return GetValue<uint64_t>(); }
    unsigned long long GetULongLongWithoutLogDump() { return GetUInt64(); }
    unsigned long long GetId64() { return GetUInt64(); }
    void GetRect(CTRect<tagRECTI, int>& rect);

    void WriteStringLength(unsigned n, bool wide);
    // The prefix; width is set to 1 or 4. The 8-byte form comes back whole.
    unsigned long long ReadStringLength(int& width);
    void WriteString(const char* text);
    void WriteStringW(const wchar_t* text);

    // See the table in Ar.cpp for what each reader does with a string of the other width.
    std::string GetString();
    // GetString into a string of the caller's, whose storage it reuses.
    void GetString(std::string& out);
    char* ReadString(char* buf, int size);
    std::wstring GetStringW();
    wchar_t* ReadStringW(wchar_t* buf, int size);
    std::string GetUTF8();
    int ReadUTF8(char* buf, int size);
    std::string GetUTF8ToAnsi();
    std::string ReadUTF8ToAnsi(char* buf, int size);
    std::wstring GetUTF8ToWide();
    int ReadUTF8ToWide(wchar_t* buf, int size);

    // Element counts: a word up to 0xFFFE, else the word 0xFFFF and a dword. The count is the sender's
    // claim: callers bound their loops by it and read each element, never allocate by it.
    void WriteCount(unsigned n);
    unsigned ReadCount();

    CAr& operator<<(unsigned char value);
    CAr& operator<<(unsigned short value);
    CAr& operator<<(unsigned long value);
    CAr& operator<<(CTRect<tagRECTI, int>& rect);
    CAr& operator>>(unsigned char& value);
    CAr& operator>>(unsigned short& value);
    CAr& operator>>(unsigned long& value);
    CAr& operator>>(CTRect<tagRECTI, int>& rect);

    void WriteLogDump(const char* format, const char* text, ...);
    // With the dump flag set, appends n copies of "text " to packetDump.txt.
    void WriteLogDumpSpace(int n, const char* text);

protected:
    // Makes room for n more bytes at the position; false when the value cannot be stored. The bytes the
    // caller then appends are final: a deferring archive settles before them and leaves them as written.
    bool CheckBuf(unsigned n) {
        if (__builtin_expect(n <= kQuickRoom ? QuickRoom(m_uRoomEnd) : HasRoom(n), 1)) return true;
        StorePosition();
        return Grow(n);
    }
    // For a deferring archive's own writers: room for n bytes at the position, checked against the
    // capacity (m_pEnd is kept at the start), without settling.
    bool HasCapacity(unsigned n) const { return m_pLimit - m_pCur >= static_cast<long long>(n); }
    // Reserve's quick test alone: no growing, no call.
    bool FitsCapacity(unsigned n) const { return n <= kQuickRoom ? QuickRoom(m_uRoomLimit) : HasCapacity(n); }
    bool Reserve(unsigned n) {
        if (__builtin_expect(n <= kQuickRoom ? QuickRoom(m_uRoomLimit) : HasCapacity(n), 1)) return true;
        StorePosition();
        return GrowBuffer(n);
    }
    // Stores the position again, in a way the optimiser cannot see is the value already stored. The
    // slow paths above call it before they call out with the archive: then no put before them has to
    // store its position for that call, and a run of inlined puts keeps the position in a register,
    // storing it once at the end instead of after every value.
    void StorePosition() {
        unsigned char* at = m_pCur;
        asm("" : "+r"(at));
        m_pCur = at;
    }
    // Work on the bytes from m_nSettled to the position is pending from here on (see the class comment).
    void DeferWork();
    // An archive on its inline kilobyte that defers its work from the start (deferred true): as CAr(dump)
    // then DeferWork, but the kilobyte's zeros are laid only past what was written, and only once a
    // move, patch, change of mode or buffer could let them be read (ZeroRest). Bytes past the position
    // seen through GetBuffer are not zero before that.
    CAr(bool dump, bool deferred);
    // Lays the zeros a lazily zeroed inline kilobyte still owes; nothing once they are laid.
    void ZeroRest() {
        if (__builtin_expect(m_bInlineLazy, 0)) ZeroRestOfInline();
    }
    // Finishes the pending work and moves m_nSettled to the position. Called only when DeferWork was,
    // and never needed when m_nSettled is the position (nothing pends).
    virtual void Settle() const {}
    void SettleDeferred() const {
        if (m_bDeferred && m_nSettled != GetOffset()) Settle();
    }
    // Bytes before this offset are final (a deferring archive's own bookkeeping; CAr moves it on rewinds
    // and plain writes).
    mutable unsigned m_nSettled = 0;
    // The common writer: the value's host bytes (little-endian) at the position.
    template <class T> void PutValue(T value) {
        if (CheckBuf(sizeof value)) AppendValue(value);
    }
    // Append of one value of 1 to 8 bytes, stored as a type of its own width that no pointer or
    // size_t of the archive has: the compiler then knows the store leaves the position and the room
    // marks alone, and a run of puts keeps them in registers instead of reading them again after every
    // value.
    template <class T> void AppendValue(T value) {
        StoreAt(m_pCur, value);
        m_pCur += sizeof value;
    }
    template <class T> static void StoreAt(unsigned char* at, T value) {
        using Stored = typename ArStore<sizeof(T)>::Type;
        Stored stored;
        __builtin_memcpy(&stored, &value, sizeof value);
        *reinterpret_cast<Stored*>(at) = stored;
    }

    // Plain copy at the position after CheckBuf; every writer of this class ends here.
    void Append(const void* data, unsigned n) {
        // The cursor is read once: the byte copy may alias it, and reading it again after the copy
        // would chain every value to a reload of the cursor.
        unsigned char* at = m_pCur;
        __builtin_memcpy(at, data, n);
        m_pCur = at + n;
    }
    // The position itself, for a writer that stores several pieces after one room check.
    unsigned char* GetCursor() const { return m_pCur; }
    unsigned char* GetBufferStart() const { return m_pBegin; } // GetBuffer without settling
    void MoveCursor(unsigned char* at) { m_pCur = at; }
    // Plain copy at buffer start + pos when it lies inside the buffer.
    bool Poke(unsigned pos, const void* data, unsigned n);

private:
    template <class T> T GetValue() {
        static_assert(sizeof(T) <= kQuickRoom);
        T value{};
        if (__builtin_expect(QuickRoom(m_uRoomEnd), 1) || HasRoom(sizeof value)) {
            __builtin_memcpy(&value, m_pCur, sizeof value);
            m_pCur += sizeof value;
        } else {
            ShortRead();
        }
        return value;
    }
    // Bytes between the position and the end (0 when the position was set past the end).
    unsigned long long Remaining() const {
        return m_pCur < m_pEnd ? static_cast<unsigned long long>(m_pEnd - m_pCur) : 0;
    }
    // At least n bytes between the position and the end (never when the position was set past it).
    bool HasRoom(unsigned n) const { return m_pEnd - m_pCur >= static_cast<long long>(n); }
    // A value of up to kQuickRoom bytes fits when the position is below the mark: the end (or the
    // capacity) less kQuickRoom - 1, as an address, 0 (never) when the buffer is smaller. One compare with
    // a field; a value that fails it may still fit and is checked exactly on the slow path.
    static constexpr unsigned kQuickRoom = 8;
    bool QuickRoom(uintptr_t mark) const { return reinterpret_cast<uintptr_t>(m_pCur) < mark; }
    // CheckBuf's slow path: settles a deferring archive, then GrowBuffer.
    bool Grow(unsigned n);
    bool GrowBuffer(unsigned n);
    // m_pEnd and m_pLimit for the buffer in place.
    void SetEnd();
    // SetOffset of a deferring archive: settles, moves, and counts what comes next as pending.
    void Rewind(unsigned n);
    // Throws the armed exception; unarmed, returns false.
    bool ShortRead();
    // True when n bytes can be read; else a short read.
    bool CanRead(unsigned long long n) { return Remaining() >= n || ShortRead(); }
    // Reads a prefix and, for a narrow string, steps over its bytes; false on a wide string or a short read.
    bool TakeNarrow(const unsigned char*& bytes, unsigned long long& length);
    void ReleaseBuffer();
    void UseInline();
    void ZeroRestOfInline();
    void LogOnce(const char* what);

    CArException* m_pException = nullptr;
    bool m_bOwned = true;
    unsigned char m_byMode = 0;
    unsigned m_nCapacity = kInlineSize;
    unsigned char* m_pCur = nullptr;
    unsigned char* m_pEnd = nullptr;
    unsigned char* m_pLimit = nullptr; // buffer start + capacity (m_pEnd too unless work is deferred)
    unsigned char* m_pBegin = nullptr;
    uintptr_t m_uRoomEnd = 0;   // QuickRoom's mark for m_pEnd
    uintptr_t m_uRoomLimit = 0; // and for m_pLimit
    // Zeroed when first taken into use (reads past what was written see zeros); an archive over a
    // borrowed buffer never pays for it, a deferring one only past what it wrote (ZeroRest).
    unsigned char m_abyInline[kInlineSize];
    CFileIO* m_pFile = nullptr;
    bool m_bDump = false;
    bool m_bFileBuffer = false; // m_pBegin is the heap copy of a loaded file
    bool m_bLogged = false;     // a dropped write has been logged for this archive
    bool m_bShortRead = false;
    bool m_bShortReadEnds = false;
    bool m_bDeferred = false;
    bool m_bInlineZeroed = false;
    bool m_bInlineLazy = false; // the inline kilobyte past the position is not zeroed yet (ZeroRest)
};
