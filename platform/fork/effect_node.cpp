/*
 * Keeps a playback clock for one effect file and leaves the particles themselves alone. A node is
 * registered with the shared ParticleKit from construction to destruction. Both ways of
 * initialising end in initWithData, which reads the header that holds the duration. play resets
 * the clock, step advances it, and kitState reports the result.
 */
#include "platform/fork/effect_node.h"

#include <cmath>
#include <cstdio>

#include "platform/core/log.h"
#include "platform/files/file_utils.h"
#include "platform/scene/create.h"

namespace plat::fork {

EffectNode::EffectNode() {
    ParticleKit::getInstance()->add(this);
}

// Takes the node off the kit's list, so that no pointer to a dead node stays there.
EffectNode::~EffectNode() {
    ParticleKit::getInstance()->remove(this);
}

EffectNode* EffectNode::create(const std::string& effectFile, float scale) {
    return scene::createWith<EffectNode>([&](EffectNode* n) { return n->initWithFile(effectFile, scale); });
}

bool EffectNode::initWithFile(const std::string& effectFile, float scale) {
    const files::Data bytes = files::FileUtils::getInstance()->getDataFromFile(effectFile);
    if (bytes.empty()) {
        core::Log::write(core::kError, "plat.fork", "no effect file " + effectFile);
        return false;
    }
    return initWithData(effectFile, std::string(bytes.begin(), bytes.end()), scale);
}

bool EffectNode::initWithData(const std::string& effectFile, const std::string& bytes, float scale) {
    if (!Node::init()) return false;
    m_file = effectFile;
    m_header = readEffectHeader(bytes);
    setScale(scale);
    return true;
}

void EffectNode::play() {
    m_playing = true;
    m_ended = false;
    m_elapsed = 0;
}

// Keeps the elapsed time, but play starts again from zero, so this is a stop and not a pause.
void EffectNode::halt() {
    m_playing = false;
}

void EffectNode::step(float dt) {
    if (!m_playing || m_ended) return;
    // A negative, infinite or NaN step leaves the clock where it is.
    if (dt > 0 && std::isfinite(dt)) m_elapsed += dt;
    if (m_header.duration <= 0 || m_elapsed < m_header.duration) return;
    // Both flags are set before the removal, so code that runs during it already sees an ended
    // effect, and no member is touched afterwards.
    m_ended = true;
    m_playing = false;
    if (m_autoRemove && getParent()) removeFromParent();
}

std::string EffectNode::kitState() const {
    char buf[160];
    std::snprintf(buf, sizeof buf, "%s t=%.3g/", m_ended ? "ended" : m_playing ? "playing" : "idle", m_elapsed);
    std::string out = buf;
    if (m_header.duration > 0) {
        std::snprintf(buf, sizeof buf, "%g", m_header.duration);
        out += buf;
    } else {
        out += "loop";
    }
    if (m_autoRemove) out += " autoremove";
    return out;
}

std::string EffectNode::describe() const {
    return "effect=" + m_file + " " + kitState() + (m_2d ? " 2d" : "");
}

} // namespace plat::fork
