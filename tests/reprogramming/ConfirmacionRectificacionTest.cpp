// The checks of "Confirmar" in the rectification window, as plain
// functions: each refusal's exact text and field, by branch, and what passes.
#include <gtest/gtest.h>

#include "../plans/CajasFecha.h"

#include "platform/MessageService.h"
#include "reprogramming/ConfirmacionRectificacion.h"

using namespace torven;
using torven::test::fecha;

namespace {

// What the data files and the window's own checks answer.
struct Hechos {
    std::vector<RangoMoratoria> guardados;              // the plan's stored ranges
    // -1 means no confirmed instalment; in the contado cases a value of 1 passes and 2 or 3 are
    // refused for multiple payments.
    int ultimaConfirmada = -1;
    // Returned for any amount; false yields kCambio in the code 21 case.
    bool anticipoModificable = true;
    // The second and third members act as each range's first and last instalment (see C3 to C5),
    // so 1–6 and 7–12 chain exactly to the count of 12 that valido sets.
    std::vector<RangoAuxiliar> convenio = {{0, 1, 6, 1000}, {0, 7, 12, 1200.5}};
    // True makes the window's range check report failure, which stops confirmation with an empty
    // message.
    bool fallaRangosVentana = false;
    bool fallaAnticipoVentana = false;
    // Counts every call of the window's down-payment check, so a test can tell whether it ran at
    // all.
    int chequeosAnticipoVentana = 0;
    std::vector<PagoDeCuota> pagos;                      // the plan's payments
    QList<LineaCuota> lineas;                           // its instalment list as stored
};

// Every stored range gets percentage 25; a default reprogramming date is an invalid QDate, which
// the cases treat as a range never reprogrammed.
RangoMoratoria guardado(qint64 id, int desde, int hasta, QDate adhesion, QDate reprogramacion = {})
{
    RangoMoratoria r;
    r.idRango = id;
    r.cuotaDesde = desde;
    r.cuotaHasta = hasta;
    r.cuotaPorcentaje = 25;
    r.fecAdhesion = adhesion;
    r.fecReprogramacion = reprogramacion;
    return r;
}

// A plan of each family as a user leaves it correctly rectified.
ValoresRectificacion valido(int cd)
{
    // Plain values that pass the generic checks: a count of 12 at 1000 with the first instalment
    // due on 20 May 2024.
    ValoresRectificacion v;
    v.nuUnidad = 7;
    v.cdPlan = cd;
    v.planText = QStringLiteral("Plan %1").arg(cd);
    // Class 1 is codes 1, 5 and 23 to 32, class 4 only code 33, class 3 whatever EsMoratoria
    // accepts among the rest, and class 2 everything else; so valido(2) is class 2 and valido(23)
    // class 1.
    v.clase = cd == 1 || cd == 5 || (cd >= 23 && cd <= 32) ? 1 : cd == 33 ? 4 : EsMoratoria(cd) ? 3 : 2;
    v.cantCuota = "12";
    v.valorCuota = "1000";
    // fecha fills the three boxes as day, month and year, which is why the cases change index 0
    // for the day, 1 for the month and 2 for the year.
    fecha(v.fechaVCuo1, "20", "05", "2024");
    switch (cd) {
    // Codes 6 to 8 must have the down-payment box marked with an amount, or they fail with
    // "Contado o Anticipo".
    case 6: case 7: case 8:
        v.anticipo = true;
        v.textAnticipo = "5000";
        break;
    case 15:
        // 72 at 700 sits exactly on code 15's limits: a count of 73 or a value of 699,99 is
        // refused.
        v.cantCuota = "72";
        v.valorCuota = "700";
        break;
    case 17: case 21:
        v.cantCuota = "24";
        v.valorCuota = "0";
        v.cargosPromedio = "12";
        v.estadoEstablec = 2;
        v.porcentaje = "25";
        v.porcentajeHabilitado = true;
        fecha(v.fechaAd, "15", "03", "2021");
        // One range row with id 4 covering instalments 1 to 24, matching the count of 24, at
        // percentage 25; the adhesion date and the cargos and estado fields are filled for the
        // contado checks B8 and B9.
        v.rangos = {{"4", "1", "24", "25", "12", ""}};
        if (cd == 21)
            v.textAnticipo = "5000";
        break;
    case 22:
        // 3000 is the smallest value code 22 accepts; 2999,99 is refused.
        v.valorCuota = "3000";
        fecha(v.fechaAd, "15", "03", "2021");
        break;
    case 33:
        v.cantCuota = "5";
        // The first due date of 30 April falls inside the adhesion month of 10 April, as the class
        // 4 date check K7 requires.
        fecha(v.fechaAd, "10", "04", "2024");
        fecha(v.fechaVCuo1, "30", "04", "2024");
        break;
    default:
        break;
    }
    return v;
}

// The same plan paid at once.
ValoresRectificacion contado(int cd)
{
    // The contado variant clears anticipo so that only the contado box is marked. Moratorium codes
    // become one payment of 9000 with the last range marked "CONTADO", code 22 only drops to a
    // count of 1, and every other code puts its amount in the down-payment box.
    ValoresRectificacion v = valido(cd);
    v.contado = true;
    v.anticipo = false;
    if (EsMoratoria(cd)) {
        v.cantCuota = "1";
        v.valorCuota = "9000";
        v.rangos.back().porcentaje = "CONTADO";
    } else if (cd == 22) {
        v.cantCuota = "1";
    } else {
        v.textAnticipo = "9000";
    }
    return v;
}

// Every query of ConsultasRectificacion and of the window checks reads Hechos by reference, so a
// case can change the answers before the call and read the counter after it. Index tables exist
// for years before 2030 and due-date tables before 2029: an adhesion in 2031 fails the index check
// (B4), and one in 2029 passes it but fails the due-date check (B5).
ResultadoConfirmacion confirmar(const ValoresRectificacion& v, Hechos& h)
{
    ConsultasRectificacion c;
    c.plan.existeIndice = [](int, int, int anio) { return anio < 2030; };
    c.plan.existeVencimiento = [](int, int anio) { return anio < 2029; };
    c.plan.rangosConvenio = [&h] { return h.convenio; };
    c.rangosMoratoria = [&h] { return h.guardados; };
    c.ultimaCuotaConfirmada = [&h] { return h.ultimaConfirmada; };
    c.anticipoModificable = [&h](double) { return h.anticipoModificable; };
    c.pagosDelPlan = [&h] { return h.pagos; };
    c.lineasCuota = [&h] { return h.lineas; };
    ChequeosVentanaRectificacion w;
    w.rangosMoratoria = [&h] { return h.fallaRangosVentana; };
    w.anticipo = [&h] {
        ++h.chequeosAnticipoVentana;
        return h.fallaAnticipoVentana;
    };
    return ConfirmarRectificacion(v, c, w);
}

// One case starts from a factory of valid values and applies cambio to them and to the answers;
// foco defaults to Ninguno for refusals that move no focus.
struct Caso {
    const char* nombre;
    std::function<ValoresRectificacion()> valores;
    std::function<void(ValoresRectificacion&, Hechos&)> cambio;
    QString mensaje;   // empty: passes; "-": stops without a message of its own
    CampoPlan foco = CampoPlan::Ninguno;
};

void comprobar(const std::vector<Caso>& casos)
{
    // Each case gets fresh Hechos and freshly built values, so no change leaks into the next case.
    for (const Caso& k : casos) {
        // Puts the case name on every failure reported inside this iteration.
        SCOPED_TRACE(k.nombre);
        Hechos h;
        ValoresRectificacion v = k.valores();
        k.cambio(v, h);
        const ResultadoConfirmacion r = confirmar(v, h);
        if (k.mensaje.isEmpty()) {
            // The streamed message is only evaluated when the expectation fails, that is, when a
            // refusal exists to dereference.
            EXPECT_FALSE(r.rechazo) << r.rechazo->mensaje.toStdString();
            continue;
        }
        // In this void helper a failed ASSERT returns from comprobar, so the remaining cases of
        // the list do not run.
        ASSERT_TRUE(r.rechazo);
        // "-" marks a refusal whose message is empty.
        EXPECT_EQ(r.rechazo->mensaje, k.mensaje == "-" ? QString() : k.mensaje);
        EXPECT_EQ(r.rechazo->foco, k.foco);
    }
}

// plan and pagado wrap valido and contado as factories for Caso; nada changes neither values nor
// answers.
auto plan(int cd) { return [cd] { return valido(cd); }; }
auto pagado(int cd) { return [cd] { return contado(cd); }; }
const auto nada = [](ValoresRectificacion&, Hechos&) {};

const QString k200 = "ERROR: El importe de la cuota debe ser mayor o igual a 200. ";
const QString kCambio =
    "ATENCION: No es posible modificar el Anticipo de la presente resolucion, ya que ha efectivizado el pago del "
    "Anticipo. Si este es el proposito, elimine del sistema dicha obligación.";
// The code goes into the text, for example corrija(17) reads "...para Plan 17\r\n o bien marque
// 'CONTADO'...".
QString corrija(int cd)
{
    return QStringLiteral("ERROR: Corrija la cantidad de cuotas para Plan %1\r\n o bien marque 'CONTADO' y especifique "
                          "el importe de la cuota de contado si desea abonar en un pago. ")
        .arg(cd);
}

}  // namespace

TEST(ConfirmacionRectificacion, EveryFamilyPassesWhenCorrect)
{
    std::vector<Caso> casos;
    for (int cd : {1, 2, 3, 4, 5, 6, 7, 8, 15, 16, 17, 21, 22, 23, 33})
        casos.push_back({"cuotas", plan(cd), nada, {}});
    // Only a subset of the codes is checked in the contado form.
    for (int cd : {1, 2, 6, 15, 17, 21, 22, 23, 33})
        casos.push_back({"contado", pagado(cd), nada, {}});
    comprobar(casos);
}

TEST(ConfirmacionRectificacion, WithoutContadoEachCheckRefusesWithItsText)
{
    // dia replaces only the day of the first due date; cuotas sets the count, and the value too
    // unless x is null, in which case the valid value stays.
    const auto dia = [](const char* d) { return [d](ValoresRectificacion& v, Hechos&) { v.fechaVCuo1[0] = d; }; };
    const auto cuotas = [](const char* n, const char* x = nullptr) {
        return [n, x](ValoresRectificacion& v, Hechos&) {
            v.cantCuota = n;
            if (x)
                v.valorCuota = x;
        };
    };
    // Commas are the decimal separator here ("1.000,5" is not a number). Pairs sit on each
    // boundary: code 2 allows 100 per instalment up to 3 instalments and refuses at 4, code 3
    // allows it up to 10, code 4 up to 24; the value ceiling passes at 999999,99 and refuses at
    // 1000000.
    comprobar({
        {"A1", plan(2), cuotas("1a"), "ERROR: Verifique la Cantidad de Cuotas. ", CampoPlan::cantCuota},
        // Where the ranges end at the count, it must be whole, as its box asks.
        {"A1 code 6, a fraction", plan(6), cuotas("3,5"), "ERROR: Verifique la Cantidad de Cuotas. ",
         CampoPlan::cantCuota},
        {"A1 code 15, a fraction", plan(15), cuotas("10,5"), "ERROR: Verifique la Cantidad de Cuotas. ",
         CampoPlan::cantCuota},
        {"A1 code 16, none", plan(16), cuotas("0"), "ERROR: Verifique la Cantidad de Cuotas. ", CampoPlan::cantCuota},
        {"A1 code 1, ranges to 13 and a count of 13,5", plan(1),
         [](ValoresRectificacion& v, Hechos& h) {
             v.cantCuota = "13,5";
             // The ranges end at 13, so the count must equal 13 exactly; 13,5 is refused as not
             // whole.
             h.convenio = {{0, 1, 6, 1000}, {0, 7, 13, 1200}};
         },
         "ERROR: Verifique la Cantidad de Cuotas. ", CampoPlan::cantCuota},
        {"A2", plan(2), cuotas("12", ""), "ERROR: Ingrese el Valor de la Cuota.", CampoPlan::valorCuota},
        {"A3 999999,99", plan(23), cuotas("12", "999999,99"), {}},
        {"A3 1000000", plan(23), cuotas("12", "1000000"),
         "ERROR: El valor de la cuota excede el importe máximo permitido para el plan."},
        {"A3 1000000,5", plan(23), cuotas("12", "1000000,5"),
         "ERROR: El valor de la cuota excede el importe máximo permitido para el plan."},
        {"A4", plan(23), [](ValoresRectificacion& v, Hechos&) { v.fechaVCuo1[1] = " "; },
         "ERROR: Ingrese la Fecha de Vencimiento. ", CampoPlan::FechaVCuo1},
        {"A5 16", plan(2), dia("16"), {}},
        {"A5 15", plan(3), dia("15"),
         "ERROR: El día de la Fecha de Vencimiento de la primer cuota debe ser el 20 o hábil anterior. ",
         CampoPlan::FechaVCuo1},
        {"A5 21", plan(7), dia("21"),
         "ERROR: El día de la Fecha de Vencimiento de la primer cuota debe ser el 20 o hábil anterior. ",
         CampoPlan::FechaVCuo1},
        {"A5 other codes", plan(23), dia("02"), {}},
        {"A6", plan(1), [](ValoresRectificacion&, Hechos& h) { h.convenio.clear(); },
         "ERROR: Ingrese Cuotas del Convenio. ", CampoPlan::min},
        {"A7", plan(23), [](ValoresRectificacion& v, Hechos&) { fecha(v.fechaVCuo1, "31", "04", "2024"); },
         "ERROR: Fecha Inválida. ", CampoPlan::FechaVCuo1},
        {"A8", plan(23), cuotas("12", "1.000,5"), "ERROR: El valor de la cuota debe ser un número. ",
         CampoPlan::valorCuota},
        {"2 count 3 at 100", plan(2), cuotas("3", "100"), {}},
        {"2 count 4 at 100", plan(2), cuotas("4", "100"), k200, CampoPlan::valorCuota},
        {"2 count 121", plan(2), cuotas("121"), "ERROR: La cantidad de cuotas debe ser menor o igual a 120. ",
         CampoPlan::cantCuota},
        {"3 count 10 at 100", plan(3), cuotas("10", "100"), {}},
        {"3 count 11 at 100", plan(3), cuotas("11", "100"), k200, CampoPlan::valorCuota},
        {"4 count 24 at 100", plan(4), cuotas("24", "100"), {}},
        {"4 count 25 at 100", plan(4), cuotas("25", "100"), k200, CampoPlan::valorCuota},
        {"4 count 61", plan(4), cuotas("61"), "ERROR: La cantidad de cuotas debe ser menor o igual a 60. ",
         CampoPlan::cantCuota},
        {"6 neither box", plan(6), [](ValoresRectificacion& v, Hechos&) { v.anticipo = false; },
         "ERROR: Debe seleccionar si es Contado o Anticipo. ", CampoPlan::Contado},
        {"6 count 97", plan(6), cuotas("97"), "ERROR: La cantidad de cuotas debe ser menor o igual a 96. ",
         CampoPlan::cantCuota},
        {"7 count 121", plan(7), cuotas("121"), "ERROR: La cantidad de cuotas debe ser menor o igual a 120. ",
         CampoPlan::cantCuota},
        {"7 value 199", plan(7), cuotas("12", "199"), k200, CampoPlan::valorCuota},
        {"6 down payment 199", plan(6), [](ValoresRectificacion& v, Hechos&) { v.textAnticipo = "199,99"; },
         "ERROR: El importe del anticipo debe ser mayor o igual a 200. ", CampoPlan::TextAnticipo},
        {"8 count 37", plan(8), cuotas("37"), "ERROR: La cantidad de cuotas debe ser menor o igual a 36. ",
         CampoPlan::cantCuota},
        {"8 value 999", plan(8), cuotas("12", "999"), "ERROR: El importe de la cuota debe ser mayor o igual a 1000. ",
         CampoPlan::valorCuota},
        {"8 down payment 999", plan(8), [](ValoresRectificacion& v, Hechos&) { v.textAnticipo = "999"; },
         "ERROR: El importe del anticipo debe ser mayor o igual a 1000. ", CampoPlan::TextAnticipo},
        {"15 count 73", plan(15), cuotas("73"), "ERROR: La cantidad de cuotas debe ser menor o igual a 72. ",
         CampoPlan::cantCuota},
        {"15 value 699,99", plan(15), cuotas("72", "699,99"),
         "ERROR: El importe de la cuota debe ser mayor o igual a 700. ", CampoPlan::valorCuota},
        {"22 count 0", plan(22), cuotas("0"), "ERROR: La cantidad de cuotas debe ser entre 1 y 24. ",
         CampoPlan::cantCuota},
        {"22 count 25", plan(22), cuotas("25"), "ERROR: La cantidad de cuotas debe ser entre 1 y 24. ",
         CampoPlan::cantCuota},
        {"22 value 2999,99", plan(22), cuotas("12", "2999,99"), "ERROR: Ingrese un valor de cuota mayor a $3000",
         CampoPlan::valorCuota},
        {"class 1 count 0", plan(23), cuotas("0"),
         "ERROR: La cantidad de cuotas para este plan debe ser mayor a 0. ", CampoPlan::cantCuota},
        {"class 1 value 0", plan(23), cuotas("12", "0"),
         "ERROR: El importe de la cuota para este plan debe ser mayor a 0.", CampoPlan::valorCuota},
        {"16 has no rule of its own", plan(16), cuotas("500", "1"), {}},
    });
}

TEST(ConfirmacionRectificacion, ClassFourAndMoratoriumStepsWithoutContado)
{
    // cuotas here sets only the count.
    const auto cuotas = [](const char* n) { return [n](ValoresRectificacion& v, Hechos&) { v.cantCuota = n; }; };
    // Enters reprogramming with the given stored ranges, rebuilds the rows as one per stored range
    // plus one appended row with id 0, and dates the reprogramming day d of June 2022. For
    // example, one stored range with id 4 gives the rows "4" and "0".
    const auto reprogramado = [](const char* d, std::vector<RangoMoratoria> guardados) {
        return [d, guardados](ValoresRectificacion& v, Hechos& h) {
            v.modoReprogramacion = true;
            h.guardados = guardados;
            v.rangos.clear();
            for (size_t i = 0; i <= guardados.size(); ++i)
                v.rangos.push_back({QString::number(i < guardados.size() ? guardados[i].idRango : 0), "1", "24", "25",
                                    "12", ""});
            fecha(v.fechaReprog, d, "06", "2022");
        };
    };
    // Against an adhesion on 10 June, day "10" is refused and "11" passes; once a range stores a
    // reprogramming on 20 June, "20" is refused and "21" passes.
    const QDate adhesion(2022, 6, 10), reprog(2022, 6, 20);
    // planText is already "Plan 17", so the text reads "Plan Plan 17".
    const QString fechaReprog = "ATENCION: La fecha de reprogramación del Plan Plan 17";
    comprobar({
        {"K1", plan(33), [](ValoresRectificacion& v, Hechos&) { v.fechaAd[0] = "31"; v.fechaAd[1] = "02"; },
         "ERROR: Ingrese una fecha de Adhesion al plan valida.", CampoPlan::FechaAd},
        {"K2", plan(33), cuotas("0"), "ERROR: La cantidad de cuotas para la presente resolución debe ser mayor a 0. ",
         CampoPlan::cantCuota},
        {"K4 12 with a down payment", plan(33),
         [](ValoresRectificacion& v, Hechos&) { v.cantCuota = "12"; v.textAnticipo = "1"; },
         "Atención: El plan seleccionado junto a la cantidad de cuotas (entre 2 y 12) especificada no requiere pago de "
         "Anticipo.",
         CampoPlan::valorCuota},
        {"K4 13 without", plan(33), cuotas("13"),
         "Atención: El plan seleccionado junto a la cantidad de cuotas (superior a 12) especificada requiere pago de "
         "Anticipo.",
         CampoPlan::valorCuota},
        {"K7 due before adhesion", plan(33), [](ValoresRectificacion& v, Hechos&) { v.fechaVCuo1[0] = "09"; },
         "Atencion: La Fecha de Vencimiento de la primer cuota debe estar circunscripta entre la Fecha de Adhesión y "
         "Reconocimiento de la deuda y el último día hábil del mes de adhesión a la presente resolución.",
         CampoPlan::FechaAd},
        {"K7 one instalment", plan(33),
         [](ValoresRectificacion& v, Hechos&) {
             v.cantCuota = "1";
             v.anticipo = true;
             v.textAnticipo = "500";
         },
         "Atencion: La Fecha de Vencimiento de la primer cuota debe ser 20 o día hábil del mes que sigue a la Adhesión "
         "y reconocimiento de la deuda.",
         CampoPlan::FechaAd},
        {"17 count 180", plan(17), cuotas("180"), {}},
        {"17 count 181", plan(17), cuotas("181"), "ERROR: La cantidad de Cuotas debe ser menor o igual a 180. "},
        {"21 count 61", plan(21), cuotas("61"), "ERROR: La cantidad de Cuotas debe ser menor o igual a 60. "},
        {"M1", plan(17), cuotas("1"), corrija(17)},
        {"21 down payment 0", plan(21), [](ValoresRectificacion& v, Hechos&) { v.textAnticipo = "0"; },
         "ERROR: El importe para el anticipo de la Resolucion 05/15, Plan B debe ser mayor a 0.",
         CampoPlan::TextAnticipo},
        {"21 down payment blank", plan(21), [](ValoresRectificacion& v, Hechos&) { v.textAnticipo = ""; },
         "ERROR: El importe para el anticipo de la Resolucion 05/15, Plan B debe ser mayor a 0.",
         CampoPlan::TextAnticipo},
        {"21 paid down payment changed", plan(21),
         [](ValoresRectificacion&, Hechos& h) { h.anticipoModificable = false; }, kCambio},
        {"M2 no appended range", plan(17),
         [&](ValoresRectificacion& v, Hechos& h) {
             // Reprogramming with the rows left as valido made them: no appended row, so the plan
             // counts as not reprogrammed.
             v.modoReprogramacion = true;
             h.guardados = {guardado(4, 1, 24, adhesion)};
         },
         "ATENCION: No se ha reprogramado el plan Plan 17"},
        {"M2 two appended", plan(17),
         [&](ValoresRectificacion& v, Hechos& h) {
             reprogramado("11", {guardado(4, 1, 24, adhesion)})(v, h);
             // A second appended row is refused with the same text as none.
             v.rangos.push_back(v.rangos.back());
         },
         "ATENCION: No se ha reprogramado el plan Plan 17"},
        {"M2 no date", plan(17), reprogramado("", {guardado(4, 1, 24, adhesion)}),
         fechaReprog + " es incorrecta o no fue especificada."},
        {"M2 on the adhesion day", plan(17), reprogramado("10", {guardado(4, 1, 24, adhesion)}),
         fechaReprog + " debe ser superior a la Fecha de Adhesion al Plan."},
        {"M2 the day after", plan(17), reprogramado("11", {guardado(4, 1, 24, adhesion)}), {}},
        {"M2 on the last reprogramming", plan(17),
         reprogramado("20", {guardado(4, 1, 12, adhesion), guardado(5, 13, 24, adhesion, reprog)}),
         fechaReprog + " debe ser superior a la ultima Fecha de Reprogramacion del Plan."},
        {"M2 the day after it", plan(17),
         reprogramado("21", {guardado(4, 1, 12, adhesion), guardado(5, 13, 24, adhesion, reprog)}), {}},
        {"M2 with no stored date", plan(17), reprogramado("01", {guardado(4, 1, 24, {})}), {}},
        {"M3 the window's range checks", plan(17),
         [](ValoresRectificacion&, Hechos& h) { h.fallaRangosVentana = true; }, "-"},
        {"M4", plan(17), [](ValoresRectificacion& v, Hechos&) { v.rangos.back().porcentaje = "CONTADO"; },
         "ATENCION: No se rectificó el plan de la moratoria.", CampoPlan::msk_porcentaje},
        {"M4 box disabled", plan(17),
         [](ValoresRectificacion& v, Hechos&) {
             // With the percentage box disabled the refusal keeps its text but moves no focus.
             v.rangos.back().porcentaje = "CONTADO";
             v.porcentajeHabilitado = false;
         },
         "ATENCION: No se rectificó el plan de la moratoria.", CampoPlan::Ninguno},
    });
}

TEST(ConfirmacionRectificacion, WindowChecksStopWithoutAMessageOfTheirOwn)
{
    // valido(21) is a moratorium plan with a down payment, so both window checks could apply to
    // it.
    Hechos h;
    h.fallaRangosVentana = true;
    auto r = confirmar(valido(21), h);
    ASSERT_TRUE(r.rechazo);
    EXPECT_TRUE(r.rechazo->mensaje.isEmpty());
    // A failed range check stops confirmation before the down-payment check is ever called.
    EXPECT_EQ(h.chequeosAnticipoVentana, 0);

    // Reset to the defaults of Hechos before each step.
    h = {};
    h.fallaAnticipoVentana = true;
    r = confirmar(valido(21), h);
    ASSERT_TRUE(r.rechazo);
    EXPECT_TRUE(r.rechazo->mensaje.isEmpty());

    // Paid at once, the down-payment check runs and the confirmation goes on.
    h = {};
    h.fallaAnticipoVentana = true;
    r = confirmar(contado(21), h);
    EXPECT_FALSE(r.rechazo);
    // The check ran exactly once, and its failure did not refuse.
    EXPECT_EQ(h.chequeosAnticipoVentana, 1);

    // Reprogramming runs neither.
    h = {};
    h.fallaRangosVentana = h.fallaAnticipoVentana = true;
    ValoresRectificacion v = valido(21);
    v.modoReprogramacion = true;
    // The appended row continues the stored range 1–24 from 25 to 60, and 1 January 2022 is after
    // the stored adhesion of 15 March 2021, so every generic reprogramming check passes.
    v.rangos.push_back({"0", "25", "60", "30", "12", ""});
    fecha(v.fechaReprog, "01", "01", "2022");
    h.guardados = {guardado(4, 1, 24, QDate(2021, 3, 15))};
    EXPECT_FALSE(confirmar(v, h).rechazo);
}

TEST(ConfirmacionRectificacion, WithContadoEachCheckRefusesWithItsText)
{
    // con returns the lambda unchanged.
    const auto con = [](auto f) { return f; };
    const QString cargos =
        "ERROR: Verifique la Cantidad de Cargos Promedio a la fecha de adhesion al Plan Plan 17 para la Unidad "
        "Aportante. ";
    const QString situacion =
        "ERROR: Verifique no ha cargado Estado de establecimiento a la fecha de adhesion al Plan Plan 17 para la "
        "Unidad Aportante. ";
    // B4 and B5 move the adhesion year past the tables the stubs accept (2031 fails the index,
    // 2029 the due dates). B1 passes with instalment 1 confirmed but refuses from 2 on.
    comprobar({
        {"B1 instalment 2 paid", pagado(17), con([](ValoresRectificacion&, Hechos& h) { h.ultimaConfirmada = 2; }),
         "ERROR: No es posible ajustar la resolucion al pagoPlan 17\r\n 'CONTADO' debido a la existencia de múltiples "
         "pagos. "},
        {"B1 instalment 1 paid", pagado(17), [](ValoresRectificacion&, Hechos& h) { h.ultimaConfirmada = 1; }, {}},
        {"B2", pagado(17), [](ValoresRectificacion& v, Hechos&) { v.cantCuota = "2"; }, corrija(17)},
        {"B3", pagado(17), [](ValoresRectificacion& v, Hechos&) { v.fechaAd[1] = "13"; },
         "ERROR: Ingrese una fecha de Adhesion al plan valida.", CampoPlan::FechaAd},
        {"B4", pagado(17), [](ValoresRectificacion& v, Hechos&) { v.fechaAd[2] = "2031"; },
         "ERROR: Debe actualizar la tabla de intereses compensatorios.", CampoPlan::SALIR},
        {"B5", pagado(17), [](ValoresRectificacion& v, Hechos&) { v.fechaAd[2] = "2029"; },
         "ERROR: Debe actualizar la tabla de vencimientos.", CampoPlan::SALIR},
        {"B6", pagado(17), [](ValoresRectificacion& v, Hechos&) { v.rangos.back().porcentaje = "25"; },
         "ERROR: No se rectificó el plan de la moratoria. Presione el boton 'Rectificar'", CampoPlan::cmd_agrega_cuota},
        {"B7", pagado(17), [](ValoresRectificacion& v, Hechos&) { v.valorCuota = ""; },
         "ERROR: Ingrese un valor de cuota mayor a cero", CampoPlan::valorCuota},
        {"B8", pagado(17), [](ValoresRectificacion& v, Hechos&) { v.cargosPromedio = ""; }, cargos},
        {"B9", pagado(17), [](ValoresRectificacion& v, Hechos&) { v.estadoEstablec = -1; }, situacion},
        {"22 paid at once", pagado(22), [](ValoresRectificacion& v, Hechos&) { v.valorCuota = "2999,99"; },
         "ERROR: Ingrese un valor de cuota mayor a $3000", CampoPlan::valorCuota},
        {"22 count 25 paid at once", pagado(22), [](ValoresRectificacion& v, Hechos&) { v.cantCuota = "25"; },
         "ERROR: La cantidad de cuotas debe ser entre 1 y 24. ", CampoPlan::cantCuota},
        {"KC1", pagado(33), [](ValoresRectificacion& v, Hechos&) { v.textAnticipo = "0"; },
         "ATENCION: Ingrese un importe de cancelación en la forma de pago 'Contado' para este plan.",
         CampoPlan::TextAnticipo},
        {"KC4", pagado(33), [](ValoresRectificacion& v, Hechos&) { v.fechaVCuo1[1] = "05"; },
         "Atencion: La Fecha de Vencimiento de la primer cuota debe estar circunscripta entre la Fecha de Adhesión y "
         "Reconocimiento de la deuda y el último día hábil del mes de adhesión a la presente resolución.",
         CampoPlan::FechaAd},
        {"other codes", pagado(2), [](ValoresRectificacion& v, Hechos&) { v.textAnticipo = " "; },
         "ERROR: Ingrese el importe a pagar al Contado. ", CampoPlan::TextAnticipo},
    });
    // B8 and B9 also raise the window's error flag.
    Hechos h;
    // estadoEstablec -1 is the B9 case.
    ValoresRectificacion v = contado(17);
    v.estadoEstablec = -1;
    EXPECT_TRUE(confirmar(v, h).hayErrorValidacion);
}

TEST(ConfirmacionRectificacion, CeilingsAndTheConvenioChain)
{
    // rangos replaces the convenio's ranges with the given list.
    const auto rangos = [](std::vector<RangoAuxiliar> r) {
        return [r](ValoresRectificacion&, Hechos& h) { h.convenio = r; };
    };
    // C3 starts at 2 instead of 1, C4 leaves a gap between 5 and 7, C5 ends at 10 against a count
    // of 12; the chain 1–5, 6–12 passes.
    comprobar({
        {"C1 999999,99", plan(6), [](ValoresRectificacion& v, Hechos&) { v.textAnticipo = "999999,99"; }, {}},
        {"C1 1000000", plan(6), [](ValoresRectificacion& v, Hechos&) { v.textAnticipo = "1000000"; },
         "ERROR: El valor del anticipo debe ser menor a 1.000.000. ", CampoPlan::TextAnticipo},
        {"C2", pagado(2), [](ValoresRectificacion& v, Hechos&) { v.textAnticipo = "1000000"; },
         "ERROR: El valor del contado debe ser menor a 1.000.000. ", CampoPlan::TextAnticipo},
        {"C3", plan(1), rangos({{0, 2, 5, 10}, {0, 6, 12, 10}}), "ERROR: Verifique que exista un Rango con Mínimo 1. ",
         CampoPlan::EditarConv},
        {"C4", plan(1), rangos({{0, 1, 5, 10}, {0, 7, 12, 10}}), "ERROR: Verifique los Rangos ingresados para el Convenio. ",
         CampoPlan::EditarConv},
        {"C5", plan(1), rangos({{0, 1, 5, 10}, {0, 6, 10, 10}}),
         "ERROR: Verifique que exista un Rango con Máximo igual a la Cantidad de Cuotas. ", CampoPlan::EditarConv},
        {"C chain 1-5, 6-12", plan(1), rangos({{0, 1, 5, 10}, {0, 6, 12, 10}}), {}},
    });
}

TEST(ConfirmacionRectificacion, TheValueBoxTakesCommasOncePastTheDateChecks)
{
    Hechos h;
    ValoresRectificacion v = valido(23);
    v.valorCuota = "1.500";
    // Once the date checks pass, the value comes back with its dot turned into a comma.
    EXPECT_EQ(confirmar(v, h).valorCuota, "1,500");
    // 31 April is refused as an invalid date before the value is touched, so "1.500" comes back as
    // typed.
    v.fechaVCuo1[0] = "31";
    v.fechaVCuo1[1] = "04";
    EXPECT_EQ(confirmar(v, h).valorCuota, "1.500");
}

TEST(ConfirmacionRectificacion, APaymentLeftWithoutItsInstalmentIsRefusedLast)
{
    // The plan's instalment list as stored and its payments.
    const auto pagos = [](int cd, int clase, int n, bool anticipo, std::vector<PagoDeCuota> p) {
        return [=](ValoresRectificacion&, Hechos& h) {
            h.lineas = LineasCuotaDe(static_cast<qint16>(cd), static_cast<qint16>(clase), n,
                                     [anticipo] { return anticipo; });
            h.pagos = p;
        };
    };
    // y applies two changes in order to the same values and answers.
    const auto y = [](auto primero, auto luego) {
        return [=](ValoresRectificacion& v, Hechos& h) {
            primero(v, h);
            luego(v, h);
        };
    };
    const auto cuenta = [](const char* n) { return [n](ValoresRectificacion& v, Hechos&) { v.cantCuota = n; }; };
    const QString superior = TextosCantidad::PagosSuperiores;
    // A count of 10 refuses a payment on instalment 11, whether it is "C" or "G". The stored count
    // is rounded, so "10,6" becomes 11 and keeps the payment, while "10,4" becomes 10 and does
    // not. Refusals from the convenio ranges and from multiple confirmed payments come before this
    // check.
    comprobar({
        {"a count below a confirmed payment", plan(23), y(cuenta("10"), pagos(23, 1, 24, false, {{11, "C"}})),
         superior},
        {"a count below a generated payment", plan(23), y(cuenta("10"), pagos(23, 1, 24, false, {{11, "G"}})),
         superior},
        {"the count as the plan stores it, rounded", plan(23), y(cuenta("10,6"), pagos(23, 1, 24, false, {{11, "C"}})),
         {}},
        {"rounded down", plan(23), y(cuenta("10,4"), pagos(23, 1, 24, false, {{11, "C"}})), superior},
        {"the convenio's ranges refuse first", plan(1),
         y(y(cuenta("10"), pagos(1, 2, 12, false, {{11, "C"}})),
           [](ValoresRectificacion&, Hechos& h) { h.convenio = {{0, 1, 5, 10}, {0, 6, 9, 10}}; }),
         "ERROR: Verifique que exista un Rango con Máximo igual a la Cantidad de Cuotas. ", CampoPlan::EditarConv},
        {"several confirmed payments refuse a cash moratorium first", pagado(17),
         y(pagos(17, 3, 24, false, {{3, "C"}}), [](ValoresRectificacion&, Hechos& h) { h.ultimaConfirmada = 3; }),
         "ERROR: No es posible ajustar la resolucion al pagoPlan 17\r\n 'CONTADO' debido a la existencia de múltiples "
         "pagos. "},
        {"a generated one is refused last", pagado(17), pagos(17, 3, 24, false, {{3, "G"}}), superior},
        {"a payment no line of the plan ever showed stays as it was", pagado(17),
         pagos(17, 3, 24, false, {{0, "C"}}), {}},
        {"class 4 paid at once keeps instalment 1 under \"Contado\"", pagado(33), pagos(33, 4, 5, false, {{1, "C"}}),
         {}},
        {"class 4 paid at once takes instalment 2", pagado(33), pagos(33, 4, 5, false, {{2, "C"}}), superior},
        {"class 4 without the down payment it had", plan(33), pagos(33, 4, 24, true, {{0, "C"}, {1, "C"}}),
         TextoAnticipoPagado},
        {"code 6 paid at once keeps its down payment", pagado(6), pagos(6, 2, 12, true, {{0, "C"}}), {}},
        {"code 6 paid at once takes instalment 1", pagado(6), pagos(6, 2, 12, true, {{0, "C"}, {1, "C"}}), superior},
    });
}
