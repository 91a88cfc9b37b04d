// Printing and reprinting through the printer window: the fee window prints
// the voucher it recorded, and each list reprints the stored row with the
// named values its voucher carries.  The printed PDF is read back as text.
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "LecturaPdf.h"
#include "TestSupport.h"
#include "VoucherFixtures.h"
#include "platform/Paths.h"
#include "platform/report/Printers.h"
#include "registry/SchoolFixture.h"
#include "registry/SeleccionEstablecimiento.h"
#include "shell/ProgramState.h"
#include "shell/WindowRegistry.h"
#include "vouchers/ImpresionBoletas.h"
#include "vouchers/TasaAdministrativa.h"
#include "vouchers/VentanaBoletas.h"
#include "vouchers/frmPrinter.h"
#include "app/Wiring.h"

using namespace torven;
using namespace torven::test;
using report::Printers;

namespace {

// Turns the formula list into a name-to-value map so each test can look values up by name. An
// empty formula maps to the marker "<vacia>", which keeps an empty value apart from an empty
// string. When two formulas share a name, QMap::insert keeps the last one.
QMap<QString, QString> valores(const QList<FormulaReporte>& f)
{
    QMap<QString, QString> m;
    for (const FormulaReporte& x : f)
        m.insert(x.nombre, x.vacio ? QStringLiteral("<vacia>") : x.valor);
    return m;
}

}  // namespace

class ReimpresionTest : public DataTest {
protected:
    // The steps run in order: the base setup comes first because the school insert needs the
    // database. The printer list is reset and then faked with the single default printer
    // "Oficina", so printing needs no real device. The window registry is cleared before the
    // windows are registered again. The school is inserted last.
    void SetUp() override
    {
        DataTest::SetUp();
        setProgramFolder(QStringLiteral(TORVEN_SOURCE_DIR) + "/program");
        Printers::reset();
        Printers::fake(QStringList{"Oficina"}, "Oficina");
        WindowRegistry::clear();
        registerWindows();
        nu = insertarEscuela();   // KORMADEL 1234, as the voucher fixtures
    }
    // Both declaration pointers in the shared program state are cleared so that the next test does
    // not start with a declaration left by this one. The base teardown runs last.
    void TearDown() override
    {
        Printers::reset();
        WindowRegistry::clear();
        state().ddjjActual.reset();
        state().ddjjBase.reset();
        DataTest::TearDown();
    }

    // Queues the printer window: previews its first sheet and prints it to `pdf`.
    void imprimirEn(const QString& pdf, bool* impreso)
    {
        // The redirect has to be in place before the printer window opens, because the print goes
        // to the file chosen here.
        Printers::redirectToPdf(pdf);
        // The handler runs when the next dialog opens. It expects exactly one sheet in List1,
        // previews that sheet with Command1_Click and prints it with cmdImprimir_Click. The flag
        // lets the caller see that the printer window really appeared. The flag's storage must
        // outlive the dialog.
        MessageService::queueWindow([impreso](QDialog* d) {
            auto* w = qobject_cast<frmPrinter*>(d);
            EXPECT_NE(w, nullptr);
            // If a different dialog opens, the handler rejects it instead of dereferencing null,
            // so the test fails without crashing.
            if (!w)
                return int(QDialog::Rejected);
            EXPECT_EQ(w->findChild<QListWidget*>("List1")->count(), 1);
            EXPECT_TRUE(w->Command1_Click());
            EXPECT_TRUE(w->cmdImprimir_Click());
            *impreso = true;
            return int(QDialog::Accepted);
        });
    }

    // Opens the list of the mode, chooses grid row `fila` and reprints it to `pdf`.
    QString reimprimir(const QString& modo, int fila)
    {
        // The PDF is named after the mode, so each mode writes its own file in the test directory.
        const QString pdf = dir.filePath(modo + ".pdf");
        bool impreso = false;
        // The handler captures by reference. This holds because SeleccionarEstablecimiento opens
        // the list and runs this handler before reimprimir returns.
        MessageService::queueWindow([&](QDialog* d) {
            auto* w = qobject_cast<VentanaBoletas*>(d);
            EXPECT_NE(w, nullptr);
            if (!w)
                return int(QDialog::Rejected);
            // The window must be shown and exposed first, or visualItemRect gives no usable
            // geometry for the click.
            w->show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
            auto* g = w->findChild<QTableWidget*>("MSFlex_Boletas");
            // The click lands on column 1 of row `fila`, which chooses that voucher.
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(fila, 1)).center());
            // The printer handler is queued before the print button is pressed, so it is waiting
            // when that button opens frmPrinter.
            imprimirEn(pdf, &impreso);
            QTest::mouseClick(w->findChild<QToolButton*>("cmdPrintDDJJ"), Qt::LeftButton);
            // The list stays as it was, ready for another reprint.
            EXPECT_EQ(w->filaElegida(), fila);
            // Rejecting closes the list once the reprint has been checked.
            return int(QDialog::Rejected);
        });
        // The current unit has to be set before SeleccionarEstablecimiento opens the window of the
        // mode.
        state().nuUnidadActual = nu;
        SeleccionarEstablecimiento(modo);
        EXPECT_TRUE(impreso) << modo.toStdString();
        // No message box may have appeared. On failure the last message text is printed.
        EXPECT_TRUE(MessageService::shown().empty()) << MessageService::lastText().toStdString();
        return textoPdf(pdf);
    }

    // The unit number of the school inserted in SetUp.
    qint32 nu = 0;
};

TEST_F(ReimpresionTest, DeclarationVoucherWithThePlanLegend)
{
    // The first declaration (month 4) gets a voucher that the UPDATE below strips of plan and
    // payment data. The UPDATE runs before the second voucher exists, so it only touches this one.
    const qint64 otra = db().insert("INSERT INTO DDJJ (nu_unidad, cd_mes, nu_anio, tp_dj, dt_p, qt_total) "
                                    "VALUES (?, 4, 2022, 0, '2022-05-10', 10)", {nu});
    insertBoleta(int(otra));
    db().exec("UPDATE Boleta SET id_plan = 0, ds_plan = NULL, Cd_medio_pago = NULL, Ds_Banco = NULL");
    const qint64 id = db().insert("INSERT INTO DDJJ (nu_unidad, cd_mes, nu_anio, tp_dj, dt_p, qt_total) "
                                  "VALUES (?, 5, 2022, 0, '2022-06-15', 9876.54)", {nu});
    // The second voucher keeps the fixture's plan and cheque, and grid row 2 reprints it.
    insertBoleta(int(id));   // plan 18, cheque of the provincial bank
    const QString texto = reimprimir("BOL", 2);
    EXPECT_TRUE(texto.contains("BANCO DE LA PROVINCIA 'CENTRO'")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("00012345"));
    EXPECT_TRUE(texto.contains("CHEQUE"));
    EXPECT_TRUE(texto.contains("RESOLUCION 11/2021"));
    EXPECT_TRUE(texto.contains("Si adhirió a RESOLUCION 11/2021, para el pago de la cuota"));

    // The other voucher has no plan and no means of payment: empty values.
    const auto v = valores(FormulasBoleta(int(otra)));
    EXPECT_EQ(v.value("formaPago"), "<vacia>");
    EXPECT_EQ(v.value("dsBanco"), "<vacia>");
    EXPECT_EQ(v.value("nroCheque"), "00012345");
    EXPECT_EQ(v.value("txtDsResolucion"), "<vacia>");
    EXPECT_EQ(v.value("txtLeyendaResolucion"), "<vacia>");
}

TEST_F(ReimpresionTest, TheLegendBelongsToPlans17To19Only)
{
    // The voucher belongs to declaration 5, and the loop rewrites its plan on every pass.
    insertBoleta(5);
    // Plans 16 and 20 sit on either side of the range. Plan 18 is checked through the reprint in
    // the declaration test.
    for (const int plan : {16, 17, 19, 20}) {
        db().exec("UPDATE Boleta SET id_plan = ?, ds_plan = 'Resolución 3/2020'", {plan});
        const auto v = valores(FormulasBoleta(5));
        const bool conLeyenda = plan == 17 || plan == 19;
        // The legend uses ds_plan in upper case: "Resolución 3/2020" becomes "RESOLUCIÓN 3/2020".
        EXPECT_EQ(v.value("txtDsResolucion"), conLeyenda ? "RESOLUCIÓN 3/2020" : "<vacia>") << plan;
        EXPECT_EQ(v.value("txtLeyendaResolucion").startsWith("Si adhirió a RESOLUCIÓN 3/2020, "), conLeyenda) << plan;
    }
    // Declaration 6 has no voucher, so building its values throws.
    EXPECT_THROW(FormulasBoleta(6), VoucherError);
}

TEST_F(ReimpresionTest, PlanVoucher)
{
    insertBoletaPlan();
    // In mode "BP" the only plan voucher is on grid row 1.
    const QString texto = reimprimir("BP", 1);
    EXPECT_TRUE(texto.contains("RESOLUCION 11/2021 CUOTA FIJA")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("2.512,34"));
}

TEST_F(ReimpresionTest, FeeVoucherWithItsStoredValues)
{
    // The first fee voucher keeps the fixture's cheque and bank.
    insertBoletaTasa();   // cheque 778899 of BANCO NACION
    const qint64 efectivo = insertBoletaTasa();
    // The second voucher is turned into a cash payment: no means, no bank and the cheque number
    // '0'.
    db().exec("UPDATE BoletaTasa SET Cd_medio_pago = NULL, Ds_Banco = NULL, Nro_Cheque = '0', dt_pago = '2022-07-01' "
              "WHERE Id_Boleta_Plan = ?", {efectivo});
    const QString texto = reimprimir("BT", 2);   // the older voucher
    EXPECT_TRUE(texto.contains("BANCO NACION")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("778899"));
    EXPECT_TRUE(texto.contains("1.500,00"));
    // Null means and bank read as empty, while the '0' cheque number comes back as it is.
    const auto v = valores(FormulasBoletaTasa(int(efectivo)));
    EXPECT_EQ(v.value("formaPago"), "<vacia>");
    EXPECT_EQ(v.value("dsBanco"), "<vacia>");
    EXPECT_EQ(v.value("nroCheque"), "0");
}

TEST_F(ReimpresionTest, TheFeeWindowPrintsWhatItRecorded)
{
    // The clock is fixed at 15 June 2022, so a payment date of 16/06/2022 is not before today.
    Clock::set(QDate(2022, 6, 15));
    // A one-digit version code, which is the size the fee bar code needs.
    state().codigoVersion = 3;
    const QString pdf = dir.filePath("tasa.pdf");
    bool impreso = false;
    MessageService::queueWindow([&](QDialog* d) {
        auto* w = qobject_cast<TasaAdministrativa*>(d);
        EXPECT_NE(w, nullptr);
        if (!w)
            return int(QDialog::Rejected);
        auto* imprimir = w->findChild<QToolButton*>("cmdGenerarComprobante");
        // Fee entry 1 is the one that prints as 1.500,00. Means entry 1 is the cheque.
        w->findChild<QComboBox*>("TasaAdmin")->setCurrentIndex(1);
        w->findChild<QLineEdit*>("FechaPago(0)")->setText("16");
        w->findChild<QLineEdit*>("FechaPago(1)")->setText("06");
        w->findChild<QLineEdit*>("FechaPago(2)")->setText("2022");
        w->findChild<QComboBox*>("cmb_medio")->setCurrentIndex(1);
        // The bank is typed in lower case and printed as BANCO GALICIA.
        QTest::keyClicks(w->findChild<QLineEdit*>("txt_ds_banco"), "banco galicia");
        QTest::keyClicks(w->findChild<QLineEdit*>("txt_cd_cheque"), "4455");
        QTest::mouseClick(w->findChild<QPushButton*>("cmdGenerarTasa"), Qt::LeftButton);
        // Typing after issuing changes nothing of what prints.
        QTest::keyClicks(w->findChild<QLineEdit*>("txt_ds_banco"), "X");
        imprimirEn(pdf, &impreso);
        QTest::mouseClick(imprimir, Qt::LeftButton);
        EXPECT_TRUE(imprimir->isEnabled());   // it can be printed again
        return int(QDialog::Rejected);
    });
    state().nuUnidadActual = nu;
    SeleccionarEstablecimiento("TA");
    // ASSERT stops the test here so that no missing PDF is read.
    ASSERT_TRUE(impreso);
    EXPECT_TRUE(MessageService::shown().empty()) << MessageService::lastText().toStdString();
    const QString texto = textoPdf(pdf);
    EXPECT_TRUE(texto.contains("BANCO GALICIA")) << texto.toStdString();
    EXPECT_FALSE(texto.contains("BANCO GALICIAX"));
    EXPECT_TRUE(texto.contains("4455"));
    EXPECT_TRUE(texto.contains("CHEQUE"));
    EXPECT_TRUE(texto.contains("1.500,00"));
    EXPECT_TRUE(texto.contains("16/06/2022"));
    EXPECT_TRUE(texto.contains("ESCUELA SAN MARTIN"));
}
