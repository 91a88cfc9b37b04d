/*
 * Adapts the fines entry's texts to the monthly entry's checks and adds the checks only fines
 * need. Each wrapper copies the seven texts into a TextosEntrada, runs the shared check, and maps
 * its answer back, turning the box to focus into this window's CampoMulta. GenerarDDJJM's
 * "Siguiente >>" runs validarFechaPagoMulta first and ValidacionDatos later. The first works on
 * the typed texts, today and the interest index. The second compares the payment date with the
 * period's due date read from VencObligNorm. No function here writes. Each returns at the first
 * failure it meets.
 */
#include "fines/EntradaMulta.h"

#include "computation/declaracionjurada.h"
#include "declarations/EntradaDDJJ.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "shell/Fechas.h"
#include "shell/Lookups.h"
#include "shell/Numeros.h"

namespace torven {

namespace {

// Copies the texts one by one into the monthly entry's form. A text not copied here is never seen
// by the shared checks.
TextosEntrada comoEntrada(const TextosMulta& t)
{
    TextosEntrada e;
    e.pagoDia = t.pagoDia;
    e.pagoMes = t.pagoMes;
    e.pagoAnio = t.pagoAnio;
    e.cargos = t.cargos;
    e.presDia = t.presDia;
    e.presMes = t.presMes;
    e.presAnio = t.presAnio;
    return e;
}

// The boxes of the monthly entry's answer, in this window.
CampoMulta campoDe(CampoEntrada c, CampoMulta ninguno)
{
    // Only three of the monthly answer's boxes have a place here, and a date error always lands on
    // its day box. Any other box falls back to `ninguno`, which leaves the focus where it is.
    switch (c) {
    case CampoEntrada::FechaPagoDia: return CampoMulta::FechaPago0;
    case CampoEntrada::CantCargDoc: return CampoMulta::CantCargDoc;
    case CampoEntrada::FechaPresDia: return CampoMulta::FechaPres0;
    default: return ninguno;
    }
}

// A passing answer drops its message. A failing one keeps the message and maps its box. It keeps
// the shared check's title, or uses kTitle when that title is blank. The icon is always the
// default exclamation.
ResultadoMulta deEntrada(const ResultadoEntrada& r)
{
    if (r.ok)
        return ResultadoMulta::bien();
    return ResultadoMulta::mal(r.msg, campoDe(r.foco, CampoMulta::Ninguno), r.titulo.isEmpty() ? kTitle : r.titulo);
}

// Blank means empty after trimming, so a box holding only spaces counts as missing.
bool vacio(const QString& s) { return s.trimmed().isEmpty(); }

// The presentation-year branch recognises the shared check's answer by comparing it with this
// text, so the two must stay equal or the focus is no longer sent back to the day box.
const QString kPresentacionIncorrecta = QStringLiteral("ERROR: La fecha de Presentación es incorrecta.");

}  // namespace

ResultadoMulta verificarAlEnterMulta(CampoMulta campo, const declaracionjurada& dj, const TextosMulta& t)
{
    const TextosEntrada e = comoEntrada(t);
    switch (campo) {
    case CampoMulta::FechaPago0: return deEntrada(verificarAlEnter(CampoEnter::FechaPago0, dj, e));
    case CampoMulta::FechaPago1: return deEntrada(verificarAlEnter(CampoEnter::FechaPago1, dj, e));
    // The payment year runs the whole shared payment-date check, not just the Enter check of its
    // own box.
    case CampoMulta::FechaPago2: return deEntrada(validarFechaPago(dj, e));
    case CampoMulta::CantCargDoc: return deEntrada(verificarAlEnter(CampoEnter::CantCargDoc, dj, e));
    case CampoMulta::FechaPres0: return deEntrada(verificarAlEnter(CampoEnter::FechaPres0, dj, e));
    case CampoMulta::FechaPres1: return deEntrada(verificarAlEnter(CampoEnter::FechaPres1, dj, e));
    case CampoMulta::FechaPres2: {
        const ResultadoEntrada r = verificarAlEnter(CampoEnter::FechaPres2, dj, e);
        // A presentation date that is none sends the user back to its day.
        if (!r.ok && r.msg == kPresentacionIncorrecta)
            return ResultadoMulta::mal(r.msg, CampoMulta::FechaPres0);
        return deEntrada(r);
    }
    // Ninguno has no check and passes.
    case CampoMulta::Ninguno: break;
    }
    return ResultadoMulta::bien();
}

ResultadoMulta validarFechaPagoMulta(const declaracionjurada& dj, const TextosMulta& t)
{
    QString msg;
    // F_PagoCorrecta reports failure through a non-zero return and fills `msg`, which is shown as
    // it stands.
    if (dj.F_PagoCorrecta(t.pagoDia, t.pagoMes, t.pagoAnio, msg) != 0)
        return ResultadoMulta::mal(msg, CampoMulta::FechaPago0);
    // A payment date before today is refused here too, not only on Enter in its year.
    if (Clock::today() > FechaDeValores(t.pagoDia, t.pagoMes, t.pagoAnio))
        return ResultadoMulta::mal(QStringLiteral("ERROR: La Fecha de pago debe ser mayor o igual a la fecha actual."),
                                   CampoMulta::FechaPago0);
    // The index is looked up by the integers EnteroInicial reads from the three texts, not by the
    // texts themselves.
    if (!ExisteIndice(EnteroInicial(t.pagoDia), EnteroInicial(t.pagoMes), EnteroInicial(t.pagoAnio)))
        return ResultadoMulta::mal(QStringLiteral("ERROR: Debe actualizar la tabla de intereses compensatorios."),
                                   CampoMulta::FechaPago0);
    if (vacio(t.cargos))
        return ResultadoMulta::mal(QStringLiteral("ERROR: Ingrese la cantidad de cargos docentes no subvencionados."),
                                   CampoMulta::CantCargDoc);
    // The presentation date is stored with the declaration: it must be one.
    if (!EsFechaValida(t.presDia, t.presMes, t.presAnio))
        return ResultadoMulta::mal(kPresentacionIncorrecta, CampoMulta::FechaPres0);
    return ResultadoMulta::bien();
}

ResultadoMulta ValidacionDatos(const TextosMulta& t, int codigo, int anio)
{
    // Every failure here uses this caption instead of kTitle. All but the missing due date use the
    // critical icon.
    const QString titulo = QStringLiteral("TORVEN");
    if (vacio(t.cargos) || vacio(t.pagoDia) || vacio(t.pagoMes) || vacio(t.pagoAnio))
        return ResultadoMulta::mal(QStringLiteral("Atención: Complete los datos datos obligatorios para generar una multa."),
                                   CampoMulta::FechaPago0, titulo, MsgIcon::Critical);
    // This only refuses zero or negative parts. A date such as 31/02 passes here, and if
    // FechaDeDiaMesAnio cannot form it, it ends at the "after the due date" message below.
    if (EnteroInicial(t.pagoDia) <= 0 || EnteroInicial(t.pagoMes) <= 0 || EnteroInicial(t.pagoAnio) <= 0)
        return ResultadoMulta::mal(QStringLiteral("Verifique la fecha de vencimiento ingresada."), CampoMulta::Ninguno,
                                   titulo, MsgIcon::Critical);
    // The due date is keyed on the month code and year. A missing row and a row whose dt_v is not
    // a valid date both give the informational message.
    const auto fila =
        db().first(QStringLiteral("SELECT dt_v FROM VencObligNorm WHERE cd_mes = ? AND nu_anio = ?"), {codigo, anio});
    const QDate vencimiento = fila ? fila->date(QStringLiteral("dt_v")) : QDate();
    if (!vencimiento.isValid())
        return ResultadoMulta::mal(QStringLiteral("La multa ingresada no poseea fecha de vencimiento de la documentación"),
                                   CampoMulta::Ninguno, titulo, MsgIcon::Information);
    const auto pago = FechaDeDiaMesAnio(t.pagoDia, t.pagoMes, t.pagoAnio);
    // Paying on the due date itself is accepted: with a due date of 10/07/2020, a payment on
    // 10/07/2020 passes and one on 09/07/2020 fails.
    if (pago && *pago >= vencimiento)
        return ResultadoMulta::bien();
    // Only the year is padded (to four digits), so a due date of 5 March 2020 reads 5/3/2020.
    return ResultadoMulta::mal(
        QStringLiteral("Atención: La multa debe generarse después del vencimiento de la entrega de la información "
                       "cuatrimestral/semestral, siendo la misma ") +
            QStringLiteral("%1/%2/%3").arg(vencimiento.day()).arg(vencimiento.month()).arg(vencimiento.year(), 4, 10, QLatin1Char('0')),
        CampoMulta::Ninguno, titulo, MsgIcon::Critical);
}

}  // namespace torven
