#pragma once

#include <cstdint>
#include <string>

// The program's settings: everything that governs a conversion, the panes' word wrap and
// where the settings dialog stands. A plain value, copied whole.
struct TNastavenie {
    std::int32_t Left = 0;  // settings dialog position, computed afresh at every start
    std::int32_t Top = 0;
    std::uint8_t Diakritika = 0;    // 0 keep, 1 strip, 2 write marks, 3 read marks, 4 restore
    std::uint8_t VelkostPisma = 0;  // 0 keep, 1 upper, 2 lower, 3 first letters
    std::uint8_t VystupKonvertovanehoTextu = 1;  // 0 overwrite, 1 append
    bool NahraditPrazdneRiadky = false;
    std::int32_t PocetPrazdnychRiadkov = 0;  // any value; 0 or less inserts nothing
    bool LamanieTextu = true;
    bool FormatMobil = false;
    std::uint8_t Jazyk = 2;  // of restored text: 0 Slovak, 1 Czech, 2 recognised from the text
    // Restoring also weighs its closest calls by the large masked language model (the
    // precise mode), read from PresnyModel, or from the default folder when that is empty.
    bool Presne = false;
    std::string PresnyModel = {};

    friend bool operator==(const TNastavenie &, const TNastavenie &) = default;
};

// The start values, with the settings dialog centred on the screen. Each quotient is
// truncated toward zero, so a dialog 5 pixels wider than the screen gives Left = -2.
TNastavenie StartoveNastavenie(int sirkaObrazovky, int vyskaObrazovky, int sirkaDialogu,
                               int vyskaDialogu);
