#pragma once

#include "app/WindowDragger.h"
#include "dictionary/Dictionary.h"
#include "floating/SelectResultWindow.h"
#include "foundation/PageIndex.h"

#include <QMainWindow>
#include <QPointer>

class MainPage;
class QKeyEvent;
class TranslationPage;
class Ui_lexorin;

// The main window: a frameless window with the drawer on the left and the page stack on
// the right. Owns the floating selection window, and turns key presses on the result
// side into lexorinKeyPress for the search box.
class Lexorin : public QMainWindow {
    Q_OBJECT
public:
    explicit Lexorin(QWidget* parent = nullptr);
    ~Lexorin() override;

    void switchToPage(EPages page, bool keepAudio);
    MainPage* GetMainPage();
    TranslationPage* GetTranslationPage();
    int currentIndex() const;
    void setButtonStyle(EPages page);
    // Applies compiled-in skin n; a missing or empty skin leaves the style as it is.
    void updateSkin(int n);

    void onTextSelect(const QString& text);
    void setBasicMeaningWindow(const QString& word, const QVector<QSharedPointer<Dictionary>>& dicts,
                               DesktoFloatingWindowFlag flag, SearchWordType type);
    void onSelectTextWindowClose();
    SelectResultWindow* selectResultWindow() const { return m_pSelectResultWindow; }

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void pageSwitched(int oldPage, int newPage);
    void lexorinKeyPress(QKeyEvent* e);
    void delayInitDailySentenceAndHotRecommmend();
    void lexorinQuit();

public slots:
    void onMouseclicked(QMouseEvent* event);

private slots:
    void onFuncButtonClicked(int buttonId);
    void onStartDelayInit();
    void on_btnMin_clicked();
    void on_btnClose_clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    // Connected in the constructor, not by name: they have no form object of that name.
    void on_selectCheckbox_state_changed(int isSelected);
    void on_privacy_state_changed(int isSelected);
    void on_lblPrivacy_clicked();
    void on_lblEUA_clicked();

    void fillPageInStackWidget(EPages page);
    void placeInStack(QWidget* page, int index);
    void quitFromWindow();
    bool takeSearchKey(QKeyEvent* event);

    Ui_lexorin* m_ui;
    WindowDragger m_dragger{this};
    MainPage* m_pMainPage = nullptr;
    TranslationPage* m_pTranslationPage = nullptr;
    // Deleted when it closes, possibly from a click inside its own page.
    QPointer<SelectResultWindow> m_pSelectResultWindow;
    int m_previousButtonId = 0;
    int m_currentButtonId = 0;
    bool m_delayInitDone = false;
    bool m_enginePrepared = false;
};
