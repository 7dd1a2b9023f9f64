#pragma once
// An SVG from outside, accepted only in the form the suite writes one (the signature pad's
// `DrawableArea::toSvg`) and checked as text before any SVG reader sees it, so that what the check
// reads is what Qt's reader reads. Qt's reader parses the whole document to answer its size,
// inflates a compressed one whatever it holds, reads the pictures an `<image>` embeds or names (a
// local file included), reads a length or a viewBox number up to its first letter, takes a side
// under one pixel from the viewBox, and warns once for each value it cannot use; its work grows
// with the elements and path data it is given. So the text is printable ASCII of at most
// `maxBytes`: an optional XML declaration (version 1.0, UTF-8), comments and blanks around the
// markup, and a root `svg` of a `width` and a `height` that are plain numbers (`readPlainNumber`) of
// at least one pixel, possibly the SVG namespace (`xmlns`, `xmlns:svg`), holding only `path`
// elements of `stroke` (a colour), `stroke-width` (a plain number), `fill` ("none" or a colour) and
// `d` (the pad's moves and lines, `SvgDrawing::addPath`). The library's own pictures are resources,
// never read by this rule. The work of drawing its paths at the largest size it is drawn is
// bounded too (SvgDrawing).

#include <QByteArray>
#include <QSize>
#include <QString>

namespace Ombrel {

struct SvgDocument
{
    // Far above the suite's own (a signature of a full pad is a few tens of kilobytes).
    static constexpr int maxBytes = 512 * 1024;
    // Far above the strokes of a signature (the pad writes a path a stroke; a hatching of about 120
    // strokes is the most it passes): Qt's reader pays for each element it parses, whatever it
    // holds, about what the rule's walk pays for a kilobyte.
    static constexpr int maxPaths = 4096;
    // Far above the pad's 1000: covering the largest view, a longer side is past any pixel
    // ceiling, and Qt's reader keeps each side in an integer.
    static constexpr int maxSide = 1000000;
    // Views draw a picture at its own size (the enlarged preview, the upload helper,
    // `imageToDataUrl`) or into their box, fitted or cropped (the image slots: 100 and 500 pixels
    // at the theme's zoom): an SVG is counted at its own size or covering a box of this side,
    // whichever is larger.
    static constexpr int largestView = 2000;
    // The work of drawing its paths at that size (SvgDrawing's rows): about half a second at
    // worst on these machines; a cursive signature of 3,000 points on the pad needs 60% of it.
    static constexpr double maxWork = 250000;

    QSize size;      // as Qt's reader announces it: each side of the root element truncated
    QSize drawn;     // the largest it is drawn at, as above; empty with `size`
    double work = 0; // of drawing it at that size
    QString fault;   // why the text is not an SVG as the pad writes it, for a log line

    // Whether the bytes start as an SVG's text does (an XML declaration or the root element).
    static bool looksLikeSvg(const QByteArray &bytes);
    static SvgDocument read(const QByteArray &bytes);
};

} // namespace Ombrel
