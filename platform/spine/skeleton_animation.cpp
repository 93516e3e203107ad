/*
 * Plays skeletal animations as a scene node: it loads an atlas and a skeleton, keeps numbered
 * tracks of playing and queued entries, and draws one textured quad per visible slot. Each update
 * moves the tracks on in time, rebuilds the pose from them, computes the bones' world transforms
 * and only then calls the listeners. Drawing reads the finished pose and changes nothing in it.
 * Entries that end are set aside and freed when the outermost update finishes, so the pointers
 * given to listeners hold until then. Higher tracks are applied over lower ones.
 */
#include "platform/spine/skeleton_animation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/log.h"
#include "platform/files/file_utils.h"
#include "platform/gfx/texture_cache.h"
#include "platform/scene/create.h"
#include "platform/scene/renderer.h"
#include "platform/scene/sprite.h"
#include "platform/spine/atlas.h"

namespace plat::spine {
namespace {

const char* const kTag = "plat.spine";
constexpr int kMaxTracks = 64;
// A step that passes more loop ends than this (a stall) reports only this many.
constexpr int kMaxLoopsPerStep = 100;
// Listener calls that cause further events are heard in the same step, up to this many rounds.
constexpr int kMaxListenerRounds = 16;

float degrees(float d) {
    return d * (3.14159265358979f / 180.0f);
}

// A bone's local transform: translate, then rotate and scale with shear (degrees, counter-clockwise,
// y up).
// Without shear (or with the same on both axes) the y axis is the x axis turned a quarter: one sine
// and cosine serve both.
scene::AffineTransform boneLocal(const BonePose& b) {
    const float rx = degrees(b.rotation + b.shearX);
    const float cx = std::cos(rx), sx = std::sin(rx);
    // A quarter turn maps (cos, sin) to (-sin, cos): at 30 degrees the x axis is (0.866, 0.5) and
    // the y axis (-0.5, 0.866).
    float cy = -sx, sy = cx;
    if (b.shearY != b.shearX) {
        const float ry = degrees(b.rotation + 90 + b.shearY);
        cy = std::cos(ry), sy = std::sin(ry);
    }
    return scene::AffineTransform::make(cx * b.scaleX, sx * b.scaleX, cy * b.scaleY, sy * b.scaleY, b.x, b.y);
}

// Keeps the slash so that a file name can be appended directly: "a/b.atlas" gives "a/", and a bare
// "b.atlas" gives an empty folder.
std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

} // namespace

// Maps the entry's running time, which keeps growing, to a time inside the animation. With a
// duration of 2 and a time of 5, a looping entry is at 1 and a non-looping one stays at 2. A
// missing or zero-length animation is at 0.
float TrackEntry::getAnimationTime() const {
    const float duration = m_animation ? m_animation->getDuration() : 0;
    if (duration <= 0) return 0;
    if (m_loop) return std::fmod(m_time, duration);
    return std::min(m_time, duration);
}

SkeletonAnimation::SkeletonAnimation() = default;

// Gives back the references taken when the pages were loaded; a page that failed to load is null
// here.
SkeletonAnimation::~SkeletonAnimation() {
    for (gfx::Texture2D* page : m_pages)
        if (page) page->release();
}

SkeletonAnimation* SkeletonAnimation::createWithJsonFile(const std::string& skeletonJsonFile,
                                                         const std::string& atlasFile, float scale) {
    return scene::createWith<SkeletonAnimation>(
        [&](SkeletonAnimation* s) { return s->initWithJsonFile(skeletonJsonFile, atlasFile, scale); });
}

// The atlas is read first because parsing the skeleton needs it. A missing or unreadable file logs
// the reason and fails, while a missing page picture only warns and leaves its slots undrawn.
bool SkeletonAnimation::initWithJsonFile(const std::string& skeletonJsonFile, const std::string& atlasFile,
                                         float scale) {
    if (!Node::init()) return false;
    files::FileUtils* files = files::FileUtils::getInstance();
    const files::Data atlasBytes = files->getDataFromFile(atlasFile);
    if (atlasBytes.empty()) {
        core::Log::write(core::kError, kTag, "no atlas " + atlasFile);
        return false;
    }
    std::string error;
    m_atlas = Atlas::parse(std::string(atlasBytes.begin(), atlasBytes.end()), &error);
    if (!m_atlas) {
        core::Log::write(core::kError, kTag, "atlas " + atlasFile + " unreadable: " + error);
        return false;
    }
    const files::Data jsonBytes = files->getDataFromFile(skeletonJsonFile);
    if (jsonBytes.empty()) {
        core::Log::write(core::kError, kTag, "no skeleton " + skeletonJsonFile);
        return false;
    }
    m_data = SkeletonData::parse(std::string(jsonBytes.begin(), jsonBytes.end()), *m_atlas, scale, &error);
    if (!m_data) {
        core::Log::write(core::kError, kTag, "skeleton " + skeletonJsonFile + " unreadable: " + error);
        return false;
    }
    m_jsonFile = skeletonJsonFile;
    m_atlasFile = atlasFile;
    // Pages beside the atlas, straight alpha (a page already cached keeps how it was loaded).
    gfx::TextureCache* cache = gfx::TextureCache::getInstance();
    // The object needs a name: it must live until the loop below has loaded the pages, and an
    // unnamed temporary would be gone at the end of this line.
    const gfx::ScopedPngPremultiplied straight(false);
    const std::string folder = folderOf(atlasFile);
    for (const AtlasPage& page : m_atlas->pages()) {
        gfx::Texture2D* texture = cache->addImage(folder + page.name);
        if (texture) {
            texture->retain();
            if (page.minFilter == "Nearest") texture->setAliasTexParameters();
        } else {
            core::Log::write(core::kWarn, kTag, "atlas " + atlasFile + ": page " + page.name + " not loaded");
        }
        // A null is stored as well, so that m_pages keeps the same indices as the atlas pages,
        // which regions refer to by number.
        m_pages.push_back(texture);
    }
    // The setup pose is copied once and must be there before setToSetupPose, which copies from it.
    // Later steps also start their bones from it.
    m_setup = m_data->setupPose();
    setToSetupPose();
    scheduleUpdate();
    return true;
}

void SkeletonAnimation::setToSetupPose() {
    setBonesToSetupPose();
    setSlotsToSetupPose();
}

// Recomputes the world transforms at once, so bounds and drawing are right before the next update.
// Tracks that are playing pose the bones again in that update.
void SkeletonAnimation::setBonesToSetupPose() {
    m_pose.bones = m_setup.bones;
    computeWorld();
}

// Slots need no recomputing, since drawing reads these values directly.
void SkeletonAnimation::setSlotsToSetupPose() {
    m_pose.attachments = m_setup.attachments;
    m_pose.colors = m_setup.colors;
    m_pose.drawOrder = m_setup.drawOrder;
}

// Needs m_pose.bones to hold one entry per bone of the data, in the same order. Must run after any
// change to the bone pose, because bounds and drawing use m_world and not the local values.
void SkeletonAnimation::computeWorld() {
    const auto& bones = m_data->bones();
    m_world.resize(bones.size());
    for (size_t i = 0; i < bones.size(); ++i) {
        const scene::AffineTransform local = boneLocal(m_pose.bones[i]);
        // Parents come before their children in the list.
        m_world[i] = bones[i].parent >= 0 ? m_world[static_cast<size_t>(bones[i].parent)] * local : local;
    }
}

// An empty attachment name hides the slot. The choice stays in the pose from step to step, because
// applyTracks resets only the bones; an animation that keys this slot's attachment can replace it.
// An unknown slot or attachment changes nothing.
bool SkeletonAnimation::setAttachment(const std::string& slotName, const std::string& attachmentName) {
    if (!m_data) return false;
    const int slot = m_data->findSlot(slotName);
    if (slot < 0) {
        core::Log::write(core::kError, kTag, m_jsonFile + ": no slot \"" + slotName + "\"");
        return false;
    }
    if (!attachmentName.empty() && !m_data->findAttachment(slot, attachmentName, m_skin)) {
        core::Log::write(core::kError, kTag,
                         m_jsonFile + ": slot \"" + slotName + "\" has no attachment \"" + attachmentName + "\"");
        return false;
    }
    m_pose.attachments[static_cast<size_t>(slot)] = attachmentName;
    return true;
}

// The default skin is held as a null m_skin, so that name is accepted without a lookup. An unknown
// skin leaves the current one in place. The pose keeps its attachment names; only what they
// resolve to changes.
bool SkeletonAnimation::setSkin(const std::string& skinName) {
    if (!m_data) return false;
    const Skin* skin = skinName == "default" ? nullptr : m_data->findSkin(skinName);
    if (!skin && skinName != "default") {
        core::Log::write(core::kError, kTag, m_jsonFile + ": no skin \"" + skinName + "\"; keeps " + m_skinName);
        return false;
    }
    m_skin = skin;
    m_skinName = skinName;
    // Slots look their attachments up again, in the new skin first.
    std::fill(m_shown.begin(), m_shown.end(), nullptr);
    return true;
}

// Gives the box around the shown attachments in the node's own space, or an empty rectangle at the
// origin when none is shown. It measures each attachment's full box, including the margins trimmed
// from the picture, and takes no account of slot colour.
core::Rect SkeletonAnimation::getPoseBoundsLocal() const {
    if (!m_data) return core::Rect();
    float low[2] = {0, 0}, high[2] = {0, 0};
    bool any = false;
    const auto& slots = m_data->slots();
    for (size_t si = 0; si < slots.size(); ++si) {
        const std::string& shown = m_pose.attachments[si];
        if (shown.empty()) continue;
        const RegionAttachment* a = m_data->findAttachment(static_cast<int>(si), shown, m_skin);
        if (!a || !a->region) continue;
        const float r = degrees(a->rotation);
        // The same chain as in drawing, without the node's transform: attachment to bone, then
        // bone to skeleton.
        const scene::AffineTransform place =
            m_world[static_cast<size_t>(slots[si].bone)] *
            scene::AffineTransform::make(std::cos(r) * a->scaleX, std::sin(r) * a->scaleX, -std::sin(r) * a->scaleY,
                                         std::cos(r) * a->scaleY, a->x, a->y);
        for (const core::Vec2 corner :
             {core::Vec2(-a->width / 2, -a->height / 2), core::Vec2(a->width / 2, -a->height / 2),
              core::Vec2(-a->width / 2, a->height / 2), core::Vec2(a->width / 2, a->height / 2)}) {
            const core::Vec2 p = place.apply(corner);
            // The first corner sets both limits. Starting from zero would stretch the box to the
            // origin even when the skeleton stands away from it.
            if (!any) low[0] = high[0] = p.x, low[1] = high[1] = p.y;
            low[0] = std::min(low[0], p.x), high[0] = std::max(high[0], p.x);
            low[1] = std::min(low[1], p.y), high[1] = std::max(high[1], p.y);
            any = true;
        }
    }
    return core::Rect(low[0], low[1], high[0] - low[0], high[1] - low[1]);
}

core::Rect SkeletonAnimation::getPoseBoundingBox() const {
    return getNodeToParentTransform().applyToRect(getPoseBoundsLocal());
}

// The mix is for one direction only: a pair from A to B says nothing about B to A. Entries copy
// the length when they are made, so a change here does not touch those already set or queued.
bool SkeletonAnimation::setMix(const std::string& fromAnimation, const std::string& toAnimation, float seconds) {
    const Animation* from = m_data ? m_data->findAnimation(fromAnimation) : nullptr;
    const Animation* to = m_data ? m_data->findAnimation(toAnimation) : nullptr;
    if (!from || !to) {
        core::Log::write(core::kError, kTag,
                         m_jsonFile + ": no mix of \"" + fromAnimation + "\" and \"" + toAnimation + "\"");
        return false;
    }
    // Written so that a negative length and a NaN both become 0, which means a hard cut.
    seconds = seconds > 0 ? seconds : 0;
    // A pair already listed is updated in place, so getMix, which stops at the first match, cannot
    // find an outdated length.
    for (Mix& m : m_mixes)
        if (m.from == from && m.to == to) {
            m.seconds = seconds;
            return true;
        }
    m_mixes.push_back({from, to, seconds});
    return true;
}

float SkeletonAnimation::getMix(const Animation* from, const Animation* to) const {
    for (const Mix& m : m_mixes)
        if (m.from == from && m.to == to) return m.seconds;
    return m_defaultMix;
}

// --- tracks ---------------------------------------------------------------------------------------

SkeletonAnimation::Track* SkeletonAnimation::trackAt(int index, bool make) {
    // Valid tracks are 0 to 63; any other index gives null.
    if (index < 0 || index >= kMaxTracks) return nullptr;
    if (static_cast<size_t>(index) >= m_tracks.size()) {
        if (!make) return nullptr;
        // Growing the list may move the tracks, so a Track pointer or reference must not be kept
        // across a call that can add one.
        m_tracks.resize(static_cast<size_t>(index) + 1);
    }
    return &m_tracks[static_cast<size_t>(index)];
}

// m_entries owns the entry; tracks, mixes and pending events hold plain pointers to it. It lives
// until it is disposed and an update has cleaned up.
TrackEntry* SkeletonAnimation::newEntry(int track, const Animation* animation, bool loop) {
    auto entry = std::make_unique<TrackEntry>();
    entry->m_animation = animation;
    entry->m_track = track;
    entry->m_loop = loop;
    m_entries.push_back(std::move(entry));
    return m_entries.back().get();
}

// Retires an entry without freeing it, since pending events and the caller may still point to it.
// An entry it was mixing from goes first, so its end is heard first. The caller must take the
// entry out of its track or mix.
void SkeletonAnimation::dispose(TrackEntry* entry) {
    if (!entry) return;
    if (entry->m_mixingFrom) dispose(entry->m_mixingFrom);
    entry->m_mixingFrom = nullptr;
    m_disposed.push_back(entry);
    // An entry that never started, such as one dropped from the queue, ends silently. Outside an
    // update the event waits for the next one.
    if (entry->m_started) m_pending.push_back({Pending::End, entry, {}});
}

// Makes entry the current one. The previous entry either stays alive as the source of the
// crossfade or is disposed at once. The new entry's mix duration must be set before the call, as
// it decides between the two.
void SkeletonAnimation::replaceWith(Track& track, TrackEntry* previous, TrackEntry* entry) {
    if (previous) {
        // One entry mixes out at a time: what the one before was still mixing from ends now.
        if (previous->m_mixingFrom) dispose(previous->m_mixingFrom);
        previous->m_mixingFrom = nullptr;
        // An entry still waiting out its delay has shown nothing, so there is nothing to fade
        // from.
        if (entry->m_mixDuration > 0 && previous->m_started) {
            entry->m_mixingFrom = previous;
            entry->m_mixTime = 0;
        } else {
            dispose(previous);
        }
    }
    track.current = entry;
}

// Ends the current entry before the queued ones. The track itself stays in the list, empty, so the
// other tracks keep their numbers.
void SkeletonAnimation::disposeTrack(Track& track) {
    dispose(track.current);
    track.current = nullptr;
    for (TrackEntry* e : track.queue) dispose(e);
    track.queue.clear();
}

// Returns the animation and sets t to its track, which is made if needed. Both must be found;
// otherwise it logs and returns null, and t must not be used.
const Animation* SkeletonAnimation::animationFor(int track, const std::string& name, Track*& t) {
    const Animation* animation = m_data->findAnimation(name);
    t = trackAt(track, true);
    if (animation && t) return animation;
    core::Log::write(core::kError, kTag,
                     m_jsonFile + ": no animation \"" + name + "\" for track " + std::to_string(track));
    return nullptr;
}

// Replaces what the track plays and drops its queue. The pose does not change here: the new entry
// starts, and its start event is heard, in the next update.
TrackEntry* SkeletonAnimation::setAnimation(int track, const std::string& name, bool loop) {
    Track* t = nullptr;
    const Animation* animation = animationFor(track, name, t);
    if (!animation) return nullptr;
    for (TrackEntry* e : t->queue) dispose(e);
    t->queue.clear();
    TrackEntry* entry = newEntry(track, animation, loop);
    TrackEntry* previous = t->current;
    // The length must be in place before replaceWith reads it. On an empty track there is nothing
    // to mix from.
    if (previous) entry->m_mixDuration = getMix(previous->m_animation, animation);
    replaceWith(*t, previous, entry);
    return entry;
}

// Queues an entry after the last one on the track. The stored delay is measured on the clock of
// the entry before, which is what update compares it with.
TrackEntry* SkeletonAnimation::addAnimation(int track, const std::string& name, bool loop, float delay) {
    Track* t = nullptr;
    const Animation* animation = animationFor(track, name, t);
    if (!animation) return nullptr;
    TrackEntry* entry = newEntry(track, animation, loop);
    TrackEntry* last = !t->queue.empty() ? t->queue.back() : t->current;
    // On an empty track the entry becomes current at once and waits out its own delay, which
    // update counts down; a negative delay counts as 0.
    if (!last) {
        entry->m_delay = std::max(0.0f, delay);
        t->current = entry;
        return entry;
    }
    entry->m_mixDuration = getMix(last->m_animation, animation);
    // The delay counts from the start of the entry before; 0 or less counts from its end, less the
    // mix, so that the mix is over when the one before ends.
    if (delay <= 0) {
        const float duration = last->m_animation->getDuration();
        // A looping entry is left at its next loop end: with a duration of 2 and a time of 4.5
        // that is 2 * (1 + 2) = 6, and a mix of 0.25 makes it 5.75. A queued entry still at time 0
        // plays one full loop. A non-looping entry already past its end counts from where it is
        // now.
        if (duration > 0) {
            if (last->m_loop)
                delay += duration * (1 + std::floor(last->m_time / duration));
            else
                delay += std::max(duration, last->m_time);
            delay -= entry->m_mixDuration;
        } else {
            // Without a duration there is no end to count from, so the new entry is due at once.
            delay = last->m_time;
        }
        delay = std::max(0.0f, delay);
    }
    entry->m_delay = delay;
    t->queue.push_back(entry);
    return entry;
}

// Null for an idle track or an index out of range. The entry may still be waiting out its delay.
TrackEntry* SkeletonAnimation::getCurrent(int track) {
    Track* t = trackAt(track, false);
    return t ? t->current : nullptr;
}

void SkeletonAnimation::clearTracks() {
    for (Track& t : m_tracks) disposeTrack(t);
}

void SkeletonAnimation::clearTrack(int track) {
    if (Track* t = trackAt(track, false)) disposeTrack(*t);
}

// Queues the event keys and completions of a step from one running time to another. The start is
// exclusive and the end inclusive, so a key on the border of two steps is heard once. A negative
// from lets keys at time 0 be heard.
void SkeletonAnimation::queueEvents(TrackEntry* entry, float from, float to) {
    const Animation& animation = *entry->m_animation;
    const float duration = animation.getDuration();
    auto keys = [&](float lo, float hi) {
        for (const EventKey& k : animation.events())
            if (k.time > lo && k.time <= hi) {
                Pending p{Pending::Event, entry, {}};
                p.event.data = &m_data->events()[static_cast<size_t>(k.event)];
                p.event.time = k.time;
                p.event.intValue = k.intValue;
                p.event.floatValue = k.floatValue;
                p.event.stringValue = k.stringValue;
                m_pending.push_back(std::move(p));
            }
    };
    // Without looping, keys are cut off at the duration and completion is reported once, in the
    // step that reaches the end. A looping animation of no length has no loops to count, so it
    // completes in each step.
    if (!entry->m_loop || duration <= 0) {
        keys(from, std::min(to, duration));
        if (entry->m_loop || !entry->m_completed) {
            if (to >= duration && (entry->m_loop || from < duration)) {
                entry->m_completed = true;
                m_pending.push_back({Pending::Complete, entry, {}});
            }
        }
        return;
    }
    // Looping: the keys of each loop the step passes through, each loop end a completion.
    const long first = from < 0 ? 0 : static_cast<long>(std::floor(from / duration));
    const long last = static_cast<long>(std::floor(to / duration));
    // With a duration of 1, a step from 0.8 to 2.3 covers loops 0 to 2: keys after 0.8 up to 1,
    // then a whole loop, then keys up to 0.3, with a completion after each of the first two.
    for (long k = first, n = 0; k <= last && n <= kMaxLoopsPerStep; ++k, ++n) {
        const float base = static_cast<float>(k) * duration;
        // Only the loop the step began in has a part already heard. Later loops start below 0, so
        // that a key at time 0 is heard again in each.
        const float lo = k == first && from >= 0 ? from - base : -1;
        const float hi = k == last ? to - base : duration;
        keys(lo, hi);
        if (k < last) {
            entry->m_completed = true;
            m_pending.push_back({Pending::Complete, entry, {}});
        }
    }
}

void SkeletonAnimation::stepEntry(TrackEntry* entry, float dt) {
    const float from = entry->m_lastTime;
    entry->m_time += dt;
    queueEvents(entry, from, entry->m_time);
    entry->m_lastTime = entry->m_time;
}

// Advances the tracks, poses the skeleton, then tells the listeners. The order matters: listeners
// see the finished pose, and what they set on the tracks is posed in the next step.
void SkeletonAnimation::update(float dt) {
    if (!m_data) return;
    dt *= m_timeScale;
    // Written as a negation so that NaN becomes 0 too; time never runs backwards.
    if (!(dt >= 0)) dt = 0;
    // A depth count, not a flag, because a listener may call update again. Only the outermost call
    // frees entries, as the outer one still walks a list that points to them.
    ++m_stepping;
    // An entry mixing in moves the one it replaces on by the same time, without its events.
    auto mixOn = [this](TrackEntry* e, float delta) {
        TrackEntry* from = e->m_mixingFrom;
        if (!from) return;
        from->m_time += delta;
        from->m_lastTime = from->m_time;
        e->m_mixTime += delta;
        if (e->m_mixTime >= e->m_mixDuration) {
            e->m_mixingFrom = nullptr;
            dispose(from);
        }
    };
    for (size_t i = 0; i < m_tracks.size(); ++i) {
        Track& t = m_tracks[i];
        TrackEntry* e = t.current;
        if (!e) continue;
        float delta = dt;
        // The entry plays only the part of the step left after its delay: with 0.05 to wait and a
        // step of 0.08, it starts with 0.03.
        if (e->m_delay > 0) {
            e->m_delay -= delta;
            if (e->m_delay > 0) continue;
            delta = -e->m_delay;
            e->m_delay = 0;
        }
        if (!e->m_started) {
            e->m_started = true;
            m_pending.push_back({Pending::Start, e, {}});
        }
        mixOn(e, delta);
        stepEntry(e, delta);
        // The queued entries whose time has come, each starting where the one before left over.
        while (!t.queue.empty() && e->m_time >= t.queue.front()->m_delay) {
            TrackEntry* next = t.queue.front();
            t.queue.pop_front();
            // The time by which the due moment was overrun is given to the next entry: a delay of
            // 1.0 reached at 1.02 starts it with 0.02. The loop goes on, so one long step can pass
            // through several short entries.
            const float over = e->m_time - next->m_delay;
            next->m_delay = 0;
            replaceWith(t, e, next);
            e = next;
            e->m_started = true;
            m_pending.push_back({Pending::Start, e, {}});
            mixOn(e, over);
            stepEntry(e, over);
        }
    }
    applyTracks();
    // Listeners last: they may set animations, clear tracks or replace themselves. What they cause
    // (the end of an entry they replace) is heard in the same step.
    for (int round = 0; round < kMaxListenerRounds && !m_pending.empty(); ++round) {
        // The list is swapped out before it is walked, since listeners can queue more events and
        // growing the list would break the iteration. The new ones are heard in the next round.
        std::vector<Pending> pending;
        pending.swap(m_pending);
        for (Pending& p : pending) {
            if (p.kind == Pending::Event) {
                // Called through a copy, so a listener that replaces itself does not destroy the
                // function that is running.
                EventListener listener = m_eventListener;
                if (listener) listener(p.entry, &p.event);
            } else {
                TrackListener listener = p.kind == Pending::Start      ? m_startListener
                                         : p.kind == Pending::Complete ? m_completeListener
                                                                       : m_endListener;
                if (listener) listener(p.entry);
            }
        }
    }
    // Must be emptied before the entries below are freed, because pending events point to them.
    if (!m_pending.empty()) {
        core::Log::write(core::kWarn, kTag, m_jsonFile + ": listeners kept causing events; the rest are dropped");
        m_pending.clear();
    }
    --m_stepping;
    if (m_stepping == 0 && !m_disposed.empty()) {
        for (TrackEntry* e : m_disposed)
            m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                           [e](const std::unique_ptr<TrackEntry>& p) { return p.get() == e; }),
                            m_entries.end());
        m_disposed.clear();
    }
}

// Rebuilds the bones from the setup pose in each step, so blends do not pile up from frame to
// frame. Colours, attachments and draw order are not reset and keep what earlier steps or calls
// left there.
void SkeletonAnimation::applyTracks() {
    if (!m_data) return;
    m_pose.bones = m_setup.bones;
    for (const Track& t : m_tracks) {
        const TrackEntry* e = t.current;
        if (!e || e->m_delay > 0) continue;
        // Dividing is fine only with a positive mix duration. The ratio stops at 1, the new
        // entry's full pose.
        if (e->m_mixingFrom && e->m_mixDuration > 0) {
            applyMix(e->m_mixingFrom, e, std::min(1.0f, e->m_mixTime / e->m_mixDuration), e->m_alpha);
        } else {
            applyEntry(e, e->m_alpha);
        }
    }
    computeWorld();
}

void SkeletonAnimation::applyMix(const TrackEntry* from, const TrackEntry* to, float mix, float alpha) {
    // Each of the two poses the skeleton from what the tracks below left; the crossfade goes from the
    // one to the other (a value only one of them keys fades from or to what lies below), and takes
    // the entry's alpha of the pose.
    const unsigned values = Animation::kBones | Animation::kColors;
    // Both scratch poses start from the current one, so a value that neither animation keys comes
    // out unchanged. Only bones and colours are copied, and the mask keeps both apply calls to
    // these.
    m_mixFrom.bones = m_pose.bones, m_mixFrom.colors = m_pose.colors;
    m_mixTo.bones = m_pose.bones, m_mixTo.colors = m_pose.colors;
    from->m_animation->apply(*m_data, m_mixFrom, from->getAnimationTime(), 1, values);
    to->m_animation->apply(*m_data, m_mixTo, to->getAnimationTime(), 1, values);
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    auto lerp = [](float a, float b, float t) { return a + (b - a) * t; };
    for (size_t i = 0; i < m_pose.bones.size(); ++i) {
        const BonePose& a = m_mixFrom.bones[i];
        const BonePose& b = m_mixTo.bones[i];
        BonePose& p = m_pose.bones[i];
        // Rotations blend through the difference given by shortTurn instead of lerp, both between
        // the two animations and onto the pose below.
        const float rotation = a.rotation + shortTurn(b.rotation - a.rotation) * mix;
        p.rotation += shortTurn(rotation - p.rotation) * alpha;
        // The inner lerp is the crossfade, the outer one the entry's alpha: with 0 below, 10 and
        // 20 in the two poses, a mix of 0.25 gives 12.5, and an alpha of 0.5 makes it 6.25.
        p.x = lerp(p.x, lerp(a.x, b.x, mix), alpha);
        p.y = lerp(p.y, lerp(a.y, b.y, mix), alpha);
        p.scaleX = lerp(p.scaleX, lerp(a.scaleX, b.scaleX, mix), alpha);
        p.scaleY = lerp(p.scaleY, lerp(a.scaleY, b.scaleY, mix), alpha);
        p.shearX = lerp(p.shearX, lerp(a.shearX, b.shearX, mix), alpha);
        p.shearY = lerp(p.shearY, lerp(a.shearY, b.shearY, mix), alpha);
    }
    for (size_t i = 0; i < m_pose.colors.size(); ++i) {
        const core::Color4F& a = m_mixFrom.colors[i];
        const core::Color4F& b = m_mixTo.colors[i];
        core::Color4F& p = m_pose.colors[i];
        p = core::Color4F(lerp(p.r, lerp(a.r, b.r, mix), alpha), lerp(p.g, lerp(a.g, b.g, mix), alpha),
                          lerp(p.b, lerp(a.b, b.b, mix), alpha), lerp(p.a, lerp(a.a, b.a, mix), alpha));
    }
    // Attachments and draw order: the new one's keys win where it has them.
    const unsigned slots = Animation::kAttachments | Animation::kDrawOrder;
    // These values cannot be blended, so both animations write straight to the pose. The old one
    // must go first for the new one to overwrite it.
    from->m_animation->apply(*m_data, m_pose, from->getAnimationTime(), 1, slots);
    to->m_animation->apply(*m_data, m_pose, to->getAnimationTime(), 1, slots);
}

// An alpha of 0 or less leaves the pose untouched; above 1 it counts as 1.
void SkeletonAnimation::applyEntry(const TrackEntry* entry, float alpha) {
    if (alpha <= 0) return;
    entry->m_animation->apply(*m_data, m_pose, entry->getAnimationTime(), std::min(alpha, 1.0f));
}

// --- drawing --------------------------------------------------------------------------------------

void SkeletonAnimation::draw(scene::Renderer* renderer, const scene::AffineTransform& transform, uint32_t) {
    if (!m_data) return;
    const auto& slots = m_data->slots();
    m_shownNames.resize(slots.size());
    m_shown.resize(slots.size(), nullptr);
    // Walks the draw order, not the slot list, as animations can reorder the slots; commands are
    // issued in that order.
    for (const int slotIndex : m_pose.drawOrder) {
        const size_t si = static_cast<size_t>(slotIndex);
        const std::string& shown = m_pose.attachments[si];
        if (shown.empty()) continue;
        // The attachment is looked up only when the slot's name has changed or nothing is cached.
        // setSkin clears the cache for this reason: the name stays the same while the skin behind
        // it differs.
        if (m_shownNames[si] != shown || !m_shown[si]) {
            m_shownNames[si] = shown;
            m_shown[si] = m_data->findAttachment(slotIndex, shown, m_skin);
        }
        const RegionAttachment* a = m_shown[si];
        if (!a || !a->region || !a->atlasRegion) continue;
        const AtlasRegion& region = *a->atlasRegion;
        gfx::Texture2D* page = m_pages[static_cast<size_t>(region.page)];
        if (!page) continue;
        // The trimmed picture inside the attachment's box, centred on the attachment's origin.
        const float ow = region.originalWidth > 0 ? static_cast<float>(region.originalWidth) : 1;
        const float oh = region.originalHeight > 0 ? static_cast<float>(region.originalHeight) : 1;
        // Scales atlas pixels to attachment units. A 120 by 80 region trimmed from 128 by 96 with
        // offset 3, 5, in an attachment of 256 by 192, has a scale of 2 and gives the box -122,
        // -86, 240, 160.
        const float kx = a->width / ow, ky = a->height / oh;
        const core::Rect local(-a->width / 2 + static_cast<float>(region.offsetX) * kx,
                               -a->height / 2 + static_cast<float>(region.offsetY) * ky,
                               static_cast<float>(region.width) * kx, static_cast<float>(region.height) * ky);
        const float r = degrees(a->rotation);
        const scene::AffineTransform offset =
            scene::AffineTransform::make(std::cos(r) * a->scaleX, std::sin(r) * a->scaleX, -std::sin(r) * a->scaleY,
                                         std::cos(r) * a->scaleY, a->x, a->y);
        const SlotData& slot = slots[si];
        scene::DrawCommand& c = renderer->newCommand(this);
        // Read from right to left: the attachment's placement, its bone, then the node.
        c.setQuad(transform * m_world[static_cast<size_t>(slot.bone)] * offset, local);
        c.texture = page;
        c.textureRect = core::Rect(static_cast<float>(region.x), static_cast<float>(region.y),
                                   static_cast<float>(region.width), static_cast<float>(region.height));
        c.rotated = region.rotated;
        scene::Sprite::textureCoords(static_cast<float>(page->getPixelsWide()),
                                     static_cast<float>(page->getPixelsHigh()), c.textureRect, region.rotated, false,
                                     false, c.uv);
        const core::Color4F& tint = m_pose.colors[si];
        // Multiplies a tint of 0 to 1 into the node's byte value and rounds: 0.5 of 200 gives 100.
        // Clamping first keeps the result within a byte.
        auto channel = [](float v, uint8_t by) {
            return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * static_cast<float>(by)));
        };
        c.color = core::Color3B(channel(tint.r, m_visitColor.r), channel(tint.g, m_visitColor.g),
                                channel(tint.b, m_visitColor.b));
        c.opacity = channel(tint.a, m_visitOpacity);
        const bool pma = m_atlas->pages()[static_cast<size_t>(region.page)].premultiplied;
        // The page's premultiplied flag picks the factors for additive and normal blending;
        // multiply and screen use one pair for both kinds. A blend name not listed here is drawn
        // as normal.
        if (slot.blend == "additive")
            c.blend = pma ? scene::BlendFunc{scene::kBlendOne, scene::kBlendOne} : scene::BlendFunc::ADDITIVE;
        else if (slot.blend == "multiply")
            c.blend = {scene::kBlendDstColor, scene::kBlendOneMinusSrcAlpha};
        else if (slot.blend == "screen")
            c.blend = {scene::kBlendOne, scene::kBlendOneMinusSrcColor};
        else
            c.blend = pma ? scene::BlendFunc::ALPHA_PREMULTIPLIED : scene::BlendFunc::ALPHA_NON_PREMULTIPLIED;
    }
}

// Gives a one-line state of the skeleton: for each busy track the current animation and its time,
// then the mix and the queue.
std::string SkeletonAnimation::describe() const {
    std::string out = "skeleton=" + m_jsonFile;
    for (size_t i = 0; i < m_tracks.size(); ++i) {
        const TrackEntry* e = m_tracks[i].current;
        if (!e) continue;
        // snprintf cuts the text to the buffer, so a very long animation name is shortened and
        // takes the time with it.
        char buf[160];
        std::snprintf(buf, sizeof buf, " track%zu=%s%s@%.3g", i, e->m_animation->getName().c_str(),
                      e->m_loop ? "(loop)" : "", e->getAnimationTime());
        out += buf;
        // replaceWith sets a mix source only when the duration is above 0, so the division holds.
        // The percentage is cut to a whole number: 0.05 of 0.2 seconds shows as about 25%.
        if (e->m_mixingFrom)
            out += " mixing from " + e->m_mixingFrom->m_animation->getName() + "@" +
                   std::to_string(static_cast<int>(100 * e->m_mixTime / e->m_mixDuration)) + "%";
        for (const TrackEntry* q : m_tracks[i].queue) out += " then " + q->m_animation->getName();
    }
    return out + " skin=" + m_skinName;
}

} // namespace plat::spine
