// Roads played in the real host with the sample's content, each run in a fresh process of its own (the
// client launched as a phone starts it, nothing cached by an earlier run: bench/child_run.h, whose
// *Child benchmarks those processes run), every frame drawn with the GL back end as the device draws
// it, frames paced as the roads are.
// - BM_CharacterChosenFrame: the patch, the login and the server list played as the login road plays
//   them (scripts/login-road.play) up to the character list; then the tap on the character and every
//   frame until the loading window has shown for half a second. The benchmark's time is the slowest of
//   those frames (wall): the host's frame, the schedules, the join's answer, the loading window's build
//   and the visit into the draw list. The GL back end's replay of each list, the software rasteriser
//   standing in for the phone's GPU, is timed apart: counter `replay_ms`, the slowest. Goal: at most
//   twice its bound (within a frame's budget, 1/30 s, as measured).
// - BM_DecodeLoadingPage: its bound: one loading page's picture read and decoded, the least the window
//   must do for the page that shows (the physical floor of its first frame).
// - BM_RoadPeakMemory: the whole road of scripts/run (the login, the field road's fight, the session
//   after it and the tour of every screen of the main menu), its process's largest resident set as
//   counter `peak_rss_mb`; the time is the road's. Goal: `peak_rss_mb` at most 224.
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include "ui/TextureManager.h"
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "PlayScript.h"
#include "app/GameApp.h"
#include "child_run.h"
#include "platform/gfx/image.h"
#include "platform/host/application.h"
#include "platform/host/host.h"
#include "support/ConfigFixtures.h"
#include "support/Golden.h"
#include "support/LocalServers.h"
#include "support/SampleFolder.h"
#include "support/TempDir.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// The login road's steps up to the character list (the tap on the character is the benchmark's).
bool StepsToCharacterList(std::string& steps, std::string& error) {
    std::ifstream in(umbtest::SourceTreePath("scripts/login-road.play"));
    if (!in) {
        error = "no scripts/login-road.play";
        return false;
    }
    std::ostringstream kept;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("tap CWndCharacterSelect", 0) == 0) {
            steps = kept.str() + "end\n";
            return true;
        }
        kept << line << '\n';
    }
    error = "scripts/login-road.play taps no character";
    return false;
}

// The sample's device folder, written by the parent (its writers' memory is not the client's): the
// resource folder as the sample writer makes it, and the patch server's folder.
class DeviceFolder {
public:
    bool Write(std::string& error) {
        const std::string resources = m_folder.path() + "/Resource";
        if (!umbtest::WriteSampleFolder(resources, m_folder.path() + "/patch", error)) return false;
        umbtest::WriteAcnTxt(resources, 1);
        return true;
    }
    // The child's environment names the folder.
    std::string Variable() const { return std::string(kDeviceVariable) + "=" + m_folder.path(); }
    static constexpr const char* kDeviceVariable = "UMB_BENCH_DEVICE";

private:
    umbtest::TempDir m_folder;
};

// In the child: the local servers playing the scenario over the parent's device folder, and the client
// on a host that draws every frame.
class RoadHost {
public:
    bool Launch(const umbtest::Scenario& scenario, std::string& error) {
        const char* device = std::getenv(DeviceFolder::kDeviceVariable);
        if (!device) {
            error = "no device folder";
            return false;
        }
        const std::string folder = device, resources = folder + "/Resource";
        // The files the scenario adds to the sample (its guide file), as the sample writer of
        // scripts/run writes them.
        if (!umbtest::WriteScenarioFiles(scenario, resources, error)) return false;
        m_servers = std::make_unique<umbtest::LocalServers>(scenario, folder + "/patch");
        if (m_servers->PatchAddress().empty()) {
            error = m_servers->PatchError();
            return false;
        }
        setenv("UMB_PATCH_ADDRESS", m_servers->PatchAddress().c_str(), 1);
        setenv("UMB_ACCOUNT_HOST", "127.0.0.1", 1);
        setenv("UMB_ACCOUNT_PORT", std::to_string(m_servers->accountPort()).c_str(), 1);
        if (!m_host.launch(std::unique_ptr<plat::host::Application>(umbrafel_create_application()),
                           {resources, resources, folder})) {
            error = "the host did not launch the client";
            return false;
        }
        if (!m_host.enableRendering()) {
            error = "no GL back end";
            return false;
        }
        // The back key with nothing open asks the quit question, as the host of scripts/run does.
        umbhost::InstallExitQuestion();
        return true;
    }
    // Plays the script to its end, paced as the roads are; with `timed`, the slowest frame's wall time
    // (the host's frame: the schedules, the messages, the windows' work and the visit into the draw
    // list) and the slowest replay of a frame's list by the GL back end.
    struct Slowest {
        Clock::duration frame{}, replay{};
    };
    bool Play(umbhost::PlayScript& script, std::string& error, Slowest* timed = nullptr) {
        umbhost::FramePacer pacer;
        for (long frame = 0;; ++frame) {
            pacer.Wait(frame);
            const Clock::time_point start = Clock::now();
            m_host.frame(1.0f / 30);
            const Clock::time_point framed = Clock::now();
            m_host.renderer();
            glFinish();
            if (timed) {
                timed->frame = std::max(timed->frame, framed - start);
                timed->replay = std::max(timed->replay, Clock::now() - framed);
            }
            const umbhost::PlayScript::State state = script.Advance(m_host);
            if (state == umbhost::PlayScript::State::Failed) {
                error = "the road failed: " + script.Failure();
                return false;
            }
            if (state == umbhost::PlayScript::State::Done) return true;
        }
    }
    bool PlayText(const std::string& steps, std::string& error, Slowest* timed = nullptr) {
        umbhost::PlayScript script;
        return script.Parse(steps, error) && Play(script, error, timed);
    }

private:
    std::unique_ptr<umbtest::LocalServers> m_servers;
    plat::host::Host m_host;
};

// The slowest frame from the tap on the character until the loading window has shown for 15 frames.
bool ChooseCharacter(std::vector<double>& values, std::string& error) {
    std::string steps;
    RoadHost road;
    if (!StepsToCharacterList(steps, error) || !road.Launch(umbtest::LocalServers::SampleScenario(), error) ||
        !road.PlayText(steps, error))
        return false;
    RoadHost::Slowest slowest;
    if (!road.PlayText("tap CWndCharacterSelect 1090\nwait window CWndLoading\nframes 15\nend\n", error, &slowest))
        return false;
    values = {Seconds(slowest.frame), Seconds(slowest.replay)};
    return true;
}

const bool s_chooseChild = benchchild::RegisterChild("BM_CharacterChosenChild", ChooseCharacter);

// The child run in a process of its own on a device folder of its own, with at least `values` values
// back; false (the benchmark skipped) when the folder or the child fails.
bool RunOnDevice(benchmark::State& state, const char* child, size_t values, benchchild::Outcome& outcome) {
    DeviceFolder device;
    std::string error;
    if (!device.Write(error)) {
        state.SkipWithError(error.c_str());
        return false;
    }
    outcome = benchchild::Run(child, {device.Variable()});
    if (!outcome.ok || outcome.values.size() < values) {
        state.SkipWithError(outcome.error.c_str());
        return false;
    }
    return true;
}

void BM_CharacterChosenFrame(benchmark::State& state) {
    for (auto _ : state) {
        benchchild::Outcome outcome;
        if (!RunOnDevice(state, "BM_CharacterChosenChild", 2, outcome)) break;
        state.SetIterationTime(outcome.values[0]);
        state.counters["replay_ms"] = outcome.values[1] * 1e3;
    }
}

void BM_DecodeLoadingPage(benchmark::State& state) {
    umbtest::TempDir folder;
    std::string error;
    const std::string resources = folder.path() + "/Resource";
    if (!umbtest::WriteSampleFolder(resources, folder.path() + "/patch", error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::ifstream in(resources + "/interface/loading/loading_background_00.png", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.empty()) {
        state.SkipWithError("the sample has no loading page");
        return;
    }
    for (auto _ : state) {
        auto* image = new plat::gfx::Image();
        const bool decoded =
            image->initWithImageData(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
        benchmark::DoNotOptimize(image->getData());
        image->release();
        if (!decoded) {
            state.SkipWithError("the page does not decode");
            break;
        }
    }
}

// The whole road of scripts/run, played to its end: the scripts it plays without --play, in its order.
bool PlayWholeRoad(std::vector<double>& values, std::string& error) {
    std::vector<std::string> scripts;
    for (const char* play : {"scripts/login-road.play", "scripts/field-road.play", "scripts/session-road.play",
                             "scripts/tour-entry.play", "scripts/tour-road.play"})
        scripts.push_back(umbtest::SourceTreePath(play));
    umbtest::Scenario scenario = umbtest::LocalServers::SampleScenario();
    for (const std::string& script : scripts)
        if (const std::string named = umbtest::Scenario::NamedInScript(script); !named.empty()) {
            if (!umbtest::Scenario::Load(named, scenario, error)) return false;
            break;
        }
    umbhost::PlayScript road;
    RoadHost host;
    const Clock::time_point start = Clock::now();
    if (!road.Load(scripts, error) || !host.Launch(scenario, error) || !host.Play(road, error)) return false;
    values = {Seconds(Clock::now() - start)};
    return true;
}

const bool s_roadChild = benchchild::RegisterChild("BM_RoadPeakMemoryChild", PlayWholeRoad);

void BM_RoadPeakMemory(benchmark::State& state) {
    double peak = 0;
    for (auto _ : state) {
        benchchild::Outcome outcome;
        if (!RunOnDevice(state, "BM_RoadPeakMemoryChild", 1, outcome)) break;
        state.SetIterationTime(outcome.values[0]);
        peak = outcome.peakRssMb;
    }
    state.counters["peak_rss_mb"] = peak;
}

} // namespace

BENCHMARK(BM_CharacterChosenFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_DecodeLoadingPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RoadPeakMemory)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1);
