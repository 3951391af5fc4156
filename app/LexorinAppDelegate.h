#pragma once

#include "dictionary/Dictionary.h"

#include <QObject>
#include <QString>

// Receives every lookup result and sends it where it belongs: the floating window, the
// dictionary page, or nowhere. Also turns a new desktop selection into a floating lookup.
class LexorinAppDelegate : public QObject {
    Q_OBJECT
public:
    // Longer selections are remembered but neither joined, logged nor looked up.
    static constexpr int kMaxSelectionLength = 30000;

    explicit LexorinAppDelegate(QObject* parent = nullptr);
    ~LexorinAppDelegate() override;

    void switchToQueryResultPage(const QString& word, const QVector<QSharedPointer<Dictionary>>& dicts,
                                 const int& flag, SearchWordType type);

private slots:
    void on_local_meaning_fetched(QString word, QVector<QSharedPointer<Dictionary>> vecParsedDictionaries,
                                  int desktopFloatWindowFlag);
    void on_online_meaning_fetched(QString word, QVector<QSharedPointer<Dictionary>> vecParsedDictionaries,
                                   int desktopFloatWindowFlag);
    void on_only_local_meaning_fetched(QString word,
                                       QVector<QSharedPointer<Dictionary>> vecParsedDictionaries);
    void on_selection_changed();

private:
    // The offline answer last shown: an online answer for the same word and window that
    // has no entry leaves that answer's page as it is when it found the word.
    struct OfflineAnswer {
        QString word;
        int flag = -1;
        bool found = false;
    };
    bool route(const QString& word, const QVector<QSharedPointer<Dictionary>>& dicts, int flag,
               SearchWordType type);
    bool keepsOfflinePage(const QString& word, const QVector<QSharedPointer<Dictionary>>& dicts,
                          int flag) const;

    QString m_lastSelection;
    OfflineAnswer m_offlineAnswer;
};
