/*
 * Fills a window with one character's name, level, figure and worn items. SetUserInfo is the way
 * in: it settles who frees the earlier character, then runs the label, figure, slot and item steps
 * in that order. CreateEquip records the layout's controls in one map per page, and both
 * ItemAllSetting and SlotChange work from those maps, so they do nothing useful before it has run.
 * The page in m_nPage decides which slots are filled and seen, and a tab tap changes it through
 * SlotChange.
 */
#include "menus/WndTargetPlayerInfo.h"

#include <string>

#include "controls/LabelControl.h"
#include "controls/TabControl.h"
#include "item/Bag.h"
#include "item/Container.h"
#include "item/Item.h"
#include "itemuse/ItemControl.h"
#include "itemwindows/CharacterFigure.h"
#include "login/PlayerInfoWindow.h"
#include "net/NetGameRequests.h"
#include "platform/spine/skeleton_animation.h"
#include "world/User2D.h"

using plat::scene::Node;

// The layout tables' frame id of the window.
FRAME_WINDOW_IMPLEMENT(CWndTargetPlayerInfo, CWndTargetPlayerInfo::kFrameId)

namespace {

// The merged server's list below shows its preview players in the window through this.
struct CPlayerInfoWindowLink final : IPlayerInfoWindow {
    // The cast rejects a null frame as well as one of another type. On false the window and the
    // player are left as they were.
    bool ShowKeptPlayer(CFrameLayer* opened, CUser2D* player) override {
        auto* window = dynamic_cast<CWndTargetPlayerInfo*>(opened);
        if (!window || !player) return false;
        // The select window keeps the player.
        window->m_anValue[0] = 0;
        // Set ahead of SetUserInfo, which reads it on its way through CostumeUpdate and
        // CreateAttackPowerLabel.
        window->m_bShowAttackPower = false;
        window->m_bReleaseUser = false;
        window->SetUserInfo(player);
        return true;
    }
};

// Takes null, so a lookup for a control the layout lacks can be passed straight in.
void Raise(Node* node, int z) {
    if (node) node->setLocalZOrder(z);
}

} // namespace

CWndTargetPlayerInfo::~CWndTargetPlayerInfo() {
    if (m_bReleaseUser) delete m_pUser;
    // Only the registered window clears the pointer; a newer window that has taken the place keeps
    // it.
    if (m_pInstance == this) m_pInstance = nullptr;
    NetGame().SetCharacterInfoFlag(false);
}

bool CWndTargetPlayerInfo::Initialize(Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    for (int id : {kTabFirst, kTabSecond}) {
        Node* tab = Control<Node>(id);
        // Checks the first tab to match m_nPage, which starts at 0.
        if (auto* tabs = dynamic_cast<CTabControl*>(tab); tabs && id == kTabFirst)
            tabs->SetCheckWithCtrlTag(kTabFirst, true);
        Raise(tab, 3);
    }
    ShowControl(kFirstPageMark, true);
    return built;
}

void CWndTargetPlayerInfo::OnButton_FirstPage() {
    SlotChange(0);
}

void CWndTargetPlayerInfo::OnButton_SecondPage() {
    SlotChange(1);
}

void CWndTargetPlayerInfo::OnButtonClick(plat::core::Ref*, int id) {
    static const TapRow<CWndTargetPlayerInfo> kTaps[] = {
        {kTabFirst, &CWndTargetPlayerInfo::OnButton_FirstPage},
        {kTabSecond, &CWndTargetPlayerInfo::OnButton_SecondPage},
    };
    CEvent event(id);
    DispatchTap(this, &event, kTaps);
}

void CWndTargetPlayerInfo::SetUserInfo(CUser2D* user) {
    if (!user) return;
    // Showing the same character again must not delete it, since the steps below still read it.
    // For another one, m_bReleaseUser as it stands now decides whether the old one is freed.
    if (user != m_pUser) {
        if (m_bReleaseUser) delete m_pUser;
        m_pUser = user;
    }
    SetCharInfo(user);
    CostumeUpdate(user);
    CreateEquip(user);
    // Has to follow CreateEquip: items are placed through the maps it fills.
    ItemAllSetting(user);
}

// Reads `user` unchecked and overwrites m_pUser without freeing the earlier character; SetUserInfo
// has dealt with both before calling.
void CWndTargetPlayerInfo::SetCharInfo(CUser2D* user) {
    m_pUser = user;
    if (auto* name = Control<CLabelControl>(kName)) {
        name->SetString(user->GetName(true));
        Raise(name, 4);
    }
    if (auto* level = Control<CLabelControl>(kLevel)) {
        level->SetString("Lv." + std::to_string(user->GetLevel()));
        Raise(level, 4);
    }
    Raise(Control<Node>(kBack), 3);
}

void CWndTargetPlayerInfo::CostumeUpdate(CUser2D* user) {
    if (!user) return;
    // The old figure leaves first, so a repeated call does not stack two of them.
    if (m_pFigure) m_pFigure->removeFromParentAndCleanup(true);
    m_pFigure = MakeCharacterFigure(user->GetClass(), user->GetPromotion(), "player information");
    if (m_pFigure) {
        m_pFigure->setPosition(plat::core::Vec2(getContentSize().width * 0.5f, 0));
        // Depth 0 keeps the figure beneath the labels and slots, which are raised to 3 and above.
        addChild(m_pFigure, 0);
        WearEnhanceSkin(m_pFigure, user->GetContainer() ? user->GetContainer()->GetEquipment() : nullptr);
    }
    CreateAttackPowerLabel();
}

void CWndTargetPlayerInfo::CreateAttackPowerLabel() {
    Node* label = Control<Node>(kPowerLabel);
    Node* image = Control<Node>(kPowerImage);
    for (Node* node : {label, image}) {
        if (!node) continue;
        node->setVisible(m_bShowAttackPower);
        Raise(node, 4);
    }
    // The number is written only when it is shown, so m_anValue[0] is not read with the flag off.
    if (auto* power = dynamic_cast<CLabelControl*>(label); power && m_bShowAttackPower)
        power->SetString(std::to_string(m_anValue[0]));
}

void CWndTargetPlayerInfo::CreateEquip(CUser2D* user) {
    if (!user || !user->GetContainer() || !user->GetContainer()->GetEquipment()) return;
    // The maps only point at the window's controls; clearing them frees none.
    for (int page = 0; page < 2; ++page) {
        m_mapItem[page].clear();
        m_mapEmpty[page].clear();
    }
    for (int row = 0; row < kSlotRows; ++row) {
        // Row 9 (slot 4) is the last of page 0, and row 10 (slot 17) the first of page 1.
        const int page = row < kFirstPageRows ? 0 : 1;
        const int slot = kSlots[row][0];
        if (auto* control = Control<CItemControl>(kSlots[row][1])) {
            control->SetUserTarget(user);
            Raise(control, 4);
            m_mapItem[page][slot] = control;
        }
        if (Node* empty = Control<Node>(kSlots[row][2])) {
            // One above the item control, so the empty image would cover an item until
            // ItemAllSetting hides it.
            Raise(empty, 5);
            m_mapEmpty[page][slot] = empty;
        }
    }
    for (auto& [slot, control] : m_mapItem[1]) control->setVisible(m_nPage == 1);
    for (auto& [slot, empty] : m_mapEmpty[1]) empty->setVisible(m_nPage == 1);
}

// Fills the current page only; the other page gets its items when SlotChange turns to it.
void CWndTargetPlayerInfo::ItemAllSetting(CUser2D* user) {
    CBag* equipment = user && user->GetContainer() ? user->GetContainer()->GetEquipment() : nullptr;
    if (!equipment) return;
    const int page = m_nPage;
    for (int slot = 0; slot < equipment->GetPackCount() && slot < equipment->GetPackSize(); ++slot) {
        CItem* item = equipment->GetItemAt(slot);
        if (!item || item->IsEmpty()) continue;
        // With page 0 open, slot 17 is found only in the other map and is skipped. Looking up with
        // find matters: operator[] would insert a null control, which the loops in CreateEquip and
        // SlotChange would then call.
        const auto control = m_mapItem[page].find(slot);
        if (control == m_mapItem[page].end()) continue;
        control->second->SetItem(item, true, true, false, false, false);
        control->second->setVisible(true);
        control->second->SetTooltip(true);
        if (const auto empty = m_mapEmpty[page].find(slot); empty != m_mapEmpty[page].end())
            empty->second->setVisible(false);
    }
}

void CWndTargetPlayerInfo::SlotChange(int page) {
    if (page == m_nPage || (page != 0 && page != 1)) return;
    Node* mark = Control<Node>(kFirstPageMark);
    if (mark) mark->setVisible(true);
    m_nPage = page;
    if (mark && page != 0) mark->setVisible(false);
    // This shows every empty image of the new page, even under worn items. ItemAllSetting
    // afterwards hides those of filled slots, and it reads m_nPage, so the page is stored before
    // it runs.
    for (int shown = 0; shown < 2; ++shown) {
        for (auto& [slot, control] : m_mapItem[shown]) control->setVisible(shown == page);
        for (auto& [slot, empty] : m_mapEmpty[shown]) empty->setVisible(shown == page);
    }
    ItemAllSetting(m_pUser);
}

CItemControl* CWndTargetPlayerInfo::GetSlotControl(int page, int slot) const {
    // Checked before the two-element array is indexed.
    if (page != 0 && page != 1) return nullptr;
    const auto found = m_mapItem[page].find(slot);
    return found == m_mapItem[page].end() ? nullptr : found->second;
}

// ---- Installed by the floor list.
void InstallWndTargetPlayerInfo() {
    {
        // Static, so the pointer handed over stays valid after this function returns.
        static CPlayerInfoWindowLink link;
        SetPlayerInfoWindow(&link);
    }
    INSTALL_FRAME_WINDOW(CWndTargetPlayerInfo, CWndTargetPlayerInfo::kFrameId);
}
