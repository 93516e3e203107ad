#pragma once
#include <cstdio>
#include <string>

// A stdio file with the archive's typed little-endian reads and writes and its length-prefixed strings.
// CResFile derives from it and serves the virtual reads from a resource pack, so the string operations
// below go through the virtual typed reads.
class CFileIO {
public:
    CFileIO();
    CFileIO(const char* path, const char* mode);
    virtual ~CFileIO();
    CFileIO(const CFileIO&) = delete;
    CFileIO& operator=(const CFileIO&) = delete;

    // Stores the path and its name + extension; fails without touching the file system when the name is
    // empty (a path ending in "/"). An open object opens a second stream over the first: close first.
    virtual bool Open(const char* path, const char* mode);
    // 1 when a stream was closed, else 0.
    virtual int Close();
    virtual int Flush();
    virtual long Tell();
    // 0 on success, -1 on failure; whence 0 set, 1 current, 2 end.
    virtual int Seek(long offset, int whence);
    // The file's length; leaves the position at the start, whatever it was.
    virtual int GetLength();
    // GetLength for a stream just opened for reading, before any other call on it: the length from one
    // status call, and the stream's buffer dropped, so that a Read of the whole file goes straight to
    // it in one call. 0 where GetLength gives 0 (empty, not a regular file, past the int range).
    virtual int GetOpenedLength();
    // A byte as a signed char: 0xFF and the end of the file both give -1.
    virtual int GetC();
    virtual unsigned short GetW();
    virtual int Read(void* buf, unsigned n);
    // The whole file in a new[] buffer the caller deletes; null when empty, unreadable or out of memory.
    virtual char* Read();
    // Typed reads at the position. With fewer bytes left than the value needs they give 0 and the
    // position does not move.
    virtual unsigned char GetBool();
    virtual unsigned char GetByte();
    virtual unsigned short GetWord();
    virtual long GetLong();
    virtual unsigned long GetDWord();
    virtual float GetFloat();
    virtual double GetDouble();
    virtual int GetInt();
    virtual short GetShort();
    virtual char GetChar();
    virtual unsigned GetUnsigned();
    virtual unsigned long long GetULongLong();

    // Typed writes; each returns the stdio item count (1 on success). PutDWord writes 4 bytes.
    int PutByte(unsigned char value);
    int PutWord(unsigned short value);
    int PutDWord(unsigned long value);
    int PutULongLong(unsigned long long value);
    int Write(const void* buf, unsigned n);
    // The text alone: no prefix, no terminator.
    int PutString(const char* text);

    void WriteStringLength(unsigned len, bool wide);
    unsigned long long ReadStringLength(int& width);
    void WriteString(const char* text);
    // Reads a prefixed string into buf (size bytes) and returns its length. A length that does not fit
    // (length >= size) reads nothing after the prefix, leaves buf empty and returns -1.
    int ReadString(char* buf, int size);
    // A narrow string with 4-byte-or-longer UTF-8 sequences dropped; a wide one gives "" and its characters
    // stay unread. A length past the end of the file gives "".
    std::string GetString();

    const char* GetFilePath() const { return m_strPath.c_str(); }
    const char* GetFileName() const { return m_strFileName.c_str(); }

protected:
    FILE* m_pFile = nullptr;
    std::string m_strPath;
    std::string m_strFileName; // name and extension of m_strPath ("guiform.dat")

private:
    template <class T> T GetValue();
    template <class T> int PutValue(T value);
};

// Splits a path into drive ("C:"), directory (up to and including the last "/"), name and extension (from
// the last "." of the last component). Only "/" separates directories. Any output may be null; each
// output needs at most strlen(path) + 1 bytes.
void _splitpath(const char* path, char* drive, char* dir, char* name, char* ext);
// The same split into strings.
void SplitPath(const char* path, std::string* drive, std::string* dir, std::string* name, std::string* ext);
// The name and extension of SplitPath in one string ("guiform.dat").
std::string FileNameOfPath(const char* path);
