/*
 * Holds a word and its meaning as a copyable value that compares by content.
 */
#pragma once

#include <QString>

// One entry of the query history.
class QueryHistoryItem {
public:
    QueryHistoryItem() = default;
    QueryHistoryItem(const QString& word, const QString& meaning) : word(word), meaning(meaning) {}
    QueryHistoryItem(const QueryHistoryItem& other) = default;
    QueryHistoryItem& operator=(const QueryHistoryItem& other) = default;
    ~QueryHistoryItem() = default;

    // Case counts, and the same word with another meaning is unequal.
    bool operator==(const QueryHistoryItem& other) const {
        return word == other.word && meaning == other.meaning;
    }

    QString word;
    QString meaning;
};
