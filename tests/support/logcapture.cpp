#include "logcapture.h"

namespace {
// The innermost capture; each one knows the capture it is nested in.
LogCapture *currentCapture = nullptr;
} // namespace

LogCapture::LogCapture()
    : m_outer(currentCapture)
{
    currentCapture = this;
    // Nested, the handler found is the capture's own: the outer capture stands for it.
    m_previous = qInstallMessageHandler(&LogCapture::handler);
}

LogCapture::~LogCapture()
{
    qInstallMessageHandler(m_previous);
    currentCapture = m_outer;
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
    // Every capture alive records the line, innermost first; then it goes on to the handler that
    // was there before the outermost one.
    QtMessageHandler before = nullptr;
    for (LogCapture *capture = currentCapture; capture; capture = capture->m_outer) {
        capture->m_lines.append(message);
        before = capture->m_previous;
    }
    if (before && before != &LogCapture::handler)
        before(type, context, message);
}
