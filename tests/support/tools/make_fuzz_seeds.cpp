// Writes the seed corpora of the fuzz targets whose inputs the fixture writers build (images, plists and
// atlases, sprite packs, packs to unpack, tables, models, zone tiles, streams, store files, layouts):
// make_fuzz_seeds <repository root>.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/FloorsInstall.h"
#include "support/ImageFixtures.h"
#include "support/ItemTableWriter.h"
#include "support/ModelFileWriter.h"
#include "support/PackWriter.h"
#include "support/QuestTableWriter.h"
#include "support/SpriteDatWriter.h"
#include "support/SpriteFixtures.h"
#include "support/TableWriter.h"
#include "support/UiTableWriter.h"
#include "support/WorldFileWriter.h"
#include "support/WorldRecords.h"

namespace {

// Creates the folders above the file, so callers can name a path in a corpus that doesn't exist
// yet. Binary mode and the explicit length keep line ends and zero bytes as they are, and an
// existing seed of the same name is replaced.
void Write(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Sprite packs of the versions with small sheets, a pack whose frame shares a later region, and a
// frame-info text.
void WriteSprPackSeeds(const std::filesystem::path& root) {
    const std::filesystem::path dir = root / "fuzz/corpus/fuzz_sprpack";
    for (int version : {0, 2, 3, 4}) {
        umbtest::SprPackSpec spec = umbtest::GridSprPack(3, 2, 16, static_cast<uint8_t>(version));
        // Frame 2 gives up its own region and refers back to frame 0, whose region is marked as
        // rotated below, so the shared region is a rotated one.
        spec.frames[2].reference = 0;
        spec.frames[2].hasRegion = false;
        spec.frames[1].flags = 0x05;
        spec.frames[0].region.rotated = true;
        Write(dir / ("v" + std::to_string(version) + ".bin"), umbtest::BuildSprPack(spec));
    }
    umbtest::SprPackSpec bad = umbtest::GridSprPack(2, 1, 16);
    // Here frame 0 refers forward to frame 1, a frame whose region comes later in the pack; the
    // seeds above refer backward, from frame 2 to frame 0.
    bad.frames[0].reference = 1;
    bad.frames[0].hasRegion = false;
    Write(dir / "later_reference.bin", umbtest::BuildSprPack(bad));
    Write(dir / "model.info", "duration 1.5\nrect -1 -2 3 4\nsize 64 48\nanchor 0.5 0.25\nheight 90\n");
}

// Puts the low byte first: 0x1234 becomes 0x34, 0x12. The braces build the string from its two
// characters, so a zero byte counts like any other and the result is two bytes long for any value.
std::string Le16(uint16_t v) {
    return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
}

// Low half first, then high half, which makes the four bytes little-endian: 0x12345678 becomes 78
// 56 34 12.
std::string Le32(uint32_t v) {
    return Le16(static_cast<uint16_t>(v & 0xFFFF)) + Le16(static_cast<uint16_t>(v >> 16));
}

// The length field counts itself and the code as well as the body: an empty body gives 4, a body
// of 7 bytes gives 11. It has 16 bits, so a body may hold at most 65,531 bytes. The records in
// WriteWorldDispatchSeeds count differently and can't be built with this.
std::string Frame(uint16_t code, const std::string& body) {
    return Le16(static_cast<uint16_t>(body.size() + 4)) + Le16(code) + body;
}

// Packs to unpack: nested names, names that would leave the root, and every damage.
void WriteUnpackSeeds(const std::filesystem::path& root) {
    const std::filesystem::path dir = root / "fuzz/corpus/fuzz_unpack";
    umbtest::PackSpec nested;
    nested.unpack = true;
    nested.entries = {{"configure/a.dat", "plain", false, false},
                      {"sprite/npc/b.bin", umbtest::CompressibleBytes(3000), true, false},
                      {"gone.bin", "x", false, true}};
    Write(dir / "nested", umbtest::BuildPack(nested));
    umbtest::PackSpec hostile;
    // Four ways out of the root and one name that stays inside. The second goes down into "a" and
    // then up twice, so it ends one level above the root although it doesn't start with dots; the
    // fourth climbs where a backslash separates folders.
    hostile.entries = {{"../outside.txt", "a", false, false},
                       {"a/../../outside.txt", "b", true, false},
                       {"/tmp/absolute.txt", "c", false, false},
                       {"..\\back.txt", "d", false, false},
                       {"ok/inside.txt", "e", false, false}};
    Write(dir / "hostile_names", umbtest::BuildPack(hostile));
    umbtest::PackSpec old;
    old.kind = umbtest::PackKind::Old;
    old.entries = {{"old/c.txt", "old kind", false, false}};
    Write(dir / "old_kind", umbtest::BuildPack(old));
    // One seed for each damage the fixture lists, named after it, so a damage added to that list
    // gets its seed without a change here. The names must differ, or a later seed replaces an
    // earlier one.
    for (umbtest::PackDamage damage : umbtest::AllPackDamages())
        Write(dir / umbtest::PackDamageName(damage), umbtest::BuildDamagedPack(damage));
}

// Atlas plists of the four frame formats, with an alias and a rotated frame.
void WriteSpriteFrameSeeds(const std::filesystem::path& root) {
    const std::filesystem::path dir = root / "fuzz/corpus/fuzz_sprite_frames";
    const std::string head = "<?xml version=\"1.0\"?>\n<plist version=\"1.0\"><dict><key>frames</key><dict>";
    // Wraps frame entries in a whole plist. The head leaves the outer dict and the frames dict
    // open; this closes the frames dict first, then adds the metadata with the format number and
    // closes the rest. The argument must therefore be complete key and dict pairs.
    auto atlas = [&](int format, const std::string& frames) {
        return head + frames + "</dict><key>metadata</key><dict><key>format</key><integer>" + std::to_string(format) +
               "</integer></dict></dict></plist>\n";
    };
    Write(dir / "format0.plist",
          atlas(0, "<key>a.png</key><dict><key>x</key><integer>1</integer><key>y</key><integer>2</integer>"
                   "<key>width</key><integer>8</integer><key>height</key><integer>4</integer>"
                   "<key>offsetX</key><real>0.5</real><key>offsetY</key><real>-1</real>"
                   "<key>originalWidth</key><integer>10</integer><key>originalHeight</key><integer>6</integer>"
                   "</dict>"));
    Write(dir / "format1.plist",
          atlas(1, "<key>b.png</key><dict><key>frame</key><string>{{0,0},{16,8}}</string><key>offset</key>"
                   "<string>{1,1}</string><key>sourceSize</key><string>{18,10}</string></dict>"));
    Write(dir / "format2_rotated.plist",
          atlas(2, "<key>c.png</key><dict><key>frame</key><string>{{40,0},{8,30}}</string><key>offset</key>"
                   "<string>{0,0}</string><key>rotated</key><true/><key>sourceSize</key>"
                   "<string>{30,8}</string></dict>"));
    Write(dir / "format3_alias.plist",
          atlas(3, "<key>d.png</key><dict><key>textureRect</key><string>{{2,2},{60,28}}</string>"
                   "<key>spriteSize</key><string>{60,28}</string><key>spriteOffset</key><string>{0,0}</string>"
                   "<key>spriteSourceSize</key><string>{64,32}</string><key>textureRotated</key><false/>"
                   "<key>aliases</key><array><string>d_alias</string></array></dict>"));
    // The frame starts at 60,30 and is 100 by 100, so it reaches to 160,130.
    Write(dir / "past_the_sheet.plist",
          atlas(1, "<key>e.png</key><dict><key>frame</key><string>{{60,30},{100,100}}</string>"
                   "<key>offset</key><string>{0,0}</string><key>sourceSize</key><string>{100,100}</string>"
                   "</dict>"));
}

// The gift-box file (a byte 0 first) and the battle-match file (a byte 1 first).
void WriteBoxTableSeeds(const std::filesystem::path& root) {
    const std::filesystem::path dir = root / "fuzz/corpus/fuzz_box_tables";
    umbtest::TableFileWriter gift;
    // Four slots are announced but two records follow, so the two counts differ here as well as in
    // the gift boxes below, where the records outnumber the slots.
    gift.U32(4); // level-up boxes: slots, records (i32, u8, 10 x i32, i32, u8)
    gift.U32(2);
    for (int i = 0; i < 2; ++i) {
        gift.I32(10 + i);
        gift.U8(static_cast<uint8_t>(i));
        for (int v = 0; v < 10; ++v) gift.I32(v * 100);
        gift.I32(7);
        gift.U8(1);
    }
    gift.U32(1); // gift boxes: slots, records (i32 id, 10 x i32); one record more than the slots
    gift.U32(2);
    for (int i = 0; i < 2; ++i) {
        gift.I32(500 + i);
        for (int v = 0; v < 10; ++v) gift.I32(v);
    }
    Write(dir / "giftbox", std::string(1, '\0') + gift.bytes());
    umbtest::TableFileWriter battle;
    for (int i = 0; i < 13; ++i) battle.I32(i * 10);
    battle.U16(0);
    battle.U16(2);
    // The two records cover neighbouring ranges without a gap or overlap: 0 to 9 for the first and
    // 10 to 19 for the second.
    for (int i = 0; i < 2; ++i) {
        battle.I32(1 + i);
        battle.I32(i * 10);
        battle.I32(i * 10 + 9);
        battle.I32(300 + i);
        battle.Str("tier " + std::to_string(i));
    }
    Write(dir / "battlematch", std::string(1, '\1') + battle.bytes());
    // The cut falls inside a record. Thirteen i32 and two u16 take 56 bytes, so the first record's
    // four integers fill bytes 56 to 71, and a table of 70 bytes ends halfway through the fourth.
    Write(dir / "battlematch_cut", std::string(1, '\1') + battle.bytes().substr(0, 70));
}

// Each of the five lists pairs a record of zeros and empty names with a filled one, so both kinds
// of record appear in every list. The second seed is the same file without its end.
void WriteStartUpSpriteSeeds(const std::filesystem::path& root) {
    const std::filesystem::path dir = root / "fuzz/corpus/fuzz_startup_sprite";
    umbtest::StartUpSpriteSpec records;
    records.sprites = {{0, "", false, 0, false, 0, false}, {1, "sprite/npc.bin", true, 0, true, 1, false}};
    records.uiSprites = {{0, "", false, 0, false, 0, false}, {2, "interface/ui.bin", false, 3, false, 0, true}};
    records.objects = {{0, 0, 0, false, 0, false, 0, false}, {3, 5, 12, true, 0, false, 0, false}};
    records.textures = {{0, "", false, 0, false, 0, false}, {4, "interface/bg.png", false, 0, false, 0, false}};
    records.effects = {{0, 0, false, false}, {1, 9, true, false}};
    const std::string list = umbtest::BuildStartUpSprite(records);
    Write(dir / "startupsprite.dat", list);
    // The count is taken from the end of the file, so adding or resizing records in the lists
    // above can move the cut into another list.
    Write(dir / "cut_in_textures", list.substr(0, list.size() - 30));
}

// Tile requests over a data file that holds a tile image behind four leading bytes.
void WriteZoneTileSeeds(const std::filesystem::path& root) {
    const std::filesystem::path dir = root / "fuzz/corpus/fuzz_zone_tiles";
    const std::string png = umbtest::SheetPng(8, 8);
    // Builds a header of four u16, then an offset and a size for each of four layers, 40 bytes in
    // all, and appends the data file. Offsets count from the start of that data, not of the seed:
    // the image sits behind the four bytes "PAD!", so offset 4 is its first byte.
    auto request = [&](uint32_t offset, uint32_t size, uint16_t packing) {
        std::string bytes = Le16(packing) + Le16(5) + Le16(3) + Le16(2);
        bytes += Le32(offset) + Le32(size);                  // layer 0
        bytes += Le32(offset) + Le32(size);                  // layer 1: the same image
        // The two left-out layers differ on purpose of coverage: one has offset and size zero, the
        // other a real offset with size zero.
        bytes += Le32(0) + Le32(0) + Le32(offset) + Le32(0); // layers 2 and 3 left out
        return bytes + "PAD!" + png;
    };
    Write(dir / "tile", request(4, static_cast<uint32_t>(png.size()), 1));
    // One byte more than the image has, so the range ends exactly one byte behind the data.
    Write(dir / "size_past_file", request(4, static_cast<uint32_t>(png.size()) + 1, 1));
    // In 32-bit arithmetic 0xFFFFFFF0 + 0x20 wraps to 0x10, an end that looks well inside the file
    // although the start is far outside it.
    Write(dir / "offset_wraps", request(0xFFFFFFF0u, 0x20, 1));
    Write(dir / "no_packing", request(4, static_cast<uint32_t>(png.size()), 0));
}

// Streams for the socket target: a u32 seed (bit 0: end with a reset), then the server's bytes.
void WriteNetSocketSeeds(const std::filesystem::path& root) {
    const std::filesystem::path dir = root / "fuzz/corpus/fuzz_net_socket";
    // The length 7 has to be given: the body holds zero bytes, and a string made from the bare
    // literal would stop after the first byte. A character added behind an escape such as \x02
    // must not be a hex digit, or it becomes part of the escape.
    const std::string frames = Frame(300, std::string("\x01\x00\x00\x00\x02hi", 7)) + Frame(21, "") + Frame(301, "");
    Write(dir / "frames_then_close", Le32(0x1000) + frames);
    // The same frames as the seed before; the seed value differs in bit 0 alone, which turns the
    // close into a reset.
    Write(dir / "frames_then_reset", Le32(0x1001) + frames);
    // Frame 302 is 44 bytes long in full. The 20 that are kept hold its four header bytes and 16
    // of the 40 body bytes, so its length promises more than arrives before the close.
    Write(dir / "cut_frame_then_close", Le32(0x2000) + frames + Frame(302, std::string(40, 'x')).substr(0, 20));
    // A length of 1 is less than the four header bytes that a length counts. Good frames stand
    // before it and a whole frame behind it.
    Write(dir / "bad_length_behind_frames", Le32(0x3001) + frames + Le16(1) + Frame(303, "z"));
    std::string key(16, '\0');
    // The bytes run 1, 8, 15 and so on up to 106, so no two are equal and none is zero; a byte
    // used at the wrong position gives a different result.
    for (size_t i = 0; i < key.size(); ++i) key[i] = static_cast<char>(i * 7 + 1);
    Write(dir / "keys", Le32(0x4000) + Frame(53, key) + Frame(101, key) + Frame(304, "walked"));
    std::string many;
    // Each frame is 8 bytes, four of header and four of counter, so the stream has 24,000 bytes
    // behind the seed value, and the counter shows the order of the frames.
    for (int i = 0; i < 3000; ++i) many += Frame(305, Le32(static_cast<uint32_t>(i)));
    Write(dir / "many_small", Le32(0x5001) + many);
    // This frame takes 20,004 bytes, and the empty frame behind it has to be found at exactly the
    // right place.
    Write(dir / "large_frame", Le32(0x6000) + Frame(306, std::string(20000, 'L')) + Frame(307, ""));
}

// Channel info bodies: u16 server | u16 | u8 | string address | u16 game port | u16 chatting port,
// behind the byte that picks the configuration.
void WriteChannelInfoSeeds(const std::filesystem::path& root) {
    const std::filesystem::path dir = root / "fuzz/corpus/fuzz_channel_info";
    // The byte 9 is the length of the address text. It stands in a literal of its own because a
    // hex escape takes in the hex digits that follow: joined to the address, it would swallow
    // "127".
    const std::string body = Le16(7) + Le16(0) + "\x01" + "\x09" + "127.0.0.1" + Le16(15000) + Le16(15001);
    for (int mode = 0; mode < 3; ++mode)
        Write(dir / ("mode" + std::to_string(mode)), std::string(1, static_cast<char>(mode)) + body);
    // The fixed part and the length byte take six bytes, so three of the nine address characters
    // are left and the length points past the end.
    Write(dir / "cut_address", std::string(1, '\0') + body.substr(0, 9));
    // A length that doesn't fit one byte is written as 0xFF and then a u16: 2C 01 is 0x012C, or
    // 300, the number of characters that follow. The two counts have to change together.
    Write(dir / "long_address", std::string(1, '\2') + Le16(7) + Le16(0) + "\x01" + "\xFF\x2C\x01" +
                                    std::string(300, 'h') + Le16(1) + Le16(2));
}

// The user defaults (byte 0), the credential store (byte 1) and the disconnect record (byte 2).
void WriteStoreFileSeeds(const std::filesystem::path& root) {
    const std::filesystem::path dir = root / "fuzz/corpus/fuzz_store_files";
    // The selector is built as a one-character string because a literal that begins with a zero
    // byte would convert to an empty string. In the file, real tabs part key from value, while the
    // server name holds a tab and a line end as written-out escapes.
    Write(dir / "userdefault", std::string(1, '\0') + "umbrafel-userdefault 1\nLowDevice\ttrue\nm_fMusicVolume\t0.5\n"
                                                      "LastServerName\ttab\\there\\nline\n");
    Write(dir / "userdefault_bad_escape", std::string(1, '\0') + "umbrafel-userdefault 1\nkey\tva\\q\n");
    Write(dir / "credentials", std::string(1, '\1') + "umbrafel-securestore 1\nUserID\tplayer\nPassword\tpw\n");
    // The text stops in the middle of a value, with no line end and no password line behind it.
    Write(dir / "credentials_cut", std::string(1, '\1') + "umbrafel-securestore 1\nUserID\tpla");
    Write(dir / "disconnect_log", std::string(1, '\2') + "disconnect_id 7\ndisconnect_time 20240101120000");
    // The quote before the 7 is never closed, so the line end and the next key lie inside the open
    // string, and that key has no value.
    Write(dir / "disconnect_log_open_string", std::string(1, '\2') + "disconnect_id \"7\ndisconnect_time");
}

// Model catalogues: a small regular one, one with duplicates, full names, records outside their slots
// and claimed counts, and a truncated one.
void WriteSpriteDatSeeds(const std::filesystem::path& root) {
    const std::filesystem::path dir = root / "fuzz/corpus/fuzz_sprite_dat";
    const std::string regular = umbtest::BuildSpriteDat(umbtest::ManyModelsSpriteDat(3, 2));
    Write(dir / "regular.dat", regular);
    Write(dir / "truncated.dat", regular.substr(0, regular.size() * 2 / 3));

    umbtest::SpriteDatSpec odd;
    odd.texts = {{1, "mon"}, {2, "goblin_00_00"}, {2, "again"}, {3, "boss.csb,aura.json"}, {4, "../up"}};
    odd.typeSlots = 6;
    umbtest::SpriteDatType type;
    type.nameId = 1;
    type.index = 5;
    type.modelSlots = 4;
    umbtest::SpriteDatModel model;
    model.nameId = 2;
    model.motionSlots = 3;
    model.motions = {{4, true, 1}, {2, false, 1}, {3, false, 7}};
    // Copied after the motions are set, so this model has the same three motions; it then claims
    // nine.
    umbtest::SpriteDatModel full = model;
    full.nameId = 3;
    full.fullName = true;
    full.index = 1;
    full.claimedMotions = 9;
    // The first two models are identical, name and index included, which gives the duplicates. The
    // list holds three models where the next line claims five.
    type.models = {model, model, full};
    type.claimedModels = 5;
    odd.types = {type, type};
    // The first type keeps index 5, which fits the six type slots; the copy moves to 9, which
    // doesn't.
    odd.types[1].index = 9;
    Write(dir / "odd.dat", umbtest::BuildSpriteDat(odd));
}

// Model files of every version in their ".c3b" form, one without the block, and an asset file.
void WriteModelFileSeeds(const std::filesystem::path& root) {
    const std::filesystem::path dir = root / "fuzz/corpus/fuzz_model3d";
    umbtest::ModelEventSpec camera;
    camera.kind = 1;
    camera.camera[0] = 1.5f;
    umbtest::ModelEventSpec sound;
    sound.kind = 2;
    sound.text = "a.mp3";
    umbtest::ModelEventSpec sfx;
    sfx.kind = 4;
    sfx.sfx = {{"fx_grade_1.psb", "bone", "x", "", 1, 2, 3, 0.5f, 0, 1}};
    umbtest::ModelEventSpec trail;
    trail.kind = 5;
    trail.byteValue = 2;
    for (int version : {9, 10, 11, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111}) {
        umbtest::ModelFileSpec form;
        form.version = static_cast<uint8_t>(version);
        umbtest::ModelEntrySpec entry;
        entry.frame = 3;
        // One default event and the four set up above, all on one frame, so a single entry passes
        // through several event kinds in a row and a misread length in one shows in the next.
        entry.events = {umbtest::ModelEventSpec(), camera, sound, sfx, trail};
        umbtest::ModelEntrySpec other = entry;
        other.frame = 9;
        // The animations differ in length: the first has entries at frames 3 and 9, the second
        // just the one at frame 3.
        form.animations = {{entry, other}, {entry}};
        const std::string data = umbtest::BuildModelData(form);
        Write(dir / ("v" + std::to_string(version) + ".c3b"), umbtest::BuildC3bFile("mesh", data));
        if (version == 107) Write(dir / "v107_plain.bin", data);
    }
    // The asset file is the model data, then the image's size as a u32, then the image. Nothing in
    // front gives the length of the model data, so the size field is found where that data ends.
    umbtest::TableFileWriter asset;
    const std::string data = umbtest::BuildModelData(umbtest::ModelFileSpec());
    const std::string png = umbtest::SheetPng(4, 4);
    asset.Raw(data.data(), data.size());
    asset.U32(static_cast<uint32_t>(png.size()));
    asset.Raw(png.data(), png.size());
    Write(dir / "asset.bin", asset.bytes());
}

// The layout files of a small set, each with the language byte the target reads first already fitting,
// and damaged forms; the font table of two languages and a cut one.
void WriteLayoutSeeds(const std::filesystem::path& root) {
    const std::filesystem::path layout = root / "fuzz/corpus/fuzz_layout";
    const std::filesystem::path lang = root / "fuzz/corpus/fuzz_lang";
    umbtest::UiTableSize size;
    size.windows = 3;
    size.controls = 12; // badge and effect blocks among them
    const auto files = umbtest::BuildUiTables(size);
    Write(layout / "guiform.dat", files.at("config_ui/guiform.dat"));
    Write(layout / "guiinit.dat", files.at("config_ui/guiinit.dat"));
    Write(layout / "guitext.dat", files.at("config_ui/guitext.dat"));
    Write(layout / "guitextureinfo.csv", files.at("config_ui/guitextureinfo.csv"));
    const std::string form = files.at("config_ui/guiform.dat");
    Write(layout / "guiform_cut.dat", form.substr(0, form.size() / 2));
    umbtest::UiInitFile init;
    init.textures = {"a.png", std::string(64, 'n'), "c.png"};
    init.tableSize = 2;
    // Three entries against a table size of 2, with one index above the size and one below zero;
    // the first entry keeps its default index.
    init.entries.resize(3);
    init.entries[1].index = 5;
    init.entries[2].index = -3;
    Write(layout / "guiinit_bad.dat", umbtest::BuildGuiInit(init));
    Write(lang / "lang.dat", files.at("config_ui/lang.dat"));
    // Overlong text in both places that take it: 80 characters for the language name and 600 for a
    // font name.
    std::vector<umbtest::LangEntry> bad = {
        {1, std::string(80, 'x'), 0, 0, 2, {{7, "out.ttf"}, {1, std::string(600, 'f')}}}};
    Write(lang / "lang_bad.dat", umbtest::BuildLangDat(bad));
    const std::string whole = files.at("config_ui/lang.dat");
    // Seven bytes are taken off the end, so the table breaks off near its end, where the half file
    // of the layout seeds loses far more.
    Write(lang / "lang_cut.dat", whole.substr(0, whole.size() - 7));
}

} // namespace

// The world dispatch target: records of u16 length | u16 code | body, handed to the game connection of
// a client in the sample world (the player 0x7000, monsters 0x7001 to 0x7003).
void WriteWorldDispatchSeeds(const std::filesystem::path& root) {
    const std::filesystem::path dir = root / "fuzz/corpus/fuzz_world_dispatch";
    // The length counts the code and the body but not itself, unlike Frame: a body of 10 bytes
    // gives 12 here and 14 there. The field has 16 bits, so a body may hold at most 65,533 bytes.
    const auto packet = [](uint16_t code, const umbtest::Bytes& body) {
        umbtest::Body record;
        record.u16(static_cast<unsigned>(body.size() + 2)).u16(code).raw(body);
        const umbtest::Bytes bytes = record;
        return std::string(bytes.begin(), bytes.end());
    };
    const auto environment = [](uint16_t zone, bool firstJoin) {
        umbtest::ZoneEnvironmentSpec env;
        env.firstJoin = firstJoin;
        env.zone = zone;
        const std::string body = umbtest::BuildZoneEnvironment(env);
        return umbtest::Bytes(body.begin(), body.end());
    };
    umbtest::Body hp;
    // The value is the float 50.0, whose bits are 0x42480000, combined by exclusive or with the
    // mask 0x5A3C96E1. That sends 0x187496E1, and applying the same mask again gives 50.0 back.
    hp.u8(1).u8(10).u32(0x5A3C96E1u ^ 0x42480000u); // 50 hit points, masked
    const umbtest::Bytes valid = umbtest::ZonePacketBody({{798, true, 0, hp}});
    // A zone packet whose one record is a zone packet, 6,000 levels down.
    umbtest::Bytes nested = valid;
    // Built from the inside out: each round makes the packet so far the body of one more record,
    // so the harmless packet lies innermost. Every level adds its header, and the total has to
    // stay within the 16-bit length that packet() writes.
    for (int level = 0; level < 6000; ++level) nested = umbtest::ZonePacketBody({{264, true, 0, nested}});
    // A plain zone packet follows the nested one, as in most seeds here, so the run also covers
    // what the connection does with the next record.
    Write(dir / "nested_zone_packet", packet(264, nested) + packet(264, valid));
    Write(dir / "first_join_in_a_zone", packet(324, environment(1, true)) + packet(264, valid));
    Write(dir / "same_zone_then_another",
          packet(324, environment(1, false)) + packet(324, environment(2, false)) + packet(264, valid));
    // The highest and the lowest number a u16 zone can have.
    Write(dir / "unknown_zones", packet(324, environment(65535, false)) + packet(324, environment(0, false)));
    umbtest::Body replace;
    replace.u8(3).str("base");
    umbtest::Body phasing;
    phasing.u8(0).str("base").u8(0);
    // Many commands in one zone packet. The records pair true with id 0, or false with the id of
    // one of the three monsters; codes 382 and 772 come in both forms.
    Write(dir / "mover_commands",
          packet(264, umbtest::ZonePacketBody({{382, false, 0x7001, umbtest::Body().u16(200).u16(150)},
                                               {382, true, 0, umbtest::Body().u16(130).u16(125)},
                                               {372, true, 0, replace},
                                               {827, false, 0x7002, {}},
                                               {835, false, 0x7003, {}},
                                               {380, true, 0, phasing},
                                               {858, false, 0x7001, umbtest::Body().u8(1).u16(100).u16(100)},
                                               {772, false, 0x7002, {}},
                                               {772, true, 0, {}}})) +
              packet(264, valid));
}

// Writes the image, plist, quest and item table seeds itself and then calls the writers above with
// the repository root. They share no state and use different corpus folders, so their order is
// free; a new writer has to be added to the calls at the end, or its seeds are not made.
int main(int argc, char** argv) {
    InstallFloors();
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_fuzz_seeds <repository root>\n");
        return 2;
    }
    std::filesystem::path images = std::filesystem::path(argv[1]) / "fuzz/corpus/fuzz_image";
    std::vector<uint8_t> rgba(4 * 4 * 4), rgb(8 * 8 * 3);
    // The product wraps at 256, so the pixels vary without a random source and each run writes the
    // same bytes: index 6 gives 222, index 7 gives 259 - 256 = 3.
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>(i * 37);
    for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<uint8_t>(i * 11);
    const std::vector<uint8_t> block = {0xF0, 0x84, 0x21, 0x1C, 0x00, 0x10, 0x40, 0x10};
    // An ETC1 block is 8 bytes and covers 4 by 4 pixels. Four of them fill an 8 by 8 image, and
    // also the 7 by 6 one below, because its sides round up to whole blocks.
    std::vector<uint8_t> blocks(4 * block.size());
    for (size_t i = 0; i < blocks.size(); ++i) blocks[i] = block[i % block.size()];
    Write(images / "rgba.png", umbtest::encodePng(rgba, 4, 4, true));
    // The first 48 bytes are 4 * 4 pixels of three bytes; the full buffer is sized for the 8 by 8
    // JPEG.
    Write(images / "rgb.png", umbtest::encodePng(std::vector<uint8_t>(rgb.begin(), rgb.begin() + 48), 4, 4, false));
    Write(images / "rgb.jpg", umbtest::encodeJpeg(rgb, 8, 8, 80));
    Write(images / "etc1.pkm", umbtest::makePkm(7, 6, blocks));
    Write(images / "rgba8888_v2.pvr", umbtest::makePvr2(4, 4, 0x12, rgba));
    // At 16 bits a pixel, 4 by 4 pixels need 32 bytes, half of the RGBA buffer.
    Write(images / "rgba4444_v3.pvr",
          umbtest::makePvr3(4, 4, umbtest::kPvr3Rgba4444, std::vector<uint8_t>(rgba.begin(), rgba.begin() + 32), 0x02,
                            "meta"));
    Write(images / "etc1_v3.pvr", umbtest::makePvr3(8, 8, umbtest::kPvr3Etc1, blocks));

    std::filesystem::path plists = std::filesystem::path(argv[1]) / "fuzz/corpus/fuzz_plist";
    Write(plists / "format2.plist",
          "<?xml version=\"1.0\"?>\n<plist version=\"1.0\"><dict><key>frames</key><dict><key>a.png</key><dict>"
          "<key>frame</key><string>{{0,0},{8,8}}</string><key>offset</key><string>{0,0}</string>"
          "<key>rotated</key><true/><key>sourceSize</key><string>{8,8}</string></dict></dict>"
          "<key>metadata</key><dict><key>format</key><integer>2</integer><key>textureFileName</key>"
          "<string>a.png</string></dict></dict></plist>\n");
    // An array at the top instead of a dict, and no XML declaration; the comment and the empty
    // dict lie inside the nested parts.
    Write(plists / "values.plist",
          "<plist><array><real>1.5</real><integer>-3</integer><false/><date>2024-01-01T00:00:00Z</date>"
          "<data>AAEC</data><!-- note --><array><dict/></array></array></plist>\n");

    // The quest table target reads its bytes as quest.dat and through every other quest-area table.
    std::filesystem::path quests = std::filesystem::path(argv[1]) / "fuzz/corpus/fuzz_quest";
    // Just the last part of each table's path is used, so the seeds lie side by side in one folder
    // and the tables must differ in file name.
    for (const auto& [name, bytes] : umbtest::BuildQuestAreaFiles(true))
        Write(quests / std::filesystem::path(name).filename(), bytes);
    umbtest::QuestFileSpec rich;
    // Three slots but one chapter record, so the slot count and the number of records differ.
    rich.chapterSlots = 3;
    rich.chapters.resize(1);
    rich.chapters[0].slot = 2;
    rich.chapters[0].rewards.assign(6, {1, 1});
    umbtest::QuestCategorySpec category;
    category.kind = 3;
    umbtest::QuestRecordSpec quest;
    // The flag has to be cleared for the begin items set on the next line to belong to a quest
    // that has them.
    quest.noBeginItems = false;
    quest.beginItems[2] = {{5, 1}, {6, 2}};
    quest.subMission = 4;
    quest.killTargets.assign(6, {9, 1});
    quest.gather[0] = {{3, 4, 5}};
    quest.beginLines = {{"pic", "who", "<b>hi</b>", "", 4, -1, 2}};
    quest.endLines = {{"pic", "who", "bye", "", 5, 0, 0}};
    // All of the lowest 17 bits are set, so every flag in that range is on at once.
    quest.flagBits = 0x1FFFF;
    category.quests = {quest};
    rich.categories = {category};
    Write(quests / "rich_quest.dat", umbtest::BuildQuestFile(rich));
    // Item tables: a byte that picks the table (the order of fuzz_item_tables.cpp), then its file.
    std::filesystem::path tables = std::filesystem::path(argv[1]) / "fuzz/corpus/fuzz_item_tables";
    const char* const order[] = {"propmisc",      "propitemattribute", "propsetitem",           "propgem",
                                 "propitemblock", "propsynthesis",     "propsynthesismenulink", "proptooltipuseitem",
                                 "propselectbox"};
    const auto files = umbtest::BuildItemTableFiles(2);
    // The index is the selector byte, so "propmisc" gets 0 and "propselectbox" gets 8. A name
    // without a built file makes at() throw, which ends the program instead of leaving a gap in
    // the numbering.
    for (size_t i = 0; i < std::size(order); ++i) {
        const std::string name = order[i];
        Write(tables / name, std::string(1, static_cast<char>(i)) + files.at("configure/" + name + ".dat"));
    }
    WriteSprPackSeeds(argv[1]);
    WriteUnpackSeeds(argv[1]);
    WriteSpriteFrameSeeds(argv[1]);
    WriteBoxTableSeeds(argv[1]);
    WriteStartUpSpriteSeeds(argv[1]);
    WriteZoneTileSeeds(argv[1]);
    WriteNetSocketSeeds(argv[1]);
    WriteChannelInfoSeeds(argv[1]);
    WriteStoreFileSeeds(argv[1]);
    WriteSpriteDatSeeds(argv[1]);
    WriteModelFileSeeds(argv[1]);
    WriteLayoutSeeds(argv[1]);
    WriteWorldDispatchSeeds(argv[1]);
    return 0;
}
