#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

// Word suggestions for the text being typed. (For now it answers nothing: the search
// box asks, and no suggestion list comes back.)
class QueryWordAssociationModel : public QObject {
    Q_OBJECT
public:
    static QueryWordAssociationModel* getSharedModel();

    // count -1 asks for the usual six suggestions.
    void fetchAssociationData(const QString& word, int type, int count);
    QStringList fetchAssociationWordList() const { return m_words; }

signals:
    void AssociationWordListFetched(QStringList words, QStringList lines, int type);

private:
    QueryWordAssociationModel() = default;

    QStringList m_lines;
    QStringList m_words;
    int m_type = 0;
};
