/*
 * A pop-up offering "auto" and two lists of pairs, Chinese first and Chinese second. The current
 * index of each list is the only record of the choice: when neither has one, "auto" is chosen. A
 * click therefore clears the rival choices and restyles the label before its signal goes out to
 * TranslationBox, which sets the codes and hides the pop-up.
 */
#include "translation/TranslationLanguage.h"
#include "ui_TranslationLanguage.h"

#include "translation/LanguageItemDelegate.h"

#include <QStringListModel>

namespace {
const QString kAutoPlain =
    QStringLiteral("QLabel#lblAuto{font:12px \"Microsoft YaHei\";color:#4f4f4f;border:0;padding-left:6px;}");
const QString kAutoHovered = QStringLiteral("QLabel#lblAuto{font:12px \"Microsoft YaHei\";color:#4f4f4f; "
                                            "background-color:#ebf6ff; border:0;padding-left:6px;}");
const QString kAutoChosen = QStringLiteral("QLabel#lblAuto{font:12px \"Microsoft YaHei\";color:#4f4f4f; "
                                           "background-color:#d6edff; border:0;padding-left:6px;}");
} // namespace

TranslationLanguage::TranslationLanguage(QWidget* parent)
    : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint), m_ui(new Ui_TranslationLanguageClass) {
    m_ui->setupUi(this);
    // Neither list has a current row yet, so "auto" starts as the choice.
    m_ui->lblAuto->setStyleSheet(kAutoChosen);
    connect(m_ui->lblAuto, &ClickLabel::labelClicked, this, &TranslationLanguage::on_autoLabel_clicked);
    connect(m_ui->lblAuto, &ClickLabel::enterLabel, this, &TranslationLanguage::on_autoLabel_enter);
    connect(m_ui->lblAuto, &ClickLabel::leaveLabel, this, &TranslationLanguage::on_autoLabel_leave);
    connect(m_ui->listViewChinese, &QListView::clicked, this,
            &TranslationLanguage::on_chineseListViewItem_clicked);
    connect(m_ui->listViewOther, &QListView::clicked, this,
            &TranslationLanguage::on_otherListViewItem_clicked);
    // The flag picks the picture set, "l" for Chinese first and "r" for the other. Views don't own
    // their delegates, so the pop-up is their parent.
    m_ui->listViewChinese->setItemDelegate(new LanguageItemDelegate(this, true));
    m_ui->listViewOther->setItemDelegate(new LanguageItemDelegate(this, false));
}

TranslationLanguage::~TranslationLanguage() {
    delete m_ui;
}

void TranslationLanguage::setModel(QStringListModel* chinese, QStringListModel* other) {
    // The models stay the caller's to own; the views only refer to them.
    m_ui->listViewChinese->setModel(chinese);
    m_ui->listViewOther->setModel(other);
}

QString TranslationLanguage::currentText() const {
    // The click handlers keep a current row in one list at most, so the order of these checks
    // doesn't matter after a click.
    const QModelIndex chinese = m_ui->listViewChinese->currentIndex();
    if (chinese.isValid())
        return chinese.data().toString();
    const QModelIndex other = m_ui->listViewOther->currentIndex();
    if (other.isValid())
        return other.data().toString();
    return m_ui->lblAuto->text();
}

void TranslationLanguage::on_autoLabel_clicked() {
    // Must come before the signal: TranslationBox calls currentText() while handling it and would
    // otherwise get the old pair's text.
    m_ui->listViewChinese->setCurrentIndex(QModelIndex());
    m_ui->listViewOther->setCurrentIndex(QModelIndex());
    m_ui->lblAuto->setStyleSheet(kAutoChosen);
    emit autoLabelClicked();
}

void TranslationLanguage::on_autoLabel_enter() {
    m_ui->lblAuto->setStyleSheet(kAutoHovered);
}

void TranslationLanguage::on_autoLabel_leave() {
    // Hovering overwrote the label's style, so the right one is worked out again from the lists.
    const bool listChosen =
        m_ui->listViewChinese->currentIndex().isValid() || m_ui->listViewOther->currentIndex().isValid();
    m_ui->lblAuto->setStyleSheet(listChosen ? kAutoPlain : kAutoChosen);
}

void TranslationLanguage::on_chineseListViewItem_clicked(const QModelIndex& index) {
    // Drops a choice in the other list, which would otherwise stay marked beside the new one.
    m_ui->listViewOther->setCurrentIndex(QModelIndex());
    m_ui->lblAuto->setStyleSheet(kAutoPlain);
    // The row alone is ambiguous, as both lists number theirs from 0; the flag tells which list
    // was clicked.
    emit languageItemClicked(index, true);
}

void TranslationLanguage::on_otherListViewItem_clicked(const QModelIndex& index) {
    // The mirror case: without this, currentText() would still find the old row of the
    // Chinese-first list, which it checks first.
    m_ui->listViewChinese->setCurrentIndex(QModelIndex());
    m_ui->lblAuto->setStyleSheet(kAutoPlain);
    emit languageItemClicked(index, false);
}
