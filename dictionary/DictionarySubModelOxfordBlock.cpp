/*
 * Recognises an Oxford block by which known member name it carries, then stores that name as the
 * type and the member's array as cells.
 */
#include "dictionary/DictionarySubModelOxfordBlock.h"

#include "foundation/JsonText.h"

// The order is the precedence: a block with both an idiom_block and a normal_block array becomes
// an idiom_block.
const QString OXFORD_BLOCK_TYPES[7] = {
    QStringLiteral("scenario_block"),   QStringLiteral("idiom_usage_block"),
    QStringLiteral("idiom_block"),      QStringLiteral("vphrase_block"),
    QStringLiteral("normal_block"),     QStringLiteral("derivative_block"),
    QStringLiteral("wordfamily_block"),
};

bool DictionarySubModelOxfordBlock::parse(const Json::Value& value) {
    // The first type whose member is an array wins, an empty one too.
    for (const QString& type : OXFORD_BLOCK_TYPES) {
        // The JSON helpers are called with a std::string key, while the type is stored as a
        // QString.
        const std::string member = type.toStdString();
        if (JsonText::hasMemberOfType(value, member, Json::arrayValue)) {
            setType(type);
            setCells(JsonText::recordsFromJsonArray<DictionarySubModelOxfordCell>(
                JsonText::arrayFromJsonObj(value, member)));
            break;
        }
    }
    // With no match, type and cells keep their earlier values.
    return true;
}
