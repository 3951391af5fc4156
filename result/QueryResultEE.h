#pragma once

#include "result/JavascriptBridgeBaseInfo.h"

#include <QPointer>
#include <QScopedPointer>
#include <QSharedPointer>
#include <QString>
#include <QWidget>

class DictionaryModelEE;
class MainPageWebView;
namespace Ui {
class QueryResultEEClass;
}

// The English-English tab of a full result: definitions by part of speech, each with its
// example sentences, which a click on the definition folds away. It renders when shown.
class QueryResultEE : public QWidget {
    Q_OBJECT
public:
    explicit QueryResultEE(QWidget* parent = nullptr);
    ~QueryResultEE() override;

    void setWordAndMeaning(const QString& word, QSharedPointer<DictionaryModelEE> model);
    void fontSizeChangedRefresh();
    void buildJsBridge();

    int renderings() const { return m_renderings; }
    MainPageWebView* webView() const;
    JavascriptBridgeBaseInfo* bridge() const { return m_bridge; }

signals:
    // The page's home button: the dictionary page goes back to its home side.
    void backToHome();

private slots:
    void backToHomeClicked();

private:
    void makeBridge();

    QScopedPointer<Ui::QueryResultEEClass> ui;
    QString m_word;
    QPointer<JavascriptBridgeBaseInfo> m_bridge;
    QSharedPointer<DictionaryModelEE> m_model;
    int m_renderings = 0;
};
