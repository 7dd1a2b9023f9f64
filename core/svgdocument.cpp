#include "core/svgdocument.h"

#include "core/svgdrawing.h"

#include <QColor>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Ombrel {

namespace {

// Names and values are read in place: a walk of a large document allocates nothing per markup.
using Text = std::string_view;

constexpr Text svgNamespace = "http://www.w3.org/2000/svg";

bool isXmlSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool isNameStart(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':';
}

bool isNameChar(char c)
{
    return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

QString latin1(Text text)
{
    return QString::fromLatin1(text.data(), int(std::min<size_t>(text.size(), 64)));
}

QString quoted(Text text)
{
    return QLatin1Char('"') + latin1(text) + QLatin1String(text.size() > 64 ? "...\"" : "\"");
}

// A colour Qt's SVG reader takes without a warning: "#" and three or six hex digits, or a name
// QColor knows, as SVG writes them (lower case).
bool isColour(Text text)
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> known;
        for (const QString &name : QColor::colorNames())
            known.push_back(name.toStdString());
        std::sort(known.begin(), known.end());
        return known;
    }();
    if (!text.empty() && text.front() == '#') {
        const Text digits = text.substr(1);
        return (digits.size() == 3 || digits.size() == 6)
            && std::all_of(digits.cbegin(), digits.cend(), [](char c) { return std::isxdigit(uchar(c)) != 0; });
    }
    return std::binary_search(names.cbegin(), names.cend(), text, [](const auto &a, const auto &b) { return Text(a) < Text(b); });
}

// Text Qt's XML reader reads as the check does: printable ASCII and blanks, no control
// character (an XML error) and no byte of another encoding.
int firstForeignByte(const QByteArray &bytes)
{
    for (int i = 0; i < bytes.size(); ++i) {
        const uchar c = uchar(bytes.at(i));
        if ((c < 0x20 || c > 0x7e) && !isXmlSpace(char(c)))
            return i;
    }
    return -1;
}

// The attributes an element may have, as the pad writes them, each once.
struct Element
{
    Text name;
    std::array<Text, 4> attributes;
};

constexpr Element root{"svg", {"width", "height", "xmlns", "xmlns:svg"}};
constexpr Element path{"path", {"stroke", "stroke-width", "fill", "d"}};

// A value of an attribute other than `d` (read by SvgDrawing) as the pad writes it.
bool isPadValue(Text name, Text value)
{
    double number = 0;
    if (name == "width" || name == "height")
        return isPlainNumber(value, &number) && number >= 1 && number <= SvgDocument::maxSide;
    if (name == "xmlns" || name == "xmlns:svg")
        return value == svgNamespace;
    if (name == "stroke-width")
        return isPlainNumber(value, &number);
    if (name == "fill")
        return value == "none" || isColour(value);
    if (name == "stroke")
        return isColour(value);
    return true;
}

// The text walked once, markup by markup; the first fault ends the walk.
class SvgWalk
{
public:
    explicit SvgWalk(const QByteArray &bytes)
        : m_text(bytes.constData(), size_t(bytes.size()))
    {
    }

    QString fault;
    QSize size;
    QSize drawn;

    double work() const { return m_drawing ? m_drawing->work() : 0; }

    bool walk()
    {
        if (startsWith("<?xml") && !declaration())
            return false;
        while (fault.isEmpty() && m_at < m_text.size()) {
            if (isXmlSpace(m_text[m_at]))
                ++m_at;
            else if (m_text[m_at] != '<')
                fault = QStringLiteral("text outside the markup");
            else if (startsWith("<!--"))
                comment();
            else if (startsWith("<!") || startsWith("<?"))
                fault = QStringLiteral("a document type, entity, character data section or processing instruction");
            else if (startsWith("</"))
                endTag();
            else
                startTag();
        }
        if (fault.isEmpty() && !m_rootEnded)
            fault = m_depth == 0 ? QStringLiteral("no svg element") : QStringLiteral("cut before its root element ends");
        return fault.isEmpty();
    }

private:
    // The values of an element's attributes, in the order of its `Element`; null when absent.
    using Values = std::array<Text, 4>;

    bool startsWith(Text prefix) const { return m_text.compare(m_at, prefix.size(), prefix) == 0; }

    bool skipSpaces()
    {
        const size_t from = m_at;
        while (m_at < m_text.size() && isXmlSpace(m_text[m_at]))
            ++m_at;
        return m_at > from;
    }

    Text name()
    {
        const size_t start = m_at;
        if (m_at < m_text.size() && isNameStart(m_text[m_at])) {
            while (m_at < m_text.size() && isNameChar(m_text[m_at]))
                ++m_at;
        }
        return m_text.substr(start, m_at - start);
    }

    // name = "value" (or 'value'); false when the markup is not that.
    bool attribute(Text *attributeName, Text *value)
    {
        *attributeName = name();
        skipSpaces();
        if (attributeName->empty() || m_at >= m_text.size() || m_text[m_at] != '=')
            return false;
        ++m_at;
        skipSpaces();
        const char quote = m_at < m_text.size() ? m_text[m_at] : 0;
        const size_t close = quote == '"' || quote == '\'' ? m_text.find(quote, m_at + 1) : Text::npos;
        if (close == Text::npos)
            return false;
        *value = m_text.substr(m_at + 1, close - m_at - 1);
        m_at = close + 1;
        return true;
    }

    // "<?xml version="1.0" encoding="UTF-8" standalone="no"?>", the encoding and the standalone
    // declaration optional, as XML orders them.
    bool declaration()
    {
        m_at = 2;
        if (name() != "xml") {
            fault = QStringLiteral("a processing instruction");
            return false;
        }
        static const Text keys[] = {"version", "encoding", "standalone"};
        const auto acceptable = [](int key, Text value) {
            return key == 0 ? value == "1.0"
                : key == 1  ? QByteArray(value.data(), int(value.size())).toLower() == "utf-8"
                            : value == "yes" || value == "no";
        };
        int next = 0; // the first key that may come
        for (;;) {
            const bool spaced = skipSpaces();
            if (next > 0 && startsWith("?>")) {
                m_at += 2;
                return true;
            }
            Text key, value;
            if (!spaced || !attribute(&key, &value)) {
                fault = QStringLiteral("a broken XML declaration");
                return false;
            }
            // The version first, then the others in their order, each once.
            int index = next;
            while (index < 3 && key != keys[index] && next > 0)
                ++index;
            if (index == 3 || key != keys[index] || !acceptable(index, value)) {
                fault = QStringLiteral("an XML declaration of %1=%2").arg(latin1(key), quoted(value));
                return false;
            }
            next = index + 1;
        }
    }

    // XML allows no "--" inside a comment, nor a "-" before its end.
    void comment()
    {
        const size_t start = m_at + 4;
        const size_t close = m_text.find("-->", start);
        if (close == Text::npos) {
            fault = QStringLiteral("a comment cut");
            return;
        }
        const Text text = m_text.substr(start, close - start);
        if (text.find("--") != Text::npos || (!text.empty() && text.back() == '-')) {
            fault = QStringLiteral("a comment holding \"--\"");
            return;
        }
        m_at = close + 3;
    }

    // The element open at the depth reached: the root, then a path in it.
    const Element *open() const { return m_depth == 1 ? &root : m_depth == 2 ? &path : nullptr; }

    void endTag()
    {
        m_at += 2;
        const Text element = name();
        skipSpaces();
        if (m_at >= m_text.size() || m_text[m_at] != '>' || !open() || open()->name != element) {
            fault = QStringLiteral("a broken tag");
            return;
        }
        ++m_at;
        --m_depth;
        m_rootEnded = m_depth == 0;
    }

    void startTag()
    {
        ++m_at;
        const Text name = this->name();
        if (m_rootEnded) {
            fault = QStringLiteral("an element after its root element");
            return;
        }
        // The root, then paths in it, and nothing inside a path.
        const Element *element = m_depth == 0 ? &root : m_depth == 1 ? &path : nullptr;
        if (!element || name != element->name) {
            fault = QStringLiteral("a <%1> element").arg(latin1(name));
            return;
        }
        if (element == &path && ++m_paths > SvgDocument::maxPaths) {
            fault = QStringLiteral("more than %1 paths").arg(SvgDocument::maxPaths);
            return;
        }
        Values values;
        for (;;) {
            const bool spaced = skipSpaces();
            if (startsWith("/>") || startsWith(">")) {
                const bool empty = startsWith("/>");
                m_at += empty ? 2 : 1;
                if (element == &root ? startDrawing(values) : draw(values)) {
                    if (!empty)
                        ++m_depth;
                    else
                        m_rootEnded = m_depth == 0;
                }
                return;
            }
            Text key, value;
            if (!spaced || !attribute(&key, &value)) {
                fault = QStringLiteral("a broken tag");
                return;
            }
            const auto known = std::find(element->attributes.cbegin(), element->attributes.cend(), key);
            if (known == element->attributes.cend()) {
                fault = QStringLiteral("an attribute %1 on <%2>").arg(latin1(key), latin1(element->name));
                return;
            }
            Text &slot = values[size_t(known - element->attributes.cbegin())];
            if (slot.data()) {
                fault = QStringLiteral("an attribute %1 given twice").arg(latin1(key));
                return;
            }
            if (!isPadValue(key, value)) {
                fault = QStringLiteral("a %1 of %2").arg(latin1(key), quoted(value));
                return;
            }
            slot = value;
        }
    }

    // The root element read: its size is Qt's (each side truncated), and its paths are measured at
    // the largest size it is drawn, its own or covering the largest view.
    bool startDrawing(const Values &values)
    {
        double width = 0, height = 0;
        if (!values[0].data() || !values[1].data() || !isPlainNumber(values[0], &width) || !isPlainNumber(values[1], &height)) {
            fault = QStringLiteral("no size its root element vouches for");
            return false;
        }
        size = QSize(int(width), int(height));
        const double cover = std::max(1.0, double(SvgDocument::largestView) / std::min(size.width(), size.height()));
        const QSizeF drawnAt = QSizeF(size) * cover;
        drawn = QSize(int(std::ceil(drawnAt.width())), int(std::ceil(drawnAt.height())));
        m_drawing = std::make_unique<SvgDrawing>(QSizeF(width, height), drawnAt);
        return true;
    }

    bool draw(const Values &values)
    {
        const Text stroke = values[0], strokeWidth = values[1], data = values[3];
        // Unstroked without a stroke; a pixel wide without a width.
        double width = 1;
        if (strokeWidth.data())
            isPlainNumber(strokeWidth, &width);
        if (!m_drawing->addPath(data, stroke.data() ? width : 0)) {
            fault = QStringLiteral("a d of %1").arg(quoted(data));
            return false;
        }
        if (m_drawing->work() > SvgDocument::maxWork) {
            // Shown up to what an integer holds: a path far out costs without end.
            const double shown = std::min(m_drawing->work(), 1e18);
            fault = QStringLiteral("drawing work of %1 rows at %2 x %3, over %4")
                        .arg(qint64(shown))
                        .arg(drawn.width())
                        .arg(drawn.height())
                        .arg(qint64(SvgDocument::maxWork));
            return false;
        }
        return true;
    }

    const Text m_text;
    size_t m_at = 0;
    int m_depth = 0; // of the elements open: 1 in the root, 2 in a path
    int m_paths = 0;
    bool m_rootEnded = false;
    std::unique_ptr<SvgDrawing> m_drawing;
};

} // namespace

bool SvgDocument::looksLikeSvg(const QByteArray &bytes)
{
    return bytes.startsWith("<?xml") || bytes.startsWith("<svg");
}

SvgDocument SvgDocument::read(const QByteArray &bytes)
{
    SvgDocument svg;
    if (!looksLikeSvg(bytes)) {
        svg.fault = QStringLiteral("no SVG text");
        return svg;
    }
    if (bytes.size() > maxBytes) {
        svg.fault = QStringLiteral("an SVG of %1 bytes, over %2").arg(bytes.size()).arg(maxBytes);
        return svg;
    }
    const int foreign = firstForeignByte(bytes);
    if (foreign >= 0) {
        svg.fault = QStringLiteral("a byte 0x%1 at %2, not printable ASCII")
                        .arg(uchar(bytes.at(foreign)), 2, 16, QLatin1Char('0'))
                        .arg(foreign);
        return svg;
    }
    SvgWalk walk(bytes);
    if (!walk.walk()) {
        svg.fault = walk.fault;
        return svg;
    }
    svg.size = walk.size;
    svg.drawn = walk.drawn;
    svg.work = walk.work();
    return svg;
}

} // namespace Ombrel
