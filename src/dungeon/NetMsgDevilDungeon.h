#pragma once
#include <vector>

#include "net/NetMsgHandler.h"

class CAr;
class CObj2D;

// The game connection's handler of the devil dungeon. The client keeps two of its messages: the start
// status (3030, into the player's extra state) and the server's copy of the zone table (3038, which
// replaces the devil-dungeon zone list); the chatting connection passes both on too. The others are
// accepted and ignored (3029 and 3032 read and dropped).
//
// 3029 in: bool, u8, 4 x i32. 3030 in: bool started. 3032 in: u8. 3038 in: u8 n, n x (i32, i32, i32,
// string).
class CNetMsgDevilDungeon : public CNetMsgHandler {
public:
    // The material count of the slate requests is one byte.
    static constexpr size_t kMaxMaterials = 255;

    CNetMsgDevilDungeon() = default;
    CNetMsgDevilDungeon(CNetMobile* connection, bool addMessage) : CNetMsgHandler(connection, addMessage) {}
    static CNetMsgDevilDungeon* GetInstance();

    void AddMessage() override;

    void SendDevilDungeonList(int value);
    void SendDevilDungeonEnter(int first, int second);
    void SendDevilDungeonOut();
    void SendDevilDungeonReEnter();
    void SendDevilDungeonShopBuy(int entry);
    // u32 slate, u8 n, n x u32 material. More than 255 materials are refused (logged, false): the count
    // byte cannot carry them.
    bool SendSlateLevelUp(unsigned long slate, const std::vector<unsigned long>& materials);
    bool SendSlateSynthesis(unsigned long slate, const std::vector<unsigned long>& materials);

    void OnDevilDungeonIgnored(CAr& ar, CObj2D* obj);
    void OnDevilDungeonClear(CAr& ar, CObj2D* obj);
    void OnDevilDungeonStartStatus(CAr& ar, CObj2D* obj);
    void OnSlateLevelUp(CAr& ar, CObj2D* obj);
    void OnDevilDungeonPropInfo(CAr& ar, CObj2D* obj);

private:
    bool SendSlate(unsigned short code, unsigned long slate, const std::vector<unsigned long>& materials);
};
