/*
 * Ties the Collins records together: an item owns lists of shared pointers to its notes, phrasal
 * verbs and senses, and each sense holds its examples in turn. One call to parse on the item fills
 * the whole tree.
 */
#pragma once

#include "dictionary/DictionarySubModelCollinsEntry.h"
#include "dictionary/DictionarySubModelCollinsPhvb.h"
#include "dictionary/DictionarySubModelCollinsUsageNote.h"

#include <QSharedPointer>
#include <QString>
#include <QVector>
#include <json/json.h>

// One Collins item: the headword's senses, an optional usage note and its phrasal verbs.
class DictionarySubModelCollins {
public:
    using UsageNotes = QVector<QSharedPointer<DictionarySubModelCollinsUsageNote>>;
    using Entries = QVector<QSharedPointer<DictionarySubModelCollinsEntry>>;
    using Phvbs = QVector<QSharedPointer<DictionarySubModelCollinsPhvb>>;

    virtual ~DictionarySubModelCollins() = default;
    virtual bool parse(const Json::Value& value);

    QString item() const { return m_item; }
    void setItem(QString v) { m_item = std::move(v); }
    QString tran() const { return m_tran; }
    void setTran(QString v) { m_tran = std::move(v); }
    // The returned list is a copy, but its pointers lead to the same records, so a change made
    // through an element shows in this item too. The same holds for the two lists below.
    UsageNotes usageNote() const { return m_usageNote; }
    void setUsageNote(UsageNotes v) { m_usageNote = std::move(v); }
    Entries entry() const { return m_entry; }
    void setEntry(Entries v) { m_entry = std::move(v); }
    Phvbs phvb() const { return m_phvb; }
    void setPhvb(Phvbs v) { m_phvb = std::move(v); }

private:
    QString m_item;
    QString m_tran;
    // A list although parse stores at most one note; it is empty when no note was read or set.
    UsageNotes m_usageNote;
    Entries m_entry;
    Phvbs m_phvb;
};
