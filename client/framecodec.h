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

// The compact JSON header: keys in ascending order, "error_code" only for an error, "payload"
// and "metadata" unless undefined.
QByteArray headerBytes(const Frame &frame);
// The uncompressed body: the header part, then one part per attachment.
QByteArray encodeBody(const Frame &frame);
// The whole message: the body compressed, then scrambled.
QByteArray encodeMessage(const Frame &frame);

// Qt's compressed form taken apart; an empty array when it does not uncompress, also when its
// size prefix claims more than zlib could ever produce from the data (which would otherwise make
// the allocation follow the sender's word).
QByteArray uncompressBody(const QByteArray &compressed);

// Reads a body. False (with one error line, or silently for a header naming no known type or
// command) when there is no frame to deliver.
bool decodeBody(const QByteArray &body, Frame *frame);
// Unscrambles, uncompresses and reads a message.
bool decodeMessage(QByteArray message, Frame *frame);

} // namespace FrameCodec
} // namespace Ombrel
