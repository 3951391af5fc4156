#pragma once

#include "dictionary/DictionarySubModelSynthesizeParts.h"

#include <QSharedPointer>
#include <QString>
#include <QVector>
#include <json/json.h>

// One entry of the synthesis dictionary, by part of speech.
class DictionarySubModelSynthesize {
public:
    using Parts = QVector<QSharedPointer<DictionarySubModelSynthesizeParts>>;

    virtual ~DictionarySubModelSynthesize() = default;
    virtual bool parse(const Json::Value& value);

    void setSymbolId(QString v) { m_symbolId = std::move(v); }
    void setWordId(QString v) { m_wordId = std::move(v); }
    void setWordSymbol(QString v) { m_wordSymbol = std::move(v); }
    void setXg(QString v) { m_xg = std::move(v); }
    void setParts(Parts v) { m_parts = std::move(v); }
    // No page shows these fields; the getters serve tests and diagnostics.
    QString symbolId() const { return m_symbolId; }
    QString wordId() const { return m_wordId; }
    QString wordSymbol() const { return m_wordSymbol; }
    QString xg() const { return m_xg; }
    Parts parts() const { return m_parts; }

private:
    QString m_symbolId;
    QString m_wordId;
    QString m_wordSymbol;
    QString m_xg;
    Parts m_parts;
};
