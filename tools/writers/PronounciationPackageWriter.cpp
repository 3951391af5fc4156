#include "tools/writers/PronounciationPackageWriter.h"

#include <QDataStream>
#include <QSaveFile>
#include <vector>

namespace {
constexpr qint64 kRecordBytes = 12;

quint16 unitOf(const QString& word, int position) {
    return position < word.size() ? word.at(position).unicode() : quint16(0);
}

// One node of the three-level index: the records of a table are the children of a node.
struct Node {
    quint16 unit = 0;
    std::vector<Node> children;
    std::vector<int> entries; // third level: the entries of the word list, in order
    qint64 recordAt = 0;
    qint64 tableAt = 0; // where the children's table, or the word list, begins
};

Node& childFor(Node& parent, quint16 unit) {
    for (Node& child : parent.children) {
        if (child.unit == unit)
            return child;
    }
    parent.children.push_back(Node{});
    parent.children.back().unit = unit;
    return parent.children.back();
}

qint64 entryBytes(const QString& word) {
    return 2 * (qint64(word.size()) + 1) + 8;
}

void putU32(QDataStream& out, quint32 value) {
    out << value;
}
} // namespace

void PronounciationPackageWriter::add(const QString& word, const QByteArray& sound) {
    m_entries.append({word, sound});
}

void PronounciationPackageWriter::patchU32(QByteArray& package, qint64 at, quint32 value) {
    for (int i = 0; i < 4; ++i)
        package[int(at) + i] = char((value >> (8 * i)) & 0xFF);
}

QByteArray PronounciationPackageWriter::package(Layout* layout) const {
    Node root;
    for (int i = 0; i < m_entries.size(); ++i) {
        const QString& word = m_entries.at(i).word;
        Node& third = childFor(childFor(childFor(root, unitOf(word, 0)), unitOf(word, 1)), unitOf(word, 2));
        third.entries.push_back(i);
    }

    // Place everything first: tables level by level, then the lists, then the sounds.
    qint64 at = 8;
    root.tableAt = at;
    for (Node& first : root.children) {
        first.recordAt = at;
        at += kRecordBytes;
    }
    for (Node& first : root.children) {
        first.tableAt = at;
        for (Node& second : first.children) {
            second.recordAt = at;
            at += kRecordBytes;
        }
    }
    for (Node& first : root.children) {
        for (Node& second : first.children) {
            second.tableAt = at;
            for (Node& third : second.children) {
                third.recordAt = at;
                at += kRecordBytes;
            }
        }
    }
    std::vector<qint64> entryAt(m_entries.size()), soundAt(m_entries.size());
    for (Node& first : root.children)
        for (Node& second : first.children)
            for (Node& third : second.children) {
                third.tableAt = at;
                for (int index : third.entries) {
                    entryAt[index] = at;
                    at += entryBytes(m_entries.at(index).word);
                }
            }
    for (int i = 0; i < m_entries.size(); ++i) {
        soundAt[i] = at;
        at += m_entries.at(i).sound.size();
    }

    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("LXVP", 4);
    putU32(out, quint32(root.children.size()));
    auto writeRecord = [&out](const Node& node, qint64 count) {
        putU32(out, node.unit);
        putU32(out, quint32(count));
        putU32(out, quint32(node.tableAt));
    };
    for (const Node& first : root.children)
        writeRecord(first, qint64(first.children.size()));
    for (const Node& first : root.children)
        for (const Node& second : first.children)
            writeRecord(second, qint64(second.children.size()));
    for (const Node& first : root.children)
        for (const Node& second : first.children)
            for (const Node& third : second.children)
                writeRecord(third, qint64(third.entries.size()));
    for (const Node& first : root.children)
        for (const Node& second : first.children)
            for (const Node& third : second.children)
                for (int index : third.entries) {
                    const Entry& entry = m_entries.at(index);
                    for (const QChar unit : entry.word)
                        out << quint16(unit.unicode());
                    out << quint16(0);
                    putU32(out, quint32(entry.sound.size()));
                    putU32(out, quint32(soundAt[index]));
                }
    for (const Entry& entry : m_entries)
        out.writeRawData(entry.sound.constData(), entry.sound.size());

    if (layout) {
        *layout = Layout();
        layout->size = bytes.size();
        for (const Node& first : root.children)
            for (const Node& second : first.children)
                for (const Node& third : second.children)
                    for (int index : third.entries) {
                        const Entry& entry = m_entries.at(index);
                        if (layout->words.contains(entry.word))
                            continue;
                        WordLayout word;
                        word.record[0] = first.recordAt;
                        word.record[1] = second.recordAt;
                        word.record[2] = third.recordAt;
                        word.listAt = third.tableAt;
                        word.entryAt = entryAt[index];
                        word.lengthAt = entryAt[index] + 2 * (qint64(entry.word.size()) + 1);
                        word.offsetAt = word.lengthAt + 4;
                        word.soundAt = soundAt[index];
                        word.soundSize = entry.sound.size();
                        layout->words.insert(entry.word, word);
                    }
    }
    return bytes;
}

bool PronounciationPackageWriter::write(const QString& path, Layout* layout) const {
    const QByteArray bytes = package(layout);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
