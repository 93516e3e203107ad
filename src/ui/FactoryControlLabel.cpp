// The widget factory's labels, sprites, image-strip cuts, nine-slice sprites and number sprites.
#include <cstdio>
#include <string>

#include "core/LogText.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "core/StringUtil.h"
#include "data/Script.h"
#include "platform/gfx/texture2d.h"
#include "platform/scene/render_texture.h"
#include "platform/scene/sprite.h"
#include "shell/Config.h"
#include "ui/FactoryControl.h"
#include "ui/FactoryNodes.h"
#include "ui/Label.h"
#include "ui/LangManager.h"
#include "ui/TextureManager.h"
#include "ui/UIXmlManager.h"

using plat::core::Color3B;
using plat::core::Rect;
using plat::core::Size;
using plat::core::Vec2;
using plat::gfx::Texture2D;
using plat::scene::Node;
using plat::scene::Sprite;
using plat::scene::TextHAlignment;
using plat::scene::TextVAlignment;

namespace {

// False while no config instance exists, so labels made before the config use the font they were
// asked for. The label helpers ask anew for each label; one already made isn't touched by a later
// change of mode.
bool IsBitmapFontMode() {
    CConfig* config = CConfig::m_pInstance;
    return config && (config->IsLowDevice() || config->m_bBitmapFont);
}

// The search is case-sensitive and takes ".fnt" anywhere in the name, not just at its end.
bool IsBitmapFontFile(const std::string& font) {
    return font.find(".fnt") != std::string::npos;
}

// 0 left (top), 1 centre, 2 right (bottom); anything else counts as 0.
TextHAlignment HAlign(int value) {
    return value == 1 ? TextHAlignment::CENTER : value == 2 ? TextHAlignment::RIGHT : TextHAlignment::LEFT;
}
TextVAlignment VAlign(int value) {
    return value == 1 ? TextVAlignment::CENTER : value == 2 ? TextVAlignment::BOTTOM : TextVAlignment::TOP;
}

// The box forms lay the text out in their box; the anchor forms make the label as wide as its text.
struct LabelBox {
    Size box;
    // Only the anchor forms keep these defaults. Boxed overwrites every field, so a box form given
    // 0 for its vertical alignment gets TOP, not BOTTOM.
    TextHAlignment hAlign = TextHAlignment::LEFT;
    TextVAlignment vAlign = TextVAlignment::BOTTOM;
    // Read only by LabelByFontName, to choose between the two font lookups by name.
    bool boxed = false;
};

// A null label passes straight through, so the callers can hand over what create returned without
// a test of their own.
CLabel* FinishLabel(CLabel* label, const Vec2& position, const Vec2& anchor) {
    if (!label) return nullptr;
    label->setAnchorPoint(anchor);
    label->setPosition(position);
    return label;
}

// In bitmap mode the typeface and the size can come from different records: the language's font 1
// supplies the file, while a named .fnt font still supplies its own size. A .fnt font recorded at
// 24 and asked for at 18 is thus drawn at 24 from the file of font 1; a name without .fnt keeps
// the 18.
CLabel* LabelByFontName(const std::string& text, const Vec2& position, const std::string& font, float size,
                        const LabelBox& layout, const Vec2& anchor, bool flag, bool markup) {
    const CLangManager* lang = CLangManager::GetInstance();
    std::string file = font;
    if (IsBitmapFontMode()) {
        if (IsBitmapFontFile(font)) {
            const tagFONTDATA* own = layout.boxed ? lang->GetFontData_Fnt(font) : lang->GetFontData(font);
            if (own) size = static_cast<float>(own->m_nSize);
        }
        // If the language has no font 1, the file that was asked for stays.
        if (const tagFONTDATA* first = lang->GetCurrentFontData(1)) file = first->m_strFile;
    }
    // A size of 0 asks for the recorded size. The lookup uses `file`, not `font`, so in bitmap
    // mode it is the replacement's size that counts. Without a record the 0 goes on to create.
    if (size == 0) {
        if (const tagFONTDATA* record = lang->GetFontData(file)) size = static_cast<float>(record->m_nSize);
    }
    CLabel* label = CLabel::create(text, file, size, layout.box, layout.hAlign, layout.vAlign, Vec2(), flag, markup);
    return FinishLabel(label, position, anchor);
}

// The counterpart of LabelByFontName for fonts numbered within the current language. It is
// stricter: a number without a record yields null and a warning, as there is no file name to fall
// back on.
CLabel* LabelByFontNumber(const std::string& text, const Vec2& position, int font, float size, const LabelBox& layout,
                          const Vec2& anchor, bool flag, bool markup) {
    const CLangManager* lang = CLangManager::GetInstance();
    // Font 0 is another way to ask for font 1.
    if (font == 0) font = 1;
    if (IsBitmapFontMode()) {
        // The size must be read before the number is overwritten with 1, or the requested font's
        // own size would be lost.
        const tagFONTDATA* own = lang->GetCurrentFontData(font);
        if (own && IsBitmapFontFile(own->m_strFile)) size = static_cast<float>(own->m_nSize);
        font = 1;
    }
    // Looked up only now because bitmap mode may have changed the number; the record must match
    // the font that is really used.
    const tagFONTDATA* record = lang->GetCurrentFontData(font);
    if (!record) {
        CLogText::LogMobile(plat::core::kWarn, "label: the language has no font %d", font);
        return nullptr;
    }
    if (size == 0) size = static_cast<float>(record->m_nSize);
    CLabel* label =
        CLabel::create(text, record->m_strFile, size, layout.box, layout.hAlign, layout.vAlign, Vec2(), flag, markup);
    return FinishLabel(label, position, anchor);
}

LabelBox Boxed(const Size& box, int hAlign, int vAlign) {
    LabelBox layout;
    layout.box = box;
    layout.hAlign = HAlign(hAlign);
    layout.vAlign = VAlign(vAlign);
    layout.boxed = true;
    return layout;
}

std::string UiPath(const std::string& file) {
    return MakePathWithDir(PrefixPath::gui, file);
}

// Narrows the given sprite to one cell and returns that same sprite, moved to (0, 0) with anchor
// (0, 0). A rect 120 wide cut in 4 gives cell 2 an x offset of 60 and a width of 30. `count` must
// not be 0, which the callers ensure with CellInRange.
Sprite* CutCell(Sprite* sprite, int index, int count, bool vertical) {
    if (!sprite) return nullptr;
    sprite->setPosition(0, 0);
    sprite->setAnchorPoint(Vec2(0, 0));
    // The cut is relative to the sprite's present rect, not to its whole texture, so the rect's
    // own origin is carried into the cell. Cutting the same sprite twice would cut the cell again.
    const Rect whole = sprite->getTextureRect();
    const float cells = static_cast<float>(count);
    const float at = static_cast<float>(index);
    if (vertical) {
        const float height = whole.size.height / cells;
        sprite->setTextureRect(Rect(whole.origin.x, whole.origin.y + height * at, whole.size.width, height));
    } else {
        const float width = whole.size.width / cells;
        sprite->setTextureRect(Rect(whole.origin.x + width * at, whole.origin.y, width, whole.size.height));
    }
    return sprite;
}

// A count of 0 or less fails for every index, so this test also keeps the cuts from dividing by
// zero.
bool CellInRange(int index, int count) {
    if (index >= 0 && index < count) return true;
    CLogText::LogMobile(plat::core::kWarn, "image cut: cell %d of %d does not exist", index, count);
    return false;
}

// The digits of a non-negative value, with thousands commas when asked.
std::string NumberText(int value, bool commas) {
    // The cast would turn a negative value into a huge number, so the callers go through
    // RefuseNegative first.
    return commas ? NumToCommaString(static_cast<unsigned long long>(value)) : std::to_string(value);
}

// True means refused, and the caller then returns null. Zero is accepted and shows as a single 0.
bool RefuseNegative(const char* maker, int value) {
    if (value >= 0) return false;
    CLogText::LogMobile(plat::core::kWarn, "%s: the negative number %d has no digits to show", maker, value);
    return true;
}

} // namespace

// --- labels -------------------------------------------------------------------------------------

CLabel* CFactoryControl::MakeLabel(const std::string& text, const Vec2& position, const std::string& font, float size,
                                   const Vec2& anchor, bool flag, bool markup) {
    // The default LabelBox marks the label as unboxed, which also selects GetFontData for the size
    // of a .fnt font.
    return LabelByFontName(text, position, font, size, LabelBox(), anchor, flag, markup);
}

CLabel* CFactoryControl::MakeLabel(const std::string& text, const Vec2& position, int font, float size,
                                   const Vec2& anchor, bool flag, bool markup) {
    return LabelByFontNumber(text, position, font, size, LabelBox(), anchor, flag, markup);
}

// The box forms take no anchor: it is fixed at (0, 0), so `position` places the box's origin
// corner and the alignments move the text inside the box.
CLabel* CFactoryControl::MakeLabel(const std::string& text, const Vec2& position, int font, float size, const Size& box,
                                   int hAlign, int vAlign, bool flag, bool markup) {
    return LabelByFontNumber(text, position, font, size, Boxed(box, hAlign, vAlign), Vec2(0, 0), flag, markup);
}

CLabel* CFactoryControl::MakeLabel(const std::string& text, const Vec2& position, const std::string& font, float size,
                                   const Size& box, int hAlign, int vAlign, bool flag, bool markup) {
    return LabelByFontName(text, position, font, size, Boxed(box, hAlign, vAlign), Vec2(0, 0), flag, markup);
}

// Underlines a label by adding one stretched strip per letter as a child of the label, then
// recolours it. The strips follow the letters as they stand at the time of the call, so the text
// should be set first; a second call adds a second set.
void CFactoryControl::MakeLabelBMDrawLine(CLabel* label, const Vec2& offset) {
    if (!label) return;
    // Truncated to whole units because it serves as the step for rounding below. A font size under
    // 1 becomes 0, and the letter's own y is then used instead of dividing by zero.
    const int lineHeight = static_cast<int>(label->getFontSize());
    const std::string strip = UiPath("px.png");
    // This counts bytes, so text with multi-byte characters has more indexes than letters; an
    // index that yields no letter is skipped.
    const int length = static_cast<int>(label->getString().size());
    for (int i = 0; i < length; ++i) {
        Sprite* letter = label->getLetter(i);
        if (!letter) continue;
        // With a line height of 16, a letter at y 37 gives 37 / 16 = 2.3, cut to 2, and so a strip
        // at y 32. Letters of differing heights on one line thereby share one underline.
        const Vec2& at = letter->getPosition();
        // Each strip sits on the bottom of the letter's line.
        const float y = lineHeight > 0
                            ? static_cast<float>(static_cast<int>(at.y / static_cast<float>(lineHeight)) * lineHeight)
                            : at.y;
        Sprite* line = MakeSprite(strip, Vec2(0, 0), Vec2(0, 0));
        // The same image would be missing for every further letter, so the loop ends after the
        // first failure; the label is still recoloured.
        if (!line) break;
        // The extra 1 makes neighbouring strips meet. It is a scale, so the drawn width is this
        // factor times the image's own width.
        line->setScaleX(letter->getContentSize().width + 1);
        line->setScaleY(1);
        line->setPosition(at.x + offset.x, y + offset.y);
        // Centred horizontally on the letter's position, with the strip's bottom edge on the
        // computed line.
        line->setAnchorPoint(Vec2(0.5f, 0));
        label->addChild(line);
    }
    label->setColor(Color3B(30, 144, 255));
}

// The effect itself belongs to the registered controls' maker; with none registered the label
// stays as it is and a line is logged.
void CFactoryControl::LabelTypingEffect(CLabel* label, float interval) {
    if (label) GetFactoryControls().LabelTypingEffect(label, interval);
}

// --- sprites ------------------------------------------------------------------------------------

Sprite* CFactoryControl::MakeSprite(const std::string& path, const Vec2& position, const Vec2& anchor) {
    Sprite* sprite = CreateGameSprite(path, kPixelFormat);
    // A sprite without a texture counts as a failure too, so a caller that gets a sprite from here
    // can rely on its texture.
    if (!sprite || !sprite->getTexture()) {
        CLogText::LogMobile(plat::core::kWarn, "sprite: no image %s", path.c_str());
        return nullptr;
    }
    sprite->setPosition(position);
    sprite->setAnchorPoint(anchor);
    return sprite;
}

// Unlike the form that takes a path, this one returns null without a log line.
Sprite* CFactoryControl::MakeSprite(Texture2D* texture, const Vec2& position, const Vec2& anchor) {
    Sprite* sprite = texture ? Sprite::createWithTexture(texture) : nullptr;
    if (!sprite) return nullptr;
    sprite->setPosition(position);
    sprite->setAnchorPoint(anchor);
    return sprite;
}

// The cell is checked before the image is loaded, so a bad index costs no load. Cells are counted
// along x from the rect's origin.
Sprite* CFactoryControl::MakeSpriteCut(const std::string& path, int index, int count) {
    if (!CellInRange(index, count)) return nullptr;
    return CutCell(MakeSprite(path, Vec2(0, 0), Vec2(0, 0)), index, count, false);
}

Sprite* CFactoryControl::MakeSpriteCut(Texture2D* texture, int index, int count) {
    if (!CellInRange(index, count) || !texture) return nullptr;
    // The cell of the texture whole, made at once: what CutCell makes of the whole texture's sprite.
    const Size whole = texture->getContentSize();
    // A texture of 300 x 40 cut in 10 gives cell 3 the rect (90, 0, 30, 40).
    const float width = whole.width / static_cast<float>(count);
    Sprite* sprite =
        Sprite::createWithTexture(texture, Rect(width * static_cast<float>(index), 0, width, whole.height));
    if (!sprite) return nullptr;
    sprite->setPosition(0, 0);
    sprite->setAnchorPoint(Vec2(0, 0));
    return sprite;
}

// As MakeSpriteCut, but the cells are stacked along y and each keeps the full width.
Sprite* CFactoryControl::MakeSpriteCutVertical(const std::string& path, int index, int count) {
    if (!CellInRange(index, count)) return nullptr;
    return CutCell(MakeSprite(path, Vec2(0, 0), Vec2(0, 0)), index, count, true);
}

// Insets of (0, 0) ask for those recorded for the image in the UI XML, of which only left and top
// are used. One non-zero part is enough to keep the caller's pair: (0, 5) is passed on unchanged.
CScale9SpriteEx* CFactoryControl::MakeScale9SpriteEx(const std::string& path, const Vec2& position, const Size& size,
                                                     const Vec2& insets, const Vec2& anchor, int index, int count,
                                                     bool flag, int direction) {
    Vec2 caps = insets;
    if (caps.x == 0 && caps.y == 0) {
        const C9TextureInfo* info = CUIXmlManager::GetInstance()->GetTextureInfo(CUIXmlManager::TextureInfoName(path));
        caps = Vec2(static_cast<float>(info->m_rcInset.left), static_cast<float>(info->m_rcInset.top));
    }
    CScale9SpriteEx* slices = CreateScale9SpriteEx(
        path, size, caps, index, count, static_cast<CScale9SpriteExDirection>(direction), kPixelFormat, flag);
    if (!slices) return nullptr;
    slices->setPosition(position);
    slices->setAnchorPoint(anchor);
    return slices;
}

// Takes neither insets nor a cell count, so no lookup happens here; CreateScale9SpriteExInfo gets
// just the path, size, index, format and flag.
CScale9SpriteEx* CFactoryControl::MakeScale9SpriteExInfo(const std::string& path, const Vec2& position,
                                                         const Size& size, const Vec2& anchor, int index, bool flag) {
    CScale9SpriteEx* slices = CreateScale9SpriteExInfo(path, size, index, kPixelFormat, flag);
    if (!slices) return nullptr;
    slices->setPosition(position);
    slices->setAnchorPoint(anchor);
    return slices;
}

// The position is ignored: every style comes back at (0, 0), and the caller places the node. Style
// 0 keeps the cell's natural size, so `size` matters only from style 1 on.
Node* CFactoryControl::MakeStyleSprite(const std::string& path, const Vec2&, const Size& size, int style, int index,
                                       int count) {
    switch (style) {
    case 0: return MakeSpriteCut(path, index, count);
    case 1: {
        Sprite* sprite = MakeSpriteCut(path, index, count);
        if (sprite) sprite->setContentSize(size);
        return sprite;
    }
    case 2:
    case 3:
    case 4:
    case 5:
        // The four nine-slice styles differ here only in the flag, which is false for style 3
        // alone. The zero insets make MakeScale9SpriteEx look them up.
        return MakeScale9SpriteEx(path, Vec2(0, 0), size, Vec2(0, 0), Vec2(0, 0), index, count, style != 3,
                                  SCALE9EX_HORIZONTAL);
    default:
        CLogText::LogMobile(plat::core::kWarn, "style sprite: no style %d (image %s)", style, path.c_str());
        return nullptr;
    }
}

// Styles 0 and 1 prefer the texture that RecordImageTexture finds for the record. With no such
// texture, and for the other styles, the image is loaded by its path under the gui directory.
Node* CFactoryControl::MakeStyleSprite(const CPropWndBase& record, const Size& size) {
    const int style = record.m_nImageStyle;
    if (style == 0 || style == 1)
        if (Texture2D* texture = RecordImageTexture(record)) {
            // Cell 0 of 1 is the whole texture; going through the cut also sets position and
            // anchor to (0, 0).
            Sprite* sprite = MakeSpriteCut(texture, 0, 1);
            if (sprite && style == 1) sprite->setContentSize(size);
            return sprite;
        }
    return MakeStyleSprite(MakePathWithDir(PrefixPath::gui, record.m_strImage), Vec2(0, 0), size, style, 0, 1);
}

// Renders the sprite and then a colour rectangle into an off-screen target and returns a new
// sprite of the result. The given sprite is borrowed: its position, anchor and blend function are
// changed for the drawing and put back at the end, so an exit added in between must restore them
// too.
Sprite* CFactoryControl::MaskedSpriteWithColorSprite(Sprite* sprite, const Color3B& color) {
    if (!sprite || !sprite->getTexture()) return nullptr;
    const Vec2 position = sprite->getPosition();
    const Vec2 anchor = sprite->getAnchorPoint();
    const plat::scene::BlendFunc blend = sprite->getBlendFunc();
    const Size& content = sprite->getContentSize();
    const float scaledWidth = content.width * sprite->getScaleX();
    const float scaledHeight = content.height * sprite->getScaleY();
    const int width = static_cast<int>(scaledWidth);
    const int height = static_cast<int>(scaledHeight);
    // Twice the size, because the sprite is drawn from the centre point with anchor (0, 0). One of
    // 40 x 30 starts at (20, 15) and reaches (60, 45) in a target of 80 x 60, so the result has a
    // margin around the picture. A failure here returns before the sprite has been altered.
    plat::scene::RenderTexture* target = plat::scene::RenderTexture::create(2 * width, 2 * height);
    if (!target) {
        CLogText::LogMobile(plat::core::kWarn, "tinted sprite: a sprite of %d x %d cannot be drawn", width, height);
        return nullptr;
    }

    // No texture is given, so this sprite is a plain rectangle of colour, as large as the scaled
    // picture.
    Sprite* tint = Sprite::create();
    tint->setTextureRect(Rect(position.x, position.y, static_cast<float>(width), static_cast<float>(height)));
    tint->setColor(color);
    tint->setOpacity(70);
    const Vec2 centre(scaledWidth / 2, scaledHeight / 2);
    for (Node* node : {static_cast<Node*>(sprite), static_cast<Node*>(tint), static_cast<Node*>(target)}) {
        node->setPosition(centre);
        node->setAnchorPoint(Vec2(0, 0));
    }
    // The picture replaces what is below; the colour then shows only where the picture has alpha.
    sprite->setBlendFunc({plat::scene::kBlendOne, plat::scene::kBlendZero});
    // The zero factor drops the picture's own colours, leaving its alpha as a mask: where that
    // alpha is 0.5 the tint is written at half strength, and where it is 0 nothing remains.
    tint->setBlendFunc({plat::scene::kBlendDstAlpha, plat::scene::kBlendZero});

    target->setKeepMatrix(true);
    target->begin();
    // The order matters: the tint's blending reads the alpha that the sprite has just written.
    sprite->visit();
    tint->visit();
    target->end();

    Sprite* result = Sprite::createWithTexture(target->getTexture());
    // A render texture holds its rows upside down compared with a loaded image, so the flip sets
    // the picture upright.
    result->setFlippedY(true);
    result->setPosition(0, 0);
    result->setAnchorPoint(Vec2(0, 0));
    sprite->setPosition(position);
    sprite->setAnchorPoint(anchor);
    sprite->setBlendFunc(blend);
    return result;
}

// Null for a null sprite, and also while no sprites' maker is registered.
CShaderSprite* CFactoryControl::MakeSpriteGray(Sprite* sprite) {
    return sprite ? GetFactorySprites().MakeSpriteGray(sprite, 7) : nullptr;
}

// Differs from MakeSpriteGray only in the shader number it passes on.
CShaderSprite* CFactoryControl::MakeSpriteGrayDark(Sprite* sprite) {
    return sprite ? GetFactorySprites().MakeSpriteGray(sprite, 10) : nullptr;
}

std::string CFactoryControl::CutLastFileName(const std::string& text, int n) {
    constexpr size_t kMaxLength = 255;
    std::string cut = CScript::CutLastFileName(text, n);
    // The limit counts bytes, not characters: a result of 300 bytes keeps its first 255.
    if (cut.size() > kMaxLength) cut.resize(kMaxLength);
    return cut;
}

// --- numbers ------------------------------------------------------------------------------------

Node* CFactoryControl::MakeSpriteNumber(const std::string& strip, int value, bool commas, int spacing,
                                        const Vec2& position, const Vec2& anchor) {
    if (RefuseNegative("number sprite", value)) return nullptr;
    Node* node = Node::create();
    node->setPosition(position);
    node->setAnchorPoint(anchor);
    // The strip must match the mode, since the cell width is its width divided by this count: ten
    // digits, plus the comma as cell 10 when commas are shown.
    const int cells = commas ? 11 : 10;
    const int overlap = commas ? -1 : 0;
    int x = 0;
    int height = 0;
    for (char c : NumberText(value, commas)) {
        Sprite* digit = MakeSpriteCut(strip, c == ',' ? 10 : c - '0', cells);
        // One missing cell gives up the whole number, so that no number with a digit left out is
        // ever shown.
        if (!digit) return nullptr;
        digit->setPosition(static_cast<float>(x), 0);
        node->addChild(digit);
        // The step is cut to whole units each time. With commas, cells 12 wide and spacing 0, it
        // is 12 + 0 - 1 = 11, so 1234 as "1,234" puts its characters at 0, 11, 22, 33 and 44 and
        // gives the node a width of 55.
        x = static_cast<int>(static_cast<float>(x) + digit->getContentSize().width +
                             static_cast<float>(spacing + overlap));
        height = static_cast<int>(digit->getContentSize().height);
    }
    // The spacing after the last digit is part of this width. The anchor is a fraction of the
    // content size, so it takes effect with the size set here.
    node->setContentSize(Size(static_cast<float>(x), static_cast<float>(height)));
    return node;
}

// Shows a sign mark followed by the digits, always with commas. The total width goes out through
// `width`, not through the node's content size; it is meaningful only when the result is not null,
// as a failure among the digits leaves a partial sum there.
Node* CFactoryControl::MakeSpriteNumberMark(const std::string& digits, const std::string& marks, int value, int& width,
                                            const Vec2& position, const Vec2& anchor) {
    width = 0;
    Node* node = Node::create();
    node->setPosition(position);
    node->setAnchorPoint(anchor);
    // Cell 1 is the mark for negative values; zero shares cell 0 with the positive ones.
    Sprite* mark = MakeSpriteCut(marks, value < 0 ? 1 : 0, 2);
    if (!mark) return nullptr;
    node->addChild(mark);
    width = static_cast<int>(mark->getContentSize().width);
    // Taken in 64 bits, so that the smallest int has its magnitude too.
    const long long magnitude = value < 0 ? -static_cast<long long>(value) : value;
    bool first = true;
    for (char c : NumToCommaString(static_cast<unsigned long long>(magnitude))) {
        Sprite* digit = MakeSpriteCut(digits, c == ',' ? 10 : c - '0', 11);
        if (!digit) return nullptr;
        digit->setPosition(static_cast<float>(width), 0);
        node->addChild(digit);
        // Each digit overlaps the one before by 1, but the first starts right at the mark's edge.
        // With a mark 10 wide and digits 12 wide, -1234 has its characters at 10, 21, 32, 43 and
        // 54 and ends with a width of 65.
        width = static_cast<int>(static_cast<float>(width) + digit->getContentSize().width - 1);
        if (first) {
            // Centres the mark on the height of the first digit, which is not known until that
            // digit is made: a mark 8 high beside a digit 20 high goes to y 6.
            mark->setPositionY((digit->getContentSize().height - mark->getContentSize().height) / 2);
            first = false;
        }
    }
    return node;
}

// Uses one image file per character instead of a strip, so digits may differ in width and each
// step is the image's own width.
Node* CFactoryControl::MakeSpriteNumberEach(const std::string& base, int value, bool commas, const Vec2& position,
                                            const Vec2& anchor) {
    if (RefuseNegative("number images", value)) return nullptr;
    Node* node = Node::create();
    node->setPosition(position);
    node->setAnchorPoint(anchor);
    int x = 0;
    int height = 0;
    for (char c : NumberText(value, commas)) {
        // The longest suffix, "_comma.png", takes 11 bytes with its terminator. A base of "num"
        // and the digit 7 give "num_7.png".
        char suffix[16];
        if (c == ',')
            std::snprintf(suffix, sizeof suffix, "_comma.png");
        else
            std::snprintf(suffix, sizeof suffix, "_%c.png", c);
        Sprite* digit = MakeSprite(base + suffix, Vec2(static_cast<float>(x), 0), Vec2(0, 0));
        if (!digit) return nullptr;
        node->addChild(digit);
        x = static_cast<int>(static_cast<float>(x) + digit->getContentSize().width);
        // The last character's image decides the node's height, even if an earlier one was taller.
        height = static_cast<int>(digit->getContentSize().height);
    }
    node->setContentSize(Size(static_cast<float>(x), static_cast<float>(height)));
    return node;
}
