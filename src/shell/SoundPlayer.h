#pragma once
#include <map>
#include <mutex>
#include <set>
#include <string>

#include "core/Geometry.h"

// Plays the background music and the sound effects through the engine's audio engine. Sounds are named
// by small ids: one table from id to effect file (folder "sound"), one from id to music file (folder
// "music"), both lower-cased. The first registration of an id wins.
//
// Effects always play at the options' effect volume and music at the music volume; the float of each
// play call is accepted for the callers' sake and not used. The mute flags only gate what starts: the
// client options pause, resume and stop sounds when the volumes change.
//
// Threads: the data-loading worker registers files while the main thread already plays, so the tables,
// the music state and the set of playing effects are all kept under one lock. The audio engine runs its
// finish callbacks from its per-frame update on the main thread, never inside a call made here.
class CSoundPlayer {
public:
    static constexpr int kNoMusic = -2;
    static constexpr int kMaxAudioInstances = 12;

    static CSoundPlayer* GetInstance();

    // The audio engine's limit to 12 sounds at once, then the fixed music and effect ids.
    void InitSoundFiles(bool preload);
    // Id 0 or an empty name: nothing. A later registration of an id keeps the first file.
    void AddSoundFile(int id, std::string name, bool preload);
    void AddMusicFile(int id, std::string name, bool preload);
    void PreloadSound(int id);
    void UnloadSound(int id);
    // The registered file names ("" when none).
    std::string GetSoundFile(int id) const;
    std::string GetMusicFile(int id) const;

    void PlayMusic(int id, float volume, bool loop);
    void PlayMusicWithFileName(std::string name, float volume, bool loop);
    void PlayMusicWithEmbedFileName(std::string path, float volume, bool loop);
    void Play(int id, float volume, bool loop);
    void PlayEffect(int id, float volume, bool loop);
    void Play3d(int id, const CVector3& position, float volume, bool loop);
    void Play(std::string name, float volume, bool loop);
    void PlayWithFileName(std::string name, float volume, bool loop);
    // The audio id, or -1 when muted or not started.
    int Play3dWithFileName(std::string name, const CVector3& position, float volume, bool loop);

    void StopBackgroundMusic(bool = false);
    void PauseBackgroundMusic();
    // Resumes the paused music, or starts the music asked for while muted (once, without looping).
    void ResumeBackgroundMusic();
    void StopAllEffect();
    void stop(int audioId);
    void FinishCallBack(int audioId, const std::string& path);
    void ChangeMusicVolume();
    void ChangeEffVolume();

    void SetMusicMute(bool on);
    void SetEffectMute(bool on);
    bool IsMusicMute() const;
    bool IsEffectMute() const;

    // The music state and the effects that have started and not finished.
    int GetMusicAudioId() const;
    std::string GetCurrentMusic() const;
    std::string GetPendingMusic() const;
    std::set<int> GetPlaying() const;

    // Back to the start-up state: no files, no music, no effects, not muted (tests).
    void Reset();

private:
    CSoundPlayer() = default;

    // Each expects m_mutex held.
    int PlayEffectPathLocked(const std::string& path, bool loop);
    void PlayMusicPathLocked(const std::string& name, const std::string& path, bool loop);
    void StopBackgroundMusicLocked();

    mutable std::mutex m_mutex;
    std::map<int, std::string> m_mapSoundFiles;
    std::map<int, std::string> m_mapMusicFiles;
    bool m_bMusicMute = false;
    bool m_bEffectMute = false;
    std::string m_strCurrentMusic;
    std::string m_strPendingMusic;
    int m_nMusicAudioId = kNoMusic;
    std::set<int> m_setPlaying;
};

// The client options' volumes (0 means silent).
float GetMusicVolume();
float GetEffectVolume();
