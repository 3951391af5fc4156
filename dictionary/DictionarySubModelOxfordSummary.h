/*
 * Holds what stands at the head of an Oxford part. Notices use the same cell class as the body
 * text, so they carry the same style flags and codes.
 */
#pragma once

#include "dictionary/DictionarySubModelOxfordCell.h"

#include <QSharedPointer>
#include <QString>
#include <QVector>
#include <json/json.h>

// The head of an Oxford part: headword, phonetics, parts of speech and notices.
class DictionarySubModelOxfordSummary {
public:
    using Cells = QVector<QSharedPointer<DictionarySubModelOxfordCell>>;

    virtual ~DictionarySubModelOxfordSummary() = default;
    virtual bool parse(const Json::Value& value);

    QString content() const { return m_content; }
    void setContent(QString v) { m_content = std::move(v); }
    QString pronounciation() const { return m_pronounciation; }
    void setPronounciation(QString v) { m_pronounciation = std::move(v); }
    // Positions follow the source array and entries may be empty, so skip empty ones when joining
    // them for display.
    QVector<QString> attributes() const { return m_attributes; }
    void setAttributes(QVector<QString> v) { m_attributes = std::move(v); }
    // The cells are shared with this record, not copied.
    Cells notices() const { return m_notices; }
    void setNotices(Cells v) { m_notices = std::move(v); }
    bool isPhrase() const { return m_isPhrase; }
    void setIsPhrase(bool v) { m_isPhrase = v; }

private:
    QString m_content;
    QString m_pronounciation;
    QVector<QString> m_attributes;
    Cells m_notices;
    // False until a number equal to 1 is parsed or the setter is called.
    bool m_isPhrase = false;
};
