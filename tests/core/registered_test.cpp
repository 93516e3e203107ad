#include <gtest/gtest.h>

#include "core/Registered.h"

namespace {

struct IProbe {
    virtual int GetId() const = 0;

protected:
    ~IProbe() = default;
};

struct CProbe final : IProbe {
    explicit CProbe(int id) : m_nId(id) {}
    int GetId() const override { return m_nId; }
    int m_nId;
};

// Hooks of a struct slot, with no initialisers of their own (as the menus' hook structs are).
struct ProbeHooks {
    int (*first)();
    int (*second)();
};

ProbeHooks GetProbeHooks();
void SetProbeHooks(ProbeHooks hooks);
IMPLEMENT_REGISTERED_SLOT_GETTER(ProbeHooks, s_probeHooks, SetProbeHooks, GetProbeHooks)

} // namespace

// Find gives the object last set and null while none is; Get gives the same object, or the stand-in
// exactly while Find is null.
TEST(RegisteredObject, FindAndGetFollowTheLastSet) {
    CProbe standIn(0), first(1), second(2);
    EXPECT_EQ(CRegistered<IProbe>::Find(), nullptr);
    EXPECT_EQ(CRegistered<IProbe>::Get(standIn).GetId(), 0);
    struct Step {
        const char* name;
        IProbe* set;
        int id; // 0: none set, the stand-in answers
    };
    const Step steps[] = {
        {"set", &first, 1},
        {"replaced", &second, 2},
        {"taken away", nullptr, 0},
        {"set again", &first, 1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        CRegistered<IProbe>::Set(step.set);
        EXPECT_EQ(CRegistered<IProbe>::Find(), step.set);
        EXPECT_EQ(CRegistered<IProbe>::Get(standIn).GetId(), step.id);
    }
    CRegistered<IProbe>::Set(nullptr);
}

// A struct slot starts with every hook null and gives back what was set, hook by hook.
TEST(RegisteredSlot, AStructSlotStartsEmptyAndKeepsWhatWasSet) {
    EXPECT_EQ(GetProbeHooks().first, nullptr);
    EXPECT_EQ(GetProbeHooks().second, nullptr);
    ProbeHooks hooks{};
    hooks.second = [] { return 7; };
    SetProbeHooks(hooks);
    EXPECT_EQ(GetProbeHooks().first, nullptr);
    ASSERT_NE(GetProbeHooks().second, nullptr);
    EXPECT_EQ(GetProbeHooks().second(), 7);
    SetProbeHooks({});
    EXPECT_EQ(GetProbeHooks().second, nullptr);
}
