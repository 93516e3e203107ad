#pragma once
#include <string>
#include <vector>

// Apple's XML property lists, as texture atlases and particle files ship them:
//   <plist version="1.0"><dict><key>frames</key><dict>...</dict>...</dict></plist>
// Values: <dict> (<key> then value, repeated), <array>, <string>, <integer>, <real>, <true/>, <false/>,
// <date> and <data> (kept as their text). Parsed with TinyXML; documents nested deeper than kMaxDepth are
// refused before parsing, so hostile files cannot exhaust the stack.
namespace plat::files {

struct PlistEntry;

struct PlistValue {
    enum class Type { Null, String, Integer, Real, Bool, Date, Data, Dict, Array };

    Type type = Type::Null;
    std::string text;                // String, Integer, Real, Date, Data
    bool boolean = false;            // Bool
    std::vector<PlistEntry> entries; // Dict, in file order
    std::vector<PlistValue> items;   // Array

    bool isDict() const { return type == Type::Dict; }
    // The value of a dict's key; null when this is not a dict or has no such key.
    const PlistValue* find(const std::string& key) const;
    // Lenient readers, as the engine's are: text of scalars; numbers parsed from text; Bool true, or a
    // non-zero number, for asBool. Anything else gives the fallback.
    std::string asString(const std::string& fallback = "") const;
    int asInt(int fallback = 0) const;
    double asReal(double fallback = 0) const;
    bool asBool(bool fallback = false) const;
};

struct PlistEntry {
    std::string key;
    PlistValue value;
};

constexpr int kMaxPlistDepth = 64;

// Parses a whole document; false with a reason in `error` for malformed XML or a root that is not a plist.
bool parsePlist(const std::string& xml, PlistValue& root, std::string& error);

} // namespace plat::files
