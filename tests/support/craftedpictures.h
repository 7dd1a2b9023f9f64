#pragma once
// Pictures whose header makes decoding them cost far more than their bytes suggest, or that are
// cut or broken, each made in a few lines from an encoder's output: a frame header or a logical
// screen declaring another size, scans added, a first scan narrowed. The markers are found by a
// segment walk of this file's own (an encoder's output is clean up to its first scan).

#include <QByteArray>
#include <QSize>
#include <QVector>

class QImage;

namespace CraftedPictures {

// Qt's JPEG encoding of `image` (quality 75; progressive: libjpeg's 10 scans for a colour one).
QByteArray jpeg(const QImage &image, bool progressive = false);
// A colour JPEG of a 16 × 16 tile whose frame header declares `size`: the decoder fills what the
// data does not give.
QByteArray jpegDeclaring(const QSize &size, bool progressive = false);
// `count` empty scans (one component, every AC coefficient, no data) added before the end.
QByteArray withEmptyScans(QByteArray jpeg, int count);
// The first scan narrowed to the first component: the others would come in later scans.
QByteArray withFirstScanOfOneComponent(QByteArray jpeg);
// A PNG whose header declares `size` in front of the data of a 1 × 1 picture.
QByteArray pngDeclaring(const QSize &size);
// A 43-byte GIF of one 1 × 1 frame (or `frame`) on a logical screen of `screen`.
QByteArray gifWithScreen(const QSize &screen, const QSize &frame = QSize(1, 1));

struct Row
{
    const char *name;
    QByteArray bytes;
    QSize prepared;  // by the upload helper, into its 3000 × 3000 box; empty: refused
    bool shownWhole; // decoded whole within the picture rule: views show it, uploads send it as it is
};
// The cases of the picture rule: the costly pictures refused, the real ones (phone photos, an
// encoder's progressive output, a GIF) passing, cut and broken headers refused.
QVector<Row> rows();

} // namespace CraftedPictures
