#pragma once

#include "translation/ParaInfo.h"

#include <QTextEdit>
#include <QVector>

// The source pane. In contrast mode the sentence under the mouse is coloured, as an extra
// selection, so the document, its undo history and the scroll position stay as they are.
class TranslationOriginTextEdit : public QTextEdit {
    Q_OBJECT
public:
    static const QColor kHighlight;

    explicit TranslationOriginTextEdit(QWidget* parent = nullptr);

    void setWordContrast(bool contrast);
    void setSplitWord(const QVector<QString>& words) { m_vecWords = words; }
    void setParaInfoVec(const QVector<ParaInfo>& places) { m_vecParaInfo = places; }
    bool getParaInfoByPosition(int position, ParaInfo& info) const;
    // The coloured range, start and length; length 0 when nothing is coloured.
    QPair<int, int> highlightedRange() const;

signals:
    void originMouseMoveLine(int index);
    void recoveryDefaultSatus();
    void mouseLeftButtonClicked();

public slots:
    void onTranslationMouseMoveLine(int index);
    void onRecoveryDefaultSatus();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void highlight(const ParaInfo& info);
    void scrollIntoView(int position);

    QVector<QString> m_vecWords;
    QVector<ParaInfo> m_vecParaInfo;
    bool m_bPressed = false;
    bool m_bContrast = false;
};
