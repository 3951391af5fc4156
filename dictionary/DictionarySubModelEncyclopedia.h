#pragma once

#include <QString>
#include <json/json.h>

// An encyclopedia snippet with its picture and page.
class DictionarySubModelEncyclopedia {
public:
    virtual ~DictionarySubModelEncyclopedia() = default;
    virtual bool parse(const Json::Value& value);

    void setImage(QString v) { m_image = std::move(v); }
    void setUrl(QString v) { m_url = std::move(v); }
    void setContent(QString v) { m_content = std::move(v); }
    // No page shows these fields; the getters serve tests and diagnostics.
    QString image() const { return m_image; }
    QString url() const { return m_url; }
    QString content() const { return m_content; }

private:
    QString m_image;
    QString m_url;
    QString m_content;
};
