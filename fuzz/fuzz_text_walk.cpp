// Chat lines, names and table texts arrive from servers and files as arbitrary bytes: the UTF-8 walks,
// masking, trims and number readers must stay inside them whatever they hold.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/StringUtil.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Layout of an input: byte 0 = length of the filter word, then the word, then the text.
    if (size == 0) return 0;
    size_t wordLength = std::min<size_t>(data[0] % 16, size - 1);
    std::string word(reinterpret_cast<const char*>(data) + 1, wordLength);
    std::string text(reinterpret_cast<const char*>(data) + 1 + wordLength, size - 1 - wordLength);

    std::string blind;
    MakeBlindText(blind, text, '*');
    if (blind.size() > text.size()) std::abort();
    if (TrimAll(text).size() > text.size()) std::abort();
    TrimUTF8(text);
    TrimRightUTF8(text);
    Trim(text);

    std::string masked = text;
    ReplaceStringEx(masked, word, "*");
    std::string replaced = text;
    ReplaceString(replaced, word, "<>", true);

    _atoi64(text.c_str());
    double value = 0;
    StrToNumber(text.c_str(), &value);
    IsDigit(text);
    StringToComma(text.c_str());
    GetNumberFormatEx(text.c_str());
    GetFileExt(text);
    GetDivideFileName(text);
    GetChangeFileExt(text, word);
    return 0;
}
