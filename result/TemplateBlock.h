#pragma once

#include <QString>

// One named, repeatable piece of a template: its text with every nested block already
// cut out and replaced by that block's insertion mark.
class TemplateBlock {
public:
    TemplateBlock(const QString& name, const QString& text) : m_name(name), m_text(text) {}
    virtual ~TemplateBlock() = default;

    QString name() const { return m_name; }
    QString text() const { return m_text; }
    void setText(const QString& text) { m_text = text; }

private:
    QString m_name;
    QString m_text;
};
