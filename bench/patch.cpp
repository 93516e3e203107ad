// Patching from a loopback nginx with keep-alive, as the patch server runs, each beside the same patch
// written plainly over libcurl, one handle reused (PlainPatch: the list, and per file its headers, its
// body into a temporary file, the size and SHA-256 tests, the rename and the list lines): 200 files of
// 4 KB (goal: at most 2 times the plain patch) and one file of 64 MB (the patcher streams it to disk and
// verifies its SHA-256; goal: at most 1.5 times). The small-file benchmarks count,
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
#include <sha2.h>
#include <sstream>
#include <string>
#include <strings.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "core/ResourcePath.h"
#include "edition/FTP_Loading.h"
#include "edition/TargetPlatform.h"
#include "net/NetAccount.h"
#include "patch/FTP_Update.h"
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
    int step = 0;
    while ((step = patcher.OnUpdate(0)) == CFTP_Update::UPDATE_FILE_DONE || step == CFTP_Update::UPDATE_RESTART_FILE) {}
    return screen->m_bUpdateComplete;
}

size_t AppendToString(char* data, size_t size, size_t count, void* out) {
    static_cast<std::string*>(out)->append(data, size * count);
    return size * count;
}

size_t WriteToFile(char* data, size_t size, size_t count, void* out) {
    return std::fwrite(data, size, count, static_cast<std::FILE*>(out)) * size;
}

bool AppendLine(const std::string& path, const std::string& line) {
    std::FILE* file = std::fopen(path.c_str(), "ab");
    if (!file) return false;
    const bool written = std::fwrite(line.data(), 1, line.size(), file) == line.size();
    return std::fclose(file) == 0 && written;
}

// The bound: a patch written plainly with one libcurl handle reused. The folder emptied as the patch
// starts from an empty device; the list fetched to memory, kept on disk and cut into its lines and
// tab-separated fields; per file the live file's absence tested, its list line appended to the local
// and resume lists, its headers asked (HEAD), its body fetched into a temporary file beside the live
// one, the size and the SHA-256 (libmd) of that file tested against the list, the file renamed into
// place and its line appended again; at the end the list takes the local list's name. `root` is the
// resource folder, `base` the address of the list's folder. The number of files patched, or -1.
long PlainPatch(CURL* curl, const std::string& root, const std::string& base) {
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    std::string list;
    const std::string listUrl = base + "crc.txt";
    curl_easy_setopt(curl, CURLOPT_URL, listUrl.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, AppendToString);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &list);
    if (curl_easy_perform(curl) != CURLE_OK || !AppendLine(root + "/crc_server.txt", list)) return -1;
    long files = 0;
    for (size_t at = 0; at < list.size();) {
        size_t end = list.find('\n', at);
        if (end == std::string::npos) end = list.size();
        const std::string line = list.substr(at, end - at + 1);
        at = end + 1;
        std::vector<std::string> fields;
        for (size_t from = 0; from <= line.size();) {
            size_t tab = line.find_first_of("\t\r\n", from);
            if (tab == std::string::npos) tab = line.size();
            fields.push_back(line.substr(from, tab - from));
            from = tab + 1;
        }
        if (fields.size() < 6) continue;
        const std::string key = fields[0] + fields[1];
        const std::string live = root + "/" + key, part = live + ".part";
        struct stat status {};
        if (::stat(live.c_str(), &status) == 0) return -1;
        if (!AppendLine(root + "/crc.txt", line) || !AppendLine(root + "/crc_resume.txt", line)) return -1;
        const std::string url = base + key;
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
        if (curl_easy_perform(curl) != CURLE_OK) return -1;
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
        std::FILE* out = std::fopen(part.c_str(), "wb");
        if (!out) return -1;
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteToFile);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, out);
        const bool fetched = curl_easy_perform(curl) == CURLE_OK;
        if (std::fclose(out) != 0 || !fetched) return -1;
        char digest[SHA256_DIGEST_STRING_LENGTH];
        if (::stat(part.c_str(), &status) != 0 || std::to_string(status.st_size) != fields[3] ||
            !SHA256File(part.c_str(), digest) || strcasecmp(digest, fields[2].c_str()) != 0)
            return -1;
        if (std::rename(part.c_str(), live.c_str()) != 0 || !AppendLine(root + "/crc.txt", line)) return -1;
        ++files;
    }
    std::remove((root + "/crc_resume.txt").c_str());
    if (std::rename((root + "/crc_server.txt").c_str(), (root + "/crc.txt").c_str()) != 0) return -1;
    return files;
}

// Bytes per second, the time per file (the patcher's overhead per small file is its time per file less
// plain libcurl's), and the requests and connections per file nginx saw meanwhile.
void SmallFileCounters(benchmark::State& state, const Traffic& traffic) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kSmallFiles * kSmallSize);
    state.counters["time_per_file"] =
        benchmark::Counter(kSmallFiles, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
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
    const std::string root = Root(), base = server.url(server.base + "small/");
    for (auto _ : state)
        if (PlainPatch(curl, root, base) != kSmallFiles) state.SkipWithError("the plain patch failed");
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
    Server& server = TheServer();
    if (!server.ok()) {
        state.SkipWithError("nginx did not start");
        return;
    }
    CURL* curl = curl_easy_init();
    const std::string root = Root(), base = server.url(server.base + "large/");
    for (auto _ : state)
        if (PlainPatch(curl, root, base) != 1) state.SkipWithError("the plain patch failed");
    curl_easy_cleanup(curl);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kLargeSize));
}

} // namespace

// Wall-clock time: the transfers wait on the server.
BENCHMARK(BM_PatchSmallFiles)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainCurlSmallFiles)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PatchLargeFile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainCurlLargeFile)->Unit(benchmark::kMillisecond)->UseRealTime();
