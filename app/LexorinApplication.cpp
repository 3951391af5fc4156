#include "app/LexorinApplication.h"

#include "app/Lexorin.h"
#include "app/LexorinAppDelegate.h"
#include "app/MainPage.h"
#include "app/MsgBox.h"
#include "app/QueryWordBar.h"
#include "foundation/GlobalVariables.h"
#include "foundation/LeftoverFiles.h"
#include "foundation/LogCategories.h"

#include <QCursor>
#include <exception>

LexorinApplication::LexorinApplication(int& argc, char** argv) : QApplication(argc, argv) {}

// The message box is a widget: it must go while the application object still stands.
LexorinApplication::~LexorinApplication() {
    MsgBox::releaseShared();
}

void LexorinApplication::hideDropDowns() {
    MainPage* page = GlobalVariables::getSharedGlobals()->m_pMainPage;
    if (!page || !page->queryBar())
        return;
    page->queryBar()->queryHistoryWidgetHide(QCursor::pos());
    page->queryBar()->associationWordWidgetHide(QCursor::pos());
}

bool LexorinApplication::notify(QObject* receiver, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress)
        hideDropDowns();
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        qCDebug(lcApp) << error.what();
    } catch (...) {
        // An exception of another type has no text to tell; the event counts as handled.
    }
    return true;
}

int LexorinApplication::run(int& argc, char** argv) {
    // The interface draws no OpenGL: loading the GL driver for the first window would
    // more than double the time to the first picture.
    if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "none");
    LexorinApplication app(argc, argv);
    return app.runInterface();
}

int LexorinApplication::runInterface() {
    Lexorin window(nullptr);
    LexorinAppDelegate delegate;
    connect(&window, &Lexorin::lexorinQuit, this, &QCoreApplication::quit);
    window.show();
    LeftoverFiles::removeAtStart();
    return exec();
}
