// Messages that fill a window, each handled as the game connection hands it over, on a host with the
// windows' layouts, the item table and the pictures they show; one iteration is one message and the end
// of its frame (the autorelease pool drained), with the window open where one shows it:
// - BM_MailList250: the mailbox open, a general box list (1536) of 250 letters, half with an item;
// - BM_AuctionPage250: the auction's purchase page open, a sales list (1797) of 250 sales;
// - BM_CashDrawResult/N: a cash draw's result (2052) of N items (0 and the show's 11), the result
//   window opened anew with its card show (the previous one closed).
// Goals: the two lists at most twice their bounds; the draw results under 2 ms (11 items) and
// 250 us (none). Beside the lists, BM_PlainLetterRows250 and BM_PlainSaleRows250: the rows of
// the same lists written plainly, each row the engine nodes it shows (its background, its labels, its
// item slots' pictures and its button) made and placed in a container, the container emptied the next
// time. The mailbox and the purchase page build a row only when it comes into view, so their bounds
// read the letters or the sales from the message's bytes and make in full only the rows the list
// builds, the others kept as records.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "controls/ListControl.h"
#include "core/Ar.h"
#include "core/LogText.h"
#include "data/PropItem.h"
#include "features/PropAuction.h"
#include "item/Item.h"
#include "itemwindows/ItemPopups.h"
#include "net/NetGameBase.h"
#include "platform/core/ref.h"
#include "platform/host/host.h"
#include "platform/scene/label.h"
#include "platform/scene/node.h"
#include "platform/scene/sprite.h"
#include "shop/NetMsgAuction.h"
#include "shop/TabAuctionPurchase.h"
#include "social/WndMail.h"
#include "support/AuctionLayouts.h"
#include "support/AuctionPackets.h"
#include "support/FeatureTableWriter.h"
#include "support/GachaShowFiles.h"
#include "support/ItemFixtures.h"
#include "support/ItemWindowLayouts.h"
#include "support/MailLayouts.h"
#include "support/RoadPackets.h"
#include "support/TempDir.h"
#include "support/WindowStage.h"
#include "ui/RootLayer.h"
#include "world/User2D.h"

#include "plain_items.h"
#include "window_host.h"

namespace {

using umbtest::Body;
using umbtest::Bytes;
namespace items = umbtest::items;

constexpr int kRows = 250;
constexpr float kFrame = 1.0f / 30;

class WindowHost : public benchwindows::StageHost {
public:
    WindowHost() {
        std::vector<umbtest::UiWindow> layouts = umbtest::MailLayouts();
        for (const auto& window : umbtest::AuctionLayouts()) layouts.push_back(window);
        for (const auto& window : umbtest::ItemPopupLayouts()) layouts.push_back(window);
        std::map<std::string, std::string> files = umbtest::MailImages();
        for (const auto& [name, bytes] : umbtest::ItemWindowImages()) files[name] = bytes;
        if (!Open(layouts, files)) return;
        umbtest::WriteGachaShow(m_dir);
        m_dir.write("configure/propitem.dat", items::BuildTable());
        CPropItem::GetInstance()->SetFileName("configure/propitem.dat");
        CPropItem::GetInstance()->Load();
        umbtest::AuctionFile auction;
        auction.names = {{1, 1, "무기"}, {12, 2, "한손검"}, {0, 1, "전체"}};
        auction.categories = {{1, 1, 12, 0, 0}, {1, 1, 0, 0, 0}};
        auction.items = {{1, items::kPotion, 0}};
        m_dir.write("configure/propauction.dat", umbtest::BuildAuctionFile(auction));
        CPropAuction::GetInstance()->SetFileName("configure/propauction.dat");
        CPropAuction::GetInstance()->Load();
        AddNetMsgHandler(CNetGameBase::GetInstance());
        CLogText::m_bLogEnable = false;
        m_ready = true;
    }
    ~WindowHost() {
        for (const char* name : {"CWndMail", "CWndAuction", "CWndItemSelectResultWindow"})
            CRootLayer::GetInstance()->DeleteFrame(name);
        m_host.frame(kFrame);
        umbtest::ForgetGachaShow();
        Close();
    }
    bool Ready() const { return m_ready; }
    const umbtest::TempDir& Dir() const { return m_dir; }
    void Frames(int n) { m_host.frames(n, kFrame); }
    // The message's handler given the body, then the frame's end.
    static void Deliver(unsigned code, const Bytes& body) {
        umbtest::BodyReader in(body);
        CNetGameBase::GetHandler(code).Call(in.ar, nullptr);
        plat::core::PoolManager::drain();
    }
};

// 1536: u8 box | u8 n | n x (i64 id, str text, str sender, i32 cash, i64 gold, i64 expiry, i32 items,
// item record when 1)
Bytes MailList(int box) {
    Body body;
    body.u8(static_cast<unsigned>(box)).u8(kRows);
    for (int i = 0; i < kRows; ++i) {
        body.i64(7000 + i).str("Letter " + std::to_string(i)).str("Sender" + std::to_string(i % 17));
        body.i32(i % 3 == 0 ? 100 : 0).i64(i % 4 == 0 ? 5000 : 0).i64(0);
        body.i32(i % 2);
        if (i % 2) umbtest::ItemBody(body, 0x900 + static_cast<unsigned>(i), items::kPotion);
    }
    return body;
}

Bytes SaleList() {
    std::vector<umbtest::AuctionSale> sales;
    for (int i = 0; i < kRows; ++i) {
        umbtest::AuctionSale sale;
        sale.id = 9000 + i;
        sale.price = 100 * (i + 1);
        sale.end = 1900000000ULL + static_cast<unsigned long long>(i);
        sale.item = {static_cast<unsigned>(0x700 + i), items::kPotion, 1 + i % 20};
        sales.push_back(sale);
    }
    return umbtest::AuctionListBody(sales, 3);
}

void BM_MailList250(benchmark::State& state) {
    WindowHost& host = benchwindows::Shared<WindowHost>();
    auto* window = host.Ready() ? dynamic_cast<CWndMail*>(OPEN_UIFRAME("CWndMail", 0, true, true)) : nullptr;
    if (!window) {
        state.SkipWithError("no mailbox");
        return;
    }
    host.Frames(30);
    CTabMail* page = window->GetTabClass();
    const Bytes list = MailList(page ? page->GetMaillType() : 1);
    for (auto _ : state) WindowHost::Deliver(1536, list);
    if (auto* letters = page ? page->Control<CListControl>(CTabMail::kList) : nullptr)
        state.counters["rows_built"] = static_cast<double>(letters->GetRowFrames(false).size());
    if (!page || page->GetRows().size() != kRows) state.SkipWithError("the mailbox does not show the 250 letters");
    CRootLayer::GetInstance()->DeleteFrame("CWndMail");
    host.Frames(2);
}

// The mailbox's letter rows built (not only listed) after the message, the mailbox open as the path has it.
size_t LetterRowsBuilt() {
    WindowHost& host = benchwindows::Shared<WindowHost>();
    auto* window = host.Ready() ? dynamic_cast<CWndMail*>(OPEN_UIFRAME("CWndMail", 0, true, true)) : nullptr;
    CTabMail* page = window ? window->GetTabClass() : nullptr;
    auto* letters = page ? page->Control<CListControl>(CTabMail::kList) : nullptr;
    size_t built = 0;
    if (letters) {
        host.Frames(30);
        WindowHost::Deliver(1536, MailList(page->GetMaillType()));
        built = letters->GetRowFrames(false).size();
    }
    CRootLayer::GetInstance()->DeleteFrame("CWndMail");
    host.Frames(2);
    return built;
}

// The page's sale rows built (not only listed) after the message, the page open as the path has it.
size_t SaleRowsBuilt(const Bytes& list) {
    WindowHost& host = benchwindows::Shared<WindowHost>();
    if (!host.Ready()) return 0;
    CNetMsgAuction::GetInstance()->AddMessage();
    CTabAuctionPurchase* page =
        OPEN_UIFRAME("CWndAuction", 0, true, true) ? CTabAuctionPurchase::GetInstance() : nullptr;
    auto* sales = page ? dynamic_cast<CListControl*>(page->GetNodeAt(CTabAuctionPurchase::kSales)) : nullptr;
    size_t built = 0;
    if (sales) {
        host.Frames(30);
        page->SetRequest(1, 0, 0, 0, false, 1);
        WindowHost::Deliver(CNetMsgAuction::kList, list);
        built = sales->GetRowFrames(false).size();
    }
    CRootLayer::GetInstance()->DeleteFrame("CWndAuction");
    host.Frames(2);
    return built;
}

void BM_AuctionPage250(benchmark::State& state) {
    WindowHost& host = benchwindows::Shared<WindowHost>();
    if (host.Ready()) CNetMsgAuction::GetInstance()->AddMessage();
    CTabAuctionPurchase* page = nullptr;
    if (host.Ready() && OPEN_UIFRAME("CWndAuction", 0, true, true)) page = CTabAuctionPurchase::GetInstance();
    if (!page) {
        state.SkipWithError("no auction purchase page");
        return;
    }
    host.Frames(30);
    const Bytes list = SaleList();
    for (auto _ : state) {
        page->SetRequest(1, 0, 0, 0, false, 1);
        WindowHost::Deliver(CNetMsgAuction::kList, list);
    }
    if (auto* sales = dynamic_cast<CListControl*>(page->GetNodeAt(CTabAuctionPurchase::kSales)))
        state.counters["rows_built"] = static_cast<double>(sales->GetRowFrames(false).size());
    if (page->GetRows().size() != kRows) state.SkipWithError("the page does not show the 250 sales");
    CRootLayer::GetInstance()->DeleteFrame("CWndAuction");
    host.Frames(2);
}

void BM_CashDrawResult(benchmark::State& state) {
    WindowHost& host = benchwindows::Shared<WindowHost>();
    if (!host.Ready()) {
        state.SkipWithError("no host");
        return;
    }
    const int count = static_cast<int>(state.range(0));
    Body draw;
    draw.u8(static_cast<unsigned>(count));
    for (int i = 0; i < count; ++i) draw.i32(items::kPotion).i32(1).b(false);
    const Bytes body = draw;
    WindowHost::Deliver(2052, body);
    host.Frames(5);
    for (auto _ : state) WindowHost::Deliver(2052, body);
    if (!CWndItemSelectResultWindow::GetInstance()) state.SkipWithError("the result window did not open");
    CRootLayer::GetInstance()->DeleteFrame("CWndItemSelectResultWindow");
    host.Frames(2);
}

// A row made of engine nodes at place `i` of the list, a holder with the row's background, `labels`
// labels of its texts, `slots` slot pictures and its button's picture and caption.
plat::scene::Node* MakePlainRow(int i, const std::string& button, int labels, int slots) {
    plat::scene::Node* row = plat::scene::Node::create();
    row->setContentSize(plat::core::Size(900, 90));
    row->setPosition(0, static_cast<float>(90 * (kRows - 1 - i)));
    if (plat::scene::Sprite* back = plat::scene::Sprite::create(button)) row->addChild(back);
    for (int k = 0; k < labels; ++k)
        if (plat::scene::Label* text = plat::scene::Label::createWithTTF(
                "Letter " + std::to_string(i) + " " + std::to_string(k), "font/font1.ttf", 14)) {
            text->setPosition(static_cast<float>(20 + 120 * k), 40);
            row->addChild(text);
        }
    for (int k = 0; k < slots; ++k)
        if (plat::scene::Sprite* slot = plat::scene::Sprite::create(button)) {
            slot->setPosition(static_cast<float>(450 + 80 * k), 10);
            row->addChild(slot);
        }
    if (plat::scene::Sprite* press = plat::scene::Sprite::create(button)) row->addChild(press);
    if (plat::scene::Label* caption = plat::scene::Label::createWithTTF("OK", "font/font1.ttf", 14))
        row->addChild(caption);
    return row;
}

// The rows' container and the button's picture, on the host's folder.
class PlainRowStage {
public:
    explicit PlainRowStage(benchmark::State& state) {
        WindowHost& host = benchwindows::Shared<WindowHost>();
        if (!host.Ready()) {
            state.SkipWithError("no host");
            return;
        }
        m_button = host.Dir().path() + "/interface/butt_alert.png";
        m_container = plat::scene::Node::create();
        m_container->retain();
    }
    ~PlainRowStage() {
        if (m_container) m_container->release();
        plat::core::PoolManager::drain();
    }
    bool Ready() const { return m_container != nullptr; }
    plat::scene::Node* Container() const { return m_container; }
    const std::string& Button() const { return m_button; }

private:
    plat::scene::Node* m_container = nullptr;
    std::string m_button;
};

// A row not built yet: a node of the row's size and tag at place `i`, and beside it the function that
// builds it from its own copy of the record.
template <class Record>
void AddPlainLaterRow(plat::scene::Node* container, int i, std::shared_ptr<Record> record,
                      std::vector<std::function<void(plat::scene::Node*)>>& later) {
    plat::scene::Node* row = plat::scene::Node::create();
    row->setContentSize(plat::core::Size(900, 90));
    row->setTag(i);
    row->setPosition(0, static_cast<float>(90 * (kRows - 1 - i)));
    later.emplace_back([record](plat::scene::Node* node) { node->setTag(static_cast<int>(record->id)); });
    container->addChild(row);
}

// The potion's kind, as an item record's reader looks it up.
std::unordered_map<int, int> PlainKinds() {
    return {{items::kPotion, CItem(items::kPotion).GetProp()->itemKind}};
}

// One pass of the bound of a list that builds its rows as they come into view: the rows and records of
// the pass before let go; the message's head read (`readHead` answers the count), then each record
// (`readRecord`) into a record of its own; the first `built` rows made in full (`labels` labels, `slots`
// slot pictures), every other given what the list keeps of a row not built yet.
template <class Record, class ReadHead, class ReadRecord>
void PlainLazyPass(const PlainRowStage& stage, const std::unordered_map<int, int>& kinds, const Bytes& bytes,
                   size_t built, int labels, int slots, ReadHead readHead, ReadRecord readRecord,
                   std::vector<std::function<void(plat::scene::Node*)>>& later) {
    plat::scene::Node* container = stage.Container();
    container->removeAllChildrenWithCleanup(true);
    later.clear();
    benchplain::Reader in(bytes.data(), bytes.size());
    const int n = readHead(in);
    for (int i = 0; i < n && in.Left() > 0; ++i) {
        auto record = std::make_shared<Record>();
        readRecord(in, kinds, *record);
        if (static_cast<size_t>(i) < built)
            container->addChild(MakePlainRow(i, stage.Button(), labels, slots));
        else
            AddPlainLaterRow(container, i, std::move(record), later);
    }
    plat::core::PoolManager::drain();
}

// A letter as the list message carries it.
struct PlainLetter {
    int64_t id = 0;
    std::string text, sender;
    int32_t cash = 0;
    int64_t gold = 0, expiry = 0;
    bool hasItem = false;
    benchplain::ItemRecord item;
};

// A letter row: its two texts and its expiry, four item slots and the take button. The mailbox builds a
// row's window only when the row comes into view (the first at once, which gives the others their
// size). So: the 250 letters read from the message's bytes (id, the two texts, cash, gold, expiry, the
// item flag and the item's record with its empty pack); as many rows as the mailbox builds made in full;
// every other letter given what the list keeps of a row not built yet.
void BM_PlainLetterRows250(benchmark::State& state) {
    PlainRowStage stage(state);
    if (!stage.Ready()) return;
    const Bytes bytes = MailList(1);
    const size_t built = LetterRowsBuilt();
    const std::unordered_map<int, int> kinds = PlainKinds();
    std::vector<std::function<void(plat::scene::Node*)>> later;
    const auto readHead = [](benchplain::Reader& in) {
        benchmark::DoNotOptimize(in.Take<uint8_t>()); // the box
        return static_cast<int>(in.Take<uint8_t>());
    };
    const auto readRecord = [](benchplain::Reader& in, const std::unordered_map<int, int>& kinds, PlainLetter& letter) {
        letter.id = in.Take<int64_t>();
        in.ReadText(letter.text);
        in.ReadText(letter.sender);
        letter.cash = in.Take<int32_t>();
        letter.gold = in.Take<int64_t>();
        letter.expiry = in.Take<int64_t>();
        letter.hasItem = in.Take<int32_t>() > 0;
        if (!letter.hasItem) return;
        benchplain::ReadItemRecord(in, kinds, letter.item);
        in.Take<uint8_t>(); // its pack's size: none
    };
    for (auto _ : state) PlainLazyPass<PlainLetter>(stage, kinds, bytes, built, 3, 4, readHead, readRecord, later);
    state.counters["rows_built"] = static_cast<double>(built);
}

// A sale as the list message carries it.
struct PlainSale {
    int64_t id = 0;
    int32_t price = 0;
    uint64_t end = 0;
    benchplain::ItemRecord item;
};

// A sale row: name, count, total and per piece with their currency marks, the time, one item slot and
// the buy button. The page builds a row's window only when the row comes into view (the first at once,
// which gives the others their size; a message with no frame drawn builds no other). So: the 250 sales
// read from the message's bytes (id, price, end, the item's record and its empty pack); as many rows
// as the page builds made in full; every other sale given what the page keeps of a row not built yet:
// a node of the row's size and tag, and beside it the function that builds it from its own copy of the
// sale.
void BM_PlainSaleRows250(benchmark::State& state) {
    PlainRowStage stage(state);
    if (!stage.Ready()) return;
    const Bytes bytes = SaleList();
    const size_t built = SaleRowsBuilt(bytes);
    const std::unordered_map<int, int> kinds = PlainKinds();
    std::vector<std::function<void(plat::scene::Node*)>> later;
    const auto readHead = [](benchplain::Reader& in) {
        const int n = in.Take<uint8_t>();
        benchmark::DoNotOptimize(in.Take<int32_t>()); // the page count
        return n;
    };
    const auto readRecord = [](benchplain::Reader& in, const std::unordered_map<int, int>& kinds, PlainSale& sale) {
        sale.id = in.Take<int64_t>();
        sale.price = in.Take<int32_t>();
        sale.end = in.Take<uint64_t>();
        benchplain::ReadItemRecord(in, kinds, sale.item);
        in.Take<uint8_t>(); // its pack's size: none
    };
    for (auto _ : state) PlainLazyPass<PlainSale>(stage, kinds, bytes, built, 5, 3, readHead, readRecord, later);
    state.counters["rows_built"] = static_cast<double>(built);
}

} // namespace

BENCHMARK(BM_MailList250)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AuctionPage250)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CashDrawResult)->Arg(0)->Arg(11)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainLetterRows250)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainSaleRows250)->Unit(benchmark::kMillisecond);
