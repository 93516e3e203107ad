/*
 * Turns tagged text into coloured runs for a sink by recursion, one call for each open tag. A '<'
 * opens a nested level, which reads the tag name itself; its colour is a copy, so the outer one
 * applies again on return. SetMark before each token lets GoMark take the token back when it
 * proves to be a tag name or plain text.
 */
#include "resource/MarkupReader.h"

#include <cstring>

#include "core/Utf8.h"
#include "resource/Scanner.h"

namespace {

bool Is(const char* token, const char* text) {
    return std::strcmp(token, text) == 0;
}

void ReadLevel(CScanner& scanner, unsigned color, CMarkupSink& sink, int depth) {
    scanner.SetMark();
    const char* token = scanner.GetToken(true);
    while (!scanner.IsFinished()) {
        if (Is(token, "<")) {
            scanner.SetMark();
            if (Is(scanner.GetToken(true), "/")) {
                scanner.GetToken(true); // the tag name, whatever it is
                scanner.GetToken(true); // ">"
                return;
            }
            scanner.GoMark();
            // The nested level reads the tag name first.
            if (depth < kMaxMarkupDepth) ReadLevel(scanner, color, sink, depth + 1);
        } else if (Is(token, "<=")) {
            sink.OnLessEqual();
        } else if (Is(token, ">")) {
        } else if (Is(token, "font")) {
            if (Is(scanner.GetToken(true), "color")) {
                scanner.GetToken(true); // "="
                scanner.GetToken(true); // the opening quote
                color = static_cast<unsigned>(scanner.GetHex()) & 0xFFFFFFu;
                scanner.GetToken(true); // the closing quote
            }
        } else if (Is(token, "b")) {
            scanner.GetToken(true); // ">"
            // The nested level ends here, so the tag needs no closing one.
            sink.OnRun(" ", 1, color);
            return;
        } else if (Is(token, "br")) {
            scanner.GetToken(true);
            sink.OnRun("\n", 1, color);
            return;
        } else {
            // Plain text: from the end of the previous token (blanks included) up to the next tag.
            scanner.GoMark();
            char* p = scanner.GetProg();
            char* start = p;
            while (*p != '\0' && *p != '<') {
                const int n = GetNumBytesForUTF8(static_cast<unsigned char>(*p));
                // The test for the terminator stops a sequence cut off at the end of the text.
                for (int k = 0; k < n && *p != '\0'; ++k) ++p;
            }
            sink.OnRun(start, static_cast<size_t>(p - start), color);
            scanner.SetProg(p);
        }
        scanner.SetMark();
        token = scanner.GetToken(true);
    }
}

} // namespace

// A closing tag with no open level returns before the end of the text, hence the repeated calls.
void ReadMarkupLevel(CScanner& scanner, unsigned color, CMarkupSink& sink) {
    ReadLevel(scanner, color, sink, 0);
}
