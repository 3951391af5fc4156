#pragma once

#include <QPointer>
#include <QStack>
#include <QStringList>
#include <QTimer>
#include <QWidget>

class LineEdit;
class QKeyEvent;
class QueryHistoryDlg;
class Ui_QueryWordBar;

// The search box: back and next over the searched words, the search edit, a clear, a
// history and a search button. Typing previews the word offline 20 ms after the last
// change; Enter or the search button looks it up in full.
class QueryWordBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kOfflinePreviewDelayMs = 20;

    explicit QueryWordBar(QWidget* parent = nullptr);
    ~QueryWordBar() override;

    void setQueryBarStyle(int);
    void queryWord(const QString& word);
    void setQueryWord(const QString& word);
    void lineEditSetFocus();
    void lineEditKillFocus();
    void clearEditContent();
    void selectAllContent();
    void edtQueryInvalid();
    QRect calcListViewPosition() const;
    void queryHistoryWidgetHide(QPoint globalPos);
    void associationWordWidgetHide(QPoint globalPos);

    LineEdit* lineEdit() const;
    // The trimmed text last handed to a lookup or shown as a result.
    QString currentWord() const { return m_currentWord; }
    QVector<QString> history() const { return m_history; }
    int historyIndex() const { return m_historyIndex; }
    QueryHistoryDlg* historyDropDown() const;
    QueryHistoryDlg* associationDropDown() const;

public slots:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void setQueryWordContent(QString word, bool bInQueryHistory);
    void onQueryWordContent(QString word);
    // The word whose online answer is shown, looked up without the box.
    void awaitAnswerFor(const QString& word) { setQueryWordContent(word, false); }

private slots:
    void on_btnLexorinQuery_clicked();
    void on_btnClear_clicked();
    void on_btnHistory_clicked();
    void on_btnBack_clicked();
    void on_btnNext_clicked();
    void queryTextchanged(QString text);
    void setAssociationWordList(QStringList word_list, QStringList content_list, int type);
    void lexorinEditkeyPressEvent(QKeyEvent* e);
    void offline_querywordTimer(QString sWord);
    void offline_queryword();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    QueryHistoryDlg* makeDropDown();
    void connectDropDown(QueryHistoryDlg* dropDown);
    void hideDropDown(QueryHistoryDlg* dropDown, QPoint globalPos);
    void disconnectAssociationModel();
    void showTypedText(const QString& text);
    void showHomeSide();
    void returnToHomeSide();
    static QStringList suggestionLines(const QStringList& words, const QStringList& lines);

    Ui_QueryWordBar* m_ui;
    bool m_editHasFocus = false;
    QPointer<QueryHistoryDlg> m_historyDlg;
    QPointer<QueryHistoryDlg> m_associationDlg;
    QString m_currentWord;
    // The text whose suggestions were asked for last.
    QString m_suggestedText;
    int m_historyIndex = -1;
    QStack<QString> m_history;
    bool m_historyShown = false;
    QTimer* m_offlineTimer;
};
