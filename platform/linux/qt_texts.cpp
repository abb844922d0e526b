#include "platform/linux/qt_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

bool LoadQtCzechTexts()
{
    auto* translator = new QTranslator(QCoreApplication::instance());
    // Qt's own catalogue (Debian: qt6-translations-l10n); the file is mapped, not copied.
    if (translator->load(QStringLiteral("qtbase_cs"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        QCoreApplication::installTranslator(translator))
        return true;
    delete translator;
    return false;
}
