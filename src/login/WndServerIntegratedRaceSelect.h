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
