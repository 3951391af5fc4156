/*
 * Lays out a package of words and sounds in memory and saves it to a file. PackagePlan groups the
 * entries into a tree by the first three UTF-16 units of each word, works out the offset of each
 * table, word list and sound, and then writes the parts. The placing and writing methods must
 * agree in order and sizes, since the offsets written are those worked out beforehand. package()
 * runs such a plan over the entries that add() collected.
 */
#include "tools/writers/PronounciationPackageWriter.h"

#include <QDataStream>
#include <QSaveFile>
#include <array>
#include <vector>

namespace {
using Entry = PronounciationPackageWriter::Entry;
using Layout = PronounciationPackageWriter::Layout;
using WordLayout = PronounciationPackageWriter::WordLayout;

constexpr qint64 kHeaderBytes = 8;
constexpr qint64 kRecordBytes = 12;
constexpr int kDepth = 3;

quint16 unitOf(const QString& word, int position) {
    // Short words are filled up with zero, so each reaches the third level: "ab" is filed under a,
    // b, 0.
    return position < word.size() ? word.at(position).unicode() : quint16(0);
}

// The word with its terminating zero unit.
qint64 wordBytes(const QString& word) {
    return 2 * (qint64(word.size()) + 1);
}

qint64 entryBytes(const QString& word) {
    // After the word come a 32-bit sound length and a 32-bit sound offset, so "cat" takes 8 + 8 =
    // 16 bytes.
    return wordBytes(word) + 8;
}

void putU32(QDataStream& out, quint32 value) {
    out << value;
}

// One node of the three-level index: the records of a table are the children of a node.
struct Node {
    quint16 unit = 0;
    std::vector<Node> children;
    std::vector<int> entries; // third level: the entries of the word list, in order
    const Node* parent = nullptr;
    qint64 recordAt = 0;
    qint64 tableAt = 0; // where the children's table, or the word list, begins
};

// Children keep the order in which their units first appeared. Appending one may move its
// siblings, so a returned reference holds until the parent gets another child.
Node& childFor(Node& parent, quint16 unit) {
    for (Node& child : parent.children) {
        if (child.unit == unit)
            return child;
    }
    parent.children.push_back(Node{});
    parent.children.back().unit = unit;
    return parent.children.back();
}

// The index of a package and where each of its parts lies: the tables level by level,
// then the word lists, then the sounds in the order they were added.
class PackagePlan {
public:
    explicit PackagePlan(const QList<Entry>& entries);
    PackagePlan(const PackagePlan&) = delete;
    PackagePlan& operator=(const PackagePlan&) = delete;

    QByteArray bytes() const;
    Layout layout(qint64 size) const;

private:
    void index();
    void listLevels();
    qint64 placeTables(qint64 at);
    qint64 placeLists(qint64 at);
    void placeSounds(qint64 at);
    void writeTables(QDataStream& out) const;
    void writeLists(QDataStream& out) const;
    void writeSounds(QDataStream& out) const;
    WordLayout wordLayout(const Node& third, int index) const;

    // A reference: the list must outlive the plan and stay unchanged meanwhile.
    const QList<Entry>& m_entries;
    Node m_root;
    // The nodes of each level in the order of their records; level 0 holds the root alone.
    std::array<std::vector<Node*>, kDepth + 1> m_levels;
    std::vector<qint64> m_entryAt;
    std::vector<qint64> m_soundAt;
};

PackagePlan::PackagePlan(const QList<Entry>& entries)
    : m_entries(entries), m_entryAt(entries.size()), m_soundAt(entries.size()) {
    index();
    listLevels();
    placeSounds(placeLists(placeTables(kHeaderBytes)));
}

void PackagePlan::index() {
    for (int i = 0; i < m_entries.size(); ++i) {
        Node* node = &m_root;
        for (int position = 0; position < kDepth; ++position)
            node = &childFor(*node, unitOf(m_entries.at(i).word, position));
        node->entries.push_back(i);
    }
}

void PackagePlan::listLevels() {
    // Pointers are taken now that the tree is complete; adding a node later could move the vectors
    // they point into, and copying the plan would leave them at the old nodes.
    m_levels[0].push_back(&m_root);
    for (int depth = 1; depth <= kDepth; ++depth) {
        for (Node* parent : m_levels[depth - 1]) {
            for (Node& child : parent->children) {
                child.parent = parent;
                m_levels[depth].push_back(&child);
            }
        }
    }
}

qint64 PackagePlan::placeTables(qint64 at) {
    for (int depth = 0; depth < kDepth; ++depth) {
        for (Node* parent : m_levels[depth]) {
            parent->tableAt = at;
            // The records of one parent lie side by side, 12 bytes each. With the single word
            // "cat" they stand at 8, 20 and 32, and the word lists begin at 44.
            for (Node& child : parent->children) {
                child.recordAt = at;
                at += kRecordBytes;
            }
        }
    }
    return at;
}

qint64 PackagePlan::placeLists(qint64 at) {
    for (Node* third : m_levels[kDepth]) {
        third->tableAt = at;
        for (int index : third->entries) {
            m_entryAt[index] = at;
            at += entryBytes(m_entries.at(index).word);
        }
    }
    return at;
}

void PackagePlan::placeSounds(qint64 at) {
    for (int i = 0; i < m_entries.size(); ++i) {
        // Sounds follow the order of adding, while word lists follow the tree. An empty sound
        // takes no bytes and shares its offset with the next.
        m_soundAt[i] = at;
        at += m_entries.at(i).sound.size();
    }
}

QByteArray PackagePlan::bytes() const {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    // Raw, since << would put a length in front. With the count after it this fills kHeaderBytes;
    // a package without entries ends there.
    out.writeRawData("LXVP", 4);
    putU32(out, quint32(m_root.children.size()));
    writeTables(out);
    writeLists(out);
    writeSounds(out);
    return bytes;
}

void PackagePlan::writeTables(QDataStream& out) const {
    for (int depth = 1; depth <= kDepth; ++depth) {
        for (const Node* node : m_levels[depth]) {
            const size_t count = depth < kDepth ? node->children.size() : node->entries.size();
            putU32(out, node->unit);
            putU32(out, quint32(count));
            putU32(out, quint32(node->tableAt));
        }
    }
}

void PackagePlan::writeLists(QDataStream& out) const {
    for (const Node* third : m_levels[kDepth]) {
        for (int index : third->entries) {
            const Entry& entry = m_entries.at(index);
            for (const QChar unit : entry.word)
                out << quint16(unit.unicode());
            out << quint16(0);
            putU32(out, quint32(entry.sound.size()));
            putU32(out, quint32(m_soundAt[index]));
        }
    }
}

void PackagePlan::writeSounds(QDataStream& out) const {
    for (const Entry& entry : m_entries)
        out.writeRawData(entry.sound.constData(), entry.sound.size());
}

Layout PackagePlan::layout(qint64 size) const {
    Layout layout;
    layout.size = size;
    for (const Node* third : m_levels[kDepth]) {
        for (int index : third->entries) {
            const QString& word = m_entries.at(index).word;
            // A word added twice is in the list twice, but the layout describes the one added
            // first.
            if (!layout.words.contains(word))
                layout.words.insert(word, wordLayout(*third, index));
        }
    }
    return layout;
}

WordLayout PackagePlan::wordLayout(const Node& third, int index) const {
    const Entry& entry = m_entries.at(index);
    WordLayout word;
    const Node* node = &third;
    // Climbs from the third level to the first and stops before the root, which has no record. For
    // a lone "cat" this gives records 32, 20 and 8, listAt and entryAt 44, lengthAt 52, offsetAt
    // 56 and soundAt 60.
    for (int depth = kDepth - 1; depth >= 0; --depth, node = node->parent)
        word.record[depth] = node->recordAt;
    word.listAt = third.tableAt;
    word.entryAt = m_entryAt[index];
    word.lengthAt = word.entryAt + wordBytes(entry.word);
    word.offsetAt = word.lengthAt + 4;
    word.soundAt = m_soundAt[index];
    word.soundSize = entry.sound.size();
    return word;
}
} // namespace

void PronounciationPackageWriter::add(const QString& word, const QByteArray& sound) {
    m_entries.append({word, sound});
}

void PronounciationPackageWriter::patchU32(QByteArray& package, qint64 at, quint32 value) {
    // Low byte first, as in bytes(), so it can overwrite a field found through Layout, such as
    // lengthAt. The package must hold four bytes from `at` on.
    for (int i = 0; i < 4; ++i)
        package[int(at) + i] = char((value >> (8 * i)) & 0xFF);
}

QByteArray PronounciationPackageWriter::package(Layout* layout) const {
    const PackagePlan plan(m_entries);
    const QByteArray bytes = plan.bytes();
    if (layout)
        *layout = plan.layout(bytes.size());
    return bytes;
}

bool PronounciationPackageWriter::write(const QString& path, Layout* layout) const {
    const QByteArray bytes = package(layout);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // QSaveFile writes to a temporary file and replaces the target in commit(), so a failure
    // leaves an existing file as it was.
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
