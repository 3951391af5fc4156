/*
 * Turns plain values, script strings and links into text that can stand inside HTML markup; all
 * three paths end in the same entity pass, so quotes and angle brackets cannot end the attribute
 * or element around them.
 */
#include "foundation/HtmlEscape.h"

#include "foundation/WebLink.h"

#include <QUrl>

namespace {
QString jsEscaped(const QString& value) {
    QString out;
    out.reserve(value.size() + 8);
    for (const QChar c : value) {
        switch (c.unicode()) {
        case '\\':
            out += QLatin1String("\\\\");
            break;
        case '\'':
            out += QLatin1String("\\'");
            break;
        case '"':
            out += QLatin1String("\\\"");
            break;
        case '\r':
            out += QLatin1String("\\r");
            break;
        case '\n':
            out += QLatin1String("\\n");
            break;
        case '<':
            // Keeps "</script>" and comment marks out of the markup around the string.
            out += QLatin1String("\\x3c");
            break;
        case 0x2028:
            out += QLatin1String("\\u2028");
            break;
        case 0x2029:
            out += QLatin1String("\\u2029");
            break;
        default:
            // The escape has a fixed two hex digits: a tab gives \x09, and a digit after it is not
            // read as part of it.
            if (c.unicode() < 0x20)
                out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    return out;
}
} // namespace

QString HtmlEscape::text(const QString& value) {
    QString out;
    out.reserve(value.size() + value.size() / 8);
    for (const QChar c : value) {
        switch (c.unicode()) {
        case '&':
            out += QLatin1String("&amp;");
            break;
        case '<':
            out += QLatin1String("&lt;");
            break;
        case '>':
            out += QLatin1String("&gt;");
            break;
        case '"':
            out += QLatin1String("&quot;");
            break;
        case '\'':
            out += QLatin1String("&#39;");
            break;
        default:
            out += c;
        }
    }
    return out;
}

QString HtmlEscape::jsStringInAttribute(const QString& value) {
    // The browser decodes entities before the script is read: it's becomes it\'s, then it\&#39;s,
    // which decodes back to it\'s. The other order would hand the script a bare quote.
    return text(jsEscaped(value));
}

QString HtmlEscape::href(const QString& url) {
    const QUrl parsed(url, QUrl::TolerantMode);
    if (!WebLink::isWebUrl(parsed))
        return QString();
    // The encoded URL is plain ASCII, so Latin-1 loses nothing, but it may still hold an "&"
    // between query items.
    return text(QString::fromLatin1(parsed.toEncoded()));
}
