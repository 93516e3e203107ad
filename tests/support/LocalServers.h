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
#include "support/Scenario.h"
#include "support/ScriptedServer.h"
#include "support/ServerListWriter.h"
#include "support/TierAnswers.h"
#include "support/WorldFileWriter.h"

namespace umbtest {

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
