#pragma once
#include <cstdint>

// The player's purses. So far the cash balance (64-bit), which the publisher SDKs report; the rest
// comes with the player's own messages.
class CWallet {
public:
    static CWallet* GetInstance();
    static void DestroyInstance();
    static void ClearInstance() { m_pInstance = nullptr; }

    int64_t GetCash() const { return m_nCash; }
    void SetCash(int64_t cash) { m_nCash = cash; }

    static CWallet* m_pInstance;

private:
    int64_t m_nCash = 0;
};
