#include "world/Obj2D.h"

#include "world/User2D.h"

CObj2D* CObj2D::m_pActiveObj = nullptr;

CObj2D::~CObj2D() {
    if (m_pActiveObj == this) m_pActiveObj = nullptr;
}

C96BitArray CUser2D::m_guideStart;
C96BitArray CUser2D::m_guideFinish;
std::set<uint64_t> CUser2D::m_setAttackedMeUsers;
