#pragma once

#include <QScopedPointer>
#include <QStringList>
#include <QWidget>

class QKeyEvent;
class QModelIndex;
class QStringListModel;
class QueryHistoryListView;
class Ui_QueryHistoryDlgClass;

// The list that drops down under the search edit: the query history, newest first, with
// a clear bar, or the word suggestions. Rows are chosen with the mouse or the edit's arrow
// keys; moving over rows with the keys previews the row's word.
class QueryHistoryDlg : public QWidget {
    Q_OBJECT
public:
    explicit QueryHistoryDlg(QWidget* parent = nullptr);
    ~QueryHistoryDlg() override;

    void reset() { m_hoveredRow = -1; }
    void update_query_history();
    void show_association_wordList(const QStringList& words, const QStringList& lines);
    void updateDialogHeight(unsigned int rows, bool withClearButton);
    void show_query_history();
    void fetchOfflineMeaningByIndex(const QModelIndex& index);
    void fetchMeaningByIndex(const QModelIndex& index);

    QStringList words() const { return m_words; }
    QStringList lines() const;
    QueryHistoryListView* listView() const;
    QWidget* clearBar() const;
    int hoveredRow() const { return m_hoveredRow; }

signals:
    void changeQueryWordContent(QString word);
    void queryWordOffline(QString sWord);
    void editKeyPress(QKeyEvent* e, QWidget* query, int desktopFloatWindowFlag = 0);

public slots:
    void onKeyDown();
    void onKeyUp();

private slots:
    void on_btnClearHistory_clicked();
    void listViewItemClicked(const QModelIndex& index);
    void listViewItemEntered(const QModelIndex& index);
    void listViewLeaved();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void moveCurrentRow(int step);
    void showRows(const QStringList& words, const QStringList& lines);
    bool isRowWord(const QModelIndex& index) const;

    QScopedPointer<Ui_QueryHistoryDlgClass> ui;
    QStringListModel* m_model;
    QStringList m_words;
    int m_hoveredRow = -1;
};
