#include "app/qt_texts.h"

#include <QCoreApplication>
#include <QTranslator>

bool LoadQtCzechTexts()
{
    auto* translator = new QTranslator(QCoreApplication::instance());
    // Uncompressed in the resources, so the catalogue is used where it lies.
    if (translator->load(QStringLiteral(":/translations/qtbase_cs.qm")) &&
        QCoreApplication::installTranslator(translator))
        return true;
    delete translator;
    return false;
}
