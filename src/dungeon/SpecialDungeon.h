#pragma once
#include <cstdint>
#include <map>

class CAr;

// The special dungeon as the client knows it: the entries used today, the players the server lets the
// player invite, and the stage and time limit of the run in progress with the client clock when they
// came. Made on first use; the teardown registry destroys it. Main thread only.
//
// Bytes: the login record's block is u8 entries used; 3136 in is bool replace | u16 n | with replace
// n x u64 user id.
class CSpecialDungeon {
public:
    // An invite list asked for within this many seconds of the last is not asked again.
    static constexpr int kCallFriendGap = 5;

    static CSpecialDungeon* GetInstance();
    static void DestroyInstance();
    // The state goes with the pointer: nothing else holds it.
    static void ClearInstance() { DestroyInstance(); }

    int Init() {
        m_nEnterCnt = 0;
        return 1;
    }
    // The login record's block: the entries used. False, nothing kept, for a cut block.
    bool SerializeClient(CAr& ar);

    int GetEnterCnt() const { return m_nEnterCnt; }
    void SetEnterCnt(int count) { m_nEnterCnt = count; }
    int GetStage() const { return m_nStage; }
    int GetLimitTime() const { return m_nLimitTime; }
    const std::map<uint64_t, uint64_t>& GetInvteData() const { return m_mapInviteData; }
    // Seconds left of the run: limit + stamp − now; negative once the time is up.
    int GetRemainTime() const;

    // Asks the server which online friends and guild members may be invited (3136), unless the last
    // request went out 5 seconds ago or less: then the invite page is rebuilt from the stored list.
    void CallFriendInfo();
    // 3136 in. The count is bounded by the bytes left: a list that cannot fit is refused whole. The
    // invite page, when open, is rebuilt either way.
    void OnSpecialDungeonInviteList(CAr& ar);
    void SetSpecialDungeonStageInfo(int stage, int limitSeconds);
    // The HUD of a special-dungeon zone, under the field quick menu.
    void CreateIngameHud();

private:
    CSpecialDungeon() = default;
    // The open info page builds its invite page anew.
    static void RebuildInvitePage();

    static CSpecialDungeon* m_pInstance;

    int32_t m_nEnterCnt = 0;
    int32_t m_tCallFriendInfo = 0;
    std::map<uint64_t, uint64_t> m_mapInviteData;
    int32_t m_nStage = 0;
    int32_t m_nLimitTime = 0;
    int32_t m_tStageInfo = 0;
};
