#include "core/svgdocument.h"

#include "core/svgdrawing.h"

#include <QColor>
#include <QSet>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <memory>

namespace Ombrel {

namespace {

constexpr char svgNamespace[] = "http://www.w3.org/2000/svg";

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

QString quoted(const QByteArray &text)
{
    constexpr int shown = 64;
    const QString value = QString::fromLatin1(text.left(shown));
    return QLatin1Char('"') + value + QLatin1String(text.size() > shown ? "...\"" : "\"");
}

// A colour Qt's SVG reader takes without a warning: "#" and three or six hex digits, or a name
// QColor knows, as SVG writes them (lower case).
bool isColour(const QByteArray &text)
{
    static const QSet<QByteArray> names = [] {
        QSet<QByteArray> known;
        for (const QString &name : QColor::colorNames())
            known.insert(name.toLatin1());
        return known;
    }();
    if (text.startsWith('#')) {
        const QByteArray digits = text.mid(1);
        return (digits.size() == 3 || digits.size() == 6)
            && std::all_of(digits.cbegin(), digits.cend(), [](char c) { return std::isxdigit(uchar(c)) != 0; });
    }
    return names.contains(text);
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

// The attributes each element may have, as the pad writes them.
struct AllowedAttributes
{
    const char *element;
    QSet<QByteArray> names;
};

const AllowedAttributes &allowedOn(const QByteArray &element)
{
    static const AllowedAttributes root{"svg", {"width", "height", "xmlns", "xmlns:svg"}};
    static const AllowedAttributes path{"path", {"stroke", "stroke-width", "fill", "d"}};
    return element == "svg" ? root : path;
}

// A value of an attribute other than `d` (read by SvgDrawing) as the pad writes it.
bool isPadValue(const QByteArray &name, const QByteArray &value)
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
        : m_bytes(bytes)
        , m_text(bytes.constData())
        , m_end(bytes.size())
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
        while (fault.isEmpty() && m_at < m_end) {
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
            fault = m_open.isEmpty() ? QStringLiteral("no svg element") : QStringLiteral("cut before its root element ends");
        return fault.isEmpty();
    }

private:
    using Attributes = QVector<QPair<QByteArray, QByteArray>>;

    bool startsWith(const char *prefix) const
    {
        const qsizetype length = qsizetype(std::strlen(prefix));
        return m_end - m_at >= length && std::memcmp(m_text + m_at, prefix, size_t(length)) == 0;
    }

    bool skipSpaces()
    {
        const qsizetype from = m_at;
        while (m_at < m_end && isXmlSpace(m_text[m_at]))
            ++m_at;
        return m_at > from;
    }

    QByteArray name()
    {
        const qsizetype start = m_at;
        if (m_at < m_end && isNameStart(m_text[m_at])) {
            while (m_at < m_end && isNameChar(m_text[m_at]))
                ++m_at;
        }
        return QByteArray(m_text + start, int(m_at - start));
    }

    // name = "value" (or 'value'); false, with the fault, when the markup is not that.
    bool attribute(QByteArray *attributeName, QByteArray *value)
    {
        *attributeName = name();
        skipSpaces();
        if (attributeName->isEmpty() || m_at >= m_end || m_text[m_at] != '=') {
            fault = QStringLiteral("a broken tag");
            return false;
        }
        ++m_at;
        skipSpaces();
        const char quote = m_at < m_end ? m_text[m_at] : 0;
        const qsizetype close = quote == '"' || quote == '\'' ? m_bytes.indexOf(quote, int(m_at + 1)) : -1;
        if (close < 0) {
            fault = QStringLiteral("a broken tag");
            return false;
        }
        *value = m_bytes.mid(int(m_at + 1), int(close - m_at - 1));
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
        static const char *const keys[] = {"version", "encoding", "standalone"};
        const auto acceptable = [](int key, const QByteArray &value) {
            return key == 0 ? value == "1.0" : key == 1 ? value.toLower() == "utf-8" : value == "yes" || value == "no";
        };
        int next = 0; // the first key that may come
        for (;;) {
            const bool spaced = skipSpaces();
            if (next > 0 && startsWith("?>")) {
                m_at += 2;
                return true;
            }
            QByteArray key, value;
            if (!spaced || !attribute(&key, &value)) {
                fault = QStringLiteral("a broken XML declaration");
                return false;
            }
            // The version first, then the others in their order, each once.
            int index = next;
            while (index < 3 && key != keys[index] && next > 0)
                ++index;
            if (index == 3 || key != keys[index] || !acceptable(index, value)) {
                fault = QStringLiteral("an XML declaration of %1=%2").arg(QString::fromLatin1(key.left(64)), quoted(value));
                return false;
            }
            next = index + 1;
        }
    }

    // XML allows no "--" inside a comment, nor a "-" before its end.
    void comment()
    {
        const qsizetype start = m_at + 4;
        const qsizetype close = m_bytes.indexOf("-->", int(start));
        if (close < 0) {
            fault = QStringLiteral("a comment cut");
            return;
        }
        const QByteArray text = m_bytes.mid(int(start), int(close - start));
        if (text.contains("--") || text.endsWith('-')) {
            fault = QStringLiteral("a comment holding \"--\"");
            return;
        }
        m_at = close + 3;
    }

    void endTag()
    {
        m_at += 2;
        const QByteArray element = name();
        skipSpaces();
        if (m_at >= m_end || m_text[m_at] != '>' || m_open.isEmpty() || m_open.last() != element) {
            fault = QStringLiteral("a broken tag");
            return;
        }
        ++m_at;
        m_open.removeLast();
        m_rootEnded = m_open.isEmpty();
    }

    void startTag()
    {
        ++m_at;
        const QByteArray element = name();
        if (m_rootEnded) {
            fault = QStringLiteral("an element after its root element");
            return;
        }
        // The root, then paths in it, and nothing inside a path.
        const char *expected = m_open.isEmpty() ? "svg" : m_open.size() == 1 ? "path" : "";
        if (element != expected) {
            fault = QStringLiteral("a <%1> element").arg(QString::fromLatin1(element.left(64)));
            return;
        }
        const AllowedAttributes &allowed = allowedOn(element);
        Attributes attributes;
        for (;;) {
            const bool spaced = skipSpaces();
            if (startsWith("/>") || startsWith(">")) {
                const bool empty = startsWith("/>");
                m_at += empty ? 2 : 1;
                if (element == "svg" ? startDrawing(attributes) : draw(attributes)) {
                    if (!empty)
                        m_open.append(element);
                    else
                        m_rootEnded = m_open.isEmpty();
                }
                return;
            }
            QByteArray key, value;
            if (!spaced || !attribute(&key, &value)) {
                fault = QStringLiteral("a broken tag");
                return;
            }
            if (!allowed.names.contains(key)) {
                fault = QStringLiteral("an attribute %1 on <%2>").arg(QString::fromLatin1(key.left(64)), QLatin1String(allowed.element));
                return;
            }
            if (std::any_of(attributes.cbegin(), attributes.cend(), [&key](const auto &pair) { return pair.first == key; })) {
                fault = QStringLiteral("an attribute %1 given twice").arg(QString::fromLatin1(key));
                return;
            }
            if (!isPadValue(key, value)) {
                fault = QStringLiteral("a %1 of %2").arg(QString::fromLatin1(key), quoted(value));
                return;
            }
            attributes.append({key, value});
        }
    }

    static QByteArray valueOf(const Attributes &attributes, const char *name)
    {
        for (const auto &pair : attributes) {
            if (pair.first == name)
                return pair.second;
        }
        return QByteArray();
    }

    // The root element read: its size is Qt's (each side truncated), and its paths are measured at
    // the largest size it is drawn, its own or covering the largest view.
    bool startDrawing(const Attributes &attributes)
    {
        const QByteArray width = valueOf(attributes, "width");
        const QByteArray height = valueOf(attributes, "height");
        if (width.isNull() || height.isNull()) {
            fault = QStringLiteral("no size its root element vouches for");
            return false;
        }
        const QSizeF userSpace(width.toDouble(), height.toDouble());
        size = QSize(int(userSpace.width()), int(userSpace.height()));
        const double cover = std::max(1.0, double(SvgDocument::largestView) / std::min(size.width(), size.height()));
        const QSizeF drawnAt = QSizeF(size) * cover;
        drawn = QSize(int(std::ceil(drawnAt.width())), int(std::ceil(drawnAt.height())));
        m_drawing = std::make_unique<SvgDrawing>(userSpace, drawnAt);
        return true;
    }

    bool draw(const Attributes &attributes)
    {
        const QByteArray data = valueOf(attributes, "d");
        // Unstroked without a stroke; a pixel wide without a width.
        const QByteArray width = valueOf(attributes, "stroke-width");
        const double strokeWidth = valueOf(attributes, "stroke").isNull() ? 0 : width.isNull() ? 1 : width.toDouble();
        if (!m_drawing->addPath(data, strokeWidth)) {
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

    const QByteArray &m_bytes;
    const char *const m_text;
    const qsizetype m_end;
    qsizetype m_at = 0;
    QByteArrayList m_open;   // the elements open, the root first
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
