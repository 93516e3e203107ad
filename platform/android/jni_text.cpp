/*
 * Converts texts between UTF-8 and the modified form that JNI's string functions use, putting
 * U+FFFD where the input has no valid character. Outgoing text is re-encoded by toModifiedUtf8
 * before newJavaString hands it to Java. Incoming text is decoded by fromModifiedUtf8 while toUtf8
 * still holds Java's buffer. If Java fails in either direction, the exception is cleared and the
 * caller gets null or an empty string.
 */
#include "platform/android/jni_text.h"

#include "platform/android/jni_env.h"
#include "platform/text/utf8.h"

namespace plat::android {
namespace {

// Splits a 16-bit unit into 4, 6 and 6 bits. The surrogate D83D becomes ED A0 BD.
void putThreeBytes(std::string& out, unsigned unit) {
    out += static_cast<char>(0xE0 | (unit >> 12));
    out += static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (unit & 0x3F));
}

bool isContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

} // namespace

std::string toModifiedUtf8(const std::string& utf8) {
    std::string out;
    // Half as much again covers text made of four-byte characters, which grow to six bytes each;
    // the string still grows by itself if more is needed.
    out.reserve(utf8.size() + utf8.size() / 2);
    for (char32_t c : text::decodeUtf8(utf8)) {
        // Surrogates and values past U+10FFFF are no characters: the decoder lets them through.
        if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = 0xFFFD;
        if (c == 0) {
            // The two-byte form keeps zero bytes out of the result, so c_str() does not end early
            // at a U+0000.
            out += "\xC0\x80";
        } else if (c < 0x10000) {
            out += text::encodeUtf8(c);
        } else {
            // The offset above 0x10000 has 20 bits, ten for each surrogate. For U+1F600 it is
            // F600, which gives D800 + 3D = D83D and DC00 + 200 = DE00.
            unsigned v = static_cast<unsigned>(c) - 0x10000;
            putThreeBytes(out, 0xD800 + (v >> 10));
            putThreeBytes(out, 0xDC00 + (v & 0x3FF));
        }
    }
    return out;
}

std::string fromModifiedUtf8(const char* bytes, size_t length) {
    std::string out;
    if (!bytes) return out;
    out.reserve(length);
    const auto* p = reinterpret_cast<const unsigned char*>(bytes);
    unsigned pendingHigh = 0; // a high surrogate waiting for its low half
    auto flushHigh = [&] {
        if (pendingHigh) out += text::encodeUtf8(0xFFFD);
        pendingHigh = 0;
    };
    for (size_t i = 0; i < length;) {
        unsigned unit = 0;
        unsigned char b = p[i];
        if (b < 0x80) {
            unit = b;
            i += 1;
        } else if ((b >> 5) == 6 && i + 1 < length && isContinuation(p[i + 1])) {
            // C0 80 comes out as unit 0 here, which restores the U+0000 that toModifiedUtf8 wrote
            // as two bytes.
            unit = ((b & 0x1Fu) << 6) | (p[i + 1] & 0x3Fu);
            i += 2;
        } else if ((b >> 4) == 14 && i + 2 < length && isContinuation(p[i + 1]) && isContinuation(p[i + 2])) {
            unit = ((b & 0x0Fu) << 12) | ((p[i + 1] & 0x3Fu) << 6) | (p[i + 2] & 0x3Fu);
            i += 3;
        } else {
            // Four-byte forms do not occur in modified UTF-8; neither do stray continuation bytes.
            flushHigh();
            // Just one byte is skipped, so reading resumes at the next byte and a valid sequence
            // there is not lost.
            out += text::encodeUtf8(0xFFFD);
            i += 1;
            continue;
        }
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            // A second high surrogate in a row proves the first one lone: that one becomes U+FFFD
            // and the new one waits instead.
            flushHigh();
            pendingHigh = unit;
        } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
            if (pendingHigh) {
                // Reverses the split: D83D and DE00 give 10000 + F400 + 200 = 1F600 in
                // hexadecimal.
                out += text::encodeUtf8(0x10000 + ((pendingHigh - 0xD800) << 10) + (unit - 0xDC00));
                pendingHigh = 0;
            } else {
                out += text::encodeUtf8(0xFFFD);
            }
        } else {
            flushHigh();
            out += text::encodeUtf8(unit);
        }
    }
    // A high surrogate at the very end of the input has no partner left to come.
    flushHigh();
    return out;
}

std::string toUtf8(JNIEnv* env, jstring text) {
    if (!env || !text) return {};
    const char* bytes = env->GetStringUTFChars(text, nullptr);
    if (!bytes) {
        Jni::clearException(env, "reading a Java string");
        return {};
    }
    // The length counts modified UTF-8 bytes, as the decoder expects. Decoding copies the text, so
    // the buffer can be released right after.
    std::string out = fromModifiedUtf8(bytes, static_cast<size_t>(env->GetStringUTFLength(text)));
    env->ReleaseStringUTFChars(text, bytes);
    return out;
}

jstring newJavaString(JNIEnv* env, const std::string& utf8) {
    if (!env) return nullptr;
    // Modified UTF-8 has no zero bytes, so the C string carries the whole text.
    jstring text = env->NewStringUTF(toModifiedUtf8(utf8).c_str());
    if (!text) Jni::clearException(env, "making a Java string");
    return text;
}

} // namespace plat::android
