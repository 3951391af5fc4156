/*
 * Gets IPA and WAV sound for lists of words, from eSpeak NG or, when m_folder is set, from a
 * folder of recorded answers. Words go out in chunks, runAll() spreads the processes over threads,
 * and answers are matched to words purely by position. So the count of answers is checked for each
 * chunk that eSpeak NG handles: ipaInHalves() asks again in smaller groups, and speak() falls back
 * to one process for each word. A word that fails keeps an empty entry, so those after it stay in
 * step.
 */
#include "tools/realdata/SpeechSource.h"

#include "tools/realdata/IpaNotation.h"
#include "tools/realdata/IpaStress.h"
#include "tools/realdata/VoicePackage.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QVector>
#include <atomic>
#include <thread>
#include <vector>

namespace {
constexpr int kIpaChunk = 400;
constexpr int kSpeechChunk = 100;
// Applies separately to the start of a process and to its finish.
constexpr int kTimeoutMs = 120000;
constexpr qint64 kMaxWavBytes = 4 * 1024 * 1024;

QByteArray readFile(const QString& path) {
    QFile file(path);
    // A file that is missing or too large gives the same empty result, which callers take as no
    // answer.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxWavBytes)
        return QByteArray();
    return file.readAll();
}

QStringList lines(const QByteArray& text) {
    QStringList out = QString::fromUtf8(text).split(QLatin1Char('\n'));
    for (QString& line : out)
        line = line.trimmed();
    // Blank lines at the end are dropped, but those in between stay, because a line's position
    // tells which word it belongs to.
    while (!out.isEmpty() && out.last().isEmpty())
        out.removeLast();
    return out;
}
} // namespace

SpeechSource SpeechSource::program(const QString& path, int jobs) {
    SpeechSource source;
    source.m_program = path;
    // With no job at all runAll() would start no worker and every answer would be empty.
    source.m_jobs = qMax(1, jobs);
    return source;
}

SpeechSource SpeechSource::recorded(const QString& folder) {
    SpeechSource source;
    source.m_folder = folder;
    return source;
}

bool SpeechSource::sayable(const QString& word) {
    // Groups of plain letters joined by a single blank, apostrophe or hyphen: "o'clock" passes,
    // "U.S." does not. Full stops must stay out, as ipaInput() uses them to end each word's
    // sentence.
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z]+([ '-][A-Za-z]+)*$"));
    return pattern.match(word).hasMatch();
}

QHash<QString, QString> SpeechSource::ipa(const QStringList& words, const QString& voice,
                                          SkipCounts& skips) const {
    QStringList asked;
    for (const QString& word : words) {
        if (sayable(word))
            asked.append(word);
    }
    skips.add(QStringLiteral("IPA (%1): words eSpeak NG is not asked for").arg(voice),
              words.size() - asked.size());
    QList<QStringList> chunks;
    for (int at = 0; at < asked.size(); at += kIpaChunk)
        chunks.append(asked.mid(at, kIpaChunk));
    QList<QStringList> said;
    if (m_folder.isEmpty()) {
        QList<QByteArray> inputs;
        for (const QStringList& chunk : chunks)
            inputs.append(ipaInput(chunk));
        // The single argument list is shared by all inputs, and the outputs come back in the order
        // of the chunks, whichever process ends first.
        for (const QByteArray& output : runAll({ipaArguments(voice)}, inputs))
            said.append(lines(output));
    } else {
        for (const QStringList& chunk : chunks)
            said.append(recordedIpa(chunk, voice));
    }
    QHash<QString, QString> out;
    for (int c = 0; c < chunks.size(); ++c) {
        const QStringList& chunk = chunks.at(c);
        // recordedIpa() gives one entry for each word, so the second question arises just with the
        // live program, when a run failed or its lines do not add up.
        const QStringList answer = said.at(c).size() == chunk.size() ? said.at(c) : ipaInHalves(chunk, voice);
        for (int i = 0; i < chunk.size(); ++i) {
            // The notation is rewritten before the stress is moved, so IpaStress works on the
            // letters that will be shown.
            if (answer.at(i).isEmpty() || answer.at(i).contains(QLatin1Char('|')))
                skips.add(QStringLiteral("IPA (%1): no usable answer").arg(voice));
            else
                out.insert(chunk.at(i), IpaStress::placed(IpaNotation::written(
                                            answer.at(i), IpaNotation::lineOf(voice), chunk.at(i))));
        }
    }
    return out;
}

// A word read as more than one sentence throws the lines out of step: the words are asked
// again in halves until each line is known to be its word's.
QStringList SpeechSource::ipaInHalves(const QStringList& words, const QString& voice) const {
    // A failed run gives no lines at all, so it is split like a miscounted one.
    QStringList said = m_folder.isEmpty() ? lines(runAll({ipaArguments(voice)}, {ipaInput(words)}).value(0))
                                          : recordedIpa(words, voice);
    if (said.size() == words.size())
        return said;
    // A single word that still gives no line or several gets an empty answer, which ipa() counts
    // as unusable.
    if (words.size() == 1)
        return {QString()};
    // Five words become two and three. From two words up neither half is empty, so the splitting
    // ends, and joining the halves in order keeps the answers in step.
    const int half = words.size() / 2;
    return ipaInHalves(words.mid(0, half), voice) + ipaInHalves(words.mid(half), voice);
}

QStringList SpeechSource::ipaArguments(const QString& voice) {
    return {QStringLiteral("-q"), QStringLiteral("--ipa"), QStringLiteral("-v"), voice};
}

// Each word its own sentence, so that each gets a line of its own.
QByteArray SpeechSource::ipaInput(const QStringList& words) {
    // join() puts the ending between words and the last one is added by hand: "cat" and "dog"
    // become "cat.\ndog.\n".
    return (words.join(QStringLiteral(".\n")) + QStringLiteral(".\n")).toUtf8();
}

QList<QByteArray> SpeechSource::runAll(const QList<QStringList>& arguments,
                                       const QList<QByteArray>& inputs) const {
    const int count = qMax(arguments.size(), inputs.size());
    // Sized before the threads start, so each worker can fill its own slot without a lock.
    QVector<QByteArray> out(count);
    std::atomic<int> next{0};
    // Each worker waits on its own process, so that the runs overlap.
    const auto work = [&]() {
        // The atomic counter hands each index to one worker, and a worker takes the next as soon
        // as it is done.
        for (int i = next++; i < count; i = next++) {
            QProcess process;
            // When there are more inputs than argument lists, the last list is used again.
            process.start(m_program, arguments.value(qMin(i, arguments.size() - 1)));
            if (!process.waitForStarted(kTimeoutMs))
                continue;
            process.write(inputs.value(i));
            // The program reads its input to the end, so without this it would go on waiting for
            // more.
            process.closeWriteChannel();
            // A timeout, a crash or an exit code other than 0 leaves the slot empty; callers see
            // the failure by that.
            if (process.waitForFinished(kTimeoutMs) && process.exitStatus() == QProcess::NormalExit &&
                process.exitCode() == 0)
                out[i] = process.readAllStandardOutput();
        }
    };
    std::vector<std::thread> workers;
    workers.reserve(static_cast<size_t>(qMax(0, qMin(m_jobs, count))));
    for (int j = 0; j < qMin(m_jobs, count); ++j)
        workers.emplace_back(work);
    // The workers hold references to local variables, so all of them must end before the method
    // returns.
    for (std::thread& worker : workers)
        worker.join();
    return out.toList();
}

QStringList SpeechSource::recordedIpa(const QStringList& words, const QString& voice) const {
    const QStringList known = lines(readFile(m_folder + QStringLiteral("/words.txt")));
    const QStringList said = lines(readFile(m_folder + QLatin1Char('/') + voice + QStringLiteral(".ipa")));
    QStringList out;
    for (const QString& word : words) {
        const int at = known.indexOf(word);
        // The two files match line by line. The second may be shorter, since lines() drops blank
        // ones at its end, hence the check against its size.
        out.append(at >= 0 && at < said.size() ? said.at(at) : QString());
    }
    return out;
}

QList<QByteArray> SpeechSource::speak(const QStringList& words, const QString& voice) const {
    QList<QByteArray> out;
    if (!m_folder.isEmpty()) {
        // A word without a recording adds an empty entry, so the list still matches the words.
        for (const QString& word : words)
            out.append(readFile(m_folder + QLatin1Char('/') + voice + QLatin1Char('/') + word +
                                QStringLiteral(".wav")));
        return out;
    }
    QList<QStringList> chunks, arguments;
    for (int at = 0; at < words.size(); at += kSpeechChunk) {
        chunks.append(words.mid(at, kSpeechChunk));
        QString ssml = QStringLiteral("<speak>");
        // Escaping keeps a character such as & from breaking the markup. The break of 800 ms is
        // longer than the half second that splitAtPauses() looks for.
        for (const QString& word : chunks.last())
            ssml += word.toHtmlEscaped() + QStringLiteral("<break time=\"800ms\"/>");
        arguments.append({QStringLiteral("-m"), QStringLiteral("-v"), voice, QStringLiteral("--stdout"),
                          ssml + QStringLiteral("</speak>")});
    }
    const QList<QByteArray> spoken = runAll(arguments, {});
    for (int c = 0; c < chunks.size(); ++c) {
        QList<QByteArray> sounds = splitAtPauses(spoken.value(c));
        // Pauses that did not fall between words: each word is spoken alone.
        if (sounds.size() != chunks.at(c).size()) {
            // runAll() gives one result for each argument list, even for a failed run, so the
            // count now fits the chunk.
            QList<QStringList> single;
            for (const QString& word : chunks.at(c))
                single.append({QStringLiteral("-v"), voice, QStringLiteral("--stdout"), word});
            sounds = runAll(single, {});
        }
        out += sounds;
    }
    return out;
}

QList<QByteArray> SpeechSource::splitAtPauses(const QByteArray& wav) {
    int rate = 0;
    const QVector<qint16> samples = VoicePackage::samples(wav, rate);
    QList<QByteArray> out;
    // Half a second of silence ends a word, and a twentieth is kept on either side of it. Two
    // margins are shorter than one pause, so neighbouring pieces do not overlap.
    const int pause = rate / 2, margin = rate / 20;
    int start = -1, silent = 0;
    // The loop goes one step past the last sample and treats it as quiet, which closes a word that
    // has no pause after it.
    for (int i = 0; i <= samples.size(); ++i) {
        const bool quiet = i == samples.size() || samples.at(i) == 0;
        if (!quiet && start < 0)
            start = i;
        silent = quiet ? silent + 1 : 0;
        if (start >= 0 && (silent >= pause || i == samples.size())) {
            // i - silent + 1 is the first silent sample after the word. At 22050 samples a second,
            // a word in samples 5000 to 15999 is closed at i = 27024 with silent = 11025, giving
            // 16000; with margins of 1102 the piece runs from 3898 up to 17102.
            const int from = qMax(0, start - margin), to = qMin(samples.size(), i - silent + 1 + margin);
            out.append(VoicePackage::wavFile(samples.mid(from, to - from), rate));
            start = -1;
        }
    }
    return out;
}
