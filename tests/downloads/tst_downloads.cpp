/*
 * Drives the one shared downloader with real requests, mostly to a local test server, and checks
 * the signals, file and ids that come out of each download. A Fetch starts a download in its
 * constructor, filters the downloader's signals down to its own session and copies each end into
 * an End, which the cases read after wait() has returned. The server and the downloader live as
 * long as the process, so their state carries over: init() empties the voice folder before each
 * row, and a case that changes a limit puts it back before its first check. The case about ids
 * must stay first.
 */
#include "foundation/Downloader.h"
#include "foundation/Utilities.h"
#include "tests/support/ClosedPort.h"
#include "tests/support/EventTurn.h"
#include "tests/support/StandInFixture.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestSeams.h"
#include "tools/soundwriter/SoundWriter.h"

#include <QDir>
#include <QtEndian>

namespace {
// Only a bound for a hang: on a busy machine a download takes seconds.
constexpr int kPatientMs = 60000;

Downloader* downloader() {
    return Downloader::getSharedDownloader();
}

// Asks the program itself for the cache path, so a case using it checks that the download lands
// where the program would look, not how the name is formed. The name's form is spelled out once,
// in the first case.
QString cacheFileOf(const QString& url) {
    return Utilities::getSharedUtilities()->getVoiceFilepathByURL(url);
}

// A file that is missing or cannot be opened reads as empty, so compare the result with content
// that is not empty to prove that the file is there.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What a requester sees of one end signal, copied while the session lives.
struct End {
    bool ok = false;
    int id = -1;
    QString error;
    QString path;
    DownloadParam param;
    // Tells whether the session still answers to the id the caller was given, even if a redirect
    // has moved it on to another id.
    bool answersFirst = false; // isSameSession(first id, initial URL)
    bool duringCall = false;   // emitted before download() returned
};

// Starts one download and collects the ends that belong to it.
class Fetch : public QObject {
public:
    // The signals are connected before download() is called, so an end emitted inside that call is
    // recorded too instead of being lost.
    explicit Fetch(const DownloadParam& param) {
        // Redirected sessions are recognised by the URL first asked for. With no initial URL
        // given, that is the request URL itself.
        m_url = param.initialUrl.isEmpty() ? param.requestUrl : param.initialUrl;
        connect(downloader(), &Downloader::downloadSuccess, this,
                [this](DownloadSession* s) { record(s, true); });
        connect(downloader(), &Downloader::downloadFailed, this,
                [this](DownloadSession* s) { record(s, false); });
        // Counts the progress signals of the whole shared downloader, not just this session's.
        // With two downloads under way, each Fetch counts the reports of both.
        connect(downloader(), &Downloader::downloadProgressChanged, this, [this] { ++progress; });
        m_inCall = true;
        // Until this returns, id is still -1 and cannot match a session. m_inCall stands in for
        // the match meanwhile.
        id = downloader()->download(param);
        m_inCall = false;
    }
    // Waits for `count` ends, then for the events already posted: a further end of the same
    // reply would be among them. (No download of the shared downloader may mark the end here:
    // it would take an id of those the tests count.)
    bool wait(int count = 1, int timeoutMs = kPatientMs) {
        // The order matters: first enough ends, then a turn of the event loop, then the exact
        // count. An end reported twice makes ends.size() 2 where 1 was asked for, and the wait
        // fails.
        return QTest::qWaitFor([this, count] { return ends.size() >= count; }, timeoutMs) &&
               EventTurn::finish() && ends.size() == count;
    }
    // Needs at least one end in the list, so call it after wait() has succeeded; first() on an
    // empty list is an error in Qt.
    const End& end() const { return ends.first(); }

    int id = -1;
    QList<End> ends;
    int progress = 0;

private:
    // Runs for the ends of every session of the shared downloader. Those of other sessions are
    // dropped here, except during the constructor's own call, when the id is not known yet and
    // each end is taken.
    void record(DownloadSession* s, bool ok) {
        if (!m_inCall && !s->isSameSession(id, m_url))
            return;
        End e;
        e.ok = ok;
        e.id = s->id();
        e.error = s->errorText();
        e.path = s->downloadPath();
        e.param = s->param();
        e.answersFirst = s->isSameSession(id, m_url);
        e.duringCall = m_inCall;
        ends.append(e);
    }
    QString m_url;
    bool m_inCall = false;
};

// Builds a request whose word and localPath are mere markers: the downloader has to hand them back
// unchanged. An empty path means the cache path, so a case that wants a truly empty path must set
// it afterwards.
DownloadParam paramFor(const QString& url, const QString& path = QString()) {
    DownloadParam p;
    p.requestUrl = url;
    p.initialUrl = url;
    p.downloadPath = path.isEmpty() ? cacheFileOf(url) : path;
    p.word = QStringLiteral("word");
    p.localPath = QStringLiteral("/nowhere/local.mp3");
    return p;
}

// Every entry of a folder, hidden ones too: a temporary file left behind shows here.
QStringList entriesOf(const QString& folder) {
    // A folder that does not exist gives an empty list as well, so an empty result means that
    // nothing was left behind, not that the folder is there.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// Reads byte by byte in effect, so the offset need not be aligned. There is no bounds check: the
// caller must know that four bytes follow the offset.
quint32 le32(const QByteArray& data, int offset) {
    return qFromLittleEndian<quint32>(data.constData() + offset);
}
quint16 le16(const QByteArray& data, int offset) {
    return qFromLittleEndian<quint16>(data.constData() + offset);
}
} // namespace

class TestDownloads : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        m_server = StandInFixture::start();
        // The folder that cacheFileOf() points into for the URLs used here. The cases list it to
        // find stray files.
        m_voice = Utilities::getSharedUtilities()->getCacheDir() + QStringLiteral("/voice");
    }

    // Runs before every data row, not just every case. The checks that count the entries of the
    // voice folder rely on starting without it.
    void init() {
        StandInFixture::newCase();
        QDir(m_voice).removeRecursively();
    }

    // Runs first: ids count from 0 in this process.
    void idsCountFromZeroAndRedirectsTakeTheNext() {
        // All three are started before the event loop runs again, so they take 0, 1 and 2 before
        // any answer is handled. The redirect's follow-up then takes 3, and the download started
        // after the waits gets 4.
        Fetch first(paramFor(url("/voice/a.mp3")));
        Fetch second(paramFor(url("/voice/b.mp3")));
        Fetch moved(paramFor(url("/redirect/302")));
        QCOMPARE(first.id, 0);
        QCOMPARE(second.id, 1);
        QCOMPARE(moved.id, 2);
        QVERIFY(first.wait());
        QVERIFY(second.wait());
        QVERIFY(moved.wait());
        // The end reports the id of the follow-up request, while moved.id keeps the 2 that
        // download() returned.
        QCOMPARE(moved.end().id, 3);
        Fetch after(paramFor(url("/voice/c.mp3")));
        QCOMPARE(after.id, 4);
        QVERIFY(after.wait());
        QVERIFY(first.end().ok);
        // Written out by hand on purpose: the first ten characters of the URL's MD5, a dash, then
        // the file name from the URL. Using cacheFileOf() here would compare the rule with itself.
        QCOMPARE(first.end().path, Utilities::getSharedUtilities()->getCacheDir() +
                                       QStringLiteral("/voice/") +
                                       QString::fromLatin1(Utilities::md5(url("/voice/a.mp3")).left(10)) +
                                       QStringLiteral("-a.mp3"));
        QCOMPARE(readFile(first.end().path), SoundWriter::mp3(300));
        QVERIFY(first.progress > 0);
    }

    void soundsArriveWhole_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("mp3") << "/voice/a.mp3" << SoundWriter::mp3(300);
        QTest::newRow("wav") << "/voice/a.wav" << SoundWriter::wave(300);
        QTest::newRow("chunked wav") << "/voice/chunked.wav" << SoundWriter::wave(300);
        QTest::newRow("trickled") << "/voice/slow.mp3" << SoundWriter::mp3(300);
    }
    void soundsArriveWhole() {
        QFETCH(QString, path);
        QFETCH(QByteArray, expected);
        Fetch fetch(paramFor(url(path)));
        QVERIFY(fetch.wait());
        QVERIFY2(fetch.end().ok, qPrintable(fetch.end().error));
        // The end must come through the event loop. A caller learns its id from download()'s
        // return value and could not match an earlier end to it.
        QVERIFY(!fetch.end().duringCall);
        QCOMPARE(fetch.end().error, QString());
        QCOMPARE(readFile(cacheFileOf(url(path))), expected);
        QCOMPARE(fetch.end().param.word, QStringLiteral("word"));
        QCOMPARE(fetch.end().param.localPath, QStringLiteral("/nowhere/local.mp3"));
        // Exactly one entry, the finished file: a temporary file that outlived the download would
        // be a second one.
        QCOMPARE(entriesOf(m_voice), QStringList{QFileInfo(cacheFileOf(url(path))).fileName()});
    }

    void redirectsLandUnderTheTargetsName_data() {
        QTest::addColumn<QString>("path");
        for (const char* kind : {"301", "302", "303", "307"})
            QTest::newRow(kind) << QStringLiteral("/redirect/") + QLatin1String(kind);
        QTest::newRow("rooted Location") << "/redirect/rooted";
        QTest::newRow("relative Location") << "/voice/relative";
    }
    void redirectsLandUnderTheTargetsName() {
        QFETCH(QString, path);
        // The server counts over the whole run, so the count is reset to make the single hit at
        // the end belong to this row.
        m_server->clearRequests();
        Fetch fetch(paramFor(url(path)));
        QVERIFY(fetch.wait());
        const End& end = fetch.end();
        QVERIFY2(end.ok, qPrintable(end.error));
        // Following one redirect uses up one id, so the end is one ahead of the id the caller
        // holds. The next line checks that the old id is still recognised.
        QCOMPARE(end.id, fetch.id + 1);
        QVERIFY(end.answersFirst);
        // After a redirect, initialUrl keeps what was asked and requestUrl holds the target. The
        // file goes under the target's cache name, although the request named a path made from the
        // first URL.
        QCOMPARE(end.param.initialUrl, url(path));
        QCOMPARE(end.param.requestUrl, url("/voice/a.mp3"));
        QCOMPARE(end.path, cacheFileOf(url("/voice/a.mp3")));
        QCOMPARE(readFile(end.path), SoundWriter::mp3(300));
        // The redirect's own page is not kept anywhere.
        QCOMPARE(entriesOf(m_voice), QStringList{QFileInfo(end.path).fileName()});
        QCOMPARE(m_server->hitCount(QStringLiteral("/voice/a.mp3")), 1);
    }

    // A chain of exactly the limit is followed; one redirect more fails with its message.
    void redirectLimit_data() {
        QTest::addColumn<int>("redirects");
        QTest::addColumn<QString>("error");
        // Built from the constant, so these rows follow a change of the limit. The loop rows
        // further down spell out 10 and would need changing by hand.
        const QString tooMany = QStringLiteral("More than %1 redirects").arg(DownloadSession::kMaxRedirects);
        QTest::newRow("one") << 1 << QString();
        QTest::newRow("the limit") << DownloadSession::kMaxRedirects << QString();
        QTest::newRow("one past the limit") << DownloadSession::kMaxRedirects + 1 << tooMany;
    }
    void redirectLimit() {
        QFETCH(int, redirects);
        QFETCH(QString, error);
        m_server->clearRequests();
        const QString path = QStringLiteral("/redirect/chain/%1").arg(redirects);
        Fetch fetch(paramFor(url(path)));
        QVERIFY(fetch.wait());
        const End& end = fetch.end();
        QCOMPARE(end.error, error);
        QCOMPARE(end.ok, error.isEmpty());
        // Each redirect followed takes one id. With a limit of 10, a chain of 10 ends at id + 10,
        // and so does a chain of 11, because the eleventh redirect is refused before it becomes a
        // request.
        QCOMPARE(end.id, fetch.id + qMin(redirects, DownloadSession::kMaxRedirects));
        // The sound at the chain's end must be asked for once on success and not at all when the
        // chain is cut off.
        QCOMPARE(m_server->hitCount(QStringLiteral("/voice/a.mp3")), error.isEmpty() ? 1 : 0);
        if (error.isEmpty())
            QCOMPARE(readFile(end.path), SoundWriter::mp3(300));
    }

    void redirectWithoutInitialUrlKeepsTheFirstRequest() {
        DownloadParam p = paramFor(url("/redirect/307"));
        // The session has to fill in the initial URL itself before it moves on; otherwise the end
        // would carry an empty one, and the requester could not tell whose it is.
        p.initialUrl.clear();
        Fetch fetch(p);
        QVERIFY(fetch.wait());
        QVERIFY(fetch.end().ok);
        QCOMPARE(fetch.end().param.initialUrl, url("/redirect/307"));
    }

    void hostileAnswersFailOnce_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("error"); // the text, or its start when it ends in "…"
        QTest::addColumn<bool>("letGo");    // the answer was still coming when the transfer failed
        QTest::newRow("empty 200") << "/voice/bad/empty.mp3"
                                   << "No File Data Received" << false;
        // This text has no closing ellipsis, so it is compared whole, including the space and the
        // line break at its end.
        QTest::newRow("300 page") << "/voice/bad/300.mp3"
                                  << "Unhandle status code 300 \n"
                                  << false;
        QTest::newRow("404 page") << "/voice/bad/404.mp3"
                                  << "errorNo:203, error:…" << false;
        QTest::newRow("500 page") << "/voice/bad/500.mp3"
                                  << "errorNo:401, …" << false;
        QTest::newRow("truncated") << "/voice/bad/truncated.mp3"
                                   << "errorNo:2, …" << false;
        QTest::newRow("stall") << "/voice/bad/stall.mp3"
                               << "Transfer timed out…" << true;
        QTest::newRow("4 GiB announced") << "/voice/bad/huge.mp3"
                                         << "File too large…" << true;
        QTest::newRow("endless") << "/voice/bad/endless.mp3"
                                 << "File too large…" << true;
        QTest::newRow("drip") << "/voice/bad/drip.mp3"
                              << "Transfer timed out…" << true;
        QTest::newRow("120 s before the head") << "/voice/bad/late.mp3"
                                               << "Transfer timed out…" << true;
        QTest::newRow("302 without Location") << "/redirect/no-location"
                                              << "Redirect without a target" << false;
        QTest::newRow("302 to a local file") << "/redirect/file"
                                             << "Refused redirect to file:///etc/passwd" << false;
        QTest::newRow("redirect loop") << "/redirect/loop"
                                       << "More than 10 redirects" << false;
        QTest::newRow("endless chain") << "/redirect/endless/0"
                                       << "More than 10 redirects" << false;
        QTest::newRow("local file asked") << "file:///etc/passwd"
                                          << "Refused URL: file:///etc/passwd" << false;
        QTest::newRow("no scheme") << "voice/a.mp3"
                                   << "Refused URL: …" << false;
        QTest::newRow("closed port") << "closed"
                                     << "errorNo:1, …" << false;
    }
    // Each row must give exactly one failed end, after download() has returned, and leave an
    // earlier cached copy as it was.
    void hostileAnswersFailOnce() {
        QFETCH(QString, path);
        QFETCH(QString, error);
        QFETCH(bool, letGo);
        const ClosedPort closed;
        const QString closedUrl = QStringLiteral("http://127.0.0.1:%1/voice/a.mp3").arg(closed.port());
        // A row's path is one of three things: the word "closed", a path on the test server when
        // it starts with a slash, or else a complete URL passed on as it stands, such as the file
        // URL or the one without a scheme.
        const QString target = path == QLatin1String("closed")     ? closedUrl
                               : path.startsWith(QLatin1Char('/')) ? url(path)
                                                                   : path;
        // A good earlier copy in the cache must survive the failed attempt.
        const QString cached = cacheFileOf(target);
        QDir().mkpath(m_voice);
        QVERIFY(SoundWriter::writeFile(cached, "earlier copy"));
        // Only the rows about the time-out may meet it: a busy machine can pause any answer.
        // The endless answer meets a cap of 1 MB, not 64 MB: the same failure, sooner.
        const DownloadLimits usual;
        const bool aboutTheTimeout = error.startsWith(QLatin1String("Transfer timed out"));
        downloader()->setTransferTimeout(aboutTheTimeout ? 700 : usual.transferTimeoutMs);
        TestSeams::setMaxFileBytes(*downloader(), 1024 * 1024);
        Fetch fetch(paramFor(target));
        // The limits belong to the shared downloader, and a failing QVERIFY leaves the function at
        // once. The outcome is therefore kept in a variable, and both limits are put back before
        // anything is checked.
        const bool ended = fetch.wait();
        downloader()->setTransferTimeout(usual.transferTimeoutMs);
        TestSeams::setMaxFileBytes(*downloader(), usual.maxFileBytes);
        QVERIFY(ended);
        const End& end = fetch.end();
        QVERIFY(!end.ok);
        // Holds for refused URLs too, where no request is needed to know the answer: their failure
        // is still delivered later.
        QVERIFY(!end.duringCall);
        QVERIFY(end.answersFirst);
        // U+2026 at the end marks a prefix: "errorNo:2, …" loses its last character and the error
        // has to start with "errorNo:2, ". What follows is not compared.
        if (error.endsWith(QChar(0x2026)))
            QVERIFY2(end.error.startsWith(error.chopped(1)), qPrintable(end.error));
        else
            QCOMPARE(end.error, error);
        QCOMPARE(readFile(cached), QByteArray("earlier copy"));
        // The earlier copy must also be alone: no partial file may stay next to it.
        QCOMPARE(entriesOf(m_voice), QStringList{QFileInfo(cached).fileName()});
        // Nothing keeps flowing in after the failure. A request given up by its time-out
        // before it was through may never have reached the stand-in.
        if (!letGo)
            return;
        // The progress report of the reply's own end is passed on, though the transfer was refused.
        QVERIFY(fetch.progress > 0);
        const QList<StandInRequest> asked = m_server->requestsTo(path);
        QVERIFY(!asked.isEmpty() || aboutTheTimeout);
        // The server notices a closed connection in its own time, so each request is polled until
        // it counts as abandoned.
        for (const StandInRequest& request : asked)
            QTRY_VERIFY_WITH_TIMEOUT(m_server->abandoned(request), kPatientMs);
    }

    void bodiesPastTheCapFail() {
        m_server->addRoute("GET", QStringLiteral("/voice/test/big.mp3"), [](const StandInRequest&) {
            StandInResponse r = StandInResponse::text(QByteArray(3 * 1024 * 1024, 'x'), 200, "audio/mpeg");
            r.chunked = true; // no length announced: only the bytes read can tell
            r.trickleBytes = 64 * 1024;
            return r;
        });
        // The cap is 1 MB against a body of 3 MB. It must be in place before the Fetch starts the
        // download.
        TestSeams::setMaxFileBytes(*downloader(), 1024 * 1024);
        Fetch fetch(paramFor(url("/voice/test/big.mp3")));
        const bool ended = fetch.wait();
        // Put back before the checks, since a failing one returns at once and would leave later
        // downloads with the small cap.
        TestSeams::setMaxFileBytes(*downloader(), 64 * 1024 * 1024);
        QVERIFY(ended);
        QVERIFY(!fetch.end().ok);
        QVERIFY2(fetch.end().error.startsWith(QLatin1String("File too large")),
                 qPrintable(fetch.end().error));
        // The part that was read before the cap was met must be gone as well.
        QVERIFY(entriesOf(m_voice).isEmpty());
    }

    void cacheNamesTheFileSystemRefuses_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("error");
        // An ordinary file where a folder is needed makes the path impossible for any user. Taking
        // away write permission would not stop a run as root.
        const QString blocker =
            TestEnvironment::makeFolder(QStringLiteral("refused")) + QStringLiteral("/file");
        SoundWriter::writeFile(blocker, "a file, not a folder");
        QTest::newRow("below a file") << blocker + QStringLiteral("/a.mp3") << "Cannot write";
        // Linux writes into an unnamed temporary file: the name is refused when it is given.
        QTest::newRow("name too long") << m_voice + QLatin1Char('/') + QString(300, QLatin1Char('n')) + ".mp3"
                                       << "Cannot";
        QTest::newRow("no path") << QString() << "Cannot write: no download path";
    }
    void cacheNamesTheFileSystemRefuses() {
        QFETCH(QString, path);
        QFETCH(QString, error);
        DownloadParam p = paramFor(url("/voice/a.mp3"));
        // Set after paramFor(), which would turn the empty path of the last row into the cache
        // path.
        p.downloadPath = path;
        Fetch fetch(p);
        QVERIFY(fetch.wait());
        QVERIFY(!fetch.end().ok);
        QVERIFY2(fetch.end().error.startsWith(error), qPrintable(fetch.end().error));
        QVERIFY(entriesOf(m_voice).isEmpty());
    }

    void canceledDownloadsEmitNothing() {
        m_server->clearRequests();
        // Half a body, then silence: the download is under way until it is canceled, however
        // late the cancel comes.
        m_server->addRoute("GET", QStringLiteral("/voice/test/halfway.mp3"), [](const StandInRequest&) {
            StandInResponse r = StandInResponse::text(SoundWriter::mp3(300), 200, "audio/mpeg");
            // Half of the sound is sent and then nothing more, so the download cannot finish
            // before the cancel, even on a slow machine.
            r.stallAfter = r.body.size() / 2;
            return r;
        });
        Fetch stalled(paramFor(url("/voice/bad/stall.mp3")));
        Fetch trickled(paramFor(url("/voice/test/halfway.mp3")));
        // Both requests are in, and the body has begun: its temporary file exists. (Qt
        // reports no progress in a reply's first 100 ms, so the file is what is watched.)
        QTRY_VERIFY_WITH_TIMEOUT(m_server->hitCount(QStringLiteral("/voice/bad/stall.mp3")) == 1 &&
                                     m_server->hitCount(QStringLiteral("/voice/test/halfway.mp3")) == 1 &&
                                     !entriesOf(m_voice).isEmpty(),
                                 kPatientMs);
        downloader()->downloadCanceled(stalled.id);
        downloader()->downloadCanceled(trickled.id);
        // Canceling the same id twice, and next an id that was not handed out, must do nothing.
        downloader()->downloadCanceled(trickled.id);
        downloader()->downloadCanceled(987654);
        // Gives events that were already posted their chance to run, so the empty lists below mean
        // that no end was emitted, not that it was still queued.
        QVERIFY(EventTurn::finish());
        QVERIFY(stalled.ends.isEmpty());
        QVERIFY(trickled.ends.isEmpty());
        QVERIFY(entriesOf(m_voice).isEmpty());
        // A refused request can be canceled before its failure is delivered.
        Fetch refused(paramFor(QStringLiteral("ftp://127.0.0.1/a.mp3")));
        // Works because a refused request reports its failure after download() has returned: the
        // cancel comes in between and has to withdraw it.
        downloader()->downloadCanceled(refused.id);
        QVERIFY(EventTurn::finish());
        QVERIFY(refused.ends.isEmpty());
    }

    void twoDownloadsOfOneUrlLeaveOneWholeFile() {
        const QString target = url("/voice/slow.mp3");
        DownloadParam p = paramFor(target);
        // Both run at once towards the same cache path. Each must succeed, and the file must hold
        // one whole sound, not a mix of two.
        Fetch fetch(p);
        Fetch again(p);
        QVERIFY(fetch.wait(2)); // each Fetch sees both: they answer to one URL
        QVERIFY(fetch.ends.at(0).ok && fetch.ends.at(1).ok);
        QCOMPARE(readFile(cacheFileOf(target)), SoundWriter::mp3(300));
        QCOMPARE(entriesOf(m_voice).size(), 1);
    }

    void fileExtensionReplacesTheNamesSuffix_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("suffix") << "dir/x.mp3"
                                << "dir/x.wav";
        // The dot belongs to the folder, not to the name. Cutting at the last dot of the whole
        // path would give "dir.wav".
        QTest::newRow("no suffix") << "dir.d/x"
                                   << "dir.d/x.wav";
        QTest::newRow("two dots") << "dir/x.y.mp3"
                                  << "dir/x.y.wav";
        // A name that merely starts with a dot has no suffix to replace, so the new one is added
        // behind it.
        QTest::newRow("leading dot") << "dir/.x"
                                     << "dir/.x.wav";
    }
    void fileExtensionReplacesTheNamesSuffix() {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        // A folder for each row, named by its tag, so that a file from another row cannot satisfy
        // the check on existence.
        const QString folder =
            TestEnvironment::makeFolder(QStringLiteral("suffix-") + QTest::currentDataTag());
        DownloadParam p = paramFor(url("/voice/a.wav"), folder + QLatin1Char('/') + name);
        p.fileExtension = QStringLiteral("wav");
        Fetch fetch(p);
        QVERIFY(fetch.wait());
        QVERIFY(fetch.end().ok);
        QCOMPARE(fetch.end().path, folder + QLatin1Char('/') + expected);
        QCOMPARE(readFile(fetch.end().path), SoundWriter::wave(300));
        // The sound must be under the new name alone; no file may appear under the name that was
        // asked for.
        QVERIFY(!QFileInfo::exists(folder + QLatin1Char('/') + name));
    }

    void soundWriterFormats() {
        // 100 ms at 8000 samples a second is 800 samples of 2 bytes, hence 1600 bytes of data
        // behind a 44-byte header. The size field at offset 4 leaves out the first 8 bytes: 1644 -
        // 8 = 1636.
        const QByteArray wav = SoundWriter::wave(100, 8000, 1, 0);
        QCOMPARE(wav.left(4), QByteArray("RIFF"));
        QCOMPARE(le32(wav, 4), quint32(wav.size() - 8));
        QCOMPARE(wav.mid(8, 8), QByteArray("WAVEfmt "));
        QCOMPARE(le32(wav, 16), 16u);
        QCOMPARE(le16(wav, 20), quint16(1));
        QCOMPARE(le16(wav, 22), quint16(1));
        QCOMPARE(le32(wav, 24), 8000u);
        // Bytes per second: 8000 samples of one channel at 2 bytes. The field at 32 holds the 2
        // bytes of one sample frame.
        QCOMPARE(le32(wav, 28), 16000u);
        QCOMPARE(le16(wav, 32), quint16(2));
        QCOMPARE(le16(wav, 34), quint16(16));
        QCOMPARE(wav.mid(36, 4), QByteArray("data"));
        QCOMPARE(le32(wav, 40), 1600u);
        QCOMPARE(wav.mid(44), QByteArray(1600, '\0'));

        const QByteArray mp3 = SoundWriter::mp3(1000); // 44100 samples: 39 frames of 1152
        // 44100 / 1152 is about 38.3, and a begun frame is written in full, so 39. Every frame is
        // a four-byte header followed by zeros.
        QCOMPARE(mp3.size(), 39 * SoundWriter::kMp3FrameBytes);
        for (int at = 0; at < mp3.size(); at += SoundWriter::kMp3FrameBytes) {
            QCOMPARE(mp3.mid(at, 4), QByteArray("\xFF\xFB\x10\xC0", 4));
            QCOMPARE(mp3.mid(at + 4, SoundWriter::kMp3FrameBytes - 4),
                     QByteArray(SoundWriter::kMp3FrameBytes - 4, 0));
        }
        // Even a sound of no length holds one frame, so the file is not empty.
        QCOMPARE(SoundWriter::mp3(0).size(), SoundWriter::kMp3FrameBytes);
    }

private:
    QString url(const QString& path) const { return m_server->url(path); }
    // Takes plain literals, so the cases can write url("/voice/a.mp3") without wrapping each one.
    QString url(const char* path) const { return url(QLatin1String(path)); }

    StandInServer* m_server = nullptr;
    QString m_voice;
};

LEXORIN_TEST_MAIN(TestDownloads)
#include "tst_downloads.moc"
