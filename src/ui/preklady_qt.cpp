/*
 * Loads Qt's base translations for a locale into a new translator, which the caller owns and has
 * yet to install.
 */
#include "ui/preklady_qt.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

std::unique_ptr<QTranslator> PrekladyQt(const QLocale &jazyk) {
    auto preklady = std::make_unique<QTranslator>();
    if (!preklady->load(jazyk, QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return nullptr;
    return preklady;
}
