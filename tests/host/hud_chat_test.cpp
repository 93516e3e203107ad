// The HUD chat box in the field as the player uses it: the chat button brings up the input bar, a line
// typed on the world channel reaches the chatting server as typed; a whisper the game server pushes
// shows on the world channel in the whisper colour with its race and whisper tags.
#include "road_fixture.h"

#include <cstdlib>
#include <string>

#include "host/PlayScript.h"
#include "social/UIChat.h"
#include "support/RoadPackets.h"
#include "ui/EditControl.h"
#include "ui/Label.h"
#include "world/User2D.h"

namespace {

// The hex of a string as the archive writes it: one length byte, then its bytes.
std::string HexOfString(const std::string& text) {
    static const char* digits = "0123456789abcdef";
    std::string hex = {digits[text.size() >> 4], digits[text.size() & 15]};
    for (unsigned char c : text) hex += {digits[c >> 4], digits[c & 15]};
    return hex;
}

bool Logged(umbtest::LocalServers& servers, const std::string& server, const std::string& text) {
    for (const std::string& line : servers.RequestLog())
        if (line.rfind(server + " 543 ", 0) == 0 && line.find(HexOfString(text)) != std::string::npos) return true;
    return false;
}

// Taps the chat button, waits for the keyboard to come up on the input bar, types and sends.
void TypeLine(plat::host::Host& host, CUIChat* box, const std::string& text) {
    umbhost::TapNode(host, box->GetOpener()->GetEditBox());
    ASSERT_TRUE(roadtest::FramesUntil(host, [box] { return box->GetInputBar()->GetEditBox()->isEditing(); }))
        << "the keyboard comes up on the input bar";
    ASSERT_TRUE(host.typeText(text));
    host.pressReturn();
}

} // namespace

TEST(HostHudChat, TypedLinesReachTheirServersAndAWhisperShowsTagged) {
    roadtest::Road road("scripts/roads/hud.play");
    const char* keep = std::getenv("UMB_CHAT_SHOTS");
    umbtest::TempDir shots;
    const std::string folder = keep ? keep : shots.path();
    road.AfterEnd([&road, &folder](plat::host::Host& host) {
        const bool drawn = host.enableRendering();
        CUIChat* box = CUIChat::GetInstance();
        ASSERT_NE(box, nullptr) << "the HUD makes the chat box";
        box->Unfold();
        roadtest::Frames(host, 5);

        TypeLine(host, box, "hello");
        EXPECT_TRUE(roadtest::FramesUntil(host, [&] { return Logged(*road.servers, "chatting", "hello"); }))
            << "a world line goes to the chatting server as typed";
        EXPECT_FALSE(box->GetInputBar()->isVisible()) << "the bar goes once the line is sent";

        // 298: a whisper from Bo, of the player's race.
        road.servers->PushGame(
            {{298, umbtest::Body().str("Bo").i32(77).str("psst").u8(0).str("").b(true).u16(0)}});
        ASSERT_TRUE(roadtest::FramesUntil(host, [box] {
            return !box->GetRows().empty() && box->GetRows().front()->m_strName == "Bo";
        }));
        const int race = CUser2D::GetActiveUser()->GetRace();
        const std::string tag = race == 2 ? "[VP][귓속말]" : "[SL][귓속말]";
        UIChatItem* row = box->GetRows().front();
        EXPECT_EQ(row->m_strShown, tag + "Bo : psst");
        CLabel* label = nullptr;
        for (plat::scene::Node* child : row->getChildren())
            for (plat::scene::Node* inner : child->getChildren())
                if (auto* found = dynamic_cast<CLabel*>(inner)) label = found;
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getColor(), plat::core::Color3B(238, 232, 74)) << "the whisper colour";
        if (drawn) EXPECT_TRUE(host.screenshot(folder + "/hud_chat_whisper.png"));
    });
    EXPECT_TRUE(road.Walk());
}
