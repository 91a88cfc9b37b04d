/*
 * Checks the entry of a monthly declaration before it is stored. Each function reads the boxes'
 * texts and the declaration's database state, then returns a ResultadoEntrada carrying the message
 * and the field the window should focus, or a plain bool. validarDatos runs the whole entry in a
 * fixed order and reuses validarFechaPago. verificarAlEnter checks only the field where Enter was
 * pressed, so a value can pass there and still be refused by validarDatos.
 * ValidarCargosYTotalRemuneracion and validarSaldosCuota run later, once the numbers have been
 * read, and DifiereDelOptimo compares a typed contribution with the computed one.
 */
#include "declarations/EntradaDDJJ.h"

#include <cmath>

#include "shell/AbrirDDJJ.h"
#include "computation/Hacedor.h"
#include "computation/Multa.h"
#include "computation/Redondeo.h"
#include "computation/SaldosDDJJ.h"
#include "computation/declaracionjurada.h"
#include "planmodel/CuotaMoratoria.h"
#include "planmodel/moratoria.h"
#include "platform/Clock.h"
#include "platform/MessageService.h"  // kCrLf
#include "shell/Fechas.h"
#include "shell/Lookups.h"
#include "shell/Numeros.h"

namespace torven {

// The gap is taken as an absolute value, so a shortfall and an excess count alike. It passes
// through ValorLeido before the comparison, so the 0.50 bound applies to the value ValorLeido
// returns, not to the raw difference. The comparison is strict.
bool DifiereDelOptimo(double aporte, double optimo) { return ValorLeido(std::fabs(aporte - optimo)) > 0.50; }

ResultadoEntrada validarFechaPago(const declaracionjurada& dj, const TextosEntrada& t)
{
    // Only the year is checked here for emptiness and length; day and month are left to
    // F_PagoCorrecta. A two-digit year is refused before any date is built.
    const QString anio = t.pagoAnio.trimmed();
    if (anio.isEmpty())
        return ResultadoEntrada::mal(QStringLiteral("ERROR: Ingrese el año de la fecha de pago."),
                                     CampoEntrada::FechaPagoAnio);
    if (anio.size() != 4)
        return ResultadoEntrada::mal(QStringLiteral("ERROR: Ingrese el año de la fecha de pago con cuatro dígitos."),
                                     CampoEntrada::FechaPagoAnio);
    QString msg;
    // F_PagoCorrecta fills msg with its own text; any nonzero result shows that text under the
    // title "Torven" instead of the window's usual one.
    if (dj.F_PagoCorrecta(t.pagoDia, t.pagoMes, t.pagoAnio, msg) != 0)
        return ResultadoEntrada::mal(msg, CampoEntrada::FechaPagoDia, QStringLiteral("Torven"));
    // The comparison is strict, so a payment date equal to today passes and only an earlier one is
    // refused.
    if (Clock::today() > FechaDeValores(t.pagoDia, t.pagoMes, t.pagoAnio))
        return ResultadoEntrada::mal(QStringLiteral("ERROR: La Fecha de pago debe ser mayor o igual a la fecha actual."),
                                     CampoEntrada::FechaPagoDia);
    // The day needs an entry in the interest table, looked up with the three box texts turned into
    // integers by EnteroInicial.
    if (!ExisteIndice(EnteroInicial(t.pagoDia), EnteroInicial(t.pagoMes), EnteroInicial(t.pagoAnio)))
        return ResultadoEntrada::mal(QStringLiteral("ERROR: Debe actualizar la tabla de intereses compensatorios."),
                                     CampoEntrada::FechaPagoDia);
    return ResultadoEntrada::bien();
}

ResultadoEntrada validarDatos(const declaracionjurada& dj, const TextosEntrada& t)
{
    const qint32 u = dj.NroUnidad();
    // Payments in state "I" for this unit, period and type block a new entry. This runs before any
    // field check, so focus goes to Salir rather than to a box.
    if (PagosDDJJ(u, dj.getanio(), dj.getmes(), dj.GetNroTipoDeclaracion(), QStringLiteral("I")).GetNroPagos() > 0)
        return ResultadoEntrada::mal(kCrLf + QStringLiteral("ERROR: Antes de poder cargar una nueva declaracion jurada, ") +
                                         kCrLf + QStringLiteral("necesita confirmar la ultima o eliminarla"),
                                     CampoEntrada::Salir);
    // The payment-date check's message is kept, but its focus is replaced with the day box even
    // when it pointed at the year.
    if (const ResultadoEntrada f = validarFechaPago(dj, t); !f.ok)
        return ResultadoEntrada::mal(f.msg, CampoEntrada::FechaPagoDia);
    if (t.cargos.trimmed().isEmpty())
        return ResultadoEntrada::mal(QStringLiteral("ERROR: Ingrese la cantidad de cargos docentes no subvencionados."),
                                     CampoEntrada::CantCargDoc);
    // At this early point the subsidised count is the only one tested with EsNumero; the other
    // boxes are only tested for emptiness until the expiry check has passed.
    if (!EsNumero(t.cargosSubv))
        return ResultadoEntrada::mal(QStringLiteral("ERROR: Ingrese la cantidad de docentes subvencionados."),
                                     CampoEntrada::CantCargDocSubvencionados);
    if (t.remuneraciones.trimmed().isEmpty())
        return ResultadoEntrada::mal(QStringLiteral("ERROR: Ingrese el importe total de remuneraciones sujetas a aportes."),
                                     CampoEntrada::ImporteTotRem);
    // When the presentation expiries for this month and unit are missing, the entry stops with
    // focus on Salir.
    if (!VencimientoPresentacionValido(dj.getmes(), dj.getanio(), u))
        return ResultadoEntrada::mal(QStringLiteral("Atencion: Usted no tiene actualizado su ") + kCrLf +
                                         QStringLiteral("sistema con los últimos vencimientos."),
                                     CampoEntrada::Salir);

    // The amounts are read as numbers from here on: a box that holds none is
    // refused here rather than read as something it is not.
    if (!EsNumero(t.cargos))
        return ResultadoEntrada::mal(QStringLiteral("ERROR: Ingrese la cantidad de cargos docentes no subvencionados."),
                                     CampoEntrada::CantCargDoc);
    if (!EsNumero(t.remuneraciones))
        return ResultadoEntrada::mal(QStringLiteral("ERROR: Ingrese el importe total de remuneraciones sujetas a aportes."),
                                     CampoEntrada::ImporteTotRem);
    if (!EsNumero(t.personal))
        return ResultadoEntrada::mal(QStringLiteral("ERROR: Ingrese el importe correspondiente a los aportes personales."),
                                     CampoEntrada::AportePersonalText);
    if (!EsNumero(t.patronal))
        return ResultadoEntrada::mal(
            QStringLiteral("ERROR: Ingrese el importe correspondiente a la contribución patronal."),
            CampoEntrada::AportePatronalText);

    const double remun = TextoADouble(t.remuneraciones);
    // Zero non-subsidised posts together with any positive amount is refused. Zero posts with all
    // amounts at zero passes, and so does a positive count with zero remunerations, which
    // Aceptar_Click asks the user to confirm later.
    if (TextoADouble(t.cargos) == 0 &&
        (remun > 0 || TextoADouble(t.personal) > 0 || TextoADouble(t.patronal) > 0))
        return ResultadoEntrada::mal(
            QStringLiteral("Atencion: No se permite generar una declaracion jurada ") +
                QStringLiteral("si los no hay cargos docentes NO SUBVENCIONADOS y las remuneraciones se que se "
                               "especifican son mayores a CERO."),
            CampoEntrada::CantCargDoc);
    if (!EsFechaValida(t.presDia, t.presMes, t.presAnio))
        return ResultadoEntrada::mal(QStringLiteral("ERROR: La fecha de Presentación es incorrecta."),
                                     CampoEntrada::FechaPresDia);
    // The trimmed remunerations text must pass EsDecimalValido with 10 and 2, the limits the
    // message ties to the monthly obligation's voucher.
    if (!EsDecimalValido(t.remuneraciones.trimmed(), 10, 2))
        return ResultadoEntrada::mal(
            QStringLiteral("Atencion: El importe ingresado en el Total de Aportes para cargos docentes No "
                           "Subvencionados supera el máximo de dígitos permitidos para ser guardados en la boleta de "
                           "pago de la obligacion normal mensual. Por favor, póngase en contacto con el VEM."),
            CampoEntrada::Salir);
    // A payment date later than the presentation date is refused; the same day for both passes.
    if (FechaDeValores(t.pagoDia, t.pagoMes, t.pagoAnio) > FechaDeValores(t.presDia, t.presMes, t.presAnio))
        return ResultadoEntrada::mal(
            QStringLiteral("Atencion: La fecha de Presentación es menor a la Fecha de Pago de la obligación. Corrija "
                           "por favor dicha información en la pantalla actual y vuelva a intentar."),
            CampoEntrada::FechaPresDia);
    return ResultadoEntrada::bien();
}

bool ValidarCargosYTotalRemuneracion(const declaracionjurada& dj, int cargos, int cargosSubv, double totremun)
{
    // Type 0 needs no comparison and always passes.
    const quint8 tipo = dj.GetNroTipoDeclaracion();
    if (tipo == 0)
        return true;
    const qint32 u = dj.NroUnidad();
    // An existing confirmed ("A") row of this same type means no comparison is made.
    if (!AbrirDDJJ(u, dj.getanio(), dj.getmes(), tipo, QStringLiteral("A")).empty())
        return true;
    // Otherwise the reference is the last confirmed row of the previous type number. With no such
    // row, or with any of the three columns null, there is nothing to compare and the entry
    // passes.
    const Rows anteriores =
        AbrirDDJJ(u, dj.getanio(), dj.getmes(), static_cast<quint8>(tipo - 1), QStringLiteral("A"));
    if (anteriores.empty())
        return true;
    const Row& r = anteriores.back();
    if (r.isNull("qt_cargos_doc") || r.isNull("qt_rem_doc") || r.isNull("qt_cargos_doc_subv"))
        return true;
    // Posts compare as integers and remunerations through ValorLeido on both sides. Only when all
    // three match is the entry refused: for example, 5, 0 and 1000.00 typed against a row holding
    // 5, 0 and 1000.00.
    const bool iguales = r.integer("qt_cargos_doc") == cargos && r.integer("qt_cargos_doc_subv") == cargosSubv &&
                         ValorLeido(r.number("qt_rem_doc")) == ValorLeido(totremun);
    return !iguales;
}

ResultadoEntrada validarSaldosCuota(const moratoria& mor, const CuotaMoratoria& cuota, double remuneraciones,
                                    double personal, double patronal)
{
    // Outside the plan, neither the balance limits nor the situation rule is checked.
    if (!mor.AdheridoAlPlan())
        return ResultadoEntrada::bien();
    ResultadoEntrada r = ResultadoEntrada::bien();
    const QString cola = QStringLiteral(
        " supera el máximo de dígitos permitidos para ser guardados en la boleta de pago de la cuota. Por favor, "
        "póngase en contacto con el VEM.");
    // The amount balance must pass EsDecimalValido with 8 and 2, and the interest balance with 10
    // and 2, both as formatted by FormatoImporte. Only the first one that fails is reported.
    if (!EsDecimalValido(FormatoImporte(cuota.getSaldoDevCuota()), 8, 2))
        r = ResultadoEntrada::mal(
            QStringLiteral("Atencion: El saldo adeudado en conceptos de Importe de Cuota de ") + mor.GetDsPlan() + cola,
            CampoEntrada::Salir);
    else if (!EsDecimalValido(FormatoImporte(cuota.getSaldoDevInteres()), 10, 2))
        r = ResultadoEntrada::mal(
            QStringLiteral("Atencion: El saldo adeudado en conceptos de Interés de Cuota de ") + mor.GetDsPlan() + cola,
            CampoEntrada::Salir);
    // This test runs after the balance checks and overwrites their result. With situation code 3
    // and any positive amount, the closed-school message is the one shown, even when a balance
    // also failed.
    if (mor.getCdSituacionEstablecimiento() == 3 && (remuneraciones > 0 || personal > 0 || patronal > 0))
        r = ResultadoEntrada::mal(
            QStringLiteral("Atencion: No se permite generar una declaracion jurada con remuneraciones ") +
                QStringLiteral("mayores a CERO ya que el establecimiento no tiene planta funcional actual ") +
                QStringLiteral("cuando el establecimiento se encuentra CERRADO."),
            CampoEntrada::Salir);
    return r;
}

ResultadoEntrada verificarAlEnter(CampoEnter campo, const declaracionjurada& dj, const TextosEntrada& t)
{
    // A text holding only spaces counts as empty.
    const auto vacio = [](const QString& s) { return s.trimmed().isEmpty(); };
    switch (campo) {
    case CampoEnter::FechaPago0:
        if (vacio(t.pagoDia))
            return ResultadoEntrada::mal(QStringLiteral("ERROR: Ingrese el dato de la fecha de pago."),
                                         CampoEntrada::FechaPagoDia);
        break;
    case CampoEnter::FechaPago1:
        // The month box reports with Ninguno, so no focus is set and the cursor stays where the
        // caller keeps it.
        if (vacio(t.pagoMes))
            return ResultadoEntrada::mal(QStringLiteral("ERROR: Ingrese el dato de la fecha de pago."),
                                         CampoEntrada::Ninguno);
        break;
    // The year box runs the full payment-date check, which also reads the day and month boxes.
    case CampoEnter::FechaPago2: return validarFechaPago(dj, t);
    case CampoEnter::CantCargDoc:
        if (vacio(t.cargos))
            return ResultadoEntrada::mal(QStringLiteral("ERROR: Ingrese la cantidad de docentes no subvencionados."),
                                         CampoEntrada::CantCargDoc);
        break;
    case CampoEnter::CantCargDocSubvencionados:
        if (vacio(t.cargosSubv))
            return ResultadoEntrada::mal(QStringLiteral("ERROR: Ingrese la cantidad de docentes subvencionados."),
                                         CampoEntrada::CantCargDocSubvencionados);
        break;
    case CampoEnter::ImporteTotRem:
        if (!EsNumero(t.remuneraciones))
            return ResultadoEntrada::mal(
                QStringLiteral("ERROR: Ingrese el importe total de remuneraciones sujetas a aportes."),
                CampoEntrada::ImporteTotRem);
        break;
    case CampoEnter::AportePersonalText:
        if (!EsNumero(t.personal))
            return ResultadoEntrada::mal(
                QStringLiteral("ERROR: Ingrese el importe correspondiente a los aportes personales."),
                CampoEntrada::AportePersonalText);
        // The number test runs first, so ControlAportePersonal only receives a personal amount
        // that EsNumero accepted.
        if (!ControlAportePersonal(TextoADouble(t.personal), TextoADouble(t.remuneraciones)))
            return ResultadoEntrada::mal(
                QStringLiteral("La diferencia entre el personal de KORMADEL 20 y su valor optimo es mayor a 0.50 $"),
                CampoEntrada::AportePersonalText);
        break;
    case CampoEnter::AportePatronalText:
        if (!EsNumero(t.patronal))
            return ResultadoEntrada::mal(
                QStringLiteral("ERROR: Ingrese el importe correspondiente a la contribución patronal."),
                CampoEntrada::AportePatronalText);
        // The same order as for the personal contribution: number first, then
        // ControlAportePatronal against the remunerations text.
        if (!ControlAportePatronal(TextoADouble(t.patronal), TextoADouble(t.remuneraciones)))
            return ResultadoEntrada::mal(
                QStringLiteral("La diferencia entre el patronal de KORMADEL 20 y su valor optimo es mayor a 0.50 $"),
                CampoEntrada::AportePatronalText);
        break;
    case CampoEnter::FechaPres0:
    case CampoEnter::FechaPres1:
        // The day and month boxes of the presentation date share one case; the conditional picks
        // the box in which Enter was pressed.
        if (vacio(campo == CampoEnter::FechaPres0 ? t.presDia : t.presMes))
            return ResultadoEntrada::mal(
                QStringLiteral("ERROR: Ingrese el dato de la fecha de presentación de la documentación."),
                CampoEntrada::Ninguno);
        break;
    case CampoEnter::FechaPres2:
        if (vacio(t.presAnio))
            return ResultadoEntrada::mal(
                QStringLiteral("ERROR: Ingrese el año de la fecha de presentación de la documentación."),
                CampoEntrada::FechaPresAnio);
        // Only the year box triggers the full validity check of the presentation date.
        if (!EsFechaValida(t.presDia, t.presMes, t.presAnio))
            return ResultadoEntrada::mal(QStringLiteral("ERROR: La fecha de Presentación es incorrecta."),
                                         CampoEntrada::FechaPresAnio);
        break;
    }
    return ResultadoEntrada::bien();
}

}  // namespace torven
