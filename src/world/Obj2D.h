#pragma once
#include <string>

// Class types of world objects (GetClassType).
enum EObjClassType {
    OBJTYPE_OBJ = 0,
    OBJTYPE_CTRL = 1,
    OBJTYPE_MOVER = 5,
    OBJTYPE_USER = 6,
};

class CZone2D;

// The base of every world object: its server id, its class type, the zone it lives in, and which object
// is the player's own character (the active object). So far what the client options and the chatting
// connection ask of it.
class CObj2D {
public:
    explicit CObj2D(int classType = OBJTYPE_OBJ) : m_nClassType(classType) {}
    virtual ~CObj2D();
    CObj2D(const CObj2D&) = delete;
    CObj2D& operator=(const CObj2D&) = delete;

    unsigned GetId() const { return m_dwId; }
    void SetId(unsigned id) { m_dwId = id; }
    int GetClassType() const { return m_nClassType; }
    // The object's height in world units (effects sit at a share of it).
    int GetHeight() const { return m_nHeight; }
    void SetHeight(int height) { m_nHeight = height; }
    virtual bool IsPlayer() const { return false; }

    // The zone the object lives in, or null.
    CZone2D* GetZone() const { return m_pZone; }
    void SetZone(CZone2D* zone) { m_pZone = zone; }
    // Shows a speech balloon over the object; until the balloons are drawn the last text is kept.
    virtual void SpeechBallon(const char* text) { m_strSpeech = text ? text : ""; }
    const std::string& GetSpeech() const { return m_strSpeech; }

    bool IsActiveObj() const { return m_pActiveObj == this; }
    void ApplyActiveObj() { m_pActiveObj = this; }
    static void ClearActiveObj() { m_pActiveObj = nullptr; }
    static CObj2D* GetActiveObj() { return m_pActiveObj; }

    // The player's own character; cleared when that object goes away.
    static CObj2D* m_pActiveObj;

protected:
    unsigned m_dwId = 0;
    int m_nClassType;
    int m_nHeight = 0;
    CZone2D* m_pZone = nullptr;
    std::string m_strSpeech;
};
