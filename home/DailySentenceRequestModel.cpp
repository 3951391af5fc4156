/*
 * Builds the URLs for reading, praising and writing sentence comments. Each builder fills its own
 * path and parameters through withBase and then appends the block from buildRequestUrlCommonParam,
 * which identifies the client and carries a timestamp and a signature. The text given to that
 * block is part of what is signed, so a builder that sends a comment text has to pass the same
 * text to both halves. The object holds no state of its own.
 */
#include "home/DailySentenceRequestModel.h"

#include "foundation/Utilities.h"
#include "foundation/config.h"

#include <QCryptographicHash>
#include <QDateTime>

namespace {
const QString kCommentBase = QStringLiteral("http://127.0.0.1:18613/comment/");
const QString kClientKey = QStringLiteral("5208613");
const QString kRequestKey = QStringLiteral("lexorinqcommentsecretkey7");

// The base address always takes %1, so the values a builder passes start at %2.
QString withBase(const QString& pattern, const QStringList& values) {
    return Utilities::fillFormat(pattern, QStringList{kCommentBase} + values);
}
} // namespace

// The single object is made on the first call and belongs to this function; callers must not
// delete it.
DailySentenceRequestModel* DailySentenceRequestModel::GetDailySentenceRequestModel() {
    static DailySentenceRequestModel model;
    return &model;
}

// MD5 over the UTF-8 bytes of the four parts in this order, as 32 lower-case hex digits. Changing
// the order or the encoding changes every signature that has been agreed on.
QString DailySentenceRequestModel::getCommentSignature(const QString& text, const QString& timestamp) {
    const QByteArray joined = (kClientKey + timestamp + kRequestKey + text).toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(joined, QCryptographicHash::Md5).toHex());
}

QString DailySentenceRequestModel::buildRequestUrlCommonParam(const QString& text) const {
    Utilities* utilities = Utilities::getSharedUtilities();
    // Read once and used for both the timestamp parameter and the signature; two readings could
    // fall in different seconds and no longer match.
    const QString timestamp = QString::number(QDateTime::currentSecsSinceEpoch());
    return Utilities::fillFormat(
        QStringLiteral("sv=%1&v=%2&client=%3&uid=%4&uuid=%5&timestamp=%6&key=%7&signature=%8"),
        {utilities->getOSVersion(), utilities->getClientVersion(),
         QString::number(utilities->getClientType()), utilities->getUid(), config::getShared()->uuid(),
         timestamp, kClientKey, getCommentSignature(text, timestamp)});
}

// With wid 5 and count 10 the first half ends in "get/hot?zid=14&wid=5&count=10&"; the trailing
// "&" is what joins it to the common block. No text is sent, so an empty one is signed.
QString DailySentenceRequestModel::buildRequestUrlForHotComment(int wid, int count) const {
    return withBase(QStringLiteral("%1get/hot?zid=14&wid=%2&count=%3&"),
                    {QString::number(wid), QString::number(count)}) +
           buildRequestUrlCommonParam(QString());
}

QString DailySentenceRequestModel::buildRequestUrlForLastestComent(int wid, int count, int id) const {
    return withBase(QStringLiteral("%1get/list?zid=14&wid=%2&count=%3&id=%4&"),
                    {QString::number(wid), QString::number(count), QString::number(id)}) +
           buildRequestUrlCommonParam(QString());
}

QString DailySentenceRequestModel::buildRequestUrlForGetReply(int wid, int count, int id,
                                                              int commentId) const {
    return withBase(QStringLiteral("%1get/reply?zid=14&wid=%2&count=%3&id=%4&commentId=%5&"),
                    {QString::number(wid), QString::number(count), QString::number(id),
                     QString::number(commentId)}) +
           buildRequestUrlCommonParam(QString());
}

QString DailySentenceRequestModel::buildRequestUrlForPraise(int wid, int commentId) const {
    // The marker %3 stands twice, so commentId is sent as both commentId and fid.
    return withBase(QStringLiteral("%1post/one?zid=14&wid=%2&retype=2&sourceId=2&contentType=3&commentId=%3"
                                   "&fname=&fid=%3&text=&"),
                    {QString::number(wid), QString::number(commentId)}) +
           buildRequestUrlCommonParam(QString());
}

// The text is signed as it is given here, the same string that fills the text parameter.
QString DailySentenceRequestModel::buildRequestUrlForCommentDS(int wid, const QString& text) const {
    return withBase(QStringLiteral("%1post/one?zid=14&wid=%2&retype=1&sourceId=2&contentType=1&text=%3&"),
                    {QString::number(wid), text}) +
           buildRequestUrlCommonParam(text);
}

// The values follow the markers, not the parameter list: commentId comes last, as %6, after the
// text.
QString DailySentenceRequestModel::buildRequestUrlForReplyComment(int wid, const QString& fname, int fid,
                                                                  int commentId, const QString& text) const {
    return withBase(QStringLiteral("%1post/one?zid=14&wid=%2&retype=2&fname=%3&fid=%4&text=%5&contentType=1"
                                   "&sourceId=2&commentId=%6&"),
                    {QString::number(wid), fname, QString::number(fid), text, QString::number(commentId)}) +
           buildRequestUrlCommonParam(text);
}
