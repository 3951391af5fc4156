#include "app/QueryHistoryDlg.h"

#include "dictionary/DictionaryModel.h"

#include <QListView>
#include <QStringListModel>
#include <QVBoxLayout>

namespace {
constexpr int kRowHeight = 28;
constexpr unsigned int kVisibleRows = 8;
constexpr int kClearBarHeight = 25;
constexpr int kFrameHeight = 9;
} // namespace

QueryHistoryDlg::QueryHistoryDlg(QWidget* parent)
    : QWidget(parent), m_listView(new QListView(this)), m_model(new QStringListModel(this)) {
    setObjectName(QStringLiteral("QueryHistoryDlgClass"));
    setAttribute(Qt::WA_StyledBackground);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(11, 0, 11, 5);
    layout->addWidget(m_listView);
    m_listView->setFocusPolicy(Qt::NoFocus);
    m_listView->setFrameShape(QFrame::NoFrame);
    m_listView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_listView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_listView->setModel(m_model);
    connect(m_listView, &QListView::clicked, this, &QueryHistoryDlg::listViewItemClicked);
}

void QueryHistoryDlg::update_query_history() {
    fill({}, {});
    updateDialogHeight(0, false);
}

void QueryHistoryDlg::show_association_wordList(const QStringList& words, const QStringList& lines) {
    fill(words, lines);
    updateDialogHeight(static_cast<unsigned int>(words.size()), false);
}

void QueryHistoryDlg::fill(const QStringList& words, const QStringList& lines) {
    m_words = words;
    m_model->setStringList(lines);
}

void QueryHistoryDlg::updateDialogHeight(unsigned int rows, bool withClearButton) {
    int height = kRowHeight * static_cast<int>(qMin(rows, kVisibleRows));
    if (withClearButton)
        height += kClearBarHeight;
    setFixedHeight(height + kFrameHeight);
}

void QueryHistoryDlg::onKeyDown() {
    moveCurrentRow(1);
}

void QueryHistoryDlg::onKeyUp() {
    moveCurrentRow(-1);
}

// Moves the current row with wrap-around and previews the row's word.
void QueryHistoryDlg::moveCurrentRow(int step) {
    const int rows = m_model->rowCount();
    if (!isVisible() || rows == 0)
        return;
    const int current = m_listView->currentIndex().isValid() ? m_listView->currentIndex().row() : -1;
    const int next = current < 0 && step < 0 ? rows - 1 : (current + step + rows) % rows;
    m_listView->setCurrentIndex(m_model->index(next));
    if (next < m_words.size())
        emit queryWordOffline(m_words.at(next));
}

void QueryHistoryDlg::listViewItemClicked(const QModelIndex& index) {
    if (!index.isValid() || index.row() >= m_words.size())
        return;
    const QString word = m_words.at(index.row());
    DictionaryModel::getSharedModel()->fetchMeaningByWord(word, true, 0, 0);
    hide();
    emit changeQueryWordContent(word);
}
