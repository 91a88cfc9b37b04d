// Recording a declaration's payment through the payment-detail window
// ("Generar DDJJ") and printing its vouchers: the rows and links written in
// both files, one transaction for all of them, and the printed voucher.

#include <QComboBox>
#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "LecturaPdf.h"
#include "PagoFixture.h"
#include "planmodel/BoletaPagoCuotaMoratoria.h"
#include "platform/Paths.h"
#include "platform/report/Printers.h"
#include "platform/report/ReportRenderer.h"
#include "voucherdata/CodigoBarra.h"
#include "shell/Dialogs.h"
#include "vouchers/DetallePago.h"
#include "shell/Numeros.h"
#include "vouchers/frmPrinter.h"
#include "Ventanas.h"

namespace torven::test {
namespace {

// Each test starts with the program folder pointed at the source tree's program directory and the
// printers reset.
class GrabacionPagoTest : public PagoTest {
protected:
    void SetUp() override
    {
        PagoTest::SetUp();
        setProgramFolder(QStringLiteral(TORVEN_SOURCE_DIR) + "/program");
        report::Printers::reset();
    }
    void TearDown() override
    {
        // The window is destroyed first, then failure injection is turned off with -1 and the
        // printers are reset, and only then does the base fixture tear down.
        ventana.reset();
        db().failAfter(-1);
        report::Printers::reset();
        PagoTest::TearDown();
    }

    // "Calcular" (its warnings closed), then "Generar DDJJ".
    void calcularYGenerar()
    {
        // Three accepted answers are queued for warnings Calcular may show. Any left unused are
        // dropped by clear() once Generar DDJJ is known to be enabled. A failed ASSERT here only
        // leaves this helper, so callers still check grabado().
        for (int i = 0; i < 3; ++i)
            MessageService::queueWindow([](QDialog*) { return int(QDialog::Accepted); });
        QTest::mouseClick(ventana->calcular, Qt::LeftButton);
        ASSERT_TRUE(ventana->GenerarBoleta->isEnabled()) << MessageService::lastText().toStdString();
        MessageService::clear();
        QTest::mouseClick(ventana->GenerarBoleta, Qt::LeftButton);
    }

    // The first row is dereferenced without a check, so the query must return at least one row.
    Row fila(const QString& sql, const QVariantList& p = {}) { return *db().first(sql, p); }
};

TEST_F(GrabacionPagoTest, ACashPaymentWritesOneDeclarationRowAndItsVoucher)
{
    // Earlier confirmed payments of the obligation, and one not confirmed.
    db().exec("INSERT INTO DDJJ (nu_unidad, cd_mes, nu_anio, tp_dj, ds_estado, cd_moneda, dt_p, qt_total, qt_saf, "
              "qt_multa, qt_total_multa) VALUES (?, 3, 2022, 0, 'A', 1, '2022-03-20', 100, 0, 0, 0), "
              "(?, 3, 2022, 0, 'A', 1, '2022-03-25', 0, 50, 0, 0), (?, 3, 2022, 0, 'I', 1, '2022-03-26', 7, 0, 0, 0)",
              {unidad, unidad, unidad});
    // antes also counts the three DDJJ rows inserted above: two confirmed ('A') payments of March
    // 2022, one of 100 and one SAF of 50, and one unconfirmed ('I') of 7. The recording must add
    // exactly one row.
    const qint64 antes = count("DDJJ");
    auto d = declaracion(QDate(2022, 4, 5));
    DetallePago& w = abrir();
    // The range 2000 to 2800 confirms that the earlier payments were taken off the amount owed,
    // without fixing the exact amount.
    const double propuesto = TextoADouble(w.pesos->text());  // what is owed after the earlier payments
    ASSERT_GT(propuesto, 2000);
    ASSERT_LT(propuesto, 2800);
    calcularYGenerar();

    // After recording, Calcular and Generar DDJJ are disabled and only the declaration's print
    // button is enabled. No instalment was included, so there is no BoletaPlan or Pago row.
    EXPECT_TRUE(w.grabado());
    EXPECT_TRUE(MessageService::shown().empty()) << MessageService::lastText().toStdString();
    EXPECT_FALSE(w.calcular->isEnabled());
    EXPECT_FALSE(w.GenerarBoleta->isEnabled());
    EXPECT_TRUE(w.cmdPrintDDJJ->isEnabled());
    EXPECT_FALSE(w.cmdPrintMora->isEnabled());
    EXPECT_EQ(count("DDJJ"), antes + 1);
    EXPECT_EQ(count("Boleta"), 1);
    EXPECT_EQ(count("BoletaPlan"), 0);
    EXPECT_EQ(count("Pago"), 0);

    // The new row is found through the voucher key the window returns. It is recorded with state
    // 'I', paid on 5 April, and due on 10 April.
    const Row dj = fila("SELECT * FROM DDJJ WHERE id_boleta = ?", {w.idBoleta()});
    EXPECT_EQ(dj.integer("nu_unidad"), unidad);
    EXPECT_EQ(dj.integer("cd_mes"), 3);
    EXPECT_EQ(dj.integer("nu_anio"), 2022);
    EXPECT_EQ(dj.integer("qt_cargos_doc"), 12);
    EXPECT_EQ(dj.integer("qt_cargos_doc_subv"), 2);
    EXPECT_EQ(dj.number("qt_rem_doc"), 10000);
    EXPECT_EQ(dj.integer("tp_dj"), 0);
    EXPECT_EQ(dj.date("dt_p"), QDate(2022, 4, 5));
    EXPECT_EQ(dj.date("dt_p_doc"), QDate(2022, 4, 5));
    EXPECT_EQ(dj.date("dt_v"), QDate(2022, 4, 10));
    EXPECT_EQ(dj.text("ds_estado"), "I");
    EXPECT_FALSE(dj.yesNo("sn_multa"));
    EXPECT_EQ(dj.number("qt_multa"), 0);
    EXPECT_EQ(dj.number("qt_total_multa"), 0);
    EXPECT_EQ(dj.integer("cd_pago"), 1);
    EXPECT_EQ(dj.text("ds_banco"), "");
    EXPECT_EQ(dj.number("aporte_pers"), 1600);
    EXPECT_EQ(dj.number("contrib_pat"), 1200);
    EXPECT_EQ(dj.integer("cd_moneda"), 1);
    EXPECT_EQ(dj.integer("id_plan"), 0);
    EXPECT_EQ(dj.integer("id_pago_plan"), 0);
    EXPECT_EQ(dj.number("qt_total"), propuesto);
    EXPECT_EQ(dj.number("qt_saf"), 0);
    EXPECT_TRUE(dj.isNull("dt_saf"));

    const Row b = fila("SELECT * FROM Boleta");
    EXPECT_EQ(b.integer("id"), w.idBoleta());
    EXPECT_EQ(b.text("ds_Nombre"), "ESCUELA SAN MARTIN");
    EXPECT_EQ(b.integer("nu_Kormadel"), 1234);
    EXPECT_EQ(b.text("Mail"), "escuela@mail.com");
    EXPECT_EQ(b.text("ds_Mes"), DescripcionMes(3));
    EXPECT_EQ(b.text("Tp_DecJur"), "ORIGINAL");
    EXPECT_EQ(b.text("tp_Boleta"), "1");
    EXPECT_EQ(b.text("ds_Termino"), "EN TERMINO");
    EXPECT_EQ(b.text("ds_cuenta"), "138/6");
    EXPECT_EQ(b.number("qt_Total_Ap"), propuesto);
    // EXPECT_DOUBLE_EQ allows for rounding in the sum of the three parts.
    EXPECT_DOUBLE_EQ(b.number("Qt_I_Ap") + b.number("qt_ap_ap") + b.number("qt_cp_ap"), propuesto);
    EXPECT_EQ(b.number("qt_cp_ap"), 1200);
    EXPECT_EQ(b.number("qt_dap"), b.number("qt_ap_ap"));
    EXPECT_EQ(b.number("qt_sap"), 0);
    EXPECT_EQ(b.number("qt_csp"), 0);
    EXPECT_TRUE(b.isNull("Dt_Saf"));
    EXPECT_EQ(b.integer("Cd_medio_pago"), 1);
    EXPECT_EQ(b.text("Nro_Cheque"), "");
    EXPECT_EQ(b.integer("id_plan"), 0);
    EXPECT_FALSE(b.yesNo("planR11_adhesion"));
    EXPECT_FALSE(b.yesNo("planR11_reprogram"));
    EXPECT_TRUE(b.isNull("planR11_fecReprogram"));
    EXPECT_EQ(b.integer("Qt_Cargos_Doc_Subv"), 2);
    // Earlier confirmed payments, alternating left and right.
    EXPECT_EQ(b.text("Pimp_montos1"), QString("20/03/2022").leftJustified(30) + QString("100,00").rightJustified(22) + "\r\n");
    // Only the confirmed rows appear, the unconfirmed 7 does not. In the first line "20/03/2022"
    // is padded with 20 spaces to 30 characters and "100,00" gets 16 leading spaces to make 22.
    // The SAF line pads to 26 instead.
    EXPECT_EQ(b.text("Pimp_montos2"), QString("25/03/2022 (SAF)").leftJustified(26) + QString("50,00").rightJustified(22) + "\r\n");
    // Version 3, KORMADEL 1234, original of month 3 of 2022, 12 posts,
    // personal 1600, no credit, cash, no fine, paid 05/04/2022, the amount.
    EXPECT_EQ(b.text("BarraNoCod"), QString("4409" "3" "0" "01234" "0" "03" "22" "0012" "00000160000" "0" "1"
                                            "000000000" "050422") +
                                        QString::number(qRound64(propuesto * 100)).rightJustified(12, '0'));
    // The last 12 digits are the amount in cents, padded with zeros; for example 2345.67 gives
    // "000000234567". The barra column is those digits encoded with CodificarI2de5.
    EXPECT_EQ(b.text("barra"), CodificarI2de5(b.text("BarraNoCod")));

    // Once recorded, a second click writes nothing.
    w.GenerarBoleta_Click();
    // The second call made just above leaves the Boleta count at one, because the window is
    // already recorded.
    EXPECT_EQ(count("Boleta"), 1);
}

TEST_F(GrabacionPagoTest, AnIncludedInstalmentGetsItsVoucherAndPaymentLinkedToTheDeclarationRows)
{
    auto d = declaracion(QDate(2022, 4, 5));
    conCuota(*d);
    mor->setFechaReprogramacion(QDate());
    // An earlier confirmed ('C') payment of 250.5 for instalment 3 of plan 17, on 2022-03-15. It
    // appears in ds_pa_fechas and ds_pa_importe, and its id is left out when the new Pago row is
    // read.
    const qint64 previo = db().insert("INSERT INTO Pago (nu_unidad, cd_plan, nu_cuota, dt_pago, qt_pago, ds_estado) "
                                      "VALUES (?, 17, 3, '2022-03-15', 250.5, 'C')",
                                      {unidad});
    DetallePago& w = abrir();
    // The instalment is paid by cheque. The bank is stored in upper case on BoletaPlan and the
    // number keeps its leading zeros.
    elegir(w.cmb_medioCuota, "CHEQUE");
    w.txt_ds_bancoCuota->setText("banco nacion");
    w.txt_cd_chequeCuota->setText("00123");
    // The 1000 typed here becomes the declaration row's qt_total, apart from the instalment.
    w.pesos->setText("1000");
    calcularYGenerar();
    ASSERT_TRUE(w.grabado()) << MessageService::lastText().toStdString();
    EXPECT_TRUE(w.cmdPrintMora->isEnabled());
    EXPECT_EQ(count("BoletaPlan"), 1);
    EXPECT_EQ(count("Pago"), 2);

    const Row bp = fila("SELECT * FROM BoletaPlan");
    EXPECT_EQ(bp.integer("Id_Boleta_Plan"), w.idBoletaPlan());
    EXPECT_EQ(bp.text("ds_Nombre"), "ESCUELA SAN MARTIN");
    EXPECT_EQ(bp.integer("nu_unidad"), unidad);
    EXPECT_EQ(bp.integer("cd_plan"), 17);
    EXPECT_EQ(bp.text("ds_plan"), mor->GetDsPlan());
    EXPECT_EQ(bp.text("ds_cuenta"), "138/6");
    EXPECT_EQ(bp.integer("nu_cuota"), 3);
    EXPECT_EQ(bp.date("dt_vencimiento"), QDate(2022, 3, 10));
    EXPECT_EQ(bp.number("qt_cuota"), 500);
    EXPECT_EQ(bp.text("ds_pago"), "CHEQUE");
    // Before this payment, paid now, and left after it.
    EXPECT_EQ(bp.number("qt_sa_interes"), 12.34);
    EXPECT_EQ(bp.number("qt_sa_cuota"), 500);
    EXPECT_EQ(bp.number("qt_pago_int"), 12.34);
    EXPECT_EQ(bp.number("qt_pago_cuo"), 500);
    EXPECT_EQ(bp.number("qt_int_ade"), 0);
    EXPECT_EQ(bp.number("qt_cuo_ade"), 0);
    EXPECT_EQ(bp.number("qt_pago"), 512.34);
    // The earlier payment's date has a leading space and is padded to 16 characters; its amount is
    // padded to 20.
    EXPECT_EQ(bp.text("ds_pa_fechas"), " 15/03/2022     ");
    EXPECT_EQ(bp.text("ds_pa_importe"), " 250,50             ");
    EXPECT_EQ(bp.date("dt_pago"), QDate(2022, 4, 5));
    // Where the Boleta keeps a Null SAF date, BoletaPlan keeps the date 1899-12-31.
    EXPECT_EQ(bp.date("dt_saf"), QDate(1899, 12, 31));
    EXPECT_EQ(bp.number("qt_saf"), 0);
    EXPECT_EQ(bp.integer("Cd_medio_pago"), 3);
    EXPECT_EQ(bp.text("Nro_Cheque"), "00123");
    EXPECT_EQ(bp.text("Ds_Banco"), "BANCO NACION");
    const QString digitos = bp.text("BarraNoCod");
    // The last ten digits, 0000051234, are the 512.34 paid in cents. Pago.cd_barra keeps these
    // plain digits, while BoletaPlan.cd_barra holds them encoded.
    EXPECT_EQ(digitos, "0" "4409" "3" "0" "01234" "17" "003" "0000050000" "000001234" "0000000" "3" "050422"
                       "0000051234");
    EXPECT_EQ(bp.text("cd_barra"), CodificarI2de5(digitos));

    // The new Pago row points at the instalment voucher through id_boleta and has state 'G'. Its
    // balances are zero because everything owed was paid, and cd_pago 3 matches the voucher's
    // means of payment.
    const Row pg = fila("SELECT * FROM Pago WHERE id_pago <> ?", {previo});
    EXPECT_EQ(pg.integer("id_boleta"), w.idBoletaPlan());
    EXPECT_EQ(pg.text("ds_estado"), "G");
    EXPECT_EQ(pg.integer("nu_cuota"), 3);
    EXPECT_EQ(pg.integer("cd_plan"), 17);
    EXPECT_EQ(pg.integer("id_convenio"), 0);
    EXPECT_EQ(pg.number("qt_pago"), 512.34);
    EXPECT_EQ(pg.number("qt_interes"), 12.34);
    EXPECT_EQ(pg.number("qt_sa_interes"), 0);   // left after this payment
    EXPECT_EQ(pg.number("qt_sa_cuota"), 0);
    EXPECT_EQ(pg.integer("cd_pago"), 3);
    EXPECT_EQ(pg.text("ds_banco"), " ");        // bank and cheque only for means code 0
    EXPECT_EQ(pg.number("nu_cheque"), 0);
    EXPECT_EQ(pg.text("cd_barra"), digitos);

    // The declaration row links to plan 17 and to the new Pago row. The Boleta carries the
    // instalment's planR11 figures and the plan name in upper case.
    const Row dj = fila("SELECT * FROM DDJJ WHERE id_boleta = ?", {w.idBoleta()});
    EXPECT_EQ(dj.integer("id_plan"), 17);
    EXPECT_EQ(dj.integer("id_pago_plan"), pg.integer("id_pago"));
    EXPECT_EQ(dj.number("qt_total"), 1000);
    const Row b = fila("SELECT * FROM Boleta");
    EXPECT_EQ(b.integer("id"), w.idBoleta());
    EXPECT_TRUE(b.yesNo("planR11_adhesion"));
    EXPECT_EQ(b.integer("planR11_nroCuota"), 3);
    EXPECT_EQ(b.number("planR11_aPagarCuota"), 500);
    EXPECT_EQ(b.number("planR11_aPagarIntCuota"), 12.34);
    EXPECT_EQ(b.number("planR11_porcentajeCuota"), 2.5);
    EXPECT_EQ(b.integer("planR11_cantCuotasPlan"), 12);
    EXPECT_EQ(b.integer("planR11_promCargosDoc"), 10);
    EXPECT_EQ(b.integer("id_plan"), 17);
    EXPECT_EQ(b.text("ds_plan"), mor->GetDsPlan().toUpper());
    // No earlier payment of the period: both columns are empty text, not Null.
    for (const char* c : {"Pimp_montos1", "Pimp_montos2"}) {
        EXPECT_FALSE(b.isNull(c)) << c;
        EXPECT_EQ(b.text(c), "") << c;
    }
}

// With nothing paid the declaration records 0, but the voucher shows 1.00, and its bar-code digits
// end in 100 cents.
TEST_F(GrabacionPagoTest, NothingPaidRecordsZeroButKeepsOnePesoOnTheVoucher)
{
    auto d = declaracion(QDate(2022, 4, 5));
    conCuota(*d);
    DetallePago& w = abrir();
    w.pesos->setText("0");
    calcularYGenerar();
    ASSERT_TRUE(w.grabado());
    EXPECT_EQ(fila("SELECT qt_total FROM DDJJ").number("qt_total"), 0);
    EXPECT_EQ(fila("SELECT qt_Total_Ap FROM Boleta").number("qt_Total_Ap"), 1.00);
    EXPECT_TRUE(fila("SELECT BarraNoCod FROM Boleta").text("BarraNoCod").endsWith("000000000100"));
}

// A payment dated 15 June is out of term. The 1000 and the 300 fine go on the currency-1 line and
// the 100 on the currency-2 line. That makes two declaration rows, and both Boleta rows take the
// key of the last one.
TEST_F(GrabacionPagoTest, TwoCurrencyLinesShareTheKeyOfTheLastDeclarationRow)
{
    declaracion(QDate(2022, 6, 15));
    DetallePago& w = abrir();
    w.pesos->setText("1000");
    w.pesosMulta->setText("300");
    w.patacon2->setText("100");
    calcularYGenerar();
    ASSERT_TRUE(w.grabado());
    const Rows dj = db().select("SELECT * FROM DDJJ ORDER BY id_boleta");
    ASSERT_EQ(dj.size(), 2u);
    EXPECT_EQ(dj[1].integer("id_boleta"), w.idBoleta());
    EXPECT_EQ(dj[0].integer("cd_moneda"), 1);
    EXPECT_EQ(dj[1].integer("cd_moneda"), 2);
    EXPECT_EQ(dj[1].number("qt_total"), 100);
    const Rows b = db().select("SELECT * FROM Boleta ORDER BY rowid");
    ASSERT_EQ(b.size(), 2u);
    for (const Row& r : b)
        EXPECT_EQ(r.integer("id"), w.idBoleta());
    EXPECT_EQ(b[0].text("ds_Termino"), "FUERA DE TERMINO");
    EXPECT_EQ(b[0].number("qt_m_ap"), 300);
    EXPECT_EQ(b[1].text("ds_cuenta"), "138/6-P2");
    // The two numbers differ only in the fine and the amount of their line.
    const QString n0 = b[0].text("BarraNoCod"), n1 = b[1].text("BarraNoCod");
    EXPECT_EQ(n0.left(33), n1.left(33));
    EXPECT_EQ(n0.mid(33, 9), "000030000");
    EXPECT_EQ(n1.mid(33, 9), "000000000");
    EXPECT_EQ(n0.right(12), "000000130000");
    EXPECT_EQ(n1.right(12), "000000010000");
}

TEST_F(GrabacionPagoTest, ABankOfBlanksIsRefusedBeforeAnythingIsWritten)
{
    declaracion(QDate(2022, 4, 5));
    DetallePago& w = abrir();
    elegir(w.cmb_medio, "CHEQUE");
    w.txt_ds_banco->setText("NACION");
    w.txt_cd_cheque->setText("55");
    // A valid bank lets Calcular enable Generar DDJJ. Blanks written by code afterwards do not run
    // the field's checks again, so the check at recording time must catch them.
    QTest::mouseClick(w.calcular, Qt::LeftButton);
    ASSERT_TRUE(w.GenerarBoleta->isEnabled());
    w.txt_ds_banco->setText("   ");  // written by code: Generar DDJJ stays enabled
    QString texto;
    // The handler keeps the text of the Informacion window, so the exact error can be compared.
    MessageService::queueWindow([&](QDialog* d) {
        texto = static_cast<Informacion*>(d)->Leyenda->text();
        return int(QDialog::Accepted);
    });
    QTest::mouseClick(w.GenerarBoleta, Qt::LeftButton);
    EXPECT_EQ(texto, "ERROR: Ingrese la descripción del Banco para la Declaracion Jurada");
    EXPECT_FALSE(w.grabado());
    EXPECT_EQ(count("DDJJ"), 0);
    EXPECT_EQ(count("Boleta"), 0);
}

TEST_F(GrabacionPagoTest, AFailureAnywhereLeavesBothFilesAsTheyWere)
{
    // Fail each statement of the recording in turn, until one recording goes through.
    bool grabo = false;
    // failAfter(n) arms a database failure counted by n, and n rises until a recording succeeds,
    // at most 59 tries. Each round rebuilds the window, mor, cuota and the declaration. A failed
    // round must leave all four tables empty and show one "No se pudo grabar" error; the
    // successful one writes one row in each.
    for (int n = 1; n < 60 && !grabo; ++n) {
        SCOPED_TRACE(n);
        ventana.reset();
        mor.reset();
        cuota.reset();
        auto d = declaracion(QDate(2022, 4, 5));
        conCuota(*d);
        DetallePago& w = abrir();
        MessageService::queueWindow([](QDialog*) { return int(QDialog::Accepted); });
        QTest::mouseClick(w.calcular, Qt::LeftButton);
        ASSERT_TRUE(w.GenerarBoleta->isEnabled());
        MessageService::clear();
        db().failAfter(n);
        QTest::mouseClick(w.GenerarBoleta, Qt::LeftButton);
        db().failAfter(-1);
        grabo = w.grabado();
        if (grabo) {
            EXPECT_EQ(count("DDJJ"), 1);
            EXPECT_EQ(count("Boleta"), 1);
            EXPECT_EQ(count("BoletaPlan"), 1);
            EXPECT_EQ(count("Pago"), 1);
            // Success only comes at n above 4, so the earliest injected failures do hit statements
            // of the recording.
            EXPECT_GT(n, 4);
        } else {
            EXPECT_EQ(count("DDJJ"), 0);
            EXPECT_EQ(count("Boleta"), 0);
            EXPECT_EQ(count("BoletaPlan"), 0);
            EXPECT_EQ(count("Pago"), 0);
            ASSERT_EQ(MessageService::shown().size(), 1u);
            EXPECT_TRUE(MessageService::lastText().startsWith("ERROR: No se pudo grabar"));
            // A failed recording keeps Generar DDJJ enabled so the user can try again, and keeps
            // the print button disabled.
            EXPECT_TRUE(w.GenerarBoleta->isEnabled());  // the user may try again
            EXPECT_FALSE(w.cmdPrintDDJJ->isEnabled());
        }
    }
    EXPECT_TRUE(grabo);
}

TEST_F(GrabacionPagoTest, AVoucherThatCannotBeBuiltTakesTheDeclarationRowBackWithIt)
{
    // A provisional letter without identifier kind: the bar code cannot be built.
    db().exec("UPDATE UnidadAportante SET nu_Kormadel = NULL, nu_Prov_Vem = 'X0012' WHERE nu_unidad = ?", {unidad});
    // A missing KORMADEL number with provisional letter 'X0012' makes the bar code impossible to
    // build. The declaration row written before it is rolled back too, with a single ERROR
    // message.
    declaracion(QDate(2022, 4, 5));
    DetallePago& w = abrir();
    calcularYGenerar();
    EXPECT_FALSE(w.grabado());
    ASSERT_EQ(MessageService::shown().size(), 1u);
    EXPECT_TRUE(MessageService::lastText().startsWith("ERROR"));
    EXPECT_EQ(count("DDJJ"), 0);
    EXPECT_EQ(count("Boleta"), 0);
}

TEST_F(GrabacionPagoTest, ThePrintedVoucherCarriesTheRowsAmountsAndABarCodeOfItsDigits)
{
    auto d = declaracion(QDate(2022, 6, 15));
    conCuota(*d);
    DetallePago& w = abrir();
    w.pesosMulta->setText("300");
    calcularYGenerar();
    ASSERT_TRUE(w.grabado());
    // A later voucher of another payment: the window still prints its own.
    db().exec("INSERT INTO DDJJ (nu_unidad, cd_mes, nu_anio, ds_estado) VALUES (?, 4, 2022, 'I')", {unidad});

    // The April declaration row inserted just above is newer than the recorded one, so printing
    // must use the window's own keys rather than the latest row.
    report::Printers::fake(QStringList{"Oficina"}, "Oficina");
    const Row b = fila("SELECT * FROM Boleta");
    // Without TORVEN_PICTURES the PDFs and bar-code images go to the test's temporary folder.
    const QString carpeta = qEnvironmentVariable("TORVEN_PICTURES", dir.path());
    // Each print redirects output to its own PDF. The printer window must list exactly one item,
    // whose UserRole is the key passed in, then preview and print. Afterwards the window must be
    // enabled again, with no messages, and the PDF must exist.
    auto imprimir = [&](QToolButton* boton, const QString& pdf, qint64 clave) {
        report::Printers::redirectToPdf(pdf);
        bool visto = false;
        MessageService::queueWindow([&](QDialog* dlg) {
            auto* p = qobject_cast<frmPrinter*>(dlg);
            EXPECT_NE(p, nullptr);
            auto* lista = p->findChild<QListWidget*>("List1");
            EXPECT_EQ(lista->count(), 1);
            EXPECT_EQ(lista->item(0)->data(Qt::UserRole).toLongLong(), clave);
            EXPECT_TRUE(p->Command1_Click());
            EXPECT_TRUE(p->cmdImprimir_Click());
            visto = true;
            return int(QDialog::Accepted);
        });
        QTest::mouseClick(boton, Qt::LeftButton);
        EXPECT_TRUE(visto);
        EXPECT_TRUE(w.isEnabled());
        EXPECT_TRUE(MessageService::shown().empty()) << MessageService::lastText().toStdString();
        ASSERT_TRUE(QFileInfo::exists(pdf));
    };

    const QString pdf = carpeta + "/boleta_ddjj.pdf";
    imprimir(w.cmdPrintDDJJ, pdf, w.idBoleta());
    const QString texto = textoPdf(pdf);
    EXPECT_TRUE(texto.contains("EFECTIVO")) << texto.toStdString();
    // The total printed after "$ " is the amount plus the fine, formatted by report::amountText.
    EXPECT_TRUE(texto.contains("$ " + report::amountText(b.number("qt_Total_Ap") + b.number("qt_m_ap"))))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(report::amountText(b.number("Qt_I_Ap"))));
    EXPECT_TRUE(texto.contains(report::amountText(300)));
    EXPECT_EQ(barrasDePdf(pdf, carpeta + "/boleta_ddjj", 200), b.text("BarraNoCod"));

    const QString pdfPlan = carpeta + "/boleta_cuota.pdf";
    imprimir(w.cmdPrintMora, pdfPlan, w.idBoletaPlan());
    const QString textoPlan = textoPdf(pdfPlan);
    // Owed before this payment, paid now, and left after it.
    EXPECT_TRUE(textoPlan.contains("TOTAL 512,34 512,34 0,00")) << textoPlan.toStdString();
    // The bar code read back from each PDF must equal the plain digits stored for that voucher.
    EXPECT_EQ(barrasDePdf(pdfPlan, carpeta + "/boleta_cuota", 200),
              fila("SELECT BarraNoCod FROM BoletaPlan").text("BarraNoCod"));
}

TEST_F(GrabacionPagoTest, BothPrintButtonsPrintFromTheKeyboardAndKeepTheFocus)
{
    auto d = declaracion(QDate(2022, 6, 15));
    conCuota(*d);
    DetallePago& w = abrir();
    activar(&w);
    w.pesosMulta->setText("300");
    calcularYGenerar();
    ASSERT_TRUE(w.grabado());
    // After recording, the focus is on the declaration's print button, and Tab moves it to the
    // instalment's button.
    EXPECT_EQ(w.cmdPrintDDJJ->toolTip(), "Imprimir Declaracion Jurada");
    EXPECT_EQ(w.cmdPrintMora->toolTip(), "Imprimir Cuota del Plan");
    // Recorded: the declaration's print button has the focus.
    ImprimeConElTeclado(&w, w.cmdPrintDDJJ);
    // Tab goes on to the instalment's.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ImprimeConElTeclado(&w, w.cmdPrintMora);
}

TEST_F(GrabacionPagoTest, ChequeNumberOfAPaymentRow)
{
    // Leading digits are read up to the first non-digit: "00123" gives 123 and "12/34" gives 12.
    // An empty text gives 0, and so does a leading minus sign, as "-5" shows.
    EXPECT_EQ(NumeroDeCheque("00123"), 123);
    EXPECT_EQ(NumeroDeCheque("12/34"), 12);
    EXPECT_EQ(NumeroDeCheque(""), 0);
    EXPECT_EQ(NumeroDeCheque("-5"), 0);
}

}  // namespace
}  // namespace torven::test
