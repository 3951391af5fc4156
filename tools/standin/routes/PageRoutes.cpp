/*
 * Answers GET for two fixed HTML pages, whose bytes are built once from a shared template during
 * static initialization and sent with status 200 whatever else the request holds.
 */
#include "tools/standin/StandInRoutes.h"
#include "tools/standin/StandInServer.h"

namespace {
// Both arguments go into the markup unescaped, so a caller must pass UTF-8 text that is already
// valid HTML; the title is used twice, in the head and as the heading.
QByteArray page(const QByteArray& title, const QByteArray& body) {
    return "<!DOCTYPE html>\n<html lang=\"zh\"><head><meta charset=\"utf-8\"><title>" + title +
           "</title></head>\n<body><h1>" + title + "</h1>\n" + body + "\n</body></html>\n";
}

const QByteArray kPrivacy =
    page("Lexorin 隐私协议", "<p>Lexorin 只把你查询的词语发送给词典服务，用于返回释义。</p>\n"
                             "<p>查询历史和设置只保存在你的电脑上。</p>");
const QByteArray kTerms = page("Lexorin 服务条款", "<p>词典与翻译结果仅供参考。</p>\n"
                                                   "<p>使用本产品即表示你同意这些条款。</p>");
const QByteArray kHtmlType = "text/html; charset=utf-8";
} // namespace

namespace StandInRoutes {
void registerPageRoutes(StandInServer& server) {
    server.addRoute("GET", QStringLiteral("/privacy.html"),
                    [](const StandInRequest&) { return StandInResponse::text(kPrivacy, 200, kHtmlType); });
    server.addRoute("GET", QStringLiteral("/terms.html"),
                    [](const StandInRequest&) { return StandInResponse::text(kTerms, 200, kHtmlType); });
}
} // namespace StandInRoutes
