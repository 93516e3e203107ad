/*
 * Checks a keyframe track that drives a scene node and fires events. GetXformData samples the keys
 * at a frame time; UpdateObjByXformData puts such a sample on the target node and also fires the
 * sounds, player commands and screen shakes of keys passed since a previous frame named by the
 * caller. Tests pass both times by hand, so no clock is involved. Results are read from the node,
 * the audio engine's call log and a few singletons, which the fixture resets because the whole
 * process shares them.
 */
#include "render/EventKeyList.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "core/ResourcePath.h"
#include "platform/core/ref.h"
#include "platform/media/audio_engine.h"
#include "platform/scene/node.h"
#include "render/EarthQuake.h"
#include "shell/ClientOption.h"
#include "shell/SoundPlayer.h"
#include "support/TempDir.h"
#include "world/Mover2D.h"
#include "world/PlayerBot.h"
#include "world/User2D.h"

using plat::media::AudioEngine;

namespace {

// The blend type given here covers position only and rules the stretch from this key to the next,
// so a last key's type has no stretch to act on.
std::unique_ptr<CEventKey> Key(int frame, CVector3 position, int positionBlend = EVENTSCENEKEY::BLEND_LINEAR) {
    auto key = std::make_unique<CEventKey>();
    key->nFrame = frame;
    key->vPos = position;
    key->anBlendType[EVENTSCENEKEY::VEC3DATA_POS] = positionBlend;
    // Scale 1 keeps the node at its normal size when a sample is applied.
    key->vScale = {1, 1, 1};
    return key;
}

std::unique_ptr<CEventKey> SoundKey(int frame, const std::string& sound) {
    auto key = Key(frame, {});
    key->strSoundName = sound;
    return key;
}

void ExpectVector(const CVector3& actual, const CVector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4);
    EXPECT_NEAR(actual.y, expected.y, 1e-4);
    EXPECT_NEAR(actual.z, expected.z, 1e-4);
}

class EventKeyListTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetResourcePath(m_dir.path().c_str());
        AudioEngine::end();
        m_node = plat::scene::Node::create();
        // The test's own reference keeps the node alive until TearDown, whatever the pool drains.
        m_node->retain();
    }
    void TearDown() override {
        m_node->release();
        plat::core::PoolManager::drain();
        // The active object can be a player that lived on a test's stack, so the shared pointer
        // must not outlast the test.
        CObj2D::ClearActiveObj();
        CPlayerBot::DestroyInstance();
        CEarthQuake::DestroyInstance();
        CClientOption::DestroyInstance();
        CSoundPlayer::GetInstance()->Reset();
        AudioEngine::end();
    }
    // The sounds the track played, in order.
    static std::vector<std::string> Played() {
        std::vector<std::string> sounds;
        for (const std::string& line : AudioEngine::callLog()) {
            // Takes the name after "sound/" (6 characters) up to the next space: a line "play2d
            // x/sound/a.mp3 0" gives "a.mp3". With no space the count is huge and substr stops at
            // the end of the line. Lines that don't start with play2d are skipped.
            const size_t at = line.find("sound/");
            if (line.rfind("play2d", 0) == 0 && at != std::string::npos)
                sounds.push_back(line.substr(at + 6, line.find(' ', at) - at - 6));
        }
        return sounds;
    }

    umbtest::TempDir m_dir;
    plat::scene::Node* m_node = nullptr;
};

TEST_F(EventKeyListTest, OneKeyIsHeldBeforeItAndDuringItsFrameOnly) {
    CEventKeyList track("camera");
    auto key = Key(10, {1, 2, 3});
    key->vRot = {10, 20, 30};
    key->vScale = {2, 3, 4};
    // 0x1C8 is 456; its low byte is 0xC8, or 200.
    key->nOpacity = 0x1C8; // the low byte is applied
    key->strSoundName = "key.mp3";
    // The frame argument is 0 while the key itself says 10; the samples below follow the key's own
    // frame.
    track.AddEventKey(0, std::move(key));
    track.SetTargetNode(m_node);

    CEventKey sample;
    ASSERT_TRUE(track.GetXformData(sample, 5.0f));
    ExpectVector(sample.vPos, {1, 2, 3});
    EXPECT_EQ(sample.pSourceKey, nullptr);
    track.UpdateObjByXformData(nullptr, 5.0f, -1);
    EXPECT_EQ(m_node->getPosition3D(), plat::scene::Vec3(1, 2, 3));
    EXPECT_EQ(m_node->getRotation3D(), plat::scene::Vec3(10, 20, 30));
    EXPECT_EQ(m_node->getScaleZ(), 4.0f);
    EXPECT_EQ(m_node->getOpacity(), 0xC8);
    EXPECT_TRUE(Played().empty()) << "before the key: no source, no events";

    for (float t : {10.0f, 10.5f}) {
        ASSERT_TRUE(track.GetXformData(sample, t)) << t;
        EXPECT_EQ(sample.pSourceKey, track.GetKey(0));
    }
    // The last argument is the frame already handled. Going from 5 to 10 passes the key, while
    // 10.5 after 10 passes no new frame, so the sound plays once.
    track.UpdateObjByXformData(nullptr, 10.0f, 5);
    track.UpdateObjByXformData(nullptr, 10.5f, 10);
    EXPECT_EQ(Played(), std::vector<std::string>{"key.mp3"});

    EXPECT_FALSE(track.GetXformData(sample, 11.0f));
    // 77 is a marker that no key holds, so any write to the node would show.
    m_node->setPositionX(77);
    track.UpdateObjByXformData(nullptr, 11.0f, 10);
    EXPECT_EQ(m_node->getPositionX(), 77) << "nothing sampled: the node keeps its state";

    CEventKeyList empty("empty");
    empty.SetTargetNode(m_node);
    EXPECT_FALSE(empty.GetXformData(sample, 0.0f));
    empty.UpdateObjByXformData(nullptr, 3.0f, -1);
    EXPECT_EQ(m_node->getPositionX(), 77);
    // A time below zero gives nothing, although 5.0, also before the key, gave the held value.
    EXPECT_FALSE(track.GetXformData(sample, -0.5f));
}

TEST_F(EventKeyListTest, BlendTypesBetweenTwoKeys) {
    const CVector3 from{2, 2, 2}, to{12, 22, 42};
    const float half = 0.5f;
    struct Case {
        int blend{};
        CVector3 position;
        float fov{};
    };
    // Halfway gives {7, 12, 22}. The eased cases bend the share first: 0.5^1.5 is about 0.354, so
    // x is about 5.54, and 0.5^(1/1.5) is about 0.63, so x is about 8.30. The unknown type 99
    // falls back to the straight line.
    auto along = [&](float share) {
        return CVector3{from.x + (to.x - from.x) * share, from.y + (to.y - from.y) * share,
                        from.z + (to.z - from.z) * share};
    };
    const Case cases[] = {
        {EVENTSCENEKEY::BLEND_LINEAR, along(half), 60},
        {EVENTSCENEKEY::BLEND_EASE_POWER, along(std::pow(half, 1.5f)), 60},
        {EVENTSCENEKEY::BLEND_EASE_ROOT, along(std::pow(half, 1.0f / 1.5f)), 60},
        {EVENTSCENEKEY::BLEND_NONE, {0, 0, 0}, 60}, // not computed: the fresh key's zeros
        {EVENTSCENEKEY::BLEND_HOLD, from, 30},      // held, and the field of view with it
        {99, along(half), 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.blend);
        CEventKeyList track("t");
        auto first = Key(0, from, c.blend);
        first->fCameraFov = 30;
        first->nOpacity = 255;
        auto second = Key(10, to);
        second->fCameraFov = 90;
        second->nOpacity = 55;
        track.AddEventKey(0, std::move(first));
        track.AddEventKey(10, std::move(second));
        CEventKey sample;
        ASSERT_TRUE(track.GetXformData(sample, 5.0f));
        ExpectVector(sample.vPos, c.position);
        EXPECT_FLOAT_EQ(sample.fCameraFov, c.fov);
        // 255 + (55 - 255) * 0.5 = 155 for all six types: unlike the field of view, opacity is not
        // held with the position.
        EXPECT_EQ(sample.nOpacity, 155);
        EXPECT_EQ(sample.nFrame, 5);
        // Between keys the source is the earlier key; it is null only when the time lies before
        // the first one.
        EXPECT_EQ(sample.pSourceKey, track.GetKey(0));
    }
}

TEST_F(EventKeyListTest, BezierRunsThroughItsKeysControlPoints) {
    const CVector3 p[4] = {{0, 0, 0}, {10, 30, 0}, {20, -30, 6}, {30, 0, 12}};
    CEventKeyList track("t");
    // Three Bezier keys and a plain one form a single run, with the four positions as control
    // points of one cubic. The last key has to be of another type to close the run.
    for (int i = 0; i < 4; ++i) track.AddEventKey(0, Key(i * 10, p[i], i < 3 ? EVENTSCENEKEY::BLEND_BEZIER : 0));
    // Works out the expected point from the four cubic weights, where u is the share of the whole
    // run and not of one stretch: time 15 of 30 is 0.5 and gives {15, 0, 3.75}.
    auto cubic = [&](double u) {
        const double w[4] = {(1 - u) * (1 - u) * (1 - u), 3 * u * (1 - u) * (1 - u), 3 * u * u * (1 - u), u * u * u};
        CVector3 v;
        for (int i = 0; i < 4; ++i) {
            v.x += static_cast<float>(w[i] * p[i].x);
            v.y += static_cast<float>(w[i] * p[i].y);
            v.z += static_cast<float>(w[i] * p[i].z);
        }
        return v;
    };
    CEventKey sample;
    ASSERT_TRUE(track.GetXformData(sample, 15.0f));
    ExpectVector(sample.vPos, cubic(0.5));
    ASSERT_TRUE(track.GetXformData(sample, 3.0f));
    ExpectVector(sample.vPos, cubic(0.1));

    // On a key itself the curve counts only once the track knows its length.
    ASSERT_TRUE(track.GetXformData(sample, 10.0f));
    ExpectVector(sample.vPos, p[1]);
    // More than a check: this call makes the track work out its length, and the next sample
    // depends on it. The same time 10 gave p[1], {10, 30, 0}, and now gives the curve at 1/3,
    // about {10, 6.67, 1.78}.
    EXPECT_EQ(track.GetTotalEventFrame(), 30);
    ASSERT_TRUE(track.GetXformData(sample, 10.0f));
    ExpectVector(sample.vPos, cubic(1.0 / 3));
    ASSERT_TRUE(track.GetXformData(sample, 30.0f));
    ExpectVector(sample.vPos, p[3]);

    // A run whose ends share a frame has nowhere to go: the first key's value.
    CEventKeyList flat("flat");
    // The run goes from frame 0 to frame 0, and a share of a zero length can't be worked out. At
    // time 5 the result is 1, not the 7 halfway between the later keys.
    flat.AddEventKey(0, Key(0, {1, 1, 1}, EVENTSCENEKEY::BLEND_BEZIER));
    flat.AddEventKey(0, Key(0, {5, 5, 5}));
    flat.AddEventKey(0, Key(10, {9, 9, 9}));
    ASSERT_TRUE(flat.GetXformData(sample, 5.0f));
    ExpectVector(sample.vPos, {1, 1, 1});
}

TEST_F(EventKeyListTest, KeysFireOnceEachInFrameOrder) {
    CEventKeyList track("t");
    for (auto [frame, sound] : {std::pair{0, "zero.mp3"}, {12, "a.mp3"}, {15, "b.mp3"}, {25, "c.mp3"}})
        track.AddEventKey(frame, SoundKey(frame, sound));
    track.AddEventKey(15, SoundKey(15, "later_at_15.mp3")); // the first key of a frame is the one
    track.SetTargetNode(m_node);

    // A previous frame of -1 makes frame 0 count as newly passed; with 0 the first key would be
    // skipped.
    track.UpdateObjByXformData(nullptr, 0.0f, -1);
    EXPECT_EQ(Played(), std::vector<std::string>{"zero.mp3"});
    track.UpdateObjByXformData(nullptr, 0.5f, 0);
    // The range starts after the previous frame and includes the current one: 11 to 20 takes in 12
    // and 15. The second key at 15 stays silent.
    track.UpdateObjByXformData(nullptr, 20.0f, 10);
    EXPECT_EQ(Played(), (std::vector<std::string>{"zero.mp3", "a.mp3", "b.mp3"}));

    // A jump of the clock walks no frames past the last key and fires what was passed once.
    AudioEngine::clearCallLog();
    // 3.0e9 is above the largest int, 2147483647, so the time can't simply be turned into a frame
    // number. Only the key at 25 lies after 20.
    track.UpdateObjByXformData(nullptr, 3.0e9f, 20);
    // Here the previous frame is the largest int, where adding 1 would overflow; nothing is left
    // to fire.
    track.UpdateObjByXformData(nullptr, 3.0e38f, INT_MAX);
    EXPECT_EQ(Played(), std::vector<std::string>{"c.mp3"});
    AudioEngine::clearCallLog();
    // From the smallest int all keys lie ahead, so those that fired before fire again: the track
    // goes by the arguments and not by a memory of its own.
    track.UpdateObjByXformData(nullptr, 1.0e30f, INT_MIN);
    EXPECT_EQ(Played(), (std::vector<std::string>{"zero.mp3", "a.mp3", "b.mp3", "c.mp3"}));
    AudioEngine::clearCallLog();
    track.UpdateObjByXformData(nullptr, std::nanf(""), -1);
    EXPECT_TRUE(Played().empty()) << "a time that is not a number reaches no key";
}

TEST_F(EventKeyListTest, PlayerMoveTypesCommandTheActivePlayer) {
    CUser2D player;
    struct Case {
        int type;
        int stops;
        bool hunting;
    };
    // Run in order: each case starts from the state the previous one left.
    const Case cases[] = {{2, 0, false}, {4, 0, true}, {3, 0, true}, {1, 1, true}, {5, 1, false}, {0, 1, false}};
    // Type 4 switches auto hunting on, 5 switches it off and 1 sends one stop; 2, 3 and 0 change
    // nothing. The player and the bot outlive the loop, so stops stay at 1 once counted, and
    // hunting stays on from type 4 until type 5.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        CEventKeyList track("t");
        auto key = Key(0, {});
        key->ePCMoveType = static_cast<EVENTSCENEKEY::PCMoveType>(c.type);
        track.AddEventKey(0, std::move(key));
        track.SetTargetNode(m_node);
        player.ApplyActiveObj();
        track.UpdateObjByXformData(nullptr, 0.0f, -1);
        EXPECT_EQ(player.GetCommand()->GetStopCount(), c.stops);
        EXPECT_EQ(CPlayerBot::GetInstance()->IsAutoHunting(), c.hunting);
    }
    const CVector3& stop = player.GetCommand()->GetLastStopPosition();
    // A stop from the track carries -1 for x, z and direction rather than the player's real place.
    EXPECT_EQ(stop.x, -1.0f);
    EXPECT_EQ(stop.z, -1.0f);
    EXPECT_EQ(player.GetCommand()->GetLastStopDirection(), -1);

    CObj2D::ClearActiveObj();
    CEventKeyList::SetPCMoveType(EVENTSCENEKEY::PCMOVE_STOP, nullptr); // no player: nothing
    // With no active player the call is dropped, so the earlier player's count stays at 1.
    EXPECT_EQ(player.GetCommand()->GetStopCount(), 1);
}

TEST_F(EventKeyListTest, ShakeRecordsStartTheScreenShakeAndStayIndependentInCopies) {
    CEventKeyList track("t");
    auto key = Key(4, {});
    key->shake = stEventSceneCame();
    key->shake->fAmplitude = 13.7f;
    key->shake->fSpeed = 5.9f;
    key->shake->nType = 2;
    key->shake->fDuration = 0.5f;
    track.AddEventKey(4, std::move(key));
    track.SetTargetNode(m_node);
    track.UpdateObjByXformData(nullptr, 4.0f, 3);
    const CEarthQuake* quake = CEarthQuake::GetInstance();
    // Amplitude and speed are cut to whole numbers, 13.7 to 13 and 5.9 to 5, while the duration
    // keeps its fraction.
    EXPECT_EQ(quake->GetAmplitude(), 13.0f);
    EXPECT_EQ(quake->GetSpeed(), 5.0f);
    EXPECT_EQ(quake->GetType(), 2);
    EXPECT_FLOAT_EQ(quake->GetRemaining(), 0.5f);

    // With the screen-shake option off an unforced shake stops instead.
    CClientOption::GetInstance()->m_earthQuake = false;
    // Passing 3 as the previous frame again makes the key at 4 fire a second time, now with the
    // option off.
    track.UpdateObjByXformData(nullptr, 4.0f, 3);
    EXPECT_FALSE(quake->IsShaking());

    // Sampling copies the key: the copy's shake is its own.
    CEventKey sample;
    ASSERT_TRUE(track.GetXformData(sample, 4.0f));
    ASSERT_TRUE(sample.shake.has_value());
    sample.shake->fAmplitude = 99;
    // Releasing the sample must not reach the track's key, whose amplitude stays 13.7 after the
    // change to 99.
    sample.Release();
    EXPECT_FLOAT_EQ(track.GetKey(0)->shake->fAmplitude, 13.7f);

    // Built from a record: the moving fields and the shake, nothing else.
    EVENTSCENEKEY record;
    record.nFrame = 40;
    record.vRot = {1, 2, 3};
    record.nOpacity = 9;
    record.strSoundName = "s.mp3";
    record.ePCMoveType = EVENTSCENEKEY::PCMOVE_AUTOHUNT_ON;
    record.shake = stEventSceneCame();
    record.shake->fSpeed = 3;
    const CEventKey built(&record);
    // The frame 40 and the sound name are left behind, so whoever builds a key this way has to set
    // them.
    EXPECT_EQ(built.nFrame, 0);
    ExpectVector(built.vRot, {1, 2, 3});
    EXPECT_EQ(built.nOpacity, 9);
    EXPECT_EQ(built.strSoundName, "");
    EXPECT_EQ(built.anBlendType[0], 0);
    EXPECT_EQ(built.ePCMoveType, EVENTSCENEKEY::PCMOVE_AUTOHUNT_ON);
    record.shake->fSpeed = 4;
    // The record was changed to 4 after the key was built, so a key that merely pointed at the
    // record's shake would show 4.
    EXPECT_EQ(built.shake->fSpeed, 3);
}

// One key alone has no length: with a key at 5 the total is still 0. With two it is the last key's
// own frame, 20, and not the 0 passed to AddEventKey.
TEST_F(EventKeyListTest, TotalFrameIsTheLastKeysOnceThereAreTwo) {
    CEventKeyList track("t");
    EXPECT_EQ(track.GetTotalEventFrame(), 0);
    track.AddEventKey(0, Key(5, {}));
    EXPECT_EQ(track.GetTotalEventFrame(), 0);
    track.AddEventKey(0, Key(20, {}));
    EXPECT_EQ(track.GetTotalEventFrame(), 20);
    EXPECT_EQ(track.GetMaxFrame(), 20);
    track.ReleaseAniKeyList();
    EXPECT_EQ(track.GetKeyCount(), 0);
    // After the release no key may stay current, or the pointer would refer to a deleted key.
    EXPECT_EQ(track.GetCurrentKey(), nullptr);
}

} // namespace
