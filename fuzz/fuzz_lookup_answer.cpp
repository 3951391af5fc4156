// The lookup controller's handling of an arrived answer, from the body on: the same body
// read twice gives the same outcome and the same result.
#include "dictionary/DictionaryModel.h"
#include "fuzz/FuzzSupport.h"
#include "tests/support/KindDump.h"

namespace {
QString resultDump(bool ok) {
    QString dump = QString::number(ok);
    for (const auto& model : DictionaryModel::getSharedModel()->currentResult())
        dump += QLatin1Char('\n') + KindDump::dump(*model);
    return dump;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSupport::start();
    DictionaryModel* model = DictionaryModel::getSharedModel();
    const QByteArray body(reinterpret_cast<const char*>(data), static_cast<int>(size));
    const QString first = resultDump(model->readAnswerText(body));
    FUZZ_CHECK(resultDump(model->readAnswerText(body)) == first, first);
    return 0;
}
