#pragma once
#include <string>

#include "platform/core/ref.h"

class CActionArg;
class CCtrl2D;
class CEvent;
class CItem;
class CSkill;
class CUser2D;
struct CVector3;
struct PropItem;

// The one place through which the player's own uses of items and skills pass: the skill panel and its
// quick slots, the potion buttons, the tooltips, the potion panes, auto-hunting and the auto-play bot
// all call UseItem or UseSkill. The executer checks the use, asks the player where the item calls for
// it, then sends the item use to the server or queues the skill on the player's command queue (which
// walks into range and sends it). A use that needs a second choice (the item to use an item on, the
// target of a skill) leaves the executer waiting for it (the require-target state).
//
// Refusals reach the player as a toast, a chat line, a panel balloon or a message box, each with a
// text of the client text table.
class CItemExecuter : public plat::core::Ref {
public:
    // The Yes button of the question boxes.
    static constexpr int kYesControlId = 1715;

    static CItemExecuter* GetInstance();
    static void DestroyInstance();
    static void ClearInstance();
    ~CItemExecuter() override;

    // ---- items ------------------------------------------------------------------------------------------
    // Uses an item. `showRefusal` makes an unusable item say why; `force` is handed on and not read;
    // `equipPos` is the equipment position chosen by the equip buttons (all other callers 0).
    void UseItem(CItem* item, bool showRefusal, bool force, int equipPos);
    // The second stage of UseItem (after the phasing zone's question).
    void _UseItem(CItem* item, bool showRefusal, bool force, int equipPos);
    // Uses `used` on `target` (sockets, dismantling, spirit items).
    bool UseItemToTargetItem(CItem* target, CItem* used, bool addUsedArg);
    // Sends the use of the item an argument names (585); false when it is refused.
    bool UseItemWithArg(CActionArg& arg, bool force);
    // Sends the pending equip move; with an event only for its Yes button.
    void SendUseItem(CEvent* event);
    void OnEqualBufItemUse(CEvent* event);
    void OnUseTimeTime(CEvent* event);
    bool canEquipItem(CItem* item, bool = true);
    bool CheckAbility(CItem* item, bool showRefusal);
    // True (with the balloon) while the prop's cool-time group runs.
    bool coolTime(PropItem* prop, bool = false);
    // False when a recovery item or skill would restore nothing on the target.
    bool TestGoodDeedSkill(CCtrl2D* target, PropItem* prop, bool showRefusal);

    // ---- skills -----------------------------------------------------------------------------------------
    bool UseSkill(CSkill* skill, bool force);
    bool UseSkill(int skillIndex, bool force);
    // Checks a skill argument and queues it, or waits for its target.
    bool UseSkillWithArg(CActionArg& arg, bool force);
    bool UseSkillToTarget(CCtrl2D* obj, CVector3* point, CActionArg& arg, bool force);
    bool UseSkillToTargetWithThing(CCtrl2D* obj, CActionArg& arg, bool force) {
        return UseSkillToTarget(obj, nullptr, arg, force);
    }
    bool UseSkillToTargetWithPoint(CVector3* point, CActionArg& arg, bool force) {
        return UseSkillToTarget(nullptr, point, arg, force);
    }
    // The object a skill really goes to.
    CCtrl2D* ChangeTarget(CUser2D* user, CCtrl2D* target, PropItem* prop);
    // Picks a target through the combat layer's search (the nearest monster, or raid boss) and makes it
    // the target bar's when it may be attacked.
    void AutoTarget();
    void AutoRaidBossTarget();

    // ---- state ------------------------------------------------------------------------------------------
    void SetRequireTarget(PropItem* prop);
    PropItem* GetRequireTarget() const { return m_pRequireTarget; }
    bool IsRequireTarget() const { return m_pRequireTarget != nullptr; }
    int GetRequireTargetIndex() const;
    CItem* GetUnidentifiedItem() const { return m_pUnidentifiedItem; }
    bool IsSkillUse() const { return m_bSkillUse; }
    // The text of the target kind an item asks for ("" for other kinds).
    static std::string GetTargetText(int kind);

    // Refusal channels (texts are keys of the client text table).
    static void Toast(const std::string& key, int r, int g, int b);
    static void ChatLine(const std::string& key, int r, int g, int b);
    static void Balloon(const std::string& key);
    static void Notice(const std::string& key);

    static CItemExecuter* m_pInstance;

    // Whether the player belongs to a guild, for the guild's rename item; the guild (guild/) registers it.
    using InGuildHook = bool (*)();
    static void SetInGuildHook(InGuildHook hook);
    static InGuildHook GetInGuildHook();
    // The guild's rename window for a rename item: false (nothing opened) when the player's rank may not
    // rename the guild.
    using GuildRenameHook = bool (*)(int itemId);
    static void SetGuildRenameHook(GuildRenameHook hook);
    static GuildRenameHook GetGuildRenameHook();

private:
    CItemExecuter() = default;
    CActionArg* CopyArg(const CActionArg& arg);

    bool m_bSkillUse = false;
    CItem* m_pUnidentifiedItem = nullptr;
    PropItem* m_pRequireTarget = nullptr;
    unsigned m_dwTimeItemId = 0;
    // The pending questions remember item ids, looked up again on the answer: the item may have left
    // the player's containers while the box was open.
    unsigned m_dwEqualBufItemId = 0;
    CActionArg* m_pEqualBufArg = nullptr;
    unsigned m_dwEquipItemId = 0;
    int m_nEquipPos = -1;
};
