// Recording a payment made outside the system, driven through its window.
#include <ostream>
#include <QCheckBox>
#include <QTableWidget>

#include "DeclaracionesFixture.h"
#include "declarations/Pagos.h"
#include "declarations/cargaboleta.h"
#include "shell/CodigosMes.h"
#include "shell/Estilos.h"
#include "shell/Input.h"

using namespace torven;
using namespace torven::test;

namespace {

// Defaults describe one payment the window accepts; each test changes only the fields it is about.
// Dates are split into the three boxes day, month and year, and amounts use a decimal comma, so
// "280,5" is stored as 280.5.
struct Pago {
    QString fecha[3] = {"05", "04", "2021"};
    QString cargos = "5";
    QString subv = "2";
    QString remun = "1000";
    QString personal = "160";
    QString patronal = "120";
    QString pres[3] = {"01", "04", "2021"};
    // The cases PatronalFueraDeTolerancia and PersonalFueraDeTolerancia show that moving patronal
    // to 120,51 or personal to 159,49 is refused, while these values pass.
    int concepto = 0;  // item of the concept list; -1 none
    QString importe = "280,5";
    // With multa and nominal left empty, escribir only clears those boxes, so no fine is typed.
    QString multa;
    QString nominal;
    // This is the wanted state of chk_snmulta. llenar clicks the box only when it is enabled and
    // differs from this.
    bool aplicarMulta = false;
};

class CargaBoletaTest : public DeclaracionesTest {
protected:
    // TearDown destroys the window before the base TearDown runs, so the window never outlives the
    // fixture's state and database.
    std::unique_ptr<cargaboleta> w;

    void SetUp() override
    {
        DeclaracionesTest::SetUp();
        // Every test starts on an original declaration (type 0) for March 2021. A test that needs
        // another period calls periodo again before abrir.
        periodo(0, 3, 2021);
    }
    void TearDown() override
    {
        w.reset();
        DeclaracionesTest::TearDown();
    }

    // This writes into state().ddjjActual, which the window reads when it is built. A window that
    // is already open does not see a later change.
    void periodo(int tipo, int mes, int anio)
    {
        auto& dj = *state().ddjjActual;
        dj.SetNroTipoDeclaracion(static_cast<quint8>(tipo));
        dj.setmes(static_cast<quint8>(mes));
        dj.setmesNombre(DescripcionMes(mes));
        dj.setanio(static_cast<qint16>(anio));
        dj.SetFechaVencimiento(FechaVencimiento(mes, anio));
    }

    void abrir()
    {
        // Assigning a new window destroys the previous one, so a test may reopen the window, as in
        // the second credit case.
        w = std::make_unique<cargaboleta>();
        activar(w.get());
    }

    // The boxes are found by object name. Some names carry an index in brackets, such as
    // "Fechadeposito(0)".
    QLineEdit* caja(const QString& n) { return hijo<QLineEdit>(w.get(), n.toLatin1().constData()); }

    void escribir(const QString& n, const QString& t)
    {
        QLineEdit* e = caja(n);
        // Locked boxes are skipped. After "another payment", the values the window kept
        // (remunerations, nominal fine) stay as the window left them, even when the Pago holds
        // other text.
        if (e->isReadOnly() || !e->isEnabled())
            return;
        e->clear();
        // An empty text leaves the box cleared. Nothing is typed, so no key handler runs for it.
        if (!t.isEmpty())
            QTest::keyClicks(e, t);
    }

    void llenar(const Pago& p)
    {
        for (int i = 0; i < 3; ++i) {
            escribir(QStringLiteral("Fechadeposito(%1)").arg(i), p.fecha[i]);
            escribir(QStringLiteral("FechaPresVEM(%1)").arg(i), p.pres[i]);
        }
        escribir("cantcargos", p.cargos);
        escribir("cantcargossubv", p.subv);
        escribir("importedoc", p.remun);
        escribir("aportePersonal", p.personal);
        escribir("aportePatronal", p.patronal);
        escribir("importebol", p.importe);
        escribir("pesosMulta", p.multa);
        escribir("txtValorNomMulta", p.nominal);
        // Index -1 leaves the concept list with no item selected. The SinConcepto case relies on
        // this.
        hijo<QComboBox>(w.get(), "cmbConceptoPago")->setCurrentIndex(p.concepto);
        auto* chk = hijo<QCheckBox>(w.get(), "chk_snmulta");
        // The click lands 5 pixels from the left edge, at half height. A disabled box is left
        // alone, so its state set by the window stays as it is.
        if (chk->isEnabled() && chk->isChecked() != p.aplicarMulta)
            QTest::mouseClick(chk, Qt::LeftButton, {}, QPoint(5, chk->height() / 2));
    }

    // "Aceptar" with the answer to "another payment?"; the last message shown.
    QString aceptar(MsgAnswer otro = MsgAnswer::No)
    {
        // Clearing first makes shown() hold only what this click produces. The queued answer
        // replies to the question about loading another payment.
        MessageService::clear();
        MessageService::queueAnswer(otro);
        clic(w.get(), "Aceptar");
        const auto& shown = MessageService::shown();
        // This returns the text of the first message shown after the clear, or an empty string
        // when none was shown.
        return shown.empty() ? QString() : shown.front().text;
    }

    // The row with the highest id_boleta is taken as the one written last.
    std::optional<Row> ultimaFila() { return db().first("SELECT * FROM DDJJ ORDER BY id_boleta DESC"); }
};

TEST_F(CargaBoletaTest, AManualPaymentWritesOneConfirmedRow)
{
    abrir();
    // The window shows the type, month and year that periodo stored in the current declaration, so
    // periodo must run before abrir.
    EXPECT_EQ(caja("TipoDecJur")->text().toStdString(), "ORIGINAL");
    EXPECT_EQ(hijo<QLabel>(w.get(), "AnyMesObligText")->text().toStdString(), "MARZO / 2021");
    llenar(Pago{});
    EXPECT_EQ(aceptar().toStdString(), "¿Desea cargar datos de otro pago de la misma obligación?");
    EXPECT_EQ(w->result(), QDialog::Accepted);
    ASSERT_EQ(count("DDJJ"), 1);
    const Row r = *ultimaFila();
    EXPECT_EQ(r.integer("nu_unidad"), unidad);
    EXPECT_EQ(r.integer("cd_mes"), 3);
    EXPECT_EQ(r.integer("nu_anio"), 2021);
    EXPECT_EQ(r.integer("tp_dj"), 0);
    EXPECT_EQ(r.text("ds_estado").toStdString(), "A");
    EXPECT_EQ(r.integer("cd_moneda"), 1);
    EXPECT_EQ(r.integer("qt_cargos_doc"), 5);
    EXPECT_EQ(r.integer("qt_cargos_doc_subv"), 2);
    EXPECT_DOUBLE_EQ(r.number("qt_rem_doc"), 1000);
    EXPECT_DOUBLE_EQ(r.number("aporte_pers"), 160);
    EXPECT_DOUBLE_EQ(r.number("contrib_pat"), 120);
    EXPECT_EQ(r.date("dt_p"), QDate(2021, 4, 5));
    EXPECT_EQ(r.date("dt_p_doc"), QDate(2021, 4, 1));
    EXPECT_EQ(r.date("dt_v"), FechaVencimiento(3, 2021));
    EXPECT_DOUBLE_EQ(r.number("qt_total"), 280.5);
    EXPECT_DOUBLE_EQ(r.number("qt_saf"), 0);
    // With no credit, qt_saf is written as 0 rather than left null, while dt_saf and both fine
    // columns stay null.
    EXPECT_FALSE(r.isNull("qt_saf"));
    EXPECT_TRUE(r.isNull("dt_saf"));
    EXPECT_TRUE(r.isNull("qt_multa"));
    EXPECT_TRUE(r.isNull("qt_total_multa"));
    EXPECT_FALSE(r.yesNo("sn_multa"));
    EXPECT_EQ(r.integer("id_plan"), 0);
    EXPECT_FALSE(r.isNull("id_plan"));
    EXPECT_EQ(r.integer("id_pago_plan"), 0);
}

TEST_F(CargaBoletaTest, ACreditBalanceWritesItsDateAndZeroAmount)
{
    abrir();
    Pago p;
    // Concept item 1 records a credit balance. Its amount goes to qt_saf, and the payment date
    // goes to dt_saf.
    p.concepto = 1;
    p.importe = "75";
    llenar(p);
    aceptar();
    const Row r = *ultimaFila();
    EXPECT_EQ(r.date("dt_saf"), QDate(2021, 4, 5));
    EXPECT_DOUBLE_EQ(r.number("qt_saf"), 75);
    EXPECT_FALSE(r.isNull("qt_total"));
    EXPECT_DOUBLE_EQ(r.number("qt_total"), 0);

    // A second credit for the period is refused; a manual payment is not.
    abrir();
    llenar(p);
    // The refusal keeps the window open. The same window then accepts the row once the concept is
    // switched back to item 0.
    EXPECT_EQ(aceptar().toStdString(), "Atencion. Ya existe un saldo a favor para la declaracion jurada");
    EXPECT_EQ(count("DDJJ"), 1);
    p.concepto = 0;
    llenar(p);
    aceptar();
    EXPECT_EQ(count("DDJJ"), 2);
}

TEST_F(CargaBoletaTest, NoCreditBalanceForTheFinePeriods)
{
    // For this period a credit is refused but a manual payment is accepted. The dates move to 2003
    // so the payment still follows the period.
    periodo(0, 16, 2002);
    abrir();
    Pago p;
    p.fecha[2] = "2003";
    p.pres[2] = "2003";
    p.concepto = 1;
    llenar(p);
    EXPECT_EQ(aceptar().toStdString(),
              "Atencion. No es posible cargar un saldo a favor para el mes de la obligacion");
    EXPECT_EQ(count("DDJJ"), 0);
    p.concepto = 0;
    llenar(p);
    aceptar();
    EXPECT_EQ(count("DDJJ"), 1);
}

// Each case is a test name, one change to the default Pago, and the first message expected on
// "Aceptar".
struct CasoPago {
    const char* nombre;
    std::function<void(Pago&)> cambio;
    const char* mensaje;
};

// Cases print as their name in test listings.
inline void PrintTo(const CasoPago& c, std::ostream* os) { *os << c.nombre; }

class ChequeoPago : public CargaBoletaTest, public ::testing::WithParamInterface<CasoPago> {};

// A refused payment shows its message under kTitle, writes no row and leaves the window open for
// correction.
TEST_P(ChequeoPago, RefusesAndWritesNothing)
{
    abrir();
    Pago p;
    GetParam().cambio(p);
    llenar(p);
    EXPECT_EQ(aceptar().toStdString(), GetParam().mensaje);
    EXPECT_EQ(MessageService::shown().front().title, kTitle);
    EXPECT_EQ(count("DDJJ"), 0);
    EXPECT_TRUE(w->isVisible());
}

// The name generator turns nombre into the test's name, so each nombre must be unique and must be
// a valid identifier.
INSTANTIATE_TEST_SUITE_P(
    Casos, ChequeoPago,
    ::testing::Values(
        CasoPago{"SinFecha", [](Pago& p) { p.fecha[1] = ""; }, "No ha ingresado la fecha de pago."},
        CasoPago{"DiaImposible", [](Pago& p) { p.fecha[0] = "32"; }, "El día de la fecha de pago no es correcto."},
        CasoPago{"MesImposible", [](Pago& p) { p.fecha[1] = "13"; }, "El mes de la fecha de pago no es correcto."},
        CasoPago{"LetrasEnLaFecha", [](Pago& p) { p.fecha[0] = "1a"; }, "La fecha de pago es incorrecta."},
        CasoPago{"SinCargos", [](Pago& p) { p.cargos = ""; },
                 "No ha ingresado la cantidad de cargos docentes 'No Subvencionados'."},
        CasoPago{"SinRemuneraciones", [](Pago& p) { p.remun = ""; },
                 "No ha ingresado el importe total de remuneraciones o es incorrecto."},
        CasoPago{"RemuneracionComaSola", [](Pago& p) { p.remun = ","; },
                 "No ha ingresado el importe total de remuneraciones o es incorrecto."},
        CasoPago{"SinImporte", [](Pago& p) { p.importe = ""; },
                 "No ha ingresado el importe de la boleta o es incorrecto."},
        CasoPago{"SinAportePersonal", [](Pago& p) { p.personal = ""; },
                 "Ingrese el aporte personal del importe total de docentes no subvencionados."},
        CasoPago{"SinAportePatronal", [](Pago& p) { p.patronal = ""; },
                 "Ingrese el aporte patronal del importe total de docentes no subvencionados."},
        CasoPago{"PatronalFueraDeTolerancia", [](Pago& p) { p.patronal = "120,51"; },
                 "La diferencia entre el patronal de KORMADEL 20 y su valor optimo es mayor a 0.50 $"},
        CasoPago{"PersonalFueraDeTolerancia", [](Pago& p) { p.personal = "159,49"; },
                 "La diferencia entre el personal de KORMADEL 20 y su valor optimo es mayor a 0.50 $"},
        CasoPago{"SinPresentacion", [](Pago& p) { p.pres[0] = ""; }, "La fecha de presentacion al VEM es incorrecta"},
        CasoPago{"SinConcepto", [](Pago& p) { p.concepto = -1; }, "Atencion. Debe seleccionar un concepto de pago"},
        CasoPago{"SinSubvencionados", [](Pago& p) { p.subv = ""; },
                 "No ha ingresado la cantidad de cargos docentes 'Subvencionados'."},
        CasoPago{"MultaSinValorNominal", [](Pago& p) { p.aplicarMulta = true; },
                 "ATENCION: Falta introducir el valor nominal de la multa.\r\n"},
        CasoPago{"ValorNominalSinIndicador", [](Pago& p) { p.nominal = "500"; },
                 "ATENCION: El indicador de la multa se encuentra desabilitado.\r\n"}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(CargaBoletaTest, TheFinePaidCannotExceedWhatIsOwed)
{
    // 400 already paid in the period, by a row of another type and state.
    FilaDecl f;
    f.tp = 1;
    f.estado = "I";
    // declaracion returns the new row's key, which the UPDATE uses to give that row a paid fine of
    // 400.
    const qint64 k = declaracion(f);
    db().exec("UPDATE DDJJ SET qt_multa = 400 WHERE id_boleta = ?", {k});
    abrir();
    Pago p;
    p.aplicarMulta = true;
    p.nominal = "1000";
    // The fine already paid counts against the nominal fine of 1000, so at most 1000 - 400 = 600
    // may be paid now. 601 is refused and 600 is written.
    p.multa = "601";
    llenar(p);
    EXPECT_EQ(aceptar().toStdString(), "Corrija el monto de la multa pues excede el total adeudado.");
    p.multa = "600";
    llenar(p);
    aceptar();
    const Row r = *ultimaFila();
    EXPECT_DOUBLE_EQ(r.number("qt_total_multa"), 1000);
    EXPECT_DOUBLE_EQ(r.number("qt_multa"), 600);
    EXPECT_TRUE(r.yesNo("sn_multa"));
}

TEST_F(CargaBoletaTest, AnotherPaymentKeepsTheDataAndTheDeclaredFine)
{
    abrir();
    Pago p;
    p.aplicarMulta = true;
    p.nominal = "500";
    p.multa = "100";
    llenar(p);
    // Answering Yes keeps the window open for the next payment of the same obligation. The payment
    // boxes are emptied, and the declared data and fine are kept and locked.
    aceptar(MsgAnswer::Yes);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(caja("importebol")->text().toStdString(), "");
    EXPECT_EQ(caja("Fechadeposito(0)")->text().toStdString(), "");
    EXPECT_EQ(caja("importedoc")->text().toStdString(), "1000");
    EXPECT_TRUE(caja("importedoc")->isReadOnly());
    auto* chk = hijo<QCheckBox>(w.get(), "chk_snmulta");
    // The fine box ends partially checked and disabled, so llenar cannot click it for the next
    // payment.
    EXPECT_EQ(chk->checkState(), Qt::PartiallyChecked);
    EXPECT_FALSE(chk->isEnabled());
    EXPECT_EQ(caja("txtValorNomMulta")->text().toStdString(), "500");
    EXPECT_FALSE(caja("txtValorNomMulta")->isEnabled());
    // The boxes typed in again look like entry boxes (the one with the focus
    // green), the locked ones grey.
    EXPECT_EQ(caja("Fechadeposito(0)")->palette().color(QPalette::Base), kColorFocoFondo);
    for (const char* n : {"Fechadeposito(1)", "Fechadeposito(2)", "importebol"})
        EXPECT_EQ(caja(n)->palette().color(QPalette::Base), kColorNormalFondo) << n;
    for (const char* n : {"importedoc", "cantcargos", "aportePersonal", "aportePatronal"})
        EXPECT_EQ(caja(n)->palette().color(QPalette::Base), kColorFondo) << n;

    // The next payment pays part of the declared fine without declaring it again.
    Pago q;
    q.multa = "";
    // The nominal box is disabled now, so escribir skips this value. The second row therefore
    // declares no fine of its own.
    q.nominal = "500";
    llenar(q);
    aceptar();
    const Row r = *ultimaFila();
    EXPECT_TRUE(r.isNull("qt_total_multa"));
    // An empty fine box is written as 0, not null, on a row that does not declare the fine.
    EXPECT_DOUBLE_EQ(r.number("qt_multa"), 0);
    EXPECT_FALSE(r.isNull("qt_multa"));
    EXPECT_FALSE(r.yesNo("sn_multa"));
    EXPECT_EQ(count("DDJJ"), 2);
}

TEST_F(CargaBoletaTest, LongFineAmountsOnlyWarn)
{
    abrir();
    Pago p;
    p.aplicarMulta = true;
    p.nominal = "12345";
    p.multa = "10000";
    llenar(p);
    QStringList leyendas;
    // The handler reads the dialog's Leyenda label and returns Rejected, as if the warning were
    // dismissed.
    const auto capturar = [&](QDialog* d) {
        leyendas << d->findChild<QLabel*>("Leyenda")->text();
        return int(QDialog::Rejected);
    };
    MessageService::queueWindow(capturar);
    MessageService::queueWindow(capturar);
    // Enter on each fine box raises one warning. Each warning uses one of the two queued handlers.
    QTest::keyClick(caja("txtValorNomMulta"), Qt::Key_Return);
    QTest::keyClick(caja("pesosMulta"), Qt::Key_Return);
    ASSERT_EQ(leyendas.size(), 2);
    // Together with the next line, this shows both limits are only warnings: the values stay in
    // the boxes and are later stored.
    EXPECT_TRUE(leyendas[0].startsWith("ATENCION: \r\n                      El valor para multas manuales"));
    EXPECT_TRUE(leyendas[1].startsWith(" Advertencia:      La multa a pagar no puede ser superior a las cuatro cifras"));

    // "Aceptar" does not repeat those limits.
    aceptar();
    const Row r = *ultimaFila();
    EXPECT_DOUBLE_EQ(r.number("qt_total_multa"), 12345);
    EXPECT_DOUBLE_EQ(r.number("qt_multa"), 10000);
}

TEST_F(CargaBoletaTest, EnterChecksThePaymentDate)
{
    abrir();
    auto* dia = caja("Fechadeposito(0)");
    // Focus may reach the day box only after activation, so this polls until it does.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dia->hasFocus(); }));
    QTest::keyClick(dia, Qt::Key_Return);
    EXPECT_EQ(MessageService::lastText().toStdString(), "ERROR: Ingrese el día de la fecha de depósito.");
    QTest::keyClicks(dia, "31");
    // Typing two digits in the day box moves the focus on to the month box by itself.
    EXPECT_TRUE(caja("Fechadeposito(1)")->hasFocus());
    QTest::keyClick(caja("Fechadeposito(1)"), Qt::Key_Return);
    EXPECT_EQ(MessageService::lastText().toStdString(), "ERROR: Ingrese el mes de la fecha de depósito.");
    EXPECT_EQ(MessageService::shown().back().icon, MsgIcon::None);
    QTest::keyClicks(caja("Fechadeposito(1)"), "04");
    QTest::keyClicks(caja("Fechadeposito(2)"), "2005");
    QTest::keyClick(caja("Fechadeposito(2)"), Qt::Key_Return);
    // The date 31/04/2005 is refused because April has 30 days, and the focus goes back to the day
    // box.
    EXPECT_EQ(MessageService::lastText().toStdString(), "ERROR: La fecha de depósito es incorrecta.");
    EXPECT_TRUE(dia->hasFocus());
    // setText changes the day without key events, so no auto-advance runs. Enter on the year box
    // then checks the whole date and moves on.
    dia->setText("30");
    caja("Fechadeposito(2)")->setFocus();
    QTest::keyClick(caja("Fechadeposito(2)"), Qt::Key_Return);
    EXPECT_TRUE(caja("cantcargos")->hasFocus());

    // The remunerations guard the posts typed before them.
    MessageService::clear();
    caja("importedoc")->setFocus();
    // Focusing the remunerations box while the post count is empty shows this error and sends the
    // focus back to cantcargos.
    EXPECT_EQ(MessageService::lastText().toStdString(),
              "ERROR: Ingrese la cantidad de cargos docentes no subvencionados.");
    EXPECT_TRUE(caja("cantcargos")->hasFocus());
}

TEST_F(CargaBoletaTest, OpenedFromTheDeclarationsWindowAndEmptiesItsGrid)
{
    declaracion(FilaDecl{});
    Pagos pagos;
    activar(&pagos);
    hijo<QComboBox>(&pagos, "TipoDecJur")->setFocus();
    auto* mes = hijo<QComboBox>(&pagos, "Mes");
    mes->setCurrentIndex(mes->findData(3));
    QTest::keyClicks(hijo<QLineEdit>(&pagos, "AnioOblig"), "2021");
    clic(&pagos, "Consultar");
    clic(&pagos, "Confirmar");
    // Consulting March 2021 and confirming fills the grid with two rows, which the test later
    // watches shrink.
    ASSERT_EQ(hijo<QTableWidget>(&pagos, "grillacto")->rowCount(), 2);

    bool abierta = false;
    MessageService::queueWindow([&](QDialog* d) {
        // The dialog opened by "cargar" is shown through MessageService, so this handler runs in
        // place of the modal loop and stands for the user.
        abierta = d->objectName() == "cargaboleta";
        auto* v = static_cast<cargaboleta*>(d);
        // The confirmed row fills and locks the declared data.
        EXPECT_EQ(v->findChild<QLineEdit*>("importedoc")->text().toStdString(), "1000,00");
        EXPECT_TRUE(v->findChild<QLineEdit*>("cantcargos")->isReadOnly());
        v->findChild<QLineEdit*>("Fechadeposito(0)")->setText("05");
        v->findChild<QLineEdit*>("Fechadeposito(1)")->setText("04");
        v->findChild<QLineEdit*>("Fechadeposito(2)")->setText("2021");
        v->findChild<QLineEdit*>("FechaPresVEM(0)")->setText("01");
        v->findChild<QLineEdit*>("FechaPresVEM(1)")->setText("04");
        v->findChild<QLineEdit*>("FechaPresVEM(2)")->setText("2021");
        v->findChild<QLineEdit*>("importebol")->setText("10");
        v->findChild<QComboBox*>("cmbConceptoPago")->setCurrentIndex(0);
        MessageService::queueAnswer(MsgAnswer::No);
        QTest::mouseClick(v->findChild<QPushButton*>("Aceptar"), Qt::LeftButton);
        // Returning the dialog's own result makes "cargar" see the outcome that Aceptar set.
        return v->result();
    });
    clic(&pagos, "cargar");
    EXPECT_TRUE(abierta);
    EXPECT_EQ(count("DDJJ"), 2);
    // After the payment is written, the declarations window's grid drops to one row.
    EXPECT_EQ(hijo<QTableWidget>(&pagos, "grillacto")->rowCount(), 1);
}

}  // namespace
