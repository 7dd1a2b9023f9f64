#pragma once

#include <QByteArray>

namespace Ombrel {

// Byte substitution of every WebSocket message and stored secret; done in place on the buffer the
// caller hands over.
QByteArray scrambleBytes(QByteArray &&bytes);
QByteArray unscrambleBytes(QByteArray &&bytes);

} // namespace Ombrel
