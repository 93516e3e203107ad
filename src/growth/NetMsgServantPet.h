#pragma once
#include <vector>

#include "net/NetMsgHandler.h"

class CAr;
class CObj2D;

// The game connection's handler of pets: summons, dismissals, loot answers, collections, gains and count
// changes go into CPetManager; the summon, dismiss, loot and synthesis requests go out. Three flags
// decide how the next pet gain is presented: armed by a synthesis or a pet-granting item's use, consumed
// by the next successful gain.
class CNetMsgServantPet : public CNetMsgHandler {
public:
    static CNetMsgServantPet* GetInstance();

    void AddMessage() override;

    // 2944 in: u8 result, u16 pet, u32 pet object. Result 0 summons the pet and saves an owned one.
    void OnPetSummon(CAr& ar, CObj2D* obj);
    // 2945 in: empty. The pet is dismissed and the trial flag cleared.
    void OnPetSummonCancel(CAr& ar, CObj2D* obj);
    // 2946 in, addressed to a player: u16 pet, i32 seconds, bool trial.
    void OnPetAroundSummon(CAr& ar, CObj2D* obj);
    // 2947 in: i32 loot cool time.
    void OnPetItemLooting(CAr& ar, CObj2D* obj);
    // 2949 in: u16 collection, u32 flags, bool active.
    void OnPetCollection(CAr& ar, CObj2D* obj);
    // 2951 in: u16 pet, u16 count.
    void OnPetInfoChange(CAr& ar, CObj2D* obj);
    // 2952 in: empty. The pending hand-off is cancelled.
    void OnPetItemLootingFail(CAr& ar, CObj2D* obj);

    // 2944 / 2945 out: u16 pet.
    void SendPetSummon(int petId);
    void SendPetSummonCancel(int petId);
    // 2947 out: u32 the dropped item's object id.
    void SendPetItemLooting(unsigned long itemObjId);
    // Summons the saved pet; false, with nothing sent, without one.
    bool SendPetAutoSummon();

    // 2950 in: u8 result; when 0, u16 pet id, u16 count. An armed gain shows the pet's item in a fresh
    // draw result window (or, with the skip, the synthesis result popup); result 1 says
    // the pet is owned already, any other that it cannot be added.
    void OnPetAdd(CAr& ar, CObj2D* obj);

    // Arms the next gain for a pet-granting item: the synthesis popup without its banner.
    void ShowPetRewardData();
    // 2948 out: u16 n, n x u16 pet. Arms the next gain's presentation first: the popup with `skip`, else
    // the draw result window.
    void SendPetSynthesis(const std::vector<int>& pets, bool skip);
    void Clear() override;

    bool IsShowReward() const { return m_bShowReward; }
    bool IsSynthesisSkip() const { return m_bSynthesisSkip; }
    bool GetResultFlag() const { return m_bResultFlag; }

private:
    bool m_bShowReward = false;
    bool m_bSynthesisSkip = false;
    bool m_bResultFlag = true;
};

// A handler of code 2896 that nothing binds to the game connection and nothing sends: the code has no
// effect in the client.
class CNetMsgLegacy : public CNetMsgHandler {
public:
    static CNetMsgLegacy* GetInstance();

    void AddMessage() override;
    // 2896 in: nothing is read.
    void OnLoadLegacyInfo(CAr&, CObj2D*) {}
    // 2896 out: i32.
    void SendLoadLegacyInfo(int value);
};
