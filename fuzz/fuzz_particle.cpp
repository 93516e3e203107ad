// Arbitrary property lists read as particle files: every setting taken from the file's numbers and
// texture name, with no file system below (the resource root is a folder that does not exist).
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/core/log.h"
#include "platform/files/file_utils.h"
#include "platform/files/plist.h"
#include "platform/scene/particle_system.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool once = [] {
        plat::files::FileUtils::getInstance()->setResourceRoot("/nonexistent-umbrafel-fuzz/");
        plat::core::Log::setCapacity(64);
        return true;
    }();
    (void)once;
    plat::files::PlistValue root;
    std::string error;
    if (!plat::files::parsePlist(std::string(reinterpret_cast<const char*>(data), size), root, error) || !root.isDict())
        return 0;
    auto* system = new plat::scene::ParticleSystem();
    if (system->initWithDictionary(root, "particles/")) {
        volatile float f =
            system->getEmissionRate() + system->getLife() + static_cast<float>(system->getTotalParticles());
        (void)f;
        system->update(0.5f);
    }
    system->release();
    return 0;
}
