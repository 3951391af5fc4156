/*
 * Declares a stateless URL builder that is reached through one shared object, its constructor
 * being private.
 */
#pragma once

#include <QString>

// Request URLs of the sentence-comment service. Nothing sends them yet.
class DailySentenceRequestModel {
public:
    static DailySentenceRequestModel* GetDailySentenceRequestModel();

    QString buildRequestUrlForHotComment(int wid, int count) const;
    QString buildRequestUrlForLastestComent(int wid, int count, int id) const;
    QString buildRequestUrlForGetReply(int wid, int count, int id, int commentId) const;
    QString buildRequestUrlForPraise(int wid, int commentId) const;
    QString buildRequestUrlForCommentDS(int wid, const QString& text) const;
    QString buildRequestUrlForReplyComment(int wid, const QString& fname, int fid, int commentId,
                                           const QString& text) const;

    // Ends every URL built above; text must be the comment text of the request, or empty if it has
    // none.
    QString buildRequestUrlCommonParam(const QString& text) const;
    // The timestamp must be the very string that goes into the URL.
    static QString getCommentSignature(const QString& text, const QString& timestamp);

private:
    DailySentenceRequestModel() = default;
};
