/*
 * Holds a slang entry as the top of a three-level tree: the entry points to explanations, and
 * these point to their examples.
 */
#pragma once

#include "dictionary/DictionarySubModelSlangLists.h"

#include <QSharedPointer>
#include <QString>
#include <QVector>
#include <json/json.h>

// One slang expression with its class labels and explanations.
class DictionarySubModelSlang {
public:
    using Lists = QVector<QSharedPointer<DictionarySubModelSlangLists>>;

    virtual ~DictionarySubModelSlang() = default;
    virtual bool parse(const Json::Value& value);

    QString tokens() const { return m_tokens; }
    void setTokens(QString v) { m_tokens = std::move(v); }
    QString type() const { return m_type; }
    void setType(QString v) { m_type = std::move(v); }
    // Class labels are plain strings held by value, unlike the explanations, which are shared
    // records; changing the returned vector leaves this entry as it was.
    QVector<QString> classes() const { return m_classes; }
    void setClasss(QVector<QString> v) { m_classes = std::move(v); }
    Lists lists() const { return m_lists; }
    void setLists(Lists v) { m_lists = std::move(v); }

private:
    QString m_tokens;
    QString m_type;
    QVector<QString> m_classes;
    Lists m_lists;
};
