#pragma once
#include <string>
#include <vector>

class CAr;

// A file to preload: a sprite pack, a UI sprite pack or a texture.
struct StartUpFile {
    unsigned int id = 0;
    std::string file; // relative path
    bool reload = false;
    int zone = 0; // 0: every zone; 1 and more: only when that zone is loaded
    bool byThread = false;

    // A record bound to one zone is reloaded with it whatever its flag says.
    bool IsReload() const { return zone != 0 || reload; }
};

// A model to preload, by its catalogue type and index.
struct StartUpObj {
    unsigned int id = 0;
    unsigned int modelType = 0;
    unsigned int modelIndex = 0;
    bool reload = false;
    int zone = 0;
    bool byThread = false;

    bool IsReload() const { return zone != 0 || reload; }
};

struct ControlEffect {
    unsigned int id = 0;
    unsigned int value = 0; // kept, not consulted
    bool enabled = false;
};

// The graphics the client preloads around zone loads, from "configure/startupsprite.dat". The zone
// loader treats record 0 of every list as a placeholder and starts at record 1.
//
// File (little-endian, strings length-prefixed): five sections, each a u32 not read, a u32 record count
// and the records:
//   1 sprite files, 2 UI sprite files, 4 texture files:
//     i32 id | string file | bool reload | i32 zone | bool by thread | i32 low-device reload (nonzero:
//     true) | bool low-device by thread
//   3 objects:
//     i32 id | i32 model type | i32 model index | bool reload | i32 zone | bool by thread |
//     i32 low-device reload | bool low-device by thread
//   5 control effects:
//     i32 id | i32 value | bool enabled | bool low-device enabled
// On a low-end device (CConfig::IsLowDevice at read time) each record's low-device values replace the
// normal ones. A count larger than what the file holds stops at the file's end (logged), so a short
// or corrupt count never makes records out of nothing.
class CStartUpSprite {
public:
    static CStartUpSprite* GetInstance();
    static void DestroyInstance();
    static void ClearInstance();

    // Appends the file's records to the lists; false when the file does not open.
    bool Load(const char* path);
    // The same over bytes already read.
    void Read(CAr& ar);
    // Empties the five lists.
    void Clear();

    // Record i's enabled flag; true for i <= 0 and beyond the list.
    bool IsEnableEffect(int i) const;

    std::vector<StartUpFile> m_vSprite;
    std::vector<StartUpFile> m_vUISprite;
    std::vector<StartUpObj> m_vObj;
    std::vector<StartUpFile> m_vTexture;
    std::vector<ControlEffect> m_vControlEffect;

    static CStartUpSprite* m_pInstance;

private:
    CStartUpSprite() = default;
    ~CStartUpSprite() = default;
};
