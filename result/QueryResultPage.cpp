#include "result/QueryResultPage.h"

#include "dictionary/DictionaryModel.h"
#include "dictionary/DictionaryModelBaseInfo.h"
#include "dictionary/DictionaryModelCollins.h"
#include "dictionary/DictionaryModelEE.h"
#include "dictionary/DictionaryModelOxford.h"
#include "dictionary/DictionaryModelSynthesize.h"
#include "dictionary/DictionarySubModelPart.h"
#include "dictionary/DictionarySubModelSymbol.h"
#include "dictionary/SearchUrlModel.h"
#include "foundation/GlobalVariables.h"
#include "foundation/HtmlEscape.h"
#include "foundation/LogCategories.h"
#include "foundation/Resource.h"
#include "offline/OfflineEngine.h"
#include "result/EmptySuggestionPage.h"
#include "result/JavascriptBridgeBaseInfo.h"
#include "result/MainPageWebView.h"
#include "result/QueryOfflineInfo.h"
#include "result/QueryResultBaseInfo.h"
#include "result/QueryResultCollins.h"
#include "result/QueryResultEE.h"
#include "result/QueryResultOxford.h"
#include "result/TabWidgetMovable.h"
#include "ui_QueryResultPage.h"

#include <QDebug>
#include <QEvent>
#include <QWebFrame>
#include <QWebPage>
#include <iterator>

namespace {

QString text(const QString& key) {
    return Resource::getSharedResource()->getString(key);
}

// The kinds that have a place in the tab order, in the default order, by the dictionary
// name their models carry.
const struct {
    const QString* name;
    QueryResultTab::Kind kind;
} kTabKinds[] = {{&DICTIONARY_NAME_BASE_INFO, QueryResultTab::Kind::BaseInfo},
                 {&DICTIONARY_NAME_OXFORD, QueryResultTab::Kind::Oxford},
                 {&DICTIONARY_NAME_COLLINS, QueryResultTab::Kind::Collins},
                 {&DICTIONARY_NAME_EEMEAN, QueryResultTab::Kind::EnglishEnglish},
                 {&DICTIONARY_NAME_SYNTHESIZE, QueryResultTab::Kind::Synthesize}};

// An Oxford model has a tab only when it holds an entry of the offline Oxford database.
bool hasOxfordEntry(const QSharedPointer<Dictionary>& model) {
    const auto oxford = qSharedPointerDynamicCast<DictionaryModelOxford>(model);
    return oxford && oxford->isOxfordExistent();
}

} // namespace

QueryResultPage::QueryResultPage(QWidget* parent) : QWidget(parent), ui(new Ui::QueryResultPageClass) {
    ui->setupUi(this);
    initDictornaryNnameOrder();
    if (!GlobalVariables::getSharedGlobals()->m_pQueryResultPage)
        registerAndConnect();
}

QueryResultPage::~QueryResultPage() {
    GlobalVariables* globals = GlobalVariables::getSharedGlobals();
    if (globals->m_pQueryResultPage == this)
        globals->m_pQueryResultPage = nullptr;
    delete m_bridge;
    // A view prepared and never shown has no parent to take it.
    if (m_spareBaseInfo && !m_spareBaseInfo->parent())
        delete m_spareBaseInfo.data();
    for (const QPointer<QueryResultTab>& spare : qAsConst(m_spareTabs)) {
        if (spare && !spare->parent())
            delete spare.data();
    }
}

// Only the page the others reach through the registry asks for lookups and web searches.
void QueryResultPage::registerAndConnect() {
    m_refreshPending = false;
    GlobalVariables::getSharedGlobals()->m_pQueryResultPage = this;
    makeBridge();
    connect(this, &QueryResultPage::openSearchWordUrl, SearchUrlModel::getInstance(),
            &SearchUrlModel::fetchWordSearchUrl);
    connect(ui->tabWidget, &QTabWidget::currentChanged, this, &QueryResultPage::loadTabContent);
    connect(ui->tabWidget, &TabWidgetMovable::tabMoved, this, &QueryResultPage::moveTabOrder);
    ui->tabWidget->installEventFilter(this);
    connect(ui->emptyPageView, &MainPageWebView::javaScriptWindowObjectCleared, this,
            &QueryResultPage::onAddEmptyPageBridge);
    connect(ui->btnMore, &QPushButton::clicked, this, &QueryResultPage::onEnterClick);
    connect(ui->offlineResultPage, &QueryOfflineInfo::wordLookedUp, this, &QueryResultPage::wordLookedUp);
}

// Page scripts may delete the bridge; the next suggestion page gets a new one.
void QueryResultPage::makeBridge() {
    m_bridge = new JavascriptBridgeBaseInfo();
    connect(m_bridge, &JavascriptBridgeBaseInfo::searchWordInRerir_clicked, this,
            &QueryResultPage::onOpenOnlineQuery);
    connect(m_bridge, &JavascriptBridgeBaseInfo::wordClicked, this, &QueryResultPage::onSearchSuggestionWord);
}

void QueryResultPage::initDictornaryNnameOrder() {
    if (m_dictNameOrder.size() != int(std::size(kTabKinds))) {
        m_dictNameOrder.clear();
        for (const auto& tabKind : kTabKinds) {
            m_dictNameOrder.append(text(*tabKind.name));
            m_kindOfName.insert(m_dictNameOrder.last(), tabKind.kind);
        }
    }
    setDictornaryNnameOrder();
}

TabWidgetMovable* QueryResultPage::tabWidget() const {
    return ui->tabWidget;
}

MainPageWebView* QueryResultPage::suggestionView() const {
    return ui->emptyPageView;
}

JavascriptBridgeBaseInfo* QueryResultPage::bridge() const {
    return m_bridge;
}

void QueryResultPage::setWordAndMeaning(const QString& word,
                                        const QVector<QSharedPointer<Dictionary>>& dicts) {
    if (dicts.isEmpty()) {
        showSuggestionPage(word, {});
        return;
    }
    // A result that starts with another kind is shown in tabs.
    const auto baseInfo = qSharedPointerDynamicCast<DictionaryModelBaseInfo>(dicts.first());
    if (baseInfo && baseInfo->translateType() == DictionaryModelBaseInfo::TranslateNoEntry) {
        showSuggestionPage(word, getSuggestWord(baseInfo));
        return;
    }
    m_currentTab = 0;
    m_tabLoadingEnabled = false;
    // The old tabs go before the tab page is shown, so that nothing lays them out again.
    removeTabs();
    ui->stackedWidget->setCurrentIndex(TabsPage);
    m_word = word;
    indexResult(dicts);
    for (const QString& name : qAsConst(m_dictNameOrder)) {
        const QueryResultTab::Kind kind = m_kindOfName.value(name);
        if (!m_shown.contains(kind))
            continue;
        if (QueryResultTab* tab = makeTab(kind, dicts))
            ui->tabWidget->addTab(tab, name);
    }
    if (m_refreshPending) {
        m_refreshPending = false;
        ui->tabWidget->setCurrentIndex(m_savedTab);
        loadWordAndMeaningByIndex(m_savedTab);
    }
    m_tabLoadingEnabled = true;
    m_currentTab = -1;
    loadWordAndMeaningByIndex(0);
}

void QueryResultPage::showSuggestionPage(const QString& word, const QStringList& suggestions) {
    m_notFoundWord = word;
    m_suggestions = suggestions;
    ui->stackedWidget->setCurrentIndex(SuggestionPage);
    loadEmptySuggestionPage(suggestions);
}

// The old tab views go once the event loop has them back: a word clicked in a page
// replaces that page from inside the page's own script. Else the base-information view
// is kept for the next word, and so is a tab of another kind that was never shown.
void QueryResultPage::removeTabs() {
    for (int i = ui->tabWidget->count() - 1; i >= 0; --i) {
        QWidget* tab = ui->tabWidget->widget(i);
        ui->tabWidget->removeTab(i);
        auto* baseInfo = qobject_cast<QueryResultBaseInfo*>(tab);
        auto* other = baseInfo ? nullptr : qobject_cast<QueryResultTab*>(tab);
        if (baseInfo && !m_spareBaseInfo && !baseInfo->isLookingUpFromPage())
            m_spareBaseInfo = baseInfo;
        else if (other && !m_filledTabs.contains(other) && !m_spareTabs.value(other->kind()))
            m_spareTabs.insert(other->kind(), other);
        else if (tab)
            tab->deleteLater();
    }
    m_filledTabs.clear();
}

void QueryResultPage::prepareEngine() {
    if (m_spareBaseInfo || ui->tabWidget->count() > 0)
        return;
    m_spareBaseInfo = makeBaseInfoView();
    // An article of the offline dictionaries, when they have one, readies what an empty
    // page would leave for the first lookup: the fonts and the layout of its text.
    const QString word = OfflineEngine::getSharedOfflineEngine()->firstEnglishHeadword();
    m_spareBaseInfo->prepareEngine(
        word, word.isEmpty() ? DictionaryVector()
                             : DictionaryModel::getSharedModel()->queryBaseAndPronInfoOffline(word));
}

QueryResultBaseInfo* QueryResultPage::makeBaseInfoView() {
    auto* page = new QueryResultBaseInfo(nullptr);
    connect(page, &QueryResultBaseInfo::wordChosen, this, &QueryResultPage::changeQueryWordContent);
    connect(page, &QueryResultBaseInfo::backToHome, this, &QueryResultPage::backToHome);
    return page;
}

// A model's kind is told by its dictionary name; a later model of a kind wins.
void QueryResultPage::indexResult(const QVector<QSharedPointer<Dictionary>>& dicts) {
    m_shown.clear();
    for (const QSharedPointer<Dictionary>& model : dicts) {
        if (!model)
            continue;
        const auto kind = m_kindOfName.constFind(model->dictionaryName());
        if (kind == m_kindOfName.cend() || (*kind == QueryResultTab::Kind::Oxford && !hasOxfordEntry(model)))
            continue;
        m_shown.insert(*kind, model);
    }
}

// The base information renders at once; the other views stay empty until shown.
QueryResultTab* QueryResultPage::makeTab(QueryResultTab::Kind kind,
                                         const QVector<QSharedPointer<Dictionary>>& dicts) {
    if (kind == QueryResultTab::Kind::Synthesize)
        return nullptr;
    if (kind == QueryResultTab::Kind::BaseInfo) {
        QueryResultBaseInfo* page = m_spareBaseInfo ? m_spareBaseInfo.data() : makeBaseInfoView();
        m_spareBaseInfo = nullptr;
        page->setWordAndMeaning(m_word, dicts);
        return page;
    }
    if (kind == QueryResultTab::Kind::Oxford)
        qCDebug(lcPage, "oxford exist, create QueryResultOxford");
    if (QueryResultTab* spare = m_spareTabs.take(kind))
        return spare;
    return newTab(kind);
}

QueryResultTab* QueryResultPage::newTab(QueryResultTab::Kind kind) {
    QueryResultTab* tab = nullptr;
    if (kind == QueryResultTab::Kind::Oxford)
        tab = new QueryResultOxford(nullptr);
    else if (kind == QueryResultTab::Kind::Collins)
        tab = new QueryResultCollins(nullptr);
    else
        tab = new QueryResultEE(nullptr);
    connect(tab, &QueryResultTab::backToHome, this, &QueryResultPage::backToHome);
    return tab;
}

QueryResultTab* QueryResultPage::tabAt(int index) const {
    return qobject_cast<QueryResultTab*>(ui->tabWidget->widget(index));
}

// The one place the page asks a tab its kind: for the model the tab shows.
void QueryResultPage::loadWordAndMeaningByIndex(int index) {
    QueryResultTab* tab = tabAt(index);
    if (!tab)
        return;
    if (const QSharedPointer<Dictionary> model = m_shown.value(tab->kind())) {
        m_filledTabs.insert(tab);
        tab->showResult(m_word, model);
    }
}

void QueryResultPage::loadTabContent(int index) {
    if (!m_tabLoadingEnabled || index == -1 || index == m_currentTab)
        return;
    m_currentTab = index;
    loadWordAndMeaningByIndex(index);
}

// The tab bar has moved the tab already: the two names now at from and to swap places in
// the tab order. A drag moves a tab one place at a time, so each step is the move itself.
void QueryResultPage::moveTabOrder(int from, int to) {
    const QString first = ui->tabWidget->tabText(from);
    const QString second = ui->tabWidget->tabText(to);
    if (first.isEmpty() || second.isEmpty())
        return;
    for (QString& name : m_dictNameOrder) {
        if (name == first)
            name = second;
        else if (name == second)
            name = first;
    }
    setDictornaryNnameOrder();
}

bool QueryResultPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui->tabWidget && event->type() == QEvent::Wheel)
        emit wheelChangeIndex(ui->tabWidget->currentIndex());
    return QWidget::eventFilter(watched, event);
}

void QueryResultPage::setWordAndMeaningFromOffline(const QString& word,
                                                   const QVector<QSharedPointer<Dictionary>>& dicts) {
    m_word = word;
    if (dicts.isEmpty()) {
        ui->stackedWidget->setCurrentIndex(OfflineNoResultPage);
        return;
    }
    ui->stackedWidget->setCurrentIndex(OfflineResultPage);
    ui->offlineResultPage->setWordAndMeaning(word, dicts);
}

int QueryResultPage::stackWidgetCurrentIndex() const {
    return ui->stackedWidget->currentIndex();
}

int QueryResultPage::currentIndex() const {
    return ui->tabWidget->currentIndex();
}

void QueryResultPage::setResultSideCheck(std::function<bool()> resultSideShown) {
    m_resultSideShown = std::move(resultSideShown);
}

void QueryResultPage::refreshResult() {
    if (!m_resultSideShown || !m_resultSideShown())
        return;
    m_refreshPending = true;
    m_savedTab = ui->tabWidget->currentIndex();
    DictionaryModel::getSharedModel()->fetchMeaningByWord(m_word, false, 0, 0);
}

void QueryResultPage::refreshResultPage(int) {
    for (int i = 0; i < ui->tabWidget->count(); ++i) {
        if (QueryResultTab* tab = tabAt(i))
            tab->fontSizeChangedRefresh();
    }
}

QStringList QueryResultPage::getSuggestWord(QSharedPointer<DictionaryModelBaseInfo> baseInfo) {
    return EmptySuggestionPage::getSuggestWord(baseInfo);
}

QString QueryResultPage::getBaseInfoFromOfflineDictionary(const QString& word) {
    return EmptySuggestionPage::getBaseInfoFromOfflineDictionary(word);
}

void QueryResultPage::loadEmptySuggestionPage(const QStringList& entries) {
    QString html;
    if (EmptySuggestionPage::render(entries, html))
        suggestionView()->setHtml(html, QUrl());
}

void QueryResultPage::onEnterClick() {
    DictionaryModel::getSharedModel()->fetchMeaningByWord(m_word, false, 0, 0);
}

void QueryResultPage::onAddEmptyPageBridge() {
    if (!m_bridge)
        makeBridge();
    m_bridge->buildBridge(QT_BRIDGE_NAME, suggestionView());
}

// The search is for the word that was not found, not for the word last shown in tabs.
void QueryResultPage::onOpenOnlineQuery(QString) {
    emit openSearchWordUrl(m_notFoundWord);
}

void QueryResultPage::onSearchSuggestionWord(QString suggestionWord) {
    DictionaryModel::getSharedModel()->fetchMeaningByWord(suggestionWord, false, 0, 0);
    emit changeQueryWordContent(suggestionWord);
}
