/*
 * Builds the page's form, shows its first stacked page and initializes the function page. setupUi
 * must run first, as it creates both widgets.
 */
#include "translation/TranslationPage.h"
#include "ui_TranslationPage.h"

TranslationPage::TranslationPage(QWidget* parent) : QWidget(parent), m_ui(new Ui_TranslationPageClass) {
    m_ui->setupUi(this);
    m_ui->stackedWidget->setCurrentIndex(0);
    m_ui->pageFunction->initialize();
}

TranslationPage::~TranslationPage() {
    delete m_ui;
}

TranslationFunctionPage* TranslationPage::functionPage() const {
    return m_ui->pageFunction;
}
