/*
 * Builds the rows of the three voucher lists of one school. Each list function reads the school
 * with LeerEscuelaDeLista, lets identidadDe choose the column and value that identify its
 * vouchers, splices that fixed column into its SQL and binds the value as a parameter. Every
 * result row becomes a FilaBoleta whose first cell repeats its key, followed by texts formatted by
 * TextoFechaGuardada, TextoNumeroGuardado and a per-list cache of means-of-payment names. A school
 * that is not found, or has neither number, yields an empty list without querying vouchers.
 */
#include "vouchers/ConsultaBoletas.h"

#include <QDate>
#include <QHash>

#include "platform/Database.h"
#include "shell/CodigosMes.h"
#include "shell/Fechas.h"
#include "shell/Lookups.h"
#include "shell/Numeros.h"

namespace torven {

namespace {

// The condition that picks the school's vouchers, with its value; empty when
// the school has neither number (then it has no vouchers to list).
struct Identidad {
    QString condicion;
    QVariant valor;
};

Identidad identidadDe(const EscuelaDeLista& e)
{
    // The KORMADEL number wins whenever it is non-zero; the provisional number is used only
    // otherwise and is bound as stored, since trimming only decides whether it is blank. Example:
    // 0 and " A12" select nu_Prov_Vem = " A12"; 0 and "  " give the empty identity.
    if (e.nroKormadel != 0)
        return {QStringLiteral("nu_Kormadel = ?"), e.nroKormadel};
    if (!e.nroProvisorio.trimmed().isEmpty())
        return {QStringLiteral("nu_Prov_Vem = ?"), e.nroProvisorio};
    return {};
}

QString tipoDeclaracion(qint64 tp)
{
    // Example: 0 gives ORIGINAL, 2 gives RECTIFICATIVA 2.
    return tp == 0 ? QStringLiteral("ORIGINAL") : QStringLiteral("RECTIFICATIVA ") + QString::number(tp);
}

// A Null year or instalment shows as an empty cell rather than 0.
QString textoEntero(const QVariant& v) { return v.isNull() ? QString() : QString::number(v.toLongLong()); }

// The names of the means of payment of one list, each code looked up once
// (a list holds hundreds of vouchers and only a few codes).
class NombresMedioPago {
public:
    const QString& de(const QVariant& v)
    {
        // Null codes share the key -1, so they too are named only once per list.
        const qint64 clave = v.isNull() ? -1 : v.toLongLong();
        auto it = nombres_.find(clave);
        if (it == nombres_.end())
            it = nombres_.insert(clave, TextoMedioDePago(v));
        return *it;
    }

private:
    QHash<qint64, QString> nombres_;
};

}  // namespace

QString TextoFechaGuardada(const QVariant& v)
{
    return TextoFecha(parseDbDate(v));
}

QString TextoNumeroGuardado(const QVariant& v)
{
    if (v.isNull())
        return {};
    // A stored value that does not convert to a number is shown as its own text instead of as an
    // amount.
    bool ok = false;
    const double x = v.toDouble(&ok);
    if (!ok)
        return v.toString();
    return FormatoImporte(x);
}

QString TextoMedioDePago(const QVariant& v)
{
    return v.isNull() ? QStringLiteral("<SIN VALOR>") : DescripcionMedioPago(static_cast<int>(v.toLongLong()));
}

EscuelaDeLista LeerEscuelaDeLista(qint32 nuUnidad)
{
    EscuelaDeLista e;
    // The LEFT JOIN keeps a school whose district code has no match; its district text then comes
    // from a Null column.
    const auto r = db().first(QStringLiteral("SELECT U.ds_Nombre, U.nu_Kormadel, U.nu_Prov_Vem, D.ds AS ds_distrito "
                                             "FROM UnidadAportante AS U LEFT JOIN DistritoEscolar AS D "
                                             "ON U.cd_Dist_Esc = D.cd WHERE U.nu_unidad = ?"),
                              {nuUnidad});
    // No row: the result keeps encontrada false and all defaults, which identidadDe turns into the
    // empty identity.
    if (!r)
        return e;
    e.encontrada = true;
    e.nombre = r->text(QStringLiteral("ds_Nombre"));
    e.distrito = r->text(QStringLiteral("ds_distrito"));
    // The same column is read twice: as text for display and as a number for choosing the
    // identity.
    e.textoKormadel = r->text(QStringLiteral("nu_Kormadel"));
    e.nroKormadel = r->integer(QStringLiteral("nu_Kormadel"));
    e.nroProvisorio = r->text(QStringLiteral("nu_Prov_Vem"));
    return e;
}

QList<FilaBoleta> FilasBoletas(qint32 nuUnidad)
{
    QList<FilaBoleta> out;
    const Identidad id = identidadDe(LeerEscuelaDeLista(nuUnidad));
    if (id.condicion.isEmpty())
        return out;
    // One read of the lines with their declaration rows (a line without one
    // drops out of the join); the names of months and means of payment are
    // looked up once per code.
    const Rows filas = db().select(
        QStringLiteral("SELECT d.id_boleta, d.dt_p, d.cd_mes, d.nu_anio, d.tp_dj, d.qt_total_multa, d.qt_multa, "
                       "d.qt_total, b.Cd_medio_pago FROM Boleta AS b INNER JOIN DDJJ AS d ON d.id_boleta = b.id "
                       "WHERE b.%1 ORDER BY b.rowid")
            .arg(id.condicion),
        {id.valor});
    // The columns by their place in the list above (a list of hundreds of
    // lines is read faster than by name).
    enum { cId, cDtP, cMes, cAnio, cTp, cTotalMulta, cMulta, cTotal, cMedio };
    // The enum above must follow the column order of the SELECT; month names are cached by code
    // like the means of payment.
    QHash<int, QString> meses;
    NombresMedioPago medios;
    for (const Row& d : filas) {
        const int mes = d.value(cMes).toInt();
        auto m = meses.find(mes);
        if (m == meses.end())
            m = meses.insert(mes, DescripcionMes(mes));
        FilaBoleta f;
        // The key is narrowed to 32 bits; the cells follow the column order listed in the header.
        f.clave = static_cast<qint32>(d.value(cId).toLongLong());
        f.celdas << QString::number(f.clave) << TextoFechaGuardada(d.value(cDtP)) << *m
                 << textoEntero(d.value(cAnio)) << tipoDeclaracion(d.value(cTp).toLongLong())
                 << TextoNumeroGuardado(d.value(cTotalMulta)) << TextoNumeroGuardado(d.value(cMulta))
                 << TextoNumeroGuardado(d.value(cTotal)) << medios.de(d.value(cMedio));
        out.append(f);
    }
    return out;
}

QList<FilaBoleta> FilasBoletasPlanes(qint32 nuUnidad)
{
    QList<FilaBoleta> out;
    const Identidad id = identidadDe(LeerEscuelaDeLista(nuUnidad));
    if (id.condicion.isEmpty())
        return out;
    // Instalment 0 (the down payment) is listed with the others.
    const Rows rows = db().select(
        QStringLiteral("SELECT Id_Boleta_Plan, Dt_Pago, Ds_Plan, Nu_Cuota, Qt_pago_Int, Qt_pago_Cuo, Qt_Pago, "
                       "Dt_Vencimiento, Cd_medio_pago FROM BoletaPlan WHERE %1 AND nu_cuota >= 0 "
                       "ORDER BY Dt_Pago DESC, Id_Boleta_Plan")
            .arg(id.condicion),
        {id.valor});
    // These rows have fewer columns and are read by name; the query leaves out rows with a
    // negative instalment number.
    NombresMedioPago medios;
    for (const Row& r : rows) {
        FilaBoleta f;
        f.clave = static_cast<qint32>(r.integer(QStringLiteral("Id_Boleta_Plan")));
        f.celdas << QString::number(f.clave) << TextoFechaGuardada(r.value(QStringLiteral("Dt_Pago")))
                 << r.text(QStringLiteral("Ds_Plan")) << textoEntero(r.value(QStringLiteral("Nu_Cuota")))
                 << TextoNumeroGuardado(r.value(QStringLiteral("Qt_pago_Int")))
                 << TextoNumeroGuardado(r.value(QStringLiteral("Qt_pago_Cuo")))
                 << TextoNumeroGuardado(r.value(QStringLiteral("Qt_Pago")))
                 << TextoFechaGuardada(r.value(QStringLiteral("Dt_Vencimiento")))
                 << medios.de(r.value(QStringLiteral("Cd_medio_pago")));
        out.append(f);
    }
    return out;
}

QList<FilaBoleta> FilasBoletasTasa(qint32 nuUnidad)
{
    QList<FilaBoleta> out;
    const Identidad id = identidadDe(LeerEscuelaDeLista(nuUnidad));
    if (id.condicion.isEmpty())
        return out;
    // The BoletaTasa key column carries the same name as the plan table's; ties on payment date
    // are ordered by key.
    const Rows rows = db().select(QStringLiteral("SELECT Id_Boleta_Plan, Dt_Pago, Qt_Pago, Dt_Vencimiento, "
                                                 "Cd_medio_pago FROM BoletaTasa WHERE %1 "
                                                 "ORDER BY Dt_Pago DESC, Id_Boleta_Plan")
                                      .arg(id.condicion),
                                  {id.valor});
    NombresMedioPago medios;
    for (const Row& r : rows) {
        FilaBoleta f;
        f.clave = static_cast<qint32>(r.integer(QStringLiteral("Id_Boleta_Plan")));
        f.celdas << QString::number(f.clave) << TextoFechaGuardada(r.value(QStringLiteral("Dt_Pago")))
                 << TextoNumeroGuardado(r.value(QStringLiteral("Qt_Pago")))
                 << TextoFechaGuardada(r.value(QStringLiteral("Dt_Vencimiento")))
                 << medios.de(r.value(QStringLiteral("Cd_medio_pago")));
        out.append(f);
    }
    return out;
}

}  // namespace torven
