// The allow-list sanitizer on any text: what it gives holds only the kept elements, each
// closed in order, a class on span alone, and text in which "<", ">" and a stray "&" are
// entities; sanitizing that again changes nothing.
#include "foundation/HtmlSanitizer.h"
#include "fuzz/FuzzSupport.h"

#include <QRegularExpression>
#include <QStringList>

namespace {
const QStringList kKept = {QStringLiteral("b"),   QStringLiteral("i"),      QStringLiteral("u"),
                           QStringLiteral("em"),  QStringLiteral("strong"), QStringLiteral("sub"),
                           QStringLiteral("sup"), QStringLiteral("span")};

// A tag as the sanitizer writes one, at the start of the text.
const QRegularExpression
    kTag(QStringLiteral("^(?:<br/>|<([a-z]+)>|</([a-z]+)>|<span class=\"([^\"<>]*)\">)"));
const QRegularExpression kEntity(QStringLiteral("^&(?:[A-Za-z][A-Za-z0-9]*|#[0-9]+|#[xX][0-9A-Fa-f]+);"));

// Empty when `html` is well formed; else what is wrong and where.
QString problem(const QString& html) {
    QStringList open;
    for (int i = 0; i < html.size();) {
        const QChar c = html.at(i);
        if (c == QLatin1Char('>'))
            return QStringLiteral("bare > at %1").arg(i);
        if (c == QLatin1Char('&')) {
            // A piece may end inside a surrogate pair: the subject is not checked for that.
            const QRegularExpressionMatch entity =
                kEntity.match(html.midRef(i, 40), 0, QRegularExpression::NormalMatch,
                              QRegularExpression::DontCheckSubjectStringMatchOption);
            if (!entity.hasMatch())
                return QStringLiteral("stray & at %1").arg(i);
            i += entity.capturedLength();
            continue;
        }
        if (c != QLatin1Char('<')) {
            ++i;
            continue;
        }
        const QRegularExpressionMatch tag = kTag.match(html.midRef(i));
        if (!tag.hasMatch())
            return QStringLiteral("not a kept tag at %1").arg(i);
        const QString opened = tag.captured(1);
        const QString closed = tag.captured(2);
        if (!opened.isEmpty() && (!kKept.contains(opened) || opened == QLatin1String("br")))
            return QStringLiteral("element %1 at %2").arg(opened).arg(i);
        if (!opened.isEmpty())
            open.append(opened);
        else if (tag.capturedLength(3) > 0 || tag.captured(0).startsWith(QLatin1String("<span")))
            open.append(QStringLiteral("span"));
        else if (!closed.isEmpty() && (open.isEmpty() || open.takeLast() != closed))
            return QStringLiteral("end tag %1 out of order at %2").arg(closed).arg(i);
        i += tag.capturedLength();
    }
    return open.isEmpty() ? QString() : QStringLiteral("left open: ") + open.join(QLatin1Char(' '));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSupport::start();
    const QString markup = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<int>(size));
    const QString kept = HtmlSanitizer::allowListed(markup);
    const QString wrong = problem(kept);
    FUZZ_CHECK(wrong.isEmpty(), wrong + QStringLiteral("\n") + kept);
    const QString again = HtmlSanitizer::allowListed(kept);
    FUZZ_CHECK(again == kept, kept + QStringLiteral("\n") + again);
    return 0;
}
