#include "result/TemplateEngine.h"

#include "foundation/FileAccess.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QVector>

namespace {
const QString kRootName = QStringLiteral("root");
const QString kBeginOpen = QStringLiteral("<!--block ");
const QString kBeginClose = QStringLiteral(" begin-->");
// Templates are our own resources; anything larger is no template.
constexpr qint64 kTemplateCap = 4 * 1024 * 1024;

QString beginMark(const QString& name) {
    return QStringLiteral("<!--block %1 begin-->").arg(name);
}

QString endMark(const QString& name) {
    return QStringLiteral("<!--block %1 end-->").arg(name);
}

QString insertionMark(const QString& name) {
    return QStringLiteral("<!--block:") + name + QStringLiteral("-->");
}

QString slotMark(const QString& key) {
    return QStringLiteral("<!--part:") + key + QStringLiteral("-->");
}
} // namespace

// Compiled-in templates cannot change while the program runs: each is read and compiled
// once, and every later engine starts from a copy, its blocks shared.
bool TemplateEngine::initWithTemplateFile(const QString& path) {
    if (!path.startsWith(QLatin1String(":/")))
        return readAndCompile(path);
    static QMutex mutex;
    static QHash<QString, TemplateEngine> compiled;
    const QMutexLocker lock(&mutex);
    auto found = compiled.constFind(path);
    if (found == compiled.cend()) {
        TemplateEngine engine;
        engine.readAndCompile(path);
        found = compiled.insert(path, engine);
    }
    *this = *found;
    return true;
}

bool TemplateEngine::readAndCompile(const QString& path) {
    QByteArray bytes;
    FileAccess::readBounded(path, kTemplateCap, bytes);
    const int nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    bytes.replace("\r\n", "\n");
    m_templateText = QString::fromUtf8(bytes);
    return compileTemplate();
}

// Breadth first: every block found is cut out of its parent and queued, so its own
// children are cut out of it in turn. Each cut shortens the text, so this ends.
bool TemplateEngine::compileTemplate() {
    QVector<QSharedPointer<TemplateBlock>> work;
    work.append(QSharedPointer<TemplateBlock>::create(kRootName, m_templateText));
    for (int i = 0; i < work.size(); ++i) {
        const QSharedPointer<TemplateBlock> parent = work.at(i);
        QString name, text, remaining;
        while (extractBlock(parent.data(), name, text, remaining)) {
            parent->setText(remaining);
            work.append(QSharedPointer<TemplateBlock>::create(name, text));
        }
    }
    for (const auto& block : work)
        m_blocks.insert(block->name(), block);
    appendBlock(kRootName);
    return true;
}

// Cuts the parent's first block out. Malformed text (a begin mark without its end, an end
// before its begin, an empty name) counts as holding no further block.
bool TemplateEngine::extractBlock(const TemplateBlock* block, QString& name, QString& text,
                                  QString& remaining) {
    const QString parent = block->text();
    const int a = parent.indexOf(kBeginOpen);
    const int b = parent.indexOf(kBeginClose);
    const int c = a + kBeginOpen.size();
    if (a < 0 || b < 0 || b <= a || b <= c)
        return false;
    const QString found = parent.mid(c, b - c);
    const QString begin = beginMark(found);
    const QString end = endMark(found);
    const int beginAt = parent.indexOf(begin, 0, Qt::CaseInsensitive);
    const int endAt = parent.indexOf(end, 0, Qt::CaseInsensitive);
    if (beginAt < 0 || endAt < beginAt + begin.size())
        return false;
    name = found;
    const int textAt = beginAt + begin.size();
    text = parent.mid(textAt, endAt - textAt);
    remaining = parent.left(beginAt) + insertionMark(name) + parent.mid(endAt + end.size());
    return true;
}

bool TemplateEngine::appendBlock(const QString& name) {
    if (name.compare(kRootName, Qt::CaseInsensitive) == 0) {
        const QSharedPointer<const TemplateBlock> root = m_blocks.value(kRootName);
        m_result = root ? root->text() : QString();
        return true;
    }
    return appendText(name, blockText(name));
}

QString TemplateEngine::blockText(const QString& name) const {
    const QSharedPointer<const TemplateBlock> block = m_blocks.value(name);
    return block ? block->text() : QString();
}

bool TemplateEngine::appendText(const QString& name, const QString& text) {
    if (!m_blocks.contains(name))
        return false;
    const QString mark = insertionMark(name);
    for (int at = m_result.indexOf(mark); at >= 0;
         at = m_result.indexOf(mark, at + text.size() + mark.size()))
        m_result.insert(at, text);
    return true;
}

QString TemplateEngine::blockMark(const QString& name) {
    return insertionMark(name);
}

void TemplateEngine::fillSlot(QString& text, const QString& key, const QString& value) {
    text.replace(slotMark(key), value, Qt::CaseInsensitive);
}

void TemplateEngine::replace(const QString& key, const QString& value) {
    fillSlot(m_result, key, value);
}

void TemplateEngine::appendFilled(const QString& name, const QString& value) {
    appendBlock(name);
    replace(name, value);
}

void TemplateEngine::cleanBlockInserationMark(const QString& name) {
    m_result.remove(insertionMark(name), Qt::CaseInsensitive);
}
