#include "world/MoverCommand.h"

void CMoverCommand::CmdStop(const CVector3& position, int direction) {
    ++m_nStopCount;
    m_nPrimaryAction = 0;
    m_vLastStop = position;
    m_nLastStopDirection = direction;
}
