#include "core/textutils.h"

namespace Ombrel {

QString slugify(const QString &text)
{
    QString slug;
    slug.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const bool asciiKept = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
        if (asciiKept) {
            slug += c;
            continue;
        }
        // Whole code points, so a letter outside the basic plane keeps both its halves.
        uint code = c.unicode();
        int units = 1;
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            code = QChar::surrogateToUcs4(c, text.at(i + 1));
            units = 2;
        }
        if (code >= 0x80 && (QChar::isLetter(code) || QChar::isNumber(code)))
            slug += text.midRef(i, units);
        else
            slug += QLatin1Char(' ');
        i += units - 1;
    }
    return slug.simplified().replace(QLatin1Char(' '), QLatin1Char('_'));
}

QStringList splitText(const QString &text, const QString &separator, bool skipShort)
{
    // Nothing to cut on: searching for an empty separator would find it everywhere.
    if (separator.isEmpty())
        return { text };
    QStringList parts;
    int start = 0;
    for (;;) {
        const int found = text.indexOf(separator, start);
        if (found < 0) {
            parts.append(text.mid(start));
            break;
        }
        if (!skipShort || found - start > 1)
            parts.append(text.mid(start, found - start));
        // Past the whole separator, so no part starts with the rest of a longer one.
        start = found + separator.size();
        if (start >= text.size())
            break;
    }
    return parts;
}

QStringList splitText(const QString &text, QChar separator, bool skipShort)
{
    return splitText(text, QString(separator), skipShort);
}

} // namespace Ombrel
