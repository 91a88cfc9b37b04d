// The entry window of a new monthly declaration, driven through its boxes.
#include <ostream>
#include <QGroupBox>

#include "DeclaracionesFixture.h"
#include "declarations/GenerarDDJJ.h"
#include "planmodel/CuotaMoratoria.h"
#include "planmodel/moratoria.h"
#include "shell/CodigosMes.h"
#include "app/Wiring.h"

using namespace torven;
using namespace torven::test;

namespace {

// A typed entry: every box by its text.
struct Entrada {
    // The default Entrada is a valid entry. The payment date of 5 April 2021 equals the clock set
    // in SetUp, so the "not before today" check passes. The presentation date is the same day, so
    // it is not earlier than the payment.
    QString pago[3] = {"05", "04", "2021"};
    QString cargos = "5";
    QString subv = "2";
    QString remun = "1000";
    // With remuneration 1000, a personal contribution of 160 and an employer contribution of 120
    // sit on their optimum values. The cases below are refused when either one is 0.51 away, but
    // accepted at 0.50.
    QString personal = "160";
    QString patronal = "120";
    QString pres[3] = {"05", "04", "2021"};
};

class GenerarDDJJTest : public DeclaracionesTest {
protected:
    // Owned by the fixture and reset in TearDown before the base teardown, so the window is gone
    // before the registry and data are cleared.
    std::unique_ptr<GenerarDDJJ> w;

    void SetUp() override
    {
        DeclaracionesTest::SetUp();
        // Fixes "today" at 5 April 2021, so the default payment date is exactly today.
        Clock::set(QDate(2021, 4, 5));
        declaracionDelPeriodo(0);
    }
    void TearDown() override
    {
        w.reset();
        DeclaracionesTest::TearDown();
    }

    // The current declaration as the declarations window prepares it.
    void declaracionDelPeriodo(int tipo, int mes = 3, int anio = 2021)
    {
        auto& st = state();
        // Cloning from the base each time means no values entered in an earlier window carry over,
        // for example between the iterations of a loop that reopens the window.
        st.ddjjActual = st.ddjjBase->Clonar();
        st.ddjjActual->SetNroTipoDeclaracion(static_cast<quint8>(tipo));
        st.ddjjActual->setmes(static_cast<quint8>(mes));
        st.ddjjActual->setmesNombre("MARZO");
        st.ddjjActual->setanio(static_cast<qint16>(anio));
        st.ddjjActual->SetFechaVencimiento(FechaVencimiento(mes, anio));
    }

    // Opens the window with the school's adhesion to `plan` (0: none).
    bool abrir(int plan = 0)
    {
        moratoria mor;
        // Plan 0 means the school has no adhesion, so the window opens without an instalment.
        mor.IniciarMoratoria(plan, unidad);
        w = std::make_unique<GenerarDDJJ>();
        // When preparar refuses, the window is left unshown. The caller sees false, and any
        // message stays in MessageService.
        if (!w->preparar(mor))
            return false;
        activar(w.get());
        return true;
    }

    QLineEdit* caja(const QString& nombre) { return hijo<QLineEdit>(w.get(), nombre.toLatin1().constData()); }

    void escribir(const QString& nombre, const QString& texto)
    {
        QLineEdit* e = caja(nombre);
        // Read-only boxes are skipped, so llenar also works when the window has pre-filled
        // confirmed data and locked those boxes.
        if (e->isReadOnly())
            return;
        e->clear();
        // Empty text leaves the box cleared; this is how the "Sin..." cases leave a required field
        // blank.
        if (!texto.isEmpty())
            QTest::keyClicks(e, texto);
    }

    void llenar(const Entrada& e)
    {
        for (int i = 0; i < 3; ++i) {
            escribir(QStringLiteral("FechaPago(%1)").arg(i), e.pago[i]);
            escribir(QStringLiteral("FechaPres(%1)").arg(i), e.pres[i]);
        }
        escribir("CantCargDoc", e.cargos);
        escribir("CantCargDocSubvencionados", e.subv);
        escribir("ImporteTotRem", e.remun);
        escribir("AportePersonalText", e.personal);
        escribir("AportePatronalText", e.patronal);
    }

    // Presses "Siguiente >>"; true when the payment detail was asked to open
    // with the window's adhesion and instalment.
    bool siguiente()
    {
        bool detalle = false;
        // The registered handler stands in for the payment detail window. It only records whether
        // the program state holds the window's adhesion and instalment at the moment the detail is
        // asked for.
        WindowRegistry::set("DetallePago", [&](const QString&) {
            detalle = state().moratoriaActual == w->adhesion() && state().cuotaMoratoriaActual == w->cuota();
        });
        // The window is activated first, so the click and the later QApplication focus checks act
        // on this window.
        w->activateWindow();
        clic(w.get(), "Aceptar");
        // The last text and the count are captured before the clear, because the clear also drops
        // any queued window handler that the press did not use.
        mensaje = MessageService::lastText();
        mensajes = MessageService::shown().size();
        MessageService::clear();  // forget an unused handler
        return detalle;
    }

    QString mensaje;
    size_t mensajes = 0;

    // Gives an empty name when no widget has focus, so comparisons don't dereference null.
    QString foco() const { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }
};

TEST_F(GenerarDDJJTest, OpensWithTheHeaderAndEmptyBoxes)
{
    ASSERT_TRUE(abrir());
    EXPECT_EQ(hijo<QLabel>(w.get(), "AnyMesObligText")->text().toStdString(), "MARZO / 2021");
    EXPECT_EQ(hijo<QLabel>(w.get(), "lblTipoDecla")->text().toStdString(), "ORIGINAL");
    // The number, phone and address checked here come from the fixture school's defaults.
    EXPECT_EQ(hijo<QLabel>(w.get(), "NroKormadelText")->text().toStdString(), "1234");
    EXPECT_EQ(hijo<QLabel>(w.get(), "TelefonosText")->text().toStdString(), "011-44445555");
    EXPECT_TRUE(hijo<QLabel>(w.get(), "DomicilioText")->text().startsWith("SAN MARTIN n° 100"));
    // Without an adhesion, the plan frame stays disabled.
    EXPECT_FALSE(hijo<QGroupBox>(w.get(), "frm_PlanMoratoria")->isEnabled());
    EXPECT_EQ(caja("ImporteTotRem")->text().toStdString(), "");
    EXPECT_FALSE(caja("ImporteTotRem")->isReadOnly());
    auto* forma = hijo<QComboBox>(w.get(), "cmb_sn_forma_mensual");
    EXPECT_EQ(forma->currentText().toStdString(), "NO");
    EXPECT_FALSE(forma->isEnabled());
    // Focus lands on the first day box only after the window is shown, hence the wait instead of a
    // direct check.
    EXPECT_TRUE(QTest::qWaitFor([&] { return caja("FechaPago(0)")->hasFocus(); }));
}

// Month codes 11, 14 and 19 of 1996 leave the combo empty and editable. Every other period listed
// gets a fixed, disabled "SI" or "NO".
TEST_F(GenerarDDJJTest, DeliveredMonthlyIsAskedOnlyForTheLastMonthsOf1996)
{
    const struct {
        int mes, anio;
        const char* texto;
        bool editable;
    } casos[] = {{11, 1996, "", true}, {14, 1996, "", true}, {19, 1996, "", true},
                 {13, 1996, "SI", false}, {1, 1997, "NO", false}, {5, 1995, "SI", false}};
    for (const auto& c : casos) {
        // The trace packs the month and year into one number, for example mes 14, anio 1996 gives
        // 141996.
        SCOPED_TRACE(c.mes * 10000 + c.anio);
        // Each iteration builds a fresh declaration, and abrir replaces w, so one case cannot
        // affect the next.
        declaracionDelPeriodo(0, c.mes, c.anio);
        ASSERT_TRUE(abrir());
        auto* forma = hijo<QComboBox>(w.get(), "cmb_sn_forma_mensual");
        EXPECT_EQ(forma->currentText().toStdString(), c.texto);
        EXPECT_EQ(forma->isEnabled(), c.editable);
    }
}

TEST_F(GenerarDDJJTest, TelephonesOfTheHeader)
{
    // A second school with Kormadel number 0, a provisional number, and only the second phone pair
    // filled in.
    const qint32 otra = insertarEscuela({{"nu_Kormadel", 0},
                                         {"nu_Prov_Vem", "P12"},
                                         {"cd_Area1", QVariant()},
                                         {"nu_Numero_Tel1", QVariant()},
                                         {"cd_Area2", "0221"},
                                         {"nu_Numero_Tel2", "4223344"}});
    state().ddjjBase = std::make_shared<declaracionjurada>();
    CargarEnUnidad(*state().ddjjBase->GetUnidad(), otra, ReglasCarga::Declaracion);
    declaracionDelPeriodo(0);
    ASSERT_TRUE(abrir());
    // With the first pair null, the header shows the second area and number joined by "-".
    EXPECT_EQ(hijo<QLabel>(w.get(), "TelefonosText")->text().toStdString(), "0221-4223344");
    // A Kormadel number of 0 hides that label and shows the provisional number instead.
    EXPECT_TRUE(hijo<QLabel>(w.get(), "NroKormadelText")->isHidden());
    EXPECT_EQ(hijo<QLabel>(w.get(), "NroProvisorioText")->text().toStdString(), "P12");
}

TEST_F(GenerarDDJJTest, FurtherPaymentRepeatsTheConfirmedData)
{
    // An accepted original row of the same period and type, so the window treats the entry as a
    // further payment of confirmed data.
    db().exec("INSERT INTO DDJJ (nu_unidad, cd_mes, nu_anio, tp_dj, ds_estado, dt_p, qt_cargos_doc, "
              "qt_cargos_doc_subv, qt_rem_doc, aporte_pers, contrib_pat) "
              "VALUES (?, 3, 2021, 0, 'A', '2021-04-01', 7, 3, 2500.5, 400.08, 300.06)",
              {unidad});
    ASSERT_TRUE(abrir());
    EXPECT_EQ(caja("CantCargDoc")->text().toStdString(), "7");
    // Amounts are shown with a comma and two decimals, so 2500.5 becomes "2500,50".
    EXPECT_EQ(caja("ImporteTotRem")->text().toStdString(), "2500,50");
    EXPECT_EQ(caja("AportePatronalText")->text().toStdString(), "300,06");
    EXPECT_TRUE(caja("ImporteTotRem")->isReadOnly());
    EXPECT_TRUE(caja("CantCargDoc")->isReadOnly());
    // The subsidised count stays editable while the other posts and the amounts are locked.
    EXPECT_FALSE(caja("CantCargDocSubvencionados")->isReadOnly());
}

TEST_F(GenerarDDJJTest, EnterChecksEachFieldAndMovesOn)
{
    ASSERT_TRUE(abrir());
    QLineEdit* dia = caja("FechaPago(0)");
    dia->setFocus();
    // Enter on an empty day box gives the error and keeps the focus there.
    QTest::keyClick(dia, Qt::Key_Return);
    EXPECT_EQ(MessageService::lastText().toStdString(), "ERROR: Ingrese el dato de la fecha de pago.");
    EXPECT_TRUE(dia->hasFocus());

    // Two typed digits fill the day, and focus moves to the month box without Enter.
    QTest::keyClicks(dia, "1");
    QTest::keyClicks(dia, "5");
    EXPECT_EQ(dia->text().toStdString(), "15");
    EXPECT_TRUE(caja("FechaPago(1)")->hasFocus());
    QTest::keyClicks(caja("FechaPago(1)"), "04");
    QTest::keyClicks(caja("FechaPago(2)"), "2021");
    QTest::keyClick(caja("FechaPago(2)"), Qt::Key_Return);
    EXPECT_EQ(foco().toStdString(), "CantCargDoc");

    // A date before today goes back to the day box.
    MessageService::clear();
    // Moving the clock to 20 April makes the typed date of 15/04/2021 past. The check runs on the
    // year box and sends the focus back to the day.
    Clock::set(QDate(2021, 4, 20));
    caja("FechaPago(2)")->setFocus();
    QTest::keyClick(caja("FechaPago(2)"), Qt::Key_Return);
    EXPECT_EQ(MessageService::lastText().toStdString(),
              "ERROR: La Fecha de pago debe ser mayor o igual a la fecha actual.");
    EXPECT_TRUE(dia->hasFocus());
    Clock::set(QDate(2021, 4, 5));

    // An impossible date: the record's own message and title.
    caja("FechaPago(1)")->setText("02");
    dia->setText("30");
    caja("FechaPago(2)")->setFocus();
    QTest::keyClick(caja("FechaPago(2)"), Qt::Key_Return);
    EXPECT_EQ(MessageService::lastText().toStdString(), "ERROR: La fecha de pago ingresada es incorrecta.");
    // The title is "Torven" here, while the refusal in AGeneratedInstalmentRefusesTheWindow
    // carries "TORVEN".
    EXPECT_EQ(MessageService::shown().back().title.toStdString(), "Torven");

    // "." in an amount becomes ",", and the tolerance on Enter.
    auto* remun = caja("ImporteTotRem");
    remun->setFocus();
    // The point is replaced as it is typed, so the box holds "1000,5".
    QTest::keyClicks(remun, "1000.5");
    EXPECT_EQ(remun->text().toStdString(), "1000,5");
    QTest::keyClick(remun, Qt::Key_Return);
    EXPECT_EQ(foco().toStdString(), "AportePersonalText");
    MessageService::clear();
    // 160,59 is 0.51 above 160,08, so it is refused and the focus stays. 160,58 is exactly 0.50
    // above, so it passes and the focus moves on.
    QTest::keyClicks(caja("AportePersonalText"), "160,59");  // 16 % is 160,08
    QTest::keyClick(caja("AportePersonalText"), Qt::Key_Return);
    EXPECT_EQ(MessageService::lastText().toStdString(),
              "La diferencia entre el personal de KORMADEL 20 y su valor optimo es mayor a 0.50 $");
    EXPECT_EQ(foco().toStdString(), "AportePersonalText");
    caja("AportePersonalText")->setText("160,58");
    QTest::keyClick(caja("AportePersonalText"), Qt::Key_Return);
    EXPECT_EQ(foco().toStdString(), "AportePatronalText");
    QTest::keyClicks(caja("AportePatronalText"), "120");
    QTest::keyClick(caja("AportePatronalText"), Qt::Key_Return);
    // After the employer contribution, Enter moves to the presentation date.
    EXPECT_EQ(foco().toStdString(), "FechaPres(0)");
}

// One refusal case: a change applied to the valid default entry, the message expected after
// pressing next, and the box that must then have the focus.
struct CasoEntrada {
    const char* nombre;
    std::function<void(Entrada&)> cambio;
    const char* mensaje;
    const char* foco;
    // The tolerance cases set this false, so the amount check is skipped for them.
    bool nadaGuardado = true;  // refused before anything is stored into the declaration
};

// Cases print as their name in test listings.
inline void PrintTo(const CasoEntrada& c, std::ostream* os) { *os << c.nombre; }

class ChequeoEntrada : public GenerarDDJJTest, public ::testing::WithParamInterface<CasoEntrada> {};

TEST_P(ChequeoEntrada, RefusesWithItsTextAndFocus)
{
    const CasoEntrada& c = GetParam();
    ASSERT_TRUE(abrir());
    Entrada e;
    c.cambio(e);
    llenar(e);
    // The amount before the press. For most cases, an unchanged amount shows the refusal came
    // before anything was stored.
    const auto antes = state().ddjjActual->GetImporte();
    EXPECT_FALSE(siguiente());
    EXPECT_EQ(mensaje.toStdString(), c.mensaje);
    EXPECT_EQ(foco().toStdString(), c.foco);
    if (c.nadaGuardado) {
        EXPECT_EQ(state().ddjjActual->GetImporte(), antes);
    }
}

const char* const kTolPersonal = "La diferencia entre el personal de KORMADEL 20 y su valor optimo es mayor a 0.50 $";
const char* const kTolPatronal = "La diferencia entre el patronal de KORMADEL 20 y su valor optimo es mayor a 0.50 $";

// Each case changes one box of the valid entry. "21" is a two-digit year, day 31 of April does not
// exist, and 04/04 is a day before the clock. A lone "," counts as no amount. Zero posts with 1000
// of remuneration is refused. Three decimals send the focus to Salir. A presentation on 04/04 is
// before the 05/04 payment. 160,51 and 120,51 are 0.51 off. The last lambda names each test after
// nombre.
INSTANTIATE_TEST_SUITE_P(
    Casos, ChequeoEntrada,
    ::testing::Values(
        CasoEntrada{"AnioDeDosDigitos", [](Entrada& e) { e.pago[2] = "21"; },
                    "ERROR: Ingrese el año de la fecha de pago con cuatro dígitos.", "FechaPago(0)"},
        CasoEntrada{"FechaImposible", [](Entrada& e) { e.pago[0] = "31"; },
                    "ERROR: La fecha de pago ingresada es incorrecta.", "FechaPago(0)"},
        CasoEntrada{"AntesDeHoy", [](Entrada& e) { e.pago[0] = "04"; },
                    "ERROR: La Fecha de pago debe ser mayor o igual a la fecha actual.", "FechaPago(0)"},
        CasoEntrada{"SinCargos", [](Entrada& e) { e.cargos = ""; },
                    "ERROR: Ingrese la cantidad de cargos docentes no subvencionados.", "CantCargDoc"},
        CasoEntrada{"SinSubvencionados", [](Entrada& e) { e.subv = ""; },
                    "ERROR: Ingrese la cantidad de docentes subvencionados.", "CantCargDocSubvencionados"},
        CasoEntrada{"SinRemuneraciones", [](Entrada& e) { e.remun = ""; },
                    "ERROR: Ingrese el importe total de remuneraciones sujetas a aportes.", "ImporteTotRem"},
        CasoEntrada{"RemuneracionComaSola", [](Entrada& e) { e.remun = ","; },
                    "ERROR: Ingrese el importe total de remuneraciones sujetas a aportes.", "ImporteTotRem"},
        CasoEntrada{"SinAportePersonal", [](Entrada& e) { e.personal = ""; },
                    "ERROR: Ingrese el importe correspondiente a los aportes personales.", "AportePersonalText"},
        CasoEntrada{"SinContribucionPatronal", [](Entrada& e) { e.patronal = ""; },
                    "ERROR: Ingrese el importe correspondiente a la contribución patronal.", "AportePatronalText"},
        CasoEntrada{"RemuneracionSinCargos", [](Entrada& e) { e.cargos = "0"; },
                    "Atencion: No se permite generar una declaracion jurada si los no hay cargos docentes NO "
                    "SUBVENCIONADOS y las remuneraciones se que se especifican son mayores a CERO.",
                    "CantCargDoc"},
        CasoEntrada{"SinPresentacion", [](Entrada& e) { e.pres[0] = ""; },
                    "ERROR: La fecha de Presentación es incorrecta.", "FechaPres(0)"},
        CasoEntrada{"TresDecimales", [](Entrada& e) { e.remun = "1000,123"; },
                    "Atencion: El importe ingresado en el Total de Aportes para cargos docentes No Subvencionados "
                    "supera el máximo de dígitos permitidos para ser guardados en la boleta de pago de la obligacion "
                    "normal mensual. Por favor, póngase en contacto con el VEM.",
                    "Salir"},
        CasoEntrada{"PresentacionAntesDelPago", [](Entrada& e) { e.pres[0] = "04"; },
                    "Atencion: La fecha de Presentación es menor a la Fecha de Pago de la obligación. Corrija por "
                    "favor dicha información en la pantalla actual y vuelva a intentar.",
                    "FechaPres(0)"},
        CasoEntrada{"PersonalFueraDeTolerancia", [](Entrada& e) { e.personal = "160,51"; }, kTolPersonal,
                    "AportePersonalText", false},
        CasoEntrada{"PatronalFueraDeTolerancia", [](Entrada& e) { e.patronal = "120,51"; }, kTolPatronal,
                    "AportePatronalText", false}),
    [](const auto& info) { return std::string(info.param.nombre); });

// An entered (estado "I") row of the same period and type blocks a new declaration until it is
// confirmed or deleted. Its message starts with CRLF.
TEST_F(GenerarDDJJTest, AnEnteredRowOfTheTypeBlocks)
{
    FilaDecl f;
    f.estado = "I";
    declaracion(f);
    ASSERT_TRUE(abrir());
    llenar(Entrada{});
    EXPECT_FALSE(siguiente());
    EXPECT_EQ(mensaje.toStdString(),
              "\r\nERROR: Antes de poder cargar una nueva declaracion jurada, \r\nnecesita confirmar la ultima o "
              "eliminarla");
    EXPECT_EQ(foco().toStdString(), "Salir");
}

TEST_F(GenerarDDJJTest, AValidEntryFillsTheCurrentDeclarationAndOpensThePaymentDetail)
{
    ASSERT_TRUE(abrir());
    Entrada e;
    e.pres[0] = "12";
    // 160,50 is exactly 0.50 above 160, and 119,50 is exactly 0.50 below 120; both limits are
    // accepted.
    e.personal = "160,50";  // exactly 0.50 away passes
    e.patronal = "119,50";
    llenar(e);
    EXPECT_TRUE(siguiente()) << mensaje.toStdString();
    const auto& dj = *state().ddjjActual;
    EXPECT_EQ(dj.GetFechaPago(), QDate(2021, 4, 5));
    EXPECT_EQ(dj.getFechaPresentacion(), QDate(2021, 4, 12));
    EXPECT_EQ(dj.getCargos(), 5);
    EXPECT_EQ(dj.getCargosSubvencionados(), 2);
    EXPECT_DOUBLE_EQ(dj.GetImporte(), 1000);
    EXPECT_DOUBLE_EQ(dj.getAportePersonal(), 160.5);
    EXPECT_DOUBLE_EQ(dj.getAportePatronal(), 119.5);
    EXPECT_FALSE(dj.getEntregadaMensualmente());
    EXPECT_FALSE(dj.getIncluyeCuotaMoratoria());
    // Without an adhesion, the instalment handed over has number 0 and carries the declaration's
    // month and year.
    EXPECT_EQ(w->cuota()->GetNuCuota(), 0);
    EXPECT_EQ(w->cuota()->getMesCuota(), 3);
    EXPECT_EQ(w->cuota()->getAnioCuota(), 2021);
}

TEST_F(GenerarDDJJTest, TheRegisteredPaymentDetailOpensOnTheEntry)
{
    // The real windows are registered, and the queued handler answers the first dialog shown with
    // Rejected after recording its name.
    registerWindows();
    ASSERT_TRUE(abrir());
    llenar(Entrada{});
    QString abierta;
    MessageService::queueWindow([&](QDialog* d) {
        abierta = d->objectName();
        return int(QDialog::Rejected);
    });
    w->activateWindow();
    clic(w.get(), "Aceptar");
    EXPECT_EQ(abierta.toStdString(), "DetallePago");
}

// Remuneration 0 with 5 posts brings up a confirmation dialog. Rejecting it leaves the entry
// unaccepted.
TEST_F(GenerarDDJJTest, NoRemunerationsWithPostsAsksFirst)
{
    ASSERT_TRUE(abrir());
    Entrada e;
    e.remun = "0";
    e.personal = "0";
    e.patronal = "0";
    llenar(e);
    QString leyenda;
    MessageService::queueWindow([&](QDialog* d) {
        leyenda = d->findChild<QLabel*>("Leyenda")->text();
        return int(QDialog::Rejected);  // "Salir": not confirmed
    });
    EXPECT_FALSE(siguiente());
    EXPECT_TRUE(leyenda.startsWith("Advertencia: Usted desea pagar una Multa Mensual manual"));
}

// An accepted original exists, so a rectifying declaration (type 1) is opened for the same period.
TEST_F(GenerarDDJJTest, ARectifyingDeclarationMustChangeSomething)
{
    db().exec("INSERT INTO DDJJ (nu_unidad, cd_mes, nu_anio, tp_dj, ds_estado, dt_p, qt_cargos_doc, "
              "qt_cargos_doc_subv, qt_rem_doc, aporte_pers, contrib_pat) "
              "VALUES (?, 3, 2021, 0, 'A', '2021-04-01', 5, 2, 1000, 160, 120)",
              {unidad});
    declaracionDelPeriodo(1);
    ASSERT_TRUE(abrir());
    EXPECT_EQ(caja("ImporteTotRem")->text().toStdString(), "") << "only rows of its own type are read";
    llenar(Entrada{});
    // Repeating the original's figures is refused. Changing only the subsidised count from 2 to 3
    // is accepted.
    EXPECT_FALSE(siguiente());
    EXPECT_TRUE(mensaje.startsWith("Atención: Para poder cargar una declaracion jurada rectificativa"));
    Entrada e;
    e.subv = "3";
    llenar(e);
    EXPECT_TRUE(siguiente()) << mensaje.toStdString();
}

class CuotaDelMesTest : public GenerarDDJJTest {
protected:
    // Writes a 60-instalment plan and an adhesion covering instalments 1 to 60 at 10 %, with 4
    // average posts, adhered on 15 January 2021. The last value is the establishment's situation
    // code.
    void adherir(int plan, int situacion = 1)
    {
        db().exec("INSERT INTO Plan (nu_unidad, cd_plan, nu_cuotas) VALUES (?, ?, 60)", {unidad, plan});
        db().exec("INSERT INTO Moratoria (nu_unidad, cd_plan, cuota_desde, cuota_hasta, cuota_porcentaje, "
                  "fec_adhesion, promedio_cargos, cd_estado_establec) VALUES (?, ?, 1, 60, 10, '2021-01-15', 4, ?)",
                  {unidad, plan, situacion});
    }
};

TEST_F(CuotaDelMesTest, AnIncludedInstalmentIsValuedAndHandedOver)
{
    adherir(17);
    ASSERT_TRUE(abrir(17));
    llenar(Entrada{});
    EXPECT_TRUE(siguiente()) << mensaje.toStdString();
    EXPECT_TRUE(state().ddjjActual->getIncluyeCuotaMoratoria());
    const CuotaMoratoria& c = *w->cuota();
    EXPECT_EQ(c.getCodPlan(), 17);
    EXPECT_EQ(c.GetNuCuota(), 3);
    EXPECT_EQ(c.getTipoCuota(), 0);
    EXPECT_EQ(c.getFechaPagoCuota(), QDate(2021, 4, 5));
    EXPECT_EQ(c.getFechaVencCuota(), FechaVencimiento(3, 2021));
    // (5 + 2 posts) x 20000 x 0.28 x 10 %
    EXPECT_DOUBLE_EQ(c.GetImporteCuota(), 3920);
    EXPECT_DOUBLE_EQ(c.GetQtAdeudado(), 3920);

    // Left out, the instalment goes with its number only.
    hijo<QComboBox>(w.get(), "cmb_CuotaMoratoria")->setCurrentIndex(1);
    EXPECT_TRUE(siguiente());
    EXPECT_FALSE(state().ddjjActual->getIncluyeCuotaMoratoria());
    EXPECT_EQ(w->cuota()->GetNuCuota(), 3);
}

TEST_F(CuotaDelMesTest, AClosedSchoolDeclaresNoAmounts)
{
    // Situation code 3 is the closed case. The default entry is refused, while an entry with every
    // amount and the posts at 0 passes.
    adherir(17, 3);
    ASSERT_TRUE(abrir(17));
    llenar(Entrada{});
    EXPECT_FALSE(siguiente());
    EXPECT_EQ(mensaje.toStdString(),
              "Atencion: No se permite generar una declaracion jurada con remuneraciones mayores a CERO ya que el "
              "establecimiento no tiene planta funcional actual cuando el establecimiento se encuentra CERRADO.");
    EXPECT_EQ(foco().toStdString(), "Salir");
    Entrada e;
    e.remun = "0";
    e.personal = "0";
    e.patronal = "0";
    e.cargos = "0";
    llenar(e);
    EXPECT_TRUE(siguiente()) << mensaje.toStdString();
}

TEST_F(CuotaDelMesTest, AGeneratedInstalmentRefusesTheWindow)
{
    // A generated ("G") payment of instalment 3 of plan 18 already exists, so preparar refuses and
    // the window is not shown.
    adherir(18);
    db().exec("INSERT INTO Pago (nu_unidad, cd_plan, nu_cuota, dt_pago, qt_pago, ds_estado) "
              "VALUES (?, 18, 3, '2021-03-10', 10, 'G')",
              {unidad});
    EXPECT_FALSE(abrir(18));
    EXPECT_TRUE(MessageService::lastText().startsWith("\r\nERROR: El establecimiento esta adherido al plan "));
    EXPECT_EQ(MessageService::shown().back().title.toStdString(), "TORVEN");
}

// With the adhesion to plan 17, the frame offers instalment 3, due on the declaration's due date
// and included by default. It also shows the 4 average posts from the adhesion row.
TEST_F(CuotaDelMesTest, TheInstalmentOfTheMonthIsOffered)
{
    adherir(17);
    ASSERT_TRUE(abrir(17));
    auto* marco = hijo<QGroupBox>(w.get(), "frm_PlanMoratoria");
    EXPECT_TRUE(marco->isEnabled());
    EXPECT_EQ(caja("txt_CuotaMoratoria")->text().toStdString(), "3");
    EXPECT_EQ(caja("TextFechaVen")->text().toStdString(),
              FechaVencimiento(3, 2021).toString("dd/MM/yyyy").toStdString());
    EXPECT_EQ(hijo<QComboBox>(w.get(), "cmb_CuotaMoratoria")->currentText().toStdString(), "SI");
    EXPECT_EQ(caja("txtCargosProm")->text().toStdString(), "4");
}

}  // namespace
