#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

// The languages an installed dictionary translates between; kept, read by nothing.
enum ELanguageSet : int {
    LanguageNone = 0,
    LanguageChinese = 1,
    LanguageEnglish = 8,
};

// One installed offline dictionary: its description from info.txt, its folder and the
// first headword of every block of its main and capital-word indexes.
class DictionaryInfo : public QObject {
public:
    DictionaryInfo() = default;
    ~DictionaryInfo() override = default;

    QString dictName() const { return m_dictName; }
    void setDictName(const QString& name) { m_dictName = name; }
    QString versionName() const { return m_versionName; }
    void setVersionName(const QString& name) { m_versionName = name; }
    int versionCode() const { return m_versionCode; }
    void setVersionCode(int code) { m_versionCode = code; }
    ELanguageSet srcLanguage() const { return m_srcLanguage; }
    void setSrcLanguage(ELanguageSet language) { m_srcLanguage = language; }
    ELanguageSet dstLanguage() const { return m_dstLanguage; }
    void setDstLanguage(ELanguageSet language) { m_dstLanguage = language; }
    QString misc() const { return m_misc; }
    void setMisc(const QString& text) { m_misc = text; }
    QString dictionaryPath() const { return m_dictionaryPath; }
    void setDictionaryPath(const QString& path) { m_dictionaryPath = path; }
    QStringList indexList() const { return m_indexList; }
    void setIndexList(const QStringList& list);
    QStringList capitalIndexList() const { return m_capitalIndexList; }
    void setCapitalIndexList(const QStringList& list);
    // Whether the lists are in ascending order, so that a lookup may search them by halves.
    bool indexSorted() const { return m_indexSorted; }
    bool capitalIndexSorted() const { return m_capitalIndexSorted; }

    // The folder of the capital-word index; empty while the dictionary has no folder.
    QString capitalIndexPath() const;

private:
    QString m_dictName;
    QString m_versionName;
    int m_versionCode = 0;
    ELanguageSet m_srcLanguage = LanguageNone;
    ELanguageSet m_dstLanguage = LanguageNone;
    QString m_misc;
    QString m_dictionaryPath;
    QStringList m_indexList;
    QStringList m_capitalIndexList;
    bool m_indexSorted = true;
    bool m_capitalIndexSorted = true;
};
