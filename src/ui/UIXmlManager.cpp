#include "ui/UIXmlManager.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <system_error>
#include <thread>
#include <utility>

#include "core/Ar.h"
#include "core/Language.h"
#include "core/LogText.h"
#include "core/StringUtil.h"
#include "core/Utf8.h"
#include "edition/PrefixPath.h"
#include "resource/Csv.h"
#include "resource/ResourcePath.h"
#include "resource/Define.h"
#include "ui/FileData.h"
#include "ui/controls/LangManager.h"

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

constexpr const char* kFrameImage = "frame_basic3.png";
constexpr int kFrameImageStyle = 2;
constexpr int kFileTextures = 18;
constexpr size_t kControlBlock = 256;
// The smallest control entry: every field present and every optional block absent.
constexpr size_t kMinControlEntry =
    2 + 1 + 1 + 1 + 2 + 4 + 4 + 2 + 5 + 2 + 1 + 2 + 8 + 4 + 4 + 3 + 8 + 1 + 2 + 1 + 1;

// Reads the layout files with the archive's rules: a value that does not fit in the bytes left reads
// as 0 and does not move the position; strings are CAr::GetString's.
class LayoutReader {
public:
    LayoutReader(const unsigned char* data, unsigned size)
        : m_pBegin(data), m_pCur(data), m_pEnd(data + size) {}

    size_t Remaining() const { return static_cast<size_t>(m_pEnd - m_pCur); }
    bool AtEnd() const { return m_pCur >= m_pEnd; }
    // Whether an entry that starts with a 16-bit id or index is there: an entry cut before it is none.
    bool HasEntry() const { return Remaining() >= 2; }
    void SetOffset(size_t offset) {
        m_pCur = m_pBegin + std::min(offset, static_cast<size_t>(m_pEnd - m_pBegin));
    }

    template <class T> T Get() {
        T value{};
        if (Remaining() >= sizeof value) {
            std::memcpy(&value, m_pCur, sizeof value);
            m_pCur += sizeof value;
        }
        return value;
    }
    unsigned char Byte() { return Get<unsigned char>(); }
    bool Bool() { return Get<unsigned char>() != 0; }
    int Short() { return Get<short>(); }
    unsigned Word() { return Get<unsigned short>(); }
    unsigned DWord() { return Get<unsigned>(); }
    int Int() { return Get<int>(); }
    float Float() { return Get<float>(); }

    // The text in `out` (its storage reused).
    void String(std::string& out) {
        // Most texts have a one-byte prefix, lie whole in the data and hold no zero byte and no
        // character of four bytes or more: the archive would copy them as they are.
        if (m_pCur < m_pEnd && *m_pCur != 0xFF && *m_pCur < Remaining()) {
            const size_t length = *m_pCur;
            const unsigned char* bytes = m_pCur + 1;
            if (IsCleanUTF8(bytes, length)) {
                out.assign(reinterpret_cast<const char*>(bytes), length);
                m_pCur = bytes + length;
                return;
            }
        }
        CAr ar(const_cast<unsigned char*>(m_pCur), static_cast<unsigned>(Remaining()), 1);
        out = ar.GetString();
        m_pCur += ar.GetOffset();
    }
    std::string String() {
        std::string out;
        String(out);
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
    const unsigned char* m_pBegin;
    const unsigned char* m_pCur;
    const unsigned char* m_pEnd;
};

void ReadFontStyle(LayoutReader& in, CPropWndBase& record) {
    record.m_bBold = in.Bool();
    record.m_bOutline = in.Bool();
    record.m_bItalic = in.Bool();
    record.m_bUnderline = in.Bool();
    record.m_bStrike = in.Bool();
}

void ReadRect(LayoutReader& in, CTRect<tagRECTI, int>& rect) {
    rect.left = in.Short();
    rect.top = in.Short();
    rect.right = in.Short();
    rect.bottom = in.Short();
}

void ReadControl(LayoutReader& in, CPropWndCtrl& control) {
    in.String(control.m_strText);
    in.String(control.m_strToolTip);
    control.m_bDefaultToolTip = in.Bool();
    control.m_nFont = in.Short();
    control.m_clrText = _32ColorToColor3B(in.DWord());
    control.m_clrOutline = _32ColorToColor4B(in.DWord());
    control.m_nFontSize = in.Short();
    ReadFontStyle(in, control);
    control.m_nKind = in.Short();
    in.String(control.m_strImage);
    control.m_nImageStyle = in.Byte();
    control.m_nImageIndex = in.Byte();
    ReadRect(in, control.m_rect);
    control.m_dwStyle = in.DWord();
    control.m_bVisible = in.Bool();
    control.m_bGroup = in.Bool();
    control.m_bDisabled = in.Bool();
    control.m_bFlag3 = in.Bool();
    control.m_nAlignH = in.Byte();
    in.Byte(); // the file's vertical alignment: control texts are always centred
    control.m_nAlignV = 1;
    control.m_nExtra = in.Byte();
    ReadRect(in, control.m_rcMargin);
    if (in.Bool()) {
        control.m_rcTouchGrow.left = in.Float();
        control.m_rcTouchGrow.top = in.Float();
        control.m_rcTouchGrow.right = in.Float();
        control.m_rcTouchGrow.bottom = in.Float();
    }
    control.m_fLineSpacing = static_cast<float>(in.Word()) / 100.0f;
    if (in.Bool()) {
        in.String(control.m_strBadgeImage);
        control.m_nBadgeMax = static_cast<unsigned char>(in.Short());
        control.m_nBadgeType = in.Short();
        control.m_vBadgeRatio.x = in.Float();
        control.m_vBadgeRatio.y = in.Float();
    }
    if (in.Bool()) {
        in.String(control.m_strEffect);
        control.m_nEffectType = in.Byte();
        control.m_nEffectParam = in.Int();
        control.m_nEffectParam2 = in.Short();
        control.m_nEffectOpacity = in.Byte();
        control.m_vEffectAnchor.x = in.Float();
        control.m_vEffectAnchor.y = in.Float();
        control.m_vEffectScale.x = in.Float();
        control.m_vEffectScale.y = in.Float();
        control.m_bEffectFlag = in.Bool();
        control.m_bEffectPlay = in.Bool();
        control.m_bEffectLoop = in.Bool();
    }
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

CUIXmlManager::CUIXmlManager() {
    m_mapDefaultToolTip.reserve(10);
    m_mapTextureInfo.reserve(10);
    m_mapLangText.reserve(10);
}

CUIXmlManager::~CUIXmlManager() = default;

// ---- reading --------------------------------------------------------------------------------------

bool CUIXmlManager::Init(bool fromEngineFiles) {
    // The window records, the largest table, are read on a helper thread meanwhile: the readers fill
    // separate members and the file reads are safe from several threads. Without a thread they are
    // read in turn.
    bool formRead = false;
    std::thread form;
    try {
        form = std::thread([this, fromEngineFiles, &formRead] { formRead = LoadBinary(fromEngineFiles); });
    } catch (const std::system_error&) {
        CLogText::LogMobile(5, "layout tables: no helper thread, the window records are read in turn");
    }

    m_pLangManager.reset(new (std::nothrow) CLangManager);
    if (m_pLangManager) m_pLangManager->LoadBinary(kLangFile, fromEngineFiles);
    if (this == m_pInstance && m_pLangManager) CLangManager::SetInstance(m_pLangManager.release());
    bool read = LoadText(fromEngineFiles);
    read = LoadInitBinary(fromEngineFiles) || read;
    read = LoadTextureInfo(fromEngineFiles) || read;

    if (form.joinable())
        form.join();
    else
        formRead = LoadBinary(fromEngineFiles);
    SetDefaultTooltip(m_nDefaultToolTipFrame);
    return formRead || read;
}

bool CUIXmlManager::LoadText(bool fromEngineFiles) {
    if (GetLanguage() == 0) return true; // the keys are the texts
    int length = 0;
    std::unique_ptr<unsigned char[]> data = GetFileData(kTextFile, &length, fromEngineFiles);
    if (!data) return false;
    ReadText(data.get(), static_cast<unsigned>(length));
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
    ReadBinary(data.get(), static_cast<unsigned>(length));
    return true;
}

void CUIXmlManager::ReadText(const unsigned char* data, unsigned size) {
    LayoutReader in(data, size);
    const int language = GetLanguage();
    const int columns = in.Byte();
    const unsigned rows = in.Word();
    if (language <= 0 || language >= columns) return; // no column of the language: nothing is kept
    // A string read is never longer than its bytes in the file, so one block of the file's size holds
    // every key and text kept.
    std::unique_ptr<char[]> block(new (std::nothrow) char[size]);
    if (!block) {
        CLogText::LogMobile(5, "guitext.dat: no memory for %u bytes", size);
        return;
    }
    char* fill = block.get();
    char* const end = fill + size;
    m_mapLangText.reserve(m_mapLangText.size() + std::min<size_t>(rows, size / static_cast<size_t>(columns)));
    std::string key;
    std::string text;
    for (unsigned row = 0; row < rows && in.HasEntry(); ++row) {
        in.String(key);
        for (int column = 1; column < columns; ++column) {
            if (column == language)
                in.String(text);
            else
                in.SkipString();
        }
        if (static_cast<size_t>(end - fill) < key.size() + text.size()) break;
        std::memcpy(fill, key.data(), key.size());
        std::memcpy(fill + key.size(), text.data(), text.size());
        // The first text of a key stays; a later row's bytes are not kept.
        if (m_mapLangText.try_emplace(std::string_view(fill, key.size()), fill + key.size(), text.size())
                .second)
            fill += key.size() + text.size();
    }
    m_vecTextBlocks.push_back(std::move(block));
}

void CUIXmlManager::ReadInitBinary(const unsigned char* data, unsigned size) {
    LayoutReader in(data, size);
    in.Short();
    in.Short();
    in.Short();
    std::memset(m_tableInitWnd.m_szInitTexture, 0, sizeof m_tableInitWnd.m_szInitTexture);
    std::string name;
    for (int i = 0; i < kFileTextures; ++i) {
        in.String(name);
        // Read whole, so a name too long for its entry leaves the rest of the file in step.
        if (name.size() >= static_cast<size_t>(tagInitWndTable::kTextureSize)) {
            CLogText::LogMobile(5, "guiinit.dat: texture %d: a name of %zu bytes is refused", i, name.size());
            continue;
        }
        std::memcpy(m_tableInitWnd.m_szInitTexture[i], name.data(), name.size());
    }
    const int tableSize = in.Short();
    m_tableInitWnd.m_arrInitWnd.assign(tableSize > 0 ? static_cast<size_t>(tableSize) : 0, tagInitWnd());
    const int entries = in.Short();
    for (int e = 0; e < entries && in.HasEntry(); ++e) {
        tagInitWnd record;
        const int index = in.Short();
        record.m_nParamA = in.Short();
        in.String(record.m_strName);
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
            CLogText::LogMobile(5, "guiinit.dat: entry %d: index %d outside the table of %d is skipped", e,
                                index, m_tableInitWnd.m_arrInitWnd.GetSize());
            continue;
        }
        m_tableInitWnd.m_arrInitWnd[static_cast<size_t>(index)] = std::move(record);
    }
}

void CUIXmlManager::ReadTextureInfo(const char* text, unsigned size) {
    // The CSV reader walks a terminated text.
    std::vector<char> copy(text, text + size);
    copy.push_back('\0');
    m_mapTextureInfo.reserve(m_mapTextureInfo.size() +
                             static_cast<size_t>(std::count(copy.begin(), copy.end(), '\r')));
    CCsvStream csv(copy.data(), false, 0);
    for (;;) {
        std::string name = csv.GetCell(false);
        if (csv.IsFinished()) break;
        std::replace(name.begin(), name.end(), '\\', '/');
        C9TextureInfo info;
        info.m_rcInset.left = csv.GetNumber();
        info.m_rcInset.top = csv.GetNumber();
        info.m_rcInset.right = csv.GetNumber();
        info.m_rcInset.bottom = csv.GetNumber();
        if (!name.empty()) m_mapTextureInfo.emplace(std::move(name), info);
        if (csv.IsFinished()) break;
    }
}

CPropWndFrame* CUIXmlManager::NewFrame() {
    m_vecFrames.push_back(
        std::make_unique<CPropWndFrame>(0, 0, 0, std::string(), kFrameImage, kFrameImageStyle));
    return m_vecFrames.back().get();
}

CPropWndCtrl* CUIXmlManager::NewControl() {
    if (m_vecControlBlocks.empty() || m_nControlsInBlock == kControlBlock) {
        m_vecControlBlocks.push_back(std::make_unique<CPropWndCtrl[]>(kControlBlock));
        m_nControlsInBlock = 0;
    }
    // Its image and image style are the file's: an entry cut before them reads them as empty and 0.
    return &m_vecControlBlocks.back()[m_nControlsInBlock++];
}

void CUIXmlManager::ReadBinary(const unsigned char* data, unsigned size) {
    LayoutReader in(data, size);
    const unsigned listOffset = in.Word();
    m_nDefaultToolTipFrame = static_cast<int>(in.Word());
    in.SetOffset(listOffset);
    const int windows = in.Short();
    for (int w = 0; w < windows && in.HasEntry(); ++w) {
        CPropWndFrame* frame = NewFrame();
        frame->m_nId = in.Short();
        // The first record of a frame id stays; a later one is read and not found.
        m_mapPropFrame.emplace(frame->m_nId, frame);
        in.String(frame->m_strText);
        frame->m_nFont = in.Short();
        frame->m_clrText = _32ColorToColor3B(in.DWord());
        frame->m_strImage = Trim(in.String());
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
        const int controls = in.Short();
        if (controls > 0)
            frame->m_arrCtrl.reserve(
                std::min<size_t>(static_cast<size_t>(controls), in.Remaining() / kMinControlEntry));
        for (int c = 0; c < controls && in.HasEntry(); ++c) {
            CPropWndCtrl* control = NewControl();
            control->m_nId = in.Short();
            frame->m_arrCtrl.push_back(control);
            ReadControl(in, *control);
        }
    }
}

// ---- lookups --------------------------------------------------------------------------------------

CPropWndFrame* CUIXmlManager::GetPropXML(unsigned frameId) const {
    const auto found = m_mapPropFrame.find(static_cast<int>(frameId));
    return found == m_mapPropFrame.end() ? nullptr : found->second;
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
    const auto found = m_mapTextureInfo.find(name);
    if (found != m_mapTextureInfo.end()) return &found->second;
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
    return m_mapTextureInfo.find(name) != m_mapTextureInfo.end();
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
    const auto found = m_mapLangText.find(key);
    return found == m_mapLangText.end() || found->second.empty() ? key : std::string(found->second);
}

int CUIXmlManager::GetNewFrameId() const {
    return g_define.NewDefineId(100, "APP_");
}

int CUIXmlManager::GetNewControlId(unsigned) const {
    return g_define.NewDefineId(100, "WIDC_");
}
