#include "support/SampleFolder.h"

#include <algorithm>

#include <cstdio>
#include <filesystem>
#include <iterator>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "effects/HitEffect.h"
#include "support/ArenaLayouts.h"
#include "support/ArenaPackets.h"
#include "support/AuctionLayouts.h"
#include "support/BattleFieldLayouts.h"
#include "support/BibleWarLayouts.h"
#include "support/CaptionedPictures.h"
#include "support/ChatLayouts.h"
#include "support/CommunityLayouts.h"
#include "support/ConfigFixtures.h"
#include "support/CutSceneSample.h"
#include "support/DungeonLayouts.h"
#include "support/EnhanceLayouts.h"
#include "support/EventLayouts.h"
#include "support/FeatureTableWriter.h"
#include "support/FieldWindowLayouts.h"
#include "support/FiveBattleLayouts.h"
#include "support/GuideSample.h"
#include "support/GuildLayouts.h"
#include "support/HitEffectPack.h"
#include "support/HudImages.h"
#include "support/HudPeriphery.h"
#include "support/ImageFixtures.h"
#include "support/ItemTableWriter.h"
#include "support/ItemViewImages.h"
#include "support/ItemWindowLayouts.h"
#include "support/LocalServers.h"
#include "support/LoginLayouts.h"
#include "support/MailLayouts.h"
#include "support/MakingLayouts.h"
#include "support/MapLayouts.h"
#include "support/PackWriter.h"
#include "support/PartyLayouts.h"
#include "support/PatchFolderWriter.h"
#include "support/PetFixtures.h"
#include "support/PetLayouts.h"
#include "support/PlaceholderTheme.h"
#include "support/PostProcessShaders.h"
#include "support/QuestTableWriter.h"
#include "support/QuestWindowLayouts.h"
#include "support/RankingLayouts.h"
#include "support/RewardLayouts.h"
#include "support/SampleMovers.h"
#include "support/SettingsLayouts.h"
#include "support/ShopLayouts.h"
#include "support/SkeletonFixtures.h"
#include "support/SkillLayouts.h"
#include "support/SpriteDatWriter.h"
#include "support/SpriteFixtures.h"
#include "support/SystemPopupLayouts.h"
#include "support/TableWriter.h"
#include "support/TierLayouts.h"
#include "support/TransformFixtures.h"
#include "support/UiBenchFolder.h"
#include "support/UiTableWriter.h"
#include "support/WindowStage.h"
#include "support/WorldFileWriter.h"

namespace umbtest {
namespace {

bool WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    std::FILE* file = std::fopen(path.string().c_str(), "wb");
    if (!file) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

// Four resource packs of the scan order data00_00_0000, data00_00_0001, data01_00_0000,
// data02_00_0000: both kinds, stored and zlib entries, an "_ios" entry, one name in two packs (the later
// pack wins), and the world (configure/world.dat and the zone files).
std::vector<PatchFile> SamplePacks() {
    PackSpec first;
    first.entries = {{"sample/readme.txt", "Umbrafel sample resources, served from data00_00_0000.res\n"},
                     {"sample/words.txt", CompressibleBytes(20000), true},
                     {"sample/version.txt", "1 (data00)\n"},
                     {"ui_ios/sample_icon.txt", "an entry of the iOS build, answered as ui/sample_icon.txt\n"}};
    PackSpec old;
    old.kind = PackKind::Old;
    old.entries = {{"sample/old_kind.txt", "an entry of an old-kind pack\n"}};
    PackSpec later;
    later.entries = {{"sample/version.txt", "2 (data01 replaces data00)\n", true}};
    // The world: configure/world.dat and the zone files of the sample world, compressed.
    PackSpec world;
    for (const auto& [name, bytes] : WorldFiles(SampleWorld())) world.entries.push_back({name, bytes, true});
    constexpr uint32_t kDate = 20240105, kTime = 101500;
    return {{"", "data00_00_0000.res", BuildPack(first), kDate, kTime},
            {"", "data00_00_0001.res", BuildPack(old), kDate, kTime},
            {"", "data01_00_0000.res", BuildPack(later), kDate, kTime},
            {"", "data02_00_0000.res", BuildPack(world), kDate, kTime},
            {"sample/", "patched.txt", "a loose file the patch brought\n", kDate, kTime}};
}

// The packs in the resource folder itself (no patch server), or below the patch folder's base address
// for the client's default version ("/aos/00.00.00.00/") with their list crc.txt, for the device to
// fetch at start.
bool WriteSamplePacks(const std::filesystem::path& root, const std::filesystem::path& patch) {
    const std::vector<PatchFile> packs = SamplePacks();
    if (!patch.empty()) return WritePatchFolder((patch / "aos/00.00.00.00").string(), packs);
    bool ok = true;
    for (const PatchFile& pack : packs) ok = WriteBytes(root / pack.key(), pack.bytes) && ok;
    return ok;
}

// The patch screen's images, packaged with the app: the gauge and the popup with its button.
bool WriteSampleUpdaterImages(const std::filesystem::path& root) {
    auto png = [](int width, int height, uint8_t red, uint8_t green, uint8_t blue) {
        std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
        for (size_t i = 0; i < pixels.size(); i += 4) {
            pixels[i] = red;
            pixels[i + 1] = green;
            pixels[i + 2] = blue;
            pixels[i + 3] = 255;
        }
        return encodePng(pixels, width, height, true);
    };
    const std::vector<std::pair<std::string, std::string>> images = {
        {"updater/update_gauge_back.png", png(600, 24, 40, 40, 48)},
        {"updater/update_gauge_bar.png", png(588, 14, 70, 160, 230)},
        {"updater/ui_wifi_not_connect_alarm.png", png(440, 240, 28, 30, 40)},
        {"updater/butt_wifi_alarm_confirm_00.png", png(108, 44, 60, 110, 180)},
        {"updater/butt_wifi_alarm_confirm_01.png", png(108, 44, 90, 140, 210)},
    };
    bool ok = true;
    for (const auto& [name, bytes] : images) ok = WriteBytes(root / name, bytes) && ok;
    return ok;
}

// The labyrinth table of SampleLabyrinth.
LabyrinthFile SampleLabyrinthTables() {
    LabyrinthFile file;
    const int charges[3] = {kSampleMenegrothCharge, kSampleHellgardenCharge, kSampleLostShelterCharge};
    for (int a = 0; a < 3; ++a) file.areas[a] = {kSampleLabyrinthHours[a], charges[a], 0, {0, 0}};
    PropLabyrinth hall;
    hall.id = kSampleMenegrothHall, hall.instanceType = 24, hall.zoneId = kSampleMenegrothZone;
    hall.shown1 = 55, hall.shown2 = 1200, hall.entryItem = kSampleLabyrinthTicket, hall.entryItemCount = 1;
    hall.rewardId = kSampleLabyrinthReward, hall.image = "hall";
    hall.drops[0] = kSampleGem, hall.drops[3] = kSampleStone;
    PropLabyrinth depths = hall;
    depths.id = kSampleMenegrothDepths, depths.shown1 = 70, depths.shown2 = 3400, depths.entryItemCount = 5;
    depths.rewardId = 0, depths.image = "depths";
    PropLabyrinth gate;
    gate.id = kSampleHellgardenGate, gate.instanceType = 25, gate.zoneId = kSampleHellgardenZone;
    gate.shown1 = 60, gate.shown2 = 2000, gate.image = "gate";
    file.labyrinths = {hall, depths, gate};
    PropLabyrinthReward reward;
    reward.id = kSampleLabyrinthReward;
    reward.common = {kSampleGem, kSampleStone2};
    reward.raceItems[1] = {kSampleRareStone};
    reward.raceItems[2] = {kSampleBankTicket};
    file.rewards = {reward};
    return file;
}

// The configuration files the client reads first: the service servers with ID and password login, and
// the usual four account ports.
void WriteSampleConfig(const std::filesystem::path& root) {
    ConfigFile config;
    config.ipTarget = "vd";
    config.account = "sample";
    config.language = "kor";
    WriteConfigTxt(root.string(), config);
    WriteAcnTxt(root.string(), 4);
}

// A sprite pack of 12 frames in 3 sections over a 64 x 64 sheet, loose under sprite/, the damage-number
// images and four guild marks under interface/, and the 8 x 8 placeholder the sprite thread shows until
// a sheet is decoded.
void WriteSampleSpritePack(const std::filesystem::path& root) {
    WriteBytes(root / "interface" / CHitEffect::kPackName, BuildHitEffectPack());
    // Guild marks of 64 x 64 pixels, four cells of one sheet (a mark is drawn at a quarter of its size).
    SprPackSpec marks = GridSprPack(4, 1, 128);
    for (size_t i = 0; i < marks.frames.size(); ++i) {
        SprRegionSpec& region = marks.frames[i].region;
        region.width = region.height = 64;
        region.x = static_cast<int32_t>(i % 2) * 64;
        region.y = static_cast<int32_t>(i / 2) * 64;
        marks.frames[i].centerX = marks.frames[i].centerY = 32;
    }
    WriteBytes(root / "interface/ui_guild_mark.bin", BuildSprPack(marks));
    std::filesystem::create_directories(root / "sprite");
    const std::string bytes = BuildSprPack(GridSprPack(12, 3, 64));
    std::FILE* file = std::fopen((root / "sprite/sample.bin").string().c_str(), "wb");
    if (file) {
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
    WritePlaceholder(root.string());
}

// Small skeletons of the fixture writers for the screens that play one: the race choice, the title
// and its glint, and the character preview of every class at both promotion steps (the class name
// patterns of the sample's script table), each with the animations its screen plays (and the events it
// waits for), half a second long so that a road is not held up by them.
bool WriteSampleSkeletons(const std::filesystem::path& root) {
    const auto animations = [](std::initializer_list<const char*> names) {
        std::vector<SkeletonAnimationSpec> specs;
        for (const char* name : names) specs.push_back({name, 0.5f});
        return specs;
    };
    // The race choice reveals a race's view at the event its entrance animation keys.
    std::vector<SkeletonAnimationSpec> races =
        animations({"select", "slayer_idle", "slayer_out", "vampire_idle", "vampire_out"});
    races.push_back({"slayer_in", 0.5f, {{0.25f, "view"}}});
    races.push_back({"vampire_in", 0.5f, {{0.25f, "view"}}});
    std::vector<std::pair<std::string, std::vector<SkeletonAnimationSpec>>> skeletons = {
        {"spine/raceselect/species_select", races},
        {"spine/title/title_01", animations({"idle"})},
        {"spine/title/title_glint", animations({"play"})},
    };
    for (const char* cls : {"assault", "chaser", "titan", "bloodwalker", "darkeye", "demonica"})
        for (const char* step : {"_00", "_01"})
            skeletons.push_back({std::string("spine/character/") + cls + step,
                                 animations({"action", "idle", "bg_effect_start", "bg_effect_looping"})});
    // The equipment slot window's figures, with the enhance skins.
    for (const char* cls : {"assault", "chaser", "titan", "bloodwalker", "darkeye", "demonica"})
        for (const char* step : {"_00", "_01"})
            for (const auto& [name, bytes] : enhanceSkinnedSkeletonFiles(
                     (root / "interface" / "spine" / "character").string() + "/" + cls + "_ui" + step))
                if (!WriteBytes(name, bytes)) return false;
    // The growth celebrations' skeletons and the level-up sound (the audio engine plays a file that is
    // there; its bytes are not decoded).
    for (const auto& [name, bytes] : CelebrationSkeletonFiles())
        if (!WriteBytes(root / name, bytes)) return false;
    if (!WriteBytes(root / "sound/snd_levelup.mp3", "ID3 level up")) return false;
    for (const auto& [stem, specs] : skeletons) {
        const std::filesystem::path base = root / "interface" / stem;
        const std::string page = base.filename().string() + ".png";
        if (!WriteBytes(base.string() + ".png", skeletonPagePng()) ||
            !WriteBytes(base.string() + ".atlas", skeletonAtlas(page)) ||
            !WriteBytes(base.string() + ".json", skeletonJson(specs)))
            return false;
    }
    return true;
}

// What auto-hunting uses (SampleHunting): a skill of an active kind aimed at the other side, learnt at
// level 1 (its record is its first level's and triggers itself), and a healing potion of the group hunting
// drinks, which restores hit points (attribute 10).
void AddHuntingRecords(std::vector<ItemRecord>& items) {
    ItemRecord skill;
    skill.prop.index = kSampleHuntSkill, skill.prop.groupId = kSampleHuntSkill,
    skill.prop.activeSkill = kSampleHuntSkill;
    skill.prop.itemKind2 = kSampleHuntSkillCoolGroup, skill.prop.coolTime = 3, skill.prop.stackMax = 1;
    skill.prop.skillType = 2, skill.prop.useTarget = 3, skill.prop.goodDeed = -1;
    skill.ids.name = 1; // numbered item 1's name
    ItemRecord potion;
    potion.prop.index = kSampleHealingPotion, potion.prop.itemKind = 15, potion.prop.itemKind2 = kSampleHpPotionGroup;
    potion.prop.stackMax = 99, potion.prop.equipPart = potion.prop.equipPart2 = -1, potion.prop.useTarget = 1;
    potion.prop.attrModif[0].nAttribute = 10;
    potion.ids.name = 7; // numbered item 4's name
    items.push_back(skill);
    items.push_back(potion);
    // Grades 3 and 5 of the same kind; the last needs level 90.
    ItemRecord great = potion, high = potion;
    great.prop.index = kSampleGreatPotion, great.prop.level = 3, great.prop.reqLevel = 10;
    high.prop.index = kSampleHighPotion, high.prop.level = 5, high.prop.reqLevel = 90;
    items.push_back(great);
    items.push_back(high);
    ItemRecord timed;
    timed.prop.index = kSampleBuffTimed, timed.prop.groupId = kSampleBuffTimed;
    timed.buffTime = 60;
    timed.ids.name = 7;
    items.push_back(timed);
    // The buff whose group the left pane's target list leaves out (the game's item 5032).
    ItemRecord unlisted;
    unlisted.prop.index = 5032, unlisted.prop.groupId = 5032;
    unlisted.buffTime = 30;
    unlisted.ids.name = 7;
    items.push_back(unlisted);
}

// The chaser's skills (SampleClassSkills): one record a level, each level a little dearer, its name and
// description under sheet ids of their own (the further names and descriptions of `size`). The first two
// active skills and the race skills have one level; the two that open late ask for the first promotion,
// which Aria has.
void AddClassSkillRecords(DataSetSize& size) {
    struct Skill {
        int base, kind, levels, reqLevel, promotion, cost, mp;
        float cool;
        const char* name;
        const char* desc;
    };
    const Skill skills[] = {
        {kSampleChaserAttack, 2, 1, 1, 0, 0, 0, 1.0f, "Chaser Strike", "A quick blow of the blade."},
        {kSampleChaserSpecial, 2, 1, 1, 0, 0, 0, 30.0f, "Hunter's Fury",
         "The rage gathered in battle, let loose at once."},
        {kSampleChaserStep, 2, 3, 10, 0, 1000, 20, 6.0f, "Shadow Step", "Leaps behind the target and strikes."},
        {kSampleChaserArrow, 2, 3, 30, 0, 3000, 28, 8.0f, "Piercing Bolt",
         "A bolt that passes through every foe in line."},
        {kSampleChaserMark, 3, 2, 40, 0, 5000, 35, 20.0f, "Hunter's Mark", "Marks the target: it takes more damage."},
        {kSampleChaserStorm, 2, 1, 60, 1, 20000, 60, 30.0f, "Blade Storm", "A whirl of blades around the chaser."},
        {kSampleChaserEye, 4, 3, 15, 0, 2000, 0, 0.0f, "Keen Eye", "Raises the chance of a critical hit."},
        {kSampleChaserWill, 4, 2, 50, 1, 8000, 0, 0.0f, "Iron Will", "Raises the defence against stuns."},
        {kSampleChaserVigor, 3, 1, 1, 0, 0, 0, 60.0f, "Slayer's Vigor",
         "The slayers' blessing: more hit points for a while."},
        {kSampleChaserGuard, 3, 1, 1, 0, 0, 0, 60.0f, "Holy Guard", "The slayers' shield against dark magic."},
    };
    // The names and descriptions stand side by side: a record's name at 2 * itemRecords + 1 + 2n and its
    // description one after it.
    size.moreItemDescs.resize(size.moreItemNames.size());
    for (const Skill& skill : skills) {
        const uint32_t name =
            2 * static_cast<uint32_t>(size.itemRecords) + 1 + 2 * static_cast<uint32_t>(size.moreItemNames.size());
        size.moreItemNames.push_back(skill.name);
        size.moreItemDescs.push_back(skill.desc);
        for (int level = 1; level <= skill.levels; ++level) {
            ItemRecord record;
            PropItem& p = record.prop;
            p.index = skill.base + level - 1, p.groupId = skill.base, p.skillType = skill.kind;
            p.passive = skill.kind == 4 ? 1 : 0;
            p.level = static_cast<short>(level), p.stackMax = static_cast<short>(skill.levels);
            p.reqLevel = static_cast<short>(skill.reqLevel + 10 * (level - 1));
            p.reqPromotion = static_cast<signed char>(skill.promotion);
            p.price = skill.cost * level, p.reqMP = skill.mp + 4 * (level - 1), p.coolTime = skill.cool;
            p.activeSkill = -1; // no skill of the list triggers from it
            record.ids.name = name, record.ids.desc = name + 1;
            size.extraItems.push_back(record);
        }
    }
}

// Whether one of the window's visible controls stands where its caption would be drawn: centred at the
// top, `top` down from it, one line of the caption's font (a Korean letter about 19 pixels wide, any
// other character about 9); a control behind the whole of it does not count.
bool CaptionCovered(const UiWindow& window, int16_t top, const std::string& caption) {
    int width = 0;
    for (size_t i = 0; i < caption.size();) {
        const auto lead = static_cast<unsigned char>(caption[i]);
        const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        width += length == 3 ? 19 : 9;
        i += length;
    }
    const int left = window.width / 2 - width / 2, right = window.width / 2 + width / 2, bottom = top + 26;
    for (const UiControl& control : window.controls) {
        // A picture behind the whole top (the window's own back) is drawn under the caption.
        const bool behind =
            control.left <= left && control.right >= right && control.top <= top && control.bottom >= bottom;
        if (control.visible && !behind && control.left < right && left < control.right && control.top < bottom &&
            top < control.bottom)
            return true;
    }
    return false;
}

// The picture of a main menu icon.
std::string MenuIconName(int page) {
    return "main_menu/icon_" + std::to_string(page) + ".png";
}

// Each icon's picture: a tile of its own hue with a symbol and its caption.
std::map<std::string, std::string> MenuIconImages() {
    // Symbols of the font's Korean standard set, which Nanum Gothic draws.
    static const std::map<int, const char*> symbols = {{11, "▣"},
                                                       {kSampleCharacterPage, "♀"},
                                                       {12, "※"},
                                                       {kSampleSkillPage, "★"},
                                                       {kSampleTraitPage, "◈"},
                                                       {kSampleEnhancePage, "▲"},
                                                       {kSampleMakingPage, "♨"},
                                                       {kSampleCollectionPage, "◎"},
                                                       {kSamplePetPage, "♥"},
                                                       {kSampleTransformPage, "◐"},
                                                       {kSampleGuildPage, "♣"},
                                                       {kSampleGuildWarPage, "♠"},
                                                       {kSampleDungeonPage, "▼"},
                                                       {kSampleLabyrinthPage, "▦"},
                                                       {kSampleFieldBossPage, "◆"},
                                                       {kSamplePvpPage, "†"},
                                                       {kSampleBattleFieldPage, "‡"},
                                                       {kSampleTierPage, "≡"},
                                                       {kSampleBibleWarPage, "¶"},
                                                       {kSampleAuctionPage, "§"},
                                                       {kSampleRankingPage, "№"},
                                                       {kSampleCommunityPage, "♡"},
                                                       {kSampleMailPage, "〓"},
                                                       {kSampleRewardPage, "☆"},
                                                       {kSampleEventPage, "♬"},
                                                       {kSampleChallengePage, "√"},
                                                       {kSampleMemberStatsPage, "♧"},
                                                       {58, "◑"},
                                                       {kSampleSettingsPage, "⊙"}};
    std::map<std::string, std::string> images;
    int n = 0;
    for (const SampleMenuPage& page : SampleMenuPages()) {
        // Hues around the colour wheel, darker fills under lighter edges.
        const int hue = (n++ * 47) % 360;
        const auto channel = [hue](int offset, float light) {
            const int h = (hue + offset) % 360;
            const float v = h < 60 ? h / 60.0f : h < 180 ? 1.0f : h < 240 ? (240 - h) / 60.0f : 0.0f;
            return static_cast<uint8_t>(40 + v * 130 * light);
        };
        const PictureColour fill{channel(0, 1.0f), channel(120, 1.0f), channel(240, 1.0f)};
        const PictureColour edge{static_cast<uint8_t>(std::min(255, fill.r + 90)),
                                 static_cast<uint8_t>(std::min(255, fill.g + 90)),
                                 static_cast<uint8_t>(std::min(255, fill.b + 90))};
        const auto symbol = symbols.find(page.page);
        images["interface/" + MenuIconName(page.page)] =
            CaptionedTiles3(kSampleMenuIconWidth, kSampleMenuIconHeight, fill, edge,
                            symbol == symbols.end() ? "" : symbol->second, page.caption);
    }
    return images;
}

// Every item's own picture ("interface/icon/item/<index>.png"), by its kind: a sword, an armour, a ring,
// a potion red or blue, a stone, a gem, a box, a pet and a ticket each a tile of its own colour and
// symbol; the numbered items (the drops) a pouch with the first letter of their name.
std::map<std::string, std::string> ItemIcons(const DataSetSize& size) {
    struct Look {
        PictureColour fill, edge;
        const char* symbol;
    };
    const auto look = [](const PropItem& prop) -> Look {
        switch (prop.itemKind) {
        case 8: return {{70, 90, 130}, {190, 210, 240}, "†"};   // weapons
        case 9: return {{110, 90, 60}, {220, 200, 150}, "▣"};   // armour
        case 39: return {{150, 120, 40}, {250, 220, 120}, "○"}; // rings
        case 19: return {{90, 90, 100}, {200, 200, 215}, "▲"};  // enhance stones
        case 38: return {{40, 130, 140}, {150, 240, 240}, "◈"}; // gems
        case 37:
        case 59:
        case 69: return {{150, 60, 120}, {240, 170, 220}, "▤"}; // boxes
        case 56: return {{170, 70, 90}, {250, 180, 190}, "♥"};  // pets
        case 15:
            if (prop.attrModif[0].nAttribute == 10) return {{170, 40, 50}, {250, 150, 150}, "♨"}; // healing
            return {{50, 80, 170}, {160, 190, 250}, "◆"};
        default: return {{90, 100, 70}, {200, 210, 160}, "※"};
        }
    };
    std::map<std::string, std::string> icons;
    for (const ItemRecord& record : size.extraItems) {
        // skills and buffs draw no item icon
        if (record.prop.itemKind == 0 && (record.prop.stackMax <= 1 || record.prop.skillType != 0)) continue;
        const Look l = look(record.prop);
        icons.emplace("interface/icon/item/" + std::to_string(record.prop.index) + ".png",
                      CaptionedTile(84, 84, l.fill, l.edge, l.symbol, ""));
    }
    for (size_t i = 0; i < size.itemNames.size(); ++i)
        icons.emplace("interface/icon/item/" + std::to_string(i + 1) + ".png",
                      CaptionedTile(84, 84, {120, 90, 50}, {230, 200, 140}, size.itemNames[i].substr(0, 1), ""));
    return icons;
}

// The pictures the windows and the HUD ask for that no other writer draws: frames, edit boxes, combo
// arrows, the chat box's buttons, the tooltip's marks, the strengthening level badges, the field boss's
// portrait and the HUD's small buttons, each lettered where a player reads something on it.
std::map<std::string, std::string> WindowPictures() {
    const PictureColour frame{34, 38, 52}, frameEdge{120, 130, 160}, button{46, 78, 132}, buttonEdge{150, 182, 232};
    std::map<std::string, std::string> images = {
        {"interface/frame_basic3.png", CaptionedTile(64, 64, frame, frameEdge, "", "")},
        {"interface/ui_backback_01.png", CaptionedTile(48, 48, button, buttonEdge, "", "")},
        // The combo boxes' arrow is a three-state button of 16 x 16 cells.
        {"interface/combo_arrow_00.png", CaptionedTiles3(16, 16, button, buttonEdge, "▼", "")},
        {"interface/icon_login_editbox.png", CaptionedTile(64, 40, {16, 18, 24}, {110, 110, 130}, "", "")},
        {"interface/ui_edit_box1.png", CaptionedTile(64, 40, {16, 18, 24}, {110, 110, 130}, "", "")},
        {"interface/ui_scroll_drag_bar.png", CaptionedTile(12, 60, {150, 150, 170}, {210, 210, 230}, "", "")},
        {"interface/ui_item_tooltip_scroll_icon.png", CaptionedTile(24, 24, {150, 150, 170}, {210, 210, 230}, "", "")},
        {"interface/ui_item_tooltip_equip_ture.png", CaptionedTile(34, 34, {40, 120, 60}, {150, 230, 160}, "E", "")},
        {"interface/icon_test.png", CaptionedTile(64, 64, {90, 90, 100}, {200, 200, 215}, "?", "")},
        {"interface/target_pc.png", CaptionedTile(40, 40, {60, 120, 220}, {255, 255, 255}, "", "")},
        {"interface/gauge_loading.png", CaptionedTile(600, 20, {70, 160, 230}, {170, 220, 255}, "", "")},
        {"interface/ui_broad_casting_back.png", CaptionedTile(600, 40, {20, 22, 30}, {90, 90, 110}, "", "")},
        {"interface/fieldboss/boss.png", CaptionedTile(80, 80, {120, 40, 30}, {240, 160, 120}, "◆", "Boss")},
        // Sleep mode's power-save picture, placed at (171, 35): the middle of the screen.
        {"interface/sleepmode.png", CaptionedTile(938, 650, {14, 16, 28}, {70, 80, 120}, "◐", "절전 모드")},
        {"interface/main_ui/chat/butt_mainui_chat.png", CaptionedTile(48, 40, button, buttonEdge, "", "")},
        {"interface/main_ui/chat/chat_btn.png", CaptionedTile(60, 40, button, buttonEdge, "", "Chat")},
        {"interface/main_ui/chat/icon_mainui_chat.png", CaptionedTile(32, 32, button, buttonEdge, "…", "")},
        {"interface/ui_chat/ui_chat.png", CaptionedTile(64, 64, frame, frameEdge, "", "")},
        {"interface/main_ui/right/mainui_right_2_attack_button02.png",
         CaptionedTiles3(90, 90, {170, 60, 50}, {250, 180, 170}, "†", "")},
        {"interface/main_ui/right/vehicle_s.png", CaptionedTiles3(60, 60, {120, 100, 60}, {230, 210, 160}, "▶", "")},
    };
    for (const char* n : {"01", "02", "04", "05"})
        images[std::string("interface/main_ui/chat/mainui_chatalarm_chat_icon") + n + ".png"] =
            CaptionedTiles3(48, 48, button, buttonEdge, "…", "");
    // The strengthening level badges, "+1" to "+15".
    for (int level = 1; level <= 15; ++level) {
        char name[64];
        std::snprintf(name, sizeof name, "interface/enhancelevel/ui_item_enhance_grade_%02d.png", level);
        images[name] = CaptionedTile(40, 24, {150, 100, 20}, {250, 210, 110}, "+" + std::to_string(level), "");
    }
    for (auto& [name, bytes] : FieldBossImages()) images[name] = std::move(bytes);
    return images;
}

// The sample's traits: a key, the level it opens at, its name and description, and the attribute
// each of its levels raises by `step` more.
struct SampleTrait {
    int key, openLevel;
    const char *name, *description;
    int attribute;
    double step;
};
const std::vector<SampleTrait>& SampleTraits() {
    static const std::vector<SampleTrait> traits = {
        {1, 10, "강인한 육체", "단련된 몸이 더 많은 생명력을 버틴다.", 8, 50},
        {2, 10, "예리한 칼날", "칼끝이 적의 빈틈을 파고든다.", 46, 10},
        {3, 10, "굳건한 방패", "어떤 공격에도 물러서지 않는다.", 25, 8},
        {4, 30, "사냥꾼의 눈", "먼 곳의 사냥감도 놓치지 않는다.", 47, 6},
        {5, 30, "바람의 발걸음", "가벼운 걸음으로 전장을 누빈다.", 16, 5},
        {6, 50, "불굴의 의지", "쓰러져도 다시 일어선다.", 64, 4},
    };
    return traits;
}

// The traits' icons ("icon/characteristic/<key>.png"), each a tile of its own hue with a symbol.
std::map<std::string, std::string> TraitIcons() {
    const char* symbols[] = {"♥", "†", "▣", "◎", "≫", "★"};
    std::map<std::string, std::string> icons;
    for (const SampleTrait& trait : SampleTraits()) {
        const int hue = trait.key * 40;
        const PictureColour fill{static_cast<uint8_t>(60 + hue % 120), static_cast<uint8_t>(70 + (hue * 3) % 100),
                                 static_cast<uint8_t>(90 + (hue * 7) % 110)};
        const PictureColour edge{static_cast<uint8_t>(fill.r + 90), static_cast<uint8_t>(fill.g + 90),
                                 static_cast<uint8_t>(fill.b + 60)};
        icons["interface/icon/characteristic/" + std::to_string(trait.key) + ".png"] =
            CaptionedTile(56, 56, fill, edge, symbols[(trait.key - 1) % 6], "");
    }
    return icons;
}

// A configure/ folder with every table: a few controls, the sample's movers with their models and
// sprite packs, items, texts and feature records; and the packaged client texts.
bool WriteSampleTables(const std::filesystem::path& root) {
    DataSetSize size;
    size.ctrlRecords = 3;
    size.moverRecords = 5;
    size.itemRecords = 8;
    // The monsters drop numbered items, which the player picks up by touching them on the ground.
    size.itemHandlingType = 2;
    // Names a player can read on the ground and in the bag; the two potions share items 4 and 5's.
    size.itemNames = {"Slime Jelly", "Wolf Pelt", "Iron Ore",    "Red Potion",
                      "Blue Potion", "Old Coin",  "Copper Ring", "Oak Staff"};
    // The swords' own names (sheet ids 17 and 19): the worn one and the one of the bag.
    size.moreItemNames = {"Knight Sword", "Hunter Sword"};
    size.clientTexts = 4;
    size.texts = 6;
    size.questArea = true;
    size.itemTableRows = 4;
    size.featureRecords = 3;
    // Two buffs the local servers cast (SampleBuff), a stun and a mount, a skill (SampleSkill), a potion
    // (SampleItem), a skill that shoots (SampleShotSkill) and one that strikes with lightning
    // (SampleBoltSkill).
    ItemRecord stun;
    stun.prop.index = kSampleBuffStun, stun.prop.groupId = kSampleBuffStun;
    stun.prop.attrModif[0].nAttribute = 13;
    ItemRecord riding;
    riding.prop.index = kSampleBuffRiding, riding.prop.groupId = kSampleBuffRiding, riding.prop.itemKind2 = 101;
    ItemRecord skill;
    skill.prop.index = kSampleSkill, skill.prop.groupId = kSampleSkill, skill.prop.itemKind2 = kSampleSkillCoolGroup;
    skill.prop.useTarget = 1, skill.prop.coolTime = 8;
    ItemRecord strike;
    strike.prop.index = kSampleStrike, strike.prop.groupId = kSampleStrike,
    strike.prop.itemKind2 = kSampleStrikeCoolGroup;
    strike.prop.useTarget = 3, strike.prop.goodDeed = -1, strike.prop.coolTime = 5;
    // The strike triggers itself, not the skill at the active list's first place (the normal attack).
    strike.prop.activeSkill = kSampleStrike;
    ItemRecord potion;
    potion.prop.index = kSamplePotion, potion.prop.itemKind = 15, potion.prop.itemKind2 = kSampleHpPotionGroup;
    potion.prop.stackMax = 99, potion.prop.equipPart = potion.prop.equipPart2 = -1, potion.prop.coolTime = 3;
    potion.prop.useTarget = 1;                // drunk by its user
    potion.prop.attrModif[0].nAttribute = 10; // it gives hit points back
    potion.ids.name = 7;                      // numbered item 4's name
    ItemRecord potion2 = potion;
    potion2.prop.index = kSamplePotion2, potion2.prop.itemKind2 = kSamplePotionCoolGroup, potion2.prop.coolTime = 12;
    potion2.prop.attrModif[0].nAttribute = 0;
    potion2.ids.name = 9; // numbered item 5's name
    ItemRecord arrow;
    arrow.prop.index = kSampleShotSkill, arrow.prop.groupId = kSampleShotSkill;
    arrow.prop.itemKind2 = kSampleShotSkillCoolGroup;
    arrow.prop.attackStyle = 2, arrow.prop.flags = 2 << 5, arrow.prop.useTarget = 3, arrow.prop.motion = 14;
    arrow.prop.goodDeed = -1; // aimed at the other side: the skill stays on the monster it is used on
    arrow.prop.sfx = kSampleArrowSfx;
    ItemRecord bolt = arrow;
    bolt.prop.index = kSampleBoltSkill, bolt.prop.groupId = kSampleBoltSkill;
    bolt.prop.itemKind2 = kSampleBoltSkillCoolGroup;
    bolt.prop.sfx = kSampleBoltSfx;
    size.extraItems = {stun, riding, skill, potion, potion2, strike, arrow, bolt};
    // The choices of a held slot, named after numbered items 1-4.
    const std::tuple<int, int, int, int> choices[] = {
        {kSampleChoiceSkill, 2, 0, 1},      {kSampleChoiceBuff, 3, 0, 1}, {kSampleChoiceSkill2, 2, 0, 1},
        {kSampleChoiceHighSkill, 2, 0, 90}, {kSampleElixir, 0, 15, 1},    {kSampleScroll, 0, 14, 1},
        {kSampleHighElixir, 0, 15, 90},     {kSampleOtherSkill, 0, 0, 1}};
    int named = 1;
    for (const auto& [index, skillType, kind2, level] : choices) {
        ItemRecord choice;
        choice.prop.index = index, choice.prop.groupId = index, choice.prop.reqLevel = static_cast<short>(level);
        choice.prop.skillType = skillType;
        if (kind2 != 0) {
            choice.prop.itemKind2 = kind2, choice.prop.stackMax = 99;
            choice.prop.equipPart = choice.prop.equipPart2 = -1;
        } else {
            choice.prop.itemKind2 = 90; // a cool-time group of its own
        }
        choice.ids.name = static_cast<uint32_t>(2 * named - 1); // numbered item n's name
        named = named % 4 + 1;
        size.extraItems.push_back(choice);
    }
    AddHuntingRecords(size.extraItems);
    AddClassSkillRecords(size);
    // The gold and ruby pseudo-items the mail rows and reward slots show (unlimited stacks).
    for (int index : {5431, 5434}) {
        ItemRecord money;
        money.prop.index = index, money.prop.stackMax = -1, money.prop.equipPart = money.prop.equipPart2 = -1;
        size.extraItems.push_back(money);
    }
    // The item windows' gear (SampleGear).
    const std::tuple<int, short, short, short, int, uint32_t> gear[] = {
        {kSampleSword, 8, 5, 15, 0, 17}, {kSampleSword2, 8, 5, 15, 0, 19}, {kSampleSetRing, 39, 0, 12, 1, 13}};
    for (const auto& [index, kind, kind2, part, set, name] : gear) {
        ItemRecord record;
        record.prop.index = index, record.prop.itemKind = kind, record.prop.itemKind2 = kind2;
        record.prop.stackMax = 1, record.prop.equipPart = part, record.prop.equipPart2 = -1;
        record.prop.setItemId = set, record.prop.abilityMin = 40, record.prop.abilityMax = 60, record.prop.grade = 4;
        record.ids.name = name;
        size.extraItems.push_back(record);
        if (index == kSampleSword2) {
            record.prop.index = kSampleOldSword, record.prop.grade = 3;
            size.extraItems.push_back(record);
            record.prop.index = kSampleOptionSword, record.prop.itemKind2 = 10;
            record.prop.level = kSampleOptionSwordLevel;
            size.extraItems.push_back(record);
        }
    }
    // The sell tab's gear (SampleSellGear).
    const std::tuple<int, short, short, short, uint32_t> sellGear[] = {{kSampleOldArmour, 9, 10, 11, 13},
                                                                       {kSampleOldBlade, 8, 15, -1, 15}};
    for (const auto& [index, kind, part, part2, name] : sellGear) {
        ItemRecord record;
        record.prop.index = index, record.prop.itemKind = kind, record.prop.stackMax = 1;
        record.prop.equipPart = part, record.prop.equipPart2 = part2, record.prop.grade = 3, record.prop.reqLevel = 99;
        record.ids.name = name;
        size.extraItems.push_back(record);
    }
    {
        ItemRecord gem;
        gem.prop.index = kSampleGem, gem.prop.itemKind = 38, gem.prop.stackMax = 99, gem.prop.grade = 3;
        gem.prop.equipPart = gem.prop.equipPart2 = -1, gem.prop.level = 2;
        gem.prop.socketKind[0] = 8;
        gem.prop.attrModif[0] = {10, 1, 3.0, 0};
        gem.ids.name = 9; // numbered item 5's name
        size.extraItems.push_back(gem);
    }
    // The labyrinths' charge items and entry ticket (SampleLabyrinth).
    const std::pair<int, uint32_t> labyrinthItems[] = {{kSampleMenegrothCharge, 3},
                                                       {kSampleHellgardenCharge, 5},
                                                       {kSampleLostShelterCharge, 7},
                                                       {kSampleLabyrinthTicket, 9},
                                                       {kSampleSpecialDungeonTicket, 11}};
    for (const auto& [index, name] : labyrinthItems) {
        ItemRecord record;
        record.prop.index = index, record.prop.itemKind = 15, record.prop.stackMax = 99;
        record.prop.equipPart = record.prop.equipPart2 = -1;
        record.ids.name = name;
        size.extraItems.push_back(record);
    }
    // The bible war's bibles (SampleBibleWar).
    for (const auto& [index, name] : {std::pair<int, uint32_t>{kSampleBibleRed, 3}, {kSampleBibleBlue, 5}}) {
        ItemRecord record;
        record.prop.index = index, record.prop.itemKind = 15, record.prop.stackMax = 1;
        record.prop.equipPart = record.prop.equipPart2 = -1;
        record.ids.name = name;
        size.extraItems.push_back(record);
    }
    // The collection book's coin.
    ItemRecord coin;
    coin.prop.index = kSampleCollectionCoin, coin.prop.itemKind = 15, coin.prop.stackMax = 99;
    coin.prop.equipPart = coin.prop.equipPart2 = -1;
    coin.ids.name = 11;
    size.extraItems.push_back(coin);
    // The event dungeons' entry ticket, a game item.
    ItemRecord dungeonTicket;
    dungeonTicket.prop.index = 46657, dungeonTicket.prop.itemKind = 15, dungeonTicket.prop.stackMax = 99;
    dungeonTicket.prop.equipPart = dungeonTicket.prop.equipPart2 = -1;
    dungeonTicket.ids.name = 11;
    size.extraItems.push_back(dungeonTicket);
    // The bank's expansion ticket (SampleTicket).
    ItemRecord ticket;
    ticket.prop.index = kSampleBankTicket, ticket.prop.itemKind = 15, ticket.prop.stackMax = 99;
    ticket.prop.equipPart = ticket.prop.equipPart2 = -1;
    ticket.ids.name = 11;
    size.extraItems.push_back(ticket);
    const std::tuple<int, short, short, uint32_t> boxes[] = {
        {kSampleGiftBox, 37, 999, 11}, {kSampleSelectBox, 59, 1, 3}, {kSampleRestoreTicket, 69, 99, 5}};
    for (const auto& [index, kind, stack, name] : boxes) {
        ItemRecord record;
        record.prop.index = index, record.prop.itemKind = kind, record.prop.stackMax = stack;
        record.prop.equipPart = record.prop.equipPart2 = -1, record.prop.useTarget = 1; // opened by their holder
        record.ids.name = name;
        size.extraItems.push_back(record);
    }
    for (int stone : {kSampleStone, kSampleStone2, kSampleRareStone}) {
        ItemRecord record;
        record.prop.index = stone, record.prop.itemKind = 19, record.prop.stackMax = 99;
        record.prop.equipPart = record.prop.equipPart2 = -1, record.prop.grade = 2;
        record.ids.name = 11; // numbered item 6's name
        size.extraItems.push_back(record);
    }
    // The pets' item (SamplePets) and the pet summon scroll.
    for (const auto& [index, stack, model] :
         {std::tuple<int, short, int>{kSamplePetItem, 1, kSamplePetModel}, {21614, 99, 0}}) {
        ItemRecord record;
        record.prop.index = index, record.prop.itemKind = 56, record.prop.stackMax = stack, record.prop.morphId = model;
        record.prop.equipPart = record.prop.equipPart2 = -1;
        record.ids.name = 13; // numbered item 7's name
        size.extraItems.push_back(record);
    }
    auto files = BuildConfigureFiles(size);
    for (auto& [name, bytes] : ItemIcons(size)) files.emplace(name, std::move(bytes));
    for (auto& [name, bytes] : TraitIcons()) files.emplace(name, std::move(bytes));
    // The crafting window's one recipe: two potions make the second potion (group 1, sub-group 10001).
    SynthesisFile synthesis;
    PropSynthesis potions;
    potions.recipeKey = kSampleMakingRecipe, potions.category = 1, potions.subCategory = 10001;
    potions.resultItem = kSamplePotion2, potions.resultCount = 1;
    potions.materialItems = {kSamplePotion};
    potions.materialCounts = {2};
    synthesis.recipes = {potions};
    synthesis.categories = {{1, "potion", "물약", 0}, {10001, "heal", "회복", -1}};
    files["configure/propsynthesis.dat"] = BuildSynthesisFile(synthesis);
    // The collection book: zone 1's group of one monster, counted by the sample's collection coin, three
    // a level over two levels.
    CollectionFile collection = SampleCollectionFile(size.featureRecords);
    // The numbered groups stand in zones of the sample's world, so that every row of the book names its
    // zone, and hold the map's monsters, the ogre and the bat, each a card of its name over two levels:
    // the town, the map's second field and its base (zone 1, the field, has its own group below). The
    // numbered monsters stay in the table (their coins and counts are answered), in no group.
    const struct {
        int zone;
        std::vector<int> monsters;
    } collectionZones[] = {{2, {kSampleMapBat}},
                           {kSampleMapFieldZone, {kSampleMapOgre, kSampleMapBat}},
                           {kSampleMapBaseZone, {kSampleMapOgre}}};
    for (size_t i = 0; i < collection.groups.size() && i < std::size(collectionZones); ++i) {
        collection.groups[i].zoneId = collectionZones[i].zone;
        collection.groups[i].monsters = collectionZones[i].monsters;
    }
    for (const auto& [monster, name] : {std::pair<int, const char*>{kSampleMapOgre, "Ogre"}, {kSampleMapBat, "Bat"}}) {
        PropCollectionMonster card;
        card.monsterId = monster, card.text = name;
        card.levelCount = 2;
        card.levelAmounts[0] = card.levelAmounts[1] = 5;
        collection.monsters.push_back(card);
    }
    PropCollectionGroup zone1;
    zone1.zoneId = 1;
    zone1.monsters = {kSampleCollectionMonster};
    collection.groups.push_back(zone1);
    PropCollectionMonster collected;
    collected.monsterId = kSampleCollectionMonster;
    collected.collectionItem = kSampleCollectionCoin;
    collected.text = "Meadow Slime";
    collected.levelCount = 2;
    collected.levelAmounts[0] = collected.levelAmounts[1] = 3;
    collection.monsters.push_back(collected);
    files["configure/propcollection.dat"] = BuildCollectionFile(collection);
    // The traits: six keys that open at levels 10, 30 and 50, each with three levels that raise one
    // attribute (the character sheet's names), and a level-0 record, the one an activated trait shows
    // until it is raised (free, named and drawn as its first level).
    CharacteristicFile traits;
    traits.header1 = 3, traits.header2 = 4, traits.resetCoin = 1201;
    for (const SampleTrait& trait : SampleTraits())
        for (int level = 0; level <= 3; ++level) {
            PropCharacteristic record;
            record.id = trait.key, record.requiredLevel = trait.openLevel, record.level = level;
            record.pointCost = level == 0 ? 0 : 5u * static_cast<unsigned>(level);
            record.goldCost = level == 0 ? 0 : 500u * static_cast<unsigned>(level);
            record.icon = trait.key;
            record.name = trait.name, record.description = trait.description;
            ItemAttrModif effect;
            effect.nAttribute = trait.attribute, effect.nValueType = 1; // shown as a signed number
            effect.dValue = trait.step * std::max(level, 1);
            record.effects = {effect};
            traits.records.push_back(record);
        }
    files["configure/propcharacteristic.dat"] = BuildCharacteristicFile(traits);
    // The level table: the generic rows, then a row for every level up to 99, each with the experience
    // its level needs.
    LevelTableFile levels = SampleLevelTableFile(size.featureRecords);
    for (int level = static_cast<int>(levels.levels.size()); level <= 99; ++level) {
        PropLevelTable row;
        row.level = level;
        levels.levels.push_back(row);
    }
    for (PropLevelTable& row : levels.levels) row.value = SampleExperienceNeeded(row.level);
    files["configure/propleveltable.dat"] = BuildLevelTableFile(levels);
    // The challenges: achievements of the six groups the challenge window's buttons name (growth,
    // hunting, gear, collecting, battle and adventure), each with its title, its goal and rewards of the
    // sample's gold, items and points; the growth group's two are one chain, shown one at a time.
    AchievementFile achievements;
    const struct {
        int group, subKey;
        bool chain;
        int goal, gold, item, count, points;
        const char *title, *description;
    } challenges[] = {
        {1, 1, true, 10, 1000, kSamplePotion, 3, 10, "첫 걸음", "레벨 10을 달성하세요."},
        {1, 1, true, 30, 3000, kSamplePotion2, 3, 20, "성장하는 모험가", "레벨 30을 달성하세요."},
        {2, 2, false, 3, 0, kSamplePotion2, 2, 10, "슬라임 사냥꾼", "슬라임 3마리를 처치하세요."},
        {2, 4, false, 1, 500, 0, 0, 10, "늑대 퇴치", "늑대를 처치하세요."},
        {3, 5, false, 1, 0, kSampleStone, 1, 10, "첫 장비", "장비를 착용하세요."},
        {3, 6, false, 12, 0, kSampleRareStone, 1, 30, "강화의 달인", "장비를 +12까지 강화하세요."},
        {4, 7, false, 5, 2000, 0, 0, 10, "수집가", "몬스터 도감에 다섯 마리를 등록하세요."},
        {5, 8, false, 10, 0, kSampleGem, 1, 20, "결투의 승자", "아레나에서 10번 승리하세요."},
        {6, 9, false, 3, 1500, kSamplePotion, 5, 10, "탐험가", "세 지역을 방문하세요."},
    };
    unsigned short id = 0;
    for (const auto& c : challenges) {
        PropAchievement a;
        a.id = ++id, a.inUse = 1, a.group = static_cast<unsigned char>(c.group);
        a.subKey = static_cast<unsigned short>(c.subKey), a.chain = c.chain, a.goal = c.goal, a.gold = c.gold;
        a.item1 = c.item, a.count1 = static_cast<short>(c.count), a.points = static_cast<short>(c.points);
        a.name = c.title, a.description = c.description;
        achievements.achievements.push_back(a);
    }
    for (int level = 1; level <= 5; ++level) achievements.levels.push_back({level, 100 * level});
    files["configure/propachievement.dat"] = BuildAchievementFile(achievements);
    // The event popup's gold category besides the generic ones (kind 6, what strengthening costs),
    // opening the buff tab; while it runs the main menu marks the enhancement's page (each page's
    // number is its button's id).
    EventPopUpFile eventPopUp = SampleEventPopUpFile(size.featureRecords);
    eventPopUp.events.push_back({.id = 6,
                                 .category = 5,
                                 .value1 = 1303,
                                 .summaryPage = kSampleEnhancePage,
                                 .title = "골드 비",
                                 .categoryName = "골드"});
    files["configure/propeventpopup.dat"] = BuildEventPopUpFile(eventPopUp);
    // The pet table of the pet screens, every pet summoned by the one pet item; its figures.
    files["configure/proppet.dat"] = PetTableFile(kSamplePetItem, true);
    // The arena's table: level 10 to enter, 125 s matches, 5 entries a day; two rank tiers, three score
    // tiers.
    files["configure/propbattlematch.dat"] = BattleMatchFile(10, 125, 5,
                                                             {{1, 1, 1, 11, "Champion"},
                                                              {1, 2, 10, 12, "Master"},
                                                              {2, 3000, 3000, 13, "Gold"},
                                                              {2, 1000, 1000, 14, "Silver"},
                                                              {2, 0, 0, 15, "Iron"}});
    // The five-battle's table: 5 entries, normal and expert parties of five; weekly rewards (kind 2) for
    // the first place, places to the third and the best 10 %, monthly ones (kind 1) for the first place
    // and the best 12.5 %.
    {
        FiveBattleMatchFile fiveBattle;
        fiveBattle.summary.dailyLimit = 5;
        for (int type = 1; type <= 2; ++type) {
            PropFiveBattleMatchInfo party;
            party.players = 5;
            fiveBattle.infos.push_back(party);
        }
        fiveBattle.rewards = {{1, 2, 1.0f, 0, 0.0f, 1, kSampleSword, 1, 1, ""},
                              {2, 2, 3.0f, 0, 0.0f, 1, kSampleSetRing, 1, 2, ""},
                              {3, 2, 0.0f, 0, 10.0f, 2, kSamplePotion, 5, 3, ""},
                              {4, 1, 1.0f, 0, 0.0f, 1, kSampleSword2, 1, 4, ""},
                              {5, 1, 0.0f, 0, 12.5f, 2, kSamplePotion2, 10, 5, ""}};
        files["configure/propfivebattlematch.dat"] = BuildFiveBattleMatchFile(fiveBattle);
    }
    for (auto& [name, bytes] : PetFigureFiles("mover_pet_stand.bin", kSamplePetModel)) files[name] = std::move(bytes);
    // The tier table: the generated tiers, then groups 10-12 of races 1 and 2 (the tier windows' strip,
    // rewarding the potion), with a weekly limit of 2,000,000 points.
    TierFile tierTable = SampleTierFile(size.featureRecords);
    tierTable.settings[1] = 2000000;
    for (const PropTier& tier : SampleTiers(kSamplePotion)) tierTable.tiers.push_back(tier);
    files["configure/proptier.dat"] = BuildTierFile(tierTable);
    // The transform cards: the generated three renamed (1 and 3 of the slayers, grades 1 and 3; 2 of the
    // vampires) and three more slayer cards, each drawn as a monster of the sample and raising an
    // attribute the character sheet names; the skeletons of the cards, their class icons and grade
    // effects.
    TransformFile transforms = SampleTransformFile(size.featureRecords);
    {
        const struct {
            int race, grade;
            unsigned model;
            const char* name;
            int attribute;
        } cards[] = {{1, 1, kSampleWolf, "은빛 늑대", 16},  {2, 2, kSampleSlime, "어둠의 젤리", 8},
                     {1, 3, kSampleGolem, "바위 골렘", 25}, {1, 5, kSampleDrake, "서리 드레이크", 46},
                     {1, 2, kSampleSlime, "숲의 젤리", 17}, {1, 7, kSampleLich, "불사의 리치", 53}};
        const char* collectionNames[] = {"야수의 힘", "어둠의 계약", "대지의 수호"};
        for (size_t i = 0; i < std::size(cards); ++i) {
            if (i >= transforms.cards.size()) {
                PropTransform added = transforms.cards.front();
                added.transformId = static_cast<int>(i) + 1, added.itemId = 50000 + static_cast<unsigned>(i);
                added.skeletonId = 0, added.sortOrder = static_cast<unsigned>(std::size(cards) - i);
                transforms.cards.push_back(added);
                transforms.composes.push_back({static_cast<int>(i), {}});
            }
            PropTransform& card = transforms.cards[i];
            card.race = cards[i].race, card.grade = cards[i].grade, card.modelIndex = cards[i].model;
            card.name = cards[i].name;
            const int classes[2][3] = {{1, 2, 3}, {6, 7, 8}};
            for (int c = 0; c < 3; ++c) card.classes[c] = classes[cards[i].race - 1][c];
            for (int b = 0; b < 7; ++b) card.bonuses[b] = ItemAttrModif();
            card.bonuses[0].nAttribute = cards[i].attribute, card.bonuses[0].nValueType = 1;
            card.bonuses[0].dValue = 5.0 * cards[i].grade;
        }
        for (size_t i = 0; i < transforms.collections.size() && i < std::size(collectionNames); ++i)
            transforms.collections[i].name = collectionNames[i];
    }
    files["configure/proptransform.dat"] = BuildTransformFile(transforms);
    for (auto& [name, bytes] : TransformSkeletonFiles(transforms.cards)) files[name] = std::move(bytes);
    for (auto& [name, bytes] : TransformFigureFiles())
        if (name.rfind("interface/buddy/", 0) == 0 || name.rfind("interface/_particle/", 0) == 0)
            files[name] = std::move(bytes);
    // The slot prices of the bag (8) and the bank (324): 50 rubies or one ticket a step; the move to a
    // wanted character (106): 300 rubies.
    CashItemFile prices = SampleCashItemFile(size.featureRecords);
    for (const auto& [id, rubies, tickets] : {std::tuple{8, 50, 1}, std::tuple{324, 50, 1}, std::tuple{106, 300, 0}}) {
        const int entry = id; // a lambda captures no structured binding in every compiler we build with
        std::erase_if(prices.prices, [entry](const CashItemFile::Price& price) { return price.record.id == entry; });
        CashItemFile::Price price;
        price.record.id = entry;
        price.steps = {{rubies, {}, tickets}};
        price.record.steps = {{rubies, tickets}};
        price.record.first = price.record.steps.front();
        prices.prices.push_back(price);
    }
    files["configure/propcoinitem.dat"] = BuildCashItemFile(prices);
    SelectBoxFile selectBoxes;
    PropSelectBox selectBox;
    selectBox.boxId = 1;
    selectBox.boxItem = kSampleSelectBox;
    selectBox.choiceItems = {kSampleSword2, kSamplePotion, kSampleSetRing};
    selectBox.choiceCounts = {1, 3, 1};
    selectBox.choiceBound = {false, false, true};
    selectBoxes.boxes = {selectBox};
    files["configure/propselectbox.dat"] = BuildSelectBoxFile(selectBoxes);
    // The miscellaneous table: the classes' races (1 to 3 slayers, 6 to 8 vampires), which character
    // select reads, the chaser's race skills and the weapons' strengthening rows.
    MiscFile misc;
    for (int cls = 0; cls <= 8; ++cls) {
        PROPCLASS row;
        row.race = cls >= 1 && cls <= 3 ? 1 : cls >= 6 ? 2 : 0;
        if (cls == kSampleChaserClass) row.skills = {kSampleChaserVigor, kSampleChaserGuard};
        misc.classes.push_back(row);
    }
    misc.enhance = SampleEnhanceRows({kSampleStone, kSampleStone2, kSampleRareStone});
    files["configure/propmisc.dat"] = BuildMiscFile(misc);
    // The gem sockets: the item tables' rows and two for the old sword's grade.
    GemFile gems;
    gems.slots = {{1, 8, 1, 2, 7}, {2, 9, 1, 1, 8}, {3, 8, 3, 2, 7}};
    gems.gems = {{38, 1, 0, 500}};
    files["configure/propgem.dat"] = BuildGemFile(gems);
    files["configure/propassettext.dat"] = BuildClientTextFile({{"loading", "Loading..."}});
    // The six classes a character can have, so that character select names the class of each row.
    ScriptTextFile script;
    script.classes = {{1, "assault_%02d", "assault_ui_%02d", "어설트"},
                      {2, "chaser_%02d", "chaser_ui_%02d", "체이서"},
                      {3, "titan_%02d", "titan_ui_%02d", "타이탄"},
                      {6, "bloodwalker_%02d", "bloodwalker_ui_%02d", "블러드워커"},
                      {7, "darkeye_%02d", "darkeye_ui_%02d", "다크아이"},
                      {8, "demonica_%02d", "demonica_ui_%02d", "데모니카"},
                      // what gear of no class requirement names as its class row
                      {0, "", "", "공용"}};
    // The names of the option attributes the sample's items carry (the option sword's two), and the
    // combat power row of a gear tooltip (100).
    script.options = {
        {44, 0, "공격력"}, {45, 0, "치명타 확률"}, {10, 0, "생명력"}, {12, 0, "공격 속도"}, {100, 0, "전투력"}};
    // Every attribute the character sheet and the strengthening tab name, each by what it does: the
    // sheet's rows stand in pairs (a power beside its defence), the slayers' holy and silver powers and
    // the vampires' blood powers on the rows of their own race.
    const std::map<int, const char*> attributeNames = {{8, "최대 생명력"},
                                                       {9, "최대 마나"},
                                                       {13, "기절"},
                                                       {16, "이동 속도"},
                                                       {17, "생명력 회복"},
                                                       {18, "마나 회복"},
                                                       {22, "무기 공격력"},
                                                       {24, "탑승 이동 속도"},
                                                       {25, "방어력"},
                                                       {26, "마법 방어력"},
                                                       {27, "스킬 재사용 감소"},
                                                       {28, "치명타 저항"},
                                                       {30, "신성 피해"},
                                                       {31, "추가 피해"},
                                                       {32, "추가 피해율"},
                                                       {33, "흡혈"},
                                                       {34, "재생력"},
                                                       {35, "피해 흡수"},
                                                       {36, "피해 감소율"},
                                                       {37, "변신 강화"},
                                                       {38, "은 피해"},
                                                       {39, "PvP 피해 감소"},
                                                       {40, "PvP 공격력"},
                                                       {41, "PvP 피해 증가"},
                                                       {46, "공격력"},
                                                       {47, "명중"},
                                                       {48, "행운"},
                                                       {50, "명중률"},
                                                       {51, "몬스터 피해 증가"},
                                                       {52, "상태 이상 저항"},
                                                       {53, "마법 공격력"},
                                                       {54, "치명타율"},
                                                       {55, "경험치 획득"},
                                                       {56, "골드 획득"},
                                                       {57, "스킬 공격력"},
                                                       {58, "스킬 방어력"},
                                                       {60, "보스 피해 증가"},
                                                       {61, "PvP 방어력"},
                                                       {62, "몬스터 피해 감소"},
                                                       {63, "기절 적중"},
                                                       {64, "기절 저항"},
                                                       {65, "치명타 피해 감소"},
                                                       {66, "화염 공격"},
                                                       {67, "냉기 공격"},
                                                       {68, "번개 공격"},
                                                       {69, "독 공격"},
                                                       {70, "화염 저항"},
                                                       {71, "냉기 저항"},
                                                       {72, "번개 저항"},
                                                       {73, "독 저항"},
                                                       {75, "회피"},
                                                       {77, "치명타 피해"},
                                                       {78, "회피율"},
                                                       {79, "피해 반사"},
                                                       {80, "즉사 저항"},
                                                       {81, "연속 공격"},
                                                       {87, "방어 관통"},
                                                       {88, "물약 회복량"},
                                                       {89, "마나 소모 감소"},
                                                       {91, "물약 재사용 감소"}};
    for (const auto& [attribute, name] : attributeNames) script.options.push_back({attribute, 0, name});
    // The sub-kind the sample's swords show in their tooltip.
    script.kinds = {{5, "한손검"}};
    files["configure/propscripttext.dat"] = BuildScriptTextFile(script);
    // The movers and their models, drawn so that each kind shows in a screenshot.
    files["configure/sprite.dat"] = BuildSpriteDat(SampleSpriteDat(size.itemRecords));
    files["configure/propmover.dat"] = SampleMoverTable();
    // The notice badges: a friend request (type 6) has its record too, of a content always open.
    std::vector<PropGameNotice> notices = SampleGameNotices(size.featureRecords);
    PropGameNotice friendRequest;
    friendRequest.id = 6;
    notices.push_back(friendRequest);
    files["configure/propgamenotice.dat"] = BuildGameNoticeFile(notices, 26);
    for (auto& [name, bytes] : SampleMoverFiles(size.itemRecords)) files[name] = std::move(bytes);
    // The world file comes in its resource pack (SamplePacks).
    files.erase("configure/world.dat");
    // The server texts the local servers send (LocalServerText) after the generic ones.
    std::vector<TextRecord> texts;
    for (int i = 1; i <= size.texts; ++i) texts.push_back({i, 0xFFFFFFFF, {}, "server text " + std::to_string(i)});
    const std::pair<int, const char*> answers[] = {
        {kTextNameFree, "'%s' 이름으로 캐릭터를 생성하시겠습니까?"},
        {kTextNameTaken, "이미 사용 중인 이름입니다."},
        {kTextRenameFree, "'%s'(으)로 이름을 변경하시겠습니까?"},
        {276, "실패 시 강화 단계는 유지됩니다."},
        {kTextWrongPassword, "아이디 또는 비밀번호가 일치하지 않습니다."},
        {4538, "희귀 강화석: 실패해도 재료만 사라집니다."},
        {3530, "빠른 몸놀림으로 적을 추격하는 사냥꾼."}, // the promotion popup's description of class 2
        {2970, "어둠의 던전 공략에 실패했습니다. 던전에서 나가시겠습니까?"}, // the dark dungeon's prompt
        {2978, "거인의 소굴에 입장했습니다."},                               // the giant dungeon's notice
        {3586, "다른 종족이 점령한 지역에는 입장할 수 없습니다."},           // a garden held by the other race
        {98, "지금은 사용할 수 없습니다."},                                  // a balloon over the skill bar
        {2866, "상대 진영을 향해 진격하세요!"},                              // the battlefield's first notice
        {2867, "중앙의 탑을 점령하세요!"},                                   // and its second
        {2883, "%d초 후 전장이 종료됩니다."},                                // its end count
        {3523, "다른 사람의 아이템은 주울 수 없습니다."},                    // a drop of another player's
    };
    for (const auto& [id, text] : answers) texts.push_back({id, 0xFFFFFFFF, {}, text});
    // What a player below the punitive force's level is told (its unlock record names it).
    texts.push_back({kTextPunitiveForceLocked, 0xFFFFFFFF, {}, "토벌대는 30레벨부터 이용할 수 있습니다."});
    // The broadcasts of the notices road: 3550 is of those the chat copies in grey, 3560 is not.
    for (const auto& [id, text] :
         {std::pair<int, const char*>{3550, "용사의 탑이 열렸습니다."}, {3560, "월드 보스가 나타났습니다."}}) {
        TextRecord broadcast{id, 0xFFFFFFFF, {}, text};
        broadcast.broadcast.fill(true);
        texts.push_back(broadcast);
    }
    files["configure/text.dat"] = BuildTextFile(texts);
    files["configure/proplabyrinth.dat"] = BuildLabyrinthFile(SampleLabyrinthTables());
    SpecialDungeonFile special;
    special.clearMax = 5, special.inviteMax = 4;
    for (int i = 0; i < 16; ++i) {
        PropSpecialDungeon record;
        record.recordNumber = i, record.entryLevel = 30, record.zoneId = kSampleSpecialDungeonZone;
        record.entryItem = kSampleSpecialDungeonTicket, record.shown1 = 1, record.spare = 1, record.partySize = 4;
        record.battlePower = 1000, record.rewardItems[0] = kSampleSpecialDungeonTicket, record.image = "special";
        special.dungeons.push_back(record);
    }
    files["configure/propspecialdungeon.dat"] = BuildSpecialDungeonFile(special);
    std::vector<PropPunitiveForce> raids(4);
    for (int n = 0; n < 4; ++n) {
        raids[n].recordNumber = n, raids[n].minLevel = 10 + 20 * n, raids[n].maxLevel = 29 + 20 * n;
        raids[n].zoneId = kSamplePunitiveDungeon + n, raids[n].clearRewardCount = 1;
        raids[n].rewardItems[0] = kSampleSpecialDungeonTicket;
        raids[n].clearRewards[0] = {1, kSampleSpecialDungeonTicket, 1},
        raids[n].clearRewards[1] = {3, kSampleSpecialDungeonTicket, 2};
        raids[n].clearRewards[2] = {10, kSampleSpecialDungeonTicket, 3};
    }
    files["configure/proppunitiveforce.dat"] = BuildPunitiveForceFile(raids);
    // The contents the unlock table names: the punitive force (content 2) opens at level 30.
    ContentsOpenRecord punitive;
    punitive.index = kSamplePunitiveForceContent, punitive.openLevel = kSamplePunitiveForceLevel;
    punitive.textId = kTextPunitiveForceLocked;
    files["configure/propcontentsopen.dat"] = BuildContentsOpenFile({punitive});
    FieldBossFile bosses;
    for (int id = 0; id < 4; ++id) {
        PropFieldBoss boss;
        boss.id = id, boss.monsterId = 100 + id, boss.firstSpawnHour = 2 * id, boss.spawnInterval = 4,
        boss.moveCost = 100;
        boss.rewardItem = kSampleSpecialDungeonTicket, boss.zoneId = 1, boss.image = "boss.png";
        bosses.bosses.push_back(boss);
    }
    bosses.bands = {{1, 1, 10, 5}, {2, 10, 4, 2}};
    files["configure/propfieldboss.dat"] = BuildFieldBossFile(bosses);
    VirtualDungeonFile training;
    training.dailyFree = 60, training.extensionCash = 8, training.extensionTime = 60, training.extensionMax = 600;
    files["configure/propvirtualdungeon.dat"] = BuildVirtualDungeonFile(training);
    // The guild's activities: skill 1 of two levels (the two potions' buffs, the second raised for 300
    // seals), two missions open at level 1, the boss dungeon 3 summoned for 100 seals.
    GuildFile guild = SampleGuildFile(size.featureRecords);
    guild.skills = {{1, 1, 1, 1, 0, 20, kSamplePotion, false}, {2, 1, 2, 1, 300, 40, kSamplePotion2, true}};
    guild.missionMax = 3;
    // The leader edits the notice, donates, raises and uses the skills and accepts missions.
    guild.rights[9] |= (1u << 2) | (1u << 9) | (1u << 13) | (1u << 14) | (1u << 15);
    guild.missions.clear();
    for (int id : {1, 2}) {
        PropGuildMission mission{id};
        mission.values[5] = 5 * id; // the target count
        mission.gold = 100 * id;
        mission.name = id == 1 ? "Hunt" : "Gather";
        guild.missions.push_back(mission);
    }
    files["configure/propbiblewar.dat"] = BuildBibleWarFile(SampleBibleWarTable(kSampleBibleRed, kSampleBibleBlue));
    files["configure/propguild.dat"] = BuildGuildFile(guild);
    // The auction's category tree: the goods of all kinds (first-level id 0, the item entries of the
    // swords and the potions), and weapons, potions and materials whose second-level rows are the
    // sample's own items by their item names. A second-level id is its category's id times ten plus its
    // place, so that the names (keyed by id and level) of two categories never meet.
    AuctionFile auction;
    auction.names.push_back({0, 1, "All Goods"});
    const struct {
        int id;
        const char* name;
        std::vector<std::string> goods;
    } auctionCategories[] = {
        {1, "Weapons", {size.moreItemNames[0], size.moreItemNames[1], size.itemNames[7]}},
        {2, "Potions", {size.itemNames[3], size.itemNames[4]}},
        {3, "Materials", {size.itemNames[0], size.itemNames[1], size.itemNames[2]}},
    };
    for (const auto& category : auctionCategories) {
        auction.names.push_back({category.id, 1, category.name});
        for (size_t i = 0; i < category.goods.size(); ++i) {
            const int sub = category.id * 10 + static_cast<int>(i) + 1;
            auction.names.push_back({sub, 2, category.goods[i]});
            auction.categories.push_back({1, category.id, sub, 0, 100});
        }
    }
    for (int item : {int{kSampleSword}, int{kSampleSword2}, int{kSamplePotion}, int{kSamplePotion2}})
        auction.items.push_back({1, item, 100});
    files["configure/propauction.dat"] = BuildAuctionFile(auction);
    PropGuildDungeon boss{1, 0, 1, 0, 3, 3, 100};
    boss.rewardItems[0] = kSamplePotion;
    files["configure/propguilddungeon.dat"] = BuildGuildDungeonFile({boss});
    // The main menu's icons (SampleMenuPages), each in its cell of the pages' grid. The quest book
    // selects no tab of its own: its icon opens it on the main quests.
    const std::map<int, int> openedTabs = {{12, 1574}};
    std::vector<SummaryPageSpec> pages;
    int cell = 0;
    for (const SampleMenuPage& page : SampleMenuPages()) {
        const int onPage = cell % (kSampleMenuColumns * kSampleMenuRows);
        SummaryPageSpec spec;
        spec.pageIndex = page.page, spec.picture = MenuIconName(page.page), spec.buttonId = page.page,
        spec.frameId = page.frame;
        if (const auto tab = openedTabs.find(page.page); tab != openedTabs.end()) spec.tabId = tab->second;
        spec.posX = (cell / (kSampleMenuColumns * kSampleMenuRows)) * kSampleMenuPageWidth +
                    (onPage % kSampleMenuColumns) * kSampleMenuCell + (kSampleMenuCell - kSampleMenuIconWidth) / 2;
        // The engine's y axis points up: the first row stands on top.
        spec.posY = (kSampleMenuRows - 1 - onPage / kSampleMenuColumns) * (kSampleMenuIconHeight + 8) + 4;
        pages.push_back(spec);
        ++cell;
    }
    files["configure/propmainsummarypage.dat"] = BuildMainSummaryPageFile(pages);
    return WriteConfigureFolder(root.string(), files);
}

// The window layout tables and the font table under config_ui/: the intro and title layouts and a few
// windows, insets, texts and the fonts of languages 0 and 1.
// The bag window: the grid fills most of it; the grid lays its own slots out.
UiWindow BagLayout() {
    UiWindow bag;
    bag.id = kSampleBagFrame;
    bag.width = 700;
    bag.height = 520;
    UiControl grid = Control(kSampleBagGrid, 30, 20, 60, 640, 420, "", "");
    grid.image = "";
    bag.controls.push_back(grid);
    return bag;
}

bool WriteSampleUiTables(const std::filesystem::path& root) {
    UiTableSize size;
    size.windows = 6;
    size.controls = 5;
    size.insets = 8;
    size.texts = 10;
    size.fonts = 7;        // the field's labels use fonts 5 and 6 (the names of dropped items are in font 6)
    size.moreFonts = {32}; // the broadcast strip's
    // The windows of the login road, laid out as the client expects them, with their pictures.
    size.more = {MessageBoxLayout(), WaitingLayout(),   LowDeviceLayout(),   DisconnectLayout(),   QueueLayout(),
                 BagLayout(),        HotkeySetLayout(), LeftPaneLayout(),    PartyRowLayout(),     TargetTabLayout(),
                 TargetRowLayout(),  MainMenuLayout(),  QuestNoticeLayout(), SystemNoticeLayout(), GmNoticeLayout()};
    for (std::vector<UiWindow> windows :
         {ItemTooltipLayouts(), CharacterInvenLayouts(), ItemPopupLayouts(), EnhanceLayouts(), QuestTalkLayouts(),
          QuestBookLayouts(), QuestMissionLayouts()})
        size.more.insert(size.more.end(), windows.begin(), windows.end());
    for (std::vector<UiWindow> windows :
         {LoginLayouts(), CharacterSelectLayouts(), LoadingLayouts(), FieldWindowLayouts(), ChatLayouts()})
        size.more.insert(size.more.end(), windows.begin(), windows.end());
    for (const UiWindow& window : DungeonLayouts()) size.more.push_back(window);
    for (const UiWindow& window : SettingsLayouts()) size.more.push_back(window);
    for (const UiWindow& window : ShopLayouts()) size.more.push_back(window);
    for (const UiWindow& window : PartyLayouts()) size.more.push_back(window);
    for (const UiWindow& window : PetLayouts()) size.more.push_back(window);
    for (const UiWindow& window : TransformLayouts()) size.more.push_back(window);
    for (const UiWindow& window : AuctionLayouts()) size.more.push_back(window);
    for (std::vector<UiWindow> windows : {MailLayouts(), CommunityLayouts(), RankingLayouts()})
        size.more.insert(size.more.end(), windows.begin(), windows.end());
    for (const UiWindow& window : GuildLayouts()) size.more.push_back(window);
    for (const UiWindow& window : RewardLayouts()) size.more.push_back(window);
    for (const UiWindow& window : MapLayouts()) size.more.push_back(window);
    for (const UiWindow& window : EventPopupLayouts()) size.more.push_back(window);
    // The arena's screens, its versus panel in place of the loading window's plain one.
    size.more.erase(
        std::remove_if(size.more.begin(), size.more.end(), [](const UiWindow& window) { return window.id == 1009; }),
        size.more.end());
    for (const UiWindow& window : ArenaLayouts()) size.more.push_back(window);
    // The five-battle's windows.
    for (const UiWindow& window : FiveBattleLayouts()) size.more.push_back(window);
    for (const UiWindow& window : BattleFieldLayouts()) size.more.push_back(window);
    for (const UiWindow& window : TierLayouts()) size.more.push_back(window);
    for (const UiWindow& window : GuideLayouts()) size.more.push_back(window);
    // The system popups: the progress bar and the number pad.
    for (const UiWindow& window : SystemPopupLayouts()) size.more.push_back(window);
    for (const UiWindow& window : BibleWarLayouts()) size.more.push_back(window);
    for (std::vector<UiWindow> windows : {SkillLayouts(), TraitLayouts(), CollectionBookLayouts()})
        for (const UiWindow& window : windows) size.more.push_back(window);
    // The crafting windows; their group panels (1871, 1106) come with the item popups.
    for (const UiWindow& window : MakingLayouts())
        if (window.id != 1871 && window.id != 1106) size.more.push_back(window);
    // Every content window has its caption and its close button, which the back key also presses: the
    // main menu's, the map the minimap opens, the chat window, the event popup and the bank.
    std::map<int, std::string> closable = {
        {1025, "가방"}, {1123, "지도"}, {1027, "채팅"}, {1234, "이벤트"}, {1323, "창고"}};
    for (const SampleMenuPage& page : SampleMenuPages())
        if (page.frame != 0) closable.emplace(page.frame, page.caption);
    // The tabs whose layouts leave them without a caption (or with the placeholder "tab").
    const std::map<int, std::map<int, const char*>> tabCaptions = {
        {1411, {{1574, "메인"}, {1571, "일일"}, {1019, "지역"}, {1034, "전직"}, {1686, "서브"}}},
        {1755, {{1686, "1장"}, {1690, "2장"}, {1691, "3장"}, {1692, "4장"}, {1693, "5장"}, {1694, "6장"}}},
        {1782, {{1158, "업적"}, {1157, "일일 미션"}, {1691, "종족 미션"}}},
        {1366, {{1213, "강화"}, {1116, "분해"}, {1691, "옵션 변경"}, {1686, "소켓"}}},
        {1351, {{1686, "펫"}, {1690, "컬렉션"}}},
        {1184, {{1691, "장비"}, {1692, "능력치"}, {1686, "특성"}, {1690, "티어"}}}};
    for (UiWindow& window : size.more) {
        const auto captions = tabCaptions.find(window.id);
        if (captions != tabCaptions.end())
            for (UiControl& control : window.controls) {
                const auto caption = captions->second.find(control.id);
                if (caption != captions->second.end() &&
                    (control.text.empty() || control.text == " " || control.text == "tab"))
                    control.text = caption->second;
            }
    }
    for (UiWindow& window : size.more) {
        const auto found = closable.find(window.id);
        if (found == closable.end()) continue;
        // The traits window is also the character window's traits page, and the pets' and the skills'
        // windows have their buttons where a caption would stand: those three keep none, nor does a
        // window with a control where its caption would be drawn.
        const bool uncaptioned = window.id == 1049 || window.id == 1351 || window.id == 1438 ||
                                 CaptionCovered(window, std::max<int16_t>(window.margin[1], 8), found->second);
        if (window.id == 1025 || (window.text.empty() && !uncaptioned)) window.text = found->second;
        window.style = (window.style | kCaptionStyle) & ~kNoCloseStyle;
        window.margin[1] = std::max<int16_t>(window.margin[1], 8);
        // The bank covers the whole screen without a picture of its own: the field is dimmed under it.
        if (window.id == 1323) window.style |= 0x4000;
    }
    ApplyPlaceholderTheme(size.more);
    std::map<std::string, std::string> files = BuildUiTables(size);
    for (const auto& [name, bytes] : LoginImages()) files[name] = bytes;
    for (const auto& [name, bytes] : GuildImages()) files[name] = bytes;
    for (const auto& [name, bytes] : BuildWindowFiles())
        if (name.rfind("interface/", 0) == 0) files[name] = bytes;
    for (const auto& [name, bytes] : PlaceholderThemeImages()) files[name] = bytes;
    for (const auto& [name, bytes] : MenuIconImages()) files[name] = bytes;
    for (const auto& [name, bytes] : WindowPictures()) files.emplace(name, bytes);
    for (const auto& [name, bytes] : HudImages()) files[name] = bytes;
    for (const auto& [name, bytes] : PeripheryImages()) files[name] = bytes;
    for (const auto& [name, bytes] : ItemViewImages()) files.emplace(name, bytes);
    for (const auto& [name, bytes] : ItemWindowImages()) files.emplace(name, bytes);
    for (const auto& [name, bytes] : MailImages()) files.emplace(name, bytes);
    for (const auto& [name, bytes] : MapImages()) files.emplace(name, bytes);
    for (const auto& [name, bytes] : ShopImages()) files.emplace(name, bytes);
    for (const auto& [name, bytes] : ArenaImages()) files.emplace(name, bytes);
    for (const auto& [name, bytes] : FiveBattleImages()) files.emplace(name, bytes);
    for (const auto& [name, bytes] : TierImages()) files.emplace(name, bytes);
    for (const auto& [name, bytes] : GuideImages()) files.emplace(name, bytes);
    for (const auto& [name, bytes] : SystemPopupImages()) files.emplace(name, bytes);
    for (const auto& [name, bytes] : BibleWarImages()) files.emplace(name, bytes);
    for (const auto& [name, bytes] : SkillImages()) files.emplace(name, bytes);
    for (const auto& [name, bytes] : CollectionBookImages()) files.emplace(name, bytes);
    files[std::string("interface/") + kPromoParticle] = kPromoParticleText;
    for (const auto& [name, bytes] : EnhanceResultFiles()) files.emplace(name, bytes);
    // The pet quick popup's select buttons: three 120 x 120 cells.
    files["interface/butt_pet_select.png"] = UiBenchFolder::Png(360, 120);
    return WriteConfigureFolder(root.string(), files);
}

} // namespace

uint64_t SampleExperienceNeeded(int level) {
    if (level < 1) return 0;
    const uint64_t l = static_cast<uint64_t>(level);
    return 500 * l * l + 1000 * l;
}

const std::vector<SampleMenuPage>& SampleMenuPages() {
    static const std::vector<SampleMenuPage> pages = {
        // The character's own windows.
        {11, 1025, "CWndCharacterInven", "Bag"},
        {kSampleCharacterPage, 1184, "CWndCharacterWindow", "Character"},
        {12, 1411, "CWndQuest", "Quests"},
        {kSampleSkillPage, 1438, "CWndSkill", "Skills"},
        {kSampleSettingsPage, 1486, "CWndSystem", "Settings"},
        {kSampleEnhancePage, 1366, "CWndEnhance", "Enhance"},
        {kSampleMakingPage, 1202, "CWndMakeItem", "Crafting"},
        {kSampleCollectionPage, 1895, "CWndMainMonsterCollectWindow", "Collection"},
        {kSamplePetPage, 1351, "CWndPetWindow", "Pets"},
        {kSampleTransformPage, 1387, "CWndTransformWindow2", "Transforms"},
        // The traits, the guild, the dungeons and the fights.
        {kSampleTraitPage, 1049, "CWndCharacteristicInfo", "Traits"},
        {kSampleGuildPage, 1404, "CWndGuild", "Guild"},
        {kSampleGuildWarPage, 1201, "CWndGuildWar", "Guild War"},
        {kSampleDungeonPage, 1162, "CWndMainDungeonWindow", "Dungeons"},
        {kSampleLabyrinthPage, 1262, "CWndLabyrinthWindow", "Labyrinths"},
        {kSampleFieldBossPage, 1215, "CWndFieldBoss", "Field Boss"},
        {kSamplePvpPage, 1932, "CWndMainPvpWindow", "Arena"},
        {kSampleBattleFieldPage, 1017, "CWndBattleField", "Battlefield"},
        {kSampleTierPage, 1810, "CWndTierWindow", "Tiers"},
        {kSampleBibleWarPage, 1465, "CWndBibleWarWindow", "Bible War"},
        // The market, the others, the rewards and sleep mode.
        {kSampleAuctionPage, 1205, "CWndAuction", "Auction"},
        {kSampleRankingPage, 1498, "CWndMainRankingSelect", "Rankings"},
        {kSampleCommunityPage, 1043, "CWndCommunityWindow", "Community"},
        {kSampleMailPage, 1036, "CWndMail", "Mail"},
        {kSampleRewardPage, 1418, "CWndReward", "Rewards"},
        {kSampleEventPage, 1234, "CWndEventPopup", "Events"},
        {kSampleChallengePage, 1782, "CWndChallenge", "Challenges"},
        {kSampleMemberStatsPage, 36, "CWndGuildMemberStatus", "Members"},
        {58, 0, "", "Sleep"},
    };
    return pages;
}

bool WriteSampleFolder(const std::string& folder, const std::string& patchFolder, std::string& error) {
    std::filesystem::path root(folder);
    std::error_code made;
    std::filesystem::create_directories(root, made);
    if (made) {
        error = "the folder cannot be made";
        return false;
    }
    if (!WriteSamplePacks(root, patchFolder.empty() ? std::filesystem::path() : std::filesystem::path(patchFolder))) {
        error = "the resource packs cannot be written";
        return false;
    }
    if (!WriteSampleUpdaterImages(root)) {
        error = "the patch screen's images cannot be written";
        return false;
    }
    WriteSampleConfig(root);
    WriteSampleSpritePack(root);
    if (!WriteSampleTables(root)) {
        error = "the data tables cannot be written";
        return false;
    }
    if (!WriteSampleUiTables(root)) {
        error = "the layout tables cannot be written";
        return false;
    }
    if (!WriteSampleSkeletons(root)) {
        error = "the skeletons cannot be written";
        return false;
    }
    if (!WritePostProcessShaders(root.string())) {
        error = "the post-process shaders cannot be written";
        return false;
    }
    // The opening cut scene and its pictures.
    if (!WriteCutSceneSample(root)) {
        error = "the cut scene cannot be written";
        return false;
    }
    return true;
}

bool WriteScenarioFiles(const Scenario& scenario, const std::string& resources, std::string& error) {
    if (scenario.guideFile.empty()) return true;
    const bool written = scenario.guideFile == "tracker" ? WriteGuideFile(resources, {TrackerGuide()})
                         : scenario.guideFile == "tour"  ? WriteGuideFile(resources, {TourGuide()})
                                                         : WriteSampleGuideFile(resources);
    if (!written) error = "the scenario's guide file cannot be written into " + resources;
    return written;
}

} // namespace umbtest
