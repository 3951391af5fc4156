/*
 * Carries a run of Oxford text together with its styling. The text comes from the content member,
 * and each member of the style object is passed by name to applyStyle, which sets the matching
 * flag or code through the setters below. A run without a style object keeps the styling it had,
 * which for a new cell means all flags off and all codes -1.
 */
#pragma once

#include <QString>
#include <json/json.h>

// One styled run of Oxford text: the text and the style flags and codes the view renders.
// A code of -1 means the entry gave none.
class DictionarySubModelOxfordCell {
public:
    virtual ~DictionarySubModelOxfordCell() = default;
    // Does not reset the styles first, so a cell parsed twice keeps those the second object leaves
    // out.
    virtual bool parse(const Json::Value& value);

    QString content() const { return m_content; }
    void setContent(QString v) { m_content = std::move(v); }
    bool linebreak() const { return m_linebreak; }
    void setLinebreak(bool v) { m_linebreak = v; }
    bool derivative() const { return m_derivative; }
    void setDerivative(bool v) { m_derivative = v; }
    bool wordFamily() const { return m_wordFamily; }
    void setWordFamily(bool v) { m_wordFamily = v; }
    bool help() const { return m_help; }
    void setHelp(bool v) { m_help = v; }
    bool etymology() const { return m_etymology; }
    void setEtymology(bool v) { m_etymology = v; }
    int synonymAntonym() const { return m_synonymAntonym; }
    void setSynonymAntonym(int v) { m_synonymAntonym = v; }
    bool phonetic() const { return m_phonetic; }
    void setPhonetic(bool v) { m_phonetic = v; }
    bool gray() const { return m_gray; }
    void setGray(bool v) { m_gray = v; }
    bool notice() const { return m_notice; }
    void setNotice(bool v) { m_notice = v; }
    int language() const { return m_language; }
    void setLanguage(int v) { m_language = v; }
    int exampleSentence() const { return m_exampleSentence; }
    void setExampleSentence(int v) { m_exampleSentence = v; }
    bool black() const { return m_black; }
    void setBlack(bool v) { m_black = v; }

private:
    // Matches the name without regard to case, first among the flags and then among the codes; a
    // name in neither group changes nothing. A flag given 1 goes on and given 2 goes off, while a
    // code given 2.9 becomes 2.
    void applyStyle(const QByteArray& name, const Json::Value& value);

    QString m_content;
    bool m_linebreak = false;
    bool m_derivative = false;
    bool m_wordFamily = false;
    bool m_help = false;
    bool m_etymology = false;
    // Starts at -1 rather than 0, so that a 0 read from the entry can be told from no code at all.
    int m_synonymAntonym = -1;
    bool m_phonetic = false;
    bool m_gray = false;
    bool m_notice = false;
    int m_language = -1;
    int m_exampleSentence = -1;
    bool m_black = false;
};
