/*
 * Implements the declaration record: copying, the contribution estimates, and the reads of
 * confirmed DDJJ rows (state "A") for its school, month code and year. Queries go through db()
 * with those three values bound as parameters, and every derived figure is recomputed from the
 * table at each call. SaldosEnTermino and SaldosFueraDeTermino move the record's interest,
 * personal and employer balances and lower maxbonos by the bonds they count. The first applies
 * only the on-time payments, as one amount; the second applies every payment in date order, with
 * interest.
 */
#include "computation/declaracionjurada.h"

#include <cmath>

#include "computation/Hacedor.h"
#include "computation/Redondeo.h"
#include "computation/SaldosDDJJ.h"
#include "shell/CodigosMes.h"
#include "shell/Fechas.h"
#include "shell/Lookups.h"
#include "shell/ProgramState.h"

namespace torven {

declaracionjurada::declaracionjurada()
    : Unidad(std::make_shared<unidadAportante>()),
      FechaVencimiento(emptyDate()),
      FechaSaldo(emptyDate()),
      FechaPago(emptyDate()),
      FechaPresentacion(emptyDate())
{
}

// Only the listed fields are copied. Balances, reference balances, maxbonos, saldorestante, the
// fine fields, the coefficient, CdPago, DsBanco, NuCheque, ImportePago and EntregadaMensualmente
// keep the constructor's values. The school pointer is shared, not copied.
std::shared_ptr<declaracionjurada> declaracionjurada::Clonar() const
{
    auto c = std::make_shared<declaracionjurada>();
    c->SetUnidad(GetUnidad());
    c->AportePatronal = AportePatronal;
    c->AportePersonal = AportePersonal;
    c->Cargos = Cargos;
    c->mes = mes;
    c->mesNombre = mesNombre;
    c->anio = anio;
    c->NroTipoDeclaracion = NroTipoDeclaracion;
    c->FechaPago = FechaPago;
    c->FechaPresentacion = FechaPresentacion;
    c->FechaVencimiento = FechaVencimiento;
    c->Importe = Importe;
    c->FechaSaldo = FechaSaldo;
    c->SaldoAFavor = SaldoAFavor;
    c->IncluyeCuotaMoratoria = IncluyeCuotaMoratoria;
    c->CargosSubvencionados = CargosSubvencionados;
    return c;
}

QString TextoTipoDeclaracion(int tipo)
{
    // Type 2 gives "RECTIFICATIVA 2".
    return tipo == 0 ? QStringLiteral("ORIGINAL") : QStringLiteral("RECTIFICATIVA ") + QString::number(tipo);
}

void instalarPlantillaDeclaracion()
{
    // nueva replaces ddjjBase with a fresh record and returns its new school. clonar copies
    // ddjjBase into ddjjActual, so it needs nueva to have run first, and both records then share
    // one school.
    state().plantilla.nueva = [] {
        state().ddjjBase = std::make_shared<declaracionjurada>();
        return state().ddjjBase->GetUnidad();
    };
    state().plantilla.clonar = [] { state().ddjjActual = state().ddjjBase->Clonar(); };
}

QString TipoDeclaracion(const declaracionjurada& d) { return d.GetTipoDeclaracion(); }

void ObtenerCodigoYNumero(const declaracionjurada& d, quint8& tipo, qint16& numero)
{
    const auto u = d.GetUnidad();
    ObtenerCodigoYNumero(u->GetNroKormadel(), u->GetNroProvisorio(), tipo, numero);
}

QString declaracionjurada::GetTipoDeclaracion() const
{
    return TextoTipoDeclaracion(NroTipoDeclaracion);
}

double declaracionjurada::getAportePersonal_optimo() const
{
    // For example, an Importe of 1000.05 gives 160.008, rounded to 160.01; at 12 % it gives
    // 120.006, rounded to 120.01.
    return RedondearDosDecimales(Importe * 16 / 100);
}

double declaracionjurada::getAportePatronal_optimo() const
{
    return RedondearDosDecimales(Importe * 12 / 100);
}

Rows declaracionjurada::FilasConfirmadas(const QString& extra) const
{
    // `extra` is joined into the SQL text after the state filter and before the ordering. Only the
    // key values are bound.
    return db().select(QStringLiteral("select * from ddjj where nu_unidad=? and cd_mes=? and nu_anio=? "
                                      "and ds_estado='A'") +
                           extra + QStringLiteral(" order by id_boleta"),
                       {NroUnidad(), mes, anio});
}

PagosCollection declaracionjurada::Pagos() const
{
    return PagosDelPeriodo(NroUnidad(), mes, anio);
}

bool declaracionjurada::getprimera() const
{
    return !db().exists(QStringLiteral("select 1 from ddjj where nu_unidad=? and cd_mes=? and nu_anio=? "
                                       "and ds_estado='A'"),
                        {NroUnidad(), mes, anio});
}

bool declaracionjurada::HaveSaldoAFavorDDJJ() const
{
    return db().exists(QStringLiteral("select 1 from ddjj where nu_unidad=? and cd_mes=? and nu_anio=? "
                                      "and ds_estado='A' and qt_saf > 0"),
                       {NroUnidad(), mes, anio});
}

void declaracionjurada::SettingSaldoAFavorDDJJ()
{
    // Rows come in id_boleta order and each dated one overwrites the one before, so the last wins.
    // Rows whose dt_saf is empty are skipped.
    for (const Row& f : FilasConfirmadas(QStringLiteral(" and qt_saf > 0"))) {
        const QDate d = f.date(QStringLiteral("dt_saf"));
        if (isEmptyDate(d))
            continue;
        SaldoAFavor = f.number(QStringLiteral("qt_saf"));
        FechaSaldo = d;
    }
}

// Personal 160, employer 120, paid 100, credit 20: the remaining 180 is above the credit, and 120
// is not above 160, so 40 personal and 120 employer are owed. With 200 paid instead, 220 is above
// 160, so 0 personal and 60 employer are owed.
void declaracionjurada::getDevengado(double qt_saf, double& qt_aporte_sa, double& qt_contribucion_sa) const
{
    const double total = AportePatronal + AportePersonal;
    double pagado = 0;
    for (const Row& f : FilasConfirmadas())
        pagado += f.number(QStringLiteral("qt_total")) + f.number(QStringLiteral("qt_saf"));
    if (total - pagado <= qt_saf) {
        qt_aporte_sa = 0;
        qt_contribucion_sa = 0;
    } else if (pagado + qt_saf > AportePersonal) {
        qt_aporte_sa = 0;
        qt_contribucion_sa = total - pagado - qt_saf;
    } else {
        qt_aporte_sa = AportePersonal - qt_saf - pagado;
        qt_contribucion_sa = AportePatronal;
    }
}

Rows declaracionjurada::GetObligPagosMayores(qint16 Mes, qint16 anioObl, qint16 tp_dj, const QString& ds_estado) const
{
    // A null ds_estado, the default, drops the state filter; an empty but non-null string does
    // not.
    if (ds_estado.isNull())
        return db().select(QStringLiteral("select * from ddjj where nu_unidad=? and cd_mes=? and nu_anio=? "
                                          "and tp_dj > ? order by id_boleta"),
                           {NroUnidad(), Mes, anioObl, tp_dj});
    return db().select(QStringLiteral("select * from ddjj where nu_unidad=? and cd_mes=? and nu_anio=? "
                                      "and ds_estado=? and tp_dj > ? order by id_boleta"),
                       {NroUnidad(), Mes, anioObl, ds_estado, tp_dj});
}

quint8 declaracionjurada::F_PagoCorrecta(const QString& fpago_d, const QString& fpago_m, const QString& fpago_a,
                                         QString& msg) const
{
    if (!EsFechaValida(fpago_d, fpago_m, fpago_a)) {
        msg = QStringLiteral("ERROR: La fecha de pago ingresada es incorrecta.");
        return 1;
    }
    // The obligation's first day is built through MesDeCodigo, since mes holds a month code.
    const QDate obligacion = ArmarFecha(anio, MesDeCodigo(mes), 1);
    const QDate fechaPago = ArmarFecha(fpago_a.trimmed().toInt(), fpago_m.trimmed().toInt(), fpago_d.trimmed().toInt());
    if (fechaPago < obligacion) {
        msg = QStringLiteral("ERROR: La fecha de pago es menor a la fecha correspondiente a la obligación.");
        return 2;
    }
    // A first declaration skips check 3. The check is strict, so a payment on the last payment's
    // own date is accepted.
    if (getprimera())
        return 0;
    if (Pagos().GetFechaUltimoPago() > fechaPago) {
        msg = QStringLiteral("ERROR: La fecha de pago es menor a la fecha del último pago realizado por la obligación.");
        return 3;
    }
    return 0;
}

double declaracionjurada::misPagosAnteriores() const
{
    double suma = 0;
    // Sums total plus credit for the confirmed rows whose type is below this record's type.
    const PagosCollection anteriores = PagosDDJJAnteriores(NroUnidad(), mes, anio, NroTipoDeclaracion);
    for (const PagoPtr& p : anteriores.GetPagosAnteriores())
        suma += p->getImporteTotal() + p->getSaldoAFavor();
    return suma;
}

namespace {

// Bond payments are counted in whole pesos: the running sum is rounded to an
// integer after each bond entry (halves to the even integer).
qint64 SumaBonos(const PagosCollection& col)
{
    double suma = 0;
    for (const PagoPtr& p : col.GetPagosAnteriores())
        if (p->getMoneda() != 1)
            suma = std::nearbyint(suma + p->getImporteTotal());
    return static_cast<qint64>(suma);
}

}  // namespace

void declaracionjurada::SaldosEnTermino()
{
    // Rows in currency 1 add their credit balance; the other rows add only their whole-peso bond
    // sum. Everything is applied as one amount, with no interest.
    const PagosCollection enTermino = Pagos().PagosEnTermino(FechaVencimiento);
    double pesos = 0;
    for (const PagoPtr& p : enTermino.GetPagosAnteriores())
        if (p->getMoneda() == 1)
            pesos += p->getImporteTotal() + p->getSaldoAFavor();
    const qint64 bonos = SumaBonos(enTermino);
    ImputarPago(SaldoInteres, SaldoPersonal, SaldoPatronal, pesos + static_cast<double>(bonos));
    // maxbonos never drops below 0: 500 with 600 in bonds gives 0.
    if (bonos != 0)
        maxbonos = std::max(0.0, maxbonos - static_cast<double>(bonos));
}

void declaracionjurada::SaldosFueraDeTermino()
{
    PagosCollection todos = Pagos();
    // Only bonds paid after the due date lower maxbonos here, but every payment is applied below.
    const qint64 bonos = SumaBonos(todos.PagosFueraDeTermino(FechaVencimiento));
    // Work on copies so that an interest error leaves the balances as they were.
    double interes = SaldoInteres, personal = SaldoPersonal, patronal = SaldoPatronal;
    QDate desde = FechaVencimiento;
    const PagosCollection porFecha = todos.PagosPorFecha();
    for (const PagoPtr& p : porFecha.GetPagosAnteriores()) {
        // Only the total is applied, without credit balances. Interest runs from the previous
        // payment's date, or from the due date for the first payment.
        ImputarPagoConInteres(p->getFechaDePago(), desde, personal, patronal, interes, p->getImporteTotal());
        desde = p->getFechaDePago();
    }
    SaldoInteres = interes;
    SaldoPersonal = personal;
    SaldoPatronal = patronal;
    if (bonos != 0)
        maxbonos = std::max(0.0, maxbonos - static_cast<double>(bonos));
}

}  // namespace torven
