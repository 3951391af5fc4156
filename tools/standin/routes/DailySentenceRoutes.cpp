/*
 * Builds a predictable imitation of a daily-sentence service and its pictures. A list request runs
 * through failedCheck, then answerList builds the JSON from one item per day, bends it to the
 * current scenario and hands it to shaped for faults of delivery. The scenario is the one piece of
 * changing state: a mutex guards it, and answerList reads it once per request. Texts and numbers
 * follow from the date and picture colours from the URL path, so a caller can work out the
 * expected result through sentences() and pictureColour().
 */
#include "tools/standin/routes/DailySentenceRoutes.h"

#include "tools/standin/StandInRoutes.h"
#include "tools/standin/StandInServer.h"
#include "tools/standin/routes/RequestChecks.h"

#include <QCryptographicHash>
#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QMutexLocker>

// The daily-sentence service: POST /index.php?&c=dailysentence&m=getList&duration=N&title=DATE
// &period=0&v=..&sv=..&uid=..&uuid=..&client=5 with an empty form body. It answers errno 0
// and N sentences, newest first, ending at DATE, each with picture2 on /ds/pic/ and tts on
// /voice/, and two tags. A request that fails a check gets 400 and the check's name.
// Scenarios (setScenario):
//   newest-yesterday   the sentences end the day before DATE
//   errno-1, errno-1.5, errno-0.4, errno-0.9, errno-text ("0"), errno-missing, errno-huge (2^32)
//   errno-minus-1, errno-minus-0.9, errno-minus-huge (-2^32)
//   list-not-array     "dailysentence" is an object
//   items-not-objects  the first items are a number, a text and an array
//   bad-title          the first item's title is no date
//   tags-object        "tags" is an object;  five-tags: five tags;  no-tts: no "tts"
//   no-picture         no "picture2"
//   huge-numbers       love 1e30 and keep -1e30;  markup: texts with <b> and <img src=..>
//   tag-chars          tag names and ids with "/", "#", ":", "%" and "&"
//   empty-list         errno 0 and no sentences
//   not-json, http-500, dropped, stalled, oversized (2 MB)
//   picture=PATH       every picture2 is that path on the stand-in
//   stall-title=DATE   only requests for DATE stall
// Pictures (GET):
//   /ds/pic/NAME                 a 64 x 36 BMP whose sky has a colour taken from the path
//   /ds/redirect/S/abs/NAME      status S (301 302 303 307 308) to http://HOST/ds/pic/NAME
//   /ds/redirect/S/rel/NAME      the same with the relative "../../../pic/NAME"
//   /ds/redirect/chain/N         N+1 hops, 301 and 302 by turns, to /ds/pic/chain.bmp
//   /ds/redirect/loop            302 to itself;  /ds/redirect/endless/N: 302 to N+1
//   /ds/redirect/file            302 to file:///etc/passwd;  /ds/redirect/data: 302 to a data: picture
//   /ds/redirect/no-location     302 without Location
//   /ds/bad/204, 300, 404        those statuses;  /ds/bad/text: 200 with a text
//   /ds/bad/stall, /ds/bad/dropped, /ds/bad/huge (64 MB announced)
//   /ds/bad/endless              a picture followed by chunked zeros without end
// The sentence web site: GET /views/dailysentence/daily.html.
namespace {
const QString kListPath = QStringLiteral("/index.php");

// Guards g_scenario, because setScenario may be called from one thread while the server answers in
// another.
QMutex g_mutex;
QString g_scenario;

// The values of duration, title and sv are not fixed here; failedCheck tests those three itself
// once this table has passed.
const RequestChecks::Parameter kListParameters[] = {
    {"c", "dailysentence"}, {"m", "getList"}, {"duration", ""}, {"title", ""}, {"period", "0"},
    {"v", "1.0"},           {"sv", ""},       {"uid", "0"},     {"uuid", ""},  {"client", "5"}};

// English text and its Chinese note, in UTF-8. A day picks its pair by Julian day modulo the
// number of pairs, so adding, removing or moving a pair changes which text a date gets.
const char* const kSentences[][2] = {
    {"Every morning brings a new page; write something kind on it.",
     "每个清晨都是新的一页，写下一点善意吧。"},
    {"Small steps, taken every day, cross the widest rivers.", "每天的小步子，能跨过最宽的河。"},
    {"Listen twice as much as you speak.", "多听少说。"},
    {"The best view comes after the hardest climb.", "最美的风景在最难的攀登之后。"},
    {"Read a little, think a little, and the world grows wider.", "读一点，想一点，世界就更宽一点。"},
    {"A word learned today is a door opened tomorrow.", "今天学会一个词，明天就打开一扇门。"},
    {"Patience is bitter, but its fruit is sweet.", "耐心是苦的，果实却是甜的。"}};

QByteArray host(const StandInRequest& request) {
    return "http://" + request.host();
}

// Builds the item of one day from the date, the request's host and the scenario alone, so a date
// gives the same item whatever duration was asked for. The ordinary item is made first; the
// scenario steps then replace or remove members of it.
QJsonObject sentence(const StandInRequest& request, const QDate& date, const QString& scenario) {
    const QString day = date.toString(QStringLiteral("yyyy-MM-dd"));
    // With seven pairs, Julian day 2451545 leaves 5 and takes the sixth pair. Consecutive days
    // take consecutive pairs, and the texts repeat after a week.
    const auto& texts = kSentences[date.toJulianDay() % (sizeof(kSentences) / sizeof(kSentences[0]))];
    QJsonObject item{
        {QStringLiteral("sid"), QString::number(date.toJulianDay())},
        {QStringLiteral("title"), day},
        {QStringLiteral("content"), QString::fromUtf8(texts[0])},
        {QStringLiteral("note"), QString::fromUtf8(texts[1])},
        {QStringLiteral("love"), int(date.day() * 7)},
        {QStringLiteral("keep"), int(date.day() * 3)},
        {QStringLiteral("url"), QString::fromLatin1(host(request)) + "/views/dailysentence/" + day},
        {QStringLiteral("tts"), QString::fromLatin1(host(request)) + "/voice/ds-" + day + ".mp3"},
        {QStringLiteral("picture2"), QString::fromLatin1(host(request)) + "/ds/pic/" + day + ".bmp"},
        {QStringLiteral("picture4"), QString::fromLatin1(host(request)) + "/ds/pic/" + day + "-4.bmp"}};
    QJsonArray tags{
        QJsonObject{{QStringLiteral("tagname"), QStringLiteral("life")}, {QStringLiteral("tagid"), "7"}},
        QJsonObject{{QStringLiteral("tagname"), QStringLiteral("hope")}, {QStringLiteral("tagid"), "3"}}};
    if (scenario == QLatin1String("five-tags")) {
        tags = QJsonArray();
        // The names are out of alphabetical order, so any sorting by the client shows. The id is
        // the length of the name: alpha, delta and bravo share 5, so an id does not identify a tag
        // here.
        for (const char* name : {"echo", "alpha", "delta", "bravo", "charlie"})
            tags.append(QJsonObject{{QStringLiteral("tagname"), QLatin1String(name)},
                                    {QStringLiteral("tagid"), QString::number(qstrlen(name))}});
    } else if (scenario == QLatin1String("tag-chars")) {
        // The name holds the characters %25 literally. A client that puts it into a URL has to
        // escape the percent sign too, or the name comes back with a bare % in its place.
        tags = QJsonArray{QJsonObject{{QStringLiteral("tagname"), QStringLiteral("a/b#c:d%25&e")},
                                      {QStringLiteral("tagid"), QStringLiteral("9/8#7")}}};
    }
    item.insert(QStringLiteral("tags"), tags);
    if (scenario == QLatin1String("tags-object"))
        item.insert(QStringLiteral("tags"), QJsonObject{{QStringLiteral("tagname"), QStringLiteral("life")}});
    if (scenario == QLatin1String("no-tts"))
        item.remove(QStringLiteral("tts"));
    if (scenario == QLatin1String("no-picture"))
        item.remove(QStringLiteral("picture2"));
    // Both values lie far outside the range of a 64-bit integer, so a client has to check the
    // range before it converts them.
    if (scenario == QLatin1String("huge-numbers")) {
        item.insert(QStringLiteral("love"), 1e30);
        item.insert(QStringLiteral("keep"), -1e30);
    }
    if (scenario == QLatin1String("markup")) {
        item.insert(QStringLiteral("content"), QStringLiteral("<b>Bold</b> <img src=\"http://x/y.png\">"));
        item.insert(QStringLiteral("note"), QStringLiteral("<i>斜体</i>"));
    }
    // The prefix "picture=" is 8 characters long, and what follows is joined straight to the host,
    // so it has to begin with a slash: picture=/ds/bad/404 points picture2 at the route that
    // answers 404.
    if (scenario.startsWith(QLatin1String("picture=")))
        item.insert(QStringLiteral("picture2"), QString::fromLatin1(host(request)) + scenario.mid(8));
    return item;
}

// Returns a QJsonValue rather than an array because list-not-array answers with an object. Broken
// items go in ahead of the good ones and do not count towards the duration: for duration 3,
// items-not-objects gives six elements and bad-title four.
QJsonValue sentences(const StandInRequest& request, const QDate& last, int count, const QString& scenario) {
    QJsonArray list;
    if (scenario == QLatin1String("items-not-objects"))
        list = QJsonArray{QJsonValue(5), QJsonValue(QStringLiteral("text")), QJsonArray{1, 2}};
    if (scenario == QLatin1String("bad-title")) {
        QJsonObject broken = sentence(request, last, scenario);
        broken.insert(QStringLiteral("title"), QStringLiteral("someday"));
        list.append(broken);
    }
    const QDate newest = scenario == QLatin1String("newest-yesterday") ? last.addDays(-1) : last;
    if (scenario != QLatin1String("empty-list")) {
        // Steps back one day per item, which puts the newest first.
        for (int i = 0; i < count; ++i)
            list.append(sentence(request, newest.addDays(-i), scenario));
    }
    // first() has an item to return here: failedCheck lets no duration below 1 through, and the
    // empty-list scenario cannot be set at the same time.
    if (scenario == QLatin1String("list-not-array"))
        return QJsonObject{{QStringLiteral("0"), list.first()}};
    return list;
}

// Gives the errno member for a scenario, 0 for every name not listed. Several values turn into 0
// when converted carelessly: 0.4, 0.9 and -0.9 by truncation, and 2^32 and its negative by keeping
// the low 32 bits. A client that does so would mistake an error for success.
QJsonValue errnoFor(const QString& scenario) {
    if (scenario == QLatin1String("errno-1"))
        return 1;
    if (scenario == QLatin1String("errno-1.5"))
        return 1.5;
    if (scenario == QLatin1String("errno-0.4"))
        return 0.4;
    if (scenario == QLatin1String("errno-0.9"))
        return 0.9;
    if (scenario == QLatin1String("errno-text"))
        return QStringLiteral("0");
    if (scenario == QLatin1String("errno-huge"))
        return 4294967296.0;
    if (scenario == QLatin1String("errno-minus-1"))
        return -1;
    if (scenario == QLatin1String("errno-minus-0.9"))
        return -0.9;
    if (scenario == QLatin1String("errno-minus-huge"))
        return -4294967296.0;
    return 0;
}

// A request that fails a check names the check; else an empty text.
QString failedCheck(const StandInRequest& request) {
    if (request.method != "POST")
        return QStringLiteral("method");
    if (!request.body.isEmpty())
        return QStringLiteral("body");
    // The comparison is exact, so a content type with a charset parameter added fails.
    if (request.header("content-type") != "application/x-www-form-urlencoded")
        return QStringLiteral("content type");
    if (!request.target.contains("?&c="))
        return QStringLiteral("query start");
    // The real service's query begins with a stray "&", tested just above. The table check gets a
    // copy without it: "/index.php?&c=dailysentence" becomes "/index.php?c=dailysentence". The
    // request itself stays as received.
    StandInRequest plain = request;
    plain.target.replace("?&", "?");
    const int count = int(sizeof(kListParameters) / sizeof(kListParameters[0]));
    const QString failed = RequestChecks::failedParameters(plain, kListParameters, count);
    if (!failed.isEmpty())
        return failed;
    if (request.param(QStringLiteral("sv")).isEmpty())
        return QStringLiteral("parameter sv");
    // toInt() gives 0 for text that is no number, so a missing or garbled duration fails the lower
    // bound. The upper bound limits how many items one answer can hold.
    const int duration = request.param(QStringLiteral("duration")).toInt();
    if (duration < 1 || duration > 40)
        return QStringLiteral("parameter duration");
    // A well-formed title for a day that does not exist, such as 30 February, fails too.
    // answerList relies on this when it parses the title again without a check.
    if (!QDate::fromString(request.param(QStringLiteral("title")), QStringLiteral("yyyy-MM-dd")).isValid())
        return QStringLiteral("parameter title");
    return QString();
}

// Applies the scenarios that leave the JSON alone and change only how it is delivered. The 500
// answer still carries a good body, so a client that ignores the status would accept it.
StandInResponse shaped(StandInResponse response, const QString& scenario) {
    if (scenario == QLatin1String("http-500"))
        response.status = 500;
    else if (scenario == QLatin1String("dropped"))
        response.drop = true;
    else if (scenario == QLatin1String("stalled"))
        response.stall = true;
    return response;
}

// The request is checked before the scenario is looked at, so a malformed request gets its 400
// even while a fault is set.
StandInResponse answerList(const StandInRequest& request) {
    const QString failed = failedCheck(request);
    if (!failed.isEmpty())
        return StandInResponse::text(failed.toUtf8(), 400);
    // Read once and passed down, so a scenario set from another thread meanwhile cannot mix two
    // scenarios in one answer.
    const QString scenario = DailySentenceRoutes::scenario();
    const QString title = request.param(QStringLiteral("title"));
    // A request for another date falls through to the ordinary answer, since no later step knows
    // this scenario's name.
    if (scenario == QLatin1String("stall-title=") + title) {
        StandInResponse response = StandInResponse::json("{}");
        response.stall = true;
        return response;
    }
    if (scenario == QLatin1String("not-json"))
        return StandInResponse::text("<html><body>busy</body></html>", 200, "text/html");
    const QDate last = QDate::fromString(title, QStringLiteral("yyyy-MM-dd"));
    QJsonObject root{{QStringLiteral("dailysentence"),
                      sentences(request, last, request.param(QStringLiteral("duration")).toInt(), scenario)}};
    if (scenario != QLatin1String("errno-missing"))
        root.insert(QStringLiteral("errno"), errnoFor(scenario));
    // The padding is 2097152 ASCII characters, one byte each in the output. The rest of the answer
    // stays valid, so its size is the only thing to object to.
    if (scenario == QLatin1String("oversized"))
        root.insert(QStringLiteral("padding"), QString(2 * 1024 * 1024, QLatin1Char('x')));
    return shaped(StandInResponse::json(QJsonDocument(root).toJson(QJsonDocument::Compact)), scenario);
}

void put16(QByteArray& bytes, quint16 v) {
    bytes.append(char(v & 0xff));
    bytes.append(char(v >> 8));
}

// Lowest byte first, as BMP wants its numbers: 6966, the file size written by bitmap(), is 0x1B36
// and becomes 36 1B 00 00.
void put32(QByteArray& bytes, quint32 v) {
    for (int i = 0; i < 4; ++i)
        bytes.append(char((v >> (8 * i)) & 0xff));
}

// A small landscape: sky in the path's colour (the centre pixel has it exactly), a pale
// sun at the upper right and darker land along the bottom.
unsigned pixelAt(unsigned colour, int x, int y) {
    // Scales the three channels separately and drops the fraction: a channel of 128 at 0.45
    // becomes 57. The cap at 255 keeps a factor above 1 from spilling into the next channel.
    auto scaled = [colour](double f) {
        unsigned out = 0;
        for (int shift : {16, 8, 0})
            out |= unsigned(qMin(255.0, ((colour >> shift) & 0xff) * f)) << shift;
        return out;
    };
    // A disc of radius 4 around (48, 9), in a colour that does not depend on the path. It stays
    // clear of the centre pixel (32, 18), which has to keep the plain sky colour.
    if ((x - 48) * (x - 48) + (y - 9) * (y - 9) <= 16)
        return 0xfff4d6;
    // The ridge is a zigzag that repeats every 16 columns: land starts at row 26 where x is 0 and
    // at row 30 where x is 8. Row 18 is above it in every column.
    if (y > 25 + (x % 16 < 8 ? x % 8 : 8 - x % 8) / 2)
        return scaled(0.45);
    return colour;
}

QByteArray bitmap(unsigned colour) {
    constexpr int kW = 64, kH = 36;
    // A row takes 64 * 3 = 192 bytes, already a multiple of 4, so no padding is written. A width
    // that breaks this would need padding at the end of each row. The whole comes to 6912 bytes
    // after 54 bytes of headers.
    const int pixels = kW * kH * 3;
    QByteArray bytes("BM");
    put32(bytes, quint32(54 + pixels));
    put32(bytes, 0);
    put32(bytes, 54);
    put32(bytes, 40);
    put32(bytes, kW);
    put32(bytes, kH);
    put16(bytes, 1);
    put16(bytes, 24);
    for (int i = 0; i < 6; ++i)
        put32(bytes, 0);
    // Rows bottom first, as BMP stores them.
    for (int y = kH - 1; y >= 0; --y) {
        for (int x = 0; x < kW; ++x) {
            const unsigned pixel = pixelAt(colour, x, y);
            // Blue goes first, then green and red, the reverse of the order in the 0xRRGGBB value.
            bytes.append(char(pixel & 0xff));
            bytes.append(char((pixel >> 8) & 0xff));
            bytes.append(char((pixel >> 16) & 0xff));
        }
    }
    return bytes;
}

// The colour comes from the decoded path alone, so host and query make no difference. The
// bad-picture routes use this too and start from a valid picture.
StandInResponse picture(const StandInRequest& request) {
    return StandInResponse::text(bitmap(DailySentenceRoutes::pictureColour(request.path)), 200, "image/bmp");
}

QByteArray pictureName(const QString& path) {
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1).toUtf8();
}

// value() gives an empty string for a missing part, so a short path does not run past the end of
// the list. A first part that is none of the named kinds is read as the status number.
StandInResponse redirect(const StandInRequest& request) {
    const QStringList parts =
        request.path.mid(QStringLiteral("/ds/redirect/").size()).split(QLatin1Char('/'));
    const QString kind = parts.value(0);
    if (kind == QLatin1String("chain")) {
        // Counts down to the picture: chain/2 answers 302 to chain/1, that answers 301 to chain/0,
        // and that answers 302 to the picture, three hops in all.
        const int left = parts.value(1).toInt();
        const QByteArray next =
            left > 0 ? "/ds/redirect/chain/" + QByteArray::number(left - 1) : "/ds/pic/chain.bmp";
        return StandInResponse::redirect(left % 2 ? 301 : 302, host(request) + next);
    }
    if (kind == QLatin1String("loop"))
        return StandInResponse::redirect(302, host(request) + request.path.toUtf8());
    // Every target is a new address, so remembering the visited ones does not end this, unlike the
    // loop; only a limit on the number of hops does.
    if (kind == QLatin1String("endless"))
        return StandInResponse::redirect(302, host(request) + "/ds/redirect/endless/" +
                                                  QByteArray::number(parts.value(1).toInt() + 1));
    if (kind == QLatin1String("file"))
        return StandInResponse::redirect(302, "file:///etc/passwd");
    if (kind == QLatin1String("data"))
        return StandInResponse::redirect(302, "data:image/bmp;base64," + bitmap(0x336699).toBase64());
    if (kind == QLatin1String("no-location"))
        return StandInResponse::redirect(302, QByteArray());
    const int status = kind.toInt();
    const QByteArray name = pictureName(request.path);
    // Seen from /ds/redirect/301/rel/NAME, the three steps up leave rel, 301 and redirect, which
    // ends at /ds/pic/NAME.
    if (parts.value(1) == QLatin1String("rel"))
        return StandInResponse::redirect(status, "../../../pic/" + name);
    return StandInResponse::redirect(status, host(request) + "/ds/pic/" + name);
}

void addBadPictures(StandInServer& server) {
    for (int status : {204, 300, 404}) {
        // The status is captured by value because the handler runs long after the loop has ended.
        server.addRoute("GET", QStringLiteral("/ds/bad/%1").arg(status), [status](const StandInRequest&) {
            // A 204 answer has no body by the rules of HTTP, so only the other two carry the page.
            return StandInResponse::text(status == 204 ? QByteArray() : QByteArray("<html>no</html>"), status,
                                         "text/html");
        });
    }
    server.addRoute("GET", QStringLiteral("/ds/bad/text"),
                    [](const StandInRequest&) { return StandInResponse::text("no picture here"); });
    server.addRoute("GET", QStringLiteral("/ds/bad/stall"), [](const StandInRequest& request) {
        StandInResponse response = picture(request);
        response.stall = true;
        return response;
    });
    server.addRoute("GET", QStringLiteral("/ds/bad/dropped"), [](const StandInRequest& request) {
        StandInResponse response = picture(request);
        response.drop = true;
        return response;
    });
    // The body starts with a complete picture of 6966 bytes, and zeros fill the rest of the
    // announced 67108864. The length is known from the head, so a client can refuse before
    // reading.
    server.addRoute("GET", QStringLiteral("/ds/bad/huge"), [](const StandInRequest& request) {
        StandInResponse response = picture(request);
        response.declaredLength = 64 * 1024 * 1024;
        response.endlessZeros = true;
        return response;
    });
    // Chunked, so no length is announced: a client can only count what it has received and stop at
    // a limit of its own.
    server.addRoute("GET", QStringLiteral("/ds/bad/endless"), [](const StandInRequest& request) {
        StandInResponse response = picture(request);
        response.chunked = true;
        response.endlessZeros = true;
        return response;
    });
}
} // namespace

namespace DailySentenceRoutes {
// Holds until the next call and affects list answers that begin after it; one already being built
// keeps its scenario. Picture routes do not look at it, their path decides. A name that nothing
// matches gives the ordinary answer.
void setScenario(const QString& scenario) {
    QMutexLocker lock(&g_mutex);
    g_scenario = scenario;
}

QString scenario() {
    QMutexLocker lock(&g_mutex);
    return g_scenario;
}

// The first three bytes of the path's MD5 become red, green and blue: 12 34 56 gives 0x123456. The
// casts to quint8 matter where char is signed, as a byte from 0x80 up would otherwise turn
// negative and set the higher bits. Pass the path as the server sees it, decoded and without host
// or query.
unsigned pictureColour(const QString& path) {
    const QByteArray hash = QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Md5);
    return (quint8(hash[0]) << 16) | (quint8(hash[1]) << 8) | quint8(hash[2]);
}

// Keeps the order of the table, so the index for a date is its Julian day modulo the size of this
// list.
QVector<QPair<QString, QString>> sentences() {
    QVector<QPair<QString, QString>> all;
    for (const auto& texts : kSentences)
        all.append({QString::fromUtf8(texts[0]), QString::fromUtf8(texts[1])});
    return all;
}
} // namespace DailySentenceRoutes

namespace StandInRoutes {
void registerDailySentenceRoutes(StandInServer& server) {
    // Registered for any method so that a request with the wrong one still reaches failedCheck and
    // is told "method".
    server.addRoute("*", kListPath, QStringLiteral("dailysentence"), QStringLiteral("getList"), answerList);
    server.addPrefixRoute("GET", QStringLiteral("/ds/pic/"), picture);
    server.addPrefixRoute("GET", QStringLiteral("/ds/redirect/"), redirect);
    addBadPictures(server);
    server.addRoute("GET", QStringLiteral("/views/dailysentence/daily.html"), [](const StandInRequest&) {
        return StandInResponse::text("<html><head><title>Daily sentence</title></head><body></body></html>",
                                     200, "text/html; charset=utf-8");
    });
}
} // namespace StandInRoutes
