/*
 * Fills a window with what the final promotion quest for the active user's race gives.
 * MakeCustomControl notes where the transform will stand; SetPromoReward then picks the quest,
 * fills slots and names, and hands transform cards to ShowTransform. Without an active user, a
 * quest table or a listed quest, the slots are left unfilled.
 */
#include "growth/trait/WndChaPromotionReward.h"

#include <algorithm>
#include <vector>

#include "controls/LabelControl.h"
#include "core/LogText.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "core/StringUtil.h"
#include "data/PropItem.h"
#include "data/PropQuest.h"
#include "data/QuestDialogue.h"
#include "features/PropTransform.h"
#include "growth/TransformCardArt.h"
#include "item/Item.h"
#include "itemuse/ItemControl.h"
#include "platform/spine/skeleton_animation.h"
#include "questwindows/QuestUIHelper.h"
#include "ui/ColorDefs.h"
#include "world/User2D.h"

using plat::scene::Node;

FRAME_INSTANCE_IMPLEMENT(CWndChaPromotionReward, CFrameLayer)

CWndChaPromotionReward::~CWndChaPromotionReward() {
    // Another window may hold the pointer by now, so it is cleared only when it is this one.
    if (m_pInstance == this) m_pInstance = nullptr;
}

Node* CWndChaPromotionReward::MakeCustomControl(CPropWndCtrl* record) {
    // The point is the middle of the place's lower edge, turned from top-down to bottom-up
    // coordinates. With left 100, width 80, top 50 and height 200 in a window 400 high it is (140,
    // 150).
    if (record && record->m_nId == kSpinePlace)
        m_vSpinePos = plat::core::Vec2(static_cast<float>(record->m_rect.left + record->m_rect.Width() / 2),
                                       getContentSize().height - static_cast<float>(record->m_rect.top) -
                                           static_cast<float>(record->m_rect.Height()));
    return nullptr;
}

bool CWndChaPromotionReward::Initialize(Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    // Comes after the base call because it looks up the slots and labels and uses m_vSpinePos.
    SetPromoReward();
    return built;
}

void CWndChaPromotionReward::SetPromoReward() {
    CUser2D* user = CUser2D::GetActiveUser();
    CPropQuest* quests = CPropQuest::GetInstance();
    if (!user || !quests) return;
    // Higher promotions share list 1: a value of 3 asks for 1.
    const int promotion = std::min(user->GetPromotion(), 1);
    // A copy of the table's list, ordered by the records' order value; the last is the final quest.
    std::vector<PROPQUEST*> line = quests->GetPromoQuestList(promotion, user->GetRace());
    if (line.empty()) return;
    // Quests of equal order keep the table's sequence, so the later one counts as final.
    std::stable_sort(line.begin(), line.end(),
                     [](const PROPQUEST* a, const PROPQUEST* b) { return a->nSortOrder < b->nSortOrder; });
    std::vector<OBJNUM> rewards;
    CQuestUIHelper::GetGatherRewardItem(line.back(), rewards);
    CPropItem* items = CPropItem::GetInstance();
    for (size_t i = 0; i < rewards.size() && i < kRewards; ++i) {
        // Gives slots 1320, 1331, 1342 and names 1382, 1393, 1404.
        const int step = kStep * static_cast<int>(i);
        auto* slot = Control<CItemControl>(kFirstSlot + step);
        if (slot) slot->SetItem(rewards[i].wIndex, rewards[i].wCount, true, true, false, false, 0);
        const PropItem* prop = items ? items->GetPropItem(rewards[i].wIndex) : nullptr;
        if (auto* name = Control<CLabelControl>(kFirstName + step)) {
            name->SetString(slot && slot->GetItem() ? slot->GetItem()->GetName(true) : std::string());
            name->SetColor(CColorDefs::GetTextColor(prop ? prop->grade : 0));
        }
        if (prop && prop->itemKind == kTransformCardKind) ShowTransform(rewards[i].wIndex);
    }
}

void CWndChaPromotionReward::ShowTransform(unsigned itemId) {
    CPropTransform* transforms = CPropTransform::GetInstance();
    const PropTransform* card = transforms ? transforms->GetPropTransformItemId(itemId) : nullptr;
    if (!card) return;
    // The old transform goes before the new one is loaded, so a failed load leaves none. The
    // pointer is nulled because removal may free the node.
    if (m_pSpine) {
        m_pSpine->removeFromParent();
        m_pSpine = nullptr;
    }
    const std::string base =
        MakePathWithDir(PrefixPath::gui, StringFormat("spine/tran/%d_tran", static_cast<int>(card->skeletonId)));
    PreloadSkeletonPages(base, nullptr);
    plat::spine::SkeletonAnimation* spine =
        plat::spine::SkeletonAnimation::createWithJsonFile(base + ".json", base + ".atlas", 1.0f);
    if (!spine) {
        CLogText::LogMobile(plat::core::kInfo, "promotion reward: card item %u has no skeleton \"%s\"", itemId,
                            base.c_str());
        return;
    }
    spine->setPosition(m_vSpinePos);
    spine->setToSetupPose();
    spine->setAnimation(0, "idle", true);
    spine->setScale(kSpineScale);
    addChild(spine, 1);
    m_pSpine = spine;
}

// ---- Installed by the floor list.
void InstallWndChaPromotionReward() {
    INSTALL_FRAME_WINDOW(CWndChaPromotionReward, CWndChaPromotionReward::kFrameId);
}
