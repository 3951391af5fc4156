#pragma once

#include "dictionary/DictionaryModelCollins.h"
#include "dictionary/DictionaryModelOxford.h"

#include <QString>
#include <json/json.h>

// One line that spells out every field of an Oxford or Collins model, so that a case is one
// expected text: records as {a|b}, record lists as [..], text lists as (a,b).
namespace OxfordDumps {
// name:[parts]; a part is <summary rows>, a summary {word|phonetics|(parts of speech)|[notices]|phrase}
// or - when null, a row (blocks), a block type[cells], a cell {text|styles set}.
QString oxford(const DictionaryModelOxford& model);
// name:[items]; an item {item|tran|[usage notes]|[senses]|[phrasal verbs]}, a sense
// {posp|tran|def|[examples]}, an example {ex|tran|audio|size}.
QString collins(const DictionaryModelCollins& model);
QString cell(const DictionarySubModelOxfordCell& cell);

// The models their own parse makes of the JSON, for comparing with what the database gives.
QString oxfordOf(const Json::Value& entry);
QString collinsOf(const Json::Value& entry);
Json::Value json(const QByteArray& text);
// The source of the sample database: {"oxford":{word:entry},"collins":{word:entry}}.
Json::Value sampleSource();
} // namespace OxfordDumps
