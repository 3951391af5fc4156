/*
 * Holds an example sentence as four independent texts, written by parse or by the setters.
 */
#pragma once

#include <QString>
#include <json/json.h>

// One Collins example sentence with its translation and the URL of its recording.
class DictionarySubModelCollinsExample {
public:
    virtual ~DictionarySubModelCollinsExample() = default;
    // Returns true even for an object with none of the expected members, so test the texts
    // themselves to see whether there is something to show.
    virtual bool parse(const Json::Value& value);

    QString ex() const { return m_ex; }
    void setEx(QString v) { m_ex = std::move(v); }
    QString tran() const { return m_tran; }
    void setTran(QString v) { m_tran = std::move(v); }
    QString pronounciationurl() const { return m_pronounciationUrl; }
    void setPronounciationUrl(QString v) { m_pronounciationUrl = std::move(v); }
    QString pronounciationSize() const { return m_pronounciationSize; }
    void setPronounciationSize(QString v) { m_pronounciationSize = std::move(v); }

private:
    QString m_ex;
    QString m_tran;
    QString m_pronounciationUrl;
    // Kept as text next to the URL; convert it before doing arithmetic with it.
    QString m_pronounciationSize;
};
