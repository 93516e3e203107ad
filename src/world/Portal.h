#pragma once
#include <string>

#include "world/TriggerController.h"

// A gate to another zone or place (class type 21). It carries its records and a name and otherwise
// behaves as the trigger controller it is.
//
// Records, after what the trigger controller writes:
//   client (Serialize):      bool flag | str name key | u8 byte
//   around (SerializeAround): u8 byte | bool around flag (set: touching the portal does nothing)
//   name (SerializeAroundName, loading only): str name key
// A name key is replaced by its quest-teller text; a key without a text stays as the name.
class CPortal : public CTriggerController {
public:
    static constexpr int kClassType = 21;

    CPortal();
    CPortal(const CVector3& position, int index, int frame);

    void Serialize(CAr& ar) override;
    void SerializeAround(CAr& ar) override;
    void SerializeAroundName(CAr& ar, int) override;
    bool OnUpdate(float dt) override;
    void ApplyInit() override {}

    // The title, not the name (nothing sets it).
    using CTriggerController::GetName; // the other overloads stay callable
    std::string GetName(int, bool) const { return m_strTitle; }
    const std::string& GetPortalName() const { return m_strName; }
    void RenderArrowIcon(float) {}
    // The command queue calls this when the player arrives at the portal.
    void OnArrivalPortal() {}
    int GetQuestPotal() const { return 0; }
    bool IsTouchIgnored() const { return m_bAroundFlag; }
    bool GetPortalFlag() const { return m_bPortalFlag; }
    unsigned char GetPortalByte() const { return m_byPortalByte; }

private:
    void SetNameKey(const std::string& key);

    std::string m_strName;
    std::string m_strTitle;
    bool m_bPortalFlag = true;
    unsigned char m_byPortalByte = 0;
    bool m_bAroundFlag = false;
};
