#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/IdMap.h"
#include "core/TextArena.h"
#include "core/ViewMap.h"
#include "data/PropBase.h"

// Key -> text tables: the client texts (the key is the source text written in the program) and the
// quest-teller texts (names the server sends as keys). File layout (propclienttext.dat,
// questtellertext.dat and the packaged propassettext.dat):
//   u32 id-table size (not used)
//   u32 record count
//   per record: string key, 12 strings text (a text column group)
// A later record or a later load replaces the text of a key; a load never empties the map, so keys
// only the packaged file has keep their packaged text.
//
// The client texts are read twice: at launch on the main thread, and again on the data-loading thread
// while the main thread keeps looking texts up. A load builds its new map aside and swaps it in under a
// lock; a lookup takes the current map under the same lock and reads it without one. A file that ends
// early adds the records before the cut (the cut one with an empty text).
class CBaseClientText : public CPropBase {
public:
    // The texts by key: views of the bytes of the loads that kept them (each load copies what it keeps
    // into an arena of its own, so a record costs no allocation), shared by the snapshots that see them.
    struct TextMap {
        CViewMap<std::string_view> texts;
        std::vector<std::shared_ptr<const CTextArena>> bytes;
    };

    struct PropClientText {
        std::string strKey;
        std::string strText;
    };

    using CPropBase::Load;
    void Load(CAr& ar) override;
    void LoadAssetText(CAr& ar);
    // Keeps the texts: see above.
    void Clear() override {}
    void ClearClientText();
    int GetRecordCount() const override;

    // The text of the key; the key itself when the key is missing or its text is empty.
    std::string GetClientText(const std::string& key) const;
    std::string GetClientText(const char* key) const;
    std::string GetClientTextByUTF8(const std::string& key) const;
    // True and the text when the key has a non-empty text.
    bool FindClientText(const char* key, std::string& text) const;

private:
    std::shared_ptr<const TextMap> Snapshot() const;

    mutable std::mutex m_mutex;
    std::shared_ptr<const TextMap> m_pTexts = std::make_shared<TextMap>();
};

class CPropClientText : public CBaseClientText {
    DECLARE_PROP_INSTANCE(CPropClientText)
};
DECLARE_PROP_GLOBAL(CPropClientText)

class CQuesttellerText : public CBaseClientText {
    DECLARE_PROP_INSTANCE(CQuesttellerText)
};
DECLARE_PROP_GLOBAL(CQuesttellerText)

// A text the server sends by id.
struct PropText {
    int nId = 0;
    unsigned dwColor = 0; // 0xAARRGGBB
    bool bBroadCast = false;
    std::string strText;
};

// configure/text.dat:
//   u32 id-table size (not used)
//   u32 record count
//   per record: i32 id, u32 colour, 12 bools broadcast flag (column 0's flag, replaced by the
//               configured column's), 12 strings text
// A later record with the same id replaces the earlier one.
class CPropText : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropText)
public:
    using CPropBase::Load;
    void Load(CAr& ar) override;
    void Clear() override;
    int GetRecordCount() const override { return static_cast<int>(m_vecText.size()); }

    // Null for an id below 1 and for an id without a record.
    PropText* GetPropText(int id);
    // "No Text" when GetPropText gives null.
    std::string GetText(int id);
    bool IsCanBroadCast(int id);

private:
    std::vector<PropText> m_vecText;
    CIdMap<size_t> m_mapById; // ids from 1 up (no lookup is made below)
};
DECLARE_PROP_GLOBAL(CPropText)

// configure/propscripttext.dat: four sections, each
//   u32 record count, u16 not used, then the records:
//   option names:        i32 option id, i32 race (0 every race), 12 strings name
//   grade names:         i32 grade, 12 strings name
//   item sub-kind names: i32 sub-kind, 12 strings name
//   class data:          i32 class, string select skeleton pattern, string interface skeleton pattern,
//                        12 strings name
// Searches take the first match in file order.
class CPropScriptText : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropScriptText)
public:
    struct OptionName {
        int nOption = 0;
        int nRace = 0;
        std::string strName;
    };
    struct GradeName {
        int nGrade = 0;
        std::string strName;
    };
    struct ItemKind2Name {
        int nKind2 = 0;
        std::string strName;
    };
    struct ClassData {
        int nClass = 0;
        std::string strSelectSpine;
        std::string strUiSpine;
        std::string strName;
    };

    using CPropBase::Load;
    void Init() override {}
    void Load(CAr& ar) override;
    void Clear() override;
    int GetRecordCount() const override;

    // "NONE" for option 0; the first record of the option whose race is 0 or `race`; else the client
    // text of "no such option".
    std::string GetOptionName(int option, int race);
    std::string GetGradeName(int grade);
    std::string GetItemKind2Name(int kind2);
    std::string GetPropClassName(int cls);
    // The class's skeleton pattern formatted with number - 1; "" without a record.
    std::string GetClassSpineSelect(int cls, int number);
    std::string GetClassSpineUi(int cls, int number);

private:
    const ClassData* FindClass(int cls) const;

    std::vector<OptionName> m_vecOptionName;
    std::vector<GradeName> m_vecGradeName;
    std::vector<ItemKind2Name> m_vecItemKind2Name;
    std::vector<ClassData> m_vecClassData;
};
DECLARE_PROP_GLOBAL(CPropScriptText)
