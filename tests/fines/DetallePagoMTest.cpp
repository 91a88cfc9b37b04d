// The fines payment detail driven as a user drives it: what it shows for
// the fine owed, the refusals of "Calcular", the rows "Generar comprobante"
// writes (and, when a write fails, does not), the printed voucher's bars,
// the entry keys and the two ways out.

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QTableWidget>
#include <QToolButton>

#include "../vouchers/LecturaPdf.h"
#include "MultasFixture.h"
#include "Ventanas.h"
#include "fines/DetallePagoM.h"
#include "planmodel/moratoria.h"
#include "platform/DiscoConFallas.h"
#include "platform/Paths.h"
#include "platform/report/ReportRenderer.h"
#include "shell/Dialogs.h"
#include "voucherdata/CodigoBarra.h"

namespace torven::test {
namespace {

// Fixture for the fines payment detail window. It keeps one window in `w` at a time, and its
// helpers type and click as a user would instead of setting values directly, so the window's own
// handlers and key filters run.
class DetallePagoMTest : public MultasTest {
protected:
    void SetUp() override
    {
        MultasTest::SetUp();
        // This is set after the base SetUp, so every test in this file starts with version code 3
        // in the program state.
        state().codigoVersion = 3;
    }
    void TearDown() override
    {
        // The window is destroyed first, while the database and state it uses still exist.
        w.reset();
        // -1 is the value these tests use to disarm an injected write failure, so a failure armed
        // in one test cannot reach the next.
        db().failAfter(-1);
        MultasTest::TearDown();
    }

    // The four-monthly fine of 2025 (due 30/09/2025), paid on 05/08/2026,
    // 12 posts, as the entry leaves it.
    declaracionjurada& multa(int codigo = 16, int tipo = 0)
    {
        // The due date comes from FechaVencimiento for 2025; for code 16 the voucher test expects
        // it to be 30/09/2025.
        auto& dj = periodo(codigo, 2025, tipo);
        dj.SetFechaVencimiento(FechaVencimiento(codigo, 2025));
        dj.SetFechaPago(QDate(2026, 8, 5));
        dj.setFechaPresentacion(QDate(2026, 8, 4));
        // Code 22 is the subsidised folder and takes 4 subsidised posts. Any other code takes 12
        // non-subsidised ones, which the window shows under a different label.
        if (codigo == 22)
            dj.setCargosSubvencionados(4);
        else
            dj.setCargos(12);
        // This is the payment date as text for the window to show. It must agree with the date set
        // by SetFechaPago above.
        state().pedidoDetalleMulta.fechaPagoTexto = "05/08/2026";
        return dj;
    }

    // The window filled with the fine owed.
    DetallePagoM& abrir(double adeudado, double multaTotal, bool conSaldo = false)
    {
        // It is stored before the window is built. The detail grid's "Total incumplimiento formal"
        // row shows this figure, not the amount owed.
        state().multaTotal = multaTotal;
        w = std::make_unique<DetallePagoM>();
        // Only the balance variant refuses a fine above 9999 as the window opens. Both variants
        // get the amount owed as their first and third argument and 0 as the second.
        if (conSaldo)
            w->cargarDetallePagoMConSaldo(adeudado, 0, adeudado, true);
        else
            w->cargarDetallePagoM(adeudado, 0, adeudado);
        activar(w.get());
        return *w;
    }

    void elegir(const QString& medio)
    {
        w->cmb_medio->setCurrentIndex(w->cmb_medio->findText(medio));
        // setCurrentIndex does not emit activated, because Qt sends that signal only for a user's
        // choice. It is emitted here so the window's handler runs and enables or disables the
        // cheque boxes.
        emit w->cmb_medio->activated(w->cmb_medio->currentIndex());
    }

    void escribir(QLineEdit* e, const QString& texto)
    {
        // The text goes in as real key events so the window's filters apply. The old text is
        // removed with a Backspace over the selection, and that Backspace is itself an edit.
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        // For an empty text the box is left empty by the Backspace.
        if (!texto.isEmpty())
            QTest::keyClicks(e, texto);
    }

    // "Calcular": the messages it gave.
    QStringList calcular()
    {
        // The messages are cleared first so only those from this click are returned.
        MessageService::clear();
        QTest::mouseClick(w->calcular, Qt::LeftButton);
        return textos();
    }

    // "Generar comprobante", its information boxes read and closed.
    QStringList generar()
    {
        MessageService::clear();
        // This is set up before the click because the information boxes open while the click is
        // being handled. Their texts are read only after the click returns, and any other messages
        // follow them.
        auto leidos = leerInformacion(2);
        QTest::mouseClick(w->GenerarBoleta, Qt::LeftButton);
        QStringList t = *leidos;
        t << textos();
        // The messages are cleared so the boxes from this press do not appear in a later check.
        MessageService::clear();
        return t;
    }

    static QStringList fila(QTableWidget* g, int r)
    {
        QStringList l;
        // A cell without an item reads as an empty string, so rows still compare column by column.
        for (int c = 0; c < g->columnCount(); ++c)
            l << (g->item(r, c) ? g->item(r, c)->text() : QString());
        return l;
    }

    // The fixture owns the window so TearDown can destroy it before the base fixture tears down.
    std::unique_ptr<DetallePagoM> w;
};

TEST_F(DetallePagoMTest, ShowsTheDeclarationAndTheFineOwedReadyToPay)
{
    multa();
    DetallePagoM& v = abrir(3500, 5000);
    EXPECT_EQ(v.windowTitle(), "    TORVEN");
    EXPECT_EQ(v.DatoMesEtiqueta->text(), "2DO CUATRIMESTRE");
    EXPECT_EQ(v.DatoAnioEtiqueta->text(), "2025");
    EXPECT_EQ(v.DatoTipoDecEtiqueta->text(), "ORIGINAL");
    EXPECT_EQ(v.DatoCantEtiqueta->text(), "12");
    EXPECT_EQ(v.CantEtiqueta->text(), "Cantidad de cargos docentes no subvencionados");
    EXPECT_EQ(v.FechaText->text(), "05/08/2026");
    EXPECT_EQ(v.Lbl_CoefIntText->text(), "----");
    EXPECT_EQ(v.NombreText->text(), "ESCUELA SAN MARTIN");
    EXPECT_EQ(v.cmb_medio->currentText(), "EFECTIVO");
    EXPECT_FALSE(v.txt_ds_banco->isEnabled());
    EXPECT_EQ(v.pesos->text(), "3500,00");
    EXPECT_EQ(v.pesosMulta->text(), "3500,00");
    EXPECT_FALSE(v.pesosMulta->isEnabled());
    EXPECT_EQ(v.patacon1->text(), "0");
    EXPECT_FALSE(v.patacon1->isVisible());
    EXPECT_TRUE(v.calcular->isEnabled());
    // Until Calcular accepts an amount, neither issuing nor printing is possible.
    EXPECT_FALSE(v.GenerarBoleta->isEnabled());
    EXPECT_FALSE(v.cmdPrintDDJJ->isEnabled());

    // Row 0 is the header, row 4 the fine and row 5 the total. With 3500 owed and the amount box
    // prefilled with it, 3500,00 is to be paid and 0,00 is left.
    ASSERT_EQ(v.Grilla->rowCount(), 6);
    EXPECT_EQ(fila(v.Grilla, 0), QStringList({"Concepto", "Importe Adeudado", "Importe a Pagar", "Saldo Adeudado"}));
    EXPECT_EQ(fila(v.Grilla, 1), QStringList({"Intereses Compensatorios", "$ 0", "$ 0", "$ 0"}));
    EXPECT_EQ(fila(v.Grilla, 4), QStringList({"Incumplimientos Formales", "$ 3500,00", "$ 3500,00", "$ 0,00"}));
    EXPECT_EQ(fila(v.Grilla, 5), QStringList({"Total", "$ 3500,00", "$ 3500,00", "$ 0,00"}));
    ASSERT_EQ(v.GrillaDato->rowCount(), 8);
    EXPECT_EQ(fila(v.GrillaDato, 0).mid(1), QStringList({"DESCRIPCION", "IMPORTE"}));
    EXPECT_EQ(fila(v.GrillaDato, 5).value(1), "Incumplimientos formales");
    // The fine total of the declaration, whatever the amount owed.
    EXPECT_EQ(fila(v.GrillaDato, 6).mid(1), QStringList({"Total incumplimiento formal", "5000,00"}));

    // The subsidised folder names its posts.
    w.reset();
    // Because the first window was reset above, this second window is built for code 22, and its 4
    // posts show under the subsidised label.
    multa(22);
    abrir(2500, 2500);
    EXPECT_EQ(w->CantEtiqueta->text(), "Cantidad de cargos docentes subvencionados");
    EXPECT_EQ(w->DatoCantEtiquetaSubv->text(), "4");
}

TEST_F(DetallePagoMTest, AFineAbove9999CannotBeIssuedFromTheWindow)
{
    multa();
    // 9999,01 is one cent over the limit. The balance variant checks it as the window opens and
    // shows the refusal as an information box.
    abrir(9999.01, 9999.01, true);
    const QString alto = "El importe ingresado para la multa es erróneo, verifique el importe a pagar. No debe superar los $9999";
    EXPECT_EQ(MessageService::lastText(), alto);
    EXPECT_EQ(MessageService::shown().back().icon, MsgIcon::Information);
    EXPECT_FALSE(w->GenerarBoleta->isEnabled());
    // The refused fine keeps its amount owed, but it has nothing to pay and nothing left.
    EXPECT_EQ(fila(w->Grilla, 4), QStringList({"Incumplimientos Formales", "$ 9999,01", "$ 0", "$ 0"}));
    // Calcular repeats the same refusal, and issuing stays disabled.
    EXPECT_EQ(calcular(), QStringList{alto});
    EXPECT_FALSE(w->GenerarBoleta->isEnabled());

    // 9999 itself passes.
    w.reset();
    // The messages are cleared so the check below sees only what the second opening shows.
    MessageService::clear();
    abrir(9999, 9999, true);
    EXPECT_TRUE(MessageService::shown().empty());
    EXPECT_TRUE(calcular().isEmpty());
    EXPECT_TRUE(w->GenerarBoleta->isEnabled());
}

TEST_F(DetallePagoMTest, CalcularChecksTheMeansAndTheAmountAgainstTheFineOwed)
{
    multa();
    abrir(1000, 1000);
    const QString supera = "El importe ingresado supera el valor adeudado. Verifique el importe a pagar ";
    struct Caso {
        const char* medio;
        const char* banco;
        const char* cheque;
        const char* pesos;
        QStringList mensajes;
        bool acepta;
        QStringList filaMulta;
    };
    // The cases run in order on one window, and the cheque boxes are typed only while CHEQUE has
    // enabled them. The first case shows that every missing field is reported, not just the first.
    // "400,5" is read as 400,50, leaving 1000 − 400,50 = 599,50. A cheque of 0 is accepted and
    // leaves the full 1000,00 owed.
    const Caso casos[] = {
        {"CHEQUE", "", "", "", {"Ingrese nombre del banco", "Ingrese el importe a pagar"}, false, {}},
        {"CHEQUE", "SUR", "", "10", {"Ingrese el número de cheque"}, false, {}},
        {"EFECTIVO", "", "", ",", {"ERROR: El importe a pagar no es un número."}, false, {}},
        {"EFECTIVO", "", "", "1000,01", {supera}, false,
         {"Incumplimientos Formales", "$ 1000,00", "$ 0,00", "$ 1000,00"}},
        {"EFECTIVO", "", "", "400,5", {}, true, {"Incumplimientos Formales", "$ 1000,00", "$ 400,50", "$ 599,50"}},
        {"EFECTIVO", "", "", "250,50", {}, true, {"Incumplimientos Formales", "$ 1000,00", "$ 250,50", "$ 749,50"}},
        {"CHEQUE", "SUR", "12/3", "0", {}, true, {"Incumplimientos Formales", "$ 1000,00", "$ 0,00", "$ 1000,00"}},
        {"EFECTIVO", "", "", "1000", {}, true, {"Incumplimientos Formales", "$ 1000,00", "$ 1000,00", "$ 0,00"}},
    };
    for (const Caso& c : casos) {
        elegir(QString::fromLatin1(c.medio));
        if (w->txt_ds_banco->isEnabled()) {
            escribir(w->txt_ds_banco, QString::fromLatin1(c.banco));
            escribir(w->txt_cd_cheque, QString::fromLatin1(c.cheque));
        }
        escribir(w->pesos, QString::fromLatin1(c.pesos));
        // The amount is streamed into the failure output so a failing case can be identified.
        EXPECT_EQ(calcular(), c.mensajes) << c.pesos;
        EXPECT_EQ(w->GenerarBoleta->isEnabled(), c.acepta) << c.pesos;
        // Calcular stays enabled after both refusals and acceptances, so the user can always
        // calculate again.
        EXPECT_TRUE(w->calcular->isEnabled());
        if (!c.filaMulta.isEmpty()) {
            EXPECT_EQ(fila(w->Grilla, 4), c.filaMulta) << c.pesos;
        }
        if (c.acepta) {   // an accepted amount stays as typed
            EXPECT_EQ(w->pesos->text(), QString::fromLatin1(c.pesos));
        }
    }
    // Refused above the fine owed: the amount box is emptied to 0.
    escribir(w->pesos, "2000");
    calcular();
    EXPECT_EQ(w->pesos->text(), "0");
}

TEST_F(DetallePagoMTest, AnEditAfterCalcularAsksForItAgain)
{
    multa();
    abrir(1000, 1000);
    // An accepted 1000 enables issuing.
    EXPECT_TRUE(calcular().isEmpty());
    ASSERT_TRUE(w->GenerarBoleta->isEnabled());
    // Any edit to the amount disables issuing before Calcular runs again.
    escribir(w->pesos, "5000");
    EXPECT_FALSE(w->GenerarBoleta->isEnabled());
    EXPECT_EQ(generar(), QStringList());   // the disabled button writes nothing
    EXPECT_EQ(count("DDJJ"), 0);
    calcular();
    // 5000 is above the 1000 owed, so Calcular refuses it and issuing stays off.
    EXPECT_FALSE(w->GenerarBoleta->isEnabled());
    escribir(w->pesos, "300");
    calcular();
    EXPECT_TRUE(w->GenerarBoleta->isEnabled());
    // A change of the means of payment also counts as an edit.
    elegir("CHEQUE");
    EXPECT_FALSE(w->GenerarBoleta->isEnabled());
}

TEST_F(DetallePagoMTest, IssuingWritesTheDeclarationRowAndItsVoucherInOneGo)
{
    // Three confirmed earlier payments and one left entered.
    pagoAnterior(16, 2025, 0, 100, 0, 12, QDate(2026, 1, 5));
    pagoAnterior(16, 2025, 0, 200, 0, 12, QDate(2026, 2, 5));
    pagoAnterior(16, 2025, 0, 300, 0, 12, QDate(2026, 3, 5));
    // The final false leaves this payment unconfirmed, and it appears in neither column of earlier
    // payments checked below.
    pagoAnterior(16, 2025, 0, 50, 0, 12, QDate(2026, 4, 5), false);
    // Adhered to plan 19 and reprogrammed.
    db().exec("INSERT INTO Plan (nu_unidad, cd_plan, nu_cuotas) VALUES (?, 19, 60)", {unidad});
    db().exec("INSERT INTO Moratoria (nu_unidad, cd_plan, cuota_desde, cuota_hasta, cuota_porcentaje, fec_adhesion, "
              "promedio_cargos, cd_estado_establec, fec_reprogramacion) VALUES (?, 19, 1, 48, 10, '2024-01-15', 7, 1, "
              "'2025-06-30')",
              {unidad});
    multa();
    // The rows are counted after multa(), so the later check isolates the single row that issuing
    // adds.
    const qint64 antes = count("DDJJ");
    abrir(4400, 5000);
    elegir("CHEQUE");
    // The trailing spaces and lower case are saved trimmed and in capitals.
    escribir(w->txt_ds_banco, "banco del sur  ");
    escribir(w->txt_cd_cheque, "00451/2");
    // The amount is typed with a point, and the amount filter shows it with a comma.
    escribir(w->pesos, "1234.5");
    EXPECT_EQ(w->pesos->text(), "1234,5");
    ASSERT_TRUE(calcular().isEmpty());
    EXPECT_EQ(generar(), QStringList());
    // Once the voucher is issued, the payment entry is locked and only printing remains.
    ASSERT_TRUE(w->emitido());
    EXPECT_FALSE(w->calcular->isEnabled());
    EXPECT_FALSE(w->GenerarBoleta->isEnabled());
    EXPECT_FALSE(w->fra_medio->isEnabled());
    EXPECT_TRUE(w->cmdPrintDDJJ->isEnabled());

    ASSERT_EQ(count("DDJJ"), antes + 1);
    // The declaration row is found by the voucher id the window reports, which ties the two rows
    // together.
    const Row d = *db().first("SELECT * FROM DDJJ WHERE id_boleta = ?", {w->idBoleta()});
    EXPECT_EQ(d.text("ds_estado"), "I");
    // qt_multa is what is paid now. qt_total_multa is the 5000 fine total given to abrir, not the
    // 4400 owed.
    EXPECT_DOUBLE_EQ(d.number("qt_total"), 1234.5);
    EXPECT_DOUBLE_EQ(d.number("qt_multa"), 1234.5);
    EXPECT_DOUBLE_EQ(d.number("qt_total_multa"), 5000);
    EXPECT_EQ(d.integer("qt_cargos_doc"), 12);
    EXPECT_EQ(d.date("dt_p"), QDate(2026, 8, 5));

    ASSERT_EQ(count("Boleta"), 1);
    const Row b = *db().first("SELECT * FROM Boleta");
    EXPECT_EQ(b.integer("id"), w->idBoleta());
    EXPECT_EQ(b.text("ds_Nombre"), "ESCUELA SAN MARTIN");
    EXPECT_EQ(b.text("ds_Mes"), "2DO CUATRIMESTRE");
    EXPECT_EQ(b.integer("cd_Mes"), 16);
    EXPECT_EQ(b.integer("nu_Anio"), 2025);
    EXPECT_EQ(b.text("Tp_DecJur"), "ORIGINAL");
    EXPECT_EQ(b.text("tp_Boleta"), "1");
    EXPECT_EQ(b.text("ds_Termino"), "INCUMP. FORMALES");
    EXPECT_EQ(b.text("ds_cuenta"), "138/6");
    EXPECT_EQ(b.integer("Cd_Moneda"), 1);
    EXPECT_EQ(b.date("dt_ven"), QDate(2025, 9, 30));
    EXPECT_EQ(b.date("Dt_P"), QDate(2026, 8, 5));
    // Every contribution and plan-instalment amount is zero on a fine voucher.
    for (const char* cero : {"qt_Total_Ap", "Qt_I_Ap", "qt_ap_ap", "qt_cp_ap", "Qt_si", "qt_sap", "qt_csp", "qt_di",
                             "qt_dap", "qt_dcp", "planR11_nroCuota", "planR11_devCuota", "planR11_saldoIntCuota",
                             "planR11_porcentajeCuota", "planR11_vrsd"})
        EXPECT_DOUBLE_EQ(b.number(cero), 0) << cero;
    // qt_dm carries the 4400 owed that was passed to abrir.
    EXPECT_DOUBLE_EQ(b.number("qt_dm"), 4400);
    EXPECT_DOUBLE_EQ(b.number("qt_m_ap"), 1234.5);
    EXPECT_DOUBLE_EQ(b.number("qt_sm"), 3165.5);   // owed less paid
    EXPECT_TRUE(b.isNull("Dt_Saf"));
    EXPECT_TRUE(b.isNull("dt_creacion"));
    EXPECT_EQ(b.integer("Cd_medio_pago"), 3);
    EXPECT_EQ(b.text("Ds_Banco"), "BANCO DEL SUR");
    EXPECT_EQ(b.text("Nro_Cheque"), "00451/2");
    // The earlier payments: confirmed ones only, first and third on the left.
    const QString e1 = QStringLiteral("05/01/2026").leftJustified(30) + QStringLiteral("100,00").rightJustified(22) + "\r\n";
    const QString e2 = QStringLiteral("05/02/2026").leftJustified(30) + QStringLiteral("200,00").rightJustified(22) + "\r\n";
    const QString e3 = QStringLiteral("05/03/2026").leftJustified(30) + QStringLiteral("300,00").rightJustified(22) + "\r\n";
    EXPECT_EQ(b.text("Pimp_montos1"), e1 + e3);
    EXPECT_EQ(b.text("Pimp_montos2"), e2);
    // The plan block of plan 19.
    EXPECT_EQ(b.integer("id_plan"), 19);
    // The plan name is whatever the adhesion reports, in upper case.
    EXPECT_EQ(b.text("ds_plan"), w->adhesion().GetDsPlan().toUpper());
    EXPECT_TRUE(b.yesNo("planR11_adhesion"));
    EXPECT_TRUE(b.yesNo("planR11_reprogram"));
    EXPECT_EQ(b.date("planR11_fecReprogram"), QDate(2025, 6, 30));
    EXPECT_EQ(b.integer("planR11_promCargosDoc"), 7);
    // 48 is the adhesion's cuota_hasta, not the 60 instalments of the Plan row.
    EXPECT_EQ(b.integer("planR11_cantCuotasPlan"), 48);
    // The bar code: KORMADEL 1234, type 0, code 16, 2025, 12 posts, cheque,
    // 4400 owed, paid 05/08/26, 1234,50 paid.
    const QString numero = "4409" "3" "0" "01234" "0" "16" "25" "0012" "00000000000" "0" "3" "000440000" "050826"
                           "000000123450";
    // The digit string is stored along with an encoded form, which must equal what CodificarI2de5
    // gives for the same digits.
    EXPECT_EQ(b.text("BarraNoCod"), numero);
    EXPECT_EQ(b.text("barra"), CodificarI2de5(numero));

    // A press on the locked payment frame says why.
    QString aviso;
    // The warning opens as a window. The queued handler reads its "Leyenda" label and rejects the
    // window.
    MessageService::queueWindow([&](QDialog* m) {
        aviso = m->findChild<QLabel*>("Leyenda")->text();
        return int(QDialog::Rejected);
    });
    // The click is sent to the window at the frame's centre, because the frame itself is disabled
    // after issuing.
    QTest::mouseClick(w.get(), Qt::LeftButton, {}, w->fra_medio->geometry().center());
    EXPECT_EQ(aviso, "Advertencia:  Ha seleccionado la opción \"Generar Boleta\", por lo que este cuadro de diálogo "
                     "ya no se encuentra disponible.");
}

TEST_F(DetallePagoMTest, WithoutAnAdheredPlanTheVoucherCarriesTheEmptyPlanBlock)
{
    // Plan 18 adhered, but the school's highest plan code is 33.
    db().exec("INSERT INTO Plan (nu_unidad, cd_plan, nu_cuotas) VALUES (?, 18, 60)", {unidad});
    db().exec("INSERT INTO Plan (nu_unidad, cd_plan, nu_cuotas) VALUES (?, 33, 6)", {unidad});
    db().exec("INSERT INTO Moratoria (nu_unidad, cd_plan, cuota_desde, cuota_hasta, cuota_porcentaje, fec_adhesion, "
              "promedio_cargos, cd_estado_establec) VALUES (?, 18, 1, 48, 10, '2024-01-15', 7, 1)",
              {unidad});
    // Code 22 with type 1 is a rectifying declaration for the subsidised folder, paid in cash.
    multa(22, 1);
    abrir(2500, 2500);
    ASSERT_TRUE(calcular().isEmpty());
    generar();
    ASSERT_TRUE(w->emitido());
    const Row b = *db().first("SELECT * FROM Boleta");
    // No plan applies, so the plan block is empty: code 0, an empty name, both flags off, and
    // 31/12/1899 as the empty date.
    EXPECT_EQ(b.integer("id_plan"), 0);
    EXPECT_EQ(b.text("ds_plan"), "");
    EXPECT_FALSE(b.yesNo("planR11_adhesion"));
    EXPECT_FALSE(b.yesNo("planR11_reprogram"));
    EXPECT_EQ(b.date("planR11_fecReprogram"), QDate(1899, 12, 31));
    // No earlier payments exist, so the column is empty, and paying in cash leaves the cheque
    // number empty.
    EXPECT_EQ(b.text("Pimp_montos1"), "");
    EXPECT_EQ(b.text("Nro_Cheque"), "");
    EXPECT_EQ(b.text("Tp_DecJur"), "RECTIFICATIVA 1");
    EXPECT_EQ(b.integer("Qt_Cargos_Doc_Subv"), 4);
    // For cash with an empty bank and cheque there are five formulas, and the fourth,
    // txtDsResolucion, is empty when no plan applies.
    const auto f = FormulasBoletaMulta("EFECTIVO", "", "", w->adhesion());
    ASSERT_EQ(f.size(), 5);
    EXPECT_EQ(f[3], FormulaReporte::conValor("txtDsResolucion", ""));
}

TEST_F(DetallePagoMTest, AFailedWriteLeavesBothFilesAsTheyWere)
{
    multa();
    // Each round arms the failure at a different count, from 0 to 2, on a fresh window that has
    // already passed Calcular.
    for (int n = 0; n < 3; ++n) {
        abrir(1000, 1000);
        ASSERT_TRUE(calcular().isEmpty());
        db().failAfter(n);
        generar();
        // The failure is disarmed right after the press, so the counts below are read normally.
        db().failAfter(-1);
        EXPECT_FALSE(w->emitido()) << n;
        // Neither table keeps a row, because the declaration and the voucher are written together
        // or not at all.
        EXPECT_EQ(count("DDJJ"), 0) << n;
        EXPECT_EQ(count("Boleta"), 0) << n;
        // Nothing was written: the user may try again.
        EXPECT_TRUE(w->calcular->isEnabled());
        EXPECT_FALSE(w->cmdPrintDDJJ->isEnabled());
        w.reset();
    }
}

// The disk reports an error on the commit of both files: once after the
// commit took effect (the user is told it was saved, and cannot save it
// twice), once before (nothing saved, the user may try again).
TEST_F(DetallePagoMTest, ADiskErrorOnTheCommitIsToldAsItEnded)
{
    multa();
    // Each round opens a fresh window and ends with both tables emptied, so the two rounds do not
    // see each other's rows.
    for (const bool tomoEfecto : {true, false}) {
        SCOPED_TRACE(tomoEfecto ? "committed" : "not committed");
        // The disk object lives for one round, so the armed disk failure is limited to that round.
        DiscoConFallas disco;
        abrir(1000, 1000);
        ASSERT_TRUE(calcular().isEmpty());
        disco.armar(tomoEfecto ? FallaDisco::SincronizarTrasBorrarDiario : FallaDisco::BorrarDiario);
        const QStringList t = generar();
        EXPECT_TRUE(disco.fallo());
        // There must be exactly one message in either case. When there is not, the messages are
        // joined into the failure text.
        ASSERT_EQ(t.size(), 1) << t.join(" | ").toStdString();
        if (tomoEfecto) {
            EXPECT_TRUE(t[0].startsWith("ATENCION: Los datos se grabaron, pero el disco informó un error"))
                << t[0].toStdString();
            EXPECT_TRUE(w->emitido());
            EXPECT_FALSE(w->calcular->isEnabled());
            EXPECT_FALSE(w->GenerarBoleta->isEnabled());
            EXPECT_TRUE(w->cmdPrintDDJJ->isEnabled());
            generar();   // a second press stores nothing more
        } else {
            EXPECT_TRUE(t[0].startsWith("ERROR: No se pudo grabar la declaración jurada; no se grabó ningún dato.\r\n"))
                << t[0].toStdString();
            EXPECT_FALSE(w->emitido());
            EXPECT_TRUE(w->calcular->isEnabled());
        }
        // The database is opened again from the test folder before counting, so the counts reflect
        // what the files hold after the error.
        db().open(dir.path());
        EXPECT_EQ(count("DDJJ"), tomoEfecto ? 1 : 0);
        EXPECT_EQ(count("Boleta"), tomoEfecto ? 1 : 0);
        w.reset();
        // Both tables are emptied in one transaction so the next round starts with no rows.
        Transaction tx(db());
        db().exec("DELETE FROM DDJJ");
        db().exec("DELETE FROM Boleta");
        tx.commit();
    }
}

TEST_F(DetallePagoMTest, ThePrintedVoucherSaysItIsAFineAndItsBarsReadBack)
{
    multa();
    abrir(1000, 1000);
    ASSERT_TRUE(calcular().isEmpty());
    generar();
    ASSERT_TRUE(w->emitido());
    // The voucher template is loaded from the program folder of the source tree.
    setProgramFolder(QStringLiteral(TORVEN_SOURCE_DIR) + "/program");
    const report::ReportTemplate t = report::ReportTemplate::load(programFolder() + "/boleta.json");
    QMap<QString, QString> valores;
    // The cash formulas are keyed by name for the renderer, and they go in together with the
    // voucher rows selected by its id.
    for (const FormulaReporte& f : FormulasBoletaMulta("EFECTIVO", "", "", w->adhesion()))
        valores.insert(f.nombre, f.valor);
    const report::ReportRenderer r(t, {report::selectRows(t, w->idBoleta()), valores});
    const QString pdf = dir.filePath("multa.pdf");
    report::writePdf(r, pdf);
    const QString texto = textoPdf(pdf);
    EXPECT_TRUE(texto.contains("Declaración jurada de multa por incumplimientos formales")) << texto.toStdString();
    EXPECT_FALSE(texto.contains("Declaración jurada mensual de aportes"));
    EXPECT_TRUE(texto.contains("INCUMP. FORMALES"));
    // The amounts owed, paid and left are printed with thousands points: 1.000,00 owed, all of it
    // paid, 0,00 left.
    EXPECT_TRUE(texto.contains("Multa 1.000,00 1.000,00 0,00")) << texto.toStdString();
    const QString digitos = db().first("SELECT BarraNoCod FROM Boleta")->text("BarraNoCod");
    // The bars drawn in the PDF are read back and must give the stored digit string, which closes
    // the loop from the saved row to the printed page.
    EXPECT_EQ(barrasDePdf(pdf, dir.filePath("multa"), 150), digitos);
}

TEST_F(DetallePagoMTest, TheIssuedVoucherPrintsFromTheKeyboardAndEnterNeverLeavesTheWindow)
{
    multa();
    abrir(1000, 1000);
    ASSERT_TRUE(calcular().isEmpty());
    generar();
    ASSERT_TRUE(w->emitido());
    EXPECT_EQ(w->cmdPrintDDJJ->toolTip(), "Imprimir Declaracion Jurada");
    // Issued: the print button has the focus; Enter and Space print, and
    // after the printing window the focus is back on it, so a further Enter
    // prints again instead of reaching "Volver".
    ImprimeConElTeclado(w.get(), w->cmdPrintDDJJ);
}

TEST_F(DetallePagoMTest, TheEntryBoxesFilterTheirKeysAndEnterMovesOn)
{
    multa();
    abrir(1000, 1000);
    // The amount: "." becomes ",", two decimals at most wherever typed.
    escribir(w->pesos, "12.5x0");
    // The "x" is dropped and "." becomes ","; the final 0 becomes the second decimal.
    EXPECT_EQ(w->pesos->text(), "12,50");
    w->pesos->setCursorPosition(0);
    // With two decimals already present, a digit is refused even at the start of the amount.
    QTest::keyClicks(w->pesos, "9");
    EXPECT_EQ(w->pesos->text(), "12,50");
    QTest::keyClick(w->pesos, Qt::Key_Backspace);
    EXPECT_EQ(w->pesos->text(), "12,50");   // nothing before the caret
    w->pesos->end(false);
    QTest::keyClick(w->pesos, Qt::Key_Backspace);
    // At the end of the amount, Backspace removes the last decimal as usual.
    EXPECT_EQ(w->pesos->text(), "12,5");
    // A key typed over the whole amount replaces it, even one that is dropped.
    w->pesos->selectAll();
    QTest::keyClicks(w->pesos, "a");
    EXPECT_EQ(w->pesos->text(), "");

    // The cheque's bank in capitals; its number takes digits and "/" and Backspace.
    elegir("CHEQUE");
    escribir(w->txt_ds_banco, "banco");
    EXPECT_EQ(w->txt_ds_banco->text(), "BANCO");
    escribir(w->txt_cd_cheque, "12-3/4");
    // The "-" is dropped.
    EXPECT_EQ(w->txt_cd_cheque->text(), "123/4");
    QTest::keyClick(w->txt_cd_cheque, Qt::Key_Backspace);
    EXPECT_EQ(w->txt_cd_cheque->text(), "123/");

    // Enter: the list to the bank, the bank to the cheque, the cheque to the
    // amount, the amount to "Calcular"; an empty box says what is missing.
    MessageService::clear();
    w->cmb_medio->setFocus();
    // With CHEQUE chosen, Enter on the list moves to the bank box.
    QTest::keyClick(w->cmb_medio, Qt::Key_Return);
    EXPECT_TRUE(w->txt_ds_banco->hasFocus());
    w->txt_ds_banco->clear();
    // Enter on an empty bank box reports the gap and keeps the focus there.
    QTest::keyClick(w->txt_ds_banco, Qt::Key_Return);
    EXPECT_EQ(MessageService::lastText(), "ERROR: Ingrese la descripción del Banco");
    EXPECT_TRUE(w->txt_ds_banco->hasFocus());
    QTest::keyClicks(w->txt_ds_banco, "SUR");
    QTest::keyClick(w->txt_ds_banco, Qt::Key_Return);
    EXPECT_TRUE(w->txt_cd_cheque->hasFocus());
    w->txt_cd_cheque->clear();
    // Enter on the cheque box reports an empty number in the same way.
    QTest::keyClick(w->txt_cd_cheque, Qt::Key_Return);
    EXPECT_EQ(MessageService::lastText(), "ERROR: Ingrese Número de Cheque");
    QTest::keyClicks(w->txt_cd_cheque, "1");
    QTest::keyClick(w->txt_cd_cheque, Qt::Key_Return);
    EXPECT_TRUE(w->pesos->hasFocus());
    QTest::keyClicks(w->pesos, "10");
    QTest::keyClick(w->pesos, Qt::Key_Return);
    EXPECT_TRUE(w->calcular->hasFocus());
    // Cash: the list goes straight to the amount.
    elegir("EFECTIVO");
    w->cmb_medio->setFocus();
    QTest::keyClick(w->cmb_medio, Qt::Key_Return);
    EXPECT_TRUE(w->pesos->hasFocus());
}

TEST_F(DetallePagoMTest, VolverKeepsTheEntryAndIrADeclaracionesLeavesBoth)
{
    multa();
    // This is the amount owed that the window reads when it is opened through abrir(), and it
    // appears in pesosMulta as 800,00.
    state().pedidoDetalleMulta.totalAdeudado = 800;
    bool irA = false;
    // abrir() builds and shows the window itself. The queued handler runs while the window is
    // shown and receives it as a dialog.
    MessageService::queueWindow([&](QDialog* d) {
        auto* v = qobject_cast<DetallePagoM*>(d);
        EXPECT_NE(v, nullptr);
        if (!v)
            return int(QDialog::Rejected);
        EXPECT_EQ(v->pesosMulta->text(), "800,00");
        QTest::mouseClick(v->cmd_Volver, Qt::LeftButton);
        // The flag is read right after the click, while the window still exists.
        irA = v->irADeclaraciones();
        return int(QDialog::Rejected);
    });
    DetallePagoM::abrir();
    EXPECT_TRUE(irA);
    // The flag has reached the program state, and nothing was issued.
    EXPECT_TRUE(state().pedidoDetalleMulta.irADeclaraciones);
    EXPECT_FALSE(state().pedidoDetalleMulta.emitido);

    MessageService::queueWindow([](QDialog* d) {
        // After SALIR the flag in the state is false again, even though the run above left it
        // true.
        QTest::mouseClick(static_cast<DetallePagoM*>(d)->SALIR, Qt::LeftButton);
        return int(QDialog::Rejected);
    });
    DetallePagoM::abrir();
    EXPECT_FALSE(state().pedidoDetalleMulta.irADeclaraciones);
}

// Pictures of the window before and after issuing, at the two common
// screen sizes; run with TORVEN_PICTURES=<folder> to write them.
TEST_F(DetallePagoMTest, Picture)
{
    // Without the variable set the test is skipped, so normal runs write no files.
    const QString carpeta = qEnvironmentVariable("TORVEN_PICTURES");
    if (carpeta.isEmpty())
        GTEST_SKIP() << "TORVEN_PICTURES not set";
    // One earlier payment is entered, so the grids show a fine that is partly paid.
    pagoAnterior(16, 2025, 0, 600, 5000, 12, QDate(2026, 1, 5));
    multa();
    abrir(4400, 5000, true);
    escribir(w->pesos, "1234,5");
    calcular();
    // Each size is applied and pending events are processed before the grab, so the picture shows
    // the layout at that size.
    for (const QSize& t : {QSize(1366, 768), QSize(1920, 1080)}) {
        w->resize(t);
        QApplication::processEvents();
        w->grab().save(QStringLiteral("%1/detallepagom_%2.png").arg(carpeta).arg(t.width()));
    }
}

}  // namespace
}  // namespace torven::test
