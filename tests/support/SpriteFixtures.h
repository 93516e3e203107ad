#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Writers of the sprite-side files for tests, benchmarks and the sample folder: sprite packs (".bin",
// every version), sheet PNGs, the 8 x 8 placeholder, zone tile-image data files and the start-up
// sprite list. Little-endian; strings carry the archive's one-byte length prefix (names stay short).
namespace umbtest {

struct SprRegionSpec {
    bool rotated = false;
    int32_t width = 16;
    int32_t height = 16;
    int32_t x = 0;
    int32_t y = 0;
    uint8_t regionByte = 0;
};

struct SprFrameSpec {
    uint8_t reference = 255; // 255: own region; else the frame whose region is shared
    std::string name = "f";
    int16_t centerX = 8;
    int16_t centerY = 8;
    int16_t posX = 0, posY = 0, posZ = 0;
    int16_t left = 0, top = 0, right = 0, bottom = 0;
    int16_t height = 0;
    uint8_t blend = 0;
    uint8_t reserved = 0;
    uint8_t earthquake = 0;
    uint8_t flags = 0;     // CSprite's in-memory bits: 1 action, 2 collision, 4 loop start, 8 flip,
                           // 16 skew shadow, 32 flag 5
    bool hasRegion = true; // written as the has-region flag
    SprRegionSpec region;
};

struct SprSectionSpec {
    std::string name = "s";
    uint16_t frameCount = 0;
    uint16_t firstFrame = 0;
    uint8_t playMode = 0;
};

struct SprPackSpec {
    uint8_t version = 4; // written as is (values above 4 read as 0)
    uint8_t blend = 1;
    uint8_t frameRate = 12;
    uint8_t packA = 1, packB = 0, autoPlay = 1;
    std::vector<SprSectionSpec> sections; // empty: a section count byte of 0
    std::vector<SprFrameSpec> frames;
    std::string image;      // the encoded sheet
    uint8_t formatByte = 0; // version 4 on
};

// Where the fields of a built pack lie.
struct SprPackLayout {
    std::string bytes;
    size_t frameCountAt = 0; // the i16 frame count
    size_t imageBlockAt = 0; // the u32 image length
    size_t imageAt = 0;      // first byte of the encoded image
};

SprPackLayout BuildSprPackLayout(const SprPackSpec& spec);
std::string BuildSprPack(const SprPackSpec& spec);

// `frames` frames in `sections` even sections, each frame its own 16 x 16 region of a sheet of
// sheetSide x sheetSide pixels (regions wrap over the sheet), in the given version.
SprPackSpec GridSprPack(int frames, int sections, int sheetSide, uint8_t version = 4);

// A RGBA8888 PNG whose pixel (x, y) is (x, y, x ^ y, 255 - x) modulo 256.
std::string SheetPng(int width, int height);
std::vector<uint8_t> SheetPixels(int width, int height);
// The 8 x 8 placeholder, written to <root>/updater/empty.png.
std::string PlaceholderPng();
void WritePlaceholder(const std::string& root);

// Zone tile images: for each layer 0 to 3, the data file <stem><suffix>.dat holding the images of
// the tiles given, one after another behind a few leading bytes (so no image sits at offset 0).
struct ZoneTileImage {
    int layer = 0;
    int index = 0;
    std::string bytes;
};
struct ZoneTilePlace {
    int layer = 0;
    int index = 0;
    uint32_t offset = 0;
    uint32_t size = 0;
};
std::vector<ZoneTilePlace> WriteZoneTileFiles(const std::string& stem, const std::vector<ZoneTileImage>& images);

// "configure/startupsprite.dat".
struct StartUpFileSpec {
    int32_t id = 0;
    std::string file;
    bool reload = false;
    int32_t zone = 0;
    bool byThread = false;
    int32_t lowReload = 0;
    bool lowByThread = false;
};
struct StartUpObjSpec {
    int32_t id = 0, modelType = 0, modelIndex = 0;
    bool reload = false;
    int32_t zone = 0;
    bool byThread = false;
    int32_t lowReload = 0;
    bool lowByThread = false;
};
struct ControlEffectSpec {
    int32_t id = 0, value = 0;
    bool enabled = false, lowEnabled = false;
};
struct StartUpSpriteSpec {
    std::vector<StartUpFileSpec> sprites, uiSprites;
    std::vector<StartUpObjSpec> objects;
    std::vector<StartUpFileSpec> textures;
    std::vector<ControlEffectSpec> effects;
};
std::string BuildStartUpSprite(const StartUpSpriteSpec& spec);

} // namespace umbtest
