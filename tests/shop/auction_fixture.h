#pragma once
// The auction's tests: a scripted game server on loopback, the auction's layouts, the item table (potions
// and gems have records without a tail) and a category table:
//   1 무기 with 12 한손검 and 13 양손검, 2 방어구, and 0 전체 (the item entries)
// The auction trades in gold unless a test says otherwise; system notices are recorded.
#include "../net/net_road_fixture.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/PropItem.h"
#include "features/PropAuction.h"
#include "shell/SystemNotice.h"
#include "shop/NetMsgAuction.h"
#include "support/AuctionLayouts.h"
#include "support/AuctionPackets.h"
#include "support/FeatureTableWriter.h"
#include "support/ItemFixtures.h"
#include "support/NoticeHook.h"
#include "ui/WndAlert.h"
#include "world/User2D.h"
#include "world/UserAddInfo.h"

namespace auctiontest {

using namespace nettest;
using umbtest::Body;
using umbtest::Bytes;
namespace items = umbtest::items;

inline std::vector<std::string> g_notices;
inline void RecordNotice(const std::string& text, plat::core::Color3B, int, plat::core::Color3B, bool, float, bool) {
    g_notices.push_back(text);
}

class AuctionTest : public NetRoadTest {
protected:
    std::vector<umbtest::UiWindow> Layouts() const override { return umbtest::AuctionLayouts(); }

    void SetUp() override {
        NetRoadTest::SetUp();
        CConfig::GetInstance()->m_nLanguage = 0; // the tables' first text column
        m_dir.write("configure/propitem.dat", items::BuildTable());
        CPropItem* table = CPropItem::GetInstance();
        table->SetFileName("configure/propitem.dat");
        ASSERT_TRUE(table->Load());
        umbtest::AuctionFile file;
        file.names = {{1, 1, "무기"}, {12, 2, "한손검"}, {13, 2, "양손검"}, {2, 1, "방어구"}, {0, 1, "전체"}};
        file.categories = {{1, 1, 12, 0, 0}, {1, 1, 13, 0, 0}, {1, 1, 0, 0, 0}, {1, 2, 0, 0, 0}};
        file.items = {{1, items::kPotion, 0}};
        m_dir.write("configure/propauction.dat", umbtest::BuildAuctionFile(file));
        CPropAuction* auction = CPropAuction::GetInstance();
        auction->SetFileName("configure/propauction.dat");
        ASSERT_TRUE(auction->Load());
        m_user.ApplyActiveObj();
        Info()->SetAuctionSellPrice(1, 100000);
        Info()->SetUseAuction(false);
        m_notices.emplace(&RecordNotice);
        g_notices.clear();
        CNetMsgAuction::GetInstance()->AddMessage();
    }
    void TearDown() override {
        m_notices.reset();
        CRootLayer::GetInstance()->DeleteFrame("CWndAuction");
        CObj2D::ClearActiveObj();
        CUserAddInfo::DestroyInstance();
        NetRoadTest::TearDown();
    }
    static CUserAddInfo* Info() { return CUserAddInfo::GetInstance(); }
    static CNetMsgAuction* Net() { return CNetMsgAuction::GetInstance(); }
    static void Deliver(unsigned code, Bytes body) {
        umbtest::BodyReader in(std::move(body));
        CNetGameBase::GetHandler(code).Call(in.ar, nullptr);
    }
    // The server's 1795 false: the next request may go.
    static void Free() { Deliver(CNetMsgAuction::kUse, Body().b(false)); }
    static std::string AlertText() {
        CWndAlert* box = CWndAlert::GetInstance();
        return box ? box->GetText() : std::string();
    }
    // The text of a message box the delivery laid out; empty when it laid none out.
    static std::string BoxOf(unsigned code, Bytes body) {
        CWndAlert* before = CWndAlert::GetInstance();
        const unsigned shown = before ? before->GetMessageCount() : 0;
        Deliver(code, std::move(body));
        CWndAlert* box = CWndAlert::GetInstance();
        return box && (box != before || box->GetMessageCount() != shown) ? box->GetText() : std::string();
    }
    // The packets the server received after the connection's own.
    std::vector<umbtest::NetPacket> AuctionPackets() {
        std::vector<umbtest::NetPacket> out;
        for (const auto& p : game.received())
            if (p.code >= CNetMsgAuction::kRegUnit && p.code <= CNetMsgAuction::kBuyBefore) out.push_back(p);
        return out;
    }

    CUser2D m_user;
    std::optional<umbtest::ScopedNoticeHook> m_notices;
};

} // namespace auctiontest
