// Patching from a loopback nginx with keep-alive, as the patch server runs, each beside plain libcurl
// fetching the same bytes to memory from the same server in the same run, one handle reused: 200 files
// of 4 KB (the patcher's overhead per small file is the difference of the two, per file) and one file
// of 64 MB (the patcher streams it to disk and verifies its SHA-256). The small-file benchmarks count,
// from nginx's access log, the requests and the TCP connections per file (goal: the connections do not
// grow with the file count). While the large file is patched a sampler reads the process's resident
// size: the growth over the start stays flat whatever the file size.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <curl/curl.h>
#include <filesystem>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "edition/FTP_Loading.h"
#include "edition/TargetPlatform.h"
#include "edition/patch/FTP_Update.h"
#include "net/NetAccount.h"
#include "core/ResourcePath.h"
#include "support/NginxServer.h"
#include "support/PatchFolderWriter.h"
#include "support/TempDir.h"

namespace {

constexpr int kSmallFiles = 200;
constexpr size_t kSmallSize = 4 << 10;
constexpr size_t kLargeSize = 64 << 20;

class BenchPlatform : public CTargetPlatform {
public:
    ~BenchPlatform() override = default;
    void GetAppVersion(char* buffer, size_t size) override { CopyToBuffer("1.0.0", buffer, size); }
};

std::string Bytes(size_t size, uint32_t seed) {
    std::string bytes(size, '\0');
    uint32_t x = seed * 2654435761u + 1;
    for (size_t i = 0; i < size; ++i) {
        x = x * 1103515245u + 12345u;
        bytes[i] = static_cast<char>(x >> 24);
    }
    return bytes;
}

// Resident bytes of the process right now.
size_t ResidentBytes() {
    long pages = 0, resident = 0;
    std::FILE* file = std::fopen("/proc/self/statm", "r");
    if (!file) return 0;
    if (std::fscanf(file, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(file);
    return static_cast<size_t>(resident) * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

struct Server {
    umbtest::TempDir dir;
    umbtest::TempDir www;
    std::unique_ptr<umbtest::NginxServer> nginx;
    BenchPlatform platform;
    std::vector<std::string> smallKeys;
    std::string base;

    Server() {
        std::filesystem::create_directories(dir.file("Resource"));
        SetResourcePath(dir.file("Resource").c_str());
        CTargetPlatform::SetInstance(&platform);
        base = "/aos/1.0.0/";

        std::vector<umbtest::PatchFile> small;
        for (int i = 0; i < kSmallFiles; ++i)
            small.push_back({"", "f" + std::to_string(i) + ".res", Bytes(kSmallSize, static_cast<uint32_t>(i)), 0, 0});
        umbtest::WritePatchFolder(www.path() + base + "small", small);
        for (const auto& file : small) smallKeys.push_back("small/" + file.key());
        umbtest::WritePatchFolder(www.path() + base + "large", {{"", "big.res", Bytes(kLargeSize, 7), 0, 0}});

        nginx = std::make_unique<umbtest::NginxServer>(www.path());
        g_NetAccount.SetPatchAddress(nginx->address(), 0);
        CFTP_Loading::CreateObject();
        CFTP_Loading::GetInstance()->m_bAskFirst = false;
    }
    bool ok() const { return nginx && nginx->running(); }
    std::string url(const std::string& target) const { return "http://" + nginx->address() + target; }
};

// Requests and connections of the access log's lines past `from` bytes.
struct Traffic {
    size_t requests = 0;
    std::set<std::string> connections;
};

Traffic TrafficSince(const std::string& log, size_t from) {
    Traffic traffic;
    std::istringstream lines(log.substr(std::min(from, log.size())));
    for (std::string line; std::getline(lines, line);) {
        const size_t at = line.find(" connection=");
        if (at == std::string::npos) continue;
        ++traffic.requests;
        traffic.connections.insert(line.substr(at + 12, line.find(' ', at + 12) - at - 12));
    }
    return traffic;
}

Server& TheServer() {
    static Server server;
    return server;
}

std::string Root() {
    return GetResourcePath();
}

// A whole patch from an empty device, the way the patch threads step it, on this thread.
bool Patch(const char* listFolder) {
    std::filesystem::remove_all(Root());
    std::filesystem::create_directories(Root());
    CFTP_Loading* screen = CFTP_Loading::GetInstance();
    screen->m_bUpdateComplete = false;
    screen->TakeStageMsgs();
    CFTP_Update patcher(screen);
    patcher.SetBaseAddress(patcher.GetBaseAddress() + listFolder);
    patcher.m_nConnectState = CFTP_Update::CONNECT_START;
    while (patcher.OnUpdateConnect(0) != 0) {}
    int step;
    while ((step = patcher.OnUpdate(0)) == CFTP_Update::UPDATE_FILE_DONE || step == CFTP_Update::UPDATE_RESTART_FILE) {}
    return screen->m_bUpdateComplete;
}

size_t AppendToString(char* data, size_t size, size_t count, void* out) {
    static_cast<std::string*>(out)->append(data, size * count);
    return size * count;
}

// Plain libcurl: one handle, every file to memory.
size_t PlainFetch(CURL* curl, const std::vector<std::string>& targets) {
    Server& server = TheServer();
    size_t bytes = 0;
    for (const std::string& target : targets) {
        std::string body;
        const std::string url = server.url(server.base + target);
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, AppendToString);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
        if (curl_easy_perform(curl) != CURLE_OK) return 0;
        bytes += body.size();
        benchmark::DoNotOptimize(body.data());
    }
    return bytes;
}

// Bytes per second, the time per file (the patcher's overhead per small file is its time per file less
// plain libcurl's), and the requests and connections per file nginx saw meanwhile.
void SmallFileCounters(benchmark::State& state, const Traffic& traffic) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kSmallFiles * kSmallSize);
    state.counters["time_per_file"] = benchmark::Counter(
        kSmallFiles, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    const double files = static_cast<double>(state.iterations()) * kSmallFiles;
    state.counters["requests_per_file"] = static_cast<double>(traffic.requests) / files;
    state.counters["connections_per_file"] = static_cast<double>(traffic.connections.size()) / files;
}

void BM_PatchSmallFiles(benchmark::State& state) {
    Server& server = TheServer();
    if (!server.ok()) {
        state.SkipWithError(server.nginx->error().c_str());
        return;
    }
    const size_t from = server.nginx->accessLog().size();
    for (auto _ : state)
        if (!Patch("small/")) state.SkipWithError("the patch did not complete");
    SmallFileCounters(state, TrafficSince(server.nginx->accessLog(), from));
}

void BM_PlainCurlSmallFiles(benchmark::State& state) {
    Server& server = TheServer();
    if (!server.ok()) {
        state.SkipWithError(server.nginx->error().c_str());
        return;
    }
    const size_t from = server.nginx->accessLog().size();
    CURL* curl = curl_easy_init();
    for (auto _ : state)
        if (PlainFetch(curl, server.smallKeys) != kSmallFiles * kSmallSize) state.SkipWithError("fetch failed");
    curl_easy_cleanup(curl);
    SmallFileCounters(state, TrafficSince(server.nginx->accessLog(), from));
}

void BM_PatchLargeFile(benchmark::State& state) {
    if (!TheServer().ok()) {
        state.SkipWithError("nginx did not start");
        return;
    }
    const size_t start = ResidentBytes();
    std::atomic<bool> sampling{true};
    std::atomic<size_t> peak{start};
    std::thread sampler([&] {
        while (sampling) {
            const size_t now = ResidentBytes();
            if (now > peak) peak = now;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    for (auto _ : state)
        if (!Patch("large/")) state.SkipWithError("the patch did not complete");
    sampling = false;
    sampler.join();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kLargeSize));
    state.counters["rss_growth_MB"] = static_cast<double>(peak - start) / (1 << 20);
}

void BM_PlainCurlLargeFile(benchmark::State& state) {
    if (!TheServer().ok()) {
        state.SkipWithError("nginx did not start");
        return;
    }
    CURL* curl = curl_easy_init();
    for (auto _ : state)
        if (PlainFetch(curl, {"large/big.res"}) != kLargeSize) state.SkipWithError("fetch failed");
    curl_easy_cleanup(curl);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kLargeSize));
}

} // namespace

// Wall-clock time: the transfers wait on the server.
BENCHMARK(BM_PatchSmallFiles)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainCurlSmallFiles)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PatchLargeFile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainCurlLargeFile)->Unit(benchmark::kMillisecond)->UseRealTime();
