/*
 * Turns the text of an XML property list into a tree of PlistValue and reads typed values back out
 * of it. parsePlist checks encoding and nesting before TinyXML sees the text, then hands the top
 * element to ReadValue, which recurses through arrays and, with ReadDict, through dicts. The first
 * error stops the walk and its reason travels up in `error`. Scalars stay as text, so numbers are
 * converted only when one of the as... readers asks.
 */
#include "platform/files/plist.h"

#include <cstdlib>
#include <cstring>
#include <tinyxml.h>

#include "platform/text/utf8.h"

namespace plat::files {
namespace {

// The deepest element nesting of the text, counted by a scan that skips comments, declarations,
// processing instructions, CDATA and quoted attribute values. Stops counting past `limit`.
int NestingDepth(const std::string& xml, int limit) {
    int depth = 0, deepest = 0;
    size_t i = 0, n = xml.size();
    // Moves `i` past the next `end`. When there is none, `i` goes to the end of the text, so
    // unterminated markup ends the scan and is left for the parser to report.
    auto skipTo = [&](const char* end) {
        size_t at = xml.find(end, i);
        i = at == std::string::npos ? n : at + std::strlen(end);
    };
    while (i < n) {
        if (xml[i] != '<') {
            ++i;
            continue;
        }
        // The longer openings are tested before "<!", which they also begin with. Otherwise a ">"
        // inside a comment or CDATA would end it early, and tags written there would be counted.
        if (xml.compare(i, 4, "<!--") == 0) {
            skipTo("-->");
        } else if (xml.compare(i, 9, "<![CDATA[") == 0) {
            skipTo("]]>");
        } else if (xml.compare(i, 2, "<?") == 0) {
            skipTo("?>");
        } else if (xml.compare(i, 2, "<!") == 0) {
            skipTo(">");
        } else if (xml.compare(i, 2, "</") == 0) {
            --depth;
            skipTo(">");
        } else {
            ++i;
            char quote = 0;
            bool selfClosing = false;
            // Looks for the ">" that ends the start tag. One inside a quoted value does not count,
            // as in a="x>y".
            while (i < n) {
                char c = xml[i++];
                if (quote) {
                    if (c == quote) quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '>') {
                    // `i` is already past the ">", so the character before it is at i - 2.
                    selfClosing = i >= 2 && xml[i - 2] == '/';
                    break;
                }
            }
            // An element closed in its own tag adds no level:
            // <plist><dict><key>a</key><true/></dict></plist> gives 3, reached at <key>.
            if (!selfClosing && ++depth > deepest) deepest = depth;
            if (deepest > limit) return deepest;
        }
    }
    return deepest;
}

bool ReadValue(const TiXmlElement* element, PlistValue& out, std::string& error);

// Takes the children in pairs, a <key> and the element after it. Duplicate keys are all kept, in
// file order.
bool ReadDict(const TiXmlElement* element, PlistValue& out, std::string& error) {
    out.type = PlistValue::Type::Dict;
    for (const TiXmlElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement()) {
        if (std::strcmp(child->Value(), "key") != 0) {
            error = std::string("dict holds <") + child->Value() + "> where a <key> belongs";
            return false;
        }
        // Null for an empty <key/>, which is stored as the empty string.
        const char* key = child->GetText();
        const TiXmlElement* value = child->NextSiblingElement();
        if (!value) {
            error = std::string("key ") + (key ? key : "") + " has no value";
            return false;
        }
        PlistValue item;
        // A second <key> in the value's place is refused here, because ReadValue knows no element
        // of that name.
        if (!ReadValue(value, item, error)) return false;
        out.entries.push_back({key ? key : "", std::move(item)});
        // Steps onto the value, so that the loop's own advance lands on the next key.
        child = value;
    }
    return true;
}

bool ReadValue(const TiXmlElement* element, PlistValue& out, std::string& error) {
    const char* name = element->Value();
    const char* text = element->GetText();
    if (std::strcmp(name, "dict") == 0) return ReadDict(element, out, error);
    if (std::strcmp(name, "array") == 0) {
        out.type = PlistValue::Type::Array;
        for (const TiXmlElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement()) {
            // The item is created first and filled in place. The reference stays valid through the
            // recursion, which adds only to the item's own lists.
            out.items.emplace_back();
            if (!ReadValue(child, out.items.back(), error)) return false;
        }
        return true;
    }
    struct Scalar {
        const char* name;
        PlistValue::Type type;
    };
    static const Scalar scalars[] = {{"string", PlistValue::Type::String},
                                     {"integer", PlistValue::Type::Integer},
                                     {"real", PlistValue::Type::Real},
                                     {"date", PlistValue::Type::Date},
                                     {"data", PlistValue::Type::Data}};
    for (const Scalar& scalar : scalars) {
        if (std::strcmp(name, scalar.name) == 0) {
            out.type = scalar.type;
            // The text is not checked against the type: <integer>abc</integer> is accepted here,
            // and asInt later gives its fallback.
            out.text = text ? text : "";
            return true;
        }
    }
    if (std::strcmp(name, "true") == 0 || std::strcmp(name, "false") == 0) {
        out.type = PlistValue::Type::Bool;
        out.boolean = name[0] == 't';
        return true;
    }
    error = std::string("unknown plist element <") + name + ">";
    return false;
}

} // namespace

// Linear search, so the first of several equal keys wins. The pointer leads into `entries` and is
// good only while that list is unchanged.
const PlistValue* PlistValue::find(const std::string& key) const {
    if (type != Type::Dict) return nullptr;
    for (const auto& entry : entries)
        if (entry.key == key) return &entry.value;
    return nullptr;
}

// An empty scalar gives an empty string, not the fallback, which is kept for dicts, arrays and
// null values.
std::string PlistValue::asString(const std::string& fallback) const {
    switch (type) {
    case Type::String:
    case Type::Integer:
    case Type::Real:
    case Type::Date:
    case Type::Data: return text;
    case Type::Bool: return boolean ? "true" : "false";
    default: return fallback;
    }
}

int PlistValue::asInt(int fallback) const {
    if (type == Type::Bool) return boolean ? 1 : 0;
    if (type != Type::Integer && type != Type::Real && type != Type::String) return fallback;
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    // Gives the fallback when no number was read or it is out of range. The range is tested before
    // the cast, which is undefined for a double that does not fit, and the negated form also
    // catches NaN. "3.9" gives 3.
    if (end == text.c_str() || !(value > -2147483648.0 && value < 2147483648.0)) return fallback;
    return static_cast<int>(value);
}

double PlistValue::asReal(double fallback) const {
    if (type == Type::Bool) return boolean ? 1 : 0;
    if (type != Type::Integer && type != Type::Real && type != Type::String) return fallback;
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    return end == text.c_str() ? fallback : value;
}

bool PlistValue::asBool(bool fallback) const {
    if (type == Type::Bool) return boolean;
    // Any other string without a non-zero number gives false, not the fallback.
    if (type == Type::String) return text == "true" || text == "YES" || asInt(0) != 0;
    if (type == Type::Integer || type == Type::Real) return asReal(0) != 0;
    return fallback;
}

bool parsePlist(const std::string& xml, PlistValue& root, std::string& error) {
    // Clears what an earlier parse left. After a failure `root` may hold a partly read tree, so
    // use it only when the result is true.
    root = PlistValue();
    // Strict UTF-8: TinyXML steps over a multi-byte character by its lead byte, so a malformed sequence
    // can carry it past the end of the text.
    if (!text::isValidUtf8(xml)) {
        error = "not valid UTF-8 text";
        return false;
    }
    // Must come before Parse, since the limit is there to bound the recursion that follows.
    if (NestingDepth(xml, kMaxPlistDepth) > kMaxPlistDepth) {
        error = "nested deeper than " + std::to_string(kMaxPlistDepth) + " levels";
        return false;
    }
    TiXmlDocument document;
    document.Parse(xml.c_str(), nullptr, TIXML_ENCODING_UTF8);
    if (document.Error()) {
        error = std::string("xml: ") + document.ErrorDesc() + " at row " + std::to_string(document.ErrorRow());
        return false;
    }
    const TiXmlElement* top = document.RootElement();
    if (!top) {
        error = "no root element";
        return false;
    }
    // The <plist> wrapper is optional: a bare <dict> is read as the root too. Inside a wrapper
    // only the first child element is read.
    if (std::strcmp(top->Value(), "plist") == 0) top = top->FirstChildElement();
    if (!top) {
        error = "empty plist";
        return false;
    }
    return ReadValue(top, root, error);
}

} // namespace plat::files
