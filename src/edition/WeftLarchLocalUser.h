#pragma once
#include <string>

// The publisher portal's account as the SDK side and the login flow need it: the portal user id, the
// name and server of the character last entered, a coupon code and the logout, auto-login and re-login
// flags. The state is static (one portal user per process); the game reaches it through the global
// object g_pWeftLarchLocalUser.
class CWeftLarchUser {
public:
    virtual ~CWeftLarchUser() = default;

    virtual void Initialize() {}
    // Forgets the login: the user id and the auto-login flag.
    virtual void Delete();
    virtual void SetLogout(bool) {}
    virtual bool IsLogout() { return false; }
    virtual void SetCoponCode(std::string&) {}
    virtual std::string GetCouponCode() { return ""; }
    virtual void SetServerId(const char*) {}
    virtual std::string GetServerId() { return ""; }

    void SetUserID(const char* id) { m_userId = id ? id : ""; }
    const std::string& GetUserID() const { return m_userId; }
    void SetReLogin(bool on) { m_isReLogin = on; }
    bool IsReLogin() { return m_isReLogin; }
    void SetCharName(std::string& name) { m_charName = name; }
    const std::string& GetCharName() const { return m_charName; }

    static std::string m_userId;
    static std::string m_charName;
    static bool m_isAutoLogin;
    // The player must log in again after a disconnect (set by the reconnect windows of the Corvatine
    // and Quintarbrook SDK logins; nothing clears it during the run).
    static bool m_isReLogin;
};

class CWeftLarchLocalUser : public CWeftLarchUser {
public:
    void Initialize() override { CWeftLarchUser::Initialize(); }
    // The base's, then the coupon code and the logout flag; the character name, the server id and the
    // re-login flag stay.
    void Delete() override;
    void SetLogout(bool on) override { m_isLogout = on; }
    bool IsLogout() override { return m_isLogout; }
    void SetCoponCode(std::string& code) override { m_couponCode = code; }
    std::string GetCouponCode() override { return m_couponCode; }
    void SetServerId(const char* id) override { m_serverid = id ? id : ""; }
    std::string GetServerId() override { return m_serverid; }

    // Offered to the SDK side; nothing in the client writes them.
    const std::string& GetProductId() const { return m_productId; }
    int GetBuyCoin() const { return m_cashBuyCoin; }
    const std::string& GetOrderId() const { return m_orderId; }

    // The server id of a character: the low 12 bits of its id, as decimal text.
    static std::string ServerIdOf(unsigned long long characterId);

    static std::string m_couponCode;
    static bool m_isLogout;
    static std::string m_serverid;
    static std::string m_productId;
    static std::string m_orderId;
    static int m_cashBuyCoin;
};

extern CWeftLarchLocalUser g_pWeftLarchLocalUser;
