#pragma once

#include "translation/ParaInfo.h"

#include <QPointer>
#include <QTimer>
#include <QVector>
#include <QWidget>

class QNetworkAccessManager;
class QNetworkReply;
class TranslationWordApplyThread;

// The translation page's one face: source and result panes, the language box, speech of
// either pane, and the sentence-by-sentence contrast mode.
class Ui_TranslationFunctionPageClass;

class TranslationFunctionPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRequestTimeoutMs = 30000;

    explicit TranslationFunctionPage(QWidget* parent = nullptr);
    ~TranslationFunctionPage() override;

    void initialize();
    void translation();
    void TranslateContent(QString& text, const QString& from, const QString& to);
    void pronounce(bool original);
    void spiltOrignWord(const QString& text, QVector<QString>& sentences, QVector<ParaInfo>& places);

    const Ui_TranslationFunctionPageClass& ui() const { return *m_ui; }
    bool isBusy() const { return m_bBusy; }
    const QTimer& requestTimer() const { return m_requestTimer; }
    bool isContrast() const { return m_bContrast; }
    const TranslationWordApplyThread* wordApplyThread() const { return m_pWordApplyThread; }

signals:
    // Notes for the program's message box, which the window shows: a note at its centre,
    // and a short tip.
    void noteAsked(const QString& text);
    void tipAsked(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void on_btnTranslation_clicked();
    void on_btnDelete_clicked();
    void on_btnCopyTranslation_clicked();
    void on_btnPronOriginal_clicked();
    void on_btnPronDestination_clicked();

public:
    // Connected by hand; outside the slots so that setupUi looks for no objects of theirs.
    void on_originalText_changed();
    void on_translationText_changed();
    void on_networkReply_finished(QNetworkReply* reply);
    void onNetworkTimeout();
    void onUpdateTranslation();
    void onBtnTranslationContrast();
    void onOneWordsApplyFinished(QString translationFrom, QString translationWords, int index);
    void onNoWordsApply();

private:
    friend class TestSeams;
    // The wait for a translation, and the sentence worker's reply wait and pause between
    // attempts.
    void setRequestTimeoutMs(int ms) { m_requestTimer.setInterval(ms); }
    void setSentenceWaits(int replyMs, int retryPauseMs);

    void connectPanes();
    void styleWidgets();
    void showResult(const QString& text);
    void showCredit(const QString& smtUse);
    void forgetReply();
    void translateContrast(const QString& text);
    void stopWordApplyThread();
    void appendParagraph(const QString& text);

    Ui_TranslationFunctionPageClass* m_ui;
    QNetworkAccessManager* m_pManager;
    QPointer<QNetworkReply> m_pReply;
    bool m_bContrast = false;
    bool m_bBusy = false;
    QTimer m_requestTimer;
    QVector<QString> m_vecOriginWords;
    QVector<ParaInfo> m_vecOriginParaInfo;
    QVector<ParaInfo> m_vecTranslationParaInfo;
    TranslationWordApplyThread* m_pWordApplyThread = nullptr;
    // Which contrast run the sentence results must belong to.
    int m_runNumber = 0;
    int m_sentenceWaitMs = 3000;
    int m_retryPauseMs = 500;
};
