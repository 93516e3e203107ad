/*
 * Runs two popups for the gem sockets of an item: one opens a socket, the other destroys or
 * extracts the gem in one. SetItem must come before any button, because the requests are built
 * from the item id and socket number it stores. The opening popup decides there how the player
 * pays, and its button acts on that decision. The other popup asks a yes/no question first, and
 * the static answer handler finds the popup again through its instance. Each popup deletes itself
 * once its request has been sent.
 */
#include "enhance/SocketPopups.h"

#include "controls/LabelControl.h"
#include "data/LocalText.h"
#include "data/PropItem.h"
#include "enhance/EnhanceHooks.h"
#include "enhance/EnhancePlayer.h"
#include "enhance/TabSocketEquip.h"
#include "features/PropCashItem.h"
#include "features/PropGem.h"
#include "item/Bag.h"
#include "item/Container.h"
#include "item/Item.h"
#include "itemuse/NetMsgItem.h"
#include "maps/ValueControls.h"
#include "messages/NetGame.h"
#include "ui/Event.h"
#include "ui/WndAlert.h"
#include "world/User2D.h"
#include "world/Wallet.h"

FRAME_INSTANCE_IMPLEMENT(CWndSocketExtractPop, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndSocketEnchantPop2, CFrameLayer)

namespace {

constexpr int kStoneCountPriceId = 20;

// Gives 0 when the price table does not exist, so the labels then show 0.
int CashPrice(int id, bool ruby) {
    CPropCashItem* prices = CPropCashItem::GetInstance();
    return prices ? prices->GetCashItemPrice(id, ruby) : 0;
}

} // namespace

// ---- socket opening -----------------------------------------------------------------------------------

CWndSocketExtractPop::~CWndSocketExtractPop() {
    // Cleared only while it still points here, so destroying an older popup does not unregister a
    // newer one.
    if (m_pInstance == this) m_pInstance = nullptr;
}

// Without an item record or a container nothing is stored. On a fresh popup the id then stays 0,
// and OnButton_Open sends no request.
void CWndSocketExtractPop::SetItem(CItem* item) {
    const PropItem* prop = item ? item->GetProp() : nullptr;
    CContainer* container = enhance_player::Container();
    if (!prop || !container) return;
    const int stones = container->GetInventory()->SumItemNum(kOpeningStone);
    auto* rubies = Control<CCashControl>(kRubies);
    auto* count = Control<CLabelControl>(kStones);
    // A single stone is enough to choose stones over rubies. m_nCost is then left as it was, which
    // is harmless because OnButton_Open reads it only when m_bPayCash is set.
    if (stones > 0) {
        if (count) {
            count->SetString(std::to_string(CashPrice(kStoneCountPriceId, false)));
            count->setVisible(true);
        }
        if (rubies) rubies->setVisible(false);
        m_bPayCash = false;
    } else {
        CPropGem* gems = CPropGem::GetInstance();
        // The adjusted cost is kept in m_nCost, so the amount shown and the amount tested on the
        // tap are the same.
        m_nCost = CEnhanceHooks::EventValue(9, gems ? gems->GetSlotCost(prop->itemKind, prop->grade) : 0);
        m_bPayCash = true;
        if (rubies) {
            rubies->SetCash(m_nCost);
            rubies->setVisible(true);
        }
        if (count) count->setVisible(false);
    }
    m_nItemId = item->GetId();
    if (auto* name = Control<CLabelControl>(kName)) name->SetString(item->GetName(true));
}

void CWndSocketExtractPop::OnButton_Open() {
    CWallet* wallet = CWallet::GetInstance();
    // The clamp comes before the unsigned cast: a cost of -1 would otherwise become
    // 18446744073709551615. With a cost of 50, 49 rubies are refused and 50 pass. A missing wallet
    // counts as too little.
    if (m_bPayCash && (!wallet || wallet->GetCash() < static_cast<uint64_t>(m_nCost < 0 ? 0 : m_nCost)))
        CWndAlert::OpenWindow(LocalText("오픈 비용이 모자랍니다."), 1, nullptr, 300, 144, false, true, false, 0);
    else if (m_nItemId)
        CNetMsgItem::GetInstance()->SendSocketPiercing(m_nItemId, 0);
    // Closes after a refusal too, so the player has to open the popup again to retry.
    Delete();
}

void CWndSocketExtractPop::OnButtonClick(plat::core::Ref*, int id) {
    static const TapRow<CWndSocketExtractPop> kTaps[] = {
        {kOpen, &CWndSocketExtractPop::OnButton_Open},
        {kClose, &CWndSocketExtractPop::Delete},
    };
    CEvent event(id);
    DispatchTap(this, &event, kTaps);
}

// ---- gem removal and extraction -----------------------------------------------------------------------

CWndSocketEnchantPop2::~CWndSocketEnchantPop2() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

bool CWndSocketEnchantPop2::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    if (auto* rubies = Control<CCashControl>(kRubies)) rubies->SetCash(CashPrice(kExtractPriceId, true));
    return built;
}

void CWndSocketEnchantPop2::SetItem(CItem* item, int socket) {
    m_nItemId = item ? item->GetId() : 0;
    m_nSocket = socket;
}

void CWndSocketEnchantPop2::OnRemove() {
    CWndAlert::OpenWindow(LocalText("보석을 제거 하시겠습니까?\n\n제거한 보석은 복구되지 않습니다."), 3, &SendRemove,
                          300, 144, false, true, false, 0);
    // Hidden while the question is open; SendRemove shows it again unless the answer is yes.
    ShowControl(kExtract, false);
}

void CWndSocketEnchantPop2::SendRemove(CEvent* event) {
    CWndSocketEnchantPop2* popup = GetInstance();
    if (!popup) return;
    // A null event counts as a no.
    if (!event || event->GetEventValue() != CWndAlert::ANSWER_YES) {
        popup->ShowControl(kExtract, true);
        return;
    }
    CNetMsgItem::GetInstance()->SendExtractSocket(popup->m_nItemId, popup->m_nSocket, false);
    if (CTabSocketEquip* tab = CTabSocketEquip::GetInstance()) tab->SetItemClearFlag(false);
    popup->Delete();
}

void CWndSocketEnchantPop2::OnExtract() {
    CWallet* wallet = CWallet::GetInstance();
    // Price and bag room are both checked before the question, so a yes sends the request at once.
    if (!wallet || !wallet->CheckCash(kExtractPriceId, 0, true, 0)) return;
    CContainer* container = enhance_player::Container();
    CItem* item = container ? container->GetItem(m_nItemId) : nullptr;
    // -1 means there is no room. An item no longer found by its id ends in the same alert.
    if (!item || container->TestAddItemToInventory(item) == -1) {
        g_NetGame.ShowAlertNotSlot();
        return;
    }
    CWndAlert::OpenWindow(LocalText("보석을 추출 하시겠습니까?"), 3, &SendExtract, 300, 144, false, true, false, 0);
    ShowControl(kExtract, false);
}

void CWndSocketEnchantPop2::SendExtract(CEvent* event) {
    CWndSocketEnchantPop2* popup = GetInstance();
    if (!popup) return;
    if (!event || event->GetEventValue() != CWndAlert::ANSWER_YES) {
        popup->ShowControl(kExtract, true);
        return;
    }
    CNetMsgItem::GetInstance()->SendExtractSocket(popup->m_nItemId, popup->m_nSocket, true);
    popup->Delete();
}

bool CWndSocketEnchantPop2::OnControlEventHandler(CEvent* event) {
    static const TapRow<CWndSocketEnchantPop2> kTaps[] = {
        {kClose, &CWndSocketEnchantPop2::Delete},
        {kRemove, &CWndSocketEnchantPop2::OnRemove},
        {kExtract, &CWndSocketEnchantPop2::OnExtract},
    };
    DispatchTap(this, event, kTaps);
    return true;
}

// ---- Installed by the floor list.
void InstallSocketPopups() {
    INSTALL_FRAME_WINDOW(CWndSocketExtractPop, CWndSocketExtractPop::kFrameId);
    INSTALL_FRAME_WINDOW(CWndSocketEnchantPop2, CWndSocketEnchantPop2::kFrameId);
}
