#pragma once

#include <QString>
#include <QStringList>

// The word reader of the download tests' step languages (the orders' steps, the gate's changes):
// each form takes the words it names, and what it does not take, or takes in place of the word
// it expects, is the step's problem. The first problem is the one told.
class StepWords
{
public:
    explicit StepWords(const QString &text);

    int count() const { return m_words.size(); }
    QString peek() const { return m_words.value(m_next); }
    QString take() { return m_next < m_words.size() ? m_words.at(m_next++) : QString(); }
    // Takes the word when it comes next.
    bool skip(const QString &word);
    bool expect(const QString &word);
    // The words before `word`, which is taken too.
    QStringList until(const QString &word);
    QStringList rest();
    bool isNumber() const;
    int number();
    // A number of at least 1: a count or a limit that would otherwise do nothing.
    int positive();
    // A word taken that names nothing there.
    void refuse(const QString &problem);
    // Every word read as its form expects.
    bool whole();
    QString problem() const { return m_problem; }

private:
    const QStringList m_words;
    int m_next = 0;
    QString m_problem;
};
