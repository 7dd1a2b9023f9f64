#pragma once
// A GIF's logical screen and frames, walked as Qt's decoder walks them, with no pixel written.
// Qt decodes every LZW code of a frame up to its end code, whatever the frame's area (the pixels
// past it are dropped, but each code still costs its whole string: up to 4,096 pixels for 12 bits
// of data), and takes up decoding again 4,096 bytes after an end code. So the work a frame costs is
// what its codes output, and only a frame as an encoder writes it costs what its size says: every
// code defined when it comes, no more output than the frame's area, nothing after its end code, the
// frame within the screen.

#include <QByteArray>
#include <QSize>
#include <QString>
#include <QVector>

namespace Ombrel {

// A GIF's logical screen, the size Qt decodes every frame into; empty when the bytes are no GIF or
// the screen has a side of 0 (Qt then takes the side from a frame: no size the header vouches for).
QSize gifScreen(const QByteArray &bytes);

struct GifFrames
{
    QSize screen;    // as gifScreen()
    // Each frame whose descriptor is read, the last perhaps cut, at the size Qt's size scan reports
    // for it: the screen, but a side much longer than the frame's is taken from the frame (its
    // offset and length), and kept for the frames after. Qt's reader answers the first for its size
    // and counts them for its image count; it decodes the screen all the same.
    QVector<QSize> sizes;
    // The first frame, where its graphic control has it restored after it is shown (disposal 3):
    // Qt's decoder copies what the frame covers in 32-bit pixels before it draws it, and keeps the
    // copy as long as the reader. Empty otherwise.
    QSize restored;
    // The first thing of a frame that no encoder writes and that would make decoding it cost more
    // than its area, or that Qt's reader would read otherwise than the walk, for a log line; empty
    // when there is none.
    QString fault;

    int frames() const { return sizes.size(); }
    QSize announced() const { return sizes.value(0); }

    // The walk stops where Qt's decoder stops: at the trailer, at a byte that starts no block, at
    // the end of the bytes, or at the first fault. Nothing is read past the bytes.
    static GifFrames read(const QByteArray &bytes);
};

} // namespace Ombrel
