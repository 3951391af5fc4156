#pragma once

#include <QByteArray>
#include <QObject>
#include <QTimer>
#include <functional>

class QIODevice;
class QNetworkReply;

// Reads one network answer in bounded steps while it arrives, for every request the program
// makes. Qt's own buffer for the reply is held to one step and the reader takes each step as
// it comes, so Qt stops reading from the socket while a step waits; the reply is aborted as
// soon as its announced or received size passes the cap, or, with a time-out, when it stops
// making progress. An answer that never ends therefore costs about the cap and no more.
// The reader is a child of its reply, lives in the reply's thread and dies with the reply.
class ReplyReader : public QObject {
    Q_OBJECT
public:
    // Qt's buffer for a reply, and the largest piece read at once.
    static constexpr qint64 kStepBytes = 64 * 1024;
    // A time-out starts again only once this much has arrived since it last started: a
    // drip of a few bytes does not keep an answer alive.
    static constexpr qint64 kProgressBytes = 1024;

    enum class Failure { None, TooLarge, TimedOut };
    // Takes one piece as it arrives; false ends the reading (the owner has ended the
    // transfer itself).
    using Sink = std::function<bool(const char* data, qint64 size)>;

    // Starts reading the reply, keeping its body up to `cap` bytes. Call right after the
    // request is sent, in the reply's thread. A time-out of 0 waits as long as data come.
    static ReplyReader* read(QNetworkReply* reply, qint64 cap, int timeoutMs = 0);
    // The same, but every piece goes to `sink` instead of being kept.
    static ReplyReader* stream(QNetworkReply* reply, qint64 cap, Sink sink, int timeoutMs = 0);
    // The reader of a reply, or null.
    static ReplyReader* of(const QNetworkReply* reply);

    qint64 cap() const { return m_cap; }
    int timeoutMs() const { return m_timeoutMs; }
    Failure failure() const { return m_failure; }
    // Takes what is still in the reply; false once the reading failed or ended.
    bool drain();
    // The whole body of a finished reply (streamed pieces excepted); false, and empty, when
    // the reading failed.
    bool takeBody(QByteArray& body);
    // Hands nothing more to the sink: its owner is going away.
    void detach();

    // Ends a reply that is still under way; its handlers then see it fail as canceled. A
    // reply that has already failed, or that is for no http or https URL (Qt fails those by
    // itself), is left to end on its own: an abort would raise its error a second time, and
    // one made before Qt started such a reply finishes it twice.
    static void cancel(QNetworkReply* reply);
    // Lets go of a reply that nobody waits for any more, one replaced by a newer request:
    // it is deleted once the event loop has it back, which ends its transfer. An abort would
    // raise an error of its own, and Qt raises a second one, with a complaint, when the
    // reply's own failure is already on its way from Qt's network thread. Its handlers may
    // still see it end before it goes, and must take it for a stale reply.
    static void drop(QNetworkReply* reply);

    // A device read in pieces up to `cap` bytes, NULs included; false (and empty) when it
    // holds more. A small body costs no allocation of the cap's size.
    static bool readBinaryBody(QIODevice* device, qint64 cap, QByteArray& body);
    // The same for text, which ends at its first NUL.
    static bool readBody(QIODevice* device, qint64 cap, QByteArray& body);
    static void cutAtNul(QByteArray& text);

private:
    ReplyReader(QNetworkReply* reply, qint64 cap, Sink sink, int timeoutMs);
    void checkAnnounced(qint64 total);
    void onMetaDataChanged();
    void onProgressTimeout();
    bool take(const char* data, qint64 size);
    void refuse(Failure failure);

    QNetworkReply* m_reply;
    qint64 m_cap;
    Sink m_sink;
    int m_timeoutMs;
    QByteArray m_body;
    qint64 m_received = 0;
    qint64 m_progressMark = 0;
    bool m_ended = false;
    Failure m_failure = Failure::None;
    QTimer m_progressTimer;
};
