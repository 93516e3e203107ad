#include "growth/trait/WndChaPromotionReward.h"

#include <algorithm>
#include <vector>

#include "data/PropItem.h"
#include "data/PropQuest.h"
#include "data/QuestDialogue.h"
#include "item/Item.h"
#include "item/use/ItemControl.h"
#include "quest/windows/QuestUIHelper.h"
#include "ui/ColorDefs.h"
#include "ui/controls/LabelControl.h"
#include "world/User2D.h"

using plat::scene::Node;

FRAME_INSTANCE_IMPLEMENT(CWndChaPromotionReward, CFrameLayer)
static const CFrameLayerFinder s_frameFinder(CWndChaPromotionReward::kFrameId, "CWndChaPromotionReward");

CWndChaPromotionReward::~CWndChaPromotionReward() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

Node* CWndChaPromotionReward::MakeCustomControl(CPropWndCtrl* record) {
    if (record && record->m_nId == kSpinePlace)
        m_vSpinePos = plat::core::Vec2(static_cast<float>(record->m_rect.left + record->m_rect.Width() / 2),
                                       getContentSize().height - static_cast<float>(record->m_rect.top) -
                                           static_cast<float>(record->m_rect.Height()));
    return nullptr;
}

bool CWndChaPromotionReward::Initialize(Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    SetPromoReward();
    return built;
}

void CWndChaPromotionReward::SetPromoReward() {
    CUser2D* user = CUser2D::GetActiveUser();
    CPropQuest* quests = CPropQuest::GetInstance();
    if (!user || !quests) return;
    const int promotion = std::min(user->GetPromotion(), 1);
    // A copy of the table's list, ordered by the records' order value; the last is the final quest.
    std::vector<PROPQUEST*> line = quests->GetPromoQuestList(promotion, user->GetRace());
    if (line.empty()) return;
    std::stable_sort(line.begin(), line.end(), [](const PROPQUEST* a, const PROPQUEST* b) { return a->nSortOrder < b->nSortOrder; });
    std::vector<OBJNUM> rewards;
    CQuestUIHelper::GetGatherRewardItem(line.back(), rewards);
    CPropItem* items = CPropItem::GetInstance();
    for (size_t i = 0; i < rewards.size() && i < kRewards; ++i) {
        const int step = kStep * static_cast<int>(i);
        auto* slot = dynamic_cast<CItemControl*>(GetNodeAt(static_cast<unsigned>(kFirstSlot + step)));
        if (slot) slot->SetItem(rewards[i].wIndex, rewards[i].wCount, true, true, false, false, 0);
        const PropItem* prop = items ? items->GetPropItem(rewards[i].wIndex) : nullptr;
        if (auto* name = dynamic_cast<CLabelControl*>(GetNodeAt(static_cast<unsigned>(kFirstName + step)))) {
            name->SetString(slot && slot->GetItem() ? slot->GetItem()->GetName(true) : std::string());
            name->SetColor(CColorDefs::GetTextColor(prop ? prop->grade : 0));
        }
        // A transform card's idle animation is not shown yet.
    }
}
