/*
 * Builds, in memory, the binary files and one message body that tests feed to the client: a world
 * list, zone files, tiled ground images and a zone environment. A spec struct goes in and its
 * fields are written one after another, through CAr or Put, so the order of the writes is the
 * format itself. SampleWorld fills the specs and joins them by zone id; WorldFiles then turns them
 * into a map from resource name to bytes. Ground images all take their colours from TileColor, so
 * tiles, mini-map and map picture agree. BackgroundFiles keeps a cache for the life of the
 * process; the other functions hold no state between calls.
 */
#include "support/WorldFileWriter.h"

#include <algorithm>
#include <cstring>

#include "core/Ar.h"
#include "platform/crypto/md5.h"
#include "support/ImageFixtures.h"
#include "support/SkeletonFixtures.h"
#include "support/SpriteFixtures.h"

namespace umbtest {
namespace {

// The length is passed to the string explicitly because the archive holds binary data, and a zero
// byte would otherwise end the copy early.
std::string Bytes(CAr& ar) {
    int length = 0;
    unsigned char* buffer = ar.GetBuffer(&length);
    return std::string(reinterpret_cast<char*>(buffer), static_cast<size_t>(length));
}

// BuildZoneFile and ZoneDigest both size their bit data from this count, so the two stay in step.
// A negative tileCount means derive it, while 0 is taken as a real count. Each division drops a
// partial cell: 4096 x 2560 gives 170 x 106 = 18020 tiles.
int64_t TileCount(const ZoneFileSpec& spec) {
    return spec.tileCount >= 0 ? spec.tileCount : static_cast<int64_t>(spec.width / 24) * (spec.height / 24);
}

// Digits 0-9 and a comma in a 3 x 5 font, one row of three bits a line, top first.
constexpr uint8_t kGlyphs[11][5] = {{7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7},
                                    {5, 5, 7, 1, 1}, {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1},
                                    {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7}, {0, 0, 0, 2, 4}};
constexpr int kTileSide = 256;

// Writes the low byte first, whatever the host's byte order: Put(out, 1, 2) appends 01 00. Bits
// above the requested bytes are dropped, and bytes must not exceed 4, the width of the value.
void Put(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

} // namespace

// A pure function of the position, so separate painters get the same colour without sharing data.
// For non-negative input red and green stay in 40 to 239 and blue in 90 to 229, which leaves room
// for a visibly darker border at a third of each. Tile (1, 0) gives 77, 40, 119.
TileRgb TileColor(int column, int row) {
    return {static_cast<uint8_t>(40 + (column * 37) % 200), static_cast<uint8_t>(40 + (row * 53) % 200),
            static_cast<uint8_t>(90 + ((column + row) * 29) % 140)};
}

// Paints in three passes, each over the last: colour and border, then walls, then the label. The
// order keeps the label readable on a walled tile and lets a wall cover the border. Column and row
// must not be negative, since the label's font has no minus sign.
std::vector<uint8_t> TilePixels(int column, int row, const std::vector<std::pair<int, int>>& walls) {
    const TileRgb color = TileColor(column, row);
    const uint8_t inner[3] = {color.r, color.g, color.b};
    const uint8_t edge[3] = {static_cast<uint8_t>(color.r / 3), static_cast<uint8_t>(color.g / 3),
                             static_cast<uint8_t>(color.b / 3)};
    constexpr size_t kRow = kTileSide * 3;
    // A border row and an inner row with its border ends; the image is made of copies of the two.
    uint8_t border[kRow], middle[kRow];
    for (int x = 0; x < kTileSide; ++x) {
        std::memcpy(border + x * 3, edge, 3);
        std::memcpy(middle + x * 3, x < 3 || x >= kTileSide - 3 ? edge : inner, 3);
    }
    std::vector<uint8_t> pixels(kRow * kTileSide);
    for (int y = 0; y < kTileSide; ++y)
        std::memcpy(pixels.data() + static_cast<size_t>(y) * kRow, y < 3 || y >= kTileSide - 3 ? border : middle, kRow);
    // The wall: a grey stone block with a darker rim on each blocked cell of this tile.
    constexpr int kCell = 24;
    // Wall cells are counted from the zone's corner, so the tile's own origin is subtracted to get
    // local pixels. As 256 is not a multiple of 24, one cell can fall on two tiles: cell column 10
    // spans 240 to 263, of which tile 0 paints 240 to 255 and tile 1 its first 8 pixels.
    for (const auto& [cellColumn, cellRow] : walls)
        for (int y = cellRow * kCell - row * kTileSide; y < (cellRow + 1) * kCell - row * kTileSide; ++y)
            for (int x = cellColumn * kCell - column * kTileSide; x < (cellColumn + 1) * kCell - column * kTileSide;
                 ++x) {
                // Callers pass the whole zone's walls, so this test both clips the cells that
                // straddle an edge and discards those that lie on other tiles.
                if (x < 0 || y < 0 || x >= kTileSide || y >= kTileSide) continue;
                // The origin is added back so that the rim follows the cell and not the tile: x 0
                // of tile 1 is zone x 256, which is 16 into its cell and not a rim. Only x is
                // tested, so the rim runs down the left and right sides, and cells stacked in a
                // column read as one strip.
                const int cx = (x + column * kTileSide) % kCell;
                const uint8_t shade = cx < 2 || cx >= kCell - 2 ? 70 : 130;
                std::memset(pixels.data() + static_cast<size_t>(y) * kRow + static_cast<size_t>(x) * 3, shade, 3);
            }
    // "c,r" in white, 8 pixels a font pixel, from (16, 16).
    const std::string text = std::to_string(column) + "," + std::to_string(row);
    constexpr int kScale = 8;
    uint8_t white[kScale * 3];
    std::memset(white, 255, sizeof white);
    for (size_t i = 0; i < text.size(); ++i) {
        const int glyph = text[i] == ',' ? 10 : text[i] - '0';
        // A character takes 4 font pixels, 3 for the glyph and 1 for the gap, which is 32 image
        // pixels; the third character starts at 16 + 64 = 80.
        const int left = 16 + static_cast<int>(i) * 4 * kScale;
        for (int gy = 0; gy < 5; ++gy)
            for (int gx = 0; gx < 3; ++gx) {
                const int x = left + gx * kScale;
                // Bit 4 is the leftmost font pixel, so a row value of 6 lights the first two. A
                // block that would pass the right edge is left out whole, because the copy below
                // writes 24 bytes at once and would run on into the next image row.
                if (!(kGlyphs[glyph][gy] & (4 >> gx)) || x + kScale > kTileSide) continue;
                for (int dy = 0; dy < kScale; ++dy)
                    std::memcpy(pixels.data() + static_cast<size_t>(16 + gy * kScale + dy) * kRow + x * 3, white,
                                sizeof white);
            }
    }
    return pixels;
}

// Samples one point a pixel instead of shrinking painted tiles, so no tile image is needed and the
// labels and wall rims do not appear. Scale must be positive. The field zone of 3120 x 1440 at
// scale 12 becomes 260 x 120.
std::string GroundMapPicture(const BackgroundSpec& spec, int scale) {
    const int zoneWidth = spec.width > 0 ? spec.width : spec.columns * kTileSide;
    const int zoneHeight = spec.height > 0 ? spec.height : spec.rows * kTileSide;
    // The division drops a partial last square, and the lower bound of 1 keeps a zone smaller than
    // the scale from giving an empty picture.
    const int width = std::max(1, zoneWidth / scale), height = std::max(1, zoneHeight / scale);
    constexpr int kCell = 24;
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The ground at the middle of the pixel's square, as its tile paints it.
            const int wx = x * scale + scale / 2, wy = y * scale + scale / 2;
            // A border shows only where a sample lands on it. At scale 12, pixel 0 samples 6 and
            // is past the 3-pixel border, while pixel 21 samples 258, which is 2 into tile 1 and
            // so dark.
            const int column = wx / kTileSide, row = wy / kTileSide;
            const int lx = wx % kTileSide, ly = wy % kTileSide;
            const TileRgb c = TileColor(column, row);
            const bool edge = lx < 3 || ly < 3 || lx >= kTileSide - 3 || ly >= kTileSide - 3;
            const bool wall = std::find(spec.walls.begin(), spec.walls.end(), std::make_pair(wx / kCell, wy / kCell)) !=
                              spec.walls.end();
            uint8_t* p = pixels.data() + (static_cast<size_t>(y) * width + x) * 4;
            // The wall is tested before the border, the same precedence as in TilePixels, where
            // walls are painted over the border.
            p[0] = wall ? 130 : edge ? c.r / 3 : c.r;
            p[1] = wall ? 130 : edge ? c.g / 3 : c.g;
            p[2] = wall ? 130 : edge ? c.b / 3 : c.b;
            p[3] = 255;
        }
    return encodePng(pixels, width, height, true);
}

// Results are returned as copies, so a caller may move the strings out of its own map without
// emptying the cached one.
std::map<std::string, std::string> BackgroundFiles(const BackgroundSpec& spec) {
    // The same background is asked for by many fixtures of one test program: the images are made once.
    static std::map<std::string, std::map<std::string, std::string>> made;
    // The key must name every spec field that affects the bytes. A new field left out of it would
    // make two different backgrounds share the files of whichever was built first. The lists enter
    // in their given order, so the same walls listed differently are merely built again.
    std::string key = spec.name + "/" + spec.ext + "/" + std::to_string(spec.columns) + "x" +
                      std::to_string(spec.rows) + "/" + std::to_string(spec.format) + "/" +
                      std::to_string(spec.layers) + (spec.header ? "h" : "o");
    for (const auto& [column, row] : spec.missing) key += "-" + std::to_string(column) + "." + std::to_string(row);
    for (const auto& [column, row] : spec.walls) key += "w" + std::to_string(column) + "." + std::to_string(row);
    key += "s" + std::to_string(spec.width) + "x" + std::to_string(spec.height);
    if (auto found = made.find(key); found != made.end()) return found->second;
    // The suffix is picked by layer number, so the loop below stops at 4 whatever the spec asks
    // for. The base layer has none.
    static const char* const kSuffix[4] = {"", "_n", "_s", "_w"};
    std::map<std::string, std::string> files;
    const std::string stem = "zone/" + spec.name + "/" + spec.name + "_" + spec.ext;
    for (int layer = 0; layer < spec.layers && layer < 4; ++layer) {
        // Only the base layer can take the older form without a header; layers 1 to 3 get one even
        // when spec.header is false.
        const bool header = spec.header || layer > 0;
        // The list runs row by row, and images is filled in the same order, so the index i further
        // down names a tile and its image alike. Missing tiles are absent from both, not written
        // as empty records.
        std::vector<std::pair<int, int>> tiles;
        for (int row = 0; row < spec.rows; ++row)
            for (int column = 0; column < spec.columns; ++column)
                if (std::find(spec.missing.begin(), spec.missing.end(), std::make_pair(column, row)) ==
                    spec.missing.end())
                    tiles.emplace_back(column, row);
        std::vector<std::string> images;
        for (const auto& [column, row] : tiles) {
            if (layer == 0) {
                // JPEG: many tiles are made per test program, and a PNG encoder's filters are slow.
                // The last column and row are cut where the zone ends.
                const int width =
                    spec.width > 0 ? std::clamp(spec.width - column * kTileSide, 1, kTileSide) : kTileSide;
                // For a zone 1440 high, row 5 starts at 1280 and keeps 160 pixels; likewise a
                // width of 3120 leaves column 12 with 48. A tile that starts past the zone's end
                // is held at 1 pixel, so the encoder still gets an image.
                const int height =
                    spec.height > 0 ? std::clamp(spec.height - row * kTileSide, 1, kTileSide) : kTileSide;
                std::vector<uint8_t> pixels = TilePixels(column, row, spec.walls);
                // Closes the rows up in place, from the top. A row's new position is not beyond
                // its old one, so no row is overwritten before it has been moved; at width 48, row
                // 1 goes from byte 768 to byte 144. The ranges can overlap, hence memmove. Lost
                // height needs no move, as the resize below cuts the last rows off.
                if (width < kTileSide) {
                    for (int y = 0; y < height; ++y)
                        std::memmove(pixels.data() + static_cast<size_t>(y) * width * 3,
                                     pixels.data() + static_cast<size_t>(y) * kTileSide * 3,
                                     static_cast<size_t>(width) * 3);
                }
                pixels.resize(static_cast<size_t>(width) * height * 3);
                images.push_back(encodeJpeg(pixels, width, height, 92));
            } else {
                // A small map: its colour tells the layer.
                std::vector<uint8_t> map(4 * 4 * 4, 0);
                // Each map is a single colour, with byte layer - 1 of every pixel set: layer 1 is
                // red, 2 green, 3 blue. Alpha is 255 throughout.
                for (size_t i = 0; i < map.size(); i += 4)
                    map[i + static_cast<size_t>(layer - 1)] = 200, map[i + 3] = 255;
                images.push_back(encodePng(map, 4, 4, true));
            }
        }
        std::string file;
        // A full record is column and row at 1 byte each plus offset and size at 4 each, 10 in
        // all; the older form has only the 2 position bytes.
        const size_t record = header ? 10 : 2;
        if (header) {
            file = "ZIMG";
            file.append(3, '\0');
            Put(file, 1, 2);           // version: records carry offset and size
            Put(file, spec.format, 2); // format
            file.append(4, '\0');
            Put(file, static_cast<uint32_t>(spec.columns), 2);
            Put(file, static_cast<uint32_t>(spec.rows), 2);
        }
        Put(file, static_cast<uint32_t>(tiles.size()), 2);
        // Offsets count from the start of the file, so this must come after the header and the
        // tile count are in. With a header those take 21 bytes, and 12 tiles add 120 bytes of
        // records, which puts the first image at 141.
        uint32_t offset = static_cast<uint32_t>(file.size() + tiles.size() * record);
        for (size_t i = 0; i < tiles.size(); ++i) {
            // Column and row are stored in one byte each, so a background's positions must stay
            // within 0 to 255.
            file.push_back(static_cast<char>(tiles[i].first));
            file.push_back(static_cast<char>(tiles[i].second));
            if (!header) continue;
            Put(file, offset, 4);
            Put(file, static_cast<uint32_t>(images[i].size()), 4);
            offset += static_cast<uint32_t>(images[i].size());
        }
        // The images must follow in the order of the records, because the offsets above were
        // summed in that order. The older form ends with its records and carries no images.
        if (header)
            for (const std::string& image : images) file += image;
        files[stem + kSuffix[layer] + ".dat"] = file;
    }
    // The mini-map: the tiles' colours, one 8 x 8 block a tile.
    std::vector<uint8_t> rgb(static_cast<size_t>(spec.columns * 8) * static_cast<size_t>(spec.rows * 8) * 3);
    // The mini-map counts whole tiles and ignores both the missing list and the zone's pixel size,
    // so 13 x 6 tiles give 104 x 48 pixels.
    for (int y = 0; y < spec.rows * 8; ++y)
        for (int x = 0; x < spec.columns * 8; ++x) {
            const TileRgb c = TileColor(x / 8, y / 8);
            uint8_t* p = &rgb[(static_cast<size_t>(y) * spec.columns * 8 + x) * 3];
            p[0] = c.r, p[1] = c.g, p[2] = c.b;
        }
    files["zone/map/" + spec.name + ".jpg"] = encodeJpeg(rgb, spec.columns * 8, spec.rows * 8);
    made[key] = files;
    return files;
}

// On 130 columns, tile (20, 5) has index 670 and lands in byte 83, bit 6. Only the index is
// checked against the range, so a column must itself be below columns, or it names a tile of a
// later row. Unused bits of the last byte stay zero.
std::vector<uint8_t> TileBits(int columns, int rows, const std::vector<std::pair<int, int>>& blockedTiles) {
    const int count = columns * rows;
    std::vector<uint8_t> bits(static_cast<size_t>((count + 7) / 8), 0);
    for (const auto& [column, row] : blockedTiles) {
        const int i = row * columns + column;
        if (i >= 0 && i < count) bits[static_cast<size_t>(i / 8)] |= static_cast<uint8_t>(1u << (i % 8));
    }
    return bits;
}

// The file has no field names or offsets, so a reader finds a field only by having read everything
// before it. Any write added, dropped or moved here needs the same change in the reader.
std::string BuildZoneFile(const ZoneFileSpec& spec) {
    CAr ar;
    ar.Write("ZON1", 4);
    ar.PutWord(spec.version);
    // The description goes out as a count followed by raw bytes, unlike the other strings, which
    // use PutString.
    ar.WriteCount(static_cast<unsigned>(spec.description.size()));
    ar.Write(spec.description.data(), static_cast<unsigned>(spec.description.size()));
    ar.PutString("Sample title");
    ar.PutInt(spec.viewX);
    ar.PutInt(spec.viewY);
    ar.PutInt(spec.width);
    ar.PutInt(spec.height);
    ar.PutWord(static_cast<unsigned short>(spec.phasing.size()));
    for (const PhasingZoneSpec& zone : spec.phasing) {
        ar.PutString(zone.name);
        // Version 7 adds the sub-name and version 8 the static nodes at the end of the file, so a
        // version 7 spec writes the first without the second.
        if (spec.version > 6) ar.PutString(zone.subName);
        ar.PutUnsigned(zone.attr);
        ar.PutWord(static_cast<unsigned short>(zone.layers.size()));
        for (const std::string& layer : zone.layers) ar.PutString(layer);
        // Fixed values fill the fields that PhasingZoneSpec does not expose. They still have to be
        // written, or the music name and everything after it would be read from the wrong place.
        ar.PutBool(true);
        ar.PutString("");
        ar.PutByte(0);
        ar.PutString("");
        ar.PutUnsigned(0);
        ar.PutString(zone.music);
        ar.PutBool(false);
    }
    ar.PutString("");
    ar.PutWord(static_cast<unsigned short>(spec.layers.size()));
    for (const auto& [name, visible] : spec.layers) {
        ar.PutString(name);
        ar.PutBool(visible);
    }
    ar.PutString("");
    ar.PutString(spec.bkgrName);
    ar.PutUnsigned(1);
    ar.PutUnsigned(0);
    for (uint16_t word : spec.words) ar.PutWord(word);
    ar.PutBool(false); // no saved path nodes
    const int64_t tiles = TileCount(spec);
    ar.WriteCount(static_cast<unsigned>(tiles));
    // Each array is preceded by a flag for its presence but by no length, which leaves the tile
    // count above to size it. A non-empty array should therefore hold that count divided by 8,
    // rounded up: 7800 tiles need 975 bytes.
    for (const std::vector<uint8_t>* bits : {&spec.blocked, &spec.cover}) {
        ar.PutBool(!bits->empty());
        if (!bits->empty()) ar.Write(bits->data(), static_cast<unsigned>(bits->size()));
    }
    // Nodes given to a spec of version 7 or lower are silently left out of the file.
    if (spec.version > 7) {
        ar.PutUnsigned(0);
        ar.PutShort(static_cast<short>(spec.staticNodes.size()));
        for (const StaticNodeSpec& node : spec.staticNodes) {
            ar.PutString(node.file);
            ar.PutString(node.node);
            ar.PutString(node.layer);
            ar.PutString(node.extra);
            ar.PutShort(node.value);
            ar.PutShort(node.x);
            ar.PutShort(node.y);
            ar.PutShort(node.z);
        }
    }
    return Bytes(ar);
}

// The pair count is written once, ahead of the records, and holds for all of them. Records carry
// no length, so each must write exactly the fields this order implies.
std::string BuildWorldFile(const std::vector<WorldZoneSpec>& zones, uint8_t pairCount) {
    CAr ar;
    ar.PutWord(static_cast<unsigned short>(zones.size()));
    ar.PutByte(pairCount);
    for (const WorldZoneSpec& zone : zones) {
        ar.PutWord(zone.id);
        ar.PutBool(zone.dummy);
        ar.PutString(zone.fileName);
        for (int language = 0; language < 12; ++language) ar.PutString(zone.name);
        ar.PutWord(zone.chapter);
        ar.PutWord(zone.zoneKind);
        ar.PutWord(zone.instanceType);
        ar.PutBool(false);
        ar.PutWord(0);
        for (int i = 0; i < 3; ++i) ar.PutInt(i + 1);
        ar.PutFloat(1.5f);
        ar.PutInt(4);
        ar.PutInt(5);
        ar.PutInt(0);
        ar.PutInt(0);
        ar.PutBool(false);
        ar.PutWord(zone.limitLow);
        ar.PutWord(zone.limitHigh);
        ar.PutUnsigned(zone.zoneFlags);
        ar.PutWord(0);
        // Every record must fill pairCount pairs. Missing ones are written as zeros and surplus
        // ones are dropped: one pair (2, 2) with a count of 3 gives 2, 2, 0, 0, 0, 0.
        for (uint8_t i = 0; i < pairCount; ++i) {
            const auto pair = i < zone.pairs.size() ? zone.pairs[i] : std::pair<uint16_t, uint16_t>{0, 0};
            ar.PutWord(pair.first);
            ar.PutWord(pair.second);
        }
        ar.PutBool(false);
        ar.PutBool(false);
        ar.PutByte(static_cast<unsigned char>(zone.triggers));
        for (int t = 0; t < zone.triggers; ++t) {
            // Each trigger is 30 bytes of its own number, starting at 1, so a test can tell which
            // record it is looking at. The count before it is a single byte, which limits triggers
            // to 255.
            const std::string record(30, static_cast<char>(t + 1));
            ar.Write(record.data(), 30);
        }
    }
    return Bytes(ar);
}

// Records, zone files and backgrounds are tied together only by zone id, and a zone need not have
// all three. Zone 7 has just a record, while the labyrinths and the map base have a zone file but
// no painted ground.
SampleWorldData SampleWorld() {
    SampleWorldData world;
    // A field of 130 x 60 tiles with two walls, a town of 20 x 20 without blocked bits, and a dungeon
    // record whose zone file the sample does not carry.
    WorldZoneSpec field;
    field.id = 1;
    field.fileName = "field01";
    field.name = "Aurora Field";
    field.pairs = {{2, 2}};
    WorldZoneSpec town;
    town.id = 2;
    town.fileName = "town01";
    town.name = "Ember Town";
    town.zoneFlags = 4;
    WorldZoneSpec missing;
    missing.id = 7;
    missing.fileName = "nowhere";
    missing.name = "Lost Vault";
    missing.instanceType = 2;
    // A meadow of 16 x 10 background tiles, wider and taller than the bands the renderer keeps, with
    // a day and a night (phasing zones showing their own layers) and decorations of each kind.
    WorldZoneSpec meadow;
    meadow.id = 3;
    meadow.fileName = "meadow01";
    meadow.name = "Willow Meadow";
    // An individual instance (type 5) on a small floor of its own (one blocked tile tells its digest
    // from the town's); the sample's block table takes the phone row off its HUD.
    WorldZoneSpec hall;
    hall.id = kSampleHallZone;
    hall.fileName = "hall01";
    hall.name = "Quiet Hall";
    hall.instanceType = 5;
    // The copy keeps the file name hall01, so both zones resolve to one .zon path. Their zone
    // files must stay identical, since WorldFiles writes that path once for each record and the
    // later one stands.
    WorldZoneSpec punitive = hall;
    punitive.id = kSamplePunitiveZone;
    punitive.name = "Sealed Vault";
    punitive.instanceType = 21;
    WorldZoneSpec sanctuary;
    sanctuary.id = kSampleSanctuaryZone;
    sanctuary.fileName = "darkcloud01";
    sanctuary.name = "Darkcloud Mountain";
    sanctuary.instanceType = 3;
    sanctuary.zoneFlags = 2;
    WorldZoneSpec destroyed = sanctuary;
    destroyed.id = kSampleDestroyedDungeonZone;
    destroyed.fileName = "hideout01";
    destroyed.name = "Rebel Hideout";
    world.records = {field, town, missing, meadow, hall, punitive, sanctuary, destroyed};
    // The labyrinths' zones, each on a floor of its own (one blocked tile each).
    const struct {
        uint16_t id;
        const char *file, *name;
        int instanceType, blockedColumn;
    } labyrinths[] = {{kSampleMenegrothZone, "menegros01", "Menegroth Hall", 24, 3},
                      {kSampleHellgardenZone, "hellgarden01", "Hell Garden", 25, 4},
                      {kSampleSpecialDungeonZone, "special01", "Sunken Crypt", 22, 5},
                      {kSampleVirtualDungeonZone, "virtual01", "Training Hall", 23, 6},
                      {kSampleArenaZone, "arena01", "Arena", 6, 7},
                      {kSampleBattleFieldZone, "battlefield01", "Battlefield", 8, 8},
                      {kSampleBibleWarZone, "biblewar01", "Bible Field", 26, 8}};
    for (const auto& labyrinth : labyrinths) {
        // Starting from the sanctuary fills the fields not named here; its zone flags are cleared
        // because they would otherwise carry over.
        auto record = sanctuary;
        record.id = labyrinth.id, record.fileName = labyrinth.file, record.name = labyrinth.name;
        record.instanceType = labyrinth.instanceType, record.zoneFlags = 0;
        world.records.push_back(record);
    }
    WorldZoneSpec mapBase = town, mapField = field;
    mapBase.id = kSampleMapBaseZone, mapBase.fileName = "base50", mapBase.name = "Eslania Base", mapBase.zoneFlags = 0;
    mapField.id = kSampleMapFieldZone, mapField.fileName = "field51", mapField.name = "Rustle Field";
    world.records.push_back(mapBase);
    world.records.push_back(mapField);

    // The field: 130 x 60 cells of 24 (3120 x 1440), wider and taller than the screen wherever its
    // roads go, so that the ground reaches the screen's edges as the camera follows the player. Its
    // north-west holds the wall of the small roads, down column 20 (rows 5 to 24, open above and
    // below); the run's road plays 30 cells east and 20 south of them, round a wall of its own down
    // column 50 (rows 25 to 44), and its far east is the troll's, out of the hunt's reach.
    constexpr int kFieldColumns = 130, kFieldRows = 60;
    ZoneFileSpec fieldFile;
    fieldFile.width = 24 * kFieldColumns;
    fieldFile.height = 24 * kFieldRows;
    // This one list feeds both the collision bits and the painted ground further down, so what is
    // drawn as a wall is also what blocks.
    std::vector<std::pair<int, int>> wall;
    for (int row = 5; row < 25; ++row) wall.emplace_back(20, row);
    for (int row = 25; row < 45; ++row) wall.emplace_back(50, row);
    fieldFile.blocked = TileBits(kFieldColumns, kFieldRows, wall);
    // The second pair of cover tiles is the first moved 30 columns east and 20 rows south, the
    // same shift as between the two roads.
    fieldFile.cover = TileBits(kFieldColumns, kFieldRows, {{3, 3}, {4, 3}, {33, 23}, {34, 23}});
    fieldFile.staticNodes = {StaticNodeSpec()};
    world.zones[1] = fieldFile;

    ZoneFileSpec townFile;
    // Copies of this file keep version 7, so the small floors derived from it have no static node
    // section either.
    townFile.version = 7;
    townFile.width = 24 * 20;
    townFile.height = 24 * 20;
    world.zones[2] = townFile;
    ZoneFileSpec hallFile = townFile;
    hallFile.blocked = TileBits(20, 20, {{0, 0}});
    world.zones[kSampleHallZone] = hallFile;
    world.zones[kSamplePunitiveZone] = hallFile;
    // The dungeons' floors: one blocked tile each tells their digests apart.
    ZoneFileSpec sanctuaryFile = townFile;
    sanctuaryFile.blocked = TileBits(20, 20, {{1, 0}});
    world.zones[kSampleSanctuaryZone] = sanctuaryFile;
    ZoneFileSpec destroyedFile = townFile;
    destroyedFile.blocked = TileBits(20, 20, {{2, 0}});
    world.zones[kSampleDestroyedDungeonZone] = destroyedFile;
    for (const auto& labyrinth : labyrinths) {
        auto floor = townFile;
        floor.blocked = TileBits(20, 20, {{labyrinth.blockedColumn, 0}});
        world.zones[labyrinth.id] = floor;
    }

    ZoneFileSpec meadowFile;
    meadowFile.width = 256 * 16;
    meadowFile.height = 256 * 10;
    PhasingZoneSpec day, night;
    day.name = "day";
    day.layers = {"base", "day"};
    night.name = "night";
    night.layers = {"base", "night"};
    meadowFile.phasing = {day, night};
    meadowFile.layers = {{"base", true}, {"day", true}, {"night", false}};
    // The grid has to match what TileCount derives: 4096 / 24 and 2560 / 24 round down to 170 and
    // 106. With other dimensions the bit would fall on a different tile.
    meadowFile.blocked = TileBits(170, 106, {{40, 20}});
    auto deco = [](const char* file, const char* node, const char* layer, int16_t x, int16_t z) {
        StaticNodeSpec spec;
        spec.file = file;
        spec.node = node;
        spec.layer = layer;
        spec.x = x;
        spec.z = z;
        return spec;
    };
    // The layer names must match those in meadowFile.layers, because the phasing zones choose what
    // to show by name: the torch belongs to the night and the flag to the day, while the stones
    // are on the base layer both list.
    meadowFile.staticNodes = {
        deco("sample.bin", "stone", "base", 2200, 1300), deco("torch.csb", "torch", "night", 2600, 1400),
        deco("flag.json", "flag", "day", 2400, 1500), deco("sample.bin", "far stone", "base", 3800, 2400)};
    world.zones[3] = meadowFile;
    ZoneFileSpec mapBaseFile = townFile, mapFieldFile;
    mapBaseFile.bkgrName = "e_base50";
    mapFieldFile.bkgrName = "e_field51";
    world.zones[kSampleMapBaseZone] = mapBaseFile;
    world.zones[kSampleMapFieldZone] = mapFieldFile;

    BackgroundSpec fieldGround;
    fieldGround.name = "field01";
    // The tile grid is the zone's size divided by 256 and rounded up: 3120 x 1440 needs 13 x 6.
    // The exact size set below then trims the last column and row.
    fieldGround.columns = 13;
    fieldGround.rows = 6;
    fieldGround.walls = wall;
    fieldGround.width = fieldFile.width;
    fieldGround.height = fieldFile.height;
    world.backgrounds[1] = fieldGround;
    BackgroundSpec townGround;
    townGround.name = "town01";
    townGround.columns = 2;
    townGround.rows = 2;
    townGround.width = townFile.width;
    townGround.height = townFile.height;
    world.backgrounds[2] = townGround;
    BackgroundSpec hallGround = townGround;
    hallGround.name = "hall01";
    world.backgrounds[kSampleHallZone] = hallGround;
    world.backgrounds[kSamplePunitiveZone] = hallGround;
    BackgroundSpec sanctuaryGround = townGround;
    sanctuaryGround.name = "darkcloud01";
    world.backgrounds[kSampleSanctuaryZone] = sanctuaryGround;
    BackgroundSpec destroyedGround = townGround;
    destroyedGround.name = "hideout01";
    world.backgrounds[kSampleDestroyedDungeonZone] = destroyedGround;
    // No pixel size is set, as 16 x 10 whole tiles are exactly the 4096 x 2560 of the zone file.
    BackgroundSpec meadowGround;
    meadowGround.name = "meadow01";
    meadowGround.columns = 16;
    meadowGround.rows = 10;
    world.backgrounds[3] = meadowGround;
    // Keeps the default grid of 4 x 3 tiles, which covers the default zone of 960 x 720; the last
    // column is cut to 192 pixels and the last row to 208.
    BackgroundSpec mapFieldGround;
    mapFieldGround.name = "field51";
    mapFieldGround.width = mapFieldFile.width;
    mapFieldGround.height = mapFieldFile.height;
    world.backgrounds[kSampleMapFieldZone] = mapFieldGround;
    return world;
}

std::map<std::string, std::string> WorldFiles(const SampleWorldData& world) {
    std::map<std::string, std::string> files;
    files["configure/world.dat"] = BuildWorldFile(world.records);
    for (const WorldZoneSpec& record : world.records) {
        auto zone = world.zones.find(record.id);
        // A record without a zone file stays in world.dat but gets no .zon, which gives tests a
        // zone that is listed and cannot be loaded.
        if (zone == world.zones.end()) continue;
        files["zone/" + record.fileName + "/" + record.fileName + ".zon"] = BuildZoneFile(zone->second);
    }
    for (const auto& [id, background] : world.backgrounds)
        for (auto& [name, bytes] : BackgroundFiles(background)) files[name] = std::move(bytes);
    // The decorations' files: a sprite pack, a scene-editor animation and a skeleton playing "play".
    files["sprite/sample.bin"] = BuildSprPack(GridSprPack(12, 3, 64));
    files["sprite/csb/torch.csb"] = "csb";
    files["sprite/spine/flag.json"] = skeletonJson({{"play", 1.0f}});
    files["sprite/spine/flag.atlas"] = skeletonAtlas("flag.png");
    files["sprite/spine/flag.png"] = skeletonPagePng();
    return files;
}

std::array<uint8_t, 16> ZoneDigest(const ZoneFileSpec& zone) {
    const int64_t tiles = TileCount(zone);
    std::vector<uint8_t> bytes(static_cast<size_t>((tiles + 7) / 8), 0);
    // The bits are fitted to the size the tile count demands, with short arrays padded by zeros
    // and long ones cut. A 20 x 20 floor without blocked bits is thus hashed as 50 zero bytes, not
    // as empty input.
    for (size_t i = 0; i < bytes.size() && i < zone.blocked.size(); ++i) bytes[i] = zone.blocked[i];
    return plat::crypto::md5(bytes.data(), bytes.size());
}

} // namespace umbtest

namespace umbtest {

// As in the file builders, the order of the writes is the layout, and it differs from the order of
// the struct's members: battleSide goes out between the navigation fields and the models.
std::string BuildZoneEnvironment(const ZoneEnvironmentSpec& spec) {
    CAr ar;
    ar.PutBool(spec.firstJoin);
    ar.PutWord(spec.zone);
    ar.PutWord(spec.subId);
    ar.PutString(spec.phasing);
    ar.PutByte(spec.enterEffect);
    ar.PutString("");
    ar.PutBool(false);
    ar.PutBool(spec.phasingStatus);
    ar.PutBool(spec.quickTransition);
    ar.PutWord(spec.x);
    ar.PutWord(spec.z);
    ar.PutByte(spec.direction);
    // This part exists only on a first join. On a later zone change startupBlock and configFlags
    // are ignored, and the mover count follows the direction directly.
    if (spec.firstJoin) {
        // This value is 0 or 1 and tells whether the fixed block below is present. At 0 the config
        // flags follow at once, so a reader that skips the block must consume exactly the fields
        // written here.
        ar.PutInt(spec.startupBlock ? 1 : 0);
        if (spec.startupBlock) {
            ar.PutWord(1);
            ar.PutString("event");
            for (int i = 0; i < 4; ++i) ar.PutInt(i);
            ar.PutWord(1);
            ar.PutWord(3);
            ar.PutFloat(0.5f);
            ar.PutBool(true);
            ar.PutWord(2);
            ar.PutWord(7);
            ar.PutWord(8);
        }
        ar.PutByte(spec.configFlags);
    }
    ar.PutWord(static_cast<unsigned short>(spec.movers.size()));
    for (uint16_t id : spec.movers) ar.PutWord(id);
    ar.PutString(spec.navZone);
    ar.PutUnsigned(spec.navNode);
    ar.PutWord(spec.navX);
    ar.PutWord(spec.navZ);
    ar.PutByte(spec.navZones);
    ar.PutInt(spec.battleSide);
    ar.PutWord(static_cast<unsigned short>(spec.models.size()));
    for (const auto& [type, index] : spec.models) {
        ar.PutWord(type);
        ar.PutWord(index);
    }
    return Bytes(ar);
}

} // namespace umbtest
