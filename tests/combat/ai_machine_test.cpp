// The AI message machine: dispatch, the state stack and the stopped machine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/AICommon.h"
#include "core/TimerMS.h"
#include "platform/core/clock.h"
#include "world/AIBase.h"
#include "world/FSMState.h"

namespace {

// A state that writes every begin, end and update it sees: "<id>:begin<first>".
class RecordingState : public CFSMState {
public:
    // The log is borrowed and shared by several states, which puts their entries in one sequence;
    // it must outlive them.
    RecordingState(unsigned id, std::vector<std::string>* log) : m_id(id), m_log(log) {}
    void OnInit() override { ++inits; }
    int OnBegin(const AIMSG& m, CObj2D*, CObj2D*) override { return Note("begin", m.dwParam1); }
    int OnEnd(const AIMSG& m, CObj2D*, CObj2D*) override { return Note("end", m.dwParam1); }
    int OnUpdate(const AIMSG& m, CObj2D*, CObj2D*) override { return Note("update", m.dwParam1); }
    int OnDie(const AIMSG&, CObj2D*, CObj2D*) override { return Note("die", 0); }
    int inits = 0;

private:
    // Returns the state's own id, so the result of a send tells which state handled the message,
    // while -1 means none did. State 3 begun with a first parameter of 2 writes "3:begin2".
    int Note(const char* what, unsigned first) {
        m_log->push_back(std::to_string(m_id) + ":" + what + std::to_string(first));
        return static_cast<int>(m_id);
    }
    unsigned m_id;
    std::vector<std::string>* m_log;
};

// The machine is declared last and so destroyed first, while the states it was given pointers to
// still exist.
struct Machine : ::testing::Test {
    std::vector<std::string> log;
    RecordingState s1{1, &log}, s2{2, &log}, s3{3, &log};
    CAIBase ai;
    void SetUp() override {
        ai.AddState(1, &s1);
        ai.AddState(2, &s2);
        ai.AddState(3, &s3);
    }
};

} // namespace

TEST_F(Machine, FirstSetStateBeginsWithoutAnEnd) {
    EXPECT_EQ(ai.SetState(1), 1);
    EXPECT_EQ(log, std::vector<std::string>{"1:begin0"});
    EXPECT_TRUE(ai.GetStateStack().empty());
}

TEST_F(Machine, PushPopAndReturnToAStateBelowTheTop) {
    ai.SetState(1);
    // Message 5 changes to the state named by its parameter and pushes the one being left: going
    // 1, 2, 3 leaves 1 and 2 on the stack.
    ai.SendAIMessage(5, 2);
    ai.SendAIMessage(5, 3);
    EXPECT_EQ(ai.GetStateStack(), (std::vector<unsigned>{1, 2}));
    log.clear();
    // 1 is one entry below the top: 2 is dropped, 1 is popped; 3 ends and is not pushed.
    EXPECT_EQ(ai.SendAIMessage(5, 1), 1);
    // An end carries the id of the state being entered, a begin the id of the state being left.
    EXPECT_EQ(log, (std::vector<std::string>{"3:end1", "1:begin3"}));
    EXPECT_TRUE(ai.GetStateStack().empty());
    EXPECT_EQ(ai.GetCurrentStateId(), 1u);
    EXPECT_EQ(ai.GetPreviousStateId(), 3u);
}

TEST_F(Machine, PopOnAnEmptyStackAndChangeToTheCurrentStateRedispatch) {
    ai.SetState(1);
    ai.Update();
    log.clear();
    ai.SendAIMessage(6);
    ai.SendAIMessage(5, 1);
    // Neither message causes an end or a begin; state 1 just sees an update once for each.
    EXPECT_EQ(log, (std::vector<std::string>{"1:update0", "1:update0"}));
}

TEST_F(Machine, TypesWithoutAHandlerReachNothing) {
    ai.SetState(1);
    log.clear();
    for (unsigned type : {4u, 7u, 20u, 21u, 26u, 30u, 35u, 40u}) {
        SCOPED_TRACE(type);
        EXPECT_EQ(ai.SendAIMessage(type), -1);
    }
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(ai.SendAIMessage(11), 1) << "die reaches the state";
}

TEST_F(Machine, StoppedMachineIgnoresMessagesUntilAChange) {
    ai.SetState(1);
    ai.SendAIMessage(5, 2);
    // Changing to state 0 stops the machine: it clears the current state and empties the stack,
    // which held 1.
    EXPECT_EQ(ai.SendAIMessage(5, 0), -1);
    EXPECT_EQ(ai.GetCurrentState(), nullptr);
    EXPECT_TRUE(ai.GetStateStack().empty());
    EXPECT_EQ(ai.GetCurrentStateId(), 2u) << "the id of the state that ran stays";
    EXPECT_EQ(ai.SendAIMessage(11), -1);
    log.clear();
    ai.SendAIMessage(5, 3);
    // The id kept from before the stop is used here: 3 is told it follows 2, and 2 goes on the
    // stack.
    EXPECT_EQ(log, (std::vector<std::string>{"3:begin2"}));
    EXPECT_EQ(ai.GetStateStack(), (std::vector<unsigned>{2}));
}

TEST_F(Machine, BeginStateIsEnteredByTheNextUpdate) {
    ai.SetBeginState(2);
    ai.Update();
    // A single Update gives both entries, the begin ahead of the first update.
    EXPECT_EQ(log, (std::vector<std::string>{"2:begin0", "2:update0"}));
}

TEST_F(Machine, AddStateTwiceKeepsTheFirstAndInitialisesBoth) {
    RecordingState other{9, &log};
    // The second state is still initialised and named, from the id and the given text, though
    // lookups of id 1 keep returning the first.
    ai.AddState(1, &other, "battle");
    EXPECT_EQ(ai.GetAIState(1), &s1);
    EXPECT_EQ(other.inits, 1);
    EXPECT_EQ(s1.inits, 1);
    EXPECT_STREQ(other.GetName(), "AIMng[1].battle");
}

TEST(AICommon, AngleToTargetIsInDegreesFromZeroToBelow360) {
    CAICommon ai;
    EXPECT_NEAR(ai.GetAngleToTarget(1, 0, 0, 0), 0.0f, 1e-4);
    EXPECT_NEAR(ai.GetAngleToTarget(0, 1, 0, 0), 90.0f, 1e-3);
    // The first pair is the point looked at from the second. Straight along negative y gives 270
    // rather than -90, keeping the result at 0 or above.
    EXPECT_NEAR(ai.GetAngleToTarget(0, -1, 0, 0), 270.0f, 1e-3);
    EXPECT_EQ(ai.GetRange1(), 96);
    EXPECT_EQ(ai.GetRange2(), 960);
    EXPECT_EQ(ai.GetRange3(), 800);
}

TEST(TimerMS, FollowsTheSteppedClockInMilliseconds) {
    // Has to come before the timer is used, so that time moves just by the advances below.
    plat::core::Clock::useStepped();
    CTimerMS timer;
    // A timer that was never set counts as run out.
    EXPECT_TRUE(timer.IsTimeOut());
    timer.Set(1500, false);
    plat::core::Clock::advance(1.4);
    EXPECT_FALSE(timer.IsTimeOut());
    // 1.4 s is 1400 ms, short of 1500; another 0.2 s makes 1600 and passes it.
    plat::core::Clock::advance(0.2);
    EXPECT_TRUE(timer.IsTimeOut());
    // With true the timer is run out from the start, without any advance of the clock.
    timer.Set(1500, true);
    EXPECT_TRUE(timer.IsTimeOut());
}
