#pragma once
#include <vector>

#include "net/CharacterListInfo.h"
#include "ui/FrameLayer.h"

// The race choice offered when every character is inactive after a server merge. Stand-in: keeps the
// characters.
class CWndServerIntegratedRaceSelect : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndServerIntegratedRaceSelect)
public:
    int GetFrameId() const override { return 1588; }
    void SetInfo(std::vector<CharacterListInfo> list) { m_vecCharacter = std::move(list); }
    std::vector<CharacterListInfo> m_vecCharacter;
};

// The placement popup of the merged-server race choice (1592): the waiting characters of a race and
// where they go. So far how it was opened: the first placement (no way out before the characters are
// placed), the race tab it begins on, and whether its close button shows.
class CWndServerIntegratedRaceSelectPopup2 : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndServerIntegratedRaceSelectPopup2)
public:
    int GetFrameId() const override { return 1592; }
    void SetFirstSelect() { m_bFirstSelect = true; }
    bool IsFirstSelect() const { return m_bFirstSelect; }
    void SetBeginTab(int race) { m_nBeginTab = race; }
    int GetBeginTab() const { return m_nBeginTab; }
    // Shows or hides the close button.
    void VisibleCloseBtn(bool visible);

private:
    bool m_bFirstSelect = false;
    int m_nBeginTab = 0;
};
