/*
 * Mirrors the player's quick slots as a row of touchable item icons. Make() reads the slots from
 * CUserAddInfo and fills m_vecIcons, and the other methods work on that list: the count refresh
 * and the per-frame cool-time pass walk it, and the event handler uses a control id as an index
 * into it. Icons are built from an index and a count for display, so using an item starts with
 * looking up the real stack in the inventory. A change of slots needs another Make(), while a
 * change of counts needs only UpdateStatusPotion().
 */
#include "hud/WndRightPotionPane.h"

#include <algorithm>

#include "combat/CoolTime.h"
#include "controls/ScrollControl.h"
#include "core/PrefixPath.h"
#include "core/Registered.h"
#include "data/LocalText.h"
#include "data/PropItem.h"
#include "hud/CardQuickPopups.h"
#include "item/Container.h"
#include "itemuse/ItemControl.h"
#include "itemuse/ItemExecuter.h"
#include "itemuse/NetMsgItem.h"
#include "platform/scene/menu_item.h"
#include "render/AniSpritePack.h"
#include "shell/Resolution.h"
#include "shell/SystemNotice.h"
#include "ui/Event.h"
#include "ui/FactoryControl.h"
#include "ui/RootLayer.h"
#include "world/User2D.h"
#include "world/UserAddInfo.h"
#include "world/Zone2D.h"

FRAME_INSTANCE_IMPLEMENT(CWndRightPotionPane, CFrameLayer)

using plat::core::Size;
using plat::core::Vec2;

namespace {

std::string Gui(const char* path) {
    return PrefixPath::gui + "/" + path;
}

} // namespace

CWndRightPotionPane::~CWndRightPotionPane() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

int CWndRightPotionPane::InventoryCount(int index) {
    CUser2D* player = CUser2D::GetActiveUser();
    return player ? player->GetContainer()->SumItemNum(index, true, false, false) : 0;
}

CItem* CWndRightPotionPane::InventoryItem(int index) {
    CUser2D* player = CUser2D::GetActiveUser();
    CBag* bag = player ? player->GetContainer()->GetInventory() : nullptr;
    // Index 0 marks an empty quick slot, so it never matches; otherwise the lowest bag position
    // holding the index wins, even if a later stack is larger.
    if (!bag || index == 0) return nullptr;
    for (int i = 0; i < bag->GetPackSize(); ++i)
        if (CItem* item = bag->GetItemAt(i); item && item->GetIndex() == index) return item;
    return nullptr;
}

CScrollControl* CWndRightPotionPane::Strip() {
    return Control<CScrollControl>(kStrip);
}

bool CWndRightPotionPane::Initialize(plat::scene::Node* parent, unsigned long value) {
    if (!CFrameLayer::Initialize(parent, value)) return false;
    if (CScrollControl* strip = Strip()) {
        strip->setVisible(true);
        // The view's own width becomes the lower bound for the layer in Make(), so a strip with
        // few icons still fills the view.
        m_nMinWidth = static_cast<int>(strip->GetViewSize().width);
    }
    return true;
}

void CWndRightPotionPane::Make() {
    // m_vecIcons holds plain pointers to nodes of the strip's layer, so the icons are detached and
    // the list is emptied together; a leftover pointer would be used by the next OnUpdate().
    for (CItemControl* icon : m_vecIcons) icon->removeFromParentAndCleanup(true);
    m_vecIcons.clear();

    struct Shown {
        int index;
        int count;
    };
    // Slots with index 0 are dropped here, so three filled slots give positions 0 to 2 whatever
    // their slot numbers; an item whose count is 0 stays in the list.
    std::vector<Shown> shown;
    if (CUserAddInfo* info = CUserAddInfo::GetInstance())
        for (const auto& [slot, quick] : info->GetQuickInfo())
            if (quick.m_nItemIndex != 0) shown.push_back({quick.m_nItemIndex, InventoryCount(quick.m_nItemIndex)});

    CScrollControl* strip = Strip();
    plat::scene::Node* layer = strip ? static_cast<plat::scene::Node*>(strip->GetLayer()) : nullptr;
    plat::scene::Node* notice = GetNodeAt(kEmptyNotice);
    const float height = layer ? layer->getContentSize().height : 0.0f;
    if (shown.empty()) {
        if (notice) notice->setVisible(true);
        if (plat::scene::Node* back = strip ? strip->GetBackSprite() : nullptr)
            back->setContentSize(Size(static_cast<float>(m_nMinWidth), height));
    } else if (strip && layer) {
        if (notice) notice->setVisible(false);
        // Each icon reserves 0.7 * 84 + 20 = 78.8, so three icons need 236.4, cut to 236; with a
        // minimum width of 300 the layer would stay at 300.
        const int width = static_cast<int>(static_cast<double>(shown.size()) * (0.7 * 84 + 20));
        strip->SetLayerSize(Size(static_cast<float>(std::max(m_nMinWidth, width)), height));
        CUserAddInfo* info = CUserAddInfo::GetInstance();
        for (size_t i = 0; i < shown.size(); ++i) {
            // The third icon (i = 2) starts at 2 * 68.8 + 10 = 147.6. The 29.4 taken off is half
            // of 0.7 * 84, which centres an icon of that scaled height.
            const Vec2 at(static_cast<float>(i) * kIconStep + kIconLeft, height * 0.5f - 29.4f);
            CItemControl* icon = CFactoryControl::MakeItemControl(this, at, static_cast<int>(i), strip, Vec2(0, 0),
                                                                  "ui_item_default_slot.png", 0);
            if (!icon) continue;
            CItem item(shown[i].index);
            item.SetItemNum(shown[i].count);
            icon->SetItem(&item, true, true, false, false, true);
            icon->SetItemNumZeroGray(shown[i].count);
            icon->SetTooltip(false);
            icon->setScale(kIconScale);
            // The settings are looked up by item index, not by slot; the mark needs both a
            // positive setting id and the automatic flag.
            const QuickSlotInfo* quick = info ? info->GetQuickInfo(shown[i].index) : nullptr;
            if (quick && quick->m_nSettingId > 0 && quick->m_bAuto)
                if (plat::scene::Sprite* mark =
                        CFactoryControl::MakeSprite(Gui("main_ui/right/mainui_right_skill_auto_image01.png"),
                                                    Vec2(icon->getContentSize().width * 0.5f, -20), Vec2(0.5f, 0))) {
                    mark->setName("AutoMark");
                    icon->addChild(mark);
                }
            layer->addChild(icon);
            m_vecIcons.push_back(icon);
        }
    }
    // Scrolls back to the first icon after a rebuild, keeping the vertical offset.
    if (strip) strip->SetContentOffset(Vec2(0, strip->GetContentOffset().y));
    const Vec2 corner = g_hudResolution.GetRightBottom();
    setPosition(corner.x - (getContentSize().width + 10), corner.y + 262);
}

void CWndRightPotionPane::UpdateStatusPotion() {
    // An icon stays in place when its count reaches 0; only a rebuild takes icons away.
    for (CItemControl* icon : m_vecIcons)
        if (!icon->IsEmpty()) icon->SetItemNumZeroGray(InventoryCount(icon->GetItem()->GetIndex()));
}

void CWndRightPotionPane::UpdateStatusPotion(CItem* item) {
    UpdateStatusPotion();
    if (!item) return;
    // The changed item need not be the object the icon holds, so the two are matched by index; the
    // first icon found gets the animation.
    const auto shows = std::find_if(m_vecIcons.begin(), m_vecIcons.end(), [item](CItemControl* icon) {
        return !icon->IsEmpty() && icon->GetItem()->GetIndex() == item->GetIndex();
    });
    if (shows == m_vecIcons.end()) return;
    CItemControl* icon = *shows;
    CAniSpritePack* click =
        CFactoryControl::MakeAniSpritePack(Gui("anisprite/c_skill_icon_click.bin"), 0, true, true, false);
    if (!click) return;
    const float w = icon->GetBtn() ? icon->GetBtn()->getContentSize().width : icon->getContentSize().width;
    click->setPosition(w * 0.5f, w * 0.5f);
    click->setScale(1.1f);
    click->setName("Click");
    icon->addChild(click, 10);
}

void CWndRightPotionPane::OnUpdate(float) {
    CCoolTime* cool = CCoolTime::PeekInstance();
    if (!cool) return;
    for (CItemControl* icon : m_vecIcons) {
        if (icon->IsEmpty() || !icon->GetBtn()) continue;
        // The properties come from a stack in the bag, so an icon whose item has run out is
        // skipped and gets no cool-time update.
        CItem* held = InventoryItem(icon->GetItem()->GetIndex());
        const PropItem* prop = held ? held->GetProp() : nullptr;
        if (!prop) continue;
        // The icon is drawn at 0.7, and the call is given the inverse of that scale, 1 / 0.7 or
        // about 1.43.
        cool->ItemCoolTimeUpdate(icon, dynamic_cast<plat::scene::Sprite*>(icon->GetBtn()->getNormalImage()), prop, true,
                                 1.0f / kIconScale, false);
    }
}

bool CWndRightPotionPane::OnControlEventHandler(CEvent* event) {
    if (!event) return true;
    const int id = event->GetControlId();
    if (id == kSettings) {
        OPEN_UIFRAME("CWndRightPotionSetting");
        // Delete() is the last use of this pane; the return follows at once because the window may
        // be gone.
        Delete();
        return true;
    }
    if (id < 0 || id >= static_cast<int>(m_vecIcons.size())) return true;
    CItemControl* icon = m_vecIcons[static_cast<size_t>(id)];
    if (icon->IsEmpty()) return true;
    CItem* item = InventoryItem(icon->GetItem()->GetIndex());
    if (!item) return true;
    CRootLayer* root = CRootLayer::GetInstance();
    switch (item->GetIndex()) {
    case kTransformItem:
    case kPetItem:
        // One quick popup at a time.
        root->DeleteFrame("CWndTransformQuickPopup");
        root->DeleteFrame("CWndPetQuickPopup");
        if (ICardQuickPopups* popups = CRegistered<ICardQuickPopups>::Find()) {
            if (item->GetIndex() == kTransformItem)
                popups->OpenTransformQuickPopup();
            else
                popups->OpenPetQuickPopup();
        }
        return true;
    case kReturnScroll:
    case kReturnScroll2: {
        CUser2D* player = CUser2D::GetActiveUser();
        const CZone2D* zone = player ? player->GetZone() : nullptr;
        const int type = zone ? zone->GetInstanceType() : 0;
        if (type == CUserAddInfo::kPunitiveForce || type == CUserAddInfo::kBibleWar) {
            ShowSystemNotice(LocalText("사용할 수 없는 지역입니다."), plat::core::Color3B(255, 255, 128), 6,
                             plat::core::Color3B(0, 0, 0), true, 3.0f, false);
            return true;
        }
        break;
    }
    default: break;
    }
    if (CItemExecuter* executer = CItemExecuter::GetInstance()) executer->UseItem(item, true, false, 0);
    return true;
}

// ---- Installed by the floor list.
void InstallWndRightPotionPane() {
    // The item handler's refresh of a changed item reaches the open pane.
    CNetMsgItem::GetHooks().pfnPotionPane = [](CItem* item) {
        // The pane is looked up at each call rather than captured, so a refresh that arrives while
        // no pane is open does nothing.
        if (CWndRightPotionPane* pane = CWndRightPotionPane::GetInstance()) pane->UpdateStatusPotion(item);
    };
    INSTALL_FRAME_WINDOW(CWndRightPotionPane, CWndRightPotionPane::kFrameId);
}
