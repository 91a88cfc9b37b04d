/*
 * Works out how much fine a fines-only declaration owes and packs it into a DetalleMulta for the
 * payment window. The table fine comes from MultaSC, MultasSC or MULTAS100, chosen by month code
 * and year and matched on the number of posts. What was already declared and paid comes from the
 * period's obligation rows. CargarDetalleMulta and CargarDetalleCarpetaSubvencionada hand any
 * declaration type above 0 to CargarDetalleMultaAnterior. AplicarDetalleMulta copies the result
 * into state(). GrabarDDJJMulta inserts the declaration row.
 */
#include "fines/Multa1.h"

#include <algorithm>

#include "computation/FilasObligacion.h"
#include "computation/declaracionjurada.h"
#include "platform/Database.h"
#include "shell/Fechas.h"
#include "shell/ProgramState.h"

namespace torven {

namespace {

// The fine of the first row of `tabla` whose range of posts holds `cargos`;
// 0 when none does.  `condicion` narrows the rows (regime or kind).
qint32 BuscarMulta(const QString& tabla, const QString& condicion, const QVariant& valor, int cargos)
{
    // Both range bounds are inclusive, so a row for 1 to 5 posts holds 5. When ranges overlap,
    // ORDER BY rowid makes the first stored matching row win.
    const auto r = db().first(QStringLiteral("SELECT qt FROM ") + tabla + QStringLiteral(" WHERE ") + condicion +
                                  QStringLiteral(" = ? AND qt_cargos_min <= ? AND qt_cargos_max >= ? ORDER BY rowid"),
                              {valor, cargos, cargos});
    // No matching row gives 0, which every caller treats as no fine.
    return r ? static_cast<qint32>(r->number(QStringLiteral("qt"))) : 0;
}

qint32 MultaSC(int regimen, int cargos) { return BuscarMulta(QStringLiteral("MultaSC"), QStringLiteral("nu_p"), regimen, cargos); }
qint32 MultasSC(int regimen, int cargos) { return BuscarMulta(QStringLiteral("MultasSC"), QStringLiteral("nu_p"), regimen, cargos); }
qint32 Multas100(int cargos)
{
    return BuscarMulta(QStringLiteral("MULTAS100"), QStringLiteral("tp_multa"), QStringLiteral("S"), cargos);
}

// A fined confirmed row: confirmed, no credit balance, a total fine above 0.
bool MultadaConfirmada(const FilaObligacion& f)
{
    // qt_saf must be exactly 0, so a row with any credit balance, positive or negative, is not
    // taken as fined.
    return f.estadoIgual(QStringLiteral("A")) && f.qtSaf == 0 && f.qtTotalMulta > 0;
}

// Floors owed amounts at 0, so an overpayment shows as nothing owed.
double NoNegativo(double x) { return x < 0 ? 0 : x; }

std::shared_ptr<const FilasDeObligacion> Filas(qint32 unidad, int codigo, int anio)
{
    return FilasObligacion(unidad, codigo, anio);
}

// The payment detail filled without the check.
DetalleMulta SinControl(double adeudado, double multa)
{
    DetalleMulta d;
    d.conSaldo = false;
    d.totalAdeudado = adeudado;
    d.pago = multa;
    return d;
}

// The payment detail filled with the whole owed amount proposed and checked.
DetalleMulta ConSaldo(double adeudado, double multa)
{
    DetalleMulta d;
    d.conSaldo = true;
    d.totalAdeudado = adeudado;
    d.pago = multa;
    d.primera = true;
    return d;
}

}  // namespace

// Codes and years outside the listed ranges give 0. For example, code 22 reads MultaSC with nu_p 1
// for 1996, nu_p 2 for 2005 and MULTAS100 for 2020, while code 20 of 2005 gives 0.
qint32 MultaPorCodigo(int codigo, int anio, int cargos)
{
    switch (codigo) {
    case 15:
    case 16:
    case 17:
        if (anio >= 2002 && anio <= 2018)
            return MultaSC(2, cargos);
        if (anio >= 2019)
            return Multas100(cargos);
        return 0;
    case 20:
        if (anio >= 1993 && anio <= 1997)
            return MultaSC(1, cargos);
        if (anio >= 1998 && anio <= 2001)
            return MultaSC(2, cargos);
        return 0;
    case 21:
        if (anio >= 1993 && anio <= 1996)
            return MultaSC(1, cargos);
        if (anio >= 1997 && anio <= 2001)
            return MultaSC(2, cargos);
        return 0;
    case 22:
        if (anio == 1996)
            return MultaSC(1, cargos);
        if (anio >= 1997 && anio <= 2018)
            return MultaSC(2, cargos);
        if (anio >= 2019)
            return Multas100(cargos);
        return 0;
    default:
        return 0;
    }
}

// The month code is ignored and the year alone picks the table. Unlike MultaPorCodigo, year 1996
// reads MultasSC, not MultaSC.
qint32 MultaCarpetaSubvencionada(int, int anio, int cargos)
{
    if (anio >= 2019)
        return Multas100(cargos);
    if (anio == 1996)
        return MultasSC(1, cargos);
    if (anio >= 1997 && anio <= 2018)
        return MultaSC(2, cargos);
    return 0;
}

DetalleMulta CargarDetalleMulta(int tipo, int codigo, int anio, qint32 unidad, int cargos)
{
    if (tipo > 0)
        return CargarDetalleMultaAnterior(unidad, codigo, anio, tipo, cargos);
    const auto filas = Filas(unidad, codigo, anio);
    const auto multada = std::find_if(filas->begin(), filas->end(), MultadaConfirmada);

    if (multada == filas->end()) {
        // The first payment of the period's fine.
        const double multa = MultaPorCodigo(codigo, anio, cargos);
        // Only confirmed, non-negative totals count as paid. A table fine of 500 with confirmed
        // totals of 200 and -50 owes 500-200=300.
        double pagado = 0;
        for (const FilaObligacion& f : *filas)
            if (f.estadoIgual(QStringLiteral("A")) && f.qtTotal >= 0)
                pagado += f.qtTotal;
        DetalleMulta d = SinControl(0, 0);
        d.multaAdeudada = NoNegativo(multa - pagado);
        // The owed amount is both the whole fine and the proposed payment, with no prior check in
        // the payment window.
        d.multaTotal = *d.multaAdeudada;
        d.totalAdeudado = d.pago = *d.multaAdeudada;
        return d;
    }

    // A fine was declared before: the first fined confirmed original
    // declaration gives it (rows by payment date), or, when only rectifying
    // rows carry one, the earliest fined confirmed row of any type.
    double multaTotal = multada->qtTotalMulta;
    // Starts from the first fined confirmed row of any type. That value is replaced by the first
    // confirmed type-0 row that carries a fine, if there is one.
    bool hallada = false;
    double pagado = 0;
    // Here only confirmed type-0 rows count as paid, negative totals included. With none, nothing
    // is subtracted.
    for (const FilaObligacion& f : *filas) {
        if (!f.estadoIgual(QStringLiteral("A")) || !f.tipoIgual(0))
            continue;
        pagado += f.qtTotal;
        if (!hallada && f.qtTotalMulta > 0) {
            multaTotal = f.qtTotalMulta;
            hallada = true;
        }
    }
    // A fine of 800 with type-0 payments of 300 and 200 leaves 300. It is proposed as the payment
    // and checked as the first one.
    const double adeudado = NoNegativo(multaTotal - pagado);
    DetalleMulta d = ConSaldo(adeudado, adeudado);
    d.multaTotal = multaTotal;
    return d;
}

DetalleMulta CargarDetalleMultaAnterior(qint32 unidad, int codigo, int anio, int tipo, int cargos)
{
    const auto filas = Filas(unidad, codigo, anio);
    double pagado = 0;   // every row of the period without a credit balance, of any state and type
    for (const FilaObligacion& f : *filas)
        if (f.qtSaf == 0)
            pagado += f.qtTotal;

    const auto propia = std::find_if(filas->begin(), filas->end(), [&](const FilaObligacion& f) {
        return MultadaConfirmada(f) && f.tipoIgual(tipo);
    });

    if (propia == filas->end()) {
        // The latest fine recorded in the period (by payment date), of any
        // state and type; none: the table fine alone.
        double ultima = 0;
        for (const FilaObligacion& f : *filas)
            if (f.qtSaf == 0 && f.qtTotalMulta > 0)
                ultima = f.qtTotalMulta;
        const double tabla = MultaPorCodigo(codigo, anio, cargos);
        // Takes the larger of the latest recorded fine and the table fine: a recorded 400 against
        // a table 600 gives 600.
        const double multa = ultima < tabla ? tabla : ultima;
        const double resto = NoNegativo(multa - pagado);
        // When something remains, it is proposed with the check. When the payments cover the fine,
        // the detail shows 0 owed and no check.
        DetalleMulta d = resto != 0 ? ConSaldo(resto, multa) : SinControl(0, multa);
        d.multaTotal = multa;
        d.multaAdeudada = multa;
        d.habilitarFechas = true;
        d.habilitarCargos = true;
        return d;
    }

    // The declaration's own type carries a fine: its posts (those of the
    // mode: subsidised posts for the subsidised folder) give the table fine.
    const qint64 cargosAnteriores = codigo == 22 ? propia->qtCargosDocSubv : propia->qtCargosDoc;
    // Code 22 takes the own row's subsidised posts, every other code its non-subsidised ones.
    // Those posts, not the typed ones, pick the table fine.
    const double tabla = MultaPorCodigo(codigo, anio, static_cast<int>(cargosAnteriores));
    double registrada = 0;
    // Rows are searched in FilasPorTipo's order, and the first confirmed row of the type with a
    // non-zero fine supplies the recorded fine.
    for (const FilaObligacion& f : FilasPorTipo(*filas))
        if (f.estadoIgual(QStringLiteral("A")) && f.tipoIgual(tipo) && f.qtSaf == 0 && f.qtTotalMulta != 0) {
            registrada = f.qtTotalMulta;
            break;
        }
    const double multa = tabla > registrada ? tabla : registrada;
    // No check here: the owed amount is the fine less everything paid, floored at 0, while the
    // proposed payment is the whole fine.
    DetalleMulta d = SinControl(NoNegativo(multa - pagado), multa);
    d.multaTotal = multa;
    d.multaAdeudada = multa;
    d.habilitarFechas = true;
    // The own row's posts go back so that aplicar shows them and writes them into the declaration.
    d.cargos = cargosAnteriores;
    return d;
}

DetalleMulta CargarDetalleCarpetaSubvencionada(int tipo, int codigo, int anio, qint32 unidad, int cargos)
{
    if (tipo > 0)
        return CargarDetalleMultaAnterior(unidad, codigo, anio, tipo, cargos);
    const auto filas = Filas(unidad, codigo, anio);
    // With no fined confirmed row, the table fine is owed and proposed in full, with nothing paid
    // subtracted.
    if (std::none_of(filas->begin(), filas->end(), MultadaConfirmada)) {
        const double adeudado = MultaCarpetaSubvencionada(codigo, anio, cargos);
        DetalleMulta d = SinControl(adeudado, adeudado);
        d.multaTotal = adeudado;
        return d;
    }
    // The fine of the highest type that carries one; the confirmed payments
    // of every type.
    FilasDeObligacion confirmadas;
    for (const FilaObligacion& f : FilasPorTipo(*filas))
        if (f.estadoIgual(QStringLiteral("A")) && f.qtSaf == 0)
            confirmadas.push_back(f);
    // stable_sort keeps FilasPorTipo's order among rows of the same type, so the first of them
    // with a fine wins.
    std::stable_sort(confirmadas.begin(), confirmadas.end(),
                     [](const FilaObligacion& a, const FilaObligacion& b) { return a.tpDj > b.tpDj; });
    double registrada = 0, pagado = 0;
    bool hallada = false;
    for (const FilaObligacion& f : confirmadas) {
        pagado += f.qtTotal;
        if (!hallada && f.qtTotalMulta != 0) {
            registrada = f.qtTotalMulta;
            hallada = true;
        }
    }
    // The payments of every confirmed row are subtracted from the one fine found, floored at 0.
    const double adeudado = NoNegativo(registrada - pagado);
    DetalleMulta d = SinControl(adeudado, adeudado);
    d.multaTotal = registrada;
    return d;
}

void AplicarDetalleMulta(const DetalleMulta& d)
{
    ProgramState& st = state();
    st.multaTotal = d.multaTotal;
    // multaAdeudada is copied only when set, so a detail without it leaves the earlier value in
    // state().
    if (d.multaAdeudada)
        st.multaAdeudada = *d.multaAdeudada;
    auto& p = st.pedidoDetalleMulta;
    p.conSaldo = d.conSaldo;
    p.totalAdeudado = d.totalAdeudado;
    p.pago = d.pago;
    p.primera = d.primera;
}

double GetMultaTotal() { return state().multaTotal; }

void SetMultaTotal(double multa) { state().multaTotal = multa; }

qint64 GrabarDDJJMulta(const declaracionjurada& dj, qint32 nuUnidad, double pagado, double multaTotal)
{
    // Inserts the row with ds_estado 'I' and cd_moneda 1. The amount paid goes into both qt_total
    // and qt_multa, sn_multa is set when the fine is above 0, and qt_saf is 0 with FechaCero as
    // dt_saf.
    return db().insert(
        QStringLiteral("INSERT INTO DDJJ (nu_unidad, cd_mes, nu_anio, tp_dj, ds_estado, cd_moneda, qt_rem_doc, dt_v, "
                       "dt_p, dt_p_doc, qt_total, qt_multa, qt_total_multa, sn_multa, dt_saf, qt_saf, qt_cargos_doc, "
                       "qt_cargos_doc_subv, id_plan, id_pago_plan) "
                       "VALUES (?, ?, ?, ?, 'I', 1, 0, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, 0, 0)"),
        {nuUnidad, int(dj.getmes()), int(dj.getanio()), int(dj.GetNroTipoDeclaracion()),
         dbDate(dj.GetFechaVencimiento()), dbDate(dj.GetFechaPago()), dbDate(dj.getFechaPresentacion()), pagado,
         pagado, multaTotal, dbBool(multaTotal > 0), dbDate(FechaCero()), int(dj.getCargos()),
         int(dj.getCargosSubvencionados())});
}

}  // namespace torven
