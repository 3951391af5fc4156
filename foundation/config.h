#pragma once

#include <QSharedPointer>
#include <QString>
#include <json/json.h>

// The settings kept in config.json: the installation uuid and the select-to-translate
// switch. Read once; rewritten whole on every change.
class config {
public:
    static config* getShared();

    // Public for tests, which make one object per simulated start.
    config();
    virtual ~config() = default;

    void readConfig();
    void saveConfig();
    QString uuid() const { return m_uuid; }
    void setSelectTextEnable(bool on);
    bool enableTextSelected() const;

    static QString configFilePath();

private:
    void makeUuid();

    Json::Value root;
    QString m_uuid;
};
