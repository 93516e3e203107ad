#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "support/BattleFieldAnswers.h"
#include "support/BibleWarAnswers.h"
#include "support/BossAnswers.h"
#include "support/DungeonAnswers.h"
#include "support/EventAnswers.h"
#include "support/FieldPlay.h"
#include "support/FiveBattleAnswers.h"
#include "support/NginxServer.h"
#include "support/RoadPackets.h"
#include "support/ScriptedServer.h"
#include "support/ServerListWriter.h"
#include "support/TierAnswers.h"
#include "support/WorldFileWriter.h"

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

// Text ids of the server texts the local game server sends (the sample's configure/text.dat has them).
enum LocalServerText : uint16_t {
    kTextNameFree = 12,       // a new character's name may be used (516, argument: the name)
    kTextNameTaken = 13,      // the name is in use
    kTextRenameFree = 24,     // a changed name may be used (516, argument: the name)
    kTextWrongPassword = 703, // the account server's alert for a wrong password (21840)
};

// The account, game and chatting servers of a local run of the client, on ephemeral ports of
// 127.0.0.1, speaking the servers' side of the protocol byte for byte (framing, session keys,
// scrambling: ScriptedServer). They answer the login road as the service does, for as many
// connections as the client makes, as the scenario says:
//
//   every     33 (ping) -> 34 (pong)
//   account   send key 53 on connect, 21 once the client answered it; 18999 (login) -> 18974 the
//             server list (wrong password: 21840 with kTextWrongPassword; blocked: 18995; alert:
//             21840); 18966 (server chosen) -> 18965 the channel info naming the game and chatting
//             ports (refused: 18963)
//   game      send key 53 on connect, 21 and the queue ticket 4103 once the client answered it;
//             4103 -> 4101 with the places ahead (each ping then moves the player up one place, down
//             to 0: admitted); 16388 (certification) and 4096 -> 4096 the character list;
//             276 (name check, plain) -> 516 with kTextNameFree, kTextRenameFree or kTextNameTaken;
//             274 (create) -> 2732 (the new character's id and slot; the list holds it from then);
//             287 / 288 (delete / restore) -> 4096; 369 (rename, plain) -> 4096; 376 (placement of
//             merged characters) -> 4096; 4100 (join) -> 324, the zone environment of the entry
//             zone; 325 (load report) -> 265 (the objects) and 593 when its 16 bytes are the MD5 of the
//             zone's blocked tile bits as the sample world wrote them (SampleWorld), else nothing but
//             an error; 381 (leave the phasing zone) -> 380 showing the zone's first phasing zone;
//             282 (PvP mode) -> 282 with the same mode to the player's own character;
//             265 carries the player's login record (object FieldPlay::kPlayerId) and the
//             objects around it (the field's monsters and NPCs, another player, a dropped item) and the
//             scenario's buffs; then the next move's 324; the first ping after it carries the
//             scenario's buff removals (265); 530 (command), 333 (hit), 584 and 585 (use item) are played
//             by the field (FieldPlay), and so are 531 (move item), 2312 (lock) and 1801 (market
//             price); 277 (revive, u8 kind) of a dead player -> kind 0: the zone environment of the
//             entry point (324), where the load report then finds it at its full hit points; kind 1:
//             the revival's gold (revive-gold, 1000) taken (768 with the gold left) and the full hit
//             points where it lies (798), refused without the gold; it also sends the equipment and the bag after the
//             objects (548), and, unasked, the removal of a killed monster's body (772) once its time
//             to lie is over (FieldPlay::kBodySeconds); 3062 (the answer to a help call's return
//             offer, bool) true -> the zone environment of the entry point (324), the place before the
//             help; false -> nothing; 2500, 2818, 2833 (leaving a sanctuary, the destroyed dungeon, the
//             giant dungeon) -> the zone environment of the field (zone 1 at 120 120), where the player
//             then stays; 2816 (entering the destroyed dungeon) -> the zone environment of zone 1222
//             at 120 120; 3130 (an inquiry, plain) -> 3130 accepted; 3131 (i32 page) -> 3131 that page
//             of the player's eleven inquiries, five a page (odd ids answered); 3132 (i32 id) -> 3132
//             "question ID" and "answer ID"; 2432 (u32 recipe key, u16 count, i8 material) -> per item
//             made a 2433 success with a record of the scenario's made item (result 0 without one),
//             then 2437 with the key and the recipe's total made; 526, 326, 289 (u8 skill position) ->
//             the same code with the position and the skill's level one higher (an active or a
//             passive skill starts from its login record's level); 3104 (u8 page) -> that page, empty; 3109 and
//             3110 (u8 page, u8 key) -> the activation (level 0) or the level one higher, 5 trait
//             points spent a step; 2867 (i32 coin item) -> 2866 the coin's monster (the scenario's
//             coin line) at level 0 with one more counted, nothing for a coin of no monster; 1120
//             (u64 object id) and 1122 (str name) -> 1120 the character information of Brann or a
//             scenario player (combat power 100 x level + class, nothing worn), "not found" for
//             anyone else. The answers are a table by code (AddGameAnswers).
//   chatting  accepts; 3097 with the scenario's weather kind on connect, when it names one
//   patch     with a patch folder (the sample's, WriteSampleFolder): nginx serving it, at the address
//             the client's UMB_PATCH_ADDRESS names
//
// Every packet the client sends goes into the request log as "SERVER CODE LENGTH", followed for the
// game server's movement and combat requests by their decoded fields (FieldPlay::Describe), for a
// load report by the zone whose digest it carries ("load report: the digest of zone 1"), and then,
// for a body of the game or chatting server, by the body in hex ("game 585 4 use item 804 hex
// 24030000"). The bodies that carry the account, the password or a token never go into the log
// (BodyKeptOut): the account server's, and the game server's key answer, queue ticket and
// certifications.
class LocalServers {
public:
    // Two groups of servers and one character: what the sample road walks.
    static Scenario SampleScenario();

    explicit LocalServers(Scenario scenario = SampleScenario(), const std::string& patchFolder = "");
    ~LocalServers();
    LocalServers(const LocalServers&) = delete;
    LocalServers& operator=(const LocalServers&) = delete;

    uint16_t accountPort() const { return m_account->port(); }
    uint16_t gamePort() const { return m_game->port(); }
    uint16_t chattingPort() const { return m_chatting->port(); }
    // "127.0.0.1:PORT" of the patch server, or empty without one; PatchError() tells why it is missing.
    std::string PatchAddress() const;
    const std::string& PatchError() const { return m_patchError; }
    std::string PatchAccessLog() const;

    // The request log so far, in arrival order per server, merged in the order they were taken.
    std::vector<std::string> RequestLog();
    // Lines of the log not yet handed out by an earlier call.
    std::vector<std::string> NewRequests();
    // Whether the game server has received a packet of that code (and the packets of that code).
    bool GameReceived(uint16_t code) const;
    std::vector<NetPacket> GamePackets(uint16_t code) const;
    // The characters as the game server holds them now (after creations, deletions, renames).
    std::vector<CharRecord> Characters() const;
    // The zones whose load report matched, in order.
    std::vector<uint16_t> ZonesEntered() const;
    // The game server's log of the packets that carried each entry's objects, "CODE RECORDS BYTES" a
    // line: the join zone (265) with the first records, then zone packets (264) with the rest once
    // they pass one frame.
    std::vector<std::string> ObjectPackets() const;
    // Connections each server has accepted so far, and the game connections the client has closed.
    size_t AccountConnections() const { return m_account->connections(); }
    size_t GameConnections() const { return m_game->connections(); }
    size_t GameConnectionsClosed() const;
    // Packets the game server sends unasked to the connected client (objects coming into view or
    // leaving it).
    void PushGame(const std::vector<std::pair<uint16_t, Bytes>>& packets) { m_game->push(packets); }
    // The five-battle's match made: 3256 with the scenario's matched players, then the move into its
    // battle zone.
    void PushFiveBattleMatch();
    // The field as the game server plays it: a monster's blow on the player and the player's hit points
    // set outright, sent at once; the hit points it holds; the clock's time of every attack command.
    void StrikePlayer(uint32_t monsterId, int damage);
    // The server moves the player (a zone environment, 324, sent at once): the end of a countdown the
    // server keeps, say the battlefield's entry; the load report then gets the zone's objects.
    void MoveToZone(uint16_t zone, uint16_t x, uint16_t z);
    // The week's labyrinth seconds change on the server (a charge elsewhere, the week's turn): held for
    // the charges that follow and sent at once (3171).
    void SetLabyrinthTimes(uint32_t menegroth, uint32_t hellgarden, uint32_t lostShelter);
    // The week turns: the server's labyrinth times go back to the sample's weekly hours and the game
    // server tells the client (3174, no body), which sets its own from its table.
    void StartLabyrinthWeek();
    // The equipment and the bag sent anew (548), as after an entry: every item the client held of them
    // is replaced.
    void ResendPacks();
    void SetPlayerHp(int hp);
    int PlayerHp() const;
    // The lock flag the game server holds for an item id.
    bool IsItemLocked(uint32_t id) const;
    // The bank's open slots as the game server holds them.
    int BankOpen() const;
    // The auto-hunt options (953) and the option word (345) the game server keeps for the player, as
    // the last of each left them; the next entry's login record carries them.
    struct HuntSettings {
        uint32_t flags = 0;
        uint16_t hp = 30, mp = 30, petMp = 30;
        uint32_t crystal = 0;
        bool operator==(const HuntSettings&) const = default;
    };
    HuntSettings KeptHuntSettings() const;
    uint64_t KeptOptionWord() const;
    int MonsterHp(uint32_t id) const;
    // The blows and pick-ups the field refused for coming from beyond the player's reach, and the
    // pick-ups of drops other players own.
    int FieldRefused() const;
    std::vector<double> AttackTimes() const;
    std::vector<FieldSetup::Stack> Bag() const;
    // The quests the player holds as the game server keeps them (taken, counted, not handed in).
    std::vector<Scenario::Quest> HeldQuests() const;

    // Packets the chatting server sends unasked (a change of weather).
    void PushChatting(const std::vector<std::pair<uint16_t, Bytes>>& packets) { m_chatting->push(packets); }
    // A chat line of another player as the chatting server sends it: 543 general (str text, str name,
    // u32 sender id, i32 0, u8 race) or 599 race (i32 sender id, u8 race, str text, str name, i32 0).
    static Bytes ChatLineBody(uint16_t code, const std::string& sender, const std::string& text, int race = 1);
    void PushChatLine(uint16_t code, const std::string& sender, const std::string& text, int race = 1) {
        PushChatting({{code, ChatLineBody(code, sender, text, race)}});
    }
    // Errors of the three servers (a bad checksum, a broken frame).
    std::vector<std::string> Errors() const;

    enum Server { kAccount = 0, kGame = 1, kChatting = 2 };
    // Whether the request log leaves the body of that request out: it can carry the account, the
    // password or a token. A feature whose request carries one adds its code here.
    static bool BodyKeptOut(Server server, uint16_t code);

private:
    using Replies = ScriptedServer::Replies;
    using GameAnswer = Replies (LocalServers::*)(const NetPacket&);

    // The game server's answers by request code: one line per code.
    void AddGameAnswers();
    void Answer(uint16_t code, GameAnswer answer);
    // The guild window's requests: list and search, name check, founding, joining, the waiters and
    // their count, the join mode and the rename.
    Replies OnGuildRequest(const NetPacket& packet);
    Replies OnGuildActivity(const NetPacket& packet);
    // The scenario's pushes after requests, on the responders of their requests, and the timer of its
    // pushes at a time.
    void InstallPushes();
    // A request's answers (none without an answer) followed by the pushes that follow it.
    Replies Respond(Server server, GameAnswer answer, const NetPacket& packet);
    void RunTimedPushes();
    // Sends the removal of each killed monster's body once it is due (FieldPlay::kBodySeconds).
    void RemoveBodies();

    Replies OnGameKeyAnswered(const NetPacket&);
    Replies OnPing(const NetPacket&);
    static std::string ChatFields(Server server, uint16_t code, const Bytes& body);
    Replies OnWhisperCheck(const NetPacket&);
    Replies OnBlockName(const NetPacket&);
    Replies OnCharacterInfo(const NetPacket&);
    // 543 to the game server: the party commands.
    Replies OnPartyCommand(const NetPacket&);
    // 2801: every asked player can be invited, with attack power 1000 + its place.
    Replies OnPartyInvitePossible(const NetPacket&);
    // 2401 roll (3): the player's roll of 70 (2400) and the contest with the first member's 70 (2407);
    // give up (2): the player's give-up (2400).
    Replies OnDiceChoice(const NetPacket&);
    // 933-936 and 2902: the friend requests, as the line "friend" above tells.
    Replies OnFriendRequest(const NetPacket&);
    Replies OnMailRequest(const NetPacket&);
    Replies OnRankingRequest(const NetPacket&);
    Replies OnQueueTicket(const NetPacket&);
    Replies OnCharacterList(const NetPacket&);
    Replies OnCheckName(const NetPacket& packet);
    Replies OnCreateCharacter(const NetPacket& packet);
    Replies OnDeleteWait(const NetPacket& packet);
    Replies OnDeleteWaitCancel(const NetPacket& packet);
    Replies OnRename(const NetPacket& packet);
    Replies OnPlaceMerged(const NetPacket& packet);
    Replies OnJoinGame(const NetPacket& packet);
    Replies OnZoneLoaded(const NetPacket& packet);
    Replies OnCommand(const NetPacket& packet);
    Replies OnHit(const NetPacket& packet);
    Replies OnUseItemIndex(const NetPacket& packet);
    Replies OnUseItem(const NetPacket& packet);
    Replies OnMoveItem(const NetPacket& packet);
    Replies OnLockItem(const NetPacket& packet);
    Replies OnBagRequest(const NetPacket& packet);
    // 572: the scenario's next result code (FieldPlay::OnEnhanceItem plays it).
    Replies OnEnhanceItem(const NetPacket& packet);
    // 362 and 1367 (FieldPlay::OnDecompose, OnOptionChange).
    Replies OnDecompose(const NetPacket& packet);
    Replies OnOptionChange(const NetPacket& packet);
    Replies OnMakeItem(const NetPacket& packet);
    Replies OnSkillLevelUp(const NetPacket& packet);
    Replies OnTraitRequest(const NetPacket& packet);
    Replies OnCollectionCoin(const NetPacket& packet);
    // 567, 363, 575 and 364 (FieldPlay::OnSocketRequest).
    Replies OnSocketRequest(const NetPacket& packet);
    Replies OnMarketPrice(const NetPacket& packet);
    Replies OnExitPhasing(const NetPacket& packet);
    // 953 and 345: kept when their body has its length, else the error list says why.
    Replies OnHuntSettings(const NetPacket& packet);
    Replies OnOptionWord(const NetPacket& packet);
    // 2786, the escape from where the player stands: granted, the next one an hour away.
    Replies OnZoneEscape(const NetPacket& packet);
    Replies OnPvpMode(const NetPacket& packet);
    Replies OnRevive(const NetPacket& packet);
    Replies OnHelpCallReturn(const NetPacket& packet);
    Replies OnLeaveDungeon(const NetPacket& packet);
    Replies OnEnterDestroyedDungeon(const NetPacket& packet);
    Replies OnLabyrinthRequest(const NetPacket& packet);
    Replies OnArenaRequest(const NetPacket& packet);
    // The bible war (BibleWarAnswers), with the move into its zone after entering and the revival at a
    // regen tower.
    Replies OnBibleWarRequest(const NetPacket& packet);
    Replies OnDungeonAnswer(const NetPacket& packet);
    Replies OnBossAnswer(const NetPacket& packet);
    Replies OnFiveBattleAnswer(const NetPacket& packet);
    Replies OnBattleFieldAnswer(const NetPacket& packet);
    Replies OnEventAnswer(const NetPacket& packet);
    Replies OnTierAnswer(const NetPacket& packet);
    Replies LabyrinthStateAfterEntry() const;
    // The quest requests: 327 the NPC's talk, 566 quest commands, the daily (3088-3091, 3096) and local
    // (1552-1554) quest requests. The quests the player holds are the server's (under m_stateMutex).
    // The cash shop: 2048 (the catalogue asked) answered with the wallet (767) and the scenario's goods
    // in one page and an empty last one (no answer without goods: the test sends its own pages); 2049 (a
    // purchase) takes the price from the rubies, counts the goods' stock down (1944) and puts the items
    // into the bag.
    Replies OnCashShopCatalogue(const NetPacket& packet);
    Replies OnCashShopPurchase(const NetPacket& packet);
    Replies OnRequestNpc(const NetPacket& packet);
    Replies OnQuestCommand(const NetPacket& packet);
    Replies OnQuestDialogRead(const NetPacket& packet);
    Replies OnDailyQuestRequest(const NetPacket& packet);
    Replies OnLocalQuestRequest(const NetPacket& packet);
    // The race-mission requests: 3160 accept, 3161 reward claim (the slots are the scenario's races).
    Replies OnRaceMissionRequest(const NetPacket& packet);
    Replies OnRaceMissionMove(const NetPacket& packet);
    Replies OnDailyMissionClaim(const NetPacket& packet);
    // The service centre's requests: 3130 an inquiry, 3131 a page of the list, 3132 one inquiry's texts.
    Replies OnInquiry(const NetPacket& packet);
    Replies OnPetRequest(const NetPacket& packet);
    // 3186 (transform), 3189 (synthesis), 3192 (redraw) and 3193 (keep).
    Replies OnTransformRequest(const NetPacket& packet);
    Replies OnGuideStart(const NetPacket& packet);
    Replies OnZoneInfo(const NetPacket& packet);
    Replies OnInstantMove(const NetPacket& packet);
    Replies OnNavTarget(const NetPacket& packet);
    Replies OnSiegeRewardMail(const NetPacket& packet);
    Replies OnWarApply(const NetPacket& packet);
    Replies OnPartyPositions(const NetPacket& packet);
    // The party members' positions (888 each) while the client asked for them (2800 on).
    Replies PartyPositions() const;
    // 2394, 2397, 2398 and 3050: the reward claims, as the line "attendance" above tells.
    Replies OnRewardClaim(const NetPacket& packet);
    Replies OnCampaignClaim(const NetPacket& packet);
    // The daily, local and race-mission state sent once, after the first completed entry (under
    // m_stateMutex).
    Replies QuestStateAfterEntry() const;
    // 265's records for a stop: the player and the objects around it (under m_stateMutex).
    std::vector<ZoneRecord> SampleObjects(const Scenario::ZoneStop& stop) const;
    // The character of the slot joined (the first when no listed slot was asked for).
    CharRecord JoinedCharacter() const;
    // 324 for a stop (under m_stateMutex).
    Replies ZoneEnvironmentOf(const Scenario::ZoneStop& stop, bool firstJoin);

    // The scenario's event buff list (the body of 2162) and the campaign's titles and list (of 3235 and
    // 3236, empty without them): the chatting server announces them, the login record carries them.
    Bytes EventBuffBody() const;
    Bytes CampaignTitlesAndList() const;

    Replies OnLogin(const NetPacket& packet);
    Replies OnSelectServer(const NetPacket& packet);

    Bytes CharacterListBody() const; // under m_stateMutex

    // Each server's script serves one connection, then appends the next round from the server's own
    // thread; once the servers stop no round is appended (the pointers go while their threads end).
    void ServeAccount();
    void ServeGame();
    void ServeChatting();
    void Collect();
    // The request log's fields of a load report (325): which zone's digest it carries, if any.
    std::string LoadReportFields(const Bytes& body) const;

    std::mutex m_serveMutex;
    bool m_bStopping = false; // under m_serveMutex

    Scenario m_scenario;
    std::unique_ptr<ScriptedServer> m_account;
    std::unique_ptr<ScriptedServer> m_game;
    std::unique_ptr<ScriptedServer> m_chatting;
    std::unique_ptr<NginxServer> m_patch;
    std::string m_patchError;

    // The game server's state, changed by the client's requests on the server thread.
    mutable std::mutex m_stateMutex;
    bool m_bPartyPositions = false; // 2800 on: every ping brings the members' positions
    // The special and virtual dungeons' requests, answered with the defaults (support/DungeonAnswers.h).
    DungeonAnswers m_dungeonAnswers;
    // The punitive force's and the field bosses' requests (support/BossAnswers.h).
    BossAnswers m_bossAnswers;
    // The five-battle's requests (support/FiveBattleAnswers.h).
    FiveBattleAnswers m_fiveBattleAnswers;
    BibleWarAnswers m_bibleWarAnswers;
    // The event popup's requests and the event state after the first entry (support/EventAnswers.h).
    EventAnswers m_eventAnswers;
    // The battlefield's lobby and live ranking (support/BattleFieldAnswers.h).
    BattleFieldAnswers m_battleFieldAnswers;
    // The wanted list's, the registration's and the help call's requests (support/TierAnswers.h).
    TierAnswers m_tierAnswers;
    std::vector<CharRecord> m_characters;
    int m_queueLeft = 0;   // places ahead on the current game connection
    bool m_queued = false; // the current game connection has its ticket answered
    unsigned long long m_nextId = 0x6001;
    SampleWorldData m_world = SampleWorld();
    uint16_t m_pendingZone = 0;  // the zone of the last 324, waiting for its load report
    bool m_revivalEntry = false; // the last 324 takes the revived player to the entry point
    size_t m_nextMove = 0;
    int m_joinedSlot = -1; // under m_stateMutex: the slot of the last join request (4100)
    std::vector<uint16_t> m_zonesEntered;
    bool m_entering = false; // under m_stateMutex: a zone environment went out, its load report not yet in
    std::vector<std::string> m_objectPackets; // under m_stateMutex
    bool m_unbuffPending = false;             // the scenario's buff removals wait for the next ping
    std::vector<std::string> m_errors;        // the game server's own (a digest that does not match)
    FieldPlay m_field;
    std::vector<Scenario::Quest> m_quests;  // under m_stateMutex: the quests the player holds
    int m_dailyDone = 0;                    // under m_stateMutex: daily quests done today
    bool m_questStateSent = false;          // under m_stateMutex: the state after the join's first entry went
    int m_stateSlot = -1;                   // under m_stateMutex: the slot of the character the state is of
    uint32_t m_dailyFlags = 0;              // under m_stateMutex: accumulated rewards taken
    size_t m_enhanceAnswered = 0;           // under m_stateMutex: strengthening requests answered
    std::map<uint32_t, int> m_madeCounts;   // under m_stateMutex: items made by recipe key
    std::map<int, int> m_skillLevels;       // under m_stateMutex: code * 256 + position -> the level given
    std::map<int, int> m_traitLevels;       // under m_stateMutex: page * 256 + key -> the trait's level
    int m_traitPoints = 0;                  // under m_stateMutex: trait points spent
    std::map<int32_t, int32_t> m_collected; // under m_stateMutex: monster -> coins counted
    std::map<uint32_t, Scenario::TransformRedraw> m_transformRedraws; // under m_stateMutex: by serial
    int64_t m_transformRedrawBase = 0;  // under m_stateMutex: when the redraw records went out (s)
    uint32_t m_madeItemId = 0x7A000;    // under m_stateMutex: the id of the next made item
    HuntSettings m_huntSettings;        // under m_stateMutex
    uint64_t m_optionWord = 1ull << 11; // under m_stateMutex: names over the players

    std::map<uint16_t, GameAnswer> m_answers; // the game server's, by request code
    std::vector<bool> m_pushed;               // under m_stateMutex: which scenario pushes went out
    std::condition_variable m_timerChanged;   // with m_stateMutex: the join came, or the servers stop
    bool m_joinSeen = false;                  // under m_stateMutex
    bool m_chattingSeen = false;              // under m_stateMutex: the chatting server was connected
    size_t m_gameClosed = 0;                  // under m_stateMutex: game connections the client closed
    std::chrono::steady_clock::time_point m_chattingAt;
    bool m_timerStop = false; // under m_stateMutex
    std::chrono::steady_clock::time_point m_joinAt;
    std::thread m_timer;
    std::thread m_bodyTimer; // RemoveBodies, while the servers run

    std::mutex m_mutex;
    size_t m_seen[3] = {0, 0, 0};
    std::vector<std::string> m_log;
    size_t m_handedOut = 0;
};

} // namespace umbtest
