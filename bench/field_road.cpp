// The heap allocations of one steady frame of the field, on the main thread: the client launched in
// the host as a player's phone runs it, logged in against the local servers and standing in the field
// among the entry's objects (the road scripts/roads/objects.play walks), then left to settle. Each
// iteration is one frame of 1/30 s; the counter "allocs" is the main thread's allocations a frame.
// Frames are paced a few times real time, as the road was; measuring starts once every sprite sheet
// the field asked for is in its texture. Goal: 0. The other threads (the zone and sprite workers, the connections'
// senders) are not counted. BM_FieldFrameReplayedAllocations: the same frames with the draw list replayed by the GL
// back end every frame, as the device replays it (the host draws only the frames looked at otherwise); then
// BM_WindowFrameReplayedAllocations: the same with the mailbox open over the field (tapped on the menu
// bar as the player opens it, and closed after by the back key). Both count the C allocator's calls too, outside the GL
// driver's own calls (counted apart: `driver_allocs`). Goal: 0 each. BM_FightFrameReplayedAllocations fights the golem
// (its goal is the median frame's), and leaves the field once the golem's body is gone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <unistd.h>
#include <vector>

#include "PlayScript.h"
#include "app/GameApp.h"
#include "platform/host/application.h"
#include "platform/host/host.h"
#include "platform/host/inspector.h"
#include "render/Model3D.h"
#include "resource/SprPack.h"
#include "support/ConfigFixtures.h"
#include "support/Golden.h"
#include "support/LocalServers.h"
#include "support/SampleFolder.h"
#include "support/TempDir.h"

#include "alloc_count.h"

namespace {

// The client in the field, reached once per process: the device folder, the servers, the host.
struct FieldRoad {
    umbtest::TempDir device;
    std::unique_ptr<umbtest::LocalServers> servers;
    plat::host::Host host;
    std::string error;
    bool ready = false;

    FieldRoad() {
        umbhost::PlayScript script;
        const std::string path = umbtest::SourceTreePath("scripts/roads/objects.play");
        umbtest::Scenario scenario = umbtest::LocalServers::SampleScenario();
        const std::string resources = device.path() + "/Resource";
        if (!script.Load(std::vector<std::string>{path}, error) ||
            !umbtest::Scenario::Load(umbtest::Scenario::NamedInScript(path), scenario, error) ||
            !umbtest::WriteSampleFolder(resources, device.path() + "/patch", error))
            return;
        umbtest::WriteAcnTxt(resources, 1);
        servers = std::make_unique<umbtest::LocalServers>(scenario, device.path() + "/patch");
        if (servers->PatchAddress().empty()) {
            error = servers->PatchError();
            return;
        }
        setenv("UMB_PATCH_ADDRESS", servers->PatchAddress().c_str(), 1);
        setenv("UMB_ACCOUNT_HOST", "127.0.0.1", 1);
        setenv("UMB_ACCOUNT_PORT", std::to_string(servers->accountPort()).c_str(), 1);
        if (!host.launch(std::unique_ptr<plat::host::Application>(umbrafel_create_application()),
                         {resources, resources, device.path()})) {
            error = "the host did not launch the client";
            return;
        }
        umbhost::FramePacer pacer;
        for (long frame = 0;; ++frame) {
            pacer.Wait(frame);
            host.frame(1.0f / 30);
            const umbhost::PlayScript::State state = script.Advance(host);
            if (state == umbhost::PlayScript::State::Failed) {
                error = "the road failed: " + script.Failure();
                return;
            }
            if (state == umbhost::PlayScript::State::Done) break;
        }
        // Names laid out, fades ended, the first frames' loads done.
        for (int i = 0; i < 90; ++i) host.frame(1.0f / 30);
        // And every sheet the field asked for decoded and in its texture: a sheet the sprite threads
        // finish late is the field's entry, not one of its steady frames. Measured frames still drain
        // the threads' results every frame; they just find none waiting.
        umbhost::FramePacer sheetPacer;
        for (long frame = 0; SheetsUnapplied() > 0; ++frame) {
            if (frame >= kSheetWaitFrames) {
                error = "the field's sprite sheets were not all applied after " + std::to_string(kSheetWaitFrames) +
                        " frames";
                return;
            }
            sheetPacer.Wait(frame);
            host.frame(1.0f / 30);
        }
        ready = true;
    }
    // Plays a few more steps of the player's in the running client.
    bool Play(const std::string& steps) {
        umbhost::PlayScript more;
        if (!more.Parse(steps, error)) return false;
        umbhost::FramePacer pacer;
        for (long frame = 0;; ++frame) {
            pacer.Wait(frame);
            host.frame(1.0f / 30);
            const umbhost::PlayScript::State state = more.Advance(host);
            if (state == umbhost::PlayScript::State::Failed) {
                error = "the steps failed: " + more.Failure();
                return false;
            }
            if (state == umbhost::PlayScript::State::Done) return true;
        }
    }
    // The golem's hit points; -1 once it is gone.
    static int GolemHp() {
        for (const plat::host::WorldObjectRow& row : plat::host::Inspector::worldObjects())
            if (row.name == "Golem") return row.hp;
        return -1;
    }
    // Plays frames until the golem has lost hit points since the tap on it: false when it has not after
    // a minute (the tap did not reach it), so that no fight's frames are counted without a fight.
    bool FightBegun(int hpBefore) {
        umbhost::FramePacer pacer;
        for (long frame = 0; GolemHp() == hpBefore; ++frame) {
            if (frame >= kSheetWaitFrames) {
                error =
                    "the golem had lost no hit points " + std::to_string(kSheetWaitFrames) + " frames after the tap";
                return false;
            }
            pacer.Wait(frame);
            host.frame(1.0f / 30);
        }
        return true;
    }
    // Plays frames while the golem has fewer hit points than before the fight, or lies dead: until its
    // body is removed, then a second more, in which the scene takes the golem's draws out of its lists.
    bool SettleFight(int hpBefore) {
        const bool fought = GolemHp() != hpBefore;
        umbhost::FramePacer pacer;
        long frame = 0;
        for (; GolemHp() >= 0 && GolemHp() < hpBefore; ++frame) {
            if (frame >= kSheetWaitFrames) {
                error = "the golem's fight had not ended after " + std::to_string(kSheetWaitFrames) + " frames";
                return false;
            }
            pacer.Wait(frame);
            host.frame(1.0f / 30);
        }
        for (const long end = fought ? frame + 30 : 0; frame < end; ++frame) {
            pacer.Wait(frame);
            host.frame(1.0f / 30);
        }
        return true;
    }
    static constexpr long kSheetWaitFrames = 30 * 60;
    static int SheetsUnapplied() {
        return CSprPack::m_threadWorker.GetUnappliedSheets() + CModel3D::m_threadWorker.GetUnappliedSheets();
    }
    ~FieldRoad() {
        host.shutdown();
        servers.reset();
    }
};

FieldRoad& Road() {
    static FieldRoad road;
    return road;
}

// Steady frames of the road as it stands, each one's main-thread allocations counted; with `replay`
// every frame's draw list is drawn by the GL back end before the next.
void CountFrames(benchmark::State& state, FieldRoad& road, bool replay) {
    const bool tracing = std::getenv("UMB_ALLOC_TRACE") != nullptr;
    auto frame = [&] {
        road.host.frame(1.0f / 30);
        if (replay) road.host.renderer();
    };
    // The first replayed frames upload the field's textures and glyphs.
    for (int i = 0; i < 30; ++i) frame();
    FindGlDriver();
    const long driverBefore = g_driverAllocations.load();
    if (tracing) {
        t_counting = t_tracing = true;
        frame();
        t_counting = t_tracing = false;
    }
    long allocations = 0;
    std::vector<long> perFrame;
    perFrame.reserve(static_cast<size_t>(state.max_iterations));
    umbhost::FramePacer pacer;
    long count = 0;
    for (auto _ : state) {
        state.PauseTiming();
        pacer.Wait(count++);
        state.ResumeTiming();
        const long before = Allocations();
        t_counting = true;
        t_tracing = tracing;
        frame();
        t_counting = t_tracing = false;
        perFrame.push_back(Allocations() - before);
        allocations += perFrame.back();
    }
    const double frames = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["allocs"] = static_cast<double>(allocations) / frames;
    // The frame in the middle: a fight's frames where a blow lands make that blow's effects and numbers.
    std::sort(perFrame.begin(), perFrame.end());
    state.counters["median_allocs"] = perFrame.empty() ? 0.0 : static_cast<double>(perFrame[perFrame.size() / 2]);
    state.counters["eventful_frames"] =
        static_cast<double>(std::count_if(perFrame.begin(), perFrame.end(), [](long n) { return n > 0; }));
    state.counters["driver_allocs"] = static_cast<double>(g_driverAllocations.load() - driverBefore) / frames;
}

void BM_FieldFrameReplayedAllocations(benchmark::State& state) {
    FieldRoad& road = Road();
    if (!road.ready || !road.host.enableRendering()) {
        state.SkipWithError(road.ready ? "no GL back end" : road.error.c_str());
        return;
    }
    CountFrames(state, road, true);
}

void BM_FightFrameReplayedAllocations(benchmark::State& state) {
    FieldRoad& road = Road();
    if (!road.ready || !road.host.enableRendering()) {
        state.SkipWithError(road.ready ? "no GL back end" : road.error.c_str());
        return;
    }
    static const int hpBefore = FieldRoad::GolemHp();
    static const bool fighting = road.Play("tap object \"Golem\"\nframes 60\nend\n") && road.FightBegun(hpBefore);
    if (!fighting) {
        state.SkipWithError(road.error.c_str());
        return;
    }
    CountFrames(state, road, true);
    // The fight is played to its end before the next benchmark counts its frames: the golem's body lies
    // three seconds of the server's clock, and its removal (ten allocations over three frames, the last
    // two after it is gone) is not a steady frame of whichever benchmark runs then.
    if (!road.SettleFight(hpBefore)) state.SkipWithError(road.error.c_str());
}

void BM_WindowFrameReplayedAllocations(benchmark::State& state) {
    FieldRoad& road = Road();
    if (!road.ready || !road.host.enableRendering()) {
        state.SkipWithError(road.ready ? "no GL back end" : road.error.c_str());
        return;
    }
    // Opened for these frames and closed after them by the back key, as a player leaves it: left open,
    // it would take the fight's tap and stand over the field's frames of the benchmarks after it.
    if (!road.Play("tap CWndSubMenu 158\nwait window CWndMail\nframes 60\nend\n")) {
        state.SkipWithError(road.error.c_str());
        return;
    }
    CountFrames(state, road, true);
    if (!road.Play("back\nwait closed CWndMail\nframes 30\nend\n")) state.SkipWithError(road.error.c_str());
}

void BM_FieldFrameAllocations(benchmark::State& state) {
    FieldRoad& road = Road();
    if (!road.ready) {
        state.SkipWithError(road.error.c_str());
        return;
    }
    const bool tracing = std::getenv("UMB_ALLOC_TRACE") != nullptr;
    if (tracing) {
        t_counting = t_tracing = true;
        road.host.frame(1.0f / 30);
        t_counting = t_tracing = false;
    }
    long allocations = 0;
    // Paced as the road was (a few times real time): unpaced, ten stepped seconds pass in a few real
    // milliseconds, the servers' pong comes "late" and the waiting popup opens and closes, which no
    // steady frame of a phone does.
    umbhost::FramePacer pacer;
    long frame = 0;
    for (auto _ : state) {
        state.PauseTiming();
        pacer.Wait(frame++);
        state.ResumeTiming();
        const long before = Allocations();
        t_counting = true;
        t_tracing = tracing;
        road.host.frame(1.0f / 30);
        t_counting = t_tracing = false;
        allocations += Allocations() - before;
    }
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(allocations) /
                           static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1)));
}

} // namespace

BENCHMARK(BM_FieldFrameAllocations)->Unit(benchmark::kMicrosecond)->Iterations(300);
BENCHMARK(BM_FieldFrameReplayedAllocations)->Unit(benchmark::kMicrosecond)->Iterations(300);
BENCHMARK(BM_FightFrameReplayedAllocations)->Unit(benchmark::kMicrosecond)->Iterations(300);
BENCHMARK(BM_WindowFrameReplayedAllocations)->Unit(benchmark::kMicrosecond)->Iterations(300);
