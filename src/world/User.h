#pragma once
#include <cstdint>
#include <string>

#include "core/Geometry.h"

class CAttrMover;
class CBuff;
class CContainer;
class CMoverCommand;
class CSkillManager;

// Shortcuts to the player's own character (CUser2D::GetActiveUser), looked up anew on every call.
// Before the player exists (the title, a change of character) each answers the neutral value: false,
// 0, an empty name, the zero vector or null.
struct User {
    static bool IsUser();
    static std::string GetName();
    static CVector3 GetPosition();
    static CBuff* GetBuff();
    static CContainer* GetContainer();
    static CAttrMover* GetAttr();
    static CSkillManager* GetSkill();
    static CMoverCommand* GetCommand();
    static int GetClass();
    static int GetRace();
    static int GetSex();
    static int GetLevel();
    static unsigned GetId();
    static uint64_t GetUserId();
    static bool IsAttackMotion();
    static bool IsSkillMotion();
    static bool IsCancelableMotion();
    static bool IsInvisible();
    static int GetSiegeType();
};
