#pragma once
#include "app/ContentsManager.h"

// The siege content, registered under id 12. So far it keeps the base's operations.
class CContentsSiege : public CContents {
public:
    // Created on first use and registered with the teardown registry.
    static CContentsSiege* GetInstance();
    static void DestroyInstance();

private:
    CContentsSiege() = default;

    static CContentsSiege* m_pInstance;
};
