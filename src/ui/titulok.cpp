/*
 * Builds a caption by cutting the path after its last separator; a path that ends in one leaves
 * the name part empty.
 */
#include "ui/titulok.h"

QString TitulokOkna(const QString &cesta, TKodovanie kodovanie) {
    qsizetype zaciatok = 0;
    for (qsizetype i = 0; i < cesta.size(); ++i)
        if (cesta[i] == u'/' || cesta[i] == u'\\' || cesta[i] == u':') zaciatok = i + 1;
    const QString utf8 = kodovanie == TKodovanie::Utf8 ? QStringLiteral(" (UTF-8)") : QString();
    return cesta.mid(zaciatok) + utf8 + QStringLiteral(" - ") + QString::fromUtf16(kNazovProgramu);
}
