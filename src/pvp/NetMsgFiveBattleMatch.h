#pragma once
#include "net/NetMsgHandler.h"

class CAr;
class CEvent;
class CObj2D;

// The game connection's handler of five-versus-five battles: it hands the matching messages to
// g_FiveBattleMatchMgr, asks whether to re-enter a running match and sends the five-battle requests.
// Bound by AddNetMsgHandler.
class CNetMsgFiveBattleMatch : public CNetMsgHandler {
public:
    static CNetMsgFiveBattleMatch* GetInstance();

    // Binds 3248, 3249, 3251, 3252, 3254, 3255, 3256 and 3257.
    void AddMessage() override;
    // 3248 in: the player's own record; the open lobby shows it.
    void OnFiveBattleMatchMainPage(CAr& ar, CObj2D* obj);
    // 3249 in: u8 n | n ranking entries; read only while the ranking page is open (the frame's length
    // covers the rest).
    void OnFiveBattleMatchRankInfo(CAr& ar, CObj2D* obj);
    // 3251 and 3252 in: u8 match type | str; the open lobby opens its matching window, the mini indicator
    // refreshes.
    void OnFiveBattleMatchCreateParty(CAr& ar, CObj2D* obj);
    // 3254 in: bool joined | player; the matching windows refresh.
    void OnFiveBattleMatchMemberChange(CAr& ar, CObj2D* obj);
    // 3255 in: u8 match type | str | u8 n | n players; the matching window refreshes (or the open lobby
    // opens it), and the mini indicator.
    void OnFiveBattleMatchJoinParty(CAr& ar, CObj2D* obj);
    // 3256 in: u8 | u8 | u8 n | n players; the matching state becomes 3.
    void OnFiveBattleMatchReady(CAr& ar, CObj2D* obj);
    // 3257 in: u8 (not used); asks Yes or No.
    void OnFiveBattleMatchReenterGame(CAr& ar, CObj2D* obj);

    void SendFiveBattleMatchMainPage(); // 3248
    // 3249 out: u8 race tab | bool monthly.
    void SendFiveBattleMatchRankInfo(int race, bool monthly);
    // 3250 out: u8 match type, only while the entries used are below the table's limit.
    void SendFiveBattleMatchApplyMatch(int kind);
    // 3253 out; the battle loading flag is cleared.
    void SendFiveBattleMatchCancleMatch();
    // 3257 out: bool yes (the answer's event value 2).
    void SendFiveBattleMatchReenterGame(CEvent* answer);
};
