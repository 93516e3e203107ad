#pragma once
#include <map>
#include <vector>

#include "net/CharacterListInfo.h"
#include "ui/FrameLayer.h"

class CAr;
class CUser2D;

// The character select window. Stand-in: keeps the list, the slot and the previews it was given.
class CWndCharacterSelect : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndCharacterSelect)
public:
    int GetFrameId() const override { return 1024; }
    void SetCurSlot(int slot) { m_nCurSlot = slot; }
    void SetIntergrationOpenRace(int race) { m_nOpenRace = race; }
    void AddCharacterList(std::vector<CharacterListInfo> list, int openSlots);
    // One character's equipment block of the list; the block itself is read with the items.
    void SerializeInfo(int slot, CAr& ar);
    // The equipment preview of the selected character.
    void SerializeInfo(CUser2D& user);

    int m_nCurSlot = -1;
    int m_nOpenRace = -1;
    int m_nOpenSlots = 0;
    std::vector<CharacterListInfo> m_vecCharacter;
    std::vector<int> m_vecEquipmentSlot;
    int m_nPreviews = 0;
};
