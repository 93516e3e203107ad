#pragma once
#include <string>

#include "core/Geometry.h"
#include "world/Trigger.h"

class CAr;
class CZone2D;

// A rectangle of a zone with an id, a trigger condition and the string id of a control it links to.
//
// Archive form: u32 id, i16 left, i16 top, i16 right, i16 bottom, str target id, u16 value 1,
// u16 value 2, then the trigger's archive form (nothing).
class CAreaTrigger {
public:
    CAreaTrigger() = default;
    explicit CAreaTrigger(const CRectI& rect) : m_rect(rect) {}
    virtual ~CAreaTrigger() = default;

    void Serialize(CAr& ar);
    unsigned long GetId() const { return m_dwId; }
    void SetId(unsigned long id) { m_dwId = id; }
    CZone2D* GetField() const { return m_pZone; }
    void SetField(CZone2D* zone) { m_pZone = zone; }
    const std::string& GetStrTargetId() const { return m_strTargetId; }
    void EmptyStrTargetId() { m_strTargetId.clear(); }
    void SetStrTargetId(const std::string& id) { m_strTargetId = id; }
    const CRectI& GetRect() const { return m_rect; }
    // Empties the target id when the zone has no control under it.
    void ClearTarget();
    bool ExecuteLinkObj(int);

    int m_nValue1 = 0;
    int m_nValue2 = 0;

private:
    unsigned long m_dwId = 0;
    std::string m_strTargetId;
    CZone2D* m_pZone = nullptr;
    CRectI m_rect;
    CTrigger m_trigger;
    [[maybe_unused]] bool m_bActive = false; // nothing switches an area trigger on or off yet
};

// A rectangle of a zone with attribute bits; kind 1 blocks the ground under it when the zone is
// built, kind 2 opens it, other kinds leave the map alone.
//
// Archive form: i32 left, top, right, bottom, u32 attribute bits, u8 kind.
class CAreaAttribute {
public:
    void Serialize(CAr& ar);

    CRectI m_rect;
    unsigned m_dwAttr = 0;
    int m_nKind = 0;
};
