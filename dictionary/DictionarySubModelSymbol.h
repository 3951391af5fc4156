/*
 * Holds the pronunciations of a word as pairs of phonetic text and sound URL, along with its parts
 * of speech. The En, Am and Ch checks accept a pair when either half is filled. The TTS URL serves
 * as a stand-by sound for both En and Am, and together with the Other text it forms a fallback
 * group.
 */
#pragma once

#include "dictionary/DictionarySubModelPart.h"

#include <QSharedPointer>
#include <QString>
#include <QVector>
#include <json/json.h>

// One pronunciation block of a word: phonetic texts, sound URLs and its parts of speech.
class DictionarySubModelSymbol {
public:
    virtual ~DictionarySubModelSymbol() = default;
    virtual bool parse(const Json::Value& value);

    // True does not promise a sound: with a text but no URL of either kind, this holds while
    // validPronounciationEnUrl returns an empty string.
    bool isEnPronValid() const;
    bool isAmPronValid() const;
    // Depends on the En and Am fields too, so setting one of those can turn it false.
    bool isOtherPronValid() const;
    bool isChPronValid() const;
    QString validPronounciationEnUrl() const;
    QString validPronounciationAmUrl() const;

    QString pronounciationEn() const { return m_pronounciationEn; }
    void setPronounciationEn(QString v) { m_pronounciationEn = std::move(v); }
    QString pronounciationAm() const { return m_pronounciationAm; }
    void setPronounciationAm(QString v) { m_pronounciationAm = std::move(v); }
    QString pronounciationOther() const { return m_pronounciationOther; }
    void setPronounciationOther(QString v) { m_pronounciationOther = std::move(v); }
    // Gives the stored URL without the TTS fallback; use validPronounciationEnUrl when any
    // playable address will do.
    QString pronounciationEnUrl() const { return m_pronounciationEnUrl; }
    void setPronounciationEnUrl(QString v) { m_pronounciationEnUrl = std::move(v); }
    QString pronounciationAmUrl() const { return m_pronounciationAmUrl; }
    void setPronounciationAmUrl(QString v) { m_pronounciationAmUrl = std::move(v); }
    QString pronounciationTtsUrl() const { return m_pronounciationTtsUrl; }
    void setPronounciationTtsUrl(QString v) { m_pronounciationTtsUrl = std::move(v); }
    QString pronounciationCh() const { return m_pronounciationCh; }
    void setPronounciationCh(QString v) { m_pronounciationCh = std::move(v); }
    QString pronounciationChUrl() const { return m_pronounciationChUrl; }
    void setPronounciationChUrl(QString v) { m_pronounciationChUrl = std::move(v); }
    QVector<QSharedPointer<DictionarySubModelPart>> parts() const { return m_parts; }
    void setParts(QVector<QSharedPointer<DictionarySubModelPart>> parts) { m_parts = std::move(parts); }

private:
    QString m_pronounciationEn;
    QString m_pronounciationAm;
    QString m_pronounciationOther;
    QString m_pronounciationEnUrl;
    QString m_pronounciationAmUrl;
    // Shared by the En and Am fallbacks, so changing it can alter both results.
    QString m_pronounciationTtsUrl;
    QString m_pronounciationCh;
    QString m_pronounciationChUrl;
    QVector<QSharedPointer<DictionarySubModelPart>> m_parts;
};
