/*
 * Checks how the client options are loaded, changed, saved and applied to sound, frame rate and
 * drawing. The options object reads the UserDefault store when GetInstance first creates it, so a
 * test that needs stored values writes them before that call, and one that wants to see what was
 * saved destroys the instance and gets it again. The options, the own character, the sound player
 * and the audio engine are shared by the whole process, which is why the fixture resets them after
 * each test.
 */
#include "shell/ClientOption.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files/file_utils.h"
#include "platform/media/audio_engine.h"
#include "platform/scene/director.h"
#include "platform/store/user_default.h"
#include "shell/SoundPlayer.h"
#include "support/TempDir.h"
#include "world/User2D.h"

namespace {

using plat::media::AudioEngine;
using plat::store::UserDefault;

class ClientOptionTest : public ::testing::Test {
protected:
    void SetUp() override { plat::files::FileUtils::getInstance()->setResourceRoot(m_dir.path()); }
    // The options go first, so the next test builds them from the store again. Tests make a local
    // CUser2D the own character, and that object is gone by the time this runs, so the active
    // object is cleared as well.
    void TearDown() override {
        CClientOption::DestroyInstance();
        CObj2D::ClearActiveObj();
        CSoundPlayer::GetInstance()->Reset();
        AudioEngine::end();
    }

    // Counts the audio engine calls whose log line starts with the prefix; rfind with position 0
    // matches at the very start of the line and nowhere else. The callers end the prefix with a
    // blank, so "pause " counts "pause 3" but would not count a longer call name such as
    // "pauseAll".
    static int CountCalls(const std::string& prefix) {
        int count = 0;
        for (const std::string& line : AudioEngine::callLog())
            if (line.rfind(prefix, 0) == 0) ++count;
        return count;
    }

    umbtest::TempDir m_dir;
};

// A stored value under each key reaches its member: a misspelt key would leave the default.
TEST_F(ClientOptionTest, EveryKeyIsReadIntoItsMember) {
    UserDefault* store = UserDefault::getInstance();
    // The pointer to member ties a key to the field it must fill, so one loop can check them all
    // and a new option needs just one more row.
    struct IntCase {
        const char* key;
        int value;
        int CClientOption::*member;
    };
    // A value equal to the default would pass even if the key were never read, so a row has to
    // differ from it: the quality is 1 where a fresh install has 2, the sleep time 300 where it
    // has 600. The search range must also be one of the accepted ones, since an unknown range is
    // turned into 0.
    const IntCase ints[] = {
        {"m_combatSearchRange", 10, &CClientOption::m_combatSearchRange},
        {"m_nGraphicquality", 1, &CClientOption::m_nGraphicquality},
        {"m_nVisibleEffect", 0, &CClientOption::m_nVisibleEffect},
        {"m_nEnvEffect", 1, &CClientOption::m_nEnvEffect},
        {"m_nVisibleShadow", 0, &CClientOption::m_nVisibleShadow},
        {"m_bVisibleDamage", 0, &CClientOption::m_bVisibleDamage},
        {"m_nSleepModTime", 300, &CClientOption::m_nSleepModTime},
        {"m_attackAlarm2", 2, &CClientOption::m_attackAlarm2},
        {"m_nOptionAlarm", 5, &CClientOption::m_nOptionAlarm},
        {"m_calcSameRaceCount", 7, &CClientOption::m_calcSameRaceCount},
        {"m_calcOtherRaceCount", 8, &CClientOption::m_calcOtherRaceCount},
    };
    struct BoolCase {
        const char* key;
        bool value;
        bool CClientOption::*member;
    };
    // The keys of the target filters lack the m_ that their members have, so a key can't be
    // derived from the member's name.
    const BoolCase bools[] = {
        {"m_bAttackBack", false, &CClientOption::m_bAttackBack},
        {"m_frame", true, &CClientOption::m_frame},
        {"m_hideMyTransForm", true, &CClientOption::m_hideMyTransForm},
        {"m_hideOtherTransForm", true, &CClientOption::m_hideOtherTransForm},
        {"m_bSleepMod", true, &CClientOption::m_bSleepMod},
        {"m_bVisibleTitle", false, &CClientOption::m_bVisibleTitle},
        {"m_bBlockInvite", false, &CClientOption::m_bBlockInvite},
        {"m_bShowTime12hour", false, &CClientOption::m_bShowTime12hour},
        {"m_blockSpecialDungeonInvite", true, &CClientOption::m_blockSpecialDungeonInvite},
        {"m_earthQuake", false, &CClientOption::m_earthQuake},
        {"m_bTargetTouch", false, &CClientOption::m_bTargetTouch},
        {"targetEnemyRaceAttackMe", true, &CClientOption::m_targetEnemyRaceAttackMe},
        {"targetNearEnermyRace", true, &CClientOption::m_targetNearEnermyRace},
        {"targetMonsterAttackMe", true, &CClientOption::m_targetMonsterAttackMe},
        {"targetFieldBoss", true, &CClientOption::m_targetFieldBoss},
        {"targetQuestMonster", true, &CClientOption::m_targetQuestMonster},
        {"targetPreemptiveStrikeMonster", true, &CClientOption::m_targetPreemptiveStrikeMonster},
        {"targetNearMonster", true, &CClientOption::m_targetNearMonster},
        {"m_bOptionAlarm", false, &CClientOption::m_bOptionAlarm},
        {"m_bVibration", false, &CClientOption::m_bVibration},
    };
    // All values have to be in the store before the GetInstance below, because the options are
    // loaded when the instance is created.
    for (const IntCase& c : ints) store->setIntegerForKey(c.key, c.value);
    for (const BoolCase& c : bools) store->setBoolForKey(c.key, c.value);
    store->setFloatForKey("m_fMusicVolume", 0.25f);
    store->setFloatForKey("m_fEffectVolume", 0.5f);

    CClientOption* options = CClientOption::GetInstance();
    for (const IntCase& c : ints) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(options->*c.member, c.value);
    }
    for (const BoolCase& c : bools) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(options->*c.member, c.value);
    }
    EXPECT_FLOAT_EQ(options->m_fMusicVolume, 0.25f);
    EXPECT_FLOAT_EQ(options->m_fEffectVolume, 0.5f);
    // The low frame rate was stored on: the engine runs at 20 frames a second.
    EXPECT_DOUBLE_EQ(plat::scene::Director::getInstance()->getAnimationInterval(), 0.05f);
}

TEST_F(ClientOptionTest, FreshInstallDefaults) {
    CClientOption* options = CClientOption::GetInstance();
    EXPECT_EQ(options->GetUInt64(), 0u);
    EXPECT_EQ(options->m_nGraphicquality, 2);
    EXPECT_EQ(options->m_nSleepModTime, 600);
    // As bits, -3 is every bit set except the one worth 2. The -1 of the notice alarms has every
    // bit set, so all types start switched on, while for the race count -1 stands for no limit.
    EXPECT_EQ(options->m_attackAlarm2, -3);
    EXPECT_EQ(options->m_nOptionAlarm, -1);
    EXPECT_EQ(options->m_calcSameRaceCount, -1);
    EXPECT_TRUE(options->m_bAttackBack);
    EXPECT_FALSE(options->m_frame);
    EXPECT_FLOAT_EQ(options->m_fMusicVolume, 1.0f);
    EXPECT_NEAR(plat::scene::Director::getInstance()->getAnimationInterval(), 1.0 / 30, 1e-6);
}

TEST_F(ClientOptionTest, OnlyTheKnownSearchRangesAreKept) {
    // The last three are unknown ranges: 7 and 16 lie just above accepted ones and -1 is below
    // them all. They must come back as 0 and not as the nearest accepted range.
    for (int stored : {0, 6, 10, 15, 7, -1, 16}) {
        SCOPED_TRACE(stored);
        UserDefault::getInstance()->setIntegerForKey("m_combatSearchRange", stored);
        const bool known = stored == 0 || stored == 6 || stored == 10 || stored == 15;
        EXPECT_EQ(CClientOption::GetInstance()->m_combatSearchRange, known ? stored : 0);
        // The next round stores another value, which is read only by a newly created instance.
        CClientOption::DestroyInstance();
    }
}

TEST_F(ClientOptionTest, GameNoticeAlarmBitsAndTheirBounds) {
    CClientOption* options = CClientOption::GetInstance();
    options->m_nOptionAlarm = 0;
    // 0 and 31 are the two ends of the 32-bit word; bit 31 is the sign bit of the int that holds
    // it.
    for (int type : {0, 5, 31}) {
        SCOPED_TRACE(type);
        options->SetGameNoticeAlarm(type);
        EXPECT_TRUE(options->IsGameNoticeAlarm(type));
        options->ClearGameNoticeAlarm(type);
        EXPECT_FALSE(options->IsGameNoticeAlarm(type));
    }
    // Types outside 0..31 neither change the bits nor read as set.
    options->m_nOptionAlarm = -1;
    // With every bit set, a stray clear would change the word and a stray read would give true. A
    // shift count taken modulo 32 would do just that: 32 would land on bit 0, 40 on bit 8, and -1
    // and -33 on bit 31.
    for (int type : {-1, -33, 32, 40, 1000}) {
        SCOPED_TRACE(type);
        options->ClearGameNoticeAlarm(type);
        options->SetGameNoticeAlarm(false, type);
        EXPECT_EQ(options->m_nOptionAlarm, -1);
        EXPECT_FALSE(options->IsGameNoticeAlarm(type));
    }
    // The master switch hides every type.
    options->m_bOptionAlarm = false;
    // The word is still -1, so the bit of type 3 is set and only the master switch can make this
    // false.
    EXPECT_FALSE(options->IsGameNoticeAlarm(3));
}

TEST_F(ClientOptionTest, AttackAlarmBits) {
    CClientOption* options = CClientOption::GetInstance();
    // Starting from 0 instead of the default makes the last check exact: after set and clear the
    // word must be 0 again, so neither call may touch another bit.
    options->m_attackAlarm2 = 0;
    options->SetOptionAlarm(OPTION_ATTACK_ALARM_MONSTER);
    EXPECT_TRUE(options->IsOptionAlarm(OPTION_ATTACK_ALARM_MONSTER));
    EXPECT_FALSE(options->IsOptionAlarm(OPTION_ATTACK_ALARM_PLAYER));
    options->ClearOptionAlarm(OPTION_ATTACK_ALARM_MONSTER);
    EXPECT_EQ(options->m_attackAlarm2, 0);
}

TEST_F(ClientOptionTest, GraphicQualityLevels) {
    struct Case {
        int level;
        bool lowFrame;
        bool lowQualityBit;
    };
    // The order matters. Level 0 comes first so that level 2 has to undo the low frame rate and
    // the low-quality bit, and level 1 comes last because the check after the loop expects it as
    // the last saved level.
    const Case cases[] = {{0, true, true}, {2, false, false}, {1, false, false}};
    CClientOption* options = CClientOption::GetInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        options->SetGraphicQualityOption(c.level, true);
        EXPECT_EQ(options->m_nGraphicquality, c.level);
        EXPECT_EQ(options->m_nVisibleEffect, c.level);
        EXPECT_EQ(options->m_nEnvEffect, c.level);
        EXPECT_EQ(options->m_nVisibleShadow, c.level);
        EXPECT_EQ(options->m_frame, c.lowFrame);
        EXPECT_EQ(options->IsOptionBit(OPTION_BIT_LOW_QUALITY), c.lowQualityBit);
        // The fallbacks here and below differ from the expected values, -9 for the level and the
        // opposite for the flag, so a key that was never saved fails the check.
        EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("m_nGraphicquality", -9), c.level);
        EXPECT_EQ(UserDefault::getInstance()->getBoolForKey("m_frame", !c.lowFrame), c.lowFrame);
        EXPECT_NEAR(plat::scene::Director::getInstance()->getAnimationInterval(), c.lowFrame ? 0.05 : 1.0 / 30, 1e-6);
    }
    // Any other level sets the four levels and leaves the frame rate and the bit alone; unsaved.
    options->SetGraphicQualityOption(0, false);
    options->SetGraphicQualityOption(5, false);
    EXPECT_TRUE(options->m_frame);
    EXPECT_TRUE(options->IsOptionBit(OPTION_BIT_LOW_QUALITY));
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("m_nGraphicquality", -9), 1);
}

TEST_F(ClientOptionTest, OptionWordBitsOutsideTheWordAreIgnored) {
    CClientOption* options = CClientOption::GetInstance();
    options->SetOptionBit(63, true);
    options->SetOptionBit(64, true);
    options->SetOptionBit(-1, true);
    // The exact value shows that nothing else was set: a bit number of 64 that wrapped round to 0
    // would add 1 to the word.
    EXPECT_EQ(options->GetUInt64(), uint64_t{1} << 63);
    EXPECT_FALSE(options->IsOptionBit(64));
    EXPECT_FALSE(options->IsOptionBit(-1));
}

TEST_F(ClientOptionTest, SoundSettingMutesAndUnmutesOnce) {
    AudioEngine::setFileDuration("music/03.field.mp3", 100.f);
    AudioEngine::setFileDuration("sound/snd_button.mp3", 100.f);
    CSoundPlayer* sound = CSoundPlayer::GetInstance();
    // One music track and one effect have to be playing, since the checks below look at what
    // muting does to each of them.
    sound->InitSoundFiles(false);
    sound->PlayMusic(3, 1.f, true);
    sound->Play(140, 1.f, false);
    CClientOption* options = CClientOption::GetInstance();

    // Volume 0 is what mutes. The work is done on the change from sounding to muted, so the second
    // call must not log another pause; the same holds for the resume below.
    options->m_fMusicVolume = 0;
    options->UpdateSoundSetting();
    options->UpdateSoundSetting(); // still 0: nothing more happens
    EXPECT_EQ(CountCalls("pause "), 1);
    EXPECT_TRUE(sound->IsMusicMute());
    EXPECT_TRUE(options->IsOptionBit(OPTION_BIT_MUSIC_MUTE));
    EXPECT_TRUE(UserDefault::getInstance()->getBoolForKey("mute", false));
    EXPECT_FLOAT_EQ(UserDefault::getInstance()->getFloatForKey("m_fMusicVolume", -1), 0.f);

    options->m_fMusicVolume = 0.5f;
    options->UpdateSoundSetting();
    options->UpdateSoundSetting();
    EXPECT_EQ(CountCalls("resume "), 1);
    EXPECT_FALSE(sound->IsMusicMute());
    EXPECT_FALSE(options->IsOptionBit(OPTION_BIT_MUSIC_MUTE));

    options->m_fEffectVolume = 0;
    options->UpdateSoundSetting();
    EXPECT_TRUE(sound->IsEffectMute());
    EXPECT_TRUE(options->IsOptionBit(OPTION_BIT_EFFECT_MUTE));
    EXPECT_EQ(sound->GetPlaying().size(), 1u); // muting lets playing effects end on their own
    options->m_fEffectVolume = 1;
    options->UpdateSoundSetting();
    EXPECT_FALSE(sound->IsEffectMute());
    EXPECT_TRUE(sound->GetPlaying().empty()); // unmuting stops what was left
    // The fallback is true, so this passes only if unmuting really stored false.
    EXPECT_FALSE(UserDefault::getInstance()->getBoolForKey("effectMute", true));
    // The music still has its audio id: stopping the leftover effects must not stop the track.
    EXPECT_GE(sound->GetMusicAudioId(), 0);
}

// The server keeps the option word: muted music is bit 9, the low-quality mode bit 12, muted effects
// bit 17, and the other bits the settings windows set stay as they were.
TEST_F(ClientOptionTest, OptionWordBitsOnTheWire) {
    CClientOption* options = CClientOption::GetInstance();
    // Bits 10, 21 and 63 stand for options this code path must not touch. The expected words use
    // plain bit numbers and not the OPTION_BIT constants, so changing the value of a constant
    // fails here.
    const uint64_t others = (uint64_t{1} << 10) | (uint64_t{1} << 21) | (uint64_t{1} << 63);
    options->SetUInt64(others);
    options->m_fMusicVolume = 0;
    options->UpdateSoundSetting();
    EXPECT_EQ(options->GetUInt64(), others | uint64_t{1} << 9);
    options->m_fEffectVolume = 0;
    options->UpdateSoundSetting();
    EXPECT_EQ(options->GetUInt64(), others | uint64_t{1} << 9 | uint64_t{1} << 17);
    options->SetGraphicQualityOption(0, false);
    EXPECT_EQ(options->GetUInt64(), others | uint64_t{1} << 9 | uint64_t{1} << 12 | uint64_t{1} << 17);
    // Undoing both mutes and then the low quality must clear exactly bits 9, 17 and 12 and bring
    // back the starting word.
    options->m_fMusicVolume = options->m_fEffectVolume = 1;
    options->UpdateSoundSetting();
    options->SetGraphicQualityOption(2, false);
    EXPECT_EQ(options->GetUInt64(), others);
}

TEST_F(ClientOptionTest, EffectsOnTheOwnCharacterByVisibilityLevel) {
    CUser2D me;
    me.ApplyActiveObj();
    CMover2D monster;
    CClientOption* options = CClientOption::GetInstance();
    struct Case {
        int level;
        bool ownHidden;
        bool otherHidden;
    };
    // Level 2 shows effects on anyone, level 1 only those on the own character, level 0 none. A
    // null object counts as someone else, so it follows the monster's column.
    for (const Case& c : {Case{2, false, false}, Case{1, false, true}, Case{0, true, true}}) {
        SCOPED_TRACE(c.level);
        options->m_nVisibleEffect = c.level;
        EXPECT_EQ(options->IsActiveUserEffectHide(&me), c.ownHidden);
        EXPECT_EQ(options->IsActiveUserEffectHide(&monster), c.otherHidden);
        EXPECT_EQ(options->IsActiveUserEffectHide(nullptr), c.otherHidden);
    }
}

TEST_F(ClientOptionTest, EffectsBetweenObjectsByVisibilityLevel) {
    CUser2D me;
    // A pet belongs to the own character when its master id equals this id: 100 matches myPet
    // below, while the 200 of strangePet matches neither player given an id here.
    me.SetId(100);
    CUser2D other;
    CUser2D hiddenOther;
    hiddenOther.SetSprVisible(false);
    CMover2D monster;
    CMover2D myPet;
    myPet.SetContentType(CONTENT_PET);
    myPet.SetMasterId(100);
    CMover2D strangePet;
    strangePet.SetContentType(CONTENT_PET);
    strangePet.SetMasterId(200);
    CCtrl2D thing;

    struct Case {
        const char* name;
        int level;
        const CObj2D* source;
        const CObj2D* target;
        bool hidden;
    };
    const Case cases[] = {
        {"nothing at all", 0, nullptr, nullptr, false},
        {"level 0 hides all", 0, &me, &me, true},
        {"invisible player", 2, &me, &hiddenOther, true},
        {"level 2 shows the rest", 2, &other, &other, false},
        {"on myself", 1, &other, &me, false},
        {"on a non-mover", 1, &other, &thing, false},
        {"on another player", 1, &me, &other, true},
        {"on my pet", 1, &monster, &myPet, false},
        {"on a stranger's pet", 1, &me, &strangePet, true},
        {"monster from nowhere", 1, nullptr, &monster, false},
        {"monster by me", 1, &me, &monster, false},
        {"monster by another player", 1, &other, &monster, true},
        {"monster by a monster", 1, &monster, &monster, false},
    };
    CClientOption* options = CClientOption::GetInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        me.ApplyActiveObj();
        options->m_nVisibleEffect = c.level;
        EXPECT_EQ(options->IsPlayerEffectHide(c.source, c.target), c.hidden);
    }
    // Without an own character every effect shows (short of level 0).
    CObj2D::ClearActiveObj();
    options->m_nVisibleEffect = 1;
    // The same pair at the same level is hidden in the table above, as "on another player", so
    // only the missing own character makes the difference.
    EXPECT_FALSE(options->IsPlayerEffectHide(&me, &other));
}

TEST_F(ClientOptionTest, TransformChoiceIsKeptPerCharacter) {
    CClientOption* options = CClientOption::GetInstance();
    options->m_nCurTransForm = 9;
    options->SaveTransForm(true); // no own character: nothing is stored
    // The store may hold other settings by now, so it is enough that no key contains the suffix of
    // the transform choice.
    EXPECT_TRUE(UserDefault::getInstance()->keys().empty() ||
                UserDefault::getInstance()->dump().find("_curtrans") == std::string::npos);

    CUser2D me;
    // The keys begin with the character number directly followed by the user id: 3 and
    // 12345678901234 give "312345678901234", then "_curtrans" or "_" and the slot index. The id
    // doesn't fit in 32 bits, so cutting it short would produce another key and fail the checks
    // below.
    me.SetCharacterNumber(3);
    me.SetUserId(12345678901234ULL);
    me.ApplyActiveObj();
    // Nothing is stored for this character yet, so loading must replace the 9 left in the member
    // with 0 instead of keeping it.
    options->GetTransForm();
    EXPECT_EQ(options->m_nCurTransForm, 0); // fresh install
    for (int slot : options->m_nTransFormSlot) EXPECT_EQ(slot, 0);

    options->m_nCurTransForm = 7;
    options->m_nTransFormSlot[0] = 11;
    options->m_nTransFormSlot[3] = 44;
    // With true only the current choice is written, which is why slot 0 has no key afterwards; the
    // call with false writes the slots.
    options->SaveTransForm(true);
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("312345678901234_curtrans", -1), 7);
    EXPECT_FALSE(UserDefault::getInstance()->hasKey("312345678901234_0"));
    options->SaveTransForm(false);
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("312345678901234_3", -1), 44);

    // The members are cleared so that the values checked next can only have come from the store.
    options->m_nCurTransForm = 0;
    options->m_nTransFormSlot[0] = options->m_nTransFormSlot[3] = 0;
    options->GetTransForm();
    EXPECT_EQ(options->m_nCurTransForm, 7);
    EXPECT_EQ(options->m_nTransFormSlot[0], 11);
    EXPECT_EQ(options->m_nTransFormSlot[3], 44);
}

TEST_F(ClientOptionTest, PerFrameDrawLimits) {
    CClientOption* options = CClientOption::GetInstance();
    // Asking is also counting: each call that gives true uses up one pet of the frame, so exactly
    // kMaxPetsPerFrame calls succeed and the next one fails.
    for (int i = 0; i < CClientOption::kMaxPetsPerFrame; ++i) EXPECT_TRUE(options->IsRenderPetCount()) << i;
    EXPECT_FALSE(options->IsRenderPetCount());

    // The two races have separate limits. With 2 for the other race the third request is refused,
    // while the own race keeps its default of -1.
    options->m_calcOtherRaceCount = 2;
    EXPECT_TRUE(options->IsRenderRaceCount(false));
    EXPECT_TRUE(options->IsRenderRaceCount(false));
    EXPECT_FALSE(options->IsRenderRaceCount(false));
    for (int i = 0; i < 50; ++i) EXPECT_TRUE(options->IsRenderRaceCount(true)); // -1: no limit, not counted
    EXPECT_EQ(options->m_nRenderSameRaceCount, 0);

    // Both counters were used up above, so a true from each shows that the reset covers pets and
    // races alike.
    options->ResetRenderCount();
    EXPECT_TRUE(options->IsRenderPetCount());
    EXPECT_TRUE(options->IsRenderRaceCount(false));
}

TEST_F(ClientOptionTest, TargetFiltersAreSavedUnderTheirKeys) {
    CClientOption* options = CClientOption::GetInstance();
    options->m_targetFieldBoss = true;
    options->m_targetNearMonster = true;
    options->SaveTargetOption();
    // Without this the checks would read the members set above and prove nothing about the store.
    CClientOption::DestroyInstance();
    options = CClientOption::GetInstance();
    EXPECT_TRUE(options->m_targetFieldBoss);
    EXPECT_TRUE(options->m_targetNearMonster);
    // This filter was never switched on, so a true here would mean that a value was saved or
    // loaded under the wrong key.
    EXPECT_FALSE(options->m_targetQuestMonster);
}

} // namespace
