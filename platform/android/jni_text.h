#pragma once
#include <jni.h>

#include <cstddef>
#include <string>

// Texts between the game (UTF-8) and Java. JNI speaks "modified UTF-8": U+0000 is written as the two
// bytes C0 80, and a character above U+FFFF as its two UTF-16 surrogates of three bytes each (six
// bytes where UTF-8 has four). Handing one form to the other garbles emoji and other 4-byte
// characters (and a Java string with U+0000 in it), so every text crosses through these.
namespace plat::android {

// Malformed UTF-8 becomes U+FFFD, one per bad byte (as the platform's decoder reads it).
std::string toModifiedUtf8(const std::string& utf8);
// A lone surrogate or a malformed sequence becomes U+FFFD.
std::string fromModifiedUtf8(const char* bytes, size_t length);

// The Java string as UTF-8; "" for null.
std::string toUtf8(JNIEnv* env, jstring text);
// A new local reference to a Java string of the text; null (the Java exception cleared and logged)
// when Java could not make it.
jstring newJavaString(JNIEnv* env, const std::string& utf8);

} // namespace plat::android
