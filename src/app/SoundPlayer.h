#pragma once
#include <map>
#include <mutex>
#include <string>

// The sound player. So far it keeps the sound file of every sound id the data tables hand out, so
// that the id can be played later; playing comes with the rest of the application shell.
class CSoundPlayer {
public:
    static CSoundPlayer* GetInstance();
    static void DestroyInstance();
    static void ClearInstance();

    // Nothing for id 0 or an empty name. Otherwise records the lower-cased name under the id unless the
    // id already has one (an id keeps its first name); with preload, the file under "sound" is preloaded
    // in the audio engine. Called from the data-loading thread and the main thread.
    void AddSoundFile(int id, std::string name, bool preload);
    // The file name of an id, "" when it has none.
    std::string GetSoundFile(int id) const;
    int GetSoundFileCount() const;

    static CSoundPlayer* m_pInstance;

private:
    CSoundPlayer() = default;

    mutable std::mutex m_mutex;
    std::map<int, std::string> m_mapSoundFile;
};

extern CSoundPlayer* CSoundPlayerInstance;
