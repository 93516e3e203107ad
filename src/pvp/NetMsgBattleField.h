#pragma once
#include <string>
#include <vector>

#include "net/NetMsgHandler.h"
#include "social/ChatMacroMgr.h"

class CAr;
class CObj2D;
struct BattleFieldUser;

// The game connection's handler of battlefields: it fills g_BattleFieldManager, drives the tower and
// its capture bar, opens the result window and the join countdown, files the battlefield chat and
// sends the battlefield's requests. Bound by AddNetMsgHandler. Every count is bounded by the bytes
// left; a cut body changes nothing.
class CNetMsgBattleField : public CNetMsgHandler {
public:
    static CNetMsgBattleField* GetInstance();

    // Binds 2733, 2734, 2737-2740, 2742, 2743, 2745, 2747, 2748, 2751, 2752 and 2755-2761.
    void AddMessage() override;
    // 2733 in: five macros (u8 number, bool flag, str text each), handed to the chat macros.
    void OnBattleFieldChatMacroChange(CAr& ar, CObj2D* obj);
    // 2734 in: str name | str text | bool team | bool | u8 side | u32 speaker id.
    void OnBattleFieldChatMacro(CAr& ar, CObj2D* obj);
    // 2737 in: i32 players waiting.
    void OnBattleFieldWaitCountUpdate(CAr& ar, CObj2D* obj);
    // 2738 in: u8 side | u8 | bool handling | u32 tower id.
    void OnBattleFieldChangeSide(CAr& ar, CObj2D* obj);
    // 2739 in: bool handling, read only when the addressed object is a tower.
    void OnBattleFieldChangeHandling(CAr& ar, CObj2D* obj);
    // 2740 in: u8 side | i32 points.
    void OnBattleFieldChangeSidePoint(CAr& ar, CObj2D* obj);
    // 2742 in: u16 n | n battle rows (u8 state, u8 side, 5 x i32, str, str, id64).
    void OnBattleFieldInfo(CAr& ar, CObj2D* obj);
    // 2743 in: u16 n | u8 result | n result rows (u8 side, 5 x i32, str, str, id64, 2 x i32).
    void OnBattleFieldEndInfo(CAr& ar, CObj2D* obj);
    // 2745 in: bool ok.
    void OnBattleFieldRequest(CAr& ar, CObj2D* obj);
    // 2747 in: u8 list | u16 page | bool fill | u16 n | n ranking rows (6 x i32, str, str, id64, i32).
    void OnBattleFieldRanking(CAr& ar, CObj2D* obj);
    // 2748 in: u8 list | 6 x i32.
    void OnBattleFieldMyRanking(CAr& ar, CObj2D* obj);
    // 2751, 2755 in: nothing read.
    void OnBattleFieldNothing(CAr& ar, CObj2D* obj);
    // 2752 in: u8 n | n bytes | u16 | u16, dropped.
    void OnBattleFieldTopInfo(CAr& ar, CObj2D* obj);
    // 2756 in: bool apply | i32 | u32 re-enter | i32 | i32 revivals.
    void OnBattleFieldUpdateJoinInfo(CAr& ar, CObj2D* obj);
    // 2757 in: u8 | u32, dropped.
    void OnBattleFieldGetPoint(CAr& ar, CObj2D* obj);
    // 2758 in: u8 status | f64 seconds | bool.
    void OnBattleFieldChangeStatus(CAr& ar, CObj2D* obj);
    // 2759 in: u8 | id64, dropped.
    void OnBattleFieldLeaderUpdate(CAr& ar, CObj2D* obj);
    // 2760 in: u32 tower id | u16 progress | bool | bool | i32 side.
    void OnAroundProgressBar(CAr& ar, CObj2D* obj);
    // 2761 in: f64 seconds.
    void OnBattleFieldJoinDelay(CAr& ar, CObj2D* obj);

    // 2733 out: u8 count, then u8 number, bool flag, str text of each changed macro.
    void SendBattleFieldChatMacroChange(const std::vector<CChatMacroInfo>& changed);
    // 2734 out: u8 macro number (0 the free text), str text.
    void SendBattleFieldChatMacro(int number, const std::string& text);
    void SendBattleFieldWaitCountUpdate(); // 2737
    void SendBattleFieldInfo();            // 2742
    // 2745 out: i32 kind | bool apply.
    void SendBattleFieldRequest(int kind, bool apply);
    // 2747 out: u8 0 | u32 stored page of list 0.
    void SendBattleFieldRanking();
    // 2748 out: u8 list.
    void SendBattleFieldMyRanking(int list);
    void SendBattleFieldExit(); // 2749
    // 2750 out: i32 0 | i32 shop entry | i32 item index.
    void SendBattleFieldShopBuy(int entry, int itemIndex);
    void SendBattleFieldTopInfo(); // 2752

    int GetRankPage() const { return m_nRankPage; }
    int GetRankPageSub() const { return m_nRankPageSub; }

private:
    int m_nRankPage = 0;
    int m_nRankPageSub = 0;
};
