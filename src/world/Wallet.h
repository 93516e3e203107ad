#pragma once
#include <cstdint>

// The player's purses. Balances are 64-bit; the server makes every charge.
class CWallet {
public:
    static CWallet* GetInstance();
    static void DestroyInstance();
    static void ClearInstance() { m_pInstance = nullptr; }

    int64_t GetCash() const { return m_nCash; }
    void SetCash(int64_t cash) { m_nCash = cash; }
    int64_t GetGold() const { return m_nGold; }
    void SetGold(int64_t gold) { m_nGold = gold; }
    int64_t GetSoul() const { return m_nSoul; }
    void SetSoul(int64_t soul) { m_nSoul = soul; }
    int64_t GetSapphire() const { return m_nSapphire; }
    void SetSapphire(int64_t sapphire) { m_nSapphire = sapphire; }
    int64_t GetMileage() const { return m_nMileage; }
    void SetMileage(int64_t mileage) { m_nMileage = mileage; }
    // The wallet holds no pet-point or devil-point balance: these store nothing and read 0.
    void SetPetPoint(int64_t) {}
    int64_t GetPetPoint() const { return 0; }
    void SetDevilPoint(int64_t) {}
    int64_t GetDevilPoint() const { return 0; }

    static CWallet* m_pInstance;

private:
    int64_t m_nCash = 0;
    int64_t m_nGold = 0;
    int64_t m_nSoul = 0;
    int64_t m_nSapphire = 0;
    int64_t m_nMileage = 0;
};
