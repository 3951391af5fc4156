/*
 * Serves UI strings and service URLs from two JSON tables held together in one constant snapshot.
 * loadStrings() gathers the bytes, loadTables() parses them into a new snapshot and swaps it in
 * atomically, and getString() and getUrl() look in whichever snapshot is current. A lookup on
 * another thread therefore works on a complete old or new table during a reload.
 */
#include "foundation/Resource.h"

#include "foundation/FileAccess.h"
#include "foundation/JsonText.h"
#include "foundation/LogCategories.h"

#include <QFile>

const char* const Resource::kUrlTableVariable = "LEXORIN_URL_JSON";

namespace {
constexpr qint64 kTableCap = 1024 * 1024;

QByteArray readTable(const QString& path) {
    QByteArray bytes;
    FileAccess::readBounded(path, kTableCap, bytes);
    return bytes;
}
} // namespace

Resource* Resource::s_pResource = nullptr;

// Never deleted: widgets and other singletons may still read texts while torn down at exit, in
// any order. Made without a lock: the main window makes the first call, before any worker starts.
Resource* Resource::getSharedResource() {
    if (!s_pResource) {
        s_pResource = new Resource();
        s_pResource->loadStrings();
    }
    return s_pResource;
}

void Resource::loadStrings() {
    loadTables(readTable(QStringLiteral(":/global/string.json")), readUrlTable());
}

QByteArray Resource::readUrlTable() {
    const QByteArray replacement = qgetenv(kUrlTableVariable);
    // An unset variable and an empty one both select the compiled-in table.
    if (replacement.isEmpty())
        return readTable(QStringLiteral(":/global/url.json"));
    QByteArray bytes;
    // A named file that cannot be read is logged; the compiled-in table does not step in for it.
    if (!FileAccess::readBounded(QFile::decodeName(replacement), kTableCap, bytes))
        qCWarning(lcConfig) << "url table not readable:" << replacement;
    return bytes;
}

void Resource::loadTables(const QByteArray& stringTable, const QByteArray& urlTable) {
    auto loaded = std::make_shared<Tables>();
    if (!parseJsonText(stringTable, loaded->strings) || !loaded->strings.isObject()) {
        std::atomic_store(&m_tables, std::shared_ptr<const Tables>(std::make_shared<const Tables>()));
        return;
    }
    if (!parseJsonText(urlTable, loaded->urls) || !loaded->urls.isObject()) {
        qCWarning(lcConfig) << "url table is not a JSON object";
        // Only the URLs are lost here, the strings stay. The reset also drops a value that parsed
        // but is no object, such as [1].
        loaded->urls = Json::Value();
    }
    std::atomic_store(&m_tables, std::shared_ptr<const Tables>(std::move(loaded)));
}

std::shared_ptr<const Resource::Tables> Resource::tables() const {
    return std::atomic_load(&m_tables);
}

QString Resource::lookup(const Json::Value& table, const QString& key) {
    const QByteArray name = key.toUtf8();
    return JsonText::textFromJsonObj(table, std::string(name.constData(), static_cast<size_t>(name.size())));
}

QString Resource::getString(const QString& key) const {
    // The temporary shared pointer lives until the end of this expression, so the table outlasts
    // the lookup even if a reload swaps it out meanwhile.
    return lookup(tables()->strings, key);
}

QString Resource::getUrl(const QString& key) const {
    return lookup(tables()->urls, key);
}

QString Resource::stringFromResourceFile(const QString& path) const {
    QByteArray bytes;
    FileAccess::readBounded(path, FileAccess::kDefaultReadCap, bytes);
    // The text ends at the first NUL or at the last byte: the bytes a, b, NUL, c give "ab".
    const int length = static_cast<int>(qstrnlen(bytes.constData(), static_cast<uint>(bytes.size())));
    return QString::fromUtf8(bytes.constData(), length);
}
