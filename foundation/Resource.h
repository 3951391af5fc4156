#pragma once

#include <QByteArray>
#include <QString>
#include <json/json.h>

#include <memory>

// The compiled-in UI string table and service URL table, read by key.
class Resource {
public:
    static Resource* getSharedResource();

    // Made directly only by tests, which then load tables of their own.
    Resource() = default;
    virtual ~Resource() = default;

    void loadStrings();
    // Loads the tables from given bytes. A string table that fails to parse, or is no
    // object, leaves both tables empty.
    void loadTables(const QByteArray& stringTable, const QByteArray& urlTable);

    QString getString(const QString& key) const;
    QString getUrl(const QString& key) const;
    QString stringFromResourceFile(const QString& path) const;

    // Replaces the compiled-in URL table for deployments and tests.
    static const char* const kUrlTableVariable;

private:
    struct Tables {
        Json::Value strings;
        Json::Value urls;
    };
    static QString lookup(const Json::Value& table, const QString& key);
    static QByteArray readUrlTable();
    std::shared_ptr<const Tables> tables() const;

    // Swapped whole on a reload: the translation worker reads the tables from its own thread.
    std::shared_ptr<const Tables> m_tables = std::make_shared<const Tables>();

    static Resource* s_pResource;
};
