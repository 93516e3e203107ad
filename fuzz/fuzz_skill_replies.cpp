// The game connection's skill level replies over arbitrary bytes: 526 (active), 326 (passive), 289
// (polymorph) and 524 (a skill update), with the player's skill lists filled. The first byte picks the
// handler; the rest is the body, read through an armed archive as the dispatch reads it.
#include <cstddef>
#include <cstdint>

#include "FuzzItemTable.h"
#include "FuzzSupport.h"
#include "core/Ar.h"
#include "core/ArException.h"
#include "messages/NetGame.h"
#include "world/Skill.h"
#include "world/User2D.h"

namespace {

using Handler = void (CNetGame::*)(CAr&, CObj2D*);
constexpr Handler kHandlers[] = {&CNetGame::OnIncActiveSkillLevel, &CNetGame::OnIncPassiveSkillLevel,
                                 &CNetGame::OnIncPolymorphSkillLevel, &CNetGame::OnSkillUpdate};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    fuzzsupport::LoadItemTableOnce("fuzz_skill_replies");
    CUser2D player;
    for (int n = 0; n < 3; ++n) {
        player.GetSkill()->AddActiveSkill(umbtest::items::kSword, n);
        player.GetSkill()->AddPassiveSkill(umbtest::items::kPotion, 0);
        player.GetSkill()->AddPolymorphSkill(umbtest::items::kGem, 0);
    }
    player.ApplyActiveObj();
    CArException guard("fuzz");
    CAr ar(const_cast<uint8_t*>(data + 1), static_cast<unsigned>(size - 1), 1);
    ar.SetException(&guard);
    try {
        (g_NetGame.*kHandlers[data[0] % 4])(ar, &player);
    } catch (CArException*) {}
    CObj2D::ClearActiveObj();
    fuzzsupport::EndTheInput();
    return 0;
}
