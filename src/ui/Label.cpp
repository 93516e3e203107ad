#include "ui/Label.h"

#include <string>

#include "core/LogText.h"
#include "core/Utf8.h"
#include "data/Script.h"
#include "platform/scene/sprite.h"
#include "resource/MarkupReader.h"
#include "resource/Scanner.h"

using plat::core::Color3B;
using plat::core::Size;
using plat::core::Vec2;
using plat::scene::TextHAlignment;
using plat::scene::TextVAlignment;

namespace {

// A text of one run whose own markup yields one run of another text tints again; this bounds how often.
constexpr int kMaxTintDepth = 4;

Color3B ColorOf(unsigned rgb) {
    return Color3B(static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb));
}

unsigned RgbOf(const Color3B& color) {
    return (static_cast<unsigned>(color.r) << 16) | (static_cast<unsigned>(color.g) << 8) | color.b;
}

// Characters as the letter walk steps over them: by the lead byte's length.
int CountLetters(const std::string& text) {
    int count = 0;
    for (size_t p = 0; p < text.size(); ++count)
        p += static_cast<size_t>(GetNumBytesForUTF8(static_cast<unsigned char>(text[p])));
    return count;
}

// Blanks and line breaks have no letter sprite, and take one index each.
bool IsBlank(char c) {
    return c == '\n' || c == '\r' || c == ' ' || c == '\t' || c == '\v';
}

// Whether the markup reader reads `text` as one run of it all, in the level's colour: its first token
// begins at its first byte with a letter or digit that no tag word ("b", "br", "font") begins with, so
// the reader copies it whole, and no '<' opens a tag (nor a NUL ends it) further on.
bool IsOneRun(const std::string& text) {
    if (text.empty()) return false;
    const char first = text.front();
    const bool word =
        (first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z') || (first >= '0' && first <= '9');
    if (!word || first == 'b' || first == 'f' || first == 'B' || first == 'F') return false;
    for (const char c : text)
        if (c == '<' || c == '\0') return false;
    return true;
}

// Runs and the plain text of a scan.
class CRunSink : public CMarkupSink {
public:
    CRunSink(std::vector<COLORSTRING>& runs, std::string& plain) : m_runs(runs), m_plain(plain) {}

    void OnRun(const char* text, size_t length, unsigned color) override {
        COLORSTRING run;
        run.m_str.assign(text, length);
        run.m_clr = ColorOf(color);
        run.m_nFirstLetter = m_nLetters;
        m_nLetters += CountLetters(run.m_str);
        m_plain += run.m_str;
        m_runs.push_back(std::move(run));
    }
    void OnLessEqual() override {
        m_plain += "<=";
        m_nLetters += 2;
    }

private:
    std::vector<COLORSTRING>& m_runs;
    std::string& m_plain;
    int m_nLetters = 0;
};

} // namespace

CLabel::CLabel() {
    setAnchorPoint(Vec2(0, 0));
}

CLabel* CLabel::createWithTTF(const std::string& text, const std::string& font, float size, const Size& box,
                              TextHAlignment hAlign, TextVAlignment vAlign, bool markup) {
    auto* label = new CLabel();
    label->m_bHtml = markup;
    if (!label->InitFont(text, font, size, box, hAlign, vAlign)) {
        CLogText::LogMobile(plat::core::kWarn, "label: font %s at size %g cannot be made", font.c_str(),
                            static_cast<double>(size));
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
    label->m_strOrgText = text;
    label->setAnchorPoint(Vec2(0, 0));
    label->setPosition(Vec2(0, 0));
    return label;
}

bool CLabel::InitFont(const std::string& text, const std::string& font, float size, const Size& box,
                      TextHAlignment hAlign, TextVAlignment vAlign) {
    SetFontType(font);
    if (m_bBitmapFont) {
        if (!initWithBMFont(font, text, hAlign, 0)) return false;
        if (size > 0) setBMFontSize(size);
        // Each change lays the text out again: only what differs from the fresh label is set.
        if (getHorizontalAlignment() != hAlign || getVerticalAlignment() != vAlign) setAlignment(hAlign, vAlign);
        if (getDimensions() != box) setDimensions(box.width, box.height);
        return true;
    }
    // The alignment and box go in with the font: the text is laid out once.
    return initWithTTF(plat::scene::TTFConfig(font, size), text, hAlign, vAlign, box);
}

// --- text ---------------------------------------------------------------------------------------

void CLabel::setString(const std::string& text) {
    if (text == m_strOrgText) return;
    m_strOrgText = text;
    m_bOrgClean = IsCleanUTF8(reinterpret_cast<const unsigned char*>(text.data()), text.size());
    ShowGiven();
}

void CLabel::AppendString(const char* bytes, size_t length) {
    if (length == 0) return;
    // The check is byte by byte: after a clean text only the new bytes need it.
    const bool before = m_bOrgClean;
    const bool added = before && IsCleanUTF8(reinterpret_cast<const unsigned char*>(bytes), length);
    m_strOrgText.append(bytes, length);
    m_bOrgClean =
        before ? added : IsCleanUTF8(reinterpret_cast<const unsigned char*>(m_strOrgText.data()), m_strOrgText.size());
    ShowGiven();
}

void CLabel::ShowGiven() {
    // Most texts hold nothing to drop: they are used as they are.
    std::string cleaned;
    if (!m_bOrgClean) FixIlligalUTF8(m_strOrgText.data(), m_strOrgText.size(), cleaned);
    const std::string& shown = m_bOrgClean ? m_strOrgText : cleaned;
    if (m_bHtml) {
        ScanHtml(shown, true, m_clrDefault);
        UpdateHtmlColor();
        return;
    }
    plat::scene::Label::setString(shown);
}

void CLabel::SetHtmlString(const std::string& text) {
    if (text == m_strOrgText) return;
    m_strOrgText = text;
    m_bOrgClean = false;
    m_bHtml = true;
    ScanHtml(text, true, m_clrDefault);
    UpdateHtmlColor();
}

void CLabel::SetNumber(int number) {
    if (static_cast<int64_t>(number) == m_nLastNumber) return;
    m_nLastNumber = number;
    setString(std::to_string(number));
}

void CLabel::SetNumberUnitConvertString(uint64_t amount) {
    if (static_cast<int64_t>(amount) == m_nLastNumber) return;
    m_nLastNumber = static_cast<int64_t>(amount);
    setString(CScript::GetUnitCostToString(amount));
}

void CLabel::ScanHtml(const std::string& text, bool show, const Color3B& color) {
    if (!m_pMarkup) m_pMarkup = std::make_unique<CMarkupPart>();
    CMarkupPart& markup = *m_pMarkup;
    markup.m_strPlainText.clear();
    markup.m_vecColorString.clear();
    // Most texts are plain (a title, a name): what the reader would make of them, without the reader.
    if (IsOneRun(text)) {
        markup.m_strPlainText = text;
        markup.m_vecColorString.push_back(COLORSTRING{text, ColorOf(RgbOf(color)), 0});
        if (show) plat::scene::Label::setString(markup.m_strPlainText);
        return;
    }
    std::string buffer = text; // the scanner reads a text it may point into
    CScanner scanner(buffer.data(), false);
    scanner.SetErrorReport(false);
    CRunSink sink(markup.m_vecColorString, markup.m_strPlainText);
    while (!scanner.IsFinished()) ReadMarkupLevel(scanner, RgbOf(color), sink);
    if (show) plat::scene::Label::setString(markup.m_strPlainText);
}

const std::vector<COLORSTRING>& CLabel::GetColorStrings() const {
    static const std::vector<COLORSTRING> kNone;
    return m_pMarkup ? m_pMarkup->m_vecColorString : kNone;
}

void CLabel::UpdateHtmlColor() {
    if (!m_bHtml || !m_pMarkup || m_pMarkup->m_vecColorString.empty()) return;
    const std::vector<COLORSTRING>& runs = m_pMarkup->m_vecColorString;
    if (runs.size() == 1) {
        // One colour for the whole text: the node is tinted, and the bare text becomes the last given
        // (taken first: setting it scans again and replaces the runs).
        const Color3B color = runs.front().m_clr;
        const std::string text = runs.front().m_str;
        if (m_nTintDepth < kMaxTintDepth) {
            ++m_nTintDepth;
            setString(text);
            --m_nTintDepth;
        }
        plat::scene::Label::setColor(color);
        return;
    }
    const int last = getStringLength() + getStringNumLines();
    int i = 0;
    for (const COLORSTRING& run : runs) {
        // A "<=" between runs is shown but belongs to no run: its letters are stepped over.
        if (i < run.m_nFirstLetter) i = run.m_nFirstLetter;
        size_t p = 0;
        while (p < run.m_str.size()) {
            if (i > last) return;
            if (plat::scene::Sprite* letter = getLetter(i)) {
                letter->setColor(run.m_clr);
                p += static_cast<size_t>(GetNumBytesForUTF8(static_cast<unsigned char>(run.m_str[p])));
            } else if (IsBlank(run.m_str[p])) {
                ++p;
            }
            ++i;
        }
    }
}

// --- colour -------------------------------------------------------------------------------------

void CLabel::setColor(const Color3B& color) {
    if (color == m_clrDefault) return;
    m_clrDefault = color;
    if (m_bBitmapFont && m_bHtml) {
        // Only the text outside colour tags takes the new colour.
        ScanHtml(m_strOrgText, true, color);
        UpdateHtmlColor();
        return;
    }
    plat::scene::Label::setColor(color);
}

// --- font and layout ----------------------------------------------------------------------------

void CLabel::SetFontType(const std::string& font) {
    m_bBitmapFont = font.find(".fnt") != std::string::npos;
}

void CLabel::setFontSize(int size) {
    if (m_bBitmapFont) return;
    plat::scene::TTFConfig config = getTTFConfig();
    config.fontSize = static_cast<float>(size);
    setTTFConfig(config);
}

float CLabel::getFontSize() const {
    return m_bBitmapFont ? getBMFontSize() : getTTFConfig().fontSize;
}

float CLabel::GetLineHeight() {
    m_fLineHeight = getLineHeight();
    return m_fLineHeight;
}

void CLabel::SetLineHeight(float height) {
    m_fLineHeight = height;
    setLineHeight(height);
}

void CLabel::SetLeading(float factor) {
    if (m_fLineHeight == 0) m_fLineHeight = GetLineHeight();
    m_fLeading = factor;
    SetLineHeight(m_fLineHeight * factor);
}
