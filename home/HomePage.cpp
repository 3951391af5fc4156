/*
 * Hosts the daily-sentence card in a styled scroll area and passes input outwards: key presses and
 * presses on the picture leave as signals, while refreshes and scroll positions are handed down to
 * the form's widgets. The page registers itself in the shared globals for as long as it lives.
 */
#include "home/HomePage.h"

#include "foundation/GlobalVariables.h"
#include "foundation/PageIndex.h"
#include "home/HomepageDailysentence.h"
#include "ui_HomePage.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

HomePage::HomePage(QWidget* parent) : QWidget(parent), ui(new Ui_HomePageClass) {
    GlobalVariables::getSharedGlobals()->m_pHomePage = this;
    ui->setupUi(this);
    initVScrollBar();
    setAttribute(Qt::WA_InputMethodEnabled, false);
    connect(ui->wgtDailySentence, &HomepageDailysentence::pictureMousePressed, this,
            &HomePage::homePagePressed);
}

HomePage::~HomePage() {
    GlobalVariables* globals = GlobalVariables::getSharedGlobals();
    // Only its own entry is cleared: a page made later may already have registered itself there.
    if (globals->m_pHomePage == this)
        globals->m_pHomePage = nullptr;
    delete ui;
}

HomepageDailysentence* HomePage::dailySentence() const {
    return ui->wgtDailySentence;
}

// Needs the form to be set up, since it styles and connects the scroll bar that belongs to it.
void HomePage::initVScrollBar() {
    QScrollBar* bar = ui->scrlHomePage->verticalScrollBar();
    bar->setContextMenuPolicy(Qt::NoContextMenu);
    ui->scrlHomePage->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    bar->setStyleSheet(
        QStringLiteral("QScrollBar:vertical{width:8px;background: #dfdfdf;margin:0px, 0px, 0px, 0px;}"
                       "QScrollBar::handle:vertical{background: #b2b3b6;width:8px;min-height:50px}"));
    ui->scrlHomePage->setFrameShape(QFrame::NoFrame);
    connect(bar, &QScrollBar::valueChanged, this, &HomePage::onVScrlBarValueChanged);
    connect(bar, &QScrollBar::rangeChanged, this, &HomePage::onVScrlBarRangeChange);
}

// Keys held with Ctrl, and those isSearchKey refuses, are dropped here. The event belongs to Qt
// and is valid only during the signal, so a listener must not keep the pointer.
void HomePage::keyPressEvent(QKeyEvent* e) {
    if (!(e->modifiers() & Qt::ControlModifier) && isSearchKey(e->key()))
        emit homePageKeyPress(e);
}

void HomePage::changeScrollBarPos(int value) {
    ui->scrlHomePage->verticalScrollBar()->setValue(value);
}

void HomePage::onFloatToTopClicked() {
    changeScrollBarPos(0);
}

void HomePage::onDailySentenceRefreshByDate(QDate date) {
    ui->wgtDailySentence->refreshDailySentenceByDate(date);
}

void HomePage::onVScrlBarValueChanged(int) {}

void HomePage::onVScrlBarRangeChange(int, int) {}

void HomePage::onLikeFetched(Json::Value) {}

void HomePage::onFloatToCollectionClicked() {}
