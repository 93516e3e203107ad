/*
 * Loads the player's settings from the user-default store through tables that pair a key with a
 * member, then answers rendering, alarm and sound questions from those members. Changing a member
 * alone does not persist it; the save and update operations write it through SetForKey, which
 * flushes at once. The 64-bit option word is separate: this code changes it in memory and never
 * puts it in the store. Effect visibility also depends on the world registered with
 * SetOptionWorld, and transform choices depend on that world's active character. The render
 * counters need ResetRenderCount before each new round of drawing.
 */
#include "shell/ClientOption.h"

#include <new>

#include "core/Singleton.h"
#include "core/StringUtil.h"
#include "platform/scene/director.h"
#include "platform/store/user_default.h"
#include "shell/SoundPlayer.h"

namespace {

// Pairs a store key with a pointer to member. T must match the member's declared type, and it also
// selects the GetForKey or SetForKey overload when a loop walks a table.
template <class T> struct OptionKey {
    const char* key;
    T CClientOption::*member;
};

// Every stored option, by its key. The defaults are the members' initial values.
constexpr OptionKey<int> kIntOptions[] = {
    {"m_combatSearchRange", &CClientOption::m_combatSearchRange},
    {"m_nGraphicquality", &CClientOption::m_nGraphicquality},
    {"m_nVisibleEffect", &CClientOption::m_nVisibleEffect},
    {"m_nEnvEffect", &CClientOption::m_nEnvEffect},
    {"m_nVisibleShadow", &CClientOption::m_nVisibleShadow},
    {"m_bVisibleDamage", &CClientOption::m_bVisibleDamage},
    {"m_nSleepModTime", &CClientOption::m_nSleepModTime},
    {"m_attackAlarm2", &CClientOption::m_attackAlarm2},
    {"m_nOptionAlarm", &CClientOption::m_nOptionAlarm},
    {"m_calcSameRaceCount", &CClientOption::m_calcSameRaceCount},
    {"m_calcOtherRaceCount", &CClientOption::m_calcOtherRaceCount},
};

constexpr OptionKey<bool> kBoolOptions[] = {
    {"m_bAttackBack", &CClientOption::m_bAttackBack},
    {"m_frame", &CClientOption::m_frame},
    {"m_hideMyTransForm", &CClientOption::m_hideMyTransForm},
    {"m_hideOtherTransForm", &CClientOption::m_hideOtherTransForm},
    {"m_bSleepMod", &CClientOption::m_bSleepMod},
    {"m_bVisibleTitle", &CClientOption::m_bVisibleTitle},
    {"m_bBlockInvite", &CClientOption::m_bBlockInvite},
    {"m_bShowTime12hour", &CClientOption::m_bShowTime12hour},
    {"m_blockSpecialDungeonInvite", &CClientOption::m_blockSpecialDungeonInvite},
    {"m_earthQuake", &CClientOption::m_earthQuake},
    {"m_bTargetTouch", &CClientOption::m_bTargetTouch},
    {"m_bOptionAlarm", &CClientOption::m_bOptionAlarm},
    {"m_bVibration", &CClientOption::m_bVibration},
};

// The auto-target filters, in the order the settings page lists them.
constexpr OptionKey<bool> kTargetOptions[] = {
    {"targetEnemyRaceAttackMe", &CClientOption::m_targetEnemyRaceAttackMe},
    {"targetNearEnermyRace", &CClientOption::m_targetNearEnermyRace},
    {"targetMonsterAttackMe", &CClientOption::m_targetMonsterAttackMe},
    {"targetFieldBoss", &CClientOption::m_targetFieldBoss},
    {"targetQuestMonster", &CClientOption::m_targetQuestMonster},
    {"targetPreemptiveStrikeMonster", &CClientOption::m_targetPreemptiveStrikeMonster},
    {"targetNearMonster", &CClientOption::m_targetNearMonster},
};

constexpr OptionKey<float> kFloatOptions[] = {
    {"m_fMusicVolume", &CClientOption::m_fMusicVolume},
    {"m_fEffectVolume", &CClientOption::m_fEffectVolume},
};

plat::store::UserDefault* Store() {
    return plat::store::UserDefault::getInstance();
}

bool IsSearchRange(int range) {
    return range == 0 || range == 6 || range == 10 || range == 15;
}

} // namespace

IMPLEMENT_SINGLETON_WITH_GLOBAL(CClientOption)

CClientOption::CClientOption() {
    // The stored m_frame must be in place before the frame interval is worked out from it.
    Load();
    UpdateFrameSetting();
}

void CClientOption::Load() {
    for (const auto& option : kIntOptions) this->*option.member = GetForKey(option.key, this->*option.member);
    for (const auto& option : kBoolOptions) this->*option.member = GetForKey(option.key, this->*option.member);
    for (const auto& option : kTargetOptions) this->*option.member = GetForKey(option.key, this->*option.member);
    for (const auto& option : kFloatOptions) this->*option.member = GetForKey(option.key, this->*option.member);
    // A stored value outside the accepted set becomes 0 in memory, so 7 turns into 0 while 10 is
    // kept. The store is not rewritten here.
    if (!IsSearchRange(m_combatSearchRange)) m_combatSearchRange = 0;
}

void CClientOption::SetForKey(const char* key, int value) {
    Store()->setIntegerForKey(key, value);
    Store()->flush();
}

void CClientOption::SetForKey(const char* key, float value) {
    Store()->setFloatForKey(key, value);
    Store()->flush();
}

void CClientOption::SetForKey(const char* key, bool value) {
    Store()->setBoolForKey(key, value);
    Store()->flush();
}

int CClientOption::GetForKey(const char* key, int defaultValue) {
    return Store()->getIntegerForKey(key, defaultValue);
}

float CClientOption::GetForKey(const char* key, float defaultValue) {
    return Store()->getFloatForKey(key, defaultValue);
}

bool CClientOption::GetForKey(const char* key, bool defaultValue) {
    return Store()->getBoolForKey(key, defaultValue);
}

bool CClientOption::IsOptionBit(int bit) const {
    if (bit < 0 || bit > 63) return false;
    // The one is widened to 64 bits before the shift, because shifting a plain int this way would
    // be undefined for the high bits.
    return (m_nOption & (uint64_t{1} << bit)) != 0;
}

void CClientOption::SetOptionBit(int bit, bool on) {
    if (bit < 0 || bit > 63) return;
    if (on)
        m_nOption |= uint64_t{1} << bit;
    else
        m_nOption &= ~(uint64_t{1} << bit);
}

void CClientOption::SetGameNoticeAlarm(int type) {
    SetGameNoticeAlarm(true, type);
}

void CClientOption::ClearGameNoticeAlarm(int type) {
    SetGameNoticeAlarm(false, type);
}

// The alarm bits are a signed int whose bit 31 is notice type 31: work on the unsigned pattern so that
// neither type 31 nor a negative type shifts outside the word.
void CClientOption::SetGameNoticeAlarm(bool on, int type) {
    if (type < 0 || type >= 32) return;
    uint32_t bits = static_cast<uint32_t>(m_nOptionAlarm);
    if (on)
        bits |= uint32_t{1} << type;
    else
        bits &= ~(uint32_t{1} << type);
    m_nOptionAlarm = static_cast<int>(bits);
}

// The master switch gates the answer without touching the bits, so turning it back on restores the
// earlier choice per type. The initial value -1 has all 32 bits set, which means every type is on.
bool CClientOption::IsGameNoticeAlarm(int type) const {
    if (type < 0 || type >= 32) return false;
    return m_bOptionAlarm && (static_cast<uint32_t>(m_nOptionAlarm) & (uint32_t{1} << type)) != 0;
}

namespace {

// Returns a reference to the pointer so that SetOptionWorld can assign through it. The world is
// borrowed: nothing here deletes it, so it must outlive its registration.
IOptionWorld*& OptionWorld() {
    static IOptionWorld* world = nullptr;
    return world;
}

// A null object or an unregistered world yields default facts, with every flag false and the
// master id 0, so callers can read the result without checking.
EffectObjectFacts FactsOf(const CObj2D* object) {
    return object && OptionWorld() ? OptionWorld()->GetFacts(*object) : EffectObjectFacts();
}

} // namespace

void CClientOption::UpdateUserRender(std::vector<plat::scene::Node*>& panels) {
    IOptionWorld* world = OptionWorld();
    if (!world) return;
    for (plat::scene::Node* panel : panels)
        if (panel) world->UpdatePanelUser(panel);
}

void CClientOption::SetOptionWorld(IOptionWorld* world) {
    OptionWorld() = world;
}

// Level 2 shows everything and level 1 shows only effects on the player's own character. Any other
// level hides, and so does level 1 with a null object or no registered world.
bool CClientOption::IsActiveUserEffectHide(const CObj2D* object) const {
    if (m_nVisibleEffect == 2) return false;
    if (m_nVisibleEffect == 1 && object && FactsOf(object).bActiveObj) return false;
    return true;
}

// The order of the tests decides the result. Level 0 hides before the world is asked, while at
// other levels a missing world or character means the effect is shown.
bool CClientOption::IsPlayerEffectHide(const CObj2D* source, const CObj2D* target) const {
    if (!source && !target) return false;
    if (m_nVisibleEffect == 0) return true;
    OptionActiveUser active;
    if (!OptionWorld() || !OptionWorld()->GetActiveUser(active)) return false;

    const EffectObjectFacts aim = FactsOf(target);
    const bool mover = target && aim.bMover;
    // Tested before the level 2 exit, so an effect on a player whose sprite is hidden stays hidden
    // even when all effects are on.
    if (mover && aim.bPlayer && aim.bHiddenUser) return true;
    if (m_nVisibleEffect == 2) return false;
    if (target && aim.bActiveObj) return false;
    if (!mover) return false;
    if (aim.bPlayer) return true;
    // A servant's effects follow its owner: with active id 42, a servant whose idMaster is 42
    // shows them and one with 43 does not.
    if (aim.bServant) return aim.idMaster != active.id;
    if (!source) return false;
    // The target is now a mover that is neither player nor servant, so the source decides: another
    // player's effect is hidden, while the own character's or a non-player's is shown.
    const EffectObjectFacts cause = FactsOf(source);
    if (cause.bActiveObj) return false;
    return cause.bPlayer;
}

void CClientOption::UpdateSoundSetting() {
    SetForKey("m_fMusicVolume", m_fMusicVolume);
    SetForKey("m_fEffectVolume", m_fEffectVolume);
    CSoundPlayer* sound = CSoundPlayer::GetInstance();

    // The mute bit records the state last applied, so the sound player is called only when volume
    // and bit disagree. Going from 1.0 to 0 mutes, pauses and sets bit 9; a second call at 0 skips
    // all three.
    if (m_fMusicVolume <= 0 && !IsOptionBit(OPTION_BIT_MUSIC_MUTE)) {
        sound->SetMusicMute(true);
        sound->PauseBackgroundMusic();
        SetOptionBit(OPTION_BIT_MUSIC_MUTE, true);
    } else if (m_fMusicVolume > 0 && IsOptionBit(OPTION_BIT_MUSIC_MUTE)) {
        sound->SetMusicMute(false);
        sound->ResumeBackgroundMusic();
        SetOptionBit(OPTION_BIT_MUSIC_MUTE, false);
    }

    if (m_fEffectVolume <= 0 && !IsOptionBit(OPTION_BIT_EFFECT_MUTE)) {
        sound->SetEffectMute(true);
        SetOptionBit(OPTION_BIT_EFFECT_MUTE, true);
    } else if (m_fEffectVolume > 0 && IsOptionBit(OPTION_BIT_EFFECT_MUTE)) {
        sound->SetEffectMute(false);
        // Unlike music, which is paused and resumed, effects are stopped when sound returns.
        sound->StopAllEffect();
        SetOptionBit(OPTION_BIT_EFFECT_MUTE, false);
    }

    // These two flags are derived from the volumes and are in none of the option tables, so Load
    // does not read them back.
    SetForKey("mute", m_fMusicVolume <= 0);
    SetForKey("effectMute", m_fEffectVolume <= 0);
}

void CClientOption::UpdateFrameSetting() {
    m_fFrameInterval = m_frame ? 0.05f : 1.0f / 30.0f;
    plat::scene::Director::getInstance()->setAnimationInterval(m_fFrameInterval);
}

// One level drives all four quality members. Levels 0 to 2 also set the frame rate choice and the
// low-quality bit; any other level leaves those two as they were. Without save, the new m_frame
// reaches the director only at the next UpdateFrameSetting.
void CClientOption::SetGraphicQualityOption(int level, bool save) {
    m_nVisibleEffect = m_nEnvEffect = m_nVisibleShadow = m_nGraphicquality = level;
    if (level == 0) {
        m_frame = true;
        SetOptionBit(OPTION_BIT_LOW_QUALITY, true);
    } else if (level == 1 || level == 2) {
        m_frame = false;
        SetOptionBit(OPTION_BIT_LOW_QUALITY, false);
    }
    if (save) SaveGraphicQualityOption();
}

void CClientOption::SaveGraphicQualityOption() {
    SetForKey("m_nGraphicquality", m_nGraphicquality);
    SetForKey("m_nVisibleEffect", m_nVisibleEffect);
    SetForKey("m_nEnvEffect", m_nEnvEffect);
    SetForKey("m_nVisibleShadow", m_nVisibleShadow);
    SetForKey("m_frame", m_frame);
    SetForKey("m_hideMyTransForm", m_hideMyTransForm);
    SetForKey("m_hideOtherTransForm", m_hideOtherTransForm);
    SetForKey("m_calcOtherRaceCount", m_calcOtherRaceCount);
    SetForKey("m_calcSameRaceCount", m_calcSameRaceCount);
    // Applies m_frame to the director, so saving also makes a changed frame rate take effect.
    UpdateFrameSetting();
}

void CClientOption::SaveTargetOption() {
    for (const auto& option : kTargetOptions) SetForKey(option.key, this->*option.member);
}

// Character number 3 with user id 1001 gives "31001", hence keys such as "31001_curtrans" and
// "31001_0". On false, prefix is left untouched.
bool CClientOption::TransFormPrefix(std::string& prefix) const {
    OptionActiveUser active;
    if (!OptionWorld() || !OptionWorld()->GetActiveUser(active)) return false;
    prefix = StringFormat("%d%llu", active.nCharacterNumber, static_cast<unsigned long long>(active.idUser));
    return true;
}

// Needs an active character, so the constructor does not load these values. Without one the
// members keep their contents; with one, 0 is the default for a key not yet stored.
void CClientOption::GetTransForm() {
    std::string prefix;
    if (!TransFormPrefix(prefix)) return;
    m_nCurTransForm = GetForKey(StringFormat("%s_curtrans", prefix.c_str()).c_str(), 0);
    for (int slot = 0; slot < kTransformSlots; ++slot)
        m_nTransFormSlot[slot] = GetForKey(StringFormat("%s_%d", prefix.c_str(), slot).c_str(), 0);
}

// The two modes write different keys: true saves only the current choice, false only the slots.
// Saving both takes two calls.
void CClientOption::SaveTransForm(bool currentOnly) {
    std::string prefix;
    if (!TransFormPrefix(prefix)) return;
    if (currentOnly) {
        SetForKey(StringFormat("%s_curtrans", prefix.c_str()).c_str(), m_nCurTransForm);
        return;
    }
    for (int slot = 0; slot < kTransformSlots; ++slot)
        SetForKey(StringFormat("%s_%d", prefix.c_str(), slot).c_str(), m_nTransFormSlot[slot]);
}

void CClientOption::ResetRenderCount() {
    m_nRenderPetCount = m_nRenderSameRaceCount = m_nRenderOtherRaceCount = 0;
}

// A true answer uses up one place, so ask once per pet per frame. After 14 true answers the next
// is false until ResetRenderCount.
bool CClientOption::IsRenderPetCount() {
    if (m_nRenderPetCount >= kMaxPetsPerFrame) return false;
    ++m_nRenderPetCount;
    return true;
}

// Also counts as it answers, with separate counters for the own and other races. A limit of 5
// admits five players and 0 admits none; -1 returns true without counting.
bool CClientOption::IsRenderRaceCount(bool sameRace) {
    const int limit = sameRace ? m_calcSameRaceCount : m_calcOtherRaceCount;
    if (limit == -1) return true;
    int& counter = sameRace ? m_nRenderSameRaceCount : m_nRenderOtherRaceCount;
    if (counter >= limit) return false;
    ++counter;
    return true;
}
