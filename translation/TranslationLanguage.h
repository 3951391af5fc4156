/*
 * Declares a pop-up widget with a clickable automatic label and two lists, and announces clicks
 * through signals for its owner to act on. The lists' contents come from outside through setModel.
 */
#pragma once

#include <QModelIndex>
#include <QWidget>

class QStringListModel;

// The language box's pop-up: automatic detection and the two lists of pairs.
class Ui_TranslationLanguageClass;

class TranslationLanguage : public QWidget {
    Q_OBJECT
public:
    explicit TranslationLanguage(QWidget* parent = nullptr);
    ~TranslationLanguage() override;

    void setModel(QStringListModel* chinese, QStringListModel* other);
    QString currentText() const;
    const Ui_TranslationLanguageClass& ui() const { return *m_ui; }

signals:
    void languageItemClicked(QModelIndex index, bool isChinese);
    void autoLabelClicked();

private:
    void on_autoLabel_clicked();
    void on_autoLabel_enter();
    void on_autoLabel_leave();
    void on_chineseListViewItem_clicked(const QModelIndex& index);
    void on_otherListViewItem_clicked(const QModelIndex& index);

    // Held by pointer, so the forward declaration above is enough and this header does not need
    // the generated form.
    Ui_TranslationLanguageClass* m_ui;
};
