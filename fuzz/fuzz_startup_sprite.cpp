// Arbitrary bytes as the start-up sprite list, read from a file as the zone loader reads it, then asked
// for its control effects.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "resource/StartUpSprite.h"

namespace {

const std::string& ListPath() {
    static const std::string path = fuzzsupport::MakeScratchFolder("fuzz_startup_sprite") + "/startupsprite.dat";
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::WriteFile(ListPath(), data, size);
    CStartUpSprite* list = CStartUpSprite::GetInstance();
    list->Load(ListPath().c_str());
    volatile size_t seen = list->m_vSprite.size() + list->m_vUISprite.size() + list->m_vObj.size();
    for (const StartUpFile& file : list->m_vSprite) seen = seen + file.file.size() + file.IsReload();
    for (const StartUpFile& file : list->m_vTexture) seen = seen + file.file.size();
    for (int i : {-1, 0, 1, 2, 1000}) seen = seen + list->IsEnableEffect(i);
    (void)seen;
    CStartUpSprite::DestroyInstance();
    return 0;
}
