/*
 * Checks the conversion between UTF-8 and JNI's modified UTF-8, first on plain byte strings and
 * then through real Java strings. Malformed input has its own tables, one for each direction,
 * because the two forms reject different bytes. The last test has Java spell out the code points,
 * so a mistake that both directions share cannot cancel itself out in a round trip.
 */
#include <gtest/gtest.h>

#include "jvm.h"
#include "platform/android/jni_method.h"
#include "platform/android/jni_text.h"

using namespace plat::android;

// UTF-8 and JNI's modified UTF-8, both ways.
TEST(JniText, ModifiedUtf8BothWays) {
    struct Case {
        const char* name;
        std::string utf8;
        std::string modified;
    };
    // For the surrogate case, U+1F600 less 0x10000 is 0xF600; its upper ten bits, 0x3D, give D83D
    // and its lower ten, 0x200, give DE00, which encode as ED A0 BD and ED B8 80. The text with a
    // zero byte needs its length of 3, or it would end after "a".
    const Case cases[] = {
        {"empty", "", ""},
        {"ascii", "abc", "abc"},
        {"korean is the same three bytes", "한글", "한글"},
        {"a zero byte becomes C0 80", std::string("a\0b", 3),
         "a\xC0\x80"
         "b"},
        {"a 4-byte character becomes two 3-byte surrogates", "\xF0\x9F\x98\x80", "\xED\xA0\xBD\xED\xB8\x80"},
        {"mixed", "쿠폰 \xF0\x9F\x8E\x81!", "쿠폰 \xED\xA0\xBC\xED\xBE\x81!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(toModifiedUtf8(c.utf8), c.modified);
        EXPECT_EQ(fromModifiedUtf8(c.modified.data(), c.modified.size()), c.utf8);
    }
}

// What neither form can hold becomes U+FFFD, never a cut or a crash.
TEST(JniText, MalformedTextBecomesReplacementCharacters) {
    const std::string fffd = "\xEF\xBF\xBD";
    struct Case {
        const char* name;
        std::string in;
        std::string out;
    };
    // The number of marks matters: a cut sequence gives one for each byte, while a complete but
    // forbidden sequence gives a single one.
    const Case toJava[] = {
        {"bad byte", "a\xFF", "a" + fffd},
        {"cut sequence", "\xED\x95", fffd + fffd},
        {"an encoded surrogate is no character", "\xED\xA0\x80", fffd},
        {"past U+10FFFF", "\xF4\x90\x80\x80", fffd},
    };
    for (const auto& c : toJava) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(toModifiedUtf8(c.in), c.out);
    }
    // Of two high surrogates before a low one, only the second pairs up, so the result is one mark
    // and then U+1F600.
    const Case fromJava[] = {
        {"lone high surrogate", "\xED\xA0\xBD", fffd},
        {"lone low surrogate",
         "\xED\xB8\x80"
         "a",
         fffd + "a"},
        {"high surrogate before a letter",
         "\xED\xA0\xBD"
         "a",
         fffd + "a"},
        {"two high surrogates then a low one", "\xED\xA0\xBD\xED\xA0\xBD\xED\xB8\x80", fffd + "\xF0\x9F\x98\x80"},
        {"a 4-byte form is not modified UTF-8", "\xF0\x9F\x98\x80", fffd + fffd + fffd + fffd},
        {"cut at the end", "a\xEA\xB0", "a" + fffd + fffd},
    };
    for (const auto& c : fromJava) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fromModifiedUtf8(c.in.data(), c.in.size()), c.out);
    }
    // A null pointer gives empty text even with a length of 4; nothing may be read through it.
    EXPECT_EQ(fromModifiedUtf8(nullptr, 4), "");
}

// Java reads the characters the game meant, and the game reads back what Java holds.
TEST(JniText, JavaStringsHoldTheGamesCharacters) {
    JNIEnv* env = umbtest::jvm::env();
    ASSERT_NE(env, nullptr);
    struct Case {
        std::string text;
        std::string codePoints;
    };
    const Case cases[] = {
        {"한글", "U+D55C U+AE00"},
        {"\xF0\x9F\x98\x80\xF0\x9F\x9A\x80", "U+1F600 U+1F680"},
        {std::string("a\0b", 3), "U+0061 U+0000 U+0062"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.codePoints);
        jstring java = newJavaString(env, c.text);
        ASSERT_NE(java, nullptr);
        EXPECT_EQ(toUtf8(env, java), c.text);
        StaticMethod codePoints("umbrafel/test/CallLog", "codePoints", "(Ljava/lang/String;)Ljava/lang/String;");
        EXPECT_EQ(codePoints.callString(static_cast<jobject>(java)), c.codePoints);
        // The test body does not return to Java between rounds, so each reference is released by
        // hand.
        env->DeleteLocalRef(java);
    }
    EXPECT_EQ(toUtf8(env, nullptr), "");
    EXPECT_EQ(umbtest::jvm::takeOutput(), "") << "the JNI checker saw nothing wrong";
}
