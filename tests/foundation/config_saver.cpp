#include "foundation/config.h"

#include <QCoreApplication>

// Saves the settings over and over until killed: the crash-safety test kills it at a
// random moment and then reads what it left.
int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    config settings;
    for (unsigned i = 0;; ++i)
        settings.setSelectTextEnable(i % 2 == 0);
}
