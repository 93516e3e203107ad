/*
 * Runs a frame counter as an action and hands out nodes and timelines for editor files. The
 * gotoFrameAndPlay overloads fill in defaults and end in the four-argument one, which sets the
 * range and then the frame. From there step adds scaled time to m_time and derives m_current from
 * it, so the two have to change together. CSLoader checks that a file yields data before it
 * creates anything.
 */
#include "platform/scene/editor_loader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/log.h"
#include "platform/files/file_utils.h"
#include "platform/scene/create.h"

namespace plat::scene {
namespace {

const char* const kTag = "plat.editor";

// An empty name fails silently, while a named file that yields no data, including a file of zero
// bytes, also logs a warning.
bool readable(const std::string& file) {
    if (file.empty()) return false;
    if (files::FileUtils::getInstance()->getDataFromFile(file).empty()) {
        core::Log::write(core::kWarn, kTag, "cannot read " + file);
        return false;
    }
    return true;
}

} // namespace

// --- timeline -----------------------------------------------------------------------------------

ActionTimeline* ActionTimeline::create() {
    return core::createAutoreleased<ActionTimeline>();
}

// The copy takes range, length, speed and looping but begins at the start frame, stopped and
// without the last-frame callback, so it has to be started and given its own.
ActionTimeline* ActionTimeline::clone() const {
    ActionTimeline* copy = create();
    copy->m_duration = m_duration;
    copy->m_start = m_start;
    copy->m_end = m_end;
    copy->m_current = m_start;
    copy->m_speed = m_speed;
    copy->m_loop = m_loop;
    return copy;
}

void ActionTimeline::gotoFrameAndPlay(int startIndex) {
    gotoFrameAndPlay(startIndex, true);
}

void ActionTimeline::gotoFrameAndPlay(int startIndex, bool loop) {
    // The end frame is the duration, which is 0 until setDuration is called; before that the range
    // shrinks to the start frame alone.
    gotoFrameAndPlay(startIndex, m_duration, loop);
}

void ActionTimeline::gotoFrameAndPlay(int startIndex, int endIndex, bool loop) {
    gotoFrameAndPlay(startIndex, endIndex, startIndex, loop);
}

void ActionTimeline::gotoFrameAndPlay(int startIndex, int endIndex, int currentFrameIndex, bool loop) {
    // The range is settled before setCurrentFrame, which checks the frame against it. With start
    // -3, end 10 and frame 20 the range becomes 0 to 10 and the frame 0.
    m_start = std::max(0, startIndex);
    m_end = std::max(m_start, endIndex);
    m_loop = loop;
    m_playing = true;
    setCurrentFrame(currentFrameIndex);
}

void ActionTimeline::gotoFrameAndPause(int startIndex) {
    m_start = std::max(0, startIndex);
    // The old end frame is kept unless the new start lies beyond it, so resume plays on through
    // the rest of the range.
    m_end = std::max(m_end, m_start);
    setCurrentFrame(startIndex);
    m_playing = false;
}

void ActionTimeline::setCurrentFrame(int frame) {
    // A frame outside the range goes to the start frame, not to the nearest end.
    if (frame < m_start || frame > m_end) frame = m_start;
    m_current = frame;
    // Time counts from the start frame: with start 10, frame 40 is 0.5 seconds.
    m_time = (frame - m_start) / static_cast<double>(kFramesPerSecond);
}

void ActionTimeline::step(float dt) {
    if (!m_playing) return;
    const int before = m_current;
    m_time += static_cast<double>(dt) * m_speed;
    // A microsecond of slack: steps of 1/60 s added up fall a hair short of their frame.
    int frame = m_start + static_cast<int>(std::floor(m_time * kFramesPerSecond + 1e-6));
    // Both end frames are shown, so a range of 0 to 9 takes 10 frames a loop.
    const int length = m_end - m_start + 1;
    // Arrivals at the end frame on the way: the first (unless it is shown already), then one a loop.
    int arrivals = 0;
    // Counted before the frame is wrapped. In a looping range of 0 to 9, a step from frame 8 to 25
    // passes the end at 9 and 19: 1 + (25 - 9) / 10 gives 2 arrivals, and the frame shown becomes
    // 5.
    if (frame >= m_end) arrivals = (before < m_end ? 1 : 0) + (m_loop && length > 0 ? (frame - m_end) / length : 0);
    while (frame > m_end) {
        if (!m_loop) {
            m_current = m_end;
            // Time is pinned to the end as well, so the overshoot of this step is not carried into
            // later ones.
            m_time = (m_end - m_start) / static_cast<double>(kFramesPerSecond);
            m_playing = false;
            frame = m_end;
            break;
        }
        m_time -= length / static_cast<double>(kFramesPerSecond);
        frame -= length;
    }
    m_current = frame;
    // The callbacks run after frame, time and playing state are settled, so one that restarts the
    // timeline is not overwritten by this step.
    if (m_lastFrame)
        for (int i = 0; i < arrivals; ++i) m_lastFrame();
}

std::string ActionTimeline::describe() const {
    char buf[120];
    std::snprintf(buf, sizeof buf, "ActionTimeline frame=%d of %d-%d%s%s", m_current, m_start, m_end,
                  m_loop ? " loop" : "", m_playing ? " playing" : " stopped");
    return buf;
}

// --- editor files -------------------------------------------------------------------------------

EditorFileNode* EditorFileNode::create(const std::string& file) {
    return createWith<EditorFileNode>([&](EditorFileNode* n) { return n->init(file); });
}

bool EditorFileNode::init(const std::string& file) {
    if (!Node::init()) return false;
    m_file = file;
    return true;
}

std::string EditorFileNode::describe() const {
    return "file=" + m_file + " (tree not read)";
}

Node* CSLoader::createNode(const std::string& file) {
    if (!readable(file)) return nullptr;
    core::Log::write(core::kWarn, kTag, "the stand-in reads no node tree from " + file);
    return EditorFileNode::create(file);
}

// The file is only tested for data; the timeline has duration 0 and is stopped.
ActionTimeline* CSLoader::createTimeline(const std::string& file) {
    if (!readable(file)) return nullptr;
    return ActionTimeline::create();
}

} // namespace plat::scene
