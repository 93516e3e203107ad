// The ID and password login window: its set-up, the free-memory warning, the server it shows, the
// stored password and its way back after the account server refuses.
#include "core/PrefixPath.h"
#include "item/ItemIconEffect.h"
#include "login/WndBlockedAccount.h"
#include "login_fixture.h"
#include "platform/scene/animation.h"
#include "platform/scene/sprite.h"
#include "support/SpriteFixtures.h"
#include "world/Zone2D.h"

using namespace logintest;

namespace {

// Two servers; the second is the one the account last played on.
umbtest::ServerListMessage LastPlayedList() {
    umbtest::ServerListMessage list = umbtest::ServerListOfLoads({20, 60});
    list.servers[1].lastConnected = true;
    list.servers[1].bracketNumber = 3;
    list.servers[1].detailText = "Aria";
    return list;
}

} // namespace

TEST_F(LoginTest, FreeMemoryBelowFourHundredMebibytesAsksToCloseOtherApps) {
    struct Case {
        int64_t bytes;
        bool warned;
    };
    const Case cases[] = {{419430400, false}, {419430399, true}, {64 << 20, true}, {int64_t{4} << 30, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        plat::android::Device::setFreeMemory(c.bytes);
        CWndLoginAccount* login = OpenLogin();
        ASSERT_NE(login, nullptr);
        auto* label = dynamic_cast<CLabel*>(login->getChildByTag(CWndLogin::kRamWarningTag));
        EXPECT_EQ(label != nullptr, c.warned);
        if (label) {
            EXPECT_EQ(label->getString(), "원활한 게임 플레이를 위하여 실행 중인 다른 앱을 종료해 주세요.");
            const plat::core::Size& size = label->getContentSize();
            const plat::core::Vec2 bottom = umbtest::WindowStage::PixelOf(label, {size.width / 2, 0});
            EXPECT_FLOAT_EQ(bottom.x, 640);
            EXPECT_FLOAT_EQ(bottom.y, 720 - 5) << "5 units above the bottom edge, all of it on the screen";
        }
        CRootLayer::GetInstance()->DeleteFrame("CWndLoginAccount");
    }
}

// The first connection logs in with the stored login and shows the server the list names: its caption,
// "text [number]" and state icon, remembered as the last server.
TEST_F(LoginTest, TheServerListShowsTheLastPlayedServer) {
    plat::store::SecureStore::getInstance()->setString("UserID", "hero");
    plat::store::SecureStore::getInstance()->setString("Password", "secret");
    account.accept()
        .sendSendKey(53, Key(1))
        .expectPacket(53, {})
        .sendPacket(21)
        .expectPacket(18999, Body().str("01.02.03.04").str("hero").str("secret").b(false))
        .sendPacket(18974, umbtest::BuildServerList(LastPlayedList()));
    CWndLoginAccount* login = OpenLogin();
    ASSERT_NE(login, nullptr);
    ASSERT_TRUE(Until([login] { return login->GetServerIndex() == 2; }));
    EXPECT_TRUE(Settle(account));
    EXPECT_EQ(Caption(login, CWndLoginAccount::IDC_SERVER), "Server 2");
    EXPECT_EQ(LabelText(login, CWndLoginAccount::IDC_SERVER_TEXT), "Aria [3]");
    plat::scene::Sprite* icon = login->GetServerStateIcon();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getParent(), login->GetNodeAt(CWndLoginAccount::IDC_SERVER));
    EXPECT_EQ(icon->getPosition().x, 15);
    EXPECT_EQ(icon->getTexture()->getDebugName(), "interface/ui_server_status_normal.png");
    plat::store::UserDefault* store = plat::store::UserDefault::getInstance();
    EXPECT_EQ(store->getIntegerForKey("LastServerIndex"), 2);
    EXPECT_EQ(store->getStringForKey("LastServerName"), "Server 2");

    // A state icon for another server leaves the shown one alone; one for the shown server replaces it.
    login->CheckServer(1, "ui_server_status_busy.png");
    EXPECT_EQ(login->GetServerStateIcon(), icon);
    login->CheckServer(2, "ui_server_status_busy.png");
    ASSERT_NE(login->GetServerStateIcon(), nullptr);
    EXPECT_EQ(login->GetServerStateIcon()->getTexture()->getDebugName(), "interface/ui_server_status_busy.png");
    EXPECT_EQ(icon->getParent(), nullptr) << "the old icon is gone";
}

// Without a usable stored password (none, or the default word) the first connection logs in with the
// default word, even when an ID is stored; the word is a deployment setting, empty by default.
TEST_F(LoginTest, WithoutAStoredPasswordTheFirstConnectionUsesTheDefaultWord) {
    plat::store::SecureStore::getInstance()->setString("UserID", "hero");
    account.accept()
        .sendSendKey(53, Key(1))
        .expectPacket(53, {})
        .sendPacket(21)
        .expectPacket(18999, Body().str("01.02.03.04").str("").str("").b(false));
    ASSERT_NE(OpenLogin(), nullptr);
    EXPECT_TRUE(Settle(account));
}

TEST_F(LoginTest, LoginWithoutAChosenServerAsksForOne) {
    ServeLogin();
    CWndLoginAccount* login = OpenLogin();
    ASSERT_NE(login, nullptr);
    ASSERT_TRUE(Settle(account));
    ASSERT_EQ(login->GetServerIndex(), -1);
    TapControl(login, CWndLoginAccount::IDC_LOGIN);
    EXPECT_EQ(AlertText(), "서버를 선택해 주세요.");
    EXPECT_TRUE(Enabled(login, CWndLoginAccount::IDC_LOGIN));
    EXPECT_FALSE(login->IsLoginRequest());
}

// A refused server, an account alert and a blocked account each end with the login's restart: the login
// and server buttons, disabled by the press, are enabled again.
TEST_F(LoginTest, RefusalAlertAndBlockedAccountBringTheLoginBack) {
    struct Case {
        const char* name;
        uint16_t code;
        Bytes body;
        const char* text;
    };
    const Case cases[] = {
        {"refused server", 18963, {}, "신규 생성이 제한된 서버입니다."},
        {"account alert", 21840, Body().i32(77), nullptr},
        {"blocked account", 18995, Body().u64(2000000000).i32(540).i64(1700000000).str("abuse"), nullptr},
    };
    // The stored login fills its fields.
    plat::store::SecureStore::getInstance()->setString("UserID", "hero");
    plat::store::SecureStore::getInstance()->setString("Password", "secret");
    uint8_t key = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServeLogin(key++);
        account.sendPacket(18974, umbtest::BuildServerList(LastPlayedList()));
        CWndLoginAccount* login = OpenLogin();
        ASSERT_NE(login, nullptr);
        ASSERT_TRUE(Until([login] { return login->GetServerIndex() == 2; }));
        ASSERT_TRUE(Settle(account));

        // The press logs in again and the list that answers sends the select request.
        ServeLogin(key++);
        account.sendPacket(18974, umbtest::BuildServerList(LastPlayedList()))
            .expectPacket(18966, Body().u16(2).str("hero"))
            .sendPacket(c.code, c.body);
        TapControl(login, CWndLoginAccount::IDC_LOGIN);
        EXPECT_FALSE(Enabled(login, CWndLoginAccount::IDC_LOGIN));
        ASSERT_TRUE(Until([] { return CWndAlert::GetInstance() != nullptr || CWndBlockedAccount::GetInstance(); }));
        ASSERT_TRUE(Settle(account));
        if (c.text) { EXPECT_EQ(AlertText(), c.text); }
        EXPECT_EQ(CWndBlockedAccount::GetInstance() != nullptr, c.code == 18995);
        EXPECT_TRUE(Enabled(login, CWndLoginAccount::IDC_LOGIN));
        EXPECT_TRUE(Enabled(login, CWndLoginAccount::IDC_SERVER));
        EXPECT_FALSE(login->IsLoginRequest());

        CRootLayer* root = CRootLayer::GetInstance();
        for (const char* name : {"CWndAlert", "CWndBlockedAccount", "CWndLoginAccount"}) root->DeleteFrame(name);
        g_NetAccount.Disconnect(false);
        ASSERT_TRUE(account.waitClientClosed());
    }
}

// Unchecking "remember password" empties the stored password at once; the check shows the choice.
TEST_F(LoginTest, UncheckingRememberPasswordEmptiesTheStoredPassword) {
    plat::store::SecureStore* secure = plat::store::SecureStore::getInstance();
    secure->setString("UserID", "hero");
    secure->setString("Password", "secret");
    ServeLogin();
    CWndLoginAccount* login = OpenLogin();
    ASSERT_NE(login, nullptr);
    ASSERT_TRUE(Settle(account));
    auto* check = dynamic_cast<CCheckControl*>(login->GetNodeAt(CWndLoginAccount::IDC_SAVE_PASSWORD));
    ASSERT_NE(check, nullptr);
    EXPECT_TRUE(check->GetCheck()) << "on until the player turns it off";

    TapControl(login, CWndLoginAccount::IDC_SAVE_PASSWORD);
    EXPECT_FALSE(check->GetCheck());
    EXPECT_EQ(secure->getString("Password", "<none>"), "");
    EXPECT_EQ(secure->getString("UserID"), "hero");
    EXPECT_FALSE(plat::store::UserDefault::getInstance()->getBoolForKey("PWCheckState", true));

    TapControl(login, CWndLoginAccount::IDC_SAVE_PASSWORD);
    EXPECT_TRUE(check->GetCheck());
    EXPECT_TRUE(plat::store::UserDefault::getInstance()->getBoolForKey("PWCheckState", false));
}

// Internal builds (publisher codes 1 and 3) show the environment mark, the version and the device
// figures; the others none of them.
TEST_F(LoginTest, InternalBuildsShowTheEnvironmentVersionAndDeviceFigures) {
    for (int code : {3, 4}) {
        SCOPED_TRACE(code);
        CConfig::GetInstance()->m_eIPTarget = static_cast<eIPTarget>(code);
        CWndLoginAccount* login = OpenLogin();
        ASSERT_NE(login, nullptr);
        const bool internal = code == 3;
        EXPECT_EQ(LabelText(login, CWndLoginAccount::IDC_ENVIRONMENT), internal ? "iNTERNAL" : "");
        EXPECT_EQ(login->GetNodeAt(CWndLoginAccount::IDC_VERSION)->isVisible(), internal);
        EXPECT_EQ(LabelText(login, CWndLoginAccount::IDC_VERSION), "01.02.03.04");
        plat::scene::Node* device = login->getChildByTag(CWndLoginAccount::kDeviceLabelTag);
        ASSERT_NE(device, nullptr);
        EXPECT_EQ(device->isVisible(), internal);
        auto* rate = dynamic_cast<CLabel*>(login->getChildByTag(CWndLoginAccount::kDeviceLabelTag + 3));
        ASSERT_NE(rate, nullptr);
        EXPECT_EQ(rate->getString(), "rate    : 1.000000");
        EXPECT_FALSE(login->GetNodeAt(CWndLoginAccount::IDC_IMAGE_FORMAT)->isVisible());
        CRootLayer::GetInstance()->DeleteFrame("CWndLoginAccount");
    }
}

// The login typed through the keyboard: an ID with a blank, a dot or a Hangul letter is refused at the
// window with its message, and the login stays to be pressed; any other ID, an empty one too, starts
// the login with the typed password (the account server judges it), and the press asks at once for the
// chosen server's channel. The account server's next connection is that login, never a refused one.
TEST_F(LoginTest, AnIdWithABlankADotOrHangulIsRefusedAndAnyOtherStartsTheLogin) {
    plat::store::UserDefault::getInstance()->setIntegerForKey("LastServerIndex", 2);
    ServeLogin();
    CWndLoginAccount* login = OpenLogin();
    ASSERT_NE(login, nullptr);
    ASSERT_TRUE(Settle(account));
    struct Case {
        const char* id;
        const char* password;
        const char* refusal; // null: the login goes out
    };
    const char* const kSymbols = "한글/특수기호는 사용할 수 없습니다.";
    const Case cases[] = {
        {"my id", "secret", kSymbols}, {"my.id", "secret", kSymbols}, {"한글", "secret", kSymbols},
        {"", "secret", nullptr},       {"hero7", "", nullptr},        {"hero7", "secret", nullptr},
    };
    uint8_t key = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " / " + c.password);
        CRootLayer::GetInstance()->DeleteFrame("CWndAlert");
        g_NetAccount.SetSelectedServer(-1, "");
        TypeInto(login, CWndLoginAccount::IDC_ACCOUNT, c.id);
        TypeInto(login, CWndLoginAccount::IDC_PASSWORD, c.password);
        if (!c.refusal)
            account.accept()
                .sendSendKey(53, Key(key++))
                .expectPacket(53, {})
                .sendPacket(21)
                .expectPacket(18999, Body().str("01.02.03.04").str(c.id).str(c.password).b(false));
        TapControl(login, CWndLoginAccount::IDC_LOGIN);
        if (c.refusal) {
            EXPECT_EQ(AlertText(), c.refusal);
            EXPECT_TRUE(Enabled(login, CWndLoginAccount::IDC_LOGIN));
            EXPECT_FALSE(login->IsLoginRequest());
            EXPECT_EQ(g_NetAccount.GetSelectedServer(), -1);
        } else {
            EXPECT_EQ(CWndAlert::GetInstance(), nullptr);
            EXPECT_FALSE(Enabled(login, CWndLoginAccount::IDC_LOGIN)) << "the login is under way";
            EXPECT_TRUE(login->IsLoginRequest());
            EXPECT_EQ(g_NetAccount.GetSelectedServer(), 2) << "the select request is asked for at the press";
            EXPECT_EQ(CConfig::GetInstance()->m_strAccount, c.id);
            EXPECT_TRUE(Settle(account));
            EXPECT_TRUE(account.errors().empty());
            // As after a failure: the next login can be pressed.
            login->ReStartLogin(nullptr);
        }
    }
}

// The hidden image format check chooses the zones' image format: "pvr" when on, "pkm" when off.
TEST_F(LoginTest, TheImageFormatCheckChoosesTheZonesImageFormat) {
    CWndLoginAccount* login = OpenLogin();
    ASSERT_NE(login, nullptr);
    auto* check = dynamic_cast<CCheckControl*>(login->GetNodeAt(CWndLoginAccount::IDC_IMAGE_FORMAT));
    ASSERT_NE(check, nullptr);
    const int before = CZone2D::m_defaultImageFormat;
    for (const bool on : {true, false}) {
        check->SetCheck(on);
        login->OnButtonClick(nullptr, CWndLoginAccount::IDC_IMAGE_FORMAT);
        EXPECT_EQ(CZone2D::m_defaultImageFormat, on ? 1 : 3) << on;
    }
    CZone2D::m_defaultImageFormat = before;
}

// Each login window that opens puts the item icons' effect holder on the root layer with its five
// effects loaded; a second opening's holder takes the place of the first one's.
TEST_F(LoginTest, TheLoginWindowPutsTheItemIconEffectsOnTheRootLayer) {
    for (const char* file : CItemIconEffect::kFiles)
        m_dir.write(PrefixPath::gui + "/" + file, umbtest::BuildSprPack(umbtest::GridSprPack(3, 1, 16)));
    uint64_t first = 0;
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        ASSERT_NE(OpenLogin(), nullptr);
        CItemIconEffect* holder = CItemIconEffect::GetInstance();
        ASSERT_NE(holder, nullptr);
        EXPECT_EQ(holder->getParent(), CRootLayer::GetInstance());
        for (int n = 0; n < CItemIconEffect::EFFECT_COUNT; ++n) {
            const CItemGuideEffect* effect = holder->GetEffect(static_cast<CItemIconEffect::EEffect>(n));
            ASSERT_NE(effect, nullptr) << n;
            ASSERT_NE(effect->GetAnimation(), nullptr) << CItemIconEffect::kFiles[n];
            EXPECT_EQ(effect->GetAnimation()->getFrames().size(), 3u);
        }
        int holders = 0;
        for (plat::scene::Node* child : CRootLayer::GetInstance()->getChildren())
            holders += dynamic_cast<CItemIconEffect*>(child) != nullptr;
        EXPECT_EQ(holders, 1) << "one holder on the root layer";
        if (opening == 0)
            first = holder->serial();
        else
            EXPECT_NE(holder->serial(), first) << "a new holder";
        CRootLayer::GetInstance()->DeleteFrame("CWndLoginAccount");
    }
}
