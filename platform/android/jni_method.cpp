/*
 * Looks up static Java methods and calls them once the native arguments agree with the signature.
 * The constructor finds the method and reduces its signature to one kind letter per parameter and
 * one for the answer. invoke compares those letters with the caller's, gathers the values into an
 * array and picks the JNI call form by the answer's letter. The environment and the class
 * reference kept from the lookup belong to the constructing thread, so calls and destruction must
 * happen there too.
 */
#include "platform/android/jni_method.h"

#include "platform/core/log.h"

namespace plat::android {
namespace {

// Reads one type of a JNI signature at `i`: its kind ('T' for java/lang/String, 'L' for any other
// object or an array, else the letter) or 0 when it is malformed.
char readType(const std::string& sig, size_t& i) {
    if (i >= sig.size()) return 0;
    char c = sig[i];
    switch (c) {
    case 'Z':
    case 'B':
    case 'C':
    case 'S':
    case 'I':
    case 'J':
    case 'F':
    case 'D':
    case 'V': ++i; return c;
    case 'L': {
        size_t end = sig.find(';', i);
        // An object type needs a closing semicolon and at least one character of class name, so
        // "L;" is refused.
        if (end == std::string::npos || end == i + 1) return 0;
        bool text = sig.compare(i, end + 1 - i, "Ljava/lang/String;") == 0;
        i = end + 1;
        return text ? 'T' : 'L';
    }
    // An array is an object to JNI whatever it holds. For "[[I" both brackets are skipped, the
    // recursion consumes the I, and the answer is 'L' with i just past the element. An array of
    // void is malformed.
    case '[': {
        while (i < sig.size() && sig[i] == '[') ++i;
        char element = readType(sig, i);
        return element == 0 || element == 'V' ? 0 : 'L';
    }
    default: return 0;
    }
}

// Splits a whole signature: "(ILjava/lang/String;[B)Z" gives params I, T, L and ret Z. Kinds are
// appended as they are read, so params may be partly filled when the answer is false.
bool parseSignature(const std::string& sig, std::vector<char>& params, char& ret) {
    if (sig.empty() || sig[0] != '(') return false;
    size_t i = 1;
    while (i < sig.size() && sig[i] != ')') {
        char kind = readType(sig, i);
        if (kind == 0 || kind == 'V') return false;
        params.push_back(kind);
    }
    if (i >= sig.size()) return false;
    ++i;
    ret = readType(sig, i);
    // The answer type must end the text: "()VV" leaves i at 3 with a size of 4 and is refused.
    return ret != 0 && i == sig.size();
}

// Whether an argument of kind `given` may stand where the signature wants `wanted`.
bool fits(char wanted, char given) {
    if (wanted == 'T') return given == 'T' || given == 'L';
    if (wanted == 'L') return given == 'L' || given == 'T';
    return wanted == given;
}

void miss(const std::string& where, const std::string& why) {
    core::Log::write(core::kWarn, "plat", "jni: " + why + ": " + where);
    Jni::record("missing " + where);
}

} // namespace

bool findStaticMethod(JniMethod& out, const char* className, const char* name, const char* signature) {
    // Emptied before any check, so each early return leaves the caller with a method that counts
    // as not found.
    out = JniMethod();
    if (!className || !name || !signature) return false;
    std::string where = std::string(className) + "." + name + " " + signature;
    JNIEnv* env = Jni::getEnv();
    if (!env) {
        miss(where, "no Java machine for");
        return false;
    }
    jclass cls = env->FindClass(toModifiedUtf8(className).c_str());
    if (!cls) {
        Jni::clearException(env, "looking up the class of " + where);
        miss(where, "no class for");
        return false;
    }
    jmethodID method = env->GetStaticMethodID(cls, toModifiedUtf8(name).c_str(), toModifiedUtf8(signature).c_str());
    if (!method) {
        Jni::clearException(env, "looking up " + where);
        // The class reference passes to out only on success; on this path it has to be released
        // here.
        env->DeleteLocalRef(cls);
        miss(where, "no static method");
        return false;
    }
    out.env = env;
    out.classRef = cls;
    out.method = method;
    return true;
}

void releaseMethod(JniMethod& method) {
    if (method.env && method.classRef) method.env->DeleteLocalRef(method.classRef);
    // Clearing the fields makes a second release do nothing.
    method = JniMethod();
}

StaticMethod::StaticMethod(const char* className, const char* name, const char* signature) {
    if (!findStaticMethod(m_info, className, name, signature)) return;
    m_where = std::string(className) + "." + name + " " + signature;
    if (!parseSignature(signature, m_params, m_return)) {
        // Java found it, so this cannot happen; calling with a misread signature would be worse.
        core::Log::write(core::kError, "plat", "jni: cannot read the signature of " + m_where);
        // Zero equals none of the answer kinds the call templates pass, so invoke refuses each
        // call even though found() is true.
        m_return = 0;
    }
}

StaticMethod::~StaticMethod() {
    releaseMethod(m_info);
}

bool StaticMethod::invoke(char returnKind, const std::vector<Arg>& args, jvalue& result) {
    result = jvalue();
    // A caller asking for 'L' accepts a declared String as well as any other object type;
    // takeString later checks what the object really is. The other kinds must match exactly.
    bool answers = returnKind == 'L' ? (m_return == 'T' || m_return == 'L') : m_return == returnKind;
    bool argsFit = args.size() == m_params.size();
    // Equal sizes are established first, which keeps m_params[i] in range; the loop stops at the
    // first argument that does not fit.
    for (size_t i = 0; argsFit && i < args.size(); ++i) argsFit = fits(m_params[i], args[i].kind);
    if (!answers || !argsFit) {
        std::string line = "jni: not called, the call does not match the signature: " + m_where;
        core::Log::write(core::kError, "plat", line);
        Jni::record("refused " + m_where);
        return false;
    }
    std::vector<jvalue> values;
    values.reserve(args.size());
    for (const Arg& a : args) values.push_back(a.value);
    JNIEnv* env = m_info.env;
    jclass cls = m_info.classRef;
    jmethodID id = m_info.method;
    const jvalue* v = values.data();
    Jni::record("call " + m_where);
    // Byte, char and short answers have no call form, so the check above never lets them through.
    switch (m_return) {
    case 'V': env->CallStaticVoidMethodA(cls, id, v); break;
    case 'Z': result.z = env->CallStaticBooleanMethodA(cls, id, v); break;
    case 'I': result.i = env->CallStaticIntMethodA(cls, id, v); break;
    case 'J': result.j = env->CallStaticLongMethodA(cls, id, v); break;
    case 'F': result.f = env->CallStaticFloatMethodA(cls, id, v); break;
    case 'D': result.d = env->CallStaticDoubleMethodA(cls, id, v); break;
    // With the kinds the templates pass, just 'T' and 'L' arrive here, and both answer a local
    // reference.
    default: result.l = env->CallStaticObjectMethodA(cls, id, v); break;
    }
    if (Jni::clearException(env, "calling " + m_where)) {
        if ((m_return == 'T' || m_return == 'L') && result.l) env->DeleteLocalRef(result.l);
        result = jvalue();
        return false;
    }
    return true;
}

// Takes over the local reference in answer and deletes it whether or not it proves to be a String,
// so the caller must not use it afterwards.
std::optional<std::string> StaticMethod::takeString(jobject answer) {
    if (!answer) return std::nullopt;
    JNIEnv* env = m_info.env;
    std::optional<std::string> text;
    jclass stringClass = env->FindClass("java/lang/String");
    if (stringClass && env->IsInstanceOf(answer, stringClass)) {
        text = toUtf8(env, static_cast<jstring>(answer));
    } else {
        Jni::clearException(env, "reading the answer of " + m_where);
        core::Log::write(core::kWarn, "plat", "jni: the answer is not a String: " + m_where);
    }
    if (stringClass) env->DeleteLocalRef(stringClass);
    env->DeleteLocalRef(answer);
    return text;
}

} // namespace plat::android
