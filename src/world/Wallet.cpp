/*
 * Answers whether the player can pay for something and passes on news of changed balances to the
 * windows that show them. The balances are filled from the login record or by the setters, and the
 * checks only compare them: a shortage opens a charge popup or posts a notice, and no check
 * deducts anything. Listeners stand in one static table indexed by place, apart from the wallet
 * object. Neither loading nor setting a balance tells them, so whoever changes one must call
 * TellBalanceChanged afterwards.
 */
#include "world/Wallet.h"

#include <new>

#include "core/Ar.h"
#include "core/LogText.h"
#include "core/Singleton.h"
#include "core/StringUtil.h"
#include "data/LocalText.h"
#include "features/PropCashItem.h"
#include "features/PropLevelTable.h"
#include "item/Container.h"
#include "platform/core/geometry.h"
#include "shell/SystemNotice.h"
#include "ui/WndAlert.h"
#include "world/ShopWindowsLink.h"
#include "world/User2D.h"
#include "world/UserAddInfo.h"

CWallet* CWallet::m_pInstance = nullptr;

namespace {

// The item kind-2 of the soul recovery potions.
constexpr int kSoulPotionKind2 = 741;

// The orange shortage notice (the soul's is light yellow), 3 s, copied to the chat.
void ShortageNotice(const char* key, bool yellow = false) {
    const plat::core::Color3B colour = yellow ? plat::core::Color3B(255, 255, 128) : plat::core::Color3B(255, 162, 2);
    ShowSystemNotice(LocalText(key), colour, 6, plat::core::Color3B(0, 0, 0), true, 3.0f, false);
}

// Whether a 64-bit amount covers an int amount widened to 64 bits (a negative one never gets here).
bool Covers(uint64_t have, int amount) {
    return have >= static_cast<uint64_t>(amount);
}

} // namespace

IMPLEMENT_SINGLETON(CWallet)

namespace {

// Returns the table slot itself, so callers can read it or assign to it. The slots start out null.
// There is no range check here: SetListener tests the place first, and TellBalanceChanged stays
// within the count.
IWalletListener*& WalletListenerAt(CWallet::EView place) {
    static IWalletListener* listeners[CWallet::kViewCount] = {};
    return listeners[place];
}

// The listener of a window that refreshes itself the same way for each of the balances it follows.
class CWalletRefresh final : public IWalletListener {
public:
    // Replaces the earlier choice of balances with a new bit set: gold is 1, cash 2 and sapphire
    // 4, so gold with sapphire gives 5.
    void Set(std::initializer_list<EWalletBalance> balances, CWallet::Refresh refresh) {
        m_pfnRefresh = refresh;
        m_nBalances = 0;
        for (EWalletBalance balance : balances) m_nBalances |= Bit(balance);
    }
    void OnBalanceChanged(EWalletBalance balance) override {
        if (m_pfnRefresh && (m_nBalances & Bit(balance)) != 0) m_pfnRefresh();
    }

private:
    static unsigned Bit(EWalletBalance balance) { return 1u << static_cast<unsigned>(balance); }

    CWallet::Refresh m_pfnRefresh = nullptr;
    unsigned m_nBalances = 0;
};

} // namespace

// A null result has two meanings, an empty place or one out of range; only the second is logged.
IWalletListener* CWallet::SetListener(EView place, IWalletListener* listener) {
    if (place < 0 || place >= kViewCount) {
        CLogText::LogMobile(plat::core::kInfo, "wallet: no place %d for a listener", static_cast<int>(place));
        return nullptr;
    }
    IWalletListener* before = WalletListenerAt(place);
    WalletListenerAt(place) = listener;
    return before;
}

void CWallet::SetRefresh(EView place, std::initializer_list<EWalletBalance> balances, Refresh refresh) {
    // Static storage keeps these objects alive to the end of the program, so the pointers put in
    // the listener table stay valid.
    static CWalletRefresh refreshes[kViewCount];
    // Must come before the array is indexed. SetListener is still called, only for the log line it
    // writes.
    if (place < 0 || place >= kViewCount) {
        SetListener(place, nullptr); // logged there
        return;
    }
    // The place's own refresh object counts as a listener too, so a second call for the same place
    // also logs a replacement.
    if (SetListener(place, &refreshes[place]))
        CLogText::LogMobile(plat::core::kInfo, "wallet: place %d was taken: its listener is replaced",
                            static_cast<int>(place));
    refreshes[place].Set(balances, refresh);
}

void CWallet::TellBalanceChanged(EWalletBalance balance) {
    for (int place = 0; place < kViewCount; ++place)
        if (IWalletListener* listener = WalletListenerAt(static_cast<EView>(place)))
            listener->OnBalanceChanged(balance);
}

void CWallet::SerializeClient(CAr& ar) {
    if (!ar.IsLoading()) return;
    // The reads must keep the record's order, which differs from that of the members. Cash is the
    // one 32-bit value and is widened; the other five are 64-bit, 44 bytes in all.
    m_cash = ar.GetUnsigned();
    m_gold = ar.GetUInt64();
    m_soul = ar.GetUInt64();
    m_tierValue = ar.GetUInt64();
    m_sapphire = ar.GetUInt64();
    m_mileage = ar.GetUInt64();
}

std::string CWallet::GetGoldString() const {
    return NumberToComma(m_gold);
}
std::string CWallet::GetCashString() const {
    return NumberToComma(m_cash);
}
std::string CWallet::GetSoulString() const {
    return NumberToComma(m_soul);
}
std::string CWallet::GetTierValueString() const {
    return NumberToComma(m_tierValue);
}
std::string CWallet::GetSapphireString() const {
    return NumberToComma(m_sapphire);
}
std::string CWallet::GetMileageString() const {
    return NumberToComma(m_mileage);
}

// The guard in front of Covers, where -1 would turn into a huge unsigned amount. Zero passes and
// is then covered by an empty balance too.
bool CWallet::IsNegative(int amount, const char* check) {
    if (amount >= 0) return false;
    CLogText::LogMobile(plat::core::kInfo, "wallet: %s asked for a negative amount (%d): refused", check, amount);
    return true;
}

bool CWallet::CheckGold(int amount, bool popup) {
    if (IsNegative(amount, "CheckGold")) return false;
    if (Covers(m_gold, amount)) return true;
    // The popup is given the missing part: a price of 500 with 120 gold asks for 380. Gold is
    // below an int amount here, so the signed conversion cannot overflow.
    if (popup) { ShopWindows().OpenGoldCharge(static_cast<long long>(amount) - static_cast<long long>(m_gold)); }
    return false;
}

bool CWallet::CheckSapphire(int amount, bool notice) {
    if (IsNegative(amount, "CheckSapphire")) return false;
    if (Covers(m_sapphire, amount)) return true;
    if (notice) ShortageNotice("사파이어가 부족합니다.");
    return false;
}

bool CWallet::CheckMileage(int amount, bool notice) {
    if (IsNegative(amount, "CheckMileage")) return false;
    if (Covers(m_mileage, amount)) return true;
    if (notice) ShortageNotice("마일리지가 부족합니다.");
    return false;
}

bool CWallet::CheckTierValue(int amount, bool notice) {
    if (IsNegative(amount, "CheckTierValue")) return false;
    if (Covers(m_tierValue, amount)) return true;
    if (notice) ShortageNotice("계급 훈장이 부족합니다.");
    return false;
}

bool CWallet::CheckCash(int kind, int price, bool popup, int step) {
    long long shown = price;
    long long shortfall = 0;
    if (kind <= 0) {
        if (IsNegative(price, "CheckCash")) return false;
        if (Covers(m_cash, price)) return true;
        shortfall = static_cast<long long>(price) - static_cast<long long>(m_cash);
    } else {
        // The paying item is tried first; only when it falls short are rubies looked at. Both are
        // tested for a single step, and price plays no part for an entry.
        if (CheckCash_Item(kind, step, 1) >= 0) return true;
        int total = 0;
        const int rubies = CheckCash_Cash(kind, total, step, 1);
        if (rubies >= 0) return true;
        shown = total;
        // A result of -1 can mean a missing entry or one ruby short, and total tells them apart:
        // without an entry it is still 0 and no shortfall is shown. With a price of 100 and 30
        // rubies the result is -70, shown as 70.
        shortfall = rubies == -1 && total == 0 ? 0 : -static_cast<long long>(rubies);
    }
    if (popup) { ShopWindows().OpenCoinCharge(shown, shortfall); }
    return false;
}

// Adds up count consecutive steps, reading the cap entry for those beyond it. Prices 10, 20, 30
// from step 1 for three steps give 20 + 30 + 30 = 80. An entry without steps sums to 0.
int CWallet::SumSteps(const PropCashItem& entry, bool ruby, int step, int count) {
    const int size = static_cast<int>(entry.steps.size());
    if (size == 0) return 0;
    auto value = [&](int i) {
        return ruby ? entry.steps[static_cast<size_t>(i)].price : entry.steps[static_cast<size_t>(i)].count;
    };
    // The cap: the first entry from index 1 on whose value is 0, else the last one.
    int cap = size - 1;
    for (int i = 1; i < size; ++i)
        if (value(i) == 0) {
            cap = i;
            break;
        }
    long long total = 0;
    for (int i = 0; i < count; ++i) {
        // Widened before the addition, so a large step cannot overflow. Positions below 0 read the
        // first entry.
        const long long at = static_cast<long long>(step) + i;
        const int index = at < 0 ? 0 : (at > cap ? cap : static_cast<int>(at));
        total += value(index);
    }
    // Clamped to the largest int, so a huge sum does not wrap into a negative result that callers
    // would read as a shortage.
    return total > 0x7fffffff ? 0x7fffffff : static_cast<int>(total);
}

int CWallet::CheckCash_Item(int kind, int step, int count) {
    CUser2D* player = CUser2D::GetActiveUser();
    CPropCashItem* table = CPropCashItem::GetInstance();
    const PropCashItem* entry = table ? table->GetPropCash(kind) : nullptr;
    if (!player || !entry || entry->coinItem == 0) return -1;
    const int held = player->GetContainer()->SumItemNum(entry->coinItem, true, false, false);
    const int needed = SumSteps(*entry, false, step, count);
    // The sign carries the answer: 3 held of 5 needed gives -2, 8 held gives 5. One item short
    // gives -1, the same as an entry that cannot be paid by item, so only the sign is a reliable
    // test.
    return held < needed ? held - needed : needed;
}

int CWallet::CheckCash_Cash(int kind, int& total, int step, int count) {
    CPropCashItem* table = CPropCashItem::GetInstance();
    const PropCashItem* entry = table ? table->GetPropCash(kind) : nullptr;
    if (!entry) return -1;
    total = SumSteps(*entry, true, step, count);
    // Cash is below an int total here, so the difference is negative and fits an int.
    if (m_cash < static_cast<uint64_t>(total)) return static_cast<int>(static_cast<long long>(m_cash) - total);
    return total;
}

bool CWallet::CheckSoul(int amount) const {
    if (IsNegative(amount, "CheckSoul")) return false;
    return Covers(m_soul, amount);
}

// Offers the ways out in a fixed order: the recovery potion, then a paid charge, then the plain
// notice. The first two are tested without a look at the soul balance; only the last compares it
// with amount.
int CWallet::CheckSoulType(int amount, PropDestroyedSanctuary* zone, std::function<void(CEvent*)> fn, bool repeat) {
    CUser2D* player = CUser2D::GetActiveUser();
    if (!zone || !player) return 0;
    if (player->GetContainer()->SumItemKind2(kSoulPotionKind2, true, false, false) > 0) {
        CWndAlert* open = CWndAlert::GetInstance();
        // Done before the new question opens, so that the alert already on screen loses its "key"
        // listener first.
        if (open) open->DeleteEventListner("key");
        CWndAlert* box = CWndAlert::OpenWindow(
            LocalText("소울이 부족합니다. 소울 회복의 물약 1개를 사용해서 던전에 입장하시겠습니까?"), 3, std::move(fn));
        if (box) {
            // Repeat is set only when an alert was open before this one; asking for it alone is
            // not enough.
            if (open && repeat) box->SetRepeat();
            box->SetKey("OnSoul");
        }
        return 1;
    }
    CUserAddInfo* info = CUserAddInfo::GetInstance();
    // Kind 0 makes this a plain ruby price. When rubies are short the coin charge popup opens, and
    // the soul test below still runs, so the notice may follow it.
    if (info && CheckCash(0, info->GetSoulCharge(), true, 0)) return 2;
    if (!CheckSoul(amount)) {
        ShortageNotice("소울이 부족합니다.", true);
        return 3;
    }
    return 0;
}

int CWallet::GetSoulMax() const {
    CUser2D* player = CUser2D::GetActiveUser();
    CPropLevelTable* levels = CPropLevelTable::GetInstance();
    // With a maximum of 0, IsAddSoul is false, since an unsigned balance cannot be below 0.
    if (!player || !levels || !levels->GetPropLevelTable(player->GetLevel())) return 0;
    return kSoulMax;
}
