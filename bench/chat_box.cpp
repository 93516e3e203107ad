// The HUD chat box's channel switch beside plain code doing the same: 100 stored party lines replayed
// by CUIChat::SetChatItems (each line that passes the filters copied onto the queue for the next frame)
// and the queue turned into rows (a label each with its emoji scan, the newest five kept and placed);
// beside a plain loop that copies the same lines into a vector and makes the newest five labels in their
// nodes with the same emoji scan. Only five rows can stay shown, so neither makes the rows a sixth line
// would push out at once. Goal: at most 1.3 times the plain loop.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/scene/node.h"
#include "social/ChatManager.h"
#include "social/EmojiManager.h"
#include "social/UIChat.h"
#include "support/UiBenchFolder.h"
#include "ui/FactoryControl.h"
#include "ui/Label.h"
#include "world/World.h"
#include "world/Zone2D.h"

using plat::core::Size;
using plat::core::Vec2;

namespace {

constexpr int kLines = 100;

struct ChatBoxRun {
    umbtest::UiBenchFolder folder;
    CZone2D zone;
    ChatBoxRun() {
        folder.Write("config_ui/lang.dat", umbtest::UiBenchFolder::Fonts(6));
        folder.Use();
        CWorld::GetInstance()->SetActZone(&zone);
        CChatManager* chat = CChatManager::GetInstance();
        chat->ClearAllList();
        for (int i = 0; i < kLines; ++i)
            chat->AddChat(" : party line " + std::to_string(i), 0x54B5FF, CHAT_PARTY, 0, "Ann", 0, 0, true, "", 0, 1,
                          false, false);
    }
    ~ChatBoxRun() { CWorld::GetInstance()->SetActZone(nullptr); }
};

void BM_ChatChannelSwitch100(benchmark::State& state) {
    ChatBoxRun run;
    plat::scene::Node* hud = plat::scene::Node::create();
    hud->retain();
    CUIChat* box = CUIChat::create(hud);
    box->retain();
    for (auto _ : state) {
        box->SetChatItems(CHAT_PARTY);
        box->ShowPendingLines();
        if (box->GetRows().size() != 5) {
            state.SkipWithError("the box does not show five rows");
            break;
        }
        benchmark::DoNotOptimize(box->GetRows().front());
    }
    box->release();
    hud->release();
    state.SetItemsProcessed(state.iterations() * kLines);
}

void BM_PlainChannelLabels100(benchmark::State& state) {
    ChatBoxRun run;
    plat::scene::Node* container = plat::scene::Node::create();
    container->retain();
    CChatManager* chat = CChatManager::GetInstance();
    const ChatList& lines = *chat->GetChatList(CHAT_PARTY);
    for (auto _ : state) {
        container->removeAllChildrenWithCleanup(true);
        // The switch: the lines that pass the filters, oldest first, kept for the next frame.
        std::vector<CHAT_ITEM> queued;
        queued.reserve(lines.size());
        for (auto it = lines.rbegin(); it != lines.rend(); ++it)
            if (CUIChat::IsVornLangFilter(it->nChatType, it->nLanguage) &&
                chat->IsChatCustomFilter(CHAT_PARTY, it->nChatType))
                queued.push_back(*it);
        // The next frame: the newest five become labels, newest at the bottom.
        std::vector<plat::scene::Node*> rows;
        for (auto it = queued.rbegin(); it != queued.rend() && rows.size() < 5; ++it) {
            const std::string text = it->strPrefix + it->strName + it->strText;
            CLabel* label = CFactoryControl::MakeLabel(text, Vec2(0, 0), 1, 16, Size(370, 0), 0, 2, false, false);
            plat::scene::Node* node = plat::scene::Node::create();
            if (!label || !node) {
                state.SkipWithError("no label");
                return;
            }
            node->addChild(label);
            CEmojiManager::GetInstance()->OnCheckEmojin(text, label, node, 0.5f);
            label->setColor(it->colour);
            node->setContentSize(label->getContentSize());
            container->addChild(node);
            rows.push_back(node);
        }
        float y = 0;
        for (plat::scene::Node* row : rows) {
            row->setPosition(5, y);
            y += row->getContentSize().height;
        }
        benchmark::DoNotOptimize(rows.front());
    }
    container->release();
    state.SetItemsProcessed(state.iterations() * kLines);
}

BENCHMARK(BM_ChatChannelSwitch100);
BENCHMARK(BM_PlainChannelLabels100);

} // namespace
