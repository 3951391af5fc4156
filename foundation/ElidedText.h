#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QObject>
#include <QString>

// Fits text to a pixel width.
class ElidedText : public QObject {
    Q_OBJECT
public:
    static ElidedText* getSharedElidedText();

    // The text unchanged when narrower than width, else cut at the right with an ellipsis.
    QString getElidedText(const QFont& font, const QString& text, int width) const;
    // How many leading characters of text fit into width; 0 for no width or no text.
    int getFirstLineWidthString(const QFontMetrics& fm, const QString& text, int width) const;
    // The text in pieces that each fit width, each of at least one character, with the
    // separator between them.
    QString getLimitWidthContent(const QFont& font, const QString& text, int width,
                                 const QString& separator) const;

private:
    ElidedText() = default;
};
