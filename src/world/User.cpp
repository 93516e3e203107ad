/*
 * Forwards questions about the player's own character to the active CUser2D. A single helper does
 * the lookup and the accessors test its result before using it; nothing is cached, so after a
 * change of character the next call already answers for the new one.
 */
#include "world/User.h"

#include "world/User2D.h"

namespace {

CUser2D* Me() {
    return CUser2D::GetActiveUser();
}

} // namespace

bool User::IsUser() {
    return Me() != nullptr;
}

std::string User::GetName() {
    return Me() ? Me()->GetName(true) : std::string();
}

CVector3 User::GetPosition() {
    return Me() ? Me()->GetPosition() : CVector3();
}

CBuff* User::GetBuff() {
    return Me() ? Me()->GetBuff() : nullptr;
}

CContainer* User::GetContainer() {
    return Me() ? Me()->GetContainer() : nullptr;
}

CAttrMover* User::GetAttr() {
    return Me() ? Me()->GetAttr() : nullptr;
}

CSkillManager* User::GetSkill() {
    return Me() ? Me()->GetSkill() : nullptr;
}

CMoverCommand* User::GetCommand() {
    return Me() ? Me()->GetCommand() : nullptr;
}

int User::GetClass() {
    return Me() ? Me()->GetClass() : 0;
}

int User::GetRace() {
    return Me() ? Me()->GetRace() : 0;
}

int User::GetSex() {
    return Me() ? Me()->GetSex() : 0;
}

int User::GetLevel() {
    return Me() ? Me()->GetLevel() : 0;
}

unsigned User::GetId() {
    return Me() ? Me()->GetId() : 0;
}

uint64_t User::GetUserId() {
    return Me() ? Me()->GetUserId() : 0;
}

bool User::IsAttackMotion() {
    // The && stops at a null character, so the motion is asked only of one that exists and the
    // answer is otherwise false.
    return Me() && Me()->IsAttackMotion();
}

bool User::IsSkillMotion() {
    return Me() && Me()->IsSkillMotion();
}

bool User::IsCancelableMotion() {
    return Me() && Me()->IsCancelableMotion();
}

bool User::IsInvisible() {
    return Me() && Me()->IsInvisible();
}

int User::GetSiegeType() {
    return Me() ? Me()->GetSiegeType() : 0;
}
