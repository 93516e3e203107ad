// Frames of a window that shows a long list, drawn with the GL back end as the device draws every frame:
// the guild window's member page open on a host with 50 and with 500 members (each row a sub-window of
// eleven controls built from its layout), the list scrolled to its middle. One iteration is one frame of
// the host: the schedules, the scene's visit into the draw list and its replay with GL, waiting for the
// rasteriser. Counter `draws` is the draw list's commands.
// - BM_GuildListFrame/N: the frame with N members. Goals: the 500 members' frame at most 1.3 times the
//   50 members' (main-thread time), and its draw list at most 1.3 times as long (the list puts only the
//   rows its view shows into it).
// - BM_GuildListFill/N: the page's member list filled anew from the guild record of N members (sorted,
//   a row each) and the frame that shows it (the rows that come into view are built in its visit).
//   Goal: the 500 members' fill at most 1.3 times the 50's (main-thread time).
// - BM_PlainListFrame: the bound: the same picture written plainly with engine nodes: a 1280 x 720 scene
//   holding the window's and the page's colour layers, the window's captions, tabs and counts, and a
//   clipping scroll view of the list's size with only the rows that reach into it, each made of the
//   engine nodes a member row shows (two images, six labels, the menu button's image and caption),
//   visited and replayed with GL the same way. Goal: the 500 members' frame at most 2 times it.
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/ListControl.h"
#include "controls/RadioControl.h"
#include "controls/ScrollControl.h"
#include "guild/Guild.h"
#include "guild/GuildManager.h"
#include "guild/TabGuildMember.h"
#include "guild/WndGuild.h"
#include "platform/core/ref.h"
#include "platform/gl/gl_renderer.h"
#include "platform/host/host.h"
#include "platform/scene/director.h"
#include "platform/scene/label.h"
#include "platform/scene/layer.h"
#include "platform/scene/renderer.h"
#include "platform/scene/scene.h"
#include "platform/scene/scroll_view.h"
#include "platform/scene/sprite.h"
#include "support/GuildLayouts.h"
#include "support/TempDir.h"
#include "support/WindowStage.h"
#include "ui/RootLayer.h"
#include "world/User2D.h"

#include "guild_fixture.h"
#include "window_host.h"

namespace {

constexpr float kFrame = 1.0f / 30;

// The host with the guild window's member page open, rendering on.
class GuildListHost : public benchwindows::StageHost {
public:
    GuildListHost() {
        if (!Open(umbtest::GuildLayouts(), umbtest::GuildImages())) return;
        Fill(50);
        auto* window = dynamic_cast<CWndGuild*>(OPEN_UIFRAME("CWndGuild", 0, true, true));
        if (!window) return;
        window->OnButtonClickFunc(CWndGuild::kTabMember);
        if (auto* head = dynamic_cast<CRadioControl*>(window->GetNodeAt(CWndGuild::kTabCreate)))
            head->CheckBtnState(CWndGuild::kTabMember);
        m_ready = CTabGuildMember::GetInstance() != nullptr && m_host.enableRendering();
        m_stage->Settle();
        // The back end's first frames of a list (its glyphs, its uploads, the driver's buffers) are not
        // the steady frames measured: both lists are shown a while first.
        for (int members : {500, 50}) {
            Fill(members);
            for (int i = 0; i < 60; ++i) Frame();
        }
    }
    ~GuildListHost() {
        CRootLayer::GetInstance()->DeleteFrame("CWndGuild");
        m_host.frame(kFrame);
        CGuildManager::GetInstance()->Clear();
        CGuild::GetInstance()->ClearGuild();
        Close();
    }
    bool Ready() const { return m_ready; }

    // The guild anew with `members` members, the page rebuilt and its list at the top.
    bool Fill(int members) {
        benchguild::FillGuild(members);
        CTabGuildMember* page = CTabGuildMember::GetInstance();
        if (!page) return true;
        page->UpdateMember();
        // Counted on the list: the page's rows are built as they come into view.
        auto* list = dynamic_cast<CListControl*>(page->GetNodeAt(CTabGuildMember::kMemberList));
        return list && list->GetListItemCount() == members;
    }
    // The member list's view moved to the middle of its rows.
    void ScrollToMiddle() {
        CTabGuildMember* page = CTabGuildMember::GetInstance();
        auto* list = page ? dynamic_cast<CListControl*>(page->GetNodeAt(CTabGuildMember::kMemberList)) : nullptr;
        if (!list || !list->GetScroll()) return;
        list->ChangeScrollPosition(list->GetListItemCount() / 2, false, false, true, true);
    }
    void Frame() {
        m_host.frame(kFrame);
        m_host.renderer();
        glFinish();
    }
    size_t Draws() const { return plat::scene::Director::getInstance()->getRenderer()->drawList().size(); }
    plat::gl::GlRenderer* Renderer() { return m_host.renderer(); }
    std::string Image(const std::string& name) const { return m_dir.path() + "/interface/" + name; }
};

void BM_GuildListFrame(benchmark::State& state) {
    GuildListHost& guild = benchwindows::Shared<GuildListHost>();
    const int members = static_cast<int>(state.range(0));
    if (!guild.Ready() || !guild.Fill(members)) {
        state.SkipWithError("the guild window's member page was not built");
        return;
    }
    guild.ScrollToMiddle();
    for (int i = 0; i < 30; ++i) guild.Frame();
    for (auto _ : state) guild.Frame();
    state.counters["draws"] = static_cast<double>(guild.Draws());
}

void BM_GuildListFill(benchmark::State& state) {
    GuildListHost& guild = benchwindows::Shared<GuildListHost>();
    const int members = static_cast<int>(state.range(0));
    CTabGuildMember* page = CTabGuildMember::GetInstance();
    if (!guild.Ready() || !guild.Fill(members) || !page) {
        state.SkipWithError("the guild window's member page was not built");
        return;
    }
    for (int i = 0; i < 5; ++i) guild.Frame();
    for (auto _ : state) {
        page->UpdateMember();
        guild.Frame();
    }
    state.counters["draws"] = static_cast<double>(guild.Draws());
}

// The guild window's picture made of engine nodes: the window's and the page's colour layers, the
// window's captions, tabs and counts, and a clipping scroll view of the list's size holding only the rows
// that reach into it (the rows of a 70-point pitch that meet the view, and one more on either side), each
// a row of the member layout's parts.
class PlainGuildPicture {
public:
    explicit PlainGuildPicture(const GuildListHost& host) {
        m_root = plat::scene::Node::create();
        m_root->retain();
        const std::string button = host.Image("butt_alert.png"), check = host.Image("check_alert.png");
        m_root->addChild(plat::scene::LayerColor::create(plat::core::Color4B(0, 0, 0, 255), 1280, 720));
        auto* window = plat::scene::LayerColor::create(plat::core::Color4B(30, 30, 40, 255), 1240, 680);
        window->setPosition(20, 20);
        m_root->addChild(window);
        for (int i = 0; i < 2; ++i) {
            Text(window, "0", 780 + 130 * i, 646);
            Picture(window, button, 1035 + 150 * i, 638);
            Text(window, "+", 1035 + 150 * i, 644);
        }
        Text(window, "0", 1080, 646);
        Text(window, "길드", 609, 661);
        const char* tabs[] = {"정보", "길드원", "길드 랭킹", "스킬", "미션", "던전"};
        for (int i = 0; i < 6; ++i) {
            Picture(window, check, 20 + 150 * i, 596);
            Text(window, tabs[i], 20 + 150 * i, 596);
        }
        auto* page = plat::scene::LayerColor::create(plat::core::Color4B(40, 40, 50, 255), 1200, 560);
        page->setPosition(20, 20);
        window->addChild(page);
        Picture(page, check, 20, 520);
        Text(page, "길드원", 36, 520);
        Picture(page, check, 400, 520);
        Text(page, "접속중", 400, 520);
        Text(page, "(167/500)", 560, 522);
        const plat::core::Size view(1160, 460);
        auto* scroll = plat::scene::ScrollView::create(view);
        scroll->setPosition(20, 20);
        scroll->setDirection(plat::scene::ScrollView::Direction::VERTICAL);
        page->addChild(scroll);
        constexpr int kPitch = 70;
        for (int y = -kPitch; y < static_cast<int>(view.height) + kPitch; y += kPitch) {
            plat::scene::Node* row = plat::scene::Node::create();
            row->setContentSize(plat::core::Size(1140, 70));
            row->setPosition(0, static_cast<float>(y));
            Picture(row, button, 6, 6);
            Picture(row, button, 70, 20);
            const char* texts[] = {"Lv.51", "Member147", "일반 ", "669달 전", "0", "0"};
            const float lefts[] = {110, 200, 410, 540, 690, 800};
            for (int k = 0; k < 6; ++k) Text(row, texts[k], lefts[k], 26);
            Picture(row, button, 1040, 22);
            Text(row, "메뉴", 1040, 22);
            scroll->addChild(row);
        }
        plat::scene::Renderer recorder;
        Record(recorder);
        m_draws = recorder.drawList().size();
    }
    ~PlainGuildPicture() { m_root->release(); }
    void Record(plat::scene::Renderer& renderer) {
        renderer.clear();
        m_root->visit(&renderer, plat::scene::AffineTransform::identity(), 0);
        renderer.finish();
    }
    size_t Draws() const { return m_draws; }

private:
    static void Picture(plat::scene::Node* parent, const std::string& file, float x, float y) {
        if (plat::scene::Sprite* sprite = plat::scene::Sprite::create(file)) {
            sprite->setAnchorPoint(plat::core::Vec2(0, 0));
            sprite->setPosition(x, y);
            parent->addChild(sprite);
        }
    }
    static void Text(plat::scene::Node* parent, const std::string& text, float x, float y) {
        if (plat::scene::Label* label = plat::scene::Label::createWithTTF(text, "font/font1.ttf", 14)) {
            label->setAnchorPoint(plat::core::Vec2(0, 0));
            label->setPosition(x, y);
            parent->addChild(label);
        }
    }
    plat::scene::Node* m_root = nullptr;
    size_t m_draws = 0;
};

void BM_PlainListFrame(benchmark::State& state) {
    GuildListHost& guild = benchwindows::Shared<GuildListHost>();
    plat::gl::GlRenderer* gl = guild.Ready() ? guild.Renderer() : nullptr;
    if (!gl) {
        state.SkipWithError("no GL back end");
        return;
    }
    PlainGuildPicture picture(guild);
    plat::scene::Renderer recorder;
    const plat::core::Color4B clear(0, 0, 0, 255);
    const plat::core::Size world(1280, 720);
    for (int i = 0; i < 30; ++i) {
        picture.Record(recorder);
        gl->render(recorder.drawList(), clear, world);
    }
    glFinish();
    for (auto _ : state) {
        picture.Record(recorder);
        gl->render(recorder.drawList(), clear, world);
        glFinish();
    }
    state.counters["draws"] = static_cast<double>(picture.Draws());
}

} // namespace

BENCHMARK(BM_GuildListFrame)->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_GuildListFill)->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainListFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();
