#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/RoadPackets.h"

namespace umbtest {

// The game server's side of the object records: plain values and the writers that lay them out byte
// for byte as the server sends them (the local game server and the record tests use them).

struct BuffRecord {
    uint32_t id = 0;
    uint32_t seconds = 0;
    uint64_t key = 0;
};

// The attribute block of another mover: attributes 10, 11, 8, 9, 16, 24, 76, 29 (masked floats), class,
// level, sex, promotion, alignment.
struct AttrAroundRecord {
    float hp = 100, mp = 50, maxHp = 100, maxMp = 50, speed = 120, rideSpeed = 0, range = 40, hpReduction = 0;
    uint8_t cls = 0;
    uint16_t level = 1;
    uint8_t sex = 0, promotion = 0;
    int32_t alignment = 100;
};

// A visible equipment entry of a mover drawn from parts.
struct EquipAroundRecord {
    uint8_t slot = 0;
    uint16_t index = 0;
    uint8_t level = 0;
    int64_t expiry = 0;
};

struct QuestVisibleRecord {
    uint8_t category = 0, index = 0, minStatus = 0;
    bool visible = false;
};

// One queued action of a running command: type, hit order (types 1 and 4), point arguments.
struct ActionRecord {
    uint8_t type = 0;
    uint8_t hitOrder = 0;
    std::vector<std::pair<int16_t, int16_t>> points;
};

// A mover's running command: actions, and for a move the way point, direction, status and path.
struct CommandRecord {
    std::vector<ActionRecord> actions;
    uint16_t wayX = 0, wayZ = 0;
    uint8_t dir = 0, moveStatus = 0;
    uint8_t head = 0;
    std::vector<std::pair<int16_t, int16_t>> path; // points head .. tail - 1
};

// A monster, NPC or other mover coming into view (class type 5).
struct MoverAroundRecord {
    uint16_t category = 5, index = 0;
    int16_t x = 0, z = 0;
    uint8_t dir = 0, contentType = 3;
    uint8_t npcFunction = 0, handlingType = 0; // NPC
    bool bandit = false;                       // a monster whose mover record's race is 15
    uint8_t banditMark = 0;                    // bandit or carriage
    uint8_t warSide = 0;                       // monster
    std::string guildName;                     // battle-match character
    int32_t guildMark = -1;
    uint16_t title = 0;
    uint32_t titleColor = 0;
    int32_t transformId = 0;
    std::string spriteKey; // siege object
    uint8_t team = 0;      // five-battle character
    uint32_t ownerId = 0;  // any other kind
    uint8_t aiKind = 0;
    uint8_t flags = 0; // bit 0 combat, 1 invincible, 2 preemptive
    std::string characterKey;
    AttrAroundRecord attr;
    bool partsModel = false; // the mover's record draws it from parts: the equipment list is written
    std::vector<EquipAroundRecord> equipment;
    std::vector<BuffRecord> buffs;
    std::vector<std::pair<uint8_t, uint8_t>> quests;
    bool visibleDefault = true;
    std::vector<QuestVisibleRecord> visibility;
    CommandRecord command;
    std::string name; // the name part (SerializeAroundName)
};

// Another player coming into view (class type 6).
struct UserAroundRecord {
    uint8_t authorization = 0;
    uint16_t category = 6, index = 1;
    int16_t x = 0, z = 0;
    uint8_t dir = 0;
    std::string name;
    uint64_t userId = 0;
    uint16_t userIdx = 0;
    uint32_t partyId = 0;
    uint8_t guildAuthority = 0;
    uint64_t guildId = 0;
    uint16_t guildMark = 0;
    std::string guildName;
    uint16_t mantleColor = 0;
    uint8_t siegeType = 0;
    uint8_t flags = 0; // bit 0 combat, 1 invincible, 2 PvP, 3 avatar, 4 hide legacy
    uint32_t ownerId = 0;
    int16_t fullSetEffect = 0;
    int32_t battleMatchAttrBase = 0;
    uint8_t battleFieldTeam = 0;
    uint32_t persona = 0;
    uint8_t partyInviteState = 0;
    AttrAroundRecord attr;
    bool partsModel = true; // the player's mover record draws it from parts
    std::vector<EquipAroundRecord> equipment;
    std::vector<BuffRecord> buffs;
    uint16_t pet = 0;
    int32_t petTime = 0;
    uint8_t tierGroup = 0, tierLevel = 0;
    bool wanted = false;
    uint16_t transformId = 0;
    int32_t transformTime = 0;
    CommandRecord command;
};

// An item on the ground (class type 4).
struct ItemAroundRecord {
    uint16_t category = 4, index = 0;
    uint16_t x = 0, z = 0;
    bool owned = false;
    uint32_t dropIndex = 0;
    uint64_t owner = 0;
    uint32_t ownerParty = 0;
};

// The player's own login record (class type 6), up to where this client reads it: the head, and the
// full body's guide flags, option word, chat limit time, shortcut slots, friends, battle-match values,
// battlefield and territory-war blocks, returning flag, attributes, the five item packs (each empty:
// its id and size 0), the buff list (empty), the wallet, the skill lists, the daily missions, the quests,
// the auto-hunt settings, the attendance, the cleared dungeons, the combo experiences and the
// achievements (the blocks after them are not sent).
struct LoginRecord {
    // The bank among the item packs, in the pack form (u32 bag id | u8 size | u8 open | u8 n | n x (u8
    // slot, item record)); empty: an empty pack like the others.
    Bytes bankPack;
    uint8_t authorization = 0;
    uint16_t category = 6, index = 1;
    int16_t x = 0, z = 0;
    uint8_t dir = 0;
    uint16_t zone = 1;
    std::string name;
    uint8_t combat = 0;
    uint64_t userId = 0;
    int16_t fullSetEffect = 0;
    uint32_t partyId = 0;
    uint8_t guildAuthority = 0;
    uint64_t guildId = 0;
    // The guild block, sent when guildId is not 0 (its own id is guildId).
    struct GuildMember {
        uint64_t id = 0;
        std::string name;
        uint16_t level = 0;
        uint8_t cls = 0;
        bool online = false;
        uint8_t rank = 0;
        uint16_t zone = 0;
        uint32_t total = 0, now = 0;
        bool leaderMark = false;
        uint32_t period = 0;
        uint8_t sex = 0, tierGroup = 0, tierLevel = 0;
        uint32_t offlineMinutes = 0;
        int32_t attackPower = 0;
    };
    struct GuildDungeon {
        int32_t id = 0, summons = 0;
        bool killed = false;
        int64_t expire = 0;
    };
    struct Guild {
        std::string name, notice, introduction, warName, bandKey;
        uint16_t level = 0, mark = 0, mantle = 0;
        uint32_t bankGold = 0, contribution = 0, rank = 0, seals = 0;
        uint8_t territoryOwner = 0, pushAlarm = 0;
        uint64_t warEnemy = 0, warDeclarer = 0;
        bool warEnded = false, freeJoin = false, rename = false, mayEnterTerritoryWar = false;
        int64_t warTime = 0;
        uint16_t siegeMembers = 0;
        uint32_t hallZone = 0, hallPoints = 0;
        int64_t hallExpire = 0;
        uint16_t prevAttendance = 0;
        bool attendedPrevious = false;
        std::vector<uint64_t> attendees;
        std::vector<std::pair<int32_t, int32_t>> territories;
        std::vector<GuildDungeon> dungeons;
        std::vector<GuildMember> members;
        int memberCount = -1; // the count sent in place of the list's own (-1: the list's)
    } guild;
    uint8_t guideStart[12] = {};
    uint8_t guideFinish[12] = {};
    uint64_t options = 0;
    double chatLimit = 0;
    // The 20 shortcut slots (type 0 empty, 1 item, 2 active skill, 3 skill by item index, 4 text).
    struct Shortcut {
        uint8_t type = 0;
        uint16_t value = 0;
        uint32_t itemId = 0;
        std::string text;
    };
    Shortcut shortcuts[20];
    struct Friend {
        uint64_t id = 0;
        std::string name, alias;
        uint8_t level = 0, portrait = 0, cls = 0;
        uint16_t zone = 0;
        bool mercenary = false, online = false, mercenaryOnly = false, enemy = false, reserved = false;
        int32_t battlePower = 0;
        int64_t lastConnect = 0;
    };
    std::vector<Friend> friends;
    struct FriendRequest {
        std::string name;
        uint64_t id = 0;
        uint16_t level = 0;
        uint8_t cls = 0, portrait = 0;
        int64_t extra = 0;
        int32_t battlePower = 0;
    };
    std::vector<FriendRequest> requests;
    int friendCount = -1; // the count sent in place of the list's own (-1: the list's)
    int32_t battleMatchAttrBase = 0, battleMatchWindow = 0, arenaValue1 = 0, arenaValue2 = 0;
    bool weekReward = false;
    bool battleFieldApply = false;
    uint32_t battleFieldReEnter = 0;
    uint8_t agitStatus = 0;
    struct WinGuild {
        int32_t a = 0;
        uint64_t id = 0;
        int32_t b = 0;
        std::string name;
    };
    std::vector<WinGuild> winGuilds;
    int winGuildCount = -1; // as friendCount
    bool returnUser = false;
    // The own attribute block (97 masked values, then the rest), in both bodies.
    std::vector<float> attrs;
    uint8_t cls = 0;
    int16_t level = 1;
    uint64_t exp = 0, exp2 = 0;
    uint8_t sex = 0, promotion = 0;
    int32_t alignment = 100;
    int16_t closing = 0;
    uint32_t cash = 0;
    uint64_t gold = 0, soul = 0, tierValue = 0, sapphire = 0, mileage = 0;
    struct Skill {
        uint16_t base = 0;
        int8_t level = 0;
    };
    std::vector<Skill> activeSkills, passiveSkills;
    // The daily missions, the quests and the auto-hunt settings that follow the skills (the bot body
    // sends the quests alone, after its attributes).
    struct Mission {
        uint16_t id = 0, progress = 0;
        uint8_t state = 0;
    };
    std::vector<Mission> missions;
    struct QuestCategory {
        uint8_t number = 0;
        uint64_t doneFlags = 0;
    };
    std::vector<QuestCategory> questCategories;
    struct Quest {
        uint8_t category = 0, index = 0, status = 1;
        uint16_t kills[4] = {};
        uint8_t trailing = 0;
    };
    std::vector<Quest> quests;
    // The auto-hunt settings a new character has: potions below 30 percent.
    uint32_t autoHuntFlags = 0;
    uint16_t autoHuntHp = 30, autoHuntMp = 30, autoHuntPetMp = 30;
    uint32_t autoHuntCrystal = 0;
    // The attendance state with its reward table (raw, empty lists by default), the cleared dungeons,
    // the hit and damage rage, and the achievement block as sent (raw; empty: level 0, the word alone).
    int32_t attendanceFlag = 0, attendanceMonth = 0, attendanceCount = 0;
    uint8_t serialDay = 0;
    uint32_t serialFlags = 0;
    Bytes attendanceTable = {0, 0};
    std::vector<int32_t> clearedDungeons;
    int32_t hitRage = 0, damageRage = 0;
    Bytes achievementBlock;
    // Everything after the achievements, as sent; unset: the coin items, the guild settings, the guild
    // missions, the infinite-tower count, the package cash items, the own rankings, the cash shop's
    // limits, the relics and the tail (PutLoginTail), each at its smallest.
    std::optional<Bytes> afterAchievements;
    // The tail's additional user information: the devil dungeon started, and its zone table as sent
    // (u8 count first; empty: none).
    bool devilDungeonStart = false;
    Bytes devilDungeonTable = {0};
    // The tail's event dungeons: the entries used today by dungeon id (the dungeons come by message).
    std::vector<std::pair<int32_t, uint8_t>> eventDungeonsUsed;
    // The tail's events as the game server keeps them: the event buff list (as 2162 sends it), the
    // campaign's three titles and list (as 3235 and 3236 send them; empty: none) before the player's
    // progress, which is left empty, and the growth support switch.
    Bytes eventBuffs = {0};
    Bytes campaignTitlesAndList;
    bool contentOpenSupport = false;
};

// The login record's tail after the relics, each block at its smallest (empty lists, no events).
void PutLoginTail(Body& body, const LoginRecord& r = LoginRecord());
Bytes LoginTailBytes();

// The player quest record alone: BYTE c, c x (BYTE number, UINT64 flags), BYTE q, q quest records.
void PutQuestRecord(Body& body, const LoginRecord& r);

Bytes MoverAroundBody(const MoverAroundRecord& r); // class type byte included
Bytes UserAroundBody(const UserAroundRecord& r);   // class type byte included
Bytes ItemAroundBody(const ItemAroundRecord& r);   // class type byte included
Bytes LoginBody(const LoginRecord& r);             // class type byte included
void PutLoginGuild(Body& body, uint64_t guildId, const LoginRecord::Guild& g);
void PutAttrAround(Body& body, const AttrAroundRecord& a);
void PutCommand(Body& body, const CommandRecord& c);

// One zone record: u16 length | u16 sub-code (bit 15 for the player) | [u32 id] | body | padding.
struct ZoneRecord {
    uint16_t code = 0;
    bool player = false;
    uint32_t id = 0;
    Bytes body;
    size_t padding = 0;  // extra bytes the length covers
    int lengthDelta = 0; // added to the true length (a record that claims fewer bytes than it has)
};
// 264's body: u16 count | records.
Bytes ZonePacketBody(const std::vector<ZoneRecord>& records);
// The largest body a frame carries: its u16 length word counts itself and the u16 code too.
constexpr size_t kFrameBodyLimit = 65535 - 4;
// The records as zone packet bodies of at most `limit` bytes each, in their order, as a server sends
// a crowd that one frame cannot hold. A record too long for any body stands alone in one (which no
// frame can then carry).
std::vector<Bytes> ZonePacketBodies(const std::vector<ZoneRecord>& records, size_t limit = kFrameBodyLimit);
// Hands a zone packet's body to the game connection's handler, as the receive loop does; false when
// the handler let a short read escape.
bool DeliverZonePacket(const Bytes& body);

} // namespace umbtest
