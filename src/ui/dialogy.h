#pragma once

#include <optional>

#include <QString>

#include "platform/kodovanie.h"

// The answer to a question box.
enum class TOdpoved { Ano, Nie, Zrusit };

// What to do about a model that is not where it is looked for.
enum class TZdrojModelu { Stiahnut, Priecinok, Nic };

// The main window's three file dialogs.
enum class TSuborovyDialog { ODOtvorit, SDUlozitSrc, SDUlozitDest };

// Everything the main window asks of the user through standard boxes and file dialogs. The
// program uses Qt's boxes; tests put a scripted stand-in in their place.
class TDialogy {
public:
    virtual ~TDialogy() = default;

    // The question box "Confirm", centred on the screen: "&Yes" (the default) and "&No", and
    // "Cancel" when `soZrusenim`. Esc answers "Cancel", or "&No" when there is no "Cancel".
    virtual TOdpoved Otazka(const QString &otazka, bool soZrusenim) = 0;

    // The error box "Lexadra" with the critical icon and OK, showing `sprava` as given.
    virtual void Chyba(const QString &sprava) = 0;

    // The box "Lexadra" with the information icon and OK, for what the user should know
    // (what opening a file found besides its text). Shows nothing unless overridden.
    virtual void Upozornenie(const QString &sprava) { (void)sprava; }

    // Shows a file dialog: the full path confirmed in it, std::nullopt when cancelled. Each
    // dialog offers again the path and filter last confirmed in it. A save dialog offers
    // `kodovanie` among its filters, and on confirming sets it to the encoding chosen there.
    virtual std::optional<QString> Subor(TSuborovyDialog dialog, TKodovanie &kodovanie) = 0;

    // The question box "Lexadra" about a model that is missing: "&Stiahnuť" (the default),
    // "&Vybrať priečinok..." and "Zrušiť" (Esc). Answers Nic unless overridden.
    virtual TZdrojModelu ChybajuciModel(const QString &otazka) {
        (void)otazka;
        return TZdrojModelu::Nic;
    }

    // A folder dialog titled `nadpis`: the folder confirmed in it, std::nullopt when
    // cancelled (or unless overridden).
    virtual std::optional<QString> Priecinok(const QString &nadpis) {
        (void)nadpis;
        return std::nullopt;
    }
};
