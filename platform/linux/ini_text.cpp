#include "platform/linux/ini_text.h"

#include <QStringList>

#include <vector>

namespace {

struct Line {
    qsizetype begin; // first byte
    qsizetype end;   // the byte after the line's text (its '\n', or the end)
    QString section; // the section the line belongs to; for a header, the one it opens
    bool header;
    QString key; // for a key line
    QByteArray rawValue;
};

std::vector<Line> linesOf(const QByteArray& text)
{
    std::vector<Line> lines;
    QString section = QStringLiteral("General");
    qsizetype begin = 0;
    while (begin < text.size()) {
        qsizetype end = text.indexOf('\n', begin);
        if (end < 0)
            end = text.size();
        QByteArray line = text.mid(begin, end - begin);
        if (line.endsWith('\r'))
            line.chop(1);
        const QByteArray trimmed = line.trimmed();
        Line l{begin, end, section, false, {}, {}};
        if (trimmed.startsWith('[') && trimmed.contains(']')) {
            section = QString::fromUtf8(trimmed.mid(1, trimmed.lastIndexOf(']') - 1)).trimmed();
            l.section = section;
            l.header = true;
        } else if (!trimmed.startsWith(';') && !trimmed.startsWith('#')) {
            const qsizetype equals = line.indexOf('=');
            if (equals > 0) {
                l.key = QString::fromUtf8(line.left(equals)).trimmed();
                l.rawValue = line.mid(equals + 1);
            }
        }
        lines.push_back(std::move(l));
        begin = end + 1;
    }
    return lines;
}

// 0 to 15 for a hexadecimal digit, else -1 (any character, not only ASCII, may come here).
int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// One value as Qt's INI format reads it: items separated by unquoted commas, each trimmed,
// quoted parts kept as they are, backslash escapes, ';' beginning a comment; the items
// joined by commas again.
QString unescapedValue(const QByteArray& raw)
{
    const QString s = QString::fromUtf8(raw);
    QStringList items;
    QString item;
    qsizetype quotedUpTo = 0; // blanks after this (neither quoted nor escaped) are not the item's
    bool inQuotes = false;
    const auto finish = [&] {
        qsizetype keep = item.size();
        while (keep > quotedUpTo && item[keep - 1].isSpace())
            --keep;
        items += item.left(keep);
        item.clear();
        quotedUpTo = 0;
    };
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == QLatin1Char('"')) {
            inQuotes = !inQuotes;
            quotedUpTo = item.size();
        } else if (!inQuotes && c == QLatin1Char(',')) {
            finish();
        } else if (!inQuotes && c == QLatin1Char(';')) {
            break;
        } else if (!inQuotes && c.isSpace() && item.isEmpty()) {
            // blanks before an item
        } else if (c == QLatin1Char('\\') && i + 1 < s.size()) {
            const QChar e = s[++i];
            // \a \b \f \n \r \t \v name control characters; \x takes up to four hex digits.
            const qsizetype control = QStringView(u"abfnrtv").indexOf(e);
            if (control >= 0) {
                item += QChar(u"\a\b\f\n\r\t\v"[control]);
            } else if (e == QLatin1Char('x')) {
                uint code = 0;
                for (int digits = 0; digits < 4 && i + 1 < s.size() && hexDigit(s[i + 1]) >= 0; ++digits)
                    code = code * 16 + uint(hexDigit(s[++i]));
                item += QChar(char16_t(code));
            } else {
                item += e;
            }
            quotedUpTo = item.size(); // an escaped blank is the value's own
        } else {
            item += c;
            if (inQuotes)
                quotedUpTo = item.size();
        }
    }
    finish();
    QString value = items.join(QLatin1Char(','));
    if (value.startsWith(QLatin1String("@@")))
        value.remove(0, 1);
    return value;
}

// A value as Qt's INI format writes it.
QByteArray escapedValue(const QString& value)
{
    QString s = value.startsWith(QLatin1Char('@')) ? QLatin1Char('@') + value : value;
    QString out;
    // Blanks at either end (any that reading would trim, NEL and NBSP too) need quotes.
    bool quote = !s.isEmpty() && (s.front().isSpace() || s.back().isSpace());
    for (const QChar c : s) {
        switch (c.unicode()) {
        case '\\':
            out += QLatin1String("\\\\");
            break;
        case '"':
            out += QLatin1String("\\\"");
            break;
        case '\n':
            out += QLatin1String("\\n");
            break;
        case '\r':
            out += QLatin1String("\\r");
            break;
        case '\t':
            out += QLatin1String("\\t");
            break;
        case ';':
        case ',':
        case '=':
            quote = true;
            out += c;
            break;
        default:
            if (c.unicode() < 0x20 || c.unicode() == 0x7f)
                out += QStringLiteral("\\x%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    if (quote)
        out = QLatin1Char('"') + out + QLatin1Char('"');
    return out.toUtf8();
}

} // namespace

bool IsSoundIniText(const QByteArray& text)
{
    for (const char c : text)
        if (static_cast<unsigned char>(c) < 0x20 && c != '\n' && c != '\r' && c != '\t')
            return false;
    return QUtf8StringView(text).isValidUtf8();
}

std::optional<QString> IniValue(const QByteArray& text, const QString& section, const QString& key)
{
    std::optional<QByteArray> raw;
    for (const Line& line : linesOf(text))
        if (!line.header && line.section == section && line.key == key)
            raw = line.rawValue;
    if (!raw)
        return std::nullopt;
    return unescapedValue(*raw);
}

QByteArray WithIniValue(const QByteArray& text, const QString& section, const QString& key, const QString& value)
{
    const QByteArray newLine = key.toUtf8() + '=' + escapedValue(value);
    const std::vector<Line> lines = linesOf(text);
    const Line* found = nullptr;
    const Line* lastInSection = nullptr;
    for (const Line& line : lines) {
        if (line.section != section)
            continue;
        if (!line.header && line.key == key)
            found = &line;
        if (line.header || !line.key.isEmpty())
            lastInSection = &line;
    }
    QByteArray result = text;
    if (found) {
        // The line alone, its end ("\r\n" or "\n") kept.
        qsizetype end = found->end;
        if (end > found->begin && end <= text.size() && text[end - 1] == '\r')
            --end;
        return result.replace(found->begin, end - found->begin, newLine);
    }
    if (lastInSection) {
        const qsizetype at = lastInSection->end;
        if (at >= text.size())
            return result + '\n' + newLine + '\n';
        return result.insert(at + 1, newLine + '\n');
    }
    if (!result.isEmpty() && !result.endsWith('\n'))
        result += '\n';
    if (!result.isEmpty())
        result += '\n';
    return result + '[' + section.toUtf8() + "]\n" + newLine + '\n';
}
