#pragma once
#include <map>
#include <string>

#include "core/STLTypes.h"

// A table of named values read from header files: every "#define NAME value" line and every entry of an
// "enum { ... };" block. The scanner and the CSV reader replace names in data texts through it. The table
// also answers searches by name prefix ("head": the name up to and including its first '_') and by
// value, finds free numbers for new names, and writes headers back, either fresh and sorted or as an
// update of an existing header that keeps its layout.
class CDefine {
public:
    using AddExternScript = void (*)(const char* name, const char* value);
    // Column at which SaveAuto and SaveMaintenance start a value: "#define NAME" is padded to this length.
    static constexpr size_t kValueColumn = 65;

    explicit CDefine(CDefine* source = nullptr);
    ~CDefine();
    CDefine(const CDefine&) = delete;
    CDefine& operator=(const CDefine&) = delete;

    void Free();
    void Clone(CDefine* source);
    void CloneWithHead(const char* head, CDefine* source);

    // Reads a header; false when it does not open or holds a '{' outside an enum (what was read stays).
    // A name defined twice keeps its last value and is logged. callBack passes each #define to the
    // extern-script callback.
    bool Load(const char* path, bool callBack = false);
    bool Save(const char* path, bool maintenance);
    bool SaveAuto(const char* path);
    bool SaveMaintenance(const char* path);

    bool LookupDefine(const char* name, char*& value);
    bool FindDefine(const char* name) const;
    const char* GetDefineStr(const char* name) const;
    bool AddDefine(const char* name, int value);
    bool AddDefine(const char* name, const char* value);
    bool UpdateDefine(const char* name, int value);
    bool UpdateDefine(const char* name, const char* value);
    bool RemoveDefine(const char* name);

    // A number text is its own value, anything else must be a name of the table.
    bool GetDefineNum(const char* text, int* out, char* unused = nullptr, int unusedSize = 0) const;
    double GetNumber(const char* text, char* unused = nullptr, int unusedSize = 0) const;
    // The OR of the values of the '|'-separated parts ("FLAG_A|4").
    unsigned GetNumberWithOr(const char* text) const;

    bool FindDefineHead(const char* head) const;
    bool FindDefineHead(const char* head, int value) const;
    bool FindDefineHead(const char* head, const char* value) const;
    std::string GetFindHeadStr(const char* head, int value) const;
    void GetFindHeadStrOut(const char* head, int value, char* out, int unusedSize) const;
    void GetFindHeadToArray(const char* head, CSTLArray<std::string>* names) const;
    void GetAllDefineHeadToArray(CSTLArray<std::string>* heads) const;
    bool GetWithValue(const char* value, CSTLArray<std::string>* names) const;
    bool GetWithValue(int value, CSTLArray<std::string>* names) const;
    // The first integer from start up that no name of the head holds.
    int NewDefineId(int start, const char* head) const;

    void AddAllDefineToExternScript() const;
    static void SetCallBackAddExternScript(AddExternScript callBack);
    // The head of a name; valid until the next call on the same thread.
    static const char* GetDefineHead(const char* name);

    int GetCount() const { return static_cast<int>(m_mapDefine.size()); }

private:
    bool ReadEnum(class CScanner& scanner, const char* path);
    void Replace(const char* name, const char* value, const char* logFormat, const char* path);

    // Looked up by the scanner for every name it reads: found by a view, without a copy of the name.
    std::map<std::string, std::string, std::less<>> m_mapDefine;
};

// The process-wide table: empty at start, consulted after a reader's own table.
extern CDefine g_define;

// "#define NAME" padded to the value column (one blank at least), the value and a line feed.
std::string MakeDefineLine(const std::string& name, const std::string& value);
