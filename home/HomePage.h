#pragma once

#include <QDate>
#include <QWidget>
#include <json/json.h>

class HomepageDailysentence;
class QKeyEvent;
class QMouseEvent;
class Ui_HomePageClass;

// The home side of the dictionary page: the daily-sentence card on a white panel in a
// scroll area. Letters and digits typed on it are offered to the search box, and a press
// on the picture to the main window for a drag; the main window connects both.
class HomePage : public QWidget {
    Q_OBJECT
public:
    explicit HomePage(QWidget* parent = nullptr);
    ~HomePage() override;

    void initialize() {}
    void changeScrollBarPos(int value);
    HomepageDailysentence* dailySentence() const;

signals:
    void homePageKeyPress(QKeyEvent* e);
    void homePagePressed(QMouseEvent* e);

public slots:
    void onFloatToTopClicked();
    void onDailySentenceRefreshByDate(QDate date);
    void onVScrlBarValueChanged(int value);
    void onVScrlBarRangeChange(int min, int max);
    void onLikeFetched(Json::Value data);
    void onFloatToCollectionClicked();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void initVScrollBar();

    Ui_HomePageClass* ui;
};
