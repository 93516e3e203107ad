#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/label.h"

// One colour run of a marked-up text: its UTF-8 text and colour, and the index of the character of the
// shown text at which it begins.
struct COLORSTRING {
    std::string m_str;
    plat::core::Color3B m_clr;
    int m_nFirstLetter = 0;
};

// The text node of the whole interface: the engine's label with
//  - a font that is either a TrueType file or a bitmap font (a name containing ".fnt");
//  - a markup mode, in which the tags of core/MarkupReader.h colour the text letter by letter (a text of
//    one colour run tints the whole node instead), and the engine shows the text without its tags;
//  - every text given through setString cleaned of UTF-8 sequences of 4 bytes or more (emoji);
//  - a number display that skips an unchanged number;
//  - a recorded line height with a leading factor applied on top of it.
// Setting the text last given, the number last shown or the colour already set does nothing before any
// work, so windows refresh their texts freely.
//
// The text given at creation is shown as it stands (tags included) and counts as the last text given:
// markup takes effect from the first different text.
class CLabel : public plat::scene::Label {
public:
    // A label of the text in the font at the size, laid out in the box (empty: as wide as the text) with
    // the alignments. Null when the engine cannot make the font (an empty name, a size of 0 for a
    // TrueType font, a bitmap font whose description cannot be read).
    static CLabel* createWithTTF(const std::string& text, const std::string& font, float size,
                                 const plat::core::Size& box, plat::scene::TextHAlignment hAlign,
                                 plat::scene::TextVAlignment vAlign, bool markup);
    // The same with the text recorded as the last one given, and anchor and position (0, 0); the point
    // and the first flag have no effect.
    static CLabel* create(const std::string& text, const std::string& font, float size, const plat::core::Size& box,
                          plat::scene::TextHAlignment hAlign, plat::scene::TextVAlignment vAlign,
                          const plat::core::Vec2& point, bool flag, bool markup);

    CLabel();

    // Does nothing for the text last given; else cleans it and shows it (marked up in markup mode).
    void setString(const std::string& text) override;
    // setString of the last text given followed by the bytes (a text typed a character at a time):
    // only the new bytes are checked when the text before them was clean.
    void AppendString(const char* bytes, size_t length);
    // Switches markup mode on and shows the text marked up, as given (4-byte sequences are kept). Does
    // nothing for the text last given.
    void SetHtmlString(const std::string& text);
    // Shows the decimal text of the number; nothing when it is the number last shown by either form
    // (setString does not forget it).
    void SetNumber(int number);
    // Shows the amount with the large Korean units (CScript::GetUnitCostToString).
    void SetNumberUnitConvertString(uint64_t amount);

    // Nothing for the colour already set. A bitmap-font label in markup mode colours the text outside
    // colour tags anew; any other label is tinted as a whole.
    void setColor(const plat::core::Color3B& color) override;
    void SetColor(const plat::core::Color3B& color) { setColor(color); }

    // Whether the font file is a bitmap font.
    void SetFontType(const std::string& font);
    bool IsBitmapFont() const { return m_bBitmapFont; }
    bool IsMarkup() const { return m_bHtml; }
    // A TrueType label takes the new size; a bitmap-font label ignores it.
    void setFontSize(int size);
    // The bitmap font's size, or the TrueType size.
    float getFontSize() const;

    plat::core::Size GetContentSizeOrigin() const { return getContentSize(); }
    // The engine label's line height, recorded.
    float GetLineHeight();
    void SetLineHeight(float height);
    float GetLeading() const { return m_fLeading; }
    // Multiplies the recorded line height (read from the engine when none is recorded yet) by the
    // factor and applies it: each call compounds on the last.
    void SetLeading(float factor);

    // The runs of the last markup scan, in text order.
    const std::vector<COLORSTRING>& GetColorStrings() const;
    CLabel* GetLabel() { return this; }

private:
    bool InitFont(const std::string& text, const std::string& font, float size, const plat::core::Size& box,
                  plat::scene::TextHAlignment hAlign, plat::scene::TextVAlignment vAlign);
    // Reads the markup of the text into runs and the plain text (shown when asked), text outside colour
    // tags in the colour given.
    void ScanHtml(const std::string& text, bool show, const plat::core::Color3B& color);
    // Colours the letters by their runs; a single run tints the node instead.
    void UpdateHtmlColor();
    // Shows the last text given: cleaned unless it is known clean, marked up in markup mode.
    void ShowGiven();

    // What a markup scan leaves: the text the engine shows and the colour runs. Made by the first scan:
    // most labels are plain and show their text as given.
    struct CMarkupPart {
        std::string m_strPlainText;
        std::vector<COLORSTRING> m_vecColorString;
    };

    // The flags and the two floats fill the engine label's last line, so that the two members the
    // destructor frees lie together on the next.
    bool m_bBitmapFont = false;
    bool m_bHtml = false;
    bool m_bOrgClean = false; // the last text given was checked and holds nothing to drop
    float m_fLineHeight = 0;
    float m_fLeading = 1.0f;
    std::unique_ptr<CMarkupPart> m_pMarkup;
    std::string m_strOrgText;          // the last text given, before clean-up
    int64_t m_nLastNumber = INT64_MAX; // no number shown yet
    int m_nTintDepth = 0;              // single-run tints that set the text again, nested
    plat::core::Color3B m_clrDefault{255, 255, 255};
};
