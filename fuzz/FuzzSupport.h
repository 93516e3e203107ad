#pragma once
// What the fuzz targets share: a scratch folder per run, files written from the input, a listener on
// 127.0.0.1, and the reads a message handler makes.
#include <arpa/inet.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <netinet/in.h>
#include <set>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

#include "core/Ar.h"
#include "core/ArException.h"
#include "platform/core/log.h"
#include "platform/core/ref.h"
#include "platform/files/file_utils.h"
#include "platform/media/audio_engine.h"
#include "platform/scene/director.h"
#include "platform/scene/scheduler.h"
#include "platform/store/user_default.h"
#include "ui/RootLayer.h"

namespace fuzzsupport {

// An invariant the target checks after a read: its breach is named and stops the run as a crash.
inline void Check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "%s\n", what);
    __builtin_trap();
}

// A fresh folder under /tmp named after the target, made once per run and removed with what it holds
// when the run exits (the log kept short, as a long run logs without end); the target stops when none
// can be made.
inline std::string MakeScratchFolder(const char* target) {
    static std::vector<std::string>* made = [] {
        auto* folders = new std::vector<std::string>;
        std::atexit([] {
            for (const std::string& folder : *made) {
                std::error_code ec;
                std::filesystem::remove_all(folder, ec);
            }
        });
        return folders;
    }();
    std::string pattern = std::string("/tmp/") + target + "-XXXXXX";
    if (!mkdtemp(pattern.data())) std::abort();
    made->push_back(pattern);
    plat::core::Log::setCapacity(64);
    return pattern;
}

// The end of an input, as the frame loop ends a frame: the sounds it started stop, what its windows let
// go is released, a frame of no time lets the scheduler sweep the work they ended, and the lists kept
// for the inspector (the files read, the windows opened and deleted, the stored settings asked for)
// forget it. An input that keeps no memory past its end spares the fuzzer a leak scan of the whole heap
// after it. The platform's log is emptied, so that no line an input wrote outlives it (a kept line is
// freed by a later input, which then frees less than it makes whenever its own last line is longer).
inline void EndTheInput() {
    plat::core::Log::clear();
    plat::media::AudioEngine::stopAll();
    plat::media::AudioEngine::clearCallLog();
    plat::core::PoolManager::drain();
    plat::scene::Director::getInstance()->getScheduler()->update(0);
    plat::core::PoolManager::drain();
    plat::files::FileUtils::getInstance()->clearReadLog();
    plat::store::UserDefault::getInstance()->clearOperationLog();
    if (CRootLayer* root = CRootLayer::PeekInstance()) root->ClearWindowLog();
}

// The windows open now, by class name.
inline std::set<std::string> OpenWindowNames() {
    std::set<std::string> names;
    if (CRootLayer* root = CRootLayer::PeekInstance())
        for (const auto& [name, frame] : root->GetFrameMap()) names.insert(name);
    return names;
}

// The windows an input's messages opened go with it, as the player would close them: the next input's
// messages would otherwise find them open and free what this one made, and the fuzzer scan the heap
// for a leak.
inline void CloseWindowsOpenedSince(const std::set<std::string>& openBefore) {
    if (CRootLayer* root = CRootLayer::PeekInstance())
        for (const std::string& name : OpenWindowNames())
            if (!openBefore.count(name)) root->DeleteFrame(name.c_str());
}

inline void WriteFile(const std::string& path, const uint8_t* data, size_t size) {
    if (FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
}

// A listening socket on 127.0.0.1 at an ephemeral port; -1 when none can be made.
inline int ListenOnLoopback(unsigned short& port) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof addr;
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(fd, 4) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &size) != 0) {
        if (fd >= 0) ::close(fd);
        return -1;
    }
    port = ntohs(addr.sin_port);
    return fd;
}

// A received packet read the way a handler reads one: code, an int, a string, under the packet
// exception.
inline void ReadLikeAHandler(unsigned char* data, unsigned long len) {
    CArException guard("Packet Exception");
    CAr ar(data, static_cast<unsigned>(len), 1);
    ar.SetException(&guard);
    try {
        ar.GetWord();
        ar.GetInt();
        ar.GetString();
    } catch (CArException*) {}
}

// Reads a body through an archive armed as the game connection's dispatch arms it: a read past the end
// ends the read, as it ends a handler.
template <class Read> void ReadArmed(const uint8_t* body, size_t size, Read&& read) {
    CArException guard("fuzz");
    CAr ar(const_cast<uint8_t*>(body), static_cast<unsigned>(size), 1);
    ar.SetException(&guard);
    try {
        read(ar);
    } catch (CArException*) {}
}

// The entry of a table the first byte picks (modulo the table's size).
template <class Entry, unsigned long N> const Entry& Pick(uint8_t first, const Entry (&table)[N]) {
    return table[first % N];
}

// The body behind the first byte read by the reader that byte picks.
template <class Reader, unsigned long N>
void ReadPickedBody(const uint8_t* data, size_t size, const Reader (&readers)[N]) {
    if (size == 0) return;
    ReadArmed(data + 1, size - 1, Pick(data[0], readers));
}

// The input from `at` on as a run of messages: u8 which (modulo `kinds`), u8 length (modulo
// `maxLength`), that many body bytes (fewer at the end); each body is read by `read(which, ar)` through
// an armed archive, then `after()` checks what the reads left.
template <class Read, class After>
void ReadMessageRun(const uint8_t* data, size_t size, size_t at, unsigned kinds, unsigned maxLength, Read read,
                    After after) {
    while (at < size) {
        const unsigned which = data[at++] % kinds;
        const size_t length = at < size ? data[at++] % maxLength : 0;
        const size_t take = length < size - at ? length : size - at;
        // A copy of just its bytes, so that a read past them is caught.
        std::vector<uint8_t> body(data + at, data + at + take);
        at += take;
        ReadArmed(body.data(), body.size(), [&](CAr& ar) { read(which, ar); });
        after();
    }
}

} // namespace fuzzsupport
