#pragma once

#include "dictionary/Dictionary.h"

#include <QWidget>

class HomePage;
class QueryResultPage;
class QueryWordBar;
class Ui_MainPageClass;

// Page 0 of the main window: the search box above a stack of the home side (0) and the
// result side (1).
class MainPage : public QWidget {
    Q_OBJECT
public:
    enum Side { HomeSide = 0, ResultSide = 1 };

    explicit MainPage(QWidget* parent = nullptr);
    ~MainPage() override;

    void initialize() {}
    QueryWordBar* queryBar() const;
    HomePage* homePage() const;
    QueryResultPage* queryResultPage() const;
    int currentIndex() const;
    void setCurrentIndex(int index);

    void switchToQueryResultPage(const QString& word, const QVector<QSharedPointer<Dictionary>>& dicts);
    void switchToOfflineQueryResultPage(const QString& word,
                                        const QVector<QSharedPointer<Dictionary>>& dicts);
    // 0: home side with an empty edit; 1: home side; any other mode keeps the side.
    void switchToDailySentencePage(int mode);
    using QWidget::setFocus;
    void setFocus(bool selectAll);
    void killEditFocus();
    void clearEditContent();

private:
    bool resultSideShown() const;

    Ui_MainPageClass* m_ui;
};
