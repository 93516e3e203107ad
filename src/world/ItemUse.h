#pragma once

#include "core/Registered.h"

class CItem;
class CSkill;

// Uses the player's skills and items for the player's bot and the automatic hunt; itemuse/ItemExecuter
// registers it when its floor is installed (`CRegistered<IItemUser>::Set`), and the callers find it with
// `CRegistered<IItemUser>::Find()`, null until then.
struct IItemUser {
    virtual bool IsReady() = 0; // makes the executer when there is none; false when it cannot
    virtual bool UseSkill(CSkill* skill, bool force) = 0;
    virtual bool UseSkill(int skillIndex, bool force) = 0;
    virtual void UseItem(CItem* item, bool showRefusal, bool force, int equipPos) = 0;

protected:
    ~IItemUser() = default;
};
