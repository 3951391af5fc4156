#include "translation/TranslationPage.h"

#include <QLabel>
#include <QVBoxLayout>

TranslationPage::TranslationPage(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("翻译"), this);
    label->setAlignment(Qt::AlignCenter);
    label->setObjectName(QStringLiteral("lblTranslationTitle"));
    layout->addWidget(label);
}
