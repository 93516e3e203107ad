#pragma once
#include <string>

#include "core/Geometry.h"

// A decoration record of a zone file (version 8 on), handed to the loading steps, which turn it into
// a scene node of its phasing layer.
//
// Record: str file name, str node name, str phasing layer name, str carried along, i16 value,
// i16 x, i16 y (height), i16 z
struct StaticNode {
    std::string m_strFileName;
    std::string m_strNodeName;
    std::string m_strLayerName;
    std::string m_strExtra;
    int m_nValue = 0;
    CVector3 m_vPos;
};
