#pragma once
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>

#include "core/Geometry.h"
#include "core/STLTypes.h"
#include "platform/core/geometry.h"

// The layout records of windows and controls, read from config_ui/guiform.dat (ui/UIXmlManager.h) or
// built in code for windows and controls that have no record in the tables. Coordinates are top-down:
// x to the right and y downwards from the parent's top-left corner.

// A text of a layout record: either a view of bytes the layout tables keep (the tables read tens of
// thousands of records, and owning a copy of each text would cost an allocation apiece) or the record's
// own copy, which is what every text set in code becomes. It is not zero-terminated. A copy of a record
// shares the kept texts, so like the record pointers it must not outlive the tables.
class CLayoutText {
public:
    CLayoutText() noexcept = default;
    CLayoutText(const char* text) { Assign(text ? std::string_view(text) : std::string_view()); }
    CLayoutText(const std::string& text) { Assign(text); }
    explicit CLayoutText(std::string_view text) { Assign(text); }
    CLayoutText(const CLayoutText& other) { CopyFrom(other); }
    CLayoutText(CLayoutText&& other) noexcept
        : m_pText(other.m_pText), m_nSize(other.m_nSize), m_bOwned(other.m_bOwned) {
        other.Forget();
    }
    CLayoutText& operator=(const CLayoutText& other);
    CLayoutText& operator=(CLayoutText&& other) noexcept {
        if (this != &other) {
            if (m_bOwned) delete[] m_pText;
            m_pText = other.m_pText;
            m_nSize = other.m_nSize;
            m_bOwned = other.m_bOwned;
            other.Forget();
            if (m_bOwned && m_nMark) TellOwner();
        }
        return *this;
    }
    CLayoutText& operator=(const char* text) { return *this = CLayoutText(text); }
    CLayoutText& operator=(const std::string& text) { return *this = CLayoutText(text); }
    ~CLayoutText() {
        if (m_bOwned) delete[] m_pText;
    }

    // A view of `size` bytes that the caller keeps alive.
    static CLayoutText Kept(const char* text, size_t size) noexcept {
        CLayoutText kept;
        kept.SetKept(text, size);
        return kept;
    }
    // The same in place: the text becomes a view of `size` bytes the caller keeps alive (its own copy,
    // if it had one, is freed).
    void SetKept(const char* text, size_t size) noexcept {
        if (m_bOwned) delete[] m_pText;
        m_pText = size == 0 ? "" : text;
        m_nSize = static_cast<uint32_t>(size);
        m_bOwned = false;
    }

    const char* data() const { return m_pText; }
    size_t size() const { return m_nSize; }
    size_t length() const { return m_nSize; }
    bool empty() const { return m_nSize == 0; }
    // Whether the text is the record's own copy (a view owns nothing).
    bool IsOwned() const { return m_bOwned; }
    // For a text of a record kept in blocks that are let go unread when nothing in them owns a copy
    // (core/RecordBlocks.h): the text sets the block's mark, which lies before it, when it owns a copy
    // now and whenever a copy is written into it. A copy or a move of the text is told nothing.
    void KeepOwnerMark(unsigned char* mark) noexcept;
    std::string_view view() const { return {m_pText, m_nSize}; }
    std::string str() const { return std::string(m_pText, m_nSize); }
    operator std::string_view() const { return view(); }
    operator std::string() const { return str(); }

    friend bool operator==(const CLayoutText& a, std::string_view b) { return a.view() == b; }
    friend bool operator==(const CLayoutText& a, const char* b) { return a.view() == std::string_view(b); }
    friend bool operator==(const CLayoutText& a, const std::string& b) { return a.view() == b; }

private:
    void Assign(std::string_view text);
    void CopyFrom(const CLayoutText& other);
    void Forget() {
        m_pText = "";
        m_nSize = 0;
        m_bOwned = false;
    }
    // The mark lies in the same block as the text, before it: the address is taken as a number, since
    // the compiler sees only the text's own 16 bytes.
    void TellOwner() { *reinterpret_cast<unsigned char*>(reinterpret_cast<uintptr_t>(this) - kMarkStep * m_nMark) = 1; }

    static constexpr size_t kMarkStep = alignof(const char*);
    const char* m_pText = "";
    uint32_t m_nSize = 0;
    bool m_bOwned = false;
    // How far before the text its block's mark lies, in steps of kMarkStep; 0: it has none. In the
    // padding: the tables hold hundreds of thousands of texts.
    uint16_t m_nMark = 0;
};
std::ostream& operator<<(std::ostream& out, const CLayoutText& text);

// Style bits of a record (m_dwStyle).
enum : unsigned {
    WSTYLE_LABEL_OPTION1 = 0x4,
    WSTYLE_LABEL_OPTION2 = 0x8,
    WSTYLE_NO_CLOSE = 0x40,          // window: no close button
    WSTYLE_BACKDROP_ALPHA = 0x4000,  // window: black backdrop of alpha 80
    WSTYLE_BACKDROP_OPAQUE = 0x8000, // window: opaque black backdrop (before 0x4000)
    WSTYLE_NO_IMAGE = 0x40000,       // window: no background; control: no image
    WSTYLE_CAPTION = 0x2000000,      // window: a caption; radio and tab: a caption label
    WSTYLE_SCROLL_OPTION1 = 0x20000000,
    WSTYLE_SCROLL_OPTION2 = 0x40000000,
};

// What window and control records share. The window's caption uses only the text, the font and the top
// margin; the text settings serve control texts.
class CPropWndBase {
public:
    CPropWndBase() noexcept : m_nId(0), m_nImageStyle(0) {}
    explicit CPropWndBase(int id, CLayoutText text = {}, CLayoutText image = {}, int imageStyle = 0)
        : m_nId(id), m_nImageStyle(static_cast<unsigned char>(imageStyle)), m_strImage(std::move(image)),
          m_strText(std::move(text)) {}
    virtual ~CPropWndBase() = default;
    CPropWndBase(const CPropWndBase&) = default;
    CPropWndBase& operator=(const CPropWndBase&) = default;

    // Copies every field from another record of the same class (a record of another class copies
    // nothing).
    virtual void Copy(CPropWndBase* other);
    // True when any of the bits is set.
    bool IsWndStyle(unsigned bits) const { return (m_dwStyle & bits) != 0; }

    int m_nId;       // frame id of a window, control id (and node tag) of a control
    int m_nFont = 1; // font number of the current language's font table
    unsigned m_dwStyle = 0;
    plat::core::Color3B m_clrText; // white
    plat::core::Color4B m_clrOutline{0, 0, 0, 255};
    CTSize<tagSIZEI, int> m_sizeBase;
    unsigned char m_nImageStyle; // 0 plain, 1 stretched, 2 to 5 nine-slice image
    unsigned char m_nImageIndex = 0;
    // Where the texture m_strImage names is kept for the windows built from the record
    // (RecordImageTexture); 0: nowhere yet. In the record's padding: the tables hold tens of thousands.
    mutable uint16_t m_nImageSlot = 0;
    int m_nImageCount = 3; // state images in a button's sheet
    int m_nFontSize = 12;
    unsigned char m_nAlignH = 0; // 0 left, 1 centre, 2 right
    unsigned char m_nAlignV = 1; // 0 top, 1 centre, 2 bottom
    bool m_bBold = false;
    bool m_bItalic = false;
    bool m_bOutline = false;
    bool m_bUnderline = false;
    bool m_bStrike = false;
    CTRect<tagRECTI, int> m_rcMargin;      // a control's inner margins; a window's top: the caption's
    CTRect<tagRECTF, float> m_rcTouchGrow; // how far a button's touch area grows on each side
    CLayoutText m_strImage;                // image file under "interface"
    CLayoutText m_strText;                 // text key, shown through CUIXmlManager::GetLangText
    CLayoutText m_strToolTip;
};

// Whether a control record is one of the layout tables' own. The tables keep their records as long as
// any window built from them, so a control reads such a record in place instead of keeping a copy. A
// copy of a record is never the tables' own, and a table's record written over stays theirs.
class CTableRecordMark {
public:
    CTableRecordMark() noexcept = default;
    CTableRecordMark(const CTableRecordMark&) noexcept {}
    CTableRecordMark& operator=(const CTableRecordMark&) noexcept { return *this; }
    bool IsSet() const { return m_bSet; }
    void Set() { m_bSet = true; }

private:
    bool m_bSet = false;
};

// A control's layout record.
class CPropWndCtrl : public CPropWndBase {
public:
    // The rectangle is (x, y, x + width, y + height); the text is centred.
    CPropWndCtrl() noexcept { m_nAlignH = 1; }
    CPropWndCtrl(int x, int y = 0, int width = 0, int height = 0, int id = 0, CLayoutText text = {},
                 CLayoutText image = {}, int imageStyle = 0)
        : CPropWndBase(id, std::move(text), std::move(image), imageStyle), m_rect(x, y, x + width, y + height) {
        m_nAlignH = 1;
    }

    void Copy(CPropWndBase* other) override;
    // The rectangle inside the margins, in the control's own coordinates; its right and bottom edges are
    // raised to its left and top edges when the margins leave nothing.
    CTRect<tagRECTI, int> GetContentRect() const;
    // Whether any of its texts is its own copy: a record that owns none has nothing to free, so the layout
    // tables release tens of thousands of them without running their destructors.
    bool OwnsTexts() const {
        return m_strBadgeImage.IsOwned() || m_strEffect.IsOwned() || m_strImage.IsOwned() || m_strText.IsOwned() ||
               m_strToolTip.IsOwned();
    }
    bool OwnsNothing() const { return !OwnsTexts(); }
    // Built in the tables' blocks: each text sets the block's mark once it owns a copy.
    void KeepBlockMark(unsigned char* mark) noexcept {
        for (CLayoutText* text : {&m_strBadgeImage, &m_strEffect, &m_strImage, &m_strText, &m_strToolTip})
            text->KeepOwnerMark(mark);
    }
    // One of the layout tables' records (see CTableRecordMark); only the tables mark theirs.
    bool IsTableRecord() const { return m_tableMark.IsSet(); }
    void MarkTableRecord() { m_tableMark.Set(); }

    // The texts first, beside the base's, so that they share as few cache lines as can be.
    CLayoutText m_strBadgeImage;
    CLayoutText m_strEffect; // effect file under "interface"; empty: none
    int m_nKind = 0;         // which control class builds it
    CTRect<tagRECTI, int> m_rect;
    bool m_bVisible = true;
    bool m_bDisabled = false;
    bool m_bFlag3 = false;
    bool m_bGroup = false;          // a radio or tab control that starts a new group
    bool m_bDefaultToolTip = false; // the tooltip of the control's kind instead of m_strToolTip
    unsigned char m_nExtra = 0;
    unsigned char m_nBadgeMax = 0; // 0: no count badge
    CTableRecordMark m_tableMark;
    int m_nBadgeType = 99;
    CVector2 m_vBadgeRatio{0.8f, 0.2f};
    unsigned char m_nEffectType = 0; // 0 sprite pack, 1 studio node, 2 3D object, 3 particles
    int m_nEffectParam = 0;
    int m_nEffectParam2 = 0;
    CVector2 m_vEffectAnchor{0.5f, 0.5f};
    CVector2 m_vEffectScale{1.0f, 1.0f};
    unsigned char m_nEffectOpacity = 255;
    bool m_bEffectFlag = true;
    bool m_bEffectPlay = true;
    bool m_bEffectLoop = false;
    float m_fLineSpacing = 1.0f;
};

// A window's layout record. Its control records belong to the layout tables that read them (a copy
// shares them).
class CPropWndFrame : public CPropWndBase {
public:
    CPropWndFrame(int id = 0, int width = 0, int height = 0, CLayoutText text = {}, CLayoutText image = {},
                  int imageStyle = 0)
        : CPropWndBase(id, std::move(text), std::move(image), imageStyle), m_size(width, height) {}

    void Copy(CPropWndBase* other) override;
    // The first control record with that id in file order, or null.
    CPropWndCtrl* GetAt(unsigned controlId) const;

    CSTLArray<CPropWndCtrl*> m_arrCtrl;
    CTSize<tagSIZEI, int> m_size;
};

// The nine-slice insets of one cell of an image: cap width, cap height, centre width, centre height. A
// cell is (2 x cap width + centre width) wide and (2 x cap height + centre height) high; a sheet holds
// several cells side by side or one above the other.
class C9TextureInfo {
public:
    int GetCellWidth() const { return 2 * m_rcInset.left + m_rcInset.right; }
    int GetCellHeight() const { return 2 * m_rcInset.top + m_rcInset.bottom; }
    // The cells stand one above the other: the image is at least two cells high. A cell height of 0
    // or less never counts as vertical.
    bool IsVertical(const plat::core::Size& size) const;
    // The number of cells of a sheet of that size, the quotient truncated; a cell width of 0 or less
    // counts as one cell.
    int GetSheetLength(const plat::core::Size& size) const;

    CTRect<tagRECTI, int> m_rcInset;
};

// An initial-window record of guiinit.dat: loaded and found by index, not used by the game so far.
struct tagInitWnd {
    std::string m_strName;
    int m_nParamA = 0;
    int m_nParamB = 0;
    unsigned m_dwParamC = 0;
    int m_nParamD = 0;
    int m_nParamE = 0;
    int m_nParamF = 0;
    plat::core::Color3B m_clrParam[7] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    CPoint2 m_ptParam;
    CTRect<tagRECTI, int> m_rect;
};

struct tagInitWndTable {
    static constexpr int kTextureCount = 30;
    static constexpr int kTextureSize = 64; // a name and its terminating zero

    CSTLArray<tagInitWnd> m_arrInitWnd; // by position
    // Fixed texture names, zero-filled; entry 3 is the close button's image, entry 7 the combo box's.
    char m_szInitTexture[kTextureCount][kTextureSize] = {};
};

// A packed 0xAARRGGBB value as a colour.
inline plat::core::Color4B _32ColorToColor4B(unsigned value) {
    return plat::core::Color4B(static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 8),
                               static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 24));
}
inline plat::core::Color3B _32ColorToColor3B(unsigned value) {
    return plat::core::Color3B(static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 8),
                               static_cast<uint8_t>(value));
}
