#pragma once

#include "client/frame.h"

#include <QString>
#include <QVector>

namespace Ombrel {

// The picture uploads of a client root that the server has not answered yet: those waiting for
// their connection and those sent and waiting for their reply, in the order they were made.
//
// An upload (or a removal) made while its connection is down or closing waits until the session on
// that connection is back. One that is sent keeps a copy until its reply: when its connection
// drops first, nobody knows whether it arrived, so it waits again, in its place, and goes out once
// more after the reconnection (the store keeps the picture it is sent last, so a picture that
// arrives twice replaces itself). A later upload of the same picture (kind, slug and
// establishment) takes the place of an earlier one that is to go out, so that only the last word
// is sent. Everything belongs to the session it was made in: when that session ends, it is dropped.
//
// What is kept is bounded in bytes: the copies of sent uploads, which most likely arrived, let go
// first, oldest first; past that, a further upload is not kept. A sent upload whose copy was let go
// is still matched with its reply, and when its connection drops it is lost.
class UploadQueue
{
public:
    enum Connection { Global, Service };

    // What a dropped connection left unanswered.
    struct Unanswered {
        int again = 0; // waiting to go out again
        int lost = 0;  // whose copy had been let go
    };

    // "<kind>/<slug>" of an UPLOAD_FILE request or reply: the picture it is about; null when its
    // payload names none (an error reply may carry neither key).
    static QString pictureOf(const Frame &frame);

    // Keeps `frame` waiting for `connection`, in place of a waiting upload of the same picture;
    // false, and nothing kept, when what waits would then pass `maxBytes`.
    bool keep(Connection connection, const Frame &frame, qint64 maxBytes);
    // The frames waiting for `connection`, oldest first.
    QVector<Frame> waiting(Connection connection) const;
    bool hasWaiting(Connection connection) const;
    // The bytes of the uploads waiting for their connection.
    qint64 waitingBytes() const;
    // The frames waiting for `connection`, oldest first, to be sent now: from here on they wait
    // for their reply.
    QVector<Frame> releaseWaiting(Connection connection);

    // Keeps a copy of `frame`, sent now on `connection`, until its reply.
    void keepSent(Connection connection, const Frame &frame, qint64 maxBytes);
    // The picture of the upload sent on `connection` that this reply answers, taken off the queue:
    // the oldest one of `picture`, or, for a reply that names no picture (null), the oldest one
    // sent on the connection, since the server answers in order. Null when none waited for it.
    QString takeSent(Connection connection, const QString &picture);
    // `connection` dropped: what it left unanswered waits again, before what was made later.
    Unanswered requeueUnanswered(Connection connection);

    // Uploads the server has not answered: those still to go out, and those sent.
    struct Unsettled {
        int waiting = 0;
        int sent = 0;
        Unsettled &operator+=(const Unsettled &other)
        {
            waiting += other.waiting;
            sent += other.sent;
            return *this;
        }
    };

    // The session on `connection` ended: nothing of it goes out any more, and what was sent is
    // no longer waited for. Gives what it dropped.
    Unsettled dropSession(Connection connection);

    // Uploads not answered yet, waiting or sent.
    int size() const { return m_uploads.size(); }
    Unsettled unsettled() const;

private:
    enum State { Waiting, Sent, SentWithoutCopy };
    struct Upload {
        Connection connection;
        State state;
        QString picture;
        QString establishment;
        Frame frame;
        qint64 bytes; // held: 0 once the copy is let go
    };

    static bool samePicture(const Upload &a, const Upload &b);
    Upload make(Connection connection, State state, const Frame &frame) const;
    // Lets go of the copies of sent uploads, oldest first, until `more` bytes fit in `maxBytes`.
    void makeRoom(qint64 more, qint64 maxBytes);

    QVector<Upload> m_uploads;
    qint64 m_heldBytes = 0;
};

} // namespace Ombrel
