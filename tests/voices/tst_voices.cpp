/*
 * Exercises the sound chain from end to end: AMR frames decoded to WAV, WAV encoded to AMR, the
 * record that caches both files, the packages those records are read from, and the engine that
 * puts them into lookups. The helpers build inputs in code and read results back from disk, so
 * most checks concern files and frame counts. The temporary folder acts as a cache between
 * conversions and is emptied before each test and data row. The engine is shared by all tests, so
 * whatever changes its packages has to put them back in order.
 */
#include "dictionary/DictionaryModel.h"
#include "dictionary/DictionaryModelPronounciation.h"
#include "foundation/AmrWaveSwitchModel.h"
#include "foundation/AudioPlayer.h"
#include "foundation/Utilities.h"
#include "offline/OfflineDictionaryModel.h"
#include "offline/OfflineEngine.h"
#include "offline/OfflinePronounciationReader.h"
#include "tests/support/AmrFixture.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/StandInFixture.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestFiles.h"
#include "tools/soundwriter/SoundWriter.h"
#include "tools/writers/PronounciationPackageWriter.h"

#include <QDir>
#include <QProcess>
#include <QSignalSpy>
#include <QtEndian>
#include <SDL_mixer.h>
#include <cmath>
#include <sys/stat.h>

namespace {
using Package = QSharedPointer<OfflineDictionaryPronounciationInfo>;
using Record = QSharedPointer<DictionaryModelPronounciation>;
using TestFiles::readFile;
using TestFiles::writeFile;

// One 20 ms frame in the WAV: 160 samples of 16 bits at 8000 Hz, so 320 bytes. Test sounds are
// given in milliseconds, and dividing by 20 gives the expected frames: 400 ms is 20 frames or 6400
// bytes.
constexpr int kFrameBytes = 320;

QString tempFolder() {
    return Utilities::getSharedUtilities()->getTempDir();
}

// Makes the folder first and returns the full path. Two calls with the same folder and name
// overwrite one file, which is why decode() and install() number theirs.
QString writeTo(const QString& folder, const QString& name, const QByteArray& data) {
    const QString path = TestEnvironment::makeFolder(folder) + QLatin1Char('/') + name;
    writeFile(path, data);
    return path;
}

// Files of the temporary folder that are neither a converted sound nor its AMR source.
QStringList temporaries() {
    QStringList left;
    // Hidden files are listed too, so a leftover work file whose name starts with a dot is
    // reported as well.
    for (const QString& name : QDir(tempFolder()).entryList(QDir::Files | QDir::Hidden)) {
        if (!name.endsWith(QLatin1String(".wav")) && !name.endsWith(QLatin1String(".amr")))
            left << name;
    }
    return left;
}

// Reads without a bounds check: the caller has to know that four bytes exist at this place.
// waveFrames() compares the size with the header size before its first read.
quint32 u32At(const QByteArray& data, int at) {
    return qFromLittleEndian<quint32>(data.constData() + at);
}
quint16 u16At(const QByteArray& data, int at) {
    return qFromLittleEndian<quint16>(data.constData() + at);
}

// The number of frames of a WAV file as the converter writes it, or -1 when any field
// of its header is not what it must be.
int waveFrames(const QString& path, QVector<qint16>* samples = nullptr) {
    // A missing file is expected to read as empty data and so ends as -1, just like a damaged one.
    // On -1 the samples vector is left as it was.
    const QByteArray data = readFile(path);
    if (data.size() < AmrWaveSwitchModel::kWaveHeaderSize)
        return -1;
    const int dataSize = data.size() - AmrWaveSwitchModel::kWaveHeaderSize;
    // The header is 48 bytes, not the usual 44, because the format chunk is 20 bytes long and ends
    // in four zero bytes at 36. This moves "data" to 40 and its size to 44. For one frame the file
    // has 368 bytes, the RIFF size is 360 and the data size 320. A data size that is not a
    // multiple of 320 means a partly written frame and is refused.
    const bool valid = data.startsWith("RIFF") && u32At(data, 4) == quint32(data.size() - 8) &&
                       data.mid(8, 8) == "WAVEfmt " && u32At(data, 16) == 20 && u16At(data, 20) == 1 &&
                       u16At(data, 22) == 1 && u32At(data, 24) == 8000 && u32At(data, 28) == 16000 &&
                       u16At(data, 32) == 2 && u16At(data, 34) == 16 && u32At(data, 36) == 0 &&
                       data.mid(40, 4) == "data" && u32At(data, 44) == quint32(dataSize) &&
                       dataSize % kFrameBytes == 0;
    if (!valid)
        return -1;
    if (samples) {
        samples->resize(dataSize / 2);
        for (int i = 0; i < samples->size(); ++i)
            (*samples)[i] = static_cast<qint16>(u16At(data, AmrWaveSwitchModel::kWaveHeaderSize + 2 * i));
    }
    return dataSize / kFrameBytes;
}

// The frequency of a decoded tone from its zero crossings, after the codec settled.
double toneFrequency(const QVector<qint16>& samples) {
    // The first ten frames, 1600 samples or 0.2 s, are left out. The sound has to be longer than
    // that, since the remaining length is the divisor below.
    const int start = 10 * AmrWaveSwitchModel::kSamplesPerFrame;
    int crossings = 0;
    for (int i = start + 1; i < samples.size(); ++i) {
        if ((samples[i - 1] < 0) != (samples[i] < 0))
            ++crossings;
    }
    // A tone crosses zero twice in each period. With 50 frames, 6400 samples or 0.8 s remain; 704
    // crossings give 352 periods and 352 / 0.8 = 440 Hz. One crossing more or less moves the
    // result by about 0.6 Hz.
    return crossings / 2.0 / ((samples.size() - start) / 8000.0);
}

// Returns the converter's frame count. The running number gives each call its own pair of files,
// so a WAV from an earlier call can't be taken for the result of this one.
int decode(const QByteArray& amr, QString* wavPath = nullptr) {
    static int serial = 0;
    const QString name = QStringLiteral("sound%1").arg(++serial);
    const QString amrPath = writeTo(QStringLiteral("decode"), name + QStringLiteral(".amr"), amr);
    const QString wav = QFileInfo(amrPath).path() + QLatin1Char('/') + name + QStringLiteral(".wav");
    // Set before the conversion, so the caller also has the path when decoding fails and can check
    // that no file appeared there.
    if (wavPath)
        *wavPath = wav;
    return AmrWaveSwitchModel::getSharedModel()->DecodeAMRFileToWAVEFile(
        QFile::encodeName(amrPath).constData(), QFile::encodeName(wav).constData());
}

// Word, type and sound have to be set before the conversion, because the first two choose the file
// names and the third is what gets written. The conversion gives no result here; the caller judges
// it by the files at the record's paths.
Record convert(const QString& word, const QString& type, const QByteArray& sound) {
    auto record = Record::create();
    record->setWord(word);
    record->setType(type);
    record->setPronounciation(sound);
    record->conventAmrVoiceToWavVoice();
    return record;
}

// Builds the path a record should choose, independently of the record. The word enters through its
// MD5, so "Hello" and "hello" get different files and a Chinese word needs no special name. The
// file name is joined on directly, which relies on the folder path ending in a separator.
QString expectedPath(const QString& word, const QString& voice, const QString& suffix) {
    return tempFolder() + QStringLiteral("lexorin_pronounciation_%1_%2.%3")
                              .arg(voice, QString::fromLatin1(Utilities::md5(word)), suffix);
}

// A WAV file of a 440 Hz tone in the given layout: 8-bit samples are unsigned.
QByteArray pcmWave(int samples, int channels, int bits, bool withData = true) {
    QByteArray body;
    for (int i = 0; i < samples; ++i) {
        // The factor 0.3 keeps the tone well inside the range: peaks are about 38 steps around 128
        // in 8 bits and about 9830 in 16 bits. Each channel gets the same value, so a stereo file
        // still holds one clean tone however its channels are joined.
        const double value = std::sin(2.0 * M_PI * 440.0 * i / 8000.0) * 0.3;
        for (int c = 0; c < channels; ++c) {
            if (bits == 8) {
                body.append(char(quint8(128 + std::lround(value * 127))));
            } else {
                char bytes[2];
                qToLittleEndian(qint16(std::lround(value * 32767)), bytes);
                body.append(bytes, 2);
            }
        }
    }
    // The length is given because the text holds zero bytes and would otherwise end after "RIFF".
    // The RIFF size stays zero, so the encoder has to find its way by the chunks.
    QByteArray wave("RIFF\0\0\0\0WAVEfmt ", 16);
    char field[4];
    auto put32 = [&](QByteArray& out, quint32 v) {
        qToLittleEndian(v, field);
        out.append(field, 4);
    };
    auto put16 = [&](QByteArray& out, quint16 v) {
        qToLittleEndian(v, field);
        out.append(field, 2);
    };
    put32(wave, 16);
    put16(wave, 1);
    put16(wave, quint16(channels));
    put32(wave, 8000);
    // Bytes per second and bytes per sample group follow from the layout: 16-bit stereo gives 8000
    // * 2 * 16 / 8 = 32000 and 4, 8-bit mono gives 8000 and 1.
    put32(wave, quint32(8000 * channels * bits / 8));
    put16(wave, quint16(channels * bits / 8));
    put16(wave, quint16(bits));
    // Without data the result is the first 36 bytes, ending after the format chunk, so a test can
    // append chunks of its own. With data the samples start at byte 44.
    if (withData) {
        wave.append("data");
        put32(wave, quint32(body.size()));
        wave.append(body);
    }
    return wave;
}

// Frames whose header byte is `header` and whose body is `size` - 1 bytes of `fill`.
QByteArray repeatedFrames(int count, unsigned char header, int size, char fill = '\0') {
    // The size counts the header byte, as caclAMRFrameSize() does, so its result can be passed in
    // directly.
    QByteArray frame(size, fill);
    frame[0] = char(header);
    return frame.repeated(count);
}

// Chosen for the three index levels: "a" and "go" end before the third letter, "hello" and "help"
// share one list, and the last three words share another. A word's position also decides its
// sound, so inserting one in the middle changes the sounds of those after it.
const QStringList kPackageWords = {
    QStringLiteral("a"),       QStringLiteral("go"),          QStringLiteral("hello"), QStringLiteral("help"),
    QStringLiteral("abandon"), QStringLiteral("abandonment"), QStringLiteral("abacus")};

// Gives each listed word a different length, so a lookup that returns a neighbour's sound is
// noticed. "hello" is at position 2 and gets 140 ms, or 7 frames. A word outside the list has
// position -1 and would quietly get 80 ms.
QByteArray soundOf(const QString& word) {
    return AmrFixture::tone(100 + 20 * kPackageWords.indexOf(word), 7,
                            300 + 40 * kPackageWords.indexOf(word));
}

PronounciationPackageWriter packageWriter() {
    PronounciationPackageWriter writer;
    for (const QString& word : kPackageWords)
        writer.add(word, soundOf(word));
    return writer;
}

// Writes each package to a new file, because an installed package holds a file handle and must not
// have its file replaced beneath it. The result is null when the reader refuses the package.
Package install(const QByteArray& bytes, const QString& name = OFFLINE_VOICE_BRITISH) {
    static int serial = 0;
    const QString path = writeTo(QStringLiteral("packages"), QStringLiteral("p%1.v00").arg(++serial), bytes);
    return OfflinePronounciationReader::installPronounciationFrom(path, name);
}

// The same engine serves the whole run, so packages installed or removed by one test are seen by
// the next.
OfflineEngine* engine() {
    return OfflineEngine::getSharedOfflineEngine();
}

QString sampleResources() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/resources");
}

QByteArray sampleSound(const QString& voice, const QString& word) {
    return readFile(QStringLiteral(LEXORIN_SAMPLE_VOICES "/%1/%2.amr").arg(voice, word));
}

// The pronunciation records at the end of a lookup result, as "name:word" texts.
QStringList pronounciationsIn(const DictionaryVector& models) {
    QStringList found;
    for (const auto& model : models) {
        if (dynamic_cast<DictionaryModelPronounciation*>(model.data()))
            found << model->dictionaryName() + QLatin1Char(':') + model->word();
    }
    return found;
}

// An answer carries either one model or a vector of them. Both are laid out in one list with their
// order kept, since the order is what the lookup tests check.
DictionaryVector flattened(const OfflineDictionaryVector& answers) {
    DictionaryVector models;
    for (const auto& answer : answers) {
        if (answer->isDict())
            models << answer->dictionary();
        else if (answer->isVector())
            models << answer->dictionaryVector();
    }
    return models;
}

// The cast is unchecked, so this is for results of pronunciation queries alone. The pointer is
// borrowed: the result has to stay alive while it is used. A null result gives a null pointer.
DictionaryModelPronounciation* modelOf(const QSharedPointer<OfflineDictionary>& result) {
    return result ? static_cast<DictionaryModelPronounciation*>(result->dictionary().data()) : nullptr;
}
} // namespace

// Qt Test runs the slots in the order they are declared and feeds each one the rows of its "_data"
// partner. The tests on the sample packages need the engine as initTestCase() set it up, so the
// one that removes packages stands last.
class TestVoices : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        StandInFixture::start();
        // The engine reads the sample data beside the tests: the two base dictionaries
        // and the two pronunciation packages.
        QVERIFY(OfflineDictionaryModel::getSharedModel()->installExistOfflineDictionary());
    }

    // Runs before each data row too, not just once for each test. Many rows convert the same word,
    // and an existing WAV is reused unread, so without the removal a row would pass or fail on the
    // sound of the row before it.
    void init() {
        StandInFixture::newCase();
        QDir(tempFolder()).removeRecursively();
    }

    // --- the converter ---

    void frameSizes_data() {
        QTest::addColumn<int>("header");
        QTest::addColumn<int>("size");
        // Sizes include the header byte. Mode 7 carries 244 bits, which fill 31 bytes, so its
        // frame has 32; mode 0 carries 95 bits in 12 bytes and has 13.
        const int speech[8] = {13, 14, 16, 18, 20, 21, 27, 32};
        for (int mode = 0; mode < 8; ++mode)
            QTest::addRow("mode %d", mode) << ((mode << 3) | 4) << speech[mode];
        // The mode sits in bits 3 to 6 of the header. 0x44 is (8 << 3) | 4, so mode 8, and 0x7C is
        // mode 15.
        QTest::newRow("comfort noise") << 0x44 << 6;
        for (int mode = 9; mode < 15; ++mode)
            QTest::addRow("mode %d", mode) << ((mode << 3) | 4) << 1;
        QTest::newRow("no data") << 0x7C << 1;
        // The remaining bits must not affect the size. 0xBC is 0x3C with bit 7 added and 0x3F is
        // 0x3C with the two lowest bits added; both still hold mode 7 and mean 32 bytes. 0xFF
        // holds mode 15 and means one byte.
        QTest::newRow("bit 7 set, mode 7") << 0xBC << 32;
        QTest::newRow("low bits set, mode 7") << 0x3F << 32;
        QTest::newRow("every bit set") << 0xFF << 1;
    }
    void frameSizes() {
        QFETCH(int, header);
        QFETCH(int, size);
        QCOMPARE(caclAMRFrameSize(static_cast<unsigned char>(header)), size);
    }

    void decodedWaveHeader_data() {
        QTest::addColumn<QByteArray>("amr");
        QTest::addColumn<int>("frames");
        QTest::addColumn<int>("fileSize");
        const QByteArray tone = AmrFixture::tone(100);
        // The converter writes a bare 48-byte header for a sound without frames and returns 0. It
        // also returns 0 for a failure, so the count alone doesn't tell whether a file was
        // written.
        QTest::newRow("magic only") << AmrFixture::kMagic << 0 << 48;
        // Six bytes of magic and one 32-byte frame; the WAV is 48 + 320 = 368 bytes.
        QTest::newRow("one 0x3C frame") << tone.left(6 + 32) << 1 << 368;
    }
    void decodedWaveHeader() {
        QFETCH(QByteArray, amr);
        QFETCH(int, frames);
        QFETCH(int, fileSize);
        QString wav;
        QCOMPARE(decode(amr, &wav), frames);
        const QByteArray data = readFile(wav);
        QCOMPARE(data.size(), fileSize);
        // The RIFF size leaves out its own eight leading bytes, so it is 40 for the rest of the
        // header plus the samples.
        QCOMPARE(u32At(data, 4), quint32(40 + 320 * frames));
        QCOMPARE(u32At(data, 44), quint32(320 * frames));
        QCOMPARE(waveFrames(wav), frames);
    }

    void toneDecodesNear440_data() {
        QTest::addColumn<int>("mode");
        QTest::newRow("12.2 kbit/s") << 7;
        QTest::newRow("5.9 kbit/s") << 2;
    }
    void toneDecodesNear440() {
        QFETCH(int, mode);
        const QByteArray amr = AmrFixture::tone(1000, mode);
        // Byte 6 is the first frame header after the magic: 0x3C for mode 7, 0x14 for mode 2. This
        // proves that the fixture really used the wanted mode before the decoder is judged.
        QCOMPARE(amr.at(6), char((mode << 3) | 4));
        QString wav;
        QCOMPARE(decode(amr, &wav), 50);
        QVector<qint16> samples;
        QCOMPARE(waveFrames(wav, &samples), 50);
        const double hz = toneFrequency(samples);
        QVERIFY2(std::abs(hz - 440) < 15, qPrintable(QString::number(hz)));
    }

    // The input holds 10 frames of mode 7, 3 of mode 0, 10 more of mode 7 and 20 bytes of a
    // 32-byte frame. The count must be 20: the other mode is skipped without losing the frames
    // behind it, and the cut frame adds nothing. The filler byte matters, since a 0x3C inside the
    // skipped frames could look like a header.
    void otherModesAndCutFramesAreDropped() {
        const QByteArray frames = AmrFixture::framesOf(AmrFixture::tone(200));
        QCOMPARE(frames.size(), 10 * 32);
        // A 13-byte frame of mode 0 with no byte equal to the mode-7 header in it.
        const QByteArray amr =
            AmrFixture::kMagic + frames + repeatedFrames(3, 0x04, 13, '\x11') + frames + frames.left(20);
        QCOMPARE(decode(amr), 20);
    }

    // The cut magic lacks its sixth byte, the line feed. The wide-band magic shares the first five
    // bytes with the accepted one, so comparing those five would let it through.
    void nonAmrMakesNoWave_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("a WAV file") << SoundWriter::wave(100, 8000, 1);
        QTest::newRow("magic cut short") << QByteArray("#!AMR");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("wide-band magic")
            << QByteArray("#!AMR-WB\n") + AmrFixture::framesOf(AmrFixture::tone(100));
    }
    void nonAmrMakesNoWave() {
        QFETCH(QByteArray, data);
        QString wav;
        QCOMPARE(decode(data, &wav), 0);
        QVERIFY(!QFileInfo::exists(wav));
    }

    void missingFilesFail() {
        const QString folder = TestEnvironment::makeFolder(QStringLiteral("missing"));
        auto* model = AmrWaveSwitchModel::getSharedModel();
        // With no source the target must not be created either, since a later lookup would take an
        // existing WAV as finished.
        QCOMPARE(model->DecodeAMRFileToWAVEFile(QFile::encodeName(folder + "/none.amr").constData(),
                                                QFile::encodeName(folder + "/none.wav").constData()),
                 0);
        QVERIFY(!QFileInfo::exists(folder + "/none.wav"));
        const QString amr =
            writeTo(QStringLiteral("missing"), QStringLiteral("a.amr"), AmrFixture::tone(100));
        QCOMPARE(
            model->DecodeAMRFileToWAVEFile(QFile::encodeName(amr).constData(),
                                           QFile::encodeName(folder + "/no/such/folder.wav").constData()),
            0);
    }

    void decodedWavePlays() {
        QString wav;
        QCOMPARE(decode(AmrFixture::tone(2000), &wav), 100);
        // Stops what an earlier test may have left playing; otherwise the check below could
        // succeed on the old sound.
        Mix_HaltMusic();
        QVERIFY(AudioPlayer::getSharedPlayer()->pronounceWord(QString(), QString(), wav));
        QVERIFY(Mix_PlayingMusic());
        Mix_HaltMusic();
        // Loads the file once more directly through SDL_mixer, so the header is proved readable by
        // the library apart from the player's own handling. The loaded music belongs to the test
        // and is freed here.
        Mix_Music* music = Mix_LoadMUS(QFile::encodeName(wav).constData());
        QVERIFY(music);
        Mix_FreeMusic(music);
    }

    // --- the encoder ---

    void encoderLayouts_data() {
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("bits");
        QTest::newRow("8-bit mono") << 1 << 8;
        QTest::newRow("8-bit stereo") << 2 << 8;
        QTest::newRow("16-bit mono") << 1 << 16;
        QTest::newRow("16-bit stereo") << 2 << 16;
    }
    // The 8100 samples make 50 full frames of 160 and a rest of 100. The output is therefore 6 +
    // 50 * 32 = 1606 bytes, each frame starting with 0x3C. Decoding it again and measuring the
    // tone shows that the sample layout was understood: samples read with the wrong width or
    // channel count would change the pitch.
    void encoderLayouts() {
        QFETCH(int, channels);
        QFETCH(int, bits);
        // One second and a short last frame, which is dropped.
        const QString wav =
            writeTo(QStringLiteral("encode"), QStringLiteral("in%1-%2.wav").arg(channels).arg(bits),
                    pcmWave(8000 + 100, channels, bits));
        const QString amr = wav + QStringLiteral(".amr");
        QCOMPARE(AmrWaveSwitchModel::getSharedModel()->EncodeWAVEFileToAMRFile(
                     QFile::encodeName(wav).constData(), QFile::encodeName(amr).constData(), channels, bits),
                 50);
        const QByteArray encoded = readFile(amr);
        QCOMPARE(encoded.size(), 6 + 50 * 32);
        QVERIFY(encoded.startsWith(AmrFixture::kMagic));
        for (int frame = 0; frame < 50; ++frame)
            QCOMPARE(quint8(encoded.at(6 + 32 * frame)), quint8(0x3C));
        QString decoded;
        QCOMPARE(decode(encoded, &decoded), 50);
        QVector<qint16> samples;
        waveFrames(decoded, &samples);
        const double hz = toneFrequency(samples);
        QVERIFY2(std::abs(hz - 440) < 15, qPrintable(QString::number(hz)));
    }

    void encoderStopsAtTheEndOfTheFile_data() {
        QTest::addColumn<QByteArray>("wave");
        QTest::addColumn<int>("frames");
        const QByteArray plain = pcmWave(1600, 1, 16);
        // A format chunk, then a chunk that claims nearly 4 GB, then a proper data chunk taken
        // from byte 36 of the plain file. Skipping by the claimed size leads past the end, so the
        // samples behind it are not reached and the count is 0.
        QByteArray hugeChunk = pcmWave(1600, 1, 16, false);
        hugeChunk.append(QByteArray("LIST\xFF\xFF\xFF\xFF", 8));
        hugeChunk.append(plain.mid(36));
        // A format chunk of 18 bytes (with an empty extension) before the samples.
        QByteArray longFormat = plain.left(16) + QByteArray("\x12\0\0\0", 4) + plain.mid(20, 16) +
                                QByteArray(2, '\0') + plain.mid(36);
        QTest::newRow("no data chunk") << pcmWave(1600, 1, 16, false) << 0;
        QTest::newRow("chunk size FFFFFFFFh") << hugeChunk << 0;
        // Twelve bytes end right after "WAVE", before any chunk.
        QTest::newRow("RIFF header only") << plain.left(12) << 0;
        // The two extra bytes move the data chunk from 36 to 38. A reader that assumes a fixed
        // header would miss it; following the chunk size finds all 1600 samples, which are 10
        // frames.
        QTest::newRow("18-byte format chunk") << longFormat << 10;
    }
    void encoderStopsAtTheEndOfTheFile() {
        QFETCH(QByteArray, wave);
        QFETCH(int, frames);
        const QString wav = writeTo(QStringLiteral("encode"), QStringLiteral("odd.wav"), wave);
        const QString amr = wav + QStringLiteral(".amr");
        QCOMPARE(AmrWaveSwitchModel::getSharedModel()->EncodeWAVEFileToAMRFile(
                     QFile::encodeName(wav).constData(), QFile::encodeName(amr).constData(), 1, 16),
                 frames);
    }

    void encoderReportsAFullDisk_data() {
        QTest::addColumn<qint64>("room");
        QTest::newRow("no room for the magic") << qint64(0);
        // 326 bytes hold the magic and ten frames, so the write of the eleventh fails. The result
        // must still be 0 and not 10, because a caller could not tell a partial count from a short
        // sound.
        QTest::newRow("room for some frames") << qint64(6 + 10 * 32);
    }
    void encoderReportsAFullDisk() {
        QFETCH(qint64, room);
        // The source is written before the limit is set, since the limit would stop this write as
        // well. The limit's scope ends before the comparison, so it covers nothing but the
        // encoder.
        const QString wav =
            writeTo(QStringLiteral("encode"), QStringLiteral("full.wav"), pcmWave(8000, 1, 16));
        const QString amr = wav + QStringLiteral(".amr");
        int frames = -1;
        {
            FileSizeLimit limit(static_cast<rlim_t>(room));
            frames = AmrWaveSwitchModel::getSharedModel()->EncodeWAVEFileToAMRFile(
                QFile::encodeName(wav).constData(), QFile::encodeName(amr).constData(), 1, 16);
        }
        QCOMPARE(frames, 0);
    }

    // --- the pronunciation record ---

    void recordNamesItsFiles() {
        const QByteArray sound = AmrFixture::tone(400);
        const Record record = convert(QStringLiteral("hello"), OFFLINE_VOICE_BRITISH, sound);
        const QString wav =
            expectedPath(QStringLiteral("hello"), QStringLiteral("en"), QStringLiteral("wav"));
        const QString amr =
            expectedPath(QStringLiteral("hello"), QStringLiteral("en"), QStringLiteral("amr"));
        QCOMPARE(record->pronounciationPath_Wav(), wav);
        QCOMPARE(record->pronounciationPath_Amr(), amr);
        // The sound is kept beside the WAV byte for byte; later conversions of the word start from
        // that copy.
        QCOMPARE(readFile(amr), sound);
        QCOMPARE(waveFrames(wav), 20);
        QVERIFY(temporaries().isEmpty());
        QCOMPARE(record->name(), QStringLiteral("语音字典"));
        QCOMPARE(record->parse(Json::Value()), false);
    }

    void voiceAndCaseChooseTheFiles_data() {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("voice");
        QTest::newRow("British") << "Hello" << OFFLINE_VOICE_BRITISH << "en";
        QTest::newRow("American") << "Hello" << OFFLINE_VOICE_AMERICAN << "am";
        // Any type other than the British name selects "am", the empty one included. A misspelt
        // type therefore gives American file names and no error.
        QTest::newRow("any other type") << "Hello"
                                        << "voice"
                                        << "am";
        QTest::newRow("empty type") << "Hello"
                                    << ""
                                    << "am";
        QTest::newRow("lower case is another word") << "hello" << OFFLINE_VOICE_BRITISH << "en";
        QTest::newRow("Chinese word") << "你好" << OFFLINE_VOICE_BRITISH << "en";
    }
    void voiceAndCaseChooseTheFiles() {
        QFETCH(QString, word);
        QFETCH(QString, type);
        QFETCH(QString, voice);
        const Record record = convert(word, type, AmrFixture::tone(100));
        QCOMPARE(record->pronounciationPath_Wav(), expectedPath(word, voice, QStringLiteral("wav")));
        QCOMPARE(waveFrames(record->pronounciationPath_Wav()), 5);
        // Exactly the WAV and its AMR source, with nothing else left from the conversion.
        QCOMPARE(QDir(tempFolder()).entryList(QDir::Files).size(), 2);
    }

    // Both files are overwritten with text that is no sound, and the second record brings a longer
    // one. If anything were converted or written again, the marker texts would be gone.
    void secondCallWritesNothing() {
        const Record first = convert(QStringLiteral("word"), OFFLINE_VOICE_BRITISH, AmrFixture::tone(100));
        writeFile(first->pronounciationPath_Wav(), "kept wav");
        writeFile(first->pronounciationPath_Amr(), "kept amr");
        const Record second = convert(QStringLiteral("word"), OFFLINE_VOICE_BRITISH, AmrFixture::tone(300));
        QCOMPARE(second->pronounciationPath_Wav(), first->pronounciationPath_Wav());
        QCOMPARE(readFile(second->pronounciationPath_Wav()), QByteArray("kept wav"));
        QCOMPARE(readFile(second->pronounciationPath_Amr()), QByteArray("kept amr"));
    }

    // Mere existence counts, not size: an empty WAV is accepted as done. The missing AMR shows
    // that this check comes before the sound is written. It is also why a failed conversion must
    // not leave a file under the final name.
    void emptyWaveIsUsedUnchanged() {
        const QString wav =
            expectedPath(QStringLiteral("empty"), QStringLiteral("en"), QStringLiteral("wav"));
        writeFile(wav, QByteArray());
        const Record record = convert(QStringLiteral("empty"), OFFLINE_VOICE_BRITISH, AmrFixture::tone(100));
        QCOMPARE(record->pronounciationPath_Wav(), wav);
        QCOMPARE(QFileInfo(wav).size(), 0);
        QVERIFY(!QFileInfo::exists(record->pronounciationPath_Amr()));
    }

    // When the AMR exists but the WAV doesn't, the file on disk wins over the sound in the record.
    // The kept 60 ms give 3 frames; the 400 ms passed in would have given 20.
    void keptAmrIsConvertedAgain() {
        const QString amr = expectedPath(QStringLiteral("kept"), QStringLiteral("am"), QStringLiteral("amr"));
        const QByteArray earlier = AmrFixture::tone(60);
        writeFile(amr, earlier);
        const Record record = convert(QStringLiteral("kept"), OFFLINE_VOICE_AMERICAN, AmrFixture::tone(400));
        QCOMPARE(readFile(amr), earlier);
        QCOMPARE(waveFrames(record->pronounciationPath_Wav()), 3);
    }

    void failedConversionLeavesNoWaveAndIsTriedAgain() {
        const Record failed = convert(QStringLiteral("broken"), OFFLINE_VOICE_BRITISH, "not a sound");
        const QString wav = failed->pronounciationPath_Wav();
        // The record names its WAV path even though no such file exists, so callers have to check
        // the file and not the path.
        QCOMPARE(wav, expectedPath(QStringLiteral("broken"), QStringLiteral("en"), QStringLiteral("wav")));
        QVERIFY(!QFileInfo::exists(wav));
        QVERIFY(temporaries().isEmpty());
        // The sound file is mended behind its back: the next lookup converts it.
        writeFile(failed->pronounciationPath_Amr(), AmrFixture::tone(100));
        // The record again brings bytes that can't be decoded. Five frames come out because the
        // mended 100 ms file is used in their place.
        convert(QStringLiteral("broken"), OFFLINE_VOICE_BRITISH, "not a sound");
        QCOMPARE(waveFrames(wav), 5);
    }

    void failedWriteLeavesNoWave() {
        // 20 seconds are 1000 frames: 32,006 bytes as AMR, below the 65,536 allowed, and 320,048
        // bytes as WAV, above it. So the first write succeeds and the second breaks off midway.
        const QByteArray sound = AmrFixture::tone(20000);
        Record record;
        {
            // The sound fits, the WAV (320 KB) does not.
            FileSizeLimit limit(64 * 1024);
            record = convert(QStringLiteral("full"), OFFLINE_VOICE_BRITISH, sound);
        }
        QCOMPARE(readFile(record->pronounciationPath_Amr()), sound);
        QVERIFY(!QFileInfo::exists(record->pronounciationPath_Wav()));
        QVERIFY(temporaries().isEmpty());
        // The same conversion works once the limit is gone, because the failed one left no partial
        // WAV that would count as finished.
        convert(QStringLiteral("full"), OFFLINE_VOICE_BRITISH, sound);
        QCOMPARE(waveFrames(record->pronounciationPath_Wav()), 1000);
    }

    void hostileAmrThroughTheRecord_data() {
        QTest::addColumn<QByteArray>("frames");
        QTest::addColumn<int>("expected"); // frames in the WAV; 0: no WAV at all
        const QByteArray tone = AmrFixture::framesOf(AmrFixture::tone(200));
        // Unlike the bare converter, which writes a header without samples for this input, the
        // record must leave no WAV when no frame was decoded.
        QTest::newRow("magic only") << QByteArray() << 0;
        QTest::newRow("one cut frame") << tone.left(31) << 0;
        // Frames without speech still take up time, so seven of them must give seven frames in the
        // WAV.
        for (int mode = 8; mode < 16; ++mode) {
            const unsigned char header = static_cast<unsigned char>((mode << 3) | 4);
            QTest::addRow("mode %d frames", mode) << repeatedFrames(7, header, caclAMRFrameSize(header)) << 7;
        }
        QByteArray bit7 = tone;
        for (int i = 0; i < bit7.size(); i += 32)
            bit7[i] = char(0xBC);
        // The header 0xBC still means mode 7, so all ten frames count. In the next row the ten
        // frames of mode 0 in the middle are dropped and 10 + 10 remain.
        QTest::newRow("bit 7 set") << bit7 << 10;
        QTest::newRow("mixed modes") << tone + AmrFixture::framesOf(AmrFixture::tone(200, 0)) + tone << 20;
        QTest::newRow("100,000 one-byte frames")
            << QByteArray(100000, char(0x7C)) << AmrWaveSwitchModel::kMaxFrames;
        // 0xA5 reads as a header of mode 4, so the bytes do split into frames. What they decode to
        // is not fixed here; -1 asks just for a valid WAV of 1 to kMaxFrames frames.
        QTest::newRow("garbage") << QByteArray(5000, char(0xA5)) << -1;
    }
    void hostileAmrThroughTheRecord() {
        QFETCH(QByteArray, frames);
        QFETCH(int, expected);
        const Record record =
            convert(QStringLiteral("hostile"), OFFLINE_VOICE_BRITISH, AmrFixture::kMagic + frames);
        const QString wav = record->pronounciationPath_Wav();
        if (expected == 0) {
            QVERIFY(!QFileInfo::exists(wav));
        } else {
            const int written = waveFrames(wav);
            if (expected > 0)
                QCOMPARE(written, expected);
            QVERIFY(written >= 1 && written <= AmrWaveSwitchModel::kMaxFrames);
        }
        QVERIFY(temporaries().isEmpty());
    }

    void chineseCacheFolder() {
        const QByteArray saved = qgetenv("XDG_CACHE_HOME");
        const QString folder = TestEnvironment::makeFolder(QStringLiteral("缓存 语音"));
        qputenv("XDG_CACHE_HOME", QFile::encodeName(folder));
        const Record record = convert(QStringLiteral("hello"), OFFLINE_VOICE_BRITISH, AmrFixture::tone(100));
        // Restored before the checks, because a failed check returns from the test at once and
        // would leave the changed folder in force for the tests that follow.
        qputenv("XDG_CACHE_HOME", saved);
        QVERIFY(record->pronounciationPath_Wav().startsWith(folder));
        QCOMPARE(waveFrames(record->pronounciationPath_Wav()), 5);
    }

    void twoProcessesConvertOneWord() {
        // A long sound makes it likely that the two conversions overlap. Both processes inherit
        // this one's environment and so work in the same temporary folder.
        const QString amr =
            writeTo(QStringLiteral("race"), QStringLiteral("long.amr"), AmrFixture::tone(20000));
        const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/convert_word");
        for (int round = 0; round < 4; ++round) {
            // Each round needs a new word: once a WAV exists, neither process would convert
            // anything.
            const QString word = QStringLiteral("race%1").arg(round);
            QProcess first, second;
            first.start(program, {word, OFFLINE_VOICE_AMERICAN, amr});
            second.start(program, {word, OFFLINE_VOICE_AMERICAN, amr});
            QVERIFY(first.waitForFinished(60000) && second.waitForFinished(60000));
            QCOMPARE(first.exitCode(), 0);
            QCOMPARE(second.exitCode(), 0);
            const QString wav = expectedPath(word, QStringLiteral("am"), QStringLiteral("wav"));
            QCOMPARE(QString::fromLocal8Bit(first.readAllStandardOutput()).trimmed(), wav);
            // Whichever process finishes last, the WAV must be complete. A mixture of both outputs
            // would show in the header or the length, and a lost work file in the next check.
            QCOMPARE(waveFrames(wav), 1000);
            QVERIFY2(temporaries().isEmpty(), qPrintable(temporaries().join(QLatin1Char(' '))));
        }
    }

    // --- pronunciation packages ---

    void installRules_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("installed");
        const QByteArray package = packageWriter().package();
        // Installing looks at the four magic bytes and at the name, which has to be one of the two
        // voices. The contents are not examined, so the magic alone is accepted and faults further
        // on show up in lookups.
        QTest::newRow("British") << package << OFFLINE_VOICE_BRITISH << true;
        QTest::newRow("American") << package << OFFLINE_VOICE_AMERICAN << true;
        QTest::newRow("another name") << package << "语音字典" << false;
        QTest::newRow("empty name") << package << "" << false;
        QTest::newRow("wrong magic") << QByteArray("LXVQ") + package.mid(4) << OFFLINE_VOICE_BRITISH << false;
        QTest::newRow("lower-case magic")
            << QByteArray("lxvp") + package.mid(4) << OFFLINE_VOICE_BRITISH << false;
        QTest::newRow("magic cut short") << package.left(3) << OFFLINE_VOICE_BRITISH << false;
        QTest::newRow("magic alone") << package.left(4) << OFFLINE_VOICE_BRITISH << true;
    }
    void installRules() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, name);
        QFETCH(bool, installed);
        const Package package = install(bytes, name);
        QCOMPARE(bool(package), installed);
        if (package) {
            QCOMPARE(package->dictName(), name);
            QCOMPARE(package->indexLevel(), 3);
            QCOMPARE(package->versionCode(), 1);
        }
    }

    void missingPackageIsNotInstalled() {
        QVERIFY(!OfflinePronounciationReader::installPronounciationFrom(
            TestEnvironment::root() + QStringLiteral("/none.v00"), OFFLINE_VOICE_BRITISH));
        QVERIFY(!OfflinePronounciationReader::installPronounciationFrom(
            TestEnvironment::makeFolder(QStringLiteral("a-folder")), OFFLINE_VOICE_BRITISH));
        // Opening a pipe for reading normally waits for a writer, and none comes here. A reader
        // that simply opened the path would hang this test and not fail it.
        const QString pipe = TestEnvironment::root() + QStringLiteral("/pipe.v00");
        QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        QVERIFY(!OfflinePronounciationReader::installPronounciationFrom(pipe, OFFLINE_VOICE_BRITISH));
    }

    void packageLookups_data() {
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("found");
        QTest::newRow("one letter") << "a" << true;
        QTest::newRow("two letters") << "go" << true;
        // Words are reached letter by letter through three levels and then searched for in a list.
        // "hel" and "helm" lead to the same list as "hello" and "help" but must match no entry:
        // arriving at a list doesn't mean the word is there.
        QTest::newRow("three-unit prefix shared") << "hello" << true;
        QTest::newRow("second of a shared list") << "help" << true;
        QTest::newRow("long word in a shared list") << "abandonment" << true;
        QTest::newRow("last of a shared list") << "abacus" << true;
        QTest::newRow("case differs") << "Hello" << false;
        QTest::newRow("prefix of a word") << "hel" << false;
        QTest::newRow("absent from a shared list") << "helm" << false;
        QTest::newRow("first letter absent") << "zoo" << false;
        QTest::newRow("one letter absent") << "g" << false;
        QTest::newRow("empty word") << "" << false;
    }
    void packageLookups() {
        QFETCH(QString, word);
        QFETCH(bool, found);
        const Package package = install(packageWriter().package(), OFFLINE_VOICE_AMERICAN);
        QVERIFY(package);
        const auto result = OfflinePronounciationReader::queryPronounciationOffline(word, package);
        QCOMPARE(bool(result), found);
        if (!found)
            return;
        QVERIFY(result->isDict());
        QVERIFY(!result->isVector());
        DictionaryModelPronounciation* model = modelOf(result);
        QCOMPARE(model->word(), word);
        QCOMPARE(model->dictionaryName(), OFFLINE_VOICE_AMERICAN);
        QCOMPARE(model->type(), OFFLINE_VOICE_AMERICAN);
        QCOMPARE(model->pronounciation(), soundOf(word));
        QCOMPARE(model->pronounciationPath_Wav(),
                 expectedPath(word, QStringLiteral("am"), QStringLiteral("wav")));
        // The length identifies the word: "go" has 120 ms or 6 frames, "abacus" 220 ms or 11.
        QCOMPARE(waveFrames(model->pronounciationPath_Wav()), (100 + 20 * kPackageWords.indexOf(word)) / 20);
    }

    void hostilePackages_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("outcome"); // 0 no record, 1 the record, 2 a record without WAV
        // A count that is too large must not hide the word: the search still finds it among the
        // real entries. A count of zero means that nothing is looked at.
        QTest::newRow("N FFFFFFFFh") << "N"
                                     << "FFFFFFFF" << 1;
        QTest::newRow("N 0") << "N"
                             << "0" << 0;
        QTest::newRow("first-level count FFFFFFFFh") << "count1"
                                                     << "FFFFFFFF" << 1;
        QTest::newRow("second-level count FFFFFFFFh") << "count2"
                                                      << "FFFFFFFF" << 1;
        QTest::newRow("list count FFFFFFFFh") << "count3"
                                              << "FFFFFFFF" << 1;
        QTest::newRow("first-level offset past the end") << "offset1"
                                                         << "end" << 0;
        QTest::newRow("second-level offset 2^31") << "offset2"
                                                  << "80000000" << 0;
        QTest::newRow("list offset FFFFFFF0h") << "offset3"
                                               << "FFFFFFF0" << 0;
        QTest::newRow("list offset past the end") << "offset3"
                                                  << "end" << 0;
        // Offset 8 is the start of the first table, after the magic and the count N. An index
        // record that leads back there must end in "not found" and not in an endless walk.
        QTest::newRow("first-level record points back") << "offset1"
                                                        << "8" << 0;
        QTest::newRow("second-level record points back") << "offset2"
                                                         << "8" << 0;
        QTest::newRow("list points at the first table") << "offset3"
                                                        << "8" << 0;
        QTest::newRow("sound past the end") << "length"
                                            << "end" << 0;
        QTest::newRow("sound length 2^31") << "length"
                                           << "80000000" << 0;
        QTest::newRow("sound length FFFFFFFFh") << "length"
                                                << "FFFFFFFF" << 0;
        QTest::newRow("sound offset past the end") << "offset"
                                                   << "end" << 0;
        QTest::newRow("sound offset 2^31") << "offset"
                                           << "80000000" << 0;
        QTest::newRow("sound offset FFFFFFFFh") << "offset"
                                                << "FFFFFFFF" << 0;
        // Here the package entry itself is sound, so a record comes back; the conversion has
        // nothing to decode and leaves no WAV.
        QTest::newRow("empty sound") << "length"
                                     << "0" << 2;
        QTest::newRow("sound that is no AMR") << "sound"
                                              << "RIFF" << 2;
    }
    void hostilePackages() {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(int, outcome);
        const QString word = QStringLiteral("help");
        // The layout tells where the writer put each part of "help", so fields are patched by
        // position and not by searching the bytes. "help" shares its list with "hello", which
        // makes the list count and the step from entry to entry matter.
        PronounciationPackageWriter::Layout layout;
        QByteArray bytes = packageWriter().package(&layout);
        const PronounciationPackageWriter::WordLayout at = layout.words.value(word);
        // In an index record the count lies at +4 and the offset at +8. A field name missing from
        // this table would yield position 0 and overwrite the magic, and the package would then
        // not install.
        const QHash<QString, qint64> fields = {
            {QStringLiteral("N"), layout.countAt},         {QStringLiteral("count1"), at.record[0] + 4},
            {QStringLiteral("count2"), at.record[1] + 4},  {QStringLiteral("count3"), at.record[2] + 4},
            {QStringLiteral("offset1"), at.record[0] + 8}, {QStringLiteral("offset2"), at.record[1] + 8},
            {QStringLiteral("offset3"), at.record[2] + 8}, {QStringLiteral("length"), at.lengthAt},
            {QStringLiteral("offset"), at.offsetAt},
        };
        if (field == QLatin1String("sound")) {
            // Replaces the first four bytes of the sound with four others. The length stays the
            // same, so every offset in the package remains right.
            bytes.replace(int(at.soundAt), value.size(), value.toLatin1());
        } else {
            quint32 number = value.toUInt(nullptr, 16);
            // For the length, "end" means one byte more than the file holds from the start of the
            // sound, the smallest value that is too large. For offsets it means 12 bytes past the
            // end.
            if (value == QLatin1String("end"))
                number = field == QLatin1String("length") ? quint32(bytes.size() - at.soundAt + 1)
                                                          : quint32(bytes.size() + 12);
            PronounciationPackageWriter::patchU32(bytes, fields.value(field), number);
        }
        const Package package = install(bytes);
        QVERIFY(package);
        const auto result = OfflinePronounciationReader::queryPronounciationOffline(word, package);
        QCOMPARE(int(bool(result)), outcome == 0 ? 0 : 1);
        if (outcome == 1)
            QCOMPARE(modelOf(result)->pronounciation(), soundOf(word));
        if (result)
            QCOMPARE(QFileInfo::exists(modelOf(result)->pronounciationPath_Wav()), outcome == 1);
        // Words that are not in the package must stay unfound with each damaged field, and these
        // lookups must end. Two of them share the damaged path of "help"; the third has an absent
        // first letter.
        for (const QString& absent : {QStringLiteral("hel"), QStringLiteral("helpful"), QStringLiteral("zz")})
            QVERIFY(!OfflinePronounciationReader::queryPronounciationOffline(absent, package));
        QVERIFY(temporaries().isEmpty());
    }

    // The 80-letter word and "xxxy" share the list for "xxx". Reading the long entry loses the
    // place where the next one begins, so neither is found. This records a limit of the reader:
    // one overlong word costs its neighbours their sounds, while words in other lists are
    // unaffected.
    void wordOf80UnitsThrowsItsListOutOfStep() {
        const QString longWord(80, QLatin1Char('x'));
        PronounciationPackageWriter writer;
        writer.add(longWord, AmrFixture::tone(100));
        writer.add(QStringLiteral("xxxy"), AmrFixture::tone(100));
        writer.add(QStringLiteral("go"), soundOf(QStringLiteral("go")));
        const Package package = install(writer.package());
        QVERIFY(!OfflinePronounciationReader::queryPronounciationOffline(longWord, package));
        QVERIFY(!OfflinePronounciationReader::queryPronounciationOffline(QStringLiteral("xxxy"), package));
        // Other lists are not touched.
        QVERIFY(OfflinePronounciationReader::queryPronounciationOffline(QStringLiteral("go"), package));
    }

    // The largest accepted sound lies between 200 KB and 300 KB. The accepted one consists of
    // 204,800 one-byte frames, so its WAV ends at kMaxFrames.
    void oversizedSoundIsRefused() {
        PronounciationPackageWriter writer;
        writer.add(QStringLiteral("big"), AmrFixture::kMagic + QByteArray(300 * 1024, char(0x7C)));
        writer.add(QStringLiteral("small"), AmrFixture::kMagic + QByteArray(200 * 1024, char(0x7C)));
        const Package package = install(writer.package());
        QVERIFY(!OfflinePronounciationReader::queryPronounciationOffline(QStringLiteral("big"), package));
        const auto small =
            OfflinePronounciationReader::queryPronounciationOffline(QStringLiteral("small"), package);
        QVERIFY(small);
        QCOMPARE(waveFrames(modelOf(small)->pronounciationPath_Wav()), AmrWaveSwitchModel::kMaxFrames);
    }

    // Tries every prefix of a small package; the 40 ms sounds keep the number of rounds low. From
    // four bytes on it installs. A word may then be missing, but one that is found must bring its
    // complete sound.
    void packageCutAtEveryLength() {
        PronounciationPackageWriter writer;
        const QStringList words = {QStringLiteral("a"), QStringLiteral("go"), QStringLiteral("hello")};
        for (const QString& word : words)
            writer.add(word, AmrFixture::tone(40, 7, 300));
        const QByteArray whole = writer.package();
        const QByteArray sound = AmrFixture::tone(40, 7, 300);
        for (int length = 0; length < whole.size(); ++length) {
            const Package package = install(whole.left(length));
            QCOMPARE(bool(package), length >= 4);
            if (!package)
                continue;
            for (const QString& word : words) {
                const auto result = OfflinePronounciationReader::queryPronounciationOffline(word, package);
                // Compares the sound in the record and not the WAV, which may be left from an
                // earlier round of the same word.
                if (result)
                    QCOMPARE(modelOf(result)->pronounciation(), sound);
            }
        }
        QVERIFY(temporaries().isEmpty());
    }

    // The engine's steps of a search, each from the file's current position.
    void engineStepsOfASearch() {
        const Package package = install(packageWriter().package());
        QVERIFY(package);
        FileHandle* file = package->fileHandle().data();
        // Reading the count at 4 leaves the file at 8, where the first table starts. The search
        // depends on that position, so no other read may come between.
        QVERIFY(file->seekToFileOffset(4));
        const QByteArray count = file->readDataOfLength(4);
        QCOMPARE(count.size(), 4);
        const QString word = QStringLiteral("help");
        const auto list =
            engine()->queryWordListOffset(word, package, qFromLittleEndian<quint32>(count.constData()), 3, 0);
        // Three levels lead to the list of "hello" and "help", hence two entries.
        QCOMPARE(list.value(PRONOUNCIATION_FILE_WORD_COUNT), 2u);
        QVERIFY(file->seekToFileOffset(list.value(PRONOUNCIATION_FILE_WORD_LIST_OFFSET)));
        QVERIFY(QStringList({QStringLiteral("hello"), word})
                    .contains(engine()->readToEndOfStringFromDict(package)));
        // Reading the string moved the file on, so it has to return to the start of the list
        // before the entry search. The 2 passed there is the list's count.
        QVERIFY(file->seekToFileOffset(list.value(PRONOUNCIATION_FILE_WORD_LIST_OFFSET)));
        const auto entry = engine()->queryPronounciationOffset(word, package, 2);
        QVERIFY(file->seekToFileOffset(entry.value(PRONOUNCIATION_FILE_PRONOUNCIATION_OFFSET)));
        QCOMPARE(file->readDataOfLength(int(entry.value(PRONOUNCIATION_FILE_PRONOUNCIATION_LENGTH))),
                 soundOf(word));
        // With a count of zero there is no record to look at, and the result is empty.
        QVERIFY(engine()->queryWordListOffset(QStringLiteral("zoo"), package, 0, 3, 0).isEmpty());
    }

    // --- the engine with the sample data ---

    void samplePackagesAreInstalled() {
        // British comes first. The tests below take the first record of each lookup as British
        // because of this order.
        const auto packages = engine()->installedPronounciations();
        QCOMPARE(packages.size(), 2);
        QCOMPARE(packages.at(0)->dictName(), OFFLINE_VOICE_BRITISH);
        QCOMPARE(packages.at(1)->dictName(), OFFLINE_VOICE_AMERICAN);
    }

    void samplePronunciationsPlay() {
        for (const char* word : {"abandon", "apple", "good", "hello", "word"}) {
            const OfflineDictionaryVector records =
                engine()->queryPronounciationOffline(QString::fromLatin1(word));
            QCOMPARE(records.size(), 2);
            QCOMPARE(modelOf(records.at(0))->pronounciation(), sampleSound("british", word));
            QCOMPARE(modelOf(records.at(1))->pronounciation(), sampleSound("american", word));
            for (const auto& record : records) {
                const QString wav = modelOf(record)->pronounciationPath_Wav();
                // More than 10 frames means over 0.2 s of sound. The music is halted before each
                // play so that the playing check speaks for this word and not for the previous
                // one.
                QVERIFY(waveFrames(wav) > 10);
                Mix_HaltMusic();
                QVERIFY(
                    AudioPlayer::getSharedPlayer()->pronounceWord(QString::fromLatin1(word), QString(), wav));
                QVERIFY2(Mix_PlayingMusic(), word);
            }
        }
        Mix_HaltMusic();
    }

    void lookupsByType_data() {
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("pronounciations");
        const QStringList both = {OFFLINE_VOICE_BRITISH + ":hello", OFFLINE_VOICE_AMERICAN + ":hello"};
        QTest::newRow("base dictionaries only") << "hello" << int(OfflineDictBaseOnly) << QStringList();
        QTest::newRow("base and pronunciations") << "hello" << int(OfflineDictBaseAndPronounciation) << both;
        QTest::newRow("everything") << "hello" << int(OfflineDictAll) << both;
        QTest::newRow("a type that asks no packages") << "hello" << 3 << QStringList();
        QTest::newRow("empty word") << "" << int(OfflineDictAll) << QStringList();
        // The engine takes the word as it comes. Lower-casing is left to its caller, as the test
        // of the online answer shows.
        QTest::newRow("word as typed: no lower-casing") << "Hello" << int(OfflineDictAll) << QStringList();
        QTest::newRow("word in no package") << "zoo" << int(OfflineDictAll) << QStringList();
    }
    void lookupsByType() {
        QFETCH(QString, word);
        QFETCH(int, type);
        QFETCH(QStringList, pronounciations);
        const DictionaryVector models = flattened(engine()->queryOffline(word, OfflineDictType(type)));
        QCOMPARE(pronounciationsIn(models), pronounciations);
        if (pronounciations.isEmpty())
            return;
        // The records come last, after the dictionaries' models.
        QVERIFY(models.size() > pronounciations.size());
        QCOMPARE(pronounciationsIn(models.mid(models.size() - pronounciations.size())), pronounciations);
    }

    void onlineAnswerEndsWithThePronunciations_data() {
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("useLowerWord");
        QTest::addColumn<QStringList>("pronounciations");
        // The packages hold "hello" in lower case, so useLowerWord decides whether "Hello" brings
        // any sounds. The records then carry the lower-case word.
        QTest::newRow("lower-cased for the packages")
            << "Hello" << true
            << QStringList{OFFLINE_VOICE_BRITISH + ":hello", OFFLINE_VOICE_AMERICAN + ":hello"};
        QTest::newRow("as typed") << "Hello" << false << QStringList();
    }
    void onlineAnswerEndsWithThePronunciations() {
        QFETCH(QString, word);
        QFETCH(bool, useLowerWord);
        QFETCH(QStringList, pronounciations);
        DictionaryModel* model = DictionaryModel::getSharedModel();
        // The spy is connected before the request so that the answer can't be missed. The models
        // are the second argument of the signal.
        QSignalSpy online(model, &DictionaryModel::onlineMeaningFetched);
        model->fetchMeaningByWord(word, useLowerWord, 0, DesktopFlagMainWindow);
        QVERIFY(online.wait(60000));
        const DictionaryVector result = online.at(0).at(1).value<DictionaryVector>();
        QVERIFY(result.size() > pronounciations.size());
        QCOMPARE(pronounciationsIn(result), pronounciations);
        QCOMPARE(pronounciationsIn(result.mid(result.size() - pronounciations.size())), pronounciations);
    }

    void uninstallAndInstallAgain() {
        const QString british = sampleResources() + QStringLiteral("/EVoiceData.v00");
        const QString american = sampleResources() + QStringLiteral("/UVoiceData.v00");
        QVERIFY(!engine()->uninstallPronounciation(QStringLiteral("语音字典")));
        // The engine now holds British, American, British. Removing British takes the first, so
        // American moves to the front and one British package remains.
        QVERIFY(engine()->installPronounciationFrom(british, OFFLINE_VOICE_BRITISH));
        // Installed twice: two records, and uninstalling takes the first.
        QCOMPARE(engine()->queryPronounciationOffline(QStringLiteral("word")).size(), 3);
        QVERIFY(engine()->uninstallPronounciation(OFFLINE_VOICE_BRITISH));
        QCOMPARE(engine()->installedPronounciations().first()->dictName(), OFFLINE_VOICE_AMERICAN);
        QVERIFY(engine()->uninstallPronounciation(OFFLINE_VOICE_AMERICAN));
        QVERIFY(engine()->uninstallPronounciation(OFFLINE_VOICE_BRITISH));
        QVERIFY(!engine()->uninstallPronounciation(OFFLINE_VOICE_BRITISH));
        QVERIFY(engine()->queryPronounciationOffline(QStringLiteral("word")).isEmpty());
        // A name that is neither voice is refused here as well, even though the file itself is
        // good.
        QVERIFY(!engine()->installPronounciationFrom(british, QStringLiteral("英音")));
        // Puts the sample packages back in their first order, British before American, because the
        // engine outlives this test.
        QVERIFY(engine()->installPronounciationFrom(british, OFFLINE_VOICE_BRITISH));
        QVERIFY(engine()->installPronounciationFrom(american, OFFLINE_VOICE_AMERICAN));
        QCOMPARE(engine()->queryPronounciationOffline(QStringLiteral("word")).size(), 2);
    }
};

// The class is declared in this source file, so the generated meta-object code has to be included
// at its end.
LEXORIN_TEST_MAIN(TestVoices)
#include "tst_voices.moc"
