#include "app/LexorinApplication.h"
#include "foundation/LogCategories.h"

int main(int argc, char* argv[]) {
    // Quiet in a terminal: debug lines of the program's areas, and those not yet given an
    // area, show only when QT_LOGGING_RULES asks for them.
    QLoggingCategory::setFilterRules(LogCategories::quietRules() + QStringLiteral("\ndefault.debug=false"));
    return LexorinApplication::run(argc, argv);
}
