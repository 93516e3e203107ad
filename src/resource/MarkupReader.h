#pragma once
#include <cstddef>

class CScanner;

// The small tag language of UI and notice texts, read with the C-like token scanner (no define
// substitution):
//   <font color='#e60012'>text</font>   the text in colour 0xRRGGBB (the low 24 bits of the hex word)
//   <b>                                 one blank
//   <br>                                a line break
// Spaces are allowed between all tokens ("<font color = '#ffc200' >x< /font >"). Tags nest: an inner
// colour lasts until its closing tag, and a closing tag ends the innermost open level whatever its name.
// Tag names are compared as written, in lower case; any other tag is shown as text, and a lone '<' in
// ordinary text begins a tag. A text run is copied byte for byte, in whole UTF-8 sequences, from the
// end of the previous token (blanks included) up to the next '<'. The token "<=" is kept as text.
class CMarkupSink {
public:
    virtual ~CMarkupSink() = default;
    // A run of text in one colour; a <b> tag gives " " and a <br> tag "\n".
    virtual void OnRun(const char* text, size_t length, unsigned color) = 0;
    // A "<=" token: part of the text, but of no run.
    virtual void OnLessEqual() = 0;
};

// Reads one markup level at the scanner's position with `color` as its colour, reporting what it shows
// to the sink; nested levels are read inside it. Callers repeat it until the scanner has finished.
// Levels nest at most kMaxMarkupDepth deep: a deeper '<' is dropped instead of opening a level, so a
// hostile text cannot exhaust the stack.
void ReadMarkupLevel(CScanner& scanner, unsigned color, CMarkupSink& sink);

constexpr int kMaxMarkupDepth = 32;
