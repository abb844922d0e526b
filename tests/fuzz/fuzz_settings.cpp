// The settings file's text on any bytes: reading never fails, a write reads back as
// written, and it changes no other key.
#include "platform/linux/ini_text.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QString keys[] = {"MLeft", "MTop", "Jazyk", "ZobrM", "Interval", "Ukazhned", "Ukazokno"};
    static const QString section = QStringLiteral("Nastaveni");
    if (size < 2)
        return 0;
    // First byte: the key written; then the file, and after the last NUL the value.
    const QString& key = keys[data[0] % 7];
    QByteArray rest(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    const qsizetype nul = rest.lastIndexOf('\0');
    const QByteArray file = nul < 0 ? rest : rest.left(nul);
    const QString value = nul < 0 ? QStringLiteral("15") : QString::fromUtf8(rest.mid(nul + 1));
    if (!IsSoundIniText(file))
        return 0;
    const QByteArray written = WithIniValue(file, section, key, value);
    if (!IsSoundIniText(written) || IniValue(written, section, key) != value)
        std::abort();
    for (const QString& other : keys)
        if (other != key && IniValue(written, section, other) != IniValue(file, section, other))
            std::abort();
    return 0;
}
