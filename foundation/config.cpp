#include "foundation/config.h"

#include "foundation/FileAccess.h"
#include "foundation/JsonText.h"
#include "foundation/LogCategories.h"
#include "foundation/Utilities.h"

#include <QFileInfo>
#include <QUuid>

namespace {
constexpr qint64 kConfigCap = 1024 * 1024;
const char* const kUuid = "uuid";
const char* const kSelectText = "SelectText";
} // namespace

// Owned here; dies at exit, after QApplication (every change is already on disk).
config* config::getShared() {
    static const QSharedPointer<config> shared(new config);
    return shared.data();
}

config::config() {
    readConfig();
}

QString config::configFilePath() {
    return QStringLiteral("%1/config.json").arg(Utilities::getSharedUtilities()->getConfigDir());
}

void config::makeUuid() {
    m_uuid = QUuid::createUuid().toString();
    root[kUuid] = m_uuid.toStdString();
    saveConfig();
}

void config::readConfig() {
    const QString path = configFilePath();
    if (!QFileInfo::exists(path)) {
        root = Json::Value(Json::objectValue);
        makeUuid();
        return;
    }
    QByteArray bytes;
    // A file past the cap counts as unparsable; a root that is no object as well, since
    // every later read and write expects members.
    if (!FileAccess::readBounded(path, kConfigCap, bytes) || !parseJsonText(bytes, root) ||
        !(root.isObject() || root.isNull())) {
        root = Json::Value();
        qCWarning(lcConfig) << "parse config file error";
        return;
    }
    const bool usable = root.isObject() && root.isMember(kUuid) && JsonText::isScalar(root[kUuid]);
    if (!usable) {
        if (!root.isObject())
            root = Json::Value(Json::objectValue);
        makeUuid();
        return;
    }
    m_uuid = JsonText::stringFromJsonObj(root, kUuid);
    qCDebug(lcConfig).noquote() << QStringLiteral("read uuid from config") + m_uuid;
}

void config::saveConfig() {
    const std::string text = styledJsonText(root);
    const QByteArray bytes(text.data(), static_cast<int>(text.size()));
    // The path is asked for anew: that remakes the folder when it was deleted.
    if (!FileAccess::writeAtomically(configFilePath(), bytes))
        qCWarning(lcConfig) << "Can't open config file for write";
}

void config::setSelectTextEnable(bool on) {
    if (!root.isObject())
        root = Json::Value(Json::objectValue);
    root[kSelectText] = on ? "1" : "0";
    saveConfig();
}

bool config::enableTextSelected() const {
    return JsonText::stringFromJsonObj(root, kSelectText) == QLatin1String("1");
}
