/*
 * Plays one effect file as a scene node by counting elapsed time against the duration in the
 * file's header. The node joins the kit's list on construction and leaves it on destruction. Steps
 * add time until the duration is reached; the node then ends and, with auto-remove on, leaves its
 * parent.
 */
#include "platform/fork/particle_node.h"

#include <cmath>
#include <cstdio>

#include "platform/core/log.h"
#include "platform/files/file_utils.h"
#include "platform/scene/create.h"

namespace plat::fork {

FRKParticleNode3D::FRKParticleNode3D() {
    ParticleKit::getInstance()->add(this);
}

FRKParticleNode3D::~FRKParticleNode3D() {
    ParticleKit::getInstance()->remove(this);
}

FRKParticleNode3D* FRKParticleNode3D::create(const std::string& effectFile, float scale) {
    return scene::createWith<FRKParticleNode3D>(
        [&](FRKParticleNode3D* n) { return n->initWithFile(effectFile, scale); });
}

bool FRKParticleNode3D::initWithFile(const std::string& effectFile, float scale) {
    if (!Node::init()) return false;
    const files::Data bytes = files::FileUtils::getInstance()->getDataFromFile(effectFile);
    if (bytes.empty()) {
        core::Log::write(core::kError, "plat.fork", "no effect file " + effectFile);
        return false;
    }
    m_file = effectFile;
    m_header = readEffectHeader(std::string(bytes.begin(), bytes.end()));
    m_effectScale = scale;
    setScale(scale);
    return true;
}

// Clears the ended mark too, because step ignores an ended node. It doesn't put a removed node
// back under a parent.
void FRKParticleNode3D::Start() {
    setVisible(true);
    m_playing = true;
    m_ended = false;
    m_elapsed = 0;
}

void FRKParticleNode3D::Stop() {
    setVisible(false);
    m_playing = false;
}

void FRKParticleNode3D::step(float dt) {
    if (!m_playing || m_ended) return;
    if (dt > 0 && std::isfinite(dt)) m_elapsed += dt;
    // With duration 2.5 and steps of 1, the effect ends on the third step, at 3.
    if (m_header.duration <= 0 || m_elapsed < m_header.duration) return;
    m_ended = true;
    m_playing = false;
    // Stays last, since leaving the parent can drop the final reference and free this node.
    if (m_autoRemove && getParent()) removeFromParent();
}

std::string FRKParticleNode3D::describe() const {
    char buf[200];
    // Text beyond 199 characters is cut off; a duration of 2.5 prints as 2.500.
    std::snprintf(buf, sizeof buf, "effect=%s %s t=%.3g/%s%s%s scale=%g mask=%u", m_file.c_str(),
                  m_ended ? "ended" : m_playing ? "playing" : "stopped", m_elapsed,
                  m_header.duration > 0 ? std::to_string(m_header.duration).substr(0, 5).c_str() : "loop",
                  m_autoRemove ? " autoremove" : "", m_2d ? " 2d" : "", m_effectScale, getCameraMask());
    return buf;
}

} // namespace plat::fork
