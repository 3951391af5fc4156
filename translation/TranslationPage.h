#pragma once

#include <QWidget>

// Page 1 of the main window: the text translation page. (For now an empty page.)
class TranslationPage : public QWidget {
    Q_OBJECT
public:
    explicit TranslationPage(QWidget* parent = nullptr);
    ~TranslationPage() override = default;
};
