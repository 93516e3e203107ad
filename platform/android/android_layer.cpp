/*
 * Answers the game's calls to the Java side: each goes out as a static Java method when a Java
 * machine exists, and is otherwise logged and answered here. Scripted SDK answers and the end of a
 * video both pass through deliver, which finds the game's entry by name and hands it to the main
 * thread. The layer is one object made on first use, while the device values live outside it
 * behind their own mutex and outlast it.
 */
#include "platform/android/android_layer.h"

#include <unistd.h>

#include <mutex>

#include "platform/android/jni_env.h"
#include "platform/android/jni_method.h"
#include "platform/android/main_thread.h"
#include "platform/core/log.h"
#include "platform/scene/director.h"
#include "platform/scene/scheduler.h"

namespace plat::android {
namespace {

const char* const kTag = "plat.android";
constexpr size_t kLogLines = 500;
constexpr size_t kMaxEvents = 1000;
// The host player's end of the video, on the engine's scheduler.
const char* const kVideoKey = "plat.android.video";

std::mutex g_deviceMutex;
std::string g_model = "umbrafel-host";
int64_t g_freeMemory = -1; // -1: ask the machine

AndroidLayer* g_layer = nullptr;

int64_t machineFreeMemory() {
    // sysconf gives -1 on failure, which ends as 0 bytes. The cast comes before the product so
    // that it is worked out in 64 bits: 1000 pages of 4096 give 4096000.
    const long pages = sysconf(_SC_AVPHYS_PAGES), size = sysconf(_SC_PAGESIZE);
    return pages > 0 && size > 0 ? static_cast<int64_t>(pages) * size : 0;
}

// How many arguments an answer carries, never their values: a scripted login carries an id and a
// token.
std::string counted(const std::vector<std::string>& args) {
    if (args.empty()) return "";
    return std::to_string(args.size()) + (args.size() == 1 ? " argument" : " arguments");
}

} // namespace

void Device::setModelName(const std::string& name) {
    std::lock_guard<std::mutex> lock(g_deviceMutex);
    g_model = name;
}

std::string Device::modelName() {
    std::lock_guard<std::mutex> lock(g_deviceMutex);
    return g_model;
}

void Device::setFreeMemory(int64_t bytes) {
    std::lock_guard<std::mutex> lock(g_deviceMutex);
    // Negative values are stored as 0, because -1 is kept to mean "ask the machine":
    // setFreeMemory(-5) reads back as 0 and counts as set. Only reset restores the machine's
    // answer.
    g_freeMemory = bytes < 0 ? 0 : bytes;
}

int64_t Device::freeMemory() {
    std::lock_guard<std::mutex> lock(g_deviceMutex);
    return g_freeMemory >= 0 ? g_freeMemory : machineFreeMemory();
}

bool Device::freeMemoryIsSet() {
    std::lock_guard<std::mutex> lock(g_deviceMutex);
    return g_freeMemory >= 0;
}

void Device::reset() {
    std::lock_guard<std::mutex> lock(g_deviceMutex);
    g_model = "umbrafel-host";
    g_freeMemory = -1;
}

AndroidLayer* AndroidLayer::getInstance() {
    if (!g_layer) g_layer = new AndroidLayer();
    return g_layer;
}

AndroidLayer* AndroidLayer::peekInstance() {
    return g_layer;
}

void AndroidLayer::destroyInstance() {
    // The video timer's callback holds the layer's pointer, so it must go before the delete.
    // Peeking avoids creating a director during shutdown.
    if (scene::Director* director = scene::Director::peekInstance(); director && g_layer)
        director->getScheduler()->unschedule(kVideoKey, g_layer);
    delete g_layer;
    g_layer = nullptr;
}

void AndroidLayer::note(std::string line) {
    // Drops the oldest line at 500, so the log holds the latest ones.
    if (m_log.size() >= kLogLines) m_log.erase(m_log.begin());
    m_log.push_back(std::move(line));
}

void AndroidLayer::registerEntry(const std::string& name, NativeEntry entry) {
    m_entries[name] = std::move(entry);
}

void AndroidLayer::unregisterEntry(const std::string& name) {
    m_entries.erase(name);
}

bool AndroidLayer::hasEntry(const std::string& name) const {
    return m_entries.count(name) != 0;
}

bool AndroidLayer::deliver(const std::string& name, std::vector<std::string> args) {
    if (!hasEntry(name)) {
        core::Log::write(core::kWarn, kTag, "no native entry " + name + " for the answer");
        note("answer " + name + "(" + counted(args) + "): no entry");
        return false;
    }
    // Noted before the hand-over: on the main thread the entry may run at once, and its own notes
    // must follow this one.
    note("answer " + name + "(" + counted(args) + ")");
    // Looked up again when it runs: the game may have let the entry go meanwhile.
    runOnMainThread([name, args = std::move(args)] {
        if (!g_layer) return;
        auto it = g_layer->m_entries.find(name);
        if (it == g_layer->m_entries.end()) return;
        // A copy, so that the entry can unregister or replace itself while it runs.
        NativeEntry entry = it->second;
        entry(args);
    });
    return true;
}

void AndroidLayer::viewVideo(const std::string& activityClass, const std::string& method, const std::string& name) {
    if (Jni::getJavaVM()) {
        StaticMethod view(activityClass.c_str(), method.c_str(), "(Ljava/lang/String;)V");
        view.callVoid(name);
        return;
    }
    m_video = name;
    note("video " + name);
    scene::Scheduler* scheduler = scene::Director::getInstance()->getScheduler();
    // A second video takes over the first one's timer, so it gets its full length; the replaced
    // video delivers no completeVideo.
    scheduler->unschedule(kVideoKey, this);
    if (m_videoLength <= 0) return;
    scheduler->schedule([this](float) { finishVideo(); }, this, 0, 0, m_videoLength, false, kVideoKey);
}

bool AndroidLayer::finishVideo() {
    if (scene::Director* director = scene::Director::peekInstance())
        director->getScheduler()->unschedule(kVideoKey, this);
    if (m_video.empty()) return false;
    note("video " + m_video + " ended");
    // Cleared before the delivery, since the entry may run inside it and start another video,
    // whose name a later clear would wipe.
    m_video.clear();
    deliver("completeVideo");
    return true;
}

void AndroidLayer::nativeCall(const std::string& className, const std::string& method) {
    if (Jni::getJavaVM()) {
        StaticMethod call(className.c_str(), method.c_str(), "()V");
        call.callVoid();
        return;
    }
    note("call " + className + "." + method);
    auto range = m_script.equal_range(method);
    std::vector<std::pair<std::string, std::vector<std::string>>> answers;
    // Copied out first, because an entry run by deliver may change the script and invalidate the
    // range.
    for (auto it = range.first; it != range.second; ++it) answers.push_back(it->second);
    for (auto& [entry, args] : answers) deliver(entry, args);
}

void AndroidLayer::scriptAnswer(const std::string& method, const std::string& entry, std::vector<std::string> args) {
    m_script.emplace(method, std::make_pair(entry, std::move(args)));
}

void AndroidLayer::clearScript() {
    m_script.clear();
}

void AndroidLayer::pushEvent(int code) {
    // A full queue refuses the new event and keeps the waiting ones, unlike the log.
    if (m_events.size() >= kMaxEvents) {
        core::Log::write(core::kWarn, kTag, "SDK event queue full: event " + std::to_string(code) + " dropped");
        return;
    }
    m_events.push_back(code);
    note("event " + std::to_string(code));
}

int AndroidLayer::popEvent() {
    if (m_events.empty()) return -1;
    const int code = m_events.front();
    m_events.pop_front();
    return code;
}

} // namespace plat::android
