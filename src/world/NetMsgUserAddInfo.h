#pragma once
#include <cstdint>
#include <string>

#include "net/NetMsgHandler.h"

class CAr;
class CObj2D;

// What the extra-state answers ask of the floors above the world; the system windows register it.
class IUserAddInfoListener {
public:
    virtual ~IUserAddInfoListener() = default;
    // A potion of regeneration's value changed: 0 clears the gauge's regeneration part of that kind, a
    // value above 0 plays the recovery effect over the player.
    virtual void OnPotionOfRegeneration(bool mp, int amount) = 0;
    // The level-reward flags after a claim, with the word they replace.
    virtual void OnLevelRewardFlags(unsigned long before, unsigned long after) = 0;
};

// The game connection's handler of the player's extra state (CUserAddInfo): the re-alert switches, the
// sweep count, soul charges, experience potions, the zone-escape wait, the first purchase, the level
// review and level rewards, push alarms, potions of regeneration, and the name lookup of the block list.
// Bound by AddNetMsgHandler; the feature registers its codes in AddMessage.
//
// In (little-endian): 2784 u32 re-alert flags | u16 sweep count | u16 soul charges | u8 experience
// potions used; 2785 u32 re-alert flags; 2786 bool success | u32 wait (s); 2787 u16 sweep count;
// 2788 bool first purchase; 2790 str product id (dropped); 2886 no body; 2893 see below; 2895 bool level
// review; 2986 u8 result | u8 use count | i32 (not used); 3051 bool success | u32 level-reward flags;
// 3151 bool kind (true MP) | i32 amount. A body cut short is logged and changes nothing.
class CNetMsgUserAddInfo : public CNetMsgHandler {
public:
    static CNetMsgUserAddInfo* GetInstance();
    static void SetListener(IUserAddInfoListener* listener);

    void AddMessage() override;

    // 2785 out: u8 flag index | bool the client re-alert flag stored for it (false past 31).
    void SendAddInfoClientReAlert(int index);
    // 2786 out, no body: the escape from a stuck position.
    void SendZoneEscape();
    // 2883 out: bool push alarms on.
    void SendChangePushAlarm(bool on);
    // 2887 out: str the push registration id (or the publisher's account) | u8 the store's product type.
    void SendPushRegId(const std::string& id);
    // 2789 out: u8 index | bool value.
    void SendClientSaveFlag(int index, bool value);
    // 2895 out, no body; only while the level review is not done.
    void SendEnterLevelReview();
    // 2986 out: u32 value.
    void SendExpPotion(unsigned long value);
    // 3050 out, no body: claims the level rewards reached.
    void SendGetLevelReward();

    // 2893 out: str the name to block (the server answers with its user id).
    void SendBlockNameGetUserId(const char* name);
    // 2893 in: u64 user id | str name (only when the id is not 0). Id 0: the name is unknown (a toast);
    // otherwise the block list takes the name through its hook.
    void OnBlockNameGetUserId(CAr& ar, CObj2D* obj);
    using BlockNameHook = void (*)(uint64_t id, const std::string& name);
    static void SetBlockNameHook(BlockNameHook hook);

    void OnUserAddInfo(CAr& ar, CObj2D* obj);
    void OnAddInfoClientReAlert(CAr& ar, CObj2D* obj);
    // A refused escape shows the wait left in hours and minutes (a started second counts whole).
    void OnZoneEscape(CAr& ar, CObj2D* obj);
    void OnSweepCnt(CAr& ar, CObj2D* obj);
    void OnFirstCash(CAr& ar, CObj2D* obj);
    void OnFirstCashProductId(CAr& ar, CObj2D* obj);
    // Also from the chatting server: the publisher's bridge is asked for the player's info while the
    // player is in a zone.
    void OnEnterPushAlarm(CAr& ar, CObj2D* obj);
    void OnEnterLevelReview(CAr& ar, CObj2D* obj);
    void OnExpPotion(CAr& ar, CObj2D* obj);
    // A refused claim keeps the flags as they were.
    void OnUpdateLevelReward(CAr& ar, CObj2D* obj);
    void OnPotionOfRegenerationInfo(CAr& ar, CObj2D* obj);

    // The escape box's text for a wait of that many seconds.
    static std::string ZoneEscapeText(double seconds);
};
