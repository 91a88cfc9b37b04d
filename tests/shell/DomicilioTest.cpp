/*
 * Table-driven check of FormatearDomicilio, which joins street, number, a half-number flag, floor
 * and flat into one address line padded with spaces to the given width. Each case holds the
 * expected line before padding, and the loop pads it to 40 before comparing.
 */
#include <gtest/gtest.h>

#include "shell/Domicilio.h"

using namespace torven;

TEST(Domicilio, EveryCaseOfTheLine)
{
    // When medio is set, " 1/2" follows the number. A blank street gives an empty line, and a
    // blank number gives "s/n".
    struct Case { const char* calle; const char* numero; bool medio; const char* piso; const char* depto; const char* line; };
    const Case cases[] = {
        {"", "123", true, "2", "B", ""},
        {"   ", "123", false, "", "", ""},
        {"Belgrano", "", true, "2", "B", "Belgrano s/n"},
        {"Belgrano", "  ", false, "", "", "Belgrano s/n"},
        {"Belgrano", "123", true, "2", "B", "Belgrano n° 123 1/2 , piso 2 depto. B"},
        {"Belgrano", "123", true, "2", "", "Belgrano n° 123 1/2 , piso 2"},
        {"Belgrano", "123", true, "", "4", "Belgrano  n °  123 1/2 depto. 4"},
        {"Belgrano", "123", true, "", "", "Belgrano n° 123 1/2"},
        {"Belgrano", "123", false, "2", "B", "Belgrano n° 123, piso 2 depto. B"},
        {"Belgrano", "123", false, "2", "", "Belgrano n° 123, piso 2"},
        {"Belgrano", "123", false, "", "B", "Belgrano n° 123 depto. B"},
        {"Belgrano", "123", false, "", "", "Belgrano n° 123"},
        {"  Belgrano ", " 123 ", false, " ", " ", "Belgrano n° 123"},
        {"Belgrano", "0", false, "", "", "Belgrano n° 0"},
    };
    for (const Case& c : cases) {
        const QString got = FormatearDomicilio(QString::fromUtf8(c.calle), c.numero, c.medio, c.piso, c.depto, 40);
        const QString want = QString::fromUtf8(c.line);
        EXPECT_EQ(got.size(), 40) << c.line;
        // The expected line is padded with 40 - size spaces, so each result must be exactly 40
        // characters.
        EXPECT_EQ(got, want + QString(40 - want.size(), ' ')) << c.line;
    }
    // "Belgrano n° 123" is 15 characters, and " 1/2" adds 4 to make 19.
    EXPECT_EQ(FormatearDomicilio("Belgrano", "123", false, "", "", 40).trimmed().size(), 15);
    EXPECT_EQ(FormatearDomicilio("Belgrano", "123", true, "", "", 40).trimmed().size(), 19);
    // A line longer than the width is kept whole.
    const QString longStreet(45, 'X');
    // A line longer than the width is neither cut nor padded.
    EXPECT_EQ(FormatearDomicilio(longStreet, "1", false, "", "", 40), longStreet + QString::fromUtf8(" n° 1"));
}
