// config.json as the user may have left it: read, switch changed, read again by a later
// start. The uuid and the switch survive, and every other member is written back whole.
#include "foundation/JsonText.h"
#include "foundation/config.h"
#include "fuzz/FuzzSupport.h"

#include <QDir>
#include <QFileInfo>

namespace {
// What the settings read from such a file: members, or nothing readable at all.
bool readable(const QByteArray& file, Json::Value& root) {
    return file.size() <= 1024 * 1024 && parseJsonText(file, root) && (root.isObject() || root.isNull());
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSupport::start();
    const QByteArray file(reinterpret_cast<const char*>(data), static_cast<int>(size));
    const QString path = config::configFilePath();
    QDir().mkpath(QFileInfo(path).path());
    FuzzSupport::writeFile(path, file);
    Json::Value before;
    const bool members = readable(file, before);
    const bool on = size % 2 == 1;
    QString uuid;
    {
        config first;
        uuid = first.uuid();
        first.setSelectTextEnable(on);
    }
    config second;
    FUZZ_CHECK(second.enableTextSelected() == on, QString());
    if (!members)
        return 0;
    FUZZ_CHECK(second.uuid() == uuid, uuid + QLatin1String(" became ") + second.uuid());
    Json::Value after;
    FUZZ_CHECK(parseJsonText(FuzzSupport::readFile(path), after) && after.isObject(), QString());
    if (!before.isObject())
        return 0;
    for (const std::string& name : before.getMemberNames()) {
        if (name == "SelectText" || (name == "uuid" && !JsonText::isScalar(before[name])))
            continue;
        FUZZ_CHECK(after.isMember(name) && after[name] == before[name], QString::fromStdString(name));
    }
    return 0;
}
