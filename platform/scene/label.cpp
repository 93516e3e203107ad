/*
 * Turns a label's text and font settings into laid-out glyphs and draws them, either as one text
 * command or glyph by glyph. Setters that affect the layout drop the letter sprites and mark the
 * content pending; the layout itself runs through updateContent() once the content is settled.
 * Anything that reads the character count, the glyphs or the size taken from them must therefore
 * settle first. Letter sprites belong to one layout: they are created on request, indexed by
 * character, and their presence is what switches drawing to single glyphs. Settings for bitmap and
 * system fonts sit in a part allocated on first write.
 */
#include "platform/scene/label.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/log.h"
#include "platform/files/file_utils.h"
#include "platform/scene/create.h"
#include "platform/scene/renderer.h"
#include "platform/scene/sprite.h"
#include "platform/text/bitmap_font.h"
#include "platform/text/utf8.h"

namespace plat::scene {

namespace {
constexpr float kItalicsSkew = 12; // degrees
}

Label::Label() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
}

Label::~Label() {
    // The extra part holds raw pointers, so freeing it would not give back the label's references
    // to its letters.
    dropLetters();
}

Label* Label::create() {
    return core::createAutoreleased<Label>();
}

bool Label::init() {
    relayout();
    return Node::init();
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    return createWith<Label>(
        [&](Label* l) { return l->initWithTTF(TTFConfig(fontFile, fontSize), text, hAlign, vAlign, dimensions); });
}

Label* Label::createWithTTF(const TTFConfig& config, const std::string& text, TextHAlignment hAlign, int maxLineWidth) {
    return createWith<Label>([&](Label* l) { return l->initWithTTF(config, text, hAlign, maxLineWidth); });
}

Label* Label::createWithBMFont(const std::string& fntFile, const std::string& text, TextHAlignment hAlign,
                               int maxLineWidth, const Vec2&) {
    return createWith<Label>([&](Label* l) { return l->initWithBMFont(fntFile, text, hAlign, maxLineWidth); });
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    // The fields are written directly rather than through the setters, so a single relayout()
    // covers them all.
    Label* label = create();
    label->m_type = LabelType::SYSTEM;
    label->extra().systemFont = font;
    label->extra().systemSize = fontSize;
    label->m_text = text;
    label->m_hAlign = hAlign;
    label->m_vAlign = vAlign;
    // Negative dimensions count as 0, the same clamp setDimensions() applies; without it the two
    // would disagree on what an unchanged box is.
    label->m_box = Size(std::max(0.0f, dimensions.width), std::max(0.0f, dimensions.height));
    label->relayout();
    return label;
}

bool Label::initWithTTF(const TTFConfig& config, const std::string& text, TextHAlignment hAlign, int maxLineWidth) {
    // The grid metric needs no glyphs, so the font file is not opened; an empty name or a size of 0
    // is refused as the engine refuses them.
    if (config.fontFilePath.empty() || config.fontSize <= 0) return false;
    m_type = LabelType::TTF;
    m_ttf = config;
    m_outlineSize = config.outlineSize;
    m_text = text;
    m_hAlign = hAlign;
    m_maxLineWidth = static_cast<float>(maxLineWidth);
    return init();
}

bool Label::initWithTTF(const TTFConfig& config, const std::string& text, TextHAlignment hAlign, TextVAlignment vAlign,
                        const Size& box) {
    // The shared overload touches neither the vertical alignment nor the box, so both are set here
    // and survive the call. It receives a line width of 0, leaving the box as the only width
    // given.
    m_vAlign = vAlign;
    m_box = Size(std::max(0.0f, box.width), std::max(0.0f, box.height));
    return initWithTTF(config, text, hAlign, 0);
}

bool Label::initWithBMFont(const std::string& fntFile, const std::string& text, TextHAlignment hAlign,
                           int maxLineWidth) {
    m_text = text;
    m_hAlign = hAlign;
    m_maxLineWidth = static_cast<float>(maxLineWidth);
    // The text and alignment are already stored when the font is refused; only the label type, the
    // font settings and the layout stay as they were.
    if (!setBMFontFilePath(fntFile)) return false;
    return init();
}

bool Label::setBMFontFilePath(const std::string& fntFile) {
    files::Data data = files::FileUtils::getInstance()->getDataFromFile(fntFile);
    text::BitmapFontHeader header;
    // The header is parsed into a local, so a file that cannot be used leaves the label with its
    // former font and type.
    if (!text::parseBitmapFontHeader(data.data(), data.size(), header)) {
        core::Log::write(core::kError, "plat", "Label: no bitmap font in " + fntFile);
        return false;
    }
    m_type = LabelType::BMFONT;
    Extra& bitmap = extra();
    bitmap.bmFile = fntFile;
    bitmap.bmSize = header.size;
    bitmap.bmLineHeight = header.lineHeight;
    relayout();
    return true;
}

void Label::setTTFConfig(const TTFConfig& config) {
    // A configuration without a font name or a positive size is ignored and the former one stays
    // in force.
    if (config.fontFilePath.empty() || config.fontSize <= 0) return;
    m_type = LabelType::TTF;
    m_ttf = config;
    // The configuration decides the outline too: one with an outline of 0 removes an outline
    // enabled earlier.
    m_outlineSize = config.outlineSize;
    relayout();
}

void Label::setBMFontSize(float size) {
    if (size <= 0) return;
    // A scaled bitmap font keeps its line-height proportion.
    Extra& bitmap = extra();
    // The line height must be scaled while bmSize still holds the old size. With size 20 and line
    // height 25, a new size of 40 gives 25 * 40 / 20 = 50. Before a font is loaded both are 0 and
    // only the size is stored.
    if (bitmap.bmSize > 0 && bitmap.bmLineHeight > 0) bitmap.bmLineHeight = bitmap.bmLineHeight * size / bitmap.bmSize;
    bitmap.bmSize = size;
    relayout();
}

void Label::setSystemFontName(const std::string& font) {
    // Comparing through the getter means that setting the default name on a label without an extra
    // part allocates nothing.
    if (font == getSystemFontName()) return;
    extra().systemFont = font;
    relayout();
}

void Label::setSystemFontSize(float size) {
    if (size == getSystemFontSize()) return;
    extra().systemSize = size;
    relayout();
}

// One shared, constant set of defaults lets the getters return references without allocating an
// extra part for the label.
const Label::Extra& Label::noExtra() {
    static const Extra defaults;
    return defaults;
}

// Every write to the extra settings goes through here or follows a call that did; reading code
// tests m_extra instead, so that a query does not allocate.
Label::Extra& Label::extra() {
    if (!m_extra) m_extra = std::make_unique<Extra>();
    return *m_extra;
}

const std::string& Label::getBMFontFilePath() const {
    return (m_extra ? *m_extra : noExtra()).bmFile;
}

float Label::getBMFontSize() const {
    return m_extra ? m_extra->bmSize : noExtra().bmSize;
}

const std::string& Label::getSystemFontName() const {
    return (m_extra ? *m_extra : noExtra()).systemFont;
}

float Label::getSystemFontSize() const {
    return m_extra ? m_extra->systemSize : noExtra().systemSize;
}

float Label::getRenderingFontSize() const {
    switch (m_type) {
    case LabelType::TTF: return m_ttf.fontSize;
    case LabelType::BMFONT: return getBMFontSize();
    case LabelType::SYSTEM: return getSystemFontSize();
    }
    // Reached only if m_type holds a value outside the three enumerators.
    return getSystemFontSize();
}

// Returns a reference into the label or into the shared defaults, so it must not be kept across a
// change of font or type.
const std::string& Label::fontFileName() const {
    return m_type == LabelType::TTF      ? m_ttf.fontFilePath
           : m_type == LabelType::BMFONT ? getBMFontFilePath()
                                         : getSystemFontName();
}

void Label::setString(const std::string& text) {
    if (text == m_text) return;
    m_text = text;
    relayout();
}

// A setter given what the label already has, or a change its layout does not depend on, keeps the
// layout and the letters taken out of it: a window that sets its labels up again each frame lays
// nothing out.
void Label::setDimensions(float width, float height) {
    const Size box(std::max(0.0f, width), std::max(0.0f, height));
    if (box == m_box) return;
    m_box = box;
    relayout();
}

void Label::setMaxLineWidth(float width) {
    // The clamped value is compared, so passing -5 to a label whose width is already 0 keeps its
    // layout.
    if (std::max(0.0f, width) == m_maxLineWidth) return;
    m_maxLineWidth = std::max(0.0f, width);
    relayout();
}

void Label::setLineBreakWithoutSpace(bool on) {
    if (on == m_breakWithoutSpace) return;
    m_breakWithoutSpace = on;
    relayout();
}

void Label::setAlignment(TextHAlignment hAlign) {
    setAlignment(hAlign, m_vAlign);
}

void Label::setAlignment(TextHAlignment hAlign, TextVAlignment vAlign) {
    // No text has nothing to align, and the vertical alignment places text only in a box's height.
    const bool moves = !m_text.empty() && (hAlign != m_hAlign || (vAlign != m_vAlign && m_box.height > 0));
    m_hAlign = hAlign;
    m_vAlign = vAlign;
    // The new alignment is stored even when nothing moves, so it applies once text or a box height
    // arrives.
    if (moves) relayout();
}

void Label::setLineHeight(float height) {
    if (std::max(0.0f, height) == m_lineHeight) return;
    m_lineHeight = std::max(0.0f, height);
    relayout();
}

void Label::enableOutline(const Color4B& color, int size) {
    m_outlineColor = color;
    // Any size below 1 becomes 1, including the default argument of -1, so enabling an outline
    // always leaves one that getOutlineSize() reports.
    m_outlineSize = size > 0 ? size : 1;
}

void Label::enableShadow(const Color4B&, const Size&, int) {
    m_shadow = true;
}

void Label::enableItalics() {
    m_italics = true;
    setSkewX(kItalicsSkew);
}

void Label::disableEffect() {
    m_outlineSize = 0;
    m_shadow = m_bold = m_underline = m_strike = false;
    // The skew is reset only if italics set it; a skew given to the node by other means is kept.
    if (m_italics) setSkewX(0);
    m_italics = false;
}

std::string Label::fontFile() const {
    return fontFileName();
}

void Label::dropLetters() {
    if (!m_extra) return;
    // Entries are null for characters whose letter was never asked for. Only the label's own
    // reference is given back, so a caller that retained a letter still has it, though the label
    // no longer draws it.
    for (Sprite* letter : m_extra->letters)
        if (letter) letter->release();
    m_extra->letters.clear();
    // The count must fall with the list, since draw() uses it to choose between the whole text and
    // single glyphs.
    m_extra->letterCount = 0;
}

void Label::relayout() {
    // Letters go at once rather than at the next layout, because their indexes and positions
    // belong to the glyphs being replaced.
    dropLetters();
    markContentPending();
}

void Label::updateContent() const {
    // Laid out on the label's own state: a label is never made const.
    const_cast<Label*>(this)->layOut();
}

void Label::layOut() {
    // An explicit line height wins, then the bitmap font's scaled one; 0 leaves the choice to the
    // text metric.
    const float lineHeight = m_lineHeight > 0                         ? m_lineHeight
                             : m_type == LabelType::BMFONT && m_extra ? m_extra->bmLineHeight
                                                                      : 0;
    // The font's name is viewed from the label's own settings, not copied.
    text::FontSpec font;
    font.size = getRenderingFontSize();
    font.bitmap = m_type == LabelType::BMFONT;
    font.file = fontFileName();
    if (m_text.empty()) {
        // No text has no glyphs and no lines: the size is the box's and the line height the font's, as
        // the full layout finds them. A label made empty and given its text later is laid out once.
        m_charCount = 0;
        m_layout.glyphs.clear();
        m_layout.lineWidths.clear();
        m_layout.lineHeight = lineHeight > 0 ? lineHeight : text::TextMetrics::current().lineHeight(font);
        m_layout.size = m_box;
        setContentSize(m_layout.size);
        return;
    }
    // The characters are needed only while the text is laid out: a name or caption is decoded on the
    // stack, a longer text on the heap.
    constexpr size_t kStackChars = 64;
    char32_t onStack[kStackChars];
    std::u32string onHeap;
    char32_t* chars = onStack;
    // The length in bytes bounds the number of characters, as each takes at least one byte in
    // UTF-8. A text of 64 bytes still fits the stack buffer; one of 65 goes to the heap even if it
    // decodes to fewer characters.
    if (m_text.size() > kStackChars) {
        onHeap.resize(m_text.size());
        chars = onHeap.data();
    }
    // From here on the decoded count is used, not the buffer's length, which may be larger for
    // text beyond ASCII.
    m_charCount = static_cast<uint32_t>(text::decodeUtf8(m_text, chars));
    text::LayoutOptions options;
    options.maxWidth = m_maxLineWidth;
    options.lineHeight = lineHeight;
    options.hAlign = static_cast<text::HAlign>(m_hAlign);
    options.vAlign = static_cast<text::VAlign>(m_vAlign);
    options.box = m_box;
    options.breakWithoutSpace = m_breakWithoutSpace;
    text::layoutText(std::u32string_view(chars, m_charCount), font, options, m_layout);
    // The node's size comes from the finished layout, so this has to follow layoutText().
    setContentSize(m_layout.size);
}

Sprite* Label::getLetter(int index) {
    // Settling comes first because both the character count and the glyphs below come from the
    // layout.
    settleContent();
    if (index < 0 || static_cast<size_t>(index) >= m_charCount) return nullptr;
    std::vector<Sprite*>& letters = extra().letters;
    // The list is sized once per layout, with a null slot for each character, and filled as
    // letters are asked for.
    if (letters.empty()) letters.assign(m_charCount, nullptr);
    Sprite*& held = letters[static_cast<size_t>(index)];
    if (held) return held;
    // Glyphs are laid out in text order, each character once at most.
    const auto& glyphs = m_layout.glyphs;
    auto at = std::lower_bound(glyphs.begin(), glyphs.end(), static_cast<size_t>(index),
                               [](const text::Glyph& g, size_t i) { return g.index < i; });
    // Characters without a glyph leave gaps in the indexes. With glyph indexes 0, 2 and 3, a
    // search for 1 stops at 2, and the mismatch yields null.
    if (at == glyphs.end() || at->index != static_cast<size_t>(index)) return nullptr;
    const text::Glyph& g = *at;
    if (g.ch == U' ' || g.ch == U'\t') return nullptr;
    Sprite* letter = Sprite::create();
    // This reference is the label's own and is given back by dropLetters().
    letter->retain();
    letter->setTextureRect(Rect(0, 0, g.width, g.height));
    // The position is the glyph's middle: a glyph at x 10 with width 8 puts its letter at x 14.
    letter->setPosition(Vec2(g.x + g.width / 2, g.y + g.height / 2));
    held = letter;
    // Counting the first letter moves the whole label to glyph-by-glyph drawing, where changes to
    // a letter show.
    ++m_extra->letterCount;
    return letter;
}

void Label::draw(Renderer* renderer, const AffineTransform& transform, uint32_t) {
    if (m_text.empty()) return;
    settleContent();
    // Without letters a single command covers the content size and carries the whole text.
    if (!m_extra || m_extra->letterCount == 0) {
        DrawCommand& c = renderer->newCommand(this);
        c.setQuad(transform, Rect(0, 0, getContentSize().width, getContentSize().height));
        c.blend = m_blend;
        c.color = m_visitColor;
        c.opacity = m_visitOpacity;
        renderer->setText(c, m_text);
        return;
    }
    // With letters taken out, every glyph is drawn on its own, as its letter says.
    for (const text::Glyph& g : m_layout.glyphs) {
        if (g.ch == U' ' || g.ch == U'\t') continue;
        // The bounds test also covers an empty list; a glyph with no letter is drawn at its
        // laid-out place.
        Sprite* letter = g.index < m_extra->letters.size() ? m_extra->letters[g.index] : nullptr;
        if (letter && !letter->isVisible()) continue;
        DrawCommand& c = renderer->newCommand(this);
        c.blend = m_blend;
        c.color = m_visitColor;
        c.opacity = m_visitOpacity;
        c.text = text::encodeUtf8(g.ch);
        if (letter) {
            Sprite* s = letter;
            // The letter's own transform already holds its position, so the quad starts at 0, 0
            // instead of at the glyph's place.
            c.setQuad(transform * s->getNodeToParentTransform(), Rect(0, 0, g.width, g.height));
            // Opacities multiply as fractions of 255, and the colour channels below do the same: a
            // letter at 128 in a label visited at 128 is drawn at 128 * 128 / 255 = 64.
            c.opacity = static_cast<uint8_t>(s->getOpacity() * m_visitOpacity / 255);
            const Color3B& lc = s->getColor();
            c.color = {static_cast<uint8_t>(lc.r * m_visitColor.r / 255),
                       static_cast<uint8_t>(lc.g * m_visitColor.g / 255),
                       static_cast<uint8_t>(lc.b * m_visitColor.b / 255)};
        } else {
            c.setQuad(transform, Rect(g.x, g.y, g.width, g.height));
        }
    }
}

std::string Label::describe() const {
    std::string text = "text=\"" + m_text + "\"";
    char buf[96];
    std::snprintf(buf, sizeof buf, " font=%s size=%g", fontFileName().c_str(), getRenderingFontSize());
    text += buf;
    // The outline is added to the string itself, so it appears even when a long font name fills
    // the buffer.
    if (m_outlineSize > 0) text += " outline=" + std::to_string(m_outlineSize);
    return text;
}

} // namespace plat::scene
