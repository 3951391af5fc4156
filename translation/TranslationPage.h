#pragma once

#include <QWidget>

class TranslationFunctionPage;

// Page 1 of the main window: the text translation page.
class Ui_TranslationPageClass;

class TranslationPage : public QWidget {
    Q_OBJECT
public:
    explicit TranslationPage(QWidget* parent = nullptr);
    ~TranslationPage() override;

    TranslationFunctionPage* functionPage() const;

private:
    Ui_TranslationPageClass* m_ui;
};
