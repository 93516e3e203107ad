#include "quest/QuestTracePanel.h"

#include <algorithm>
#include <cstdio>

#include "combat/ReservedTrigger.h"
#include "core/LogText.h"
#include "data/PropCtrl.h"
#include "data/PropItem.h"
#include "data/PropMover.h"
#include "data/PropQuest.h"
#include "net/NetGame.h"
#include "quest/NetMsgQuest.h"
#include "quest/Quest.h"
#include "quest/QuestHUD.h"
#include "quest/QuestManager.h"
#include "quest/QuestWindowLink.h"
#include "world/PlayerBot.h"
#include "item/Container.h"
#include "ui/FactoryControl.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "platform/scene/sprite.h"
#include "ui/controls/ScrollMenu.h"
#include "ui/Label.h"
#include "world/User2D.h"

void CQuestTracePanel::OnTouchedPanel() {
    CRTQuestTraceMove::Reserve(this);
}

void CQuestTracePanel::OnButtonClick(plat::core::Ref*, int tag) {
    if (tag == kSelectBarId) OnTouchedPanel();
}

void CQuestTracePanel::OnReservedMove(const QuestId& id) {
    CQuestManager* quests = CQuestManager::m_pInstance;
    if (!IsQuestCheck() || (quests && quests->GetQuestStatus(id) != 0)) NowMove();
}

void CQuestTracePanel::NowMove() {
    CUser2D* player = CUser2D::GetActiveUser();
    if (!player) return;
    CQuestManager* quests = CQuestManager::m_pInstance;
    const CQuest* held = quests ? quests->FindQuest(m_questId) : nullptr;
    if (held && player->IsDeath()) return;
    CPlayerBot* bot = CPlayerBot::GetInstance();
    bot->SetAutoMove(false);
    bot->ClearNavQuest();
    bot->ClearNavNode();
    SetSelectNav(true);
}

void CQuestTracePanel::SetSelectNav(bool navigate) {
    if (!navigate) return;
    CPlayerBot* bot = CPlayerBot::GetInstance();
    CQuestManager* quests = CQuestManager::m_pInstance;
    const CQuest* held = quests ? quests->FindQuest(m_questId) : nullptr;
    CPropQuest* table = CPropQuest::GetInstance();
    const PROPQUEST* record = table ? table->GetQuest(m_questId) : nullptr;
    auto askTheWay = [&](int state) {
        bot->SetAutoMoveTraceQuest(true);
        g_NetGame.SendNavTargetWithQuest(m_questId, state);
        bot->SetAutoHunt(false);
        bot->SetAutoCollect(false);
    };
    if (!held) {
        bot->ClearNavNode();
        bot->SetNavQuest(m_questId);
        bot->SetAutoMoveTraceQuest(true);
        // A quest accepted from the tracker is accepted, not walked to.
        if (record && record->HasFlag(QUESTFLAG_REMOTE_BEGIN)) {
            if (CQuestHUD* hud = CQuestHUD::GetInstance()) hud->SetRemoteQuest(m_questId);
            CNetMsgQuest::GetInstance()->SendQuestCommand(1, false, m_questId.GetCategory(), m_questId.GetIndex());
            return;
        }
        askTheWay(0);
        return;
    }
    const int state = held->IsSucceed() || held->IsEmptyEndCondition(true) ? 2 : 1;
    if (state == 1 && bot->IsSameNavQuest(m_questId)) return;
    bot->ClearNavNode();
    bot->SetNavQuest(m_questId);
    // A quest handed in from afar opens its popup instead of a walk.
    if (state == 2 && record && record->HasFlag(QUESTFLAG_REMOTE_END)) {
        if (CQuestHUD* hud = CQuestHUD::GetInstance()) hud->SetRemoteQuest(m_questId);
        QuestWindows().OpenQuestPopup(m_questId, true);
        return;
    }
    askTheWay(state);
}

CQuestTracePanel* CQuestTracePanel::create() {
    return plat::core::createAutoreleased<CQuestTracePanel>();
}

void CQuestTracePanel::MakeQuestTracePanel(const QuestId& id, int number, int kind) {
    m_nKind = kind;
    UpdateStatusHud(id, number);
}

void CQuestTracePanel::UpdateStatusHud(const QuestId& id, int number) {
    m_questId = id;
    m_nNumber = number;
    MakeLines();
}

std::string CQuestTracePanel::GetTargetName(const PROPQUEST& record, int id) {
    CPropCtrl* table = record.bTargetsAreObjects ? static_cast<CPropCtrl*>(CPropCtrl::GetInstance())
                                                 : static_cast<CPropCtrl*>(CPropMover::GetInstance());
    const PropCtrl* prop = table ? table->GetPropCtrl(id) : nullptr;
    return prop ? prop->GetNameString() : std::string();
}

namespace {

std::string Cut(std::string text) {
    if (text.size() > 30) text.resize(30);
    return text;
}

} // namespace

void CQuestTracePanel::UpdateLabels() {
    CQuestManager* quests = CQuestManager::m_pInstance;
    const CQuest* held = quests ? quests->FindQuest(m_questId) : nullptr;
    // A quest ready to hand in shows green; a quest not held yet shows its title in yellow.
    const plat::core::Color3B title = held && held->IsSucceed() ? plat::core::Color3B(90, 230, 90)
                                      : held                    ? plat::core::Color3B(255, 255, 255)
                                                                : plat::core::Color3B(240, 210, 110);
    const plat::core::Color3B green(0, 255, 17);
    std::vector<plat::core::Color3B> colours;
    colours.reserve(m_vecLines.size());
    for (size_t n = 0; n < m_vecLines.size(); ++n) {
        if (m_bLinesDone) colours.push_back(green);
        else if (GetRowClass() != RowClass::Quest) colours.push_back(n == 0 ? plat::core::Color3B(255, 255, 255) : plat::core::Color3B(169, 169, 169));
        else colours.push_back(n == 0 || (held && held->IsSucceed()) ? title : plat::core::Color3B(200, 200, 200));
    }
    // The tracker refreshes every held row at each rebuild: a row whose lines, colours and height are
    // those it shows, with its labels still in place, is left as it is.
    const bool barWanted = !m_vecLines.empty();
    auto sameColour = [](const plat::core::Color3B& a, const plat::core::Color3B& b) {
        return a.r == b.r && a.g == b.g && a.b == b.b;
    };
    bool unchanged = m_bLabelsShown && m_vecShownLines == m_vecLines && m_fShownHeight == GetRowHeight() &&
                     m_fShownExtraHeight == m_fExtraHeight && m_vecShownColours.size() == colours.size() &&
                     (getChildByTag(kMenuTag) != nullptr) == barWanted;
    for (size_t n = 0; unchanged && n < colours.size(); ++n)
        unchanged = sameColour(m_vecShownColours[n], colours[n]) && getChildByTag(kLabelTag + static_cast<int>(n));
    if (unchanged) return;
    for (int n = 0; getChildByTag(kLabelTag + n); ++n) removeChildByTag(kLabelTag + n, true);
    const plat::core::Size size(300.0f, GetRowHeight());
    setContentSize(size);
    // The select bar: an empty row (no record) has none.
    if (getChildByTag(kMenuTag)) removeChildByTag(kMenuTag, true);
    if (barWanted) {
        plat::scene::MenuItem* bar = MakeTouchBtn(this, size, false, plat::core::Vec2(0, 0), plat::core::Vec2(0, 0), 0,
                                                  kSelectBarId, plat::core::Color3B(0, 0, 0));
        CQuestHUD* hud = CQuestHUD::GetInstance();
        if (CMenuEx* menu = bar ? CScrollMenu::MakeItemMenu(bar, hud ? hud->GetScrollControl() : nullptr) : nullptr) {
            menu->setPosition(0, 0);
            addChild(menu, 0, kMenuTag);
        }
    }
    float y = GetRowHeight() - kMargin;
    // An invitation row centres its one line in its extra height.
    if (m_fExtraHeight > 0) y -= m_fExtraHeight / 2;
    bool complete = true;
    for (size_t n = 0; n < m_vecLines.size(); ++n) {
        const float height = n == 0 ? 22.0f : 18.0f;
        y -= height;
        CLabel* label = CFactoryControl::MakeLabel(m_vecLines[n], plat::core::Vec2(n == 0 ? 6.0f : 16.0f, y), 1,
                                                   n == 0 ? 18.0f : 15.0f, plat::core::Vec2(0, 0), false, false);
        if (!label) {
            complete = false;
            continue;
        }
        label->SetColor(colours[n]);
        addChild(label, 1, kLabelTag + static_cast<int>(n));
    }
    // A row some of whose labels could not be made is made again at the next refresh.
    m_bLabelsShown = complete;
    m_vecShownLines = m_vecLines;
    m_vecShownColours = std::move(colours);
    m_fShownHeight = GetRowHeight();
    m_fShownExtraHeight = m_fExtraHeight;
}

void CQuestTracePanel::MakeLines() {
    m_vecLines.clear();
    CPropQuest* table = CPropQuest::GetInstance();
    const PROPQUEST* record = table ? table->GetQuest(m_questId) : nullptr;
    if (!record) return UpdateLabels();
    m_vecLines.push_back(table->MakeTitle(m_questId));
    CQuestManager* quests = CQuestManager::m_pInstance;
    const CQuest* held = quests ? quests->FindQuest(m_questId) : nullptr;
    char text[128];
    const int kills = std::min<int>(record->packKillTargets.wCount, OBJPACK::kCapacity);
    for (int j = 0; j < kills; ++j) {
        const OBJNUM& target = record->packKillTargets.aEntry[j];
        const std::string name = GetTargetName(*record, target.wIndex);
        std::snprintf(text, sizeof text, "%d / %d  %s", held ? held->GetKillCount(j) : 0, target.wCount, name.c_str());
        m_vecLines.push_back(Cut(text));
    }
    CUser2D* player = CUser2D::GetActiveUser();
    const int job = player ? player->GetClass() : 0;
    std::vector<int> slots{0};
    if (job > 0 && job < kQuestClassCount) slots.push_back(job);
    for (int slot : slots) {
        const OBJPACK& items = record->aGatherItems[slot];
        const int count = std::min<int>(items.wCount, OBJPACK::kCapacity);
        for (int j = 0; j < count; ++j) {
            const OBJNUM& entry = items.aEntry[j];
            const PropItem* item = CPropItem::GetInstance() ? CPropItem::GetInstance()->GetPropItem(entry.wIndex) : nullptr;
            const int have = player ? player->GetContainer()->SumItemNum(entry.wIndex, true, slot != 0, false) : 0;
            std::snprintf(text, sizeof text, "%d / %d %s", have, entry.wCount, item ? item->GetNameString().c_str() : "");
            m_vecLines.push_back(Cut(text));
        }
    }
    UpdateLabels();
}

void CQuestTracePanel::ShowCompleteEffect() {
    m_bCompleteShown = true;
    const std::string pack = MakePathWithDir(PrefixPath::gui, "anisprite/eff_quest_trace_complete.bin");
    plat::scene::Sprite* effect = CFactoryControl::MakeAnimateSprite(pack, 0.1f, false, true);
    if (!effect) return;
    effect->setName(kCompleteEffectName);
    effect->setAnchorPoint(plat::core::Vec2(0, 0.5f));
    effect->setPosition(0, GetRowHeight() * 0.5f);
    addChild(effect, 0);
}
