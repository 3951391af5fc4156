#include "app/AppConstants.h"

const QString ASSOCIATION_WORD_SEPARATOR = QStringLiteral("#");
const QString ASSOCIATION_WORD_GAP = QStringLiteral("   ");
const QString URL_KEY_ASSOCIATION_WORD = QStringLiteral("association_word");
const QString BTNNODEFAULT_STYLE = QStringLiteral(
    "QPushButton#btnNo{font: 14px Microsoft YaHei; color: #ffffff;background-color:#767676; "
    "border-radius:2px; "
    "border:0;} \t\t\t\t\t\t\tQPushButton#btnNo:hover{background-color:#818181;}\t\t\t\t\t\t\t\t"
    "QPushButton#btnNo:pressed{background-color:#6d6d6d;}");
