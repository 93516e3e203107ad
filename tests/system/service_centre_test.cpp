// The service centre as a player uses it against a game server on 127.0.0.1: the form refuses an empty
// title and an untouched template and sends the inquiry (3130) with the device's strings; the list asks
// for its pages (3131), shows only the page buttons that lead somewhere, and an answered row asks for its
// texts (3132), which open in the result window.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "controls/ListControl.h"
#include "controls/PanelControl.h"
#include "core/ServerClock.h"
#include "edition/TargetPlatform.h"
#include "net/NetGameBase.h"
#include "platform/core/clock.h"
#include "platform/host/host.h"
#include "support/GameConnection.h"
#include "support/RoadPackets.h"
#include "support/ScriptedServer.h"
#include "support/TempDir.h"
#include "support/Wait.h"
#include "support/WindowProbe.h"
#include "support/WindowStage.h"
#include "system/WndServiceCenter.h"
#include "ui/ComboControl.h"
#include "ui/EditControl.h"
#include "ui/MenuEx.h"
#include "ui/RootLayer.h"
#include "ui/UIXmlManager.h"

using namespace umbtest;

namespace {

// Sets the image to empty after Control() has built the record, so the control has no picture of
// its own whatever Control() makes of an empty file name.
UiControl Plain(int16_t id, int16_t kind, int16_t left, int16_t top, int16_t width, int16_t height) {
    UiControl control = Control(id, kind, left, top, width, height, "", "");
    control.image = "";
    return control;
}

// The same control id means something different in each window: 1043 is "article" on the entry
// window, "send" on the form, "next" on the list and the answer button on a row. A tap therefore
// needs the window as well as the id, which is why Tap() takes both.
std::vector<UiWindow> Layouts() {
    UiWindow entry;
    entry.id = 1227;
    entry.width = 500;
    entry.height = 300;
    entry.controls = {Control(1043, 7, 20, 240, 140, 40, "butt_alert.png", "article"),
                      Control(1054, 7, 180, 240, 140, 40, "butt_alert.png", "write"),
                      Control(1055, 7, 340, 240, 140, 40, "butt_alert.png", "list")};
    UiWindow form;
    form.id = 1250;
    form.width = 600;
    form.height = 500;
    form.controls = {Control(1150, 14, 20, 20, 200, 40, "butt_alert.png", ""), Plain(1206, 16, 20, 80, 560, 40),
                     Plain(1207, 16, 20, 140, 560, 260), Control(1144, 8, 20, 420, 30, 30, "check_alert.png", ""),
                     Control(1043, 7, 440, 440, 140, 40, "butt_alert.png", "send")};
    UiWindow list;
    list.id = 1255;
    list.width = 600;
    list.height = 460;
    list.controls = {Plain(1423, 12, 20, 20, 560, 360), Control(1043, 7, 440, 400, 140, 40, "butt_alert.png", "next"),
                     Control(1054, 7, 20, 400, 140, 40, "butt_alert.png", "previous")};
    UiWindow row;
    row.id = 1260;
    row.width = 560;
    row.height = 60;
    row.image = "";
    // The row's button starts without a caption. The list fills it in from the inquiry's answered
    // flag, so the captions checked later come from the code and not from this layout.
    row.controls = {Plain(1371, 4, 10, 10, 160, 40), Plain(1382, 4, 180, 10, 220, 40),
                    Control(1043, 7, 420, 10, 130, 40, "butt_alert.png", "")};
    UiWindow result;
    result.id = 1264;
    result.controls = {Plain(1371, 4, 20, 20, 360, 100), Plain(1382, 4, 20, 140, 360, 100)};
    return {entry, form, list, row, result};
}

// Gives the device fixed values, so the whole body of packet 3130 can be compared byte for byte.
// The OS version is a number here but travels as the text "33".
class FixedDevice : public CTargetPlatform {
public:
    void GetDeviceName(char* buffer, size_t size) override { CopyToBuffer("Pixel Test", buffer, size); }
    void GetAppVersion(char* buffer, size_t size) override { CopyToBuffer("1.2.3", buffer, size); }
    int GetDeviceOSVersion() override { return 33; }
};

class ServiceCentreTest : public ::testing::Test {
protected:
    // The device is replaced only after the host and the stage are up, and the old one is
    // remembered for TearDown(). A failed ASSERT in here makes gtest skip the test body, while
    // TearDown() still runs.
    void SetUp() override {
        plat::core::Clock::useStepped();
        ASSERT_TRUE(m_host.launch(nullptr, {m_dir.path(), "", ""}));
        // The combo's arrow is fixed texture 7 of the initial-window table.
        UiInitFile init;
        init.textures.assign(18, "");
        init.textures[7] = "check_alert.png";
        m_stage = std::make_unique<WindowStage>(
            m_host, m_dir.path(), Layouts(),
            std::map<std::string, std::string>{{CUIXmlManager::kInitFile, BuildGuiInit(init)}});
        ASSERT_TRUE(CUIXmlManager::GetInstance()->LoadInitBinary(false));
        m_pSaved = CTargetPlatform::GetInstance();
        CTargetPlatform::SetInstance(&m_device);
        ASSERT_TRUE(ConnectGameTo(m_game));
    }
    void TearDown() override {
        // Goes through all the windows these tests can open, whichever of them the test really
        // left behind. They go before the connection is dropped and before the real device is put
        // back, because m_device dies with the fixture and must not stay installed.
        for (const char* window : {"CWndServiceCenter", "CWndServiceCenterQuestion", "CWndServiceCenterQuestionAnswer",
                                   "CWndServiceCenterQuestionResult", "CWndAlert"})
            CRootLayer::GetInstance()->DeleteFrame(window);
        CNetGameBase::GetInstance()->Disconnect(false);
        CTargetPlatform::SetInstance(m_pSaved);
    }

    // Settles before the tap so the node is laid out where the finger lands, and after it so the
    // caller sees the result. An ASSERT in a helper leaves just the helper: the test goes on, so a
    // missing node is reported here and the checks that follow may fail too.
    void Tap(CFrameLayer* window, int id) {
        ASSERT_NE(window, nullptr);
        m_stage->Settle();
        plat::scene::Node* node = window->GetNodeAt(static_cast<unsigned>(id));
        ASSERT_NE(node, nullptr) << id;
        m_stage->Tap(node);
        m_stage->Settle();
    }
    // The tap gives the edit control the focus that typeText() needs, and return ends the input.
    // The text joins whatever the control holds, so typing into 1207 changes the template already
    // there.
    void TypeInto(CFrameLayer* window, int id, const std::string& text) {
        Tap(window, id);
        ASSERT_TRUE(m_host.typeText(text));
        m_host.pressReturn();
        m_stage->Settle();
    }
    // Polls the connection (as the root layer does) until the condition holds.
    bool Until(const std::function<bool()>& done) {
        // Each round handles received packets first, then runs one frame of 1/30 second, then asks
        // done(). A condition may thus wait for an answer as well as for what the window builds
        // from it.
        return waitUntil([&] {
            CNetGameBase::GetInstance()->ReceiveMessage();
            m_host.frame(1.0f / 30);
            return done();
        });
    }
    // Returns copies in order of arrival. The server may not have read a packet yet when this is
    // called, so callers wait for a non-empty result before they use index 0.
    std::vector<NetPacket> Sent(uint16_t code) const {
        std::vector<NetPacket> packets;
        for (const NetPacket& packet : m_game.received())
            if (packet.code == code) packets.push_back(packet);
        return packets;
    }
    // The marker text keeps a missing control apart from an empty body, which would otherwise
    // compare equal to a category without a template. The form itself must be open.
    std::string Body1207() {
        auto* body = dynamic_cast<CEditControl*>(CWndServiceCenterQuestion::GetInstance()->GetControlAt(1207));
        return body ? body->GetString() : "<no body>";
    }

    TempDir m_dir;
    plat::host::Host m_host;
    std::unique_ptr<WindowStage> m_stage;
    ScriptedServer m_game;
    FixedDevice m_device;
    CTargetPlatform* m_pSaved = nullptr;
};

TEST_F(ServiceCentreTest, TheFormRefusesWhatIsMissingAndSendsTheInquiryWithTheDevice) {
    OPEN_UIFRAME("CWndServiceCenter", 0, true, true);
    Tap(CWndServiceCenter::GetInstance(), 1054);
    CWndServiceCenterQuestion* form = CWndServiceCenterQuestion::GetInstance();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->GetCategory(), 1);
    EXPECT_EQ(Body1207(), CWndServiceCenterQuestion::GetQuestionDesc(1));

    // Category 3 from the drop-down replaces the body with its template.
    auto* combo = dynamic_cast<CComboControl*>(form->GetControlAt(1150));
    ASSERT_NE(combo, nullptr);
    ASSERT_NE(combo->GetComboBtn(), nullptr);
    m_stage->Tap(combo->GetComboBtn());
    m_stage->Settle();
    ASSERT_TRUE(combo->IsVisibleComboList());
    ASSERT_NE(combo->GetComboList()->getChildByTag(3), nullptr);
    m_stage->Tap(combo->GetComboList()->getChildByTag(3));
    m_stage->Settle();
    EXPECT_EQ(form->GetCategory(), 3);
    EXPECT_EQ(Body1207(), CWndServiceCenterQuestion::GetQuestionDesc(3));

    // Both faults are present at this point, an empty title and an unchanged template, and the
    // title is the one reported. Once "Lag" is typed, the same tap gets as far as the body check.
    Tap(form, 1043);
    EXPECT_EQ(AlertText(), "제목을 입력해 주세요.");
    ASSERT_TRUE(m_stage->PressAlert(1484));
    TypeInto(form, 1206, "Lag");
    Tap(form, 1043);
    EXPECT_EQ(AlertText(), "내용을 입력해 주세요.");
    ASSERT_TRUE(m_stage->PressAlert(1484));
    EXPECT_TRUE(Sent(3130).empty());

    // Any difference from the category's template makes the body count as written. The result is
    // read back from the control instead of being put together here, so the test does not depend
    // on where the typed text lands.
    TypeInto(form, 1207, " it stutters");
    const std::string body = Body1207();
    Tap(form, 1043);
    ASSERT_TRUE(m_game.waitReceived(1));
    ASSERT_TRUE(Until([&] { return !Sent(3130).empty(); }));
    // The order on the wire is device name, OS version as text, app version, category as a 32-bit
    // number, title, body and a closing flag. The flag is false in a run that never taps check
    // 1144.
    EXPECT_EQ(Sent(3130)[0].body,
              Bytes(Body().str("Pixel Test").str("33").str("1.2.3").i32(3).str("Lag").str(body).b(false)));
    EXPECT_FALSE(Sent(3130)[0].scrambled);
    EXPECT_NE(CWndServiceCenterQuestion::GetInstance(), nullptr) << "the form stays open";
}

TEST_F(ServiceCentreTest, TheListPagesItsInquiriesAndAnAnsweredOneOpensItsTexts) {
    // With no time zone shift, the date texts below can be worked out from the seconds alone, on
    // any machine.
    SetServerTimeZoneBias(0);
    // The script has to stand before the window opens, because opening already asks for page 1.
    // The answer holds the page, the number of rows, then per row an id, a time, the title, a
    // second text and the answered flag; the closing 11 leads to a page count of 3.
    m_game.expectPacket(3131, Body().i32(1))
        .sendPacket(3131, Body()
                              .u8(1)
                              .u8(2)
                              .i32(71)
                              .i64(1489046700)
                              .str("Lag")
                              .str("")
                              .u8(1)
                              .i32(72)
                              .i64(1489046760)
                              .str("Crash")
                              .str("")
                              .u8(0)
                              .i32(11));
    OPEN_UIFRAME("CWndServiceCenterQuestionAnswer", 0, true, true);
    CWndServiceCenterQuestionAnswer* list = CWndServiceCenterQuestionAnswer::GetInstance();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(Until([&] { return list->GetEntries().size() == 2; }));
    EXPECT_EQ(list->GetPageCount(), 3);
    EXPECT_FALSE(NodeVisible(list, 1054));
    EXPECT_TRUE(NodeVisible(list, 1043));
    std::vector<CFrameLayer*> rows;
    // List items that are not panels are passed over, so the count of 2 checked next is about
    // inquiry rows.
    for (plat::scene::Node* item : list->GetList()->GetListItems())
        if (auto* panel = dynamic_cast<CPanelControl*>(item)) rows.push_back(panel->GetFrameLayer());
    ASSERT_EQ(rows.size(), 2u);
    // 1489046700 is 29100 seconds after midnight of 9 March 2017, which is 8 hours and 5 minutes.
    // Month and day carry no leading zero, the hour and minute do.
    EXPECT_EQ(LabelControlText(rows[0], 1371), "2017.3.9 08:05");
    EXPECT_EQ(LabelControlText(rows[0], 1382), "Lag");
    EXPECT_EQ(ButtonCaption(rows[0], 1043), "답변 확인");
    EXPECT_TRUE(ButtonEnabled(rows[0], 1043));
    EXPECT_EQ(ButtonCaption(rows[1], 1043), "답변 대기");
    EXPECT_FALSE(ButtonEnabled(rows[1], 1043));

    // 71 is the id of the first row from the page answer. A request for row 72 would differ from
    // this script, and the count of 3132 packets below would show it as well.
    m_game.expectPacket(3132, Body().i32(71)).sendPacket(3132, Body().str("Lag?").str("Fixed."));
    Tap(rows[1], 1043); // waiting: nothing goes out
    Tap(rows[0], 1043);
    ASSERT_TRUE(Until([] { return CWndServiceCenterQuestionResult::GetInstance() != nullptr; }));
    EXPECT_EQ(LabelControlText(CWndServiceCenterQuestionResult::GetInstance(), 1371), "Lag?");
    EXPECT_EQ(LabelControlText(CWndServiceCenterQuestionResult::GetInstance(), 1382), "Fixed.");
    EXPECT_EQ(Sent(3132).size(), 1u);

    // The next page is asked for; the page shown changes with its answer (the last page: previous only).
    CRootLayer::GetInstance()->DeleteFrame("CWndServiceCenterQuestionResult");
    // The request is for page 2 but the answer says page 3. The page shown must come from the
    // answer, so GetPage() has to reach 3 and, with 3 pages in all, "next" disappears.
    m_game.expectPacket(3131, Body().i32(2))
        .sendPacket(3131, Body().u8(3).u8(1).i32(80).i64(1489046700).str("Old").str("").u8(0).i32(11));
    Tap(list, 1043);
    ASSERT_TRUE(Until([&] { return list->GetPage() == 3; }));
    EXPECT_TRUE(NodeVisible(list, 1054));
    EXPECT_FALSE(NodeVisible(list, 1043));
    // The text after the expectation is evaluated only when it fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(m_game.errors().empty()) << m_game.errors().front();
}

TEST(ServiceCentrePages, PageCountsAndDates) {
    SetServerTimeZoneBias(0);
    EXPECT_EQ(CWndServiceCenterQuestionAnswerPanel::DateText(1489046700), "2017.3.9 08:05");
    // Category 5 has no template, and the answer is an empty text.
    EXPECT_EQ(CWndServiceCenterQuestion::GetQuestionDesc(5), "");
}

} // namespace

// The form's message boxes leave the category drop-down working: it opens after two were answered.
TEST_F(ServiceCentreTest, TheCategoryDropDownOpensAfterTheFormsMessageBoxesClosed) {
    OPEN_UIFRAME("CWndServiceCenter", 0, true, true);
    Tap(CWndServiceCenter::GetInstance(), 1054);
    CWndServiceCenterQuestion* form = CWndServiceCenterQuestion::GetInstance();
    ASSERT_NE(form, nullptr);
    Tap(form, 1043);
    EXPECT_EQ(AlertText(), "제목을 입력해 주세요.");
    ASSERT_TRUE(m_stage->PressAlert(1484));
    TypeInto(form, 1206, "Lag");
    Tap(form, 1043);
    EXPECT_EQ(AlertText(), "내용을 입력해 주세요.");
    ASSERT_TRUE(m_stage->PressAlert(1484));
    // The alert has to be fully gone before the combo is tapped, or it could still take the touch
    // meant for the drop-down.
    m_stage->Settle();
    auto* combo = dynamic_cast<CComboControl*>(form->GetControlAt(1150));
    ASSERT_TRUE(combo && combo->GetComboBtn());
    m_stage->Tap(combo->GetComboBtn());
    m_stage->Settle();
    EXPECT_TRUE(combo->IsVisibleComboList());
}
