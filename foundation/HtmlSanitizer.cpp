/*
 * Rebuilds markup from scratch so that only a fixed set of inline elements survives. allowListed()
 * walks the text from left to right and sends plain runs, escaped characters and recognised tags
 * to a Writer, which keeps the stack of open elements. Tags are not copied from the input:
 * readTag() reduces one to a name and an optional class, and the Writer spells it anew from those.
 * A "<" that starts no complete tag falls back to text. finish() must come last, since it closes
 * what is still open.
 */
#include "foundation/HtmlSanitizer.h"

#include "foundation/HtmlEscape.h"

#include <QStringList>

namespace {
const QStringList kKept = {QStringLiteral("b"),   QStringLiteral("i"),      QStringLiteral("u"),
                           QStringLiteral("em"),  QStringLiteral("strong"), QStringLiteral("sub"),
                           QStringLiteral("sup"), QStringLiteral("br"),     QStringLiteral("span")};
const QStringList kDroppedWithContent = {QStringLiteral("script"), QStringLiteral("style")};
// Bounds the look-ahead after an "&", so a text full of ampersands is not scanned to its end for
// each of them.
constexpr int kMaxEntityName = 32;

// Attributes other than class are read past and not stored here, so they cannot reach the output.
// hasClass tells an empty class from none.
struct Tag {
    QString name;
    QString className;
    bool closing = false;
    bool hasClass = false;
    int end = -1; // one past the closing ">"; -1 when the text holds no tag here
};

bool isNameStart(QChar c) {
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

bool isSpecial(QChar c) {
    return c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char('&');
}

bool isDigit(QChar c, bool hex) {
    const ushort u = c.unicode();
    return (u >= '0' && u <= '9') || (hex && ((u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F')));
}

bool isNameChar(QChar c) {
    return isNameStart(c) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

// "&name;", "&#123;" or "&#x1F;" at `at`.
bool isEntity(const QString& text, int at) {
    int i = at + 1;
    // Leaves room for 32 characters and the semicolon, with "#" and "x" counted among the 32.
    const int limit = qMin(text.size(), at + 2 + kMaxEntityName);
    if (i < limit && text.at(i) == QLatin1Char('#')) {
        ++i;
        const bool hex = i < limit && (text.at(i) == QLatin1Char('x') || text.at(i) == QLatin1Char('X'));
        i += hex ? 1 : 0;
        const int digits = i;
        while (i < limit && isDigit(text.at(i), hex))
            ++i;
        // At least one digit is required, so "&#;" and "&#x;" are no entities.
        return i > digits && i < limit && text.at(i) == QLatin1Char(';');
    }
    if (i >= limit || !isNameStart(text.at(i)))
        return false;
    while (i < limit && isNameChar(text.at(i)))
        ++i;
    return i < limit && text.at(i) == QLatin1Char(';');
}

// The character an entity at `at` stands for, with the entity's length; false for one that
// is not decoded. Numeric entities and the named ones that escaping writes are known.
bool decodeEntity(const QString& text, int at, uint& code, int& length) {
    static const struct {
        QLatin1String name;
        char value;
    } kNamed[] = {{QLatin1String("&amp;"), '&'},
                  {QLatin1String("&lt;"), '<'},
                  {QLatin1String("&gt;"), '>'},
                  {QLatin1String("&quot;"), '"'},
                  {QLatin1String("&apos;"), '\''}};
    for (const auto& entity : kNamed) {
        if (text.midRef(at, entity.name.size()) == entity.name) {
            code = uchar(entity.value);
            length = entity.name.size();
            return true;
        }
    }
    if (!isEntity(text, at) || text.at(at + 1) != QLatin1Char('#'))
        return false;
    // isEntity() has already found a digit and a closing semicolon, so the reads and the search
    // below stay within the text.
    const bool hex = text.at(at + 2) == QLatin1Char('x') || text.at(at + 2) == QLatin1Char('X');
    const int digits = at + (hex ? 3 : 2);
    const int end = text.indexOf(QLatin1Char(';'), digits);
    bool ok = false;
    code = text.midRef(digits, end - digits).toUInt(&ok, hex ? 16 : 10);
    length = end + 1 - at;
    // toUInt() fails on overflow. Zero, surrogates and values above the last Unicode code point
    // are refused too, so "&#0;" stays in the value as written.
    return ok && code > 0 && code <= 0x10FFFF && !QChar::isSurrogate(code);
}

// An attribute value as the browser reads it: its entities decoded, so that escaping it
// again gives the same text however often the markup is sanitized.
QString decodedValue(const QString& value) {
    QString out;
    out.reserve(value.size());
    for (int i = 0; i < value.size();) {
        uint code = 0;
        int length = 0;
        // Each character is decoded once at most: "&amp;lt;" gives "&lt;", not "<".
        if (value.at(i) == QLatin1Char('&') && decodeEntity(value, i, code, length)) {
            out += QString::fromUcs4(&code, 1);
            i += length;
        } else {
            out += value.at(i++);
        }
    }
    return out;
}

// Reads one attribute value at `at`; false when a quote is never closed.
bool readValue(const QString& text, int& at, QString& value) {
    const int size = text.size();
    if (at < size && (text.at(at) == QLatin1Char('"') || text.at(at) == QLatin1Char('\''))) {
        // Inside quotes a ">" belongs to the value and does not end the tag.
        const int close = text.indexOf(text.at(at), at + 1);
        if (close < 0)
            return false;
        value = text.mid(at + 1, close - at - 1);
        at = close + 1;
        return true;
    }
    const int from = at;
    while (at < size && !text.at(at).isSpace() && text.at(at) != QLatin1Char('>'))
        ++at;
    value = text.mid(from, at - from);
    return true;
}

// Walks to the tag's closing ">" and sets tag.end just past it. If the text ends first, or a quote
// is never closed, end stays -1 and the caller treats the "<" as text.
void readAttributes(const QString& text, int at, Tag& tag) {
    const int size = text.size();
    while (at < size) {
        const QChar c = text.at(at);
        if (c == QLatin1Char('>')) {
            tag.end = at + 1;
            return;
        }
        if (c.isSpace() || c == QLatin1Char('/')) {
            ++at;
            continue;
        }
        const int from = at;
        while (at < size && !text.at(at).isSpace() && text.at(at) != QLatin1Char('=') &&
               text.at(at) != QLatin1Char('>') && text.at(at) != QLatin1Char('/'))
            ++at;
        const QString name = text.mid(from, at - from).toLower();
        while (at < size && text.at(at).isSpace())
            ++at;
        // An attribute without a value ends here; the current character starts the next round.
        if (at >= size || text.at(at) != QLatin1Char('='))
            continue;
        ++at;
        while (at < size && text.at(at).isSpace())
            ++at;
        QString value;
        if (!readValue(text, at, value))
            return;
        if (name == QLatin1String("class")) {
            tag.className = decodedValue(value);
            tag.hasClass = true;
        }
    }
}

// The tag that starts at `at` (a "<"), if one does.
Tag readTag(const QString& text, int at) {
    Tag tag;
    int i = at + 1;
    if (i < text.size() && text.at(i) == QLatin1Char('/')) {
        tag.closing = true;
        ++i;
    }
    // The name must follow at once, which keeps "a < b" and "<3" as text.
    if (i >= text.size() || !isNameStart(text.at(i)))
        return tag;
    const int from = i;
    while (i < text.size() && isNameChar(text.at(i)))
        ++i;
    tag.name = text.mid(from, i - from).toLower();
    readAttributes(text, i, tag);
    return tag;
}

// One past the end of the element's content and its end tag; the text's end when unclosed.
int skipContent(const QString& text, int from, const QString& name) {
    const QString end = QStringLiteral("</") + name;
    const int close = text.indexOf(end, from, Qt::CaseInsensitive);
    if (close < 0)
        return text.size();
    const int gt = text.indexOf(QLatin1Char('>'), close);
    return gt < 0 ? text.size() : gt + 1;
}

// Builds the output. m_open names the elements written but not yet closed, outermost first; br is
// not entered, having no end tag.
class Writer {
public:
    void openTag(const Tag& tag) {
        if (tag.name == QLatin1String("br")) {
            m_out += QLatin1String("<br/>");
            return;
        }
        m_out += QLatin1Char('<') + tag.name;
        if (tag.name == QLatin1String("span") && tag.hasClass)
            m_out += QStringLiteral(" class=\"%1\"").arg(HtmlEscape::text(tag.className));
        m_out += QLatin1Char('>');
        m_open.append(tag.name);
    }
    // Closes up to the innermost open element of that name; an end tag of nothing open goes.
    void closeTag(const QString& name) {
        // In "<b><i>x</b>y</i>" the "</b>" closes i and then b, and the late "</i>" finds nothing
        // open, which gives "<b><i>x</i></b>y".
        const int at = m_open.lastIndexOf(name);
        if (at < 0)
            return;
        while (m_open.size() > at)
            m_out += QStringLiteral("</") + m_open.takeLast() + QLatin1Char('>');
    }
    void append(const QString& text) { m_out += text; }
    QString finish() {
        while (!m_open.isEmpty())
            m_out += QStringLiteral("</") + m_open.takeLast() + QLatin1Char('>');
        return m_out;
    }

private:
    QString m_out;
    QStringList m_open;
};
} // namespace

QString HtmlSanitizer::allowListed(const QString& markup) {
    Writer out;
    const int size = markup.size();
    // A "<" after the last ">" starts no tag: not parsing those keeps the walk linear.
    const int lastGt = markup.lastIndexOf(QLatin1Char('>'));
    int i = 0;
    while (i < size) {
        const QChar c = markup.at(i);
        if (c == QLatin1Char('&')) {
            // Only the ampersand is handled; the rest of an entity holds no special character and
            // follows as plain text. "AT&T" gives "AT&amp;T", while "&lt;" stays.
            out.append(isEntity(markup, i) ? QStringLiteral("&") : QStringLiteral("&amp;"));
            ++i;
        } else if (c == QLatin1Char('>')) {
            out.append(QStringLiteral("&gt;"));
            ++i;
        } else if (c != QLatin1Char('<')) {
            const int from = i;
            while (i < size && !isSpecial(markup.at(i)))
                ++i;
            out.append(markup.mid(from, qMax(1, i - from)));
            i = qMax(i, from + 1);
        } else if (markup.midRef(i, 4) == QLatin1String("<!--")) {
            // Comments are tested before the general "<!" case, which would stop at the first ">"
            // inside one. An unclosed comment takes the rest of the text with it.
            const int close = markup.indexOf(QLatin1String("-->"), i + 4);
            i = close < 0 ? size : close + 3;
        } else if (markup.midRef(i, 2) == QLatin1String("<!") || markup.midRef(i, 2) == QLatin1String("<?")) {
            const int close = markup.indexOf(QLatin1Char('>'), i);
            i = close < 0 ? size : close + 1;
        } else {
            const Tag tag = i < lastGt ? readTag(markup, i) : Tag();
            // Only the "<" is consumed, so what follows is read afresh and may still hold a tag.
            if (tag.end < 0) {
                out.append(QStringLiteral("&lt;"));
                ++i;
                continue;
            }
            i = tag.end;
            // An element on neither list loses its tags but keeps its content: "<div>x</div>"
            // gives "x". A lone "</script>" is dropped without skipping anything after it.
            if (!tag.closing && kDroppedWithContent.contains(tag.name))
                i = skipContent(markup, i, tag.name);
            else if (kKept.contains(tag.name))
                tag.closing ? out.closeTag(tag.name) : out.openTag(tag);
        }
    }
    return out.finish();
}
