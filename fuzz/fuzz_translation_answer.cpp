// The translation service's answer, as the page and the sentence worker read it: every body
// gives one outcome, the same each time, and only a numeric "error" of 0 with a text "out"
// is taken for a translation, with that text.
#include "foundation/JsonText.h"
#include "fuzz/FuzzSupport.h"
#include "translation/TranslationRequest.h"

#include <cmath>

namespace {
using Outcome = TranslationRequest::Outcome;

QString described(const TranslationRequest::Answer& answer) {
    return QStringLiteral("outcome %1, out %2, smt_use %3, errmsg %4")
        .arg(int(answer.outcome))
        .arg(answer.out.left(200), answer.smtUse.left(200), answer.errmsg.left(200));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSupport::start();
    const QByteArray body(reinterpret_cast<const char*>(data), static_cast<int>(size));
    const TranslationRequest::Answer answer = TranslationRequest::readBody(body);
    const QString first = described(answer);
    FUZZ_CHECK(described(TranslationRequest::readBody(body)) == first, first);
    FUZZ_CHECK(answer.outcome != Outcome::NetworkError, first);

    Json::Value root;
    const bool object = parseJsonText(body, root) && root.isObject();
    // "error" is read as an integer: 0.5 counts as 0.
    double error = 0;
    const bool numeric = object && JsonText::numberFromJsonObj(root, "error", error);
    if (answer.outcome == Outcome::Translated || answer.outcome == Outcome::WordLimit)
        FUZZ_CHECK(numeric && std::trunc(error) == 0, first);
    if (answer.outcome == Outcome::ServiceError)
        FUZZ_CHECK(numeric && std::trunc(error) != 0, first);
    if (answer.outcome == Outcome::Translated) {
        FUZZ_CHECK(JsonText::hasMemberOfType(root, "out", Json::stringValue), first);
        FUZZ_CHECK(answer.out == JsonText::textFromJsonObj(root, "out"), first);
    } else {
        FUZZ_CHECK(answer.out.isEmpty(), first);
    }
    if (!object)
        FUZZ_CHECK(answer.outcome == Outcome::Malformed, first);
    return 0;
}
