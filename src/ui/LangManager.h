#pragma once
#include <string>

#include "core/STLTypes.h"
#include "platform/core/geometry.h"

// One font of a language: what a label of that font number is made with.
struct tagFONTDATA {
    bool IsBitmapFont() const { return m_bBitmapFont; }

    bool m_bValid = false;      // the font number is defined in the file
    int m_nSize = 0;            // the label's font size
    std::string m_strFile;      // "font/" and the file name, lower-cased
    bool m_bBitmapFont = false; // the path contains ".fnt"
    unsigned m_dwParam = 0;     // kept, not used
    plat::core::Color3B m_clrFont{255, 255, 255};
    plat::core::Color3B m_clrFont2{0, 0, 0};
    int m_nParam = 0; // kept, not used
};

// One language's fonts, by font number.
struct tagLANGDATA {
    static constexpr int kNameSize = 64; // the name and its terminating zero

    // The valid record of font number n, or null.
    const tagFONTDATA* GetFontData(int n) const;

    bool m_bValid = false;
    unsigned m_dwParam = 0;      // kept, not used
    unsigned short m_wParam = 0; // kept, not used
    char m_szName[kNameSize] = {};
    CSTLArray<tagFONTDATA> m_arrFont;
};

// The fonts of the running language (GetLanguage), read from config_ui/lang.dat, which lists the fonts
// of every language: only the current language's entry stays. Every label of the window system takes
// its font file, size and colours from here by the font number of its layout record.
//
// The layout tables build a new table for every data load (ui/UIXmlManager.h): on the loading thread a
// table is built aside and installed with them on the main thread, which alone reads the instance.
class CLangManager {
public:
    // Longest strings of the file: a language name of 64 bytes or more is cut to 63 (at a character
    // boundary); a font file name of 512 bytes or more makes its font entry refused. Both are read whole,
    // so the rest of the file stays in step.
    static constexpr size_t kMaxFileName = 511;

    static CLangManager* GetInstance();
    static void DestroyInstance();
    static void ClearInstance();
    // Installs a table built aside and deletes the one it replaces (main thread).
    static void SetInstance(CLangManager* table);

    CLangManager();
    // A number no other table of this process is given: a table built later may take a freed one's
    // address, never its serial, so whoever kept a lookup tells whether the table was replaced.
    unsigned GetSerial() const { return m_nSerial; }

    // Reads the file (GetFileData, ui/FileData.h: through the engine's file utility when the flag is set,
    // else through the resource packs); false, with the table unchanged, when it cannot be read.
    bool LoadBinary(const std::string& path, bool fromEngineFiles);
    // Reads the table from the file's bytes; bad or short data end the reading with what was read.
    void LoadFromBytes(const unsigned char* data, unsigned size);
    bool Load(const std::string&) { return true; }

    const tagFONTDATA* GetCurrentFontData(int n) const { return m_LangData.GetFontData(n); }
    const tagFONTDATA* GetFontData(int n) const { return m_LangData.GetFontData(n); }
    // The first font whose path is `path`; GetFontData_Fnt only for a bitmap-font path.
    const tagFONTDATA* GetFontData(const std::string& path) const;
    const tagFONTDATA* GetFontData_Fnt(const std::string& path) const;
    // The path of font number n, "" without one.
    std::string GetCurrentFontName(int n) const;
    const tagLANGDATA& GetLangData() const { return m_LangData; }

    static CLangManager* m_pInstance;

    unsigned short m_wCodePage = 949; // kept, not used
    unsigned m_dwReserved = 0;

private:
    tagLANGDATA m_LangData;
    unsigned m_nSerial;
};
