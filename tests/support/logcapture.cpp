#include "logcapture.h"

namespace {
LogCapture *currentCapture = nullptr;
QtMessageHandler chainedHandler = nullptr;
QStringList *capturedLines = nullptr;
} // namespace

LogCapture::LogCapture()
    : m_outer(currentCapture)
{
    currentCapture = this;
    capturedLines = &m_lines;
    m_previous = qInstallMessageHandler(&LogCapture::handler);
    chainedHandler = m_previous;
}

LogCapture::~LogCapture()
{
    qInstallMessageHandler(m_previous);
    currentCapture = m_outer;
    capturedLines = m_outer ? &m_outer->m_lines : nullptr;
    chainedHandler = m_outer ? m_outer->m_previous : nullptr;
}

QStringList LogCapture::linesStartingWith(const QString &prefix) const
{
    QStringList result;
    for (const QString &line : m_lines) {
        if (line.startsWith(prefix))
            result.append(line);
    }
    return result;
}

void LogCapture::handler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (capturedLines)
        capturedLines->append(message);
    if (chainedHandler)
        chainedHandler(type, context, message);
}
