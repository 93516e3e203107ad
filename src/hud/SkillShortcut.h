#pragma once

class CShortcut;

// The skill bar's use of a shortcut, as the skill buttons, the item hotkeys and the reserved skill
// press reach it. A skill that cannot be used yet is reserved and pressed again when it can.
class CSkillShortcut {
public:
    static CSkillShortcut* GetInstance();
    static void DestroyInstance();
    static void ClearInstance();

    // Uses a shortcut: an active skill by its position (2) or a skill by its item index (3) becomes the
    // player's skill command on the selected target. Unless forced, a skill whose cool time still
    // runs, whose character is in a motion that may not be interrupted, or whose character waits for
    // the server's answer is reserved instead (CRTSkill). False when nothing was used.
    bool UseShortcut(const CShortcut& shortcut, bool forced);

    static CSkillShortcut* m_pInstance;

private:
    CSkillShortcut() = default;
};
