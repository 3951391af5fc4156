#include "dictionary/DictionarySubModelOxfordCell.h"

#include "foundation/JsonText.h"

namespace {
using Cell = DictionarySubModelOxfordCell;

// Styles that are on only for the number 1 (1.0 too); any other value turns them off.
const struct {
    const char* name;
    void (Cell::*set)(bool);
} kFlagStyles[] = {
    {"linebreak", &Cell::setLinebreak}, {"dr-g", &Cell::setDerivative}, {"wf-g", &Cell::setWordFamily},
    {"help", &Cell::setHelp},           {"etym", &Cell::setEtymology},  {"phonetic", &Cell::setPhonetic},
    {"gray", &Cell::setGray},           {"notice", &Cell::setNotice},   {"black", &Cell::setBlack},
};

// Styles that carry a small code: a number, truncated toward zero; anything else is ignored.
const struct {
    const char* name;
    int (Cell::*get)() const;
    void (Cell::*set)(int);
} kCodeStyles[] = {
    {"syn", &Cell::synonymAntonym, &Cell::setSynonymAntonym},
    {"language", &Cell::language, &Cell::setLanguage},
    {"exam_sent", &Cell::exampleSentence, &Cell::setExampleSentence},
};
} // namespace

bool DictionarySubModelOxfordCell::parse(const Json::Value& value) {
    m_content = JsonText::textFromJsonObj(value, "content", m_content);
    // Members come in byte order of their names, so of two spellings of one style that
    // differ only in case the all-lower-case one decides.
    const Json::Value& style = JsonText::objectFromJsonObj(value, "style");
    for (auto it = style.begin(); it != style.end(); ++it)
        applyStyle(QByteArray::fromStdString(it.name()), *it);
    return true;
}

void DictionarySubModelOxfordCell::applyStyle(const QByteArray& name, const Json::Value& value) {
    for (const auto& style : kFlagStyles) {
        if (name.compare(style.name, Qt::CaseInsensitive) == 0) {
            double number = 0;
            (this->*style.set)(JsonText::numberFromJson(value, number) && number == 1.0);
            return;
        }
    }
    for (const auto& style : kCodeStyles) {
        if (name.compare(style.name, Qt::CaseInsensitive) == 0) {
            (this->*style.set)(JsonText::truncatedIntFromJson(value, (this->*style.get)()));
            return;
        }
    }
}
