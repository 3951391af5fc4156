#include "app/MsgBox.h"

#include "app/AppConstants.h"
#include "foundation/ChildSignals.h"
#include "foundation/DesktopCompositing.h"
#include "foundation/LogCategories.h"
#include "foundation/Resource.h"
#include "ui_MsgBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTimer>

namespace {
constexpr int kWidth = 322;
constexpr int kHeight = 202;
constexpr int kShadow = 11;
const QColor kEdge(136, 138, 133);
const QString kIconStyle =
    QStringLiteral("background: url(:/picture/msgbox_pticture/%1) no-repeat center center;");

QPointer<QWidget>& centreWindow() {
    static QPointer<QWidget> window;
    return window;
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

void MsgBox::releaseShared() {
    delete sharedBox().data();
}

MsgBox::MsgBox(QWidget* parent)
    : QDialog(parent), m_ui(new Ui_MsgBox), m_autoCloseTimer(new QTimer(this)), m_showTimer(new QTimer(this)),
      m_translucent(DesktopCompositing::translucentWindows()) {
    m_ui->setupUi(this);
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Drawer);
    setAttribute(Qt::WA_TranslucentBackground, m_translucent);
    m_autoCloseTimer->setInterval(kAutoCloseMs);
    connect(m_autoCloseTimer, &QTimer::timeout, this, &MsgBox::closeMsgBox);
    m_showTimer->setInterval(kShowDelayMs);
    m_showTimer->setSingleShot(true);
    connect(m_showTimer, &QTimer::timeout, this, &QWidget::show);
}

MsgBox::~MsgBox() {
    ChildSignals::cut(this);
    delete m_ui;
}

void MsgBox::hideAll() {
    for (QWidget* part : {static_cast<QWidget*>(m_ui->widgetTitle), static_cast<QWidget*>(m_ui->lblTitle),
                          static_cast<QWidget*>(m_ui->lblContent), static_cast<QWidget*>(m_ui->wordbookName),
                          static_cast<QWidget*>(m_ui->btnClose), static_cast<QWidget*>(m_ui->widgetImage),
                          static_cast<QWidget*>(m_ui->widgetButton), static_cast<QWidget*>(m_ui->btnYes),
                          static_cast<QWidget*>(m_ui->btnNo), static_cast<QWidget*>(m_ui->widget)})
        part->hide();
    m_ui->btnNo->setText(Resource::getSharedResource()->getString(QStringLiteral("msgbox_btncancal")));
    // Back to the skin's grey "cancel" look.
    m_ui->btnNo->setStyleSheet(QString());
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
    m_autoCloseTimer->start();
    show();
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
    m_autoCloseTimer->start();
    setCenterPosition();
    m_showTimer->start();
}

bool MsgBox::selectMsgBox(const QString& title, const QString& text) {
    // One question at a time: a second one cannot run inside the first's loop.
    if (m_questionOpen)
        return false;
    hideAll();
    m_ui->widgetTitle->show();
    m_ui->lblTitle->setText(title);
    m_ui->lblTitle->show();
    m_ui->lblContent->setText(text);
    for (QWidget* part : {static_cast<QWidget*>(m_ui->lblContent), static_cast<QWidget*>(m_ui->btnClose),
                          static_cast<QWidget*>(m_ui->widgetButton), static_cast<QWidget*>(m_ui->btnNo),
                          static_cast<QWidget*>(m_ui->btnYes)})
        part->show();
    setFixedSize(kWidth, kHeight);
    setCenterPosition();
    m_autoCloseTimer->stop();
    m_showTimer->stop();
    m_questionOpen = true;
    const int answer = exec();
    m_questionOpen = false;
    return answer == QDialog::Accepted;
}

QPoint MsgBox::getCenterPosition() const {
    if (QWidget* window = centreWindow().data())
        return window->mapToGlobal(QPoint(0, 0)) + window->rect().center() + QPoint(70, 0);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        return screen->availableGeometry().center();
    return QPoint();
}

void MsgBox::setCenterPosition() {
    QRect box = geometry();
    box.moveCenter(getCenterPosition());
    setGeometry(box);
}

void MsgBox::closeMsgBox() {
    m_autoCloseTimer->stop();
    accept();
}

void MsgBox::on_btnClose_clicked() {
    reject();
}

void MsgBox::on_btnYes_clicked() {
    accept();
}

void MsgBox::on_btnNo_clicked() {
    reject();
}

void MsgBox::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Escape:
        reject();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        accept();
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

// The margin is see-through where the desktop composes windows; elsewhere the box is white
// to its edge, framed by a thin grey line, rather than ringed by pixels nobody composes.
void MsgBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    if (m_translucent) {
        painter.drawRect(kShadow, kShadow, width() - 2 * kShadow, height() - 2 * kShadow);
        return;
    }
    painter.setPen(kEdge);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
