/*
 * Reads and deletes a school's plan records and keeps the scratch list of convenio ranges. Every
 * query goes through db(). filaPlan maps a Plan row to FilaPlan, and LeerRangosPlan fills
 * RangosPlan, whose accessors split the Convenio rows into the down payment and the value ranges
 * and pick the last Moratoria row. EliminarPlan chooses which range tables to clear from the
 * plan's code and class. The AuxiliarConvenio functions edit the scratch list by rowid or by
 * range, and VerificarCadena tests a sorted list for a gapless chain from 1 to the instalment
 * count.
 */
#include "plans/RegistrosPlan.h"

#include <cmath>

#include "planmodel/PlanDao.h"
#include "platform/Database.h"

namespace torven {

namespace {

FilaPlan filaPlan(const Row& r)
{
    FilaPlan p;
    p.nuUnidad = static_cast<qint32>(r.integer("nu_unidad"));
    p.cdPlan = static_cast<int>(r.integer("cd_plan"));
    p.nuCuotas = static_cast<int>(r.integer("nu_cuotas"));
    p.qtCuota = r.number("qt_cuota");
    p.dtVpc = r.date("dt_vpc");
    p.snEliminado = r.yesNo("sn_eliminado");
    // dt_adhesion is read only when the row carries that column; otherwise the date stays invalid.
    p.dtAdhesion = r.has("dt_adhesion") ? r.date("dt_adhesion") : QDate();
    return p;
}

// The kinds of plan whose ranges live in Convenio / Moratoria.  Codes 8 to
// 16 get their down payment and range from a rectification.
bool tieneConvenio(int cdPlan, int clase)
{
    // Class 4, code 1 and every code from 6 to 22 have Convenio rows removed on deletion.
    return clase == kClaseCuotaFijaConAnticipo || cdPlan == 1 || (cdPlan >= 6 && cdPlan <= 22);
}
// Codes 17 to 22 have Moratoria rows removed on deletion.
bool tieneMoratoria(int cdPlan) { return cdPlan >= 17 && cdPlan <= 22; }

}  // namespace

std::optional<RangoConvenio> RangosPlan::anticipo() const
{
    // Returns the first 0-0 row; LeerRangosPlan's nu_min order puts it ahead of the value ranges.
    for (const auto& r : convenio)
        if (r.esAnticipo())
            return r;
    return std::nullopt;
}

std::vector<RangoConvenio> RangosPlan::rangos() const
{
    std::vector<RangoConvenio> v;
    for (const auto& r : convenio)
        if (!r.esAnticipo())
            v.push_back(r);
    return v;
}

std::optional<RangoMoratoria> RangosPlan::moratoriaActual() const
{
    if (moratoria.empty())
        return std::nullopt;
    // With the rows in id_rango order, the last one is the highest id_rango.
    return moratoria.back();
}

std::vector<FilaPlan> PlanesDeUnidad(qint32 nuUnidad)
{
    std::vector<FilaPlan> v;
    // Plans with sn_eliminado other than 0 are left out; rowid order is the stored order.
    for (const Row& r : db().select("SELECT * FROM Plan WHERE nu_unidad = ? AND sn_eliminado = 0 ORDER BY rowid",
                                    {nuUnidad}))
        v.push_back(filaPlan(r));
    return v;
}

std::optional<FilaPlan> LeerPlan(qint32 nuUnidad, int cdPlan)
{
    // No sn_eliminado filter here; if several rows share the code, the earliest by rowid is
    // returned.
    const auto r = db().first("SELECT * FROM Plan WHERE nu_unidad = ? AND cd_plan = ? ORDER BY rowid",
                              {nuUnidad, cdPlan});
    if (!r)
        return std::nullopt;
    return filaPlan(*r);
}

bool TienePlan(qint32 nuUnidad, int cdPlan)
{
    return db().exists("SELECT 1 FROM Plan WHERE nu_unidad = ? AND cd_plan = ?", {nuUnidad, cdPlan});
}

RangosPlan LeerRangosPlan(qint32 nuUnidad, int cdPlan)
{
    RangosPlan rp;
    // Ordering by nu_min puts a down payment (nu_min 0) before the ranges, and id_convenio breaks
    // ties.
    for (const Row& r : db().select("SELECT id_convenio, nu_min, nu_max, qt_cuota FROM Convenio "
                                    "WHERE nu_unidad = ? AND cd_plan = ? ORDER BY nu_min, id_convenio",
                                    {nuUnidad, cdPlan})) {
        RangoConvenio c;
        c.idConvenio = r.integer("id_convenio");
        c.nuMin = static_cast<int>(r.integer("nu_min"));
        c.nuMax = static_cast<int>(r.integer("nu_max"));
        c.qtCuota = r.number("qt_cuota");
        rp.convenio.push_back(c);
    }
    for (const Row& r : db().select("SELECT * FROM Moratoria WHERE nu_unidad = ? AND cd_plan = ? ORDER BY id_rango",
                                    {nuUnidad, cdPlan})) {
        RangoMoratoria m;
        m.idRango = r.integer("id_rango");
        m.cuotaDesde = static_cast<int>(r.integer("cuota_desde"));
        m.cuotaHasta = static_cast<int>(r.integer("cuota_hasta"));
        m.cuotaPorcentaje = r.number("cuota_porcentaje");
        m.fecAdhesion = r.date("fec_adhesion");
        m.fecReprogramacion = r.date("fec_reprogramacion");
        m.promedioCargos = static_cast<int>(r.integer("promedio_cargos"));
        m.cdEstadoEstablec = static_cast<int>(r.integer("cd_estado_establec"));
        rp.moratoria.push_back(m);
    }
    return rp;
}

QString NombrePlan(int cdPlan)
{
    const auto v = db().scalar("SELECT ds_plan FROM TA_Plan WHERE cd_plan = ? ORDER BY rowid", {cdPlan});
    // A code with no catalogue row yields an empty string.
    return v ? v->toString() : QString();
}

bool TienePagosPlan(qint32 nuUnidad, int cdPlan)
{
    return db().exists("SELECT 1 FROM Pago WHERE cd_plan = ? AND nu_unidad = ?", {cdPlan, nuUnidad});
}

void EliminarPlan(qint32 nuUnidad, int cdPlan, bool conPagos)
{
    // The class is looked up before the transaction opens, since tieneConvenio needs it.
    const int clase = GetClasePlan(static_cast<qint16>(cdPlan));
    Transaction t(db());
    db().exec("DELETE FROM Plan WHERE cd_plan = ? AND nu_unidad = ?", {cdPlan, nuUnidad});
    // Without conPagos, the school's payment rows of the plan stay in Pago.
    if (conPagos)
        db().exec("DELETE FROM Pago WHERE cd_plan = ? AND nu_unidad = ?", {cdPlan, nuUnidad});
    db().exec("DELETE FROM BoletaPlan WHERE cd_plan = ? AND nu_unidad = ?", {cdPlan, nuUnidad});
    if (tieneMoratoria(cdPlan))
        db().exec("DELETE FROM Moratoria WHERE cd_plan = ? AND nu_unidad = ?", {cdPlan, nuUnidad});
    if (tieneConvenio(cdPlan, clase))
        db().exec("DELETE FROM Convenio WHERE cd_plan = ? AND nu_unidad = ?", {cdPlan, nuUnidad});
    t.commit();
}

namespace AuxiliarConvenio {

qint64 Agregar(int nuMin, int nuMax, double qtCuota)
{
    // 12.346 is stored as 12.35: times 100 it is 1234.6, which rounds to 1235, then is divided by
    // 100.
    return db().insert("INSERT INTO AuxiliarConvenio (nu_min, nu_max, qt_cuota) VALUES (?, ?, ?)",
                       {nuMin, nuMax, std::round(qtCuota * 100.0) / 100.0});
}

int Eliminar(int nuMin, int nuMax)
{
    // The result of exec is taken as the count of rows removed; every duplicate of the same range
    // goes.
    return static_cast<int>(
        db().exec("DELETE FROM AuxiliarConvenio WHERE nu_min = ? AND nu_max = ?", {nuMin, nuMax}));
}

bool Reemplazar(qint64 rowId, int nuMin, int nuMax, double qtCuota)
{
    // False when no row has that rowid.
    return db().exec("UPDATE AuxiliarConvenio SET nu_min = ?, nu_max = ?, qt_cuota = ? WHERE rowid = ?",
                     {nuMin, nuMax, std::round(qtCuota * 100.0) / 100.0, rowId}) > 0;
}

bool Quitar(qint64 rowId) { return db().exec("DELETE FROM AuxiliarConvenio WHERE rowid = ?", {rowId}) > 0; }

std::vector<RangoAuxiliar> Listar()
{
    std::vector<RangoAuxiliar> v;
    // rowid is read under the alias fila and becomes the RangoAuxiliar's rowId, the key that
    // Reemplazar and Quitar take.
    for (const Row& r : db().select("SELECT rowid AS fila, nu_min, nu_max, qt_cuota FROM AuxiliarConvenio "
                                    "ORDER BY nu_min, rowid"))
        v.push_back({r.integer("fila"), static_cast<int>(r.integer("nu_min")),
                     static_cast<int>(r.integer("nu_max")), r.number("qt_cuota")});
    return v;
}

void Vaciar() { db().exec("DELETE FROM AuxiliarConvenio"); }

Cadena VerificarCadena(const std::vector<RangoAuxiliar>& rangos, int cantCuotas)
{
    // Expects the list sorted by nu_min, as Listar returns it; an empty list counts as lacking the
    // range that starts at 1.
    if (rangos.empty() || rangos.front().nuMin != 1)
        return Cadena::SinMinimoUno;
    int ultimo = rangos.front().nuMax;
    // Ranges 1-3 then 4-10 with count 10 give Completa; 1-3 then 5-10 give Discontinua at the
    // second range; 1-3 then 4-8 with count 10 give MaximoDistinto.
    for (std::size_t i = 1; i < rangos.size(); ++i) {
        if (rangos[i].nuMin != ultimo + 1)
            return Cadena::Discontinua;
        ultimo = rangos[i].nuMax;
    }
    return ultimo == cantCuotas ? Cadena::Completa : Cadena::MaximoDistinto;
}

}  // namespace AuxiliarConvenio

}  // namespace torven
