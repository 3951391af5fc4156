#pragma once

#include <QMetaType>
#include <QSharedPointer>
#include <QString>
#include <QVector>
#include <json/json.h>

// The root of every dictionary model: the headword it was made for and the display title
// of its kind, which is also how readers find it in a lookup result.
class Dictionary {
public:
    Dictionary() = default;
    virtual ~Dictionary() = default;

    // Fills the model from JSON; the base kind has nothing to read.
    virtual bool parse(const Json::Value& value);

    QString word() const { return m_word; }
    void setWord(QString word) { m_word = std::move(word); }
    QString dictionaryName() const { return m_dictionaryName; }
    void setDictionaryName(QString name) { m_dictionaryName = std::move(name); }

private:
    QString m_word;
    QString m_dictionaryName;
};

// A lookup result: one model per kind, in the order they were made.
using DictionaryVector = QVector<QSharedPointer<Dictionary>>;

// The window that asked for a lookup; travels with it and with its results.
enum DesktoFloatingWindowFlag : int {
    DesktopFlagMainWindow = 0,
    DesktopFlagFloatingWindow = 5,
    DesktopFlagDictionaryPage = 6,
};

// Flags 1, 2 and 4 are the floating windows' own too: the base information only, shown
// in the floating window.
inline bool isFloatingWindowFlag(int flag) {
    return flag == 1 || flag == 2 || flag == 4 || flag == DesktopFlagFloatingWindow;
}

// Where a routed result comes from.
enum SearchWordType : int {
    SearchWordOffline = 1, // also the empty result
    SearchWordOnline = 2,
    SearchWordSameAgain = 3,
};

// Which offline dictionaries a lookup asks.
enum OfflineDictType : int {
    OfflineDictBaseOnly = 0,
    OfflineDictBaseAndPronounciation = 1,
    OfflineDictAll = 2,
};

Q_DECLARE_METATYPE(QSharedPointer<Dictionary>)
Q_DECLARE_METATYPE(DictionaryVector)

// Lets lookup results travel in queued connections and be recorded by signal spies.
void registerDictionaryMetaTypes();
