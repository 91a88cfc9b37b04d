#pragma once
// What the three voucher lists read: the school's header and the school's
// vouchers of one kind, each as a grid row of texts, and the identity by
// which a school's vouchers are found (the KORMADEL number when the school
// has one, else its provisional number; the voucher rows keep the numbers
// the school had when each voucher was issued).

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace torven {

// The school as the lists show it.
struct EscuelaDeLista {
    bool encontrada = false;
    QString nombre;          // ds_Nombre
    QString distrito;        // the district's name
    QString textoKormadel;   // as stored; empty when Null
    qint64 nroKormadel = 0;  // 0 when Null
    QString nroProvisorio;   // as stored; "" when Null
};

// Reads the school of unit number `nuUnidad`; `encontrada` is false when it
// has no row.  Throws DbError.
EscuelaDeLista LeerEscuelaDeLista(qint32 nuUnidad);

// One voucher of a list: its key and the texts of the grid's columns
// (column 0 is the key itself).
struct FilaBoleta {
    qint32 clave = 0;
    QStringList celdas;
};

// The declaration and fines vouchers (Boleta) of the school, one row per
// voucher line, in the order they were written; a line whose declaration
// row no longer exists is left out.  Columns: id, Fecha de Pago, Mes DDJJ,
// Año DDJJ, Tipo DDJJ, Total Multa, Pagado Multa, Total Aportes + Intereses,
// Medio de Pago.
QList<FilaBoleta> FilasBoletas(qint32 nuUnidad);

// The plan-instalment vouchers (BoletaPlan), newest payment date first.
// Columns: id, Fecha de Pago, Plan, Cuota, Pago Interes, Pago Cuota, Pago
// Total, Fecha Venc., Medio de Pago.
QList<FilaBoleta> FilasBoletasPlanes(qint32 nuUnidad);

// The administrative-fee vouchers (BoletaTasa), newest payment date first.
// Columns: id, Fecha de Pago, Pago, Fecha Vencim, Medio de Pago.
QList<FilaBoleta> FilasBoletasTasa(qint32 nuUnidad);

// A stored value as the lists show it: a date as dd/mm/yyyy (the empty date
// as ""), an amount with two decimals and the decimal comma (1500,00,
// 12,50); Null gives "".
QString TextoFechaGuardada(const QVariant& v);
QString TextoNumeroGuardado(const QVariant& v);
// The name of a stored means-of-payment code, or "<SIN VALOR>" when Null.
QString TextoMedioDePago(const QVariant& v);

}  // namespace torven
