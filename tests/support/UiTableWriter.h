#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// Writers of the window layout tables under config_ui/ (guiform.dat, guiinit.dat, guitext.dat,
// guitextureinfo.csv) and of the font table lang.dat, for tests, benchmarks, fuzz seeds and the sample
// folder. The binary files are written with the archive (CAr) in the layouts that ui/UIXmlManager.cpp
// and controls/LangManager.cpp lay out.
namespace umbtest {

struct UiControl {
    int16_t id = 0;
    std::string text;
    std::string toolTip;
    bool defaultToolTip = false;
    int16_t font = 1;
    uint32_t textColour = 0xFFFFFFFF; // 0xAARRGGBB
    uint32_t outlineColour = 0xFF000000;
    int16_t fontSize = 12;
    bool bold = false, outline = false, italic = false, underline = false, strike = false;
    int16_t kind = 7;
    std::string image = "butt_default1_00.png";
    uint8_t imageStyle = 5, imageIndex = 0;
    int16_t left = 0, top = 0, right = 100, bottom = 40;
    uint32_t style = 0;
    bool visible = true, group = false, disabled = false, flag3 = false;
    uint8_t alignH = 1, alignV = 1, extra = 0;
    int16_t margin[4] = {0, 0, 0, 0};
    bool touchGrowBlock = false;
    float touchGrow[4] = {0, 0, 0, 0};
    uint16_t lineSpacing = 100; // percent
    bool badgeBlock = false;
    std::string badgeImage;
    int16_t badgeMax = 0, badgeType = 0;
    float badgeRatio[2] = {0.8f, 0.2f};
    bool effectBlock = false;
    std::string effect;
    uint8_t effectType = 0;
    int32_t effectParam = 0;
    int16_t effectParam2 = 0;
    uint8_t effectOpacity = 255;
    float effectAnchor[2] = {0.5f, 0.5f}, effectScale[2] = {1, 1};
    bool effectFlag = true, effectPlay = true, effectLoop = false;
};

struct UiWindow {
    int16_t id = 0;
    std::string text;
    int16_t font = 1;
    uint32_t textColour = 0xFFFFFFFF;
    std::string image = "frame_basic3.png";
    uint8_t imageStyle = 2, imageIndex = 0;
    int16_t width = 400, height = 300;
    uint32_t style = 0;
    uint8_t alignH = 0, alignV = 1;
    int16_t fontSize = 12;
    bool bold = false, outline = false, italic = false, underline = false, strike = false;
    int16_t margin[4] = {0, 0, 0, 0};
    std::vector<UiControl> controls;
};
// A window of that size with those controls and that background image (none by default).
UiWindow Window(int16_t id, int16_t width, int16_t height, std::vector<UiControl> controls = {},
                std::string image = "");

struct UiFormFile {
    uint16_t toolTipFrame = 0;
    std::string gap; // bytes between the header and the window list
    std::vector<UiWindow> windows;
};
std::string BuildGuiForm(const UiFormFile& file);

struct UiInitEntry {
    int16_t index = 0;
    int16_t paramA = 0, paramB = 0, paramD = 0, paramE = 0, paramF = 0;
    std::string name;
    uint32_t paramC = 0;
    uint32_t colours[7] = {};
    int16_t x = 0, y = 0;
    int16_t rect[4] = {0, 0, 0, 0};
};

struct UiInitFile {
    std::vector<std::string> textures; // up to 18; the rest are written empty
    int16_t tableSize = 0;
    std::vector<UiInitEntry> entries;
};
std::string BuildGuiInit(const UiInitFile& file);

// Rows of one string per column; column 0 is the key.
std::string BuildGuiText(uint8_t columns, const std::vector<std::vector<std::string>>& rows);

struct UiInset {
    std::string name;
    int left = 0, top = 0, right = 0, bottom = 0;
};
std::string BuildTextureInfoCsv(const std::vector<UiInset>& rows);

struct LangFont {
    int16_t number = 0;
    std::string file;
    int16_t size = 20;
    uint32_t value = 0;
    uint32_t colour = 0xFFFFFF, colour2 = 0;
    int16_t param = 0;
};

struct LangEntry {
    int16_t code = 0;
    std::string name;
    uint32_t value1 = 0, value2 = 0;
    int16_t slots = 0;
    std::vector<LangFont> fonts;
};
std::string BuildLangDat(const std::vector<LangEntry>& languages);

// A generated set of all five files (names relative to the resource root), for benchmarks and the
// sample folder: `windows` windows of `controls` controls (frame ids from 1000, the intro's 37 first),
// `insets` nine-slice rows and `texts` text rows of 12 languages, and the fonts of languages 0 and 1.
// `more` windows follow the generated ones as they are; one of a generated window's id takes its place.
struct UiTableSize {
    int windows = 3;
    int controls = 4;
    int insets = 4;
    int texts = 4;
    int fonts = 5; // fonts 0 to fonts - 1: 4 is the number font, those past it field-label fonts of 16
    std::vector<int16_t> moreFonts = {}; // further ids past those, each a font of 16 too
    std::vector<UiWindow> more = {};
};
std::map<std::string, std::string> BuildUiTables(const UiTableSize& size);

} // namespace umbtest
