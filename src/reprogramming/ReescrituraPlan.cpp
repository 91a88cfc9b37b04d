#include "reprogramming/ReescrituraPlan.h"

#include <cmath>

#include "planmodel/PlanDao.h"
#include "planpayments/PagosDeCuota.h"
#include "platform/Database.h"
#include "platform/MessageService.h"
#include "plans/GrabacionPlan.h"
#include "plans/RegistrosPlan.h"
#include "plans/ReglasPlan.h"
#include "reprogramming/ReglasRectificacion.h"
#include "shell/GruposControles.h"
#include "shell/Numeros.h"

namespace torven {

namespace {

// A number the rewrite stores; a text that is none stops it (nothing written).
double numeroRequerido(const QString& texto, const QString& error)
{
    if (texto.trimmed().isEmpty())
        return 0;
    const auto x = LeerNumeroRegional(texto);
    if (!x)
        throw DbError(error);
    return *x;
}
double cuenta(const QString& t) { return numeroRequerido(t, QStringLiteral("ERROR: Verifique la Cantidad de Cuotas. ")); }
double importe(const QString& t)
{
    return std::round(numeroRequerido(t, QStringLiteral("ERROR: El valor de la cuota debe ser un número. ")) * 100.0) /
           100.0;
}

// The kinds of rewrite, by code and class.
enum class Familia {
    ClaseUno,     // codes 1 to 4 (class 2), 5 and 23 to 32 (class 1): the Plan row (code 1 also its ranges)
    CuotaFija,    // codes 6 to 16
    Moratoria,    // codes 17 to 21
    Plan22,
    ClaseCuatro,
    Ninguna,      // left as it is
};
Familia familia(const ValoresRectificacion& v)
{
    const int cd = v.cdPlan;
    if ((cd >= 1 && cd <= 4) || (v.clase == kClaseCompromisoDePago && !(cd >= 6 && cd <= 16)))
        return Familia::ClaseUno;
    if (cd >= 6 && cd <= 16)
        return Familia::CuotaFija;
    if (EsMoratoria(cd))
        return Familia::Moratoria;
    if (cd == 22)
        return Familia::Plan22;
    if (v.clase == kClaseCuotaFijaConAnticipo)
        return Familia::ClaseCuatro;
    return Familia::Ninguna;
}

// The count the Plan row takes (Plan.nu_cuotas), and the last instalment
// of the range that the rewrite writes from it: 0 for a plan paid at once
// (codes 6 to 16, class 4); else the count typed, rounded (halves to the
// even one), truncated for code 22 and rounded down for class 4.  A count
// that is not a number stops the rewrite, and so does one that is not whole
// where the plan's ranges end at it.
int cuotasDelPlan(const ValoresRectificacion& v, Familia f)
{
    if (v.contado && (f == Familia::CuotaFija || f == Familia::ClaseCuatro))
        return 0;
    if (RangosHastaLaCantidad(v.cdPlan) && !EsCantidadEntera(v.cantCuota))
        throw DbError(TextosCantidad::NoEntera);
    const double x = cuenta(v.cantCuota);
    return static_cast<int>(f == Familia::Plan22 ? std::trunc(x) : f == Familia::ClaseCuatro ? std::floor(x)
                                                                                              : std::nearbyint(x));
}

void vaciarConvenio(qint32 u, int cd)
{
    db().exec(QStringLiteral("DELETE FROM Convenio WHERE nu_unidad = ? AND cd_plan = ?"), {u, cd});
}
void insertarConvenio(qint32 u, int cd, int desde, int hasta, double valor)
{
    db().exec(QStringLiteral("INSERT INTO Convenio (nu_unidad, cd_plan, nu_min, nu_max, qt_cuota) VALUES (?, ?, ?, ?, ?)"),
              {u, cd, desde, hasta, valor});
}

// The Plan row's columns; a missing row is an error where `requerida`.
void editarPlan(const ValoresRectificacion& v, double cuotas, double valor, const QVariant& vencimiento,
                bool requerida, bool conAdhesion = false)
{
    QString sql = QStringLiteral("UPDATE Plan SET nu_cuotas = ?, qt_cuota = ?, dt_vpc = ?");
    QVariantList p{cuotas, valor, vencimiento};
    if (conAdhesion) {
        sql += QStringLiteral(", dt_adhesion = ?");
        p << FechaDeCajas(v.fechaAd);
    }
    sql += QStringLiteral(" WHERE rowid = (SELECT rowid FROM Plan WHERE cd_plan = ? AND nu_unidad = ? ORDER BY rowid "
                          "LIMIT 1)");
    p << v.cdPlan << v.nuUnidad;
    if (db().exec(sql, p) == 0 && requerida)
        throw DbError(QStringLiteral("ERROR: No se encontró el plan ") + v.planText +
                      QStringLiteral(" de la Unidad Aportante. "));
}
bool existePlan(const ValoresRectificacion& v)
{
    return db().exists(QStringLiteral("SELECT 1 FROM Plan WHERE cd_plan = ? AND nu_unidad = ?"), {v.cdPlan, v.nuUnidad});
}

// Code 1: the convenio's ranges from the scratch list.
void rangosConvenio(const ValoresRectificacion& v)
{
    vaciarConvenio(v.nuUnidad, v.cdPlan);
    for (const RangoAuxiliar& r : AuxiliarConvenio::Listar())
        insertarConvenio(v.nuUnidad, v.cdPlan, r.nuMin, r.nuMax, std::round(r.qtCuota * 100.0) / 100.0);
}

// A down payment is typed: the rewrite keeps a down-payment range (none when
// its box is blank: a 0.00 row would show a down payment the plan never had).
bool conAnticipo(const ValoresRectificacion& v) { return !Vacio(v.textAnticipo); }

// The down payment typed and the one range 1..hasta at `valor`.
void anticipoYRango(const ValoresRectificacion& v, int hasta, double valor)
{
    if (conAnticipo(v))
        insertarConvenio(v.nuUnidad, v.cdPlan, 0, 0, importe(v.textAnticipo));
    insertarConvenio(v.nuUnidad, v.cdPlan, 1, hasta, valor);
}

// Codes 6 to 16 (only when the Plan row exists): paid at once, the cash
// amount and no Convenio row; else the count, the value, the down payment
// and the range, from which every instalment is priced.
void cuotaFija(const ValoresRectificacion& v)
{
    // A plan whose instalment list has no "Anticipo/Contado" line could
    // never be paid its down payment or its cash amount.
    if (!ConLineaAnticipoContado(static_cast<qint16>(v.cdPlan)) && (v.contado || !Vacio(v.textAnticipo)))
        throw DbError(QStringLiteral("ERROR: El plan ") + v.planText +
                      QStringLiteral(" no admite Contado ni Anticipo: sus cuotas se pagan de la 1 a la cantidad de "
                                     "cuotas. "));
    if (!existePlan(v))
        return;
    vaciarConvenio(v.nuUnidad, v.cdPlan);
    if (v.contado) {
        editarPlan(v, 0, importe(v.textAnticipo), QVariant(), false);
        return;
    }
    const double valor = importe(v.valorCuota);
    // One reading of the count for the Plan row and its range.
    const int cuotas = cuotasDelPlan(v, Familia::CuotaFija);
    editarPlan(v, cuotas, valor, FechaDeCajas(v.fechaVCuo1), false);
    anticipoYRango(v, cuotas, valor);
}

// The percentage of a grid row: a number; "CONTADO" (a moratorium paid at once) is 0.
double porcentajeDeFila(const FilaRangoRectificacion& f)
{
    if (f.porcentaje.trimmed() == QStringLiteral("CONTADO"))
        return 0;
    return numeroRequerido(f.porcentaje, QStringLiteral("ATENCION: No se rectificó el plan de la moratoria."));
}

// Codes 17 to 21: the ranges of the grid.
void rangosMoratoria(const ValoresRectificacion& v)
{
    if (v.rangos.empty())
        throw DbError(QStringLiteral("ATENCION: No se rectificó el plan de la moratoria."));
    if (v.estadoEstablec < 0)
        throw DbError(QStringLiteral("ERROR: Verifique no ha cargado Estado de establecimiento a la fecha de adhesion "
                                     "al Plan ") +
                      v.planText + QStringLiteral(" para la Unidad Aportante. "));
    const QVariant adhesion = FechaDeCajas(v.fechaAd);
    const QString errorCargos = QStringLiteral("ERROR: Verifique la Cantidad de Cargos Promedio a la fecha de adhesion "
                                               "al Plan ") +
                                v.planText + QStringLiteral(" para la Unidad Aportante. ");
    for (const FilaRangoRectificacion& f : v.rangos) {
        const qint64 id = EnteroInicial(f.idRango);
        const int desde = EnteroInicial(f.desde), hasta = EnteroInicial(f.hasta);
        const bool guardado =
            id != 0 && db().exists(QStringLiteral("SELECT 1 FROM Moratoria WHERE cd_plan = ? AND nu_unidad = ? AND "
                                                  "id_rango = ?"),
                                   {v.cdPlan, v.nuUnidad, id});
        if (!guardado) {
            db().exec(QStringLiteral("INSERT INTO Moratoria (nu_unidad, cd_plan, cuota_desde, cuota_hasta, "
                                     "cuota_porcentaje, promedio_cargos, fec_adhesion, fec_reprogramacion, "
                                     "cd_estado_establec) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {v.nuUnidad, v.cdPlan, desde, hasta, std::round(porcentajeDeFila(f) * 100.0) / 100.0,
                       numeroRequerido(f.promedio, errorCargos), adhesion, FechaDeCajas(v.fechaReprog),
                       v.estadoEstablec});
        } else if (v.modoReprogramacion) {
            db().exec(QStringLiteral("UPDATE Moratoria SET cuota_desde = ?, cuota_hasta = ? WHERE cd_plan = ? AND "
                                     "nu_unidad = ? AND id_rango = ?"),
                      {desde, hasta, v.cdPlan, v.nuUnidad, id});
        } else {
            db().exec(QStringLiteral("UPDATE Moratoria SET fec_adhesion = ?, cuota_desde = ?, cuota_hasta = ?, "
                                     "cuota_porcentaje = ?, promedio_cargos = ?, cd_estado_establec = ? WHERE cd_plan = "
                                     "? AND nu_unidad = ? AND id_rango = ?"),
                      {adhesion, desde, hasta, v.contado ? 0.0 : porcentajeDeFila(f),
                       numeroRequerido(f.promedio, errorCargos), v.estadoEstablec, v.cdPlan, v.nuUnidad, id});
        }
    }
    if (v.cdPlan == 21)
        db().exec(QStringLiteral("UPDATE Convenio SET qt_cuota = ? WHERE cd_plan = ? AND nu_unidad = ? AND nu_min = 0 "
                                 "AND nu_max = 0"),
                  {importe(v.textAnticipo), v.cdPlan, v.nuUnidad});
}

// Code 22: its last range runs from 1 to the count.
void ultimoRango22(const ValoresRectificacion& v)
{
    db().exec(QStringLiteral("UPDATE Moratoria SET cuota_hasta = ?, cuota_desde = 1, fec_adhesion = ? WHERE id_rango = "
                             "(SELECT max(id_rango) FROM Moratoria WHERE cd_plan = ? AND nu_unidad = ?)"),
              {cuotasDelPlan(v, Familia::Plan22), FechaDeCajas(v.fechaAd), v.cdPlan, v.nuUnidad});
}

// Class 4.
void claseCuatro(const ValoresRectificacion& v)
{
    if (v.contado) {
        editarPlan(v, 0, importe(v.textAnticipo), FechaDeCajas(v.fechaVCuo1), true, true);
        vaciarConvenio(v.nuUnidad, v.cdPlan);
        return;
    }
    const int cuotas = cuotasDelPlan(v, Familia::ClaseCuatro);
    editarPlan(v, cuotas, importe(v.valorCuota), FechaDeCajas(v.fechaVCuo1), true, true);
    vaciarConvenio(v.nuUnidad, v.cdPlan);
    if (!v.valorCuota.trimmed().isEmpty())
        anticipoYRango(v, cuotas, importe(v.valorCuota));
    else if (conAnticipo(v))
        insertarConvenio(v.nuUnidad, v.cdPlan, 0, 0, importe(v.textAnticipo));
}

}  // namespace

void ReescribirPlan(const ValoresRectificacion& v)
{
    Transaction t(db());
    switch (const Familia f = familia(v)) {
    case Familia::ClaseUno:
        if (existePlan(v))
            editarPlan(v, cuotasDelPlan(v, f), importe(v.valorCuota), FechaDeCajas(v.fechaVCuo1), false);
        if (v.cdPlan == 1)
            rangosConvenio(v);
        break;
    case Familia::CuotaFija:
        cuotaFija(v);
        break;
    case Familia::Moratoria:
        editarPlan(v, cuotasDelPlan(v, f), v.contado ? importe(v.valorCuota) : 0.0, FechaDeCajas(v.fechaVCuo1), true);
        rangosMoratoria(v);
        break;
    case Familia::Plan22:
        editarPlan(v, cuotasDelPlan(v, f), importe(v.valorCuota), FechaDeCajas(v.fechaVCuo1), true);
        ultimoRango22(v);
        break;
    case Familia::ClaseCuatro:
        claseCuatro(v);
        break;
    case Familia::Ninguna:
        break;
    }
    AuxiliarConvenio::Vaciar();
    t.commit();
}

std::optional<QList<LineaCuota>> LineasTrasReescribir(const ValoresRectificacion& v)
{
    const Familia f = familia(v);
    if (f == Familia::Ninguna)
        return std::nullopt;
    int cuotas = 0;
    try {
        cuotas = cuotasDelPlan(v, f);
    } catch (const DbError&) {
        return std::nullopt;   // the rewrite refuses such a count: nothing is written
    }
    // Paid at once, a plan keeps no range at all.
    return LineasCuotaDe(static_cast<qint16>(v.cdPlan), static_cast<qint16>(v.clase), cuotas,
                         [&v] { return !v.contado && conAnticipo(v); });
}

std::optional<QList<LineaCuota>> LineasAlContado(const ValoresRectificacion& v)
{
    if (v.clase != kClaseCuotaFijaConAnticipo)
        return std::nullopt;
    ValoresRectificacion alContado = v;
    alContado.contado = true;
    alContado.anticipo = false;
    alContado.textAnticipo.clear();
    return LineasTrasReescribir(alContado);
}

bool RangosHastaLaCantidad(int cdPlan) { return cdPlan == 1 || (cdPlan >= 6 && cdPlan <= 16); }

QString TextoReescrituraExitosa(bool modoReprogramacion)
{
    return modoReprogramacion ? QStringLiteral(" El Plan fue reprogramado correctamente. ")
                              : QStringLiteral(" El Plan fue rectificado correctamente. ");
}

bool ConfirmarReescritura(const ValoresRectificacion& v)
{
    try {
        ReescribirPlan(v);
    } catch (const DbError& e) {
        const QString falla = QStringLiteral("No se pudo %1 el plan")
                                  .arg(v.modoReprogramacion ? QStringLiteral("reprogramar") : QStringLiteral("rectificar"));
        MessageService::show(
            textoGrabacionFallida(falla, QStringLiteral("el plan quedó como estaba, no se grabó ningún dato"), e), kTitle,
            MsgIcon::Exclamation);
        return false;
    }
    MessageService::show(TextoReescrituraExitosa(v.modoReprogramacion), kTitle, MsgIcon::Information);
    return true;
}

}  // namespace torven
