/*
 * Gives the interface's shared texts one definition each, with their data laid down at compile
 * time by QStringLiteral, so nothing is copied at startup.
 */
#include "app/AppConstants.h"

const QString ASSOCIATION_WORD_SEPARATOR = QStringLiteral("#");
const QString ASSOCIATION_WORD_GAP = QStringLiteral("   ");
const QString URL_KEY_ASSOCIATION_WORD = QStringLiteral("association_word");
const QString BTNNODEFAULT_STYLE = QStringLiteral(
    "QPushButton#btnNo{font: 14px Microsoft YaHei; color: #ffffff;background-color:#767676; "
    "border-radius:2px; "
    "border:0;} \t\t\t\t\t\t\tQPushButton#btnNo:hover{background-color:#818181;}\t\t\t\t\t\t\t\t"
    "QPushButton#btnNo:pressed{background-color:#6d6d6d;}");
// Both button styles select by object name, so they reach just a QPushButton called btnNo; its
// hover and pressed rules change the background alone.
const QString BTNNOEXPORTSTYLE = QStringLiteral(
    "QPushButton#btnNo{font: 14px Microsoft YaHei; color: #4c4c4c; background-color: #f8f8f8; "
    "border: 1px solid #d9d9d9; border-radius: 2px;}QPushButton#btnNo:hover{background-color: #f2f2f2;}"
    "QPushButton#btnNo:pressed{background-color: #ececec;}");
// QRegularExpression reads \x as two hex digits, so the range needs the braced form.
const QString WORDBOOK_NAME_PATTERN = QStringLiteral("[0-9a-zA-Z\\x{4e00}-\\x{9fff}_]+");
