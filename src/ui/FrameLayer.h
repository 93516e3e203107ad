#pragma once
#include <new>
#include <string>

#include "core/Rtti.h"

// The base of every window. So far what the connections ask of one: made by class name through the
// runtime classes, opened, hidden and removed through the root layer (app/RootLayer.h), updated by its
// owner. The layout, controls and drawing come with the window system.
class CFrameLayer : public CRTTI {
    RTTI_DECLARE(CFrameLayer)
public:
    CFrameLayer() = default;
    ~CFrameLayer() override = default;
    CFrameLayer(const CFrameLayer&) = delete;
    CFrameLayer& operator=(const CFrameLayer&) = delete;

    virtual void OnUpdate(float) {}
    bool isVisible() const { return m_bVisible; }
    void setVisible(bool visible) { m_bVisible = visible; }

private:
    bool m_bVisible = true;
};

// Opens (or shows again) the window of that class name through the root layer; null when no class of
// that name is registered.
CFrameLayer* OPEN_UIFRAME(const std::string& name, int kind, bool guide, bool action);

// The single-instance pattern of a window class: the instance exists while the window is open.
//   header: class CWndX : public CFrameLayer { FRAME_INSTANCE_DECLARE(CWndX) ... };
//   source: FRAME_INSTANCE_IMPLEMENT(CWndX, CFrameLayer)
#define FRAME_INSTANCE_DECLARE(cls)                                                                          \
    RTTI_DECLARE(cls)                                                                                        \
public:                                                                                                      \
    static CRTTI* CreateObject();                                                                            \
    static void ClearInstance() {                                                                            \
        m_pInstance = nullptr;                                                                               \
    }                                                                                                        \
    static cls* GetInstance() {                                                                              \
        return m_pInstance;                                                                                  \
    }                                                                                                        \
    static cls* m_pInstance;

#define FRAME_INSTANCE_IMPLEMENT(cls, base)                                                                  \
    cls* cls::m_pInstance = nullptr;                                                                         \
    CRTTI* cls::CreateObject() {                                                                             \
        cls* object = new (std::nothrow) cls;                                                                \
        if (object) m_pInstance = object;                                                                    \
        return object;                                                                                       \
    }                                                                                                        \
    RTTI_IMPLEMENT(cls, base, &cls::CreateObject, &cls::ClearInstance)
