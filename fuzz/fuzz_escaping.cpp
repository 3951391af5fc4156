// The escaping helpers: what they give back reads, once unescaped, as what went in, and
// holds no character that could end the text, the attribute or the string it sits in.
#include "foundation/HtmlEscape.h"
#include "foundation/WebLink.h"
#include "fuzz/FuzzSupport.h"

#include <QUrl>

namespace {
const char* const kEntities[][2] = {
    {"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}};

// The inverse of HtmlEscape::text; a null string when an & starts no entity it writes.
QString unescapedHtml(const QString& html) {
    QString out;
    for (int i = 0; i < html.size(); ++i) {
        if (html[i] != QLatin1Char('&')) {
            out += html[i];
            continue;
        }
        bool known = false;
        for (const auto& entity : kEntities) {
            const QLatin1String name(entity[0]);
            if (html.midRef(i, name.size()) == name) {
                out += QLatin1String(entity[1]);
                i += name.size() - 1;
                known = true;
                break;
            }
        }
        if (!known)
            return QString();
    }
    return out;
}

// The inverse of the JavaScript escaping; a null string for an escape it does not write.
QString unescapedJs(const QString& js) {
    QString out;
    for (int i = 0; i < js.size(); ++i) {
        if (js[i] != QLatin1Char('\\')) {
            out += js[i];
            continue;
        }
        if (++i >= js.size())
            return QString();
        const QChar c = js[i];
        if (c == QLatin1Char('\\') || c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            out += c;
        } else if (c == QLatin1Char('r')) {
            out += QLatin1Char('\r');
        } else if (c == QLatin1Char('n')) {
            out += QLatin1Char('\n');
        } else if (c == QLatin1Char('x') || c == QLatin1Char('u')) {
            const int digits = c == QLatin1Char('x') ? 2 : 4;
            const QStringRef hex = js.midRef(i + 1, digits);
            bool ok = false;
            const ushort unit = hex.toUShort(&ok, 16);
            if (!ok || hex.size() != digits)
                return QString();
            out += QChar(unit);
            i += digits;
        } else {
            return QString();
        }
    }
    return out;
}

bool holdsMarkup(const QString& text) {
    for (const QChar c : text) {
        if (c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char('"') || c == QLatin1Char('\''))
            return true;
    }
    return false;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSupport::start();
    const QString value = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<int>(size));

    const QString html = HtmlEscape::text(value);
    FUZZ_CHECK(!holdsMarkup(html), html);
    FUZZ_CHECK(unescapedHtml(html) == value, html);

    const QString attribute = HtmlEscape::jsStringInAttribute(value);
    FUZZ_CHECK(!holdsMarkup(attribute), attribute);
    const QString js = unescapedHtml(attribute);
    for (const QChar c : js) {
        // Inside the string only escapes may stand for these.
        FUZZ_CHECK(c != QLatin1Char('<') && c != QLatin1Char('\n') && c != QLatin1Char('\r') &&
                       c.unicode() >= 0x20 && c.unicode() != 0x2028 && c.unicode() != 0x2029,
                   js);
    }
    FUZZ_CHECK(unescapedJs(js) == value, js);

    const QString link = HtmlEscape::href(value);
    if (!link.isEmpty()) {
        FUZZ_CHECK(!holdsMarkup(link), link);
        const QUrl url(unescapedHtml(link), QUrl::StrictMode);
        FUZZ_CHECK(url.isValid() && WebLink::isWebUrl(url), link);
        FUZZ_CHECK(HtmlEscape::href(unescapedHtml(link)) == link, link);
    }
    return 0;
}
