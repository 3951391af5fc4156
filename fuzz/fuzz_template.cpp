// The template engine on any template file and any sequence of calls: the same calls give
// the same page, and a template without marks comes back as it is.
#include "fuzz/FuzzSupport.h"
#include "result/TemplateEngine.h"

namespace {
constexpr int kMaxCalls = 16;
constexpr int kMaxResult = 1 << 20;

// Piece 1 holds one call per line: "+name" appends a block, "-name" removes its marks,
// "=key value" fills slots.
QString run(const QString& path, const QList<QByteArray>& calls) {
    TemplateEngine engine;
    engine.initWithTemplateFile(path);
    for (const QByteArray& line : calls) {
        if (line.isEmpty() || engine.result().size() > kMaxResult)
            continue;
        const QString rest = QString::fromUtf8(line.mid(1));
        if (line[0] == '+') {
            engine.appendBlock(rest);
        } else if (line[0] == '-') {
            engine.cleanBlockInserationMark(rest);
        } else if (line[0] == '=') {
            const int blank = rest.indexOf(QLatin1Char(' '));
            engine.replace(rest.left(blank), blank < 0 ? QString() : rest.mid(blank + 1));
        }
    }
    return engine.result();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSupport::start();
    const QList<QByteArray> parts = FuzzSupport::pieces(data, size);
    static const QString path =
        FuzzSupport::freshFolder(QStringLiteral("template")) + QStringLiteral("/t.html");
    FuzzSupport::writeFile(path, parts.value(0));
    QList<QByteArray> calls = parts.value(1).split('\n');
    calls = calls.mid(0, kMaxCalls);

    const QString page = run(path, calls);
    FUZZ_CHECK(run(path, calls) == page, page);

    QByteArray plain = parts.value(0);
    if (!plain.contains("<!--") && plain.indexOf('\0') < 0) {
        plain.replace("\r\n", "\n");
        TemplateEngine engine;
        engine.initWithTemplateFile(path);
        FUZZ_CHECK(engine.result() == QString::fromUtf8(plain), engine.result());
    }
    return 0;
}
