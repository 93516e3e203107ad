/*
 * Fills one goods row and keeps it current. SetData writes the parts that stay fixed, then runs
 * UpdateLimitTime and UpdateLimitCount, and puts only the time on a repeating timer.
 * UpdateLimitCount redraws the price as well, through SetPrice and then MakePriceIcon. The goods
 * pointer is borrowed: DestroyPanel drops it and stops the timer, and the refresh methods return
 * at once when it is null.
 */
#include "shop/PanelCashShop.h"

#include <algorithm>
#include <new>

#include "controls/LabelControl.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "core/ServerClock.h"
#include "core/StringUtil.h"
#include "data/LocalText.h"
#include "data/Project.h"
#include "data/PropItem.h"
#include "data/Script.h"
#include "itemuse/ItemControl.h"
#include "itemwindows/ItemPopups.h"
#include "platform/scene/sprite.h"
#include "shop/CashShopMgr.h"
#include "shop/CashShopSpecial.h"
#include "shop/ShopWindows.h"
#include "shop/WndCashShop.h"
#include "shop/WndCashShopPopup.h"
#include "ui/Event.h"
#include "ui/FactoryControl.h"
#include "ui/FrameLayerFinder.h"
#include "ui/TextureManager.h"

FRAME_INSTANCE_IMPLEMENT(CPanelCashShop, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CPanelCashShopFixPanel, CFrameLayer)

namespace {
constexpr int kRgba4444 = 8;
constexpr int kPetItemKind = 55;
const char* const kTimerKey = "cash_shop_row";

std::string Discounted(float value, int percent) {
    // Takes the percentage off and lets Round make the text: 2000 at 25 percent is 2000 - 2000 *
    // 0.25 = 1500.
    return CashItemInfo::Round(value - value * (static_cast<float>(percent) / 100.0f));
}

// Opens a popup of the shop above the shop window and shows the goods on it.
template <class TPopup> void OpenPopup(const char* name, const CashItemInfo* goods) {
    OPEN_UIFRAME(name, 0, true, true);
    TPopup* popup = TPopup::GetInstance();
    if (!popup) return;
    // With no shop window open the popup keeps the order it was opened with.
    if (CWndCashShop* shop = CWndCashShop::GetInstance()) popup->setLocalZOrder(shop->getLocalZOrder() + 1);
    popup->SetData(goods);
}
} // namespace

// The list takes over the reference a row is made with.
CPanelCashShop* CPanelCashShop::create() {
    return new (std::nothrow) CPanelCashShop;
}

CPanelCashShop::~CPanelCashShop() {
    // Several rows of this class can live at once, so only the one the pointer names may clear it.
    if (m_pInstance == this) m_pInstance = nullptr;
}

// The list takes over the reference a row is made with.
CPanelCashShopFixPanel* CPanelCashShopFixPanel::create() {
    return new (std::nothrow) CPanelCashShopFixPanel;
}

CPanelCashShopFixPanel::~CPanelCashShopFixPanel() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

CPanelCashShopBase::~CPanelCashShopBase() {
    m_pGoods = nullptr;
}

// The texts are keys that UpdateLimitCount hands to LocalText, so an edit here also changes what
// is looked up.
const char* CPanelCashShopBase::LimitTypeText(int limitType) {
    switch (limitType) {
    case 1: return "일간";
    case 2: return "주간";
    case 3: return "월간";
    case 4: return "계정당";
    case 5: return "캐릭터당";
    case 6: return "무료";
    case 8: return "계정당 일간";
    case 9: return "계정당 주간";
    case 10: return "계정당 월간";
    default: return "";
    }
}

const char* CPanelCashShopBase::CurrencyPicture(int priceKind) {
    switch (priceKind) {
    case CashItemInfo::PRICE_RUBY: return "base/small_cash_bar.png";
    case CashItemInfo::PRICE_SAPPHIRE: return "base/small_cash2_bar.png";
    case CashItemInfo::PRICE_GOLD: return "base/small_gold_bar.png";
    case CashItemInfo::PRICE_MILEAGE: return "base/small_mileage_bar.png";
    case CashItemInfo::PRICE_TIER: return "base/small_tribe_point_bar.png";
    default: return "";
    }
}

plat::scene::Node* CPanelCashShopBase::PriceNode(PriceControl at) {
    if (!m_bPriceNodesFound) {
        // The layout's controls stay with the row from its making on.
        static constexpr int kIds[kPriceControls] = {kLimitType, kLimitCount, kPrice,     kPriceIcon, kPriceBefore,
                                                     kPriceSale, kSaleIcon,   kSaleMark1, kSaleMark2};
        // One index runs through both arrays, so kIds must keep the order of PriceControl. A
        // control that is not found is remembered as null and not searched for again, which means
        // the layout has to be built before the first call.
        for (int n = 0; n < kPriceControls; ++n) m_apPriceNode[n] = GetNodeAt(static_cast<unsigned>(kIds[n]));
        m_bPriceNodesFound = true;
    }
    return m_apPriceNode[at];
}

void CPanelCashShopBase::ShowPrice(PriceControl at, bool shown) {
    if (plat::scene::Node* node = PriceNode(at)) node->setVisible(shown);
}

void CPanelCashShopBase::SetPriceText(PriceControl at, const std::string& text) {
    // A control that is missing or is not a label is passed over silently.
    if (auto* label = dynamic_cast<CLabelControl*>(PriceNode(at))) label->SetString(text);
}

void CPanelCashShopBase::SetData(const CashItemInfo* goods) {
    m_pGoods = goods;
    // Forces the limit label to be written again, since the new goods may have another limit type.
    m_nShownLimitType = -1;
    // Stopped before the null check, so that setting null also ends the countdown of the former
    // goods.
    unschedule(kTimerKey);
    if (!goods) return;
    ShowControl(kBadge1, goods->m_bBadge1);
    ShowControl(kBadge2, goods->m_bBadge2);
    ShowControl(kBadge3, goods->m_bBadge3);
    SetControlText<CLabelControl>(kName, goods->m_strName);

    const int amount = goods->m_nValue[2];
    // The amount control is hidden at zero or below, and its text is then left unwritten. A
    // discount lowers the shown amount by the same percentage as the price.
    ShowControl(kAmount, amount > 0);
    if (amount > 0) {
        const std::string text = goods->m_nDiscount > 0 ? Discounted(static_cast<float>(amount), goods->m_nDiscount)
                                                        : NumberToComma(static_cast<unsigned long long>(amount));
        SetControlText<CLabelControl>(kAmount, LocalText("%s", text.c_str()));
    }
    ShowControl(kLevelMin, goods->m_nLevelMin > 0);
    if (goods->m_nLevelMin > 0) SetControlText<CLabelControl>(kLevelMin, LocalText("%d레벨 이상", goods->m_nLevelMin));
    ShowControl(kLevelMax, goods->m_nLevelMax > 0);
    if (goods->m_nLevelMax > 0) SetControlText<CLabelControl>(kLevelMax, LocalText("%d레벨 이하", goods->m_nLevelMax));
    ShowControl(kGuildLevel, goods->m_nGuildLevel > 0);
    if (goods->m_nGuildLevel > 0)
        SetControlText<CLabelControl>(kGuildLevel, LocalText("길드 레벨 %d이상", goods->m_nGuildLevel));

    // A missing icon leaves the sprite as it was.
    if (auto* icon = Control<plat::scene::Sprite>(kIcon)) ShowShopIcon(icon, goods->m_nIcon);

    if (auto* slot = Control<CItemControl>(kItemSlot)) {
        // Both an item and a count above zero are needed; otherwise the slot is hidden and its old
        // content stays in it.
        const bool shown = goods->m_nShowItem > 0 && goods->m_nShowCount > 0;
        slot->setVisible(shown);
        if (shown) {
            slot->SetItem(goods->m_nShowItem, goods->m_nShowCount, true, true, false, false, 0);
            slot->SetTooltip(false);
            slot->setScale(0.5f);
        }
    }
    // This has to come before UpdateLimitTime: goods without a limit may still have a sale, and
    // that call then shows the time control again.
    if (goods->m_nLimitType == 0) {
        ShowPrice(kLimitTypeAt, false);
        ShowPrice(kLimitCountAt, false);
        ShowControl(kTime, false);
    }
    UpdateLimitTime();
    if (!m_pGoods) return; // its sale is over: the lists are being rebuilt without it
    UpdateLimitCount();
    // Only the time runs on the timer. The bought count and the price change when UpdateLimitCount
    // is called again.
    schedule([this](float) { UpdateLimitTime(); }, kTimerSeconds, kTimerKey);
}

void CPanelCashShopBase::UpdateLimitTime() {
    const CashItemInfo* goods = m_pGoods;
    if (!goods) return;
    // Hidden first, so that each early return below leaves no outdated countdown on the row.
    ShowControl(kTime, false);
    // The sale period goes before the limit types: limited goods with a sale start or end show the
    // sale's time and never reach the countdowns below.
    if (goods->m_nSaleStart != 0 || goods->m_nSaleEnd != 0) {
        const long long now = static_cast<long long>(client_t());
        if (!goods->IsOnSale(now)) {
            // This clears m_pGoods, which tells SetData to stop, and ends the timer, so the row
            // does not ask for the rebuild again at the next tick.
            DestroyPanel();
            // The rebuild frees this row: it runs after this call has returned.
            if (ICashShopWindow* window = CCashShopMgr::GetWindow()) window->SetListLater();
            return;
        }
        // A sale with a start and no end shows no countdown: there is nothing to count down to.
        if (goods->m_nSaleEnd == 0) return;
        ShowControl(kTime, true);
        if (now < goods->m_nSaleEnd)
            SetControlText<CLabelControl>(kTime,
                                          LocalText("판매 종료까지") + " " +
                                              CScript::TimeToStringDetailEx(static_cast<int>(goods->m_nSaleEnd - now)));
        else
            SetControlText<CLabelControl>(kTime, LocalText("판매 종료"));
        return;
    }
    CCashShopSpecial* special = CCashShopSpecial::GetInstance();
    if (!special) return;
    if (goods->m_nLimitType == 6) {
        // The seconds until the next free purchase; below 1 there is nothing to wait for and the
        // control stays hidden.
        const int left = special->GetRemainBuyLimitTime(goods);
        if (left < 1) return;
        SetControlText<CLabelControl>(kTime, CScript::TimeToStringDetailEx(left) + " " + LocalText("무료구입가능"));
        ShowControl(kTime, true);
    } else if (goods->m_nLimitType == 7) {
        // This expiry is measured against DeviceTime, while the sale above is measured against
        // client_t; the two clocks must not be mixed.
        const long long left = special->GetTimeLimitInfo(goods->m_strKey) - CCashShopSpecial::DeviceTime();
        if (left < 1) return;
        // Capped before the cast to int: 3,000,000,000 seconds left are shown as 2,147,483,647
        // instead of overflowing.
        SetControlText<CLabelControl>(
            kTime, LocalText("남은 기간") + " : " +
                       CScript::TimeToStringDetailEx(static_cast<int>(std::min<long long>(left, 0x7FFFFFFF))));
        ShowControl(kTime, true);
    }
}

void CPanelCashShopBase::UpdateLimitCount() {
    const CashItemInfo* goods = m_pGoods;
    if (!goods) return;
    // The price is redone with the count because a purchase can use up the free offer and bring
    // the real price back.
    SetPrice();
    // Both are hidden before the type is looked at, so goods without a limit leave here with
    // neither shown.
    ShowPrice(kLimitTypeAt, false);
    ShowPrice(kLimitCountAt, false);
    if (goods->m_nLimitType == 0) return;
    // The limit's text stays what it is while the goods are the same.
    if (m_nShownLimitType != goods->m_nLimitType) {
        const char* key = LimitTypeText(goods->m_nLimitType);
        SetPriceText(kLimitTypeAt, *key ? LocalText(key) : std::string());
        m_nShownLimitType = goods->m_nLimitType;
    }
    ShowPrice(kLimitTypeAt, true);
    CCashShopSpecial* special = CCashShopSpecial::GetInstance();
    // Without the special-goods object the row counts nothing as bought.
    const int bought = special ? special->GetLimitBuyCnt(goods->m_strKey) : 0;
    SetPriceText(kLimitCountAt, std::to_string(bought) + "/" + std::to_string(goods->m_nLimitCount));
    ShowPrice(kLimitCountAt, true);
    // A used-up free offer drops its counter: with a limit of 1 and 1 bought, "1/1" is not shown.
    // Type 7 drops it when the goods carry no limit count.
    if ((goods->m_nLimitType == 6 && goods->m_nLimitCount == bought) ||
        (goods->m_nLimitType == 7 && goods->m_nLimitCount < 1)) {
        ShowPrice(kLimitTypeAt, false);
        ShowPrice(kLimitCountAt, false);
    }
}

void CPanelCashShopBase::SetPrice() {
    const CashItemInfo* goods = m_pGoods;
    if (!goods) return;
    // Every price control shown or hidden once: the sale's with a discount, the plain price's without.
    const bool discount = goods->m_nDiscount > 0;
    for (PriceControl at : {kPriceBeforeAt, kSaleMark1At, kSaleMark2At, kSaleIconAt, kPriceSaleAt})
        ShowPrice(at, discount);
    for (PriceControl at : {kPriceIconAt, kPriceAt}) ShowPrice(at, !discount);
    if (goods->m_nLimitType == 6) {
        CCashShopSpecial* special = CCashShopSpecial::GetInstance();
        const int bought = special ? special->GetLimitBuyCnt(goods->m_strKey) : 0;
        // Free while purchases are left: limit 1 with 0 bought shows the free text without a
        // currency icon, and with 1 bought the normal price below is used.
        if (goods->m_nLimitCount > bought) {
            ShowPrice(kPriceIconAt, false);
            SetPriceText(kPriceAt, LocalText("무료"));
            return;
        }
    }
    MakePriceIcon();
}

// Runs after SetPrice has chosen which controls are visible. It writes their texts and pictures,
// and hides the icons again for a real-money price.
void CPanelCashShopBase::MakePriceIcon() {
    const CashItemInfo* goods = m_pGoods;
    if (!goods) return;
    const bool discount = goods->m_nDiscount > 0;
    // Real money has no currency picture, so both icons go and the text carries the currency
    // instead.
    if (goods->m_nPriceType == CashItemInfo::PRICE_MONEY) {
        ShowPrice(kSaleIconAt, false);
        ShowPrice(kPriceIconAt, false);
        if (discount) {
            SetPriceText(kPriceBeforeAt, "KRW " + goods->m_strPrice);
            SetPriceText(kPriceSaleAt, "KRW " + Discounted(goods->m_fPrice, goods->m_nDiscount));
        } else {
            SetPriceText(kPriceAt, "KRW " + goods->m_strPrice);
        }
        return;
    }
    const char* picture = CurrencyPicture(goods->m_nPriceType);
    if (*picture) {
        if (plat::gfx::Texture2D* texture = CreateGameTexture2D(MakePathWithDir(PrefixPath::gui, picture), kRgba4444)) {
            // Both icons get the picture, so whichever one SetPrice left visible is right. If the
            // texture cannot be made, they keep the one they had.
            for (PriceControl at : {kSaleIconAt, kPriceIconAt})
                if (auto* sprite = dynamic_cast<plat::scene::Sprite*>(PriceNode(at))) sprite->setTexture(texture);
        }
    }
    if (discount) {
        const std::string sale = Discounted(goods->m_fPrice, goods->m_nDiscount);
        SetPriceText(kPriceBeforeAt, goods->m_strPrice);
        SetPriceText(kPriceSaleAt, sale);
        // SetPrice hides this label under a discount; it still receives the sale price, not the
        // price before it.
        SetPriceText(kPriceAt, sale);
    } else {
        SetPriceText(kPriceAt, goods->m_strPrice);
    }
}

// The row itself stays alive and its controls keep what they show. Only the link to the goods and
// the timer end here, so it can be called before the list lets go of the row.
void CPanelCashShopBase::DestroyPanel() {
    m_pGoods = nullptr;
    unschedule(kTimerKey);
}

// Returns true for a null event and for taps that match neither button too.
bool CPanelCashShopBase::OnControlEventHandler(CEvent* event) {
    static const TapRow<CPanelCashShopBase> kTaps[] = {
        {kBuy, &CPanelCashShopBase::OnButton_Button1},
        {kDetail, &CPanelCashShopBase::OnButton_Button2},
    };
    if (!event) return true;
    DispatchTap(this, event, kTaps);
    return true;
}

void CPanelCashShopBase::OnButton_Button1() {
    const CashItemInfo* goods = m_pGoods;
    // No purchase popup is opened while the item selection result window exists.
    if (!goods || CWndItemSelectResultWindow::GetInstance()) return;
    CPropItem* items = CPropItem::GetInstance();
    // The first item of the goods alone decides between the two popups; an item that is not in the
    // table gets the ordinary one.
    const PropItem* item = items ? items->GetPropItem(goods->m_nItemIndex[0]) : nullptr;
    if (item && item->itemKind == kPetItemKind)
        OpenPopup<CWndCashShopPetPopup>("CWndCashShopPetPopup", goods);
    else
        OpenPopup<CWndCashShopPopup>("CWndCashShopPopup", goods);
}

void CPanelCashShopBase::OnButton_Button2() {
    if (const CashItemInfo* goods = m_pGoods) OpenPopup<CWndCashShopDetailPopup>("CWndCashShopDetailPopup", goods);
}

void ShowShopIcon(plat::scene::Sprite* icon, int iconNumber) {
    if (!icon) return;
    const std::string path =
        prj.MakeReplacePathWithDir(PrefixPath::gui, "icon/shop/" + std::to_string(iconNumber) + ".png", "icon");
    // Made only to lend its texture and size to the icon; it is not added to the scene. Number 12
    // looks for "icon/shop/12.png".
    plat::scene::Sprite* picture = CFactoryControl::MakeSprite(path, plat::core::Vec2(0, 0), plat::core::Vec2(0, 0));
    if (!picture) return;
    icon->setContentSize(picture->getContentSize());
    icon->setTexture(picture->getTexture());
}

// ---- Installed by the floor list.
void InstallPanelCashShop() {
    INSTALL_RTTI_CLASS(CPanelCashShop);
    INSTALL_RTTI_CLASS(CPanelCashShopFixPanel);
}
