#pragma once

class CItem;
class CSkill;

// Uses the player's skills and items for the player's bot and the automatic hunt; item/ItemExecuter
// registers it when its floor is installed.
struct IItemUser {
    virtual bool IsReady() = 0; // makes the executer when there is none; false when it cannot
    virtual bool UseSkill(CSkill* skill, bool force) = 0;
    virtual bool UseSkill(int skillIndex, bool force) = 0;
    virtual void UseItem(CItem* item, bool showRefusal, bool force, int equipPos) = 0;

protected:
    ~IItemUser() = default;
};

// The registered user of items and skills (null until registered).
class CItemUse {
public:
    static inline IItemUser* m_pUser = nullptr;
};
