// The checks of a new plan, as plain functions: each refusal's exact text,
// field and correction, by family, and what passes.
#include <gtest/gtest.h>

#include "CajasFecha.h"

#include "plans/ReglasPlan.h"
#include "platform/MessageService.h"

using namespace torven;
using torven::test::fecha;

namespace {

// Stored facts of a school that has plan 18 only and every reference row.
ConsultasPlan hechos(std::vector<RangoAuxiliar> rangos = {{0, 1, 12, 100}})
{
    // Stored facts are given as lambdas, so the checks run without a database.
    ConsultasPlan c;
    // Only plan 18 is held. This is what makes a new plan 18 refused as already adhered, and plan
    // 19 refused as conflicting with it.
    c.tienePlan = [](int cd) { return cd == 18; };
    c.dsPlanEntreComillas = [](int cd) { return QStringLiteral("'Plan %1'").arg(cd); };
    // Index rows exist for years below 2030 and due-date rows for years below 2029. Adhesion in
    // 2030 hits the index error and 2029 the due-date error.
    c.existeIndice = [](int, int, int anio) { return anio < 2030; };
    c.existeVencimiento = [](int, int anio) { return anio < 2029; };
    c.vencimientoPresentacionValido = [] { return true; };
    // Captured by value so the returned facts keep the ranges after the argument is gone.
    c.rangosConvenio = [rangos] { return rangos; };
    return c;
}

// A plan of each family as a user completes it correctly.
ValoresPlan valido(int cd)
{
    ValoresPlan v;
    v.cdPlan = cd;
    v.dsPlan = QStringLiteral("Plan %1").arg(cd);
    v.nombreEscuela = "ESCUELA ";
    // Code to class: 5 and 23..32 give 1, 33 gives 4, 17..21 give 3, anything else 2. So 22 gets
    // class 2, and 8..14 get 2 unless a test overrides it.
    v.clase = cd == 5 || (cd >= 23 && cd <= 32) ? 1 : cd == 33 ? 4 : (cd >= 17 && cd <= 21) ? 3 : 2;
    // Defaults for every family: 12 instalments of 1000, changed below where a family needs other
    // values.
    v.cantCuota = "12";
    v.valorCuota = "1000";
    switch (cd) {
    case 1:
        // Plan 1 passes with value 0 because the default ranges in hechos cover 1..12, matching
        // its 12 instalments.
        v.valorCuota = "0";
        fecha(v.fechaVCuo1, "20", "05", "2024");
        break;
    case 2: case 3: case 4:
        fecha(v.fechaVCuo1, "17", "05", "2002");
        break;
    case 6: case 7:
        // Plans 6 and 7 take a 5000 down payment with the first due date on the 20th.
        v.anticipo = true;
        v.textAnticipo = "5000";
        fecha(v.fechaVCuo1, "20", "03", "2007");
        break;
    case 15: case 16:
        fecha(v.fechaVCuo1, "30", "04", "2024");
        break;
    case 17: case 19: case 20: case 21:
        // Moratoria plans: 24 instalments at value 0, a 25 percent rate over range 001..024, and
        // the 2010/2021 census fields set. The due month "4" is deliberately unpadded.
        v.cantCuota = "24";
        v.valorCuota = "0";
        v.porcentaje = "25";
        v.cuotaDesde = "001";
        v.cuotaHasta = "024";
        v.hayRangoMoratoria = true;
        v.cargosPromedio = "12";
        v.estadoEstablec = 2;
        fecha(v.fechaAd, "15", "03", "2021");
        fecha(v.fechaVCuo1, "10", "4", "2021");
        if (cd == 21)
            v.textAnticipo = "5000";
        break;
    case 22:
        // Plan 22 has no first due date, only an adhesion date, and 3000 is the lowest value
        // accepted.
        v.valorCuota = "3000";
        fecha(v.fechaAd, "15", "03", "2021");
        break;
    case 33:
        // 13 instalments, above 12, require the down payment, and the first due date is the 20th
        // of the month after adhesion.
        v.cantCuota = "13";
        v.anticipo = true;
        v.textAnticipo = "5000";
        fecha(v.fechaAd, "10", "04", "2024");
        fecha(v.fechaVCuo1, "20", "05", "2024");
        break;
    default:
        fecha(v.fechaVCuo1, "20", "05", "2024");
        break;
    }
    return v;
}

TEST(PlanRules, APlanOfEveryFamilyCompletedCorrectlyPasses)
{
    // Codes 18 and 19 are left out: 18 is already held and 19 is refused because of it. Codes
    // 8..14 and 24..32 are covered elsewhere or not at all.
    for (int cd : {1, 2, 3, 4, 5, 6, 7, 15, 16, 17, 20, 21, 22, 23, 33}) {
        const auto r = VerificarPlan(valido(cd), hechos());
        EXPECT_FALSE(r) << cd << ": " << (r ? r->mensaje.toStdString() : "");
    }
}

// A case starts from valido(cd), applies cambio, and names the exact message and focused field
// expected.
struct Caso {
    int cd;
    std::function<void(ValoresPlan&)> cambio;
    QString mensaje;
    CampoPlan foco;
};

TEST(PlanRules, EachCheckRefusesWithItsTextAndField)
{
    // Appended after "\r\n" to the cash-correction message of the moratoria plans.
    const QString contado = QStringLiteral(" o bien marque 'CONTADO' y especifique el importe de la cuota de contado si "
                                           "desea abonar en un pago. ");
    // Each case changes one or a few fields of a valid plan and expects the refusal VerificarPlan
    // returns. Examples: plan 2 with 4 instalments of 199,99 fails the 200 minimum, plan 22 with
    // 25 instalments fails "entre 1 y 24", and plan 1 with 24 instalments no longer matches the
    // 1..12 ranges, so the focus goes to min.
    const std::vector<Caso> casos = {
        // Opening checks.
        {2, [](ValoresPlan& v) { v.cdPlan = 0; }, "ERROR: Seleccione un Plan. ", CampoPlan::desplan},
        {2, [](ValoresPlan& v) { v.cdPlan = 18; v.valorCuota = "x"; },
         "ATENCION: No es posible suscribir a la Resolución 'Plan 18' ya que el establecimiento está adherido a la misma.",
         CampoPlan::Ninguno},
        {19, [](ValoresPlan&) {},
         "ATENCION: No es posible adherir a 'Resolución 04/2014' ya que el establecimiento ESCUELA  está suscripto a "
         "'Resolucion 09/2012'.", CampoPlan::Ninguno},
        // Instalment checks.
        {2, [](ValoresPlan& v) { v.cantCuota = ""; }, "ERROR: Verifique la Cantidad de Cuotas. ", CampoPlan::cantCuota},
        {2, [](ValoresPlan& v) { v.valorCuota = ","; }, "ERROR: Ingrese el Valor de la Cuota.", CampoPlan::valorCuota},
        {2, [](ValoresPlan& v) { v.valorCuota = "1000000"; },
         "ERROR: El valor de la cuota excede el importe máximo permitido para el plan.", CampoPlan::Ninguno},
        {17, [](ValoresPlan& v) { v.cantCuota = "181"; }, "ERROR: La cantidad de Cuotas no puede superar a 180. ",
         CampoPlan::cantCuota},
        {20, [](ValoresPlan& v) { v.cantCuota = "61"; },
         "ERROR: La cantidad de Cuotas no puede superar a sesenta (60). ", CampoPlan::cantCuota},
        {17, [](ValoresPlan& v) { v.fechaAd[0] = "31"; v.fechaAd[1] = "02"; },
         "ERROR: Ingrese una fecha de Adhesion al plan valida.", CampoPlan::FechaAd},
        {17, [](ValoresPlan& v) { v.fechaAd[2] = "2030"; },
         "ERROR: Debe actualizar la tabla de intereses compensatorios.", CampoPlan::SALIR},
        {17, [](ValoresPlan& v) { v.fechaAd[2] = "2029"; }, "ERROR: Debe actualizar la tabla de vencimientos.",
         CampoPlan::SALIR},
        {3, [](ValoresPlan& v) { v.fechaVCuo1[1] = ""; }, "ERROR: Ingrese la Fecha de Vencimiento. ",
         CampoPlan::FechaVCuo1},
        {1, [](ValoresPlan& v) { v.fechaVCuo1[0] = ""; }, "ERROR: Ingrese la Fecha de Vencimiento. ",
         CampoPlan::FechaVCuo1},
        {12, [](ValoresPlan& v) { v.clase = 0; v.fechaVCuo1[2] = " "; }, "ERROR: Ingrese la Fecha de Vencimiento. ",
         CampoPlan::FechaVCuo1},
        {6, [](ValoresPlan& v) { v.fechaVCuo1[0] = "15"; },
         "ERROR: El día de la Fecha de Vencimiento de la primer cuota debe ser el 20 o hábil anterior. ",
         CampoPlan::FechaVCuo1},
        {7, [](ValoresPlan& v) { v.fechaVCuo1[0] = "21"; },
         "ERROR: El día de la Fecha de Vencimiento de la primer cuota debe ser el 20 o hábil anterior. ",
         CampoPlan::FechaVCuo1},
        // Table of checks by code.
        {2, [](ValoresPlan& v) { v.cantCuota = "121"; }, "ERROR: La cantidad de cuotas debe ser menor o igual a 120. ",
         CampoPlan::cantCuota},
        {2, [](ValoresPlan& v) { v.cantCuota = "4"; v.valorCuota = "199,99"; },
         "ERROR: El importe de la cuota debe ser mayor o igual a 200. ", CampoPlan::valorCuota},
        {3, [](ValoresPlan& v) { v.cantCuota = "11"; v.valorCuota = "100"; },
         "ERROR: El importe de la cuota debe ser mayor o igual a 200. ", CampoPlan::valorCuota},
        {4, [](ValoresPlan& v) { v.cantCuota = "61"; }, "ERROR: La cantidad de cuotas debe ser menor o igual a 60. ",
         CampoPlan::cantCuota},
        {4, [](ValoresPlan& v) { v.cantCuota = "25"; v.valorCuota = "100"; },
         "ERROR: El importe de la cuota debe ser mayor o igual a 200. ", CampoPlan::valorCuota},
        {6, [](ValoresPlan& v) { v.anticipo = false; }, "ERROR: Debe seleccionar si es Contado o Anticipo. ",
         CampoPlan::Contado},
        {6, [](ValoresPlan& v) { v.cantCuota = "97"; }, "ERROR: La cantidad de cuotas debe ser menor o igual a 96. ",
         CampoPlan::cantCuota},
        {7, [](ValoresPlan& v) { v.cantCuota = "121"; }, "ERROR: La cantidad de cuotas debe ser menor o igual a 120. ",
         CampoPlan::cantCuota},
        {7, [](ValoresPlan& v) { v.valorCuota = "199"; }, "ERROR: El importe de la cuota debe ser mayor o igual a 200. ",
         CampoPlan::valorCuota},
        {6, [](ValoresPlan& v) { v.textAnticipo = ""; }, "ERROR: Ingrese un importe válido en el anticipo. ",
         CampoPlan::TextAnticipo},
        {7, [](ValoresPlan& v) { v.textAnticipo = "199,99"; },
         "ERROR: El importe del anticipo debe ser mayor o igual a 200. ", CampoPlan::TextAnticipo},
        {15, [](ValoresPlan& v) { v.cantCuota = "73"; }, "ERROR: La cantidad de cuotas debe ser menor o igual a 72. ",
         CampoPlan::cantCuota},
        {16, [](ValoresPlan& v) { v.cantCuota = "2"; v.valorCuota = "699,99"; },
         "ERROR: El importe de la cuota debe ser mayor o igual a 700. ", CampoPlan::valorCuota},
        {15, [](ValoresPlan& v) { v.fechaVCuo1[1] = "02"; v.fechaVCuo1[0] = "31"; },
         "ERROR: Ingrese una fecha de Vencimiento válida para el plan .", CampoPlan::FechaVCuo1},
        {17, [](ValoresPlan& v) { v.cantCuota = "1"; },
         "ERROR: Corrija la cantidad de cuotas para Plan 17\r\n" + contado, CampoPlan::Ninguno},
        {17, [](ValoresPlan& v) { v.porcentaje = ""; },
         "ERROR: Ingrese el porcentaje que aplicará a las cuotas de la moratoria. ", CampoPlan::msk_porcentaje},
        {17, [](ValoresPlan& v) { v.porcentaje = "19,9"; },
         "ERROR: Ingrese porcentaje mayor o igual al 20 % del valor de la cuota. ", CampoPlan::msk_porcentaje},
        {17, [](ValoresPlan& v) { v.hayRangoMoratoria = false; },
         "ERROR: No se especificó el rango de cuotas y porcentaje aplicado a las mismas en la grilla de la moratoria. ",
         CampoPlan::cmd_agrega_cuota},
        {17, [](ValoresPlan& v) { v.cargosPromedio = ""; },
         "ERROR: Verifique la Cantidad de Cargos Promedio al 2010 de la Unidad Aportante. ", CampoPlan::Ninguno},
        {17, [](ValoresPlan& v) { v.estadoEstablec = -1; },
         "ERROR: Verifique no ha cargado Estado del Establecimiento al 2010 de la Unidad Aportante. ",
         CampoPlan::Ninguno},
        {20, [](ValoresPlan& v) { v.porcentaje = "19"; },
         "ERROR: Ingrese porcentaje mayor o igual al 20 % del valor de la cuota. ", CampoPlan::msk_porcentaje},
        {21, [](ValoresPlan& v) { v.porcentaje = "9,99"; },
         "ERROR: Ingrese porcentaje mayor o igual al 10 % del valor de la cuota. ", CampoPlan::msk_porcentaje},
        {21, [](ValoresPlan& v) { v.textAnticipo = "0,50"; },
         "ERROR: Ingrese valor del Anticipo corresponciente a la moratoria. ", CampoPlan::TextAnticipo},
        {20, [](ValoresPlan& v) { v.cargosPromedio = ""; },
         "ERROR: Verifique la Cantidad de Cargos Promedio al año 2021 de la Unidad Aportante. ", CampoPlan::Ninguno},
        {21, [](ValoresPlan& v) { v.estadoEstablec = -1; },
         "ERROR: Verifique la Situacion del Establecimiento al año 2021 de la Unidad Aportante. ", CampoPlan::Ninguno},
        {22, [](ValoresPlan& v) { v.fechaAd[2] = "21"; }, "ERROR: Ingrese una fecha de Adhesion al plan valida.",
         CampoPlan::FechaAd},
        {22, [](ValoresPlan& v) { v.cantCuota = "25"; }, "ERROR: La cantidad de cuotas debe ser entre 1 y 24. ",
         CampoPlan::cantCuota},
        {22, [](ValoresPlan& v) { v.cantCuota = "0"; }, "ERROR: La cantidad de cuotas debe ser entre 1 y 24. ",
         CampoPlan::cantCuota},
        {22, [](ValoresPlan& v) { v.cantCuota = "24"; v.valorCuota = "2999,99"; },
         "ERROR: Ingrese un valor de cuota mayor a $3000", CampoPlan::valorCuota},
        {23, [](ValoresPlan& v) { v.cantCuota = "0"; }, "ERROR: La cantidad de cuotas debe ser mayor a 0. ",
         CampoPlan::cantCuota},
        {5, [](ValoresPlan& v) { v.valorCuota = "0"; },
         "ERROR: El importe de la cuota para un Compromiso de Pago debe ser mayor a 0.", CampoPlan::valorCuota},
        {5, [](ValoresPlan& v) { v.fechaVCuo1[0] = "31"; v.fechaVCuo1[1] = "02"; },
         "ERROR: Ingrese una fecha de Vencimiento válida para el plan .", CampoPlan::FechaVCuo1},
        {33, [](ValoresPlan& v) { v.fechaAd[1] = "13"; }, "ERROR: Ingrese una fecha de Adhesion al plan valida.",
         CampoPlan::FechaAd},
        {33, [](ValoresPlan& v) { v.cantCuota = "0"; },
         "ERROR: La cantidad de cuotas para la presente resolución debe ser mayor a 0. ", CampoPlan::cantCuota},
        {33, [](ValoresPlan& v) { v.cantCuota = "73"; }, "ERROR: La cantidad de cuotas debe ser menor o igual a 72. ",
         CampoPlan::cantCuota},
        {33, [](ValoresPlan& v) { v.cantCuota = "12"; },
         "Atención: El plan seleccionado junto a la cantidad de cuotas (entre 2 y 12) especificada no requiere pago de "
         "Anticipo.", CampoPlan::valorCuota},
        {33, [](ValoresPlan& v) { v.anticipo = false; },
         "Atención: El plan seleccionado junto a la cantidad de cuotas (superior a 12) especificada requiere pago de "
         "Anticipo.", CampoPlan::valorCuota},
        {33, [](ValoresPlan& v) { v.valorCuota = "0"; },
         "ERROR: El importe de la Cuota para la presente resolución debe ser mayor a 0.", CampoPlan::valorCuota},
        {33, [](ValoresPlan& v) { v.fechaVCuo1[1] = "00"; },
         "ATENCION: La Fecha de Vencimiento para la presente resolución es Inválida. ", CampoPlan::FechaVCuo1},
        {33, [](ValoresPlan& v) { v.fechaVCuo1[0] = "21"; },
         "Atencion: La Fecha de Vencimiento de la primer cuota debe ser 20 o día hábil del mes que sigue a la Adhesión "
         "y reconocimiento de la deuda.", CampoPlan::FechaAd},
        {33, [](ValoresPlan& v) { v.anticipo = false; v.textAnticipo = ""; v.cantCuota = "12"; v.fechaVCuo1[0] = "01"; v.fechaVCuo1[1] = "05"; },
         "Atencion: La Fecha de Vencimiento de la primer cuota debe estar circunscripta entre la Fecha de Adhesión y "
         "Reconocimiento de la deuda y el último día hábil del mes de adhesión a la presente resolución.",
         CampoPlan::FechaAd},
        // The convenio's ranges.
        {1, [](ValoresPlan& v) { v.cantCuota = "24"; },
         "ERROR: Verifique que exista un Rango con Máximo igual a la Cantidad de Cuotas. ", CampoPlan::min},
        // Final checks.
        {7, [](ValoresPlan& v) { v.textAnticipo = "1000000"; },
         "ERROR: El valor del anticipo debe ser menor a 1.000.000. ", CampoPlan::TextAnticipo},
        {5, [](ValoresPlan& v) { v.contado = true; v.textAnticipo = "1000000"; },
         "ERROR: El valor del contado debe ser menor a 1.000.000. ", CampoPlan::TextAnticipo},
        {6, [](ValoresPlan& v) { v.fechaVCuo1[1] = "13"; },
         "ERROR: Ingrese una fecha de Vencimiento válida para el plan .", CampoPlan::FechaVCuo1},
        // Cash branch.
        {17, [](ValoresPlan& v) { v.contado = true; v.cantCuota = "2"; },
         "ERROR: Corrija la cantidad de cuotas para Plan 17\r\n" + contado, CampoPlan::cantCuota},
        {20, [](ValoresPlan& v) { v.contado = true; v.cantCuota = "1"; v.cargosPromedio = "x"; },
         "ERROR: Verifique la Cantidad de Cargos Promedio a la Adhesion del Establecimiento. ", CampoPlan::Ninguno},
        {21, [](ValoresPlan& v) { v.contado = true; v.cantCuota = "1"; v.textAnticipo = "0,50"; },
         "ERROR: Ingrese valor del Anticipo corresponciente a la moratoria. ", CampoPlan::TextAnticipo},
        {17, [](ValoresPlan& v) { v.contado = true; v.cantCuota = "1"; v.estadoEstablec = -1; },
         "ERROR: Verifique la Situacion del Establecimiento al año 2021 de la Unidad Aportante. ", CampoPlan::Ninguno},
        {22, [](ValoresPlan& v) { v.contado = true; v.cantCuota = ""; },
         "ERROR: La cantidad de cuotas debe ser entre 1 y 24. ", CampoPlan::cantCuota},
        {22, [](ValoresPlan& v) { v.contado = true; v.cantCuota = "2"; },
         "ERROR: Existe una inconsistencia entre el indicador de CONTADO Y la cantidad de cuotas especificadas. ",
         CampoPlan::cantCuota},
        {22, [](ValoresPlan& v) { v.contado = true; v.cantCuota = "1"; v.valorCuota = "2999,99"; },
         "ERROR: Ingrese un valor de cuota mayor a $3000", CampoPlan::valorCuota},
        {33, [](ValoresPlan& v) { v.contado = true; v.anticipo = false; v.textAnticipo = ""; },
         "ATENCION: Ingrese un importe de cancelación en la forma de pago 'Contado' para este plan.",
         CampoPlan::TextAnticipo},
        {33, [](ValoresPlan& v) { v.contado = true; v.anticipo = false; v.fechaVCuo1[0] = "01"; },
         "Atencion: La Fecha de Vencimiento de la primer cuota debe estar circunscripta entre la Fecha de Adhesión y "
         "Reconocimiento de la deuda y el último día hábil del mes de adhesión a la presente resolución.",
         CampoPlan::FechaAd},
        {6, [](ValoresPlan& v) { v.contado = true; v.anticipo = false; v.textAnticipo = " "; },
         "ERROR: Ingrese el importe a pagar al Contado. ", CampoPlan::TextAnticipo},
    };
    for (const Caso& c : casos) {
        ValoresPlan v = valido(c.cd);
        c.cambio(v);
        const auto r = VerificarPlan(v, hechos());
        // ASSERT so a case that passes stops before r is dereferenced.
        ASSERT_TRUE(r) << c.cd << " " << c.mensaje.toStdString();
        EXPECT_EQ(r->mensaje, c.mensaje) << c.cd;
        // foco names the field the window should focus. Ninguno means none, and SALIR is the exit
        // button used for the reference-table errors.
        EXPECT_EQ(r->foco, c.foco) << c.cd << " " << c.mensaje.toStdString();
    }
}

// Edge values on the passing side of limits refused in the table above. Plan 2 takes 100 at 3
// instalments, plan 3 takes 100 at 10 (11 is refused), and plan 6 takes 96 instalments and due day
// 16 in March 2007 where 15 and 21 are refused. Plan 21 takes a 1,50 down payment where 0,50 is
// refused, and plan 7 takes 999999,99 where 1000000 is refused.
TEST(PlanRules, LimitsPassAtTheirEdge)
{
    const std::vector<std::pair<int, std::function<void(ValoresPlan&)>>> pasan = {
        {2, [](ValoresPlan& v) { v.cantCuota = "3"; v.valorCuota = "100"; }},
        {2, [](ValoresPlan& v) { v.valorCuota = "999999,99"; }},
        {3, [](ValoresPlan& v) { v.cantCuota = "10"; v.valorCuota = "100"; }},
        {6, [](ValoresPlan& v) { v.cantCuota = "96"; v.fechaVCuo1[0] = "16"; }},
        {7, [](ValoresPlan& v) { v.cantCuota = "120"; }},
        {15, [](ValoresPlan& v) { v.cantCuota = "1"; v.valorCuota = "100"; }},
        {17, [](ValoresPlan& v) { v.cantCuota = "180"; v.porcentaje = "20"; }},
        {20, [](ValoresPlan& v) { v.cantCuota = "60"; }},
        {21, [](ValoresPlan& v) { v.porcentaje = "10"; }},
        {22, [](ValoresPlan& v) { v.cantCuota = "24"; }},
        {33, [](ValoresPlan& v) { v.fechaAd[1] = "03"; v.fechaVCuo1[0] = "19"; v.fechaVCuo1[1] = "04"; }},
        {33, [](ValoresPlan& v) { v.fechaAd[1] = "09"; v.fechaVCuo1[0] = "18"; v.fechaVCuo1[1] = "10"; }},
        {33, [](ValoresPlan& v) { v.anticipo = false; v.textAnticipo = ""; v.cantCuota = "12"; v.fechaVCuo1[0] = "30"; v.fechaVCuo1[1] = "04"; }},
        {21, [](ValoresPlan& v) { v.contado = true; v.cantCuota = "1"; v.textAnticipo = "1,50"; }},
        {22, [](ValoresPlan& v) { v.contado = true; v.cantCuota = "1"; }},
        {33, [](ValoresPlan& v) { v.contado = true; v.anticipo = false; v.fechaVCuo1[0] = "30"; v.fechaVCuo1[1] = "04"; }},
        {7, [](ValoresPlan& v) { v.textAnticipo = "999999,99"; }},
    };
    for (const auto& [cd, cambio] : pasan) {
        ValoresPlan v = valido(cd);
        cambio(v);
        const auto r = VerificarPlan(v, hechos());
        EXPECT_FALSE(r) << cd << ": " << (r ? r->mensaje.toStdString() : "");
    }
}

TEST(PlanRules, LastDayOfPlans15And16CorrectsTheDayAndThenPasses)
{
    // Plans 15 and 16 want the first due date on the last day of the month.
    ValoresPlan v = valido(15);
    fecha(v.fechaVCuo1, "15", "04", "2024");
    // Day 15 of April 2024 is refused with a notice, not an error, and the day to use is returned
    // in diaVencimiento.
    const auto r = VerificarPlan(v, hechos());
    ASSERT_TRUE(r);
    EXPECT_EQ(r->mensaje, "ATENCION: El dia de la fecha de vencimiento de la primer cuota \r\nno corresponde al ultimo "
                          "dia del mes de adhesion al plan.\r\nEl dia sera recalculado para proseguir con el Alta de "
                          "'Plan 15'");
    EXPECT_EQ(r->foco, CampoPlan::Ninguno);
    ASSERT_TRUE(r->diaVencimiento);
    EXPECT_EQ(*r->diaVencimiento, "30");
    // Writing back the suggested "30", as a caller would, makes the same values pass.
    v.fechaVCuo1[0] = *r->diaVencimiento;
    EXPECT_FALSE(VerificarPlan(v, hechos()));
}

TEST(PlanRules, ConvenioRangesAreChainedFromOneToTheCount)
{
    const struct {
        std::vector<RangoAuxiliar> rangos;
        QString mensaje;
    } casos[] = {
        {{}, "ERROR: Ingrese Cuotas del Convenio. "},
        {{{0, 2, 12, 1}}, "ERROR: Verifique que exista un Rango con Mínimo 1. "},
        {{{0, 1, 3, 1}, {0, 5, 12, 1}}, "ERROR: Verifique los Rangos ingresados para el Convenio. "},
        {{{0, 1, 3, 1}, {0, 4, 10, 1}}, "ERROR: Verifique que exista un Rango con Máximo igual a la Cantidad de Cuotas. "},
    };
    for (const auto& c : casos) {
        // valido(1) has 12 instalments, so a valid chain must start at 1 and end at 12.
        const auto r = VerificarPlan(valido(1), hechos(c.rangos));
        ASSERT_TRUE(r);
        EXPECT_EQ(r->mensaje, c.mensaje);
        // Every range refusal focuses min and asks for that field to be enabled.
        EXPECT_EQ(r->foco, CampoPlan::min);
        EXPECT_TRUE(r->habilitarMin);
    }
    // The ranges 1-3, 4-10 and 11-12 chain without gaps from 1 to 12, so the plan passes.
    EXPECT_FALSE(VerificarPlan(valido(1), hechos({{0, 1, 3, 1}, {0, 4, 10, 1}, {0, 11, 12, 1}})));
}

// Codes 8 to 14 are not in the delivered catalogue; a file that holds them
// gets the rules of their stored class: class 1 the commitment checks, class
// 4 the down-payment checks, any other class only the required due date.
TEST(PlanRules, CodesEightToFourteenFollowTheirStoredClass)
{
    // Each code from 8 to 14 is run through all three stored classes and through no class.
    for (int cd = 8; cd <= 14; ++cd) {
        ValoresPlan v = valido(cd);
        v.clase = 1;
        // Class 1 with value 0 gets the commitment refusal of plan 5.
        v.valorCuota = "0";
        auto r = VerificarPlan(v, hechos());
        ASSERT_TRUE(r) << cd;
        EXPECT_EQ(r->mensaje, "ERROR: El importe de la cuota para un Compromiso de Pago debe ser mayor a 0.");

        // Reuses plan 33's values, class 4 included, under code cd, so the 73 instalments hit the
        // 72 limit of that class.
        v = valido(33);
        v.cdPlan = cd;
        v.cantCuota = "73";
        r = VerificarPlan(v, hechos());
        ASSERT_TRUE(r) << cd;
        EXPECT_EQ(r->mensaje, "ERROR: La cantidad de cuotas debe ser menor o igual a 72. ");

        // Class 2 for these codes sets no count or amount limit, so 500 instalments of 1 pass.
        v = valido(cd);
        v.clase = 2;
        v.cantCuota = "500";
        v.valorCuota = "1";
        EXPECT_FALSE(VerificarPlan(v, hechos())) << cd;
        v.fechaVCuo1[0] = "";   // a date typed in part is no date
        r = VerificarPlan(v, hechos());
        ASSERT_TRUE(r);
        EXPECT_EQ(r->mensaje, "ERROR: Ingrese una fecha de Vencimiento válida para el plan .");
        v.clase = 0;            // a code without class: the date is required
        r = VerificarPlan(v, hechos());
        ASSERT_TRUE(r);
        EXPECT_EQ(r->mensaje, "ERROR: Ingrese la Fecha de Vencimiento. ");
    }
}

}  // namespace
