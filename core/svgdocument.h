#pragma once
// An SVG as the suite writes it (a signature pad's `DrawableArea::toSvg`, the component library's
// icons), checked as text before any SVG reader sees it. Qt's reader parses the whole document to
// answer its size, inflates a compressed one whatever it holds, reads and decodes the pictures an
// `<image>` embeds or names (a local file included), and its work grows with the elements it is
// given. So an SVG from outside is plain UTF-8 text of at most `maxBytes`, made of the elements the
// suite draws with, nested at most `maxDepth` deep, whose only references name an element of the
// same document (`href="#id"` to one defined before it, `url(#id)`), with no document type, entity,
// processing instruction or character data section; its size is read from its root element's
// `width` and `height` (numbers, in pixels) or else its `viewBox`. What it asks of the reader and
// the renderer is bounded too, not only its bytes: the attributes of an element (the XML reader
// compares each with every earlier one), the stops of a gradient (each placed by a walk of the
// earlier ones), and the work of drawing its shapes (SvgDrawing) at the largest size it is drawn.

#include <QByteArray>
#include <QSize>
#include <QString>

namespace Ombrel {

struct SvgDocument
{
    // Far above the suite's own (a signature of a full pad is a few tens of kilobytes, an icon a
    // few hundred bytes).
    static constexpr int maxBytes = 512 * 1024;
    // Qt draws nested groups by recursion.
    static constexpr int maxDepth = 32;
    // Far above the suite's own: the signature pad writes 4 an element, the library's icons 8.
    static constexpr int maxAttributes = 64;
    // Far above a gradient's few stops.
    static constexpr int maxStops = 128;
    // Views draw a picture at its own size (the enlarged preview, the upload helper,
    // `imageToDataUrl`) or into their box, fitted or cropped (the image slots: 100 and 500 pixels
    // at the theme's zoom): an SVG is counted at its own size or covering a box of this side,
    // whichever is larger.
    static constexpr int largestView = 2000;
    // The work of drawing its shapes at that size (SvgDrawing's rows): about half a second at
    // worst on these machines; a cursive signature of 3,000 points on the pad needs 60% of it.
    static constexpr double maxWork = 250000;

    QSize size;    // the root element's, each side rounded up; empty when it tells none
    QSize drawn;   // the largest it is drawn at, as above; empty with `size`
    double work = 0; // of drawing it at that size
    QString fault; // why the text is not an SVG as the suite writes it, for a log line

    // Whether the bytes start as an SVG's text does (an XML declaration or the root element).
    static bool looksLikeSvg(const QByteArray &bytes);
    static SvgDocument read(const QByteArray &bytes);
};

} // namespace Ombrel
