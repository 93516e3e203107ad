#pragma once
// A scenario of the local servers (LocalServers.h): what they play, written in a scenario file whose
// statements ScenarioFile.cpp reads.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "support/BattleFieldAnswers.h"
#include "support/BossAnswers.h"
#include "support/DungeonAnswers.h"
#include "support/EventAnswers.h"
#include "support/FieldPlay.h"
#include "support/FiveBattleAnswers.h"
#include "support/RoadPackets.h"
#include "support/ScriptedServer.h"
#include "support/ServerListWriter.h"
#include "support/TierAnswers.h"

namespace umbtest {

// What the local servers play: the account's server list and characters and how the servers answer
// the login. Written in a scenario file (tests/support/scenarios/NAME.scenario), one statement a line,
// "#" starts a comment, texts in double quotes ("after the first entry" is the first entry of each join
// of the first character that joins, so that one, back from the character list, is sent that state
// again; another character of the account is not sent it):
//
//   group ID "NAME" ORDER                      a server group (the list is the sample's without any)
//   server INDEX "NAME" GROUP LOAD [recommended] [last] [limit N]
//   character SLOT "NAME" CLASS LEVEL [deleting SECONDS] [rename N] [merge N] [played N] [id N]
//   slots N                                    open slots (3)
//   open-race N                                the open race of a merged server (0)
//   login accept | wrong-password | blocked "REASON" | alert ID    (the answer to a named account)
//   select accept | refused                    the answer to the server chosen
//   guide accept | refused                     the answer to a tutorial guide's start (371)
//   guide-begun ID                             the login record has guide ID (0-95) begun and not finished
//   guide-file road | tracker | tour           the sample's resource folder carries a guide file
//                                              (configure/propguide.dat, support/GuideSample.h): the
//                                              guide road's guides (3, 40, 41), the quest tracker's
//                                              guide (51), or the tour's guide of the mailbox (42);
//                                              the sample writers add it (WriteScenarioFiles)
//   authorization N                            the player's authorization byte in the login record (0)
//   queue N                                    places ahead of the player at the game server
//   taken "NAME"                               a name the name check refuses (besides the listed ones)
//   enter ZONE X Z                             where the join puts the player (zone 1 at 120 120)
//   move ZONE X Z                              after each completed entry the next move's zone
//                                              environment follows (the same zone or another)
//   move ZONE X Z after REQUEST                the same, sent when the game server next receives
//                                              REQUEST once the entry before is complete
//   phasing-status                             the zones are entered in their phasing status
//   weather N                                  the weather kind the chatting server sends (3097) on connect
//   event buff ID KIND RATE [race R] [from S] [to S]   a running event buff (start S, end S seconds
//                                              since 1970; unset: always) in the buff list the chatting
//                                              server sends (2162) on connect
//   event support on                           the chatting server switches the growth support on (3224)
//   campaign "TITLE" "HEADING" "NOTICE"        the campaign's titles the chatting server sends (3235)
//   campaign event ID GOAL [race R]            an event of the campaign list it sends (3236) on connect
//   exchange-event ID "NAME"                   the running exchange event (2916 after the first entry)
//   exchange SLOT MATERIAL PER LIMIT ITEM COUNT [gold N] [cash N] [level N]
//                                              one of its exchanges: PER of MATERIAL for COUNT of ITEM
//                                              (either race), at most LIMIT times (0: no limit); the
//                                              game server answers an exchange (2917) as EventAnswers
//                                              tells
//   special-attend ID "NAME" DAYS [returning]  a special attendance event of DAYS days (day d: d of the
//                                              sample potion) in the tables sent after the first entry
//                                              (2920); the claims (2921, 3225) take the next day
//   event-dungeon ID ENTRIES KILLS [used N]    an event dungeon of ENTRIES a day and KILLS to clear (3221
//                                              after the first entry; its reward two sample potions and
//                                              500 gold), N of them used today in the login record; an
//                                              entry (3216) plays the run at once (EventAnswers)
//   buff ID INDEX SECONDS                      the objects of every entry carry the buff's add (785) on
//                                              object ID (0: the player's own character)
//   unbuff ID INDEX                            the answer to the first ping after an entry carries the
//                                              buff's removal (786) from object ID (0: the player)
//   player ID "NAME" CLASS LEVEL DX DZ          another player (object ID, user id 0x6100 + ID & 0xFF)
//                                              of that class with the objects of every entry, DX DZ
//                                              from the entry point
//   shortcut SLOT TYPE VALUE                   the player's login record holds that shortcut (an item
//                                              of type 1 gets the id 0x8000 + SLOT)
//   skill BASE LEVEL                           the player's login record holds that active skill, at
//                                              the next place of the list (the first at place 0)
//   passive-skill BASE LEVEL                   likewise a passive skill, at the next place of its list
//   guild ID "NAME"                            the player leads guild ID: its login record carries
//                                              the guild block (the player its one member)
//   guild ID "NAME" members "LEADER" "NAME"... the player is a member of guild ID, led by LEADER,
//                                              with the other members named (user ids from
//                                              kGuildMemberIds, in order)
//   guild-list "NAME" LEVEL MEMBERS            a guild of the ranking the list and search answer (ids
//                                              from 900, ranks in the order of the lines; free join)
//   guild-taken "NAME"                         the name check finds that guild name taken
//   daily ID STATE COUNT                       a daily quest slot (in order, four at most), sent in one
//                                              3093 after the first entry (a running one ends in a day)
//   local ID STATE COUNT                       a local quest, sent as its 1555 after the first entry
//   race INDEX COUNT STATE                     a race mission slot, sent as its 3162 after the first entry
//   gold N                                     the player's gold in its login record (0)
//   bosses-alive MASK                          the field bosses alive (2155: bit i the i-th boss), 0
//                                              without it
//   friend-request "NAME"                      the login record's friends block holds a request from NAME
//   friend "NAME" LEVEL                        the login record's friends block holds NAME, online (user
//                                              ids 0x6200 on, in order)
//                                              a friend request by name (933) is taken at once (934, the
//                                              name added as a friend); an accepted request (934) adds
//                                              each name; a refused one (935) withdraws the request
//                                              of that name; a deleted friend (936) goes by its id;
//                                              2902 gets the friends' levels and zone 1
//   dice ITEM SECONDS [at T]                   the game server offers the item of that index to the
//                                              party's loot dice for SECONDS (2401 to the player), T
//                                              seconds after the join request (0)
//   party "NAME" LEVEL                         a member of the party the player joins: "/파티가입승인 "
//                                              (543) is answered with 882 and 301 holding the player and
//                                              these members (user ids 0x6300 on, in order); the party
//                                              commands "/파티초청 NAME" get 885 without an inviter
//   enhance CODE [CODE ...]                    the answers to the strengthening requests (572), one a
//                                              request in order, the last repeated (0 without the line)
//   made ITEM                                  a making (2432) makes items of that index (fails without)
//   goods KEY "NAME" PRICE ITEM COUNT [stock N] [tab T] [icon I] [currency K] [discount D] [featured]
//                                              a goods of the cash shop: COUNT of ITEM for PRICE rubies,
//                                              at most N a day (2048, 2049 answered), on tab T (the
//                                              catalogue's category, 1 the package tab without it) with
//                                              shop icon I (1), priced in currency K (2 rubies; 1 real
//                                              money, 4 gold, 5 mileage, 6 tier medals), D percent off,
//                                              among the featured goods
//   cash N                                     the player's rubies, sent (767) with the shop's catalogue
//   experience N                               the player's experience in its login record, beside what
//                                              its level needs (SampleExperienceNeeded)
//   coin ITEM MONSTER                          a collection coin (2867) of ITEM counts for MONSTER
//   chat CODE "SENDER" "TEXT" [at SECONDS]     the chatting server sends a chat line of SENDER (race 1):
//                                              543 general or 599 race, SECONDS after its first
//                                              connection (0); the chatting server also sends every
//                                              543 and 599 the player says back to it, as to everyone
//   whisper-known "NAME"                       the whisper check (2782) finds NAME (and only the
//                                              listed names)
//   block-id "NAME" ID                         a block request (2893) for NAME is answered with user
//                                              id ID (an unlisted name with id 0: not found)
//   pet ID COUNT                               the player owns COUNT copies of pet ID: one 2951 after
//                                              the first entry (the login record does not reach pets)
//   pet-synthesis RESULT [PET COUNT]           the answer to a synthesis (2948): 2950 with the result
//                                              (0: the pet gained, with its new count)
//   pet-loot-fail                              a loot hand-off (2947) is answered with its failure
//                                              (2952); without it the server does not answer it
//   transform ID COUNT                         the player owns COUNT copies of transform card ID: one
//                                              3190 after the first entry
//   transform-redraw SERIAL CARD SECONDS USED  a transform card drawn with a redraw right: one 3191
//                                              (kind 0) after the first entry, expiring SECONDS from
//                                              then, USED redraws spent; a redraw (3192) spends one more
//                                              (3191 kind 1), a keep (3193) ends it (3191 kind 2)
//   transform-synthesis CARD COUNT             the answer to a transform synthesis (3189): the card
//                                              gained with its new count (3184); none without it
//   labyrinth M H L                            the player's weekly labyrinth seconds (Menegroth, hell
//                                              garden, lost shelter), sent in one 3171 after the first
//                                              entry; charges (3170) add their hours up to the sample's
//                                              weekly maximum and answer with the new times
//   hellgarden ZONE RACE [war]                 a hell-garden war record, one 3173 after the first entry
//   mail BOX "T1" "T2" [gold N] [cash N] [item I] [expires S]
//                                              a mail in box BOX (1-3, ids 5 on in order) expiring at S
//                                              seconds since 1970 (2000000000); after the first entry
//                                              2145 flags the boxes holding mail; a list (1536) gets
//                                              the box's mail, a take (1537) clears the attachments of
//                                              the ids it names and is answered with 1537
//   siege-reward RECEIVED                      the received flag (0 or 1) of every answer to the
//                                              siege's reward mail request 1405 (1)
//   war-apply RESULT                           the result of every territory-war application (2963),
//                                              answered with the scenario's guild (0: applied)
//   ranking RACE KIND RANK "NAME" VALUE        a row of list (RACE, KIND), in order: a list request
//                                              (2768) gets that list's rows under load date key 1, to
//                                              the player's character in a zone packet
//   attendance COUNT FLAG [SERIAL]             the month's attendance (month 12): COUNT days taken, today's
//                                              reward waiting with FLAG 1, SERIAL serial days; sent as a
//                                              2393 to the player after the first entry. A daily claim
//                                              (2394) takes the day: 2395 (1, day) and the new 2393; a
//                                              serial claim (2397) answers with serial slot 0; an
//                                              access-time claim (2398) with the word that also takes the
//                                              next of rewards 1 to 5; 3050 with the level rewards' word
//   special-invite N                           the first N scenario friends may be invited to a special
//                                              dungeon (3136); creating one (3137) for the sample's
//                                              zone enters it and reports stage 1 of a 600 s run
//   special-room ROOM MEMBERS                  a public room of the special dungeon's zone (3138) with
//                                              MEMBERS members; joining it (3142) enters the zone
//   training FREE CASH                         the training budgets (seconds) the server charges from;
//                                              entering (3152) goes to the training hall
//
// The field (FieldPlay; without monster or npc lines the sample's three monsters and the elder stand
// around the entry point):
//   monster ID KIND "NAME" X Z HP [max N] [level N] [drop ITEM] [strikes N] [pushes N]
//                                              a monster of mover kind KIND at field point X Z with HP
//                                              hit points (of N, HP without max); its drop lies where it
//                                              dies; with strikes it hits back for N after each blow,
//                                              with pushes knocking the player N units straight back
//   npc ID KIND "NAME" X Z ["GREETING"]        a peaceful NPC, greeting the player on entry
//   drop ID ITEM X Z [owner USER]              an item lying at X Z from the entry on (the sample's
//                                              numbered items 1-8 have a picture on the ground), owned
//                                              by the player of that user id (the character's id: its
//                                              own; 0 or none: anybody's); a use of another's is refused
//   object ID CLASS X Z [HEX]                  a zone control of class type CLASS (29 the battlefield
//                                              tower, 32-35 the bible war's towers and statues) at X Z,
//                                              its own fields after the trigger controller's part in HEX
//   player-hp N MAX                            the player's hit points (320 of 320)
//   revive-gold N                              the gold the revival terms (872) ask for the immediate
//                                              revival (1000)
//   hits N                                     hit points each blow of the player takes (25)
//   attack-delay MS                            the player's time between attacks (1000)
//   carry ITEM COUNT [heal N] [level N] [sockets N]  a stack in the player's bag; heal: a potion giving
//                                              N back; level: a piece of equipment's enhance level;
//                                              sockets: its open gem sockets (0 to 4)
//   wear SLOT ITEM [level N]                   an item the player wears in that equipment slot
//
// Messages any feature's answers need, as the server would send them, without code of their own:
//   push [chatting] CODE HEX after REQUEST [once]   each time the game (chatting) server receives
//                                              request REQUEST, it sends message CODE with the body
//                                              HEX (hex digits, "-" for an empty body) after its own
//                                              answers; with once, only the first time
//   push [chatting] CODE HEX at SECONDS        it sends the message SECONDS of real time after the game
//                                              server received the join request (4100), or after the
//                                              chatting server's first connection; pushes of the same
//                                              moment go in their scenario order
// The user ids of a scenario guild's named members, in their order.
inline constexpr uint64_t kGuildMemberIds = 0x6200;

struct Scenario {
    struct ZoneStop {
        uint16_t zone = 1;
        uint16_t x = 120, z = 120;
        int after = -1; // a move: the request whose arrival sends it (-1: the end of the entry before)
    };

    enum class Login { Accept, WrongPassword, Blocked, Alert };

    std::string name = "sample";
    ServerListMessage serverList;       // the account of the login is put in at the answer
    std::vector<CharRecord> characters; // the character list
    int openSlots = 3;
    int openRace = 0;
    Login login = Login::Accept;
    int alertId = 0;              // Login::Alert: the alert's text id
    std::string blockedReason;    // Login::Blocked
    bool refuseSelect = false;    // 18966 is answered with 18963
    bool refuseGuide = false;     // 371 is answered with the result 0
    int authorization = 0;        // the player's authorization byte in the login record
    std::vector<int> guidesBegun; // guides the login record's begun set holds, not finished
    std::string guideFile;        // the guide file the resource folder carries: "road", "tracker" or none
    int queue = 0;                // places ahead; one place less at every ping of the client
    std::vector<std::string> takenNames;
    ZoneStop enter;
    std::vector<ZoneStop> moves;
    bool phasingStatus = false;
    int weather = -1; // -1: the chatting server sends no weather
    // What the chatting server announces of the events on connect (nothing while empty and off).
    struct EventBuff {
        uint32_t id = 0;
        uint8_t kind = 0, race = 0;
        float rate = 1.0f;
        long long start = 0, end = 4000000000LL;
    };
    std::vector<EventBuff> eventBuffs;
    bool eventSupport = false;
    std::vector<std::string> campaignTitles; // three, or none
    struct CampaignEvent {
        int32_t id = 0, goal = 0;
        uint16_t race = 0;
    };
    std::vector<CampaignEvent> campaignEvents;
    struct Buff {
        uint32_t id = 0; // 0: the player's own character
        uint16_t index = 0;
        float seconds = 0;
    };
    std::vector<Buff> buffs;   // cast with the objects of every entry
    std::vector<Buff> unbuffs; // removed at the first ping after an entry
    struct Player {
        uint32_t id = 0;
        std::string name;
        uint8_t cls = 0;
        uint16_t level = 1;
        int16_t dx = 0, dz = 0;
    };
    std::vector<Player> players; // other players around every entry point, besides Brann
    struct Shortcut {
        int slot = 0;
        uint8_t type = 0;   // 1 item, 2 active skill by position, 3 skill by record
        uint16_t value = 0; // the record index or the list position
    };
    std::vector<Shortcut> shortcuts; // the player's login record carries them
    struct Skill {
        uint16_t base = 0; // the skill's first record
        int8_t level = 0;  // 0: not learnt
    };
    std::vector<Skill> skills;        // the player's active skills, in their places
    std::vector<Skill> passiveSkills; // and its passive skills
    struct Guild {
        uint64_t id = 0; // 0: the player is in no guild
        std::string name;
        std::vector<std::string> members; // besides the player, the leader first; empty: the player leads alone
        uint32_t seals = 0;               // guild-seals N
        // The guild's skills (guild-skill ID LEVEL), as the skill list (2097) gives them; a raise (2095)
        // lifts one a level.
        std::vector<std::pair<int, int>> skills;
    };
    Guild guild; // the player's guild: its login record then carries the guild block, the player its leader
    // The guild ranking the list answers (1088, 1084) show, in rank order, and the names the name check
    // (1103) finds taken.
    struct ListedGuild {
        std::string name;
        int level = 1;
        int members = 1;
    };
    std::vector<ListedGuild> guildList;
    std::vector<std::string> takenGuildNames;
    // The player's quests (quest C I STATUS [kills a b c d]), done quests (done C I) and daily missions
    // (mission ID PROGRESS STATE), as its login record carries them.
    struct Quest {
        uint8_t category = 0, index = 0, status = 1;
        uint16_t kills[4] = {};
    };
    std::vector<Quest> quests;
    std::vector<std::pair<uint8_t, uint8_t>> doneQuests;
    // The kills that meet a quest (quest-goal C I KILLS [reward ITEM COUNT]): its 829 then says it is
    // met (status 2), and a hand-in (566 command 3) before that gets no answer; the hand-in puts the
    // reward into the bag.
    struct QuestGoal {
        uint16_t kills = 0;
        uint16_t rewardItem = 0, rewardCount = 0;
    };
    std::map<std::pair<uint8_t, uint8_t>, QuestGoal> questGoals;
    struct Mission {
        uint16_t id = 0, progress = 0;
        uint8_t state = 0;
    };
    std::vector<Mission> missions;
    // The player's state the server sends after the first entry is complete, as a real server does until
    // the login record carries it: daily quest slots in order (daily ID STATE COUNT -> one 3093), local
    // quests (local ID STATE COUNT -> 1555 each) and race missions (race INDEX COUNT STATE -> 3162 each).
    struct Daily {
        uint16_t id = 0;
        uint8_t state = 0;
        int32_t count = 0;
    };
    std::vector<Daily> dailies;
    struct Local {
        uint16_t id = 0;
        uint8_t state = 0;
        uint16_t count = 0;
    };
    std::vector<Local> locals;
    struct Race {
        uint16_t index = 0, count = 0;
        uint8_t state = 0;
    };
    std::vector<Race> races;
    // The player's pets (pet ID COUNT) and the scripted synthesis answer (pet-synthesis; result -1: none).
    struct Pet {
        uint16_t id = 0, count = 0;
    };
    std::vector<Pet> pets;
    int petSynthesisResult = -1;
    Pet petSynthesisGain;
    bool petLootFails = false;
    // The transform redraw records (transform-redraw) and the synthesis answer (transform-synthesis;
    // card 0: none).
    struct TransformRedraw {
        uint32_t serial = 0, card = 0;
        int64_t secondsLeft = 0;
        uint8_t used = 0;
    };
    std::vector<TransformRedraw> transformRedraws;
    Pet transformSynthesisGain;
    std::vector<Pet> transforms; // the transform cards the player owns (transform ID COUNT)
    struct Attendance {
        bool sent = false;
        int count = 0, flag = 0, serialDay = 0;
        uint32_t serialFlags = 0, timeFlags = 0;
    } attendance;
    // The player's achievements in its login record (achievement ID COUNT STATE, state 0 under way, 1
    // complete, 2 rewarded): the list holds every id up to the largest named, the others not begun.
    struct Achievement {
        uint16_t id = 0;
        uint32_t count = 0;
        uint8_t state = 0;
    };
    std::vector<Achievement> achievements;
    // What an NPC's talk offers (talk KEY BITS C:I ...): the NPC function bits and the quests listed.
    struct Talk {
        unsigned bits = 0;
        std::vector<std::pair<uint16_t, uint16_t>> quests;
    };
    std::map<std::string, Talk> talks;
    FieldSetup field;
    struct Push {
        bool chatting = false; // sent by the chatting server, else by the game server
        uint16_t code = 0;
        Bytes body;
        int after = -1; // the request it follows, or -1 for a push at a time
        bool once = false;
        double at = 0; // seconds after the join request (a push without `after`)
    };
    std::vector<Push> pushes;
    uint64_t gold = 0;                       // the player's, in its login record
    uint64_t experience = 0;                 // the player's, in its login record (experience N)
    uint64_t raceFieldGold = 0;              // what a move to a race mission's field costs (3164, mode 1)
    std::vector<std::string> friendRequests; // senders of the requests in the login record's friends block
    struct Member {
        std::string name;
        int level = 0;
    };
    std::vector<Member> friends;      // online friends in the login record's friends block
    std::vector<Member> partyMembers; // the party the join-accept command forms, besides the player
    // The cash shop's goods (goods KEY "NAME" PRICE ITEM COUNT [stock N] [tab T] [icon I] [currency K]
    // [discount D] [featured]: COUNT of ITEM for PRICE in currency K, at most N a day, 0 without a
    // limit, on the tab of category T), and the player's rubies (cash N). Under the servers' state lock
    // once playing (a purchase spends and counts the stock down).
    struct ShopGoods {
        std::string key, name;
        int price = 0;
        uint16_t item = 0, count = 1;
        int stock = 0, bought = 0;
        int tab = 1, icon = 1, currency = 2, discount = 0;
        bool featured = false;
    };
    std::vector<ShopGoods> shopGoods;
    uint64_t cash = 0;
    std::vector<uint16_t> enhanceCodes;       // the 946 result of each 572 in turn, the last repeated
    uint16_t madeItem = 0;                    // the item index a making (2432) makes; 0: every making fails
    std::map<int32_t, int32_t> coinMonsters;  // collection coin item -> the monster it raises (2867)
    std::vector<std::string> whisperKnown;    // names the whisper check finds
    std::map<std::string, uint64_t> blockIds; // the user ids the block requests get
    DungeonAnswers::Setup dungeons;           // the special and virtual dungeons' answers
    BossAnswers::Setup bosses;                // the punitive force's and the field bosses' answers
    EventAnswers::Setup events;               // the event popup's pages' answers
    BattleFieldAnswers::Setup battleField;    // the battlefield lobby's and live ranking's answers
    TierAnswers::Setup tiers;                 // the wanted list's and the help call's answers
    bool labyrinth = false;                   // a labyrinth line was read
    uint32_t labyrinthTimes[3] = {};          // under the servers' state lock once playing
    struct HellgardenWar {
        uint32_t zone = 0;
        uint8_t race = 0;
        bool war = false;
    };
    std::vector<HellgardenWar> hellgardenWars;
    struct Mail {
        uint8_t box = 1;
        int64_t id = 0;
        std::string first, second;
        int64_t gold = 0;
        int32_t cash = 0;
        uint16_t item = 0;
        int64_t expires = 2000000000;
    };
    std::vector<Mail> mail; // under the servers' state lock once playing (a take clears attachments)
    struct Ranking {
        uint8_t race = 0, kind = 0;
        int32_t rank = 0;
        std::string name;
        uint64_t value = 0;
    };
    std::vector<Ranking> rankings;
    // The zone information the game server answers 949 with (mapinfo ZONE, then its map-npc "NAME" X Z
    // MARK FUNCTION, map-portal "NAME" X Z KIND and map-monster INDEX X Z lines).
    struct MapInfo {
        struct Place {
            std::string name;
            uint16_t x = 0, z = 0;
            uint8_t a = 0, b = 0; // an NPC's quest mark and function; a portal's kind
        };
        uint16_t zone = 0;
        std::vector<Place> npcs, portals;
        std::vector<std::array<uint16_t, 3>> monsters; // mover index, x, z
    };
    std::vector<MapInfo> mapInfos;
    bool siegeRewardReceived = true;
    int warApplyResult = 0;
    // The arena as the game server plays it: the player's record in the window info (2610) and in the
    // match info (2608) that answers the start (2611) together with the move into the arena zone
    // (kSampleArenaZone); the opponent of that match; the rows every ranking request (2618) gets back
    // (places 1 up, classes 1-3 and 6-8 in turn). A finished match's acknowledgement (2612) gets no answer.
    struct Arena {
        int rank = 0, score = 0, count = 0, used = 0, wins = 0, losses = 0;
        bool weekReward = false;
        std::string opponent = "Rival";
        int opponentClass = 7, opponentLevel = 10, opponentScore = 1000;
        int rankRows = 0;
    };
    Arena arena;
    // The five-battle as the game server plays it (support/FiveBattleAnswers.h).
    FiveBattleAnswers::Setup fiveBattle;

    // Reads a scenario's text; false with "line N: ..." in `error` when a line does not read.
    static bool Parse(const std::string& text, Scenario& scenario, std::string& error);
    // A scenario file, or the file tests/support/scenarios/NAME.scenario of the source tree for a bare
    // name ("fresh"); "sample" is the sample road's.
    static bool Load(const std::string& nameOrPath, Scenario& scenario, std::string& error);
    // The scenario a player script is written for: its line "# scenario: NAME"; empty without one.
    static std::string NamedInScript(const std::string& scriptPath);
    // The road a player script goes on from, in the same client: its line "# after: FILE" (a path of the
    // source tree); empty for a script that starts the client itself.
    static std::string AfterInScript(const std::string& scriptPath);
};

// The words of a statement line of a scenario (or of a road's expectations, RoadJudge.h): words apart
// by blanks, texts in double quotes (`quoted` tells which), "#" outside a text ends the line; false
// when a quote is not closed.
bool StatementWords(const std::string& line, std::vector<std::string>& words, std::vector<bool>& quoted);

} // namespace umbtest
