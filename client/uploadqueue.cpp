#include "client/uploadqueue.h"

#include "data/schema/tables/virtualtables.h"

#include <QJsonObject>

namespace Ombrel {

QString UploadQueue::pictureOf(const Frame &frame)
{
    const QJsonObject payload = frame.payload().toObject();
    const FakeTable *fake = FakeTable::instance();
    return payload.value(fake->upload_type.name()).toString() + QLatin1Char('/') + payload.value(fake->upload_slug.name()).toString();
}

bool UploadQueue::keep(Connection connection, const QString &picture, const Frame &frame, qint64 maxBytes)
{
    const qint64 bytes = frame.attachmentBytes();
    int replaced = -1;
    for (int i = 0; i < m_waiting.size(); ++i) {
        if (m_waiting.at(i).connection == connection && m_waiting.at(i).picture == picture)
            replaced = i;
    }
    const qint64 freed = replaced >= 0 ? m_waiting.at(replaced).bytes : 0;
    if (m_waitingBytes - freed + bytes > maxBytes)
        return false;
    if (replaced >= 0) {
        m_waitingBytes -= freed;
        m_waiting.remove(replaced);
    }
    m_waiting.append({connection, picture, frame, bytes});
    m_waitingBytes += bytes;
    return true;
}

QVector<Frame> UploadQueue::waiting(Connection connection) const
{
    QVector<Frame> frames;
    for (const Waiting &waiting : m_waiting) {
        if (waiting.connection == connection)
            frames.append(waiting.frame);
    }
    return frames;
}

QVector<Frame> UploadQueue::takeWaiting(Connection connection)
{
    QVector<Frame> frames;
    QVector<Waiting> staying;
    for (const Waiting &waiting : qAsConst(m_waiting)) {
        if (waiting.connection == connection) {
            frames.append(waiting.frame);
            m_waitingBytes -= waiting.bytes;
        } else {
            staying.append(waiting);
        }
    }
    m_waiting.swap(staying);
    return frames;
}

void UploadQueue::markSent(Connection connection, const QString &picture)
{
    ++m_sent[connection][picture];
}

bool UploadQueue::takeSent(Connection connection, const QString &picture)
{
    auto it = m_sent[connection].find(picture);
    if (it == m_sent[connection].end())
        return false;
    if (--it.value() == 0)
        m_sent[connection].erase(it);
    return true;
}

void UploadQueue::forgetSent(Connection connection)
{
    m_sent[connection].clear();
}

} // namespace Ombrel
