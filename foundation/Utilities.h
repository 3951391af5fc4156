#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <json/json.h>

extern const QString DEFAULT_UID;
extern const QString APPLICATION_ID;
extern const QString SIGNATURE_SALT;
extern const QString URL_KEY_SITE_DICT;

// The process-wide toolbox: client values, signed request URLs, storage folders and text
// functions. Answers are read through JsonText's accessors.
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

    // The JSON accessors by their long-standing names; each is a call into JsonText's
    // checked family. None throws.
    static Json::Value jsonObjFromJsonArray(const Json::Value& array, unsigned int index);
    static QString stringFromJsonArray(const Json::Value& array, unsigned int index);
    static Json::Value jsonObjFromJsonObj(const Json::Value& obj, const std::string& key);
    // The member whatever its type, else an empty array.
    static Json::Value jsonArrayFromJsonObj(const Json::Value& obj, const std::string& key);
    static QString stringFromJsonObj(const Json::Value& obj, const std::string& key);
    // A number or boolean member as a double, else 0.
    static double doubleFromJsonObj(const Json::Value& obj, const std::string& key);

private:
    Utilities() = default;

    static Utilities* m_pUtilities;
};

// Decodes text whose UTF-8 bytes were read as Latin-1.
QString utf8ToUnicode(const QString& text);
