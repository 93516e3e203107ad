/*
 * Builds text labels on the engine's label and keeps them cheap to update. The font's name decides
 * once, during InitFont, between the bitmap and the TrueType path, and the later size calls follow
 * that choice. A text given through setString is compared with the cached one before the engine is
 * asked to change it.
 */
#include "ui/controls/Label.h"

#include "core/LogText.h"

using plat::core::Size;
using plat::core::Vec2;
using plat::scene::TextHAlignment;
using plat::scene::TextVAlignment;

CLabel* CLabel::createWithTTF(const std::string& text, const std::string& font, float size, const Size& box,
                              TextHAlignment hAlign, TextVAlignment vAlign, bool markup) {
    auto* label = new CLabel();
    label->m_bHtml = markup;
    if (!label->InitFont(text, font, size, box, hAlign, vAlign)) {
        CLogText::LogMobile(5, "label: font %s at size %g cannot be made", font.c_str(), static_cast<double>(size));
        // The new label holds one reference, so this release destroys it. On success autorelease
        // gives that reference to the pool, and the caller must retain the label or add it to a
        // parent to keep it.
        label->release();
        return nullptr;
    }
    label->autorelease();
    return label;
}

CLabel* CLabel::create(const std::string& text, const std::string& font, float size, const Size& box,
                       TextHAlignment hAlign, TextVAlignment vAlign, const Vec2&, bool, bool markup) {
    CLabel* label = createWithTTF(text, font, size, box, hAlign, vAlign, markup);
    if (!label) return nullptr;
    // Fills the cache, so that a first setString with this same text returns early.
    label->m_strOrgText = text;
    label->setAnchorPoint(Vec2(0, 0));
    label->setPosition(Vec2(0, 0));
    return label;
}

bool CLabel::InitFont(const std::string& text, const std::string& font, float size, const Size& box,
                      TextHAlignment hAlign, TextVAlignment vAlign) {
    // Must come before the branch, which reads the flag it sets.
    SetFontType(font);
    if (m_bBitmapFont) {
        if (!initWithBMFont(font, text, hAlign, 0)) return false;
        // A size of 0 or less sets no size on a bitmap font.
        if (size > 0) setBMFontSize(size);
    } else if (!initWithTTF(plat::scene::TTFConfig(font, size), text, hAlign, 0)) {
        return false;
    }
    // Each change lays the text out again: only what differs from the fresh label is set.
    if (getHorizontalAlignment() != hAlign || getVerticalAlignment() != vAlign) setAlignment(hAlign, vAlign);
    if (getDimensions() != box) setDimensions(box.width, box.height);
    return true;
}

void CLabel::setString(const std::string& text) {
    if (text == m_strOrgText) return;
    m_strOrgText = text;
    plat::scene::Label::setString(text);
}

void CLabel::SetFontType(const std::string& font) {
    // Matches anywhere in the name and minds case: "num.fnt" is a bitmap font, "num.FNT" is taken
    // as TrueType.
    m_bBitmapFont = font.find(".fnt") != std::string::npos;
}

void CLabel::setFontSize(int size) {
    if (m_bBitmapFont) return;
    // Changes a copy of the current configuration, so the font file and the other settings stay as
    // they were.
    plat::scene::TTFConfig config = getTTFConfig();
    config.fontSize = static_cast<float>(size);
    setTTFConfig(config);
}

float CLabel::getFontSize() const {
    return m_bBitmapFont ? getBMFontSize() : getTTFConfig().fontSize;
}
