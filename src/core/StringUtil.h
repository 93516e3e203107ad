#pragma once
#include <string>
#include <vector>

// Stateless text, number and path helpers used all over the client.
//
// Texts are UTF-8 byte strings. Case changes and case-insensitive comparisons touch the ASCII letters
// only. A path separator is '/' or '\'; an extension starts at the last '.' of the whole path.
// Functions that write into a char* destination take no size, or ignore the one they take: the caller's
// buffer must hold the result. They never use fixed internal buffers, so any input length is safe for
// the function itself.

// Formatting --------------------------------------------------------------------------------------

// printf-style formatting of any length; an empty text for a null format or when formatting fails.
std::string StringFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Directories -------------------------------------------------------------------------------------

// Creates the directory and its missing parents unless it already exists.
void CreateDir(const char* path);
// MakeDirOneTree of every prefix ending before a separator, then of the whole path; failed steps are
// ignored. False only for a null path.
bool CreateDirectoryTree(const char* path);
// Creates one directory (permission bits 0777 under the process's file-creation mask); true when it was
// created. Logs the path and the result.
bool MakeDirOneTree(const char* path);
// Whether the directory can be opened for listing.
bool FindDirectory(std::string path);
void ScanDirectory(const char* path, std::vector<std::string>* names);
// Appends the entry names not beginning with '.' in listing order; false when the directory cannot be
// opened. `names` is not cleared; `unused` is not touched.
bool FileList(const char* path, std::vector<std::string>* names, std::vector<std::string>* unused);

// Separator rewriting: copy src (terminator included) into dst, which holds strlen(src) + 1 bytes;
// return strlen(src).
int GetLSlushDirectory(const char* src, char* dst);   // '\' -> '/'
int GetRSlushDirectory(const char* src, char* dst);   // '/' -> '\'
int GetBarSlushDirectory(const char* src, char* dst); // ':', '/', '\' -> '_'

// File names and extensions -----------------------------------------------------------------------

// The path cut at its last '.' with `ext` appended (appended whole when there is no '.'). `size` is
// ignored; dst may be the path itself.
char* ChangeFileExt(char* dst, int size, const char* path, const char* ext);
std::string GetChangeFileExt(const char* path, const char* ext);
std::string GetChangeFileExt(const std::string& path, const std::string& ext);
// Copies the extension ('.' included) into dst; without a '.' dst is left untouched. `size` is ignored.
void GetFileExt(char* dst, int size, const char* path);
std::string GetFileExt(const std::string& path);
// Whether `name` ends with `ext`, letters compared without case.
bool CompareExt(const char* name, const char* ext);
bool CompareExt(const std::string& name, const std::string& ext);
std::string GetDivideFileName(const std::string& path); // after the last separator
std::string GetDividePathName(const std::string& path); // before the last separator

// Numbers to text ---------------------------------------------------------------------------------

// Radix outside 2..36 means 10; a negative value is '-' and its magnitude in every radix.
void itoa(int value, char* buffer, int radix);
std::string IntToStr(int value);
// Radix outside 2..36 means 10; a negative value is signed only in radix 10, otherwise read as unsigned
// 32-bit. When the text and terminator do not fit in `size` characters the buffer holds an empty text.
// Returns 0 when the text was written, 34 (ERANGE) when it did not fit, 22 (EINVAL) for no buffer.
int _itow_s(int value, wchar_t* buffer, int size, int radix);
std::wstring IntToStrW(int value);

// Thousands grouping: ',' between groups of three counted from the right, a leading '-' kept in front.
// The characters are not checked to be digits.
void NumToComma(const char* digits, char* dst);
std::string StringToComma(const char* digits);
std::string GetNumberFormatEx(const char* digits);
// The value printed as a signed 64-bit number, then grouped (a negative amount keeps its sign).
void NumToComma(unsigned long long value, char* dst);
std::string NumToCommaString(unsigned long long value);
std::string NumberToComma(unsigned long long value);

// Text to numbers ---------------------------------------------------------------------------------

// Leading blanks, optional sign, decimal digits; wraps modulo 2^64; 0 without digits.
long long _atoi64(const char* text);
// strtod's value goes to *out in every case; true when something was read and only blanks follow.
bool StrToNumber(const char* text, double* out);
double StrToNumber(const char* text);
bool StrToNumberW(const wchar_t* text, double* out);
double StrToNumberW(const wchar_t* text);
// Not empty and every character '0'-'9'.
bool IsDigit(const char* text);
bool IsDigit(const std::string& text);
bool IsDigitW(const wchar_t* text);
bool IsDigitW(const std::wstring& text);
// Trial division with a shrinking bound; 0, 1, 2 and 3 count as prime.
bool IsPrimeNumber(unsigned int value);

// Trimming ----------------------------------------------------------------------------------------
// The char* forms take bytes 1..32 as blanks (wide: low 16 bits 32 or less); the std::string forms take
// ' ', '\t', '\v' and '\n'. A text of blanks only is returned unchanged by all but TrimLeftString.

char* TrimLeftString(char* text);
char* TrimRightString(char* text);
wchar_t* TrimLeftStringW(wchar_t* text);
wchar_t* TrimRightStringW(wchar_t* text);
std::string TrimLeft(const std::string& text);
std::string TrimRight(const std::string& text);
std::string Trim(const std::string& text);
std::wstring TrimLeft(const std::wstring& text);
std::wstring TrimRight(const std::wstring& text);
std::wstring Trim(const std::wstring& text);
// Trim only when the first (last) character is one byte long.
std::string TrimLeftUTF8(const std::string& text);
std::string TrimRightUTF8(const std::string& text);
std::string TrimUTF8(const std::string& text);
// Drops every one-byte blank anywhere; multi-byte characters are copied whole.
std::string TrimAll(const std::string& text);

// Case --------------------------------------------------------------------------------------------

void MakeUpper(std::string& text);
void MakeLower(std::string& text);
void MakeUpper(std::wstring& text);
void MakeLower(std::wstring& text);
char* strupr(char* text);
char* strlwr(char* text);

// Replacing, masking, separators, reversing -------------------------------------------------------

// Every occurrence of `from` becomes `to`; replaced text is never searched again.
void ReplaceString(std::string& text, const std::string& from, const std::string& to, bool ignoreCase);
// Masks, from each case-insensitive match of `word` up to the next blank, every character with `mask`.
// An empty word masks nothing.
void ReplaceStringEx(std::string& text, const std::string& word, const std::string& mask);
// `out` becomes one `mask` per UTF-8 character of `text`.
void MakeBlindText(std::string& out, const std::string& text, char mask);
// dst becomes src without any of the separator characters. With a non-zero size dst is emptied first
// and at most size - 1 characters are written; with size 0 the pieces are appended to what dst holds.
void RemoveSeparate(char* dst, unsigned size, const char* src, const char* separators);
void RemoveSeparateW(wchar_t* dst, unsigned size, const wchar_t* src, const wchar_t* separators);
// Reverse first..last, both included, in place.
void strreverse(char* first, char* last);
void strreverse64(char* first, char* last);
void strreversew(wchar_t* first, wchar_t* last);
