#pragma once

#include "dictionary/Dictionary.h"

#include <QString>
#include <QStringList>
#include <QWidget>

class QLabel;
class QStackedWidget;

// The result area of the dictionary page: one lookup result at a time, as dictionary
// tabs (stack page 0), the suggestion page (1), the offline no-result page (2) or the
// offline result (3). The first page made registers itself as the result page.
// (For now every page shows the word and the titles of its dictionaries as plain text.)
class QueryResultPage : public QWidget {
    Q_OBJECT
public:
    explicit QueryResultPage(QWidget* parent = nullptr);
    ~QueryResultPage() override;

    void initialize() {}
    void setWordAndMeaning(const QString& word, const QVector<QSharedPointer<Dictionary>>& dicts);
    void setWordAndMeaningFromOffline(const QString& word, const QVector<QSharedPointer<Dictionary>>& dicts);
    int stackWidgetCurrentIndex() const;
    // The tab shown; -1 while there is none.
    int currentIndex() const;
    void refreshResult();
    void refreshResultPage(int) {}
    void playAutoAudio() {}

signals:
    void wheelChangeIndex(int index);
    void changeQueryWordContent(QString word);
    void openSearchWordUrl(QString);

protected slots:
    void onSearchSuggestionWord(QString suggestionWord);

private slots:
    void onEnterClick();

private:
    QLabel* addTextPage();
    void showSuggestions(const QStringList& suggestions);

    QString m_word;
    QStringList m_suggestions;
    QStackedWidget* m_stack;
    QLabel* m_tabsText;
    QLabel* m_suggestionText;
    QLabel* m_offlineText;
    bool m_hasTabs = false;
};
