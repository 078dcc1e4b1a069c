#include "ui/win1250_text.h"

#include "platform/win1250.h"

namespace {

// U+2028 stands for an LF inside a line and is written as that LF.
bool VRepertoari(char16_t c) {
    return c == QChar::LineSeparator || KodWin1250(c) >= 0;
}

// The nearest character that Windows-1250 holds for one code point that it does not.
QChar NajblizsiZnak(char32_t kod) {
    const QString rozlozeny = QString::fromUcs4(&kod, 1).normalized(QString::NormalizationForm_D);
    if (!rozlozeny.isEmpty() && !rozlozeny.front().isSurrogate() &&
        VRepertoari(rozlozeny.front().unicode()))
        return rozlozeny.front();
    return u'?';
}

}  // namespace

QString NaWin1250(const QString &text) {
    qsizetype i = 0;
    while (i < text.size() && VRepertoari(text[i].unicode())) ++i;
    if (i == text.size()) return text;

    // A letter typed as base letter + combining accent is first composed into one character.
    const QString zlozeny = text.normalized(QString::NormalizationForm_C);
    QString vysledok;
    vysledok.reserve(zlozeny.size());
    for (qsizetype j = 0; j < zlozeny.size(); ++j) {
        const QChar c = zlozeny[j];
        if (VRepertoari(c.unicode())) {
            vysledok += c;
        } else if (c.isHighSurrogate() && j + 1 < zlozeny.size() &&
                   zlozeny[j + 1].isLowSurrogate()) {
            vysledok += NajblizsiZnak(QChar::surrogateToUcs4(c, zlozeny[j + 1]));
            ++j;
        } else {
            vysledok += NajblizsiZnak(c.unicode());
        }
    }
    return vysledok;
}

QString VkladanyText(const QString &text, TKodovanie kodovanie) {
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    t.replace(QChar::ParagraphSeparator, u'\n');
    if (kodovanie == TKodovanie::Utf8) return t.normalized(QString::NormalizationForm_C);
    return NaWin1250(t);
}
