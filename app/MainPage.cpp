/*
 * Joins the search box to the home and result sides and hands each lookup to both. The constructor
 * wires the result page's signals to the search bar, gives that page a check for whether it is on
 * screen, and registers this page in GlobalVariables. The switchTo methods then pick a side and
 * pass on the word and its dictionaries.
 */
#include "app/MainPage.h"

#include "app/Lexorin.h"
#include "app/QueryWordBar.h"
#include "foundation/GlobalVariables.h"
#include "home/HomePage.h"
#include "result/QueryResultPage.h"
#include "ui_MainPage.h"

MainPage::MainPage(QWidget* parent) : QWidget(parent), m_ui(new Ui_MainPageClass) {
    m_ui->setupUi(this);
    connect(m_ui->wgtQueryResult, &QueryResultPage::changeQueryWordContent, m_ui->widget_query,
            &QueryWordBar::onQueryWordContent);
    connect(m_ui->wgtQueryResult, &QueryResultPage::wordLookedUp, m_ui->widget_query,
            &QueryWordBar::awaitAnswerFor);
    connect(m_ui->wgtQueryResult, &QueryResultPage::backToHome, m_ui->widget_query,
            &QueryWordBar::clearEditContent);
    m_ui->wgtQueryResult->setResultSideCheck([this] { return resultSideShown(); });
    GlobalVariables::getSharedGlobals()->m_pMainPage = this;
}

MainPage::~MainPage() {
    GlobalVariables* globals = GlobalVariables::getSharedGlobals();
    // Another page may have registered itself since; only this page's own entry is cleared.
    if (globals->m_pMainPage == this)
        globals->m_pMainPage = nullptr;
    delete m_ui;
}

// Up only while the main window shows the dictionary page and this page its result side.
bool MainPage::resultSideShown() const {
    Lexorin* window = GlobalVariables::getSharedGlobals()->m_pMainWindow;
    return window && window->currentIndex() == PageDictionary && currentIndex() == ResultSide;
}

QueryWordBar* MainPage::queryBar() const {
    return m_ui->widget_query;
}

HomePage* MainPage::homePage() const {
    return m_ui->wgtHomePage;
}

QueryResultPage* MainPage::queryResultPage() const {
    return m_ui->wgtQueryResult;
}

int MainPage::currentIndex() const {
    return m_ui->stackedWidget->currentIndex();
}

void MainPage::setCurrentIndex(int index) {
    m_ui->stackedWidget->setCurrentIndex(index);
}

// The side changes first, so currentIndex() already gives ResultSide if the result page runs its
// check while taking the word. Selecting follows the text change, so that it applies to the new
// word.
void MainPage::switchToQueryResultPage(const QString& word,
                                       const QVector<QSharedPointer<Dictionary>>& dicts) {
    setCurrentIndex(ResultSide);
    queryBar()->setQueryWordContent(word, true);
    queryResultPage()->setWordAndMeaning(word, dicts);
    queryBar()->selectAllContent();
    queryResultPage()->playAutoAudio();
}

// Unlike switchToQueryResultPage, it neither selects the text in the edit nor starts the audio.
void MainPage::switchToOfflineQueryResultPage(const QString& word,
                                              const QVector<QSharedPointer<Dictionary>>& dicts) {
    setCurrentIndex(ResultSide);
    queryBar()->setQueryWordContent(word, false);
    queryResultPage()->setWordAndMeaningFromOffline(word, dicts);
}

void MainPage::switchToDailySentencePage(int mode) {
    if (mode == 0) {
        setCurrentIndex(HomeSide);
        queryBar()->clearEditContent();
    } else if (mode == 1) {
        setCurrentIndex(HomeSide);
    }
    // The bool argument picks this class's overload, not QWidget::setFocus, so every mode ends by
    // focusing the search box and selecting its text.
    setFocus(true);
}

void MainPage::setFocus(bool selectAll) {
    queryBar()->lineEditSetFocus();
    if (selectAll)
        queryBar()->selectAllContent();
    queryBar()->edtQueryInvalid();
}

void MainPage::killEditFocus() {
    queryBar()->lineEditKillFocus();
}

void MainPage::clearEditContent() {
    queryBar()->clearEditContent();
}
