#include "platform/linux/ini_text.h"

#include <QStringDecoder>
#include <QStringList>

#include <cstring>
#include <string>
#include <vector>

namespace {

// A line as Qt's INI reader cuts the text: it runs on across line ends inside quotes and after
// a backslash, and ends at a line end or at an unquoted ';' (a comment, skipped with its line).
struct Line {
    qsizetype begin;        // first byte, after leading blanks
    qsizetype end;          // the '\n', '\r' or ';' that ends it, or the end of the text
    qsizetype equals;       // the first unquoted '=', or -1
    bool openQuote;         // ends with the text inside quotes
    const char* openEscape; // what completes a backslash escape that the text ends in, or nullptr
    QString section;        // the section key it belongs to ("" before any, else "name/")
    bool header;
};

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// 0 to 15 for a hexadecimal digit, else -1.
int hexDigit(char16_t c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

qsizetype bomSize(const QByteArray& text)
{
    return text.startsWith("\xef\xbb\xbf") ? 3 : 0;
}

// A key or section name: '\' is the path separator '/', %XX and %UXXXX name a character.
QString unescapedName(const QByteArray& raw)
{
    const QString s = QString::fromUtf8(raw);
    QString name;
    for (qsizetype i = 0; i < s.size();) {
        const QChar c = s[i];
        if (c == QLatin1Char('\\')) {
            name += QLatin1Char('/');
            ++i;
            continue;
        }
        if (c != QLatin1Char('%') || i == s.size() - 1) {
            name += c;
            ++i;
            continue;
        }
        const bool wide = s[i + 1] == QLatin1Char('U');
        const qsizetype first = wide ? i + 2 : i + 1;
        const int digits = wide ? 4 : 2;
        uint code = 0;
        bool ok = first + digits <= s.size();
        for (int d = 0; ok && d < digits; ++d) {
            const int v = hexDigit(s[first + d].unicode());
            ok = v >= 0;
            code = code * 16 + uint(v);
        }
        if (!ok) {
            name += QLatin1Char('%');
            ++i;
            continue;
        }
        name += QChar(char16_t(code));
        i = first + digits;
    }
    return name;
}

QString sectionKey(const QByteArray& text, const Line& header)
{
    const QByteArray line = text.mid(header.begin, header.end - header.begin);
    qsizetype close = line.indexOf(']');
    if (close < 0)
        close = line.size();
    const QByteArray name = line.mid(1, close - 1).trimmed();
    if (name.compare("general", Qt::CaseInsensitive) == 0)
        return {};
    if (name.compare("%general", Qt::CaseInsensitive) == 0)
        return QString::fromLatin1(name.mid(1)) + QLatin1Char('/');
    return unescapedName(name) + QLatin1Char('/');
}

std::vector<Line> linesOf(const QByteArray& text)
{
    std::vector<Line> lines;
    QString section;
    const qsizetype size = text.size();
    qsizetype pos = bomSize(text);
    while (pos < size) {
        Line line{0, 0, -1, false, nullptr, section, false};
        qsizetype start = pos;
        while (start < size && isBlank(text[start]))
            ++start;
        qsizetype i = start;
        bool inQuotes = false;
        const char* openEscape = nullptr;
        while (i < size) {
            const char c = text[i++];
            if (c == '=') {
                if (!inQuotes && line.equals < 0)
                    line.equals = i - 1;
            } else if (c == '\n' || c == '\r') {
                if (i == start + 1) {
                    ++start;
                } else if (!inQuotes) {
                    --i;
                    break;
                }
            } else if (c == '\\') {
                if (i < size) {
                    const char e = text[i++];
                    if (i < size && ((e == '\n' && text[i] == '\r') || (e == '\r' && text[i] == '\n')))
                        ++i;
                    else if (i == size && (e == '\n' || e == '\r'))
                        openEscape = e == '\n' ? "\r" : "\n"; // the other half of the line end
                } else {
                    openEscape = ""; // a line end
                }
            } else if (c == '"') {
                inQuotes = !inQuotes;
            } else if (c == ';') {
                if (i == start + 1) {
                    while (i < size && text[i] != '\n' && text[i] != '\r')
                        ++i;
                    while (i < size && isBlank(text[i]))
                        ++i;
                    start = i;
                } else if (!inQuotes) {
                    --i;
                    break;
                }
            }
        }
        pos = i;
        if (i <= start)
            break;
        line.begin = start;
        line.end = i;
        line.openQuote = i == size && inQuotes;
        line.openEscape = i == size ? openEscape : nullptr;
        if (text[start] == '[') {
            section = sectionKey(text, line);
            line.section = section;
            line.header = true;
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

QString keyOf(const QByteArray& text, const Line& line)
{
    if (line.header || line.equals < 0)
        return {};
    return unescapedName(text.mid(line.begin, line.equals - line.begin).trimmed());
}

// The text a stored item stands for: "@@" is one '@', "@String(...)" the text inside,
// "@Invalid()" nothing; "@ByteArray(...)", "@Variant(...)" and the like stay texts.
QString itemText(const QString& item)
{
    if (!item.startsWith(QLatin1Char('@')))
        return item;
    if (item.endsWith(QLatin1Char(')'))) {
        if (item.startsWith(QLatin1String("@String(")))
            return item.mid(8, item.size() - 9);
        if (item == QLatin1String("@Invalid()"))
            return {};
    }
    if (item.startsWith(QLatin1String("@@")))
        return item.mid(1);
    return item;
}

// One value as Qt's INI format reads it: items separated by unquoted commas, blanks around
// them dropped, quoted parts kept as they are, C-like escapes; the items joined by commas.
QString unescapedValue(const QByteArray& s)
{
    QStringList items;
    QString item;
    bool list = false;
    bool inQuotes = false;
    bool quoted = false;
    qsizetype keep = 0; // trailing blanks before this are the item's own
    const auto chop = [&] {
        qsizetype n = item.size();
        while (n > keep && (item[n - 1] == QLatin1Char(' ') || item[n - 1] == QLatin1Char('\t')))
            --n;
        item.truncate(n);
    };
    const auto skipBlanks = [&](qsizetype& i) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
            ++i;
        keep = item.size();
    };
    // One decoder for the value's plain runs: a byte-order mark is dropped only where the
    // first of them begins with one.
    QStringDecoder decode(QStringDecoder::Utf8);
    bool chopAtEnd = true; // a value ending in a backslash or "\x" keeps its blanks
    qsizetype i = 0;
    skipBlanks(i);
    while (i < s.size()) {
        const char c = s[i];
        if (c == '\\') {
            if (++i >= s.size()) {
                chopAtEnd = false;
                break;
            }
            const char e = s[i++];
            static const char names[] = "abfnrtv\"?'\\";
            static const char16_t codes[] = u"\a\b\f\n\r\t\v\"?'\\";
            if (const char* n = e ? std::strchr(names, e) : nullptr) {
                item += QChar(codes[n - names]);
            } else if (e == 'x' || (e >= '0' && e <= '7')) {
                // As many digits as follow, kept to 16 bits.
                const uint base = e == 'x' ? 16 : 8;
                uint code = e == 'x' ? 0 : uint(e - '0');
                bool any = e != 'x';
                for (int v; i < s.size() && (v = hexDigit(uchar(s[i]))) >= 0 && uint(v) < base; ++i) {
                    code = code * base + uint(v);
                    any = true;
                }
                if (any) {
                    item += QChar(char16_t(code));
                    chopAtEnd = i < s.size();
                } else if (i >= s.size()) {
                    chopAtEnd = false;
                    break;
                }
            } else if (e == '\n' || e == '\r') {
                if (i < s.size() && (s[i] == '\n' || s[i] == '\r') && s[i] != e)
                    ++i;
            }
            keep = item.size();
        } else if (c == '"') {
            ++i;
            quoted = true;
            inQuotes = !inQuotes;
            if (!inQuotes)
                skipBlanks(i);
        } else if (c == ',' && !inQuotes) {
            if (!quoted)
                chop();
            list = true;
            items += item;
            item.clear();
            quoted = false;
            ++i;
            skipBlanks(i);
        } else {
            qsizetype j = i + 1;
            while (j < s.size() && s[j] != '\\' && s[j] != '"' && s[j] != ',')
                ++j;
            item += QString(decode(QByteArrayView(s).sliced(i, j - i)));
            i = j;
        }
    }
    if (chopAtEnd && !quoted)
        chop();
    if (!list)
        return itemText(item);
    items += item;
    for (QString& each : items)
        each = itemText(each);
    return items.join(QLatin1Char(','));
}

// A value as Qt's INI format writes it.
QByteArray escapedValue(const QString& value)
{
    const QString s = value.startsWith(QLatin1Char('@')) ? QLatin1Char('@') + value : value;
    QByteArray out;
    qsizetype plain = 0; // the start of the characters not yet written, which need no escape
    bool quote = false;
    bool escapeHexDigit = false; // after \x or \0 a hexadecimal digit would join the number
    static const char16_t codes[] = u"\a\b\f\n\r\t\v\"\\";
    static const char names[] = "abfnrtv\"\\";
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t u = s[i].unicode();
        if (u == ';' || u == ',' || u == '=')
            quote = true;
        const char16_t* named = std::char_traits<char16_t>::find(codes, 9, u);
        const bool hexAfterEscape = escapeHexDigit && hexDigit(u) >= 0;
        escapeHexDigit = false;
        // A byte-order mark beginning a run of plain text would be dropped when read.
        const bool hexEscape = (u < 0x20 && u != 0 && !named) || u == 0xfeff;
        if (!hexAfterEscape && !named && u != 0 && !hexEscape)
            continue;
        out += QStringView(s).sliced(plain, i - plain).toUtf8();
        plain = i + 1;
        if (hexAfterEscape || hexEscape) {
            out += "\\x" + QByteArray::number(u, 16);
            escapeHexDigit = true;
        } else if (u == 0) {
            out += "\\0";
            escapeHexDigit = true;
        } else {
            out += '\\';
            out += names[named - codes];
        }
    }
    out += QStringView(s).sliced(plain).toUtf8();
    if (quote || out.startsWith(' ') || out.endsWith(' '))
        out = '"' + out + '"';
    return out;
}

// The line end the text uses, "\n" where it has none.
QByteArray lineEndOf(const QByteArray& text, qsizetype at = 0)
{
    const qsizetype n = text.indexOf('\n', at);
    const qsizetype r = text.indexOf('\r', at);
    if (r < 0 || (n >= 0 && n < r))
        return "\n";
    return r + 1 < text.size() && text[r + 1] == '\n' ? "\r\n" : "\r";
}

// What closes a line left open at the end of the text, so that what follows it is a line of
// its own. The line's value reads the same: an escaped line end and a final quote add nothing.
QByteArray closing(const Line& line, const QByteArray& lineEnd)
{
    QByteArray close;
    if (line.openEscape)
        close += *line.openEscape ? QByteArray(line.openEscape) : lineEnd;
    if (line.openQuote)
        close += '"';
    return close + lineEnd;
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
    const QString wanted = section + QLatin1Char('/');
    const Line* found = nullptr;
    const std::vector<Line> lines = linesOf(text);
    for (const Line& line : lines)
        if (line.section == wanted && keyOf(text, line) == key)
            found = &line;
    if (!found)
        return std::nullopt;
    return unescapedValue(text.mid(found->equals + 1, found->end - found->equals - 1));
}

QByteArray WithIniValue(const QByteArray& text, const QString& section, const QString& key, const QString& value)
{
    const QString wanted = section + QLatin1Char('/');
    const QByteArray newLine = key.toUtf8() + '=' + escapedValue(value);
    const std::vector<Line> lines = linesOf(text);
    const Line* found = nullptr;
    const Line* lastInSection = nullptr;
    for (const Line& line : lines) {
        if (line.section != wanted)
            continue;
        if (keyOf(text, line) == key)
            found = &line;
        lastInSection = &line;
    }
    QByteArray result = text;
    if (found) // the line alone, as far as a reader takes it
        return result.replace(found->begin, found->end - found->begin, newLine);
    if (lastInSection) {
        qsizetype at = lastInSection->end;
        if (at < text.size() && text[at] == ';')
            while (at < text.size() && text[at] != '\n' && text[at] != '\r')
                ++at;
        if (at < text.size()) {
            const QByteArray end = lineEndOf(text, at);
            return result.insert(at + end.size(), newLine + end);
        }
        const QByteArray end = lineEndOf(text);
        const bool open = lastInSection->end == text.size();
        return result + (open ? closing(*lastInSection, end) : end) + newLine + end;
    }
    const QByteArray end = lineEndOf(text);
    if (text.size() > bomSize(text)) {
        if (!lines.empty() && lines.back().end == text.size())
            result += closing(lines.back(), end);
        else if (!result.endsWith('\n') && !result.endsWith('\r'))
            result += end;
        result += end;
    }
    return result + '[' + section.toUtf8() + ']' + end + newLine + end;
}
