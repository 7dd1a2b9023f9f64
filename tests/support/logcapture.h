#pragma once
// Records the messages written through Qt's logger while it lives, in order, and passes them on
// to the handler that was installed before (so the test output still shows them). Captures nest:
// an inner one records what the outer ones record too, and the line reaches the handler that was
// there before the outermost.

#include <QStringList>
#include <QtGlobal>

class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    const QStringList &lines() const { return m_lines; }
    // The lines that start with `prefix`, in order.
    QStringList linesStartingWith(const QString &prefix) const;
    int count(const QString &prefix) const { return linesStartingWith(prefix).size(); }
    void clear() { m_lines.clear(); }

private:
    static void handler(QtMsgType type, const QMessageLogContext &context, const QString &message);

    QStringList m_lines;
    QtMessageHandler m_previous;
    LogCapture *m_outer;
};
