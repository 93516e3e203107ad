/*
 * Keeps a mutex-guarded table from sound id to lower-cased file name, and passes a file on to the
 * audio engine when preloading is asked for.
 */
#include "app/SoundPlayer.h"

#include <new>

#include "app/DestroyInstance.h"
#include "core/StringUtil.h"
#include "platform/media/audio_engine.h"
#include "resource/ResourcePath.h"

CSoundPlayer* CSoundPlayer::m_pInstance = nullptr;
CSoundPlayer* CSoundPlayerInstance = nullptr;

CSoundPlayer* CSoundPlayer::GetInstance() {
    if (!m_pInstance) {
        m_pInstance = new (std::nothrow) CSoundPlayer;
        // The global mirrors the static pointer, so both must change together; ClearInstance
        // resets both without deleting the object.
        CSoundPlayerInstance = m_pInstance;
        if (m_pInstance) AddDestroyInstance(&CSoundPlayer::DestroyInstance);
    }
    return m_pInstance;
}

void CSoundPlayer::DestroyInstance() {
    delete m_pInstance;
    ClearInstance();
}

void CSoundPlayer::ClearInstance() {
    m_pInstance = nullptr;
    CSoundPlayerInstance = nullptr;
}

void CSoundPlayer::AddSoundFile(int id, std::string name, bool preload) {
    if (id == 0 || name.empty()) return;
    MakeLower(name);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // emplace leaves an existing entry alone: after (5, "a.ogg"), adding (5, "b.ogg") still
        // answers "a.ogg".
        m_mapSoundFile.emplace(id, name);
    }
    // Outside the lock, so other threads can look up names while the engine works.
    if (preload) plat::media::AudioEngine::preload(MakePathWithDir("sound", name));
}

std::string CSoundPlayer::GetSoundFile(int id) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto found = m_mapSoundFile.find(id);
    return found == m_mapSoundFile.end() ? std::string() : found->second;
}

int CSoundPlayer::GetSoundFileCount() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<int>(m_mapSoundFile.size());
}
