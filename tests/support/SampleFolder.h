#pragma once
#include <string>
#include <vector>

namespace umbtest {

// Buffs of the sample's item table (after its numbered items), for the local servers to cast: a stun
// (first modifier attribute 13) and a mount (second kind 101).
enum SampleBuff : int { kSampleBuffStun = 801, kSampleBuffRiding = 802 };
// A skill of the sample's item table and its cool-time group (its second kind).
// The first works on its user; the strike (806) hits the object it is aimed at and cools 5 s in group 71
// (a scenario gives it as a learnt skill with "skill 806 1").
enum SampleSkill : int {
    kSampleSkill = 803,
    kSampleSkillCoolGroup = 70,
    kSampleStrike = 806,
    kSampleStrikeCoolGroup = 71,
};
// A skill that looses an arrow (effect kSampleArrowSfx) at its target: an attack (style 2) of range type 2,
// whose effect carries the hit, aimed at the other side (target side -1) and used on the spot (use
// target 3) in the attack motion (14), cooling in group 72. The local game server decides it on the target it names.
enum SampleShotSkill : int { kSampleShotSkill = 807, kSampleShotSkillCoolGroup = 72 };
// A skill that brings a lightning bolt (effect kSampleBoltSfx) down on its target, otherwise as the
// arrow skill, cooling in group 73.
enum SampleBoltSkill : int { kSampleBoltSkill = 808, kSampleBoltSkillCoolGroup = 73 };
// What a held slot may be given (each with a required level of 1 unless said): skills of kinds 2, 3
// and 2, one of kind 2 that needs level 90, one of kind 0 (never offered), and for the item quick slots an elixir
// (second kind 15), a scroll (second kind 14) and an elixir that needs level 90.
enum SampleChoice : int {
    kSampleChoiceSkill = 830,
    kSampleChoiceBuff = 831,
    kSampleChoiceSkill2 = 832,
    kSampleChoiceHighSkill = 833,
    kSampleOtherSkill = 837,
    kSampleElixir = 834,
    kSampleScroll = 835,
    kSampleHighElixir = 836,
};
// Two potions of the sample's item table for the bag (stacks of 99): the first a healing potion, in the
// cool-time group of the HP potions (14, which auto-hunting drinks from), the second in group 33, which
// cools 12 s. They take the names of numbered items 4 and 5.
enum SamplePotion : int {
    kSamplePotion = 804,
    kSamplePotion2 = 805,
    kSamplePotionCoolGroup = 33,
    kSampleHpPotionGroup = 14
};
// The bag window's layout in the sample (a frame id of its own): 700 x 520 with the bag grid as
// control 100 (kind 30) at (20, 60).
constexpr int kSampleBagFrame = 1990;
// Equipment of the sample's item table for the item windows: two swords of one second kind (5), worn in
// equipment slot 15, and a ring of set 1, named "Knight Sword", "Hunter Sword" and (numbered item 7's
// name) "Copper Ring". The sample's layouts hold the item tooltip and the character inventory
// (support/ItemWindowLayouts.h), and the figure of class 2 (interface/spine/character/chaser_ui_00)
// carries the enhance skins.
enum SampleGear : int { kSampleSword = 850, kSampleSword2 = 851, kSampleSetRing = 852 };
// The bank's expansion ticket, a stack of the item table.
enum SampleTicket : int { kSampleBankTicket = 18024 };
// The boxes a player opens from the tooltip: gift boxes opened in a batch (kind 37, stacks of 999), a
// select box (kind 59) offering the second sword, three potions or the set ring, and a restore ticket
// (kind 69), which asks the server for the restore list.
enum SampleBoxes : int { kSampleGiftBox = 856, kSampleSelectBox = 857, kSampleRestoreTicket = 858 };
// Strengthening in the sample (support/EnhanceLayouts.h): a stone (kind 19, stacks of 99, named "Old Coin")
// is the first material of every weapon level, a second stone the second, a rare one the third; the
// weapon rows of configure/propmisc.dat lead to levels 1 to 15 at 90 percent and 1,000 gold. The
// layouts hold the enhance window, its strengthening tab, the overlay and the result popup.
enum SampleEnhance : int { kSampleStone = 853, kSampleStone2 = 854, kSampleRareStone = 855 };
// A grade-3 sword (kind 8, sub-kind 5, named as the second sword) that the dismantling filters pick.
enum SampleDismantle : int { kSampleOldSword = 860 };
// A grade-3 armour (kind 9, parts 10 and 11) and blade (kind 8, part 15) that the shop sell tab picks;
// their level 99 keeps them out of the better-equipment offers.
enum SampleSellGear : int { kSampleOldArmour = 3520, kSampleOldBlade = 3521 };
// A gem (kind 38, grade 3, of the first socket colour) that fits weapons; the old sword's grade takes
// two gems (configure/propgem.dat).
enum SampleSocket : int { kSampleGem = 861 };
// A sword with two options (kind 8, sub-kind 10, level 100, named as the second sword): slot 0 of
// attribute 45, which changes for two stones and 3,000 gold, and slot 1 of attribute 44 (the option
// change rows of configure/propitemattribute.dat).
enum SampleOptionChange : int { kSampleOptionSword = 895, kSampleOptionSwordLevel = 100 };
constexpr int kSampleBagGrid = 100;
// What auto-hunting uses of the sample's item table: a skill of an active kind (2) that strikes the
// object it is aimed at and cools 3 s in group 74, and a healing potion (second kind 14, the potions
// hunting drinks) that gives hit points back (its effect on attribute 10) to its user.
enum SampleHunting : int { kSampleHuntSkill = 820, kSampleHuntSkillCoolGroup = 74, kSampleHealingPotion = 821 };
// The quick menu's own potion use and buff strip: two more healing potions (second kind 14) of higher
// grades, the second needing level 90, and a buff of 60 s full time (named after numbered item 4).
enum SampleQuickMenu : int { kSampleGreatPotion = 822, kSampleHighPotion = 823, kSampleBuffTimed = 824 };
// The labyrinths (configure/proplabyrinth.dat): the week's hours 20 (Menegroth), 30 (hell garden) and
// 30 (lost shelter), charged with one item each (stacks of 99, named as numbered items); an entry
// ticket. Areas: the Menegroth hall (record 3436, zone kSampleMenegrothZone, one ticket, reward 3439
// with two common items and race lists), its depths (record 3437, same zone, five tickets) and the hell
// garden's gate (record 3438, zone kSampleHellgardenZone, free). Text 3586 refuses a garden held by the
// other race.
enum SampleLabyrinth : int {
    kSampleMenegrothCharge = 3430,
    kSampleHellgardenCharge = 3434,
    kSampleLostShelterCharge = 3435,
    kSampleLabyrinthTicket = 3431,
    kSampleMenegrothHall = 3436,
    kSampleMenegrothDepths = 3437,
    kSampleHellgardenGate = 3438,
    kSampleLabyrinthReward = 3439,
};
inline constexpr int kSampleLabyrinthHours[3] = {20, 30, 30};
// The special dungeon (configure/propspecialdungeon.dat): every play type and difficulty enters the
// Sunken Crypt (kSampleSpecialDungeonZone) from level 30 for one creation ticket, five entries a day,
// four invitees; the training hall (configure/propvirtualdungeon.dat): 60 free minutes a day, up to 600
// charged minutes, a step priced as cash-price id 8 (50 rubies, 1 charge ticket).
enum SampleSpecialDungeon : int { kSampleSpecialDungeonTicket = 3480 };
// The punitive force (configure/proppunitiveforce.dat): four difficulties in zones kSamplePunitiveDungeon + 0..3
// for levels 10-29, 30-49, 50-69 and 70-89, each with a completion reward of one creation ticket and
// clear rewards after 1, 3 and 10 clears; the field bosses (configure/propfieldboss.dat): bosses 0 to 3 in
// the field, every 4 hours from hour 2 x id, a move for 100 gold, rank bands 1 (10 + 5) and 2-10 (4 + 2).
// The unlock table (configure/propcontentsopen.dat) opens the punitive force (content 2) from level 30,
// and gives a player below it the text kTextPunitiveForceLocked; every other content is open.
enum SamplePunitiveForce : int {
    kSamplePunitiveDungeon = 3570,
    kSamplePunitiveForceContent = 2,
    kSamplePunitiveForceLevel = 30,
    kTextPunitiveForceLocked = 3700
};

// The pets: one item every pet of the sample's pet table is summoned by (support/PetFixtures.h), drawn
// by mover model kSamplePetModel ("pet": its stand pack and the skeleton "spine/pet/3411_pet").
enum SamplePets : int { kSamplePetItem = 3410, kSamplePetModel = 3411 };

// The guild: the main menu's page that opens the guild window (frame 1404), and the one that opens the
// guild war window (frame 1201) by its frame id.
enum SampleGuild : int { kSampleGuildPage = 3561, kSampleGuildWarPage = 3640 };

// The growth windows: the main menu's pages that open the skill window (frame 1438), the traits window
// (frame 1049) and the collection book (frame 1895); the coin that counts for the book's monster
// kSampleCollectionMonster of zone 1.
enum SampleGrowthPages : int {
    kSampleSkillPage = 3620,
    kSampleTraitPage = 3621,
    kSampleCollectionCoin = 3622,
    kSampleCollectionPage = 3623,
    kSampleCollectionMonster = 3624,
    kSampleMakingPage = 3625,  // the crafting window (frame 1202)
    kSampleMakingRecipe = 3626 // two potions make the second potion
};

// The skills of the sample's class 2 (the chaser Aria plays), each a run of level records: the active
// list of the character's login record (the normal attack, the special skill, three skills learnt and
// one that opens at level 60), its passive list (one learnt, one its level opens) and the race skills
// of the class's record (propmisc.dat). The field scenario's skill lines name the same records.
enum SampleClassSkills : int {
    kSampleChaserAttack = 4100,
    kSampleChaserSpecial = 4101,
    kSampleChaserStep = 4102,  // 3 levels
    kSampleChaserArrow = 4105, // 3 levels
    kSampleChaserMark = 4108,  // 2 levels, a buff
    kSampleChaserStorm = 4110, // opens at level 60
    kSampleChaserEye = 4120,   // passive, 3 levels
    kSampleChaserWill = 4123,  // passive, 2 levels
    kSampleChaserVigor = 4130, // race skill
    kSampleChaserGuard = 4131, // race skill
    kSampleChaserClass = 2
};

// Monsters the zone information of the map window lists, in the mover table only (nothing in the sample
// draws them): an ogre of level 30 and a bat of level 12.
enum SampleMapMonsters : int { kSampleMapOgre = 3580, kSampleMapBat = 3581 };
// The main menu's settings icon (its page id), which opens the settings window (frame 1486).
enum SampleSettingsPage : int { kSampleSettingsPage = 3950 };

// The main menu's icons: one a content window, each a picture of its own with its caption, in the
// order they stand in the menu's pages: ten to a page of five columns and two rows (kSampleMenuColumns
// cells of kSampleMenuCell wide across the page's kSampleMenuPageWidth), the first page's top row
// first. Sleep mode (page 58) opens no window.
struct SampleMenuPage {
    int page;           // the page id: the icon's control id
    int frame;          // the window it opens (0: none)
    const char* window; // the window's class name ("" for none)
    const char* caption;
};
const std::vector<SampleMenuPage>& SampleMenuPages();
constexpr int kSampleMenuColumns = 5, kSampleMenuRows = 2;
constexpr int kSampleMenuCell = 104, kSampleMenuIconWidth = 96, kSampleMenuIconHeight = 100;
constexpr int kSampleMenuPageWidth = 520;
// The main menu's pages of their own (the guild's, the growth windows' and the settings' are above).
enum SampleMenuPageIds : int {
    kSampleCharacterPage = 13,
    kSampleEnhancePage = 14,
    kSamplePetPage = 15,
    kSampleTransformPage = 16,
    kSampleDungeonPage = 215, // the dungeon menu: refused in the dungeons' own zones
    kSampleFieldBossPage = 216,
    kSampleAuctionPage = 218,  // refused while the auction is not in use for the player
    kSampleBibleWarPage = 228, // opens even while its content is locked
    kSampleLabyrinthPage = 3951,
    kSamplePvpPage = 3952,
    kSampleBattleFieldPage = 3953,
    kSampleTierPage = 3954,
    kSampleRankingPage = 3955,
    kSampleCommunityPage = 3956,
    kSampleRewardPage = 3957,
    kSampleEventPage = 3958,
    kSampleMailPage = 3959,
    kSampleChallengePage = 3960,
    kSampleMemberStatsPage = 3961, // the guild's member statistics
};

// The bible war: its two bibles (settings 1 and 2 of configure/propbiblewar.dat, items named after
// numbered items 2 and 3); the war's zone is kSampleBibleWarZone (WorldFileWriter.h).
enum SampleBibleWar : int { kSampleBibleRed = 3801, kSampleBibleBlue = 3802 };

// The sample resource folder that scripts/run hands to the host, and the road test plays on: the
// configuration files (ID and password login), the patch screen's images, a sprite pack, a configure/
// folder of every table and the window layout and font tables under config_ui/. The three resource
// packs go into the folder itself or, with a patch folder, below its base address for the client's
// default version ("aos/00.00.00.00/", with their list crc.txt) for the device to fetch at start.
// False, with what failed in `error`, when something cannot be written.
bool WriteSampleFolder(const std::string& folder, const std::string& patchFolder, std::string& error);

struct Scenario;
// What a scenario asks of a resource folder WriteSampleFolder wrote, beside the sample (its guide file):
// scripts/run's sample writer and the road test both write it, so that a road has it from its scenario.
bool WriteScenarioFiles(const Scenario& scenario, const std::string& resources, std::string& error);

} // namespace umbtest
