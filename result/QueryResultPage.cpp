#include "result/QueryResultPage.h"

#include "dictionary/DictionaryModel.h"
#include "dictionary/DictionaryModelBaseInfo.h"
#include "foundation/GlobalVariables.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
enum StackPage { TabsPage = 0, SuggestionPage = 1, OfflineNoResultPage = 2, OfflineResultPage = 3 };
constexpr int kNoEntry = 3;

// The word, the kind of result and the titles of its dictionaries, one per line.
QString describe(const QString& word, const QString& kind, const QVector<QSharedPointer<Dictionary>>& dicts) {
    QStringList lines{word, kind, QString()};
    for (const auto& dict : dicts)
        lines.append(dict->dictionaryName());
    return lines.join(QLatin1Char('\n'));
}

QStringList suggestionsOf(const QSharedPointer<Dictionary>& first) {
    const auto baseInfo = first.dynamicCast<DictionaryModelBaseInfo>();
    return baseInfo ? baseInfo->suggestion() : QStringList();
}
} // namespace

QueryResultPage::QueryResultPage(QWidget* parent) : QWidget(parent), m_stack(new QStackedWidget(this)) {
    setObjectName(QStringLiteral("QueryResultPageClass"));
    setStyleSheet(QStringLiteral("QWidget#QueryResultPageClass{background-color:#ffffff;}"
                                 "QLabel{color:#444444; font: 14px \"微软雅黑\";}"
                                 "QLabel#lblOfflineNoResult{color:#307bb2; font-size: 16px;}"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_stack);
    m_tabsText = addTextPage();
    m_suggestionText = addTextPage();
    auto* noResult = new QWidget(m_stack);
    noResult->setFocusPolicy(Qt::NoFocus);
    auto* hint = new QLabel(QStringLiteral("按Enter键查看完整结果"), noResult);
    hint->setObjectName(QStringLiteral("lblOfflineNoResult"));
    hint->setAlignment(Qt::AlignCenter);
    hint->setGeometry(225, 200, 209, 27);
    auto* more = new QPushButton(QStringLiteral("→"), noResult);
    more->setFocusPolicy(Qt::NoFocus);
    more->setCursor(Qt::PointingHandCursor);
    more->setGeometry(290, 240, 62, 26);
    connect(more, &QPushButton::clicked, this, &QueryResultPage::onEnterClick);
    m_stack->addWidget(noResult);
    m_offlineText = addTextPage();
    GlobalVariables* globals = GlobalVariables::getSharedGlobals();
    if (!globals->m_pQueryResultPage)
        globals->m_pQueryResultPage = this;
}

QueryResultPage::~QueryResultPage() {
    GlobalVariables* globals = GlobalVariables::getSharedGlobals();
    if (globals->m_pQueryResultPage == this)
        globals->m_pQueryResultPage = nullptr;
}

QLabel* QueryResultPage::addTextPage() {
    auto* label = new QLabel(m_stack);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    label->setFocusPolicy(Qt::NoFocus);
    label->setMargin(24);
    m_stack->addWidget(label);
    return label;
}

void QueryResultPage::setWordAndMeaning(const QString& word,
                                        const QVector<QSharedPointer<Dictionary>>& dicts) {
    if (dicts.isEmpty()) {
        showSuggestions({});
        return;
    }
    const auto baseInfo = dicts.first().dynamicCast<DictionaryModelBaseInfo>();
    if (baseInfo && baseInfo->translateType() == kNoEntry) {
        showSuggestions(suggestionsOf(dicts.first()));
        return;
    }
    m_word = word;
    m_hasTabs = true;
    m_tabsText->setText(describe(word, QStringLiteral("完整结果"), dicts));
    m_stack->setCurrentIndex(TabsPage);
}

void QueryResultPage::showSuggestions(const QStringList& suggestions) {
    m_suggestions = suggestions;
    QStringList lines{QStringLiteral("很抱歉，找不到该内容")};
    lines.append(suggestions);
    m_suggestionText->setText(lines.join(QLatin1Char('\n')));
    m_stack->setCurrentIndex(SuggestionPage);
}

void QueryResultPage::setWordAndMeaningFromOffline(const QString& word,
                                                   const QVector<QSharedPointer<Dictionary>>& dicts) {
    m_word = word;
    if (dicts.isEmpty()) {
        m_stack->setCurrentIndex(OfflineNoResultPage);
        return;
    }
    m_offlineText->setText(describe(word, QStringLiteral("离线预览"), dicts));
    m_stack->setCurrentIndex(OfflineResultPage);
}

int QueryResultPage::stackWidgetCurrentIndex() const {
    return m_stack->currentIndex();
}

int QueryResultPage::currentIndex() const {
    return m_hasTabs ? 0 : -1;
}

void QueryResultPage::refreshResult() {
    if (!m_word.isEmpty())
        DictionaryModel::getSharedModel()->fetchMeaningByWord(m_word, false, 0, 0);
}

void QueryResultPage::onSearchSuggestionWord(QString suggestionWord) {
    DictionaryModel::getSharedModel()->fetchMeaningByWord(suggestionWord, false, 0, 0);
    emit changeQueryWordContent(suggestionWord);
}

void QueryResultPage::onEnterClick() {
    DictionaryModel::getSharedModel()->fetchMeaningByWord(m_word, false, 0, 0);
}
