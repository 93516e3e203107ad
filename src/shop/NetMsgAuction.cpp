#include "shop/NetMsgAuction.h"

#include <cstdio>
#include <memory>
#include <utility>

#include "core/Ar.h"
#include "core/LogText.h"
#include "data/LocalText.h"
#include "item/Item.h"
#include "itemwindows/ItemTooltip.h"
#include "itemwindows/ItemWindowHooks.h"
#include "net/NetChatting.h"
#include "net/NetGameBase.h"
#include "shell/SystemNotice.h"
#include "shop/AuctionRows.h"
#include "shop/TabAuctionCalculate.h"
#include "shop/TabAuctionEnrollment.h"
#include "shop/TabAuctionPurchase.h"
#include "shop/WndAuction.h"
#include "ui/Event.h"
#include "ui/WndAlert.h"
#include "world/UserAddInfo.h"

namespace {

CNetMsgAuction s_handler;

// Bytes of the fixed head of each record of the three lists, before its item record.
constexpr unsigned long long kMyListHead = 8 + 4 + 8 + 1;
constexpr unsigned long long kListHead = 8 + 4 + 8;
constexpr unsigned long long kSellListHead = 4 + 4 + 8;

// One record of a list, read whole before any page changes. Its item lives in the scratch items below,
// held there by plain pointer while the answer is read (the scratch keeps it; no reference counted
// per record); an item beyond the scratch is the record's own.
struct Listing {
    long long id = 0;
    int price = 0, second = 0;
    unsigned long long time = 0;
    bool registered = false;
    CItem* item = nullptr;
    size_t scratch = 0;         // the item's place in the scratch, when `own` is empty
    std::shared_ptr<CItem> own; // the item, when the scratch is full
};

// The items the lists are read into, kept from one answer to the next: a page that copies what it
// shows lets its items be read into again, and the purchase page's rows keep the items they were
// given, which are read into again once their rows have let them go. An item a row still holds is
// never read into: the next free one is, or a new one joins the scratch (up to kMaxScratch, beyond
// which an item is the answer's own). So a page of 255 sales after another allocates no item once the
// scratch has grown to both. Main thread only.
constexpr size_t kMaxScratch = 1024;
std::vector<std::shared_ptr<CItem>> s_scratch;
size_t s_nextScratch = 0; // where the search for a free scratch item goes on
std::vector<Listing> s_listings;

// A new answer's items are looked for from the first.
void RewindScratch() {
    s_nextScratch = 0;
}

// Gives the listing a free item: the next free one of the scratch, emptied, else a new one.
void TakeScratchItem(Listing& listing) {
    for (; s_nextScratch < s_scratch.size(); ++s_nextScratch) {
        std::shared_ptr<CItem>& item = s_scratch[s_nextScratch];
        if (item.use_count() != 1) continue;
        listing.item = item.get();
        listing.scratch = s_nextScratch++;
        item->Init();
        return;
    }
    auto item = std::make_shared<CItem>();
    listing.item = item.get();
    if (s_scratch.size() < kMaxScratch) {
        listing.scratch = s_scratch.size();
        s_scratch.push_back(std::move(item));
        s_nextScratch = s_scratch.size();
    } else {
        listing.own = std::move(item);
    }
}

// The listing's item as a page keeps it: a reference to the scratch's, or the listing's own.
std::shared_ptr<CItem> ShareItem(Listing& listing) {
    return listing.own ? std::move(listing.own) : s_scratch[listing.scratch];
}

// Reads n records of `head` bytes each (by `readHead`) with their item records. False, logged, when
// the count cannot fit the bytes left or a record is cut short or refused. A record with an amount
// below 0 is read through and left out (one log line for the answer): no price of the auction is
// negative, and shown unsigned it would read as billions.
template <class ReadHead>
bool ReadListings(CAr& ar, unsigned n, unsigned long long head, unsigned long long tail, const char* what,
                  std::vector<Listing>& out, ReadHead readHead) {
    const unsigned long long least = n * (head + CItem::kMinRecordBytes) + tail;
    if (least > ar.GetBytesLeft()) {
        CLogText::LogMobile(plat::core::kInfo, "auction %s: %u records cannot fit the %llu bytes left; ignored", what,
                            n, ar.GetBytesLeft());
        return false;
    }
    out.clear();
    RewindScratch();
    unsigned negative = 0;
    for (unsigned i = 0; i < n; ++i) {
        Listing& listing = out.emplace_back();
        readHead(listing);
        TakeScratchItem(listing);
        if (ar.IsShortRead() || !listing.item->Serialize(ar) || ar.IsShortRead()) {
            CLogText::LogMobile(plat::core::kInfo, "auction %s: record %u of %u is cut short or refused; ignored", what,
                                i + 1, n);
            return false;
        }
        if (listing.price < 0 || listing.second < 0) {
            ++negative;
            out.pop_back();
        }
    }
    if (negative)
        CLogText::LogMobile(plat::core::kInfo, "auction %s: %u of %u records carry an amount below 0; left out", what,
                            negative, n);
    return true;
}

// The body holds at least the fixed head; else logged.
bool Has(CAr& ar, unsigned long long bytes, const char* what) {
    if (ar.GetBytesLeft() >= bytes) return true;
    CLogText::LogMobile(plat::core::kInfo, "auction %s: %llu bytes, less than its %llu; ignored", what,
                        ar.GetBytesLeft(), bytes);
    return false;
}

void OkBox(const char* key) {
    CWndAlert::OpenWindow(LocalText(key), 1, nullptr, 300, 144, false, true, false, 0);
}

} // namespace

CNetMsgAuction* CNetMsgAuction::GetInstance() {
    return &s_handler;
}

void CNetMsgAuction::AddMessage() {
    static const CNetGameBase::HandlerRow<CNetMsgAuction> kTable[] = {
        {kRegUnit, &CNetMsgAuction::OnAuctionRegUnit},
        {kMyList, &CNetMsgAuction::OnAuctionMyList},
        {kMyCancel, &CNetMsgAuction::OnAuctionMyCancel},
        {kUse, &CNetMsgAuction::OnAuctionUse},
        {kBuy, &CNetMsgAuction::OnAuctionBuy},
        {kList, &CNetMsgAuction::OnAuctionList},
        {kContentsUse, &CNetMsgAuction::OnAuctionContentsUse},
        {kSellList, &CNetMsgAuction::OnAuctionSellList},
        {kMarketPrice, &CNetMsgAuction::OnAuctionMarketPrice},
        {kPriceReLoad, &CNetMsgAuction::OnAuctionPriceReLoad},
        {kBuyBefore, &CNetMsgAuction::OnAuctionBuyBefore},
    };
    CNetGameBase::SetHandlers(this, kTable);
}

// ---- requests ------------------------------------------------------------------------------------------

bool CNetMsgAuction::Pass(const char* what) {
    CUserAddInfo* info = CUserAddInfo::GetInstance();
    if (!info) return false;
    if (info->GetUseAuction()) {
        // Logged each time: a lost 1795 would otherwise silence the auction unseen.
        CLogText::LogMobile(plat::core::kInfo, "auction %s: dropped, an earlier auction request is still unanswered",
                            what);
        return false;
    }
    info->SetUseAuction(true);
    return true;
}

void CNetMsgAuction::SendAuctionRegUnit(unsigned long itemId, short count, int price) {
    if (!Pass("registration")) return;
    SendRequest(GetNetManager(), kRegUnit, static_cast<unsigned>(itemId), count, static_cast<unsigned>(price));
}

void CNetMsgAuction::SendAuctionMyList() {
    if (!Pass("own list")) return;
    SendRequest(GetNetManager(), kMyList);
}

void CNetMsgAuction::SendAuctionMyCancel(long long listingId) {
    if (!Pass("cancel")) return;
    SendRequest(GetNetManager(), kMyCancel, listingId);
}

void CNetMsgAuction::SendAuctionBuy(long long listingId) {
    if (!Pass("purchase")) return;
    SendRequest(GetNetManager(), kBuy, listingId);
}

void CNetMsgAuction::SendAuctionList(int key1, int key2, int key3, int key4, bool all, int page, bool checkFilter,
                                     int sort, int grade) {
    if (!Pass("category list")) return;
    if (page < 1) page = 1;
    if (CTabAuctionPurchase* purchase = CTabAuctionPurchase::GetInstance())
        purchase->SetRequest(key1, key2, key3, key4, all, page);
    SendRequest(GetNetManager(), kList, key1, key2, key3, key4, all, page, checkFilter,
                static_cast<unsigned char>(sort), static_cast<unsigned char>(grade));
}

void CNetMsgAuction::SendAuctionNameList(const std::string& name, int page, bool checkFilter, int sort, int grade) {
    if (!Pass("name list")) return;
    if (CTabAuctionPurchase* purchase = CTabAuctionPurchase::GetInstance()) {
        if (!name.empty()) purchase->MakeTreeList();
        purchase->SetSearch(name, page);
    }
    SendRequest(GetNetManager(), kNameList, name, page, checkFilter, static_cast<unsigned char>(sort),
                static_cast<unsigned char>(grade));
}

void CNetMsgAuction::SendAuctionSellList(int page) {
    if (!Pass("sold list")) return;
    if (page < 1) page = 1;
    SendRequest(GetNetManager(), kSellList, page);
}

void CNetMsgAuction::SendAuctionMarketPrice(int itemIndex, int enhanceLevel) {
    // Neither gated nor tested for the auction's contents: the tooltip that asks makes that test.
    SendRequest(GetNetManager(), kMarketPrice, itemIndex, static_cast<unsigned char>(enhanceLevel));
}

void CNetMsgAuction::SendAuctionBuyBefore(long long listingId) {
    if (!Pass("purchase warning")) return;
    SendRequest(GetNetManager(), kBuyBefore, listingId);
}

// ---- results -------------------------------------------------------------------------------------------

const char* CNetMsgAuction::RegUnitText(int result) {
    switch (result) {
    case 0: return "아이템이 등록되었습니다.";
    case 1: return "더이상 등록 불가";
    case 2: return "등록 불가 아이템";
    case 3: return "판매가격 오류";
    case 4: return "vip레벨 안되서 등록 불가";
    case 5: return "골드 부족";
    case 6: return "판매가격 오류 맥스값 넘으면";
    case 7: return "귀속아이템 등록 불가";
    case 9: return "디비 오류 스킵";
    case 10: return "서버 오류 이미 있는 키";
    default: return nullptr;
    }
}

const char* CNetMsgAuction::CancelText(int result) {
    switch (result) {
    case 0: return "취소하신 물품은 메일로 발송되었습니다.";
    case 1: return "해당 아이템은 판매 되었습니다.";
    case 2: return "해당 아이템은 등록한 아이템이 아닙니다.";
    default: return nullptr;
    }
}

const char* CNetMsgAuction::BuyText(int result, bool gold) {
    switch (result) {
    case 0: return "구매하신 물품은 메일로 발송되었습니다.";
    case 1: return "해당 아이템은 이미 판매 되었습니다.";
    case 2: return "해당 아이템은 판매 취소되었습니다.";
    case 3: return "해당 아이템은 만료 되었습니다.";
    case 4: return gold ? "골드가 부족합니다." : "루비가 부족합니다.";
    case 6: return "vip 등급이 부족하여 구매할 수 없습니다.";
    case 7: return "해당 물품은 스스로 올린 물품이라 구입할 수 없습니다.";
    case 8: return "거래소에 등록한 물품이 판매 되었습니다.";
    default: return nullptr;
    }
}

// ---- answers -------------------------------------------------------------------------------------------

void CNetMsgAuction::OnAuctionRegUnit(CAr& ar, CObj2D*) {
    if (!Has(ar, 1, "registration result")) return;
    const int result = ar.GetByte();
    if (ar.IsShortRead()) return;
    if (const char* text = RegUnitText(result))
        OkBox(text);
    else
        CLogText::LogMobile(plat::core::kInfo, "auction registration: result %d is not known; nothing shown", result);
}

void CNetMsgAuction::OnAuctionMyList(CAr& ar, CObj2D*) {
    if (!Has(ar, 1, "own list")) return;
    const unsigned n = ar.GetByte();
    if (ar.IsShortRead()) return;
    std::vector<Listing>& rows = s_listings;
    if (!ReadListings(ar, n, kMyListHead, 0, "own list", rows, [&](Listing& l) {
            l.id = ar.GetInt64();
            l.price = ar.GetInt();
            l.time = ar.GetUInt64();
            l.registered = ar.GetBool();
        }))
        return;
    CTabAuctionEnrollment2* page = CTabAuctionEnrollment2::GetInstance();
    if (!page) return;
    page->ClearList();
    for (Listing& l : rows) page->MakeItemList(l.id, l.price, l.item, l.time, l.registered);
    // The used slots are the server's count: a record left out still holds its slot there.
    page->EndList(static_cast<int>(n));
}

void CNetMsgAuction::OnAuctionMyCancel(CAr& ar, CObj2D*) {
    if (!Has(ar, 9, "cancel result")) return;
    const long long id = ar.GetInt64();
    const int result = ar.GetByte();
    if (ar.IsShortRead()) return;
    const char* text = CancelText(result);
    if (!text) {
        CLogText::LogMobile(plat::core::kInfo, "auction cancel of %lld: result %d is not known; nothing changes", id,
                            result);
        return;
    }
    if (result == 0 || result == 1) {
        if (CTabAuctionEnrollment2* own = CTabAuctionEnrollment2::GetInstance()) own->ClearItem(id);
        if (CTabAuctionPurchase* purchase = CTabAuctionPurchase::GetInstance()) purchase->ClearItem(id);
    }
    OkBox(text);
}

void CNetMsgAuction::OnAuctionUse(CAr& ar, CObj2D*) {
    if (!Has(ar, 1, "busy flag")) return;
    const bool busy = ar.GetBool();
    if (ar.IsShortRead()) return;
    if (CUserAddInfo* info = CUserAddInfo::GetInstance()) info->SetUseAuction(busy);
}

void CNetMsgAuction::OnAuctionBuy(CAr& ar, CObj2D*) {
    if (!Has(ar, 10, "purchase result")) return;
    const long long id = ar.GetInt64();
    const int result = ar.GetByte();
    const bool skip = ar.GetBool();
    if (ar.IsShortRead() || skip) return;
    CTabAuctionPurchase* purchase = CTabAuctionPurchase::GetInstance();
    if (purchase) purchase->UpdateCash();
    const char* text = BuyText(result, auctionrows::AuctionInGold());
    if (result == 8) {
        // The seller's own listing was sold.
        if (CTabAuctionEnrollment2* own = CTabAuctionEnrollment2::GetInstance()) own->ClearItem(id);
        ShowSystemNotice(LocalText(text), plat::core::Color3B(255, 255, 128), 0, plat::core::Color3B(0, 0, 0), true,
                         3.0f, false);
        return;
    }
    if (result <= 3) {
        if (purchase) purchase->ClearItem(id);
        if (result == 0)
            if (CWndAuction* window = CWndAuction::GetInstance()) window->UpdateGoldCash();
    }
    if (text)
        OkBox(text);
    else if (result != 5)
        CLogText::LogMobile(plat::core::kInfo, "auction purchase of %lld: result %d is not known", id, result);
}

void CNetMsgAuction::OnAuctionList(CAr& ar, CObj2D*) {
    if (!Has(ar, 5, "category list")) return;
    const unsigned n = ar.GetByte();
    int pages = ar.GetInt();
    if (ar.IsShortRead()) return;
    std::vector<Listing>& rows = s_listings;
    if (!ReadListings(ar, n, kListHead, 0, "category list", rows, [&](Listing& l) {
            l.id = ar.GetInt64();
            l.price = ar.GetInt();
            l.time = ar.GetUInt64();
        }))
        return;
    if (n == 0 && pages == 1) pages = 0;
    CTabAuctionPurchase* page = CTabAuctionPurchase::GetInstance();
    if (!page) return;
    page->BeginList();
    for (Listing& l : rows) page->MakeItemList(l.id, l.price, ShareItem(l), l.time);
    page->EndList(pages);
}

void CNetMsgAuction::OnAuctionContentsUse(CAr& ar, CObj2D*) {
    if (!Has(ar, 1, "contents flags")) return;
    const unsigned char bits = ar.GetByte();
    if (ar.IsShortRead()) return;
    if (CUserAddInfo* info = CUserAddInfo::GetInstance()) info->SetAuctionContentsUseAndCoupon(bits);
}

void CNetMsgAuction::OnAuctionSellList(CAr& ar, CObj2D*) {
    if (!Has(ar, 1, "sold list")) return;
    const unsigned n = ar.GetByte();
    if (ar.IsShortRead()) return;
    std::vector<Listing>& rows = s_listings;
    if (!ReadListings(ar, n, kSellListHead, 8, "sold list", rows, [&](Listing& l) {
            l.price = ar.GetInt();
            l.second = ar.GetInt();
            l.time = ar.GetUInt64();
        }))
        return;
    const int current = ar.GetInt();
    const int last = ar.GetInt();
    if (ar.IsShortRead()) {
        CLogText::LogMobile(plat::core::kInfo, "auction sold list: the page numbers are cut short; ignored");
        return;
    }
    CTabAuctionCalculate* page = CTabAuctionCalculate::GetInstance();
    if (!page) return;
    page->OnListInit();
    for (Listing& l : rows) page->OnListAdd(l.item, l.price, l.second, l.time);
    page->OnListUpdate(current);
    page->SetLimitPage(last);
}

void CNetMsgAuction::OnAuctionMarketPrice(CAr& ar, CObj2D*) {
    constexpr unsigned long long kHead = 1 + 4 + 4, kPrices = 4 * 3 + 4;
    if (ar.GetBytesLeft() < kHead) {
        CLogText::LogMobile(plat::core::kInfo, "auction price: %llu bytes, less than its head; ignored",
                            ar.GetBytesLeft());
        return;
    }
    const bool has = ar.GetBool();
    const int index = ar.GetInt();
    ar.GetInt();
    float low = 0, high = 0, average = 0;
    int count = 0;
    if (has) {
        if (ar.GetBytesLeft() < kPrices) {
            CLogText::LogMobile(plat::core::kInfo, "auction price of item %d: the prices are cut short; ignored",
                                index);
            return;
        }
        low = ar.GetFloat();
        high = ar.GetFloat();
        average = ar.GetFloat();
        count = ar.GetInt();
        if (CWndAuctionRegUnit* reg = CWndAuctionRegUnit::GetInstance()) reg->SetPriceInfo(low, high, average, count);
    }
    if (CWndItemTooltip* tooltip = CWndItemTooltip::GetInstance())
        tooltip->SetTooltipPriceInfo(index, low, high, average, count);
}

void CNetMsgAuction::OnAuctionPriceReLoad(CAr&, CObj2D*) {
    CWndItemTooltipWindowBase::ClearAuctionAvg();
}

void CNetMsgAuction::OnAuctionBuyBefore(CAr& ar, CObj2D*) {
    if (!Has(ar, 9, "purchase warning")) return;
    const long long id = ar.GetInt64();
    const bool warn = ar.GetBool();
    if (ar.IsShortRead()) return;
    if (!warn) {
        SendAuctionBuy(id);
        return;
    }
    m_nPendingPurchase = id;
    CWndAlert* box = CWndAlert::OpenWindow(
        LocalText("해당 물품은 비정상적인 가격으로 인하여 구매 시, 계정 사용 제한이 될 수 있습니다. 구매하시겠습니까?"),
        3, [](CEvent* event) { CNetMsgAuction::GetInstance()->OnBuyWarningPopUp(event); }, 300, 144, false, true, false,
        0);
    if (box) {
        char key[48];
        std::snprintf(key, sizeof(key), "CNetMsgAuction_%lld", id);
        box->SetKey(key);
    }
}

void CNetMsgAuction::OnBuyWarningPopUp(CEvent* event) {
    if (event && event->GetControlId() == kYes) SendAuctionBuy(m_nPendingPurchase);
}

// ---- Installed by the floor list.
void InstallNetMsgAuction() {
    // Bound to the game connection by AddNetMsgHandler, in its place among the feature handlers.
    InstallNetMsgHandler<CNetMsgAuction>(310);
    // The announcements the chatting connection passes on to this feature.
    SetChattingForwards({
        {1799, [](CAr& ar) { CNetMsgAuction::GetInstance()->OnAuctionContentsUse(ar, nullptr); }},
        {1802, [](CAr& ar) { CNetMsgAuction::GetInstance()->OnAuctionPriceReLoad(ar, nullptr); }},
    });
    // The item tooltip asks for prices and hands the registration window its item through its hooks.
    CItemWindowHooks::Get().pfnAskAuctionPrice = [](int index, int level) {
        CNetMsgAuction::GetInstance()->SendAuctionMarketPrice(index, level);
    };
    CItemWindowHooks::Get().pfnAuctionRegItem = [](CItem* item) {
        if (CWndAuctionRegUnit* window = CWndAuctionRegUnit::GetInstance()) window->MakeIcon(item);
    };
}
