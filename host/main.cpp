// The Linux program that plays the Android layer: it sets the resource root from its command line,
// launches the application the client library exports, runs frames on the virtual clock and, when
// asked, prints what the inspector sees.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "PlayScript.h"
#include "core/ResourcePath.h"
#include "data/Project.h"
#include "data/PropManager.h"
#include "edition/FTP_Loading.h"
#include "platform/core/log.h"
#include "platform/files/file_utils.h"
#include "platform/gfx/texture2d.h"
#include "platform/gl/font_metrics.h"
#include "platform/gl/gl_renderer.h"
#include "platform/host/application.h"
#include "platform/host/host.h"
#include "platform/text/text_metrics.h"
#include "resource/ResFile.h"
#include "resource/SprPack.h"
#include "ui/RootLayer.h"

namespace {

void Usage(const char* program) {
    std::fprintf(stderr,
                 "usage: %s --resources DIR [--frames N] [--play FILE]... [--dump] [--screenshots DIR]\n"
                 "          [--sent-log FILE]\n"
                 "  --play FILE  plays the player script FILE (see host/PlayScript.h) and ends when it\n"
                 "               ends (exit 0) or a step times out (exit 1); --frames caps the frames;\n"
                 "               several are played in turn, as one road\n"
                 "  --sent-log FILE  the local servers' request log, which the script's sent waits read\n",
                 program);
}

// The class names of the windows open on the root layer now.
std::set<std::string> OpenWindows() {
    std::set<std::string> names;
    if (CRootLayer* root = CRootLayer::PeekInstance())
        for (const auto& [name, frame] : root->GetFrameMap()) names.insert(name);
    return names;
}

// Writes the screenshots of a run: a numbered PNG whenever the set of open windows changed since the
// last one, before every tap, typed text or back key of a played script, and one of the last frame.
class ScreenshotWriter {
public:
    explicit ScreenshotWriter(std::string folder) : m_folder(std::move(folder)) {}

    // After each frame; `last` for the run's last frame, `acting` when the player acts next.
    void AfterFrame(plat::host::Host& host, long frame, bool last, bool acting) {
        std::set<std::string> windows = OpenWindows();
        const bool changed = !m_taken || windows != m_windows;
        if (!changed && !last && !acting) return;
        m_windows = std::move(windows);
        m_taken = true;
        char name[64];
        std::snprintf(name, sizeof name, "%03d-frame%05ld.png", ++m_count, frame);
        const std::string path = m_folder + "/" + name;
        std::string listed;
        for (const std::string& w : m_windows) listed += (listed.empty() ? "" : ", ") + w;
        if (host.screenshot(path))
            std::printf("host: screenshot %s (%s%s)\n", path.c_str(), listed.empty() ? "no windows" : listed.c_str(),
                        last ? ", last frame" : "");
        else
            std::printf("host: screenshot %s not written\n", path.c_str());
    }

private:
    std::string m_folder;
    std::set<std::string> m_windows;
    bool m_taken = false;
    int m_count = 0;
};

// What the client's data loading indexed (data00 .. data05): every entry read back through CResFile.
void ReportResourcePacks() {
    auto list = CResFile::m_resources.GetResourceList();
    std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::printf("host: packs indexed %zu resources\n", list.size());
    for (const auto& [key, record] : list) {
        CResFile file;
        const std::string path = MakePath(key, true);
        const bool opened = file.Open(path.c_str(), "rb");
        std::string bytes(opened ? static_cast<size_t>(file.GetLength()) : 0, '\0');
        const bool read =
            opened && file.Read(bytes.data(), static_cast<unsigned>(bytes.size())) == static_cast<int>(bytes.size());
        const std::string pack = CResFile::m_resources.GetResFileName(record.nPack);
        std::printf("host: pack entry %s: %u bytes, %s, from %s%s\n", key.c_str(), static_cast<unsigned>(record.nSize),
                    record.nStoredSize != 0 ? "zlib" : "stored", GetFileNameWithoutResourcePath(pack).c_str(),
                    read ? "" : " (unreadable)");
    }
}

// On the phone the resource folder is the app's writable folder followed by "/Resource", and the
// client builds its resource root that way: a folder named Resource gets its parent as the writable
// folder, so that the client's root is the folder given. Any other folder is its own writable folder.
std::string WritableFolderFor(const std::string& resources) {
    std::string folder = resources;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    const std::string name = "/Resource";
    if (folder.size() > name.size() && folder.compare(folder.size() - name.size(), name.size(), name) == 0)
        return folder.substr(0, folder.size() - name.size());
    return "";
}

// Loads the sample sprite pack through the sprite thread as the game does: the frames at once over the
// 8 x 8 placeholder, then the sheet, decoded and converted to RGBA4444 on the thread, applied by the
// per-frame drain.
void ReportSpritePack(const std::string& resources) {
    if (GetResourcePathSize() == 0) SetResourcePath(resources.c_str());
    // The application's sprite thread and caches when it started them; else the report's own.
    const bool own = CSprPack::m_threadWorker.GetThreadId() == nullptr;
    if (own) {
        CSprPack::StaticConstructor();
        CSprPack::CreateLoadThread();
    }
    const std::string path = MakePathWithDir("sprite", "sample.bin");
    if (CSprPack* pack = CSprPack::LoadByThread(path.c_str(), true, true)) {
        const bool placeholderFirst = pack->GetTexture() && !pack->IsLoadedTexture();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (;;) {
            CSprPack::UpdateLoadThread();
            if (pack->IsLoadedTexture() || std::chrono::steady_clock::now() >= deadline) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        const plat::gfx::Texture2D* sheet = pack->GetTexture();
        std::printf("host: sprite pack %s: %d frames in %d sections, placeholder first: %s, sheet %s\n",
                    pack->GetName().c_str(), pack->GetFrameCount(), pack->GetSectionSize(),
                    placeholderFirst ? "yes" : "no",
                    pack->IsLoadedTexture()
                        ? (std::to_string(sheet->getPixelsWide()) + "x" + std::to_string(sheet->getPixelsHigh()) +
                           (sheet->getPixelFormat() == plat::gfx::PixelFormat::RGBA4444 ? " RGBA4444" : " RGBA8888") +
                           " from the sprite thread")
                              .c_str()
                        : "not applied");
    } else {
        std::printf("host: sprite pack %s did not load\n", GetFileNameWithoutResourcePath(path).c_str());
    }
    if (own) {
        CSprPack::DeleteLoadThread();
        CSprPack::StaticDestructor();
    }
}

// The game data as the client's data loading opened them: every table with its record count and the
// ones whose file did not open.
void ReportGameData() {
    if (!prj.IsOpen()) {
        std::printf("host: the client did not open the game data\n");
        return;
    }
    int failed = 0;
    for (const CPropManager::Entry& entry : CPropManager::GetInstance()->GetEntries()) {
        std::printf("host: table %s: %d records%s\n", entry.name.c_str(), entry.table->GetRecordCount(),
                    entry.loaded ? "" : " (not loaded)");
        failed += entry.loaded ? 0 : 1;
    }
    std::printf("host: game data open, %d tables, %d not loaded\n", CPropManager::GetInstance()->GetCount(), failed);
}

// The patch screen's threads (the patch check, the download, the data load) run on their own; a device
// gives them the time they need between frames. The host waits, after each frame, for the work they
// have started (up to ten seconds), so that every run shows the same frames.
void SettlePatchWork() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
        CFTP_Loading* screen = CFTP_Loading::GetInstance();
        if (!screen || !screen->IsThreadWorking() || std::chrono::steady_clock::now() >= deadline) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

} // namespace

int main(int argc, char** argv) {
    std::string resources;
    long frames = 0;
    bool dump = false;
    std::string screenshots;
    std::string sentLog;
    std::vector<std::string> playFiles;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--resources") == 0 && i + 1 < argc) {
            resources = argv[++i];
        } else if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
            char* end = nullptr;
            frames = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || frames < 0 || frames > 10000000) {
                Usage(argv[0]);
                return 2;
            }
        } else if (std::strcmp(argv[i], "--play") == 0 && i + 1 < argc) {
            playFiles.push_back(argv[++i]);
        } else if (std::strcmp(argv[i], "--dump") == 0) {
            dump = true;
        } else if (std::strcmp(argv[i], "--screenshots") == 0 && i + 1 < argc) {
            screenshots = argv[++i];
        } else if (std::strcmp(argv[i], "--sent-log") == 0 && i + 1 < argc) {
            sentLog = argv[++i];
        } else {
            Usage(argv[0]);
            return 2;
        }
    }
    if (resources.empty()) {
        Usage(argv[0]);
        return 2;
    }
    umbhost::PlayScript script;
    if (!playFiles.empty()) {
        std::string error;
        if (!script.Load(playFiles, error)) {
            std::fprintf(stderr, "host: %s\n", error.c_str());
            return 2;
        }
        if (frames == 0) frames = 10000000;
        // The script's sent waits ask the servers: their request log.
        if (!sentLog.empty()) umbhost::PlayScript::SetSentSource(umbhost::PlayScript::RequestLogSource(sentLog));
    }
    if (!plat::files::FileUtils::getInstance()->isDirectoryExist(resources)) {
        std::fprintf(stderr, "host: resource folder %s does not exist\n", resources.c_str());
        return 1;
    }

    // Screenshots are for a person to read: text is laid out with the font it is drawn in.
    if (!screenshots.empty()) {
        if (auto metrics = plat::gl::FontTextMetrics::create(plat::gl::GlRenderer::defaultFontPath()))
            plat::text::TextMetrics::setCurrent(metrics);
    }

    int status = 0;
    {
        plat::host::Host host;
        std::unique_ptr<plat::host::Application> application;
        if (plat::host::ApplicationFactory factory = plat::host::findApplicationFactory()) application.reset(factory());
        std::printf("host: application %s\n", application ? "launched" : "none exported");
        // The resource folder also stands for the app's packaged assets (the client texts).
        if (!host.launch(std::move(application), {resources, resources, WritableFolderFor(resources)})) {
            std::fprintf(stderr, "host: the application did not launch\n");
            status = 1;
        }
        umbhost::RegisterWindowSource();
        umbhost::InstallExitQuestion();
        std::printf("host: resource root %s\n", plat::files::FileUtils::getInstance()->getResourceRoot().c_str());
        std::unique_ptr<ScreenshotWriter> writer;
        if (!screenshots.empty()) {
            std::error_code error;
            std::filesystem::create_directories(screenshots, error);
            if (error || !host.enableRendering()) {
                std::fprintf(stderr, "host: no screenshots: %s\n",
                             error ? ("cannot make " + screenshots).c_str() : "no GL back end");
                status = 1;
            } else {
                writer = std::make_unique<ScreenshotWriter>(screenshots);
                script.SetShotFolder(screenshots);
            }
        }
        long ran = 0;
        const bool playing = !playFiles.empty();
        umbhost::FramePacer pacer;
        bool played = false;
        size_t pictured = static_cast<size_t>(-1);
        for (; status == 0 && ran < frames && !host.isEnded(); ++ran) {
            if (playing) pacer.Wait(ran);
            host.frame(1.0f / 30);
            SettlePatchWork();
            // One picture before each tap, typed text or back key, on the frame it acts in: its control
            // shows in the picture.
            const bool acting = playing && script.Current() != pictured && script.ActsNext(host);
            if (acting) pictured = script.Current();
            if (writer) writer->AfterFrame(host, ran + 1, ran + 1 == frames || host.isEnded(), acting);
            // A played step acts after the frame's screenshot: the picture shows what the player saw.
            umbhost::PlayScript::State state = umbhost::PlayScript::State::Running;
            if (playing) state = script.Advance(host);
            if (state == umbhost::PlayScript::State::Failed) {
                if (writer) writer->AfterFrame(host, ran + 1, true, false);
                std::printf("host: play failed at %s\n", script.Failure().c_str());
                status = 1;
            } else if (state == umbhost::PlayScript::State::Done) {
                // The last picture shows what the last step waited for drawn: one more frame first.
                played = true;
                ++ran;
                if (writer && !host.isEnded()) {
                    host.frame(1.0f / 30);
                    SettlePatchWork();
                    ++ran;
                    writer->AfterFrame(host, ran, true, false);
                }
                break;
            }
        }
        if (frames > 0) std::printf("host: %ld frames%s\n", ran, host.isEnded() ? " (ended)" : "");
        if (playing && status == 0 && !played) {
            std::printf("host: play did not reach its end (%s)\n",
                        host.isEnded() ? "the client quit" : "out of frames");
            status = 1;
        }
        if (played) std::printf("host: play reached its end\n");
        // The named moments' page beside the pictures, whatever the outcome.
        if (playing && writer) {
            const std::string outcome = played                      ? "The road reached its end."
                                        : !script.Failure().empty() ? "The road failed at " + script.Failure() + "."
                                                                    : "The road did not reach its end.";
            if (script.WriteMomentsIndex(outcome))
                std::printf("host: index of the named moments %s/index.html\n", screenshots.c_str());
            else
                std::printf("host: the index of the named moments was not written\n");
        }
        ReportResourcePacks();
        ReportSpritePack(resources);
        ReportGameData();
        if (dump) std::fputs(host.inspector().dump().c_str(), stdout);
    }
    plat::text::TextMetrics::setCurrent(nullptr);
    std::printf("host: done\n");
    plat::files::FileUtils::destroyInstance();
    return status;
}
