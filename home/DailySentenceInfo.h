#pragma once

#include <QByteArray>
#include <QDate>
#include <QMap>
#include <QString>
#include <json/json.h>

// One day's sentence as the daily-sentence service names it, plus its picture once loaded.
// A null sid marks a record that holds no sentence.
class DailySentenceInfo {
public:
    DailySentenceInfo() = default;
    // Reads an answer item; a member of the wrong type reads as its default.
    explicit DailySentenceInfo(const Json::Value& item);

    // A JSON number truncated toward zero and clamped to int; false (and 0) for anything else.
    static bool clampedIntFromJsonObj(const Json::Value& obj, const std::string& key, int& out);

    int love = 0;
    int keep = 0;
    QDate date;
    QString note;
    QString content;
    QString tts;
    QString url;
    QString sid;
    QString picture2;
    QString picture4;
    QByteArray imageData;
    QMap<QString, QString> tags; // name to id
};
