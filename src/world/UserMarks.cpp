// The player's marks beside its name: the guild label with its mark and the title and tier marks.
#include "world/User2D.h"

void CUser2D::UpdateGuildMark() {
    ++m_nGuildMarkUpdates;
}

void CUser2D::UpdateTitle() {
    ++m_nTitleUpdates;
}
