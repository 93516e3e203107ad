#pragma once
#include <jni.h>

#include <string>

// The one Java machine of this test program: OpenJDK's, made on first use with the test classes on
// its class path, -Xcheck:jni on, and its output kept (not printed) so that tests can read the
// checker's warnings. The bridge is handed the machine as Java's JNI_OnLoad would.
namespace umbtest::jvm {

// The main thread's environment; the test fails (and null comes back) when no machine could be made.
JNIEnv* env();
// What the machine printed since the last call.
std::string takeOutput();
// Java's call log (umbrafel.test.CallLog), emptied.
std::string takeJavaLog();
// Calls a static Java test helper that takes no arguments and answers nothing.
void callJava(const char* className, const char* name);

} // namespace umbtest::jvm
