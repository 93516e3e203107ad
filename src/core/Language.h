#pragma once
#include <string>

// Process-wide language and code-page values, the table of language names, a build label, the code page
// 949 Hangul test and the rewriting of Korean particle markers in texts built from names.

// Language code: an index into the language-name table; 0 is Korean.
int GetLanguage();
int SetLanguage(int code);
int GetCodePage();
int SetCodePage(int codePage);

// The table name of a code 0-11 ("kor", "eng", ...); an empty text for any other code.
std::string GetLangName(int code);
std::string GetCurrentLangName();
// The code whose table name equals the name, -1 when none does.
int FindLanguageCode(const char* name);
// Records a name for a code; GetLangName still answers from the fixed table. A code keeps its first name.
void SetLangName(int code, const char* name);

// Writes "<build date> <build time> - <language name>" into the build label; returns its length.
int SetVersion();
char* GetVersionString();

// Code page 949 (Unified Hangul Code) test of a two-byte code, lead byte in the high 8 bits.
bool IsHangul(unsigned short code);

// Replaces the Korean particle marker(s) of a text by the form that fits the character before each: the
// form after a final consonant or the one after a vowel. Long markers are "을(를)" and the like, short
// markers "#를" and the like. With all false only the first marker is replaced.
std::string ChangeHangulPostPosition(const std::string& text, bool all);
