#pragma once
#include <string>

// Which characters a character or guild name may hold, by language, and how long a name is. Names are
// UTF-8 byte strings walked one character at a time, each character's length taken from its lead byte
// alone (GetNumBytesForUTF8); the bytes after the lead are not checked for being continuation bytes.
//
//   type  rule                one-byte characters     three-byte characters (bytes read big-endian)
//   0     IsValidName_Kor     0-9 A-Z a-z             EAB080..ED9EA3 (Hangul syllables U+AC00..U+D7A3)
//   1     IsValidName_Eng     A-Z a-z (and ' ')       none
//   2     IsValidName_Jap     A-Z a-z                 E38181..E38296, E382A1..E383BF, E4B880..E9BEBB
//                                                     (hiragana, katakana, ideographs U+4E00..U+9FBB)
//   4     IsValidName_Twn     0-9 A-Z a-z             E4B880..E9BEBB
//
// Two-byte and four-or-more-byte characters are refused by every rule, as is a three-byte character the
// end of the name cuts short. An empty name is valid under every rule.

// Type 0, 1 (with the space flag), 2 or 4 as tabled; every other type is valid.
bool IsValidName(const std::string& name, int type, bool spaceAllowed);
bool IsValidName_Kor(const std::string& name);
bool IsValidName_Eng(const std::string& name, bool spaceAllowed);
bool IsValidName_Jap(const std::string& name);
bool IsValidName_Twn(const std::string& name);

// The number of characters; the language is not used.
int GetNameLength(const std::string& name, int language);
// The display width: 1 per one-byte character, 2 per longer one.
int GetNameLengthJap(const std::string& name);
