/*
 * Runs the shared message box, one form whose parts are hidden and shown anew for each use. Each
 * use passes through hideAll, which resets the buttons and the export flag, then shows its own
 * parts, sets the size and places the box. Notes return at once and are closed by
 * m_autoCloseTimer; questions and name entries block in runQuestion until the dialog is accepted
 * or rejected. m_questionOpen keeps the two apart: while it is set, notes are dropped and further
 * questions return false.
 */
#include "app/MsgBox.h"

#include "app/AppConstants.h"
#include "foundation/LogCategories.h"
#include "foundation/Resource.h"
#include "ui_MsgBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>

namespace {
constexpr int kWidth = 322;
constexpr int kHeight = 202;
constexpr int kShadow = 11;
const QString kIconStyle =
    QStringLiteral("background: url(:/picture/msgbox_pticture/%1) no-repeat center center;");

// A QPointer turns null when the window is destroyed, so getCenterPosition then falls back to the
// screen.
QPointer<QWidget>& centreWindow() {
    static QPointer<QWidget> window;
    return window;
}

constexpr int kMaxNameLength = 20;

QString tableText(const char* key) {
    return Resource::getSharedResource()->getString(QLatin1String(key));
}

QPointer<MsgBox>& sharedBox() {
    static QPointer<MsgBox> box;
    return box;
}
} // namespace

// Process-wide, made on first use once there is a QApplication; a widget must die before it, so
// LexorinApplication's destructor deletes it (releaseShared) and the next call makes a new one.
MsgBox* MsgBox::getShared() {
    QPointer<MsgBox>& box = sharedBox();
    if (!box && qobject_cast<QApplication*>(QCoreApplication::instance()))
        box = new MsgBox();
    return box;
}

void MsgBox::showNote(const QString& text) {
    // Corner -1 matches no case in placeAtCorner, so the box is centred and the point is ignored.
    if (MsgBox* box = getShared())
        box->showBox(text, QPoint(0, 0), -1);
}

void MsgBox::showTip(const QString& text) {
    if (MsgBox* box = getShared())
        box->aboutMsgBox(text, AboutMsgBoxTips);
}

void MsgBox::setCentreWindow(QWidget* window) {
    centreWindow() = window;
}

// The QPointer empties itself when the box is deleted, so a second call deletes null and does
// nothing.
void MsgBox::releaseShared() {
    delete sharedBox().data();
}

MsgBox::MsgBox(QWidget* parent)
    : QDialog(parent), m_ui(new Ui_MsgBox), m_autoCloseTimer(new QTimer(this)),
      m_showTimer(new QTimer(this)) {
    m_ui->setupUi(this);
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Drawer);
    m_autoCloseTimer->setInterval(kAutoCloseMs);
    connect(m_autoCloseTimer, &QTimer::timeout, this, &MsgBox::closeMsgBox);
    m_showTimer->setInterval(kShowDelayMs);
    m_showTimer->setSingleShot(true);
    connect(m_showTimer, &QTimer::timeout, this, &QWidget::show);
}

MsgBox::~MsgBox() {
    delete m_ui;
}

void MsgBox::setAutoCloseMs(int ms) {
    m_autoCloseTimer->setInterval(ms);
}

// Brings the form back to a known start: the listed parts hidden, btnNo and btnYes with their
// usual text. Callers must set their own labels and show their parts after this call, or they are
// lost.
void MsgBox::hideAll() {
    for (QWidget* part : {static_cast<QWidget*>(m_ui->widgetTitle), static_cast<QWidget*>(m_ui->lblTitle),
                          static_cast<QWidget*>(m_ui->lblContent), static_cast<QWidget*>(m_ui->wordbookName),
                          static_cast<QWidget*>(m_ui->btnClose), static_cast<QWidget*>(m_ui->widgetImage),
                          static_cast<QWidget*>(m_ui->widgetButton), static_cast<QWidget*>(m_ui->btnYes),
                          static_cast<QWidget*>(m_ui->btnNo), static_cast<QWidget*>(m_ui->widget)})
        part->hide();
    m_ui->btnNo->setText(tableText("msgbox_btncancal"));
    m_ui->btnNo->setStyleSheet(BTNNODEFAULT_STYLE);
    // Kept on the first call, before any variant has relabelled the button.
    if (m_yesText.isNull())
        m_yesText = m_ui->btnYes->text();
    m_ui->btnYes->setText(m_yesText);
    // Whatever is prepared next replaces the export note, so closeExportWordBookBox must not close
    // it; showExportWordBookBox sets the flag again after this call.
    m_exportShown = false;
}

// A note would hide the buttons of an open question and its timer would answer it.
bool MsgBox::noteMayShow() const {
    if (!m_questionOpen)
        return true;
    qCDebug(lcApp) << "note left out while a question is open";
    return false;
}

void MsgBox::setIcon(const QString& file) {
    m_ui->labelImage->setStyleSheet(kIconStyle.arg(file));
}

void MsgBox::prepareNote(const QString& text) {
    hideAll();
    m_ui->lblContent->setText(text);
    m_ui->lblContent->show();
    m_ui->widgetImage->show();
    setFixedSize(kWidth, kHeight);
}

void MsgBox::showBox(const QString& text, QPoint pos, int corner) {
    if (!noteMayShow())
        return;
    prepareNote(text);
    setIcon(QStringLiteral("msgbox_tips.png"));
    placeAtCorner(pos, corner);
    // Starting a running timer restarts it, so a note that replaces another gets its full time.
    m_autoCloseTimer->start();
    show();
}

// With corner 3 and pos (1000, 800) the box covers x 679 to 1000 and y 599 to 800: a QRect's right
// and bottom edges are its last pixels, so the left is 1000 - 322 + 1 = 679.
void MsgBox::placeAtCorner(QPoint pos, int corner) {
    QRect box(QPoint(0, 0), QSize(kWidth, kHeight));
    switch (corner) {
    case 0:
        box.moveTopLeft(pos);
        break;
    case 1:
        box.moveTopRight(pos);
        break;
    case 2:
        box.moveBottomLeft(pos);
        break;
    case 3:
        box.moveBottomRight(pos);
        break;
    default:
        box.moveCenter(getCenterPosition());
        break;
    }
    setGeometry(box);
}

void MsgBox::aboutMsgBox(const QString& text, AboutMsgBoxType type) {
    if (!noteMayShow())
        return;
    prepareNote(text);
    switch (type) {
    case AboutMsgBoxTips:
        setIcon(QStringLiteral("msgbox_tips.png"));
        break;
    case AboutMsgBoxFailed:
        setIcon(QStringLiteral("msgbox_failed.png"));
        break;
    case AboutMsgBoxSuccess:
        setIcon(QStringLiteral("msgbox_success.png"));
        break;
    }
    // Both timers run from here: with the default times the box appears after 20 ms and closes at
    // 2000 ms, so it is seen for about 1980 ms.
    m_autoCloseTimer->start();
    setCenterPosition();
    m_showTimer->start();
}

// One question at a time: a second one cannot run inside the first's loop, so every
// question and name entry returns "no" at once while one is open.
bool MsgBox::selectMsgBox(const QString& title, const QString& text) {
    if (m_questionOpen)
        return false;
    prepareQuestion(title, text);
    return runQuestion();
}

void MsgBox::prepareQuestion(const QString& title, const QString& text) {
    hideAll();
    m_ui->widgetTitle->show();
    m_ui->lblTitle->setText(title);
    m_ui->lblTitle->show();
    m_ui->lblContent->setText(text);
    for (QWidget* part : {static_cast<QWidget*>(m_ui->lblContent), static_cast<QWidget*>(m_ui->btnClose),
                          static_cast<QWidget*>(m_ui->widgetButton), static_cast<QWidget*>(m_ui->btnNo),
                          static_cast<QWidget*>(m_ui->btnYes)})
        part->show();
}

bool MsgBox::runQuestion() {
    setFixedSize(kWidth, kHeight);
    setCenterPosition();
    // exec() below runs its own event loop, which still delivers timers: one left from an earlier
    // note would call accept() and count as a yes.
    m_autoCloseTimer->stop();
    m_showTimer->stop();
    // Set before the loop and cleared after it, since calls made from inside the loop test it.
    m_questionOpen = true;
    const int answer = exec();
    m_questionOpen = false;
    // Reset here so that the next plain question is not held open by the name check.
    m_nameRequired = false;
    return answer == QDialog::Accepted;
}

bool MsgBox::showDeleteWordBook() {
    return selectMsgBox(tableText("tips"), tableText("wordbook_delete"));
}

bool MsgBox::showClearWordBook() {
    return selectMsgBox(tableText("tips"), tableText("wordbook_clear"));
}

// Tests m_questionOpen before touching the form, as prepareQuestion would overwrite the open
// question. The sign-out labels come after prepareQuestion, because its hideAll puts the usual
// ones back.
bool MsgBox::logoutConfirm() {
    if (m_questionOpen)
        return false;
    prepareQuestion(tableText("tips"), tableText("logout_warning"));
    m_ui->btnYes->setText(tableText("logout_ok"));
    m_ui->btnNo->setText(tableText("logout_cancel"));
    return runQuestion();
}

void MsgBox::showExportWordBookBox(const QString& text, QPoint pos, int corner) {
    if (!noteMayShow())
        return;
    hideAll();
    m_ui->lblContent->setText(text);
    m_ui->lblContent->show();
    m_ui->widgetButton->show();
    m_ui->btnNo->setText(tableText("msgbox_btnclickcancal"));
    m_ui->btnNo->setStyleSheet(BTNNOEXPORTSTYLE);
    m_ui->btnNo->show();
    m_exportShown = true;
    setFixedSize(kWidth, kHeight);
    placeAtCorner(pos, corner);
    // It stays until the export ends; a note's timers must not close it.
    m_autoCloseTimer->stop();
    m_showTimer->stop();
    show();
}

// Closes only the export note: whatever replaced it is left alone.
void MsgBox::closeExportWordBookBox() {
    // The user may have dismissed the note already; then only the flag is left to clear.
    if (m_exportShown && isVisible())
        accept();
    m_exportShown = false;
}

bool MsgBox::wordBookMsgBox(const QString& title, const QString& text, const QString& placeholder) {
    return runNameEntry(title, text, placeholder, false);
}

bool MsgBox::runNameEntry(const QString& title, const QString& text, const QString& placeholder,
                          bool nameRequired) {
    if (m_questionOpen)
        return false;
    prepareQuestion(title, text);
    m_nameRequired = nameRequired;
    // The last entry's text is still in the field, since getText and getWordbookName read it after
    // the box has closed.
    m_ui->wordbookName->clear();
    m_ui->wordbookName->setPlaceholderText(placeholder);
    setPlaceHolderTextColor();
    m_ui->widget->show();
    m_ui->wordbookName->show();
    m_ui->wordbookName->setFocus();
    return runQuestion();
}

QString MsgBox::getText(const QString& title, const QString& text, const QString& placeholder) {
    return wordBookMsgBox(title, text, placeholder) ? m_ui->wordbookName->text() : QString();
}

QString MsgBox::getWordbookName(const QString& title, const QString& text, const QString& placeholder) {
    return runNameEntry(title, text, placeholder, true) ? m_ui->wordbookName->text() : QString();
}

// Both tests must pass: at most 20 QChars, so a character outside the BMP counts as two, and the
// pattern, anchored so that it must match the whole name and not just a part.
bool MsgBox::isNameEffective(const QString& name) {
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(WORDBOOK_NAME_PATTERN));
    return name.size() <= kMaxNameLength && pattern.match(name).hasMatch();
}

void MsgBox::setPlaceHolderTextColor() {
    QPalette palette = m_ui->wordbookName->palette();
    palette.setColor(QPalette::PlaceholderText, QColor(0xbf, 0xbf, 0xbf));
    m_ui->wordbookName->setPalette(palette);
}

// Yes, the missing Ok button and Enter confirm; a name entry that needs a name stays open
// with the naming rule until the name is effective.
void MsgBox::answerYes() {
    if (m_nameRequired && !isNameEffective(m_ui->wordbookName->text())) {
        m_ui->lblContent->setText(tableText("wordbook_name_rule"));
        return;
    }
    accept();
}

void MsgBox::on_btnOk_clicked() {
    answerYes();
}

// For a 1000 by 700 window at (100, 50), the rectangle's centre is (499, 349), which gives (599,
// 399) on the screen and (669, 399) after the shift.
QPoint MsgBox::getCenterPosition() const {
    if (QWidget* window = centreWindow().data())
        return window->mapToGlobal(QPoint(0, 0)) + window->rect().center() + QPoint(70, 0);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        return screen->availableGeometry().center();
    return QPoint();
}

// Moves the box at its present size, so the size must be set first; runQuestion and prepareNote do
// that with setFixedSize.
void MsgBox::setCenterPosition() {
    QRect box = geometry();
    box.moveCenter(getCenterPosition());
    setGeometry(box);
}

void MsgBox::closeMsgBox() {
    m_autoCloseTimer->stop();
    accept();
}

// setupUi connects this and the next two slots by their names; renaming one of them or its button
// cuts the connection.
void MsgBox::on_btnClose_clicked() {
    reject();
}

void MsgBox::on_btnYes_clicked() {
    answerYes();
}

void MsgBox::on_btnNo_clicked() {
    reject();
}

// Escape and Enter are not passed on, so QDialog's own default-button handling does not see them
// and Enter goes through the name check.
void MsgBox::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Escape:
        reject();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        answerYes();
        break;
    default:
        QDialog::keyPressEvent(event);
        break;
    }
}

void MsgBox::mousePressEvent(QMouseEvent* event) {
    m_dragger.press(event);
}

void MsgBox::mouseMoveEvent(QMouseEvent* event) {
    m_dragger.move(event);
}

void MsgBox::mouseReleaseEvent(QMouseEvent*) {
    m_dragger.release();
}

// The margin keeps the box's own background from its style sheet; the content is white.
void MsgBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    // At the fixed size of 322 by 202 this fills 300 by 180 pixels from (11, 11).
    painter.drawRect(kShadow, kShadow, width() - 2 * kShadow, height() - 2 * kShadow);
}
