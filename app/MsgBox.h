#pragma once

#include "app/WindowDragger.h"

#include <QDialog>
#include <QPoint>

class QTimer;
class Ui_MsgBox;

// The icon of a note.
enum AboutMsgBoxType : int {
    AboutMsgBoxSuccess = 0,
    AboutMsgBoxFailed = 1,
    AboutMsgBoxTips = 2,
};

// The program's one message box: a note that closes itself after 2000 ms, a modal yes/no
// question, or a modal name entry. A note never replaces an open question.
class MsgBox : public QDialog {
    Q_OBJECT
public:
    static constexpr int kAutoCloseMs = 2000;
    static constexpr int kShowDelayMs = 20;

    // Made on first use; null once the application object is gone.
    static MsgBox* getShared();
    // Deletes the shared box; the application object does so before it goes.
    static void releaseShared();
    // The main window, which the box centres on; it tells the box when it is made.
    static void setCentreWindow(QWidget* window);
    // What pages ask for by signal: a note at the centre (showBox without a corner) and a
    // tip (aboutMsgBox); nothing once the box is gone.
    static void showNote(const QString& text);
    static void showTip(const QString& text);

    ~MsgBox() override;

    // corner: 0 top-left at pos, 1 top-right, 2 bottom-left, 3 bottom-right, else centred.
    void showBox(const QString& text, QPoint pos, int corner);
    void aboutMsgBox(const QString& text, AboutMsgBoxType type);
    bool selectMsgBox(const QString& title, const QString& text);
    bool isQuestionOpen() const { return m_questionOpen; }

    // Questions about a word book and about signing out.
    bool showDeleteWordBook();
    bool showClearWordBook();
    bool logoutConfirm();
    // A note placed as showBox places it, with a "click to cancel" button instead of the
    // icon; it stays until closeExportWordBookBox, the button, Escape or Enter.
    void showExportWordBookBox(const QString& text, QPoint pos, int corner);
    void closeExportWordBookBox();

    // The name entry: true when it was confirmed; the text stays in the field.
    bool wordBookMsgBox(const QString& title, const QString& text, const QString& placeholder);
    // The text confirmed, or an empty text when the entry was dismissed.
    QString getText(const QString& title, const QString& text, const QString& placeholder);
    // As getText, but only a name that isNameEffective accepts confirms the entry; until
    // then the box shows the naming rule.
    QString getWordbookName(const QString& title, const QString& text, const QString& placeholder);
    static bool isNameEffective(const QString& name);
    void setPlaceHolderTextColor();

    // The form has no "btnOk": connected by nothing, and outside the slots so that setupUi
    // looks for no such button.
    void on_btnOk_clicked();

    // The main window's centre moved 70 pixels right; the screen's centre without one.
    QPoint getCenterPosition() const;
    void setCenterPosition();

public slots:
    void closeMsgBox();

private slots:
    void on_btnClose_clicked();
    void on_btnYes_clicked();
    void on_btnNo_clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    friend class TestSeams;
    explicit MsgBox(QWidget* parent = nullptr);
    // How long a note stays before it closes itself.
    void setAutoCloseMs(int ms);
    void hideAll();
    bool noteMayShow() const;
    void placeAtCorner(QPoint pos, int corner);
    void prepareQuestion(const QString& title, const QString& text);
    bool runQuestion();
    bool runNameEntry(const QString& title, const QString& text, const QString& placeholder,
                      bool nameRequired);
    void answerYes();
    void setIcon(const QString& file);
    void prepareNote(const QString& text);

    Ui_MsgBox* m_ui;
    QTimer* m_autoCloseTimer;
    QTimer* m_showTimer;
    WindowDragger m_dragger{this};
    bool m_questionOpen = false;
    bool m_exportShown = false;
    // The name entry confirms only an effective name.
    bool m_nameRequired = false;
    // The form's text of btnYes, which the sign-out question replaces for its run.
    QString m_yesText;
};
