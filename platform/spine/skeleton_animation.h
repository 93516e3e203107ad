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
// Listeners hear, after each step and in time order: the start of an entry, an event key when the
// animation's time passes it (every loop), the completion of a once-played animation when it reaches
// its end (once) or of a looping one at the end of each loop, and the end of an entry when it is
// replaced, cleared or mixed out. A listener may change the tracks or the listeners themselves; track
// entries it was handed stay valid until the step is over.
//
// Posing, after each step: the bones start from their setup pose; the tracks are applied in their
// order, each entry's timelines at its animation time with the entry's alpha over what the tracks
// below left (slots keep their attachment and colour between steps, as the game or the timelines
// last set them). An animation that replaces another on a track (set, or queued and due) mixes in
// over the mix duration (setMix for the pair, else the default mix, else none): the one going out
// keeps playing, without events, and the new one's share grows from 0 to 1. A queued entry whose delay
// counts from the end of the one before starts that mix early, so that the mix ends at that end.
//
// What is drawn: each slot in the draw order with its region attachment of the skin set (else of the
// default skin), through
// its bone's posed world transform, in the slot's colour. Texture pages are read beside the atlas
// without premultiplied alpha and drawn with straight-alpha blending.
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
    // The entry's share of the pose (1: all of it over the tracks below).
    void setAlpha(float alpha) { m_alpha = alpha; }
    float getAlpha() const { return m_alpha; }
    // Seconds over which it mixes in over the entry it replaces; the time mixed so far; that entry
    // (null when none or when the mix is over).
    void setMixDuration(float seconds) { m_mixDuration = seconds > 0 ? seconds : 0; }
    float getMixDuration() const { return m_mixDuration; }
    float getMixTime() const { return m_mixTime; }
    const TrackEntry* getMixingFrom() const { return m_mixingFrom; }

private:
    friend class SkeletonAnimation;
    const Animation* m_animation = nullptr;
    int m_track = 0;
    bool m_loop = false;
    float m_delay = 0;
    float m_time = 0;
    float m_alpha = 1;
    float m_mixDuration = 0;
    float m_mixTime = 0;
    TrackEntry* m_mixingFrom = nullptr;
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
    static SkeletonAnimation* createWithJsonFile(const std::string& skeletonJsonFile, const std::string& atlasFile,
                                                 float scale = 1);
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
    // Mix durations: of one pair of animations (by name; false, with a log line, when either is
    // unknown), and of every other pair.
    bool setMix(const std::string& fromAnimation, const std::string& toAnimation, float seconds);
    void setDefaultMix(float seconds) { m_defaultMix = seconds > 0 ? seconds : 0; }
    float getMix(const Animation* from, const Animation* to) const;

    void setStartListener(TrackListener listener) { m_startListener = std::move(listener); }
    void setCompleteListener(TrackListener listener) { m_completeListener = std::move(listener); }
    void setEventListener(EventListener listener) { m_eventListener = std::move(listener); }
    void setEndListener(TrackListener listener) { m_endListener = std::move(listener); }

    // The slot of that name shows the attachment of that name from now on (an empty name: nothing);
    // false, with a log line, for an unknown slot or an attachment the slot does not have. An
    // animation keying the slot's attachment sets it again when its keys say so.
    bool setAttachment(const std::string& slotName, const std::string& attachmentName);
    // The slots show the named skin's attachments from now on, the default skin's where it has none of
    // the name a slot shows ("default": the default skin alone). False, with a log line, for a skin
    // the skeleton does not have: the skin shown stays.
    bool setSkin(const std::string& skinName);
    const std::string& getSkinName() const { return m_skinName; }
    // The box of every region the pose shows, in the node's parent's space (as a node's bounding box
    // is); an empty box at the node's origin when nothing shows.
    core::Rect getPoseBoundingBox() const;
    // The same in the node's own space.
    core::Rect getPoseBoundsLocal() const;

    // The pose as last computed (after the last step, or the setup pose); bone world transforms map
    // bone space to the node's space.
    const SkeletonPose& getPose() const { return m_pose; }
    const scene::AffineTransform& getBoneWorld(int bone) const { return m_world[static_cast<size_t>(bone)]; }
    // Poses the skeleton from its tracks as they stand, without stepping time (what a step ends
    // with).
    void applyTracks();

    const SkeletonData& getSkeletonData() const { return *m_data; }
    const Atlas& getAtlas() const { return *m_atlas; }
    // The attachment a slot shows, or empty.
    const std::string& getSlotAttachment(int slot) const { return m_pose.attachments[static_cast<size_t>(slot)]; }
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
        enum Kind { Start, Event, Complete, End } kind = Start;
        TrackEntry* entry = nullptr;
        spine::Event event;
    };
    TrackEntry* newEntry(int track, const Animation* animation, bool loop);
    void dispose(TrackEntry* entry);
    void disposeTrack(Track& track);
    Track* trackAt(int index, bool make);
    // The named animation and its track (made when needed); null, with a log line, for either missing.
    const Animation* animationFor(int track, const std::string& name, Track*& t);
    void stepEntry(TrackEntry* entry, float dt);
    // The entry starts on its track in place of `previous` (which mixes out, or ends at once).
    void replaceWith(Track& track, TrackEntry* previous, TrackEntry* entry);
    void applyEntry(const TrackEntry* entry, float alpha);
    void applyMix(const TrackEntry* from, const TrackEntry* to, float mix, float alpha);
    void queueEvents(TrackEntry* entry, float from, float to);
    void computeWorld();

    std::unique_ptr<Atlas> m_atlas;
    std::unique_ptr<SkeletonData> m_data;
    std::vector<gfx::Texture2D*> m_pages; // one per atlas page, null when its picture did not load
    SkeletonPose m_setup, m_pose;
    SkeletonPose m_mixFrom, m_mixTo; // the two sides of a crossfade, kept to reuse their room
    // Each slot's attachment as last looked up for drawing, by the name it was looked up by.
    std::vector<std::string> m_shownNames;
    std::vector<const RegionAttachment*> m_shown;
    std::vector<scene::AffineTransform> m_world; // bone to skeleton space, as posed
    std::vector<Track> m_tracks;
    std::vector<std::unique_ptr<TrackEntry>> m_entries; // every live entry
    std::vector<TrackEntry*> m_disposed;                // freed after the step that let them go
    std::vector<Pending> m_pending;
    int m_stepping = 0;
    float m_timeScale = 1;
    float m_defaultMix = 0;
    struct Mix {
        const Animation* from;
        const Animation* to;
        float seconds;
    };
    std::vector<Mix> m_mixes;
    TrackListener m_startListener, m_completeListener, m_endListener;
    EventListener m_eventListener;
    std::string m_jsonFile, m_atlasFile;
    const Skin* m_skin = nullptr; // null: the default skin
    std::string m_skinName = "default";
};

} // namespace plat::spine
