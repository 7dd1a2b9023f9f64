#pragma once

#include "client/frame.h"

#include <QHash>
#include <QString>
#include <QVector>

namespace Ombrel {

// The picture uploads of a client root that wait for their connection, and those that wait for
// their reply. An upload (or a removal) made while its connection is down or closing is kept, in
// order, until the session on that connection is back; a later upload of the same picture takes
// the place of a waiting one, so that only the last word goes out. What waits is bounded in
// bytes. Each connection also remembers the pictures whose upload it sent and whose reply has not
// come: only such a reply may add entries to the image cache.
class UploadQueue
{
public:
    enum Connection { Global, Service };

    // "<kind>/<slug>" of an UPLOAD_FILE request or reply: the picture it is about.
    static QString pictureOf(const Frame &frame);

    // Keeps `frame` for `connection`, in place of a waiting frame of the same `picture`; false,
    // and nothing kept, when the waiting frames would then hold more than `maxBytes`.
    bool keep(Connection connection, const QString &picture, const Frame &frame, qint64 maxBytes);
    // The frames waiting for `connection`, oldest first.
    QVector<Frame> waiting(Connection connection) const;
    // The same; they wait no more.
    QVector<Frame> takeWaiting(Connection connection);
    qint64 waitingBytes() const { return m_waitingBytes; }

    void markSent(Connection connection, const QString &picture);
    // Whether an upload of `picture` sent on `connection` was waiting for this reply.
    bool takeSent(Connection connection, const QString &picture);
    // A connection that dropped answers nothing that was sent on it.
    void forgetSent(Connection connection);

private:
    struct Waiting {
        Connection connection;
        QString picture;
        Frame frame;
        qint64 bytes;
    };

    QVector<Waiting> m_waiting;
    qint64 m_waitingBytes = 0;
    QHash<QString, int> m_sent[2];
};

} // namespace Ombrel
