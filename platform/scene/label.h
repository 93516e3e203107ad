#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/blend.h"
#include "platform/scene/node.h"
#include "platform/text/text_layout.h"

// A text node: TrueType or bitmap-font (".fnt") text, laid out by the current text metric (the grid by
// default, see platform/text), with box dimensions, alignment, a maximum line width, a line height,
// per-letter sprites and outline, shadow and style flags. The content size follows the layout, which
// is made when first needed (a visit, the size, the lines, the glyphs or a letter asked for): a label set
// up in several steps, or set again before it is drawn, lays its text out once.
namespace plat::scene {

class Sprite;

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

struct TTFConfig {
    std::string fontFilePath;
    float fontSize = 12;
    int outlineSize = 0;
    TTFConfig() = default;
    TTFConfig(const std::string& path, float size = 12, int outline = 0)
        : fontFilePath(path), fontSize(size), outlineSize(outline) {}
};

class Label : public Node {
public:
    enum class LabelType { TTF, BMFONT, SYSTEM };

    static Label* create();
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size(), TextHAlignment hAlign = TextHAlignment::LEFT,
                                TextVAlignment vAlign = TextVAlignment::TOP);
    static Label* createWithTTF(const TTFConfig& config, const std::string& text,
                                TextHAlignment hAlign = TextHAlignment::LEFT, int maxLineWidth = 0);
    // Null when the font file cannot be read or is not a bitmap-font description.
    static Label* createWithBMFont(const std::string& fntFile, const std::string& text,
                                   TextHAlignment hAlign = TextHAlignment::LEFT, int maxLineWidth = 0,
                                   const Vec2& imageOffset = Vec2());
    static Label* createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                       const Size& dimensions = Size(), TextHAlignment hAlign = TextHAlignment::LEFT,
                                       TextVAlignment vAlign = TextVAlignment::TOP);

    bool init() override;
    bool initWithTTF(const TTFConfig& config, const std::string& text, TextHAlignment hAlign, int maxLineWidth);
    // With its alignment and box given at once: the text is laid out once, not again for each.
    bool initWithTTF(const TTFConfig& config, const std::string& text, TextHAlignment hAlign, TextVAlignment vAlign,
                     const Size& box);
    bool initWithBMFont(const std::string& fntFile, const std::string& text, TextHAlignment hAlign, int maxLineWidth);

    virtual void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    // Characters (not bytes) and lines of the current layout.
    int getStringLength() const { return static_cast<int>(laidOut().m_charCount); }
    int getStringNumLines() const { return static_cast<int>(laidOut().m_layout.lineWidths.size()); }
    LabelType getLabelType() const { return m_type; }

    void setTTFConfig(const TTFConfig& config);
    const TTFConfig& getTTFConfig() const { return m_ttf; }
    bool setBMFontFilePath(const std::string& fntFile);
    const std::string& getBMFontFilePath() const;
    void setBMFontSize(float size);
    float getBMFontSize() const;
    void setSystemFontName(const std::string& font);
    const std::string& getSystemFontName() const;
    void setSystemFontSize(float size);
    float getSystemFontSize() const;
    // The size the text is laid out at, whatever the kind.
    float getRenderingFontSize() const;
    // The font file the text is laid out with, whatever the kind.
    std::string fontFile() const;

    void setDimensions(float width, float height);
    Size getDimensions() const { return m_box; }
    void setWidth(float width) { setDimensions(width, m_box.height); }
    void setHeight(float height) { setDimensions(m_box.width, height); }
    void setMaxLineWidth(float width);
    float getMaxLineWidth() const { return m_maxLineWidth; }
    void setLineBreakWithoutSpace(bool on);
    void setAlignment(TextHAlignment hAlign);
    void setAlignment(TextHAlignment hAlign, TextVAlignment vAlign);
    void setHorizontalAlignment(TextHAlignment hAlign) { setAlignment(hAlign, m_vAlign); }
    void setVerticalAlignment(TextVAlignment vAlign) { setAlignment(m_hAlign, vAlign); }
    TextHAlignment getHorizontalAlignment() const { return m_hAlign; }
    TextVAlignment getVerticalAlignment() const { return m_vAlign; }
    // 0 brings back the font's own line height.
    void setLineHeight(float height);
    float getLineHeight() const { return laidOut().m_layout.lineHeight; }

    // How the glyphs mix with what lies below (one, one minus source alpha unless changed).
    void setBlendFunc(const BlendFunc& blend) { m_blend = blend; }
    const BlendFunc& getBlendFunc() const { return m_blend; }

    void setTextColor(const Color4B& color) { m_textColor = color; }
    const Color4B& getTextColor() const { return m_textColor; }
    void enableOutline(const Color4B& color, int size = -1);
    void enableShadow(const Color4B& color = Color4B(0, 0, 0, 255), const Size& offset = Size(2, -2), int blur = 0);
    void enableBold() { m_bold = true; }
    // The glyphs lean to the right: the label's x skew of 12 degrees.
    void enableItalics();
    void enableUnderline() { m_underline = true; }
    void enableStrikethrough() { m_strike = true; }
    void disableEffect();
    int getOutlineSize() const { return m_outlineSize; }
    const Color4B& getOutlineColor() const { return m_outlineColor; }
    bool isShadowEnabled() const { return m_shadow; }
    bool isBold() const { return m_bold; }
    bool isItalics() const { return m_italics; }
    bool isUnderline() const { return m_underline; }
    bool isStrikethrough() const { return m_strike; }

    // The sprite of the character at `index` (in characters): its position is the glyph's centre in the
    // label's space; colour, opacity, visibility and scale of it are drawn. Null for spaces, line
    // breaks and indexes outside the text. Letters are made anew when the text or layout changes.
    Sprite* getLetter(int index);

    // The laid-out glyphs (tests and the inspector).
    const text::TextLayout& layout() const { return laidOut().m_layout; }

    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;
    std::string describe() const override;

    Label();
    ~Label() override;

protected:
    void updateContent() const override;

private:
    // The text is laid out again when next needed; the letters taken out go now.
    void relayout();
    void layOut();
    const Label& laidOut() const {
        settleContent();
        return *this;
    }
    void dropLetters();
    const std::string& fontFileName() const;

    // The bitmap and system font settings and the letters taken out, which a TrueType label (nearly
    // every label) never has: made when first set or asked for.
    struct Extra {
        std::string bmFile;
        float bmSize = 0;
        float bmLineHeight = 0;
        std::string systemFont = "sans-serif";
        float systemSize = 12;
        std::vector<Sprite*> letters; // by character index, each held once; empty until a letter is asked for
        size_t letterCount = 0;       // letters made since the last layout
    };
    Extra& extra();
    // What a label without its own answers.
    static const Extra& noExtra();

    // What the destructor reads first, together: the extra part, the text and font path (each freed
    // unless short) and the layout's lists (its glyphs kept in place at the end).
    std::unique_ptr<Extra> m_extra;
    std::string m_text;
    TTFConfig m_ttf;
    text::TextLayout m_layout;
    LabelType m_type = LabelType::SYSTEM;
    // Characters of the text, as the layout decoded them (a label's text is far below 4 G of them),
    // packed beside the type: a label a line shorter on top of its node.
    uint32_t m_charCount = 0;
    BlendFunc m_blend;
    Size m_box;
    float m_maxLineWidth = 0;
    float m_lineHeight = 0;
    bool m_breakWithoutSpace = false;
    TextHAlignment m_hAlign = TextHAlignment::LEFT;
    TextVAlignment m_vAlign = TextVAlignment::TOP;
    Color4B m_textColor{255, 255, 255, 255};
    Color4B m_outlineColor{0, 0, 0, 0};
    int m_outlineSize = 0;
    bool m_shadow = false;
    bool m_bold = false, m_underline = false, m_strike = false, m_italics = false;
};

} // namespace plat::scene
