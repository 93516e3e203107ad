#pragma once
#include <cstdarg>
#include <string>

// The text of a key from the client text table, formatted with the arguments. Every text the player
// sees goes through here. The key is the source text compiled into the client, with the conversions of
// the arguments its callers pass; the table's text comes from a downloaded file, so it is formatted only
// when its conversions take no more than those of the key, each of the same kind in the same order.
// A text that does not fit (or a %n anywhere) is not used: the key is formatted instead, and a key that
// is no safe format itself is shown as it stands.
//
// A text that begins with '{' lists the display order of its arguments and is formatted by the
// client's own formatter (core/Format.h); any other by the printf rules. Either way the result holds
// at most 2,047 bytes, cut at a whole UTF-8 character.
std::string LocalText(const char* key, ...);
std::string VLocalText(const char* key, va_list args);

// How a format is read: the printf rules, or the client formatter's (a leading position list, 'l'
// changing nothing, its own conversions ~ b r R P).
enum class EFormatRules { Printf, Client };
EFormatRules FormatRulesOf(const char* format);

// The arguments a format takes, one letter each in order: i int, l long, L long long, j intmax_t,
// z size_t, t ptrdiff_t, d double, s string, p pointer. False when the format has a conversion that
// cannot be taken safely: %n, positional arguments, wide characters, long double, or one the rules do
// not know.
bool GetFormatArguments(const char* format, EFormatRules rules, std::string& arguments);
// Whether the format, read by the rules, takes a leading part of `arguments`.
bool FormatTakesArguments(const char* format, EFormatRules rules, const std::string& arguments);
