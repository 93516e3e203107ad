#pragma once
#include <cstdint>
#include <string>
#include <vector>

class CObj2D;
namespace plat::scene {
class Node;
}

// The 64-bit option word that the game server keeps for each character: it arrives with the character
// list and the own character's record and goes back with the option message.
struct CLIENTOPTION {
    uint64_t m_nOption = 0;
};

// Bits of the option word set here; the settings windows own the others (shadows, names, costumes, chat
// blocking, ...).
enum EOptionBit {
    OPTION_BIT_MUSIC_MUTE = 9,
    OPTION_BIT_SHADOW = 10,      // objects draw shadows
    OPTION_BIT_NAME = 11,        // names over objects
    OPTION_BIT_LOW_QUALITY = 12, // graphic level 0
    OPTION_BIT_COSTUME = 14,     // costumes and persona shown
    OPTION_BIT_EFFECT_MUTE = 17,
};

// Attack-alarm kinds (bits of m_attackAlarm2).
enum OPTION_ATTACK_ALARM {
    OPTION_ATTACK_ALARM_PLAYER = 1,
    OPTION_ATTACK_ALARM_MONSTER = 2,
};

// The player's own settings. Each lives in the engine's user-default store under the member's name and is
// read once, when the singleton is made; the settings windows change the public members and save them
// with the operations here, which write through to the store at once.
// What an effect option needs to know of a world object.
struct EffectObjectFacts {
    bool bActiveObj = false;  // the player's own character
    bool bPlayer = false;     // a player (IsPlayer)
    bool bMover = false;      // of the mover or user class
    bool bHiddenUser = false; // a player's user object whose sprite is hidden
    bool bServant = false;
    unsigned idMaster = 0; // a mover's owner
};

// The player's character as the options key their settings by it.
struct OptionActiveUser {
    unsigned id = 0; // object id
    int nCharacterNumber = 0;
    uint64_t idUser = 0;
};

// Tells the client options what the world holds: the player's character and an object's facts; the
// composition root answers from the world.
struct IOptionWorld {
    // False without the player's character.
    virtual bool GetActiveUser(OptionActiveUser& user) = 0;
    virtual EffectObjectFacts GetFacts(const CObj2D& object) = 0;
    // A row of the left pane's target list: when its mover is a player, that player's sprite
    // visibility is decided again (the draw limits of another race).
    virtual void UpdatePanelUser(plat::scene::Node* panel) = 0;

protected:
    ~IOptionWorld() = default;
};

class CClientOption : public CLIENTOPTION {
public:
    static constexpr int kMaxPetsPerFrame = 14;
    static constexpr int kTransformSlots = 4;

    static CClientOption* GetInstance();
    static void DestroyInstance();
    static void ClearInstance();
    virtual ~CClientOption() = default;

    // Store and flush / read one key.
    void SetForKey(const char* key, int value);
    void SetForKey(const char* key, float value);
    void SetForKey(const char* key, bool value);
    int GetForKey(const char* key, int defaultValue);
    float GetForKey(const char* key, float defaultValue);
    bool GetForKey(const char* key, bool defaultValue);

    uint64_t GetUInt64() const { return m_nOption; }
    void SetUInt64(uint64_t option) { m_nOption = option; }
    // One bit of the option word; bits outside 0..63 read false and change nothing.
    bool IsOptionBit(int bit) const;
    void SetOptionBit(int bit, bool on);

    // Bit `type` of the game-notice alarm bits; types outside 0..31 change nothing and read false.
    void SetGameNoticeAlarm(int type);
    void ClearGameNoticeAlarm(int type);
    void SetGameNoticeAlarm(bool on, int type);
    bool IsGameNoticeAlarm(int type) const;

    // The attack-alarm bit set: OR in, mask out, test for a common bit.
    void SetOptionAlarm(int alarm) { m_attackAlarm2 |= alarm; }
    void ClearOptionAlarm(int alarm) { m_attackAlarm2 &= ~alarm; }
    bool IsOptionAlarm(int alarm) const { return (m_attackAlarm2 & alarm) != 0; }

    bool IsVisiblePlayer() const { return false; }
    // No player is hidden by this option.
    bool IsPlayerHide(const CObj2D*) const { return false; }
    // Whether an effect on `object` is hidden by the effect-visibility level.
    bool IsActiveUserEffectHide(const CObj2D* object) const;
    // Whether an effect that `source` causes on `target` is hidden.
    bool IsPlayerEffectHide(const CObj2D* source, const CObj2D* target) const;
    // The world the options ask (null: no character, no objects).
    static void SetOptionWorld(IOptionWorld* world);

    // Saves both volumes and mutes or unmutes music and effects as the volumes now say.
    void UpdateSoundSetting();
    // The frame interval the options ask for: 0.05 s with the low frame rate, else 1/30 s.
    void UpdateFrameSetting();
    float GetFrameInterval() const { return m_fFrameInterval; }
    void SetGraphicQualityOption(int level, bool save);
    void SaveGraphicQualityOption();
    void SaveTargetOption();

    // The active character's transform choice (keys "<number><user id>_curtrans" and "..._<slot>").
    void GetTransForm();
    void SaveTransForm(bool currentOnly);

    // Per-frame draw limits of pets and other players.
    void ResetRenderCount();
    bool IsRenderPetCount();
    bool IsRenderRaceCount(bool sameRace);
    // The rows of the left pane's target list: every player shown in one has its sprite visibility
    // decided again (CUser2D::UpdateSprVisible(false)).
    void UpdateUserRender(std::vector<plat::scene::Node*>& panels);

    int m_nTextureFormat = 1; // > 0: ".png" images, else ".ktx"
    bool m_bAttackBack = true;
    int m_combatSearchRange = 0; // 0, 6, 10 or 15
    int m_nGraphicquality = 2;
    int m_nVisibleEffect = 2; // 0 hide all effects, 1 only the player's own, 2 all
    int m_nEnvEffect = 2;
    int m_nVisibleShadow = 2;
    bool m_frame = false; // 20 frames a second instead of 30
    int m_bVisibleDamage = 1;
    bool m_hideMyTransForm = false;
    bool m_hideOtherTransForm = false;
    bool m_bSleepMod = false;
    int m_nSleepModTime = 600; // seconds
    bool m_bVisibleTitle = true;
    bool m_bBlockInvite = true;
    bool m_bShowTime12hour = true;
    bool m_blockSpecialDungeonInvite = false;
    bool m_earthQuake = true;
    bool m_bTargetTouch = true;
    bool m_targetEnemyRaceAttackMe = false;
    bool m_targetNearEnermyRace = false;
    bool m_targetMonsterAttackMe = false;
    bool m_targetFieldBoss = false;
    bool m_targetQuestMonster = false;
    bool m_targetPreemptiveStrikeMonster = false;
    bool m_targetNearMonster = false;
    int m_attackAlarm2 = -3;
    bool m_bOptionAlarm = true; // master switch of the game-notice alarms
    int m_nOptionAlarm = -1;    // one bit per notice type 0-31
    float m_fMusicVolume = 1.0f;
    float m_fEffectVolume = 1.0f;
    bool m_bVibration = true;
    int m_nCurTransForm = 0;
    int m_nTransFormSlot[kTransformSlots] = {};
    int m_nRenderPetCount = 0;
    int m_nRenderSameRaceCount = 0;
    int m_nRenderOtherRaceCount = 0;
    int m_calcSameRaceCount = -1; // -1: no limit
    int m_calcOtherRaceCount = -1;

    static CClientOption* m_pInstance;

    // The active character's key prefix ("%d%llu": its character number and user id); false when there
    // is no active character.
    bool TransFormPrefix(std::string& prefix) const;

protected:
    CClientOption();

private:
    void Load();

    float m_fFrameInterval = 1.0f / 30.0f;
};

extern CClientOption* CClientOptionInstance;
