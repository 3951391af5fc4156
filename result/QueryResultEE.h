#pragma once

#include "result/JavascriptBridgeBaseInfo.h"
#include "result/QueryResultTab.h"

#include <QScopedPointer>
#include <QSharedPointer>
#include <QString>

class DictionaryModelEE;
namespace Ui {
class QueryResultEEClass;
}

// The English-English tab of a full result: definitions by part of speech, each with its
// example sentences, which a click on the definition folds away. It renders when shown.
class QueryResultEE : public QueryResultTab {
    Q_OBJECT
public:
    explicit QueryResultEE(QWidget* parent = nullptr);
    ~QueryResultEE() override;

    Kind kind() const override { return Kind::EnglishEnglish; }
    void setWordAndMeaning(const QString& word, QSharedPointer<DictionaryModelEE> model);
    void showResult(const QString& word, const QSharedPointer<Dictionary>& model) override;

    int renderings() const { return m_renderings; }
    JavascriptBridgeBaseInfo* bridge() const;

private:
    QObject* makeBridge() override;

    QScopedPointer<Ui::QueryResultEEClass> ui;
    QString m_word;
    QSharedPointer<DictionaryModelEE> m_model;
    int m_renderings = 0;
};
