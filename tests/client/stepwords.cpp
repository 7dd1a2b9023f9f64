/*
 * Splits a step on spaces and reads it left to right with a cursor. Only the first refusal is
 * kept, so later failing reads never hide the first problem. A failing read returns an empty value
 * or 0 and leaves the cursor where it was. whole() then refuses any words left unread.
 */
#include "stepwords.h"

#include <QRegularExpression>

StepWords::StepWords(const QString &text)
    : m_words(text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
{
}

bool StepWords::skip(const QString &word)
{
    if (peek() != word)
        return false;
    ++m_next;
    return true;
}

bool StepWords::expect(const QString &word)
{
    if (skip(word))
        return true;
    // Past the last word, peek() yields an empty string, so the message shows "" for what was
    // found.
    refuse(QStringLiteral("\"%1\" where \"%2\" belongs").arg(peek(), word));
    return false;
}

QStringList StepWords::until(const QString &word)
{
    // The search starts at the cursor, so words already read never match.
    const int at = m_words.indexOf(word, m_next);
    if (at < 0) {
        refuse(QStringLiteral("no \"%1\"").arg(word));
        return {};
    }
    const QStringList before = m_words.mid(m_next, at - m_next);
    m_next = at + 1;
    return before;
}

QStringList StepWords::rest()
{
    const QStringList left = m_words.mid(m_next);
    m_next = m_words.size();
    return left;
}

bool StepWords::isNumber() const
{
    // Only unsigned digit runs count: "-1" is not a number, and a run too long for int reads as 0
    // through toInt.
    static const QRegularExpression digits(QStringLiteral("^\\d+$"));
    return digits.match(peek()).hasMatch();
}

int StepWords::number()
{
    if (!isNumber()) {
        refuse(QStringLiteral("\"%1\" where a number belongs").arg(peek()));
        return 0;
    }
    return take().toInt();
}

int StepWords::positive()
{
    const bool given = isNumber();
    const int value = number();
    // Without a number, number() has already refused and returned 0; only a real number below 1,
    // such as "0", gets this message.
    if (given && value < 1)
        refuse(QStringLiteral("\"%1\" where a number above 0 belongs").arg(value));
    return value;
}

void StepWords::refuse(const QString &problem)
{
    if (m_problem.isEmpty())
        m_problem = problem;
}

bool StepWords::whole()
{
    if (m_next < m_words.size())
        refuse(QStringLiteral("left over: %1").arg(m_words.mid(m_next).join(QLatin1Char(' '))));
    return m_problem.isEmpty();
}
