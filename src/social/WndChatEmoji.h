#pragma once
#include <vector>

#include "ui/FrameLayer.h"

struct PropEmojiInfo;
class CScrollControl;

// The emoji picker: the still emoji of one page as buttons in a paged grid (6 rows, 10 columns a page,
// columns filled top down, left to right). A tap writes the emoji's code into the chat window's input
// line, or, while the chat window is not shown, sends it at once on the HUD chat box's channel and
// closes.
class CWndChatEmoji : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndChatEmoji)
public:
    static constexpr int kFrameId = 1693;
    static constexpr int kGridId = 1609;
    static constexpr int kCloseId = 1043;
    static constexpr int kPageTabs[5] = {1686, 1690, 1691, 1692, 1694};

    ~CWndChatEmoji() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long flags) override;
    bool OnControlEventHandler(CEvent* event) override;

    // Sorts the emoji table's records onto the pages (3 and 6 share the third tab).
    void SetEmojiData();
    void SetEmojiPanel(int page);
    void SetBeginTab();
    void SetCurrentTapLayer(int tabId);
    void OnClickEmoji(plat::core::Ref* button);

    int GetCurrentPage() const { return m_nCurrentPage; }
    int GetCurrentTab() const { return m_nCurrentTab; }
    int GetEmojiCount() const { return m_nEmojiCount; }
    CScrollControl* GetGrid() const { return m_pGrid; }

private:
    void BuildGrid(const std::vector<const PropEmojiInfo*>& list);

    std::vector<const PropEmojiInfo*> m_vecPage[6];
    int m_nCurrentTab = 0;
    CFrameLayer* m_pCurrentTabLayer = nullptr;
    CScrollControl* m_pGrid = nullptr;
    int m_nCurrentPage = 0;
    int m_nEmojiCount = 0;
};
