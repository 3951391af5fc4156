#include "app/AppConstants.h"

const QString ASSOCIATION_WORD_SEPARATOR = QStringLiteral("#");
const QString ASSOCIATION_WORD_GAP = QStringLiteral("   ");
const QString URL_KEY_ASSOCIATION_WORD = QStringLiteral("association_word");
