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

float degrees(float d) {
    return d * 3.14159265358979f / 180.0f;
}

// A bone's local transform: translate, then rotate and scale with shear (degrees, counter-clockwise,
// y up).
scene::AffineTransform boneLocal(const BoneData& b) {
    const float rx = degrees(b.rotation + b.shearX), ry = degrees(b.rotation + 90 + b.shearY);
    return scene::AffineTransform::make(std::cos(rx) * b.scaleX, std::sin(rx) * b.scaleX,
                                        std::cos(ry) * b.scaleY, std::sin(ry) * b.scaleY, b.x, b.y);
}

std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

} // namespace

float TrackEntry::getAnimationTime() const {
    const float duration = m_animation ? m_animation->getDuration() : 0;
    if (duration <= 0) return 0;
    if (m_loop) return std::fmod(m_time, duration);
    return std::min(m_time, duration);
}

SkeletonAnimation::SkeletonAnimation() = default;

SkeletonAnimation::~SkeletonAnimation() {
    for (gfx::Texture2D* page : m_pages)
        if (page) page->release();
}

SkeletonAnimation* SkeletonAnimation::createWithJsonFile(const std::string& skeletonJsonFile,
                                                         const std::string& atlasFile, float scale) {
    return scene::createWith<SkeletonAnimation>(
        [&](SkeletonAnimation* s) { return s->initWithJsonFile(skeletonJsonFile, atlasFile, scale); });
}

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
    const bool premultiplied = cache->isPngPremultiplied();
    cache->setPngPremultiplied(false);
    const std::string folder = folderOf(atlasFile);
    for (const AtlasPage& page : m_atlas->pages()) {
        gfx::Texture2D* texture = cache->addImage(folder + page.name);
        if (texture) {
            texture->retain();
            if (page.minFilter == "Nearest") texture->setAliasTexParameters();
        } else {
            core::Log::write(core::kWarn, kTag, "atlas " + atlasFile + ": page " + page.name + " not loaded");
        }
        m_pages.push_back(texture);
    }
    cache->setPngPremultiplied(premultiplied);
    setToSetupPose();
    scheduleUpdate();
    return true;
}

void SkeletonAnimation::setToSetupPose() {
    setBonesToSetupPose();
    setSlotsToSetupPose();
}

void SkeletonAnimation::setBonesToSetupPose() {
    computeWorld();
}

void SkeletonAnimation::setSlotsToSetupPose() {
    m_slotAttachments.clear();
    for (const SlotData& slot : m_data->slots()) m_slotAttachments.push_back(slot.attachment);
}

void SkeletonAnimation::computeWorld() {
    const auto& bones = m_data->bones();
    m_world.assign(bones.size(), scene::AffineTransform::identity());
    for (size_t i = 0; i < bones.size(); ++i) {
        const scene::AffineTransform local = boneLocal(bones[i]);
        // Parents come before their children in the list.
        m_world[i] = bones[i].parent >= 0 ? m_world[static_cast<size_t>(bones[i].parent)] * local : local;
    }
}

// --- tracks ---------------------------------------------------------------------------------------

SkeletonAnimation::Track* SkeletonAnimation::trackAt(int index, bool make) {
    if (index < 0 || index >= kMaxTracks) return nullptr;
    if (static_cast<size_t>(index) >= m_tracks.size()) {
        if (!make) return nullptr;
        m_tracks.resize(static_cast<size_t>(index) + 1);
    }
    return &m_tracks[static_cast<size_t>(index)];
}

TrackEntry* SkeletonAnimation::newEntry(int track, const Animation* animation, bool loop) {
    auto entry = std::make_unique<TrackEntry>();
    entry->m_animation = animation;
    entry->m_track = track;
    entry->m_loop = loop;
    m_entries.push_back(std::move(entry));
    return m_entries.back().get();
}

void SkeletonAnimation::dispose(TrackEntry* entry) {
    if (entry) m_disposed.push_back(entry);
}

void SkeletonAnimation::disposeTrack(Track& track) {
    dispose(track.current);
    track.current = nullptr;
    for (TrackEntry* e : track.queue) dispose(e);
    track.queue.clear();
}

const Animation* SkeletonAnimation::animationFor(int track, const std::string& name, Track*& t) {
    const Animation* animation = m_data->findAnimation(name);
    t = trackAt(track, true);
    if (animation && t) return animation;
    core::Log::write(core::kError, kTag,
                     m_jsonFile + ": no animation \"" + name + "\" for track " + std::to_string(track));
    return nullptr;
}

TrackEntry* SkeletonAnimation::setAnimation(int track, const std::string& name, bool loop) {
    Track* t = nullptr;
    const Animation* animation = animationFor(track, name, t);
    if (!animation) return nullptr;
    disposeTrack(*t);
    t->current = newEntry(track, animation, loop);
    return t->current;
}

TrackEntry* SkeletonAnimation::addAnimation(int track, const std::string& name, bool loop, float delay) {
    Track* t = nullptr;
    const Animation* animation = animationFor(track, name, t);
    if (!animation) return nullptr;
    TrackEntry* entry = newEntry(track, animation, loop);
    TrackEntry* last = !t->queue.empty() ? t->queue.back() : t->current;
    if (!last) {
        entry->m_delay = std::max(0.0f, delay);
        t->current = entry;
        return entry;
    }
    // The delay counts from the start of the entry before; 0 or less counts from its end.
    if (delay <= 0) {
        const float duration = last->m_animation->getDuration();
        if (duration > 0) {
            if (last->m_loop)
                delay += duration * (1 + std::floor(last->m_time / duration));
            else
                delay += std::max(duration, last->m_time);
        } else {
            delay = last->m_time;
        }
        delay = std::max(0.0f, delay);
    }
    entry->m_delay = delay;
    t->queue.push_back(entry);
    return entry;
}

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
    for (long k = first, n = 0; k <= last && n <= kMaxLoopsPerStep; ++k, ++n) {
        const float base = static_cast<float>(k) * duration;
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

void SkeletonAnimation::update(float dt) {
    if (!m_data) return;
    dt *= m_timeScale;
    if (!(dt >= 0)) dt = 0;
    ++m_stepping;
    for (size_t i = 0; i < m_tracks.size(); ++i) {
        Track& t = m_tracks[i];
        TrackEntry* e = t.current;
        if (!e) continue;
        float delta = dt;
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
        stepEntry(e, delta);
        // The queued entries whose time has come, each starting where the one before left over.
        while (!t.queue.empty() && e->m_time >= t.queue.front()->m_delay) {
            TrackEntry* next = t.queue.front();
            t.queue.pop_front();
            const float over = e->m_time - next->m_delay;
            next->m_delay = 0;
            dispose(e);
            t.current = e = next;
            e->m_started = true;
            m_pending.push_back({Pending::Start, e, {}});
            stepEntry(e, over);
        }
    }
    // Listeners last: they may set animations, clear tracks or replace themselves.
    std::vector<Pending> pending;
    pending.swap(m_pending);
    for (Pending& p : pending) {
        if (p.kind == Pending::Event) {
            EventListener listener = m_eventListener;
            if (listener) listener(p.entry, &p.event);
        } else {
            TrackListener listener = p.kind == Pending::Start ? m_startListener : m_completeListener;
            if (listener) listener(p.entry);
        }
    }
    --m_stepping;
    if (m_stepping == 0 && !m_disposed.empty()) {
        for (TrackEntry* e : m_disposed)
            m_entries.erase(
                std::remove_if(m_entries.begin(), m_entries.end(),
                               [e](const std::unique_ptr<TrackEntry>& p) { return p.get() == e; }),
                m_entries.end());
        m_disposed.clear();
    }
}

// --- drawing --------------------------------------------------------------------------------------

void SkeletonAnimation::draw(scene::Renderer* renderer, const scene::AffineTransform& transform, uint32_t) {
    if (!m_data) return;
    const auto& slots = m_data->slots();
    for (size_t si = 0; si < slots.size(); ++si) {
        const std::string& shown = m_slotAttachments[si];
        if (shown.empty()) continue;
        const RegionAttachment* a = m_data->findAttachment(static_cast<int>(si), shown);
        if (!a || !a->region || !a->atlasRegion) continue;
        const AtlasRegion& region = *a->atlasRegion;
        gfx::Texture2D* page = m_pages[static_cast<size_t>(region.page)];
        if (!page) continue;
        // The trimmed picture inside the attachment's box, centred on the attachment's origin.
        const float ow = region.originalWidth > 0 ? static_cast<float>(region.originalWidth) : 1;
        const float oh = region.originalHeight > 0 ? static_cast<float>(region.originalHeight) : 1;
        const float kx = a->width / ow, ky = a->height / oh;
        const core::Rect local(-a->width / 2 + static_cast<float>(region.offsetX) * kx,
                               -a->height / 2 + static_cast<float>(region.offsetY) * ky,
                               static_cast<float>(region.width) * kx, static_cast<float>(region.height) * ky);
        const float r = degrees(a->rotation);
        const scene::AffineTransform offset =
            scene::AffineTransform::make(std::cos(r) * a->scaleX, std::sin(r) * a->scaleX,
                                         -std::sin(r) * a->scaleY, std::cos(r) * a->scaleY, a->x, a->y);
        const SlotData& slot = slots[si];
        scene::DrawCommand& c = renderer->newCommand(this);
        c.setQuad(transform * m_world[static_cast<size_t>(slot.bone)] * offset, local);
        c.texture = page;
        c.textureRect = core::Rect(static_cast<float>(region.x), static_cast<float>(region.y),
                                   static_cast<float>(region.width), static_cast<float>(region.height));
        c.rotated = region.rotated;
        scene::Sprite::textureCoords(static_cast<float>(page->getPixelsWide()),
                                     static_cast<float>(page->getPixelsHigh()), c.textureRect, region.rotated,
                                     false, false, c.uv);
        c.color = core::Color3B(static_cast<uint8_t>(slot.color.r * m_visitColor.r / 255),
                                static_cast<uint8_t>(slot.color.g * m_visitColor.g / 255),
                                static_cast<uint8_t>(slot.color.b * m_visitColor.b / 255));
        c.opacity = static_cast<uint8_t>(slot.color.a * m_visitOpacity / 255);
        const bool pma = m_atlas->pages()[static_cast<size_t>(region.page)].premultiplied;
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

std::string SkeletonAnimation::describe() const {
    std::string out = "skeleton=" + m_jsonFile;
    for (size_t i = 0; i < m_tracks.size(); ++i) {
        const TrackEntry* e = m_tracks[i].current;
        if (!e) continue;
        char buf[160];
        std::snprintf(buf, sizeof buf, " track%zu=%s%s@%.3g", i, e->m_animation->getName().c_str(),
                      e->m_loop ? "(loop)" : "", e->getAnimationTime());
        out += buf;
        for (const TrackEntry* q : m_tracks[i].queue) out += " then " + q->m_animation->getName();
    }
    return out;
}

} // namespace plat::spine
