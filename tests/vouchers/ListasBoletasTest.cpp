// The three voucher lists, opened from the school search as a user opens
// them: each shows the chosen school's vouchers (by KORMADEL number, or by
// provisional number for a school without one) in its order, no other
// school's, and paints the chosen row.
#include <QAction>
#include <QLabel>
#include <QTableWidget>
#include <QFontMetrics>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include "TestSupport.h"
#include "Ventanas.h"
#include "registry/SchoolFixture.h"
#include "registry/SeleccionEstablecimiento.h"
#include "app/MenuPrincipal.h"
#include "shell/ProgramState.h"
#include "shell/WindowRegistry.h"
#include "vouchers/ConsultaBoletas.h"
#include "vouchers/MostrarBoletas.h"
#include "vouchers/MostrarBoletasPlanes.h"
#include "vouchers/MostrarBoletasTasa.h"
#include "app/Wiring.h"

using namespace torven;
using namespace torven::test;

namespace {

// A null QVariant of string type, passed wherever a row should have no KORMADEL number, no
// provisional number or no means of payment.
const QVariant kNull = QVariant(QMetaType(QMetaType::QString));

// A declaration row and its voucher lines (one per currency); returns the key.
qint64 declaracionConBoleta(const QVariant& kormadel, const QVariant& prov, int cdMes, int tpDj, const QString& fecha,
                            double total, double multa, double totalMulta, const QVariant& medio, int lineas = 1)
{
    // The declaration always goes to unit 1, year 2022, state 'A' and currency 1; only the month,
    // type, date and three amounts vary. Its inserted key becomes the id of every voucher line
    // below.
    const qint64 id = db().insert(
        "INSERT INTO DDJJ (nu_unidad, cd_mes, nu_anio, tp_dj, ds_estado, cd_moneda, dt_p, qt_total, qt_multa, "
        "qt_total_multa) VALUES (1, ?, 2022, ?, 'A', 1, ?, ?, ?, ?)",
        {cdMes, tpDj, fecha, total, multa, totalMulta});
    // The lines share the declaration's key and differ only in Cd_Moneda (1, 2, ...), so lineas =
    // 2 yields two Boleta rows that list as two identical rows.
    for (int i = 0; i < lineas; ++i)
        db().exec("INSERT INTO Boleta (id, nu_Kormadel, nu_Prov_Vem, Cd_medio_pago, Cd_Moneda) VALUES (?, ?, ?, ?, ?)",
                  {id, kormadel, prov, medio, i + 1});
    return id;
}

// A plan voucher with fixed amounts (interest 12.3 plus instalment 2500 makes 2512.3) and due date
// 2022-06-10. The date, instalment number, means of payment and plan name vary, and the inserted
// key is returned.
qint64 boletaPlan(const QVariant& kormadel, const QVariant& prov, const QString& fecha, int cuota,
                  const QVariant& medio = 1, const QString& plan = "RESOLUCION 11/2021")
{
    return db().insert(
        "INSERT INTO BoletaPlan (nu_Kormadel, nu_Prov_Vem, dt_pago, ds_plan, nu_cuota, qt_pago_int, qt_pago_cuo, "
        "qt_pago, dt_vencimiento, Cd_medio_pago) VALUES (?, ?, ?, ?, ?, 12.3, 2500, 2512.3, '2022-06-10', ?)",
        {kormadel, prov, fecha, plan, cuota, medio});
}

// A fee voucher whose paid amount and fee are the same value and whose description is always 'TASA
// ADMINISTRATIVA'; returns its key.
qint64 boletaTasa(const QVariant& kormadel, const QVariant& prov, const QString& fecha, double tasa,
                  const QVariant& medio = 1)
{
    return db().insert("INSERT INTO BoletaTasa (nu_Kormadel, nu_Prov_Vem, dt_pago, qt_pago, qt_tasa, Cd_medio_pago, "
                       "ds_pago) VALUES (?, ?, ?, ?, ?, ?, 'TASA ADMINISTRATIVA')",
                       {kormadel, prov, fecha, tasa, tasa, medio});
}

}  // namespace

// Fixture for the three lists: three schools in the database, a fresh window registry, and helpers
// that open a list through the school search and read its grid back as text.
class ListasTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        // The registry is emptied and filled again through registerWindows, so the list windows
        // the search opens are registered the same way in every test; TearDown empties it again.
        WindowRegistry::clear();
        registerWindows();
        // The school of the lists has a KORMADEL number and also a
        // provisional one; another school has another KORMADEL number; a
        // third has only a provisional number.
        nuKormadel = insertarEscuela({{"nu_Kormadel", 1234}, {"nu_Prov_Vem", "P0007"}, {"ds_Nombre", "SAN MARTIN"}});
        // Its number, 555, is the one given to every voucher that must stay out of the chosen
        // school's lists.
        insertarEscuela({{"nu_Kormadel", 555}, {"ds_Nombre", "OTRA"}});
        // With a null KORMADEL number, this school can only be matched by "P0012".
        nuProvisorio = insertarEscuela({{"nu_Kormadel", kNull}, {"nu_Prov_Vem", "P0012"}, {"ds_Nombre", "SAN JOSE"}});
    }
    void TearDown() override
    {
        WindowRegistry::clear();
        DataTest::TearDown();
    }

    // Chooses the school in the mode and hands the list that opens to `ver`.
    void abrir(const QString& modo, qint32 nu, std::function<void(VentanaBoletas*, QTableWidget*)> ver)
    {
        bool abierta = false;
        // The handler receives the window the search opens. If it is a VentanaBoletas, it hands
        // the window and its grid to ver. It returns Rejected in every case, so the list closes
        // and abrir can return.
        MessageService::queueWindow([&](QDialog* d) {
            auto* w = qobject_cast<VentanaBoletas*>(d);
            EXPECT_NE(w, nullptr);
            if (!w)
                return int(QDialog::Rejected);
            abierta = true;
            ver(w, w->findChild<QTableWidget*>("MSFlex_Boletas"));
            return int(QDialog::Rejected);
        });
        // The unit is set first because SeleccionarEstablecimiento opens the list of the current
        // unit, in the mode "BOL", "BP" or "BT".
        state().nuUnidadActual = nu;
        SeleccionarEstablecimiento(modo);
        // This stays false if no list reached the handler, and the failure then names the mode.
        EXPECT_TRUE(abierta) << modo.toStdString();
    }

    static QList<QStringList> filas(QTableWidget* g)
    {
        QList<QStringList> out;
        // Row 0 carries the column titles (see encabezado), so data rows start at 1; a cell
        // without an item reads as an empty string.
        for (int r = 1; r < g->rowCount(); ++r) {
            QStringList f;
            for (int c = 0; c < g->columnCount(); ++c)
                f << (g->item(r, c) ? g->item(r, c)->text() : QString());
            out << f;
        }
        return out;
    }
    static QStringList encabezado(QTableWidget* g)
    {
        QStringList f;
        for (int c = 0; c < g->columnCount(); ++c)
            f << g->item(0, c)->text();
        return f;
    }
    static void clic(QTableWidget* g, int fila)
    {
        // Clicks the centre of column 1, because column 0 holds the key and is hidden.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(fila, 1)).center());
    }
    // The cells whose text the column cuts, as "row,column".
    static QStringList cortadas(QTableWidget* g)
    {
        QStringList out;
        // A cell counts as cut when its text, measured in its own font resolved against the grid's
        // and plus 6 pixels, exceeds its column's width: a text of 120 pixels needs a column of at
        // least 126. Hidden columns are skipped.
        for (int r = 0; r < g->rowCount(); ++r)
            for (int c = 0; c < g->columnCount(); ++c)
                if (const QTableWidgetItem* it = g->item(r, c); it && !g->isColumnHidden(c) &&
                    QFontMetrics(it->font().resolve(g->font())).horizontalAdvance(it->text()) + 6 > g->columnWidth(c))
                    out << QStringLiteral("%1,%2").arg(r).arg(c);
        return out;
    }
    // Column 1 by default, the first visible one.
    static QColor fondo(QTableWidget* g, int fila, int col = 1) { return g->item(fila, col)->background().color(); }

    qint32 nuKormadel = 0;
    qint32 nuProvisorio = 0;
};

TEST_F(ListasTest, DeclarationVouchersOfTheSchoolInWrittenOrder)
{
    // Means of payment 3 shows as CHEQUE, 1 as EFECTIVO and a null as <SIN VALOR>, as the expected
    // rows below show.
    const qint64 a = declaracionConBoleta(1234, "P0007", 5, 0, "2022-06-15", 9876.54, 0, 250, 3);
    declaracionConBoleta(555, kNull, 5, 0, "2022-06-15", 1, 0, 0, 1);      // another school
    const qint64 b = declaracionConBoleta(1234, kNull, 16, 2, "2022-10-03", 0, 1500.5, 1500.5, kNull);
    // A KORMADEL number of 0 with the school's provisional number stays out, since a school with a
    // KORMADEL number is listed by that number only.
    declaracionConBoleta(0, "P0007", 6, 0, "2022-07-01", 2, 0, 0, 1);       // the provisional number is not asked
    // A voucher line whose key has no DDJJ row does not show.
    db().exec("INSERT INTO Boleta (id, nu_Kormadel) VALUES (999, 1234)");   // its declaration is gone
    const qint64 c = declaracionConBoleta(1234, kNull, 6, 1, "2022-07-20", 100, 0, 0, 1, 2);   // two currencies

    abrir("BOL", nuKormadel, [&](VentanaBoletas* w, QTableWidget* g) {
        EXPECT_EQ(w->findChild<QLabel*>("txtNombreEstab")->text(), "SAN MARTIN");
        EXPECT_EQ(w->findChild<QLabel*>("txtNroKormadel")->text(), "1234");
        EXPECT_EQ(w->findChild<QLabel*>("txtNroProvisorio")->text(), "P0007");
        EXPECT_EQ(encabezado(g), QStringList({"id", "Fecha de Pago", "Mes DDJJ", "Año DDJJ", "Tipo DDJJ",
                                              "Total Multa", "Pagado Multa", "Total Aportes + Intereses",
                                              "Medio de Pago"}));
        EXPECT_TRUE(g->isColumnHidden(0));
        // The amounts map as qt_total_multa to "Total Multa", qt_multa to "Pagado Multa" and
        // qt_total to "Total Aportes + Intereses", so a reads 250, 0 and 9876.54. Month 16 with
        // type 2 reads "2DO CUATRIMESTRE" and "RECTIFICATIVA 2".
        const QList<QStringList> esperadas = {
            {QString::number(a), "15/06/2022", "MAYO", "2022", "ORIGINAL", "250,00", "0,00", "9876,54", "CHEQUE"},
            {QString::number(b), "03/10/2022", "2DO CUATRIMESTRE", "2022", "RECTIFICATIVA 2", "1500,50", "1500,50",
             "0,00", "<SIN VALOR>"},
            {QString::number(c), "20/07/2022", "JUNIO", "2022", "RECTIFICATIVA 1", "0,00", "0,00", "100,00",
             "EFECTIVO"},
            {QString::number(c), "20/07/2022", "JUNIO", "2022", "RECTIFICATIVA 1", "0,00", "0,00", "100,00",
             "EFECTIVO"},
        };
        EXPECT_EQ(filas(g), esperadas);
    });

    // A school without a KORMADEL number lists by its provisional number.
    declaracionConBoleta(0, "P0012", 7, 0, "2022-08-01", 77, 0, 0, 1);
    // "P00120" begins with "P0012" but is not listed: only the exact provisional number matches,
    // so a single row, worth 77, remains.
    declaracionConBoleta(0, "P00120", 7, 0, "2022-08-01", 78, 0, 0, 1);
    abrir("BOL", nuProvisorio, [&](VentanaBoletas*, QTableWidget* g) {
        ASSERT_EQ(filas(g).size(), 1);
        EXPECT_EQ(filas(g)[0][7], "77,00");
    });
}

TEST_F(ListasTest, PlanVouchersNewestFirst)
{
    const qint64 v1 = boletaPlan(1234, "P0007", "2022-03-10", 1);
    const qint64 v0 = boletaPlan(1234, kNull, "2022-01-05", 0, kNull);   // the down payment
    boletaPlan(555, kNull, "2022-05-01", 2);
    boletaPlan(0, "P0007", "2022-09-01", 2);
    const qint64 v2 = boletaPlan(1234, kNull, "2022-06-15", 2, 3);
    // The rows are ordered by payment date, newest first (15/06, 10/03, 05/01). The other school
    // and the provisional number alone stay out, and stored dates read as day/month/year.
    abrir("BP", nuKormadel, [&](VentanaBoletas*, QTableWidget* g) {
        EXPECT_EQ(encabezado(g), QStringList({"id", "Fecha de Pago", "Plan", "Cuota", "Pago Interes", "Pago Cuota",
                                              "Pago Total", "Fecha Venc.", "Medio de Pago"}));
        const QList<QStringList> esperadas = {
            {QString::number(v2), "15/06/2022", "RESOLUCION 11/2021", "2", "12,30", "2500,00", "2512,30", "10/06/2022",
             "CHEQUE"},
            {QString::number(v1), "10/03/2022", "RESOLUCION 11/2021", "1", "12,30", "2500,00", "2512,30", "10/06/2022",
             "EFECTIVO"},
            {QString::number(v0), "05/01/2022", "RESOLUCION 11/2021", "0", "12,30", "2500,00", "2512,30", "10/06/2022",
             "<SIN VALOR>"},
        };
        EXPECT_EQ(filas(g), esperadas);
    });
    const qint64 p = boletaPlan(0, "P0012", "2022-02-01", 4, 1, "Resolucion 2 - Cuota Fija");
    abrir("BP", nuProvisorio, [&](VentanaBoletas*, QTableWidget* g) {
        ASSERT_EQ(filas(g).size(), 1);
        EXPECT_EQ(filas(g)[0][0], QString::number(p));
        // The long plan name, and every other value, whole in its column.
        EXPECT_EQ(filas(g)[0][2], "Resolucion 2 - Cuota Fija");
        // Even the long plan name fits: no visible cell is cut.
        EXPECT_EQ(cortadas(g), QStringList());
    });
}

TEST_F(ListasTest, FeeVouchersNewestFirstAndTheChosenRow)
{
    const qint64 t1 = boletaTasa(1234, kNull, "2022-06-15", 1500, kNull);
    const qint64 t2 = boletaTasa(1234, "P0007", "2022-08-01", 1000.25, 3);
    boletaTasa(555, kNull, "2022-09-01", 1000);
    const qint64 t3 = boletaTasa(1234, kNull, "2022-06-15", 1000);   // same date as t1: written order
    // t1 and t3 share a date and keep their written order behind the newer t2. A fee voucher has
    // no due date, so that column stays empty.
    abrir("BT", nuKormadel, [&](VentanaBoletas* w, QTableWidget* g) {
        EXPECT_EQ(encabezado(g), QStringList({"id", "Fecha de Pago", "Pago", "Fecha Vencim", "Medio de Pago"}));
        const QList<QStringList> esperadas = {
            {QString::number(t2), "01/08/2022", "1000,25", "", "CHEQUE"},
            {QString::number(t1), "15/06/2022", "1500,00", "", "<SIN VALOR>"},
            {QString::number(t3), "15/06/2022", "1000,00", "", "EFECTIVO"},
        };
        EXPECT_EQ(filas(g), esperadas);

        // The window is shown and exposed first, so the clicks land on real item rectangles.
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        auto* imprimir = w->findChild<QToolButton*>("cmdPrintDDJJ");
        // Printing stays off until a row is chosen.
        EXPECT_FALSE(imprimir->isEnabled());
        clic(g, 2);
        EXPECT_TRUE(imprimir->isEnabled());
        EXPECT_EQ(fondo(g, 2), QColor(0, 255, 0));
        EXPECT_EQ(w->claveElegida(), t1);
        clic(g, 3);
        // The chosen row is painted whole, up to its last column, and the row chosen before loses
        // its colour.
        EXPECT_EQ(fondo(g, 3, 4), QColor(0, 255, 0));
        EXPECT_NE(fondo(g, 2), QColor(0, 255, 0));
        EXPECT_NE(fondo(g, 1), QColor(0, 255, 0));
        EXPECT_EQ(w->claveElegida(), t3);
        // Clicking the chosen row again keeps it chosen rather than clearing it.
        clic(g, 3);
        EXPECT_EQ(fondo(g, 3), QColor(0, 255, 0));
        EXPECT_EQ(w->filaElegida(), 3);
        // Printed with a click, the button keeps the focus and prints again from the keyboard.
        EXPECT_EQ(imprimir->toolTip(), "Imprimir comprobante");
        // Accepts the window that the print click opens.
        MessageService::queueWindow([](QDialog*) { return int(QDialog::Accepted); });
        QTest::mouseClick(imprimir, Qt::LeftButton);
        ImprimeConElTeclado(w, imprimir);
    });
}

// The longest means of payment, a post-dated cheque, shows whole in every
// list without sideways scrolling, and the last column takes the room left
// in the grid; the window still fits a screen of 1366.
TEST_F(ListasTest, TheMeansOfPaymentWholeAndTheLastColumnToTheGridsEdge)
{
    // Means of payment 2 is the post-dated cheque in each of the three lists.
    declaracionConBoleta(1234, kNull, 5, 0, "2022-06-15", 9876.54, 0, 250, 2);
    boletaPlan(1234, kNull, "2022-06-15", 1, 2, "Resolucion 2 - Cuota Fija");
    boletaTasa(1234, kNull, "2022-06-15", 1500, 2);
    for (const QString modo : {"BOL", "BP", "BT"}) {
        abrir(modo, nuKormadel, [&](VentanaBoletas* w, QTableWidget* g) {
            SCOPED_TRACE(modo.toStdString());
            w->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
            const int ultima = g->columnCount() - 1;
            EXPECT_EQ(filas(g).value(0).value(ultima), "CHEQUE DE PAGO DIFERIDO LEY 24.452");
            EXPECT_EQ(cortadas(g), QStringList());
            // A scroll bar maximum of 0 means nothing lies beyond the grid sideways.
            EXPECT_EQ(g->horizontalScrollBar()->maximum(), 0);
            // The last column's right edge sits exactly on the viewport's right edge.
            EXPECT_EQ(g->columnViewportPosition(ultima) + g->columnWidth(ultima), g->viewport()->width());
            EXPECT_LE(w->frameGeometry().width(), 1366);
        });
    }
}

TEST_F(ListasTest, ASchoolWithoutVouchersOrNumbers)
{
    // KORMADEL 0 with an empty provisional number must match neither the school with only a
    // provisional number nor the school with no numbers.
    boletaTasa(0, "", "2022-06-15", 1000);   // a row with neither number belongs to nobody
    const qint32 sinNumeros = insertarEscuela({{"nu_Kormadel", kNull}, {"nu_Prov_Vem", kNull}});
    for (const QString modo : {"BOL", "BP", "BT"}) {
        for (const qint32 nu : {nuProvisorio, sinNumeros}) {
            abrir(modo, nu, [&](VentanaBoletas* w, QTableWidget* g) {
                // A single row is the title row alone.
                EXPECT_EQ(g->rowCount(), 1) << modo.toStdString();
                w->show();
                ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
                auto* imprimir = w->findChild<QToolButton*>("cmdPrintDDJJ");
                // Clicks empty space near the bottom-left corner, below the title row, where no
                // voucher lies.
                QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, QPoint(5, g->viewport()->height() - 5));
                EXPECT_TRUE(imprimir->isEnabled());
                const size_t antes = MessageService::shown().size();
                QTest::mouseClick(imprimir, Qt::LeftButton);
                // The print button stays enabled, yet with nothing chosen its click shows no
                // window and filaElegida stays 0.
                EXPECT_EQ(MessageService::shown().size(), antes);   // nothing chosen, nothing printed
                EXPECT_EQ(w->filaElegida(), 0);
            });
        }
    }
}

TEST(ConsultaBoletas, StoredValuesInTheShownForm)
{
    // Stored numbers show rounded to two decimals, with a comma and no thousands separator: 0.1 +
    // 0.2 reads "0,30" and 1234567.89 reads "1234567,89". A null reads empty.
    EXPECT_EQ(TextoNumeroGuardado(1500.0), "1500,00");
    EXPECT_EQ(TextoNumeroGuardado(12.5), "12,50");
    EXPECT_EQ(TextoNumeroGuardado(0.1 + 0.2), "0,30");
    EXPECT_EQ(TextoNumeroGuardado(1234.5600000000001), "1234,56");
    EXPECT_EQ(TextoNumeroGuardado(-0.5), "-0,50");
    EXPECT_EQ(TextoNumeroGuardado(1234567.89), "1234567,89");
    EXPECT_EQ(TextoNumeroGuardado(QVariant()), "");
    // Stored dates turn from year-month-day into day/month/year; a null and the date 1899-12-30
    // both read empty.
    EXPECT_EQ(TextoFechaGuardada(QString("2022-06-05")), "05/06/2022");
    EXPECT_EQ(TextoFechaGuardada(QVariant()), "");
    EXPECT_EQ(TextoFechaGuardada(QString("1899-12-30")), "");   // the empty date
}

TEST_F(ListasTest, TheMenuOffersTheFeeAndTheVoucherLists)
{
    MenuPrincipal menu;
    // After actualizarMenu, each of the four actions must exist and be enabled.
    menu.actualizarMenu();
    for (const char* item : {"crear_tasa", "verBoletas", "Ver_Boletas_Planes", "Ver_Boletas_Tasa"}) {
        QAction* a = menu.findChild<QAction*>(QString::fromLatin1(item));
        ASSERT_NE(a, nullptr) << item;
        EXPECT_TRUE(a->isEnabled()) << item;
    }
}
