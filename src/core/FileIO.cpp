#include "core/FileIO.h"

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <new>
#include <string_view>
#include <sys/stat.h>

#include "core/LogText.h"
#include "core/ResourcePath.h"
#include "core/StringLength.h"
#include "core/Utf8.h"

CFileIO::CFileIO() = default;

CFileIO::CFileIO(const char* path, const char* mode) {
    Open(path, mode);
}

CFileIO::~CFileIO() {
    CFileIO::Close();
}

bool CFileIO::Open(const char* path, const char* mode) {
    m_strPath = path ? path : "";
    m_strFileName = FileNameOfPath(m_strPath.c_str());
    if (m_strFileName.empty() || !mode) return false;
    // Names from the data become paths under the root; none of them may climb out of it.
    if (LeavesResourceRoot(m_strPath)) {
        CLogText::LogMobile(plat::core::kWarn,
                            "CFileIO::Open %s: the path leaves the resource root; it is treated as missing",
                            m_strPath.c_str());
        return false;
    }
    m_pFile = std::fopen(m_strPath.c_str(), mode);
    return m_pFile != nullptr;
}

int CFileIO::Close() {
    if (!m_pFile) return 0;
    std::fclose(m_pFile);
    m_pFile = nullptr;
    return 1;
}

int CFileIO::Flush() {
    return m_pFile ? std::fflush(m_pFile) : EOF;
}

long CFileIO::Tell() {
    return m_pFile ? std::ftell(m_pFile) : -1;
}

int CFileIO::Seek(long offset, int whence) {
    if (!m_pFile) return -1;
    int origin = whence == 1 ? SEEK_CUR : whence == 2 ? SEEK_END : SEEK_SET;
    return std::fseek(m_pFile, offset, origin) == 0 ? 0 : -1;
}

int CFileIO::GetLength() {
    if (!m_pFile) return 0;
    std::fseek(m_pFile, 0, SEEK_END);
    long length = std::ftell(m_pFile);
    std::fseek(m_pFile, 0, SEEK_SET);
    // A directory opens like a file, and its end offset is a huge number: no length to read. A length
    // past the int range would come out wrapped.
    struct stat st {};
    if (::fstat(fileno(m_pFile), &st) != 0 || !S_ISREG(st.st_mode)) return 0;
    return length > 0 && length <= INT_MAX ? static_cast<int>(length) : 0;
}

int CFileIO::GetOpenedLength() {
    if (!m_pFile) return 0;
    struct stat st {};
    if (::fstat(fileno(m_pFile), &st) != 0 || !S_ISREG(st.st_mode)) return 0;
    if (st.st_size <= 0 || st.st_size > INT_MAX) return 0;
    std::setvbuf(m_pFile, nullptr, _IONBF, 0);
    return static_cast<int>(st.st_size);
}

int CFileIO::GetC() {
    if (!m_pFile) return -1;
    return static_cast<signed char>(std::getc(m_pFile));
}

unsigned short CFileIO::GetW() {
    if (!m_pFile) return 0xFFFF;
    return static_cast<unsigned short>(std::getwc(m_pFile));
}

int CFileIO::Read(void* buf, unsigned n) {
    if (!m_pFile || n == 0) return 0;
    return static_cast<int>(std::fread(buf, 1, n, m_pFile));
}

char* CFileIO::Read() {
    int length = GetLength();
    if (length <= 0) return nullptr;
    char* buf = new (std::nothrow) char[static_cast<unsigned>(length)];
    if (!buf) return nullptr;
    Seek(0, 0);
    if (Read(buf, static_cast<unsigned>(length)) != length) {
        delete[] buf;
        return nullptr;
    }
    return buf;
}

// Fewer bytes left than the value needs: 0, and the position stays where it was (as in a pack entry),
// so a caller can still read the bytes that are there.
template <class T> T CFileIO::GetValue() {
    if (!m_pFile) return T{};
    const long at = std::ftell(m_pFile);
    T value{};
    if (std::fread(&value, sizeof value, 1, m_pFile) == 1) return value;
    std::clearerr(m_pFile);
    if (at >= 0) std::fseek(m_pFile, at, SEEK_SET);
    return T{};
}

unsigned char CFileIO::GetBool() {
    return GetValue<uint8_t>();
}

unsigned char CFileIO::GetByte() {
    return GetValue<uint8_t>();
}

unsigned short CFileIO::GetWord() {
    return GetValue<uint16_t>();
}

long CFileIO::GetLong() {
    return GetValue<int32_t>();
}

unsigned long CFileIO::GetDWord() {
    return GetValue<uint32_t>();
}

float CFileIO::GetFloat() {
    return GetValue<float>();
}

double CFileIO::GetDouble() {
    return GetValue<double>();
}

int CFileIO::GetInt() {
    return GetValue<int32_t>();
}

short CFileIO::GetShort() {
    return GetValue<int16_t>();
}

char CFileIO::GetChar() {
    return static_cast<char>(GetValue<int8_t>());
}

unsigned CFileIO::GetUnsigned() {
    return GetValue<uint32_t>();
}

unsigned long long CFileIO::GetULongLong() {
    return GetValue<uint64_t>();
}

template <class T> int CFileIO::PutValue(T value) {
    return m_pFile ? static_cast<int>(std::fwrite(&value, sizeof value, 1, m_pFile)) : 0;
}

int CFileIO::PutByte(unsigned char value) {
    return PutValue<uint8_t>(value);
}

int CFileIO::PutWord(unsigned short value) {
    return PutValue<uint16_t>(value);
}

int CFileIO::PutDWord(unsigned long value) {
    return PutValue<uint32_t>(static_cast<uint32_t>(value));
}

int CFileIO::PutULongLong(unsigned long long value) {
    return PutValue<uint64_t>(value);
}

int CFileIO::Write(const void* buf, unsigned n) {
    if (!m_pFile || n == 0) return 0;
    return static_cast<int>(std::fwrite(buf, 1, n, m_pFile));
}

int CFileIO::PutString(const char* text) {
    return m_pFile ? std::fprintf(m_pFile, "%s", text ? text : "") : 0;
}

void CFileIO::WriteStringLength(unsigned len, bool wide) {
    EncodeStringLength(
        len, wide, [this](unsigned char b) { PutByte(b); }, [this](unsigned short w) { PutWord(w); },
        [this](unsigned long d) { PutDWord(d); }, [this](unsigned long long q) { PutULongLong(q); });
}

unsigned long long CFileIO::ReadStringLength(int& width) {
    return DecodeStringLength(
        width, [this] { return GetByte(); }, [this] { return GetWord(); }, [this] { return GetDWord(); },
        [this] { return GetULongLong(); });
}

void CFileIO::WriteString(const char* text) {
    if (!text) text = "";
    size_t n = std::strlen(text);
    WriteStringLength(static_cast<unsigned>(n), false);
    Write(text, static_cast<unsigned>(n));
}

int CFileIO::ReadString(char* buf, int size) {
    int width = 1;
    unsigned long long length = ReadStringLength(width);
    if (size <= 0) return -1;
    buf[0] = '\0';
    if (length >= static_cast<unsigned long long>(size)) return -1;
    int got = Read(buf, static_cast<unsigned>(length));
    buf[got > 0 ? got : 0] = '\0';
    return static_cast<unsigned long long>(got) == length ? static_cast<int>(length) : -1;
}

std::string CFileIO::GetString() {
    int width = 1;
    unsigned long long length = ReadStringLength(width);
    if (width != 1) return {};
    // The length is the file's claim: read it in pieces, so a corrupt prefix costs no more memory than the
    // bytes that are really there.
    std::string bytes;
    char chunk[4096];
    while (bytes.size() < length) {
        unsigned long long want = length - bytes.size();
        unsigned n = want < sizeof chunk ? static_cast<unsigned>(want) : static_cast<unsigned>(sizeof chunk);
        int got = Read(chunk, n);
        if (got <= 0) return {};
        bytes.append(chunk, static_cast<size_t>(got));
    }
    std::string out;
    FixIlligalUTF8(bytes.c_str(), out);
    return out;
}

namespace {

// Where SplitPath's parts begin: the directory (after a drive), the name and the extension.
struct PathSplit {
    size_t start, nameAt, extAt;
};

PathSplit SplitAt(std::string_view text) {
    size_t start = 0;
    if (text.size() >= 2 && text[1] == ':') start = 2;
    size_t end = text.find(':', start);
    if (end == std::string_view::npos) end = text.size();

    size_t extAt = end;
    for (size_t i = end; i > start; --i) {
        char c = text[i - 1];
        if (c == '/') break;
        if (c == '.') {
            extAt = i - 1;
            break;
        }
    }
    size_t slash = text.rfind('/', extAt == 0 ? 0 : extAt - 1);
    size_t nameAt = (slash == std::string_view::npos || slash < start) ? start : slash + 1;
    if (extAt == start) nameAt = start;
    return {start, nameAt, extAt};
}

} // namespace

void SplitPath(const char* path, std::string* drive, std::string* dir, std::string* name, std::string* ext) {
    const std::string_view text = path ? path : "";
    const PathSplit at = SplitAt(text);
    if (drive) *drive = text.substr(0, at.start);
    if (dir) *dir = text.substr(at.start, at.nameAt - at.start);
    if (name) *name = text.substr(at.nameAt, at.extAt - at.nameAt);
    if (ext) *ext = text.substr(at.extAt);
}

std::string FileNameOfPath(const char* path) {
    const std::string_view text = path ? path : "";
    return std::string(text.substr(SplitAt(text).nameAt));
}

void _splitpath(const char* path, char* drive, char* dir, char* name, char* ext) {
    std::string parts[4];
    SplitPath(path, &parts[0], &parts[1], &parts[2], &parts[3]);
    char* outs[4] = {drive, dir, name, ext};
    for (int i = 0; i < 4; ++i)
        if (outs[i]) std::memcpy(outs[i], parts[i].c_str(), parts[i].size() + 1);
}
