#pragma once
// Names and chat texts in the scripts the name and chat rules tell apart, as UTF-8. The comments give
// the characters' byte lengths: Hangul syllables, kana, kanji and full-width forms are three bytes,
// accented Latin letters two, emoji four.
namespace umbtest::names {

// Hangul syllables (U+AC00..U+D7A3).
inline constexpr const char* kHangul1 = "가";
inline constexpr const char* kHangul3 = "홍길동";
inline constexpr const char* kHangul8 = "가나다라마바사아";
inline constexpr const char* kHangul9 = "가나다라마바사아자";
inline constexpr const char* kHangulAndDigits = "용사123";
inline constexpr const char* kHangulThenLatin = "홍길동ab"; // 5 characters, display width 8
// A compatibility jamo (U+3131), outside the syllable block.
inline constexpr const char* kHangulJamo = "ㄱ나다";

// Kana and kanji.
inline constexpr const char* kHiragana = "さくら";
inline constexpr const char* kKatakana = "サクラ";
inline constexpr const char* kKanaKanjiMix = "さくらサクラ桜";
inline constexpr const char* kProlongedSound = "ルーク"; // U+30FC
inline constexpr const char* kMiddleDot = "ア・イ";      // U+30FB
inline constexpr const char* kHalfWidthKatakana = "ｱｲｳ"; // U+FF71.., three bytes each

// Full-width forms (U+FF00..U+FFEF).
inline constexpr const char* kFullWidth1 = "Ａ";
inline constexpr const char* kFullWidth6 = "ＡＢＣＤＥＦ";
inline constexpr const char* kFullWidth7 = "ＡＢＣＤＥＦＧ";
inline constexpr const char* kFullWidthDigit = "１２";

// Other scripts.
inline constexpr const char* kAccented = "José"; // é is two bytes
inline constexpr const char* kEmoji = "hi😀";     // a four-byte character

} // namespace umbtest::names
