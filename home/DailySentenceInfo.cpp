/*
 * Turns one JSON item into a plain record: the counts are read by clampedIntFromJsonObj, the texts
 * and the date by JsonText, and imageData stays empty until a picture has been loaded.
 */
#include "home/DailySentenceInfo.h"

#include "foundation/JsonText.h"

#include <cmath>
#include <limits>

DailySentenceInfo::DailySentenceInfo(const Json::Value& item) {
    clampedIntFromJsonObj(item, "love", love);
    clampedIntFromJsonObj(item, "keep", keep);
    date = QDate::fromString(JsonText::stringFromJsonObj(item, "title"), QStringLiteral("yyyy-MM-dd"));
    note = JsonText::stringFromJsonObj(item, "note");
    content = JsonText::stringFromJsonObj(item, "content");
    tts = JsonText::stringFromJsonObj(item, "tts");
    url = JsonText::stringFromJsonObj(item, "url");
    sid = JsonText::stringFromJsonObj(item, "sid");
    picture2 = JsonText::stringFromJsonObj(item, "picture2");
    picture4 = JsonText::stringFromJsonObj(item, "picture4");
    if (!JsonText::hasMemberOfType(item, "tags", Json::arrayValue))
        return;
    const Json::Value& list = item["tags"];
    for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
        const Json::Value& tag = JsonText::valueFromJsonArray(list, i);
        // QMap keeps one id per name, so of two tags with the same tagname the later id stays.
        tags.insert(JsonText::stringFromJsonObj(tag, "tagname"), JsonText::stringFromJsonObj(tag, "tagid"));
    }
}

bool DailySentenceInfo::clampedIntFromJsonObj(const Json::Value& obj, const std::string& key, int& out) {
    double number = 0;
    out = 0;
    // NaN is refused here because it would fail both range tests below and reach the cast.
    if (!JsonText::numberFromJsonObj(obj, key, number) || std::isnan(number))
        return false;
    const double truncated = std::trunc(number);
    // The limits are tested before the cast, as converting an out-of-range double to int is
    // undefined: -3.9 gives -3, 1e12 gives the largest int.
    if (truncated <= std::numeric_limits<int>::min())
        out = std::numeric_limits<int>::min();
    else if (truncated >= std::numeric_limits<int>::max())
        out = std::numeric_limits<int>::max();
    else
        out = static_cast<int>(truncated);
    return true;
}
