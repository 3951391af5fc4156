/*
 * Builds and shows a main window with its router, gives access to the widgets inside, and takes
 * everything down again. The accessors form a chain from window to main page to query bar to edit,
 * so each needs the ones before it to exist. search works through real key events on that edit.
 */
#include "tests/support/ShellFixture.h"

#include "app/Lexorin.h"
#include "app/LexorinAppDelegate.h"
#include "app/LineEdit.h"
#include "app/MainPage.h"
#include "app/QueryWordBar.h"
#include "dictionary/DictionaryModel.h"
#include "foundation/GlobalVariables.h"

#include <QCoreApplication>
#include <QtTest>

ShellFixture::ShellFixture() : m_window(new Lexorin(nullptr)), m_delegate(new LexorinAppDelegate()) {
    m_window->show();
    QApplication::setActiveWindow(m_window);
    if (!QTest::qWaitForWindowExposed(m_window))
        qWarning("main window not exposed");
}

ShellFixture::~ShellFixture() {
    // The model is shared and outlives the window, so a running lookup is ended before its
    // receivers go.
    DictionaryModel::getSharedModel()->abortReply();
    delete m_delegate;
    delete m_window;
    GlobalVariables::getSharedGlobals()->m_pMainWindow = nullptr;
    // Objects left to deleteLater are destroyed here, not in the middle of the next case.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

MainPage* ShellFixture::mainPage() const {
    return m_window->GetMainPage();
}

QueryWordBar* ShellFixture::bar() const {
    return mainPage()->queryBar();
}

LineEdit* ShellFixture::edit() const {
    return bar()->lineEdit();
}

QueryResultPage* ShellFixture::resultPage() const {
    return mainPage()->queryResultPage();
}

QWidget* ShellFixture::widget(const char* name) const {
    auto* found = m_window->findChild<QWidget*>(QLatin1String(name));
    if (!found)
        qWarning("no widget named %s", name);
    return found;
}

void ShellFixture::search(const QString& word) const {
    edit()->setFocus();
    // The first key typed replaces the selection; with an empty word the old text stays and Return
    // submits it.
    edit()->selectAll();
    QTest::keyClicks(edit(), word);
    QTest::keyClick(edit(), Qt::Key_Return);
}
