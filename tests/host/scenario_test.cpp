// The local servers' scenarios: what a scenario file says, what a line that does not read is told,
// and every scenario kept with the tests reads.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "support/Golden.h"
#include "support/LocalServers.h"

using umbtest::Scenario;

// Parses a text built in the test and compares the fields it fills, the shape most tests here
// share: Parse returns whether the text read, fills the Scenario on success and puts a message in
// the error string on failure. ASSERT_* ends a test at once, so it guards the parse and each size
// check that must hold before an element is indexed; EXPECT_* lets the remaining fields be checked
// after a mismatch. Here one party member, one friend and one timed push come from three lines.
TEST(Scenario, ReadsThePartyTheFriendsAndADiceOffer) {
    Scenario scenario;
    std::string error;
    ASSERT_TRUE(Scenario::Parse("party \"Bo\" 30\nfriend \"Cy\" 41\ndice 804 20 at 3\n", scenario, error)) << error;
    ASSERT_EQ(scenario.partyMembers.size(), 1u);
    EXPECT_EQ(scenario.partyMembers[0].name, "Bo");
    EXPECT_EQ(scenario.partyMembers[0].level, 30);
    ASSERT_EQ(scenario.friends.size(), 1u);
    EXPECT_EQ(scenario.friends[0].name, "Cy");
    ASSERT_EQ(scenario.pushes.size(), 1u);
    // The dice line becomes a ready-made entry in pushes, not a field of its own: its "at 3" ends
    // up as the time of the push and the other two numbers go into the body.
    EXPECT_EQ(scenario.pushes[0].code, 264) << "to the player in a zone packet";
    EXPECT_EQ(scenario.pushes[0].at, 3);
    // u16 one record | u16 length | u16 2401 with the player's mark | u8 seconds | the item record.
    ASSERT_GT(scenario.pushes[0].body.size(), 7u);
    // The u16 is stored low byte first: 2401 is 0x0961, the mark adds 0x8000, and 0x8961 is
    // written as 0x61, 0x89. The two u16 before it take bytes 0 to 3, so it starts at byte 4.
    EXPECT_EQ(scenario.pushes[0].body[4], 0x61);
    EXPECT_EQ(scenario.pushes[0].body[5], 0x89);
    // The 20 seconds of "dice 804 20 at 3" take a single byte. The size check above asks for at
    // least eight bytes, so some of the item record must follow this one.
    EXPECT_EQ(scenario.pushes[0].body[6], 20);
}

// The amounts are picked to overflow narrower types: 3000000000 is above the signed 32-bit maximum
// of 2147483647, while 4300000000 and 9000000000 are above the unsigned one of 4294967295. A field
// or a parsing step cut to 32 bits fails here.
TEST(Scenario, ReadsTheMailAndTheRankingRows) {
    Scenario scenario;
    std::string error;
    ASSERT_TRUE(Scenario::Parse("mail 1 \"T1\" \"T2\" gold 3000000000 cash 5 item 804 expires 4300000000\n"
                                "mail 3 \"A\" \"B\"\nranking 2 31 4 \"Vee\" 9000000000\n",
                                scenario, error))
        << error;
    ASSERT_EQ(scenario.mail.size(), 2u);
    const Scenario::Mail& first = scenario.mail[0];
    EXPECT_EQ(first.box, 1);
    // A mail line carries no id, so Parse hands them out in the order of the lines, the first mail
    // getting 5. The second gets 6 although it lies in box 3, so the numbers run on across the
    // boxes.
    EXPECT_EQ(first.id, 5);
    EXPECT_EQ(first.first, "T1");
    EXPECT_EQ(first.gold, 3000000000LL);
    EXPECT_EQ(first.cash, 5);
    EXPECT_EQ(first.item, 804);
    EXPECT_EQ(first.expires, 4300000000LL);
    EXPECT_EQ(scenario.mail[1].id, 6);
    // The second mail has no options, and an amount left out reads as zero.
    EXPECT_EQ(scenario.mail[1].gold, 0);
    ASSERT_EQ(scenario.rankings.size(), 1u);
    EXPECT_EQ(scenario.rankings[0].race, 2);
    EXPECT_EQ(scenario.rankings[0].kind, 31);
    EXPECT_EQ(scenario.rankings[0].rank, 4);
    EXPECT_EQ(scenario.rankings[0].name, "Vee");
    EXPECT_EQ(scenario.rankings[0].value, 9000000000ULL);
}

// Covers the lines read before play begins, with a whole-line comment, a comment after a statement
// and a quoted name with a space in it. The same Scenario is then parsed again from an empty text,
// which must bring back the defaults: Parse replaces what the object held and does not add to it.
TEST(Scenario, ReadsTheServerListTheCharactersAndTheAnswers) {
    Scenario scenario;
    std::string error;
    ASSERT_TRUE(
        Scenario::Parse("# a merged server\n"
                        "group 3 \"Fresh\" 10\n"
                        "server 12 \"Borealis\" 3 90 last limit 2   # busy\n"
                        "character 1 \"Brann Oak\" 7 60 deleting 3600 rename 2 merge 2 played 5 id 77\n"
                        "slots 4\nopen-race 2\nqueue 5\nselect refused\nguide refused\n"
                        "login blocked \"abuse\"\ntaken \"Aria\"\nauthorization 128\nguide-begun 3\nguide-begun 95\n",
                        scenario, error))
        << error;
    ASSERT_EQ(scenario.serverList.groups.size(), 1u) << "listed servers replace the sample's";
    EXPECT_EQ(scenario.serverList.groups[0].name, "Fresh");
    ASSERT_EQ(scenario.serverList.servers.size(), 1u);
    // This reference and the one to the character point into vectors that the second Parse
    // replaces, so they may be read only before it.
    const umbtest::ServerListServer& server = scenario.serverList.servers[0];
    EXPECT_EQ(server.index, 12);
    EXPECT_EQ(server.load, 90);
    EXPECT_TRUE(server.lastConnected);
    // A server's marks are words after its load. "last" was given and "recommended" was not, so
    // this one must stay false; "limit" is the mark that takes a number.
    EXPECT_FALSE(server.recommended);
    EXPECT_EQ(server.raceLimit, 2);
    ASSERT_EQ(scenario.characters.size(), 1u);
    const umbtest::CharRecord& c = scenario.characters[0];
    EXPECT_EQ(c.slot, 1);
    EXPECT_EQ(c.name, "Brann Oak");
    EXPECT_EQ(c.cls, 7);
    EXPECT_EQ(c.level, 60);
    // One option fills two fields: "deleting 3600" sets the pending flag to 1 and the remaining
    // time to 3600.
    EXPECT_EQ(c.deletePending, 1);
    EXPECT_EQ(c.deleteRemain, 3600);
    EXPECT_EQ(c.nameState, 2);
    EXPECT_EQ(c.merge, 2);
    EXPECT_EQ(c.lastPlay, 5u);
    EXPECT_EQ(c.id, 77u);
    EXPECT_EQ(scenario.openSlots, 4);
    EXPECT_EQ(scenario.openRace, 2);
    EXPECT_EQ(scenario.queue, 5);
    EXPECT_TRUE(scenario.refuseSelect);
    EXPECT_TRUE(scenario.refuseGuide);
    EXPECT_EQ(scenario.login, Scenario::Login::Blocked);
    EXPECT_EQ(scenario.blockedReason, "abuse");
    EXPECT_EQ(scenario.takenNames, std::vector<std::string>{"Aria"});
    EXPECT_EQ(scenario.authorization, 128);
    // A repeated guide-begun line adds to the list, in the order written. 95 is the highest number
    // accepted; 96 is among the refused lines further down.
    EXPECT_EQ(scenario.guidesBegun, (std::vector<int>{3, 95}));

    // An empty scenario: the sample's server list, no character (a fresh account).
    ASSERT_TRUE(Scenario::Parse("", scenario, error));
    // The server and the group read before are gone and the sample's four servers stand in their
    // place, so the sample is used whenever the text lists none.
    EXPECT_EQ(scenario.serverList.servers.size(), 4u);
    EXPECT_TRUE(scenario.characters.empty());
    EXPECT_EQ(scenario.login, Scenario::Login::Accept);
}

// Covers the field: its monsters, npcs and ground items, the player's hit points, bag, worn pieces
// and skills. Most of these lines append to a list in the order written, and that order is what
// the indexes below rely on. A second parse without monsters or npcs checks that the sample field
// comes back.
TEST(Scenario, ReadsTheFieldItsMonstersNpcsAndThePlayersState) {
    Scenario scenario;
    std::string error;
    ASSERT_TRUE(
        Scenario::Parse("monster 28673 2 \"Slime\" 380 300 70 max 100 drop 1\n"
                        "monster 28674 3 \"Wolf\" 300 400 500 level 10 strikes 40 pushes 150\n"
                        "npc 28929 5 \"Elder\" 220 340 \"Welcome.\"\n"
                        "npc 28930 9 \"Merchant\" 200 300\n"
                        "player-hp 200 320\nhits 30\nattack-delay 900\ncarry 2 3 heal 100\ncarry 1 1\n"
                        "carry 851 1 level 7 heal 5\ncarry 856 1 sockets 2 level 1\nwear 15 850 level 12\nwear 12 852\n"
                        "skill 803 1\nskill 806 0\npassive-skill 4120 2\nmade 300\ncoin 300 11\n"
                        "drop 29824 804 170 390 owner 20487\ndrop 29825 851 300 430\nguide-file tracker\n"
                        "bosses-alive 5\n",
                        scenario, error))
        << error;
    EXPECT_EQ(scenario.guideFile, "tracker");
    // The mask has one bit for each boss, the lowest for the first: 5 is binary 101, so bits 0 and
    // 2 are set.
    EXPECT_EQ(scenario.bosses.aliveMask, 5u) << "the first and the third field boss alive";
    EXPECT_EQ(scenario.madeItem, 300) << "a making makes potions";
    // Each coin line is one entry from item index to monster id, so "coin 300 11" reads as 300
    // leading to 11.
    EXPECT_EQ(scenario.coinMonsters, (std::map<int32_t, int32_t>{{300, 11}}));
    const umbtest::FieldSetup& field = scenario.field;
    EXPECT_FALSE(field.sample) << "listed monsters replace the sample's field";
    ASSERT_EQ(field.monsters.size(), 2u);
    // A reference into the monsters vector, like the one to the wolf below. The second Parse
    // replaces that vector, so the last checks go through scenario again.
    const umbtest::FieldSetup::Monster& slime = field.monsters[0];
    // The file writes ids in decimal: 28673 is 0x7001.
    EXPECT_EQ(slime.id, 0x7001u);
    EXPECT_EQ(slime.kind, 2);
    EXPECT_EQ(slime.name, "Slime");
    EXPECT_EQ(slime.x, 380);
    EXPECT_EQ(slime.z, 300);
    // "380 300 70 max 100" is x, z, the present hit points and then the maximum, so a monster can
    // start wounded. A maximum below the present hit points is refused, as "70 max 50" shows in
    // the table of bad lines.
    EXPECT_EQ(slime.hp, 70);
    EXPECT_EQ(slime.maxHp, 100);
    EXPECT_EQ(slime.drop, 1);
    EXPECT_EQ(slime.strikes, 0);
    EXPECT_EQ(slime.pushes, 0);
    const umbtest::FieldSetup::Monster& wolf = field.monsters[1];
    EXPECT_EQ(wolf.maxHp, 500) << "without max its hit points are full";
    EXPECT_EQ(wolf.level, 10);
    EXPECT_EQ(wolf.strikes, 40);
    EXPECT_EQ(wolf.pushes, 150);
    ASSERT_EQ(field.npcs.size(), 2u);
    EXPECT_EQ(field.npcs[0].greeting, "Welcome.");
    // The greeting may be left out and is then empty. When it is given it must be in quotes, or
    // the line is refused.
    EXPECT_EQ(field.npcs[1].greeting, "");
    ASSERT_EQ(field.ground.size(), 2u);
    EXPECT_EQ(field.ground[0].id, 29824u);
    EXPECT_EQ(field.ground[0].index, 804);
    EXPECT_EQ(field.ground[0].x, 170);
    EXPECT_EQ(field.ground[0].z, 390);
    EXPECT_EQ(field.ground[0].owner, 20487u);
    EXPECT_EQ(field.ground[1].owner, 0u) << "nobody's";
    // The present hit points come first and the maximum second; "player-hp 400 320" is refused
    // because the first is above the second.
    EXPECT_EQ(field.playerHp, 200);
    EXPECT_EQ(field.playerMaxHp, 320);
    EXPECT_EQ(field.hits, 30);
    EXPECT_EQ(field.attackDelay, 900);
    ASSERT_EQ(field.bag.size(), 4u);
    EXPECT_EQ(field.bag[0].index, 2);
    EXPECT_EQ(field.bag[0].count, 3);
    EXPECT_EQ(field.bag[0].heal, 100);
    // "carry 1 1" has no options, so its heal stays 0 and does not take over the 100 of the carry
    // line before it.
    EXPECT_EQ(field.bag[1].heal, 0);
    EXPECT_EQ(field.bag[2].level, 7) << "the level and the heal in either order";
    EXPECT_EQ(field.bag[2].heal, 5);
    EXPECT_EQ(field.bag[2].sockets, 0);
    EXPECT_EQ(field.bag[3].sockets, 2) << "open gem sockets of a piece of equipment";
    EXPECT_EQ(field.bag[3].level, 1);
    ASSERT_EQ(field.worn.size(), 2u);
    // The worn pieces keep the order of their lines and are not sorted by slot: slot 15 was
    // written before slot 12 and comes first.
    EXPECT_EQ(field.worn[0].slot, 15);
    EXPECT_EQ(field.worn[0].index, 850);
    EXPECT_EQ(field.worn[0].level, 12);
    EXPECT_EQ(field.worn[1].level, 0);
    // The active skills in their places, learnt or not.
    ASSERT_EQ(scenario.skills.size(), 2u);
    EXPECT_EQ(scenario.skills[0].base, 803);
    EXPECT_EQ(scenario.skills[0].level, 1);
    EXPECT_EQ(scenario.skills[1].base, 806);
    // Level 0 is a valid value that keeps a skill's place in the list while it is not learnt.
    // Leaving the level out is an error, as "skill 806" shows below.
    EXPECT_EQ(scenario.skills[1].level, 0);
    // The passive ones in a list of their own.
    ASSERT_EQ(scenario.passiveSkills.size(), 1u);
    EXPECT_EQ(scenario.passiveSkills[0].base, 4120);
    EXPECT_EQ(scenario.passiveSkills[0].level, 2);

    // Without monster or npc lines: the sample's field.
    ASSERT_TRUE(Scenario::Parse("hits 10\n", scenario, error));
    // A hits line alone does not switch the sample off. The two monsters of the first text must
    // also be gone, since each Parse starts afresh.
    EXPECT_TRUE(scenario.field.sample);
    EXPECT_TRUE(scenario.field.monsters.empty());
}

// Covers quests in progress, finished quests, missions and what a character says about quests. In
// a quest line the numbers are category, index and status, and the kill counts are optional.
TEST(Scenario, ReadsThePlayersQuestsAndMissions) {
    Scenario scenario;
    std::string error;
    ASSERT_TRUE(Scenario::Parse("quest 1 3 1 kills 0 2 0 0\nquest 2 1 2\ndone 1 1\ndone 1 64\nmission 7 3 1\n"
                                "talk npc_elder 2 1:4 2:1\n",
                                scenario, error))
        << error;
    ASSERT_EQ(scenario.quests.size(), 2u);
    EXPECT_EQ(scenario.quests[0].category, 1);
    EXPECT_EQ(scenario.quests[0].index, 3);
    EXPECT_EQ(scenario.quests[0].status, 1);
    // "kills 0 2 0 0" fills four counters by position, so the 2 belongs to the second one.
    EXPECT_EQ(scenario.quests[0].kills[1], 2);
    EXPECT_EQ(scenario.quests[1].status, 2);
    // Without the word kills all four counts are left out, and the first is checked to be zero.
    EXPECT_EQ(scenario.quests[1].kills[0], 0);
    // Finished quests are pairs of category and index, kept in the order written. 64 is the
    // highest index accepted; "done 1 65" is refused below.
    EXPECT_EQ(scenario.doneQuests, (std::vector<std::pair<uint8_t, uint8_t>>{{1, 1}, {1, 64}}));
    ASSERT_EQ(scenario.missions.size(), 1u);
    EXPECT_EQ(scenario.missions[0].id, 7);
    EXPECT_EQ(scenario.missions[0].progress, 3);
    EXPECT_EQ(scenario.missions[0].state, 1);
    // Checked before the lookups below because operator[] on a std::map inserts a default entry
    // for a missing key; the failure would then show as wrong values and not as a missing
    // character.
    ASSERT_EQ(scenario.talks.count("npc_elder"), 1u);
    EXPECT_EQ(scenario.talks["npc_elder"].bits, 2u);
    // The quests are written as category:index, so "1:4 2:1" gives {1, 4} and {2, 1}. The plain 2
    // before them is the function bits.
    EXPECT_EQ(scenario.talks["npc_elder"].quests, (std::vector<std::pair<uint16_t, uint16_t>>{{1, 4}, {2, 1}}));
}

// An after value of -1 means that no request is waited for. A move may name one, here 282, while
// an enter line with "after" is refused in the table below, so for enter the value stays -1.
TEST(Scenario, ReadsTheMovesAndTheRequestTheyWaitFor) {
    Scenario scenario;
    std::string error;
    ASSERT_TRUE(Scenario::Parse("enter 1 440 360\nmove 875 100 100 after 282\nmove 2 10 20\n", scenario, error))
        << error;
    EXPECT_EQ(scenario.enter.zone, 1);
    EXPECT_EQ(scenario.enter.after, -1);
    ASSERT_EQ(scenario.moves.size(), 2u);
    EXPECT_EQ(scenario.moves[0].zone, 875);
    EXPECT_EQ(scenario.moves[0].after, 282);
    EXPECT_EQ(scenario.moves[1].z, 20);
    EXPECT_EQ(scenario.moves[1].after, -1);
}

// Runs each bad text through Parse and compares the whole message, so rewording an error or adding
// an option to its list means changing the matching rows here.
TEST(Scenario, LinesThatDoNotReadNameTheirLine) {
    const struct {
        const char* text;
        // The complete message, with the "line N: " prefix counted from 1.
        const char* error;
    } cases[] = {
        {"slots 3\nwalk north\n", "line 2: \"walk\" is not a statement"},
        {"taken \"Aria\n", "line 1: a quoted text is not closed"},
        {"\"slots\" 3\n", "line 1: a statement begins with a word, not a text"},
        {"slots 7\n", "line 1: slots takes one number"},
        {"map-npc \"Smith\" 1 2 0 4\n", "line 1: map-npc comes after a mapinfo line"},
        {"mapinfo 51\nmap-npc Smith 1 2 0 4\n", "line 2: map-npc takes a name, x, z, a mark and a function"},
        {"mapinfo 51\nmap-portal \"Gate\" 1 2 300\n", "line 2: map-portal takes a name, x, z and a kind"},
        {"mapinfo 51\nmap-monster 41 2\n", "line 2: map-monster takes a mover index, x and z"},
        {"mapinfo 70000\n", "line 1: mapinfo takes a zone number"},
        {"queue -1\n", "line 1: queue takes one number"},
        {"guide-begun 96\n", "line 1: guide-begun takes a number from 0 to 95"},
        {"authorization 256\n", "line 1: authorization takes a number from 0 to 255"},
        {"character 0 Aria 2 55\n", "line 1: character takes a slot, a quoted name, a class and a level"},
        {"character 0 \"Aria\" 2 55 deleting\n", "line 1: \"deleting\" takes a number"},
        {"character 0 \"Aria\" 2 55 colour 3\n",
         "line 1: \"colour\" is not a character's field (deleting, rename, merge, played, id)"},
        {"server 1 \"A\" 1 300\n", "line 1: server takes an index, a quoted name, a group and a load"},
        {"server 1 \"A\" 1 30 busy\n", "line 1: \"busy\" is not a server's mark (recommended, last, limit N)"},
        {"login maybe\n", "line 1: login takes accept, wrong-password, blocked \"REASON\" or alert ID"},
        {"select later\n", "line 1: select takes accept or refused"},
        {"friend Cy 41\n", "line 1: friend takes a name in quotes and a level"},
        {"mail 4 \"T\" \"U\"\n",
         "line 1: mail takes a box 1-3, two texts in quotes and [gold N] [cash N] [item I] [expires S]"},
        {"mail 1 \"T\" \"U\" gold\n",
         "line 1: mail takes a box 1-3, two texts in quotes and [gold N] [cash N] [item I] [expires S]"},
        {"mail 1 \"T\" \"U\" silver 3\n",
         "line 1: mail takes a box 1-3, two texts in quotes and [gold N] [cash N] [item I] [expires S]"},
        {"ranking 3 12 1 \"A\" 5\n", "line 1: ranking takes a race 0-2, a kind, a rank, a name in quotes and a value"},
        {"party \"Bo\"\n", "line 1: party takes a name in quotes and a level"},
        {"dice 804\n", "line 1: dice takes an item index, the seconds to choose and at SECONDS"},
        {"dice 804 20 in 3\n", "line 1: dice takes an item index, the seconds to choose and at SECONDS"},
        {"guide maybe\n", "line 1: guide takes accept or refused"},
        {"taken Aria\n", "line 1: taken takes a quoted name"},
        {"buff 0 801\n", "line 1: buff takes an object id, a buff index and seconds"},
        {"buff 0 0 30\n", "line 1: buff takes an object id, a buff index and seconds"},
        {"unbuff 0 801 30\n", "line 1: unbuff takes an object id and a buff index"},
        {"skill 806\n", "line 1: skill takes a base record and a level"},
        {"made 0\n", "line 1: made takes one item index"},
        {"coin 300\n", "line 1: coin takes an item index and a monster id"},
        {"skill 0 1\n", "line 1: skill takes a base record and a level"},
        {"monster 1 2 Slime 380 300 70\n",
         "line 1: monster takes an id, a kind, a quoted name, a position x z and its hit points"},
        {"monster 1 2 \"Slime\" 380 300 0\n",
         "line 1: monster takes an id, a kind, a quoted name, a position x z and its hit points"},
        {"monster 1 2 \"Slime\" 380 300 70 max 50\n",
         "line 1: \"max\" is not a monster's field (max, level, drop, strikes, pushes)"},
        {"monster 1 2 \"Slime\" 380 300 70 drop\n", "line 1: \"drop\" takes a number"},
        {"monster 1 2 \"Slime\" 380 300 70 colour 3\n",
         "line 1: \"colour\" is not a monster's field (max, level, drop, strikes, pushes)"},
        {"monster 1 2 \"Slime\" 380 300 70\nnpc 1 5 \"Elder\" 10 10\n", "line 2: object 1 is already in the field"},
        {"monster 28672 2 \"Slime\" 380 300 70\n", "line 1: object 28672 is already in the field"},
        {"npc 1 5 \"Elder\" 10 10 Welcome\n",
         "line 1: npc takes an id, a kind, a quoted name, a position x z and a quoted greeting"},
        {"object 9 29 10\n", "line 1: object takes an id, a class type, a position x z and its own fields in hex"},
        {"object 9 300 10 10\n", "line 1: object takes an id, a class type, a position x z and its own fields in hex"},
        {"object 9 29 10 10 0g\n", "line 1: object: \"0g\" is not hex digits"},
        {"npc 9 5 \"Elder\" 10 10\nobject 9 29 10 10 0001\n", "line 2: object 9 is already in the field"},
        {"drop 9 804 10\n", "line 1: drop takes an id, an item, a position x z [owner USER]"},
        {"drop 9 804 10 10 by 3\n", "line 1: drop takes an id, an item, a position x z [owner USER]"},
        {"npc 9 5 \"Elder\" 10 10\ndrop 9 804 10 10\n", "line 2: object 9 is already in the field"},
        {"guide-file all\n", "line 1: guide-file takes road, tracker or tour"},
        {"player-hp 400 320\n", "line 1: player-hp takes the hit points and their maximum"},
        {"hits 0\n", "line 1: hits takes one number"},
        {"attack-delay\n", "line 1: attack-delay takes one number"},
        {"carry 2 3 mend 100\n",
         "line 1: carry takes an item, a count, heal N for a potion, level N and sockets N for equipment"},
        {"carry 850 1 level 300\n",
         "line 1: carry takes an item, a count, heal N for a potion, level N and sockets N for equipment"},
        {"carry 856 1 sockets 5\n",
         "line 1: carry takes an item, a count, heal N for a potion, level N and sockets N for equipment"},
        {"wear 25 850\n", "line 1: wear takes an equipment slot, an item and level N"},
        {"wear 15 850 heal 3\n", "line 1: wear takes an equipment slot, an item and level N"},
        {"skill 807 200\n", "line 1: skill takes a base record and a level"},
        {"passive-skill 4120\n", "line 1: passive-skill takes a base record and a level"},
        {"passive-skill 0 1\n", "line 1: passive-skill takes a base record and a level"},
        {"quest 1 3 5\n", "line 1: quest takes a category, an index, a status 1-4 and kills with four counts"},
        {"quest 1 3 1 kills 1 2\n",
         "line 1: quest takes a category, an index, a status 1-4 and kills with four counts"},
        {"quest 1 3 1 kills 1 2 3 70000\n", "line 1: quest: a kill count is 0 to 65535"},
        {"done 1 65\n", "line 1: done takes a category and an index 1-64"},
        {"mission 1 2 3\n", "line 1: mission takes an id, a progress and a state 0-2"},
        {"talk npc_elder 0 1-4\n", "line 1: talk takes a character key, the NPC's function bits and quests C:I"},
        {"move 875 100 100 after\n", "line 1: move takes a zone and a position x z [after REQUEST]"},
        {"move 875 100 100 when 282\n", "line 1: move takes a zone and a position x z [after REQUEST]"},
        {"enter 875 100 100 after 282\n", "line 1: enter takes a zone and a position x z"},
        {"bosses-alive\n", "line 1: bosses-alive takes a mask of the bosses alive"},
        {"bosses-alive -1\n", "line 1: bosses-alive takes a mask of the bosses alive"},
        {"bosses-alive 5 6\n", "line 1: bosses-alive takes a mask of the bosses alive"},
    };
    for (const auto& c : cases) {
        // Adds the text of the row to any failure message, since every row fails at the same place
        // in the source.
        SCOPED_TRACE(c.text);
        Scenario scenario;
        // A mark to recognise the object by after the failed parse. The row "slots 3" then "walk
        // north" is the telling one: its first line reads well, and if Parse wrote into the
        // caller's object as it went, 3 would be found here. The result must be handed over only
        // when every line has read.
        scenario.openSlots = 5;
        std::string error;
        EXPECT_FALSE(Scenario::Parse(c.text, scenario, error));
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(scenario.openSlots, 5) << "a scenario that does not read is left as it was";
    }
}

// Loads every entry of the scenario directory, so a new file is covered without being named here.
// The walk does not go into subdirectories, but whatever lies directly in that directory is taken
// for a scenario and must load.
TEST(Scenario, EveryScenarioKeptWithTheTestsReadsByItsName) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(umbtest::SourceTreePath("tests/support/scenarios"))) {
        // Load takes the bare name, so the directory and the extension are cut off before the
        // call.
        const std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        Scenario scenario;
        std::string error;
        EXPECT_TRUE(Scenario::Load(name, scenario, error)) << error;
        // The name is not part of the text; Load must fill it in from its argument.
        EXPECT_EQ(scenario.name, name);
        ++count;
    }
    // Without this the test would pass on an empty directory, where the loop runs no checks.
    // Removing scenarios until fewer than seven are left makes it fail.
    EXPECT_GE(count, 7);
    Scenario scenario;
    std::string error;
    EXPECT_FALSE(Scenario::Load("no-such-scenario", scenario, error));
    // Only this part of the message is compared, so the text around it may change.
    EXPECT_NE(error.find("the scenario cannot be read"), std::string::npos) << error;
}

// A chat line becomes an entry in pushes, marked as chatting, with its body already built. The
// whisper and block lines fill the lists the chat answers are taken from.
TEST(Scenario, ReadsTheChatLinesAndTheChatAnswers) {
    Scenario scenario;
    std::string error;
    ASSERT_TRUE(Scenario::Parse("chat 543 \"Ann\" \"hi all\"\nchat 599 \"Vi\" \"race\" at 2.5\n"
                                "whisper-known \"Bo\"\nblock-id \"Bo\" 77\n",
                                scenario, error))
        << error;
    ASSERT_EQ(scenario.pushes.size(), 2u);
    EXPECT_TRUE(scenario.pushes[0].chatting);
    EXPECT_EQ(scenario.pushes[0].code, 543);
    // The expected body is built by LocalServers::ChatLineBody from the same code, name and text,
    // so this checks what Parse passes on and leaves the layout of the bytes to that function.
    EXPECT_EQ(scenario.pushes[0].body, umbtest::LocalServers::ChatLineBody(543, "Ann", "hi all"));
    // Without "at" the time is 0.
    EXPECT_EQ(scenario.pushes[0].at, 0);
    EXPECT_EQ(scenario.pushes[1].code, 599);
    // Times may have a fraction. 2.5 is exact in binary floating point, so a plain comparison
    // works.
    EXPECT_EQ(scenario.pushes[1].at, 2.5);
    EXPECT_EQ(scenario.whisperKnown, (std::vector<std::string>{"Bo"}));
    EXPECT_EQ(scenario.blockIds, (std::map<std::string, uint64_t>{{"Bo", 77}}));
    // Refused in turn: code 298, which is not taken as a chat code, a name without quotes, a time
    // below zero, a whisper name without quotes and a block id of 0.
    for (const char* text : {"chat 298 \"Ann\" \"hi\"\n", "chat 543 Ann \"hi\"\n", "chat 543 \"Ann\" \"hi\" at -1\n",
                             "whisper-known Bo\n", "block-id \"Bo\" 0\n"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Scenario::Parse(text, scenario, error));
    }
}

// Covers the pets and the answer to a synthesis, which is either a result with a gain or a result
// alone.
TEST(Scenario, ReadsThePlayersPetsAndTheSynthesisAnswer) {
    Scenario scenario;
    std::string error;
    ASSERT_TRUE(Scenario::Parse("pet 1 3\npet 40 0\npet-synthesis 0 20 3\npet-loot-fail\n", scenario, error)) << error;
    EXPECT_TRUE(scenario.petLootFails);
    ASSERT_EQ(scenario.pets.size(), 2u);
    EXPECT_EQ(scenario.pets[0].id, 1);
    EXPECT_EQ(scenario.pets[0].count, 3);
    // A count of 0 is accepted, while an id of 0 is refused in the rows below.
    EXPECT_EQ(scenario.pets[1].count, 0);
    EXPECT_EQ(scenario.petSynthesisResult, 0);
    // In "pet-synthesis 0 20 3" the result comes first, then the pet gained and its count.
    EXPECT_EQ(scenario.petSynthesisGain.id, 20);
    EXPECT_EQ(scenario.petSynthesisGain.count, 3);
    // A result may stand alone, as in "pet-synthesis 1". A gain needs both its numbers, so "0 20"
    // without a count is refused.
    Scenario refusal;
    ASSERT_TRUE(Scenario::Parse("pet-synthesis 1\n", refusal, error)) << error;
    EXPECT_EQ(refusal.petSynthesisResult, 1);
    const struct {
        const char* text;
        const char* error;
    } bad[] = {
        {"pet 0 3\n", "pet takes an id and a count"},
        {"pet 1\n", "pet takes an id and a count"},
        {"pet-synthesis 0 20\n", "pet-synthesis takes a result 0-255 and, for a gain, a pet and its count"},
        {"pet-synthesis 300\n", "pet-synthesis takes a result 0-255 and, for a gain, a pet and its count"},
        {"pet-loot-fail 1\n", "pet-loot-fail takes nothing more"},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.text);
        Scenario s;
        EXPECT_FALSE(Scenario::Parse(c.text, s, error));
        // Searches for the statement's own text and leaves out the line prefix, so these rows hold
        // only the wording.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

// A redraw record is a serial, a card, the seconds left and the redraws used; a synthesis gain is
// a card and its count.
TEST(Scenario, ReadsTheTransformRedrawRecordsAndTheSynthesisAnswer) {
    Scenario scenario;
    std::string error;
    ASSERT_TRUE(Scenario::Parse("transform-redraw 9 1 277200 1\ntransform-redraw 12 2 -5 3\ntransform-synthesis 4 2\n",
                                scenario, error))
        << error;
    ASSERT_EQ(scenario.transformRedraws.size(), 2u);
    EXPECT_EQ(scenario.transformRedraws[0].serial, 9u);
    EXPECT_EQ(scenario.transformRedraws[0].card, 1u);
    EXPECT_EQ(scenario.transformRedraws[0].secondsLeft, 277200);
    EXPECT_EQ(scenario.transformRedraws[0].used, 1);
    // The seconds are signed and a negative value must be kept as it is, not refused or raised to
    // 0.
    EXPECT_EQ(scenario.transformRedraws[1].secondsLeft, -5) << "already due";
    EXPECT_EQ(scenario.transformSynthesisGain.id, 4);
    EXPECT_EQ(scenario.transformSynthesisGain.count, 2);
    // The first row lacks the fourth number. The others break a range: a serial of 0, a used count
    // of 256, one more than a byte holds, and a card of 0. Some rows give only the beginning of
    // the message because the check is a search.
    const struct {
        const char* text;
        const char* error;
    } bad[] = {
        {"transform-redraw 9 1 60\n", "transform-redraw takes a serial, a card, the seconds left and the redraws used"},
        {"transform-redraw 0 1 60 0\n", "transform-redraw takes a serial"},
        {"transform-redraw 9 1 60 256\n", "transform-redraw takes a serial"},
        {"transform-synthesis 0 2\n", "transform-synthesis takes a card and its count"},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.text);
        Scenario s;
        EXPECT_FALSE(Scenario::Parse(c.text, s, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

// The cash shop's goods with their tab, icon, currency, discount and featured mark (each optional, in any
// order), the player's experience, its transform cards and the gold of the immediate revival.
TEST(Scenario, ReadsTheShopsGoodsTheExperienceTheTransformsAndTheRevivalGold) {
    Scenario scenario;
    std::string error;
    ASSERT_TRUE(Scenario::Parse("goods P1 \"Potion\" 300 851 5\n"
                                "goods D1 \"Deal\" 210 852 1 featured discount 30 tab 2 stock 3 icon 7 currency 4\n"
                                "experience 1125899906842624\ntransform 3 2\ntransform 5 0\nrevive-gold 20000\n",
                                scenario, error))
        << error;
    ASSERT_EQ(scenario.shopGoods.size(), 2u);
    const Scenario::ShopGoods& plain = scenario.shopGoods[0];
    EXPECT_EQ(plain.key, "P1");
    EXPECT_EQ(plain.name, "Potion");
    EXPECT_EQ(plain.price, 300);
    EXPECT_EQ(plain.item, 851);
    EXPECT_EQ(plain.count, 5);
    // Without options: no daily limit, on the package tab, icon 1, priced in rubies, at full price.
    EXPECT_EQ(plain.stock, 0);
    EXPECT_EQ(plain.tab, 1);
    EXPECT_EQ(plain.icon, 1);
    EXPECT_EQ(plain.currency, 2);
    EXPECT_EQ(plain.discount, 0);
    EXPECT_FALSE(plain.featured);
    // The options of this line stand in another order than the fields, and each must still reach
    // its own. "featured" is a bare word, while the others each take the number after them.
    const Scenario::ShopGoods& deal = scenario.shopGoods[1];
    EXPECT_TRUE(deal.featured);
    EXPECT_EQ(deal.discount, 30);
    EXPECT_EQ(deal.tab, 2);
    EXPECT_EQ(deal.stock, 3);
    EXPECT_EQ(deal.icon, 7);
    EXPECT_EQ(deal.currency, 4);
    // 1125899906842624 is 2 to the power of 50, far beyond 32 bits. The rows below refuse
    // 2251799813685248, twice as much, so the upper limit lies between the two.
    EXPECT_EQ(scenario.experience, 1ull << 50);
    ASSERT_EQ(scenario.transforms.size(), 2u);
    EXPECT_EQ(scenario.transforms[0].id, 3);
    EXPECT_EQ(scenario.transforms[0].count, 2);
    EXPECT_EQ(scenario.transforms[1].count, 0) << "a card seen but not owned";
    // The revival gold is kept with the field setup, though its line stands alone. Without the
    // line it is 1000, which the empty text below checks.
    EXPECT_EQ(scenario.field.reviveGold, 20000);
    Scenario defaults;
    ASSERT_TRUE(Scenario::Parse("", defaults, error)) << error;
    EXPECT_EQ(defaults.field.reviveGold, 1000);
    // Each row breaks one rule, such as a discount of 101 percent or an option without its number.
    // The last amount, 2147483648, is one more than a signed 32-bit number holds.
    const struct {
        const char* text;
        const char* error;
    } bad[] = {
        {"goods P1 Potion 300 851 5\n", "goods takes a key, a quoted name"},
        {"goods P1 \"Potion\" 300 851 5 tab 9\n", "goods takes a key, a quoted name"},
        {"goods P1 \"Potion\" 300 851 5 currency 0\n", "goods takes a key, a quoted name"},
        {"goods P1 \"Potion\" 300 851 5 discount 101\n", "goods takes a key, a quoted name"},
        {"goods P1 \"Potion\" 300 851 5 stock\n", "goods takes a key, a quoted name"},
        {"goods P1 \"Potion\" 300 851 5 colour 2\n", "goods takes a key, a quoted name"},
        {"experience -1\n", "experience takes one amount"},
        {"experience 2251799813685248\n", "experience takes one amount"},
        {"transform 0 1\n", "transform takes a card id and a count"},
        {"transform 3\n", "transform takes a card id and a count"},
        {"revive-gold 2147483648\n", "revive-gold takes one amount"},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.text);
        Scenario s;
        EXPECT_FALSE(Scenario::Parse(c.text, s, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

// A mapinfo line opens a zone, and the map lines after it belong to that zone until the next
// mapinfo. That is why a map line before any mapinfo is an error in the table of bad lines.
TEST(Scenario, ReadsTheZoneInformationOfTheMaps) {
    Scenario scenario;
    std::string error;
    ASSERT_TRUE(Scenario::Parse("mapinfo 51\nmap-npc \"Smith\" 100 200 0 4\nmap-portal \"Gate\" 300 400 12\n"
                                "map-monster 41 10 20\nmapinfo 50\nmap-monster 42 1 2\n",
                                scenario, error))
        << error;
    ASSERT_EQ(scenario.mapInfos.size(), 2u);
    const Scenario::MapInfo& field = scenario.mapInfos[0];
    // Zone 51 was written before zone 50 and comes first, so the zones keep the order of the text
    // and are not sorted.
    EXPECT_EQ(field.zone, 51);
    ASSERT_EQ(field.npcs.size(), 1u);
    EXPECT_EQ(field.npcs[0].name, "Smith");
    EXPECT_EQ(field.npcs[0].z, 200);
    // In "100 200 0 4" the numbers are x, z, the mark and the function; the function is the one
    // stored in b.
    EXPECT_EQ(field.npcs[0].b, 4);
    ASSERT_EQ(field.portals.size(), 1u);
    // A portal has one number after its position, its kind, and that is stored in a.
    EXPECT_EQ(field.portals[0].a, 12);
    // A map monster has no name, only three numbers: the mover index, x and z. Monster 42 must not
    // appear here, as its line comes after "mapinfo 50".
    EXPECT_EQ(field.monsters, (std::vector<std::array<uint16_t, 3>>{{41, 10, 20}}));
    EXPECT_EQ(scenario.mapInfos[1].monsters.size(), 1u) << "the lines go to the last mapinfo";
}
