#include "world/Obj2D.h"

CObj2D* CObj2D::m_pActiveObj = nullptr;

CObj2D::~CObj2D() {
    if (m_pActiveObj == this) m_pActiveObj = nullptr;
}
