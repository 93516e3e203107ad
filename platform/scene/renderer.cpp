#include "platform/scene/renderer.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/gfx/texture2d.h"
#include "platform/scene/label.h"
#include "platform/scene/node.h"

namespace plat::scene {

std::string DrawCommand::textureName() const {
    if (texture) return texture->getDebugName();
    if (auto* label = dynamic_cast<const Label*>(node)) return "font:" + label->fontFile();
    return {};
}

void Renderer::clear() {
    m_commands.clear();
    m_unsorted = false;
}

void Renderer::addCommand(DrawCommand command) {
    stamp(command);
    auto& list = currentList();
    list.push_back(std::move(command));
    noteOrder(list);
}

DrawCommand& Renderer::newCommand(const Node* node) {
    return newCommand(node, node ? node->getGlobalZOrder() : 0);
}

void Renderer::finish() {
    if (!m_unsorted) return;
    std::stable_sort(m_commands.begin(), m_commands.end(),
                     [](const DrawCommand& a, const DrawCommand& b) { return a.globalZ < b.globalZ; });
    m_unsorted = false;
}

void Renderer::setBlendSince(size_t mark, const BlendFunc& blend) {
    auto& list = currentList();
    for (size_t i = mark; i < list.size(); ++i) list[i].blend = blend;
}

void Renderer::pushTarget(const gfx::Texture2D* texture, std::vector<DrawCommand>* capture) {
    if (!capture) return;
    m_targets.push_back({texture, capture});
}

void Renderer::popTarget() {
    if (m_targets.empty()) {
        core::Log::write(core::kError, "plat", "Renderer::popTarget without a target");
        return;
    }
    m_targets.pop_back();
}

const gfx::Texture2D* Renderer::currentTarget() const {
    return m_targets.empty() ? nullptr : m_targets.back().texture;
}

void Renderer::pushScissor(const core::Rect& worldRect) {
    core::Rect r = worldRect;
    if (!m_scissors.empty()) {
        const core::Rect& outer = m_scissors.back();
        float x0 = std::max(r.getMinX(), outer.getMinX()), y0 = std::max(r.getMinY(), outer.getMinY());
        float x1 = std::min(r.getMaxX(), outer.getMaxX()), y1 = std::min(r.getMaxY(), outer.getMaxY());
        r = core::Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
    }
    m_scissors.push_back(r);
}

void Renderer::popScissor() {
    if (m_scissors.empty()) {
        core::Log::write(core::kError, "plat", "Renderer::popScissor without a scissor");
        return;
    }
    m_scissors.pop_back();
}

} // namespace plat::scene
