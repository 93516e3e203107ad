// Start-up and shutdown of the client in the host, on a device folder holding config.txt, acn.txt
// and a resource pack (the launch reads the configuration and starts every worker thread).
//   BM_LaunchToFirstFrame: the launch and the first frame, beside BM_HostLaunchAlone, the host's own
//     launch and first frame with an application that does nothing (the platform's share).
//   BM_Shutdown: the application's shutdown after one frame (the connections' senders, the sprite and
//     zone workers stopped and joined, the teardown registry run), beside BM_HostShutdownAlone
//     (goal: under 5 ms of its own).
// The teardown registry keeps its entries for the life of the process (it is run once per process),
// so every launch in the same process adds to the list the next shutdown walks: the iterations are
// few, so that the figure stays that of a process's one shutdown.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "app/GameApp.h"
#include "platform/host/application.h"
#include "platform/host/host.h"
#include "support/ConfigFixtures.h"
#include "support/TempDir.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Device {
    umbtest::TempDir dir;
    std::string resources = dir.path() + "/Resource";
    Device() { umbtest::WriteLaunchFolder(resources); }
    plat::host::HostFolders folders() const { return {resources, "", dir.path()}; }
};

Device& Shared() {
    static Device device;
    return device;
}

class DoNothing : public plat::host::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

// The applications the host runs: the game's, or one that does nothing (the platform's share).
std::unique_ptr<plat::host::Application> MakeGame() {
    return std::unique_ptr<plat::host::Application>(umbrafel_create_application());
}
std::unique_ptr<plat::host::Application> MakeNothing() {
    return std::make_unique<DoNothing>();
}

double Since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

template <class MakeApp> void Launch(benchmark::State& state, MakeApp make) {
    const plat::host::HostFolders folders = Shared().folders();
    for (auto _ : state) {
        plat::host::Host host;
        const Clock::time_point start = Clock::now();
        if (!host.launch(make(), folders)) {
            state.SkipWithError("the launch failed");
            break;
        }
        host.frame(1.0f / 30);
        state.SetIterationTime(Since(start));
        host.shutdown();
    }
}

template <class MakeApp> void Shutdown(benchmark::State& state, MakeApp make) {
    const plat::host::HostFolders folders = Shared().folders();
    for (auto _ : state) {
        plat::host::Host host;
        if (!host.launch(make(), folders)) {
            state.SkipWithError("the launch failed");
            break;
        }
        host.frame(1.0f / 30);
        const Clock::time_point start = Clock::now();
        host.shutdown();
        state.SetIterationTime(Since(start));
    }
}

void BM_LaunchToFirstFrame(benchmark::State& state) {
    Launch(state, MakeGame);
}
void BM_HostLaunchAlone(benchmark::State& state) {
    Launch(state, MakeNothing);
}
void BM_Shutdown(benchmark::State& state) {
    Shutdown(state, MakeGame);
}
void BM_HostShutdownAlone(benchmark::State& state) {
    Shutdown(state, MakeNothing);
}

} // namespace

BENCHMARK(BM_LaunchToFirstFrame)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HostLaunchAlone)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Shutdown)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HostShutdownAlone)->UseManualTime()->Unit(benchmark::kMillisecond);
