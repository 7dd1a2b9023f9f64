#pragma once
// A zlib stream walked as zlib's inflate reads it, its output counted and never written. A reader
// pays for what a stream asks of it besides its bytes: every dynamic block makes zlib build its
// code tables (a few microseconds, however little the block holds), and a long match costs a copy
// of up to 258 bytes for two bytes of stream. Counting a match by its length instead of copying it
// keeps the walk's own cost bounded by the stream's bytes, while it learns what the reader will
// pay: the bytes it will inflate and the blocks it will build tables for.
//
// The walk stops where zlib's inflate would stop with an error (an invalid block type, code set,
// code or distance), so that it never goes on where the reader stops, and it never stops where the
// reader goes on: what it cannot tell (the Adler-32 check, which needs the output) it lets through.
// Its reader is zlib as Qt's PNG reader has libpng drive it: with the largest window (32 KiB),
// whatever window the stream's header names, so a distance reaches as far back as what was
// inflated; a header naming more than 32 KiB is refused.

#include <QtGlobal>

#include <functional>

namespace Ombrel {

class DeflateWalk
{
public:
    // The next piece of the stream: set `begin` and `end` and answer true, or answer false at the
    // end of the stream's bytes. A stream may come in many pieces (a PNG's pixel chunks).
    using Pieces = std::function<bool(const uchar *&begin, const uchar *&end)>;

    struct Limits
    {
        qint64 maxOutput = -1; // past it the walk stops (OverOutput); -1: none
        // The dynamic blocks a stream may have begun once it has given `output` bytes, of which
        // `dynamicOutput` within dynamic blocks: the walk stops (OverBlocks) at the first one past
        // it, before its tables. None: any number.
        std::function<qint64(qint64 output, qint64 dynamicOutput)> dynamicBlocksWithin;
    };

    // Far more than real encoders write: zlib ends a block every 16 K to 64 K symbols, libdeflate
    // after 5,000 bytes at least, an optimiser splits where a block's tables pay for themselves,
    // so a dynamic block stands for kilobytes of output, and a short stream has a few. An encoder
    // that flushes (a PNG encoder, once a row) adds its own.
    static constexpr qint64 freeDynamicBlocks = 16;
    static constexpr qint64 outputPerDynamicBlock = 1024;
    static qint64 encoderBlocksWithin(qint64 output, qint64 = 0) { return freeDynamicBlocks + output / outputPerDynamicBlock; }

    enum class End {
        Ended,      // the last block and the check value read
        Unfinished, // the bytes ended first: the reader fails there, once
        Broken,     // what zlib refuses: the reader fails there, once
        OverOutput,
        OverBlocks,
    };

    struct Result
    {
        End end = End::Unfinished;
        qint64 output = 0;        // inflated up to where the walk stopped
        qint64 dynamicOutput = 0; // of it, within dynamic blocks
        qint64 storedBlocks = 0;
        qint64 fixedBlocks = 0;
        qint64 dynamicBlocks = 0; // begun: each costs the reader its code tables
        qint64 unread = 0;        // bytes after the stream's end
    };

    // Walks a zlib stream (its 2-byte header, its blocks, its Adler-32 check).
    static Result walk(const Pieces &pieces, const Limits &limits);
    static Result walk(const uchar *data, qint64 size, const Limits &limits);
};

} // namespace Ombrel
