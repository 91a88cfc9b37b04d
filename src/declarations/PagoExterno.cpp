/*
 * Checks, reads and writes the outside payments of a declaration period. ValidarDatosPagoExterno
 * runs every check of the entry in a fixed order and returns the first failing message, with
 * validarMulta as one of its steps. EstadoInicialMulta reads the period's confirmed rows to find
 * whether a fine was already declared, which sets the indicator the entry starts from.
 * GrabarPagoExterno then inserts the single confirmed row and is meant to be called only after the
 * checks pass.
 */
#include "declarations/PagoExterno.h"

#include "shell/AbrirDDJJ.h"
#include "computation/Hacedor.h"
#include "computation/MultasMensuales.h"
#include "computation/Redondeo.h"
#include "computation/declaracionjurada.h"
#include "platform/MessageService.h"  // kCrLf
#include "shell/CodigosMes.h"
#include "shell/Fechas.h"
#include "shell/GruposControles.h"
#include "shell/Lookups.h"
#include "shell/Numeros.h"

namespace torven {

// Returns the first failing message, or an empty string. The third check keeps the fine from being
// overpaid: the nominal, less what MultaPagada reports as already paid, less this payment's fine
// part, must not fall below zero. For example, a nominal of 100 with 60 already paid and 50
// entered now gives -10 and is refused.
QString validarMulta(const declaracionjurada& dj, const TextosPagoExterno& t)
{
    if (t.indicador == kMultaDeclarada && Vacio(t.nominal))
        return QStringLiteral("ATENCION: Falta introducir el valor nominal de la multa.") + kCrLf;
    if (!Vacio(t.nominal) && t.indicador == kMultaNinguna)
        return QStringLiteral("ATENCION: El indicador de la multa se encuentra desabilitado.") + kCrLf;
    if (!Vacio(t.nominal) &&
        ValorLeido(TextoADouble(t.nominal) - MultaPagada(dj) - TextoADouble(t.multaPagada)) < 0)
        return QStringLiteral("Corrija el monto de la multa pues excede el total adeudado.");
    return {};
}

// Each check returns as soon as it fails, so the user sees one message at a time. Day and month
// are range-checked on their own before the whole date, so that the message names the part that is
// wrong.
QString ValidarDatosPagoExterno(const declaracionjurada& dj, const TextosPagoExterno& t)
{
    if (Vacio(t.pagoDia) || Vacio(t.pagoMes) || Vacio(t.pagoAnio))
        return QStringLiteral("No ha ingresado la fecha de pago.");
    if (EnteroInicial(t.pagoDia) < 1 || EnteroInicial(t.pagoDia) > 31)
        return QStringLiteral("El día de la fecha de pago no es correcto.");
    if (EnteroInicial(t.pagoMes) < 1 || EnteroInicial(t.pagoMes) > 12)
        return QStringLiteral("El mes de la fecha de pago no es correcto.");
    if (!EsFechaValida(t.pagoDia, t.pagoMes, t.pagoAnio))
        return QStringLiteral("La fecha de pago es incorrecta.");
    // A valid date is still refused when ExisteIndiceDeTextos finds no data for it.
    if (!ExisteIndiceDeTextos(t.pagoDia, t.pagoMes, t.pagoAnio))
        return QStringLiteral("No existen datos correspondiente a la fecha de pago.");
    if (Vacio(t.cargos) || !EsNumero(t.cargos))
        return QStringLiteral("No ha ingresado la cantidad de cargos docentes 'No Subvencionados'.");
    if (!EsNumero(t.remuneraciones))
        return QStringLiteral("No ha ingresado el importe total de remuneraciones o es incorrecto.");
    if (!EsNumero(t.importe))
        return QStringLiteral("No ha ingresado el importe de la boleta o es incorrecto.");
    if (Vacio(t.personal) || !EsNumero(t.personal))
        return QStringLiteral("Ingrese el aporte personal del importe total de docentes no subvencionados.");
    if (!EsNumero(t.patronal))
        return QStringLiteral("Ingrese el aporte patronal del importe total de docentes no subvencionados.");
    // Both contributions are measured against the total remuneration, so that total must already
    // parse as a number, which the checks above ensure.
    const double remun = TextoADouble(t.remuneraciones);
    if (!ControlAportePatronal(TextoADouble(t.patronal), remun))
        return QStringLiteral("La diferencia entre el patronal de KORMADEL 20 y su valor optimo es mayor a 0.50 $");
    if (!ControlAportePersonal(TextoADouble(t.personal), remun))
        return QStringLiteral("La diferencia entre el personal de KORMADEL 20 y su valor optimo es mayor a 0.50 $");
    if (!EsFechaValida(t.presDia, t.presMes, t.presAnio))
        return QStringLiteral("La fecha de presentacion al VEM es incorrecta");
    if (const QString m = validarMulta(dj, t); !m.isEmpty())
        return m;
    // A concepto still at -1 (nothing chosen) is stopped here.
    if (t.concepto != kConceptoPagoManual && t.concepto != kConceptoSaldoAFavor)
        return QStringLiteral("Atencion. Debe seleccionar un concepto de pago");
    // A period may hold only one credit balance, and some month codes never take one.
    if (t.concepto == kConceptoSaldoAFavor) {
        if (dj.HaveSaldoAFavorDDJJ())
            return QStringLiteral("Atencion. Ya existe un saldo a favor para la declaracion jurada");
        const int c = dj.getmes();
        if ((c >= 15 && c <= 17) || (c >= 20 && c <= 22))
            return QStringLiteral("Atencion. No es posible cargar un saldo a favor ") +
                   QStringLiteral("para el mes de la obligacion");
    }
    if (Vacio(t.cargosSubv) || !EsNumero(t.cargosSubv))
        return QStringLiteral("No ha ingresado la cantidad de cargos docentes 'Subvencionados'.");
    return {};
}

// Only confirmed rows ("A") of the period and type are read. The first row with a positive total
// fine sets "already declared" and its nominal, and the scan stops there. Without such a row the
// result stays at none and 0.
EstadoMulta EstadoInicialMulta(const declaracionjurada& dj)
{
    EstadoMulta e;
    for (const Row& r : AbrirDDJJ(dj.NroUnidad(), dj.getanio(), dj.getmes(), dj.GetNroTipoDeclaracion(),
                                  QStringLiteral("A"))) {
        if (r.number("qt_total_multa") > 0) {
            e.indicador = kMultaYaDeclarada;
            e.nominal = r.number("qt_total_multa");
            break;
        }
    }
    return e;
}

// The concepto decides where the amount goes. As a credit balance it fills dt_saf and qt_saf and
// leaves qt_total at 0. As a manual payment dt_saf is a typed null and qt_total holds the amount.
// For example, 500 entered as S.A.F. stores qt_saf 500 and qt_total 0.
qint64 GrabarPagoExterno(const declaracionjurada& dj, qint32 nuUnidad, const TextosPagoExterno& t)
{
    const bool saf = t.concepto == kConceptoSaldoAFavor;
    const double importe = TextoADouble(t.importe);
    const QDate fechaPago = FechaDeValores(t.pagoDia, t.pagoMes, t.pagoAnio);
    // A null of double type, so the fine columns can be written as NULL.
    const QVariant nulo(QMetaType(QMetaType::Double));

    // Declared with this payment: the total and the paid part, and sn_multa set. Already declared:
    // only the paid part, with the total left null and sn_multa false. No fine: both stay null.
    QVariant qtTotalMulta = nulo, qtMulta = nulo;
    bool snMulta = false;
    if (t.indicador == kMultaDeclarada) {
        qtTotalMulta = TextoADouble(t.nominal);
        qtMulta = TextoADouble(t.multaPagada);
        snMulta = true;
    } else if (t.indicador == kMultaYaDeclarada) {
        qtMulta = TextoADouble(t.multaPagada);
    }

    // The row is written already confirmed ('A'), with currency 1 and plan fields 0, and its key
    // is returned.
    return db().insert(
        QStringLiteral("INSERT INTO DDJJ (dt_saf, qt_saf, nu_unidad, cd_mes, nu_anio, tp_dj, ds_estado, cd_moneda, "
                       "qt_cargos_doc, qt_rem_doc, dt_p, qt_total, dt_v, aporte_pers, contrib_pat, dt_p_doc, "
                       "qt_total_multa, qt_multa, sn_multa, qt_cargos_doc_subv, id_plan, id_pago_plan) "
                       "VALUES (?, ?, ?, ?, ?, ?, 'A', 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0)"),
        {saf ? dbDate(fechaPago) : QVariant(QMetaType(QMetaType::QString)),
         saf ? importe : 0.0,
         nuUnidad,
         int(dj.getmes()),
         int(dj.getanio()),
         int(dj.GetNroTipoDeclaracion()),
         TextoALong(t.cargos),
         TextoADouble(t.remuneraciones),
         dbDate(fechaPago),
         saf ? 0.0 : importe,
         dbDate(FechaVencimiento(dj.getmes(), dj.getanio())),
         TextoADouble(t.personal),
         TextoADouble(t.patronal),
         dbDate(FechaDeValores(t.presDia, t.presMes, t.presAnio)),
         qtTotalMulta,
         qtMulta,
         dbBool(snMulta),
         TextoALong(t.cargosSubv)});
}

}  // namespace torven
