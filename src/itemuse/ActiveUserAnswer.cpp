/*
 * Answers the data tables' questions about the played character from the active user. One static
 * object gives the answers: the installed hook points it at the current user on each call and
 * hands it out, or returns null when there is no active user. The getters that read m_pUser do so
 * unchecked, so the object must be reached through the hook.
 */
#include "data/ActivePlayer.h"
#include "item/Bag.h"
#include "world/Buff.h"
#include "world/User2D.h"
#include "world/UserAddInfo.h"
#include "world/Zone2D.h"

namespace {

// The active user answering what the tables ask of the character being played.
class CActiveUserAnswer : public IActivePlayer {
public:
    CUser2D* m_pUser = nullptr;

    int GetRace() const override { return m_pUser->GetRace(); }
    int GetClass() const override { return m_pUser->GetClass(); }
    int GetLevel() const override { return m_pUser->GetLevel(); }
    unsigned long long GetGuildId() const override { return m_pUser->GetGuildId(); }
    bool GetWornItem(int part, const PropItem*& prop) const override {
        CItem* worn = m_pUser->GetEquipment()->GetItemAt(part);
        // On false, prop keeps its old value, so callers may read it only after true.
        if (!worn) return false;
        prop = worn->GetProp();
        return true;
    }
    bool IsInBibleWarZone() const override { return m_pUser->GetZone() && m_pUser->GetZone()->IsBibleWar(); }
    bool HasBuffOfGroup(int itemIndex) const override { return m_pUser->GetBuff()->IsBuff(itemIndex); }
    bool IsLevelRewardTaken(int flag) const override {
        const CUserAddInfo* info = CUserAddInfo::GetInstance();
        return info && info->IsAbleLevelRewardFlag(flag);
    }
};

CActiveUserAnswer s_answer;

} // namespace

// ---- Installed by the floor list.
void InstallActiveUserAnswer() {
    SetActivePlayerHook([]() -> IActivePlayer* {
        CUser2D* user = CUser2D::GetActiveUser();
        if (!user) return nullptr;
        s_answer.m_pUser = user;
        return &s_answer;
    });
}
