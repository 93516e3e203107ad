#pragma once
#include <string>

#include "net/NetMsgHandler.h"

class CAr;
class CObj2D;

// The game connection's handler of the bible war. Bound by AddNetMsgHandler; AddMessage registers the
// messages built so far: the war's state and its game info go into CBibleWar, a bible changing hands
// moves the bible mark to its new carrier, and the regen towers, bible towers and statues follow their
// owners, handling flags and buff counts. The chatting connection passes its announcements on with no
// object; those still to come note their calls.
class CNetMsgBibleWar : public CNetMsgHandler {
public:
    static CNetMsgBibleWar* GetInstance();

    void AddMessage() override;

    // 3200 in: game-info record (the answer to entering); arms the zone's idle kick-out.
    void OnBibleWarGameEnter(CAr& ar, CObj2D* obj);
    // 3204 in: u8 group (unused), bool present, [game-info record].
    void OnBibleWarGameInfo(CAr& ar, CObj2D* obj);

    // 3201 out: bool kicked out (true when the idle kick-out ran out, false when the player leaves).
    void SendBibleWarGameOut(bool kickedOut);

    // 3206 in: u8 group, u8 state, keep list; also from the chatting connection.
    void OnBibleWarState(CAr& ar, CObj2D* obj);
    // 3208 in: one bible record (its new state); also from the chatting connection.
    void OnBibleWarBIbleChange(CAr& ar, CObj2D* obj);
    // 3214 out: u8 group, str text; only while the player stands in a bible-war zone.
    void SendBibleWarChat(int group, const std::string& text);
    // The removal of a bible-war buff the player gives up in the HUD's buff popup.
    void SendBibleBuffDelete(int group, int buffId);
    // 3198 in: u8 group, bool boss alive.
    void OnBibleWarBossLive(CAr& ar, CObj2D* obj);
    // 3207 in: bool handling, u8 class type (33 the bible tower, 32 the regen tower addressed).
    void OnBibleWarChangeHandle(CAr& ar, CObj2D* obj);
    // 3209 in: i32 tower number (1-based), u8 race.
    void OnBibleWarRegenTowerChange(CAr& ar, CObj2D* obj);
    // 3210 in: u8 race, the addressed regen tower's owner.
    void OnBibleWarRegenTowerOccupy(CAr& ar, CObj2D* obj);
    // 3211 in: u64, str, u8, u8, 5 x i32; dropped.
    void OnBibleWarTotalRank(CAr& ar, CObj2D* obj);
    // 3212 in: bool command, u8 race, u8 count.
    void OnBibleWarBuffInfo(CAr& ar, CObj2D* obj);
    // 3197 in: bool the player killed | str other's name | u8 other's class: a kill line on the HUD.
    void OnBibleWarUserKill(CAr& ar, CObj2D* obj);
    // 3199 in: u8 group | game-info record | u8 rows, rank rows; in a bible-war zone the result popup
    // opens anew.
    void OnBibleWarFinish(CAr& ar, CObj2D* obj);
    // 3203 in: the before-game record.
    void OnBibleWarBeforeGameInfo(CAr& ar, CObj2D* obj);
    // 3214 in: str sender | str text | u8 race | bool; shown to the sender's race unless blocked.
    void OnBibleWarChat(CAr& ar, CObj2D* obj);
    // 3215 in: u8 group | 6 x i32 statistics.
    void OnBibleMyInfo(CAr& ar, CObj2D* obj);
    // 3240 in: u64 user | u8 race | u16 x | u16 y | bool removed; only another player of the race.
    void OnBibleWarUserPos(CAr& ar, CObj2D* obj);
    // 3241 in: u16 n | n x (u64 user, u16 x, u16 y).
    void OnBibleWarUserArrayPos(CAr& ar, CObj2D* obj);
    // 3243 in: the neutral bibles.
    void OnBibleWarBibleNeutralPos(CAr& ar, CObj2D* obj);

    // 3200 out: u8 group, which becomes the current one.
    void SendBibleWarGameEnter(int group);
    // 3202 out: u8 group | i32 tower number (1-based).
    void SendBibleWarRevive(int group, int tower);
    // 3203, 3204 out: u8 group.
    void SendBibleWarBeforeGameInfo(int group);
    void SendBibleWarGameInfo(int group);
    // 3241 out.
    void SendBibleWarUserArrayPos();
    // 3244 out: u8 current group; only with a current group and while a balance buff may be asked for.
    void SendBibleWarAddBalanceBuff();
};
