/*
 * Splits comma-separated text into cells and builds whole tables from them. CCsvStream walks one
 * text buffer with m_pProg; GetCell moves that pointer, fills the shared buffer m_szCell and
 * updates state, column and line. Prepare finds the column count and skips the header lines, so it
 * comes before the reading of rows. CCsv runs such a stream through the text once in Build, copies
 * the cells into its own grid and then answers from that grid. A define's value is read by a
 * nested stream.
 */
#include "resource/Csv.h"

#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "core/FileIO.h"
#include "core/LogText.h"
#include "core/StringUtil.h"
#include "core/Utf8.h"
#include "resource/Define.h"
#include "resource/ResFile.h"
#include "resource/Scanner.h"

namespace {

constexpr size_t kCellLimit = CCsvStream::kCellSize - 1;
constexpr int kLogError = 6;

// Reports of the reader, in code page 949 like the tables' other Korean texts.
// "The string does not end with a quote."
const char kUnclosedQuote[] = "\xBD\xBA\xC6\xAE\xB8\xB5 \xB9\xAE\xC0\xDA\xBF\xAD\xC0\xCC \xB5\xFB\xBF\xC8\xC7\xA5"
                              "\xB7\xCE \xB3\xA1\xB3\xAA\xC1\xF6 \xBE\xCA\xBE\xD2\xBD\xC0\xB4\xCF\xB4\xD9.";
// "%s: no Define, or it seems misspelt"
const char kNoDefine[] = "%s Define \xC1\xA4\xC0\xC7\xB0\xA1 \xBE\xF8\xB0\xC5\xB3\xAA \xBD\xBA\xC6\xE7\xB8\xB5"
                         "\xC0\xCC \xC0\xDF\xB8\xF8\xB5\xC8 \xB0\xCD \xB0\xB0\xC0\xBD";
// "The file seems to have no column count."
const char kNoColumnCount[] = "\xC6\xC4\xC0\xCF\xBF\xA1 \xC4\xC3\xB7\xB3 \xBC\xF6\xC4\xA1\xB0\xA1 \xBE\xF8\xB4\xC2 "
                              "\xB0\xCD \xB0\xB0\xBD\xC0\xB4\xCF\xB4\xD9.";
// "Scanned line count differs from the total line count" / "... from the line being read".
const char kRowsVersusLines[] = "\xBD\xBA\xC4\xCB\xC7\xD1 \xB6\xF3\xC0\xCE\xBC\xF6\xBF\xCD \xC3\xD1 \xB6\xF3\xC0\xCE"
                                "\xBC\xF6\xB0\xA1 \xC6\xB2\xB8\xB2 : nLineCnt = %d, m_nLineSize = %d";
const char kRowsVersusCurrent[] = "\xBD\xBA\xC4\xCB\xC7\xD1 \xB6\xF3\xC0\xCE\xBC\xF6\xBF\xCD \xC7\xF6\xC0\xE7 "
                                  "\xC0\xD0\xB0\xED \xC0\xD6\xB4\xC2 \xB6\xF3\xC0\xCE \xBC\xF6\xB0\xA1 \xC6\xB2\xB8\xB2"
                                  " : nLineCnt = %d, m_nCurLine = %d";

// Zero is no blank, so loops over blanks stop at the end of the text. A carriage return is one
// here; callers that must stop at a line end test for it themselves.
inline bool IsBlank(unsigned char c) {
    return c >= 1 && c <= 32;
}

// strtoll saturates instead of overflowing, then the result is held to the int range:
// "99999999999" gives 2147483647.
int ClampedAtoi(const char* text) {
    const long long v = std::strtoll(text, nullptr, 10);
    return v > INT_MAX ? INT_MAX : (v < INT_MIN ? INT_MIN : static_cast<int>(v));
}

char* CopyText(const char* text) {
    const size_t n = std::strlen(text);
    char* copy = new char[n + 1];
    std::memcpy(copy, text, n + 1);
    return copy;
}

} // namespace

// ---- CCsvStream --------------------------------------------------------------------------------

CCsvStream::CCsvStream(bool columnCountFirst, int headerLines)
    : m_bColumnCountFirst(columnCountFirst), m_nHeaderLines(headerLines > 0 ? static_cast<unsigned>(headerLines) : 0) {}

CCsvStream::CCsvStream(char* text, bool columnCountFirst, int headerLines) : CCsvStream(columnCountFirst, headerLines) {
    SetProg(text);
}

CCsvStream::~CCsvStream() {
    Free();
}

// Deletes the buffer only when Read made it. The null pointers and the caller-owned flag left
// behind make a second call do nothing. Column count, line and state keep their values.
void CCsvStream::Free() {
    if (!m_bCallerOwnsText) delete[] m_pBuf;
    m_bCallerOwnsText = true;
    m_pBuf = m_pProg = m_pCellStart = nullptr;
}

// The text is borrowed: it must outlive its use here and is not deleted. Line, column and state
// stay as they were until Rewind or Prepare.
void CCsvStream::SetProg(void* text) {
    Free();
    m_pBuf = m_pProg = static_cast<char*>(text);
    m_bCallerOwnsText = true;
}

bool CCsvStream::Read(CFileIO* file) {
    Free();
    size_t read = 0;
    char* buf = ReadWholeText(file, read);
    if (buf == nullptr) return false;
    m_nLength = static_cast<int>(read);
    m_pBuf = m_pProg = buf;
    // From here on Free deletes the buffer with delete[].
    m_bCallerOwnsText = false;
    return true;
}

bool CCsvStream::Load(const char* path, bool countLines) {
    CResFile file;
    if (!file.Open(path, "rb")) return false;
    m_strFileName = path;
    if (!Read(&file)) return false;
    Prepare(countLines);
    return true;
}

void CCsvStream::Rewind() {
    m_pProg = m_pBuf;
    m_nState = CSV_NONE;
    m_nCurLine = 0;
    m_nColumn = 0;
}

// Each pass over the text starts with Rewind. A column count standing in the first cell is
// therefore not consumed; unless the header lines cover it, it is read again as data.
void CCsvStream::Prepare(bool countLines) {
    Rewind();
    if (m_bColumnCountFirst) {
        m_nColumnCount = GetNumber();
        if (m_nColumnCount == 0) ErrorMessage(kNoColumnCount);
    } else {
        // The first line's cells, comments off for the count.
        const bool comment = m_bComment;
        // With comments on, a first line such as "//id,name" would be skipped; this way it counts
        // as two columns.
        m_bComment = false;
        int lastIndex = 0;
        for (;;) {
            // Taken before the read, because the line's last cell sets m_nColumn back to 0. For
            // "a,b,c" it ends at 2, giving 3 columns.
            lastIndex = m_nColumn;
            GetCell(false);
            if (m_nColumn == 0 || IsFinished()) break;
        }
        m_bComment = comment;
        m_nColumnCount = lastIndex + 1;
    }
    Rewind();
    if (countLines) {
        // The step that fails still adds one to m_nCurLine, so the text after the last carriage
        // return counts as a line: "a,b\rc,d" gives 2, and 3 with another return at its end.
        while (NextLine(1)) {}
        m_nLineSize = m_nCurLine;
    }
    // NextLine does not clear CSV_FINISHED, so the counting pass has to be undone before the
    // header lines are skipped.
    Rewind();
    NextLine(static_cast<int>(m_nHeaderLines));
}

char* CCsvStream::GetCell(bool replace) {
    return GetCellAt(replace, 0);
}

// Leaves m_nCurLine alone, so lines that hold nothing but a comment are not counted.
char* CCsvStream::SkipToCell(char* p, bool comments) {
    for (;;) {
        while (IsBlank(static_cast<unsigned char>(*p)) && *p != '\r') ++p;
        if (!(comments && p[0] == '/' && (p[1] == '/' || p[1] == '*'))) return p;
        if (p[1] == '/') {
            while (*p != '\0' && *p != '\r') ++p;
            if (*p == '\r') {
                ++p;
                if (*p != '\0') ++p; // the line feed of CR LF
            }
        } else {
            p += 2;
            while (*p != '\0' && !(p[0] == '*' && p[1] == '/')) ++p;
            if (*p != '\0') p += 2;
        }
    }
}

// Copies up to the separator, moves m_pProg past it, then classifies the cell and last of all
// replaces a define, since that depends on the state. depth is the number of define values being
// followed.
char* CCsvStream::GetCellAt(bool replace, int depth) {
    m_szCell[0] = '\0';
    m_pCellStart = m_pProg;
    m_nState = CSV_TEXT;
    char* p = m_pProg;
    if (p == nullptr) {
        ++m_nCurLine;
        m_nState = CSV_FINISHED;
        return m_szCell;
    }

    p = SkipToCell(p, m_bComment);
    if (*p == '\0') {
        m_pProg = p;
        // The end of the text closes the last line, as it does in the count made by Prepare.
        ++m_nCurLine;
        m_nState = CSV_FINISHED;
        return m_szCell;
    }

    size_t length = 0;
    bool cut = false;
    auto copy = [&](char c) {
        if (length < kCellLimit)
            m_szCell[length++] = c;
        else
            cut = true;
    };
    if (*p == '"') {
        ++p;
        while (*p != '\0' && *p != '"' && *p != '\r') copy(*p++);
        if (*p == '"') {
            // What stands between the closing quote and the separator is dropped.
            ++p;
            while (*p != '\0' && *p != ',' && *p != '\r' && !AtComment(p)) ++p;
        } else {
            // Terminated first because ErrorMessage prints m_szCell.
            m_szCell[length] = '\0';
            ErrorMessage(kUnclosedQuote);
        }
        m_nState = CSV_QUOTED;
    } else {
        while (*p != '\0' && *p != ',' && *p != '\r' && !AtComment(p)) copy(*p++);
    }
    if (cut) {
        // Cut at the last whole character.
        size_t whole = 0;
        // After 4094 one-byte characters, only the first byte of a three-byte one fits; whole
        // stops at 4094 and that byte is dropped.
        while (whole < length) {
            const size_t n = static_cast<size_t>(GetNumBytesForUTF8(static_cast<unsigned char>(m_szCell[whole])));
            if (whole + n > length) break;
            whole += n;
        }
        length = whole;
    }
    m_szCell[length] = '\0';
    if (cut) ErrorMessage("cell longer than %zu bytes cut", kCellLimit);

    // A line comment ends the row here while m_pProg stays on it. The next SkipToCell passes the
    // comment and its carriage return without counting the line again.
    if (*p == '\r' || (p[0] == '/' && p[1] == '/' && m_bComment)) {
        if (*p == '\r') ++p;
        ++m_nCurLine;
        m_nColumn = 0;
        m_pProg = p;
    } else if (*p == ',' || AtComment(p)) {
        if (*p == ',') ++p;
        m_pProg = p;
        ++m_nColumn;
        // A comma after the last counted column drops the rest of the line: with 3 columns,
        // "1,2,3,note" loses "note".
        if (m_nColumnCount > 0 && m_nColumn >= m_nColumnCount) NextLine(1);
    } else {
        m_pProg = p;
    }

    TrimRightString(m_szCell);
    // Looks at the first character only: "12ab" is a number, "-5" stays text. Quoted cells are
    // reclassified too.
    if (m_szCell[0] != '\0' && m_szCell[0] >= '0' && m_szCell[0] <= '9') m_nState = CSV_NUMBER;
    if (m_szCell[0] == '0' && m_szCell[1] == 'x') m_nState = CSV_HEX;

    if (m_bDefine && replace && m_nState == CSV_TEXT && m_szCell[0] != '\0') ReplaceDefine(depth);
    return m_szCell;
}

// The reader's own table goes before g_define. Only the value's first cell is taken, and names in
// it are followed in turn: with A as B and B as 7, the cell A becomes "7" with state CSV_NUMBER.
void CCsvStream::ReplaceDefine(int depth) {
    char* value = nullptr;
    const bool found =
        (m_pDefine != nullptr && m_pDefine->LookupDefine(m_szCell, value)) || g_define.LookupDefine(m_szCell, value);
    if (!found) {
        if (IsDefineString(m_szCell)) ErrorMessage(kNoDefine, m_szCell);
        return;
    }
    if (depth >= kMaxDefineDepth) {
        ErrorMessage("define %s leads back to itself; left unreplaced", m_szCell);
        return;
    }
    // Up to 16 of these can be open at once, each with a 4096-byte cell buffer; the heap keeps
    // them off the stack.
    auto sub = std::make_unique<CCsvStream>(value, false, 0);
    sub->m_pDefine = m_pDefine;
    sub->m_bErrorReport = m_bErrorReport;
    sub->GetCellAt(true, depth + 1);
    std::memcpy(m_szCell, sub->m_szCell, std::strlen(sub->m_szCell) + 1);
    // An empty value finishes the nested stream, which must not look like the end of the outer
    // text.
    m_nState = sub->m_nState == CSV_FINISHED ? static_cast<unsigned>(CSV_TEXT) : sub->m_nState;
}

char* CCsvStream::SkipColum(int n) {
    for (int i = 0; i < n; ++i) GetCell(true);
    return m_szCell;
}

// Leaves m_pProg on the line feed, which the next read skips as a blank. m_nCurLine grows by n
// even when the text ends sooner.
bool CCsvStream::NextLine(int n) {
    for (int i = 0; i < n; ++i) {
        char* cr = m_pProg ? std::strchr(m_pProg, '\r') : nullptr;
        if (cr == nullptr) {
            if (m_pProg) m_pProg += std::strlen(m_pProg);
            m_nState = CSV_FINISHED;
            break;
        }
        m_pProg = cr + 1;
    }
    m_nCurLine += n;
    m_nColumn = 0;
    return m_nState != CSV_FINISHED;
}

// Takes the rest of the line raw: commas, quotes, comments and define names stay in the text.
// m_nCurLine and the state are not updated.
char* CCsvStream::GetLastFull() {
    size_t length = 0;
    char* p = m_pProg;
    if (p != nullptr) {
        while (IsBlank(static_cast<unsigned char>(*p)) && *p != '\r') ++p;
        while (*p != '\0' && *p != '\r') {
            // A byte of 0x80 or above leads a two-byte character of the Korean code page.
            const size_t n = (static_cast<unsigned char>(*p) >= 0x80 && p[1] != '\0' && p[1] != '\r') ? 2 : 1;
            if (length + n <= kCellLimit) {
                std::memcpy(m_szCell + length, p, n);
                length += n;
            }
            p += n;
        }
        if (*p == '\r') ++p;
        m_pProg = p;
    }
    m_szCell[length] = '\0';
    m_nColumn = 0;
    TrimRightString(m_szCell);
    return m_szCell;
}

// Counts carriage returns from the start, so the first line is 0 and comment lines are included,
// unlike in m_nCurLine. A given position must point into the buffer.
int CCsvStream::GetLineNum(const void* position) const {
    if (m_pBuf == nullptr) return 0;
    const char* end = static_cast<const char*>(position ? position : m_pProg);
    int lines = 0;
    for (const char* p = m_pBuf; p < end && *p; ++p) lines += *p == '\r';
    return lines;
}

void CCsvStream::ErrorMessage(const char* format, ...) {
    if (!m_bErrorReport) return;
    char message[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(message, sizeof message, format, args);
    va_end(args);
    CLogText::LogMobile(kLogError, "%s(%d) : Error - %s : Token - %.200s : Next - %.80s",
                        m_strFileName.empty() ? "(text)" : m_strFileName.c_str(), GetLineNum(), message, m_szCell,
                        m_pProg ? m_pProg : "");
}

// "0x1F" is read as hexadecimal, and a text starting with '=' gives -1.
int CCsvStream::GetIntWithStr(const char* text) {
    if (text == nullptr || text[0] == '\0') return 0;
    if (std::strlen(text) >= 3 && text[0] == '0' && text[1] == 'x') return GetHexValue(text + 2);
    if (text[0] == '=') return -1;
    return ClampedAtoi(text);
}

long long CCsvStream::GetInt64WithStr(const char* text) {
    if (text == nullptr || text[0] == '\0') return 0;
    // The 32-bit pattern of -1 read as unsigned.
    if (text[0] == '=') return 4294967295LL;
    return _atoi64(text);
}

float CCsvStream::GetFloatWithStr(const char* text) {
    if (text == nullptr || text[0] == '\0') return 0;
    if (text[0] == '=') return -1;
    return static_cast<float>(StrToNumber(text));
}

unsigned long CCsvStream::GetHexWithStr(const char* text) {
    return text == nullptr ? 0 : std::strtoul(text, nullptr, 16);
}

// ---- CCsv --------------------------------------------------------------------------------------

CCsv::CCsv(bool columnCountFirst, int headerLines, int keyRow)
    : m_stream(columnCountFirst, headerLines), m_nKeyRow(keyRow > 0 ? static_cast<unsigned>(keyRow) : 0) {
    // Skipped comment lines would make the rows read in Build fall short of the lines counted by
    // Prepare.
    m_stream.SetComment(false);
}

CCsv::CCsv(char* text, bool columnCountFirst, int headerLines, int keyRow)
    : CCsv(columnCountFirst, headerLines, keyRow) {
    m_stream.SetProg(text);
}

CCsv::~CCsv() {
    Free();
}

void CCsv::Free() {
    if (m_ppCells != nullptr) {
        for (size_t i = 0, n = static_cast<size_t>(m_nRows) * static_cast<size_t>(m_nColumns); i < n; ++i)
            delete[] m_ppCells[i];
        delete[] m_ppCells;
    }
    m_ppCells = nullptr;
    m_nRows = m_nColumns = 0;
    m_mapKey.clear();
    m_stream.Free();
}

bool CCsv::Load(const char* path) {
    if (!m_stream.Load(path, true)) return false;
    return Build();
}

// Reads the text in one pass and checks the rows against the line count. Header names are entered
// only after both checks pass, so a failed build leaves no keys.
bool CCsv::Build() {
    // Load has already prepared the stream; a text given to the constructor has not been.
    if (m_stream.m_nLineSize == 0 && m_stream.GetColumnCount() == 0) m_stream.Prepare(true);
    const int rows = m_stream.m_nLineSize;
    const int columns = m_stream.GetColumnCount();
    // Multiplied in 64 bits, so the product cannot overflow. A refusal comes before the old grid
    // is deleted and leaves it in place.
    if (rows <= 0 || columns <= 0 ||
        static_cast<unsigned long long>(rows) * static_cast<unsigned long long>(columns) > kMaxCells) {
        m_stream.ErrorMessage("table of %d rows and %d columns refused", rows, columns);
        return false;
    }
    if (m_ppCells != nullptr) {
        for (size_t i = 0, n = static_cast<size_t>(m_nRows) * static_cast<size_t>(m_nColumns); i < n; ++i)
            delete[] m_ppCells[i];
        delete[] m_ppCells;
    }
    m_mapKey.clear();
    m_nRows = rows;
    m_nColumns = columns;
    // Zeroed, so cells that a short row does not fill stay null and are read as "".
    m_ppCells = new char*[static_cast<size_t>(rows) * static_cast<size_t>(columns)]();
    auto at = [&](int row, int column) -> char*& {
        return m_ppCells[static_cast<size_t>(row) * static_cast<size_t>(columns) + static_cast<size_t>(column)];
    };

    m_stream.Rewind();
    int row = 0;
    int column = 0;
    int rowsRead = 0;
    for (;;) {
        // Names in the header lines stay as written; later rows get their defines replaced.
        const char* cell = m_stream.GetCell(row >= m_stream.GetBeginLine());
        // Keeps writes inside the grid when the text yields more than was counted; a wrong row
        // total is reported after the loop.
        if (column < columns && row < rows) {
            if (cell[0] == '#' && cell[1] == '#') {
                // Continues the number above; the first row and an empty cell above count as 0.
                const char* above = row > 0 ? at(row - 1, column) : nullptr;
                // The cell above already holds its computed text, so 5, ##, ## becomes 5, 6, 7.
                // The sum is made in 64 bits and stops at INT_MAX.
                const long long next = (above != nullptr ? ClampedAtoi(above) : 0) + 1LL;
                at(row, column) = CopyText(std::to_string(next > INT_MAX ? INT_MAX : next).c_str());
            } else {
                at(row, column) = CopyText(cell);
            }
        }
        if (m_stream.IsFinished()) {
            rowsRead = row + 1;
            break;
        }
        ++column;
        if (m_stream.GetColumn() == 0) {
            ++row;
            column = 0;
        }
    }

    if (rowsRead != m_stream.m_nLineSize) {
        m_stream.ErrorMessage(kRowsVersusLines, rowsRead, m_stream.m_nLineSize);
        return false;
    }
    if (rowsRead != m_stream.m_nCurLine) {
        m_stream.ErrorMessage(kRowsVersusCurrent, rowsRead, m_stream.m_nCurLine);
        return false;
    }
    if (m_nKeyRow < static_cast<unsigned>(rows)) {
        for (int c = 0; c < columns; ++c) {
            const char* key = at(static_cast<int>(m_nKeyRow), c);
            if (key != nullptr && key[0] != '\0') m_mapKey.SetAt(key, c);
        }
    }
    m_stream.Rewind();
    // Only sets the row counter, to the first row after the headers.
    NextLine(m_stream.GetBeginLine());
    return true;
}

// Row 0 is the first line of the text, headers included. The result belongs to the grid and is
// valid until Build replaces it or Free deletes it.
const char* CCsv::GetCellWithLnCol(int row, int column) {
    m_stream.ResetState();
    if (m_ppCells == nullptr || row < 0 || column < 0 || row >= m_nRows || column >= m_nColumns) return "";
    const char* cell =
        m_ppCells[static_cast<size_t>(row) * static_cast<size_t>(m_nColumns) + static_cast<size_t>(column)];
    return cell != nullptr ? cell : "";
}

const char* CCsv::GetCellWithLnKey(int row, const char* key) {
    int column = 0;
    m_mapKey.Lookup(key ? key : "", column);
    return GetCellWithLnCol(row, column);
}

// Moves the row counter, not the text position. With 3 lines and 1 header line it starts at 1; one
// step gives 2 and true, the next 3 and false.
bool CCsv::NextLine(int n) {
    m_stream.m_nCurLine += n;
    return m_stream.m_nCurLine < m_stream.m_nLineSize;
}
