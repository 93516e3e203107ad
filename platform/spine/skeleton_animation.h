#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/node.h"
#include "platform/spine/skeleton_data.h"

// The skeletal-animation node: a JSON skeleton with its atlas, shown in its setup pose, playing named
// animations on numbered tracks. Each track plays one animation at a time, once or looping; more can
// be queued behind it, each starting a delay after the one before it begins (a delay of 0 or less
// counts from that one's end: after its duration, or after its current loop for a looping one). The
// node steps its tracks with the scheduler's dt while it is in the running scene.
//
// Listeners hear, after each step and in time order: an event key when the animation's time passes it
// (every loop), and the completion of a once-played animation when it reaches its end (once) or of a
// looping one at the end of each loop. A listener may change the tracks or the listeners themselves;
// track entries it was handed stay valid until the step is over.
//
// What is drawn: the setup pose, each slot's region attachment of the default skin in slot order,
// through the bones' setup transforms. The runtime keys no bone or slot timeline; animations only
// give their names, durations and events. Texture pages are read beside the atlas without
// premultiplied alpha and drawn with straight-alpha blending.
namespace plat::gfx {
class Texture2D;
}

namespace plat::spine {

class Atlas;

class TrackEntry {
public:
    const Animation* getAnimation() const { return m_animation; }
    int getTrackIndex() const { return m_track; }
    bool getLoop() const { return m_loop; }
    void setLoop(bool loop) { m_loop = loop; }
    // Seconds played, and the seconds before a queued entry starts.
    float getTrackTime() const { return m_time; }
    float getDelay() const { return m_delay; }
    // The animation's time now: the track time, wrapped for a looping entry, held at the end of a
    // once-played one.
    float getAnimationTime() const;
    bool isComplete() const { return m_completed; }

private:
    friend class SkeletonAnimation;
    const Animation* m_animation = nullptr;
    int m_track = 0;
    bool m_loop = false;
    float m_delay = 0;
    float m_time = 0;
    float m_lastTime = -1; // the track time at the previous step; -1 before the first
    bool m_completed = false;
    bool m_started = false;
};

struct Event {
    const EventData* data = nullptr;
    float time = 0;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
    const std::string& getName() const { return data->name; }
};

class SkeletonAnimation : public scene::Node {
public:
    using TrackListener = std::function<void(TrackEntry*)>;
    using EventListener = std::function<void(TrackEntry*, Event*)>;

    // Null, with a log line, when either file is missing or unreadable.
    static SkeletonAnimation* createWithJsonFile(const std::string& skeletonJsonFile,
                                                 const std::string& atlasFile, float scale = 1);
    bool initWithJsonFile(const std::string& skeletonJsonFile, const std::string& atlasFile, float scale);

    // Bones and slots back to the setup pose (the shown attachments as the skeleton gives them).
    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();

    // Plays the animation on the track at once, dropping what the track played and queued; null, with a
    // log line, for an unknown name or a track outside 0..63.
    TrackEntry* setAnimation(int track, const std::string& name, bool loop);
    // Queues it after the track's last entry (or starts it after `delay` on an empty track).
    TrackEntry* addAnimation(int track, const std::string& name, bool loop, float delay = 0);
    // What the track plays now, or null.
    TrackEntry* getCurrent(int track = 0);
    void clearTracks();
    void clearTrack(int track);
    void setTimeScale(float scale) { m_timeScale = scale; }
    float getTimeScale() const { return m_timeScale; }

    void setStartListener(TrackListener listener) { m_startListener = std::move(listener); }
    void setCompleteListener(TrackListener listener) { m_completeListener = std::move(listener); }
    void setEventListener(EventListener listener) { m_eventListener = std::move(listener); }

    const SkeletonData& getSkeletonData() const { return *m_data; }
    const Atlas& getAtlas() const { return *m_atlas; }
    // The attachment a slot shows, or empty.
    const std::string& getSlotAttachment(int slot) const {
        return m_slotAttachments[static_cast<size_t>(slot)];
    }
    const std::string& getJsonFile() const { return m_jsonFile; }

    void update(float dt) override;
    void draw(scene::Renderer* renderer, const scene::AffineTransform& transform, uint32_t flags) override;
    std::string describe() const override;

    SkeletonAnimation();
    ~SkeletonAnimation() override;

private:
    struct Track {
        TrackEntry* current = nullptr;
        std::deque<TrackEntry*> queue;
    };
    struct Pending {
        enum Kind { Start, Event, Complete } kind;
        TrackEntry* entry;
        spine::Event event;
    };
    TrackEntry* newEntry(int track, const Animation* animation, bool loop);
    void dispose(TrackEntry* entry);
    void disposeTrack(Track& track);
    Track* trackAt(int index, bool make);
    // The named animation and its track (made when needed); null, with a log line, for either missing.
    const Animation* animationFor(int track, const std::string& name, Track*& t);
    void stepEntry(TrackEntry* entry, float dt);
    void queueEvents(TrackEntry* entry, float from, float to);
    void computeWorld();

    std::unique_ptr<Atlas> m_atlas;
    std::unique_ptr<SkeletonData> m_data;
    std::vector<gfx::Texture2D*> m_pages; // one per atlas page, null when its picture did not load
    std::vector<std::string> m_slotAttachments;
    std::vector<scene::AffineTransform> m_world; // bone to skeleton space, setup pose
    std::vector<Track> m_tracks;
    std::vector<std::unique_ptr<TrackEntry>> m_entries; // every live entry
    std::vector<TrackEntry*> m_disposed;                // freed after the step that let them go
    std::vector<Pending> m_pending;
    int m_stepping = 0;
    float m_timeScale = 1;
    TrackListener m_startListener, m_completeListener;
    EventListener m_eventListener;
    std::string m_jsonFile, m_atlasFile;
};

} // namespace plat::spine
