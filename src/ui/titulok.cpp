#include "ui/titulok.h"

QString TitulokOkna(const QString &cesta) {
    qsizetype zaciatok = 0;
    for (qsizetype i = 0; i < cesta.size(); ++i)
        if (cesta[i] == u'/' || cesta[i] == u'\\' || cesta[i] == u':') zaciatok = i + 1;
    return cesta.mid(zaciatok) + QStringLiteral(" - ") + QString::fromUtf16(kNazovProgramu);
}
