#include "translation/TranslationOriginTextEdit.h"

#include "translation/ParaInfoLookup.h"

#include <QAbstractTextDocumentLayout>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>

const QColor TranslationOriginTextEdit::kHighlight(0x53, 0xb4, 0xff);

TranslationOriginTextEdit::TranslationOriginTextEdit(QWidget* parent) : QTextEdit(parent) {
    setAcceptRichText(false);
}

void TranslationOriginTextEdit::setWordContrast(bool contrast) {
    m_bContrast = contrast;
    if (!contrast)
        onRecoveryDefaultSatus();
}

bool TranslationOriginTextEdit::getParaInfoByPosition(int position, ParaInfo& info) const {
    return findParaInfo(m_vecParaInfo, position, info);
}

QPair<int, int> TranslationOriginTextEdit::highlightedRange() const {
    const QList<ExtraSelection> selections = extraSelections();
    if (selections.isEmpty())
        return {0, 0};
    const QTextCursor& cursor = selections.first().cursor;
    return {cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart()};
}

void TranslationOriginTextEdit::onRecoveryDefaultSatus() {
    if (!extraSelections().isEmpty())
        setExtraSelections({});
}

// A terminated sentence is coloured without its terminator; the range is kept inside the
// document, whose text may have changed since the split.
void TranslationOriginTextEdit::highlight(const ParaInfo& info) {
    const int last = document()->characterCount() - 1;
    const int start = qBound(0, info.start, last);
    const int end = qBound(start, info.end, last);
    ExtraSelection selection;
    selection.cursor = QTextCursor(document());
    selection.cursor.setPosition(start);
    selection.cursor.setPosition(end, QTextCursor::KeepAnchor);
    selection.format.setForeground(kHighlight);
    setExtraSelections({selection});
}

void TranslationOriginTextEdit::scrollIntoView(int position) {
    const QTextBlock block = document()->findBlock(position);
    if (!block.isValid())
        return;
    const QRectF rect = document()->documentLayout()->blockBoundingRect(block);
    QScrollBar* bar = verticalScrollBar();
    const int viewHeight = viewport()->height();
    if (rect.top() < bar->value() || rect.bottom() > bar->value() + viewHeight)
        bar->setValue(int(rect.top()));
}

void TranslationOriginTextEdit::mousePressEvent(QMouseEvent* event) {
    if (m_bContrast) {
        onRecoveryDefaultSatus();
        m_bPressed = true;
        emit recoveryDefaultSatus();
    }
    QTextEdit::mousePressEvent(event);
}

void TranslationOriginTextEdit::mouseReleaseEvent(QMouseEvent* event) {
    if (m_bContrast)
        m_bPressed = false;
    QTextEdit::mouseReleaseEvent(event);
}

void TranslationOriginTextEdit::mouseMoveEvent(QMouseEvent* event) {
    if (!m_bContrast || m_bPressed) {
        QTextEdit::mouseMoveEvent(event);
        return;
    }
    const int position = cursorForPosition(event->pos()).position();
    ParaInfo info;
    if (!getParaInfoByPosition(position, info) || position >= document()->characterCount() - 1) {
        onRecoveryDefaultSatus();
        emit recoveryDefaultSatus();
        return;
    }
    highlight(info);
    emit originMouseMoveLine(info.index);
    QTextEdit::mouseMoveEvent(event);
}

void TranslationOriginTextEdit::leaveEvent(QEvent* event) {
    if (!m_bContrast) {
        QTextEdit::leaveEvent(event);
        return;
    }
    onRecoveryDefaultSatus();
    emit recoveryDefaultSatus();
}

void TranslationOriginTextEdit::onTranslationMouseMoveLine(int index) {
    if (index < 0 || index >= m_vecParaInfo.size())
        return;
    const ParaInfo& info = m_vecParaInfo.at(index);
    highlight(info);
    scrollIntoView(info.start);
}
