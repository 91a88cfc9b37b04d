/*
 * Checks that ConfigurarRegional forces a fixed set of regional values into ConfigReg and that
 * RestaurarRegional puts back the values it found. SetUp resets the store, saves the default
 * QLocale and seeds US-style values, so every forced value visibly differs. TearDown resets both
 * so that no test leaks into the next. ConfigReg::rechazar makes an item refuse writes, which
 * drives the failure paths.
 */
#include <QLocale>
#include <gtest/gtest.h>

#include "shell/RegionalSettings.h"

using namespace torven;

namespace {

class RegionalSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ConfigReg::reiniciar();
        previousLocale = QLocale();
        // A user who writes amounts the other way round.
        ConfigReg::escribir(ItemRegional::FechaCorta, "M/d/yyyy");
        ConfigReg::escribir(ItemRegional::Decimal, ".");
        ConfigReg::escribir(ItemRegional::Miles, ",");
        ConfigReg::escribir(ItemRegional::DecimalMoneda, ".");
        ConfigReg::escribir(ItemRegional::MilesMoneda, ",");
        ConfigReg::escribir(ItemRegional::SimboloMoneda, "US$");
    }
    void TearDown() override
    {
        ConfigReg::reiniciar();
        QLocale::setDefault(previousLocale);
    }
    QLocale previousLocale;
};

TEST_F(RegionalSettingsTest, ForcedAtStartAndTheUsersValuesBackAtExit)
{
    // With "." as decimal and "," as thousands, the seeded settings read "1,234.56" as 1234.56.
    EXPECT_EQ(ConfigReg::aNumero("1,234.56").value(), 1234.56);

    QString msg;
    EXPECT_TRUE(ConfigurarRegional(msg));
    EXPECT_TRUE(msg.isEmpty());
    // int(item) in the failure output names the item that differs.
    const std::pair<ItemRegional, const char*> forced[] = {
        {ItemRegional::FechaCorta, "dd/MM/yyyy"}, {ItemRegional::FechaLarga, "dddd, d' de 'MMMM' de 'yyyy"},
        {ItemRegional::Decimal, ","},             {ItemRegional::Miles, "."},
        {ItemRegional::FormatoHora, "HH:mm:ss"},  {ItemRegional::DecimalMoneda, ","},
        {ItemRegional::MilesMoneda, "."},         {ItemRegional::SimboloMoneda, "$"}};
    for (const auto& [item, value] : forced)
        EXPECT_EQ(ConfigReg::valor(item), QString::fromUtf8(value)) << int(item);
    // After forcing, the separators are swapped: "1.234,56" reads as 1234.56, and the stray "x"
    // makes the result empty.
    EXPECT_EQ(ConfigReg::aNumero("1.234,56").value(), 1234.56);
    EXPECT_FALSE(ConfigReg::aNumero("1.234,5x").has_value());
    // With "dd/MM/yyyy", 5 March 2027 gives "05/03/2027", padded.
    EXPECT_EQ(ConfigReg::fechaCorta(QDate(2027, 3, 5)), "05/03/2027");
    EXPECT_EQ(QLocale().decimalPoint(), ",");   // the program's widgets follow

    EXPECT_TRUE(RestaurarRegional(msg));
    EXPECT_EQ(ConfigReg::valor(ItemRegional::Decimal), ".");
    EXPECT_EQ(ConfigReg::valor(ItemRegional::Miles), ",");
    EXPECT_EQ(ConfigReg::valor(ItemRegional::FechaCorta), "M/d/yyyy");
    EXPECT_EQ(ConfigReg::valor(ItemRegional::SimboloMoneda), "US$");   // saved and restored whole
    EXPECT_EQ(QLocale(), previousLocale);
}

TEST_F(RegionalSettingsTest, ARefusedItemLeavesItsTextAndTheOthersGoOn)
{
    ConfigReg::rechazar(ItemRegional::FormatoHora);
    ConfigReg::rechazar(ItemRegional::SimboloMoneda);
    QString msg;
    EXPECT_FALSE(ConfigurarRegional(msg));
    // Two items are refused, but only the message for the currency symbol remains, so each later
    // failure overwrites msg.
    EXPECT_EQ(msg, QString::fromUtf8("Error al setear símbolo de moneda."));   // the last failure wins
    EXPECT_EQ(ConfigReg::valor(ItemRegional::Decimal), ",");
    EXPECT_EQ(ConfigReg::valor(ItemRegional::MilesMoneda), ".");

    // A refused separator makes the read-back fail as well.
    ConfigReg::reiniciar();
    // Miles already holds "," and its write is refused, so the forced "." never lands.
    ConfigReg::escribir(ItemRegional::Miles, ",");
    ConfigReg::rechazar(ItemRegional::Miles);
    msg.clear();
    EXPECT_FALSE(ConfigurarRegional(msg));
    EXPECT_EQ(msg, "Error al setear separador de miles.");

    // Restoring goes through every item even when one is refused.
    ConfigReg::rechazar(ItemRegional::Miles, false);
    ConfigReg::escribir(ItemRegional::Miles, ".");
    ConfigReg::rechazar(ItemRegional::FechaCorta);
    msg.clear();
    EXPECT_FALSE(RestaurarRegional(msg));
    EXPECT_EQ(msg, "Error al setear fecha corta.");
    // Miles returns to the "," saved at configure time, even though it was overwritten with "."
    // and FechaCorta failed during the restore.
    EXPECT_EQ(ConfigReg::valor(ItemRegional::Miles), ",");
}

}  // namespace
