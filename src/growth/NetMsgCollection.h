#pragma once
#include "net/NetMsgHandler.h"

class CAr;
class CObj2D;

// The game connection's handler of the monster collection: a monster's new state and a granted group
// reward go into CCollectionManager; the coin, reward and move requests go out.
class CNetMsgCollection : public CNetMsgHandler {
public:
    static constexpr const char* kUpdateSound = "sound_ui_collection.mp3";

    static CNetMsgCollection* GetInstance();

    // Tells the open collection book (growth/collection/, which registers it) that a monster's state or
    // a group reward changed, once the model holds it.
    using BookHook = void (*)();
    static void SetBookHook(BookHook hook);

    void AddMessage() override;

    // 2866 in: i32 monster, i32 level, i32 count. The collection sound plays whether or not the table
    // knows the monster.
    void OnUpdateCollection(CAr& ar, CObj2D* obj);
    // 2865 in: i32 group.
    void OnCollectionReward(CAr& ar, CObj2D* obj);

    // 2864 out: empty.
    void SendAddCollectionCountAll();
    // 2867 out: i32 the monster's coin item index.
    void SendAddCollectionCountItem(int coinItem);
    // 2865 out: i32 group.
    void SendCollectionReward(int groupId);
    // 2868 out: i32 monster.
    void SendMonsterMove(int monsterId);

private:
    void SendInt(unsigned short code, int value);
};
