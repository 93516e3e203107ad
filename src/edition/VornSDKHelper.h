#pragma once
#include <string>
#include <vector>

#include "edition/PublisherServerInfo.h"

// The native half of the Vorn SDK's bridge: the SDK layer's requests become static methods of the
// publisher's Java handler, and (in the source) the SDK's process manager, user-info class and store
// billing reach the game through their entry points.
//
// Guarded calls act only on the Corvatine and Vorn editions (4, 5) with the SDK login (login type 1).
class CVornSDKHelper {
public:
    static constexpr const char* kHandlerClass = "quorinprj/sdk/JniHandler";

    static bool IsSdkEdition();

    void SendNativeCall(const char* name);                // guarded
    void SendHealthCheckServer(int serverIndex);          // guarded
    void SendLogIn(const std::string& token);             // guarded
    void SendCosumePuchase(const std::string& productId); // guarded
    void SendOpenWebview(const std::string& url);         // guarded
    void SendHelpshiftInfo(const std::string& text);      // guarded
    void SendAdjustEvent(const std::string& name);        // guarded
    void SendAdjustEventWithKeyValue(const std::string& name, const std::string& key,
                                     const std::string& value); // guarded
    void SendAdjustRevenue(const std::string& text);            // guarded
    void SendPlacement(const std::string& name);
    // "SendCleanPlacement", the three by "SendPushPlacement", "SendCompPlacement".
    void SendPlacements(const std::string& a, const std::string& b, const std::string& c);
    // The ten texts: category, event name, parameters 1 and 2, then three value names with their values.
    void SendTracking(const std::vector<std::string>& texts);
    void PushProduct(const std::string& text);
    void GetProduct();
    void CleanProduct();
    void SendCheckAllowIP();
    // "SendCleanPingData", per entry its address, its server number (decimal) and "SendPushPingData",
    // then "SendCompPingData".
    void SendPingTest(std::vector<CPingTestData> entries);
    void OpenHelpShiftFAQs() {}
    void OpenHelpShiftFAQSection(const std::string&) {}

    // Account withdrawal: the character list is asked for again from the zone and the active
    // character is deleted by name.
    void Reset();
    // Forgets the portal user and goes back to the title and a fresh login window.
    void LogoutProcess();

    // Registers the SDK's entry points with the host's Android layer (on the host).
    static void RegisterHostEntries();
};

extern CVornSDKHelper g_vornGameHelper;
