#pragma once
// The Java side the game's edition objects talk to, as the tests see it: the table of every Java method
// the game may call (class, name, signature), the calls that reached Java, the answers Java gives, and
// the native entry points called as Java calls them.
#include <string>
#include <vector>

#include "edition/edition_fixture.h"
#include "ui/FrameLayer.h"

namespace androidtest {

struct JavaMethod {
    const char* className;
    const char* name;
    const char* signature;
};

// Every Java method the game calls, as the Java side spells it.
const std::vector<JavaMethod>& JavaMethods();

// The game's calls into Java (and the lookups that missed) since the last take, as the JNI bridge
// logged them, that the table does not hold; the test helpers' own calls are left out.
std::vector<std::string> CallsOutsideTheTable();

// What Java heard since the last take, one line per call ("OnHealthCheckServer 3 true").
std::vector<std::string> TakeJavaLog();
// The answer the Java method gives from now on ("<null>" for null), until the test ends.
void SetAnswer(const std::string& method, const std::string& answer);

// Calls the native entry point of the class as Java does, with the arguments as texts separated by "|";
// on the calling (main) thread, or on a Java thread of its own (waited for). False when Java could not
// call it (a missing export included).
bool CallNative(const char* className, const char* name, const std::string& args = "");
bool CallNativeOnThread(const char* className, const char* name, const std::string& args = "");
// The answer of a native getter asked on the main thread, as text ("bytes ..." for a byte array).
std::string Ask(const char* className, const char* name);

constexpr const char* kManager = "com/corvatine/umbrafel/manager/QuorinJniManager";
constexpr const char* kActivity = "com/corvatine/umbrafel/UmbrafelActivity";
constexpr const char* kBackground = "com/corvatine/umbrafel/Background";
constexpr const char* kGlimmeroxSdk = "quorinprj/glimmerox/sdk/GlimmeroxSDK";
constexpr const char* kVornProcess = "quorinprj/sdk/SDKProcessManager";
constexpr const char* kVornUserInfo = "quorinprj/sdk/UserInfo";
constexpr const char* kBilling = "com/glimmerox/manager/GlimmeroxManagerBilling";

// Opens the window of that class over a layout record made in code (no layout tables needed).
CFrameLayer* OpenWindow(const char* className, int frameId);

// The edition fixture with the Java machine running: Java's logs and answers start empty, and at the
// end every call the game made must be one of the table and the JNI checker must have seen nothing
// wrong.
class AndroidTest : public editiontest::EditionTest {
protected:
    void SetUp() override;
    void TearDown() override;
};

} // namespace androidtest
