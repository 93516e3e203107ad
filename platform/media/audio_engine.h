#pragma once
#include <functional>
#include <string>
#include <vector>

// The engine's audio engine, without sound output: it keeps the instances a real one would play, their
// volume, loop flag, pause state and play position, and moves them on in update(dt), which the host calls
// once per frame with the frame time. A sound that does not loop finishes when its position reaches its
// duration: it is dropped and its finish callback runs (inside update, so on the main thread). Files have
// no real length here: every file lasts the default duration (1 s) unless one is set for it.
// Every call is recorded in the call log for the inspector and tests. Safe to call from any thread.
namespace plat::media {

class AudioEngine {
public:
    static constexpr int INVALID_AUDIO_ID = -1;
    static constexpr float TIME_UNKNOWN = -1.0f;
    static constexpr int kDefaultMaxInstances = 12;
    static constexpr float kDefaultDuration = 1.0f;

    enum class AudioState { ERROR = -1, INITIALIZING, PLAYING, PAUSED };
    using FinishCallback = std::function<void(int audioId, const std::string& filePath)>;

    // Starts a sound; its id, or INVALID_AUDIO_ID when the name is empty, the file is unknown (neither on
    // disk through FileUtils nor given a duration), or the maximum number of instances is playing.
    static int play2d(const std::string& filePath, bool loop = false, float volume = 1.0f);
    static void stop(int audioId);
    static void stopAll();
    static void pause(int audioId);
    static void pauseAll();
    static void resume(int audioId);
    static void resumeAll();
    static void setVolume(int audioId, float volume); // clamped to 0..1
    static float getVolume(int audioId);
    static void setLoop(int audioId, bool loop);
    static bool isLoop(int audioId);
    static AudioState getState(int audioId);
    static float getDuration(int audioId);    // TIME_UNKNOWN for no such id
    static float getCurrentTime(int audioId); // 0 for no such id
    static void setFinishCallback(int audioId, FinishCallback callback);

    // How many sounds may play at once (paused ones count); false for a value below 1.
    static bool setMaxAudioInstance(int maxInstances);
    static int getMaxAudioInstance();
    static bool setMaxInstances(int maxInstances) { return setMaxAudioInstance(maxInstances); }
    static int getMaxInstances() { return getMaxAudioInstance(); }
    static int getPlayingAudioCount();

    static void preload(const std::string& filePath);
    static bool isPreloaded(const std::string& filePath);
    // Stops the file's instances (without their callbacks) and forgets its preload.
    static void uncache(const std::string& filePath);
    static void uncacheAll();

    // The frame hook: advances every playing instance by dt seconds and fires the finish callbacks.
    static void update(float dt);
    // Drops every instance, preload, duration and the log; back to the start-up state (shutdown, tests).
    static void end();

    // Test and sample controls: the length of files without their own, and the length of one file.
    static void setDefaultDuration(float seconds);
    static void setFileDuration(const std::string& filePath, float seconds);

    // One line per call, e.g. "play2d sound/a.mp3 loop=0 volume=1.00 -> 3", the latest kLogLines kept.
    static constexpr size_t kLogLines = 2000;
    static std::vector<std::string> callLog();
    // Clears the call log and the record of sounds played.
    static void clearCallLog();
    // Every sound asked to play, in order (the latest kLogLines): its id, or INVALID_AUDIO_ID when it
    // did not start, and its file, loop flag and volume.
    struct Played {
        int audioId = INVALID_AUDIO_ID;
        std::string file;
        bool loop = false;
        float volume = 1;
        bool operator==(const Played&) const = default;
    };
    static std::vector<Played> played();
};

} // namespace plat::media
