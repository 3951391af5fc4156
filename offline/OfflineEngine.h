#pragma once

#include "dictionary/Dictionary.h"
#include "offline/OfflineDictionary.h"

#include <QObject>
#include <QSharedPointer>
#include <QVector>

using OfflineDictionaryVector = QVector<QSharedPointer<OfflineDictionary>>;

// Answers lookups without a network from the dictionaries and pronunciation packages
// installed beside the program.
// (Placeholder: the engine answers nothing until the offline dictionaries are built.)
class OfflineEngine : public QObject {
    Q_OBJECT
public:
    static OfflineEngine* getSharedOfflineEngine();
    ~OfflineEngine() override = default;

    OfflineDictionaryVector queryOffline(const QString& word, int type);
    OfflineDictionaryVector queryPronounciationOffline(const QString& word);
    QSharedPointer<Dictionary> queryOxfordOffline(const QString& word);
    QSharedPointer<Dictionary> queryCollinsOffline(const QString& word);

private:
    OfflineEngine() = default;
};
