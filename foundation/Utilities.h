#pragma once

#include <QByteArray>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QVector>
#include <json/json.h>

extern const QString DEFAULT_UID;
extern const QString APPLICATION_ID;
extern const QString SIGNATURE_SALT;
extern const QString URL_KEY_SITE_DICT;

// The process-wide toolbox: client values, signed request URLs, storage folders, text
// functions and the checked JSON accessors every service answer is read through.
class Utilities {
public:
    static Utilities* getSharedUtilities();
    virtual ~Utilities() = default;

    // Client values sent with every request.
    int getClientType() const { return 5; }
    QString getClientVersion() const;
    QString getOSVersion() const;
    QString getUid() const { return DEFAULT_UID; }
    QString getHdid() const { return QStringLiteral("Hdid"); }

    QString getTimestamp() const;
    qint64 getFullTimestamp() const;
    QString urlEncode(const QString& text) const;
    QString getSignForSiteDictMobile(const QString& c, const QString& m, const QString& timestamp) const;
    QString buildRequestUrlForSiteDictMobile(const QString& timestamp, const QString& c, const QString& m,
                                             const QString& uuid);
    QString buildRequestForSearchUrl(const QString& c, const QString& m, const QString& uuid,
                                     const QString& word);
    QString buildRequestUrlForDailySentenceList(QString title, QString duration, QString uuid);

    // Fills every "%N" marker of `format` in one pass, so a "%" inside a value stays text.
    static QString fillFormat(const QString& format, const QStringList& values);

    // Storage folders: 0 data, 1 configuration, 2 cache; created when missing.
    QString getStoragePath(int kind) const;
    QString getDataDir() const { return getStoragePath(0); }
    QString getConfigDir() const { return getStoragePath(1); }
    QString getCacheDir() const { return getStoragePath(2); }
    QString getTempDir() const;
    QString getVoiceFilepathByURL(QString url) const;
    bool isEmptyFileOrNotExist(const QString& path) const;
    QString getApplicationPath() const;
    static QString homeFolder();

    // Text functions.
    static QByteArray md5(const QString& text);
    bool containsChinese(const QString& text) const;
    QString stripPrefix(QString& text) const;
    bool isEmailEffect(const QString& text) const;

    // JSON accessors. None throws: a member of the wrong type reads as the default.
    static Json::Value jsonObjFromJsonArray(const Json::Value& array, unsigned int index);
    static QString stringFromJsonArray(const Json::Value& array, unsigned int index);
    static Json::Value jsonObjFromJsonObj(const Json::Value& obj, const std::string& key);
    static Json::Value jsonArrayFromJsonObj(const Json::Value& obj, const std::string& key);
    static QString stringFromJsonObj(const Json::Value& obj, const std::string& key);
    static double doubleFromJsonObj(const Json::Value& obj, const std::string& key);
    // Typed variants: the member only when it has the wanted type, else the default.
    static bool isScalar(const Json::Value& value);
    static bool isIntLike(const Json::Value& value);
    static int intFromJsonObj(const Json::Value& obj, const std::string& key, int fallback = 0);
    static int intFromJson(const Json::Value& value, int fallback = 0);
    static QString stringFromJson(const Json::Value& value);
    static Json::Value objectFromJsonObj(const Json::Value& obj, const std::string& key);
    static Json::Value arrayFromJsonObj(const Json::Value& obj, const std::string& key);
    static Json::Value objectFromJsonArray(const Json::Value& array, unsigned int index);
    // The member's text only when it is a JSON string, else the fallback.
    static QString textFromJsonObj(const Json::Value& obj, const std::string& key,
                                   const QString& fallback = QString());
    // The texts of an array's string elements, in order; other elements are skipped.
    static QVector<QString> textsFromJsonArray(const Json::Value& array);
    // A number member truncated toward zero when the result fits an int, else the fallback.
    static int truncatedIntFromJsonObj(const Json::Value& obj, const std::string& key, int fallback = 0);
    static int truncatedIntFromJson(const Json::Value& value, int fallback = 0);
    // True, with the number, when the value is a JSON number (a boolean is none).
    static bool numberFromJson(const Json::Value& value, double& number);
    static bool numberFromJsonObj(const Json::Value& obj, const std::string& key, double& number);
    // The object has the member and the member has exactly that type.
    static bool hasMemberOfType(const Json::Value& obj, const std::string& key, Json::ValueType type);
    // One record per element of an array, in order, each filled by its parse. An element
    // that is no object reads as an empty object, so every element keeps its place.
    template <typename Record>
    static QVector<QSharedPointer<Record>> recordsFromJsonArray(const Json::Value& array);

private:
    Utilities() = default;
    static Utilities* m_pUtilities;
};

template <typename Record>
QVector<QSharedPointer<Record>> Utilities::recordsFromJsonArray(const Json::Value& array) {
    QVector<QSharedPointer<Record>> records;
    if (!array.isArray())
        return records;
    static const Json::Value emptyObject(Json::objectValue);
    for (const Json::Value& element : array) {
        auto record = QSharedPointer<Record>::create();
        record->parse(element.isObject() ? element : emptyObject);
        records.append(record);
    }
    return records;
}

// Decodes text whose UTF-8 bytes were read as Latin-1.
QString utf8ToUnicode(const QString& text);
