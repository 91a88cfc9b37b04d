/*
 * Implements a school's moratorium adhesion. IniciarMoratoria must run first: it loads the school
 * and the fields of the last Moratoria range, which the other methods read through codPlan_,
 * nroUnidad(), fechaAdhesion_ and promedioCargos_. An instalment's value comes from its range: a
 * base from the declaration, or from the average posts times the VRSD of the month, then the range
 * percentage, the half-year bonus and the cents step. The plan 21 gate checks the Pago rows and
 * the down payment's balance, and shows a message before refusing a declaration.
 */
#include "planmodel/moratoria.h"

#include <cmath>

#include "registry/UnidadAportanteDao.h"
#include "shell/ProgramState.h"
#include "computation/declaracionjurada.h"
#include "planmodel/CuotaMoratoria.h"
#include "planmodel/CuotasPlan.h"
#include "planmodel/FechasPlan.h"
#include "shell/Fechas.h"
#include "planmodel/PlanDao.h"
#include "planmodel/plan.h"
#include "platform/Database.h"
#include "platform/MessageService.h"
#include "registry/unidadAportante.h"

namespace torven {

namespace {

// A stored date that means something: not Null, not blank, not the empty date.
bool tieneFecha(const Row& r, const QString& col)
{
    return !isEmptyDate(r.date(col));
}

// Year and month as the six-character text "yyyymm" that salary periods are compared by.
QString periodo(qint64 anio, qint64 mes)
{
    // The month is padded to two digits so the texts order like dates: year 2011, month 3 gives
    // "201103", which sorts before "201110".
    return QString::number(anio) + QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'));
}

}  // namespace

double RedondeoCentavosCuotaMoratoria(double value)
{
    const double entero = std::trunc(value);
    const double centavos = (value - entero) * 100;
    // Both parts truncate toward zero, so a negative value never has its cent raised: -1.239 gives
    // centavos -23.9, k -23, a difference below 0.6, and the result -1.23.
    double k = std::trunc(centavos);
    if (centavos - k >= 0.6)
        k = k + 1;
    return entero + k / 100;
}

DatosDeclaracionCuota DatosDeclaracionCuota::de(const declaracionjurada& dj)
{
    DatosDeclaracionCuota d;
    d.mes = dj.getmes();
    d.anio = dj.getanio();
    d.cargos = dj.getCargos();
    d.cargosSubvencionados = dj.getCargosSubvencionados();
    d.aportePatronal = dj.getAportePatronal();
    d.aportePersonal = dj.getAportePersonal();
    return d;
}

// Both dates hold 31/12/1899 until a range row replaces them.
moratoria::moratoria() : fechaAdhesion_(fechaInicialPlan()), fechaReprogramacion_(fechaInicialPlan()) {}

qint32 moratoria::nroUnidad() const
{
    // Without a school every query below matches unit 0.
    return unidad_ ? unidad_->GetNroUnidad() : 0;
}

void moratoria::IniciarMoratoria(qint32 cd_plan, qint32 UnApNro)
{
    setUnidadAportante(CargarUnidadAportante(UnApNro));
    // id_rango ascending, so back() is the range with the highest id, the current state of the
    // adhesion.
    const Rows rows = db().select(
        "SELECT * FROM Moratoria WHERE cd_plan = ? AND nu_unidad = ? ORDER BY id_rango ASC", {cd_plan, nroUnidad()});
    if (!rows.empty()) {
        const Row& r = rows.back();
        // The plan code comes only from a row; without rows it keeps its earlier value (0 on a new
        // object), even though cd_plan was asked for.
        codPlan_ = static_cast<qint32>(r.integer("cd_plan"));
        if (r.date("fec_adhesion").isValid())
            fechaAdhesion_ = r.date("fec_adhesion");
        promedioCargos_ = static_cast<qint32>(r.integer("promedio_cargos"));
        cdSituacion_ = static_cast<qint32>(r.integer("cd_estado_establec"));
        cuotaDesde_ = static_cast<qint32>(r.integer("cuota_desde"));
        cuotaHasta_ = static_cast<qint32>(r.integer("cuota_hasta"));
        // The reprogramming date is replaced only by a stored date that means something; otherwise
        // the earlier value stays.
        if (tieneFecha(r, "fec_reprogramacion"))
            fechaReprogramacion_ = r.date("fec_reprogramacion");
    }
    // Looked up with codPlan_, not with the cd_plan argument; the name stays unchanged when no row
    // has it.
    const auto ds = db().scalar("SELECT ds_plan FROM TA_Plan WHERE cd_plan = ? ORDER BY rowid", {codPlan_});
    if (ds)
        dsPlan_ = ds->toString();
}

bool moratoria::ReprogramacionPlan() const
{
    const auto r = db().first(
        "SELECT fec_reprogramacion FROM Moratoria WHERE cd_plan = ? AND nu_unidad = ? ORDER BY id_rango DESC",
        {codPlan_, nroUnidad()});
    return r && tieneFecha(*r, "fec_reprogramacion");
}

double moratoria::GetValorRepresentativoSalarioDocente(const CuotaMoratoria& cuotaM) const
{
    const QString p = periodo(cuotaM.getAnioCuota(), cuotaM.getMesCuota());
    // Closed periods first, in stored order; the first that holds the month gives the value.
    const Rows cerrados = db().select(
        "SELECT * FROM VRSD WHERE vrsd_MMDesde > 0 AND vrsd_MMDesde < 13 AND vrsd_AADesde >= 2011 "
        "AND vrsd_MMHasta >= 0 AND vrsd_MMHasta < 13 AND vrsd_AAHasta >= 2011 ORDER BY vrsd_id");
    for (const Row& r : cerrados) {
        const QString desde = periodo(r.integer("vrsd_AADesde"), r.integer("vrsd_MMDesde"));
        const QString hasta = periodo(r.integer("vrsd_AAHasta"), r.integer("vrsd_MMHasta"));
        // Text comparison of "yyyymm" periods: an instalment of March 2012 ("201203") falls in a
        // row from "201107" to "201206". The first matching row by vrsd_id wins.
        if (desde <= p && hasta >= p)
            return r.number("vrsd_importe");
    }
    // Then the open-ended period (no last month), when the month is not before its start.
    const auto abierto = db().first(
        "SELECT * FROM VRSD WHERE vrsd_MMDesde > 0 AND vrsd_MMDesde < 13 AND vrsd_AADesde >= 2011 "
        "AND vrsd_MMHasta = 0 ORDER BY vrsd_id");
    // Reached only when no closed row matched. Only the first open row by vrsd_id is tried.
    if (abierto && periodo(abierto->integer("vrsd_AADesde"), abierto->integer("vrsd_MMDesde")) <= p)
        return abierto->number("vrsd_importe");
    return 0;
}

void moratoria::AjusteMesAguinaldo(const DatosDeclaracionCuota& dj, double& value)
{
    // Only month codes 6 and 12 are raised; codes 13 to 22 keep their value.
    if (dj.mes == 6 || dj.mes == 12)
        value = value * 1.5;
}

double moratoria::GetValorCuotaMoratoriaRes2011(const declaracionjurada& dj, const CuotaMoratoria& cuotaM) const
{
    return GetValorCuotaMoratoriaRes2011(DatosDeclaracionCuota::de(dj), cuotaM);
}

double moratoria::GetValorCuotaMoratoriaRes2011(const DatosDeclaracionCuota& dj, const CuotaMoratoria& cuotaM) const
{
    const qint32 n = cuotaM.GetNuCuota();
    // The range of the instalment: the last of those that hold it.
    const auto rango = db().first(
        "SELECT * FROM Moratoria WHERE cd_plan = ? AND nu_unidad = ? AND cuota_desde <= ? AND cuota_hasta >= ? "
        "ORDER BY id_rango DESC",
        {codPlan_, nroUnidad(), n, n});
    // Among ranges that hold n, the one with the highest id_rango decides.
    if (!rango)
        return 0;

    // A range that holds the first instalment alone: the plan's fixed amount, as stored.
    if (rango->integer("cuota_desde") >= 1 && rango->integer("cuota_hasta") <= 1) {
        const auto qt = db().scalar("SELECT qt_cuota FROM Plan WHERE nu_unidad = ? AND cd_plan = ? ORDER BY rowid",
                                    {nroUnidad(), codPlan_});
        return qt ? qt->toDouble() : 0.0;
    }

    const double vrsd = GetValorRepresentativoSalarioDocente(cuotaM);
    double base = 0;
    switch (rango->integer("cd_estado_establec")) {
    // Worked value: 10 posts plus 2 subsidised and a VRSD of 1000 give 12 * 1000 * 0.28 = 3360; a
    // 5 percent range gives 168, and June raises it to 252.
    case 1:
        base = static_cast<double>(dj.cargos + dj.cargosSubvencionados) * vrsd * 0.28;
        break;
    case 2:
        // Declared contributions count only when they add up to more than 0 and the declaration
        // has unsubsidised posts; otherwise the average posts give the base.
        if (dj.aportePatronal + dj.aportePersonal > 0 && dj.cargos > 0)
            base = dj.aportePatronal + dj.aportePersonal;
        else
            base = promedioCargos_ * vrsd * 0.28;
        break;
    case 3:
        base = promedioCargos_ * vrsd * 0.28;
        break;
    default:
        // Any other situation code values the instalment at 0.
        base = 0;
        break;
    }
    double value = rango->number("cuota_porcentaje") * base / 100;
    AjusteMesAguinaldo(dj, value);
    return RedondeoCentavosCuotaMoratoria(value);
}

QString moratoria::getDsSituacionEstablecimiento() const
{
    const auto v = db().scalar(
        "SELECT ds_estado_establec FROM UnidadAportanteEstado WHERE cd_estado_establec = ?", {cdSituacion_});
    return v ? v->toString() : QString();
}

bool moratoria::getCompatibilidadPlanConDJ(int mes, int anio) const
{
    // Month codes 13 to 22 are never compatible.
    if (mes < 1 || mes > 12)
        return false;
    // Both sides are moved to day 1 so only month and year count: an adhesion on 20/05/2012 allows
    // a declaration of May 2012.
    const QDate adhesion = ArmarFecha(fechaAdhesion_.year(), fechaAdhesion_.month(), 1);
    return adhesion <= ArmarFecha(anio, mes, 1);
}

bool moratoria::getCompatibilidadPlanConDJ(const declaracionjurada& dec) const
{
    return getCompatibilidadPlanConDJ(dec.getmes(), dec.getanio());
}

bool moratoria::getConfirmacionPagoDeAnticipo() const
{
    const auto& actual = state().ddjjActual;
    // Without a current declaration the gate lets the user go on.
    return !actual || getConfirmacionPagoDeAnticipo(actual->getmes(), actual->getanio());
}

bool moratoria::getConfirmacionPagoDeAnticipo(int mes, int anio) const
{
    // Other plans, and declarations before the adhesion month, pass with no checks.
    if (codPlan_ != 21 || !getCompatibilidadPlanConDJ(mes, anio))
        return true;

    // The down payment's amount is the Convenio row with nu_min = nu_max = 0; without it the
    // amount is 0.
    const auto anticipo = db().scalar(
        "SELECT qt_cuota FROM Convenio WHERE nu_unidad = ? AND cd_plan = ? AND nu_min = 0 AND nu_max = 0 "
        "ORDER BY id_convenio",
        {nroUnidad(), codPlan_});
    const double importe = anticipo ? anticipo->toDouble() : 0.0;
    const auto plan = db().first("SELECT dt_vpc FROM Plan WHERE nu_unidad = ? AND cd_plan = ? ORDER BY rowid",
                                 {nroUnidad(), codPlan_});
    // A missing or invalid first due date becomes the empty date.
    const QDate vencimiento = plan && plan->date("dt_vpc").isValid() ? plan->date("dt_vpc") : emptyDate();

    QString falta;
    // The checks run in order and the first that finds a problem writes the message: no instalment
    // 0 row at all, then a voucher still in state 'G', then a partial capital.
    if (!db().exists("SELECT 1 FROM Pago WHERE nu_unidad = ? AND cd_plan = ? AND nu_cuota = 0",
                     {nroUnidad(), codPlan_})) {
        falta = QStringLiteral("y la cuota de plan necesita generar y confirmar el Anticipo desde el menu ");
    } else if (ExisteAnticipoGenerado(*this)) {
        falta = QStringLiteral("y la cuota de plan necesita confirmar el Anticipo desde el menu ");
    } else {
        const double capital = SaldoCuotaPlan(nroUnidad(), static_cast<qint16>(codPlan_), 0, importe, vencimiento).capital;
        // Only a capital strictly between 0 and the down payment's amount blocks; 0 or the whole
        // amount passes.
        if (capital > 0 && capital < importe)
            falta = QStringLiteral("y la cuota de plan necesita abonar la totalidad del Anticipo desde el menu ");
    }
    if (falta.isEmpty())
        return true;
    // The message names the "Pago de Planes" menu; the gate answers false after the user closes
    // it.
    MessageService::show(
        QStringLiteral("Atención: Para poder proseguir con el tramite de generacion de la declaracion jurada del mes ") +
            falta + QStringLiteral("\"Pago de Planes\"."),
        kTitle, MsgIcon::Exclamation, MsgButtons::Ok);
    return false;
}

bool ExisteAnticipoGenerado(const moratoria& mor)
{
    return ExisteAnticipoGenerado(mor.getCodPlan(), mor.nroUnidad());
}

}  // namespace torven
