#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

// Writers of the world configuration (configure/world.dat) and of zone files (.zon), in the layouts
// the client reads (src/world/World.h, src/world/Zone2D.h), and the sample world of a few zones.
namespace umbtest {

struct PhasingZoneSpec {
    std::string name = "base";
    std::string subName;
    uint32_t attr = 0;
    std::vector<std::string> layers = {"base"};
    std::string music;
};

struct StaticNodeSpec {
    std::string file = "deco.csb", node = "deco", layer = "base", extra;
    int16_t value = 0, x = 0, y = 0, z = 0;
};

struct ZoneFileSpec {
    uint16_t version = 8;
    std::string description = "sample zone";
    int32_t viewX = 0, viewY = 0;
    int32_t width = 24 * 40, height = 24 * 30;
    std::vector<PhasingZoneSpec> phasing = {PhasingZoneSpec()};
    std::vector<std::pair<std::string, bool>> layers = {{"base", true}};
    std::string bkgrName;
    uint16_t words[4] = {1, 2, 3, 4};
    // Tiles counted in the file; -1: width / 24 x height / 24.
    int64_t tileCount = -1;
    // One bit per tile, row by row, tile 0 in the low bit of the first byte. Empty: not present.
    std::vector<uint8_t> blocked;
    std::vector<uint8_t> cover;
    std::vector<StaticNodeSpec> staticNodes;
};

// The bytes of the tile bit arrays for a zone, with the tiles of `blockedTiles` (column, row) set.
std::vector<uint8_t> TileBits(int columns, int rows, const std::vector<std::pair<int, int>>& blockedTiles);
std::string BuildZoneFile(const ZoneFileSpec& spec);

struct WorldZoneSpec {
    uint16_t id = 0;
    bool dummy = false;
    std::string fileName;
    std::string name; // the same text in all 12 languages
    uint16_t chapter = 0, zoneKind = 0, instanceType = 0;
    uint32_t zoneFlags = 0;
    uint16_t limitLow = 0, limitHigh = 0;
    std::vector<std::pair<uint16_t, uint16_t>> pairs; // (town, revival)
    int triggers = 0;
};

std::string BuildWorldFile(const std::vector<WorldZoneSpec>& zones, uint8_t pairCount = 3);

// A zone's painted ground: tiles of 256 x 256 world units in four layers, written as the index files
// the client reads (src/world/ZoneImageIndex.h), each holding its tiles' images behind the index.
// Layer 0's image of tile (c, r) is a 256 x 256 JPEG of the tile's own colour (TileColor) with a dark
// border and its column and row written in its top-left corner ("c,r"); layers 1 to 3 (the shader
// maps) are 4 x 4 PNGs. With `header` false the base layer is in the older form (no signature, no
// offsets).
struct BackgroundSpec {
    std::string name; // files zone/<name>/<name>_<ext>.dat
    std::string ext = "pkm";
    int columns = 4, rows = 3;
    uint16_t format = 3; // the number the header gives (the images decode by content whatever it says)
    int layers = 4;
    bool header = true;
    // Tiles left out of the files: (column, row).
    std::vector<std::pair<int, int>> missing;
    // The zone's blocked collision cells (24 x 24 pixels, column and row from the zone's top left),
    // painted as a wall on the tiles, so that the ground shows where no one can walk.
    std::vector<std::pair<int, int>> walls;
    // The zone's size in pixels (0: whole tiles): the ground is painted at that size and cut into
    // tiles, so that the last column and row hold only what is left of it.
    int width = 0, height = 0;
};
struct TileRgb {
    uint8_t r, g, b;
};
TileRgb TileColor(int column, int row);
// The 256 x 256 RGB pixels of a tile's base image, rows top first, with the wall cells that fall on it.
std::vector<uint8_t> TilePixels(int column, int row, const std::vector<std::pair<int, int>>& walls = {});
// The index files of a background by resource name (zone/<name>/<name>_<ext><suffix>.dat), and the
// mini-map picture zone/map/<name>.jpg.
std::map<std::string, std::string> BackgroundFiles(const BackgroundSpec& spec);

// The ground of a background as a map picture, one pixel a `scale` x `scale` square of the zone: each
// tile's colour with its dark border, the wall cells grey (the detail map and the minimap draw a zone
// at a twelfth of its size).
std::string GroundMapPicture(const BackgroundSpec& spec, int scale);

// The sample world: its records, the zone files by zone id (zones without a file have none) and the
// zones' backgrounds.
struct SampleWorldData {
    std::vector<WorldZoneSpec> records;
    std::map<uint16_t, ZoneFileSpec> zones;
    std::map<uint16_t, BackgroundSpec> backgrounds;
};
// The sample world's individual instance (type 5), whose HUD shows no phone row.
constexpr uint16_t kSampleHallZone = 875;
// The sample world's punitive-force dungeon (type 21), on the hall's floor.
constexpr uint16_t kSamplePunitiveZone = 980;
// Two dungeons fought to the last monster (instance type 3 both), on small floors of their own: a
// sanctuary (Darkcloud Mountain) and the destroyed dungeon.
constexpr uint16_t kSampleSanctuaryZone = 1055;
constexpr uint16_t kSampleDestroyedDungeonZone = 1222;
// The labyrinths' zones: the Menegroth hall (instance type 24) and the hell garden (25), small floors.
constexpr uint16_t kSampleMenegrothZone = 3432;
constexpr uint16_t kSampleHellgardenZone = 3433;
// The special dungeon's zone (instance type 22) and the virtual training zone (23), small floors.
constexpr uint16_t kSampleSpecialDungeonZone = 3481;
constexpr uint16_t kSampleVirtualDungeonZone = 3482;
constexpr uint16_t kSampleArenaZone = 3600;       // a battle-match instance (type 6)
constexpr uint16_t kSampleBattleFieldZone = 1250; // the small battlefield (instance type 8), a small floor
constexpr uint16_t kSampleBibleWarZone = 3800;    // the bible war's zone (instance type 26), a small floor
// The map window's zones: a base (file "base50") and a field (file "field51", 960 x 720 on a painted
// ground) whose zone files name the minimap pictures "e_base50" and "e_field51".
constexpr uint16_t kSampleMapBaseZone = 50;
constexpr uint16_t kSampleMapFieldZone = 51;
SampleWorldData SampleWorld();
// configure/world.dat and zone/<name>/<name>.zon of a world, by resource name.
std::map<std::string, std::string> WorldFiles(const SampleWorldData& world);
// MD5 of a zone's blocked tile bits, as the client reports it on entering: over ceil(tiles / 8) bytes,
// zero bytes when the file carries none.
std::array<uint8_t, 16> ZoneDigest(const ZoneFileSpec& zone);

} // namespace umbtest

namespace umbtest {

// The zone environment (324) a game server sends (src/net/ZoneEnvironment.h lays out the body).
struct ZoneEnvironmentSpec {
    bool firstJoin = true;
    uint16_t zone = 1, subId = 0;
    std::string phasing = "base";
    uint8_t enterEffect = 0;
    bool phasingStatus = false, quickTransition = false;
    uint16_t x = 120, z = 120;
    uint8_t direction = 8;
    bool startupBlock = false; // a start-up block with entries (n != 0), which the client skips
    uint8_t configFlags = 0;
    std::vector<uint16_t> movers;
    // The auto-play navigation node.
    std::string navZone;
    uint32_t navNode = 0;
    uint16_t navX = 0, navZ = 0;
    uint8_t navZones = 0;
    std::vector<std::pair<uint16_t, uint16_t>> models;
    int32_t battleSide = 0;
};
std::string BuildZoneEnvironment(const ZoneEnvironmentSpec& spec);

} // namespace umbtest
