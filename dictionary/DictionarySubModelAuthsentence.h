/*
 * Holds one example sentence as a flat set of texts, filled either by parse from a JSON object or
 * field by field through the setters. Both routes write the same members and nothing checks one
 * field against another, so a getter returns whatever was written last.
 */
#pragma once

#include <QString>
#include <json/json.h>

// One authoritative example sentence with its source and audio.
class DictionarySubModelAuthsentence {
public:
    // Virtual like parse, so a subclass can read its own layout and still be destroyed through a
    // pointer to this class.
    virtual ~DictionarySubModelAuthsentence() = default;
    // Works in place on the current fields, so parsing a second object into the same record can
    // leave texts from the first. Use a fresh record for each sentence.
    virtual bool parse(const Json::Value& value);

    // The setters take their text by value and move it in, so a temporary is handed over without a
    // second copy.
    void setId(QString v) { m_id = std::move(v); }
    void setContent(QString v) { m_content = std::move(v); }
    void setLink(QString v) { m_link = std::move(v); }
    void setShortLink(QString v) { m_shortLink = std::move(v); }
    void setSource(QString v) { m_source = std::move(v); }
    void setScore(QString v) { m_score = std::move(v); }
    void setStatus(QString v) { m_status = std::move(v); }
    void setPronounciationUrl(QString v) { m_pronounciationUrl = std::move(v); }
    void setPronounciationSize(QString v) { m_pronounciationSize = std::move(v); }
    void setDiff(QString v) { m_diff = std::move(v); }
    void setOral(QString v) { m_oral = std::move(v); }
    void setResContent(QString v) { m_resContent = std::move(v); }
    void setResContentCon(QString v) { m_resContentCon = std::move(v); }
    void setResKey(QString v) { m_resKey = std::move(v); }
    // No page shows these fields; the getters serve tests and diagnostics.
    QString id() const { return m_id; }
    QString content() const { return m_content; }
    QString link() const { return m_link; }
    QString shortLink() const { return m_shortLink; }
    QString source() const { return m_source; }
    QString score() const { return m_score; }
    QString status() const { return m_status; }
    QString pronounciationUrl() const { return m_pronounciationUrl; }
    QString pronounciationSize() const { return m_pronounciationSize; }
    QString diff() const { return m_diff; }
    QString oral() const { return m_oral; }
    QString resContent() const { return m_resContent; }
    QString resContentCon() const { return m_resContentCon; }
    QString resKey() const { return m_resKey; }

private:
    QString m_id;
    QString m_content;
    QString m_link;
    QString m_shortLink;
    QString m_source;
    // Kept as text, as the audio size is, so a caller that wants to compare or add these has to
    // convert them first.
    QString m_score;
    QString m_status;
    QString m_pronounciationUrl;
    QString m_pronounciationSize;
    QString m_diff;
    QString m_oral;
    QString m_resContent;
    QString m_resContentCon;
    QString m_resKey;
};
