#include "platform/scene/renderer.h"

#include <algorithm>

namespace plat::scene {

void Renderer::finish() {
    std::stable_sort(m_commands.begin(), m_commands.end(),
                     [](const DrawCommand& a, const DrawCommand& b) { return a.globalZ < b.globalZ; });
}

} // namespace plat::scene
