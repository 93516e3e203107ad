/*
 * Runs the static AudioEngine on a stepped clock against placeholder files in a temporary
 * directory. Time passes only through frame(), which moves the clock and hands the same step to
 * AudioEngine::update, so a test decides in which frame a sound reaches its end. The tests follow
 * the ids from play2d through pause, stop and finishing, and compare the text log and the
 * structured record the engine keeps of its calls. The engine, the clock mode and the file root
 * are shared by the whole process, so the fixture sets them up and takes them down around each
 * test.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/clock.h"
#include "platform/files/file_utils.h"
#include "platform/media/audio_engine.h"
#include "support/TempDir.h"

using plat::core::Clock;
using plat::media::AudioEngine;

class AudioEngineTest : public testing::Test {
protected:
    // The resource root has to point at the temporary directory before the first play2d, which
    // refuses a path it cannot find. The content is plain text because the tests need only a file
    // that exists.
    void SetUp() override {
        plat::files::FileUtils::getInstance()->setResourceRoot(m_dir.path());
        m_dir.write("sound/click.mp3", "not really audio");
        Clock::useStepped();
    }
    // Anything left in these process-wide objects would reach the next test, for example a sound
    // still holding a place under the instance limit.
    void TearDown() override {
        AudioEngine::end();
        Clock::useReal();
        plat::files::FileUtils::destroyInstance();
    }
    // One host frame: the clock moves and the audio engine sees the frame time.
    void frame(double seconds) {
        // The step is read back from the clock, so the engine gets what the clock really moved,
        // after any rounding in it.
        double before = Clock::steadySeconds();
        Clock::advance(seconds);
        AudioEngine::update(static_cast<float>(Clock::steadySeconds() - before));
    }
    umbtest::TempDir m_dir;
};

TEST_F(AudioEngineTest, RefusesBeyondTheInstanceLimitAndUnknownFiles) {
    EXPECT_EQ(AudioEngine::getMaxInstances(), 12);
    std::vector<int> ids;
    for (int i = 0; i < 12; ++i) ids.push_back(AudioEngine::play2d("sound/click.mp3"));
    EXPECT_EQ(std::count(ids.begin(), ids.end(), AudioEngine::INVALID_AUDIO_ID), 0);
    EXPECT_EQ(AudioEngine::play2d("sound/click.mp3"), AudioEngine::INVALID_AUDIO_ID);
    AudioEngine::pause(ids[0]); // paused sounds still hold their place
    EXPECT_EQ(AudioEngine::play2d("sound/click.mp3"), AudioEngine::INVALID_AUDIO_ID);
    // A stop frees the place at once, with no frame in between: the next play2d succeeds although
    // eleven others still play. Its volume of 1.5 is brought down to 1.0.
    AudioEngine::stop(ids[0]);
    int again = AudioEngine::play2d("sound/click.mp3", true, 1.5f);
    EXPECT_NE(again, AudioEngine::INVALID_AUDIO_ID);
    EXPECT_EQ(AudioEngine::getVolume(again), 1.0f);
    EXPECT_TRUE(AudioEngine::isLoop(again));

    // The lower limit is tried from an empty engine, so exactly two sounds fit under it.
    AudioEngine::stopAll();
    ASSERT_TRUE(AudioEngine::setMaxInstances(2));
    // A refused limit leaves the one before in force: the next two sounds are accepted and the
    // third is not.
    EXPECT_FALSE(AudioEngine::setMaxInstances(0));
    EXPECT_NE(AudioEngine::play2d("sound/click.mp3"), AudioEngine::INVALID_AUDIO_ID);
    EXPECT_NE(AudioEngine::play2d("sound/click.mp3"), AudioEngine::INVALID_AUDIO_ID);
    EXPECT_EQ(AudioEngine::play2d("sound/click.mp3"), AudioEngine::INVALID_AUDIO_ID);
    AudioEngine::stopAll();

    EXPECT_EQ(AudioEngine::play2d("sound/missing.mp3"), AudioEngine::INVALID_AUDIO_ID);
    EXPECT_EQ(AudioEngine::play2d(""), AudioEngine::INVALID_AUDIO_ID);
    std::vector<std::string> log = AudioEngine::callLog();
    // The log line is compared whole, so the wording, the 0 or 1 for the loop, the two decimals of
    // the volume and the -1 of a refusal are all fixed by this test.
    EXPECT_NE(std::find(log.begin(), log.end(), "play2d sound/missing.mp3 loop=0 volume=1.00 -> -1 (no such file)"),
              log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "play2d sound/click.mp3 loop=0 volume=1.00 -> -1 (too many sounds)"),
              log.end());
}

TEST_F(AudioEngineTest, FinishCallbacksFireFromTheFrameLoopAfterTheDuration) {
    // Neither of these files is written to the directory, yet both play below: a duration set for
    // a path is enough for play2d to accept it.
    AudioEngine::setFileDuration("sound/long.mp3", 1.0f);
    AudioEngine::setFileDuration("sound/short.mp3", 0.5f);
    std::vector<std::pair<int, std::string>> finished;
    auto record = [&](int id, const std::string& path) { finished.emplace_back(id, path); };

    int longId = AudioEngine::play2d("sound/long.mp3");
    int shortId = AudioEngine::play2d("sound/short.mp3");
    int loopId = AudioEngine::play2d("sound/click.mp3", true); // the default second
    int pausedId = AudioEngine::play2d("sound/short.mp3");
    int stoppedId = AudioEngine::play2d("sound/short.mp3");
    int chainedId = AudioEngine::INVALID_AUDIO_ID;
    // The looping, paused and stopped sounds get the recorder too, so a callback that should not
    // come would show up in the list.
    for (int id : {longId, loopId, pausedId, stoppedId}) AudioEngine::setFinishCallback(id, record);
    // A callback may start the next sound.
    AudioEngine::setFinishCallback(shortId, [&](int id, const std::string& path) {
        record(id, path);
        chainedId = AudioEngine::play2d("sound/click.mp3");
    });
    AudioEngine::pause(pausedId);
    AudioEngine::stop(stoppedId); // a stopped sound never reports finishing

    // Steps of 0.25 are exact in binary, so two make 0.5 and four make 1.0 with no rounding at the
    // boundaries.
    frame(0.25);
    EXPECT_TRUE(finished.empty());
    EXPECT_FLOAT_EQ(AudioEngine::getCurrentTime(longId), 0.25f);
    frame(0.25);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0], std::make_pair(shortId, std::string("sound/short.mp3")));
    EXPECT_NE(chainedId, AudioEngine::INVALID_AUDIO_ID);
    // A finished sound has no state of its own; its id reads as ERROR from then on.
    EXPECT_EQ(AudioEngine::getState(shortId), AudioEngine::AudioState::ERROR);

    frame(0.25);
    frame(0.25);
    ASSERT_EQ(finished.size(), 2u);
    EXPECT_EQ(finished[1].first, longId);
    EXPECT_EQ(AudioEngine::getState(loopId), AudioEngine::AudioState::PLAYING);
    EXPECT_EQ(AudioEngine::getState(pausedId), AudioEngine::AudioState::PAUSED);
    EXPECT_FLOAT_EQ(AudioEngine::getCurrentTime(pausedId), 0.f);

    // Eight frames bring the total to 3 s. The chained sound began at 0.5 s and lasts the default
    // second, so it ends at 1.5 s, inside this loop.
    for (int i = 0; i < 8; ++i) frame(0.25);
    EXPECT_EQ(finished.size(), 2u) << "the paused and the looping sounds never finish";
    EXPECT_EQ(AudioEngine::getState(chainedId), AudioEngine::AudioState::ERROR) << "finished without a callback";
    AudioEngine::resume(pausedId);
    // The sound was paused at 0, so it needs its full 0.5 s after the resume, which this one frame
    // covers.
    frame(0.5);
    EXPECT_EQ(finished.back().first, pausedId);
    EXPECT_EQ(AudioEngine::getState(loopId), AudioEngine::AudioState::PLAYING);
}

TEST_F(AudioEngineTest, EverySoundAskedForIsRecordedWithItsIdOrItsRefusal) {
    m_dir.write("sound/hit.ogg", "not really audio");
    ASSERT_TRUE(AudioEngine::setMaxInstances(2));
    const int click = AudioEngine::play2d("sound/click.mp3", false, 0.5f);
    const int hit = AudioEngine::play2d("sound/hit.ogg", true, 2.0f);
    AudioEngine::play2d("sound/click.mp3"); // a third at once: refused
    AudioEngine::play2d("sound/none.mp3");
    using P = AudioEngine::Played;
    // The record follows call order and holds the volume as applied, 1.0 where 2.0 was asked for.
    // Refused calls stay in it under the invalid id.
    EXPECT_EQ(AudioEngine::played(), (std::vector<P>{{click, "sound/click.mp3", false, 0.5f},
                                                     {hit, "sound/hit.ogg", true, 1.0f},
                                                     {AudioEngine::INVALID_AUDIO_ID, "sound/click.mp3", false, 1.0f},
                                                     {AudioEngine::INVALID_AUDIO_ID, "sound/none.mp3", false, 1.0f}}));
    // The record outlives the sounds; clearing the log clears it.
    AudioEngine::stopAll();
    frame(2);
    EXPECT_EQ(AudioEngine::played().size(), 4u);
    AudioEngine::clearCallLog();
    EXPECT_TRUE(AudioEngine::played().empty());
}
