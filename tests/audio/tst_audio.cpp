#include "foundation/AudioPlayer.h"
#include "foundation/Downloader.h"
#include "foundation/SpeakerButton.h"
#include "foundation/Utilities.h"
#include "result/MainPageWebView.h"
#include "tests/support/DownloadMarker.h"
#include "tests/support/EventTurn.h"
#include "tests/support/MessageLog.h"
#include "tests/support/ProcessProbe.h"
#include "tests/support/StandInFixture.h"
#include "tests/support/TestEnvironment.h"
#include "tools/soundwriter/SoundWriter.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QScopedPointer>
#include <QSignalSpy>
#include <QWebElement>
#include <QWebFrame>
#include <QtEndian>
#include <SDL_mixer.h>
#include <atomic>

namespace {
// Only a bound for a hang: on a busy machine a child takes seconds to start, and so does a
// download.
constexpr int kPatientMs = 60000;
// Sounds answered only when a test releases them.
const QString kLatePath = QStringLiteral("/voice/test/late.mp3");
const QString kLate404Path = QStringLiteral("/voice/test/late404.mp3");
AudioPlayer* player() {
    return AudioPlayer::getSharedPlayer();
}
Utilities* util() {
    return Utilities::getSharedUtilities();
}
// The file in which a url's sound is cached. The cases use it to plant a sound, to remove one and
// to see what a download left.
QString cacheFileOf(const QString& url) {
    return util()->getVoiceFilepathByURL(url);
}
// Puts a sound in the cache as an earlier download would have, the cache folder made first
// where no download has made it yet.
bool writeCacheFile(const QString& url, const QByteArray& data) {
    const QString path = cacheFileOf(url);
    return QDir().mkpath(QFileInfo(path).path()) && SoundWriter::writeFile(path, data);
}
// Waits for the mp3player started last to end on its own. The bound only catches a hang:
// under load the child takes seconds to start.
bool lastPlayerEnds() {
    constexpr int kHangMs = 120000;
    QProcess* child = player()->wrapper().playerProcess();
    // The state is asked first because waitForFinished() returns false for a process that is not
    // running, which would look like a hang. No child at all counts as ended too.
    return !child || child->state() == QProcess::NotRunning || child->waitForFinished(kHangMs);
}

// A child just started may not be listed yet, as it does not run under its own name from the first
// moment. Cases that expect a child therefore poll this, and cases that expect none ask
// noPlayerRuns() as well.
QList<qint64> players() {
    return ProcessProbe::children(QStringLiteral("mp3player"));
}
// The player starts its child before it returns, so this holds at once, before the child
// runs under its own name.
bool noPlayerRuns() {
    QProcess* child = player()->wrapper().playerProcess();
    return !child || child->state() == QProcess::NotRunning;
}
// The player hears of each download before a spy connected later does.
QSignalSpy* downloadEnds() {
    // The caller owns the spy. It counts successful downloads only, so a case about a failure has
    // to watch downloadFailed instead.
    return new QSignalSpy(Downloader::getSharedDownloader(), &Downloader::downloadSuccess);
}
QString mp3playerPath() {
    return util()->getApplicationPath() + QStringLiteral("/mp3player");
}

// Set by the mixer's thread when a music ends, played out or halted.
std::atomic<bool> g_musicEnded{false};
// SDL_mixer forbids calls to its functions from this hook, so it does no more than set the atomic
// flag.
void noteMusicEnded() {
    g_musicEnded = true;
}
// Notes music ends from now on; nothing may be playing.
void watchMusicEnds() {
    Mix_HookMusicFinished(&noteMusicEnded);
    // Clearing the flag after setting the hook loses nothing as long as no music plays. The hook
    // stays installed after the case, so a later case must call watchMusicEnds() again before it
    // trusts the flag.
    g_musicEnded = false;
}
// The mixer took the file since watchMusicEnds(): it plays it still, or has played it out (a
// cut file may hold no samples at all). Both are read under the mixer's lock, which its thread
// holds while it ends a music and calls the hook, so there is no moment between them.
bool mixerTookTheFile() {
    // Mix_PlayingMusic() has to be read first: if it says no because the music just ended, the
    // flag is already set. Read the other way round, a music ending between the two reads would
    // give false twice.
    return Mix_PlayingMusic() || g_musicEnded;
}

// A play control that notes each call of its slot, and whether music played right then.
class RecordingControl : public QWidget {
    Q_OBJECT
public:
    QList<bool> calls;
    // Gets one entry for each entry of calls, so equal indexes belong to the same call.
    QList<bool> musicPlayingAtCall;
public slots:
    void setPlayStyleSheet(bool bPlay) {
        calls.append(bPlay);
        musicPlayingAtCall.append(Mix_PlayingMusic() != 0);
    }
};
} // namespace

// Qt Test runs the private slots in the order of their declaration and puts init() and cleanup()
// around each case, and around each row of a case that has a _data slot. Moving a case can
// therefore change what it finds in the cache or in the mixer.
class TestAudio : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        m_server = StandInFixture::start();
        const QString folder = TestEnvironment::makeFolder(QStringLiteral("sounds"));
        m_wav = folder + QStringLiteral("/long.wav");
        m_wav2 = folder + QStringLiteral("/other.wav");
        m_mp3 = folder + QStringLiteral("/long.mp3");
        // Written like m_mp3 but under another name, so that the child's command line tells which
        // of the two was played.
        m_mp3b = folder + QStringLiteral("/long-b.mp3");
        m_shortMp3 = folder + QStringLiteral("/short.mp3");
        QVERIFY(SoundWriter::writeFile(m_wav, SoundWriter::wave(20000, 8000, 1)));
        QVERIFY(SoundWriter::writeFile(m_wav2, SoundWriter::wave(20000, 8000, 1, 660)));
        QVERIFY(SoundWriter::writeFile(m_mp3, SoundWriter::mp3(20000)));
        QVERIFY(SoundWriter::writeFile(m_mp3b, SoundWriter::mp3(20000)));
        // Short enough for the case that lets mp3player play to its end; the long sounds are there
        // to be still running when a case looks.
        QVERIFY(SoundWriter::writeFile(m_shortMp3, SoundWriter::mp3(200)));
        addLateRoute(kLatePath, 200);
        addLateRoute(kLate404Path, 404);
    }

    void init() { StandInFixture::newCase(); }

    void cleanup() {
        for (const QString& path : {kLatePath, kLate404Path}) {
            // Holding stops before the release, so that a request arriving meanwhile is not held
            // anew. The loop then lets go of requests a failed case left waiting, until release()
            // finds none.
            m_server->stopHolding(path);
            while (m_server->release(path)) {
            }
        }
        // One call only moves the current control into the place of the previous one (see
        // controlsFollowThePlayer). The second call pushes it out of there too, so the next case's
        // first play does not report to a control of this case.
        player()->setCurrentPlayControl(nullptr);
        player()->setCurrentPlayControl(nullptr);
        endAllPlayers();
        // The mixer's music is halted on its own, since it is a separate output from the child and
        // watchMusicEnds() in a later case requires silence.
        Mix_HaltMusic();
    }

    // Runs first: the audio device has not been opened yet.
    void sdlFailureIsReportedAndTriedAgain() {
        {
            MessageLog log;
            qputenv("SDL_AUDIODRIVER", "no-such-driver");
            player()->pronounceByUrlOrOffline(QString(), m_wav, QString());
            // Set back before the check, because a failing QVERIFY returns at once and would leave
            // the unusable driver to the cases that follow. SDL's dummy driver needs no sound
            // hardware and stays in force for the rest of the run.
            qputenv("SDL_AUDIODRIVER", "dummy");
            QVERIFY(log.messages().filter(QStringLiteral("SDL_Init error:")).size() == 1);
        }
        QVERIFY(!Mix_PlayingMusic());
        // The failed start must not be remembered: this second play has to initialise SDL again
        // and succeed.
        player()->pronounceByUrlOrOffline(QString(), m_wav, QString());
        QVERIFY(Mix_PlayingMusic());
    }

    // The refusal shows in the return value alone. No download was begun, so downloadUrlFailed
    // stays silent, and a type given without a url or file does not help.
    void neitherUrlNorFileIsRefused() {
        QSignalSpy failed(player(), &AudioPlayer::downloadUrlFailed);
        QVERIFY(!player()->pronounceWord(QStringLiteral("w"), QString(), QString()));
        QVERIFY(!player()->pronounceByUrlOrOffline(QString(), QString(), QStringLiteral("mp3")));
        QCOMPARE(failed.count(), 0);
    }

    void suffixDecidesTheRoad_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("music");
        QTest::addColumn<bool>("child");
        QTest::newRow("wav") << "s.wav" << true << false;
        QTest::newRow("mp3") << "s.mp3" << false << true;
        // The suffix is matched by case: s.WAV holds a valid sound, yet it reaches neither the
        // mixer nor a child, while the call still returns true.
        QTest::newRow("upper-case WAV") << "s.WAV" << false << false;
        QTest::newRow("upper-case MP3") << "s.MP3" << false << false;
        QTest::newRow("other") << "s.ogg" << false << false;
    }
    void suffixDecidesTheRoad() {
        QFETCH(QString, name);
        QFETCH(bool, music);
        QFETCH(bool, child);
        const QString path = TestEnvironment::makeFolder(QStringLiteral("suffix")) + QLatin1Char('/') + name;
        // The content is chosen without regard to case, so s.MP3 really holds an MP3 and its
        // silence can only come from the name. The .ogg row gets WAV data.
        QVERIFY(QFile::copy(name.endsWith(QLatin1String("mp3"), Qt::CaseInsensitive) ? m_mp3 : m_wav, path));
        QVERIFY(player()->pronounceByUrlOrOffline(QString(), path, QString()));
        // No waiting here: a WAV is already playing when the call returns. The child below needs
        // time to show up under its name.
        QCOMPARE(bool(Mix_PlayingMusic()), music);
        if (child) {
            QTRY_COMPARE_WITH_TIMEOUT(players().size(), 1, kPatientMs);
            QCOMPARE(ProcessProbe::commandLine(players().first()), (QStringList{mp3playerPath(), path}));
        } else {
            // This check has to come along with the polled one: a child started by mistake may not
            // bear its name yet, and an empty list on the first try would let it pass.
            QVERIFY(noPlayerRuns());
            QTRY_VERIFY_WITH_TIMEOUT(players().isEmpty(), kPatientMs);
        }
    }

    void repeatedPlaysKeepDescriptorsFlat() {
        player()->pronounceByUrlOrOffline(QString(), m_wav, QString());
        // Counted after a first play, so that what the opened device and one loaded file need is
        // on both sides of the comparison.
        const int before = ProcessProbe::openDescriptors();
        // The files alternate, starting with m_wav2 after the m_wav above, so no play repeats the
        // one before it. A descriptor lost per play would leave 30 more at the end.
        for (int i = 0; i < 30; ++i)
            player()->pronounceByUrlOrOffline(QString(), i % 2 ? m_wav : m_wav2, QString());
        QVERIFY(Mix_PlayingMusic());
        QCOMPARE(ProcessProbe::openDescriptors(), before);
    }

    void onlySoundsPlay_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("plays");
        const QByteArray page = "<html><body>Not found</body></html>";
        const QByteArray wave = SoundWriter::wave(1000);
        // Overwrites a header field in place, in the little-endian order of WAV files. The type of
        // the value sets the width, so a quint16 replaces 2 bytes and a quint32 replaces 4; a
        // plain int literal would overwrite the neighbouring field.
        const auto setField = [](QByteArray& bytes, int at, auto value) {
            char raw[sizeof(value)];
            qToLittleEndian(value, raw);
            bytes.replace(at, int(sizeof(value)), raw, int(sizeof(value)));
        };
        // The converter of offline pronunciations writes a 20-byte format chunk.
        QByteArray wide = wave;
        // Offset 16 holds the length of the format chunk, changed here from 16 to 20. The explicit
        // 4 keeps the zero bytes that a C string would end at.
        wide.replace(16, 4, QByteArray("\x14\0\0\0", 4));
        // The format data fills bytes 20 to 35, so the four extra bytes go in at 36, just before
        // the data chunk.
        wide.insert(36, QByteArray(4, '\0'));
        // The RIFF length at offset 4 leaves out the first 8 bytes of the file. With N bytes of
        // samples the file has grown from 44 + N to 48 + N bytes, so the field becomes 40 + N.
        setField(wide, 4, quint32(wide.size() - 8));
        // Format fields the mixer trusts: no channels made it divide by zero.
        QByteArray noChannels = wave;
        // Offset 22 is the channel count, 24 the sample rate and 20 the format tag, where 1 means
        // plain PCM. Each copy breaks one field and leaves the rest valid, so a refusal points at
        // that field.
        setField(noChannels, 22, quint16(0));
        QByteArray noRate = wave;
        setField(noRate, 24, quint32(0));
        QByteArray adpcm = wave;
        setField(adpcm, 20, quint16(2));
        // The same page goes down both roads: as .wav it must be turned away from the mixer, as
        // .mp3 by the child.
        QTest::newRow("page as wav") << "page.wav" << page << false;
        QTest::newRow("page as mp3") << "page.mp3" << page << false;
        // A data chunk that runs past the end: the mixer plays what is there, if anything.
        QTest::newRow("wav header only") << "header.wav" << wave.left(44) << true;
        QTest::newRow("wav cut in its samples") << "cut.wav" << wave.left(wave.size() / 2) << true;
        // The 20 bytes end right after the format chunk's length, before any of its fields.
        QTest::newRow("half a header") << "half.wav" << wave.left(20) << false;
        // Keeps the 12 bytes of the RIFF header and goes on at 36 with the data chunk, which drops
        // the 24 bytes of the format chunk: 8 of chunk header and 16 of fields.
        QTest::newRow("no format chunk") << "nofmt.wav" << wave.left(12) + wave.mid(36) << false;
        QTest::newRow("20-byte format chunk") << "wide.wav" << wide << true;
        QTest::newRow("no channels") << "mute.wav" << noChannels << false;
        QTest::newRow("sample rate 0") << "still.wav" << noRate << false;
        QTest::newRow("compressed format") << "adpcm.wav" << adpcm << false;
    }
    void onlySoundsPlay() {
        QFETCH(QString, name);
        QFETCH(QByteArray, data);
        QFETCH(bool, plays);
        const QString path =
            TestEnvironment::makeFolder(QStringLiteral("nonsound")) + QLatin1Char('/') + name;
        QVERIFY(SoundWriter::writeFile(path, data));
        watchMusicEnds();
        // True is returned for a refused file as well: the result says that there was something to
        // try, not that it sounds.
        QVERIFY(player()->pronounceByUrlOrOffline(QString(), path, QString()));
        QCOMPARE(mixerTookTheFile(), plays);
        // The child refuses the file and ends.
        QVERIFY(lastPlayerEnds());
        QCOMPARE(players(), QList<qint64>());
    }

    // Answers that arrive whole are cached and handed to the player as they are: a page is
    // refused, a WAV whose samples stop half-way plays the half that came.
    void servedAnswersPlayAsTheyCame_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("plays");
        QTest::newRow("page as mp3") << "/voice/html.mp3" << false;
        QTest::newRow("cut wav") << "/voice/cut.wav" << true;
    }
    void servedAnswersPlayAsTheyCame() {
        QFETCH(QString, path);
        QFETCH(bool, plays);
        const QString url = m_server->url(path);
        QSignalSpy failed(player(), &AudioPlayer::downloadUrlFailed);
        // The spy and the music watch are both set up before the request, so neither the end of
        // the download nor a very short music can be missed.
        QScopedPointer<QSignalSpy> ended(downloadEnds());
        watchMusicEnds();
        QVERIFY(player()->pronounceByUrlOrOffline(url, QString(), QString()));
        // The player has handled the download by the time the wait returns, so the mixer can be
        // asked below without polling.
        QVERIFY(ended->wait(kPatientMs));
        // The refused page is in the cache too; what arrived is not judged before it is stored.
        QVERIFY(QFileInfo(cacheFileOf(url)).size() > 0);
        QCOMPARE(mixerTookTheFile(), plays);
        QVERIFY(lastPlayerEnds());
        QCOMPARE(players(), QList<qint64>());
        // A download that arrived but cannot be played is not a failed download, so the signal
        // stays out.
        QCOMPARE(failed.count(), 0);
    }

    void mp3ChildEndsOnNextPlayAndWithItsControl() {
        RecordingControl control, other;
        player()->setCurrentPlayControl(&control);
        player()->pronounceByUrlOrOffline(QString(), m_mp3, QString());
        QTRY_COMPARE_WITH_TIMEOUT(players().size(), 1, kPatientMs);
        const qint64 first = players().first();
        player()->pronounceByUrlOrOffline(QString(), m_mp3b, QString());
        // Asked without waiting: the next play has to end the earlier child before it returns, or
        // two sounds would overlap.
        QVERIFY(!ProcessProbe::alive(first));
        QTRY_COMPARE_WITH_TIMEOUT(players().size(), 1, kPatientMs);
        const qint64 second = players().first();
        QCOMPARE(ProcessProbe::commandLine(second), (QStringList{mp3playerPath(), m_mp3b}));

        player()->stopPronounce();
        // Lets pending events run first, so that a stop put off to the event loop would show here.
        // stopPronounce() is about the control and leaves the child playing.
        QVERIFY(EventTurn::finish());
        QVERIFY(ProcessProbe::alive(second));

        player()->setCurrentPlayControl(&control);
        // Only the current control may end the sound; a call with some other control has no effect
        // on the child.
        player()->stopPronounceByContrl(&other);
        QVERIFY(ProcessProbe::alive(second));
        player()->stopPronounceByContrl(&control);
        QVERIFY(!ProcessProbe::alive(second));
        QVERIFY(players().isEmpty());
    }

    void cacheHitSendsNoRequest() {
        const QString url = m_server->url(QStringLiteral("/voice/hit.wav"));
        QVERIFY(writeCacheFile(url, SoundWriter::wave(20000, 8000, 1)));
        m_server->clearRequests();
        QVERIFY(player()->pronounceWord(QStringLiteral("hit"), url, QString()));
        QVERIFY(Mix_PlayingMusic());
        // That no request was sent cannot be waited for, so a known download is made after the
        // play. The total of 1 is then that marker, which leaves none for the sound.
        QVERIFY(DownloadMarker::fetch());
        QCOMPARE(m_server->requests().size(), 1);
        QCOMPARE(m_server->hitCount(DownloadMarker::kPath), 1);
    }

    void emptyCacheFileIsDownloadedAgain() {
        const QString url = m_server->url(QStringLiteral("/voice/long-zero.wav"));
        QVERIFY(writeCacheFile(url, QByteArray()));
        m_server->clearRequests();
        QVERIFY(player()->pronounceWord(QStringLiteral("zero"), url, QString()));
        // An empty cache file counts as absent, and the new download has yet to arrive when the
        // call returns.
        QVERIFY(!Mix_PlayingMusic());
        QTRY_VERIFY_WITH_TIMEOUT(Mix_PlayingMusic(), kPatientMs);
        QCOMPARE(m_server->hitCount(QStringLiteral("/voice/long-zero.wav")), 1);
        // The size matches a whole 20000 wave, so the empty file was replaced and not merely
        // bypassed.
        QCOMPARE(QFileInfo(cacheFileOf(url)).size(), SoundWriter::wave(20000).size());
    }

    void downloadedMp3PlaysFromTheCache() {
        const QString url = m_server->url(QStringLiteral("/voice/long-fetched.mp3"));
        QVERIFY(player()->pronounceByUrlOrOffline(url, QString(), QString()));
        QTRY_COMPARE_WITH_TIMEOUT(players().size(), 1, kPatientMs);
        // The child is given the path of the cache file, never the url.
        QCOMPARE(ProcessProbe::commandLine(players().first()),
                 (QStringList{mp3playerPath(), cacheFileOf(url)}));
    }

    void failureReachesTheCurrentRequestOnly() {
        SpeakerButton button;
        QSignalSpy failed(player(), &AudioPlayer::downloadUrlFailed);
        QSignalSpy relayed(&button, &SpeakerButton::downloadUrlFailed);
        QVERIFY(player()->pronounceByUrlOrOffline(m_server->url(QStringLiteral("/voice/bad/404.mp3")),
                                                  QString(), QString()));
        // The call has returned true and the failure is told later, from the event loop. The
        // button relays it although it was never made the current control.
        QCOMPARE(failed.count(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, kPatientMs);
        QCOMPARE(relayed.count(), 1);

        // A later pronunciation from the cache supersedes a pending failure.
        m_server->hold(kLate404Path, {}, 1);
        QVERIFY(player()->pronounceByUrlOrOffline(m_server->url(kLate404Path), QString(), QString()));
        QVERIFY(player()->pronounceByUrlOrOffline(QString(), m_wav, QString()));
        // Waits until the server holds the request, which proves that it was really sent and is
        // still unanswered after the WAV was started.
        QTRY_COMPARE_WITH_TIMEOUT(m_server->heldCount(kLate404Path), 1, kPatientMs);
        QSignalSpy ended(Downloader::getSharedDownloader(), &Downloader::downloadFailed);
        QVERIFY(m_server->release(kLate404Path));
        QVERIFY(ended.wait(kPatientMs)); // a failure not superseded has been told by now
        // Still the one failure of the first half.
        QCOMPARE(failed.count(), 1);
    }

    // Two requests overlap and the older is answered first. Its sound is stored in the cache but
    // not played, since only the latest request may start a sound; the held one plays once it is
    // released.
    void laterDownloadPlaysWhenAnEarlierOneEndsFirst() {
        const QString early = m_server->url(QStringLiteral("/voice/long-early.mp3"));
        const QString late = m_server->url(kLatePath);
        m_server->hold(kLatePath, {}, 1);
        QScopedPointer<QSignalSpy> ended(downloadEnds());
        QVERIFY(player()->pronounceByUrlOrOffline(early, QString(), QString()));
        QVERIFY(player()->pronounceByUrlOrOffline(late, QString(), QString()));
        QTRY_COMPARE_WITH_TIMEOUT(ended->count(), 1, kPatientMs);
        QVERIFY(QFileInfo::exists(cacheFileOf(early)));
        QTRY_COMPARE_WITH_TIMEOUT(m_server->heldCount(kLatePath), 1, kPatientMs);
        QVERIFY(noPlayerRuns()); // the earlier request was superseded
        QVERIFY(players().isEmpty());
        QVERIFY(m_server->release(kLatePath));
        QTRY_COMPARE_WITH_TIMEOUT(players().size(), 1, kPatientMs);
        QCOMPARE(ProcessProbe::commandLine(players().first()),
                 (QStringList{mp3playerPath(), cacheFileOf(late)}));
    }

    void pendingDownloadIsSupersededByACachedPlay() {
        const QString late = m_server->url(kLatePath);
        // An earlier case has downloaded this url. With its file still cached no request would be
        // sent, and the wait for a held one would run out.
        QFile::remove(cacheFileOf(late));
        m_server->hold(kLatePath, {}, 1);
        QVERIFY(player()->pronounceByUrlOrOffline(late, QString(), QString()));
        QVERIFY(player()->pronounceByUrlOrOffline(QString(), m_wav, QString()));
        QTRY_COMPARE_WITH_TIMEOUT(m_server->heldCount(kLatePath), 1, kPatientMs);
        QScopedPointer<QSignalSpy> ended(downloadEnds());
        QVERIFY(m_server->release(kLatePath));
        QVERIFY(ended->wait(kPatientMs));
        QVERIFY(QFileInfo::exists(cacheFileOf(late)));
        QVERIFY(noPlayerRuns());
        QVERIFY(players().isEmpty());
        // The late answer has neither started a child nor halted the WAV that superseded it.
        QVERIFY(Mix_PlayingMusic());
    }

    void controlsFollowThePlayer() {
        RecordingControl first, second, twice;
        player()->setCurrentPlayControl(&first);
        player()->pronounceByUrlOrOffline(QString(), m_wav, QString());
        // The first control has no predecessor, and the current one is not told when its own sound
        // starts.
        QVERIFY(first.calls.isEmpty());

        player()->setCurrentPlayControl(&second);
        // Without this halt the first WAV would still sound during the call to the previous
        // control, and the recorded flag could not show that the call comes before the new file
        // starts.
        Mix_HaltMusic();
        player()->pronounceByUrlOrOffline(QString(), m_wav, QString());
        QCOMPARE(first.calls, QList<bool>{false});
        QCOMPARE(first.musicPlayingAtCall, QList<bool>{false}); // told before the file plays
        QVERIFY(Mix_PlayingMusic());
        QVERIFY(second.calls.isEmpty());

        player()->stopPronounce();
        // Only the current control is told by a stop; the list of the first one keeps its single
        // entry.
        QCOMPARE(second.calls, QList<bool>{false});
        QCOMPARE(first.calls, QList<bool>{false});
        QVERIFY(Mix_PlayingMusic()); // the sound goes on

        // Set twice, the same control is both previous and current: the play tells it once as the
        // previous one, the stop once as the current one, which makes two calls.
        player()->setCurrentPlayControl(&twice);
        player()->setCurrentPlayControl(&twice);
        player()->pronounceByUrlOrOffline(QString(), m_wav, QString());
        player()->stopPronounce();
        QCOMPARE(twice.calls, (QList<bool>{false, false}));
    }

    void controlDestroyedWhileItsDownloadRuns() {
        auto* button = new SpeakerButton;
        player()->setCurrentPlayControl(button);
        const QString late = m_server->url(kLatePath);
        QFile::remove(cacheFileOf(late));
        m_server->hold(kLatePath, {}, 1);
        QVERIFY(player()->pronounceByUrlOrOffline(late, QString(), QString()));
        QTRY_COMPARE_WITH_TIMEOUT(m_server->heldCount(kLatePath), 1, kPatientMs);
        // Deleting the control does not cancel the download: the sound still plays when the answer
        // comes. The play and the stop after it both run with the control gone, so the player must
        // not hold on to its pointer.
        delete button;
        QVERIFY(m_server->release(kLatePath));
        QTRY_COMPARE_WITH_TIMEOUT(players().size(), 1, kPatientMs);
        player()->stopPronounce();
    }

    void destroyedControlEndsItsSound_data() {
        QTest::addColumn<bool>("webView");
        QTest::newRow("speaker button") << false;
        QTest::newRow("result view") << true;
    }
    void destroyedControlEndsItsSound() {
        QFETCH(bool, webView);
        // The cast gives both arms of the conditional the common type QWidget*, which unrelated
        // pointer types would not have.
        QWidget* control = webView ? static_cast<QWidget*>(new MainPageWebView) : new SpeakerButton;
        player()->setCurrentPlayControl(control);
        player()->pronounceByUrlOrOffline(QString(), m_mp3, QString());
        QTRY_COMPARE_WITH_TIMEOUT(players().size(), 1, kPatientMs);
        const qint64 child = players().first();
        delete control;
        // Here the sound already runs when its control goes, and the child must have ended before
        // delete returns.
        QVERIFY(!ProcessProbe::alive(child));
    }

    void resultViewMarksItsSpeaker() {
        MainPageWebView view;
        QSignalSpy loaded(&view, &QWebView::loadFinished);
        view.setHtml(QStringLiteral("<html><body><span id=\"speaker1\">x</span></body></html>"));
        QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 1, kPatientMs);
        view.setPlayAudioName(QStringLiteral("speaker1"));
        view.setPlayStyleSheet(true);
        // This handle belongs to the first page and is used again below, after that page has been
        // replaced.
        const QWebElement speaker = view.page()->mainFrame()->findFirstElement(QStringLiteral("#speaker1"));
        QCOMPARE(speaker.attribute(QStringLiteral("style")),
                 QStringLiteral("background-image:url(qrc://:/picture/lexorin/pronounce_play.gif);"));
        QVERIFY(view.isPlayingAudio());

        // Through the player: the view, as the previous control, returns to idle.
        RecordingControl next;
        player()->setCurrentPlayControl(&view);
        player()->setCurrentPlayControl(&next);
        player()->pronounceByUrlOrOffline(QString(), m_wav, QString());
        // Being told false removes the style attribute again, and with it the playing picture.
        QCOMPARE(speaker.attribute(QStringLiteral("style")), QString());
        QVERIFY(!view.isPlayingAudio());

        // An id the page lacks leaves the current speaker; without its element only the
        // playing flag follows the player.
        view.setPlayAudioName(QStringLiteral("missing"));
        QCOMPARE(view.playAudioName(), QStringLiteral("speaker1"));
        QSignalSpy reloaded(&view, &QWebView::loadFinished);
        view.setHtml(QStringLiteral("<html><body></body></html>"));
        QTRY_VERIFY_WITH_TIMEOUT(!reloaded.isEmpty(), kPatientMs);
        view.setPlayStyleSheet(true);
        QVERIFY(view.isPlayingAudio());
        // The view looks for its speaker in the new page and finds none, so the element of the old
        // page keeps its empty style.
        QCOMPARE(speaker.attribute(QStringLiteral("style")), QString());
    }

    void quittingLeavesNoChild() {
        QProcess quitter;
        quitter.start(helperPath(), {m_mp3});
        QVERIFY(quitter.waitForFinished(30000));
        QCOMPARE(quitter.exitStatus(), QProcess::NormalExit);
        QCOMPARE(quitter.exitCode(), 0);
        const QByteArray err = quitter.readAllStandardError();
        // Qt prints a warning beginning with QProcess when such an object is destroyed while its
        // process still runs, so the text would betray a child that was not ended in time.
        QVERIFY2(!err.contains("QProcess"), err.constData());
        bool number = false;
        const qint64 child = quitter.readAllStandardOutput().trimmed().toLongLong(&number);
        // The helper prints "none" if it saw no child. That is no number and fails here, so the
        // case cannot pass without a child having run.
        QVERIFY(number);
        // The system may have given the pid to another process by now, so a live pid counts as a
        // leftover only if its command line names the file.
        QVERIFY(!ProcessProbe::alive(child) || !ProcessProbe::commandLine(child).contains(m_mp3));
    }

    void missingPlayerPlaysNothing() {
        // The player program is looked for in the folder of the running program. A copy of the
        // helper alone in a new folder finds none, and must still quit normally.
        const QString lonely =
            TestEnvironment::makeFolder(QStringLiteral("lonely")) + QStringLiteral("/play_and_quit");
        QVERIFY(QFile::copy(helperPath(), lonely));
        QProcess quitter;
        quitter.start(lonely, {m_mp3});
        QVERIFY(quitter.waitForFinished(30000));
        QCOMPARE(quitter.exitStatus(), QProcess::NormalExit);
        QCOMPARE(quitter.exitCode(), 0);
        QCOMPARE(quitter.readAllStandardOutput().trimmed(), QByteArray("none"));
    }

    void mp3playerProgram_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        const QString page =
            TestEnvironment::makeFolder(QStringLiteral("program")) + QStringLiteral("/page.mp3");
        SoundWriter::writeFile(page, "<html><body>Not found</body></html>");
        const QString empty =
            TestEnvironment::makeFolder(QStringLiteral("program")) + QStringLiteral("/empty.mp3");
        SoundWriter::writeFile(empty, QByteArray());
        // The exit code is 0 for a sound played to its end, 2 for wrong arguments, an empty one
        // included, and 1 for a path that cannot be played.
        QTest::newRow("plays to the end") << QStringList{m_shortMp3} << 0;
        QTest::newRow("no argument") << QStringList() << 2;
        QTest::newRow("two arguments") << QStringList{m_shortMp3, m_shortMp3} << 2;
        QTest::newRow("empty argument") << QStringList{QString()} << 2;
        QTest::newRow("missing file") << QStringList{page + QStringLiteral(".gone")} << 1;
        QTest::newRow("a page") << QStringList{page} << 1;
        QTest::newRow("empty file") << QStringList{empty} << 1;
        QTest::newRow("a folder") << QStringList{TestEnvironment::root()} << 1;
    }
    void mp3playerProgram() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QProcess program;
        program.start(mp3playerPath(), arguments);
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), exitCode);
        QCOMPARE(program.readAllStandardOutput(), QByteArray());
        const QByteArray err = program.readAllStandardError();
        // A failure is told in exactly one line on standard error, a success in none. Together
        // with the check below this rules out a message without its line feed.
        QCOMPARE(err.count('\n'), exitCode == 0 ? 0 : 1);
        QVERIFY(err.isEmpty() || err.endsWith('\n'));
    }

private:
    static QString helperPath() { return util()->getApplicationPath() + QStringLiteral("/play_and_quit"); }

    // Answered when the test releases it (see hold).
    void addLateRoute(const QString& path, int status) {
        // The status is captured by value because the route is answered long after this function
        // has returned.
        m_server->addRoute("GET", path, [status](const StandInRequest&) {
            return status == 200 ? StandInResponse::text(SoundWriter::mp3(20000), 200, "audio/mpeg")
                                 : StandInResponse::text("<html>gone</html>", status, "text/html");
        });
    }

    // A play of nothing ends whatever child runs.
    static void endAllPlayers() {
        RecordingControl scratch;
        // The scratch control has to be the current one, since a stop by any other control is
        // ignored.
        player()->setCurrentPlayControl(&scratch);
        player()->stopPronounceByContrl(&scratch);
    }

    StandInServer* m_server = nullptr;
    QString m_wav, m_wav2, m_mp3, m_mp3b, m_shortMp3;
};

LEXORIN_TEST_MAIN(TestAudio)
#include "tst_audio.moc"
