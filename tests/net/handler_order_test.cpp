/*
 * Binds the handlers to the game connection through AddNetMsgHandler, then compares the
 * connection's own list with one written out by hand, entry by entry. Handlers are matched by
 * address, so the test is about which object sits at which position and says nothing about the
 * message codes each one registers. It also checks the link in the other direction, from each
 * handler back to the connection.
 */
#include <gtest/gtest.h>

#include <vector>

#include "combat/NetMsgHitDecision.h"
#include "combat/NetMsgSkill.h"
#include "dungeon/NetMsgBossRaid.h"
#include "dungeon/NetMsgDestroyedDungeon.h"
#include "dungeon/NetMsgDevilDungeon.h"
#include "dungeon/NetMsgDungeon.h"
#include "dungeon/NetMsgFieldBoss.h"
#include "dungeon/NetMsgGiantDungeon.h"
#include "dungeon/NetMsgInfiniteTower.h"
#include "dungeon/NetMsgLabyrinth.h"
#include "dungeon/NetMsgPunitiveForce.h"
#include "dungeon/NetMsgSpecialDungeon.h"
#include "dungeon/NetMsgTreasureMap.h"
#include "dungeon/NetMsgVirtualDungeon.h"
#include "event/NetMsgCampaignEvent.h"
#include "event/NetMsgChargeEvent.h"
#include "event/NetMsgCollaboration.h"
#include "event/NetMsgDailyMission.h"
#include "event/NetMsgEventBuff.h"
#include "event/NetMsgIntegrationEvent.h"
#include "event/NetMsgReward.h"
#include "growth/NetMsgCharacteristic.h"
#include "growth/NetMsgCollection.h"
#include "growth/NetMsgConstellation.h"
#include "growth/NetMsgRelics.h"
#include "growth/NetMsgServantPet.h"
#include "growth/NetMsgSpiritSummon.h"
#include "growth/NetMsgTransForm.h"
#include "guild/NetMsgGuild.h"
#include "itemuse/NetMsgItem.h"
#include "itemuse/NetMsgSynthesis.h"
#include "messages/NetGame.h"
#include "net/NetGameBase.h"
#include "net/NetMsgHandler.h"
#include "pvp/NetMsgAgitWar.h"
#include "pvp/NetMsgBattleField.h"
#include "pvp/NetMsgBattleMatch.h"
#include "pvp/NetMsgBibleWar.h"
#include "pvp/NetMsgFiveBattleMatch.h"
#include "pvp/NetMsgOneOnOneMatch.h"
#include "pvp/NetMsgSiege.h"
#include "pvp/NetMsgTier.h"
#include "quest/NetMsgQuest.h"
#include "shop/NetMsgAuction.h"
#include "shop/NetMsgCashShop.h"
#include "social/NetMsgFriend.h"
#include "social/NetMsgMail.h"
#include "social/NetMsgParty.h"
#include "social/NetMsgPartyDice.h"
#include "social/NetMsgPartyMatch.h"
#include "social/NetMsgRanking.h"
#include "system/NetMsgText.h"
#include "world/NetMsgMovePosition.h"
#include "world/NetMsgPhasing.h"
#include "world/NetMsgUserAddInfo.h"

// The game connection binds its handlers in one fixed order: CNetGame first, then the feature handlers,
// each feature registering its own. A code that two handlers bind goes to the later one, so the order is
// part of what the connection does.
TEST(NetDispatch, HandlersAreBoundInTheirFixedOrder) {
    // Position in this list is the rule under test, so a handler added, removed or moved in
    // AddNetMsgHandler needs the same edit here. For example, if Party and PartyDice (indexes 3
    // and 4) traded places in the binding, the sizes would still agree and just those two indexes
    // would fail. The first entry is a global object, while the others come from their class's
    // GetInstance.
    const std::vector<CNetMsgHandler*> expected = {
        &g_NetGame,
        CNetMsgHitDecision::GetInstance(),
        CNetMsgQuest::GetInstance(),
        CNetMsgParty::GetInstance(),
        CNetMsgPartyDice::GetInstance(),
        CNetMsgSynthesis::GetInstance(),
        CNetMsgGuild::GetInstance(),
        CNetMsgBattleMatch::GetInstance(),
        CNetMsgRelics::GetInstance(),
        CNetMsgReward::GetInstance(),
        CNetMsgDungeon::GetInstance(),
        CNetMsgSpiritSummon::GetInstance(),
        CNetMsgInfiniteTower::GetInstance(),
        CNetMsgBossRaid::GetInstance(),
        CNetMsgPartyMatch::GetInstance(),
        CNetMsgBattleField::GetInstance(),
        CNetMsgCashShop::GetInstance(),
        CNetMsgRanking::GetInstance(),
        CNetMsgText::GetInstance(),
        CNetMsgEventBuff::GetInstance(),
        CNetMsgUserAddInfo::GetInstance(),
        CNetMsgDestroyedDungeon::GetInstance(),
        CNetMsgGiantDungeon::GetInstance(),
        CNetMsgOneOnOneMatch::GetInstance(),
        CNetMsgCollection::GetInstance(),
        CNetMsgChargeEvent::GetInstance(),
        CNetMsgSiege::GetInstance(),
        CNetMsgFieldBoss::GetInstance(),
        CNetMsgTreasureMap::GetInstance(),
        CNetMsgFriend::GetInstance(),
        CNetMsgAuction::GetInstance(),
        CNetMsgServantPet::GetInstance(),
        CNetMsgAgitWar::GetInstance(),
        CNetMsgCollaboration::GetInstance(),
        CNetMsgDevilDungeon::GetInstance(),
        CNetMsgIntegrationEvent::GetInstance(),
        CNetMsgSkill::GetInstance(),
        CNetMsgTier::GetInstance(),
        CNetMsgPhasing::GetInstance(),
        CNetMsgMail::GetInstance(),
        CNetMsgMovePosition::GetInstance(),
        CNetMsgConstellation::GetInstance(),
        CNetMsgCharacteristic::GetInstance(),
        CNetMsgPunitiveForce::GetInstance(),
        CNetMsgSpecialDungeon::GetInstance(),
        CNetMsgVirtualDungeon::GetInstance(),
        CNetMsgDailyMission::GetInstance(),
        CNetMsgItem::GetInstance(),
        CNetMsgLabyrinth::GetInstance(),
        CNetMsgTransForm::GetInstance(),
        CNetMsgBibleWar::GetInstance(),
        CNetMsgCampaignEvent::GetInstance(),
        CNetMsgFiveBattleMatch::GetInstance(),
    };
    // The test neither empties this object's handler list beforehand nor undoes the binding
    // afterwards. The size check below therefore counts whatever the list holds once
    // AddNetMsgHandler returns.
    CNetGameBase* game = CNetGameBase::GetInstance();
    AddNetMsgHandler(game);
    const std::vector<CNetMsgHandler*>& bound = game->GetNetMsgHandlers();
    // This has to be an ASSERT, which ends the test on failure: the loop runs to expected.size()
    // and would read past the end of a shorter bound list. It also catches extra handlers at the
    // tail, which the loop would never reach.
    ASSERT_EQ(bound.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        // Adds the index to any failure message in this pass. The checks below are EXPECTs, so the
        // loop carries on and one run reports every position that differs.
        SCOPED_TRACE(i);
        // Compares addresses as CNetMsgHandler pointers, so an equal but separate object would not
        // pass. A failure prints only that the condition was false, which leaves the traced index
        // to tell which entry is wrong.
        EXPECT_TRUE(bound[i] == expected[i]);
        // Being in the list does not by itself show that the handler knows its connection, so the
        // back pointer is checked separately.
        EXPECT_EQ(bound[i]->GetNetManager(), game);
    }
}
