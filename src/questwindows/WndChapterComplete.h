#pragma once
#include <vector>

#include "data/QuestId.h"
#include "ui/FrameLayer.h"

// The congratulation when a main-quest chapter is done: a title and a centred row of the rewards'
// icons (gold, cash, experience, then the items). The boss raid's rewards use it without a title.
class CWndChapterComplete : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndChapterComplete)
public:
    static constexpr int kTitle = 1371;
    static constexpr int kScroll = 1609;
    static constexpr int kClose = 1043;

    ~CWndChapterComplete() override;
    int GetFrameId() const override { return 1335; }
    bool OnControlEventHandler(CEvent* event) override;

    // The second number is the callers' and not shown. The two lists are read pairwise, as far as the
    // shorter one goes.
    void OnItemResult(int chapter, int second, int exp, int gold, int cash, std::vector<int> itemIds,
                      std::vector<int> itemCounts);

    QuestId m_QuestId;
    // The icons shown, in order.
    const std::vector<plat::scene::Node*>& GetIcons() const { return m_vecIcons; }

private:
    std::vector<plat::scene::Node*> m_vecIcons; // children of the scroll control's layer
};
