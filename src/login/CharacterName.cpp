/*
 * Runs the edition's name checks in turn and stops at the first one that fails.
 */
#include "login/CharacterName.h"

#include "edition/TargetPublisher.h"

bool CheckCharacterName(const std::string& typed, std::string& sent) {
    CTargetPublisher* rules = CTargetPublisher::GetInstance();
    if (!rules || !rules->CheckNameValid(typed)) return false;
    // Written before the remaining checks, so it can change even when the result is false.
    sent = rules->ChangeEngOnlyFirstWordHigh(typed);
    return rules->CheckNameConsonantVowelRepeat(typed, 4, 4, 0) && rules->CheckNameLength(typed) &&
           rules->CheckNameFiltering(typed);
}
