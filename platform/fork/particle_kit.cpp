/*
 * Keeps the list of effect nodes and steps the running ones on each frame call, and parses the
 * text header of effect files. One instance, made on first use, holds the nodes, draw camera,
 * running time and a short log of requests. Nodes are kept as plain pointers, so a node must be
 * removed before it is freed.
 */
#include "platform/fork/particle_kit.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/fork/effect_node.h"
#include "platform/scene/camera.h"

namespace plat::fork {
namespace {

ParticleKit* g_kit = nullptr;
constexpr size_t kLogLines = 200;
constexpr size_t kHeaderBytes = 4096;

bool isText(unsigned char c) {
    return c == '\t' || c == '\r' || (c >= 0x20 && c < 0x7F);
}

} // namespace

// A repeated key overwrites the earlier value. A line that runs past the first 4096 bytes is cut
// there and parsed as it stands.
EffectHeader readEffectHeader(const std::string& bytes) {
    EffectHeader header;
    const size_t end = std::min(bytes.size(), kHeaderBytes);
    size_t pos = 0;
    while (pos < end) {
        size_t nl = bytes.find('\n', pos);
        if (nl == std::string::npos || nl > end) nl = end;
        const std::string line = bytes.substr(pos, nl - pos);
        pos = nl + 1;
        if (line.empty() || line == "\r" ||
            !std::all_of(line.begin(), line.end(), [](char c) { return isText(static_cast<unsigned char>(c)); }))
            break;
        const size_t space = line.find(' ');
        if (space == std::string::npos) continue;
        const std::string key = line.substr(0, space);
        std::string value = line.substr(space + 1);
        while (!value.empty() && (value.back() == '\r' || value.back() == ' ')) value.pop_back();
        if (key == "duration") {
            float v = 0;
            // The number must fill the whole value: "2.5" is taken, while "2.5s" or a second space
            // before the number leaves the duration as it was. A negative such as -3 becomes 0,
            // which means looping; 1e6 or more is ignored.
            auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
            if (ec == std::errc() && p == value.data() + value.size() && std::isfinite(v) && v < 1e6f)
                header.duration = v > 0 ? v : 0;
        } else if (key == "emitters") {
            int v = 0;
            auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
            if (ec == std::errc() && p == value.data() + value.size() && v >= 0) header.emitters = v;
        }
    }
    return header;
}

ParticleKit* ParticleKit::getInstance() {
    if (!g_kit) g_kit = new ParticleKit();
    return g_kit;
}

ParticleKit* ParticleKit::peekInstance() {
    return g_kit;
}

void ParticleKit::destroyInstance() {
    delete g_kit;
    g_kit = nullptr;
}

// Once 200 lines are held, the oldest goes before the new one is added.
void ParticleKit::note(std::string line) {
    if (m_log.size() >= kLogLines) m_log.erase(m_log.begin());
    m_log.push_back(std::move(line));
}

// The registered nodes, the frame count and the log carry over.
void ParticleKit::reset() {
    ++m_resets;
    m_time = 0;
    m_camera = nullptr;
    note("reset");
}

void ParticleKit::frame(float dt) {
    ++m_frames;
    if (dt > 0 && std::isfinite(dt)) m_time += dt;
    // A node's step may remove it (and so free it): step a held copy of the list.
    std::vector<EffectNode*> nodes = m_nodes;
    // Every node is held until the whole loop is done, so one step can drop another node without
    // leaving a dangling pointer in the copy. Nodes added meanwhile wait for the next frame.
    for (EffectNode* n : nodes) n->retain();
    for (EffectNode* n : nodes)
        if (n->isRunning()) n->step(dt);
    for (EffectNode* n : nodes) n->release();
}

void ParticleKit::setDrawCamera(const scene::Camera* camera) {
    m_camera = camera;
    note(camera ? "draw camera " + camera->identity() : std::string("draw camera default"));
}

void ParticleKit::add(EffectNode* node) {
    m_nodes.push_back(node);
}

void ParticleKit::remove(EffectNode* node) {
    m_nodes.erase(std::remove(m_nodes.begin(), m_nodes.end(), node), m_nodes.end());
}

} // namespace plat::fork
