#include "hud/SkillShortcut.h"

#include <new>

#include "app/DestroyInstance.h"
#include "combat/Action.h"
#include "combat/ReservedTrigger.h"
#include "combat/Shortcut.h"
#include "core/LogText.h"
#include "world/User2D.h"
#include "world/Zone2D.h"

CSkillShortcut* CSkillShortcut::m_pInstance = nullptr;

CSkillShortcut* CSkillShortcut::GetInstance() {
    if (!m_pInstance) {
        m_pInstance = new (std::nothrow) CSkillShortcut;
        if (m_pInstance) AddDestroyInstance(&CSkillShortcut::DestroyInstance);
    }
    return m_pInstance;
}

void CSkillShortcut::DestroyInstance() {
    CSkillShortcut* instance = m_pInstance;
    m_pInstance = nullptr;
    delete instance;
}

void CSkillShortcut::ClearInstance() {
    m_pInstance = nullptr;
}

bool CSkillShortcut::UseShortcut(const CShortcut& shortcut, bool forced) {
    CUser2D* player = CUser2D::GetActiveUser();
    if (!player) return false;
    if (shortcut.m_nType != CShortcut::SHORTCUT_SKILL && shortcut.m_nType != CShortcut::SHORTCUT_SKILL_INDEX) {
        if (shortcut.m_nType == CShortcut::SHORTCUT_ITEM)
            CLogText::LogMobile(4, "skill bar: the use of item %d from a shortcut is not built", shortcut.m_nValue);
        return false;
    }
    if (!forced && (player->GetCommand()->IsWaitingServerResponseCommand() || !player->IsCancelableMotion() ||
                    !CRTSkill::IsCoolTimeOver(shortcut))) {
        CRTSkill::Reserve(shortcut);
        return false;
    }
    CActionArgArray args;
    CActionArg skill;
    if (shortcut.m_nType == CShortcut::SHORTCUT_SKILL)
        skill.SetSkill(player->GetSkill()->GetActiveSkill(shortcut.m_nValue), player);
    else
        skill.SetSkillIndex(shortcut.m_nValue);
    args.Add(skill);
    if (CCtrl2D* target = CZone2D::GetSelectObj()) {
        CActionArg on;
        on.SetObj(target);
        args.Add(on);
    }
    return player->GetCommand()->CmdSkill(args);
}
