// The daily-sentence service's answer as the home card takes it: the list read into records,
// the newest day settled, the days cached and one shown. The card keeps its own state whole:
// each cached day is the date of its record, the shown day lies the offset from the newest,
// and the cache stays bounded. The same answer taken twice changes nothing more.
#include "foundation/JsonText.h"
#include "fuzz/FuzzSupport.h"
#include "home/DailySentenceInfo.h"
#include "home/HomepageDailysentence.h"

#include <QDate>

namespace {
const QDate kAsked(2024, 5, 1);
// A card empties its cache when it holds this many days, before it takes an answer.
constexpr int kCacheLimit = 30;

// Pictures would be fetched from whatever address the answer names: none is left.
void withoutPictures(Json::Value& root) {
    if (!root.isObject() || !root.isMember("dailysentence"))
        return;
    for (Json::Value& item : root["dailysentence"]) {
        if (item.isObject())
            item.removeMember("picture2");
    }
}

QString checked(const HomepageDailysentence& card, int items) {
    const auto& cache = card.cache();
    for (auto it = cache.constBegin(); it != cache.constEnd(); ++it) {
        if (!it.key().isValid() || it.value().date != it.key())
            return QStringLiteral("cached under %1: %2").arg(it.key().toString(), it.value().date.toString());
    }
    if (cache.size() > kCacheLimit - 1 + items)
        return QStringLiteral("%1 days cached").arg(cache.size());
    if (card.shownDate() != card.latestDate().addDays(card.dayOffset()))
        return QStringLiteral("shown %1, newest %2")
            .arg(card.shownDate().toString(), card.latestDate().toString());
    if (cache.contains(card.shownDate()) && card.current().date != card.shownDate())
        return QStringLiteral("shows %1 for %2")
            .arg(card.current().date.toString(), card.shownDate().toString());
    return QString();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSupport::start();
    Json::Value root;
    parseJsonText(QByteArray(reinterpret_cast<const char*>(data), static_cast<int>(size)), root);
    withoutPictures(root);
    const int items = int(JsonText::arrayFromJsonObj(root, "dailysentence").size());
    HomepageDailysentence card;
    card.onFetchDailySentence(kAsked, root);
    const QString first = checked(card, items);
    FUZZ_CHECK(first.isEmpty(), first);
    const int cached = card.cache().size();
    const QDate newest = card.latestDate();
    card.onFetchDailySentence(kAsked, root);
    FUZZ_CHECK(checked(card, items).isEmpty(), checked(card, items));
    FUZZ_CHECK(card.cache().size() == cached && card.latestDate() == newest,
               QStringLiteral("%1 days then %2").arg(cached).arg(card.cache().size()));
    return 0;
}
