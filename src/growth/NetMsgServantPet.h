#pragma once
#include <vector>

#include "net/NetMsgHandler.h"

class CAr;
class CObj2D;

// The game connection's handler of pets. Bound by AddNetMsgHandler; the feature registers its
// codes in AddMessage. Three flags decide how the next pet gain is presented: armed by a pet-granting
// item's use, consumed by the next gain.
class CNetMsgServantPet : public CNetMsgHandler {
public:
    static CNetMsgServantPet* GetInstance();

    void AddMessage() override;

    // 2950 in: u8 result; when 0, u16 pet id, u16 count. An armed gain shows the pet's item in a fresh
    // draw result window (or, with the skip, the synthesis result popup, not built yet); result 1 says
    // the pet is owned already, any other that it cannot be added.
    void OnPetAdd(CAr& ar, CObj2D* obj);

    // Arms the next gain for a pet-granting item: the synthesis popup without its banner.
    void ShowPetRewardData();
    // 2948 out: u16 n, n x u16 pet. Arms the next gain's presentation first: the popup with `skip`, else
    // the draw result window.
    void SendPetSynthesis(const std::vector<int>& pets, bool skip);
    void Clear();

    bool IsShowReward() const { return m_bShowReward; }
    bool IsSynthesisSkip() const { return m_bSynthesisSkip; }
    bool GetResultFlag() const { return m_bResultFlag; }

private:
    bool m_bShowReward = false;
    bool m_bSynthesisSkip = false;
    bool m_bResultFlag = true;
};
