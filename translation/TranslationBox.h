#pragma once

#include <QModelIndex>
#include <QStringList>
#include <QWidget>

class TranslationLanguage;

// The language box: shows the chosen pair and opens the pop-up that picks it. One side of
// every pair is Chinese; the other state is "auto" on both sides.
class Ui_TranslationBox;

class TranslationBox : public QWidget {
    Q_OBJECT
public:
    explicit TranslationBox(QWidget* parent = nullptr);
    ~TranslationBox() override;

    // The codes by index; each code's display name is the string-table entry of the code.
    static const QStringList& languageTable();

    const QString& languageFrom() const { return m_from; }
    const QString& languageTo() const { return m_to; }
    // Null until the box is first pressed.
    TranslationLanguage* languageWidget() const { return m_pLanguage; }
    const Ui_TranslationBox& ui() const { return *m_ui; }

    void languageListViewItemClicked(int index, bool isChinese);

signals:
    void updateTranslation();
    void humanTranslationClicked();

public:
    // Connected by hand, so named outside the slots: setupUi would look for their objects.
    void on_languageItem_clicked(QModelIndex index, bool isChinese);
    void on_autoLabel_clicked();
    void on_humanLabel_clicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void initTranslationLanguageWidget();
    void updateLanguageWidgetGeometry();
    void showLanguageWidget();

    Ui_TranslationBox* m_ui;
    bool m_bShown = false;
    QString m_from;
    QString m_to;
    TranslationLanguage* m_pLanguage = nullptr;
};
