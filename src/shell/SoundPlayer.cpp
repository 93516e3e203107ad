/*
 * Plays one music track at a time and overlapping sound effects, by registered id or by file name.
 * An id is looked up in a table, turned into a path under the sound or music folder and handed to
 * AudioEngine; running effects stay in m_setPlaying until they finish or are stopped. One
 * non-recursive mutex guards the tables and the playback state, so methods ending in Locked expect
 * it held and must not call those that take it. Loudness comes from the client options, and the
 * volume arguments are ignored.
 */
#include "shell/SoundPlayer.h"

#include <utility>

#include "core/ResourcePath.h"
#include "core/StringUtil.h"
#include "data/ProjectHooks.h"
#include "platform/media/audio_engine.h"
#include "shell/ClientOption.h"

using plat::media::AudioEngine;

namespace {

constexpr const char* kSoundFolder = "sound";
constexpr const char* kMusicFolder = "music";

struct SoundFile {
    int id;
    const char* name;
};

// The ids registered at start-up; the data tables add further effects as they are read.
constexpr SoundFile kMusicFiles[] = {
    {1, "01.theme.mp3"},       {2, "02.rozen.mp3"},       {3, "03.field.mp3"},
    {4, "04.rebirth.mp3"},     {5, "05.dungeon.mp3"},     {6, "06.raga.mp3"},
    {7, "07.bueno.mp3"},       {8, "08.delm.mp3"},        {9, "09.introdungeon.mp3"},
    {10, "10.bgm_cave.mp3"},   {11, "14.bgm_forest"},     {12, "12.bgm_culvert.mp3"},
    {13, "15.bgm_lavaregion"}, {14, "13.bgm_desert.mp3"}, {15, "16.bgm_snowyfields.mp3"},
    {16, "11.bgm_cliff.mp3"},
};

constexpr SoundFile kEffectFiles[] = {
    {101, "snd_button_click.mp3"},
    {102, "snd_ui_window_open.mp3"},
    {103, "snd_ui_window_close.mp3"},
    {104, "snd_ui_window_open.mp3"},
    {105, "snd_ui_window_close.mp3"},
    {106, "snd_ui_coin.mp3"},
    {107, "snd_inventory_put_item.mp3"},
    {108, "snd_inventory_pick_item.mp3"},
    {109, "snd_inventory_put_item.mp3"},
    {110, "snd_inventory_put_item.mp3"},
    {111, "SndSysOperateTrap.mp3"},
    {120, "SndBgMassbloody.mp3"},
    {121, "SndBgFountain.mp3"},
    {122, "SndBgRaindrop.mp3"},
    {123, "SndBgShaketree.mp3"},
    {124, "SndBgSnowstorm.mp3"},
    {125, "snd_ambient_thunder.mp3"},
    {126, "SndBgWind.mp3"},
    {127, "SndBgWindmill.mp3"},
    {128, "snd_ui_alert.mp3"},
    {129, "snd_button_click_play_button.mp3"},
    {130, "snd_character_change_image.mp3"},
    {131, "snd_environment_village.mp3"},
    {132, "snd_sfx_drink_potion.mp3"},
    {140, "snd_button.mp3"},
    {141, "snd_indemnification.mp3"},
    {142, "snd_characterclick.mp3"},
    {143, "snd_characterchoice.mp3"},
    {144, "snd_queststart.mp3"},
    {145, "snd_questcomplte.mp3"},
    {146, "snd_questindemnification.mp3"},
    {147, "snd_coindrop.mp3"},
    {148, "snd_liquidmedicine.mp3"},
    {149, "snd_equipment_equip_change.mp3"},
    {150, "snd_levelup.mp3"},
    {151, "sound_ui_item_enhance_success.mp3"},
    {152, "sound_ui_item_enhance_fail.mp3"},
    {153, "snd_boss_eradication.mp3"},
    {154, "snd_specialskill_use.mp3"},
    {155, "snd_specialskill_activation.mp3"},
    {156, "snd_system_alarm.mp3"},
    {157, "snd_bossraid_war_skill1_attack.mp3"},
    {158, "snd_bossraid_war_skill1_hit.mp3"},
    {159, "snd_bossraid_war_skill2_use.mp3"},
    {160, "snd_bossraid_mag_skill1_attack.mp3"},
    {161, "snd_bossraid_mag_skill1_hit.mp3"},
    {162, "snd_bossraid_mag_skill2_use.mp3"},
    {163, "snd_bossraid_sha_skill1_attack.mp3"},
    {164, "snd_bossraid_sha_skill1_hit.mp3"},
    {165, "snd_bossraid_sha_skill2_use.mp3"},
    {166, "snd_item_disassemble.mp3"},
    {167, "snd_item_synthesis.mp3"},
    {168, "snd_effect_create.mp3"},
    {169, "snd_effect_change.mp3"},
    {170, "snd_socket_create.mp3"},
    {171, "snd_socket_create_fail.mp3"},
    {172, "snd_equip_gems.mp3"},
    {173, "snd_item_making.mp3"},
    {174, "snd_guild_create.mp3"},
    {175, "snd_constellation_active.mp3"},
    {176, "snd_pet_exp_up.mp3"},
    {177, "snd_skill_enhance.mp3"},
    {178, "snd_relics_equip.mp3"},
    {179, "snd_relics_synthesis.mp3"},
    {180, "snd_spirit_guarder_grow_up.mp3"},
    {181, "snd_farm_harvest.mp3"},
    {182, "snd_treasurmaine_reward_choice.mp3"},
    {183, "snd_comingitem.mp3"},
    {184, "snd_sell_item.mp3"},
};

std::string SoundPath(const std::string& name) {
    return MakePathWithDir(kSoundFolder, name, true);
}

std::string MusicPath(const std::string& name) {
    return MakePathWithDir(kMusicFolder, name, true);
}

// Stores a lower-cased name for an id that has none yet; the name stored (or kept) for the id, or ""
// when nothing is registered.
std::string Register(std::map<int, std::string>& table, int id, std::string name) {
    // Refusing id 0 and empty names here means that neither can ever resolve to a file later.
    if (id == 0 || name.empty()) return "";
    MakeLower(name);
    // emplace leaves an existing entry alone: 121 is stored as sndbgfountain.mp3, and a second
    // name offered for 121 is dropped while the first one is returned.
    return table.emplace(id, std::move(name)).first->second;
}

std::string Lookup(const std::map<int, std::string>& table, int id) {
    auto found = table.find(id);
    return found == table.end() ? std::string() : found->second;
}

} // namespace

float GetMusicVolume() {
    CClientOption* options = CClientOption::GetInstance();
    return options ? options->m_fMusicVolume : 1.0f;
}

float GetEffectVolume() {
    CClientOption* options = CClientOption::GetInstance();
    return options ? options->m_fEffectVolume : 1.0f;
}

// The static is built on first use and lives until exit; the finish callbacks depend on that, as
// they hold a raw pointer to the player.
CSoundPlayer* CSoundPlayer::GetInstance() {
    static CSoundPlayer player;
    return &player;
}

// Run this before the data tables register their sounds: the first name given for an id wins, so a
// later start would leave their names in place of these.
void CSoundPlayer::InitSoundFiles(bool preload) {
    AudioEngine::setMaxAudioInstance(kMaxAudioInstances);
    for (const SoundFile& file : kMusicFiles) AddMusicFile(file.id, file.name, preload);
    for (const SoundFile& file : kEffectFiles) AddSoundFile(file.id, file.name, preload);
}

void CSoundPlayer::AddSoundFile(int id, std::string name, bool preload) {
    std::string stored;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The stored name, not the one passed in, is preloaded below, so a repeated id loads the
        // file it will really play.
        stored = Register(m_mapSoundFiles, id, std::move(name));
    }
    // Done outside the lock, so a long load does not hold up other callers or the finish callback.
    if (preload && !stored.empty()) AudioEngine::preload(SoundPath(stored));
}

void CSoundPlayer::AddMusicFile(int id, std::string name, bool preload) {
    std::string stored;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        stored = Register(m_mapMusicFiles, id, std::move(name));
    }
    if (preload && !stored.empty()) AudioEngine::preload(MusicPath(stored));
}

std::string CSoundPlayer::GetSoundFile(int id) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return Lookup(m_mapSoundFiles, id);
}

std::string CSoundPlayer::GetMusicFile(int id) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return Lookup(m_mapMusicFiles, id);
}

void CSoundPlayer::PreloadSound(int id) {
    const std::string name = GetSoundFile(id);
    if (!name.empty()) AudioEngine::preload(SoundPath(name));
}

void CSoundPlayer::UnloadSound(int id) {
    const std::string name = GetSoundFile(id);
    // Uncaching goes by path: unloading 102 also drops the file that 104 shares with it.
    if (!name.empty()) AudioEngine::uncache(SoundPath(name));
}

void CSoundPlayer::PlayMusic(int id, float volume, bool loop) {
    // GetMusicFile has let the lock go before PlayMusicWithFileName takes it; holding it across
    // both calls would deadlock.
    const std::string name = GetMusicFile(id);
    if (!name.empty()) PlayMusicWithFileName(name, volume, loop);
}

void CSoundPlayer::PlayMusicWithFileName(std::string name, float, bool loop) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // The bare name identifies the track as current or pending, and ResumeBackgroundMusic builds
    // the path again from it.
    PlayMusicPathLocked(name, MusicPath(name), loop);
}

void CSoundPlayer::PlayMusicWithEmbedFileName(std::string path, float, bool loop) {
    std::lock_guard<std::mutex> lock(m_mutex);
    PlayMusicPathLocked(path, path, loop);
}

void CSoundPlayer::PlayMusicPathLocked(const std::string& name, const std::string& path, bool loop) {
    // Noted before the mute test, so a track asked for while muted is not lost. With 02.rozen.mp3
    // paused under mute, PlayMusic(3) leaves 03.field.mp3 pending; once the mute is off,
    // ResumeBackgroundMusic stops the old track and starts the new one.
    m_strPendingMusic = name;
    if (m_bMusicMute || name == m_strCurrentMusic) return;
    StopBackgroundMusicLocked();
    const float volume = GetMusicVolume();
    m_nMusicAudioId = AudioEngine::play2d(path, loop, volume);
    m_strCurrentMusic = name;
    // Every instance taken by effects: the oldest effect (smallest audio id) gives way to the music.
    if (m_nMusicAudioId == AudioEngine::INVALID_AUDIO_ID &&
        static_cast<int>(m_setPlaying.size()) >= AudioEngine::getMaxAudioInstance() && !m_setPlaying.empty()) {
        // One effect is given up for one retry. A failure while instances are still free, such as
        // an unreadable file, costs no effect.
        const int oldest = *m_setPlaying.begin();
        m_setPlaying.erase(m_setPlaying.begin());
        AudioEngine::stop(oldest);
        m_nMusicAudioId = AudioEngine::play2d(path, loop, volume);
    }
}

void CSoundPlayer::Play(int id, float, bool loop) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_bEffectMute) return;
    // Lookup is used directly because GetSoundFile would lock m_mutex a second time on this
    // thread. An unknown id is silently ignored.
    const std::string name = Lookup(m_mapSoundFiles, id);
    if (name.empty()) return;
    PlayEffectPathLocked(SoundPath(name), loop);
}

void CSoundPlayer::PlayEffect(int id, float volume, bool loop) {
    Play(id, volume, loop);
}

// The position has no effect: the sound plays as an ordinary 2D one.
void CSoundPlayer::Play3d(int id, const CVector3&, float volume, bool loop) {
    Play(id, volume, loop);
}

void CSoundPlayer::Play(std::string name, float volume, bool loop) {
    PlayWithFileName(std::move(name), volume, loop);
}

void CSoundPlayer::PlayWithFileName(std::string name, float, bool loop) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_bEffectMute) return;
    PlayEffectPathLocked(SoundPath(name), loop);
}

// Returns the audio id so the caller can hand it to stop; a muted or failed start gives
// INVALID_AUDIO_ID.
int CSoundPlayer::Play3dWithFileName(std::string name, const CVector3&, float, bool loop) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_bEffectMute) return AudioEngine::INVALID_AUDIO_ID;
    return PlayEffectPathLocked(SoundPath(name), loop);
}

int CSoundPlayer::PlayEffectPathLocked(const std::string& path, bool loop) {
    const int audioId = AudioEngine::play2d(path, loop, GetEffectVolume());
    // A failed start must stay out of the set, whose size PlayMusicPathLocked compares with the
    // instance limit.
    if (audioId == AudioEngine::INVALID_AUDIO_ID) return audioId;
    // FinishCallBack takes m_mutex, which is held here, so a callback from another thread waits
    // until the id is in the set. Otherwise the erase could come before the insert and leave a
    // dead id behind.
    AudioEngine::setFinishCallback(audioId, [this](int id, const std::string& file) { FinishCallBack(id, file); });
    m_setPlaying.insert(audioId);
    return audioId;
}

void CSoundPlayer::StopBackgroundMusic(bool) {
    std::lock_guard<std::mutex> lock(m_mutex);
    StopBackgroundMusicLocked();
}

void CSoundPlayer::StopBackgroundMusicLocked() {
    if (m_nMusicAudioId >= 0) AudioEngine::stop(m_nMusicAudioId);
    m_nMusicAudioId = kNoMusic;
    // Clearing the current name lets the same track be started again; clearing the pending one
    // keeps a later resume from bringing back music that was stopped.
    m_strCurrentMusic.clear();
    m_strPendingMusic.clear();
}

void CSoundPlayer::PauseBackgroundMusic() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_nMusicAudioId >= 0) AudioEngine::pause(m_nMusicAudioId);
}

void CSoundPlayer::ResumeBackgroundMusic() {
    std::unique_lock<std::mutex> lock(m_mutex);
    // With nothing pending there is no newer track to switch to, so the paused instance, if there
    // is one, simply goes on.
    if (m_strPendingMusic.empty()) {
        if (m_nMusicAudioId >= 0) AudioEngine::resume(m_nMusicAudioId);
        return;
    }
    // A copy, because PlayMusicPathLocked takes references and the stop inside it clears
    // m_strPendingMusic; passing the member itself would record an empty name as the current
    // track.
    const std::string pending = m_strPendingMusic;
    PlayMusicPathLocked(pending, MusicPath(pending), false);
}

void CSoundPlayer::StopAllEffect() {
    std::lock_guard<std::mutex> lock(m_mutex);
    for (int audioId : m_setPlaying)
        if (audioId != m_nMusicAudioId) AudioEngine::stop(audioId);
    m_setPlaying.clear();
}

void CSoundPlayer::stop(int audioId) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Dropped at once, so later volume changes and the search for the oldest effect do not pick a
    // stopped id.
    m_setPlaying.erase(audioId);
    AudioEngine::stop(audioId);
}

void CSoundPlayer::FinishCallBack(int audioId, const std::string&) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_setPlaying.erase(audioId);
}

// Call it after the option changes: a running track keeps the volume it started with until then.
void CSoundPlayer::ChangeMusicVolume() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_nMusicAudioId >= 0) AudioEngine::setVolume(m_nMusicAudioId, GetMusicVolume());
}

void CSoundPlayer::ChangeEffVolume() {
    std::lock_guard<std::mutex> lock(m_mutex);
    const float volume = GetEffectVolume();
    for (int audioId : m_setPlaying)
        if (audioId != m_nMusicAudioId) AudioEngine::setVolume(audioId, volume);
}

// Sets the flag only, which blocks new starts; the caller pauses or resumes the running track
// itself, as SetSleepMode does.
void CSoundPlayer::SetMusicMute(bool on) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bMusicMute = on;
}

// Effects already running go on until StopAllEffect; the flag only refuses new ones.
void CSoundPlayer::SetEffectMute(bool on) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bEffectMute = on;
}

bool CSoundPlayer::IsMusicMute() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_bMusicMute;
}

bool CSoundPlayer::IsEffectMute() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_bEffectMute;
}

int CSoundPlayer::GetMusicAudioId() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_nMusicAudioId;
}

std::string CSoundPlayer::GetCurrentMusic() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_strCurrentMusic;
}

std::string CSoundPlayer::GetPendingMusic() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_strPendingMusic;
}

std::set<int> CSoundPlayer::GetPlaying() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_setPlaying;
}

// Clears the bookkeeping only: it makes no call to AudioEngine, and a late finish callback finds
// nothing to erase. The tables must be filled again before ids resolve.
void CSoundPlayer::Reset() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_mapSoundFiles.clear();
    m_mapMusicFiles.clear();
    m_bMusicMute = m_bEffectMute = false;
    m_strCurrentMusic.clear();
    m_strPendingMusic.clear();
    m_nMusicAudioId = kNoMusic;
    m_setPlaying.clear();
}

// ---- Installed by the floor list.
void InstallSoundPlayer() {
    // The sound files the data tables name come here under their ids.
    CProjectHooks::SetSoundFileHook([](int id, const std::string& file) {
        // Registers without preloading; an id that already has a name keeps it.
        if (CSoundPlayer* player = CSoundPlayer::GetInstance()) player->AddSoundFile(id, file, false);
    });
}
