#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class MainPageWebView;
class QWebFrame;
class QWebView;

// The object result pages see as "qtbridge". Each page-callable slot re-emits a signal
// with its arguments, so one class serves every page and each owner wires what its page
// uses. Page scripts reach every public slot, deleteLater included: owners hold the
// bridge by QPointer.
class JavascriptBridgeBaseInfo : public QObject {
    Q_OBJECT
public:
    JavascriptBridgeBaseInfo();
    ~JavascriptBridgeBaseInfo() override;

    // Puts the bridge into the frame's script window under name; the page never owns it.
    void buildBridge(const QString& name, QWebFrame* frame, QWebView* view);
    // The same for the document the view shows.
    void buildBridge(const QString& name, MainPageWebView* view);
    void copyTranslateContent();
    int getWebHeight();
    void refreshPage();

    // The pronunciation numbers of the base-information page: "1" to "4", exactly.
    static bool isPhoneticSymbol(const QString& text);

public slots:
    void searchWordInRerir(const QString& word);
    void add_to_wordbook(int posX, int posY);
    void add_to_defaultwordbook(int posX, int posY);
    void show_feedbackdlg();
    void play_audio(const QString& num, const QString& strCtrlName = QString());
    void audioButtonHoverIn(const QString& str_audio, const QString& strCtrlName = QString());
    void audioButtonHoverOut(const QString& str_audio, const QString& strCtrlName = QString());
    void display_audio(const QString& c, const QString& strCtrlName = QString());
    void close();
    void copy(const QString& content);
    void click_ad(const QString& index);
    void queryWord(const QString& word);
    void click_more_info();
    void click_open_url(const QString& url);
    void click_backToHome();
    QString getWordAndMeaningJson();

signals:
    void searchWordInRerir_clicked(QString word);
    void copy_clicked(QString content);
    void close_clicked();
    void showFeedback_clicked();
    void wordBookButton_clicked(int posX, int posY);
    void defaultWordBookButton_clicked(int posX, int posY);
    void pronounceButton_clicked(QString num, QString strCtrlName);
    void sentenceButton_clicked(QString audio, QString strCtrlName);
    void pronounceButton_hovered(QString num, QString strCtrlName);
    void sentenceButton_hovered(QString audio, QString strCtrlName);
    void ad_clicked(QString index);
    void wordClicked(QString word);
    void moreInfo_clicked();
    void openUrlClicked(const QString& url);
    void backToHome();
    QString getWordAndMeaningJsonText();

private slots:
    void on_audioDelay_timeout();

private:
    QVariant evaluate(const QString& script);

    QString m_hoveredAudio;
    QString m_controlName;
    QTimer m_audioDelay;
    QPointer<QWebFrame> m_frame;
    QPointer<QWebView> m_view;
};
