#include "platform/scene/sprite3d.h"

#include "platform/core/log.h"
#include "platform/files/file_utils.h"
#include "platform/scene/create.h"

namespace plat::scene {
namespace {
Sprite3DCache* g_cache = nullptr;
}

Sprite3DCache* Sprite3DCache::getInstance() {
    if (!g_cache) g_cache = new Sprite3DCache();
    return g_cache;
}

void Sprite3DCache::destroyInstance() {
    delete g_cache;
    g_cache = nullptr;
}

Sprite3D* Sprite3D::create(const std::string& modelFile) {
    return createWith<Sprite3D>([&](Sprite3D* s) { return s->initWithFile(modelFile); });
}

bool Sprite3D::initWithFile(const std::string& modelFile) {
    if (!Node::init() || modelFile.empty()) return false;
    Sprite3DCache* cache = Sprite3DCache::getInstance();
    if (!cache->has(modelFile)) {
        if (files::FileUtils::getInstance()->getDataFromFile(modelFile).empty()) {
            core::Log::write(core::kWarn, "plat.sprite3d", "cannot read " + modelFile);
            return false;
        }
        cache->add(modelFile);
    }
    m_file = modelFile;
    return true;
}

std::string Sprite3D::describe() const {
    return "model=" + m_file + (m_force2D ? " 2D queue" : "") + " (not drawn)";
}

} // namespace plat::scene
