/*
 * Links the result text to the source text by record index, in both directions. A mouse move looks
 * up the record under the pointer and signals its index; an index received scrolls to that
 * record's paragraph. Both work only in contrast mode.
 */
#include "translation/TranslationTextEdit.h"

#include "translation/ParaInfoLookup.h"

#include <QAbstractTextDocumentLayout>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>

TranslationTextEdit::TranslationTextEdit(QWidget* parent) : QTextEdit(parent) {}

void TranslationTextEdit::setWordConstrant(bool contrast) {
    m_bContrast = contrast;
}

bool TranslationTextEdit::getParaInfoByPosition(int position, ParaInfo& info) const {
    return findParaInfo(m_vecParaInfo, position, info);
}

// A record's start is the text length before its paragraph was added, which is the end of
// the paragraph before: the paragraph itself begins in the next block.
void TranslationTextEdit::onOriginMouseMoveLineContrast(int index) {
    if (!m_bContrast || index < 0 || index >= m_vecParaInfo.size())
        return;
    const int start = m_vecParaInfo.at(index).start;
    QTextBlock block = document()->findBlock(start);
    // With a first paragraph of 10 characters, the second record starts at 10; block 0 has length
    // 11 and 0 + 11 - 1 is 10, so the next block is taken. A start of 0 is left out, or an empty
    // first block would be skipped.
    if (block.isValid() && start > 0 && block.position() + block.length() - 1 == start &&
        block.next().isValid())
        block = block.next();
    if (!block.isValid())
        return;
    // The top is measured from the start of the document, so the paragraph lands at the pane's
    // upper edge, or as near as the scroll range allows.
    verticalScrollBar()->setValue(int(document()->documentLayout()->blockBoundingRect(block).top()));
}

void TranslationTextEdit::mouseMoveEvent(QMouseEvent* event) {
    ParaInfo info;
    if (m_bContrast && getParaInfoByPosition(cursorForPosition(event->pos()).position(), info))
        emit translationMouseMoveLine(info.index);
    QTextEdit::mouseMoveEvent(event);
}

void TranslationTextEdit::leaveEvent(QEvent* event) {
    if (m_bContrast)
        emit recoveryDefaultSatus();
    QTextEdit::leaveEvent(event);
}
