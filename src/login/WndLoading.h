#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/Timer.h"
#include "ui/FrameLayer.h"

namespace plat::gfx {
class Texture2D;
}
class CImageDecodeThread;
class CProgressBar;
class CScrollControl;
class CEvent;

// The loading window (1306) over a zone load: a gauge with its percentage (progress bar 1555), a
// row of background pictures the player pages through, each with a game tip, and in battle-match
// zones the match's loading panel. The loading manager opens it and steps its gauge every frame; the
// join-zone answer closes it, at once or, in battle-match and one-on-one match zones, 3 s later. The
// cut-scene mode is off in every case; SetCutScene plays the opening cut scene over the window.
//
// The window opens in one frame: of the pages' pictures only the first one's (the page that shows) is
// decoded then; the others are decoded on a thread of their own and each shows from a later frame on,
// one a frame (a page whose picture is in the texture cache already shows at once). The pictures go
// from the texture cache with the window.
class CWndLoading : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndLoading)
public:
    static constexpr int kFrameId = 1306;
    static constexpr int kProgressId = 1555;
    static constexpr int kLabelId = 1371;
    static constexpr int kHiddenLabelId = 1382;

    // What the loading window asks of the world: whether a world is made that waits for its zone, and
    // whether the zone being entered is a battle-match instance (which gets the battle panel). The world
    // sets the queries; until then neither holds.
    using ZoneQuery = bool (*)();
    static void SetZoneQueries(ZoneQuery waitingForZone, ZoneQuery battleMatchZone);
    // What the cut scene asks of the world: whether the zone being loaded and the active zone are the
    // first tutorial zone, and the active zone's id (0 without one). Unset, neither holds.
    using ZoneNumber = int (*)();
    static void SetCutSceneZoneQueries(ZoneQuery loadingTutorialZone, ZoneQuery activeTutorialZone,
                                       ZoneNumber activeZoneId);
    static constexpr int kSkipZoneId = 40;
    static constexpr int kCutSceneZOrder = 30;
    // Whether a five-battle match is being entered (its versus panel goes over the pages), asked once per
    // background: the five-battle state answers and forgets it. Until set, none is.
    static void SetFiveBattleLoadingQuery(ZoneQuery takeFiveBattleLoading);

    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long flags) override;
    void OnButtonClick(plat::core::Ref* sender, int id) override;
    void OnUpdate(float dt) override;

    // One progress step: `done` of `total` loading steps. A total of 0 shows 0 %.
    void ProgressBarAni(int done, int total);
    void ResetProgress();
    // Closes the window once the closing delay (m_tmDelayEnd) has run out.
    void OnLoadingDelayEnd(float dt);
    // Keeps the window `seconds` longer, then closes it.
    void StartDelayEnd(double seconds);

    bool GetIsUseCutScene() const { return m_bUseCutScene; }
    bool GetCutsceneBegin() const { return m_bCutsceneBegin; }
    void SetCutsceneBegin(bool begun) { m_bCutsceneBegin = begun; }
    bool GetCutsceneEnd() const { return m_bCutsceneEnd; }
    // Hides the gauge and its labels and puts the cut-scene player over the window: it plays
    // "cutscenenew.txt" ("cutscenenew_vorn.txt" for publisher code 5) in the tutorial zone or while the
    // publisher's cut-scene mark is unset, with the skip button "건너뛰기" (tag 10) in zone 40 or
    // while the mark is unset; then sets the mark.
    void SetCutScene();
    // The player's end notice (control id 12): the cut scene is over and the player leaves the window;
    // in the tutorial zone a black layer covers the screen until the window closes.
    void OnEventLinstner(CEvent* event);

    void SetBackGround();
    void MakeRollingPage();
    // Once a frame while pages wait for their pictures: the first one decoded goes onto its page.
    void TakeDecodedPages(float dt);

    // The page numbers in the order shown, and the tip of each page.
    const std::vector<int>& GetPageOrder() const { return m_vecPageOrder; }
    const std::vector<std::string>& GetPageTips() const { return m_vecPageTips; }
    CScrollControl* GetPages() const { return m_pPages; }
    CProgressBar* GetProgress() const { return m_pProgress; }
    // The gauge label as the last step wrote it.
    const std::string& GetGaugeText() const { return m_strGaugeText; }
    CFrameLayer* GetBattleLoading() const { return m_pBattleLoading; }

    // "100%" at 100 or more, else two decimals, a percent sign and a blank.
    static std::string FormatPercent(float percent);

    // Where the pages' game tips come from: the zone's loading manager keeps them (the composition root
    // wires it); without a source the pages have no tips.
    using GameTipsSource = const std::vector<std::string>& (*)();
    static void SetGameTipsSource(GameTipsSource source);

    int m_nGauge = 0;
    int m_nGaugeMax = 0;
    bool m_bCutsceneBegin = false;
    bool m_bCutsceneEnd = false;
    bool m_bUseCutScene = false;
    CTimer<double> m_tmDelayEnd;

    ~CWndLoading() override;

private:
    void ScheduleGauge();
    plat::core::Vec2 PageOrigin(int page) const;
    // The page's picture from its texture, on the pages' layer.
    void AddPagePicture(int page, plat::gfx::Texture2D* texture);

    struct PendingPage {
        int page;         // its place in the row
        std::string path; // its picture
    };

    CProgressBar* m_pProgress = nullptr;
    CFrameLayer* m_pBattleLoading = nullptr;
    CScrollControl* m_pPages = nullptr;
    std::vector<int> m_vecPageOrder;
    std::vector<std::string> m_vecPageTips;
    std::string m_strGaugeText;
    bool m_bGaugeScheduled = false;
    bool m_bDelayScheduled = false;
    std::unique_ptr<CImageDecodeThread> m_pPageDecoder;
    std::vector<PendingPage> m_vecPendingPages;
    std::vector<std::string> m_vecPagePaths;
};
