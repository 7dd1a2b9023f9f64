#pragma once
// An SVG as the suite writes it (a signature pad's `DrawableArea::toSvg`, the component library's
// icons), checked as text before any SVG reader sees it. Qt's reader parses the whole document to
// answer its size, inflates a compressed one whatever it holds, reads and decodes the pictures an
// `<image>` embeds or names (a local file included), and its work grows with the elements it is
// given. So an SVG from outside is plain UTF-8 text of at most `maxBytes`, made of the elements the
// suite draws with, nested at most `maxDepth` deep, whose only references name an element of the
// same document (`href="#id"` to one defined before it, `url(#id)`), with no document type, entity,
// processing instruction or character data section; its size is read from its root element's
// `width` and `height` (numbers, in pixels) or else its `viewBox`.

#include <QByteArray>
#include <QSize>
#include <QString>

namespace Ombrel {

struct SvgDocument
{
    // Far above the suite's own (a signature of a full pad is a few tens of kilobytes, an icon a
    // few hundred bytes), and decoded within a second at that size whatever it draws.
    static constexpr int maxBytes = 512 * 1024;
    // Qt draws nested groups by recursion.
    static constexpr int maxDepth = 32;

    QSize size;    // the root element's, each side rounded up; empty when it tells none
    QString fault; // why the text is not an SVG as the suite writes it, for a log line

    // Whether the bytes start as an SVG's text does (an XML declaration or the root element).
    static bool looksLikeSvg(const QByteArray &bytes);
    static SvgDocument read(const QByteArray &bytes);
};

} // namespace Ombrel
