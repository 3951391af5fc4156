#pragma once

#include <QObject>
#include <QSharedPointer>

// Installs the offline dictionaries found in the resources folder beside the program.
class OfflineDictionaryModel : public QObject {
    Q_OBJECT
public:
    static OfflineDictionaryModel* getSharedModel();
    ~OfflineDictionaryModel() override = default;

    // Installs the optional dictionary folders after the base dictionaries; the result
    // of the last install tried, false when none was there.
    bool installExistOfflineDictionary();

private:
    OfflineDictionaryModel() = default;
};
