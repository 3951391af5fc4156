#pragma once

#include <QByteArray>
#include <QString>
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
