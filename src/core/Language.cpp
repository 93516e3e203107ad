#include "core/Language.h"

#include <cstdio>
#include <cstring>
#include <map>

#include "core/Utf8.h"

namespace {

int g_nLanguage = 0;
int g_nCodePage = 0;

constexpr int kLanguageCount = 12;
const char g_szLangName[kLanguageCount][64] = {"kor", "eng", "jap", "chi", "twn", "tha",
                                               "ene", "ger", "fra", "ita", "tur", "pol"};

std::map<int, std::string> g_mapLangName;
char g_szVersion[128] = {};

// The particle markers: a long form "X(Y)" and a short form "#Y" per marker, and per kind the form used
// after a final consonant and the one used after a vowel.
struct ParticleKind {
    const char* longMarkers[2];
    const char* shortMarkers[2];
    const char* afterConsonant;
    const char* afterVowel;
};
const ParticleKind kParticles[] = {
    {{"을(를)", "를(을)"}, {"#를", "#을"}, "을", "를"},
    {{"과(와)", "와(과)"}, {"#과", "#와"}, "과", "와"},
    {{"은(는)", "는(은)"}, {"#는", "#은"}, "은", "는"},
    {{"이(가)", "가(이)"}, {"#가", "#이"}, "이", "가"},
};
constexpr size_t kLongMarker = 8;
constexpr size_t kShortMarker = 4;

// Finds a marker at pos: the kind, or -1; its byte length goes to length.
int FindMarker(const std::string& text, size_t pos, size_t& length) {
    const size_t left = text.size() - pos;
    if (left >= kLongMarker) {
        for (int k = 0; k < 4; ++k)
            for (const char* marker : kParticles[k].longMarkers)
                if (text.compare(pos, kLongMarker, marker) == 0) {
                    length = kLongMarker;
                    return k;
                }
    }
    if (left >= kShortMarker) {
        for (int k = 0; k < 4; ++k)
            for (const char* marker : kParticles[k].shortMarkers)
                if (text.compare(pos, kShortMarker, marker) == 0) {
                    length = kShortMarker;
                    return k;
                }
    }
    return -1;
}

// True when the character at pos ends in a final consonant, by the Hangul syllable composition
// 0xAC00 + (initial * 21 + medial) * 28 + final. Any character is put through the same arithmetic.
bool EndsInConsonant(const std::string& text, size_t pos) {
    auto byteAt = [&](size_t i) -> unsigned { return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u; };
    const unsigned c = ((byteAt(pos) & 0x0Fu) << 12) | ((byteAt(pos + 1) & 0x3Fu) << 6) | (byteAt(pos + 2) & 0x3Fu);
    return (c - 0xAC00u) % 28u != 0;
}

} // namespace

int GetLanguage() {
    return g_nLanguage;
}
int SetLanguage(int code) {
    return g_nLanguage = code;
}
int GetCodePage() {
    return g_nCodePage;
}
int SetCodePage(int codePage) {
    return g_nCodePage = codePage;
}

std::string GetLangName(int code) {
    if (code < 0 || code >= kLanguageCount) return std::string();
    return g_szLangName[code];
}

std::string GetCurrentLangName() {
    return GetLangName(GetLanguage());
}

int FindLanguageCode(const char* name) {
    if (name == nullptr) return -1;
    for (int code = 0; code < kLanguageCount; ++code)
        if (std::strcmp(g_szLangName[code], name) == 0) return code;
    return -1;
}

void SetLangName(int code, const char* name) {
    g_mapLangName.emplace(code, name ? name : "");
}

int SetVersion() {
    const int n =
        std::snprintf(g_szVersion, sizeof g_szVersion, "%s %s - %s", __DATE__, __TIME__, GetCurrentLangName().c_str());
    return n < static_cast<int>(sizeof g_szVersion) ? n : static_cast<int>(sizeof g_szVersion) - 1;
}

char* GetVersionString() {
    return g_szVersion;
}

bool IsHangul(unsigned short code) {
    const unsigned h = code >> 8;
    const unsigned t = code & 0xFF;
    if (h >= 0xA1 && h <= 0xAC && t >= 0xA0) return false;
    if (h >= 0x81 && h <= 0xC6 && t >= 0x41 && t <= 0xFE) return true;
    if (h >= 0xB0 && h <= 0xC8 && t >= 0xA1 && t <= 0xFE) return true;
    return false;
}

std::string ChangeHangulPostPosition(const std::string& text, bool all) {
    // Most texts hold no marker at all: they come back as they are, without the walk below (which
    // copies every character of such a text unchanged).
    bool marked = false;
    for (const ParticleKind& particle : kParticles) {
        for (const char* marker : particle.longMarkers) marked = marked || text.find(marker) != std::string::npos;
        for (const char* marker : particle.shortMarkers) marked = marked || text.find(marker) != std::string::npos;
    }
    if (!marked) return text;
    std::string result;
    result.reserve(text.size());
    long prev = -1;
    long tagPrev = -1;
    bool inTag = false;
    size_t i = 0;
    while (i < text.size()) {
        const size_t n = static_cast<size_t>(GetNumBytesForUTF8(static_cast<unsigned char>(text[i])));
        if (n == 1 && text[i] == '<') {
            inTag = true;
            tagPrev = prev;
        }
        if (prev != -1) {
            size_t length = 0;
            const int kind = FindMarker(text, i, length);
            if (kind >= 0) {
                long decisive = prev;
                // After markup the letter before the tag decides: "<b>name</b>#를".
                if (inTag && prev == static_cast<long>(i) - 1 && text[prev] == '>') {
                    decisive = tagPrev;
                    inTag = false;
                    tagPrev = -1;
                }
                if (decisive != -1) {
                    const ParticleKind& particle = kParticles[kind];
                    const char* form = EndsInConsonant(text, static_cast<size_t>(decisive)) ? particle.afterConsonant
                                                                                            : particle.afterVowel;
                    result += form;
                    if (!all) {
                        result.append(text, i + length, std::string::npos);
                        return result;
                    }
                    prev = static_cast<long>(i);
                    i += length;
                    continue;
                }
            }
        }
        result.append(text, i, n); // a sequence cut short by the end is copied as far as it goes
        prev = static_cast<long>(i);
        i += n;
    }
    return result;
}
