#pragma once
#include "core/Rtti.h"
#include "platform/core/ref.h"

// The market classes: registered by name, without data or behaviour of their own, and created by
// nothing in the client (which store the app came from is the platform's GetMarketId). Siblings, none
// derived from another.
#define TARGET_MARKET_DECLARE(cls)                                                                                     \
    class cls : public plat::core::Ref, public CRTTI {                                                                 \
        RTTI_DECLARE(cls)                                                                                              \
    public:                                                                                                            \
        static CRTTI* CreateObject();                                                                                  \
        static void ClearInstance() { m_pInstance = nullptr; }                                                         \
        static cls* m_pInstance;                                                                                       \
                                                                                                                       \
    protected:                                                                                                         \
        cls() = default;                                                                                               \
        ~cls() override = default;                                                                                     \
    };
TARGET_MARKET_DECLARE(CTargetMarket)
TARGET_MARKET_DECLARE(CTargetMarket_JAP)
TARGET_MARKET_DECLARE(CTargetMarket_USA)
#undef TARGET_MARKET_DECLARE
