#pragma once

#include "result/TemplateBlock.h"

#include <QMap>
#include <QSharedPointer>
#include <QString>

// Fills the page templates. A template marks repeatable blocks with
// "<!--block NAME begin-->" ... "<!--block NAME end-->"; the engine cuts them out once,
// leaving "<!--block:NAME-->" where each stood, and the caller appends copies in front of
// those marks and fills "<!--part:KEY-->" slots. Everything else is copied unchanged: the
// engine knows no HTML and escapes nothing, so callers put in values already escaped.
class TemplateEngine {
public:
    TemplateEngine() = default;
    virtual ~TemplateEngine() = default;

    // Loads and compiles a template file; a file that cannot be read is an empty template.
    bool initWithTemplateFile(const QString& path);
    // One more copy of the block in front of each of its insertion marks, or, for "root"
    // in any letter case, the result back to the bare root text. False for an unknown name.
    bool appendBlock(const QString& name);
    // Fills every unfilled slot of that key, ignoring letter case.
    void replace(const QString& key, const QString& value);
    // One more copy of the block whose slot of the block's own name holds value.
    void appendFilled(const QString& name, const QString& value);
    // Removes the block's insertion marks, so no further copies can be added.
    void cleanBlockInserationMark(const QString& name);
    QString result() const { return m_result; }

    // A copy made by the caller, for blocks filled apart from the page: the block's own text
    // (its inner blocks as insertion marks; empty for an unknown name), and that copy put in
    // front of each of the block's insertion marks. False for an unknown name.
    QString blockText(const QString& name) const;
    bool appendText(const QString& name, const QString& text);
    // In a copy: the block's insertion mark, and every slot of the key, ignoring letter case.
    static QString blockMark(const QString& name);
    static void fillSlot(QString& text, const QString& key, const QString& value);

private:
    bool readAndCompile(const QString& path);
    bool compileTemplate();
    bool extractBlock(const TemplateBlock* block, QString& name, QString& text, QString& remaining);

    QString m_templateText;
    QString m_result;
    QMap<QString, QSharedPointer<const TemplateBlock>> m_blocks;
};
