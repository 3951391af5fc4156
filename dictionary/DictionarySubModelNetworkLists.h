#pragma once

#include <QString>
#include <json/json.h>

// One explanation found on the web, with the page it was found on and a snippet of it.
class DictionarySubModelNetworkLists {
public:
    virtual ~DictionarySubModelNetworkLists() = default;
    virtual bool parse(const Json::Value& value);

    QString meaning() const { return m_meaning; }
    void setMeaning(QString v) { m_meaning = std::move(v); }
    QString url() const { return m_url; }
    void setUrl(QString v) { m_url = std::move(v); }
    int bas() const { return m_bas; }
    void setBas(int v) { m_bas = v; }
    QString abs() const { return m_abs; }
    void setAbs(QString v) { m_abs = std::move(v); }
    void setId(QString v) { m_id = std::move(v); }
    void setKey(QString v) { m_key = std::move(v); }
    // No page shows these fields; the getters serve tests and diagnostics.
    QString id() const { return m_id; }
    QString key() const { return m_key; }

private:
    QString m_id;
    QString m_key;
    QString m_meaning;
    QString m_url;
    int m_bas = 0;
    QString m_abs;
};
