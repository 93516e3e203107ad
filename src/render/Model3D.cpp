#include "render/Model3D.h"

bool CModel3D::m_bConstructed = false;

void CModel3D::StaticConstructor() {
    m_bConstructed = true;
}

void CModel3D::DeleteLoadThread() {}

void CModel3D::StaticDestructor() {
    m_bConstructed = false;
}
