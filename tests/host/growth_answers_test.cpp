// The local game server answers the growth windows' requests as a real server would: a making brings
// its items and the recipe's made count, a skill level-up the next level, a trait activation and
// level-up their new state, and a collection coin the monster's count. The requests go out on a real
// socket from the field; the test judges what the server received (its request log, bodies in hex) and
// what the player's state holds after the answers.
#include <string>
#include <vector>

#include "event/EventExchange.h"
#include "growth/Characteristic.h"
#include "growth/CollectionManager.h"
#include "growth/NetMsgCharacteristic.h"
#include "growth/NetMsgCollection.h"
#include "itemuse/NetMsgSynthesis.h"
#include "messages/NetGame.h"
#include "road_fixture.h"
#include "world/Skill.h"
#include "world/User2D.h"

namespace {

using roadtest::FramesUntil;

TEST(HostGrowthAnswers, MakingSkillTraitAndCoinRequestsAreAnswered) {
    roadtest::Road road("scripts/roads/growth-answers.play");
    road.AfterEnd([&road](plat::host::Host& host) {
        CUser2D* player = CUser2D::GetActiveUser();
        ASSERT_NE(player, nullptr);

        // Two items of recipe 13 with the second replacement: two successes, then the made count.
        CNetMsgSynthesis::GetInstance()->SendSynthesisStart(13, 2, 1);
        ASSERT_TRUE(FramesUntil(host, [] { return CEventExchange::GetInstance()->GetMakeCount(13) == 2; }));
        EXPECT_EQ(roadtest::GameBodies(road, 2432), (std::vector<umbtest::Bytes>{{13, 0, 0, 0, 2, 0, 1}}))
            << "u32 key, u16 count, i8 choice";

        // The strike, learnt at level 0 in the login record, is answered with its id and level 1 (the
        // connection's level hook hears it; the one there before is put back).
        static std::vector<std::pair<int, int>> heard;
        heard.clear();
        const CNetGame::SkillLevelHook before = CNetGame::GetSkillLevelHook();
        CNetGame::SetSkillLevelHook([](int code, int id, int level) {
            if (code == 526) heard.emplace_back(id, level);
        });
        NetGame().SendIncActiveSkillLevel(0);
        const bool answered = FramesUntil(host, [] { return !heard.empty(); });
        CNetGame::SetSkillLevelHook(before);
        ASSERT_TRUE(answered);
        EXPECT_EQ(heard, (std::vector<std::pair<int, int>>{{0, 1}}));
        EXPECT_EQ(roadtest::GameBodies(road, 526), (std::vector<umbtest::Bytes>{{0}}));

        // Keen Eye, the passive list's first, at level 2 in the login record: raised to 3, which the
        // player's list then holds.
        static std::vector<std::pair<int, int>> passive;
        passive.clear();
        CNetGame::SetSkillLevelHook([](int code, int id, int level) {
            if (code == 326) passive.emplace_back(id, level);
        });
        const CSkill* keenEye = player->GetSkill()->GetPassiveSkill(0);
        ASSERT_NE(keenEye, nullptr) << "the login record's passive list";
        EXPECT_EQ(keenEye->GetBaseIndex(), 4120);
        EXPECT_EQ(keenEye->GetLevel(), 2);
        NetGame().SendIncPassiveSkillLevel(0);
        const bool raised = FramesUntil(host, [] { return !passive.empty(); });
        CNetGame::SetSkillLevelHook(before);
        ASSERT_TRUE(raised);
        EXPECT_EQ(passive, (std::vector<std::pair<int, int>>{{0, 3}}));
        EXPECT_EQ(roadtest::GameBodies(road, 326), (std::vector<umbtest::Bytes>{{0}}));
        EXPECT_EQ(player->GetSkill()->GetPassiveSkill(0)->GetLevel(), 3);

        // Page 1 asked for, trait 4 activated and raised: level 1, 10 points spent.
        CNetMsgCharacteristic* traits = CNetMsgCharacteristic::GetInstance();
        traits->SendCharacteristicInfo(1);
        ASSERT_TRUE(FramesUntil(host, [] { return CCharacteristic::GetInstance()->GetOpenPage() == 1; }));
        traits->SendCharacteristicActivationOpen(1, 4);
        ASSERT_TRUE(
            FramesUntil(host, [] { return CCharacteristic::GetInstance()->GetPageInfo().GetElement(4) != nullptr; }));
        traits->SendCharacteristicLevelup(1, 4);
        ASSERT_TRUE(FramesUntil(host, [] {
            const CharacteristicElement* element = CCharacteristic::GetInstance()->GetPageInfo().GetElement(4);
            return element && element->m_nLevel == 1;
        }));
        EXPECT_EQ(CCharacteristic::GetInstance()->GetPageInfo().m_nUsePoint, 10);
        EXPECT_EQ(roadtest::GameBodies(road, 3109), (std::vector<umbtest::Bytes>{{1, 4}}));
        EXPECT_EQ(roadtest::GameBodies(road, 3110), (std::vector<umbtest::Bytes>{{1, 4}}));

        // The coin of monster 11 (the sample collection's first) counts one for it.
        CNetMsgCollection::GetInstance()->SendAddCollectionCountItem(300);
        ASSERT_TRUE(FramesUntil(host, [] {
            const MonsterCollectionInfo* info = CCollectionManager::GetInstance()->GetCollectionInfo(11);
            return info && info->m_nCount == 1;
        }));
        EXPECT_EQ(roadtest::GameBodies(road, 2867), (std::vector<umbtest::Bytes>{{44, 1, 0, 0}}));
    });
    ASSERT_TRUE(road.Walk());
}

} // namespace
