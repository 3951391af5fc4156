#pragma once

#include "foundation/KDate.h"
#include "home/DailySentenceInfo.h"

#include <QByteArray>
#include <QDate>
#include <QMap>
#include <QString>
#include <QWidget>
#include <json/json.h>

class QMouseEvent;
class QPushButton;
class Ui_HomepageDailysentence;

// The daily-sentence card of the home page: the picture of a day with its date badge,
// tags, the English sentence and its translation, and a pronounce button. Arrows over the
// picture step between days; every answered day is kept by date, and without the service
// a built-in sentence and a local picture stand in.
class HomepageDailysentence : public QWidget {
    Q_OBJECT
public:
    explicit HomepageDailysentence(QWidget* parent = nullptr);
    ~HomepageDailysentence() override;

    void refreshDailySentenceByDate(QDate date);
    void refreshDailySentence();
    int getStringWidth(const QString& family, int pixelSize, const QString& text) const;
    static int calcCollectedNum(int n);

    // For tests and the home page.
    QDate latestDate() const { return m_latestDate; }
    QDate shownDate() const { return m_shownDate; }
    int dayOffset() const { return m_dayOffset; }
    const DailySentenceInfo& current() const { return m_current; }
    const QMap<QDate, DailySentenceInfo>& cache() const { return m_cache; }

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void dailySentenceCommentClicked(int);
    // A press on the picture, for the main window to start a drag.
    void pictureMousePressed(QMouseEvent* event);
    // A note for the program's message box, which the window shows at its centre.
    void noteAsked(const QString& text);

public slots:
    void onInitDailySenetenceItem();
    void onBtnLeftClicked();
    void onBtnRightClicked();
    void onFetchDailySentence(const QDate& date, const Json::Value& json);
    void onFetchDailySentenceFailed(const QDate& date);
    void onFetchDailySentenceImage(const QByteArray& imageData);
    void onFetchDailySentenceImageFailed();
    void onDownloadPronUrlFailed();
    void onBtnPronunciationClicked();
    void onBtnTagClicked(int index);
    void onEnterEnglishLabel();
    void onLeaveEnglishLabel();
    void onEnterChineseLabel();
    void onLeaveChineseLabel();
    void onDailySentenceLableClicked();
    void onOverNightRefesh(KDate, KDate);

private:
    void enstableConnnection();
    void makeArrows();
    void stepDay(int step);
    void showCachedDay(const QDate& date);
    void showCurrentTexts();
    void setDailySentenceUI(const DailySentenceInfo& info);
    void setDateWidgetUi(const QDate& date);
    void proccessOfflineUi(const QDate& date);
    void proccessOfflineUiImage(const QDate& date);
    bool offLineTipsAndRefresh();
    void openSitePage(const QString& fragment);
    bool pictureUnderCursor() const;
    void showArrows(bool show);

    Ui_HomepageDailysentence* ui;
    bool m_latestResolved = false;
    QDate m_latestDate;
    QDate m_shownDate;
    QPushButton* m_btnLeft = nullptr;
    QPushButton* m_btnRight = nullptr;
    int m_dayOffset = 0;
    DailySentenceInfo m_current;
    QMap<QDate, DailySentenceInfo> m_cache;
    // The day whose picture is being fetched: a late picture is kept under that day.
    QDate m_imageDate;
};
