#include "home/DailySentenceInfo.h"

#include "foundation/JsonText.h"
#include "foundation/Utilities.h"

#include <cmath>
#include <limits>

DailySentenceInfo::DailySentenceInfo(const Json::Value& item) {
    clampedIntFromJsonObj(item, "love", love);
    clampedIntFromJsonObj(item, "keep", keep);
    date = QDate::fromString(Utilities::stringFromJsonObj(item, "title"), QStringLiteral("yyyy-MM-dd"));
    note = Utilities::stringFromJsonObj(item, "note");
    content = Utilities::stringFromJsonObj(item, "content");
    tts = Utilities::stringFromJsonObj(item, "tts");
    url = Utilities::stringFromJsonObj(item, "url");
    sid = Utilities::stringFromJsonObj(item, "sid");
    picture2 = Utilities::stringFromJsonObj(item, "picture2");
    picture4 = Utilities::stringFromJsonObj(item, "picture4");
    if (!JsonText::hasMemberOfType(item, "tags", Json::arrayValue))
        return;
    const Json::Value& list = item["tags"];
    for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
        const Json::Value tag = Utilities::jsonObjFromJsonArray(list, i);
        const QString name = Utilities::stringFromJsonObj(tag, "tagname");
        if (!name.isEmpty())
            tags.insert(name, Utilities::stringFromJsonObj(tag, "tagid"));
    }
}

bool DailySentenceInfo::clampedIntFromJsonObj(const Json::Value& obj, const std::string& key, int& out) {
    double number = 0;
    out = 0;
    if (!JsonText::numberFromJsonObj(obj, key, number) || std::isnan(number))
        return false;
    const double truncated = std::trunc(number);
    if (truncated <= std::numeric_limits<int>::min())
        out = std::numeric_limits<int>::min();
    else if (truncated >= std::numeric_limits<int>::max())
        out = std::numeric_limits<int>::max();
    else
        out = static_cast<int>(truncated);
    return true;
}
