/*
 * Holds the chosen pair of language codes and shows it as a picture, or as text for "auto". The
 * pop-up is built on the first press and then reused. Its clicks come back through two handlers
 * into languageListViewItemClicked, which sets the codes and the label and hides the pop-up.
 * Picking a pair then emits updateTranslation; going back to "auto" does not.
 */
#include "translation/TranslationBox.h"
#include "ui_TranslationBox.h"

#include "foundation/Resource.h"
#include "translation/LanguageItemDelegate.h"
#include "translation/TranslationLanguage.h"

#include <QEvent>
#include <QStringListModel>

namespace {
const QString kAuto = QStringLiteral("auto");
const QString kChinese = QStringLiteral("zh-CN");
const QString kArrowNormal = QStringLiteral(
    "QLabel#lblExtend{background: url(:/picture/translation_picture/translation_list_normal.png);"
    "background-position:bottom center;background-repeat: no-repeat;}");
const QString kArrowHover = QStringLiteral(
    "QLabel#lblExtend{background: url(:/picture/translation_picture/translation_list_hover.png);"
    "background-position:bottom center;background-repeat: no-repeat;}");
const QString kPairPicture =
    QStringLiteral("QLabel#lblLanguage{background-image: url(%1);background-position:center center;"
                   "background-repeat: no-repeat;font:12px \"Microsoft YaHei\";color:#4f4f4f;}");
const QString kPairPlain = QStringLiteral("QLabel#lblLanguage{font:12px \"Microsoft YaHei\";color:#4f4f4f;}");

QString firstCharacterOf(const QString& code) {
    return Resource::getSharedResource()->getString(code).left(1);
}
} // namespace

// Chinese must stay at index 0 and the order must match the numbered pictures: index i is list row
// i - 1 in the pop-up and picture i in the program folder. A new language also needs its two
// pictures and a larger LanguageItemDelegate::kRows.
const QStringList& TranslationBox::languageTable() {
    static const QStringList table{kChinese,
                                   QStringLiteral("en"),
                                   QStringLiteral("de-DE"),
                                   QStringLiteral("es-ES"),
                                   QStringLiteral("fr-FR"),
                                   QStringLiteral("ja-JP"),
                                   QStringLiteral("ko-KR")};
    return table;
}

TranslationBox::TranslationBox(QWidget* parent)
    : QWidget(parent), m_ui(new Ui_TranslationBox), m_from(kAuto), m_to(kAuto) {
    m_ui->setupUi(this);
    // Without a focus policy the frame would never take focus, and the filter would get no
    // FocusOut.
    m_ui->wgtLanguage->setFocusPolicy(Qt::ClickFocus);
    m_ui->wgtLanguage->installEventFilter(this);
    m_ui->lblExtend->setStyleSheet(kArrowNormal);
}

TranslationBox::~TranslationBox() {
    delete m_ui;
}

bool TranslationBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_ui->wgtLanguage)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // The first press builds and shows the pop-up; later ones toggle it by m_bShown.
        if (!m_pLanguage)
            initTranslationLanguageWidget();
        else if (!m_bShown)
            showLanguageWidget();
        else {
            m_pLanguage->hide();
            m_bShown = false;
        }
        break;
    case QEvent::Enter:
        m_ui->lblExtend->setStyleSheet(kArrowHover);
        break;
    case QEvent::Leave:
        m_ui->lblExtend->setStyleSheet(kArrowNormal);
        break;
    case QEvent::FocusOut:
        // Only the flag is reset here, so that the next press shows the pop-up again rather than
        // hiding it.
        m_bShown = false;
        break;
    default:
        break;
    }
    // The base filter returns false, so the frame still handles the event itself.
    return QWidget::eventFilter(watched, event);
}

void TranslationBox::initTranslationLanguageWidget() {
    // Runs once, while the pointer is null; a second run would leave two pop-ups connected. The
    // pop-up is a child of the box and is deleted with it.
    m_pLanguage = new TranslationLanguage(this);
    connect(m_pLanguage, &TranslationLanguage::languageItemClicked, this,
            &TranslationBox::on_languageItem_clicked);
    connect(m_pLanguage, &TranslationLanguage::autoLabelClicked, this, &TranslationBox::on_autoLabel_clicked);
    QStringList chinese, other;
    const QString zh = firstCharacterOf(kChinese);
    // Starts at 1 to skip Chinese, so row 0 of both lists is the English pair: Chinese first in
    // one, English first in the other.
    for (int i = 1; i < languageTable().size(); ++i) {
        const QString language = firstCharacterOf(languageTable().at(i));
        chinese << QStringLiteral("%1       %2").arg(zh, language);
        other << QStringLiteral("%1       %2").arg(language, zh);
    }
    // The views don't own their models, so the pop-up is made their parent.
    m_pLanguage->setModel(new QStringListModel(chinese, m_pLanguage),
                          new QStringListModel(other, m_pLanguage));
    showLanguageWidget();
}

void TranslationBox::showLanguageWidget() {
    updateLanguageWidgetGeometry();
    m_pLanguage->show();
    m_bShown = true;
}

// Right under the box's frame, wherever the box sits.
void TranslationBox::updateLanguageWidgetGeometry() {
    // The pop-up is a window of its own, so it is placed in screen coordinates.
    m_pLanguage->move(m_ui->wgtLanguage->mapToGlobal(QPoint(0, m_ui->wgtLanguage->height())));
}

void TranslationBox::on_languageItem_clicked(QModelIndex index, bool isChinese) {
    // Row 2 becomes index 3, es-ES: from zh-CN to es-ES if the click was in the Chinese-first
    // list, the reverse otherwise. The codes must be set before the signal, because the page reads
    // them while handling it.
    languageListViewItemClicked(index.row() + 1, isChinese);
    emit updateTranslation();
}

void TranslationBox::on_autoLabel_clicked() {
    // Index 0 is outside the range of pairs, which selects "auto".
    languageListViewItemClicked(0, true);
}

void TranslationBox::on_humanLabel_clicked() {
    if (m_pLanguage)
        m_pLanguage->hide();
    emit humanTranslationClicked();
}

void TranslationBox::languageListViewItemClicked(int index, bool isChinese) {
    // Valid pairs are 1 to 6; 0, negative and larger values all reset both sides to "auto".
    if (index > 0 && index < languageTable().size()) {
        m_from = isChinese ? kChinese : languageTable().at(index);
        m_to = isChinese ? languageTable().at(index) : kChinese;
        m_ui->lblLanguage->setStyleSheet(
            kPairPicture.arg(LanguageItemDelegate::picturePath(isChinese, index)));
        // The text is emptied because the picture already shows the pair.
        m_ui->lblLanguage->setText(QString());
    } else {
        m_from = kAuto;
        m_to = kAuto;
        m_ui->lblLanguage->setStyleSheet(kPairPlain);
        // The pop-up drops its list choices before it reports the click on its label, so
        // currentText gives the label's text here.
        m_ui->lblLanguage->setText(m_pLanguage ? m_pLanguage->currentText() : QStringLiteral("自动检测"));
    }
    if (m_pLanguage)
        m_pLanguage->hide();
    m_bShown = false;
}
