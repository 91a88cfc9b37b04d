/*
 * Turns the values of a plan window into stored rows. GrabarPlan opens one transaction and refuses
 * a code the school already holds. It then inserts the Plan row and, chosen by code and class,
 * adds Convenio rows from the scratch list or the typed amounts, or Moratoria rows, through the
 * two insert helpers. The commit comes last. The text converters turn typed comma-decimal amounts,
 * percentages and date boxes into the forms these inserts bind.
 */
#include "plans/GrabacionPlan.h"

#include <cmath>

#include "planmodel/PlanDao.h"
#include "platform/Database.h"
#include "shell/Fechas.h"
#include "shell/Numeros.h"

namespace torven {

namespace {

// Inserts one Convenio range; desde = hasta = 0 makes it the plan's down-payment row.
void convenio(qint32 u, int cd, int desde, int hasta, double importe)
{
    db().exec("INSERT INTO Convenio (nu_unidad, cd_plan, nu_min, nu_max, qt_cuota) VALUES (?, ?, ?, ?, ?)",
              {u, cd, desde, hasta, importe});
}

// Inserts one Moratoria row; the adhesion value is bound as given, so a Null QVariant stores Null.
void moratoria(qint32 u, int cd, int desde, int hasta, double porcentaje, const QVariant& adhesion, int cargos,
               int estado)
{
    db().exec("INSERT INTO Moratoria (nu_unidad, cd_plan, cuota_desde, cuota_hasta, cuota_porcentaje, fec_adhesion, "
              "promedio_cargos, cd_estado_establec) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
              {u, cd, desde, hasta, porcentaje, adhesion, cargos, estado});
}

}  // namespace

QVariant FechaDeCajas(const QString (&cajas)[3])
{
    const auto d = FechaDeDiaMesAnio(cajas[0], cajas[1], cajas[2]);
    // An invalid QDate is bound when the three boxes form no date.
    return d ? dbDate(*d) : dbDate(QDate());
}

double ImporteDeTexto(const QString& texto)
{
    // The comma becomes a point, the leading number is read, then it is rounded to the cent:
    // "1234,567" gives 1234.567, times 100 is 123456.7, which rounds to 123457, so 1234.57.
    return std::round(ValorNumericoInicial(ComaAPunto(texto)) * 100.0) / 100.0;
}

double PorcentajeDeTexto(const QString& texto) { return ValorNumericoInicial(ComaAPunto(texto)); }

void GrabarPlan(qint32 u, const ValoresPlan& v, const std::vector<RangoAuxiliar>& rangos)
{
    const int cd = v.cdPlan;
    const bool clase4 = v.clase == kClaseCuotaFijaConAnticipo;
    const bool seisSiete = cd == 6 || cd == 7;
    const int cuotas = TextoALong(v.cantCuota);
    // A plan of code 6, 7 or class 4 paid at once stores the cash amount, typed in the anticipo
    // box, as its instalment value; every other plan stores the typed instalment value.
    const double importe = (v.contado && (seisSiete || clase4)) ? ImporteDeTexto(v.textAnticipo)
                                                                 : ImporteDeTexto(v.valorCuota);
    Transaction t(db());
    // Checked inside the transaction, so the throw leaves nothing inserted.
    if (db().exists("SELECT 1 FROM Plan WHERE nu_unidad = ? AND cd_plan = ?", {u, cd}))
        throw DbError(QStringLiteral("El establecimiento ya posee el plan %1.").arg(cd));
    db().exec("INSERT INTO Plan (nu_unidad, cd_plan, nu_cuotas, qt_cuota, dt_vpc, sn_eliminado, dt_adhesion) "
              "VALUES (?, ?, ?, ?, ?, 0, ?)",
              {u, cd, cuotas, importe, FechaDeCajas(v.fechaVCuo1), clase4 ? FechaDeCajas(v.fechaAd) : dbDate(QDate())});
    if (cd == 1) {
        // Code 1 copies each scratch range, its value rounded again to the cent.
        for (const RangoAuxiliar& r : rangos)
            convenio(u, 1, r.nuMin, r.nuMax, std::round(r.qtCuota * 100.0) / 100.0);
    } else if ((clase4 || seisSiete) && !v.contado) {
        // A blank anticipo box writes no down-payment row; a typed one is written as range 0-0
        // before the range 1..count.
        if (!v.textAnticipo.trimmed().isEmpty())
            convenio(u, cd, 0, 0, ImporteDeTexto(v.textAnticipo));
        convenio(u, cd, 1, cuotas, ImporteDeTexto(v.valorCuota));
    } else if (EsMoratoria(cd)) {
        moratoria(u, cd, EnteroInicial(v.cuotaDesde), EnteroInicial(v.cuotaHasta),
                  v.contado ? 0.0 : PorcentajeDeTexto(v.porcentaje), FechaDeCajas(v.fechaAd), EnteroInicial(v.cargosPromedio),
                  v.estadoEstablec);
        // Code 21 also keeps its down payment as a 0-0 Convenio row.
        if (cd == 21)
            convenio(u, 21, 0, 0, ImporteDeTexto(v.textAnticipo));
    } else if (cd == 22) {
        // Code 22 stores the whole count as one range at 0 %, with posts and situation 0.
        moratoria(u, 22, 1, cuotas, 0, FechaDeCajas(v.fechaAd), 0, 0);
    }
    t.commit();
}

}  // namespace torven
