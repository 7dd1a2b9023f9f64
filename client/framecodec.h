#pragma once
// The binary form of a frame on the wire: one WebSocket message holding a scrambled, compressed
// body of parts (type byte, 32-bit big-endian length, data); the first part is the JSON header,
// the frame's attachments follow in order.
//
// Needs Qt Core only, so that the decoder can be fuzzed on its own.

#include "client/frame.h"

#include <QByteArray>

namespace Ombrel {
namespace FrameCodec {

// The largest uncompressed body, both ways: far above any real frame (the largest carry one
// prepared picture or one document), far below what would exhaust the client's memory. A peer
// that claims more is refused before anything is allocated.
constexpr qint64 defaultMaxBodyBytes = qint64(256) << 20;
// The most parts a body may have. The protocol sends the header and at most a few attachments
// (one per attachment type at the very most); a body of thousands of empty parts is no frame.
constexpr int maxParts = 64;

// The largest WebSocket message that can carry a body of `maxBodyBytes` (compressed, scrambled).
qint64 maxMessageBytes(qint64 maxBodyBytes);

// The compact JSON header: keys in ascending order, "error_code" only for an error, "payload"
// and "metadata" unless undefined.
QByteArray headerBytes(const Frame &frame);
// The uncompressed body: the header part, then one part per attachment. Empty, after one error
// line, when it would pass `maxBodyBytes`.
QByteArray encodeBody(const Frame &frame, qint64 maxBodyBytes = defaultMaxBodyBytes);
// Whether `encodeBody` would take the frame; one error line, as it gives, when not.
bool fitsInBody(const Frame &frame, qint64 maxBodyBytes = defaultMaxBodyBytes);
// The whole message: the body compressed, then scrambled; empty when the body was refused.
QByteArray encodeMessage(const Frame &frame, qint64 maxBodyBytes = defaultMaxBodyBytes);

// Qt's compressed form taken apart; an empty array when it does not uncompress, also when its
// size prefix claims more than `maxBodyBytes` or than zlib could ever produce from the data
// (which would otherwise make the allocation follow the sender's word).
QByteArray uncompressBody(const QByteArray &compressed, qint64 maxBodyBytes = defaultMaxBodyBytes);

// Reads a body. False (with one error line, or silently for a header naming no known type or
// command) when there is no frame to deliver; a body of more than maxParts parts is refused.
bool decodeBody(const QByteArray &body, Frame *frame);
// Unscrambles, uncompresses and reads a message; a body that would pass `maxBodyBytes` is refused
// with one error line before it is uncompressed.
bool decodeMessage(QByteArray message, Frame *frame, qint64 maxBodyBytes = defaultMaxBodyBytes);

} // namespace FrameCodec
} // namespace Ombrel
