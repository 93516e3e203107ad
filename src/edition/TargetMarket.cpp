/*
 * Gives three sibling market classes their instance pointer, factory and RTTI entry from one
 * macro, then registers them by class name when InstallTargetMarket runs. The macro is undefined
 * afterwards, so it stays local to this list.
 */
#include "edition/TargetMarket.h"

#include <new>

// CreateObject records the new object in the class's own m_pInstance, which becomes null when the
// allocation fails. An earlier object is neither reused nor released here.
#define TARGET_MARKET_IMPLEMENT(cls)                                                                                   \
    cls* cls::m_pInstance = nullptr;                                                                                   \
    CRTTI* cls::CreateObject() {                                                                                       \
        cls* object = new (std::nothrow) cls;                                                                          \
        m_pInstance = object;                                                                                          \
        return object;                                                                                                 \
    }                                                                                                                  \
    RTTI_IMPLEMENT(cls, CRTTI, &cls::CreateObject, &cls::ClearInstance)
TARGET_MARKET_IMPLEMENT(CTargetMarket)
TARGET_MARKET_IMPLEMENT(CTargetMarket_JAP)
TARGET_MARKET_IMPLEMENT(CTargetMarket_USA)
#undef TARGET_MARKET_IMPLEMENT

// ---- Installed by the floor list.
void InstallTargetMarket() {
    INSTALL_RTTI_CLASS(CTargetMarket);
    INSTALL_RTTI_CLASS(CTargetMarket_JAP);
    INSTALL_RTTI_CLASS(CTargetMarket_USA);
}
