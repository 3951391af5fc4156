/*
 * Builds the main window and steers what it shows. Pages are made on first use and kept in the
 * page stack; switchToPage makes the page, marks its button and shows it, in that order. The
 * constructor makes the dictionary page at once, because later steps connect to its home page.
 * Keys typed outside the search box leave as lexorinKeyPress, from the window's own event filter,
 * the home page or the web view's key taker. The floating selection window lives apart from the
 * stack: it is made by a selection, filled by results and dropped when it closes.
 */
#include "app/Lexorin.h"

#include "app/MainPage.h"
#include "app/MsgBox.h"
#include "foundation/AudioPlayer.h"
#include "foundation/GlobalVariables.h"
#include "foundation/Resource.h"
#include "foundation/Utilities.h"
#include "foundation/config.h"
#include "home/HomePage.h"
#include "home/HomepageDailysentence.h"
#include "offline/OfflineDictionaryModel.h"
#include "result/MainPageWebView.h"
#include "result/QueryResultPage.h"
#include "translation/TranslationFunctionPage.h"
#include "translation/TranslationPage.h"
#include "ui_Lexorin.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QTimer>
#include <QUrl>

namespace {
constexpr int kDictionaryButton = 1;
constexpr int kTranslateButton = 2;
constexpr int kAppliedSkin = 5;
} // namespace

// The skin and the window flags come before the form, and pages are made inside the page
// stack: restyling a built tree (a new skin, new flags or a new parent) styles every
// widget of it again.
Lexorin::Lexorin(QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinimizeButtonHint),
      m_ui(new Ui_lexorin) {
    updateSkin(kAppliedSkin);
    m_ui->setupUi(this);
    m_ui->wgtAvatar->setImagePath(QStringLiteral("%1/resources/pic/ovadi.png")
                                      .arg(Utilities::getSharedUtilities()->getApplicationPath()));
    // Registered before switchToPage builds the first page. The destructor compares against this
    // pointer to see whether the key taker is still its own.
    GlobalVariables::getSharedGlobals()->m_pMainWindow = this;
    MsgBox::setCentreWindow(this);
    switchToPage(PageDictionary, false);
    installEventFilter(this);
    MainPageWebView::setSearchKeyTaker([this](QKeyEvent* event) { return takeSearchKey(event); });

    auto* buttons = new QButtonGroup(this);
    buttons->addButton(m_ui->btnDictionary, kDictionaryButton);
    buttons->addButton(m_ui->btnTranslate, kTranslateButton);
    m_ui->chkPrivacy->setChecked(true);
    m_ui->chkEUA->setChecked(true);
    connect(m_ui->chkPrivacy, &QCheckBox::stateChanged, this, &Lexorin::on_privacy_state_changed);
    connect(m_ui->chkEUA, &QCheckBox::stateChanged, this, &Lexorin::on_privacy_state_changed);
    m_ui->lblEUA->setLinkHover(true);
    m_ui->lblPrivacy->setLinkHover(true);
    connect(m_ui->lblEUA, &ClickLabel::labelClicked, this, &Lexorin::on_lblEUA_clicked);
    connect(m_ui->lblPrivacy, &ClickLabel::labelClicked, this, &Lexorin::on_lblPrivacy_clicked);
    buttons->setExclusive(true);
    connect(buttons, &QButtonGroup::idClicked, this, &Lexorin::onFuncButtonClicked);

    // Checked before the connection, so starting up writes nothing.
    m_ui->checkBox->setChecked(config::getShared()->enableTextSelected());
    connect(m_ui->checkBox, &QCheckBox::stateChanged, this, &Lexorin::on_selectCheckbox_state_changed);
    OfflineDictionaryModel::getSharedModel()->installExistOfflineDictionary();
    HomePage* home = GetMainPage()->homePage();
    // This must be connected before onStartDelayInit below, which emits the signal a single time.
    // Being direct, the slot has run by the time that call returns.
    connect(this, &Lexorin::delayInitDailySentenceAndHotRecommmend, home->dailySentence(),
            &HomepageDailysentence::onInitDailySenetenceItem, Qt::DirectConnection);
    connect(home, &HomePage::homePagePressed, this, &Lexorin::onMouseclicked);
    connect(home->dailySentence(), &HomepageDailysentence::noteAsked, &MsgBox::showNote);
    onStartDelayInit();
}

Lexorin::~Lexorin() {
    // The taker's lambda holds a bare pointer to this window, so it must not outlive it. A newer
    // registered window has set its own taker, which stays.
    if (GlobalVariables::getSharedGlobals()->m_pMainWindow == this)
        MainPageWebView::setSearchKeyTaker(nullptr);
    delete m_ui;
    // The floating window has no parent to delete it. If it has already closed, the QPointer is
    // null and the delete does nothing.
    delete m_pSelectResultWindow;
}

void Lexorin::switchToPage(EPages page, bool keepAudio) {
    // The page must be in the stack first: setCurrentIndex ignores an index that holds no page.
    fillPageInStackWidget(page);
    setButtonStyle(page);
    m_ui->stkContent->setCurrentIndex(page);
    if (!keepAudio)
        AudioPlayer::getSharedPlayer()->stopPronounce();
}

void Lexorin::fillPageInStackWidget(EPages page) {
    if (page == PageDictionary)
        GetMainPage();
    else if (page == PageTranslation)
        GetTranslationPage();
}

// Puts a page made on first use at its index, keeping the page shown.
void Lexorin::placeInStack(QWidget* page, int index) {
    // An empty stack has index -1; the first page inserted then becomes current by itself, and
    // nothing needs restoring.
    const int current = m_ui->stkContent->currentIndex();
    m_ui->stkContent->insertWidget(index, page);
    if (current >= 0)
        m_ui->stkContent->setCurrentIndex(current);
}

MainPage* Lexorin::GetMainPage() {
    if (m_pMainPage)
        return m_pMainPage;
    // The member is set before the connections and initialize calls, so a call back into
    // GetMainPage from them gets this page instead of building a second one.
    m_pMainPage = new MainPage(m_ui->stkContent);
    m_pMainPage->setObjectName(QStringLiteral("pageMain"));
    m_pMainPage->setFocusPolicy(Qt::StrongFocus);
    placeInStack(m_pMainPage, PageDictionary);
    connect(m_pMainPage->homePage(), &HomePage::homePageKeyPress, this, &Lexorin::lexorinKeyPress);
    GlobalVariables* globals = GlobalVariables::getSharedGlobals();
    // The result page is initialized first, then the main page, then the home page. The two global
    // pointers may be null, and such a page is skipped.
    if (globals->m_pQueryResultPage)
        globals->m_pQueryResultPage->initialize();
    m_pMainPage->initialize();
    if (globals->m_pHomePage)
        globals->m_pHomePage->initialize();
    return m_pMainPage;
}

TranslationPage* Lexorin::GetTranslationPage() {
    if (m_pTranslationPage)
        return m_pTranslationPage;
    // The main page must exist first, so that the translation page joins a stack that already
    // holds it.
    GetMainPage();
    m_pTranslationPage = new TranslationPage(m_ui->stkContent);
    m_pTranslationPage->setObjectName(QStringLiteral("pageQueryResult"));
    TranslationFunctionPage* function = m_pTranslationPage->functionPage();
    connect(function, &TranslationFunctionPage::noteAsked, &MsgBox::showNote);
    connect(function, &TranslationFunctionPage::tipAsked, &MsgBox::showTip);
    placeInStack(m_pTranslationPage, PageTranslation);
    return m_pTranslationPage;
}

int Lexorin::currentIndex() const {
    return m_ui->stkContent->currentIndex();
}

// The skins style the shown page's button by the "selected" property.
void Lexorin::setButtonStyle(EPages page) {
    // Any other page leaves both buttons as they were.
    if (page != PageDictionary && page != PageTranslation)
        return;
    for (QPushButton* button : {m_ui->btnDictionary, m_ui->btnTranslate}) {
        // For PageTranslation, btnDictionary gets (true == false), which is false, and
        // btnTranslate gets (false == false), which is true. A style sheet does not notice a
        // changed property by itself, so each button is unpolished and polished again.
        button->setProperty("selected", (button == m_ui->btnDictionary) == (page == PageDictionary));
        button->style()->unpolish(button);
        button->style()->polish(button);
    }
}

void Lexorin::onFuncButtonClicked(int buttonId) {
    m_previousButtonId = m_currentButtonId;
    m_currentButtonId = buttonId;
    if (buttonId == kDictionaryButton) {
        switchToPage(PageDictionary, false);
        // Done for a click on the button alone; other callers of switchToPage leave the daily
        // sentence page as it is.
        GetMainPage()->switchToDailySentencePage(2);
    } else if (buttonId == kTranslateButton) {
        switchToPage(PageTranslation, false);
    }
}

void Lexorin::updateSkin(int n) {
    // Skin 5 reads ":/global/skin/lexorin5.qss". The sheet is set on the application, so it styles
    // the widgets of every window, not just this one.
    const QString sheet = Resource::getSharedResource()->stringFromResourceFile(
        QStringLiteral(":/global/skin/lexorin%1.qss").arg(n));
    if (!sheet.isEmpty())
        qApp->setStyleSheet(sheet);
}

void Lexorin::onStartDelayInit() {
    if (m_delayInitDone)
        return;
    // Set before the signal goes out, so a slot that leads back here cannot emit it twice.
    m_delayInitDone = true;
    emit delayInitDailySentenceAndHotRecommmend();
}

void Lexorin::on_btnMin_clicked() {
    showMinimized();
}

void Lexorin::on_btnClose_clicked() {
    quitFromWindow();
}

void Lexorin::quitFromWindow() {
    // The window vanishes at once; the process ends later, when the application's event loop
    // answers lexorinQuit.
    hide();
    emit lexorinQuit();
}

void Lexorin::on_privacy_state_changed(int isSelected) {
    // Unticking either box asks the user. Agreeing ticks both again, and each setChecked that
    // changes a box comes back here with Qt::Checked, so this return keeps the question from
    // repeating. Refusing, or having no message box, quits.
    if (isSelected == Qt::Checked)
        return;
    Resource* resource = Resource::getSharedResource();
    MsgBox* box = MsgBox::getShared();
    if (box && box->selectMsgBox(resource->getString(QStringLiteral("tips")),
                                 resource->getString(QStringLiteral("privateWarning")))) {
        m_ui->chkEUA->setChecked(true);
        m_ui->chkPrivacy->setChecked(true);
        return;
    }
    quitFromWindow();
}

void Lexorin::on_lblPrivacy_clicked() {
    QDesktopServices::openUrl(QUrl(Resource::getSharedResource()->getUrl(QStringLiteral("privacy_policy"))));
}

void Lexorin::on_lblEUA_clicked() {
    QDesktopServices::openUrl(
        QUrl(Resource::getSharedResource()->getUrl(QStringLiteral("terms_of_service"))));
}

void Lexorin::on_selectCheckbox_state_changed(int isSelected) {
    const bool on = isSelected == Qt::Checked;
    config::getShared()->setSelectTextEnable(on);
    // Switching lookups off also closes a result still on screen; switching them on shows nothing
    // until the next selection.
    if (!on && m_pSelectResultWindow)
        m_pSelectResultWindow->closeWindow();
}

// The window is stored before the lookup starts: the offline answer arrives inside it.
void Lexorin::onTextSelect(const QString& text) {
    // Null before the first selection and again after each close; while the window is open, a new
    // selection reuses it.
    if (!m_pSelectResultWindow) {
        m_pSelectResultWindow = new SelectResultWindow();
        connect(m_pSelectResultWindow, &SelectResultWindow::windowClosed, this,
                &Lexorin::onSelectTextWindowClose);
    }
    m_pSelectResultWindow->queryWord(text);
}

// Floating results find the window of their selection; once it has closed they are
// dropped instead of opening a window nobody asked for.
void Lexorin::setBasicMeaningWindow(const QString& word, const QVector<QSharedPointer<Dictionary>>& dicts,
                                    DesktoFloatingWindowFlag flag, SearchWordType type) {
    if (flag != DesktopFlagFloatingWindow || !m_pSelectResultWindow)
        return;
    m_pSelectResultWindow->setWordAndMeaning(word, dicts, type, GrabSelectMiniPageWordOnly);
}

void Lexorin::onSelectTextWindowClose() {
    if (!m_pSelectResultWindow)
        return;
    // The window may still be running the code that emitted windowClosed, so it is deleted from
    // the event loop. Clearing the pointer now lets the next selection build a new window, and
    // late results find none.
    m_pSelectResultWindow->deleteLater();
    m_pSelectResultWindow = nullptr;
}

// On the dictionary page, typing in a result starts a new search: the edit is emptied,
// then the key goes to the search box.
bool Lexorin::takeSearchKey(QKeyEvent* event) {
    if (currentIndex() != PageDictionary || !m_pMainPage)
        return false;
    m_pMainPage->clearEditContent();
    emit lexorinKeyPress(event);
    return true;
}

bool Lexorin::eventFilter(QObject* watched, QEvent* event) {
    // Once the window has been drawn, the web engine is prepared for the first lookup.
    if (watched == this && event->type() == QEvent::Paint && !m_enginePrepared) {
        m_enginePrepared = true;
        QTimer::singleShot(0, this, [this] { GetMainPage()->queryResultPage()->prepareEngine(); });
    }
    if (watched == this && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Keys with Ctrl held are left out, so shortcuts do not type into the search box. So is
        // the home side, whose keys reach lexorinKeyPress through homePageKeyPress, connected in
        // GetMainPage.
        if (!(key->modifiers() & Qt::ControlModifier) && currentIndex() == PageDictionary && !isMinimized() &&
            m_pMainPage && m_pMainPage->currentIndex() != MainPage::HomeSide)
            emit lexorinKeyPress(key);
    }
    return QMainWindow::eventFilter(watched, event);
}

void Lexorin::mousePressEvent(QMouseEvent* event) {
    m_dragger.press(event);
}

void Lexorin::onMouseclicked(QMouseEvent* event) {
    // The home page passes its presses on, so a drag of the window can start there as well as on
    // the window itself.
    m_dragger.press(event);
}

void Lexorin::mouseMoveEvent(QMouseEvent* event) {
    m_dragger.move(event);
}

void Lexorin::mouseReleaseEvent(QMouseEvent*) {
    m_dragger.release();
}
