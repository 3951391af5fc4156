#pragma once

// How much the Oxford dictionary holds for a word, as an online answer reports it.
class OxfordDictionaryStatistics {
public:
    virtual ~OxfordDictionaryStatistics() = default;

    int meaning() const { return m_meaning; }
    void setMeaning(int v) { m_meaning = v; }
    int scenario() const { return m_scenario; }
    void setScenario(int v) { m_scenario = v; }
    int sentence() const { return m_sentence; }
    void setSentence(int v) { m_sentence = v; }
    int usage() const { return m_usage; }
    void setUsage(int v) { m_usage = v; }

private:
    int m_meaning = 0;
    int m_scenario = 0;
    int m_sentence = 0;
    int m_usage = 0;
};
