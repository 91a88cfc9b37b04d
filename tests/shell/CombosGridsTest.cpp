/*
 * Checks the shell helpers that fill combo boxes and list widgets from a table or a query and that
 * build grids made of a header row plus data rows. The combo tests run on the DataTest fixture's
 * database, so the expected items are read back with matching SQL, while the grid test needs no
 * data. Each test fills a fresh widget through a helper and then probes it with the lookups
 * IndiceComboPorItemData, IndiceEnLista and ClaveElegida.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QListWidget>
#include <QTableWidget>

#include "TestSupport.h"
#include "shell/Combos.h"
#include "shell/Grids.h"

using namespace torven;

class Combos : public test::DataTest {};

TEST_F(Combos, PlanListLeavesOutExcludedKeysInTableOrder)
{
    QComboBox c;
    // The trailing list holds the plan keys to leave out, and kClaveEntera32 asks for integer keys
    // in the item data.
    CargarCombo(&c, "TA_PLAN", "ds_plan", "cd_plan", kClaveEntera32, {34, 35, 36, 37});
    // The expected rows are ordered by rowid, so the combo must keep the table's stored order
    // rather than sort by key or text.
    const Rows plans = db().select("SELECT cd_plan, ds_plan FROM TA_Plan WHERE cd_plan NOT IN (34,35,36,37) ORDER BY rowid");
    ASSERT_EQ(c.count(), static_cast<int>(plans.size()));
    for (int i = 0; i < c.count(); ++i) {
        EXPECT_EQ(c.itemText(i), plans[static_cast<size_t>(i)].text("ds_plan"));
        EXPECT_EQ(c.itemData(i).toLongLong(), plans[static_cast<size_t>(i)].integer("cd_plan"));
    }
    EXPECT_EQ(c.currentIndex(), -1);
    // A missing key yields count() rather than -1: with N items, key 33 is at N-1, and the
    // excluded key 34 gives N.
    EXPECT_EQ(IndiceComboPorItemData(&c, 33), c.count() - 1);
    EXPECT_EQ(IndiceComboPorItemData(&c, 34), c.count());
    // With nothing selected, ClaveElegida returns the fallback it is given.
    EXPECT_EQ(ClaveElegida(&c, -1), -1);
    c.setCurrentIndex(IndiceComboPorItemData(&c, 5));
    EXPECT_EQ(ClaveElegida(&c), 5);
}

TEST_F(Combos, QueriesTextKeysAndEmptySources)
{
    QComboBox c;
    // The source can also be a full SELECT, and the field names are given here in a different case
    // from the query's columns.
    CargarCombo(&c, "select cd, ds from DistritoEscolar order by ds", "Ds", "CD");
    EXPECT_EQ(c.count(), 10);
    EXPECT_EQ(c.currentIndex(), -1);

    QComboBox letters;
    // With kClaveTexto, a one-letter text key is stored as its character code, so 'P' reads back
    // as the int 'P'.
    CargarCombo(&letters, "NumeroProvisorio", "codigoProvis", "codigoProvis", kClaveTexto);
    ASSERT_EQ(letters.count(), 2);
    EXPECT_EQ(letters.itemData(0).toInt(), 'P');
    EXPECT_EQ(letters.itemData(1).toInt(), 'T');

    QComboBox other;
    // Any other key-type value leaves the first item's data at 0.
    CargarCombo(&other, "mes", "ds", "cd", 5);
    EXPECT_EQ(other.itemData(0).toInt(), 0);

    db().exec("DELETE FROM UnidadAportanteEstado");
    QComboBox empty;
    CargarCombo(&empty, "UnidadAportanteEstado", "ds_estado_establec", "cd_estado_establec");
    EXPECT_EQ(empty.count(), 0);
    EXPECT_EQ(empty.currentIndex(), -1);
    // On an empty combo the not-found index is 0, which is count() again.
    EXPECT_EQ(IndiceComboPorItemData(&empty, 1), 0);
    // IndiceEnLista reports a miss as -1, unlike IndiceComboPorItemData.
    EXPECT_EQ(IndiceEnLista(&empty, "X"), -1);

    // A missing source table raises DbError instead of leaving the combo empty.
    EXPECT_THROW(CargarCombo(&empty, "NoSuchTable", "a", "b"), DbError);
}

TEST_F(Combos, MeansOfPaymentAppendWithoutThePostDatedCheque)
{
    QComboBox c;
    c.addItem("PRIMERO", 100);
    c.addItem("SEGUNDO", 200);
    // The payment means are appended after the existing items, and code 2 is skipped, so only
    // codes 1 and 3 arrive.
    CargarComboMedioPago(&c);
    ASSERT_EQ(c.count(), 4);
    EXPECT_EQ(c.itemText(2), "EFECTIVO");
    EXPECT_EQ(c.itemData(2).toInt(), 1);
    EXPECT_EQ(c.itemText(3), "CHEQUE");
    EXPECT_EQ(c.itemData(3).toInt(), 3);
    EXPECT_EQ(IndiceEnLista(&c, "CHEQUE"), 3);
    // The text lookup is case-sensitive.
    EXPECT_EQ(IndiceEnLista(&c, "cheque"), -1);

    QListWidget l;
    // The same helpers accept a QListWidget and keep the key in Qt::UserRole.
    CargarComboMedioPago(&l);
    ASSERT_EQ(l.count(), 2);
    EXPECT_EQ(l.item(1)->data(Qt::UserRole).toInt(), 3);
    EXPECT_EQ(IndiceEnLista(&l, "EFECTIVO"), 0);
    QListWidget months;
    CargarCombo(&months, "Mes", "Ds", "Cd");
    EXPECT_EQ(months.count(), 22);
    EXPECT_EQ(months.item(2)->text(), "MARZO");
}

TEST(Grids, HeaderAndRows)
{
    QTableWidget g;
    // The column count follows the shorter list: 4 widths and 3 titles give 3 columns. Widths are
    // divided by 15, so 1500 becomes 100 pixels. Row 0 is the header row.
    ArmarEncabezadoGrilla(&g, {1500, 900, 2100, 0}, {QString::fromUtf8("MES"), QString::fromUtf8("AÑO"), "FECHA VENCIMIENTO"},
                          Qt::white, QColor(0, 0, 128), "MS Sans Serif", true, 8.25);
    EXPECT_EQ(g.columnCount(), 3);
    EXPECT_EQ(g.rowCount(), 1);
    EXPECT_EQ(g.columnWidth(0), 100);
    EXPECT_EQ(g.item(0, 1)->text(), QString::fromUtf8("AÑO"));
    EXPECT_TRUE(g.item(0, 2)->font().bold());
    EXPECT_EQ(g.item(0, 0)->background().color(), QColor(0, 0, 128));
    EXPECT_EQ(g.item(0, 0)->textAlignment(), int(Qt::AlignCenter));

    // Appending a row makes it the current row.
    AgregarFilaGrilla(&g, {"ENERO", "2005", "10/02/2005"});
    EXPECT_EQ(g.rowCount(), 2);
    EXPECT_EQ(g.currentRow(), 1);
    EXPECT_EQ(g.item(1, 2)->text(), "10/02/2005");
    EXPECT_FALSE(g.item(1, 0)->font().bold());
    EXPECT_EQ(g.item(0, 0)->text(), "MES");  // the header is unchanged
    // A short row leaves its missing cells as empty text.
    AgregarFilaGrilla(&g, {"FEBRERO"});
    EXPECT_EQ(g.item(2, 1)->text(), "");

    // Rebuilding starts again from the header alone.
    ArmarEncabezadoGrilla(&g, {1000, 1000}, {"DIA", "MES", "AÑO"}, Qt::black, Qt::gray, "MS Sans Serif", false, 8);
    // Two widths and three titles give two columns, and the data rows are dropped.
    EXPECT_EQ(g.rowCount(), 1);
    EXPECT_EQ(g.columnCount(), 2);

    // The count of 3 grows the grid to three columns; 900 / 15 gives 60.
    AnchosDeColumnas(&g, {300, 600, 900}, 3);
    EXPECT_EQ(g.columnCount(), 3);
    EXPECT_EQ(g.columnWidth(2), 60);
}
