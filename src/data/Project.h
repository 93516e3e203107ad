#pragma once
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class CAr;
struct PropCtrl;

// A level-up box record of configure/propgiftbox.dat (50 bytes in the file:
//   i32 first key, u8 second key, 10 x i32 values, i32 third value, u8 flag).
struct PropLevelUpBox {
    int nFirstKey = 0;
    int nSecondKey = 0;
    int nThirdValue = 0;
    int nFlag = 0;
    int anValue[10] = {};
};

// A gift box record (44 bytes: i32 id, 10 x i32 values).
struct PropGiftBox {
    int nId = 0;
    int anValue[10] = {};
};

// A class and one of its skills, listed by the item file; nothing reads them.
struct CLASSSKILL {
    unsigned char byClass = 0;
    unsigned short wSkill = 0;
};

// The game-data context, the global `prj`. OpenProject registers every data table with the registry
// in a fixed order, loads them all and reads the world file. It also keeps the shared state that has no
// table of its own: the open flag the root layer waits for before it polls the network, sound ids of
// sound file names, the server's time offset and bias, the mantle colours, and lookups of an object's
// type, record and name by its model.
//
// OpenProject runs on the data-loading thread while the main thread keeps drawing; the open flag is
// set first and read by the main thread, so it is atomic.
class CProject {
public:
    static constexpr int kFirstSoundId = 1001;

    CProject();
    ~CProject();
    CProject(const CProject&) = delete;
    CProject& operator=(const CProject&) = delete;

    // Sets the open flag, registers and loads the tables, then forgets the sound names of the open
    // (their ids stay handed out). The name is not read. Returns 1.
    int OpenProject(const char* name);
    void OpenProjectEx();
    // The files the open registers, in registration order.
    static std::vector<std::string> GetTableFileNames();
    bool IsOpen() const { return m_bOpen.load(std::memory_order_acquire); }

    static std::string ReadLangString(CAr& ar);
    // Reads six strings and returns the first.
    static std::string ReadLangString2(CAr& ar);

    // 0 for an empty name; the id the name got during this open; else the next id (from 1001).
    int FileNameToSoundId(const std::string& name);

    // Reads the client texts packaged with the app (configure/propassettext.dat under the asset root);
    // false when there are none.
    bool LoadPropClientText();

    bool LoadPropLevelUpBox();
    PropLevelUpBox* GetPropLevelUpBox(int first, int second);
    PropGiftBox* GetPropGiftBox(int id);
    int GetLevelUpBoxCount() const { return static_cast<int>(m_vecLevelUpBox.size()); }
    int GetGiftBoxCount() const { return static_cast<int>(m_vecGiftBox.size()); }

    int LoadPropMantleColor();
    // 0 for an index outside the colours.
    unsigned GetPropMantleColor(int index) const;
    int GetMantleColorCount() const { return static_cast<int>(m_vecMantleColor.size()); }

    // The object type of a model (sub -1) or of one of its sub-entries, from the model table; 0 for an
    // index outside it.
    int GetObjType(int model, int sub);
    // The price of the first item from `first` to `last` (ascending) that has a record with abilityMin
    // at least `minimum`: scaled by the price factor of `priceType` when the configuration asks for it,
    // truncated toward zero; 0 when no item qualifies.
    int GetItemPrice(int first, int last, int minimum, int priceType);
    // The record of an object by its model's type: 1 control, 4 item, 5 mover; null otherwise.
    PropCtrl* GetProp(int model, int index);
    // The record of a table by its kind: 1 control, 4 item, 5 mover; null otherwise.
    static PropCtrl* GetPropOfKind(int kind, int index);
    // The record's name, "" for another type or a missing record. The first argument is not read.
    const char* GetLangName(int, int model, int index);

    std::string CheckStringEnter(std::string text) { return text; }
    // The full path of an icon, after the platform object rewrote it for the tag
    // (CTargetPlatform::ReplacePathName; this program's platform leaves it as it is).
    std::string MakeReplacePath(const std::string& path, const std::string& tag);
    std::string MakeReplacePathWithDir(const std::string& dir, const std::string& file, const std::string& tag);

    std::vector<CLASSSKILL>& GetClassSkills() { return m_vecClassSkill; }

    // Written by the connection handlers when the server sends its time (main thread only).
    int m_nServerTimeZoneBias = 0;    // minutes
    double m_dServerTimeOffset = 0.0; // seconds: real time minus server time

private:
    std::mutex m_soundMutex;
    std::map<std::string, int> m_mapSoundId;
    int m_nLastSoundId = kFirstSoundId - 1;
    std::vector<std::unique_ptr<PropLevelUpBox>> m_vecLevelUpBox;
    std::vector<std::unique_ptr<PropGiftBox>> m_vecGiftBox;
    std::vector<unsigned> m_vecMantleColor;
    std::vector<CLASSSKILL> m_vecClassSkill;
    std::atomic<bool> m_bOpen{false};
};

extern CProject prj;
