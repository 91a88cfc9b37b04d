// The rules of the plan rectification window, without a window: the
// instalment-count rules, the moratorium range checks, the range button's
// grid, "Deshacer"'s reload, the first due date from the adhesion date and
// the convenio editor's checks.
#include "../plans/PlanesFixture.h"
#include "plans/GrabacionPlan.h"
#include "reprogramming/ReglasRectificacion.h"
#include "shell/Numeros.h"

using namespace torven;
using namespace torven::test;

namespace {

// Feeds the rectification rules, which take plain input structs and return results, through tables
// of cases. ReglaCantidadCuotas takes a DatosCantidad, AplicarRango takes a DatosRango, and the
// single checks take their arguments directly. Each result carries an aviso with the message, the
// focus field and an error flag that may stay unset. rango builds the RangoMoratoria those inputs
// hold, with posts fixed at 12 and situation at 2, which is why stored grid rows show 12 beside
// new rows at 14. Only CambioDeAnticipoTest uses the database, storing a moratorium and its
// payments through the PlanesTest fixture.
RangoMoratoria rango(qint64 id, int desde, int hasta, double pct, const QDate& adhesion = QDate(2021, 3, 15),
                     const QDate& reprog = QDate())
{
    RangoMoratoria r;
    r.idRango = id;
    r.cuotaDesde = desde;
    r.cuotaHasta = hasta;
    r.cuotaPorcentaje = pct;
    r.fecAdhesion = adhesion;
    r.fecReprogramacion = reprog;
    r.promedioCargos = 12;
    r.cdEstadoEstablec = 2;
    return r;
}

// The message for a count at or below a paid instalment, e.g. count 10 with instalment 10 paid.
const QString kPagos = TextosCantidad::PagosPosteriores;

TEST(ReglasRectificacion, CountRulesByCodeModeAndPayments)
{
    const std::vector<RangoMoratoria> adhesion = {rango(5, 1, 12, 20)};
    // adhesion is a plan with only its adhesion range 1-12; dos adds a reprogrammed 13-36 after
    // it.
    const std::vector<RangoMoratoria> dos = {rango(5, 1, 12, 20), rango(6, 13, 36, 30)};
    // Worked cases: the boxes are zero-padded to three digits ("001"-"180"). A count must exceed
    // the highest paid instalment (10 paid refuses 10 and allows 11), yet 20 paid leaves 13 alone
    // against 1-12. In reprogramming the minimum is the current range's end plus one (13 after
    // 1-12, 37 after 13-36). There, a generated ("G") payment in the current range blocks, while
    // confirmed ("C") ones never do. Code 22 takes 1 to 24.
    const struct {
        const char* caso;
        int cd;
        bool reprog;
        QString cuenta;
        std::vector<RangoMoratoria> rangos;
        std::vector<PagoDeCuota> pagos;
        QString mensaje;
        bool bandera;          // the error flag is set
        QString desde, hasta;  // the range boxes ("" untouched)
        CampoRectificacion foco;
        bool aContado = false;
    } casos[] = {
        {"letters", 18, false, "AB", adhesion, {}, TextosCantidad::NoNumerica, false, "", "", CampoRectificacion::Ninguno},
        {"fraction", 18, false, "12,5", adhesion, {}, TextosCantidad::NoEntera, true, "", "", CampoRectificacion::cantCuota},
        {"zero", 18, false, "0", adhesion, {}, TextosCantidad::NoEntera, true, "", "", CampoRectificacion::cantCuota},
        {"negative", 2, false, "-3", {}, {}, TextosCantidad::NoEntera, true, "", "", CampoRectificacion::cantCuota},
        {"code 19 above 180", 19, false, "181", adhesion, {}, TextosCantidad::Maximo(180), false, "", "",
         CampoRectificacion::cantCuota},
        {"code 20 above 60", 20, false, "61", adhesion, {}, TextosCantidad::Maximo(60), false, "", "",
         CampoRectificacion::cantCuota},
        {"code 17 at 180", 17, false, "180", adhesion, {}, "", false, "001", "180",
         CampoRectificacion::cmd_agrega_cuota},
        {"paid instalment 10 refuses 10", 18, false, "10", adhesion, {{10, "C"}}, kPagos, true, "", "",
         CampoRectificacion::Ninguno},
        {"paid instalment 10 lets 11", 18, false, "11", adhesion, {{10, "C"}}, "", false, "001", "011",
         CampoRectificacion::cmd_agrega_cuota},
        {"payments above 12 are not looked at", 18, false, "13", adhesion, {{20, "G"}}, "", false, "001", "013",
         CampoRectificacion::cmd_agrega_cuota},
        {"one instalment turns cash", 18, false, "1", adhesion, {}, "", false, "001", "001",
         CampoRectificacion::valorCuota, true},
        {"one instalment with a payment of 1", 18, false, "1", adhesion, {{1, "C"}}, kPagos, true, "", "",
         CampoRectificacion::Ninguno},
        {"rectifying keeps the current range's start", 18, false, "40", dos, {}, "", false, "013", "040",
         CampoRectificacion::cmd_agrega_cuota},
        {"no stored range: nothing", 18, false, "40", {}, {}, "", false, "", "", CampoRectificacion::Ninguno},
        {"reprogramming: minimum 13", 17, true, "12", adhesion, {}, TextosCantidad::MinimoRequerido(13), true, "", "",
         CampoRectificacion::Ninguno},
        {"reprogramming after the adhesion range", 17, true, "36", adhesion, {}, "", false, "013", "036",
         CampoRectificacion::Ninguno},
        {"reprogramming: generated payment of 1-12 first", 17, true, "36", adhesion, {{5, "G"}},
         TextosCantidad::ConfirmarGenerados(1, 12), true, "", "", CampoRectificacion::Ninguno},
        {"reprogramming: confirmed payments never block", 17, true, "36", adhesion, {{5, "C"}, {12, "C"}}, "", false,
         "013", "036", CampoRectificacion::Ninguno},
        {"reprogramming: beyond the current range", 18, true, "36", dos, {}, TextosCantidad::MinimoRequerido(37), true,
         "", "", CampoRectificacion::Ninguno},
        {"reprogramming: new range", 18, true, "100", dos, {}, "", false, "037", "100", CampoRectificacion::Ninguno},
        {"reprogramming: generated payment of the current range", 18, true, "100", dos, {{20, "G"}},
         TextosCantidad::ConfirmarGenerados(13, 36), true, "", "", CampoRectificacion::Ninguno},
        {"code 22: 0", 22, false, "0", {}, {}, TextosCantidad::Entre1y24, false, "", "", CampoRectificacion::cantCuota},
        {"code 22: 25", 22, false, "25", {}, {}, TextosCantidad::Entre1y24, false, "", "", CampoRectificacion::cantCuota},
        {"code 22: 24 without payments", 22, false, "24", {}, {}, "", false, "", "", CampoRectificacion::Ninguno},
        {"code 22: payment at the count", 22, false, "10", {}, {{10, "G"}}, kPagos, true, "", "",
         CampoRectificacion::Ninguno},
        {"code 22: payments below the count", 22, false, "11", {}, {{10, "G"}}, "", false, "", "",
         CampoRectificacion::valorCuota},
        {"code 2 goes on to the value", 2, false, "10", {}, {}, "", false, "", "", CampoRectificacion::valorCuota},
        {"code 1 goes on to the first due date", 1, false, "10", {}, {}, "", false, "", "",
         CampoRectificacion::FechaVCuo1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        DatosCantidad d;
        d.cdPlan = c.cd;
        // The class follows the code: 17 to 21 are class 3, 1 is class 1, and the rest, 22
        // included, class 2.
        d.clase = c.cd >= 17 && c.cd <= 21 ? 3 : c.cd == 1 ? 1 : 2;
        d.reprogramacion = c.reprog;
        d.cantCuota = c.cuenta;
        d.rangos = c.rangos;
        d.pagos = c.pagos;
        const ResultadoCantidad r = ReglaCantidadCuotas(d);
        // A count of letters only shows NoNumerica. A fraction, zero or negative count also sets
        // the flag and sends focus back to the count. The maximums of codes 19 and 20 show their
        // message and focus the count without setting the flag.
        EXPECT_EQ(r.aviso.mensaje, c.mensaje);
        EXPECT_EQ(r.aviso.falla(), c.bandera);
        EXPECT_EQ(r.desde.value_or(""), c.desde);
        EXPECT_EQ(r.hasta.value_or(""), c.hasta);
        EXPECT_EQ(r.aviso.foco, c.foco);
        EXPECT_EQ(r.pasarAContado, c.aContado);
        // A value of 0 is asked for only when the code is 1.
        EXPECT_EQ(r.valorCuotaCero, c.cd == 1);
    }
}

TEST(ReglasRectificacion, ClassFourCountSetsDownPaymentAndFirstDueDate)
{
    const QString sinAnticipo = QStringLiteral("Atención: El plan seleccionado junto a la cantidad de cuotas (entre 2 y "
                                               "12) especificada no requiere pago de Anticipo.");
    const QString conAnticipo = QStringLiteral("Atención: El plan seleccionado junto a la cantidad de cuotas (superior "
                                               "a 12) especificada requiere pago de Anticipo.");
    const QStringList vacias = {"", "", ""};
    // Worked cases: a count of 2 to 12 with the box ticked or an amount typed warns that no down
    // payment is needed, and a count above 12 without an amount warns that one is. A warning
    // empties the due-date boxes. Otherwise a count up to 12 gives the last day of the adhesion
    // month, and one above 12 the 20th of the next month, moved back to Friday on a weekend
    // (20/08/2016 to 19, 20/03/2016 to 18).
    const struct {
        const char* caso;
        QString cuenta;
        bool anticipo;
        QString monto;
        QString adhesion[3];
        QString mensaje;
        bool marcaContado;
        QStringList vencimiento;   // empty list: untouched
    } casos[] = {
        {"one instalment is cash, dates kept", "1", true, "500", {"15", "04", "2016"}, "", true, {}},
        {"6 with a down payment", "6", false, "500", {"15", "04", "2016"}, sinAnticipo, false, vacias},
        {"6 with the box ticked", "6", true, "", {"15", "04", "2016"}, sinAnticipo, false, vacias},
        {"24 without a down payment", "24", true, "", {"15", "04", "2016"}, conAnticipo, false, vacias},
        {"6 without down payment: last day of the month", "6", false, "", {"15", "04", "2016"}, "", false,
         {"30", "04", "2016"}},
        {"24: the 20th of the next month (Friday)", "24", true, "800", {"15", "04", "2016"}, "", false,
         {"20", "05", "2016"}},
        {"24: a Saturday 20th gives the 19th", "24", true, "800", {"01", "07", "2016"}, "", false,
         {"19", "08", "2016"}},
        {"24: a Sunday 20th gives the 18th", "24", true, "800", {"10", "02", "2016"}, "", false,
         {"18", "03", "2016"}},
        {"no adhesion date: boxes emptied", "24", true, "800", {"", "", ""}, "", false, vacias},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        DatosCantidad d;
        d.cdPlan = 33;
        d.clase = 4;
        d.cantCuota = c.cuenta;
        d.anticipo = c.anticipo;
        d.textAnticipo = c.monto;
        for (int i = 0; i < 3; ++i)
            d.fechaAd[i] = c.adhesion[i];
        const ResultadoCantidad r = ReglaCantidadCuotas(d);
        EXPECT_EQ(r.aviso.mensaje, c.mensaje);
        // None of these outcomes is an error: the flag stays clear and no box takes focus.
        EXPECT_FALSE(r.aviso.falla());
        EXPECT_EQ(r.aviso.foco, CampoRectificacion::Ninguno);
        // A count of 1 marks the plan cash and leaves the due-date boxes untouched.
        EXPECT_EQ(r.marcarContado, c.marcaContado);
        const QStringList v =
            r.vencimiento ? QStringList{r.vencimiento->at(0), r.vencimiento->at(1), r.vencimiento->at(2)} : QStringList{};
        EXPECT_EQ(v, c.vencimiento);
    }
}

TEST(ReglasRectificacion, PercentagePostsAndDownPaymentChecks)
{
    const QString veinte = QStringLiteral("ERROR: El valor del porcentaje que aplicará al valor de la cuota de la "
                                          "moratoria debe ser igual o superior al 20 % del valor de la cuota. ");
    const QString diez = QStringLiteral("ERROR: El valor del porcentaje que aplicará al valor de la cuota de la "
                                        "moratoria debe ser igual o superior al 10 % del valor de la cuota. ");
    const QString noNumero =
        QStringLiteral("ERROR: Ingrese el porcentaje que se aplicara al valor de las cuota de la moratoria. ");
    const QString contado = QStringLiteral("ERROR: el porcentaje que aplicará a la cuota debe ser contado. ");
    // Codes 18 and 20 need at least 20 % ("19,99" fails, read with a decimal comma), 21 needs at
    // least 10 %, and 22 takes 1. A plan not paid at once with "CONTADO" or an empty box is asked
    // for a number with focus on the percentage. A cash plan must carry "CONTADO".
    const struct {
        int cd;
        bool contado;
        QString pct, mensaje;
        CampoRectificacion foco;
    } casos[] = {
        {18, false, "19,99", veinte, CampoRectificacion::Ninguno},
        {18, false, "20", "", CampoRectificacion::Ninguno},
        {20, false, "19", veinte, CampoRectificacion::Ninguno},
        {21, false, "10", "", CampoRectificacion::Ninguno},
        {21, false, "9,5", diez, CampoRectificacion::Ninguno},
        {22, false, "1", "", CampoRectificacion::Ninguno},
        {18, false, "CONTADO", noNumero, CampoRectificacion::msk_porcentaje},
        {18, false, "", noNumero, CampoRectificacion::msk_porcentaje},
        {18, true, "CONTADO", "", CampoRectificacion::Ninguno},
        {18, true, "25", contado, CampoRectificacion::Ninguno},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cd);
        SCOPED_TRACE(c.pct.toStdString());
        const auto a = ChequeoPorcentaje(c.cd, c.contado, c.pct);
        EXPECT_EQ(a.mensaje, c.mensaje);
        EXPECT_EQ(a.foco, c.foco);
        ASSERT_TRUE(a.bandera.has_value());   // the check always assigns the flag
        // The flag is true exactly when a message was produced.
        EXPECT_EQ(*a.bandera, !c.mensaje.isEmpty());
    }

    // A count of posts sets the flag to false explicitly, rather than leaving it unset.
    EXPECT_EQ(ChequeoCargos("12", "PLAN X").bandera, std::optional<bool>(false));
    const auto cargos = ChequeoCargos("", "PLAN X");
    // The plan text is appended to the message as given.
    EXPECT_EQ(cargos.mensaje,
              "ERROR: Verifique la Cantidad de Cargos Promedio a la fecha de adhesion para el Plan PLAN X");
    EXPECT_TRUE(cargos.falla());

    const QString anticipo =
        QStringLiteral("ERROR: El importe para el anticipo de la Resolucion 05/15, Plan B debe ser mayor a 0.");
    // Zero, a negative amount, letters and an empty box all fail for code 21.
    for (const QString& t : {QString("0"), QString("-5"), QString("AB"), QString("")}) {
        EXPECT_EQ(ChequeoAnticipoPlanB(21, t).mensaje, anticipo) << t.toStdString();
        EXPECT_TRUE(ChequeoAnticipoPlanB(21, t).falla());
    }
    // A passing check leaves the flag as it was; other codes are not looked at.
    EXPECT_FALSE(ChequeoAnticipoPlanB(21, "0,01").bandera.has_value());
    EXPECT_TRUE(ChequeoAnticipoPlanB(18, "0").mensaje.isEmpty());
}

TEST(ReglasRectificacion, RangeButtonRewritesOrAppendsTheGridRow)
{
    const std::vector<RangoMoratoria> uno = {rango(5, 1, 12, 20, QDate(2021, 3, 15))};
    const std::vector<RangoMoratoria> dos = {rango(5, 1, 12, 20, QDate(2021, 3, 15)),
                                             rango(6, 13, 36, 30, QDate(2021, 3, 15), QDate(2022, 6, 1))};
    // Percentages come out with two decimals and a comma, e.g. 20 as "20,00".
    const auto grilla = [](const std::vector<RangoMoratoria>& rs) {
        std::vector<FilaRangoRectificacion> g;
        for (const auto& r : rs)
            g.push_back(FilaDeRango(r, FormatoImporte(r.cuotaPorcentaje)));   // as the load shows them
        return g;
    };
    // Joins the six columns of each row with " | " so that a whole grid compares as one list.
    const auto filas = [](const std::vector<FilaRangoRectificacion>& g) {
        QStringList v;
        for (const auto& f : g)
            v << QStringList{f.idRango, f.desde, f.hasta, f.porcentaje, f.promedio, f.reprogramacion}.join(" | ");
        return v;
    };
    const QString fecha = QStringLiteral("ATENCION: La fecha de reprogramación del Plan PLAN ");
    // Worked cases: rectifying sets the last row's end to the count and gives it the typed
    // percentage and posts (14). Reprogramming keeps the stored rows and appends id 0 with the
    // boxes' range unpadded ("013"-"036" to 13-36) and the date as dd/MM/yyyy. That date must fall
    // after the adhesion date and after the latest reprogramming date, and 31/02 is refused as
    // invalid.
    const struct {
        const char* caso;
        bool reprog;
        std::vector<RangoMoratoria> rangos;
        QString cuenta, pct, desde, hasta, reprogramacion[3];
        QString mensaje;
        QStringList resultado;
    } casos[] = {
        {"rectifying the only range", false, uno, "24", "25", "", "", {}, "", {"5 | 1 | 24 | 25,00 | 14 | "}},
        {"count above 180", false, uno, "181", "25", "", "", {}, TextosCantidad::Maximo(180), {}},
        {"count 180", false, uno, "180", "25", "", "", {}, "", {"5 | 1 | 180 | 25,00 | 14 | "}},
        {"count not a number", false, uno, "X", "25", "", "", {}, TextosCantidad::NoNumerica, {}},
        {"cash", false, uno, "1", "CONTADO", "", "", {}, "", {"5 | 1 | 1 | CONTADO | 14 | "}},
        {"reprogramming the day after the adhesion", true, uno, "36", "30", "013", "036", {"16", "03", "2021"}, "",
         {"5 | 1 | 12 | 20,00 | 12 | ", "0 | 13 | 36 | 30,00 | 14 | 16/03/2021"}},
        {"reprogramming on the adhesion day", true, uno, "36", "30", "013", "036", {"15", "03", "2021"},
         fecha + "debe ser superior a la Fecha de Adhesion al Plan.", {}},
        {"reprogramming date not valid", true, uno, "36", "30", "013", "036", {"31", "02", "2021"},
         fecha + "es incorrecta o no fue especificada.", {}},
        {"reprogramming on the last reprogramming day", true, dos, "60", "30", "037", "060", {"01", "06", "2022"},
         fecha + "debe ser superior a la ultima Fecha de Reprogramacion del Plan.", {}},
        {"reprogramming a plan already reprogrammed", true, dos, "60", "40", "037", "060", {"02", "06", "2022"}, "",
         {"5 | 1 | 12 | 20,00 | 12 | ", "6 | 13 | 36 | 30,00 | 12 | 01/06/2022", "0 | 37 | 60 | 40,00 | 14 | 02/06/2022"}},
        {"reprogramming without the new range's boxes", true, uno, "36", "30", "", "", {"16", "03", "2021"},
         TextosCantidad::NoNumerica, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        DatosRango d;
        d.reprogramacion = c.reprog;
        d.planText = "PLAN";
        d.porcentaje = c.pct;
        d.cantCuota = c.cuenta;
        d.cargosPromedio = "14";
        d.desde = c.desde;
        d.hasta = c.hasta;
        for (int i = 0; i < 3; ++i)
            d.fechaReprog[i] = c.reprogramacion[i];
        d.rangos = c.rangos;
        d.grilla = grilla(c.rangos);
        const ResultadoRango r = AplicarRango(d);
        EXPECT_EQ(r.aviso.mensaje, c.mensaje);
        EXPECT_FALSE(r.aviso.falla());   // the range button never sets the error flag
        // When a warning is shown, the returned grid is not compared.
        if (c.mensaje.isEmpty()) {
            EXPECT_EQ(filas(r.grilla), c.resultado);
        }
    }
    DatosRango vacio;
    vacio.cantCuota = "12";
    // A plan with no stored ranges reports sinRangos instead of building a grid.
    EXPECT_TRUE(AplicarRango(vacio).sinRangos);
}

TEST(ReglasRectificacion, UndoReloadsTheStoredRanges)
{
    const std::vector<RangoMoratoria> dos = {rango(5, 1, 12, 20, QDate(2021, 3, 15)),
                                             rango(6, 13, 36, 30, QDate(2021, 3, 15), QDate(2022, 6, 1))};
    FilaPlan plan;
    // Undo reads the last stored range: its percentage, its start and end padded to three digits,
    // its end as the count, and its posts. The adhesion date comes back split into day, month and
    // year.
    EstadoMoratoria e = EstadoDeshacer(plan, dos);
    EXPECT_FALSE(e.contado);
    EXPECT_EQ(e.porcentaje, "30,00");
    EXPECT_EQ(QStringList({e.desde, e.hasta, e.cantCuota, e.cargosPromedio}),
              QStringList({"013", "036", "36", "12"}));
    EXPECT_EQ(e.situacion, 1);
    EXPECT_EQ(QStringList({e.fechaAd[0], e.fechaAd[1], e.fechaAd[2]}), QStringList({"15", "03", "2021"}));
    ASSERT_EQ(e.grilla.size(), 2u);
    // The grid reads the percentages as the box does.
    EXPECT_EQ(e.grilla[0].porcentaje, "20,00");
    EXPECT_EQ(e.grilla[1].porcentaje, "30,00");
    EXPECT_EQ(e.grilla[1].reprogramacion, "01/06/2022");

    plan.qtCuota = 1500;   // a cash moratorium shows "CONTADO" everywhere
    e = EstadoDeshacer(plan, dos);
    EXPECT_TRUE(e.contado);
    // The cash amount is shown with two decimals and a comma.
    EXPECT_EQ(e.valorCuota, "1500,00");
    EXPECT_EQ(e.porcentaje, "CONTADO");
    EXPECT_EQ(e.grilla[0].porcentaje, "CONTADO");
    EXPECT_EQ(e.grilla[1].porcentaje, "CONTADO");
}

TEST(ReglasRectificacion, FirstDueDateFromTheAdhesionDate)
{
    // Worked cases: without a down payment the due date is the last day of the adhesion month,
    // 29/02/2016 in a leap year, and a month typed "2" reads like "02". With a down payment it is
    // the 20th of the next month, moved back to Friday on a weekend, with December rolling into
    // January of the next year. Cash with a down payment derives nothing.
    const struct {
        bool contado, anticipo;
        QString d, m, a;
        QDate vencimiento;   // invalid: nothing derived
    } casos[] = {
        {false, false, "15", "03", "2016", QDate(2016, 3, 31)},
        {true, false, "15", "2", "2016", QDate(2016, 2, 29)},
        {false, true, "10", "04", "2016", QDate(2016, 5, 20)},
        {false, true, "10", "07", "2016", QDate(2016, 8, 19)},
        {false, true, "10", "02", "2016", QDate(2016, 3, 18)},
        {false, true, "10", "12", "2016", QDate(2017, 1, 20)},
        {true, true, "10", "12", "2016", QDate()},
    };
    for (const auto& c : casos) {
        const auto v = VencimientoDesdeAdhesion(c.contado, c.anticipo, c.d, c.m, c.a);
        EXPECT_EQ(v.value_or(QDate()), c.vencimiento) << c.m.toStdString() << " " << c.anticipo;
    }
}

TEST(ReglasRectificacion, ConvenioEditorChecksAndValueWarnings)
{
    // Worked cases against a count of 12: the minimum must be below the maximum (10-10 fails), and
    // the maximum may reach the count but not pass it. A blank or space-only box or an empty value
    // is incomplete, "," is no number, and "1,5" is no whole number.
    const struct {
        QString min, max, valor, cuenta;
        std::optional<QString> mensaje;
    } casos[] = {
        {"9", "10", "1500", "12", std::nullopt},
        {"10", "10", "1500", "12", TextosConvenio::RangoMal},
        {"7", "13", "1500", "12", TextosConvenio::MaximoMal},
        {"7", "12", "1500", "12", std::nullopt},
        {"1", "9", "1500", "12", std::nullopt},   // numbers, not texts: 9 is below 12
        {"", "9", "1500", "12", TextosConvenio::Incompleto},
        {" ", "9", "1500", "12", TextosConvenio::Incompleto},
        {"1", "9", "", "12", TextosConvenio::Incompleto},
        {"1", "9", ",", "12", TextosConvenio::ValorNoNumero},
        {"1,5", "9", "100", "12", TextosConvenio::NoEnteros},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ChequeoRangoConvenio(c.min, c.max, c.valor, c.cuenta), c.mensaje)
            << c.min.toStdString() << "-" << c.max.toStdString() << " " << c.valor.toStdString();

    // A change of value is warned about only when the third argument is true.
    EXPECT_EQ(AvisoCambioValor(1500, 1600, true), TextosConvenio::Aumento);
    EXPECT_EQ(AvisoCambioValor(1500, 1400, true), TextosConvenio::Disminucion);
    EXPECT_EQ(AvisoCambioValor(1500, 1600, false), std::nullopt);
    // The stored value is compared as it is, to the cent: 1500,50 left as it was is no change.
    EXPECT_EQ(AvisoCambioValor(1500.5, 1500.5, true), std::nullopt);
    EXPECT_EQ(AvisoCambioValor(1500.5, 1500, true), TextosConvenio::Disminucion);
}

// Stores its plan in the PlanesTest database, unlike the window-free tests above.
class CambioDeAnticipoTest : public PlanesTest {};

TEST_F(CambioDeAnticipoTest, APaidDownPaymentCannotChange)
{
    ValoresPlan v;
    v.cdPlan = 21;
    v.clase = 3;
    v.cantCuota = "24";
    v.valorCuota = "0";
    // The stored down payment of 2000 is the amount a later change is compared with.
    v.textAnticipo = "2000";
    v.cuotaDesde = "1";
    v.cuotaHasta = "24";
    v.porcentaje = "15";
    v.fechaAd[0] = "15";
    v.fechaAd[1] = "03";
    v.fechaAd[2] = "2021";
    v.cargosPromedio = "10";
    v.estadoEstablec = 1;
    GrabarPlan(unidad, v, {});

    EXPECT_TRUE(Evaluar_Moratoria_Variable_CambioDeAnticipo(21, unidad, 3000));   // not paid yet
    insertPago(unidad, 21, 1, QDate(2021, 5, 1), 100);
    EXPECT_TRUE(Evaluar_Moratoria_Variable_CambioDeAnticipo(21, unidad, 3000));   // an instalment is no down payment
    // Instalment 0 is the down payment. Once it is paid, only the stored 2000 passes, and not a
    // cent more.
    insertPago(unidad, 21, 0, QDate(2021, 4, 1), 2000, "G");
    EXPECT_TRUE(Evaluar_Moratoria_Variable_CambioDeAnticipo(21, unidad, 2000));
    EXPECT_FALSE(Evaluar_Moratoria_Variable_CambioDeAnticipo(21, unidad, 2000.01));
    // A plan paid without a stored down payment compares with 0.
    insertPago(unidad, 18, 0, QDate(2021, 4, 1), 10);
    // The 10 paid is not what is compared, so 0 passes and 5 does not.
    EXPECT_TRUE(Evaluar_Moratoria_Variable_CambioDeAnticipo(18, unidad, 0));
    EXPECT_FALSE(Evaluar_Moratoria_Variable_CambioDeAnticipo(18, unidad, 5));
}

}  // namespace
