#include "app/QueryWordAssociationModel.h"

// Owned here, never deleted: a QObject the search box connects to, kept out of the teardown after
// QApplication; it holds nothing to release.
QueryWordAssociationModel* QueryWordAssociationModel::getSharedModel() {
    static QueryWordAssociationModel* const shared = new QueryWordAssociationModel();
    return shared;
}

void QueryWordAssociationModel::fetchAssociationData(const QString&, int type, int) {
    m_type = type;
    m_lines.clear();
    m_words.clear();
}
