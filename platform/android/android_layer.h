#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

// The Android layer's answers to the game, where the Java side is not there to give them (the Linux
// host): what the device reports of itself, the activity's video player, and the publisher SDKs'
// answers, scripted by the host. With a Java machine the calls go to Java instead (the video and the
// SDK calls are static methods of the class the game names), and Java answers through the game's
// native entries as it does on the phone.
//
// The game registers its native entries here by name (the same functions its JNI entry points call);
// an answer the host scripted runs the entry on the main thread, at the start of the next frame.
namespace plat::android {

// What the device reports: its model name and free memory (bytes). The host sets them; the model is
// "umbrafel-host" and the memory what the machine has free until then.
class Device {
public:
    static void setModelName(const std::string& name);
    static std::string modelName();
    static void setFreeMemory(int64_t bytes);
    static int64_t freeMemory();
    // False while the answer is the machine's (it changes from run to run).
    static bool freeMemoryIsSet();
    // Back to the defaults.
    static void reset();
};

// The game's native entries, by name, with their text arguments.
using NativeEntry = std::function<void(const std::vector<std::string>& args)>;

class AndroidLayer {
public:
    static AndroidLayer* getInstance();
    // Null before the layer was first used.
    static AndroidLayer* peekInstance();
    static void destroyInstance();

    void registerEntry(const std::string& name, NativeEntry entry);
    void unregisterEntry(const std::string& name);
    bool hasEntry(const std::string& name) const;
    // Runs the entry on the main thread (next frame unless on it now); false, with a log line, when the
    // game registered none of that name.
    bool deliver(const std::string& name, std::vector<std::string> args = {});

    // --- the activity's video -------------------------------------------------------------------
    // Plays a video over the game: the static method `method` ("ViewVideo") of `activityClass` with
    // the name when a Java machine is there; else the host's player takes it (recorded) and reports
    // its end (finishVideo, which runs the entry "completeVideo") once the video's length has passed
    // on the engine's clock, or earlier when the host ends it.
    void viewVideo(const std::string& activityClass, const std::string& method, const std::string& name);
    // The length the host's player gives a video (3 s at start); 0 or less: it plays until the host
    // ends it.
    void setVideoLength(float seconds) { m_videoLength = seconds; }
    float videoLength() const { return m_videoLength; }
    bool isVideoPlaying() const { return !m_video.empty(); }
    const std::string& playingVideo() const { return m_video; }
    // The host: the video has ended. False when none was playing.
    bool finishVideo();

    // --- the publisher SDKs ---------------------------------------------------------------------
    // A call into the SDK's Java side: the static method of the class, no arguments, when a Java
    // machine is there; else recorded, and the answers the host scripted for the method are delivered.
    void nativeCall(const std::string& className, const std::string& method);
    // The host's script: every later call of `method` is answered by the entry with the arguments
    // (several answers run in the order scripted). "inidSDK" -> "initSuccess",
    // "storagePermissionCheck" -> "checkPermission", the login calls -> their success, failure or
    // logout entries.
    void scriptAnswer(const std::string& method, const std::string& entry, std::vector<std::string> args = {});
    void clearScript();
    // The Glimmerox SDK's queue of event codes, which the game takes one a frame.
    void pushEvent(int code);
    // The oldest queued event, or -1 when none is waiting.
    int popEvent();
    size_t pendingEvents() const { return m_events.size(); }

    // Every call and answer, oldest first (the inspector's "android" log).
    const std::vector<std::string>& log() const { return m_log; }

private:
    AndroidLayer() = default;
    void note(std::string line);

    std::map<std::string, NativeEntry> m_entries;
    std::multimap<std::string, std::pair<std::string, std::vector<std::string>>> m_script;
    std::deque<int> m_events;
    std::string m_video;
    float m_videoLength = 3.0f;
    std::vector<std::string> m_log;
};

} // namespace plat::android
