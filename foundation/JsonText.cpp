/*
 * Parses and writes JSON text and reads values out of a parsed document whatever its shape. The
 * JsonText accessors test a value's type before they use it, since the library's own lookups and
 * conversions can raise on a wrong one. Those that return references fall back to shared
 * constants, so calls can be chained through missing levels. Integers are read in two ways:
 * intFromJsonObj() also takes booleans and null, the truncating functions only numbers.
 */
#include "foundation/JsonText.h"

#include <cmath>
#include <cstring>
#include <limits>

QString asQString(const Json::Value& value) {
    const std::string text = value.asString();
    // A JSON string may hold a NUL, so the search for one is bounded by the size: "a", NUL, "b"
    // gives "a".
    const auto length = static_cast<int>(strnlen(text.data(), text.size()));
    return QString::fromUtf8(text.data(), length);
}

bool parseJsonText(const char* begin, const char* end, Json::Value& root) {
    root = Json::Value();
    Json::Reader reader;
    bool ok = false;
    try {
        // The last argument keeps comments with their values, so styledJsonText() can write them
        // out again.
        ok = reader.parse(begin, end, root, true);
    } catch (...) {
        ok = false;
    }
    // A failed parse may have filled part of root, so it is cleared again.
    if (!ok)
        root = Json::Value();
    return ok;
}

bool parseJsonText(const QByteArray& text, Json::Value& root) {
    return parseJsonText(text.constData(), text.constData() + text.size(), root);
}

bool parseJsonText(const std::string& text, Json::Value& root) {
    return parseJsonText(text.data(), text.data() + text.size(), root);
}

std::string styledJsonText(const Json::Value& value) {
    // The stream writer quotes member names by their length; the older styled writer cut
    // them at a NUL, so a saved file could hold one name twice. Text goes out as the bytes
    // it came in: escaping it would turn bytes that are no UTF-8 into other characters.
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "   ";
    builder["emitUTF8"] = true;
    // writeString() does not end its text with a line break.
    return Json::writeString(builder, value) + "\n";
}

namespace {
// This constant lives until exit, so a reference to it does not depend on the document that was
// read.
const Json::Value& nullValue() {
    static const Json::Value value;
    return value;
}

const Json::Value& emptyObject() {
    static const Json::Value value(Json::objectValue);
    return value;
}

const Json::Value& emptyArray() {
    static const Json::Value value(Json::arrayValue);
    return value;
}

// The member, or null; find() neither inserts nor copies.
const Json::Value& memberOrNull(const Json::Value& obj, const std::string& key) {
    // find() raises on a value that is neither an object nor null.
    if (!obj.isObject())
        return nullValue();
    const Json::Value* member = obj.find(key.data(), key.data() + key.size());
    return member ? *member : nullValue();
}
} // namespace

namespace JsonText {
const Json::Value& valueFromJsonObj(const Json::Value& obj, const std::string& key) {
    return memberOrNull(obj, key);
}

// Returns by value because the fallback may be a temporary, to which a reference would dangle. A
// member that is present but null comes back as null, not as the fallback.
Json::Value valueFromJsonObj(const Json::Value& obj, const std::string& key, const Json::Value& fallback) {
    if (obj.isObject() && obj.isMember(key))
        return obj[key];
    return fallback;
}

const Json::Value& valueFromJsonArray(const Json::Value& array, unsigned int index) {
    // Indexing an object by number raises, so the type is tested first.
    if (!array.isArray() || index >= array.size())
        return nullValue();
    return array[index];
}

bool isScalar(const Json::Value& value) {
    return !value.isArray() && !value.isObject();
}

// Booleans and null pass as well, so true reads as 1 and a null member as 0 rather than the
// fallback. A number outside the int range is refused.
bool isIntLike(const Json::Value& value) {
    return value.isConvertibleTo(Json::intValue) && !value.isString();
}

int intFromJsonObj(const Json::Value& obj, const std::string& key, int fallback) {
    if (!obj.isObject() || !obj.isMember(key))
        return fallback;
    const Json::Value& value = obj[key];
    return isIntLike(value) ? value.asInt() : fallback;
}

QString stringFromJson(const Json::Value& value) {
    // Null counts as a scalar and reads as empty text.
    return isScalar(value) ? asQString(value) : QString();
}

QString stringFromJsonObj(const Json::Value& obj, const std::string& key) {
    return obj.isObject() && obj.isMember(key) ? stringFromJson(obj[key]) : QString();
}

QString stringFromJsonArray(const Json::Value& array, unsigned int index) {
    return stringFromJson(valueFromJsonArray(array, index));
}

const Json::Value& objectFromJsonObj(const Json::Value& obj, const std::string& key) {
    const Json::Value& member = memberOrNull(obj, key);
    return member.isObject() ? member : emptyObject();
}

const Json::Value& arrayFromJsonObj(const Json::Value& obj, const std::string& key) {
    const Json::Value& member = memberOrNull(obj, key);
    return member.isArray() ? member : emptyArray();
}

const Json::Value& objectFromJsonArray(const Json::Value& array, unsigned int index) {
    const Json::Value& element = valueFromJsonArray(array, index);
    return element.isObject() ? element : emptyObject();
}

QString textFromJsonObj(const Json::Value& obj, const std::string& key, const QString& fallback) {
    return hasMemberOfType(obj, key, Json::stringValue) ? asQString(obj[key]) : fallback;
}

QVector<QString> textsFromJsonArray(const Json::Value& array) {
    QVector<QString> texts;
    if (!array.isArray())
        return texts;
    for (const Json::Value& item : array) {
        if (item.isString())
            texts.append(asQString(item));
    }
    return texts;
}

int truncatedIntFromJsonObj(const Json::Value& obj, const std::string& key, int fallback) {
    return truncatedIntFromJson(valueFromJsonObj(obj, key), fallback);
}

int truncatedIntFromJson(const Json::Value& value, int fallback) {
    if (!value.isNumeric())
        return fallback;
    if (value.isInt())
        return value.asInt();
    const double truncated = std::trunc(value.asDouble());
    // The range is tested before the cast, which is undefined for a value outside int: -2.9 gives
    // -2, while 3000000000 gives the fallback.
    const bool fits =
        truncated >= std::numeric_limits<int>::min() && truncated <= std::numeric_limits<int>::max();
    return fits ? static_cast<int>(truncated) : fallback;
}

bool numberFromJson(const Json::Value& value, double& number) {
    // number is left untouched here, so the caller must test the result or set it beforehand.
    if (!value.isNumeric())
        return false;
    number = value.asDouble();
    return true;
}

bool numberFromJsonObj(const Json::Value& obj, const std::string& key, double& number) {
    return numberFromJson(valueFromJsonObj(obj, key), number);
}

bool hasMemberOfType(const Json::Value& obj, const std::string& key, Json::ValueType type) {
    // The match is exact: 1.0 is parsed as a real value and does not count as Json::intValue.
    return obj.isObject() && obj.isMember(key) && obj[key].type() == type;
}
} // namespace JsonText
