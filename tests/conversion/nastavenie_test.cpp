/*
 * Checks the start settings: fixed values, and a dialog centred on the screen, so (1920 - 380) / 2
 * = 770 and (1080 - 300) / 2 = 390.
 */
#include "conversion/nastavenie.h"

#include <gtest/gtest.h>

TEST(StartoveNastavenie, StartValues) {
    const TNastavenie n = StartoveNastavenie(1920, 1080, 380, 300);
    EXPECT_EQ(n.Left, 770);
    EXPECT_EQ(n.Top, 390);
    EXPECT_EQ(n.Diakritika, 0);
    EXPECT_EQ(n.VelkostPisma, 0);
    EXPECT_EQ(n.VystupKonvertovanehoTextu, 1);
    EXPECT_FALSE(n.NahraditPrazdneRiadky);
    EXPECT_EQ(n.PocetPrazdnychRiadkov, 0);
    EXPECT_TRUE(n.LamanieTextu);
    EXPECT_FALSE(n.FormatMobil);
}

// Here -5 / 2 gives -2 and -3 / 2 gives -1; rounding down would give -3 and -2.
TEST(StartoveNastavenie, DialogLargerThanScreenTruncatesTowardZero) {
    const TNastavenie n = StartoveNastavenie(800, 600, 805, 603);
    EXPECT_EQ(n.Left, -2);
    EXPECT_EQ(n.Top, -1);
}
