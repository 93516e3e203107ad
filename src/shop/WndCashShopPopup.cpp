/*
 * Shows one goods of the cash shop in a popup and, in the purchase popups, sends the order for it.
 * SetData stores the key, the unit price and the limits and resets the quantity to 1. After that,
 * each quantity button and the typed box change m_nQuantity, apply their caps and end in
 * SetItemCount, which raises the quantity to at least 1, recomputes the total and repaints. The
 * buy button checks the funds for that total before it sends. Initialize comes before SetData,
 * because SetData fills controls that the layout has built. The pet variant adds an animated
 * preview whose texture pages it must release itself.
 */
#include "shop/WndCashShopPopup.h"

#include <algorithm>
#include <cstdlib>

#include "controls/LabelControl.h"
#include "controls/ScrollControl.h"
#include "core/LogText.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "data/PropItem.h"
#include "data/Script.h"
#include "growth/TransformCardArt.h"
#include "maps/ValueControls.h"
#include "platform/gfx/texture_cache.h"
#include "platform/scene/layer.h"
#include "platform/scene/sprite.h"
#include "platform/spine/skeleton_animation.h"
#include "shell/SoundPlayer.h"
#include "shop/CashShopMgr.h"
#include "shop/CashShopSpecial.h"
#include "shop/NetMsgCashShop.h"
#include "shop/PanelCashShop.h"
#include "shop/WndCashShop.h"
#include "ui/EditControl.h"
#include "ui/Event.h"
#include "ui/FactoryControl.h"
#include "ui/FrameLayerFinder.h"
#include "ui/Label.h"
#include "ui/PropWnd.h"
#include "ui/TextureManager.h"
#include "world/Wallet.h"

FRAME_INSTANCE_IMPLEMENT(CWndCashShopPopup, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndCashShopPetPopup, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndCashShopDetailPopup, CFrameLayer)

namespace {
constexpr int kTextFont = 9;
// Used both for the box's length and for the parse in OnEdit_Edit1, so a typed quantity is at most
// 9999 and well inside the range of atoi.
constexpr int kMaxTypedDigits = 4;

// Drops the fraction, so 1500.75 becomes 1500. A negative price, a NaN or one from 2e9 up fails
// the test and becomes the largest int: the cast would be undefined or wrong there, and a huge
// price reads as unaffordable rather than cheap.
int WholePrice(float price) {
    return price >= 0 && price < 2e9f ? static_cast<int>(price) : 0x7FFFFFFF;
}
} // namespace

CWndCashShopPopup::~CWndCashShopPopup() {
    // Cleared only when it still points here, so that a late destructor does not drop a newer
    // popup's pointer.
    if (m_pInstance == this) m_pInstance = nullptr;
}

CWndCashShopPetPopup::~CWndCashShopPetPopup() {
    // Covers a popup destroyed without a prior onExit; after one, the name list is already empty
    // and only the node is left to remove.
    RemovePreview();
    if (m_pInstance == this) m_pInstance = nullptr;
}

// Makes no node for any record; it only notes the rectangle of the preview area. This has to
// happen before SetData, which places the skeleton by it.
plat::scene::Node* CWndCashShopPetPopup::MakeCustomControl(CPropWndCtrl* record) {
    if (record && record->m_nId == kPreviewArea) {
        m_bPreviewArea = true;
        m_nAreaLeft = record->m_rect.left, m_nAreaTop = record->m_rect.top;
        m_nAreaWidth = record->m_rect.Width(), m_nAreaHeight = record->m_rect.Height();
    }
    return nullptr;
}

plat::core::Vec2 CWndCashShopPetPopup::GetPreviewAnchor() const {
    if (!m_bPreviewArea) return {};
    // The layout measures top downwards while the scene's y runs upwards, hence the subtraction
    // from the popup's height. An area with left 40, top 100, width 200 and height 150 in a popup
    // 600 high gives x 140 and y 350.
    return {static_cast<float>(m_nAreaLeft) + static_cast<float>(m_nAreaWidth) / 2,
            getContentSize().height - static_cast<float>(m_nAreaTop) - static_cast<float>(m_nAreaHeight)};
}

// Can be called repeatedly: the names are cleared and the pointer is nulled, so a second call does
// nothing. The pointer must not outlive the removal, which may free the node.
void CWndCashShopPetPopup::RemovePreview() {
    if (plat::gfx::TextureCache* cache = plat::gfx::TextureCache::peekInstance())
        for (const std::string& name : m_vecPreviewTextures) cache->removeTextureForKey(name);
    m_vecPreviewTextures.clear();
    if (m_pPreview) m_pPreview->removeFromParentAndCleanup(true);
    m_pPreview = nullptr;
}

void CWndCashShopPetPopup::onExit() {
    CCashShopBuyPopup::onExit();
    // Only the cache entries go here; the skeleton stays a child until RemovePreview. Clearing the
    // names keeps the destructor from removing the same keys again after someone else may have
    // loaded them anew.
    if (plat::gfx::TextureCache* cache = plat::gfx::TextureCache::peekInstance())
        for (const std::string& name : m_vecPreviewTextures) cache->removeTextureForKey(name);
    m_vecPreviewTextures.clear();
}

void CWndCashShopPetPopup::SetData(const CashItemInfo* goods) {
    if (!goods) return;
    CCashShopBuyPopup::SetData(goods);
    // The old preview goes before the new pages load. In the other order, showing the same pet
    // again would drop the pages just loaded.
    RemovePreview();
    CPropItem* items = CPropItem::GetInstance();
    const PropItem* pet = items ? items->GetPropItem(goods->m_nItemIndex[0]) : nullptr;
    // Goods whose first item is unknown are still shown and can be bought, just without a preview.
    if (!pet) return;
    // Model 12 gives a path ending in "spine/pet/12_pet", to which ".json" and ".atlas" are added
    // below.
    const std::string base = MakePathWithDir(PrefixPath::gui, "spine/pet/" + std::to_string(pet->morphId) + "_pet");
    // The vector collects the page names that RemovePreview and onExit later take out of the
    // cache.
    PreloadSkeletonPages(base, &m_vecPreviewTextures);
    plat::spine::SkeletonAnimation* skeleton =
        plat::spine::SkeletonAnimation::createWithJsonFile(base + ".json", base + ".atlas", 1.0f);
    if (!skeleton) {
        CLogText::LogMobile(plat::core::kInfo, "pet popup: goods %s: pet model %d has no skeleton",
                            goods->m_strKey.c_str(), pet->morphId);
        RemovePreview(); // no preview keeps no pages
        return;
    }
    skeleton->setToSetupPose();
    skeleton->setAnimation(0, "idle", true);
    skeleton->setPosition(GetPreviewAnchor());
    addChild(skeleton, 1);
    m_pPreview = skeleton;
}

CWndCashShopDetailPopup::~CWndCashShopDetailPopup() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

// ---- the goods shown ----------------------------------------------------------------------------------

void CCashShopGoodsPopup::SetData(const CashItemInfo* goods) {
    // Null goods empty the key, and GetGoods then returns null.
    m_strKey = goods ? goods->m_strKey : std::string();
}

// Looks the key up anew on each call and also returns null while there is no shop manager. Callers
// test the result and use it at once instead of storing it.
CashItemInfo* CCashShopGoodsPopup::GetGoods() const {
    CCashShopMgr* shop = CCashShopMgr::m_pInstance;
    return shop && !m_strKey.empty() ? shop->GetCashItemInfo(m_strKey, "") : nullptr;
}

void CCashShopGoodsPopup::SetScrollText(const std::string& text, float width) {
    auto* scroll = Control<CScrollControl>(1609);
    if (!scroll) return;
    scroll->CreateArrow();
    CLabel* label = CFactoryControl::MakeLabel(text, plat::core::Vec2(0, 0), kTextFont, 0.0f,
                                               plat::core::Size(width, 0), 0, 1, false, false);
    plat::scene::Node* layer = scroll->GetLayer();
    // Tested before the old text is removed, so a label that cannot be made leaves the previous
    // text in place.
    if (!label || !layer) return;
    // Without this, the text of the next goods would be drawn over the last one.
    layer->removeAllChildren();
    layer->addChild(label);
    scroll->MakeAutoCustomLayer(std::vector<plat::scene::Node*>{label}, CScrollControl::kDirectionVertical,
                                plat::core::Vec2(0, 0), 0, false);
}

void CWndCashShopDetailPopup::SetData(const CashItemInfo* goods) {
    // Null leaves the popup as it is; the base version would empty the key.
    if (!goods) return;
    CCashShopGoodsPopup::SetData(goods);
    if (auto* name = Control<CLabelControl>(1382)) name->SetString(goods->m_strName);
    SetScrollText(goods->m_strDetail, 428);
}

bool CWndCashShopDetailPopup::OnControlEventHandler(CEvent* event) {
    if (event && event->GetControlId() == 1054) OnButton_Button2();
    // Reports every event as handled, including null and those of other controls.
    return true;
}

// ---- the purchase ---------------------------------------------------------------------------------------

bool CCashShopBuyPopup::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    // Hides all four price and balance pairs and the real-money price. SetItemCount only turns on
    // what the goods' currency needs, so everything has to start hidden.
    for (int id : {1278, 1279, 1080, 1076, 1224, 1009, 1682, 1172, static_cast<int>(kMoneyPrice)})
        ShowControl(id, false);
    if (auto* box = Control<CEditControl>(kQuantityBox)) {
        box->SetString("1");
        box->SetEditType(3, 0);
        box->SetMaxLength(kMaxTypedDigits);
    }
    return built;
}

unsigned long long CCashShopBuyPopup::Balance(int priceKind) {
    CWallet* wallet = CWallet::GetInstance();
    // With no wallet the balance counts as 0: any positive price is then shown as short, and the
    // "most affordable" button falls back to 1.
    if (!wallet) return 0;
    switch (priceKind) {
    case CashItemInfo::PRICE_RUBY: return wallet->GetCash();
    case CashItemInfo::PRICE_GOLD: return wallet->GetGold();
    case CashItemInfo::PRICE_MILEAGE: return wallet->GetMileage();
    case CashItemInfo::PRICE_TIER: return wallet->GetTierValue();
    default: return 0;
    }
}

void CCashShopBuyPopup::SetData(const CashItemInfo* goods) {
    if (!goods) return;
    CCashShopGoodsPopup::SetData(goods);
    if (auto* name = Control<CLabelControl>(kName)) name->SetString(goods->m_strName);
    SetScrollText(goods->m_strDesc, 310);
    // The pet popup shows its skeleton instead of an icon.
    if (!m_bPet)
        if (auto* icon = Control<plat::scene::Sprite>(kIcon)) ShowShopIcon(icon, goods->m_nIcon);
    if (auto* buy = Control<CBaseControl>(kBuy)) {
        CCashShopSpecial* special = CCashShopSpecial::GetInstance();
        // Stays disabled as well when the object that decides on the purchase is missing.
        buy->SetEnabled(special && special->IsBuyCashShop(goods, false));
    }
    m_nQuantity = 1;
    // The price is taken once, here. Later quantity changes multiply this stored value and do not
    // read the catalogue's price again.
    m_fUnitPrice = goods->GetSalePrice();
    m_fTotalPrice = m_fUnitPrice * static_cast<float>(m_nQuantity);
    m_nPriceType = goods->m_nPriceType;
    m_nLimitCount = goods->m_nLimitCount;
    // Comes last, since it reads the key, the unit price and the price type set above.
    SetItemCount();
}

void CCashShopBuyPopup::SetItemCount() {
    const CashItemInfo* goods = GetGoods();
    // The floor for every path: an empty typed text or a cap of 0 arrives here as 0 and becomes 1.
    if (m_nQuantity < 1) m_nQuantity = 1;
    const std::string quantity = std::to_string(m_nQuantity);
    if (auto* label = Control<CLabelControl>(kQuantity)) label->SetString(quantity);
    if (auto* box = Control<CEditControl>(kQuantityBox)) box->SetString(quantity);
    m_fTotalPrice = m_fUnitPrice * static_cast<float>(m_nQuantity);
    // Goods that have left the catalogue lose their quantity controls too.
    SetQty(goods && goods->m_bQuantity);
    if (m_nPriceType == CashItemInfo::PRICE_MONEY) {
        // Real-money goods are not sold in quantity, so the controls just set are hidden again,
        // the unit price is shown, and no wallet balance is drawn.
        SetQty(false);
        ShowControl(kPriceArea, false);
        if (auto* price = Control<CLabelControl>(kMoneyPrice)) {
            price->SetString("KRW " + CashItemInfo::Round(m_fUnitPrice));
            price->setVisible(true);
        }
        return;
    }
    for (const CurrencyPair& pair : kPairs) {
        // At most one pair matches, as each price kind stands once in kPairs; a kind without a
        // pair draws neither price nor balance.
        if (pair.priceKind != m_nPriceType) continue;
        const unsigned long long held = Balance(m_nPriceType);
        if (auto* balance = Control<CGoldControl>(pair.balance)) {
            balance->setVisible(true);
            balance->SetGold(held);
            // At 300 each, a quantity of 5 costs 1500, so a balance of 1200 turns red while one of
            // 1500 stays white.
            const bool short_ = m_fTotalPrice > static_cast<float>(held);
            balance->SetColor(CScript::GetColorIntTo3B(short_ ? 0xFF4040 : 0xFFFFFF));
        }
        if (auto* price = Control<CGoldControl>(pair.price)) {
            price->setVisible(true);
            // Converting a float outside the range of the 64-bit type is undefined, so a negative
            // or oversized total is shown as 0. The bound lies just under 2 to the 64th, about
            // 1.845e19.
            price->SetGold(
                m_fTotalPrice >= 0 && m_fTotalPrice < 1.8e19f ? static_cast<unsigned long long>(m_fTotalPrice) : 0);
        }
    }
}

void CCashShopBuyPopup::SetQty(bool shown) {
    for (int id : {kAdd1, kAdd5, kAdd10, kAddMax, kInit, kQuantityBox}) ShowControl(id, shown);
}

// Caps the quantity so that the first item fits one stack, then applies the purchase limit. With a
// stack of 999 and 10 items per goods the cap is 99. A stack or item count of 0 skips this cap,
// which also avoids dividing by zero. It only lowers the quantity.
void CCashShopBuyPopup::GetItemMaxCheck() {
    const CashItemInfo* goods = GetGoods();
    if (!goods) return;
    CPropItem* items = CPropItem::GetInstance();
    if (const PropItem* item = items ? items->GetPropItem(goods->m_nItemIndex[0]) : nullptr;
        item && item->stackMax > 0 && goods->m_nItemCount[0] > 0)
        m_nQuantity = std::min(m_nQuantity, item->stackMax / goods->m_nItemCount[0]);
    GetItemInputMaxCheck();
}

void CCashShopBuyPopup::GetItemInputMaxCheck() {
    const CashItemInfo* goods = GetGoods();
    // A limit count of 0 means the goods have no purchase limit.
    if (!goods || m_nLimitCount == 0) return;
    CCashShopSpecial* special = CCashShopSpecial::GetInstance();
    // With 3 purchases left, a quantity of 10 becomes 3.
    m_nQuantity = std::min(m_nQuantity, special ? special->GetRemainBuyCnt(goods->m_strKey) : 0);
}

// The sum is formed in 64 bits and clamped, so adding to a quantity near the int maximum cannot
// overflow.
void CCashShopBuyPopup::OnQuantity(int add) {
    // A quantity beyond what four digits and the caps allow is not reached by adding.
    m_nQuantity = static_cast<int>(std::min<long long>(static_cast<long long>(m_nQuantity) + add, 0x7FFFFFFF));
    GetItemMaxCheck();
    SetItemCount();
}

void CCashShopBuyPopup::OnBnClickedButtonAddMax() {
    const unsigned long long unit = static_cast<unsigned long long>(WholePrice(m_fUnitPrice));
    switch (m_nPriceType) {
    case CashItemInfo::PRICE_RUBY:
    case CashItemInfo::PRICE_GOLD:
    case CashItemInfo::PRICE_MILEAGE:
    case CashItemInfo::PRICE_TIER:
        // A balance of 10000 at 300 each gives 33, which the caps below may lower. A unit price
        // that truncates to 0 keeps the current quantity instead of dividing by zero.
        if (unit != 0) m_nQuantity = static_cast<int>(static_cast<unsigned>(Balance(m_nPriceType) / unit));
        break;
    default: break;
    }
    if (m_nQuantity <= 0) m_nQuantity = 1;
    GetItemMaxCheck();
    SetItemCount();
}

void CCashShopBuyPopup::OnBnClickedButtonInit() {
    m_nQuantity = 1;
    // No cap check is needed, as 1 is the smallest quantity shown.
    SetItemCount();
}

void CCashShopBuyPopup::OnEdit_Edit1(CEvent* event) {
    // Keystrokes in between are ignored; reacting to them would rewrite the box while the player
    // types.
    if (!event ||
        (event->GetEventValue() != CEditControl::EVENT_END && event->GetEventValue() != CEditControl::EVENT_RETURN))
        return;
    auto* box = Control<CEditControl>(kQuantityBox);
    const std::string text = box ? box->GetString() : std::string();
    // Leading digits only, and no more than the box holds.
    size_t digits = 0;
    while (digits < text.size() && digits < static_cast<size_t>(kMaxTypedDigits) && text[digits] >= '0' &&
           text[digits] <= '9')
        ++digits;
    // "12ab" gives 12; "abc" or an empty box gives 0, which SetItemCount turns into 1.
    m_nQuantity = digits ? std::atoi(text.substr(0, digits).c_str()) : 0;
    if (!m_bPet) GetItemInputMaxCheck();
    SetItemCount();
}

bool CCashShopBuyPopup::OnControlEventHandler(CEvent* event) {
    // One table serves both purchase popups, as the handlers belong to their shared base. The
    // quantity box is listed too, and its handler filters by event value.
    static const TapRow<CCashShopBuyPopup> kTaps[] = {
        {kCancel, &CCashShopBuyPopup::OnBnClickedButton1},  {kBuy, &CCashShopBuyPopup::OnBnClickedButton2},
        {kAdd1, &CCashShopBuyPopup::OnButton_Add1},         {kAdd5, &CCashShopBuyPopup::OnButton_Add5},
        {kAdd10, &CCashShopBuyPopup::OnButton_Add10},       {kAddMax, &CCashShopBuyPopup::OnBnClickedButtonAddMax},
        {kInit, &CCashShopBuyPopup::OnBnClickedButtonInit}, {kQuantityBox, &CCashShopBuyPopup::OnEdit_Edit1},
    };
    if (!event) return true;
    DispatchTap(this, event, kTaps);
    return true;
}

void CCashShopBuyPopup::OnButton_Add1() {
    OnQuantity(1);
}

void CCashShopBuyPopup::OnButton_Add5() {
    OnQuantity(5);
}

void CCashShopBuyPopup::OnButton_Add10() {
    OnQuantity(10);
}

void CCashShopBuyPopup::OnBnClickedButton1() {
    Delete();
}

void CCashShopBuyPopup::OnBnClickedButton2() {
    const CashItemInfo* goods = GetGoods();
    // The catalogue may have changed while the popup was open; goods no longer in it just close
    // the popup.
    if (!goods) {
        Delete();
        return;
    }
    // Taken from the total that SetItemCount last computed, so the check covers the same quantity
    // that is sent below.
    const int total = WholePrice(m_fTotalPrice);
    if (!CCashShopSpecial::CheckFunds(m_nPriceType, total, false)) {
        Delete();
        return;
    }
    // Only the goods and the quantity are handed over, not the total checked above.
    CNetMsgCashShop::GetInstance()->SendAddCashItem(goods, m_nQuantity);
    if (!m_bPet) {
        if (CWndCashShop* shop = CWndCashShop::GetInstance()) shop->SetRecentlyBoughtProp(goods);
        CSoundPlayer::GetInstance()->Play(std::string("sound_ui_shop_buy.mp3"), 1.0f, false);
    }
    // Comes last on this path, after the final use of the popup's own fields.
    Delete();
}

// ---- Installed by the floor list.
void InstallWndCashShopPopup() {
    // Only the concrete windows are installed; the two shared base classes have no frame id.
    INSTALL_FRAME_WINDOW(CWndCashShopPopup, CWndCashShopPopup::kFrameId);
    INSTALL_FRAME_WINDOW(CWndCashShopPetPopup, CWndCashShopPetPopup::kFrameId);
    INSTALL_FRAME_WINDOW(CWndCashShopDetailPopup, CWndCashShopDetailPopup::kFrameId);
}
