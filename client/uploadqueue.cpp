/*
 * Tracks picture uploads per connection as a list in creation order, each Waiting, Sent with its
 * frame copy, or SentWithoutCopy. keep and releaseWaiting move uploads from waiting to sent.
 * keepSent records an upload already sent, takeSent removes it when the reply comes, and
 * requeueUnanswered or dropSession handle a dropped connection or ended session. m_heldBytes sums
 * the bytes of the frames still held, whatever their state, and every method that adds or removes
 * a frame updates it. makeRoom keeps that sum under the limit by letting go of sent copies only.
 */
#include "client/uploadqueue.h"

#include "data/schema/databasedef.h"
#include "data/schema/tables/virtualtables.h"

#include <QJsonObject>

namespace Ombrel {

QString UploadQueue::pictureOf(const Frame &frame)
{
    const QJsonObject payload = frame.payload().toObject();
    const FakeTable *fake = FakeTable::instance();
    const QString typeKey = fake->upload_type.name();
    const QString slugKey = fake->upload_slug.name();
    if (!payload.contains(typeKey) && !payload.contains(slugKey))
        return QString();
    return payload.value(typeKey).toString() + QLatin1Char('/') + payload.value(slugKey).toString();
}

bool UploadQueue::samePicture(const Upload &a, const Upload &b)
{
    return a.connection == b.connection && a.picture == b.picture && a.establishment == b.establishment;
}

UploadQueue::Upload UploadQueue::make(Connection connection, State state, const Frame &frame) const
{
    const QString hotelKey = DatabaseDef::instance()->hotels.hotel_guid.name();
    return {connection, state, pictureOf(frame), frame.payload().toObject().value(hotelKey).toString(), frame,
            frame.attachmentBytes()};
}

// Replaces the last waiting upload of the same picture, whose bytes count as freed before the
// limit check. Example: limit 100, 70 waiting of which 30 are replaced, new 50: 70 − 30 + 50 = 90,
// so it is kept. The new upload goes to the end of the list.
bool UploadQueue::keep(Connection connection, const Frame &frame, qint64 maxBytes)
{
    const Upload upload = make(connection, Waiting, frame);
    int replaced = -1;
    for (int i = 0; i < m_uploads.size(); ++i) {
        if (m_uploads.at(i).state == Waiting && samePicture(m_uploads.at(i), upload))
            replaced = i;
    }
    const qint64 freed = replaced >= 0 ? m_uploads.at(replaced).bytes : 0;
    if (waitingBytes() - freed + upload.bytes > maxBytes)
        return false;
    if (replaced >= 0) {
        m_heldBytes -= freed;
        m_uploads.remove(replaced);
    }
    // Waiting bytes already passed the check above, so only sent copies may need to be let go for
    // the held total to fit.
    makeRoom(upload.bytes, maxBytes);
    m_uploads.append(upload);
    m_heldBytes += upload.bytes;
    return true;
}

QVector<Frame> UploadQueue::waiting(Connection connection) const
{
    QVector<Frame> frames;
    for (const Upload &upload : m_uploads) {
        if (upload.connection == connection && upload.state == Waiting)
            frames.append(upload.frame);
    }
    return frames;
}

bool UploadQueue::hasWaiting(Connection connection) const
{
    for (const Upload &upload : m_uploads) {
        if (upload.connection == connection && upload.state == Waiting)
            return true;
    }
    return false;
}

qint64 UploadQueue::waitingBytes() const
{
    qint64 bytes = 0;
    for (const Upload &upload : m_uploads) {
        if (upload.state == Waiting)
            bytes += upload.bytes;
    }
    return bytes;
}

QVector<Frame> UploadQueue::releaseWaiting(Connection connection)
{
    QVector<Frame> frames;
    for (Upload &upload : m_uploads) {
        if (upload.connection == connection && upload.state == Waiting) {
            upload.state = Sent;
            frames.append(upload.frame);
        }
    }
    return frames;
}

void UploadQueue::keepSent(Connection connection, const Frame &frame, qint64 maxBytes)
{
    Upload upload = make(connection, Sent, frame);
    // What waits to go out is worth more than any copy: only the copies make room.
    if (waitingBytes() + upload.bytes <= maxBytes) {
        makeRoom(upload.bytes, maxBytes);
        m_heldBytes += upload.bytes;
    } else {
        upload.state = SentWithoutCopy;
        upload.frame = Frame();
        upload.bytes = 0;
    }
    m_uploads.append(upload);
}

QString UploadQueue::takeSent(Connection connection, const QString &picture)
{
    for (int i = 0; i < m_uploads.size(); ++i) {
        const Upload &upload = m_uploads.at(i);
        // Both sent states match, and the first match in list order is the oldest.
        if (upload.connection == connection && upload.state != Waiting && (picture.isNull() || upload.picture == picture)) {
            const QString answered = upload.picture;
            m_heldBytes -= upload.bytes;
            m_uploads.remove(i);
            return answered;
        }
    }
    return QString();
}

UploadQueue::Unanswered UploadQueue::requeueUnanswered(Connection connection)
{
    Unanswered unanswered;
    QVector<Upload> kept;
    kept.reserve(m_uploads.size());
    for (int i = 0; i < m_uploads.size(); ++i) {
        Upload upload = m_uploads.at(i);
        if (upload.connection != connection || upload.state == Waiting) {
            kept.append(upload);
            continue;
        }
        bool superseded = false;
        // Any later upload of the same picture and connection, in any state, supersedes this one,
        // so it is dropped and not counted as lost.
        for (int later = i + 1; later < m_uploads.size() && !superseded; ++later)
            superseded = samePicture(m_uploads.at(later), upload);
        if (superseded || upload.state == SentWithoutCopy) {
            unanswered.lost += superseded ? 0 : 1;
            m_heldBytes -= upload.bytes;
            continue;
        }
        // It stays at its own position, so it goes out before waiting uploads made later, and its
        // bytes stay in m_heldBytes.
        upload.state = Waiting;
        kept.append(upload);
        ++unanswered.again;
    }
    m_uploads.swap(kept);
    return unanswered;
}

UploadQueue::Unsettled UploadQueue::dropSession(Connection connection)
{
    Unsettled dropped;
    QVector<Upload> kept;
    for (const Upload &upload : qAsConst(m_uploads)) {
        if (upload.connection == connection) {
            // A sent upload whose copy was let go counts as sent too.
            ++(upload.state == Waiting ? dropped.waiting : dropped.sent);
            m_heldBytes -= upload.bytes;
        } else {
            kept.append(upload);
        }
    }
    m_uploads.swap(kept);
    return dropped;
}

UploadQueue::Unsettled UploadQueue::unsettled() const
{
    Unsettled unsettled;
    for (const Upload &upload : m_uploads)
        ++(upload.state == Waiting ? unsettled.waiting : unsettled.sent);
    return unsettled;
}

void UploadQueue::makeRoom(qint64 more, qint64 maxBytes)
{
    // The list is scanned oldest first. Waiting uploads are never let go, so the loop can end with
    // the held total still above maxBytes.
    for (Upload &upload : m_uploads) {
        if (m_heldBytes + more <= maxBytes)
            break;
        if (upload.state == Sent) {
            m_heldBytes -= upload.bytes;
            upload.state = SentWithoutCopy;
            upload.frame = Frame();
            upload.bytes = 0;
        }
    }
}

} // namespace Ombrel
