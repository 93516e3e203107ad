#pragma once
#include <cstddef>
#include <string>

class CDefine;
class CFileIO;

// Token kinds of CScanner::GetTokenKind.
enum ETokenKind {
    TOKEN_NONE = 0,
    TOKEN_DELIMITER = 1, // operators: + - * ^ / % = ; ( ) , ' : { } .  && || == != <= >=  ! < >
    TOKEN_NAME = 2,      // a name, or any other single character
    TOKEN_NUMBER = 3,    // a decimal number (up to the next delimiter: "3.5", "12abc")
    TOKEN_HEX = 4,       // "0x..."; the text holds the digits after the prefix
    TOKEN_STRING = 6,    // a quoted string; the text holds what lies between the quotes
    TOKEN_FINISHED = 8,  // end of text
};

// Cuts a text into C-like tokens, skipping blanks, "//" line comments and "/* */" block comments. It
// reads a whole file (resource packs first, then disk) or works on a text the caller owns. With its
// define flag set, GetToken(true) replaces a name by the first token of its define value (the attached
// table first, then g_define).
//
// 8-bit texts are UTF-8 and their sequences stay whole. A file that starts with FF FE is UTF-16LE: unless
// the byte-order mark is kept, it is decoded into wide characters and scanned in wide mode, where each
// wide token reaches the caller as UTF-8.
//
// Limits: a token holds at most kTokenSize - 1 bytes; a longer name, number or string is cut there at a
// character boundary and the rest of it is skipped. Define values are followed at most
// kMaxDefineDepth deep, so a define that leads back to itself ends with the name unreplaced.
// Malformed input is reported with a log line (error priority) while the error-report flag is set;
// scanning goes on.
class CScanner {
public:
    static constexpr size_t kTokenSize = 4096;
    static constexpr int kMaxDefineDepth = 16;

    explicit CScanner(bool defineFlag = false);
    CScanner(char* text, bool defineFlag);
    CScanner(wchar_t* text, bool defineFlag);
    ~CScanner();
    CScanner(const CScanner&) = delete;
    CScanner& operator=(const CScanner&) = delete;

    // Frees a text the scanner owns; start and position become null.
    void Free();
    // Reads a whole file through CResFile (packs, then disk) / plain CFileIO (disk only).
    bool Load(const char* path, bool keepBom = false);
    bool Load_FileIO(const char* path, bool keepBom = false);
    // Reads the rest of an open file and takes ownership of the text.
    bool Read(CFileIO* file, bool keepBom);

    void SetProg(char* position);
    void SetProg(wchar_t* position);
    char* GetProg() const { return static_cast<char*>(m_pProg); }
    wchar_t* GetProgW() const { return static_cast<wchar_t*>(m_pProg); }
    void SetMark() { m_pMark = m_pProg; }
    void GoMark() {
        if (m_pMark != nullptr) m_pProg = m_pMark;
    }
    void SetDefine(CDefine* define) { m_pDefine = define; }
    void SetErrorReport(bool on) { m_bErrorReport = on; }
    bool IsWide() const { return m_bWide; }

    // The next token; the returned text lives until the next call.
    char* GetToken(bool replace);
    bool IsFinished() const { return m_nTokenKind == TOKEN_FINISHED; }
    int GetTokenKind() const { return m_nTokenKind; }
    const std::string& TokenString() const { return m_strToken; }

    char* GetString() { return GetToken(true); }
    // "-" negates the next token, "=" reads as -1 (4294967295 for GetInt64), "0x.." is hexadecimal.
    int GetNumber();
    int GetHex();
    float GetFloat();
    double GetDouble();
    long long GetInt64();
    // GetToken(true) n times (at least once); the last text.
    char* SkipToken(int n);
    // Back to where the last token's characters began (its opening quote for a string).
    void PutBack();
    // The rest of the current line as one token, blanks trimmed; steps over the line feed.
    char* GetLastFull();
    // The raw rest of the line from the position, up to a line feed, the end or a comment, trimmed; the
    // position does not move. Used to take a define's value as written.
    std::string GetRestOfLine() const;
    // Line feeds between the start and the position (the current one when null).
    int GetLineNum(const void* position = nullptr) const;

    void ErrorMessage(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Reports "<token> Not Found." unless the token is empty or begins with '=', '-' or '+'.
    void IdentifierError();

    static bool IsLeadByte(char c) { return (static_cast<unsigned char>(c) & 0x80) != 0; }

private:
    bool Open(CFileIO& file, const char* path, bool keepBom);
    char* GetTokenAt(bool replace, int depth);
    void Tokenize();
    template <class T> void TokenizeText();
    void SetTokenText(const char* text, size_t length);
    void ReplaceDefine(int depth);

    bool m_bCallerOwnsText = true;
    int m_nLength = 0;
    bool m_bWide = false;
    void* m_pMark = nullptr;
    void* m_pProg = nullptr;
    void* m_pBuf = nullptr;
    void* m_pTokenStart = nullptr;
    bool m_bDefine = false;
    CDefine* m_pDefine = nullptr;
    bool m_bErrorReport = true;
    int m_nTokenKind = TOKEN_NONE;
    char m_szToken[kTokenSize];
    size_t m_nTokenBytes = 0; // of m_szToken, as the last token was set
    std::string m_strToken;
    std::string m_strFileName; // shown in error lines
};

// Character and string tests shared by the scanner, the define tables and the CSV reader. Negative
// values (bytes 0x80 and above taken as signed) fall outside every class.
bool IsDigit(int c);
bool IsHex(int c); // '0'-'9' and 'a'-'f' only
bool IsAlpha(int c);
bool IsUpper(int c);
bool IsNewLine(int c);
bool IsComment(const char* text);
bool iswhite(wchar_t c);
bool IsDigitString(const char* text);  // true for ""
bool IsAlphaString(const char* text);  // true for ""
bool IsDefineString(const char* text); // A-Z, 0-9 and '_', with at least one '_'
bool IsNumberString(const char* text);
// The rest of an open file from its start in a new[] buffer followed by two zero bytes; read gets the
// bytes read. Null when the buffer cannot be had.
char* ReadWholeText(CFileIO* file, size_t& read);
// Hexadecimal value of a text without prefix, either case: from the last character back, each worth its
// code minus 48 ('0'-'9') or minus 87 ('a'-'f') in 4-bit steps; characters beyond the eighth from the end
// add nothing.
int GetHexValue(const char* text);
// Trailing, then leading blanks (bytes 1-32) removed in place.
char* TrimString(char* text);
