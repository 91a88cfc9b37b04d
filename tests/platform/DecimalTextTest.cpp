/*
 * Checks two decimal helpers: shortestDecimal writes a double in plain notation, with no exponent
 * even at 1e21 or 1.5e-7, and roundHalfAway rounds to a given number of places, with halves going
 * away from zero.
 */
#include <gtest/gtest.h>

#include "platform/DecimalText.h"

using torven::roundHalfAway;
using torven::shortestDecimal;

TEST(DecimalText, ShortestTextIsPlainDecimal)
{
    EXPECT_EQ(shortestDecimal(1.005), "1.005");
    EXPECT_EQ(shortestDecimal(-0.5), "-0.5");
    EXPECT_EQ(shortestDecimal(120000), "120000");
    EXPECT_EQ(shortestDecimal(1e21), "1000000000000000000000");
    EXPECT_EQ(shortestDecimal(0.0001), "0.0001");
    EXPECT_EQ(shortestDecimal(1.5e-7), "0.00000015");
}

TEST(DecimalText, RoundsHalvesAwayFromZeroOnTheReadValue)
{
    struct Case { double x; int places; double want; };
    // 1.005 and 2.675 are stored slightly below their written value, yet they round up as written;
    // 1.004999 stays down.
    const Case cases[] = {
        {1.005, 2, 1.01},  {-1.005, 2, -1.01}, {2.675, 2, 2.68}, {1.004999, 2, 1.0},
        {0.125, 2, 0.13},  {9.995, 2, 10.0},   {99.5, 0, 100.0}, {-0.5, 0, -1.0},
        {12.34, 2, 12.34}, {0.0, 2, 0.0},      {1.23456, 4, 1.2346}, {300.59999999999997, 2, 300.6},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(roundHalfAway(c.x, c.places), c.want) << c.x << " @" << c.places;
}
