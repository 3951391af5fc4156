// The base page on whatever an answer holds: the answer is read as the lookup controller
// reads it and the page is rendered from its models. A marker tag planted in any text of
// the answer must never become an element of the page.
#include "dictionary/DictionaryModel.h"
#include "fuzz/FuzzSupport.h"
#include "result/MainPageWebView.h"
#include "result/QueryResultBaseInfo.h"

#include <QWebFrame>
#include <QWebPage>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSupport::start();
    static QueryResultBaseInfo* page = new QueryResultBaseInfo;
    DictionaryModel* model = DictionaryModel::getSharedModel();
    if (!model->readAnswerText(QByteArray(reinterpret_cast<const char*>(data), static_cast<int>(size))))
        return 0;
    page->setWordAndMeaning(QStringLiteral("word"), model->currentResult());
    // The document as the engine parsed it: escaped text stays text there.
    const QString html = page->webView()->page()->mainFrame()->toHtml();
    FUZZ_CHECK(!html.contains(QLatin1String("<lexorin-marker"), Qt::CaseInsensitive), html);
    return 0;
}
