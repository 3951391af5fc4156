#pragma once

#include <QLineEdit>

// The search box's text field. Hands the arrow keys to the open drop-down, clears itself
// on Escape and on Space over a full selection, types keys forwarded from a drop-down,
// keeps its focused look while a drop-down is in use, and draws its placeholder itself: at
// half the text's strength, also while it has the focus, until an input method composes.
class LineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit LineEdit(QWidget* parent = nullptr);
    ~LineEdit() override = default;

    // Drops the focus for real, unlike a focus change into a drop-down.
    void killFocus();
    void setShowPlaceHolderTextInFocus(bool show) { m_showPlaceholderInFocus = show; }
    bool showPlaceHolderTextInFocus() const { return m_showPlaceholderInFocus; }

    void keyPressEvent(QKeyEvent* e) override;
    // Keys typed on the result side: Return there looks the text up while the result
    // page shows the typing preview, since no search box handling follows.
    void typeFromResultSide(QKeyEvent* e);

signals:
    void associationQueryWord();
    void mouseLeftButtonClicked();
    void enterWord(QString word);
    void keyDownPress();
    void keyUpPress();

public slots:
    void editkeyPressEvent(QKeyEvent* e, QWidget* query, int desktopFloatWindowFlag = 0);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    bool placeholderShown() const;
    QRect placeholderRect(const QRect& contents) const;
    // The base edit's own placeholder takes the text's colour from a style sheet; it is
    // kept from drawing one.
    void hideBasePlaceholder();

    bool m_showPlaceholderInFocus = false;
};
