#include "foundation/JsonText.h"

#include <cstring>

QString asQString(const Json::Value& value) {
    const std::string text = value.asString();
    const auto length = static_cast<int>(strnlen(text.data(), text.size()));
    return QString::fromUtf8(text.data(), length);
}

bool parseJsonText(const char* begin, const char* end, Json::Value& root) {
    root = Json::Value();
    Json::Reader reader;
    bool ok = false;
    try {
        ok = reader.parse(begin, end, root, true);
    } catch (...) {
        ok = false;
    }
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
    Json::StyledWriter writer;
    return writer.write(value);
}
