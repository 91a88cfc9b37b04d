/*
 * Inline helpers that each write one row into the Plan, Moratoria, Pago, VRSD, Convenio,
 * UnidadAportante or Indice table through db(), so a test can build the data that plan
 * computations read. Each helper binds its arguments as positional parameters in the order of its
 * column list and passes dates through dbDate. insertRango and insertPago return the value of
 * db().insert; the others return nothing.
 */
#pragma once
// Small row writers for the plan and moratorium tests.

#include <QDate>

#include "platform/Database.h"

namespace torven::test {

inline void insertPlan(qint32 unidad, int cdPlan, int cuotas, double qtCuota, const QDate& vpc)
{
    // The vpc date goes into dt_vpc, which the plan lookup tests read back as the plan's due date
    // through getDtVencim.
    db().exec("INSERT INTO Plan (nu_unidad, cd_plan, nu_cuotas, qt_cuota, dt_vpc) VALUES (?,?,?,?,?)",
              {unidad, cdPlan, cuotas, qtCuota, dbDate(vpc)});
}

inline qint64 insertRango(qint32 unidad, int cdPlan, int desde, int hasta, double porcentaje,
                          const QDate& adhesion, int situacion = 3, int promedio = 0,
                          const QDate& reprogramacion = QDate())
{
    // The column list does not follow the parameter order: reprogramacion comes before promedio,
    // and situacion goes last into cd_estado_establec. A new column must be added at the same
    // place in both the column list and the value list.
    return db().insert(
        "INSERT INTO Moratoria (nu_unidad, cd_plan, cuota_desde, cuota_hasta, cuota_porcentaje, fec_adhesion, "
        "fec_reprogramacion, promedio_cargos, cd_estado_establec) VALUES (?,?,?,?,?,?,?,?,?)",
        {unidad, cdPlan, desde, hasta, porcentaje, dbDate(adhesion), dbDate(reprogramacion), promedio, situacion});
}

// Payments default to state C, which the balance tests count as confirmed; tests pass G for a
// voucher that is not yet confirmed.
inline qint64 insertPago(qint32 unidad, int cdPlan, int cuota, const QDate& fecha, double importe,
                         const QString& estado = "C")
{
    return db().insert(
        "INSERT INTO Pago (nu_unidad, cd_plan, nu_cuota, dt_pago, qt_pago, ds_estado) VALUES (?,?,?,?,?,?)",
        {unidad, cdPlan, cuota, dbDate(fecha), importe, estado});
}

inline void insertVrsd(int mmDesde, int aaDesde, int mmHasta, int aaHasta, double importe)
{
    db().exec("INSERT INTO VRSD (vrsd_MMDesde, vrsd_AADesde, vrsd_MMHasta, vrsd_AAHasta, vrsd_importe) "
              "VALUES (?,?,?,?,?)",
              {mmDesde, aaDesde, mmHasta, aaHasta, importe});
}

inline void insertConvenio(qint32 unidad, int cdPlan, int nuMin, int nuMax, double qtCuota)
{
    // The tests use a range of 0 to 0 to price the down payment, which is instalment 0, apart from
    // the numbered instalments.
    db().exec("INSERT INTO Convenio (nu_unidad, cd_plan, nu_min, nu_max, qt_cuota) VALUES (?,?,?,?,?)",
              {unidad, cdPlan, nuMin, nuMax, qtCuota});
}

}  // namespace torven::test

namespace torven::test {

// A school row with every code pointing at a delivered reference row.
inline void insertEscuela(qint32 unidad, const QString& nombre = "ESCUELA")
{
    // nu_Kormadel is derived as 1000 + unidad, so unit 5 gets 1005 and two schools in one test
    // never share a value.
    db().exec("INSERT INTO UnidadAportante (nu_unidad, nu_Kormadel, ds_Nombre, ds_Mail, cd_Niv_Ens, cd_Dist_Esc, "
              "cd_Localidad, cd_Partido, ds_Calle, nu_Numero, cd_Area1, nu_Numero_Tel1) "
              "VALUES (?,?,?,?,1,1,1,1,'CALLE',100,'011','44445555')",
              {unidad, 1000 + unidad, nombre, "escuela@example.org"});
}

}  // namespace torven::test

namespace torven::test {

// Sets the daily index of one day (the row is delivered; it is replaced).
inline void setIndice(const QDate& d, double valor)
{
    // Deleting first leaves one row per day, so calling this twice for the same date keeps only
    // the last value.
    db().exec("DELETE FROM Indice WHERE nu_dia = ? AND cd_mes = ? AND nu_anio = ?", {d.day(), d.month(), d.year()});
    db().exec("INSERT INTO Indice (nu_dia, cd_mes, nu_anio, qt_indice) VALUES (?,?,?,?)",
              {d.day(), d.month(), d.year(), valor});
}

}  // namespace torven::test
