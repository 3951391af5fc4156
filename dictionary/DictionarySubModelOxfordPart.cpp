#include "dictionary/DictionarySubModelOxfordPart.h"

#include "foundation/Utilities.h"

bool DictionarySubModelOxfordPart::parse(const Json::Value& value) {
    if (Utilities::hasMemberOfType(value, "head", Json::objectValue)) {
        auto summary = QSharedPointer<DictionarySubModelOxfordSummary>::create();
        summary->parse(Utilities::objectFromJsonObj(value, "head"));
        setSummary(summary);
    }
    // A row that is no array becomes an empty row, so every row keeps its place.
    Rows rows;
    for (const Json::Value& row : Utilities::arrayFromJsonObj(value, "body"))
        rows.append(Utilities::recordsFromJsonArray<DictionarySubModelOxfordBlock>(row));
    setContent(rows);
    return true;
}
