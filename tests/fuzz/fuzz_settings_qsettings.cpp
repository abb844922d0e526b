// The settings file against QSettings on any bytes. With the first byte's bit 3 clear, QSettings
// writes the values that follow (NUL-separated; after the seven keys a group and a value of
// some other program's) and Dnivo must read them back. With it set, the bytes are a file (up to
// a NUL) that Dnivo and QSettings must read the same; then Dnivo writes the value after the NUL
// into it, and QSettings must read that value back, every other key as before, and every byte of
// the file must still be there. The first byte's bits 0-2 choose the key written.
//
// Dnivo is compared with what QSettings reads, not with what it was given: QSettings drops a
// byte-order mark that begins a value's first run of plain text, its own included.
//
// Known and kept: "@ByteArray(...)", "@Variant(...)" and the like are texts to Dnivo, objects to
// QSettings; and QSettings' lookup of a key misses the whole [Nastaveni] section when a section
// named between "Nastaveni/" and "Nastaveni/<key>" (such as [Nastaveni/A]) exists, which Dnivo
// does not copy. Cases of either are counted, not compared.
#include "platform/linux/ini_text.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

const QString kSection = QStringLiteral("Nastaveni");
const QString kKeys[] = {QStringLiteral("MLeft"),   QStringLiteral("MTop"),     QStringLiteral("Jazyk"),
                         QStringLiteral("ZobrM"),   QStringLiteral("Interval"), QStringLiteral("Ukazhned"),
                         QStringLiteral("Ukazokno")};

// How many cases ran and how many fell under the known differences (printed at exit when
// DNIVO_FUZZ_COUNTS is set).
struct Counts {
    quint64 cases = 0;
    quint64 qtFiles = 0;    // files QSettings wrote, read by Dnivo
    quint64 dnivoFiles = 0; // files both read and Dnivo wrote into
    quint64 typed = 0;
    quint64 hidden = 0;
    quint64 qtLost = 0;      // values QSettings itself does not read back as it wrote them
    quint64 qtLostOther = 0; // of those, values without a byte-order mark
    ~Counts()
    {
        if (qEnvironmentVariableIsSet("DNIVO_FUZZ_COUNTS"))
            std::fprintf(stderr,
                         "cases %llu (files QSettings wrote %llu, files Dnivo wrote into %llu), typed values "
                         "%llu, keys hidden from QSettings %llu, values QSettings did not read back %llu (%llu "
                         "without a byte-order mark)\n",
                         (unsigned long long)cases, (unsigned long long)qtFiles, (unsigned long long)dnivoFiles,
                         (unsigned long long)typed, (unsigned long long)hidden, (unsigned long long)qtLost,
                         (unsigned long long)qtLostOther);
    }
} counts;

struct QtRead {
    std::optional<QString> text; // absent, or the text; a list is its items joined by commas
    bool typed = false;          // an object, not a text
};

QString newPath()
{
    static QTemporaryDir dir;
    static quint64 count = 0;
    return dir.path() + QStringLiteral("/%1.conf").arg(++count);
}

void removeFile(const QString& path)
{
    QFile::remove(path);
    QFile::remove(path + QStringLiteral(".lock"));
}

QString fileWith(const QByteArray& text)
{
    const QString path = newPath();
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        std::abort();
    return path;
}

// An invalid value is "@Invalid()" or an object QSettings could not make ("@Variant(x)"):
// counted among the objects.
QtRead fromVariant(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QString:
        return {value.toString(), false};
    case QMetaType::QStringList:
        return {value.toStringList().join(QLatin1Char(',')), false};
    case QMetaType::QVariantList:
        for (const QVariant& item : value.toList())
            if (item.typeId() != QMetaType::QString)
                return {QString(), true};
        return {value.toStringList().join(QLatin1Char(',')), false};
    default:
        return {QString(), true};
    }
}

// QSettings' reading of the seven keys under [Nastaveni], by a fresh QSettings as a program would.
struct QtReads {
    QtRead key[7];
};

QtReads qtReadAll(const QByteArray& text)
{
    const QString path = fileWith(text);
    QtReads result;
    {
        QSettings settings(path, QSettings::IniFormat);
        settings.beginGroup(kSection);
        for (int i = 0; i < 7; ++i)
            if (settings.contains(kKeys[i]))
                result.key[i] = fromVariant(settings.value(kKeys[i]));
    }
    removeFile(path);
    return result;
}

int indexOf(const QString& key)
{
    return int(std::find(std::begin(kKeys), std::end(kKeys), key) - std::begin(kKeys));
}

QtRead qtRead(const QByteArray& text, const QString& key)
{
    return qtReadAll(text).key[indexOf(key)];
}

// Every key in every section, as QSettings reads them once all are parsed.
QMap<QString, QVariant> qtAll(const QByteArray& text)
{
    const QString path = fileWith(text);
    QMap<QString, QVariant> all;
    {
        QSettings settings(path, QSettings::IniFormat);
        for (const QString& key : settings.allKeys())
            all.insert(key, settings.value(key));
    }
    removeFile(path);
    return all;
}

// Whether QSettings' lookup of key misses [Nastaveni] for the sections named after it: it then
// misses even a line of the key put first in the file.
bool hiddenFromQt(const QByteArray& text, const QString& key)
{
    const QByteArray body = text.startsWith("\xef\xbb\xbf") ? text.mid(3) : text;
    const bool hidden = !qtRead("[Nastaveni]\n" + key.toUtf8() + "=x\n[General]\n" + body, key).text;
    counts.hidden += hidden;
    return hidden;
}

QString shown(const std::optional<QString>& text)
{
    return text ? QStringLiteral("\"%1\"").arg(*text) : QStringLiteral("<absent>");
}

[[noreturn]] void fail(const char* what, const QByteArray& file, const QString& key, const QString& dnivo,
                       const QString& qt)
{
    std::fprintf(stderr, "%s\n  file: %s\n  key: %s\n  Dnivo: %s\n  QSettings: %s\n", what,
                 file.toPercentEncoding(" =[]\"\\;,@()/%").constData(), qPrintable(key),
                 dnivo.toUtf8().toPercentEncoding(" =\"\\;,@()").constData(),
                 qt.toUtf8().toPercentEncoding(" =\"\\;,@()").constData());
    std::abort();
}

// QSettings writes the values; Dnivo reads them.
void qtWrites(const QList<QByteArray>& parts)
{
    const QString path = newPath();
    QList<std::pair<QString, QString>> written;
    {
        QSettings settings(path, QSettings::IniFormat);
        if (parts.size() > 8) // another program's key, in a group of any name
            settings.setValue(QString::fromUtf8(parts[7]) + QStringLiteral("/k"), QString::fromUtf8(parts[8]));
        settings.beginGroup(kSection);
        for (qsizetype i = 0; i < std::min<qsizetype>(parts.size(), 7); ++i) {
            written.push_back({kKeys[i], QString::fromUtf8(parts[i])});
            settings.setValue(kKeys[i], written.back().second);
        }
        settings.endGroup();
        settings.sync();
        if (settings.status() != QSettings::NoError)
            return;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        std::abort();
    const QByteArray text = file.readAll();
    file.close();
    removeFile(path);
    if (!IsSoundIniText(text))
        fail("a file QSettings wrote is not sound text", text, {}, {}, {});
    ++counts.qtFiles;
    const QtReads qt = qtReadAll(text);
    for (const auto& [key, value] : written) {
        const std::optional<QString> read = IniValue(text, kSection, key);
        const QtRead& back = qt.key[indexOf(key)];
        if (back.text != value && !value.contains(QChar(0xfeff)))
            ++counts.qtLostOther;
        if (back.text != value && ++counts.qtLost <= 3 && qEnvironmentVariableIsSet("DNIVO_FUZZ_COUNTS"))
            std::fprintf(stderr, "QSettings did not read back %s as written: %s\n",
                         value.toUtf8().toPercentEncoding().constData(),
                         shown(back.text).toUtf8().toPercentEncoding().constData());
        if (!back.typed && read != back.text && !hiddenFromQt(text, key))
            fail("Dnivo reads a value QSettings wrote otherwise", text, key, shown(read), shown(back.text));
    }
}

qsizetype commonPrefix(const QByteArray& a, const QByteArray& b)
{
    qsizetype n = 0;
    while (n < a.size() && n < b.size() && a[n] == b[n])
        ++n;
    return n;
}

qsizetype commonSuffix(const QByteArray& a, const QByteArray& b, qsizetype limit)
{
    qsizetype n = 0;
    while (n < limit && a[a.size() - 1 - n] == b[b.size() - 1 - n])
        ++n;
    return n;
}

// Both read the file; Dnivo writes into it; QSettings reads the result.
void dnivoWrites(const QString& key, const QByteArray& file, const QString& value)
{
    if (!IsSoundIniText(file))
        return;
    ++counts.dnivoFiles;
    const QtReads before = qtReadAll(file);
    for (int i = 0; i < 7; ++i) {
        const std::optional<QString> dnivo = IniValue(file, kSection, kKeys[i]);
        const QtRead& qt = before.key[i];
        counts.typed += qt.typed;
        if (!qt.typed && dnivo != qt.text && !hiddenFromQt(file, kKeys[i]))
            fail("Dnivo and QSettings read a file otherwise", file, kKeys[i], shown(dnivo), shown(qt.text));
    }
    const QByteArray after = WithIniValue(file, kSection, key, value);
    if (!IsSoundIniText(after))
        fail("Dnivo wrote text that is not sound", after, key, value, {});
    if (IniValue(after, kSection, key) != value)
        fail("Dnivo does not read back what it wrote", after, key, shown(IniValue(after, kSection, key)), value);
    const QtReads now = qtReadAll(after);
    if (now.key[indexOf(key)].text != value && !hiddenFromQt(after, key))
        fail("QSettings reads otherwise what Dnivo wrote", after, key, value, shown(now.key[indexOf(key)].text));
    for (int i = 0; i < 7; ++i)
        if (kKeys[i] != key && now.key[i].text != before.key[i].text)
            fail("a write changed another key", after, kKeys[i], shown(before.key[i].text), shown(now.key[i].text));
    // QSettings looks keys up by their normalized path: "Nastaveni//x" is read as "Nastaveni/x".
    const auto ours = [&](const QString& name) {
        return name.split(QLatin1Char('/'), Qt::SkipEmptyParts).join(QLatin1Char('/')) ==
               kSection + QLatin1Char('/') + key;
    };
    auto all = qtAll(file);
    auto allAfter = qtAll(after);
    all.removeIf([&](const auto& entry) { return ours(entry.key()); });
    allAfter.removeIf([&](const auto& entry) { return ours(entry.key()); });
    if (all != allAfter)
        fail("a write changed another program's keys", after, key, {}, {});
    // Where the key was not in the file, the write only added: every byte is still there.
    if (!IniValue(file, kSection, key)) {
        const qsizetype prefix = commonPrefix(file, after);
        const qsizetype suffix = commonSuffix(file, after, std::min(file.size(), after.size()) - prefix);
        if (prefix + suffix < file.size())
            fail("a write lost bytes of the file", after, key, {}, {});
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {}); // QSettings' complaints
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 4096)
        return 0;
    const QByteArray rest(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    const QList<QByteArray> parts = rest.split('\0');
    ++counts.cases;
    if (data[0] & 8)
        dnivoWrites(kKeys[(data[0] & 7) % 7], parts[0],
                    parts.size() > 1 ? QString::fromUtf8(parts[1]) : QStringLiteral("15"));
    else
        qtWrites(parts);
    return 0;
}
