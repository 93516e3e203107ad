#pragma once
#include <string>

#include "core/Geometry.h"
#include "platform/scene/node.h"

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

// A zone's decoration on screen: a node at a world position holding one animated child built from
// its record's file: a sprite pack (".bin"), a scene-editor animation (".csb", under sprite/csb) or a
// skeleton (".json" with the atlas of the same stem, under sprite/spine, playing "play"). It takes no
// part in the game: no id, no collision. The node's position accessors mean the world position (2D:
// (x, z) with the height 0); where it is drawn follows from the zone's view in its per-frame update.
class CStaticNode : public plat::scene::Node {
public:
    enum EModelKind { MODEL_SPRPACK = 0, MODEL_STUDIO = 1, MODEL_SKELETON = 2 };

    CStaticNode() = default;
    explicit CStaticNode(const StaticNode& record);
    ~CStaticNode() override = default;

    // The node and its child for the record (autoreleased); null, with a log line, when the child
    // cannot be made.
    static CStaticNode* Create(StaticNode& record);
    // The model kind a file name asks for, and the model name (cut before its first ".bin").
    static int ModelKindOf(const std::string& fileName, std::string* modelName = nullptr);

    int GetModelKind() const { return m_nModelKind; }
    plat::scene::Node* GetChild() const { return m_pChild; }
    const std::string& GetFileName() const { return m_strFileName; }

    void SetPosition(const CVector3& position) { m_vPos = position; }
    void SetPositionXYZ(float x, float y, float z) { m_vPos = CVector3(x, y, z); }
    const CVector3& GetPosition() const { return m_vPos; }
    // The cascade-opacity switch here and on every node below, to the leaves.
    void SetCascadeOpacityEnabledUntilEndNode(bool on);

    using plat::scene::Node::getPosition;
    using plat::scene::Node::setPosition;
    void setPosition(const plat::core::Vec2& p) override { m_vPos = CVector3(p.x, 0, p.y); }
    plat::core::Vec2 getPosition() const override { return {m_vPos.x, m_vPos.z}; }
    void setPositionX(float x) override { m_vPos = CVector3(x, 0, m_vPos.z); }
    void setPositionY(float y) override { m_vPos = CVector3(m_vPos.x, 0, y); }
    float getPositionX() const override { return m_vPos.x; }
    float getPositionY() const override { return m_vPos.z; }
    void setPosition3D(const plat::scene::Vec3& p) override { m_vPos = CVector3(p.x, p.y, p.z); }
    plat::scene::Vec3 getPosition3D() const override { return {m_vPos.x, m_vPos.y, m_vPos.z}; }

    // Puts the node where the zone's view shows its world position; before any zone exists it stays.
    void update(float dt) override;

private:
    int m_nModelKind = MODEL_SPRPACK;
    plat::scene::Node* m_pChild = nullptr; // a child of the node
    std::string m_strFileName;
    CVector3 m_vPos;
};
