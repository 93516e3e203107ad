// The quest toast's queue on a running root scene: a flood of toasts keeps the newest waiting ones
// behind the one on screen, says so once, and the last one raised still shows soon.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "controls/LabelControl.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/host/host.h"
#include "questwindows/WndNoticeQuestSystem.h"
#include "support/HudPeriphery.h"
#include "support/TempDir.h"
#include "support/WindowStage.h"
#include "ui/Label.h"
#include "ui/RootLayer.h"

using namespace umbtest;

namespace {

const plat::core::Color3B kGold(215, 200, 120), kBlack(0, 0, 0);

class QuestToastTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::core::Clock::useStepped();
        ASSERT_TRUE(m_host.launch(nullptr, {m_dir.path(), "", ""}));
        m_stage = std::make_unique<WindowStage>(m_host, m_dir.path(), std::vector<UiWindow>{QuestNoticeLayout()});
    }
    void TearDown() override { CRootLayer::GetInstance()->DeleteFrame("CWndNoticeQuestSystem"); }

    static std::string Shown() {
        CWndNoticeQuestSystem* window = CWndNoticeQuestSystem::GetInstance();
        auto* label =
            window ? dynamic_cast<CLabelControl*>(window->GetControlAt(CWndNoticeQuestSystem::kTextLabel)) : nullptr;
        return label ? label->GetLabel()->getString() : "";
    }

    TempDir m_dir;
    plat::host::Host m_host;
    std::unique_ptr<WindowStage> m_stage;
};

} // namespace

TEST_F(QuestToastTest, AFloodKeepsTheNewestWaitingToastsAndSaysSoOnce) {
    CWndNoticeQuestSystem::OpenWindow("on screen", kGold, 6, kBlack, false, 1.0f);
    CWndNoticeQuestSystem* toast = CWndNoticeQuestSystem::GetInstance();
    ASSERT_NE(toast, nullptr);
    const size_t logged = plat::core::Log::written();
    for (int i = 0; i < 3000; ++i) toast->AddText("flood " + std::to_string(i), kGold, kBlack, 1.0f);
    toast->AddText("the newest", kGold, kBlack, 1.0f);
    // The one on screen, then the newest that fit behind it.
    std::vector<std::string> expected = {"on screen"};
    for (size_t i = 3000 - CWndNoticeQuestSystem::kMaxWaiting + 1; i < 3000; ++i)
        expected.push_back("flood " + std::to_string(i));
    expected.push_back("the newest");
    std::vector<std::string> queued;
    for (const NoticeSystemElem& notice : toast->GetNotices()) queued.push_back(notice.strText);
    EXPECT_EQ(queued, expected);
    const auto said = plat::core::Log::entriesSince(logged);
    EXPECT_EQ(std::count_if(said.begin(), said.end(),
                            [](const plat::core::LogEntry& entry) { return entry.text.rfind("quest toast:", 0) == 0; }),
              1);
    // Each toast on screen runs its second: the newest is up within the kept ones' time.
    m_host.frames(static_cast<int>(20 * CWndNoticeQuestSystem::kMaxWaiting) + 2, 0.05f);
    EXPECT_EQ(Shown(), "the newest");
}
