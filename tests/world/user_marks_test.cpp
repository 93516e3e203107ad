// A player's marks around its name: the guild label and the guild's mark from the interface's guild-mark
// pack, the tier icon beside the name, the hidden "WANTED" label; and the guild rename that reaches
// every player of the guild nearby.
#include <gtest/gtest.h>

#include <memory>

#include "core/Ar.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "messages/NetGame.h"
#include "net/NetGameBase.h"
#include "platform/host/host.h"
#include "platform/scene/sprite.h"
#include "resource/SprPack.h"
#include "support/RoadPackets.h"
#include "support/SpriteFixtures.h"
#include "support/TempDir.h"
#include "support/WindowStage.h"
#include "support/WorldRecords.h"
#include "ui/Label.h"
#include "world/IdMgr.h"
#include "world/User2D.h"

using namespace umbtest;

namespace {

// A launched host with the window files (their fonts make the labels), and the guild-mark pack.
class UserMarksTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_host.launch(nullptr, {m_dir.path(), "", ""}));
        m_stage = std::make_unique<WindowStage>(m_host, m_dir.path());
        SetResourcePath(m_dir.path().c_str());
        // Three marks; the second is drawn mirrored.
        SprPackSpec pack = GridSprPack(3, 1, 64);
        pack.frames[1].flags = 8;
        m_dir.write(PrefixPath::gui + "/ui_guild_mark.bin", BuildSprPack(pack));
    }
    void TearDown() override { CSprPack::ReleaseAllSprPackWithoutExcludeVector({}); }

    TempDir m_dir;
    plat::host::Host m_host;
    std::unique_ptr<WindowStage> m_stage;
};

TEST_F(UserMarksTest, GuildLabelCarriesTheMarkThePackHas) {
    struct Case {
        const char* name;
        std::string guild;
        int mark;
        bool label;
        bool markShown;
        bool flipped;
    };
    const Case cases[] = {
        {"a mark of the pack", "Owls", 0, true, true, false},
        {"a mirrored mark", "Owls", 1, true, true, true},
        {"no mark (-1)", "Owls", -1, true, false, false},
        {"a mark beyond the pack", "Owls", 3, true, false, false},
        {"no guild", "", 0, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CUser2D user;
        user.SetUserGuildName(c.guild);
        user.SetUserGuildMark(c.mark);
        user.UpdateGuildMark();
        ASSERT_EQ(user.GetGuildLabel() != nullptr, c.label);
        if (!c.label) continue;
        EXPECT_EQ(user.GetGuildLabel()->getString(), c.guild);
        EXPECT_EQ(user.GetGuildLabel()->getTag(), 42);
        EXPECT_FLOAT_EQ(user.GetGuildLabel()->getPosition().y, static_cast<float>(user.GetGuildLabelHeight()));
        ASSERT_EQ(user.GetGuildMark() != nullptr, c.markShown);
        if (!c.markShown) continue;
        EXPECT_EQ(user.GetGuildMark()->getParent(), user.GetGuildLabel());
        EXPECT_FLOAT_EQ(user.GetGuildMark()->getScale(), 0.25f);
        EXPECT_EQ(user.GetGuildMark()->isFlippedX(), c.flipped);
        // Rebuilt, the old mark goes and one mark stays; without a name the label goes too.
        user.UpdateGuildMark();
        EXPECT_EQ(user.GetGuildLabel()->getChildrenCount(), 1);
        user.SetUserGuildName("");
        user.UpdateGuildMark();
        EXPECT_EQ(user.GetGuildLabel(), nullptr);
        EXPECT_EQ(user.GetGuildMark(), nullptr);
    }
}

// A battle-match character (a mover, not a player) shows the guild mark its record names beside its
// guild label, as a player does.
TEST_F(UserMarksTest, ABattleMatchCharacterShowsItsRecordsGuildMark) {
    struct Case {
        int mark;
        bool shown, flipped;
    };
    for (const Case& c : {Case{1, true, true}, Case{0, true, false}, Case{-1, false, false}, Case{3, false, false}}) {
        SCOPED_TRACE(c.mark);
        MoverAroundRecord match;
        match.index = 10, match.contentType = 11, match.guildName = "Wolves", match.guildMark = c.mark;
        match.characterKey = "rival";
        const Bytes bytes = MoverAroundBody(match);
        CAr ar(const_cast<uint8_t*>(bytes.data()), static_cast<unsigned>(bytes.size()), 1);
        ar.GetByte(); // the class type
        CMover2D mover;
        mover.SerializeAround(ar);
        ASSERT_NE(mover.GetGuildLabel(), nullptr);
        ASSERT_EQ(mover.GetGuildMark() != nullptr, c.shown);
        if (!c.shown) continue;
        plat::scene::Sprite* mark = mover.GetGuildMark();
        EXPECT_EQ(mark->getParent(), mover.GetGuildLabel());
        EXPECT_EQ(mark->getAnchorPoint(), plat::core::Vec2(1, 0));
        EXPECT_EQ(mark->getPosition(), plat::core::Vec2(-2, 0));
        EXPECT_FLOAT_EQ(mark->getScale(), 0.25f);
        EXPECT_EQ(mark->isFlippedX(), c.flipped);
        mover.ApplyInit();
        EXPECT_EQ(mover.GetGuildLabel()->getChildrenCount(), 1) << "the one mark, given its picture again";
    }
}

TEST_F(UserMarksTest, TierIconFileAndTheWantedLabel) {
    EXPECT_EQ(CUser2D::TierMarkFile(1, 2, 3), "icon/tier/sl_013.png");
    EXPECT_EQ(CUser2D::TierMarkFile(2, 0, 1), "icon/tier/va_001.png");
    EXPECT_EQ(CUser2D::TierMarkFile(1, 4, 0), "") << "no icon below level 1";
    CUser2D user;
    user.SetTierLevel(1, 0);
    user.UpdateTitle();
    EXPECT_EQ(user.GetTierMark(), nullptr);
    user.UpdateWantedLabel();
    ASSERT_NE(user.GetWantedLabel(), nullptr);
    EXPECT_FALSE(user.GetWantedLabel()->isVisible()) << "shown only by the label rules";
    EXPECT_EQ(user.GetWantedLabel()->getString(), "WANTED");
}

// 370 names a player of another guild: the name reaches that player and every player of the guild
// within 500 units of it, and no message box is shown for the player's own guild.
TEST_F(UserMarksTest, GuildRenameReachesTheNamedPlayer) {
    AddNetMsgHandler(CNetGameBase::GetInstance());
    CUser2D member;
    member.SetId(71);
    member.SetGuildId(9);
    member.SetUserGuildName("Owls");
    member.AddToGlobalId();
    Bytes body = Body().b(true).u64(9).str("Hawks");
    CAr ar(body.data(), static_cast<unsigned>(body.size()), 1);
    CNetGameBase::GetHandler(370).Call(ar, &member);
    EXPECT_EQ(member.GetUserGuildName(), "Hawks");
    ASSERT_NE(member.GetGuildLabel(), nullptr);
    EXPECT_EQ(member.GetGuildLabel()->getString(), "Hawks");
    // A refusal or a missing target changes no name.
    Bytes refused = Body().b(false);
    CAr no(refused.data(), static_cast<unsigned>(refused.size()), 1);
    CNetGameBase::GetHandler(370).Call(no, &member);
    Bytes other = Body().b(true).u64(9).str("Eagles");
    CAr none(other.data(), static_cast<unsigned>(other.size()), 1);
    CNetGameBase::GetHandler(370).Call(none, nullptr);
    EXPECT_EQ(member.GetUserGuildName(), "Hawks");
    member.RemoveGlobalId();
}

} // namespace
