#pragma once
#include <string>

#include "core/STLTypes.h"

class CDefine;
class CFileIO;

// Cell states of CCsvStream.
enum ECsvState {
    CSV_NONE = 0, // no cell since the last rewind
    CSV_TEXT = 1,
    CSV_NUMBER = 2, // begins with a digit
    CSV_HEX = 3,    // begins with "0x"
    CSV_QUOTED = 4,
    CSV_FINISHED = 5, // end of text
};

// Reads comma-separated text cell by cell. Lines end with a carriage return (a line feed after it is a
// blank), a cell may be quoted ("a,b"; no escapes, no quote or carriage return inside), "//" and "/* */"
// comments may stand between cells, and a cell that is a name can be replaced by its define value.
//
// A cell holds at most kCellSize - 1 bytes: a longer one is cut at a character boundary, the rest of it
// skipped and the cut logged. Define values are followed at most kMaxDefineDepth deep.
class CCsvStream {
public:
    static constexpr size_t kCellSize = 4096;
    static constexpr int kMaxDefineDepth = 16;

    CCsvStream(bool columnCountFirst = false, int headerLines = 0);
    CCsvStream(char* text, bool columnCountFirst, int headerLines);
    ~CCsvStream();
    CCsvStream(const CCsvStream&) = delete;
    CCsvStream& operator=(const CCsvStream&) = delete;

    void Free();
    bool Read(CFileIO* file);
    // Reads the file, finds the column count, counts the lines when asked and skips the header lines.
    bool Load(const char* path, bool countLines = false);
    // What Load does after reading, for a text given to the constructor: column count, line count, header
    // lines skipped.
    void Prepare(bool countLines);
    void SetProg(void* text);
    void SetDefine(CDefine* define) { m_pDefine = define; }
    void SetComment(bool on) { m_bComment = on; }
    void SetErrorReport(bool on) { m_bErrorReport = on; }

    // The next cell; the text lives until the next call.
    char* GetCell(bool replace);
    char* GetString() { return GetCell(true); }
    int GetNumber() { return GetIntWithStr(GetCell(true)); }
    char* SkipColum(int n);
    void PutBackCell() { m_pProg = m_pCellStart; }
    // Steps past n carriage returns; true while the end of text lies ahead.
    bool NextLine(int n);
    bool IsFinished() const { return m_nState == CSV_FINISHED; }
    int GetBeginLine() const { return m_nHeaderLines; }
    char* GetLastFull();
    int GetLineNum(const void* position = nullptr) const;
    unsigned GetState() const { return m_nState; }
    int GetColumn() const { return m_nColumn; }
    int GetColumnCount() const { return m_nColumnCount; }
    // Back to the start: state 0, line 0, column 0.
    void Rewind();
    void ResetState() { m_nState = CSV_NONE; }

    void ErrorMessage(const char* format, ...) __attribute__((format(printf, 2, 3)));

    // Steps over the blanks (a carriage return ends a line and is not one) and, when asked, the comments
    // before a cell.
    static char* SkipToCell(char* p, bool comments);
    static int GetIntWithStr(const char* text);
    static long long GetInt64WithStr(const char* text);
    static float GetFloatWithStr(const char* text);
    static unsigned long GetHexWithStr(const char* text);

    int m_nCurLine = 0;
    int m_nLineSize = 0;

private:
    char* GetCellAt(bool replace, int depth);
    void ReplaceDefine(int depth);
    bool AtComment(const char* p) const { return m_bComment && p[0] == '/' && (p[1] == '/' || p[1] == '*'); }

    int m_nColumn = 0;
    bool m_bCallerOwnsText = true;
    int m_nLength = 0;
    char* m_pCellStart = nullptr;
    bool m_bDefine = true;
    CDefine* m_pDefine = nullptr;
    bool m_bErrorReport = true;
    int m_nColumnCount = 0;
    char* m_pProg = nullptr;
    char* m_pBuf = nullptr;
    std::string m_strFileName;
    bool m_bComment = true;
    bool m_bColumnCountFirst = false;
    unsigned m_nHeaderLines = 0;
    char m_szCell[kCellSize] = {};
    unsigned m_nState = CSV_NONE;
};

// A whole CSV file as a grid of rows and columns, found by row and column or by row and header name.
// A "##" cell continues the number of the cell above it plus one (0 + 1 in the first row or under an
// empty cell).
class CCsv {
public:
    // At most this many cells are held; a larger grid is refused with a log line.
    static constexpr size_t kMaxCells = 1u << 22;

    CCsv(bool columnCountFirst = false, int headerLines = 0, int keyRow = 0);
    CCsv(char* text, bool columnCountFirst, int headerLines, int keyRow);
    ~CCsv();
    CCsv(const CCsv&) = delete;
    CCsv& operator=(const CCsv&) = delete;

    void Free();
    bool Load(const char* path);
    // Builds the grid from the stream's text (the text constructor's, or the file Load read).
    bool Build();
    // The cell, or "" when it is empty or outside the grid.
    const char* GetCellWithLnCol(int row, int column);
    // The same for the column whose header is key; a key that is no header reads column 0.
    const char* GetCellWithLnKey(int row, const char* key);
    bool NextLine(int n);

    int GetRowCount() const { return m_nRows; }
    int GetColumnCount() const { return m_nColumns; }
    CCsvStream& Stream() { return m_stream; }

private:
    CCsvStream m_stream;
    CSTLMap<std::string, int> m_mapKey;
    char** m_ppCells = nullptr;
    int m_nRows = 0;
    int m_nColumns = 0;
    unsigned m_nKeyRow = 0;
};
