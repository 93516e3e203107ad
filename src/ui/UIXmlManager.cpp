#include "ui/UIXmlManager.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <new>
#include <optional>
#include <utility>

#include "core/Ar.h"
#include "core/Language.h"
#include "core/LogText.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "core/SideJob.h"
#include "core/StringUtil.h"
#include "core/Utf8.h"
#include "data/PropBase.h"
#include "resource/Csv.h"
#include "resource/Define.h"
#include "resource/ResFile.h"
#include "ui/FileData.h"
#include "ui/LangManager.h"

// The layout files are little-endian; a string is the archive's length-prefixed string (core/Ar.h), a
// bool one byte. A value past the end of the data reads as 0 (a string as empty); an entry cut before
// its first field (id, index, key) is not read, and the reading stops there.
//
// config_ui/guiform.dat
//   u16  offset of the window list from the start of the file;  u16  frame id of the default-tooltip
//        window;  the bytes up to the window list are skipped
//   i16  window count, then per window:
//     i16 frame id; string caption text; i16 font; u32 text colour 0xAARRGGBB (alpha dropped);
//     string background image (blanks trimmed); u8 image style; u8 image index; i16 width, i16 height;
//     u32 style; u8 align h, u8 align v; i16 font size; 5 bools bold, outline, italic, underline, strike;
//     4 i16 margins left, top, right, bottom;
//     i16 control count, then per control:
//       i16 control id; string text; string tooltip; bool default tooltip; i16 font;
//       u32 text colour 0xAARRGGBB (alpha dropped); u32 outline colour 0xAARRGGBB; i16 font size;
//       5 bools bold, outline, italic, underline, strike; i16 kind; string image; u8 image style;
//       u8 image index; 4 i16 rectangle left, top, right, bottom; u32 style;
//       4 bools visible, group, disabled, flag 3; u8 align h, u8 align v (read, always 1), u8 extra;
//       4 i16 margins; bool, then 4 floats touch growth left, top, right, bottom when true;
//       u16 line spacing in percent;
//       bool, then when true: string badge image, i16 badge maximum (low 8 bits), i16 badge type,
//         2 floats badge ratio x, y;
//       bool, then when true: string effect, u8 effect type, i32 param, i16 param 2, u8 opacity,
//         2 floats anchor x, y, 2 floats scale x, y, 3 bools flag, play, loop
//
// config_ui/guiinit.dat
//   3 i16 not used; 18 strings: the fixed texture names 0 to 17 (each below 64 bytes)
//   i16 table size N; i16 entry count, then per entry:
//     i16 table index (0 .. N - 1); i16 param A; string name; u32 param C; i16 not used; i16 param D;
//     i16 param E; i16 param B; 7 u32 colours 0xAARRGGBB (alpha dropped); 2 i16 point x, y;
//     i16 param F; 4 i16 rectangle left, top, right, bottom; 4 floats not used
//
// config_ui/guitext.dat
//   u8 column count; u16 row count; per row one string per column: column 0 is the key (the text in
//   the base language), column L the text in language L
//
// config_ui/guitextureinfo.csv
//   rows of five cells: image name under "interface" (back-slashes read as slashes), cap width, cap
//   height, centre width, centre height

CUIXmlManager* CUIXmlManager::m_pInstance = nullptr;

namespace {

constexpr int kFileTextures = 18;
// The smallest control entry: every field present and every optional block absent.
constexpr size_t kMinControlEntry = 2 + 1 + 1 + 1 + 2 + 4 + 4 + 2 + 5 + 2 + 1 + 2 + 8 + 4 + 4 + 3 + 8 + 1 + 2 + 1 + 1;

// The fields of the layout files by type, over the reader's Get.
template <class Reader> class FieldTypes {
public:
    unsigned char Byte() { return Self().template Get<unsigned char>(); }
    bool Bool() { return Self().template Get<unsigned char>() != 0; }
    int Short() { return Self().template Get<short>(); }
    unsigned Word() { return Self().template Get<unsigned short>(); }
    unsigned DWord() { return Self().template Get<unsigned>(); }
    int Int() { return Self().template Get<int>(); }
    float Float() { return Self().template Get<float>(); }

private:
    Reader& Self() { return static_cast<Reader&>(*this); }
};

// Reads the layout files with the archive's rules: a value that does not fit in the bytes left reads
// as 0 and does not move the position; strings are CAr::GetString's.
class LayoutReader : public FieldTypes<LayoutReader> {
public:
    LayoutReader(const unsigned char* data, unsigned size) : m_pBegin(data), m_pCur(data), m_pEnd(data + size) {}

    size_t Remaining() const { return static_cast<size_t>(m_pEnd - m_pCur); }
    const unsigned char* Cursor() const { return m_pCur; }
    bool AtEnd() const { return m_pCur >= m_pEnd; }
    void SetOffset(size_t offset) { m_pCur = m_pBegin + std::min(offset, static_cast<size_t>(m_pEnd - m_pBegin)); }

    template <class T> T Get() {
        T value{};
        if (Remaining() >= sizeof value) {
            std::memcpy(&value, m_pCur, sizeof value);
            m_pCur += sizeof value;
        }
        return value;
    }

    // The next `bytes` bytes, stepped over, or null (and no step) when fewer are left.
    const unsigned char* Take(size_t bytes) {
        if (Remaining() < bytes) return nullptr;
        const unsigned char* taken = m_pCur;
        m_pCur += bytes;
        return taken;
    }

    // Most texts have a one-byte prefix, lie whole in the data and hold no zero byte and no character of
    // four bytes or more: the archive would take them as they stand. Such a text is stepped over and
    // its bytes returned; any other is left for String.
    bool Plain(std::string_view& text) {
        if (m_pCur < m_pEnd && *m_pCur != 0xFF && *m_pCur < Remaining()) {
            const size_t length = *m_pCur;
            const unsigned char* bytes = m_pCur + 1;
            if (static_cast<size_t>(m_pEnd - bytes) >= kCleanCheckReach ? IsCleanUTF8Padded(bytes, length)
                                                                        : IsCleanUTF8(bytes, length)) {
                text = std::string_view(reinterpret_cast<const char*>(bytes), length);
                m_pCur = bytes + length;
                return true;
            }
        }
        return false;
    }
    // The next text as a record keeps it: a view of the data when it is plain; with `trim`, blanks cut
    // at both ends as Trim cuts them.
    // Inline: a control reads three texts or more, and the call cost more than a plain text's check.
    // Always true: every text is taken (ReadControl's readers share the form).
    __attribute__((always_inline)) bool Text(CLayoutText& out, bool trim = false) {
        std::string_view text;
        if (__builtin_expect(Plain(text), 1)) {
            if (trim) text = TrimmedView(text);
            out.SetKept(text.data(), text.size());
            return true;
        }
        OwnText(out, trim);
        return true;
    }
    // A run of fixed fields: read unchecked when the data holds the whole run, else field by field.
    template <size_t kBytes, class Read> void Run(Read read);
    // Rare: a long, wide or damaged text gets its own copy.
    __attribute__((noinline)) void OwnText(CLayoutText& out, bool trim) {
        const std::string decoded = String();
        out = trim ? Trim(decoded) : decoded;
    }

    // The text as the archive reads it. Past the end of the data that is an empty text, whatever the
    // count of them (a table cut short reads on with them): no archive is made for it.
    std::string String() {
        if (AtEnd()) return {};
        CAr ar(const_cast<unsigned char*>(m_pCur), static_cast<unsigned>(Remaining()), 1);
        std::string out = ar.GetString();
        m_pCur += ar.GetOffset();
        return out;
    }
    // Steps over a string without keeping it.
    void SkipString() {
        if (m_pCur < m_pEnd && *m_pCur != 0xFF && *m_pCur < Remaining()) {
            m_pCur += 1 + *m_pCur;
            return;
        }
        String();
    }

private:
    // What Trim keeps of a text: blanks cut at both ends, a text of blanks only left whole.
    static std::string_view TrimmedView(std::string_view text) {
        size_t end = text.size();
        while (end > 0 && IsBlank(text[end - 1])) --end;
        if (end == 0) return text;
        size_t begin = 0;
        while (IsBlank(text[begin])) ++begin;
        return text.substr(begin, end - begin);
    }
    static bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\n'; }

    const unsigned char* m_pBegin;
    const unsigned char* m_pCur;
    const unsigned char* m_pEnd;
};

// Reads fields from bytes known to hold them all, with none of LayoutReader's checks: a control entry
// is read in runs of fixed fields between its texts, each run checked once.
class FieldReader : public FieldTypes<FieldReader> {
public:
    explicit FieldReader(const unsigned char* bytes) : m_pCur(bytes) {}
    template <class T> T Get() {
        T value;
        std::memcpy(&value, m_pCur, sizeof value);
        m_pCur += sizeof value;
        return value;
    }

private:
    const unsigned char* m_pCur;
};

template <class In> void ReadFontStyle(In& in, CPropWndBase& record) {
    record.m_bBold = in.Bool();
    record.m_bOutline = in.Bool();
    record.m_bItalic = in.Bool();
    record.m_bUnderline = in.Bool();
    record.m_bStrike = in.Bool();
}

template <class In> void ReadRect(In& in, CTRect<tagRECTI, int>& rect) {
    rect.left = in.Short();
    rect.top = in.Short();
    rect.right = in.Short();
    rect.bottom = in.Short();
}

template <size_t kBytes, class Read> void LayoutReader::Run(Read read) {
    if (const unsigned char* bytes = Take(kBytes)) {
        FieldReader fields(bytes);
        read(fields);
    } else {
        read(*this);
    }
}

// The longest control entry whose texts all have a one-byte length: its fixed fields and five texts of
// 254 bytes, and the reach of the last text's check.
constexpr size_t kMaxPlainControlEntry = kMinControlEntry + 16 + (1 + 12) + (1 + 27) + 5 * 254 + kCleanCheckReach;

// Reads a control entry that starts at least kMaxPlainControlEntry bytes before the end of the data,
// with no bounds checks: while its texts are plain (LayoutReader::Plain), all of it lies in the data.
// A text that is not plain is not taken (Text is false) and the entry is read again by LayoutReader.
class RoomyReader : public FieldTypes<RoomyReader> {
public:
    explicit RoomyReader(const unsigned char* bytes) : m_pCur(bytes) {}
    const unsigned char* Position() const { return m_pCur; }

    template <class T> T Get() {
        T value;
        std::memcpy(&value, m_pCur, sizeof value);
        m_pCur += sizeof value;
        return value;
    }
    __attribute__((always_inline)) bool Text(CLayoutText& out) {
        const size_t length = *m_pCur;
        if (__builtin_expect(length == 0xFF || !IsCleanUTF8Padded(m_pCur + 1, length), 0)) return false;
        out.SetKept(reinterpret_cast<const char*>(m_pCur + 1), length);
        m_pCur += 1 + length;
        return true;
    }
    template <size_t kBytes, class Read> void Run(Read read) { read(*this); }

private:
    const unsigned char* m_pCur;
};

// The line spacing of a percent word, the quotient of the last one kept: most controls share one, and
// the division is the slowest step of a control's fixed fields.
class LineSpacing {
public:
    float operator()(unsigned percent) {
        if (percent != m_nPercent) {
            m_nPercent = percent;
            m_fSpacing = static_cast<float>(percent) / 100.0f;
        }
        return m_fSpacing;
    }

private:
    unsigned m_nPercent = 100;
    float m_fSpacing = 1.0f;
};

// A control entry, from its id on. False when the reader did not take one of its texts (RoomyReader).
template <class In> bool ReadControl(In& reader, CPropWndCtrl& control, LineSpacing& spacing) {
    // A copy the compiler keeps in registers: the record's byte fields could alias the reader's.
    In in = reader;
    control.m_nId = in.Short();
    if (!in.Text(control.m_strText) || !in.Text(control.m_strToolTip)) return false;
    in.template Run<1 + 2 + 4 + 4 + 2 + 5 + 2>([&control](auto& run) {
        control.m_bDefaultToolTip = run.Bool();
        control.m_nFont = run.Short();
        control.m_clrText = _32ColorToColor3B(run.DWord());
        control.m_clrOutline = _32ColorToColor4B(run.DWord());
        control.m_nFontSize = run.Short();
        ReadFontStyle(run, control);
        control.m_nKind = run.Short();
    });
    if (!in.Text(control.m_strImage)) return false;
    bool touchGrow = false;
    in.template Run<2 + 8 + 4 + 4 + 3 + 8 + 1>([&control, &touchGrow](auto& run) {
        control.m_nImageStyle = run.Byte();
        control.m_nImageIndex = run.Byte();
        ReadRect(run, control.m_rect);
        control.m_dwStyle = run.DWord();
        control.m_bVisible = run.Bool();
        control.m_bGroup = run.Bool();
        control.m_bDisabled = run.Bool();
        control.m_bFlag3 = run.Bool();
        control.m_nAlignH = run.Byte();
        run.Byte(); // the file's vertical alignment: control texts are always centred
        control.m_nAlignV = 1;
        control.m_nExtra = run.Byte();
        ReadRect(run, control.m_rcMargin);
        touchGrow = run.Bool();
    });
    if (touchGrow) {
        in.template Run<16>([&control](auto& run) {
            control.m_rcTouchGrow.left = run.Float();
            control.m_rcTouchGrow.top = run.Float();
            control.m_rcTouchGrow.right = run.Float();
            control.m_rcTouchGrow.bottom = run.Float();
        });
    }
    bool badge = false;
    in.template Run<3>([&control, &badge, &spacing](auto& run) {
        control.m_fLineSpacing = spacing(run.Word());
        badge = run.Bool();
    });
    if (badge) {
        if (!in.Text(control.m_strBadgeImage)) return false;
        in.template Run<12>([&control](auto& run) {
            control.m_nBadgeMax = static_cast<unsigned char>(run.Short());
            control.m_nBadgeType = run.Short();
            control.m_vBadgeRatio.x = run.Float();
            control.m_vBadgeRatio.y = run.Float();
        });
    }
    if (in.Bool()) {
        if (!in.Text(control.m_strEffect)) return false;
        in.template Run<1 + 4 + 2 + 1 + 16 + 3>([&control](auto& run) {
            control.m_nEffectType = run.Byte();
            control.m_nEffectParam = run.Int();
            control.m_nEffectParam2 = run.Short();
            control.m_nEffectOpacity = run.Byte();
            control.m_vEffectAnchor.x = run.Float();
            control.m_vEffectAnchor.y = run.Float();
            control.m_vEffectScale.x = run.Float();
            control.m_vEffectScale.y = run.Float();
            control.m_bEffectFlag = run.Bool();
            control.m_bEffectPlay = run.Bool();
            control.m_bEffectLoop = run.Bool();
        });
    }
    reader = in;
    return true;
}

// The end of a control entry that starts at least kMaxPlainControlEntry bytes before the end of the
// data, or null when one of its texts has the archive's long form. The other texts take their length
// byte and their bytes, as the archive steps over them whatever they hold.
const unsigned char* SkipPlainControl(const unsigned char* p) {
    // The steps wait on each other's length byte: each is one load and one add.
    auto text = [&p] {
        const size_t length = *p;
        if (length == 0xFF) return false;
        p += length + 1;
        return true;
    };
    p += 2; // id
    if (!text() || !text()) return nullptr;
    p += 1 + 2 + 4 + 4 + 2 + 5 + 2;
    if (!text()) return nullptr;
    p += 2 + 8 + 4 + 4 + 3 + 8;
    if (*p++ != 0) p += 16; // touch growth
    p += 2;                 // line spacing
    if (*p++ != 0) {        // badge
        if (!text()) return nullptr;
        p += 12;
    }
    if (*p++ != 0) { // effect
        if (!text()) return nullptr;
        p += 1 + 4 + 2 + 1 + 16 + 3;
    }
    return p;
}

// The end of a text row that starts at least `columns` x 255 + kCleanCheckReach bytes before the end of
// the data, with views of its key and of the language's text (1 .. columns - 1), or null when the key,
// the language's text or a length prefix is not plain. The other columns' texts are stepped over by
// their length byte: each step waits on the byte before it, so the loops carry nothing else.
const unsigned char* PlainTextRow(const unsigned char* p, int columns, int language, std::string_view& key,
                                  std::string_view& text) {
    auto plain = [&p](std::string_view& out) {
        const size_t length = *p;
        if (length == 0xFF || !IsCleanUTF8Padded(p + 1, length)) return false;
        out = std::string_view(reinterpret_cast<const char*>(p + 1), length);
        p += 1 + length;
        return true;
    };
    if (!plain(key)) return nullptr;
    unsigned char stop = 0; // any long-form prefix stepped over
    for (int column = 1; column < language; ++column) {
        stop |= static_cast<unsigned char>(*p == 0xFF);
        p += 1 + *p;
    }
    if (!plain(text)) return nullptr;
    for (int column = language + 1; column < columns; ++column) {
        stop |= static_cast<unsigned char>(*p == 0xFF);
        p += 1 + *p;
    }
    return stop ? nullptr : p;
}

const std::string& EmptyText() {
    static const std::string empty;
    return empty;
}

} // namespace

// ---- instance -------------------------------------------------------------------------------------

CUIXmlManager* CUIXmlManager::GetInstance() {
    if (!m_pInstance) m_pInstance = new (std::nothrow) CUIXmlManager;
    return m_pInstance;
}

void CUIXmlManager::DestroyInstance() {
    delete m_pInstance;
    m_pInstance = nullptr;
}

void CUIXmlManager::ClearInstance() {
    m_pInstance = nullptr;
}

std::unique_ptr<CUIXmlManager> CUIXmlManager::Build(bool fromEngineFiles, bool* ok) {
    std::unique_ptr<CUIXmlManager> built(new (std::nothrow) CUIXmlManager);
    const bool read = built && built->Init(fromEngineFiles);
    if (ok) *ok = read;
    return built;
}

void CUIXmlManager::SwapIn(std::unique_ptr<CUIXmlManager> built) {
    if (!built || built.get() == m_pInstance) return;
    if (built->m_pLangManager) CLangManager::SetInstance(built->m_pLangManager.release());
    delete m_pInstance;
    m_pInstance = built.release();
}

namespace {
std::atomic<unsigned> g_nextTablesSerial{1}; // managers are built on the loading thread too
}

CUIXmlManager::CUIXmlManager() : m_nSerial(g_nextTablesSerial.fetch_add(1, std::memory_order_relaxed)) {
    m_mapDefaultToolTip.reserve(10);
    m_mapTextureInfo.reserve(10);
    m_mapLangText.reserve(10);
}

CUIXmlManager::~CUIXmlManager() = default;

// ---- reading --------------------------------------------------------------------------------------

namespace {

// Set by tests: every job runs on the thread that reads the tables.
std::atomic<bool> g_bRefuseHelpers{false};

// Threads kept for the whole process that read a table each beside Init. The window records and the
// insets have one each; the texts three, one reading the file in pieces, one reading its rows from a
// split row on and one building the index from the rows the two readers hand on.
class CLayoutHelper {
public:
    enum { kFormHelper, kInsetHelper, kTextReadHelper, kTextLaterRowsHelper, kTextIndexHelper, kHelpers };
    static CKeptHelper& GetInstance(int which) {
        static CKeptHelper helpers[kHelpers] = {CKeptHelper("layout tables"), CKeptHelper("layout tables"),
                                                CKeptHelper("layout tables"), CKeptHelper("layout tables"),
                                                CKeptHelper("layout tables")};
        return helpers[which];
    }

    // Runs the job on the helper, or here when the helper cannot take it (no thread, a job of another
    // manager's waiting already); returns once it is done.
    class CBeside {
    public:
        CBeside(CKeptHelper& helper, CSideJob& job)
            : m_helper(helper), m_job(job),
              m_bPosted(!g_bRefuseHelpers.load(std::memory_order_relaxed) && helper.Post(job)) {}
        ~CBeside() {
            try {
                Finish();
            } catch (...) {
                // Only reached while another exception leaves Init: that one goes on.
            }
        }
        void Finish() {
            if (m_bFinished) return;
            m_bFinished = true;
            if (m_bPosted)
                m_helper.Finish(m_job);
            else
                m_job.Run();
        }
        // Runs the job here at once when no helper takes it soon: not posted, or waiting behind another
        // manager's job. A helper that is only waking takes it in a moment.
        void RunHereUnlessTaken() {
            if (m_bFinished || (m_bPosted && !m_helper.Reclaim(m_job, true))) return;
            m_bFinished = true;
            m_job.Run();
        }
        // Whether a helper took the job (else it runs here at Finish).
        bool Posted() const { return m_bPosted; }
        CBeside(const CBeside&) = delete;
        CBeside& operator=(const CBeside&) = delete;

    private:
        CKeptHelper& m_helper;
        CSideJob& m_job;
        bool m_bPosted;
        bool m_bFinished = false;
    };
};

} // namespace

void CUIXmlManager::RefuseHelpers(bool refuse) {
    g_bRefuseHelpers.store(refuse, std::memory_order_relaxed);
}

bool CUIXmlManager::Init(bool fromEngineFiles) {
    // The window records and the insets are read on the layout helpers while this thread reads the font
    // table, the initial windows and the texts, the longest to read: their file is read in pieces on a
    // helper while this thread walks the pieces arrived and another helper builds their index. The
    // readers fill separate members and the file reads are safe from several threads. A job no helper
    // takes is read here, in turn.
    bool formRead = false;
    bool insetRead = false;
    CSideJob form([this, fromEngineFiles, &formRead] { formRead = LoadBinary(fromEngineFiles); });
    CSideJob insets([this, fromEngineFiles, &insetRead] { insetRead = LoadTextureInfo(fromEngineFiles); });
    CLayoutHelper::CBeside formBeside(CLayoutHelper::GetInstance(CLayoutHelper::kFormHelper), form);
    std::optional<CLayoutHelper::CBeside> insetsBeside;
    bool read = false;
    const auto insetsFontsAndInitialWindows = [&] {
        insetsBeside.emplace(CLayoutHelper::GetInstance(CLayoutHelper::kInsetHelper), insets);
        m_pLangManager.reset(new (std::nothrow) CLangManager);
        if (m_pLangManager) m_pLangManager->LoadBinary(kLangFile, fromEngineFiles);
        if (this == m_pInstance && m_pLangManager) CLangManager::SetInstance(m_pLangManager.release());
        read = LoadInitBinary(fromEngineFiles);
    };
    // Done once the read of the texts' file, the longest, has started beside.
    const bool textRead = LoadText(fromEngineFiles, insetsFontsAndInitialWindows);
    read = textRead || read;

    formBeside.Finish();
    insetsBeside->Finish();
    SetDefaultTooltip(m_nDefaultToolTipFrame);
    return formRead || insetRead || read;
}

namespace {

// A count one thread publishes and another waits on: the bytes of the text file read, the rows walked.
// With CUIXmlManager::kTextEnded set no more will come. It has a cache line of its own: the waiting side
// reads it while the publishing side writes its neighbours.
class alignas(64) CProgress {
public:
    void Publish(unsigned value) {
        m_nValue.store(value, std::memory_order_release);
        m_nValue.notify_all();
    }
    unsigned Peek() const { return m_nValue.load(std::memory_order_acquire); }
    // The value once the count reaches `wanted` or ends. The other side publishes every few
    // microseconds: the wait watches the count for a while before it sleeps.
    template <unsigned kEnded> unsigned Await(unsigned wanted) const {
        unsigned value = Peek();
        for (int spin = 0; spin < CKeptHelper::kWatchSpins && (value & ~kEnded) < wanted && !(value & kEnded); ++spin) {
            CKeptHelper::WatchPause();
            value = Peek();
        }
        return AwaitAsleep<kEnded>(wanted, value);
    }
    // Await for a wait known to be long: it sleeps at once.
    template <unsigned kEnded> unsigned AwaitAsleep(unsigned wanted) const {
        return AwaitAsleep<kEnded>(wanted, Peek());
    }

private:
    template <unsigned kEnded> unsigned AwaitAsleep(unsigned wanted, unsigned value) const {
        while ((value & ~kEnded) < wanted && !(value & kEnded)) {
            m_nValue.wait(value, std::memory_order_acquire);
            value = Peek();
        }
        return value;
    }

    std::atomic<unsigned> m_nValue{0};
};

// A loose text file is read in pieces of this size on a helper while the texts are walked.
constexpr unsigned kTextPiece = 64u << 10;

} // namespace

namespace {
// A row walked: views of its key and of the language's text, handed on to the index.
struct WalkedRow {
    const char* key;
    const char* text;
    unsigned keyLength;
    unsigned textLength;
};
// Rows are handed on in batches: each hand-on may wake the index's thread.
constexpr unsigned kHandOn = 256;
} // namespace

// The rows from a split row of a large text table on, read on a helper while the reading thread walks
// the rows before it. A row's place is known only by stepping over every text before it, so the helper
// first steps from the first row to the split row over the texts' length bytes alone (a load and an add
// a text, against a row's checks and views), then reads the rows as the walk reads them. The walk, at
// the split row, hands the rest to the helper and sleeps until it is done; the helper's rows count when
// it stood at the walk's byte there, and the walk reads on from where the helper ended: the rows near
// the end of the bytes (read with every check) and any the helper did not reach.
// The split leaves the walk a fifth of the rows; the helper fixes it when it starts, and a walk that
// reaches it before moves it on by a tenth, once: at the next it hands over whether the helper started
// or not. The job is posted before the walk starts (the helper reads the table's head itself), so that
// a helper that sleeps has the time to wake.
struct CUIXmlManager::CTextLaterRows {
    // The texts the helper rewrites are kept in `keptTexts`.
    CTextLaterRows(const unsigned char* bytes, unsigned length, const ArrivedBytes* arrivedBytes,
                   std::deque<std::string>& keptTexts)
        : data(bytes), size(length), language(GetLanguage()), arrived(arrivedBytes), kept(keptTexts) {}
    CTextLaterRows(const CTextLaterRows&) = delete;
    CTextLaterRows& operator=(const CTextLaterRows&) = delete;
    ~CTextLaterRows() { Finish(); }

    // Worth a helper: a table of some pieces. Posted unless no helper takes it.
    static bool Worth(unsigned size) { return size >= 2 * kTextPiece && size < kTextEnded; }
    void Post() {
        beside.emplace(CLayoutHelper::GetInstance(CLayoutHelper::kTextLaterRowsHelper), job);
        if (!beside->Posted()) Finish();
    }
    // The walk, once it has room for every row walked: the helper may hand its rows on.
    void Ready(WalkedRow* rowsWalked, CProgress* progress) {
        walked = rowsWalked;
        handedOn = progress;
        ready.Publish(1);
    }
    // The first row the helper reads, the split moved `moves` times.
    static size_t SplitRow(size_t rows, unsigned moves) {
        return rows / 5 + static_cast<size_t>(moves) * std::max<size_t>(rows / 10, kHandOn);
    }
    // The walk at the split row (moved `moves` times, at byte `at`, `rowsWalked` rows before it): true
    // when it reads on, the helper not started and the split moved on (or no helper took the job); else
    // the walk's rows are handed on, the helper reads on from there and this thread sleeps until it is
    // done.
    static constexpr unsigned kMoves = 1;
    bool MoveOrHandOver(unsigned moves, size_t at, unsigned rowsWalked) {
        if (!beside || !beside->Posted()) return true;
        unsigned now = moves;
        if (moves < kMoves && split.compare_exchange_strong(now, moves + 1, std::memory_order_relaxed)) return true;
        handedOn->Publish(rowsWalked);
        walkAt = at;
        Tell(kTake);
        done.AwaitAsleep<kTextEnded>(1);
        Finish();
        return false;
    }
    // The helper's rows, once it is done: their count from the split and where they end, none when it
    // did not stand at the walk's byte there.
    size_t RowsRead() const { return splitAt == walkAt ? rowsRead : 0; }
    size_t End() const { return end; }
    // Whatever the walk did, the helper is told it reads on alone unless it took its rows, and is done.
    void Finish() {
        Tell(kLeave);
        ready.Publish(ready.Peek() | kTextEnded);
        if (beside) beside->Finish();
    }

    // A row of texts that are not all plain, read as the archive reads them, from bytes that are all
    // there.
    static void ReadRow(LayoutReader& in, int columns, int language, std::deque<std::string>& kept,
                        std::string_view& key, std::string_view& text) {
        if (!in.Plain(key)) key = KeepText(kept, in.String());
        for (int column = 1; column < columns; ++column) {
            if (column != language)
                in.SkipString();
            else if (!in.Plain(text))
                text = KeepText(kept, in.String());
        }
    }

private:
    // The walk's word: kTake when it takes the helper's rows (having handed on its own, with walkAt
    // where its split row starts), kLeave when it reads on alone (the helper stops); the first stays.
    enum : unsigned { kUndecided, kTake, kLeave };
    void Tell(unsigned word) {
        unsigned undecided = kUndecided;
        verdict.compare_exchange_strong(undecided, word, std::memory_order_acq_rel);
    }

    void Run() {
        if (verdict.load(std::memory_order_acquire) == kLeave) return; // run in turn: the walk read alone
        // However the job ends, the walk is told.
        struct Ends {
            CProgress& done;
            ~Ends() { done.Publish(kTextEnded); }
        } ends{done};
        unsigned count = arrived ? 0 : size;
        bool ended = !arrived;
        const auto have = [&](size_t wanted) {
            if (wanted > count && !ended) {
                const unsigned now = (*arrived)(static_cast<unsigned>(std::min<size_t>(wanted, size)));
                count = now & ~kTextEnded;
                ended = (now & kTextEnded) != 0 || count >= size;
            }
            return wanted <= count;
        };
        if (!have(3)) return;
        const int columns = data[0];
        const size_t rows = std::min<size_t>(data[1] | static_cast<size_t>(data[2]) << 8, size);
        if (language <= 0 || language >= columns) return;
        const size_t roomy = static_cast<size_t>(columns) * 255 + kCleanCheckReach; // as the walk's
        const size_t first = SplitRow(rows, split.fetch_or(kFixed, std::memory_order_relaxed) & ~kFixed);
        // To the split row: the steps the walk's readers take over a text, where its row lies whole in
        // the bytes; a length form of the archive's longer than a word ends the job.
        size_t p = 3;
        for (size_t row = 0; row < first; ++row) {
            if (verdict.load(std::memory_order_relaxed) == kLeave || !have(p + roomy)) return;
            for (int column = 0; column < columns; ++column) {
                const unsigned char length = data[p];
                if (length != 0xFF) {
                    p += 1u + length;
                    continue;
                }
                const size_t word = data[p + 1] | static_cast<size_t>(data[p + 2]) << 8;
                if (word >= 0xFFFE || !have(p + 3 + word + roomy)) return;
                p += 3 + word;
            }
        }
        splitAt = p;
        if (ready.Await<kTextEnded>(1) & kTextEnded) return;
        // The rows are read ahead of the walk's word; they are handed on once the walk handed on its own
        // and took them from this byte, and not read further once it reads on alone.
        size_t row = first;
        for (; row < rows && have(p + roomy); ++row) {
            std::string_view key;
            std::string_view text;
            if (const unsigned char* next = PlainTextRow(data + p, columns, language, key, text)) {
                p = static_cast<size_t>(next - data);
            } else {
                have(size);
                LayoutReader in(data + p, static_cast<unsigned>(count - p));
                ReadRow(in, columns, language, kept, key, text);
                p = static_cast<size_t>(in.Cursor() - data);
            }
            walked[row] = {key.data(), text.data(), static_cast<unsigned>(key.size()),
                           static_cast<unsigned>(text.size())};
            if ((row + 1) % kHandOn == 0) {
                const unsigned word = verdict.load(std::memory_order_acquire);
                if (word == kLeave || (word == kTake && walkAt != splitAt)) break;
                if (word == kTake) handedOn->Publish(static_cast<unsigned>(row + 1));
            }
        }
        rowsRead = row - first;
        end = p;
    }

    const unsigned char* const data;
    const unsigned size;
    const int language;
    const ArrivedBytes* const arrived; // null: all the bytes are there
    std::deque<std::string>& kept;
    // The times the split was moved; kFixed once the helper started.
    static constexpr unsigned kFixed = 1u << 31;
    alignas(64) std::atomic<unsigned> split{0};
    alignas(64) std::atomic<unsigned> verdict{kUndecided};
    size_t walkAt = 0;
    // Set by the walk before `ready` (kTextEnded in it: the walk reads alone).
    CProgress ready;
    WalkedRow* walked = nullptr;
    CProgress* handedOn = nullptr;
    // kTextEnded once the job ended, with where the helper's split row starts (0: not reached), the
    // rows it read from there and where they end.
    CProgress done;
    alignas(64) size_t splitAt = 0;
    size_t rowsRead = 0;
    size_t end = 0;
    CSideJob job{[this] { Run(); }};
    std::optional<CLayoutHelper::CBeside> beside;
};

bool CUIXmlManager::LoadText(bool fromEngineFiles) {
    return LoadText(fromEngineFiles, nullptr);
}

bool CUIXmlManager::LoadText(bool fromEngineFiles, const std::function<void()>& meanwhile) {
    // Done at once unless the read goes on beside it.
    struct Meanwhile {
        const std::function<void()>& work;
        void operator()() {
            if (work) work();
            done = true;
        }
        ~Meanwhile() {
            if (!done) (*this)();
        }
        bool done = false;
    } inTurn{meanwhile};
    if (GetLanguage() == 0) return true; // the keys are the texts
    // An entry of a resource pack is inflated when it is opened: the file is read whole, after the rest.
    if (fromEngineFiles || CResFile::IsMapResFileExist(MakePath(kTextFile).c_str())) {
        inTurn();
        int length = 0;
        std::unique_ptr<unsigned char[]> data = GetFileData(kTextFile, &length, fromEngineFiles);
        if (!data) return false;
        ReadText(std::move(data), static_cast<unsigned>(length));
        return true;
    }
    CResFile file;
    TableBytes bytes;
    unsigned length = 0;
    if (!OpenTableFile(kTextFile, file, bytes, length)) return false;
    std::unique_ptr<unsigned char[]> data = std::move(bytes.data);
    if (!data) data.reset(new (std::nothrow) unsigned char[1]); // an empty file
    if (!data) {
        CLogText::LogMobile(plat::core::kWarn, "file %s: no memory", kTextFile);
        return false;
    }
    // A small file is read at once, whole (and so is a pack's entry, when the index changed meanwhile).
    if (file.IsInPack() || length < 2 * kTextPiece) {
        inTurn();
        const int got = length ? file.Read(data.get(), length) : 0;
        ReadText(std::move(data), got > 0 ? static_cast<unsigned>(got) : 0);
        return true;
    }
    CProgress arrived;
    unsigned char* const buffer = data.get();
    CSideJob read([&file, &arrived, buffer, length] {
        unsigned done = 0;
        while (done < length) {
            const unsigned piece = std::min(kTextPiece, length - done);
            const int got = file.Read(buffer + done, piece);
            if (got > 0) done += static_cast<unsigned>(got);
            // A short read ends the file where a read of it whole would have ended it.
            if (got != static_cast<int>(piece)) break;
            if (done < length) arrived.Publish(done);
        }
        arrived.Publish(done | kTextEnded);
    });
    CLayoutHelper::CBeside reading(CLayoutHelper::GetInstance(CLayoutHelper::kTextReadHelper), read);
    // The rows' second part is read on a helper that only waits for the bytes (CTextLaterRows), posted before
    // the work done meanwhile.
    const ArrivedBytes arrivedBeside = [&arrived](unsigned wanted) { return arrived.Await<kTextEnded>(wanted); };
    std::optional<CTextLaterRows> later;
    if (CTextLaterRows::Worth(length)) {
        later.emplace(buffer, length, &arrivedBeside, m_dequeTextTextsBeside);
        later->Post();
    }
    inTurn();
    const bool kept = ReadArrivingText(
        buffer, length,
        [&arrived, &reading](unsigned wanted) {
            const unsigned now = arrived.Peek();
            if ((now & ~kTextEnded) >= wanted || (now & kTextEnded)) return now;
            // A read no helper took is made here, whole, before the walk goes on.
            reading.RunHereUnlessTaken();
            return arrived.Await<kTextEnded>(wanted);
        },
        later ? &*later : nullptr);
    if (later) later->Finish(); // the walk may have ended before it told the helper (no memory for its rows)
    reading.Finish();           // the walk may end before the file: the buffer lives until the read is done
    if (kept) m_vecTextBytes.push_back(std::move(data));
    return true;
}

bool CUIXmlManager::LoadInitBinary(bool fromEngineFiles) {
    int length = 0;
    std::unique_ptr<unsigned char[]> data = GetFileData(kInitFile, &length, fromEngineFiles);
    if (!data) return false;
    ReadInitBinary(data.get(), static_cast<unsigned>(length));
    return true;
}

bool CUIXmlManager::LoadTextureInfo(bool fromEngineFiles) {
    int length = 0;
    std::unique_ptr<unsigned char[]> data = GetFileData(kTextureInfoFile, &length, fromEngineFiles);
    if (!data) return false;
    ReadTextureInfo(reinterpret_cast<const char*>(data.get()), static_cast<unsigned>(length));
    return true;
}

bool CUIXmlManager::LoadBinary(bool fromEngineFiles) {
    int length = 0;
    std::unique_ptr<unsigned char[]> data = GetFileData(kFormFile, &length, fromEngineFiles);
    if (!data) return false;
    ReadBinary(std::move(data), static_cast<unsigned>(length));
    return true;
}

namespace {
// The manager's own copy of a caller's bytes, which its tables view; null (and logged) without memory.
std::unique_ptr<unsigned char[]> CopyBytes(const unsigned char* data, unsigned size, const char* file) {
    std::unique_ptr<unsigned char[]> copy(new (std::nothrow) unsigned char[size ? size : 1]);
    if (!copy)
        CLogText::LogMobile(plat::core::kWarn, "%s: no memory for %u bytes", file, size);
    else if (size)
        std::memcpy(copy.get(), data, size);
    return copy;
}
} // namespace

std::string_view CUIXmlManager::KeepText(std::deque<std::string>& kept, std::string text) {
    return kept.emplace_back(std::move(text));
}

void CUIXmlManager::ReadText(const unsigned char* data, unsigned size) {
    if (std::unique_ptr<unsigned char[]> copy = CopyBytes(data, size, "guitext.dat")) ReadText(std::move(copy), size);
}

void CUIXmlManager::ReadText(std::unique_ptr<unsigned char[]> data, unsigned size) {
    if (ReadArrivingText(data.get(), size, nullptr)) m_vecTextBytes.push_back(std::move(data));
}

bool CUIXmlManager::ReadArrivingText(const unsigned char* data, unsigned size, const ArrivedBytes& arrived,
                                     CTextLaterRows* later) {
    // The bytes that may be read: all of them once the file ended, else the `count` arrived.
    unsigned count = size;
    bool ended = true;
    const auto await = [&](size_t wanted) {
        const unsigned now = arrived(static_cast<unsigned>(std::min<size_t>(wanted, size)));
        count = now & ~kTextEnded;
        ended = (now & kTextEnded) != 0 || count >= size;
    };
    if (arrived) await(3);
    LayoutReader in(data, ended ? count : size);
    const int language = GetLanguage();
    const int columns = in.Byte();
    const unsigned rows = in.Word();
    if (language <= 0 || language >= columns) return false; // no column of the language: nothing is kept
    // Every row walked takes a byte of the file or more: a row that takes none is the last one walked.
    const size_t most = std::min<size_t>(rows, size);
    std::unique_ptr<WalkedRow[]> walked(new (std::nothrow) WalkedRow[most ? most : 1]);
    if (!walked) {
        CLogText::LogMobile(plat::core::kWarn, "guitext.dat: no memory for %u rows", rows);
        return false;
    }
    // A file cut short reads on as the archive does: its remaining rows have an empty key and text. Once
    // no byte is left every further row is that one, so it is entered once, after the rows read (a count
    // of 65535 rows over an empty rest would otherwise read each of them).
    bool restEmpty = false;
    CProgress handedOn;
    // The index is built beside the walk from the rows it hands on, in file order (the first text of a
    // key stays). Each row's slot of the map is asked for some rows before the row is entered: the index
    // is too large to stay in the cache while the file streams by.
    // The job keeps its own copies of what it reads often: a reference into this thread's stack would
    // share a cache line with what the walk writes.
    // kTextEnded once the index is built.
    CProgress indexed;
    CSideJob index([this, rowsWalked = walked.get(), &handedOn, &indexed, &restEmpty, rows, size, columns] {
        // Every row takes at least a byte a column.
        m_mapLangText.reserve(m_mapLangText.size() + std::min<size_t>(rows, size / static_cast<size_t>(columns)));
        struct Row {
            std::string_view key, text;
            uint32_t hash = 0;
        };
        constexpr unsigned kAhead = 16;
        Row pending[kAhead];
        unsigned read = 0;
        for (;;) {
            const unsigned now = handedOn.Await<kTextEnded>(read + 1);
            for (const unsigned ready = now & ~kTextEnded; read < ready;) {
                const WalkedRow& row = rowsWalked[read];
                Row& slot = pending[read++ % kAhead];
                if (read > kAhead) m_mapLangText.TryEmplace(slot.key, slot.hash, slot.text);
                slot.key = std::string_view(row.key, row.keyLength);
                slot.text = std::string_view(row.text, row.textLength);
                slot.hash = CViewMap<std::string_view>::Hash(slot.key);
                m_mapLangText.Prefetch(slot.hash);
            }
            if (now & kTextEnded) break;
        }
        for (unsigned i = read > kAhead ? read - kAhead : 0; i < read; ++i) {
            const Row& slot = pending[i % kAhead];
            m_mapLangText.TryEmplace(slot.key, slot.hash, slot.text);
        }
        if (restEmpty) m_mapLangText.TryEmplace(std::string_view(), CViewMap<std::string_view>::Hash({}), {});
        indexed.Publish(kTextEnded);
    });
    // A small table is indexed here after its walk: handing it on would cost more than its index.
    std::optional<CLayoutHelper::CBeside> indexing;
    if (size >= 2 * kTextPiece) indexing.emplace(CLayoutHelper::GetInstance(CLayoutHelper::kTextIndexHelper), index);

    // A row of plain texts (LayoutReader::Plain) that starts this far before the end of the bytes lies
    // in them whole: such rows are read without bounds checks. While the file arrives the rule holds
    // against the bytes arrived; other rows are read with every check once the whole file is in.
    const size_t roomyRow = static_cast<size_t>(columns) * 255 + kCleanCheckReach;
    const auto rebase = [&] {
        const size_t at = static_cast<size_t>(in.Cursor() - data);
        in = LayoutReader(data, count);
        in.SetOffset(at);
    };
    unsigned walkedRows = 0;

    // The rows from the split on are read on a helper (CTextLaterRows): by the caller's job, else by one of
    // this walk's for a large table.
    std::optional<CTextLaterRows> ownLater;
    if (!later && !arrived && CTextLaterRows::Worth(size)) {
        ownLater.emplace(data, size, nullptr, m_dequeTextTextsBeside);
        ownLater->Post();
        later = &*ownLater;
    }
    // However the walk ends, the helper is done before the rows it hands on go.
    struct FinishLater {
        CTextLaterRows* later;
        ~FinishLater() {
            if (later) later->Finish();
        }
    } finishLater{later};
    unsigned moves = 0;
    bool tookRows = false;
    size_t splitRow = rows;
    if (later) {
        later->Ready(walked.get(), &handedOn);
        splitRow = CTextLaterRows::SplitRow(most, 0);
    }
    const auto handOver = [&] {
        if (later->MoveOrHandOver(moves, static_cast<size_t>(in.Cursor() - data), walkedRows)) {
            splitRow = CTextLaterRows::SplitRow(most, ++moves); // not started: read on to the next split
            return;
        }
        splitRow = rows;
        if (const size_t read = later->RowsRead()) {
            tookRows = true;
            walkedRows += static_cast<unsigned>(read);
            in.SetOffset(later->End());
            handedOn.Publish(walkedRows);
        }
    };

    while (walkedRows < rows) {
        if (walkedRows == splitRow) handOver();
        if (!ended && static_cast<size_t>(in.Cursor() - data) + roomyRow > count) {
            await(static_cast<size_t>(in.Cursor() - data) + roomyRow);
            if (ended) rebase();
        }
        if (in.Remaining() == 0) {
            restEmpty = true;
            break;
        }
        const unsigned char* const start = in.Cursor();
        std::string_view key;
        std::string_view text;
        const unsigned char* next =
            in.Remaining() >= roomyRow ? PlainTextRow(in.Cursor(), columns, language, key, text) : nullptr;
        if (next) {
            in.Take(static_cast<size_t>(next - in.Cursor()));
        } else {
            if (!ended) {
                await(size);
                rebase();
            }
            CTextLaterRows::ReadRow(in, columns, language, m_dequeTextTexts, key, text);
        }
        walked[walkedRows++] = {key.data(), text.data(), static_cast<unsigned>(key.size()),
                                static_cast<unsigned>(text.size())};
        if (walkedRows % kHandOn == 0) handedOn.Publish(walkedRows);
        // A row that took no byte leaves the reader where it was: every later row reads as this one.
        if (in.Cursor() == start) break;
    }
    if (later) later->Finish();
    handedOn.Publish(walkedRows | kTextEnded);
    // After a helper's rows the index has most of them still to enter: this thread sleeps meanwhile.
    if (indexing && indexing->Posted() && tookRows) indexed.AwaitAsleep<kTextEnded>(1);
    if (indexing)
        indexing->Finish();
    else
        index.Run();
    return true;
}

void CUIXmlManager::ReadInitBinary(const unsigned char* data, unsigned size) {
    LayoutReader in(data, size);
    in.Short();
    in.Short();
    in.Short();
    std::memset(m_tableInitWnd.m_szInitTexture, 0, sizeof m_tableInitWnd.m_szInitTexture);
    for (int i = 0; i < kFileTextures; ++i) {
        std::string_view name;
        std::string decoded;
        if (!in.Plain(name)) name = decoded = in.String();
        // Read whole, so a name too long for its entry leaves the rest of the file in step.
        if (name.size() >= static_cast<size_t>(tagInitWndTable::kTextureSize)) {
            CLogText::LogMobile(plat::core::kWarn, "guiinit.dat: texture %d: a name of %zu bytes is refused", i,
                                name.size());
            continue;
        }
        std::memcpy(m_tableInitWnd.m_szInitTexture[i], name.data(), name.size());
    }
    const int tableSize = in.Short();
    m_tableInitWnd.m_arrInitWnd.assign(tableSize > 0 ? static_cast<size_t>(tableSize) : 0, tagInitWnd());
    const int entries = in.Short();
    for (int e = 0; e < entries; ++e) {
        // An entry cut short reads its missing fields as 0 and empty. One wholly past the end would read
        // as index 0 and replace the table's first entry with nothing: the file's entries end there.
        if (in.AtEnd()) {
            CLogText::LogMobile(plat::core::kWarn,
                                "guiinit.dat: the file ends before entry %d of %d; the rest are not in it", e, entries);
            break;
        }
        tagInitWnd record;
        const int index = in.Short();
        record.m_nParamA = in.Short();
        std::string_view name;
        if (in.Plain(name))
            record.m_strName.assign(name);
        else
            record.m_strName = in.String();
        record.m_dwParamC = in.DWord();
        in.Short();
        record.m_nParamD = in.Short();
        record.m_nParamE = in.Short();
        record.m_nParamB = in.Short();
        for (plat::core::Color3B& colour : record.m_clrParam) colour = _32ColorToColor3B(in.DWord());
        record.m_ptParam.x = in.Short();
        record.m_ptParam.y = in.Short();
        record.m_nParamF = in.Short();
        ReadRect(in, record.m_rect);
        for (int skip = 0; skip < 4; ++skip) in.Float();
        if (index < 0 || index >= m_tableInitWnd.m_arrInitWnd.GetSize()) {
            CLogText::LogMobile(plat::core::kWarn, "guiinit.dat: entry %d: index %d outside the table of %d is skipped",
                                e, index, m_tableInitWnd.m_arrInitWnd.GetSize());
            continue;
        }
        m_tableInitWnd.m_arrInitWnd[static_cast<size_t>(index)] = std::move(record);
    }
}

namespace {

bool IsCsvBlank(unsigned char c) {
    return c >= 1 && c <= 32;
}

// The first byte from q on that ends a plain cell: the terminator, a comma, a carriage return or the
// start of a comment. The text is followed by kCsvPadding readable bytes past its terminator, so it is
// searched sixteen bytes at a time.
constexpr size_t kCsvPadding = 16;
char* CellEnd(char* q) {
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i comma = _mm_set1_epi8(',');
    const __m128i ret = _mm_set1_epi8('\r');
    const __m128i slash = _mm_set1_epi8('/');
    for (;;) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
        const __m128i stops = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, zero), _mm_cmpeq_epi8(bytes, comma)),
                                           _mm_or_si128(_mm_cmpeq_epi8(bytes, ret), _mm_cmpeq_epi8(bytes, slash)));
        const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(stops));
        if (mask == 0) {
            q += 16;
            continue;
        }
        q += __builtin_ctz(mask);
        if (*q != '/' || q[1] == '/' || q[1] == '*') return q;
        ++q; // a slash that starts no comment is part of the cell
    }
#else
    while (*q != '\0' && *q != ',' && *q != '\r' && !(q[0] == '/' && (q[1] == '/' || q[1] == '*'))) ++q;
    return q;
#endif
}

// The carriage returns of the text: one a row, for reserving the table.
size_t CountReturns(const char* text, size_t size) {
    size_t count = 0;
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i ret = _mm_set1_epi8('\r');
    for (; i + 16 <= size; i += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
        // A row is tens of bytes: a block holds few returns.
        for (unsigned found = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, ret))); found;
             found &= found - 1)
            ++count;
    }
#endif
    for (; i < size; ++i) count += text[i] == '\r';
    return count;
}

// Back-slashes of a name made slashes. The text goes on for at least kCsvPadding bytes past the name,
// so it is read sixteen bytes at a time.
void ForwardSlashes(char* name, size_t length) {
#if defined(__SSE2__)
    const __m128i back = _mm_set1_epi8('\\');
    for (size_t i = 0; i < length; i += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(name + i));
        unsigned found = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, back)));
        if (length - i < 16) found &= (1u << (length - i)) - 1;
        for (; found; found &= found - 1) name[i + static_cast<size_t>(__builtin_ctz(found))] = '/';
    }
#else
    for (size_t i = 0; i < length; ++i)
        if (name[i] == '\\') name[i] = '/';
#endif
}

// A cell of the CSV reader that needs none of its care: not quoted, shorter than its cell limit, ended
// by a comma, a carriage return, a comment or the end of the text. Its bytes (blanks cut at the right)
// are returned and `p` is moved past it as the reader moves; false leaves `p` at the cell.
bool PlainCsvCell(char*& p, std::string_view& cell, int& lines) {
    char* q = CCsvStream::SkipToCell(p, true);
    if (*q == '"') return false;
    char* begin = q;
    q = CellEnd(q);
    if (static_cast<size_t>(q - begin) >= CCsvStream::kCellSize - 1) return false;
    size_t length = static_cast<size_t>(q - begin);
    while (length > 0 && IsCsvBlank(static_cast<unsigned char>(begin[length - 1]))) --length;
    cell = std::string_view(begin, length);
    if (*q == '\r') {
        ++q;
        ++lines;
    } else if (*q == ',') {
        ++q;
    }
    p = q;
    return true;
}

// A row of the usual form, a name and four numbers of decimal digits, each cell ended by a comma and the
// last by a carriage return ("frame/a.png,8,8,16,16\r"): true with the row's values and `p` moved past
// it as PlainCsvCell and PlainCsvNumber would move it; false (nothing moved) for any other row.
bool PlainInsetRow(char*& p, std::string_view& name, int (&inset)[4], int& lines) {
    char* q = CCsvStream::SkipToCell(p, true);
    if (*q == '"') return false;
    char* const begin = q;
    q = CellEnd(q);
    const size_t length = static_cast<size_t>(q - begin);
    if (*q != ',' || length == 0 || length >= CCsvStream::kCellSize - 1 ||
        IsCsvBlank(static_cast<unsigned char>(q[-1])))
        return false;
    ++q;
    for (int i = 0; i < 4; ++i) {
        int number = 0;
        int digits = 0;
        for (; *q >= '0' && *q <= '9'; ++q) {
            if (++digits > 9) return false;
            number = number * 10 + (*q - '0');
        }
        if (digits == 0 || *q != (i < 3 ? ',' : '\r')) return false;
        inset[i] = number;
        ++q;
    }
    name = std::string_view(begin, length);
    ++lines;
    p = q;
    return true;
}

// A number cell the CSV reader would read as decimal digits, without define or sign.
bool PlainCsvNumber(std::string_view cell, int& value) {
    if (cell.empty() || cell.size() > 9) return false;
    int number = 0;
    for (char c : cell) {
        if (c < '0' || c > '9') return false;
        number = number * 10 + (c - '0');
    }
    value = number;
    return true;
}

} // namespace

void CUIXmlManager::ReadTextureInfo(const char* text, unsigned size) {
    // The CSV reader walks a terminated text; the names are views of it. Zeros follow the terminator
    // for CellEnd's wide reads.
    std::unique_ptr<unsigned char[]> kept(new (std::nothrow) unsigned char[size + 1 + kCsvPadding]);
    if (!kept) {
        CLogText::LogMobile(plat::core::kWarn, "guitextureinfo.csv: no memory for %u bytes", size);
        return;
    }
    char* copy = reinterpret_cast<char*>(kept.get());
    std::memcpy(copy, text, size);
    std::memset(copy + size, 0, 1 + kCsvPadding);
    m_mapTextureInfo.reserve(m_mapTextureInfo.size() + CountReturns(copy, size));
    // Plain rows are read here; from the first cell that needs the CSV reader's care (quotes, defines,
    // signs, hexadecimal, a cell that ends the text) it reads the rest.
    char* p = copy;
    int lines = 0;
    for (;;) {
        char* const row = p;
        std::string_view name;
        int inset[4];
        bool plain = PlainInsetRow(p, name, inset, lines);
        if (!plain) {
            plain = PlainCsvCell(p, name, lines) && !name.empty();
            for (int i = 0; plain && i < 4; ++i) {
                std::string_view cell;
                plain = PlainCsvCell(p, cell, lines) && PlainCsvNumber(cell, inset[i]);
            }
        }
        if (!plain) {
            p = row;
            break;
        }
        ForwardSlashes(const_cast<char*>(name.data()), name.size());
        C9TextureInfo info;
        info.m_rcInset = CTRect<tagRECTI, int>(inset[0], inset[1], inset[2], inset[3]);
        m_mapTextureInfo.TryEmplace(name, info);
    }
    CCsvStream csv(p, false, 0);
    csv.m_nCurLine = lines;
    for (;;) {
        std::string name = csv.GetCell(false);
        if (csv.IsFinished()) break;
        std::replace(name.begin(), name.end(), '\\', '/');
        C9TextureInfo info;
        info.m_rcInset.left = csv.GetNumber();
        info.m_rcInset.top = csv.GetNumber();
        info.m_rcInset.right = csv.GetNumber();
        info.m_rcInset.bottom = csv.GetNumber();
        if (!name.empty() && !m_mapTextureInfo.Find(name))
            m_mapTextureInfo.TryEmplace(KeepText(m_dequeInsetTexts, std::move(name)), info);
        if (csv.IsFinished()) break;
    }
    m_vecInsetBytes.push_back(std::move(kept));
}

void CUIXmlManager::ReadBinary(const unsigned char* data, unsigned size) {
    if (std::unique_ptr<unsigned char[]> copy = CopyBytes(data, size, "guiform.dat")) ReadBinary(std::move(copy), size);
}

void CUIXmlManager::ReadBinary(std::unique_ptr<unsigned char[]> data, unsigned size) {
    LayoutReader in(data.get(), size);
    const unsigned listOffset = in.Word();
    m_nDefaultToolTipFrame = static_cast<int>(in.Word());
    in.SetOffset(listOffset);
    const int windows = in.Short();
    // A file cut short reads on as the archive does: values past its end read as 0, texts as empty,
    // and a count read as 0 ends its loop (the windows past the end have id 0 and no controls).
    bool cut = false;
    LineSpacing spacing;
    const size_t sorted = m_vecFrames.size();
    // A window entry takes 39 bytes or more; past the end of the data they all read as one record.
    m_vecFrames.reserve(sorted +
                        std::min<size_t>(windows > 0 ? static_cast<size_t>(windows) : 0, in.Remaining() / 39 + 1));
    for (int w = 0; w < windows; ++w) {
        // Every window past the end is the same record of id 0, which the sort keeps once: it is
        // entered once, not up to 32767 times.
        if (cut) break;
        if (in.AtEnd()) {
            cut = true;
            CLogText::LogMobile(plat::core::kWarn,
                                "guiform.dat: the file ends before window %d of %d; the rest read as 0", w, windows);
        }
        CPropWndFrame* frame = m_blocksFrame.New();
        if (!frame) {
            CLogText::LogMobile(plat::core::kWarn, "guiform.dat: no memory for window %d; the rest is not read", w);
            break;
        }
        // Its image and image style are the file's, as a control's are.
        frame->m_nId = in.Short();
        // The first record of a frame id stays; a later one is read and not found.
        in.Text(frame->m_strText);
        frame->m_nFont = in.Short();
        frame->m_clrText = _32ColorToColor3B(in.DWord());
        in.Text(frame->m_strImage, true);
        frame->m_nImageStyle = in.Byte();
        frame->m_nImageIndex = in.Byte();
        frame->m_size.cx = in.Short();
        frame->m_size.cy = in.Short();
        frame->m_dwStyle = in.DWord();
        frame->m_nAlignH = in.Byte();
        frame->m_nAlignV = in.Byte();
        frame->m_nFontSize = in.Short();
        ReadFontStyle(in, *frame);
        ReadRect(in, frame->m_rcMargin);
        // The control entries are read at the window's first lookup (ReadControls): here they are
        // only stepped over.
        const int controls = in.Short();
        m_vecFrames.push_back(FrameEntry{frame->m_nId, controls, frame, controls > 0 ? in.Cursor() : nullptr,
                                         in.Cursor() + in.Remaining()});
        for (int c = 0; c < controls; ++c) {
            // Past the end there is nothing left to step over (a count of 32767 would read each entry).
            if (in.Remaining() == 0) break;
            if (in.Remaining() >= kMaxPlainControlEntry) {
                if (const unsigned char* next = SkipPlainControl(in.Cursor())) {
                    in.Take(static_cast<size_t>(next - in.Cursor()));
                    continue;
                }
            }
            // A long text or the end of the data: the entry is read as the archive reads it.
            CPropWndCtrl scratch;
            ReadControl(in, scratch, spacing);
        }
    }
    SortFrames(sorted);
    m_vecFormBytes.push_back(std::move(data));
}

void CUIXmlManager::SortFrames(size_t sorted) {
    const auto byId = [](const FrameEntry& a, const FrameEntry& b) { return a.id < b.id; };
    // A file lists its windows by id as a rule: then there is nothing to sort or drop.
    const auto increasing = [](const FrameEntry& a, const FrameEntry& b) { return a.id >= b.id; };
    const auto from = m_vecFrames.begin() + static_cast<std::ptrdiff_t>(sorted ? sorted - 1 : 0);
    if (std::adjacent_find(from, m_vecFrames.end(), increasing) == m_vecFrames.end()) return;
    // Stable: of two entries with one id the earlier read comes first and stays.
    std::stable_sort(m_vecFrames.begin(), m_vecFrames.end(), byId);
    const auto sameId = [](const FrameEntry& a, const FrameEntry& b) { return a.id == b.id; };
    m_vecFrames.erase(std::unique(m_vecFrames.begin(), m_vecFrames.end(), sameId), m_vecFrames.end());
}

void CUIXmlManager::ReadControls(const FrameEntry& entry) const {
    LayoutReader in(entry.controls, static_cast<unsigned>(entry.end - entry.controls));
    entry.controls = nullptr;
    CPropWndFrame* frame = entry.frame;
    frame->m_arrCtrl.reserve(std::min<size_t>(static_cast<size_t>(entry.count), in.Remaining() / kMinControlEntry));
    LineSpacing spacing;
    // Every entry wholly past the end of the data reads as the same record: it is read once and copied.
    const CPropWndCtrl* pastTheEnd = nullptr;
    for (int c = 0; c < entry.count; ++c) {
        // Its image and image style are the file's: an entry cut before them reads them as empty and 0.
        CPropWndCtrl* control = m_blocksCtrl.New();
        if (!control) {
            CLogText::LogMobile(plat::core::kWarn, "guiform.dat: no memory for the controls of window %d",
                                frame->m_nId);
            break;
        }
        control->MarkTableRecord();
        frame->m_arrCtrl.push_back(control);
        if (pastTheEnd) {
            *control = *pastTheEnd;
            continue;
        }
        if (in.AtEnd()) {
            ReadControl(in, *control, spacing);
            pastTheEnd = control;
            continue;
        }
        // Most entries lie well inside the data: read without bounds checks, and again with them when a
        // text asks for the archive's care (the same fields, from the same bytes).
        if (in.Remaining() >= kMaxPlainControlEntry) {
            RoomyReader roomy(in.Cursor());
            if (ReadControl(roomy, *control, spacing)) {
                in.Take(static_cast<size_t>(roomy.Position() - in.Cursor()));
                continue;
            }
        }
        ReadControl(in, *control, spacing);
    }
}

// ---- lookups --------------------------------------------------------------------------------------

CPropWndFrame* CUIXmlManager::GetPropXML(unsigned frameId) const {
    const int id = static_cast<int>(frameId);
    const auto found = std::lower_bound(m_vecFrames.begin(), m_vecFrames.end(), id,
                                        [](const FrameEntry& entry, int wanted) { return entry.id < wanted; });
    if (found == m_vecFrames.end() || found->id != id) return nullptr;
    if (found->controls) ReadControls(*found);
    return found->frame;
}

CPropWndCtrl* CUIXmlManager::GetAtControl(unsigned frameId, unsigned controlId) const {
    const CPropWndFrame* frame = GetPropXML(frameId);
    return frame ? frame->GetAt(controlId) : nullptr;
}

const tagInitWnd* CUIXmlManager::GetInitWnd(int index) const {
    const CSTLArray<tagInitWnd>& table = m_tableInitWnd.m_arrInitWnd;
    if (table.empty()) return nullptr;
    if (index < 0 || index >= table.GetSize()) index = 0;
    return &table[static_cast<size_t>(index)];
}

const char* CUIXmlManager::GetInitTexture(int index) const {
    if (index < 0 || index >= tagInitWndTable::kTextureCount) return "";
    return m_tableInitWnd.m_szInitTexture[index];
}

const C9TextureInfo* CUIXmlManager::GetTextureInfo(const std::string& name) const {
    if (const C9TextureInfo* found = m_mapTextureInfo.Find(name)) return found;
    // Every miss answers the same record.
    static const C9TextureInfo fallback{CTRect<tagRECTI, int>(5, 5, 5, 5)};
    return &fallback;
}

std::string CUIXmlManager::TextureInfoName(const std::string& path) {
    std::string name = GetFileNameWithoutResourcePath(path);
    ReplaceString(name, PrefixPath::gui + "/", "", true);
    return name;
}

bool CUIXmlManager::GetTextureInfoFileExist(const std::string& name) const {
    return m_mapTextureInfo.Find(name) != nullptr;
}

std::string CUIXmlManager::GetDefaultTooltip(int kind) const {
    const auto found = m_mapDefaultToolTip.find(static_cast<unsigned>(kind));
    return found == m_mapDefaultToolTip.end() ? EmptyText() : found->second;
}

bool CUIXmlManager::SetDefaultTooltip(int frameId) {
    const CPropWndFrame* frame = GetPropXML(static_cast<unsigned>(frameId));
    if (!frame) return false;
    for (const CPropWndCtrl* control : frame->m_arrCtrl)
        if (!control->m_strToolTip.empty())
            m_mapDefaultToolTip.emplace(static_cast<unsigned>(control->m_nKind), control->m_strToolTip);
    return true;
}

std::string CUIXmlManager::GetLangText(const std::string& key) const {
    const std::string_view* found = m_mapLangText.Find(key);
    return !found || found->empty() ? key : std::string(*found);
}

int CUIXmlManager::GetNewFrameId() const {
    return g_define.NewDefineId(100, "APP_");
}

int CUIXmlManager::GetNewControlId(unsigned) const {
    return g_define.NewDefineId(100, "WIDC_");
}
