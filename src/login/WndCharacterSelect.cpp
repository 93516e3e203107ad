#include "login/WndCharacterSelect.h"

FRAME_INSTANCE_IMPLEMENT(CWndCharacterSelect, CFrameLayer)
static const CFrameLayerFinder s_frameFinder(1024, "CWndCharacterSelect");

void CWndCharacterSelect::AddCharacterList(std::vector<CharacterListInfo> list, int openSlots) {
    m_vecCharacter = std::move(list);
    m_nOpenSlots = openSlots;
}

void CWndCharacterSelect::SerializeInfo(int slot, CAr&) {
    m_vecEquipmentSlot.push_back(slot);
}

void CWndCharacterSelect::SerializeInfo(CUser2D&) {
    ++m_nPreviews;
}
