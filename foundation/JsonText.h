#pragma once

#include <QByteArray>
#include <QSharedPointer>
#include <QString>
#include <QVector>
#include <json/json.h>

// The JSON value's text as the library's asString() gives it, decoded from UTF-8 up to
// the first NUL. Arrays and objects raise Json::LogicError, like asString() itself.
QString asQString(const Json::Value& value);

// Parses a whole document. Anything the reader throws (nesting past its limit) is a
// failed parse; on failure `root` is left null, never half-filled.
bool parseJsonText(const char* begin, const char* end, Json::Value& root);
bool parseJsonText(const QByteArray& text, Json::Value& root);
bool parseJsonText(const std::string& text, Json::Value& root);

// The styled layout used for files the user keeps (config.json).
std::string styledJsonText(const Json::Value& value);

// The checked accessors every parse reads through. None throws: a value that is no object
// (or no array) has no members (or elements), and a member of the wrong type reads as the
// default.
namespace JsonText {
// The accessors that give a value refer into the document (or to a shared constant), so
// reading a large subtree copies nothing. The reference lives as long as the document.
// The member whatever its type; null when there is none.
const Json::Value& valueFromJsonObj(const Json::Value& obj, const std::string& key);
// The member whatever its type, else a copy of the fallback.
Json::Value valueFromJsonObj(const Json::Value& obj, const std::string& key, const Json::Value& fallback);
// The element whatever its type; a null value past the end.
const Json::Value& valueFromJsonArray(const Json::Value& array, unsigned int index);
bool isScalar(const Json::Value& value);
bool isIntLike(const Json::Value& value);
int intFromJsonObj(const Json::Value& obj, const std::string& key, int fallback = 0);
// A scalar's text (a number as its decimal text); an array or object reads as empty.
QString stringFromJson(const Json::Value& value);
// The member's scalar text; a null string when there is no such member.
QString stringFromJsonObj(const Json::Value& obj, const std::string& key);
QString stringFromJsonArray(const Json::Value& array, unsigned int index);
const Json::Value& objectFromJsonObj(const Json::Value& obj, const std::string& key);
const Json::Value& arrayFromJsonObj(const Json::Value& obj, const std::string& key);
const Json::Value& objectFromJsonArray(const Json::Value& array, unsigned int index);
// The member's text only when it is a JSON string, else the fallback.
QString textFromJsonObj(const Json::Value& obj, const std::string& key, const QString& fallback = QString());
// The texts of an array's string elements, in order; other elements are skipped.
QVector<QString> textsFromJsonArray(const Json::Value& array);
// A number member truncated toward zero when the result fits an int, else the fallback.
int truncatedIntFromJsonObj(const Json::Value& obj, const std::string& key, int fallback = 0);
int truncatedIntFromJson(const Json::Value& value, int fallback = 0);
// True, with the number, when the value is a JSON number (a boolean is none).
bool numberFromJson(const Json::Value& value, double& number);
bool numberFromJsonObj(const Json::Value& obj, const std::string& key, double& number);
// The object has the member and the member has exactly that type.
bool hasMemberOfType(const Json::Value& obj, const std::string& key, Json::ValueType type);

// One record per element of an array, in order, each filled by its parse. An element
// that is no object reads as an empty object, so every element keeps its place.
template <typename Record> QVector<QSharedPointer<Record>> recordsFromJsonArray(const Json::Value& array) {
    QVector<QSharedPointer<Record>> records;
    if (!array.isArray())
        return records;
    static const Json::Value emptyObject(Json::objectValue);
    for (const Json::Value& element : array) {
        auto record = QSharedPointer<Record>::create();
        record->parse(element.isObject() ? element : emptyObject);
        records.append(record);
    }
    return records;
}
} // namespace JsonText
