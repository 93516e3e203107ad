/*
 * Simulates playing sounds without output: play2d adds an instance under a new id, update moves
 * each unpaused one on by the frame time, and a sound that reaches its end is removed and its
 * callback run. Everything lives in one shared State behind one mutex, which the public methods
 * lock and the small helpers expect to be held already. The mutex is not recursive, so no method
 * may call another public one while holding it. Callbacks are therefore run, and dropped ones
 * destroyed, after the lock is released.
 */
#include "platform/media/audio_engine.h"

#include <cmath>
#include <cstdio>
#include <deque>
#include <map>
#include <mutex>
#include <set>

#include "platform/core/log.h"
#include "platform/files/file_utils.h"

namespace plat::media {
namespace {

struct Instance {
    std::string file;
    bool loop = false;
    float volume = 1.f;
    // Copied in when the sound starts, so a later setFileDuration or setDefaultDuration affects
    // only sounds started afterwards.
    float duration = AudioEngine::kDefaultDuration;
    float position = 0.f;
    bool paused = false;
    AudioEngine::FinishCallback onFinish;
};

struct State {
    std::mutex mutex;
    // Sounds started and not yet finished or stopped, paused ones included. An id that is not in
    // here counts as unknown.
    std::map<int, Instance> instances;
    // Names only: play2d does not look here, so a preload changes nothing but the answer of
    // isPreloaded.
    std::set<std::string> preloaded;
    std::map<std::string, float> durations;
    std::deque<std::string> log;
    std::deque<AudioEngine::Played> played;
    int nextId = 0;
    int maxInstances = AudioEngine::kDefaultMaxInstances;
    float defaultDuration = AudioEngine::kDefaultDuration;
};

State& S() {
    static State* state = new State; // outlives static destructors that may still stop sounds
    return *state;
}

void Note(State& s, std::string line) {
    s.log.push_back(std::move(line));
    while (s.log.size() > AudioEngine::kLogLines) s.log.pop_front();
}

std::string Fixed(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    return buffer;
}

// NaN is tested by itself because both comparisons are false for it and it would pass through
// unchanged.
float Clamp01(float v) {
    return std::isnan(v) ? 0.f : v < 0.f ? 0.f : v > 1.f ? 1.f : v;
}

// The length of a known file, or a negative value when the file is unknown.
float DurationOf(State& s, const std::string& file) {
    // A set duration comes before the disk check, so a file given one is known even when it does
    // not exist. A length of 0 is valid; only a negative result means unknown.
    if (auto it = s.durations.find(file); it != s.durations.end()) return it->second;
    if (files::FileUtils::getInstance()->isFileExist(file)) return s.defaultDuration;
    return -1.f;
}

Instance* Find(State& s, int id) {
    auto it = s.instances.find(id);
    return it == s.instances.end() ? nullptr : &it->second;
}

} // namespace

int AudioEngine::play2d(const std::string& filePath, bool loop, float volume) {
    State& s = S();
    std::lock_guard<std::mutex> lock(s.mutex);
    // The log shows the volume as asked and the played record the clamped one: 1.5 is logged as
    // 1.50 and recorded as 1.
    std::string call = "play2d " + filePath + " loop=" + (loop ? "1" : "0") + " volume=" + Fixed(volume) + " -> ";
    float duration = filePath.empty() ? -1.f : DurationOf(s, filePath);
    const auto record = [&](int id) {
        s.played.push_back({id, filePath, loop, Clamp01(volume)});
        while (s.played.size() > kLogLines) s.played.pop_front();
    };
    // Paused sounds take up places too. An unknown file is reported as such even when the limit is
    // also reached. A refused call is logged and recorded but uses up no id.
    if (duration < 0 || static_cast<int>(s.instances.size()) >= s.maxInstances) {
        Note(s, call + "-1" + (duration < 0 ? " (no such file)" : " (too many sounds)"));
        record(INVALID_AUDIO_ID);
        return INVALID_AUDIO_ID;
    }
    int id = s.nextId++;
    record(id);
    Instance& instance = s.instances[id];
    instance.file = filePath;
    instance.loop = loop;
    instance.volume = Clamp01(volume);
    instance.duration = duration;
    Note(s, call + std::to_string(id));
    return id;
}

void AudioEngine::stop(int audioId) {
    State& s = S();
    FinishCallback dropped; // destroyed outside the lock: it may own objects whose teardown plays sounds
    // Must stay below the declaration of dropped: locals are destroyed in reverse order, so the
    // lock is released before the callback is destroyed. stopAll, uncache, uncacheAll and end rely
    // on the same order.
    std::lock_guard<std::mutex> lock(s.mutex);
    Note(s, "stop " + std::to_string(audioId));
    if (auto it = s.instances.find(audioId); it != s.instances.end()) {
        dropped = std::move(it->second.onFinish);
        s.instances.erase(it);
    }
}

void AudioEngine::stopAll() {
    State& s = S();
    std::map<int, Instance> dropped;
    std::lock_guard<std::mutex> lock(s.mutex);
    Note(s, "stopAll");
    dropped.swap(s.instances);
}

void AudioEngine::pause(int audioId) {
    State& s = S();
    std::lock_guard<std::mutex> lock(s.mutex);
    Note(s, "pause " + std::to_string(audioId));
    if (Instance* instance = Find(s, audioId)) instance->paused = true;
}

void AudioEngine::pauseAll() {
    State& s = S();
    std::lock_guard<std::mutex> lock(s.mutex);
    Note(s, "pauseAll");
    for (auto& entry : s.instances) entry.second.paused = true;
}

void AudioEngine::resume(int audioId) {
    State& s = S();
    std::lock_guard<std::mutex> lock(s.mutex);
    Note(s, "resume " + std::to_string(audioId));
    if (Instance* instance = Find(s, audioId)) instance->paused = false;
}

void AudioEngine::resumeAll() {
    State& s = S();
    std::lock_guard<std::mutex> lock(s.mutex);
    Note(s, "resumeAll");
    for (auto& entry : s.instances) entry.second.paused = false;
}

void AudioEngine::setVolume(int audioId, float volume) {
    State& s = S();
    std::lock_guard<std::mutex> lock(s.mutex);
    Note(s, "setVolume " + std::to_string(audioId) + " " + Fixed(volume));
    if (Instance* instance = Find(s, audioId)) instance->volume = Clamp01(volume);
}

float AudioEngine::getVolume(int audioId) {
    State& s = S();
    std::lock_guard<std::mutex> lock(s.mutex);
    Instance* instance = Find(s, audioId);
    return instance ? instance->volume : 0.f;
}

void AudioEngine::setLoop(int audioId, bool loop) {
    State& s = S();
    std::lock_guard<std::mutex> lock(s.mutex);
    Note(s, "setLoop " + std::to_string(audioId) + " " + (loop ? "1" : "0"));
    if (Instance* instance = Find(s, audioId)) instance->loop = loop;
}

bool AudioEngine::isLoop(int audioId) {
    State& s = S();
    std::lock_guard<std::mutex> lock(s.mutex);
    Instance* instance = Find(s, audioId);
    return instance && instance->loop;
}

// A sound that finished or was stopped has left the map, so it reports ERROR just like an id never
// given out.
AudioEngine::AudioState AudioEngine::getState(int audioId) {
    State& s = S();
    std::lock_guard<std::mutex> lock(s.mutex);
    Instance* instance = Find(s, audioId);
    if (!instance) return AudioState::ERROR;
    return instance->paused ? AudioState::PAUSED : AudioState::PLAYING;
}

float AudioEngine::getDuration(int audioId) {
    State& s = S();
    std::lock_guard<std::mutex> lock(s.mutex);
    Instance* instance = Find(s, audioId);
    return instance ? instance->duration : TIME_UNKNOWN;
}

float AudioEngine::getCurrentTime(int audioId) {
    State& s = S();
    std::lock_guard<std::mutex> lock(s.mutex);
    Instance* instance = Find(s, audioId);
    return instance ? instance->position : 0.f;
}

void AudioEngine::setFinishCallback(int audioId, FinishCallback callback) {
    State& s = S();
    std::lock_guard<std::mutex> lock(s.mutex);
    Note(s, "setFinishCallback " + std::to_string(audioId));
    // The swap leaves the old callback in the parameter, which is destroyed after the lock is
    // released; an assignment could destroy it while the lock is held. For an unknown id the new
    // callback is dropped.
    if (Instance* instance = Find(s, audioId)) instance->onFinish.swap(callback);
}

bool AudioEngine::setMaxAudioInstance(int maxInstances) {
    State& s = S();
    std::lock_guard<std::mutex> lock(s.mutex);
    Note(s, "setMaxAudioInstance " + std::to_string(maxInstances));
    if (maxInstances < 1) return false;
    // Lowering the limit stops nothing: with 5 sounds running and a limit of 3, play2d refuses
    // until fewer than 3 remain.
    s.maxInstances = maxInstances;
    return true;
}

int AudioEngine::getMaxAudioInstance() {
    State& s = S();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.maxInstances;
}

int AudioEngine::getPlayingAudioCount() {
    State& s = S();
    std::lock_guard<std::mutex> lock(s.mutex);
    return static_cast<int>(s.instances.size());
}

void AudioEngine::preload(const std::string& filePath) {
    State& s = S();
    std::lock_guard<std::mutex> lock(s.mutex);
    bool known = !filePath.empty() && DurationOf(s, filePath) >= 0;
    Note(s, "preload " + filePath + (known ? "" : " (no such file)"));
    if (known) s.preloaded.insert(filePath);
}

bool AudioEngine::isPreloaded(const std::string& filePath) {
    State& s = S();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.preloaded.count(filePath) != 0;
}

void AudioEngine::uncache(const std::string& filePath) {
    State& s = S();
    std::vector<FinishCallback> dropped;
    std::lock_guard<std::mutex> lock(s.mutex);
    Note(s, "uncache " + filePath);
    s.preloaded.erase(filePath);
    for (auto it = s.instances.begin(); it != s.instances.end();) {
        if (it->second.file == filePath) {
            dropped.push_back(std::move(it->second.onFinish));
            it = s.instances.erase(it);
        } else {
            ++it;
        }
    }
}

// Stops every sound, preloaded or not, without running its callback. Durations set for files stay;
// only end clears them.
void AudioEngine::uncacheAll() {
    State& s = S();
    std::map<int, Instance> dropped;
    std::lock_guard<std::mutex> lock(s.mutex);
    Note(s, "uncacheAll");
    s.preloaded.clear();
    dropped.swap(s.instances);
}

void AudioEngine::update(float dt) {
    struct Finished {
        int id;
        std::string file;
        FinishCallback callback;
    };
    // Filled under the lock in ascending id order and worked through after it. By then the
    // finished sounds have given up their places, so a callback can start another. A stop or end
    // made by one callback does not cancel the callbacks after it.
    std::vector<Finished> finished;
    {
        State& s = S();
        std::lock_guard<std::mutex> lock(s.mutex);
        // Written as a negation so that NaN is turned away along with zero and negative times.
        if (!(dt > 0)) return;
        for (auto it = s.instances.begin(); it != s.instances.end();) {
            Instance& instance = it->second;
            if (!instance.paused) instance.position += dt;
            if (instance.position < instance.duration) {
                ++it;
            } else if (instance.loop) {
                // Keeps the overshoot so that the loop stays in time: with duration 1, position
                // 0.9 and dt 0.3 give 1.2, which wraps to 0.2. A zero length is handled apart
                // because fmod by 0 gives NaN.
                instance.position = instance.duration > 0 ? std::fmod(instance.position, instance.duration) : 0.f;
                ++it;
            } else {
                // The callback is moved out first because the erase below destroys the instance.
                finished.push_back({it->first, instance.file, std::move(instance.onFinish)});
                Note(s, "finished " + std::to_string(it->first) + " " + instance.file);
                it = s.instances.erase(it);
            }
        }
    }
    // Callbacks may play, stop or end sounds, so they run with the lock released.
    for (Finished& f : finished)
        if (f.callback) f.callback(f.id, f.file);
}

// Callbacks are dropped without being run. Ids start at 0 again, so an id kept from before must
// not be used: it may name a new sound.
void AudioEngine::end() {
    State& s = S();
    std::map<int, Instance> dropped;
    std::lock_guard<std::mutex> lock(s.mutex);
    dropped.swap(s.instances);
    s.preloaded.clear();
    s.durations.clear();
    s.log.clear();
    s.played.clear();
    s.nextId = 0;
    s.maxInstances = kDefaultMaxInstances;
    s.defaultDuration = kDefaultDuration;
}

void AudioEngine::setDefaultDuration(float seconds) {
    State& s = S();
    std::lock_guard<std::mutex> lock(s.mutex);
    // NaN fails this test too, so it is ignored like a negative length.
    if (seconds >= 0) s.defaultDuration = seconds;
}

void AudioEngine::setFileDuration(const std::string& filePath, float seconds) {
    State& s = S();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (seconds >= 0) s.durations[filePath] = seconds;
}

// Returns a copy, oldest line first, so the caller can read it without the lock while other
// threads go on.
std::vector<std::string> AudioEngine::callLog() {
    State& s = S();
    std::lock_guard<std::mutex> lock(s.mutex);
    return {s.log.begin(), s.log.end()};
}

void AudioEngine::clearCallLog() {
    State& s = S();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.log.clear();
    s.played.clear();
}

std::vector<AudioEngine::Played> AudioEngine::played() {
    State& s = S();
    std::lock_guard<std::mutex> lock(s.mutex);
    return {s.played.begin(), s.played.end()};
}

} // namespace plat::media
