#pragma once

#include "dictionary/Dictionary.h"

#include <QString>
#include <QWidget>

class QLabel;

// The layout of the floating page's head; 3 shows the word alone.
enum GrabSelectMiniPageType : int {
    GrabSelectMiniPageWordOnly = 3,
};

// The floating window that looks up text selected in other applications. It asks with
// the floating-window flag and shows the result the main window hands back. (For now it
// shows the word and its dictionaries' titles as text beside the cursor; a click closes it.)
class SelectResultWindow : public QWidget {
    Q_OBJECT
public:
    explicit SelectResultWindow(QWidget* parent = nullptr);
    ~SelectResultWindow() override = default;

    void queryWord(const QString& text);
    void setWordAndMeaning(const QString& word, const QVector<QSharedPointer<Dictionary>>& dicts,
                           SearchWordType type, GrabSelectMiniPageType page);
    void closeWindow();

    // The last result shown, for its owner.
    QString shownWord() const { return m_word; }
    int shownCount() const { return m_shownCount; }

signals:
    // The owner lets go of the window; it closes right after.
    void windowClosing();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QLabel* m_text;
    QPoint m_cursor;
    QString m_word;
    int m_shownCount = 0;
};
