#pragma once

#include <QStringList>
#include <QWidget>

class QKeyEvent;
class QListView;
class QModelIndex;
class QStringListModel;

// The list that drops down under the search edit: the query history or the word
// suggestions. Rows are chosen with the mouse or the edit's arrow keys.
// (For now the history is not read: the history list opens empty.)
class QueryHistoryDlg : public QWidget {
    Q_OBJECT
public:
    explicit QueryHistoryDlg(QWidget* parent = nullptr);
    ~QueryHistoryDlg() override = default;

    void reset() { m_hoveredRow = -1; }
    void update_query_history();
    void show_association_wordList(const QStringList& words, const QStringList& lines);
    void updateDialogHeight(unsigned int rows, bool withClearButton);
    QStringList words() const { return m_words; }

signals:
    void changeQueryWordContent(QString word);
    void queryWordOffline(QString sWord);
    void editKeyPress(QKeyEvent* e, QWidget* query, int desktopFloatWindowFlag = 0);

public slots:
    void onKeyDown();
    void onKeyUp();

private slots:
    void listViewItemClicked(const QModelIndex& index);

private:
    void moveCurrentRow(int step);
    void fill(const QStringList& words, const QStringList& lines);

    QListView* m_listView;
    QStringListModel* m_model;
    QStringList m_words;
    int m_hoveredRow = -1;
};
