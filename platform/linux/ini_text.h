#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The text of an INI settings file, read and edited the way Qt's INI format writes it, so
// that files written before stay readable. Values are texts: a stored "@Variant(...)" is
// that text, never an object.

// Text a settings file could hold: UTF-8 without control characters but line ends and tabs.
bool IsSoundIniText(const QByteArray& text);

// The value of key in section; the last one where the file names a key twice. A key spelled
// with a path ("Nastaveni/Jazyk") under another section is another key.
std::optional<QString> IniValue(const QByteArray& text, const QString& section, const QString& key);

// The text with key in section set to value: that line alone changes, or one line is added
// (and the section, where it is missing); every other byte stays as it was.
QByteArray WithIniValue(const QByteArray& text, const QString& section, const QString& key, const QString& value);
