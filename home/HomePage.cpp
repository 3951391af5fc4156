#include "home/HomePage.h"

#include "foundation/GlobalVariables.h"
#include "foundation/PageIndex.h"
#include "foundation/Resource.h"

#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

HomePage::HomePage(QWidget* parent) : QWidget(parent) {
    GlobalVariables* globals = GlobalVariables::getSharedGlobals();
    globals->m_pHomePage = this;
    setObjectName(QStringLiteral("HomePageClass"));
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setAttribute(Qt::WA_StyledBackground);
    Resource* resource = Resource::getSharedResource();
    auto* english = new QLabel(resource->getString(QStringLiteral("initialize_dailysentence_english")), this);
    auto* chinese = new QLabel(resource->getString(QStringLiteral("initialize_dailysentence_chinese")), this);
    english->setObjectName(QStringLiteral("lblEnglish"));
    chinese->setObjectName(QStringLiteral("lblChinese"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(40, 60, 40, 40);
    layout->setSpacing(16);
    for (QLabel* label : {english, chinese}) {
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    layout->addStretch();
}

HomePage::~HomePage() {
    GlobalVariables* globals = GlobalVariables::getSharedGlobals();
    if (globals->m_pHomePage == this)
        globals->m_pHomePage = nullptr;
}

void HomePage::keyPressEvent(QKeyEvent* e) {
    if (!(e->modifiers() & Qt::ControlModifier) && isSearchKey(e->key()))
        emit homePageKeyPress(e);
}
