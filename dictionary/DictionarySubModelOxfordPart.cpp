#include "dictionary/DictionarySubModelOxfordPart.h"

#include "foundation/JsonText.h"

bool DictionarySubModelOxfordPart::parse(const Json::Value& value) {
    if (JsonText::hasMemberOfType(value, "head", Json::objectValue)) {
        auto summary = QSharedPointer<DictionarySubModelOxfordSummary>::create();
        summary->parse(JsonText::objectFromJsonObj(value, "head"));
        setSummary(summary);
    }
    // A row that is no array becomes an empty row, so every row keeps its place.
    Rows rows;
    for (const Json::Value& row : JsonText::arrayFromJsonObj(value, "body"))
        rows.append(JsonText::recordsFromJsonArray<DictionarySubModelOxfordBlock>(row));
    setContent(rows);
    return true;
}
