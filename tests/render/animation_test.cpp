#include "render/Animation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/Ar.h"
#include "platform/core/clock.h"
#include "resource/SprPack.h"

namespace {

struct SectionSpec {
    SectionSpec(int first, int count, int mode, int loopStart = 0, std::vector<int> actions = {})
        : first(first), count(count), mode(mode), loopStart(loopStart), actions(std::move(actions)) {}
    int first;
    int count;
    int mode;
    int loopStart;
    std::vector<int> actions; // offsets within the section
};

// A pack in memory: `frames` frames (frame i has earthquake byte i), the sections given, rate 16.
class Pack {
public:
    Pack(int frames, const std::vector<SectionSpec>& sections) : m_pack(new CSprPack) {
        m_pack->m_vFrames.resize(static_cast<size_t>(frames));
        for (int i = 0; i < frames; ++i)
            m_pack->m_vFrames[static_cast<size_t>(i)].m_byEarthquake = static_cast<uint8_t>(i);
        m_pack->SetSectionNum(static_cast<int>(sections.size()), 0);
        for (size_t s = 0; s < sections.size(); ++s) {
            SprSection& section = m_pack->m_pSections[s];
            section.wFirstFrame = static_cast<unsigned short>(sections[s].first);
            section.wFrameCount = static_cast<unsigned short>(sections[s].count);
            section.byPlayMode = static_cast<uint8_t>(sections[s].mode);
            section.byLoopStart = static_cast<uint8_t>(sections[s].loopStart);
            section.byActionCount = 0;
            for (int offset : sections[s].actions)
                if (section.byActionCount < SprSection::kMaxActions)
                    section.abyAction[section.byActionCount++] = static_cast<uint8_t>(offset);
        }
        m_pack->m_nFrameRate = 16;
    }
    ~Pack() { m_pack->release(); }
    Pack(const Pack&) = delete;
    Pack& operator=(const Pack&) = delete;
    CSprPack* get() const { return m_pack; }
    operator CSprPack*() const { return m_pack; }
    // The index of a returned frame, -1 for none.
    int IndexOf(const CSprite* frame) const { return frame ? static_cast<int>(frame - m_pack->GetAt(0)) : -1; }

private:
    CSprPack* m_pack;
};

class CountingAnimation : public CAnimation {
public:
    using CAnimation::CAnimation;
    void OnEndPlay() override { ++ends; }
    int ends = 0;
};

// Every animation test runs on the stepped clock, restored afterwards.
class AnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_wasStepped = plat::core::Clock::isStepped();
        plat::core::Clock::useStepped();
    }
    void TearDown() override {
        if (!m_wasStepped) plat::core::Clock::useReal();
    }
    bool m_wasStepped = false;
};

TEST_F(AnimationTest, LoopWrapsToTheRestartOffsetAndReportsActionPointsOfTheWrap) {
    struct Case {
        int loopStart;
        float position;
        int frame;
        int actionPoint;
    };
    // Step 16 x 0.05 = 0.8 from 29.5 passes the end (30) of the 10 frames from 20.
    const Case cases[] = {
        {0, 20.3f, 20, 0},  // wrapped past frame 20, the action point at offset 0
        {3, 23.3f, 23, -1}, // a restart past the first frame marks nothing as passed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loopStart);
        Pack pack(40, {{20, 10, 1, c.loopStart, {0, 5}}});
        CAnimation animation(29.5f, true, 0, false);
        const CSprite* frame = animation.Play(pack, 0.05f);
        EXPECT_NEAR(animation.GetFrame(), c.position, 1e-4);
        EXPECT_EQ(pack.IndexOf(frame), c.frame);
        EXPECT_EQ(animation.GetActionPoint(pack), c.actionPoint);
    }
}

TEST_F(AnimationTest, ALoopStepLandsInsideTheSectionOrIsHeldThere) {
    struct Case {
        const char* name;
        int mode;
        int packFrames;
        float from;
        float position;
        int frame; // -1: none
        int actionPoint;
    };
    // The 10 frames from 20, action points at offsets 0 and 5; a step of 16 x 0.05 = 0.8.
    const Case cases[] = {
        {"inside, passing the second point", 1, 40, 24.5f, 25.3f, 25, 1},
        {"inside, mode 3", 3, 40, 21.0f, 21.8f, 21, -1},
        {"from below the section", 1, 40, 5.0f, 20.0f, 20, 0},
        {"from past the section: round once, then held on the last", 1, 40, 50.0f, 29.9f, 29, -1},
        {"inside the section, past the pack's frames", 1, 25, 26.0f, 26.8f, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pack pack(c.packFrames, {{20, 10, c.mode, 0, {0, 5}}});
        CountingAnimation animation(c.from, true, 0, false);
        const CSprite* frame = animation.Play(pack, 0.05f);
        EXPECT_NEAR(animation.GetFrame(), c.position, 1e-4);
        EXPECT_EQ(pack.IndexOf(frame), c.frame);
        EXPECT_EQ(animation.GetActionPoint(pack), c.actionPoint);
        EXPECT_TRUE(animation.GetStatus());
        EXPECT_EQ(animation.ends, 0);
    }
}

TEST_F(AnimationTest, RepeatIntervalHoldsTheFirstFrameForItsApplicationTime) {
    Pack pack(40, {{20, 10, 1, 3, {}}});
    CAnimation animation(29.5f, true, 0, false);
    animation.SetRepeatInterval(2.0);
    // The wrap restarts on the section's first frame whatever the restart offset, and holds it
    // whatever elapsed times come in.
    EXPECT_EQ(pack.IndexOf(animation.Play(pack, 0.05f)), 20);
    for (float elapsed : {0.05f, 5.0f, 100.0f}) EXPECT_EQ(pack.IndexOf(animation.Play(pack, elapsed)), 20);
    plat::core::Clock::advance(1.0);
    EXPECT_EQ(pack.IndexOf(animation.Play(pack, 7.0f)), 20);
    plat::core::Clock::advance(1.0); // exactly 2 s: still held
    EXPECT_EQ(pack.IndexOf(animation.Play(pack, 7.0f)), 20);
    EXPECT_FLOAT_EQ(animation.GetFrame(), 20.0f);

    plat::core::Clock::advance(0.01);
    animation.Play(pack, 0.05f);
    EXPECT_NEAR(animation.GetFrame(), 20.8f, 1e-4);
    EXPECT_EQ(animation.GetDelay(), 0.0);
}

TEST_F(AnimationTest, OneShotModesStopAtTheirEndAndCallTheEndHandler) {
    // 10 frames from 0; the rate is 16 frames a second.
    {
        SCOPED_TRACE("mode 5");
        Pack pack(10, {{0, 10, 5}});
        CountingAnimation animation(0.0f, true, 0, false);
        EXPECT_TRUE(animation.IsEnd());
        EXPECT_EQ(pack.IndexOf(animation.Play(pack, 0.5f)), 8);
        EXPECT_EQ(pack.IndexOf(animation.Play(pack, 0.5f)), 9);
        EXPECT_FLOAT_EQ(animation.GetFrame(), 9.9f);
        EXPECT_FALSE(animation.GetStatus());
        EXPECT_FALSE(animation.IsEnd());
        EXPECT_TRUE(animation.GetBack());
        animation.Play(pack, 1.0f);
        EXPECT_EQ(animation.ends, 1);
        // Running again: the next update shows the first frame without a step.
        animation.SetStatus(true);
        EXPECT_EQ(pack.IndexOf(animation.Play(pack, 0.25f)), 0);
        EXPECT_FLOAT_EQ(animation.GetFrame(), 0.0f);
        EXPECT_EQ(animation.ends, 1);
    }
    {
        SCOPED_TRACE("mode 6");
        Pack pack(10, {{0, 10, 6}});
        CountingAnimation animation(0.0f, true, 0, false);
        animation.Play(pack, 1.0f);
        EXPECT_FLOAT_EQ(animation.GetFrame(), 9.9f);
        EXPECT_TRUE(animation.GetBack());
        EXPECT_EQ(animation.ends, 1);
        animation.SetStatus(true);
        EXPECT_EQ(pack.IndexOf(animation.Play(pack, 0.25f)), 5); // backwards now
        EXPECT_EQ(pack.IndexOf(animation.Play(pack, 1.0f)), 0);
        EXPECT_FALSE(animation.GetStatus());
        EXPECT_FALSE(animation.GetBack());
        EXPECT_EQ(animation.ends, 2);
    }
    {
        SCOPED_TRACE("mode 7");
        Pack pack(10, {{0, 10, 7}});
        CountingAnimation animation(0.0f, true, 0, false);
        EXPECT_EQ(pack.IndexOf(animation.Play(pack, 0.5f)), 8);
        EXPECT_EQ(pack.IndexOf(animation.Play(pack, 0.25f)), 8); // 12 reflected at 10
        EXPECT_TRUE(animation.GetBack());
        EXPECT_EQ(animation.ends, 0);
        EXPECT_EQ(pack.IndexOf(animation.Play(pack, 1.0f)), 0);
        EXPECT_FALSE(animation.GetStatus());
        EXPECT_FALSE(animation.GetBack());
        EXPECT_EQ(animation.ends, 1);
        animation.Play(pack, 1.0f);
        EXPECT_EQ(animation.ends, 1);
    }
}

TEST_F(AnimationTest, PingPongAndStillModesStayInsideTheSection) {
    // 10 frames from 20 inside a pack of 40.
    for (int mode : {2, 4}) {
        for (bool backward : {false, true}) {
            for (float elapsed : {0.3f, 2.0f, 50.0f}) {
                SCOPED_TRACE(testing::Message() << "mode " << mode << " back " << backward << " dt " << elapsed);
                Pack pack(40, {{20, 10, mode}});
                CAnimation animation(25.0f, true, 0, backward);
                const int frame = pack.IndexOf(animation.Play(pack, elapsed));
                EXPECT_GE(frame, 20);
                EXPECT_LT(frame, 30);
            }
        }
    }
    for (int mode : {0, 8, 255}) {
        SCOPED_TRACE(mode);
        Pack pack(40, {{20, 10, mode}});
        CAnimation animation(24.5f, true, 0, false);
        for (float elapsed : {0.0f, 0.5f, 1000.0f}) EXPECT_EQ(pack.IndexOf(animation.Play(pack, elapsed)), 24);
        animation.SetFrame(3.0f); // before the section: raised to its first frame
        EXPECT_EQ(pack.IndexOf(animation.Play(pack, 1.0f)), 20);
    }
}

TEST_F(AnimationTest, StepsForwardAndBackwardWrapInsideTheSectionWhateverTheMode) {
    Pack pack(40, {{20, 10, 0}});
    CAnimation animation(29.5f, false, 0, false);
    animation.SetDelay(100.0);                                         // a pause does not hold single steps
    EXPECT_EQ(pack.IndexOf(animation.ForwardFrame(pack, 0.05f)), 20);  // 30.3 - 10
    EXPECT_EQ(pack.IndexOf(animation.BackwardFrame(pack, 0.05f)), 29); // 19.5 + 10
    EXPECT_EQ(pack.IndexOf(animation.ForwardFrame(pack, 10.0f)), 29);  // past the section twice
    EXPECT_EQ(pack.IndexOf(animation.BackwardFrame(pack, 10.0f)), 20);
    EXPECT_FALSE(animation.GetStatus());
}

TEST_F(AnimationTest, SetSectionWithFrameChoosesTheSectionOrRefuses) {
    Pack pack(30, {{0, 10, 1}, {10, 10, 1}, {20, 10, 1}});
    struct Case {
        int section, frame;
        int wantSection, wantFrame; // -1 frame: no frame and nothing changed
    };
    const Case cases[] = {
        {1, 4, 1, 14},  {2, 0, 2, 20}, {1, -1, 0, 0}, // a negative frame: section 0 from its start
        {2, 15, 0, 0},                                // past the pack's last frame: section 0, frame 0
        {1, 15, 1, 25},                               // inside the pack though past the section: kept for Play to clamp
        {3, 0, 2, -1},                                // section == section count
        {-1, 0, 2, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.section << "," << c.frame);
        CAnimation animation(22.0f, true, 2, false);
        const int frame = pack.IndexOf(animation.SetSectionWithFrame(pack, c.section, c.frame));
        EXPECT_EQ(frame, c.wantFrame);
        EXPECT_EQ(animation.GetSection(), c.wantSection);
        EXPECT_FLOAT_EQ(animation.GetFrame(), c.wantFrame >= 0 ? static_cast<float>(c.wantFrame) : 22.0f);
    }
}

TEST_F(AnimationTest, ActionPointsCountOnceAfterTheyAreInvalidated) {
    Pack pack(20, {{10, 10, 1, 0, {2, 4}}});
    CAnimation animation;
    animation.SetSectionWithFrame(pack, 0, 5); // frame 15
    EXPECT_EQ(animation.GetActionPoint(pack), 0) << "set from outside: points up to the frame count";
    animation.InvalidateActionPoint();
    EXPECT_EQ(animation.GetActionPoint(pack), -1);
    animation.SetStatus(true);
    animation.Play(pack, 0.05f); // 15.8: nothing passed
    EXPECT_EQ(animation.GetActionPoint(pack), -1);
    animation.SetFrame(13.5f);
    animation.InvalidateActionPoint();
    animation.Play(pack, 0.05f); // 14.3 passes offset 4
    EXPECT_EQ(animation.GetActionPoint(pack), 1);
}

TEST_F(AnimationTest, NothingToShowGivesNoFrameAndChangesNothing) {
    Pack pack(20, {{0, 10, 1}, {10, 0, 1}});
    // A paused animation outside the pack: the position is not clamped while paused.
    CAnimation paused(55.0f, true, 0, false);
    paused.SetDelay(10.0);
    EXPECT_EQ(paused.Play(pack, 0.1f), nullptr);
    EXPECT_FLOAT_EQ(paused.GetFrame(), 55.0f);

    // A section of 0 frames, and a section the pack lacks.
    for (int section : {1, 5}) {
        SCOPED_TRACE(section);
        CAnimation animation(10.0f, true, section, false);
        EXPECT_EQ(animation.Play(pack, 0.5f), nullptr);
        EXPECT_EQ(animation.ForwardFrame(pack, 0.5f), nullptr);
        EXPECT_EQ(animation.BackwardFrame(pack, 0.5f), nullptr);
        EXPECT_EQ(animation.GetActionPoint(pack), -1);
        EXPECT_FLOAT_EQ(animation.GetFrame(), 10.0f);
        EXPECT_TRUE(animation.GetStatus());
    }
    // A time that is not a number moves nothing.
    CAnimation steady(5.0f, true, 0, false);
    EXPECT_EQ(pack.IndexOf(steady.Play(pack, std::nanf(""))), 5);
    EXPECT_EQ(pack.IndexOf(steady.ForwardFrame(pack, std::nanf(""))), 5);
    EXPECT_FLOAT_EQ(steady.GetFrame(), 5.0f);

    CAnimation empty;
    EXPECT_EQ(empty.SetSectionWithFrame(pack, 1, 0), nullptr);
    EXPECT_EQ(empty.Play(nullptr, 1.0f), nullptr);
    EXPECT_EQ(empty.GetActionPoint(nullptr), -1);
}

TEST_F(AnimationTest, SerializeCtrlCarriesTheFrameByteAndTheRunningFlag) {
    CAnimation animation(300.7f, true, 0, false);
    CAr out;
    animation.SerializeCtrl(out);
    animation.Serialize(out);
    int length = 0;
    const unsigned char* bytes = out.GetBuffer(&length);
    ASSERT_EQ(length, 3);
    EXPECT_EQ(bytes[0], 44);
    EXPECT_EQ(bytes[1], 1);
    EXPECT_EQ(bytes[2], 44);

    CAnimation read(7.0f, false, 0, false);
    read.InvalidateActionPoint();
    CAr in(const_cast<unsigned char*>(bytes), static_cast<unsigned>(length), 1);
    read.SerializeMover(in);
    EXPECT_FLOAT_EQ(read.GetFrame(), 44.0f);
    EXPECT_TRUE(read.GetStatus());
}

} // namespace
