#include "translation/TranslationPage.h"

#include <QLabel>
#include <QVBoxLayout>

TranslationPage::TranslationPage(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("翻译"), this);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("color:#999999; font: 16px \"微软雅黑\";"));
    layout->addWidget(label);
}
