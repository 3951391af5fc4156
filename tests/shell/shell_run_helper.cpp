// Runs the program's interface and ends it through the window, reporting on stdout what
// it saw. Modes: "close" clicks the close button at once; "search" searches a word,
// waits for the online answer or its failure, then closes; "decline" unchecks the
// privacy box and answers the question with No.
#include "app/Lexorin.h"
#include "app/LexorinApplication.h"
#include "app/LineEdit.h"
#include "app/MainPage.h"
#include "app/MsgBox.h"
#include "app/QueryWordBar.h"
#include "dictionary/DictionaryModel.h"
#include "foundation/GlobalVariables.h"
#include "result/QueryResultPage.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdio>

namespace {
Lexorin* window() {
    return GlobalVariables::getSharedGlobals()->m_pMainWindow;
}

void report(const QString& line) {
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

void closeWindow() {
    QTest::mouseClick(window()->findChild<QPushButton*>(QStringLiteral("btnClose")), Qt::LeftButton);
}

void searchThenClose() {
    DictionaryModel* model = DictionaryModel::getSharedModel();
    QObject::connect(model, &DictionaryModel::fetchMeaningSentenceFailed, [](const QString& word) {
        report(QStringLiteral("online failed: %1").arg(word));
        closeWindow();
    });
    QObject::connect(model, &DictionaryModel::onlineMeaningFetched, [](const QString& word) {
        report(QStringLiteral("online answer: %1").arg(word));
        closeWindow();
    });
    LineEdit* edit = window()->GetMainPage()->queryBar()->lineEdit();
    QTest::keyClicks(edit, QStringLiteral("hello"));
    QTest::keyClick(edit, Qt::Key_Return);
    report(QStringLiteral("offline shown: side %1, page %2")
               .arg(window()->GetMainPage()->currentIndex())
               .arg(window()->GetMainPage()->queryResultPage()->stackWidgetCurrentIndex()));
}

void declinePrivacy() {
    QTimer::singleShot(100, [] { QTest::keyClick(MsgBox::getShared(), Qt::Key_Escape); });
    window()->findChild<QCheckBox*>(QStringLiteral("chkPrivacy"))->setChecked(false);
}
} // namespace

int main(int argc, char* argv[]) {
    LexorinApplication app(argc, argv);
    const QString mode = app.arguments().value(1);
    QTimer::singleShot(0, [mode] {
        if (mode == QLatin1String("search"))
            searchThenClose();
        else if (mode == QLatin1String("decline"))
            declinePrivacy();
        else
            closeWindow();
    });
    const int code = app.runInterface();
    report(QStringLiteral("loop ended: %1").arg(code));
    return code;
}
