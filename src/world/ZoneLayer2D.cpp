#include "world/ZoneLayer2D.h"

#include "app/ClientOption.h"
#include "platform/scene/grid.h"
#include "render/DistortionLayer.h"
#include "world/Zone2D.h"

bool CZoneLayer2D::init() {
    if (!plat::scene::Layer::init()) return false;
    m_pRootNode = plat::scene::Node::create();
    m_pGridNode = plat::scene::NodeGrid::create();
    m_pBkgrNode = plat::scene::Node::create();
    m_pObjNode = plat::scene::Node::create();
    m_pPhasingNode = plat::scene::Node::create();
    if (!m_pRootNode || !m_pGridNode || !m_pBkgrNode || !m_pObjNode || !m_pPhasingNode) return false;
    m_pRootNode->setName("ZoneRoot");
    m_pGridNode->setName("ZoneGrid");
    m_pBkgrNode->setName("ZoneBkgr");
    m_pObjNode->setName("ZoneObj");
    m_pPhasingNode->setName("ZonePhasing");
    addChild(m_pRootNode);
    m_pRootNode->addChild(m_pGridNode, -2);
    m_pGridNode->addChild(m_pBkgrNode);
    m_pRootNode->addChild(m_pObjNode);
    m_pRootNode->addChild(m_pPhasingNode);
    return true;
}

void CZoneLayer2D::StartDistortion(int type) {
    if (!m_pRootNode) return;
    m_pRootNode->removeChildByName(kDistortionName);
    CClientOption* options = CClientOption::GetInstance();
    if (options && options->m_nEnvEffect == 0) return;
    if (!m_pDistortionLayer) {
        m_pDistortionLayer = CDistortionLayer::create();
        if (!m_pDistortionLayer) return;
        m_pDistortionLayer->setName(kDistortionName);
        m_pDistortionLayer->retain();
    }
    m_pDistortionLayer->RenderSprite(true, type);
    m_pRootNode->addChild(m_pDistortionLayer, 2);
}

void CZoneLayer2D::CreateZoneObjects(bool fresh) {
    if (fresh) RemoveAllZoneObjects();
    // The node tree names the zone whose objects hang here (the inspector shows it).
    if (CZone2D* zone = CZone2D::GetInstance(); zone && m_pObjNode)
        m_pObjNode->setName("ZoneObj " + std::to_string(zone->GetZoneId()) + " " + zone->GetZoneName());
    CZone2D::SetFuncAddoneObject([](plat::scene::Node* node) {
        CZoneLayer2D* layer = GetInstance();
        if (layer && layer->m_pObjNode && node && !node->getParent()) layer->m_pObjNode->addChild(node);
    });
    CZone2D::SetFuncRemoveZoneObject([](plat::scene::Node* node) {
        CZoneLayer2D* layer = GetInstance();
        if (layer && layer->m_pObjNode && node && node->getParent() == layer->m_pObjNode)
            layer->m_pObjNode->removeChild(node, true);
    });
    CZone2D::SetFuncRemoveAllZoneObjects([] {
        if (CZoneLayer2D* layer = GetInstance()) layer->RemoveAllZoneObjects();
    });
}

void CZoneLayer2D::RemoveAllZoneObjects() {
    if (m_pObjNode) m_pObjNode->removeAllChildrenWithCleanup(true);
}

CZoneLayer2D::~CZoneLayer2D() {
    // The zone outlives the layer only while the root is torn down: its objects have nowhere to go.
    CZone2D::SetFuncAddoneObject(nullptr);
    CZone2D::SetFuncRemoveZoneObject(nullptr);
    CZone2D::SetFuncRemoveAllZoneObjects(nullptr);
    if (m_pDistortionLayer) m_pDistortionLayer->release();
}
