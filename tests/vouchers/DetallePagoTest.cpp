// The payment-detail window driven as a user drives it: what it shows when
// it opens, the refusals of "Calcular", the split of a payment, the grids,
// the entry fields, and the rule that an edit after "Calcular" asks for a
// new one before anything can be recorded.

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <functional>

#include "PagoFixture.h"
#include "computation/ProcesadorDePago.h"
#include "platform/report/Printers.h"
#include "shell/Dialogs.h"
#include "shell/WindowRegistry.h"
#include "vouchers/DetallePago.h"
#include "app/Wiring.h"

namespace torven::test {
namespace {

// What a modal window or message box showed.
struct Mostrado {
    QString ventana;   // object name of the window, or "MessageBox"
    QString texto;
    QString titulo;
    // Only message boxes carry an icon; captured windows keep None.
    MsgIcon icono = MsgIcon::None;
};

class DetallePagoTest : public PagoTest {
protected:
    // Every modal window shown from now on is recorded and closed.
    void capturar(int n = 4)
    {
        // n handlers are queued, one for each modal window expected; each handler records the
        // window it receives and closes it.
        for (int i = 0; i < n; ++i)
            MessageService::queueWindow([this](QDialog* d) {
                QString texto;
                // Text is read only from Informacion's Leyenda or AltaNuevosDatos'
                // AdvertenciaEtiqueta; any other dialog is recorded with empty text.
                if (auto* i = dynamic_cast<Informacion*>(d))
                    texto = i->Leyenda->text();
                else if (auto* a = dynamic_cast<AltaNuevosDatos*>(d))
                    texto = a->AdvertenciaEtiqueta->text();
                ventanas.push_back({d->objectName(), texto, d->windowTitle(), MsgIcon::None});
                // Accepted is returned as if the user had confirmed the window.
                return QDialog::Accepted;
            });
    }
    // Windows and message boxes shown, in order.
    std::vector<Mostrado> todo() const
    {
        // Captured windows come first, then message boxes, so the order between the two kinds is
        // not kept.
        std::vector<Mostrado> v = ventanas;
        for (const ShownMessage& m : MessageService::shown())
            v.push_back({QStringLiteral("MessageBox"), m.text, m.title, m.icon});
        return v;
    }

    // Back to the window after a modal window took the activation.
    void reactivar()
    {
        // After a modal window took the activation, focus events reach the window again only once
        // it is active; the fine-box check further down depends on this.
        ventana->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(ventana.get()));
    }

    void clickCalcular()
    {
        // Both records are cleared and fresh captures are queued, so each assertion sees only what
        // this click showed.
        MessageService::clear();
        ventanas.clear();
        capturar();
        QTest::mouseClick(ventana->calcular, Qt::LeftButton);
    }

    // A missing cell counts as an empty string, so the list always has one entry for each row.
    static QStringList columna(QTableWidget* g, int c)
    {
        QStringList l;
        for (int r = 0; r < g->rowCount(); ++r)
            l << (g->item(r, c) ? g->item(r, c)->text() : QString());
        return l;
    }

    std::vector<Mostrado> ventanas;
};

// ---------------------------------------------------------------- loading

TEST_F(DetallePagoTest, OnTimeDeclarationOpensWithWhatIsOwedAndAManualFineOnOffer)
{
    // The March 2022 declaration is paid on 05/04/2022, which these tests treat as on time.
    declaracion(QDate(2022, 4, 5));
    DetallePago& w = abrir();

    EXPECT_EQ(w.windowTitle(),
              "  TORVEN - DDJJ Mensual y Pago -> Crear DDJJ y Pago - Carga de datos del Form. Kormadel 20");
    EXPECT_EQ(w.NombreText->text(), "ESCUELA SAN MARTIN");
    EXPECT_EQ(w.DatoMesEtiqueta->text(), DescripcionMes(3));
    EXPECT_EQ(w.DatoAnioEtiqueta->text(), "2022");
    EXPECT_EQ(w.DatoTipoDecEtiqueta->text(), "ORIGINAL");
    EXPECT_EQ(w.DatoCantEtiqueta->text(), "12");
    EXPECT_EQ(w.DatoCantDocSubvEtiqueta->text(), "2");
    EXPECT_EQ(w.DatoRemEtiqueta->text(), "10000,00");
    EXPECT_EQ(w.FechaText->text(), "05/04/2022");
    EXPECT_EQ(w.FechaPresVEM->text(), "05/04/2022");
    // With no interest the coefficient is shown as 0,0000.
    EXPECT_EQ(w.Lbl_CoefIntText->text(), "0,0000");
    EXPECT_FALSE(w.NroKormadelText->isHidden());
    EXPECT_EQ(w.NroKormadelText->text(), "1234");
    EXPECT_TRUE(w.NroProvisorioText->isHidden());
    EXPECT_TRUE(w.SaldoAFavor->isHidden());
    EXPECT_TRUE(w.lblSAFimporte->isHidden());

    // No interest on time: the contributions are proposed; no fine, one may be typed.
    EXPECT_EQ(w.pesos->text(), "2800,00");
    // pesos proposes 2800, that is 1600 personal plus 1200 patronal, as listed in the instalment
    // test's grid.
    EXPECT_EQ(w.pesosMulta->text(), "0");
    EXPECT_TRUE(w.chk_snmulta->isEnabled());
    EXPECT_FALSE(w.chk_snmulta->isChecked());
    EXPECT_FALSE(w.txtValorNomMulta->isEnabled());
    // Fine state 1 means a manual fine can be typed; the late test expects 0 (a computed fine) and
    // the test after it expects -1 (a fine already declared).
    EXPECT_EQ(w.pago().procesador().getMultaEstado(), 1);

    EXPECT_EQ(w.cmb_medio->currentText(), "EFECTIVO");
    EXPECT_EQ(w.cmb_medio->count(), 2);  // the post-dated cheque is not offered
    EXPECT_FALSE(w.txt_ds_banco->isEnabled());
    EXPECT_FALSE(w.txt_cd_cheque->isEnabled());

    // With no instalment the instalment frame is disabled and the instalment number reads "-".
    EXPECT_FALSE(w.Frame2->isEnabled());
    EXPECT_EQ(w.lblNuCuota->text(), "-");
    EXPECT_TRUE(w.lblAdhesionMoratoria->isHidden());

    EXPECT_TRUE(w.calcular->isEnabled());
    // GenerarBoleta and both print buttons stay disabled until a Calcular succeeds.
    EXPECT_FALSE(w.GenerarBoleta->isEnabled());
    EXPECT_FALSE(w.cmdPrintDDJJ->isEnabled());
    EXPECT_FALSE(w.cmdPrintMora->isEnabled());

    // 12 summary rows without an instalment; the instalment test expects 16.
    EXPECT_EQ(w.GrillaDato->rowCount(), 12);
    EXPECT_EQ(w.Grilla->rowCount(), 0);
}

TEST_F(DetallePagoTest, LateDeclarationProposesInterestAndShowsTheComputedFine)
{
    auto d = declaracion(QDate(2022, 6, 15));
    // A separate ProcesadorDePago computes the expected figures from the same declaration, so the
    // window's text is checked against it and not against fixed numbers.
    ProcesadorDePago p;
    p.Asignar_Saldo(*d, true, 0);
    ASSERT_EQ(p.getMultaEstado(), 0);

    DetallePago& w = abrir();
    // The proposed payment is the computed interest plus the 2800 of contributions.
    EXPECT_EQ(w.pesos->text(), FormatoImporte(p.GetSaldoInteres1() + 2800));
    EXPECT_EQ(w.pesosMulta->text(), TextoDeNumero(p.GetSaldoMulta1()));
    EXPECT_FALSE(w.chk_snmulta->isEnabled());
    EXPECT_FALSE(w.txtValorNomMulta->isEnabled());
    EXPECT_EQ(w.Lbl_CoefIntText->text(), FormatoCoeficiente(p.GetCoeficienteInteres()));
    EXPECT_NE(w.Lbl_CoefIntText->text(), "0,0000");
    EXPECT_EQ(d->GetImporteMulta(), 0);  // the fine amount is not set in this state
}

TEST_F(DetallePagoTest, AFineAlreadyDeclaredInThePeriodIsShownAndBecomesTheDeclarationsFine)
{
    // An already confirmed row ('A') for the same unit and period, with a fine total of 1500,
    // leads to fine state -1.
    db().exec("INSERT INTO DDJJ (nu_unidad, cd_mes, nu_anio, tp_dj, ds_estado, cd_moneda, dt_p, qt_total, qt_multa, "
              "qt_total_multa, qt_saf) VALUES (?, 3, 2022, 0, 'A', 1, '2022-05-02', 100, 200, 1500, 0)",
              {unidad});
    auto d = declaracion(QDate(2022, 6, 15));
    DetallePago& w = abrir();
    const ProcesadorDePago& p = w.pago().procesador();
    ASSERT_EQ(p.getMultaEstado(), -1);
    EXPECT_EQ(w.pesosMulta->text(), TextoDeNumero(p.GetSaldoMulta1()));
    // That fine becomes the declaration's fine, rounded.
    EXPECT_EQ(d->GetImporteMulta(), std::round(p.GetSaldoMulta1()));
    EXPECT_FALSE(w.chk_snmulta->isEnabled());
    EXPECT_FALSE(w.txtValorNomMulta->isEnabled());
}

TEST_F(DetallePagoTest, AnIncludedInstalmentIsProposedInFull)
{
    auto d = declaracion(QDate(2022, 4, 5));
    // conCuota attaches instalment 3/12, with 500 owed and 12,34 of interest.
    conCuota(*d);
    DetallePago& w = abrir();
    EXPECT_TRUE(w.Frame2->isEnabled());
    EXPECT_FALSE(w.lblAdhesionMoratoria->isHidden());
    EXPECT_EQ(w.lblAdhesionMoratoria->text(), "* Adhesión a " + mor->GetDsPlan());
    EXPECT_EQ(w.lblNuCuota->text(), "3/12");
    // 512,34 is 500 of instalment plus 12,34 of interest.
    EXPECT_EQ(w.pesosCuotaPlan->text(), "512,34");
    EXPECT_EQ(w.txtPorcentajeCuota->text(), "2,50");
    EXPECT_EQ(w.cmb_medioCuota->currentText(), "EFECTIVO");
    EXPECT_EQ(w.GrillaDato->rowCount(), 16);
    const QStringList l = columna(w.GrillaDato, 1), a = columna(w.GrillaDato, 2);
    EXPECT_EQ(l.mid(1, 5), (QStringList{"Aporte Personal", "Contribución Patronal", "Incumplimientos formales (multas)",
                                        "Importe Cuota 3/12", "Total"}));
    // Total 3300 = 1600 + 1200 + 0 + 500.
    EXPECT_EQ(a.mid(1, 5), (QStringList{"1600,00", "1200,00", "0,00", "500,00", "3300,00"}));
    EXPECT_EQ(l.mid(12), (QStringList{"Interes Cuota 3/12", "Tot. Monto Cuota 3/12", "Total Intereses y Aportes D.J.",
                                      "Total Intereses y Cuota 3/12"}));
    // The last four rows split the totals: 2800 for the declaration and 512,34 for the instalment.
    EXPECT_EQ(a.mid(12), (QStringList{"12,34", "500,00", "2800,00", "512,34"}));
}

TEST_F(DetallePagoTest, AnInstalmentNotPaidWithTheDeclarationStaysOutOfTheGridsAndTheirTotals)
{
    auto d = declaracion(QDate(2022, 4, 5));
    conCuota(*d);
    // Once the declaration does not include the instalment, the grids go back to 12 rows and the
    // total to 2800.
    d->setIncluyeCuotaMoratoria(false);
    DetallePago& w = abrir();
    EXPECT_FALSE(w.Frame2->isEnabled());
    EXPECT_EQ(w.lblNuCuota->text(), "-");
    EXPECT_FALSE(w.cmdPrintMora->isEnabled());
    EXPECT_EQ(w.GrillaDato->rowCount(), 12);
    EXPECT_EQ(columna(w.GrillaDato, 1).at(4), "Total");
    EXPECT_EQ(columna(w.GrillaDato, 2).at(4), "2800,00");

    elegir(w.cmb_medio, "EFECTIVO");
    clickCalcular();
    ASSERT_TRUE(w.GenerarBoleta->isEnabled());
    EXPECT_EQ(columna(w.Grilla, 1).last(), "Total");
    EXPECT_EQ(columna(w.Grilla, 3).last(), "2800,00");
}

TEST_F(DetallePagoTest, WithoutACashEntryNothingIsChosen)
{
    // Removing the cash entry (cd_pago 1) leaves one means and nothing preselected, so
    // currentIndex is -1.
    db().exec("DELETE FROM MedioPago WHERE cd_pago = 1");
    declaracion(QDate(2022, 4, 5));
    DetallePago& w = abrir();
    EXPECT_EQ(w.cmb_medio->count(), 1);
    EXPECT_EQ(w.cmb_medio->currentIndex(), -1);
}

TEST_F(DetallePagoTest, AProvisionalNumberOnlyAndACreditBalanceAreShown)
{
    // A null kormadel together with a provisional number switches which number box is shown.
    db().exec("UPDATE UnidadAportante SET nu_Kormadel = NULL, nu_Prov_Vem = 'P0012' WHERE nu_unidad = ?", {unidad});
    auto d = declaracion(QDate(2022, 4, 5));
    d->SetSaldoAfavor(100.5);
    d->setFechaSaldo(QDate(2022, 4, 1));
    DetallePago& w = abrir();
    EXPECT_TRUE(w.NroKormadelText->isHidden());
    EXPECT_FALSE(w.NroProvisorioText->isHidden());
    EXPECT_EQ(w.NroProvisorioText->text(), "P0012");
    EXPECT_FALSE(w.SaldoAFavor->isHidden());
    EXPECT_FALSE(w.lblSAFsigno->isHidden());
    // The credit balance is shown with its date in parentheses.
    EXPECT_EQ(w.lblSAFimporte->text(), "100,50 (01/04/2022)");
}

TEST_F(DetallePagoTest, ASinglePaymentPlanReadsContadoAndAChangedInstalmentValueIsReported)
{
    auto d = declaracion(QDate(2022, 4, 5));
    conCuota(*d);
    // A plan that ends at instalment 1, paid as instalment 1, reads CONTADO.
    mor->setCuotaHasta(1);
    cuota->SetNuCuota(1);
    cuota->setSafCuota(25);
    // The credit on the instalment is reported while the window opens, so the capture is queued
    // before abrir.
    capturar(1);
    DetallePago& w = abrir();
    EXPECT_EQ(w.lblNuCuota->text(), "CONTADO");
    ASSERT_EQ(ventanas.size(), 1u);
    EXPECT_EQ(ventanas[0].ventana, "Informacion");
    EXPECT_EQ(ventanas[0].texto, textos::saldoFavorCuota());
    EXPECT_TRUE(ventanas[0].texto.contains("Se ha generado un Saldo a Favor."));
}

TEST_F(DetallePagoTest, MissingIndicesAreReportedAndNothingCanBeRecorded)
{
    // Without the June 2022 index the late declaration cannot be computed: a message on opening,
    // exactly one message for Calcular, and recording stays off.
    db().exec("DELETE FROM Indice WHERE nu_anio = 2022 AND cd_mes = 6");
    declaracion(QDate(2022, 6, 15));
    DetallePago& w = abrir();
    ASSERT_FALSE(MessageService::shown().empty());
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.GenerarBoleta->isEnabled());
    clickCalcular();
    EXPECT_EQ(MessageService::shown().size(), 1u);
    EXPECT_FALSE(w.GenerarBoleta->isEnabled());
    EXPECT_TRUE(w.calcular->isEnabled());
}

// ---------------------------------------------------------------- refusals of "Calcular"

struct CasoRechazo {
    const char* nombre;
    bool tarde;                                   // paid 15/06/2022 (interest and a fine of 1500)
    bool cuota;                                   // with the instalment 3/12
    std::function<void(DetallePago&)> preparar;
    QString ventana;                              // "Informacion" or "MessageBox"
    QString comienzo;                             // the message starts so
    QString foco;                                 // object name of the field with the focus ("" = not checked)
};

TEST_F(DetallePagoTest, EachRefusalOfCalcularGivesItsMessageAndFocus)
{
    // Shared by the empty-bank case and the all-blanks case: a bank of blanks counts as no bank.
    const QString fuerte = "ERROR: Ingrese la descripción del Banco";
    const std::vector<CasoRechazo> casos = {
        {"fine of five digits", true, false, [](DetallePago& w) { w.pesosMulta->setText("10000"); }, "Informacion",
         " Advertencia:      La multa a pagar no puede ser superior a las cuatro cifras", ""},
        {"no means of payment", false, false, [](DetallePago& w) { w.cmb_medio->setCurrentIndex(-1); }, "MessageBox",
         "ERROR: Seleccione un medio de pago", "cmb_medio"},
        {"cheque without bank", false, false,
         [this](DetallePago& w) { elegir(w.cmb_medio, "CHEQUE"); }, "MessageBox", fuerte, "txt_ds_banco"},
        {"cheque with a bank of blanks", false, false,
         [this](DetallePago& w) {
             elegir(w.cmb_medio, "CHEQUE");
             w.txt_ds_banco->setText("   ");
             w.txt_cd_cheque->setText("123");
         },
         "MessageBox", fuerte, "txt_ds_banco"},
        {"cheque without number", false, false,
         [this](DetallePago& w) {
             elegir(w.cmb_medio, "CHEQUE");
             w.txt_ds_banco->setText("NACION");
         },
         "MessageBox", "ERROR: Ingrese Número de Cheque", "txt_cd_cheque"},
        {"neither list chosen", false, true,
         [](DetallePago& w) {
             w.cmb_medio->setCurrentIndex(-1);
             // With neither list chosen, the focus goes to the instalment list cmb_medioCuota.
             w.cmb_medioCuota->setCurrentIndex(-1);
         },
         "MessageBox", "ERROR: Seleccione un medio de pago", "cmb_medioCuota"},
        {"instalment cheque without bank", false, true,
         [this](DetallePago& w) { elegir(w.cmb_medioCuota, "CHEQUE"); }, "MessageBox",
         "ERROR: Ingrese la descripción del Banco para la cuota del plan ", "txt_ds_bancoCuota"},
        {"manual fine of five digits", false, false,
         [](DetallePago& w) {
             w.chk_snmulta->click();
             // 12345 has five digits, one more than the fine allows.
             w.txtValorNomMulta->setText("12345");
         },
         "Informacion", "ATENCION: \r\n", "txtValorNomMulta"},
        {"half the instalment", false, true, [](DetallePago& w) { w.pesosCuotaPlan->setText("256,17"); },
         "Informacion",
         "Atención: \r\n            El importe ingresado para para el pago del saldo adeudado de la cuota 3/12 más "
         "intereses compensatorios deber ser 0",
         ""},
        {"more than the instalment", false, true, [](DetallePago& w) { w.pesosCuotaPlan->setText("600"); },
         "Informacion", "Atención: \r\n            El importe ingresado para para el pago del saldo adeudado de la cuota 3/12 más intereses compensatorios supera",
         ""},
        {"an empty instalment box", false, true, [](DetallePago& w) { w.pesosCuotaPlan->setText(""); }, "Informacion",
         "Atención: \r\n            El importe ingresado para para el pago del saldo adeudado de la cuota 3/12 es incorrecto. ",
         ""},
        {"pesos above the debt", false, false, [](DetallePago& w) { w.pesos->setText("2800,01"); }, "MessageBox",
         "Corrija el monto ingresado en la casilla 'Aportes, contribuciones e intereses',\r\npues excede el total adeudado.",
         ""},
        {"a fine where none is owed", false, false, [](DetallePago& w) { w.pesosMulta->setText("50"); }, "MessageBox",
         "Corrija el monto de la multa pues excede el total adeudado.", ""},
    };
    for (const CasoRechazo& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Each case opens a fresh window, so focus and typed text do not carry over from the
        // previous case.
        ventana.reset();
        auto d = declaracion(c.tarde ? QDate(2022, 6, 15) : QDate(2022, 4, 5));
        if (c.cuota)
            conCuota(*d);
        else
            mor.reset(), cuota.reset();
        DetallePago& w = abrir();
        c.preparar(w);
        clickCalcular();
        const auto v = todo();
        // Each refusal shows exactly one window or message box.
        ASSERT_EQ(v.size(), 1u);
        EXPECT_EQ(v[0].ventana, c.ventana);
        EXPECT_TRUE(v[0].texto.startsWith(c.comienzo)) << v[0].texto.toStdString();
        // Two message styles are pinned: "ERROR" messages carry title "TORVEN" and the Information
        // icon, while "Corrija" messages carry "  TORVEN" (two leading blanks) and the Exclamation
        // icon.
        if (c.ventana == "MessageBox" && v[0].texto.startsWith("ERROR")) {
            EXPECT_EQ(v[0].titulo, "TORVEN");
            EXPECT_EQ(v[0].icono, MsgIcon::Information);
        }
        if (c.ventana == "MessageBox" && v[0].texto.startsWith("Corrija")) {
            EXPECT_EQ(v[0].titulo, "  TORVEN");
            EXPECT_EQ(v[0].icono, MsgIcon::Exclamation);
        }
        if (!c.foco.isEmpty()) {
            EXPECT_EQ(w.focusWidget() ? w.focusWidget()->objectName() : QString(), c.foco);
        }
        // A refusal leaves Calcular usable and recording off.
        EXPECT_TRUE(w.calcular->isEnabled());
        EXPECT_FALSE(w.GenerarBoleta->isEnabled());
    }
}

TEST_F(DetallePagoTest, TheProposedFineOfFourDigitsIsTakenAsAreFewerDigits)
{
    // The fine table's 1500 for 12 posts, as the window proposes it, and a part of it.
    for (const QString& multa : {QString(), QStringLiteral("999")}) {
        SCOPED_TRACE(multa.toStdString());
        ventanas.clear();
        MessageService::clear();
        declaracion(QDate(2022, 6, 15));
        DetallePago& w = abrir();
        capturar(2);
        EXPECT_EQ(w.pesosMulta->text(), "1500");
        if (!multa.isEmpty())
            w.pesosMulta->setText(multa);
        w.pesosMulta->setFocus();
        QTest::keyClick(w.pesosMulta, Qt::Key_Return);
        clickCalcular();
        for (const Mostrado& m : ventanas)   // (a part of the fine is told of what is left)
            EXPECT_FALSE(m.texto.contains("cifras")) << m.texto.toStdString();
        // Paying the whole 1500 shows nothing; 999 shows one window that tells what is left, and
        // no window complains about digits.
        EXPECT_EQ(ventanas.size(), multa.isEmpty() ? 0u : 1u);
        EXPECT_TRUE(w.GenerarBoleta->isEnabled());
        // The fine paid is recorded on the first currency line.
        EXPECT_EQ(w.pago().lineas().at(0).GetImporteMulta(), multa.isEmpty() ? 1500 : 999);
        MessageService::clear();
    }
}

// ---------------------------------------------------------------- the split

TEST_F(DetallePagoTest, APaymentIsSpreadOverTheCurrencyLinesInTurn)
{
    auto d = declaracion(QDate(2022, 6, 15));
    DetallePago& w = abrir();
    // The interest is read from the window's own processor, and the split below is checked
    // relative to it.
    const double interes = w.pago().procesador().GetSaldoInteres1();
    w.pesos->setText("1000");
    w.pesosMulta->setText("300");
    w.patacon2->setText("100");  // a bond line, as stored data may still carry one
    clickCalcular();
    ASSERT_TRUE(w.GenerarBoleta->isEnabled());

    const auto& l = w.pago().lineas();
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0].GetCdMoneda(), 1);
    EXPECT_EQ(l[0].GetDsMoneda(), "PESOS");
    EXPECT_EQ(l[0].GetCuenta(), "138/6");
    EXPECT_DOUBLE_EQ(l[0].GetImporteInteres(), interes);
    // The 1000 of pesos covers the interest first, and the rest goes to personal; patronal gets 0.
    EXPECT_DOUBLE_EQ(l[0].GetImportePersonal(), 1000 - interes);
    EXPECT_DOUBLE_EQ(l[0].GetImportePatronal(), 0);
    EXPECT_DOUBLE_EQ(l[0].GetImporteMulta(), 300);
    // Fine balance 1200 = 1500 owed - 300 paid.
    EXPECT_DOUBLE_EQ(l[0].GetSaldoMulta(), 1200);
    // The bond line starts where the pesos line left off.
    EXPECT_EQ(l[1].GetCdMoneda(), 2);
    EXPECT_EQ(l[1].GetCuenta(), "138/6-P2");
    // The bond line owes what pesos left of the personal contribution: 1600 - (1000 - interest) =
    // 600 + interest.
    EXPECT_DOUBLE_EQ(l[1].GetDevengadoPersonal(), 600 + interes);
    EXPECT_DOUBLE_EQ(l[1].GetImportePersonal(), 100);
    // The declaration's payment is the pesos amount alone, 1000, without the fine.
    EXPECT_DOUBLE_EQ(d->GetImportePago(), 1000);
    EXPECT_EQ(d->GetCdPago(), 1);

    // Two blocks of six rows under the header.
    ASSERT_EQ(w.Grilla->rowCount(), 13);
    EXPECT_EQ(columna(w.Grilla, 1).mid(1, 6),
              (QStringList{"PESOS", "Intereses Compensatorios", "Aporte Personal", "Contribución Patronal",
                           "Incumplimientos formales (multas)", "Total"}));
    // 1300 = 1000 of pesos plus 300 of fine.
    EXPECT_EQ(columna(w.Grilla, 3).at(6), "1300,00");  // paid now: 1000 and the fine 300
    EXPECT_EQ(columna(w.Grilla, 2).at(6), FormatoImporte(interes + 2800 + 1500));
    EXPECT_EQ(columna(w.Grilla, 1).at(7), "PATACON 2");
    EXPECT_EQ(columna(w.Grilla, 3).at(12), "100,00");

    // The personal contribution is not paid in full: the user is told.
    const auto v = todo();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].ventana, "Informacion");
    EXPECT_TRUE(v[0].texto.contains("No cancela con este pago la totalidad del aporte personal."));
}

TEST_F(DetallePagoTest, NothingPaidButTheInstalmentLeavesOnePesoOnTheVoucherLine)
{
    auto d = declaracion(QDate(2022, 4, 5));
    conCuota(*d);
    DetallePago& w = abrir();
    // With 0 of pesos only the instalment is paid.
    w.pesos->setText("0");
    clickCalcular();
    ASSERT_TRUE(w.GenerarBoleta->isEnabled());
    EXPECT_TRUE(w.pago().nadaPagado());
    ASSERT_EQ(w.pago().lineas().size(), 1u);
    EXPECT_DOUBLE_EQ(w.pago().lineas()[0].GetImporte(), 1.00);
    // The instalment receives its 12,34 of interest and its 500 in full.
    EXPECT_DOUBLE_EQ(cuota->GetPagoInteres(), 12.34);
    EXPECT_DOUBLE_EQ(cuota->GetPagoCuota(), 500);
    // The block shows the instalment and counts it in its total.
    ASSERT_EQ(w.Grilla->rowCount(), 9);
    EXPECT_EQ(columna(w.Grilla, 1).at(6), "Interes Cuota 3/12");
    EXPECT_EQ(columna(w.Grilla, 1).at(7), "Total Cuota 3/12");
    EXPECT_EQ(columna(w.Grilla, 3).at(8), "512,34");
}

TEST_F(DetallePagoTest, AManualFineNotPaidInFullWarnsOfTheFineToCome)
{
    declaracion(QDate(2022, 4, 5));
    DetallePago& w = abrir();
    // The click lands near the left edge, on the check box's indicator.
    QTest::mouseClick(w.chk_snmulta, Qt::LeftButton, {}, QPoint(5, w.chk_snmulta->height() / 2));
    // A manual fine of 800 with 2000 of the 2800 owed paid leads to the AltaNuevosDatos warning of
    // a fine to come.
    w.txtValorNomMulta->setText("800");
    w.pesos->setText("2000");
    clickCalcular();
    ASSERT_TRUE(w.GenerarBoleta->isEnabled());
    EXPECT_EQ(w.pago().lineas().at(0).GetDevengadoMulta(), 800);
    const auto v = todo();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].ventana, "AltaNuevosDatos");
    EXPECT_EQ(v[0].texto, "Atención: No cancela con este pago la totalidad de aportes \npersonales, patronales e "
                          "intereses.\nSe generará una multa por $ 800,00 y posiblemente nuevos \nintereses compensatorios.");
}

TEST_F(DetallePagoTest, OnlyTheFinePaidInPartWarnsOfTheFineNotOfTheContributions)
{
    // Paid late (a fine of 1500 is owed): interest and contributions as
    // proposed, 300 of the fine.
    declaracion(QDate(2022, 6, 15));
    DetallePago& w = abrir();
    // The interest and the contributions are paid as proposed, and 300 of the 1500 fine.
    w.pesosMulta->setText("300");
    clickCalcular();
    ASSERT_TRUE(w.GenerarBoleta->isEnabled());
    EXPECT_DOUBLE_EQ(w.pago().procesador().GetSaldoAdeudado_InteresesYAportes(), 0);
    const auto v = todo();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].ventana, "Informacion");
    // Twelve blanks, the indent the message puts before each line after the first.
    const QString b12(12, ' ');
    EXPECT_EQ(v[0].texto, "Atención: \r\n" + b12 +
                              "Con este pago cancela los intereses y aportes, pero no la totalidad de la multa.\r\n" +
                              b12 + "El saldo adeudado de la multa es : $ 1200,00.");
}

// ---------------------------------------------------------------- one computation per recording

TEST_F(DetallePagoTest, AnEditAfterCalcularDisablesGenerarDDJJUntilCalcularRunsAgain)
{
    declaracion(QDate(2022, 4, 5));
    DetallePago& w = abrir();
    clickCalcular();
    ASSERT_TRUE(w.GenerarBoleta->isEnabled());

    w.pesos->setFocus();
    QApplication::processEvents();  // the box selects its text on getting the focus
    // The selected text is replaced, so the box holds 100, which is what the next Calcular
    // records.
    QTest::keyClicks(w.pesos, "100");
    EXPECT_FALSE(w.GenerarBoleta->isEnabled());
    clickCalcular();
    EXPECT_TRUE(w.GenerarBoleta->isEnabled());
    EXPECT_DOUBLE_EQ(w.pago().lineas()[0].GetImporte(), 100);

    // Choosing another means of payment counts as an edit too.
    elegir(w.cmb_medio, "CHEQUE");
    EXPECT_FALSE(w.GenerarBoleta->isEnabled());
    w.txt_ds_banco->setFocus();
    QTest::keyClicks(w.txt_ds_banco, "nacion");
    w.txt_cd_cheque->setFocus();
    QTest::keyClicks(w.txt_cd_cheque, "555");
    clickCalcular();
    EXPECT_TRUE(w.GenerarBoleta->isEnabled());
    // Any key in the cheque number counts as an edit as well.
    QTest::keyClicks(w.txt_cd_cheque, "6");
    EXPECT_FALSE(w.GenerarBoleta->isEnabled());
}

// ---------------------------------------------------------------- entry fields

TEST_F(DetallePagoTest, AmountBoxesTakeACommaAndTwoDecimals)
{
    declaracion(QDate(2022, 4, 5));
    DetallePago& w = abrir();
    w.pesos->setFocus();
    w.pesos->selectAll();
    // A typed "." is turned into a decimal comma.
    QTest::keyClicks(w.pesos, "12.5");
    EXPECT_EQ(w.pesos->text(), "12,5");
    QTest::keyClicks(w.pesos, "6,7");  // a third decimal and a second comma are dropped
    EXPECT_EQ(w.pesos->text(), "12,56");
    // Letters are refused.
    QTest::keyClicks(w.pesos, "a");
    EXPECT_EQ(w.pesos->text(), "12,56");

    w.pesos->clear();
    QTest::keyClicks(w.pesos, ",");
    w.pesosMulta->setFocus();  // leaving "," makes it 0
    EXPECT_EQ(w.pesos->text(), "0,00");

    // An amount passes through the box as it stands, typed or proposed.
    for (const char* importe : {"2892,40", "100,5", "7"}) {
        w.pesos->setFocus();
        w.pesos->setText(importe);
        w.pesosMulta->setFocus();
        EXPECT_EQ(w.pesos->text(), importe);
    }

    w.pesosMulta->selectAll();
    // The fine box takes whole numbers only, so the comma is dropped and "1,5" becomes "15".
    QTest::keyClicks(w.pesosMulta, "1,5");
    EXPECT_EQ(w.pesosMulta->text(), "15");
}

TEST_F(DetallePagoTest, BankInCapitalsAndNoBackspaceInTheChequeNumber)
{
    declaracion(QDate(2022, 4, 5));
    DetallePago& w = abrir();
    elegir(w.cmb_medio, "CHEQUE");
    EXPECT_TRUE(w.txt_ds_banco->isEnabled());
    w.txt_ds_banco->setFocus();
    QTest::keyClicks(w.txt_ds_banco, "banco ");
    // ñ has no key code, so it is sent as raw text; it is upper-cased like the rest.
    QTest::sendKeyEvent(QTest::Click, w.txt_ds_banco, Qt::Key_unknown, QString::fromUtf8("ñ"), Qt::NoModifier);
    EXPECT_EQ(w.txt_ds_banco->text(), QString::fromUtf8("BANCO Ñ"));

    w.txt_cd_cheque->setFocus();
    // Letters are dropped from the cheque number; "/" and "-" are kept.
    QTest::keyClicks(w.txt_cd_cheque, "12a/3-");
    EXPECT_EQ(w.txt_cd_cheque->text(), "12/3-");
    // Backspace is ignored, while Delete below removes the character after the cursor.
    QTest::keyClick(w.txt_cd_cheque, Qt::Key_Backspace);
    EXPECT_EQ(w.txt_cd_cheque->text(), "12/3-");
    QTest::keyClick(w.txt_cd_cheque, Qt::Key_Home);
    QTest::keyClick(w.txt_cd_cheque, Qt::Key_Delete);
    EXPECT_EQ(w.txt_cd_cheque->text(), "2/3-");
}

TEST_F(DetallePagoTest, EnterFollowsTheFieldOrder)
{
    declaracion(QDate(2022, 4, 5));
    DetallePago& w = abrir();
    auto enter = [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); };
    auto foco = [] { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); };

    w.cmb_medio->setFocus();
    enter();
    EXPECT_EQ(foco(), "pesos");  // cash: no bank or cheque
    enter();
    EXPECT_EQ(foco(), "pesosMulta");
    enter();
    EXPECT_EQ(foco(), "calcular");  // no instalment

    // A cheque goes through its bank and number; an empty bank stops there.
    elegir(w.cmb_medio, "CHEQUE");
    w.cmb_medio->setFocus();
    enter();
    EXPECT_EQ(foco(), "txt_ds_banco");
    MessageService::clear();
    // Enter on an empty bank shows the error and keeps the focus there.
    enter();
    EXPECT_EQ(foco(), "txt_ds_banco");
    EXPECT_EQ(MessageService::lastText(), "ERROR: Ingrese la descripción del Banco");
    QTest::keyClicks(w.txt_ds_banco, "NACION");
    enter();
    EXPECT_EQ(foco(), "txt_cd_cheque");
    QTest::keyClicks(w.txt_cd_cheque, "77");
    enter();
    EXPECT_EQ(foco(), "pesos");

    // A list with nothing chosen keeps the focus.
    w.cmb_medio->setCurrentIndex(-1);
    w.cmb_medio->setFocus();
    MessageService::clear();
    enter();
    // With nothing chosen, Enter shows the error and does not move the focus.
    EXPECT_EQ(foco(), "cmb_medio");
    EXPECT_EQ(MessageService::lastText(), "ERROR: Seleccione un medio de pago");
}

TEST_F(DetallePagoTest, TheMeansListIsChosenWithTheArrowKeysAndTakesNoTypedCharacter)
{
    declaracion(QDate(2022, 4, 5));
    DetallePago& w = abrir();
    w.cmb_medio->setFocus();
    // Down moves from EFECTIVO to CHEQUE, which turns on the bank and cheque fields.
    QTest::keyClick(w.cmb_medio, Qt::Key_Down);
    EXPECT_EQ(w.cmb_medio->currentText(), "CHEQUE");
    EXPECT_TRUE(w.txt_ds_banco->isEnabled());
    EXPECT_TRUE(w.txt_cd_cheque->isEnabled());
    // A typed letter does not change the choice.
    QTest::keyClicks(w.cmb_medio, "e");
    EXPECT_EQ(w.cmb_medio->currentText(), "CHEQUE");
    QTest::keyClick(w.cmb_medio, Qt::Key_Up);
    EXPECT_EQ(w.cmb_medio->currentText(), "EFECTIVO");
    EXPECT_FALSE(w.txt_ds_banco->isEnabled());
}

TEST_F(DetallePagoTest, AManualFineLessTheFinePaidGoesIntoTheFineBox)
{
    // 300 of fine already paid in the period, by a row not yet confirmed.
    db().exec("INSERT INTO DDJJ (nu_unidad, cd_mes, nu_anio, tp_dj, ds_estado, cd_moneda, dt_p, qt_total, qt_multa, "
              "qt_total_multa, qt_saf) VALUES (?, 3, 2022, 0, 'I', 1, '2022-04-02', 0, 300, 0, 0)",
              {unidad});
    declaracion(QDate(2022, 4, 5));
    DetallePago& w = abrir();
    // The unconfirmed row still leaves the manual fine on offer (state 1).
    ASSERT_EQ(w.pago().procesador().getMultaEstado(), 1);
    QTest::mouseClick(w.chk_snmulta, Qt::LeftButton, {}, QPoint(5, w.chk_snmulta->height() / 2));
    ASSERT_TRUE(w.txtValorNomMulta->isEnabled());
    w.txtValorNomMulta->setFocus();
    QTest::keyClicks(w.txtValorNomMulta, "800");
    QTest::keyClick(w.txtValorNomMulta, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w.pesosMulta);
    // 500 = the 800 typed less the 300 already paid in the period.
    EXPECT_EQ(w.pesosMulta->text(), "500");

    // Five digits: only a warning on Enter, cleared when the fine box gets the focus.
    w.txtValorNomMulta->setFocus();
    // Appending "00" gives 80000, five digits.
    QTest::keyClicks(w.txtValorNomMulta, "00");
    capturar(2);
    QTest::keyClick(w.txtValorNomMulta, Qt::Key_Return);
    ASSERT_EQ(ventanas.size(), 1u);
    // Enter only warns; the typed value is kept.
    EXPECT_EQ(w.txtValorNomMulta->text(), "80000");
    reactivar();
    w.pesosMulta->setFocus();
    // When the fine box gets the focus, a second window is shown, the manual fine is cleared and
    // the fine box drops to 0.
    EXPECT_EQ(ventanas.size(), 2u);
    EXPECT_EQ(w.txtValorNomMulta->text(), "");
    EXPECT_EQ(w.pesosMulta->text(), "0");
}

TEST_F(DetallePagoTest, VolverForgetsTheAmountsAndIrADeclaracionesLeavesBothWindows)
{
    auto d = declaracion(QDate(2022, 4, 5));
    DetallePago& w = abrir();
    clickCalcular();
    // Calcular sets the declaration's payment to 2800.
    EXPECT_DOUBLE_EQ(d->GetImportePago(), 2800);
    QTest::mouseClick(w.Salir, Qt::LeftButton);
    // Salir puts the payment back to 0 and does not ask to go back to the declarations.
    EXPECT_DOUBLE_EQ(d->GetImportePago(), 0);
    EXPECT_FALSE(w.irADeclaraciones());

    DetallePago& w2 = abrir();
    // cmd_Volver asks to go back to the declarations and hides the window.
    QTest::mouseClick(w2.cmd_Volver, Qt::LeftButton);
    EXPECT_TRUE(w2.irADeclaraciones());
    EXPECT_FALSE(w2.isVisible());
}

TEST_F(DetallePagoTest, IrADeclaracionesClosesTheEntryWindowToo)
{
    declaracion(QDate(2022, 4, 5));
    QDialog entrada;
    // The open window named GenerarDDJJ is what leaving through cmd_Volver is expected to close.
    entrada.setObjectName("GenerarDDJJ");
    entrada.show();
    // Inside the modal run the handler presses cmd_Volver, then returns the result the dialog set.
    MessageService::queueWindow([](QDialog* d) {
        QTest::mouseClick(static_cast<DetallePago*>(d)->cmd_Volver, Qt::LeftButton);
        return d->result();
    });
    // openForm returns true when the user went back to the declarations.
    EXPECT_TRUE(DetallePago::openForm(nullptr, nullptr));
    EXPECT_FALSE(entrada.isVisible());
}

TEST_F(DetallePagoTest, TheRegistryOpensTheWindowWithTheHandedOverInstalment)
{
    auto d = declaracion(QDate(2022, 4, 5));
    conCuota(*d);
    // The instalment is handed over through program state, which the test clears at the end
    // because other tests share it.
    state().moratoriaActual = mor;
    state().cuotaMoratoriaActual = cuota;
    WindowRegistry::clear();
    // The registry is cleared and refilled so that the name "DetallePago" resolves to this window.
    registerWindows();
    QString cuotaVista;
    MessageService::queueWindow([&](QDialog* dlg) {
        cuotaVista = static_cast<DetallePago*>(dlg)->lblNuCuota->text();
        // Rejected closes the window without acting on it.
        return int(QDialog::Rejected);
    });
    EXPECT_TRUE(WindowRegistry::open("DetallePago"));
    EXPECT_EQ(cuotaVista, "3/12");
    state().moratoriaActual.reset();
    state().cuotaMoratoriaActual.reset();
    WindowRegistry::clear();
}

TEST_F(DetallePagoTest, ThePrinterButtonOpensThePrinterChoice)
{
    // A single fake printer is set, and it is reset right after the click so later tests see the
    // default.
    report::Printers::fake(QStringList{"Oficina"}, "Oficina");
    declaracion(QDate(2022, 4, 5));
    DetallePago& w = abrir();
    QString abierta;
    MessageService::queueWindow([&](QDialog* d) {
        abierta = d->objectName();
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(w.Command2, Qt::LeftButton);
    report::Printers::reset();
    EXPECT_EQ(abierta, "IMP_SELECC");
}

TEST_F(DetallePagoTest, PrintingBeforeRecordingIsRefused)
{
    declaracion(QDate(2022, 4, 5));
    DetallePago& w = abrir();
    clickCalcular();
    ventanas.clear();
    capturar(1);
    // After Calcular but before recording, printing is refused.
    w.cmdPrintDDJJ_Click();
    ASSERT_EQ(ventanas.size(), 1u);
    EXPECT_EQ(ventanas[0].texto, "ERROR: La Declaracion Jurada no ha sido Generada.");
}

}  // namespace
}  // namespace torven::test

namespace torven::test {
namespace {

// A picture of the window after a "Calcular" with the instalment, for a
// visual check; run with TORVEN_PICTURES=<folder> to write it.
TEST_F(DetallePagoTest, Picture)
{
    const QString carpeta = qEnvironmentVariable("TORVEN_PICTURES");
    // Without the variable the test is skipped and writes nothing.
    if (carpeta.isEmpty())
        GTEST_SKIP() << "TORVEN_PICTURES not set";
    auto d = declaracion(QDate(2022, 6, 15));
    conCuota(*d);
    DetallePago& w = abrir();
    // The window is maximized so that both grids are fully visible in the picture.
    w.setWindowState(Qt::WindowMaximized);
    w.pesosMulta->setText("300");
    clickCalcular();
    QApplication::processEvents();
    w.grab().save(carpeta + "/detallepago.png");
}

}  // namespace
}  // namespace torven::test
