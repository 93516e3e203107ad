#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "net/NetMsgHandler.h"

class CAr;
class CEvent;
class CGuild;
class CItem;
class CObj2D;

// One guild of a list (1088) or search (1084) answer. Wire form: u64 id | name | i16 level |
// leader name | i16 member count | u32 (not used) | i16 rank | u8 join requested | u16 mark |
// u64 war enemy | war enemy name | bool war ended | i64 war time [| bool free join: list answers only].
struct GuildInfoElem {
    uint64_t idGuild = 0;
    int nRank = 0;
    int nLevel = 0;
    unsigned nWireValue = 0;
    int nMemberCount = 0;
    int nMemberLimit = 0; // of the level, from the guild table
    int nJoinRequested = 0;
    std::string strName;
    std::string strLeader;
    int nMark = 0;
    uint64_t idWarGuild = 0;
    std::string strWarGuild;
    bool bWarEnd = false;
    long long nWarTime = 0;
    bool bFreeJoin = false;

    // The list order: by guild rank.
    bool operator()(const GuildInfoElem& a, const GuildInfoElem& b) const { return a.nRank < b.nRank; }
};

// One guild skill of a skill list (2097) or raise (2095) answer: u8 id | u8 level | u32 value | i64 time.
struct CGuildSkillInfo {
    int nSkillId = 0;
    int nLevel = 0;
    unsigned nValue = 0;
    long long nTime = 0;
};

// One participant of a guild dungeon's result (2121): name | u8 class | u32 damage | u8 m | m x (u32 item
// index | u32 count).
struct DungeonResultItem {
    unsigned nItem = 0;
    unsigned nCount = 0;
};
struct GuildDungeonResult {
    std::string strName;
    int nClass = 0;
    unsigned nDamage = 0;
    std::vector<DungeonResultItem> vecItems;
};
// The entries of a 2121 body; false (logged) when a count runs past the bytes left or the body is cut
// short, and then nothing is kept.
bool ReadGuildDungeonResults(CAr& ar, std::vector<GuildDungeonResult>& entries);

// One entry of the guild history (2098): kind, value (a count, a level or seals, by kind), date
// (month x 100 + day), actor and second name.
struct CGuildHistory {
    int nKind = 0;
    int nValue = 0;
    int nDate = 0;
    std::string strName;
    std::string strSecond;
};

// One line of the guild's chat log (2109): date (month x 100 + day), speaker and text.
struct CGuildChatLog {
    int nDate = 0;
    std::string strSpeaker;
    std::string strText;
};
// A 2109 body: i32 page | i32 pages | u16 n | n x (i32 date | speaker | text); false (logged) when the
// count runs past the bytes left or the body is cut short, and then nothing is kept.
bool ReadGuildChatLog(CAr& ar, int& page, int& pages, std::vector<CGuildChatLog>& lines);
// The line a history entry reads as (by its kind; an empty line for a kind it does not know).
std::string GuildHistoryText(const CGuildHistory& entry);

// "( 12월 25일 )" of a date month x 100 + day.
std::string GuildHistoryDate(int date);
// A donation history value: the steps in the hundreds and the units below (1005: gold, 5 steps).
struct GuildDonation {
    bool bGold = false;
    int nSteps = 0;
};
GuildDonation GuildHistoryDonation(int value);

// The guild's message handler on the game connection: its 66 codes, its requests, and what the answers
// change in the guild record, the manager, the players in view, the chat and the message boxes.
//
// Requests whose body has a string go in the plain frame (u16 length | u16 code | body); every other
// one in the encrypting frame (u16 length | u16 code | body | u16 checksum slot in encryption mode).
// A message cut short is logged and dropped where it stands.
class CNetMsgGuild : public CNetMsgHandler {
public:
    static CNetMsgGuild* GetInstance();

    void AddMessage() override;
    // The codes in their registration order.
    static std::vector<unsigned> GetCodes();

    // Founding, list and joining.
    void SendGuildCreate(const std::string& name, int mark, bool freeJoin);
    void SendGuildCheckName(const std::string& name);
    void SendGuildDestroy();
    void SendGuildList(int first, int count);
    void SendGuildListSearch(const std::string& text);
    void SendGuildRequireJoin(uint64_t guildId);
    void SendGuildCancelWaiter(uint64_t waitingGuildId, uint64_t requestedGuildId);
    // Membership.
    void SendGuildWaiterList();
    void SendGuildAccept(uint64_t userId);
    void SendGuildWaiterRemove(uint64_t userId);
    void SendWaiterAlarmCount();
    void SendGuildLeave();
    void SendGuildMemberExile(uint64_t userId);
    void SendGuildChangeAuth(uint64_t userId, bool appoint);
    void SendGuildChangeLeader(uint64_t userId);
    void SendGuildInvite(const std::string& name);
    void SendGuildInviteAccept(uint64_t guildId, uint64_t userId, bool accept, bool blocked);
    void SendGuildMemberRankClass();
    // Economy and progression.
    void SendGuildChangeIntroduction(const std::string& text);
    void SendGuildChangeNotice(const std::string& text);
    void SendGuildAddSkillPoint(int skill, int cost);
    void SendGuildSkillList(uint64_t guildId);
    void SendGuildChangeMark(int mark);
    void SendGuildHistory(int page, int category);
    void SendGuildAddContribution(int value, const std::vector<unsigned>& values);
    void SendGuildDonateLog();
    void SendGuildLevelUp();
    void SendGuildChangePermission(uint64_t userId, int permission, bool on);
    void SendGuildReplace(int value);
    void SendGuildGoldIn(int amount);
    void SendGuildGoldOut(int amount);
    void SendGuildInfomation(uint64_t guildId);
    void SendGuildPray(unsigned value);
    void SendGuildLevelUpReward(unsigned level);
    void SendGuildChangeMantleColor(int colour);
    void SendGuildUseShop(int first, int second);
    // Activity.
    void SendGuildAttendCheck();
    void SendGuildAttendReward();
    void SendGuildBandCreate(const std::string& key);
    // The siege permission of a member has no request of its own yet: nothing is sent.
    void SendGuildMemberSiegeEnable(uint64_t, bool) {}
    // A move of an item into or out of the guild bank has no request of its own yet: nothing is sent.
    void SendMoveItemGuildBank(CItem*, int, int, int, int) {}
    void SendGuildWar(uint64_t guildId, bool declare);
    void SendGuildPushAlarmMsg(const std::string& text, bool push);
    void SendGuildChatHistory(int page);
    void SendGuildDonate(bool gold, int count);
    void SendGuildAutoJoinChange(bool freeJoin);
    void SendGuildUseBuff(int skill);
    void SendGuildMissionAccept(int missionId);
    void SendGuildMissionReward(int missionId);
    void SendGuildMissionDelete(int missionId);
    void SendGuildDungeonCreate(int dungeonId, bool flag);
    void SendGuildDungeonEnter(int dungeonId);
    void SendGuildDungeonExit();

    // The Yes of the pending-request question withdraws the pending request for the new one.
    void OnGuildCheckWaiterAlert(CEvent* event);

    void OnGuildCreate(CAr& ar, CObj2D* obj);
    void OnGuildDestroy(CAr& ar, CObj2D* obj);
    void OnGuildList(CAr& ar, CObj2D* obj);
    void OnGuildListSearch(CAr& ar, CObj2D* obj);
    void OnGuildRequireJoin(CAr& ar, CObj2D* obj);
    void OnGuildWaiterList(CAr& ar, CObj2D* obj);
    void OnGuildAccept(CAr& ar, CObj2D* obj);
    void OnGuildJoin(CAr& ar, CObj2D* obj);
    void OnGuildAcceptAdd(CAr& ar, CObj2D* obj);
    void OnGuildAcceptAround(CAr& ar, CObj2D* obj);
    void OnGuildLeave(CAr& ar, CObj2D* obj);
    void OnChatGuild(CAr& ar, CObj2D* obj);
    void OnGuildChangeNotice(CAr& ar, CObj2D* obj);
    void OnGuildMemberLevelUp(CAr& ar, CObj2D* obj);
    void OnGuildMemberZone(CAr& ar, CObj2D* obj);
    void OnGuildMemberAuth(CAr& ar, CObj2D* obj);
    void OnGuildAuthUpdate(CAr& ar, CObj2D* obj);
    void OnGuildMemberInOut(CAr& ar, CObj2D* obj);
    void OnGuildInvite(CAr& ar, CObj2D* obj);
    void OnGuildCheckName(CAr& ar, CObj2D* obj);
    void OnGuildCheckWaiter(CAr& ar, CObj2D* obj);
    void OnGuildCancelWaiter(CAr& ar, CObj2D* obj);
    void OnGuildMemberRankClass(CAr& ar, CObj2D* obj);
    void OnGuildWaiterRemove(CAr& ar, CObj2D* obj);
    void OnGuildWaiterAdd(CAr& ar, CObj2D* obj);
    void OnGuildWaiterAlarmCount(CAr& ar, CObj2D* obj);
    void OnGuildRefusal(CAr& ar, CObj2D* obj);
    void OnGuildDonateLog(CAr& ar, CObj2D* obj);
    void OnGuildLevelUp(CAr& ar, CObj2D* obj);
    void OnGuildChangePermission(CAr& ar, CObj2D* obj);
    void OnGuildInfomation(CAr& ar, CObj2D* obj);
    void OnGuildChangeIntroduction(CAr& ar, CObj2D* obj);
    void OnGuildChangeMantleColor(CAr& ar, CObj2D* obj);
    void OnGuildChangeMark(CAr& ar, CObj2D* obj);
    void OnMoveItemGuildBank(CAr& ar, CObj2D* obj);
    void OnItemNumberGuildBank(CAr& ar, CObj2D* obj);
    void OnGuildPray(CAr& ar, CObj2D* obj);
    void OnGuildLevelUpReward(CAr& ar, CObj2D* obj);
    void OnGuildReward(CAr& ar, CObj2D* obj);
    void OnGuildAddContribution(CAr& ar, CObj2D* obj);
    void OnGuildUseShop(CAr& ar, CObj2D* obj);
    void OnGuildAddSkillPoint(CAr& ar, CObj2D* obj);
    void OnGuildSkillList(CAr& ar, CObj2D* obj);
    void OnGuildHistory(CAr& ar, CObj2D* obj);
    void OnGuildMemberChangeName(CAr& ar, CObj2D* obj);
    void OnGuildAttendAddUser(CAr& ar, CObj2D* obj);
    void OnGuildAttendReward(CAr& ar, CObj2D* obj);
    void OnGuildAttendRewardSlashCmd(CAr& ar, CObj2D* obj);
    void OnGuildAttendRemainTime(CAr& ar, CObj2D* obj);
    void OnGuildWar(CAr& ar, CObj2D* obj);
    void OnGuildPushAlarmMsg(CAr& ar, CObj2D* obj);
    void OnGuildPushAlarmMsgCnt(CAr& ar, CObj2D* obj);
    void OnGuildChangeCreateCost(CAr& ar, CObj2D* obj);
    // 2108 in, plain: string the Band key; a key longer than kMaxBandKeyBytes or holding a control
    // byte is refused (it goes to the publisher's SDK).
    void OnGuildBandCreate(CAr& ar, CObj2D* obj);
    static constexpr size_t kMaxBandKeyBytes = 128;
    void OnGuildContribute(CAr& ar, CObj2D* obj);
    void OnGuildChatHistory(CAr& ar, CObj2D* obj);
    void OnGuildAutoJoinChange(CAr& ar, CObj2D* obj);
    void OnGuildMemberTier(CAr& ar, CObj2D* obj);
    void OnGuildMissionAccept(CAr& ar, CObj2D* obj);
    void OnGuildMissionChange(CAr& ar, CObj2D* obj);
    void OnGuildMissionReward(CAr& ar, CObj2D* obj);
    void OnGuildMissionReset(CAr& ar, CObj2D* obj);
    void OnGuildMissionDelete(CAr& ar, CObj2D* obj);
    void OnGuildDungeonEnter(CAr& ar, CObj2D* obj);
    void OnGuildDungeonState(CAr& ar, CObj2D* obj);
    void OnGuildDungeonReward(CAr& ar, CObj2D* obj);

    // The last list or search answer, in rank order (what the list windows will show).
    const std::vector<GuildInfoElem>& GetLastList() const { return m_vecLastList; }
    // The last history page read.
    const std::vector<CGuildHistory>& GetLastHistory() const { return m_vecLastHistory; }

private:
    bool ReadList(CAr& ar, int count, bool listForm);
    // The rest of a war message of the player's own guild, into its record, with the war's notice;
    // false when it is cut short.
    bool ReadGuildWar(CAr& ar, CGuild* guild);

    std::vector<GuildInfoElem> m_vecLastList;
    std::vector<CGuildHistory> m_vecLastHistory;
};
