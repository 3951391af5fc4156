#include "app/QueryWordAssociationModel.h"

QueryWordAssociationModel* QueryWordAssociationModel::getSharedModel() {
    static QueryWordAssociationModel* model = new QueryWordAssociationModel();
    return model;
}

void QueryWordAssociationModel::fetchAssociationData(const QString&, int type, int) {
    m_type = type;
    m_lines.clear();
    m_words.clear();
}
