#pragma once
#include <jni.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/android/jni_env.h"
#include "platform/android/jni_text.h"

// Static Java methods looked up by class, name and JNI signature, and called with native values.
//
//     StaticMethod wifi("com/x/Manager", "getWifiState", "()Z");
//     bool on = wifi.call(false);                          // false when the method is missing
//     StaticMethod paste("com/x/Manager", "SetPasteboard", "(Ljava/lang/String;)V");
//     paste.callVoid(std::string("복사"));
//
// A missing class or method clears Java's exception, says so in the log and leaves the method not
// found: every call then answers its fallback without touching Java. So does a call whose arguments
// do not match the signature (Java would read the wrong bytes) and a call that throws (the exception
// is logged and cleared). Texts go to Java as new strings that are released after the call. An
// object is used on the thread that made it.
namespace plat::android {

// What a lookup finds: the environment of the calling thread, a local reference to the class and
// the method's id.
struct JniMethod {
    JNIEnv* env = nullptr;
    jclass classRef = nullptr;
    jmethodID method = nullptr;
};

// Fills `out` on success; on failure `out` stays empty, the exception is cleared and logged.
bool findStaticMethod(JniMethod& out, const char* className, const char* name, const char* signature);
// Deletes the class reference of a found method.
void releaseMethod(JniMethod& method);

class StaticMethod {
public:
    StaticMethod(const char* className, const char* name, const char* signature);
    ~StaticMethod();
    StaticMethod(const StaticMethod&) = delete;
    StaticMethod& operator=(const StaticMethod&) = delete;

    bool found() const { return m_info.method != nullptr; }
    const JniMethod& info() const { return m_info; }

    // False when the method was not called or threw.
    template <class... A> bool callVoid(const A&... args) {
        jvalue result;
        return invokeWith('V', result, args...);
    }
    // R is bool, int, int64_t, float or double, matching the signature's Z, I, J, F or D.
    template <class R, class... A> R call(R fallback, const A&... args) {
        jvalue result;
        if (!invokeWith(returnKind<R>(), result, args...)) return fallback;
        if constexpr (std::is_same_v<R, bool>)
            return result.z == JNI_TRUE;
        else if constexpr (std::is_same_v<R, int>)
            return result.i;
        else if constexpr (std::is_same_v<R, int64_t>)
            return result.j;
        else if constexpr (std::is_same_v<R, float>)
            return result.f;
        else
            return result.d;
    }
    // For methods answering a String (or an Object that is one): nothing when the method is
    // missing or threw, or answered null or something else than a String.
    template <class... A> std::optional<std::string> callString(const A&... args) {
        jvalue result;
        if (!invokeWith('L', result, args...)) return std::nullopt;
        return takeString(result.l);
    }

private:
    // One argument on its way to Java: its kind as the signature spells it, but 'T' for a String
    // and 'L' for any other object.
    struct Arg {
        char kind;
        jvalue value;
    };

    template <class R> static constexpr char returnKind() {
        static_assert(std::is_same_v<R, bool> || std::is_same_v<R, int> || std::is_same_v<R, int64_t> ||
                          std::is_same_v<R, float> || std::is_same_v<R, double>,
                      "a Java call answers bool, int, int64_t, float or double");
        if constexpr (std::is_same_v<R, bool>)
            return 'Z';
        else if constexpr (std::is_same_v<R, int>)
            return 'I';
        else if constexpr (std::is_same_v<R, int64_t>)
            return 'J';
        else if constexpr (std::is_same_v<R, float>)
            return 'F';
        else
            return 'D';
    }

    template <class T> Arg makeArg(const T& v, std::vector<jobject>& locals) {
        using U = std::decay_t<T>;
        Arg a{};
        if constexpr (std::is_same_v<U, bool>) {
            a.kind = 'Z', a.value.z = v ? JNI_TRUE : JNI_FALSE;
            // NOLINTNEXTLINE(bugprone-sizeof-expression): the size is read for integer types alone
        } else if constexpr (std::is_integral_v<U> && sizeof(U) <= 4) {
            a.kind = 'I', a.value.i = static_cast<jint>(v);
        } else if constexpr (std::is_integral_v<U>) {
            a.kind = 'J', a.value.j = static_cast<jlong>(v);
        } else if constexpr (std::is_same_v<U, float>) {
            a.kind = 'F', a.value.f = v;
        } else if constexpr (std::is_same_v<U, double>) {
            a.kind = 'D', a.value.d = v;
        } else if constexpr (std::is_pointer_v<T> && (std::is_same_v<U, const char*> || std::is_same_v<U, char*>)) {
            // A pointer may be null (a null String); a literal or array may not.
            a.kind = 'T';
            jstring text = v && m_info.env ? newJavaString(m_info.env, v) : nullptr;
            if (text) locals.push_back(text);
            a.value.l = text;
        } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            a.kind = 'T';
            jstring text = m_info.env ? newJavaString(m_info.env, std::string(std::string_view(v))) : nullptr;
            if (text) locals.push_back(text);
            a.value.l = text;
        } else {
            static_assert(std::is_convertible_v<U, jobject>, "no Java form for this argument");
            a.kind = 'L', a.value.l = v;
        }
        return a;
    }

    template <class... A> bool invokeWith(char returnKind, jvalue& result, const A&... args) {
        if (!found()) return false;
        std::vector<jobject> locals;
        std::vector<Arg> list{makeArg(args, locals)...};
        bool called = invoke(returnKind, list, result);
        for (jobject local : locals) m_info.env->DeleteLocalRef(local);
        return called;
    }

    // Checks the arguments and the answer's kind against the signature, calls, clears what Java
    // threw. False when nothing was called or the call threw.
    bool invoke(char returnKind, const std::vector<Arg>& args, jvalue& result);
    std::optional<std::string> takeString(jobject answer);

    JniMethod m_info;
    std::string m_where; // "class.name signature", for the log
    std::vector<char> m_params;
    char m_return = 0; // 0: the signature could not be read
};

} // namespace plat::android
