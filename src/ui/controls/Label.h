#pragma once
#include <string>

#include "platform/scene/label.h"

// The text node of the interface: the engine's label with a font that is either a TrueType file or a
// bitmap font (a name containing ".fnt", drawn from its .fnt description), and a text cache so that
// setting the same text again does nothing. GetLabel answers the label itself (its letters can be
// addressed one by one). The markup flag is kept with the label; the text is shown as given (tags
// included) until the markup reader is part of the label.
class CLabel : public plat::scene::Label {
public:
    // A label of the text in the font at the size, laid out in the box (empty: as wide as the text) with
    // the alignments. Null when the engine cannot make the font (an empty name, a size of 0 for a
    // TrueType font, a bitmap font whose description cannot be read).
    static CLabel* createWithTTF(const std::string& text, const std::string& font, float size,
                                 const plat::core::Size& box, plat::scene::TextHAlignment hAlign,
                                 plat::scene::TextVAlignment vAlign, bool markup);
    // The same, with anchor and position (0, 0); the point and the first flag have no effect.
    static CLabel* create(const std::string& text, const std::string& font, float size, const plat::core::Size& box,
                          plat::scene::TextHAlignment hAlign, plat::scene::TextVAlignment vAlign,
                          const plat::core::Vec2& point, bool flag, bool markup);

    CLabel() = default;

    // Does nothing for the text already shown.
    void setString(const std::string& text) override;
    // Whether the font file is a bitmap font.
    void SetFontType(const std::string& font);
    bool IsBitmapFont() const { return m_bBitmapFont; }
    bool IsMarkup() const { return m_bHtml; }
    // A TrueType label takes the new size; a bitmap-font label ignores it.
    void setFontSize(int size);
    // The bitmap font's size, or the TrueType size.
    float getFontSize() const;
    void SetColor(const plat::core::Color3B& color) { setColor(color); }
    CLabel* GetLabel() { return this; }

private:
    bool InitFont(const std::string& text, const std::string& font, float size, const plat::core::Size& box,
                  plat::scene::TextHAlignment hAlign, plat::scene::TextVAlignment vAlign);

    bool m_bBitmapFont = false;
    bool m_bHtml = false;
    std::string m_strOrgText; // the last text given
};
