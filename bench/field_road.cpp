// The heap allocations of one steady frame of the field, on the main thread: the client launched in
// the host as a player's phone runs it, logged in against the local servers and standing in the field
// among the entry's objects (the road scripts/roads/objects.play walks), then left to settle. Each
// iteration is one frame of 1/30 s; the counter "allocs" is the main thread's allocations a frame.
// Frames are paced a few times real time, as the road was; measuring starts once every sprite sheet
// the field asked for is in its texture. Goal: 0. The other threads (the zone and sprite workers, the connections' senders) are not counted.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <unistd.h>

#include "PlayScript.h"
#include "app/GameApp.h"
#include "platform/host/application.h"
#include "platform/host/host.h"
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
                error = "the field's sprite sheets were not all applied after " +
                        std::to_string(kSheetWaitFrames) + " frames";
                return;
            }
            sheetPacer.Wait(frame);
            host.frame(1.0f / 30);
        }
        ready = true;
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

void BM_FieldFrameAllocations(benchmark::State& state) {
    static FieldRoad road;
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
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations) /
                                                  static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1)));
}

} // namespace

BENCHMARK(BM_FieldFrameAllocations)->Unit(benchmark::kMicrosecond)->Iterations(300);
