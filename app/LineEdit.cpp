#include "app/LineEdit.h"

#include "dictionary/DictionaryModel.h"
#include "foundation/GlobalVariables.h"
#include "result/QueryResultPage.h"

#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {
bool isReturn(const QKeyEvent* e) {
    return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
}

// The result page shows one of its offline pages: the typing preview's answer.
bool resultPageShowsOffline() {
    QueryResultPage* page = GlobalVariables::getSharedGlobals()->m_pQueryResultPage;
    if (!page)
        return false;
    const int index = page->stackWidgetCurrentIndex();
    return index == QueryResultPage::OfflineNoResultPage || index == QueryResultPage::OfflineResultPage;
}
} // namespace

LineEdit::LineEdit(QWidget* parent) : QLineEdit(parent) {
    hideBasePlaceholder();
}

void LineEdit::hideBasePlaceholder() {
    if (palette().color(QPalette::PlaceholderText).alpha() == 0)
        return;
    QPalette transparent = palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        transparent.setColor(group, QPalette::PlaceholderText, Qt::transparent);
    setPalette(transparent);
}

// A style sheet gives the edit a new palette when it is polished.
void LineEdit::changeEvent(QEvent* e) {
    QLineEdit::changeEvent(e);
    if (e->type() == QEvent::PaletteChange || e->type() == QEvent::StyleChange)
        hideBasePlaceholder();
}

// Without the focus the placeholder shows as in any edit; with it only while the search box
// wants it and no input method composes.
bool LineEdit::placeholderShown() const {
    if (!text().isEmpty() || placeholderText().isEmpty())
        return false;
    return !hasFocus() || m_showPlaceholderInFocus;
}

QRect LineEdit::placeholderRect(const QRect& contents) const {
    const QFontMetrics metrics = fontMetrics();
    const int lineHeight = metrics.height();
    QRect line(contents.x() + 2, 0, contents.width() - 4, lineHeight);
    switch (QStyle::visualAlignment(layoutDirection(), alignment()) & Qt::AlignVertical_Mask) {
    case Qt::AlignTop:
        line.moveTop(contents.y() + 1);
        break;
    case Qt::AlignBottom:
        line.moveTop(contents.bottom() - lineHeight - 1);
        break;
    default:
        line.moveTop(contents.y() + (contents.height() - lineHeight + 1) / 2);
        break;
    }
    const int bearing = metrics.minLeftBearing();
    if (bearing < 0)
        line.setLeft(line.left() - bearing);
    return line;
}

void LineEdit::paintEvent(QPaintEvent* e) {
    QLineEdit::paintEvent(e);
    if (!placeholderShown())
        return;
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    const QRect contents =
        style()->subElementRect(QStyle::SE_LineEditContents, &panel, this).marginsRemoved(textMargins());
    painter.setClipRect(contents);
    QColor ink = palette().color(QPalette::Text);
    ink.setAlpha(128);
    painter.setPen(ink);
    const QRect line = placeholderRect(contents);
    painter.drawText(line, int(QStyle::visualAlignment(layoutDirection(), alignment())),
                     fontMetrics().elidedText(placeholderText(), Qt::ElideRight, line.width()));
}

void LineEdit::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Space:
        if (!text().isEmpty() && text() == selectedText()) {
            clear();
            e->ignore();
        }
        break;
    case Qt::Key_Escape:
        e->ignore();
        clear();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The search box the key travels on to starts the lookup; starting one here as
        // well made two full lookups and two result pages for each Return.
        break;
    case Qt::Key_Up:
        emit keyUpPress();
        return;
    case Qt::Key_Down:
        emit keyDownPress();
        return;
    default:
        break;
    }
    // The base edit ignores Return and Enter, so they travel on to the search box.
    if (!(e->modifiers() & Qt::AltModifier) && e->isAccepted())
        QLineEdit::keyPressEvent(e);
}

void LineEdit::typeFromResultSide(QKeyEvent* e) {
    if (isReturn(e) && resultPageShowsOffline() && !text().isEmpty())
        DictionaryModel::getSharedModel()->fetchMeaningByWord(text().trimmed(), true, 0, 0);
    keyPressEvent(e);
}

void LineEdit::editkeyPressEvent(QKeyEvent* e, QWidget* query, int desktopFloatWindowFlag) {
    if (!isReturn(e)) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    if (isFloatingWindowFlag(desktopFloatWindowFlag))
        return;
    const QString word = text().trimmed();
    // An empty edit has nothing to look up or to put into the history.
    if (!word.isEmpty()) {
        DictionaryModel::getSharedModel()->fetchMeaningByWord(word, true, 0, 0);
        emit enterWord(word);
    }
    if (query)
        query->hide();
}

void LineEdit::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton)
        emit mouseLeftButtonClicked();
    e->accept();
    QLineEdit::mousePressEvent(e);
}

// The focus moving into a drop-down must not take the caret and selection away.
void LineEdit::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
}

void LineEdit::killFocus() {
    clearFocus();
    QFocusEvent event(QEvent::FocusOut, Qt::OtherFocusReason);
    QLineEdit::focusOutEvent(&event);
}

void LineEdit::contextMenuEvent(QContextMenuEvent*) {}

// While an input method composes, the placeholder gives way to the composition.
void LineEdit::inputMethodEvent(QInputMethodEvent* e) {
    m_showPlaceholderInFocus = e->preeditString().isEmpty();
    QLineEdit::inputMethodEvent(e);
}
