/*
 * Sets up a game connection with a recording SDK and the images, class scripts and skeletons the
 * character windows load, then gives tests the steps a player takes. SetUp writes these files
 * before it connects, and the window opens only when Show sends a character list, so a test calls
 * Show before it taps. Show waits until the new window stands and returns it. A test that checks
 * traffic takes Received() as a mark, acts, and passes the mark to Sent or ReceivedSince to see
 * what came after it.
 */
#pragma once
// The game connection's road with the character windows' layouts: a scripted game server sends the
// character list, the tests tap the windows as a player does and read the node tree and what the
// server received.
#include <memory>
#include <string>
#include <vector>

#include "controls/LabelControl.h"
#include "data/PropText.h"
#include "edition/TargetSDK.h"
#include "edition/WeftLarchLocalUser.h"
#include "guild/GuildManager.h"
#include "login/WndBlockedAccount.h"
#include "login/WndCharacterCreation.h"
#include "login/WndCharacterDeletePopup.h"
#include "login/WndCharacterNameChange.h"
#include "login/WndCharacterSelect.h"
#include "login/WndServerIntegratedRaceSelect.h"
#include "net/net_road_fixture.h"
#include "platform/gfx/texture_cache.h"
#include "platform/input/edit_box.h"
#include "platform/scene/menu_item.h"
#include "platform/spine/skeleton_animation.h"
#include "platform/store/user_default.h"
#include "shell/SoundPlayer.h"
#include "support/ImageFixtures.h"
#include "support/LoginLayouts.h"
#include "support/RecordingSdk.h"
#include "support/SkeletonFixtures.h"
#include "support/TableWriter.h"
#include "support/WindowProbe.h"
#include "ui/ButtonControl.h"
#include "ui/EditControl.h"
#include "ui/Label.h"
#include "ui/WndAlert.h"
#include "world/User2D.h"

namespace chartest {

using namespace nettest;

using RecordingSDK = umbtest::RecordingSdk;

// The preview skeletons of classes 1 and 6 at promotion steps 1 and 2 ("s_1_0", "s_1_1", "v_6_0").
constexpr const char* kSkeletons[] = {"s_1_0", "s_1_1", "v_6_0"};

// Slot numbers come in two kinds here: CharRecord::slot is the server's number, while TapSlot and
// the window count positions in the shown list. The two differ as soon as the server's numbers
// have gaps or start above 0.
class CharacterSelectTest : public NetRoadTest {
protected:
    std::vector<umbtest::UiWindow> Layouts() const override { return umbtest::CharacterSelectLayouts(); }

    void SetUp() override {
        NetRoadTest::SetUp();
        // Rows 400 x 100, portraits, and the class script table with the preview patterns.
        const std::string row = umbtest::encodePng(std::vector<uint8_t>(400 * 100 * 4, 200), 400, 100, true);
        // Two races by two kinds make four files, for example
        // "interface/char_select/slayer_non_select_image.png".
        for (const char* race : {"slayer", "vampire"})
            for (const char* kind : {"non_select", "select"})
                m_dir.write(std::string("interface/char_select/") + race + "_" + kind + "_image.png", row);
        ASSERT_TRUE(umbtest::LoadClassRaces(m_dir));
        umbtest::ScriptTextFile script;
        // Class 1 fills "s_1_%d" with the promotion step less one, so step 2 gives "s_1_1". Class
        // 2 has an empty pattern on purpose, for the case of a character without a preview.
        script.classes = {{1, "s_1_%d", "", "어썰트"}, {6, "v_6_%d", "", "블러드워커"}, {2, "", "", "체이서"}};
        m_dir.write("configure/propscripttext.dat", umbtest::BuildScriptTextFile(script));
        CPropScriptText::GetInstance()->SetFileName("configure/propscripttext.dat");
        ASSERT_TRUE(static_cast<CPropBase*>(CPropScriptText::GetInstance())->Load());
        const std::vector<umbtest::SkeletonAnimationSpec> animations = {
            {"action", 1}, {"idle", 1}, {"bg_effect_start", 1}, {"bg_effect_looping", 1}};
        // Each skeleton gets the same four animations; the preview test expects "action" on track
        // 0 right after the window opens.
        for (const char* stem : kSkeletons)
            umbtest::writeSkeleton(m_dir, std::string("interface/spine/character/") + stem, animations);
        m_dir.write("interface/spine/character/s_1_02.png", row); // a second page of one skeleton

        m_recorder = std::make_unique<umbtest::ScopedRecordingSdk>();
        m_pSDK = m_recorder->get();
        ConnectGame();
    }

    void TearDown() override {
        // Teardown runs in the reverse order of SetUp. The borrowed pointer is cleared along with
        // its owner so that it never points at a destroyed recorder.
        m_recorder.reset();
        m_pSDK = nullptr;
        NetRoadTest::TearDown();
    }

    // Fills only the fields the tests need; the rest keep the defaults of CharRecord, and a test
    // changes them afterwards. The id follows the slot, so slot 3 gets 0x1003 and different slots
    // get different ids.
    static CharRecord Character(int slot, int cls, const std::string& name, unsigned lastPlay) {
        CharRecord record;
        record.slot = slot;
        record.cls = cls;
        record.name = name;
        record.lastPlay = lastPlay;
        record.id = 0x1000u + static_cast<unsigned>(slot);
        return record;
    }

    // Sends the list and waits until the window shows it.
    CWndCharacterSelect* Show(const std::vector<CharRecord>& records, int openSlots, int openRace = 0,
                              std::vector<int> equipment = {}) {
        // An empty argument means one equipment record for each character. A test that wants
        // duplicates or gaps passes its own list, such as {0, 0, 3}.
        if (equipment.empty())
            for (const CharRecord& record : records) equipment.push_back(record.slot);
        const size_t before = Received();
        // The window the list opens may take the freed address of the one before: told apart by serial.
        const uint64_t old = umbtest::SerialOf(CWndCharacterSelect::GetInstance());
        game.sendPacket(4096, CharList(records, openSlots, openRace, equipment));
        // All three conditions are needed: when a test sends a second list, the former window
        // already exists with a filled group, and only the serial shows that it has been replaced.
        EXPECT_TRUE(Until([old] {
            CWndCharacterSelect* select = CWndCharacterSelect::GetInstance();
            return select && select->serial() != old && !select->GetCharListGroup().empty();
        }));
        EXPECT_TRUE(Settle(game));
        for (const umbtest::NetPacket& packet : ReceivedSince(before))
            EXPECT_EQ(packet.code, kPing) << "applying the list sends nothing (the connection may ping)";
        stage->Settle();
        // The checks above do not stop the function, so after a failed wait this can be null;
        // callers assert on it before they go on.
        return CWndCharacterSelect::GetInstance();
    }

    // Pings can arrive at any moment, so they must be left out before a list of codes is compared
    // exactly.
    static constexpr uint16_t kPing = 33;

    // The codes the server received since `from`, without the connection's pings.
    std::vector<uint16_t> Sent(size_t from) const {
        std::vector<uint16_t> codes;
        for (const umbtest::NetPacket& packet : ReceivedSince(from))
            if (packet.code != kPing) codes.push_back(packet.code);
        return codes;
    }

    size_t Received() const { return game.received().size(); }
    std::vector<umbtest::NetPacket> ReceivedSince(size_t from) const {
        std::vector<umbtest::NetPacket> all = game.received();
        // The mark is capped at the current count, so a mark beyond the end gives an empty result
        // instead of an iterator outside the vector.
        return std::vector<umbtest::NetPacket>(all.begin() + static_cast<long>(std::min(from, all.size())), all.end());
    }

    // Takes the window's position, not the server's slot number, and needs a shown list. A failed
    // ASSERT leaves only this helper; the calling test goes on.
    void TapSlot(int slot) {
        CWndCharacterSelect* select = CWndCharacterSelect::GetInstance();
        ASSERT_NE(select->GetSlotItem(slot), nullptr);
        stage->Settle();
        stage->Tap(select->GetSlotItem(slot));
        stage->Settle();
    }
    void TapControl(CFrameLayer* window, int id) {
        ASSERT_NE(window, nullptr);
        plat::scene::Node* node = window->GetControlAt(static_cast<unsigned>(id));
        ASSERT_NE(node, nullptr) << "no control " << id;
        stage->Settle();
        stage->Tap(node);
        stage->Settle();
    }
    // Empties the input box, taps it to bring the keyboard up and types the text.
    void Type(CFrameLayer* window, const std::string& text, int id = 1206) {
        // The cast gives null both for a missing node and for one that is no edit control, and the
        // assert catches either.
        auto* field = dynamic_cast<CEditControl*>(window->GetNodeAt(static_cast<unsigned>(id)));
        ASSERT_NE(field, nullptr);
        field->SetString("");
        // A box that still has the keyboard from an earlier call is not tapped again, so a test
        // can type a wrong word and then the right one.
        if (!field->GetEditBox()->isEditing()) {
            stage->Settle();
            stage->Tap(field->GetEditBox());
            stage->Settle();
        }
        ASSERT_TRUE(host.typeText(text));
    }
    static std::string AlertText() { return umbtest::AlertText(); }
    static std::string Caption(CFrameLayer* window, int id) { return umbtest::ButtonCaption(window, id); }
    static bool Visible(CFrameLayer* window, int id) { return umbtest::NodeVisible(window, id); }
    static bool Enabled(CFrameLayer* window, int id) { return umbtest::ButtonEnabled(window, id); }

    std::unique_ptr<umbtest::ScopedRecordingSdk> m_recorder;
    // Borrowed from m_recorder, valid from SetUp to TearDown.
    RecordingSDK* m_pSDK = nullptr;
};

} // namespace chartest
