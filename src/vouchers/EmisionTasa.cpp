/*
 * Builds an administrative fee voucher. FechaPago_Correcta and ValidarDatosTasa check the entered
 * date, fee, means of payment and cheque data, stopping at the first failure and naming the box to
 * focus. ImporteTasa reads the fee amount from TA_Tasa. GrabarTasa builds the bar code, then
 * writes one BoletaTasa row and one TasaAdmin row in a single transaction.
 */
#include "vouchers/EmisionTasa.h"

#include "computation/declaracionjurada.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "registry/unidadAportante.h"
#include "shell/Fechas.h"
#include "voucherdata/CodigoBarra.h"
#include "voucherdata/VoucherSources.h"

namespace torven {

// Returns 0 when the date is usable, 1 when a part is blank or the date is not a real date, and 2
// when it is before today. msg is only written on failure.
quint8 FechaPago_Correcta(const QString& dia, const QString& mes, const QString& anio, QString& msg)
{
    if (dia.trimmed().isEmpty() || mes.trimmed().isEmpty() || anio.trimmed().isEmpty()) {
        msg = QStringLiteral("ERROR: La fecha de pago es de ingreso obligatorio.");
        return 1;
    }
    // Whole digits forming a calendar date, month 1 to 12, year 1900 to 2099.
    if (EsFechaInvalida(dia, mes, anio)) {
        msg = QStringLiteral("ERROR: La fecha de pago ingresada es incorrecta.");
        return 1;
    }
    // The comparison is strict, so a payment date equal to today passes.
    if (*FechaDeDiaMesAnio(dia, mes, anio) < Clock::today()) {
        msg = QStringLiteral("ERROR: La fecha de pago de la obligación debe ser mayor o igual a la fecha actual.");
        return 2;
    }
    return 0;
}

// Surrounding spaces and case are ignored, so " cheque " counts as a cheque.
bool EsMedioCheque(const QString& dsMedio) { return dsMedio.trimmed().toUpper() == QStringLiteral("CHEQUE"); }

// Checks run in a fixed order: date, fee, means, cheque data. The first failure sets msg and foco
// and returns false. On success, neither msg nor foco is touched.
bool ValidarDatosTasa(const EntradaTasa& e, QString& msg, quint8& foco)
{
    QString m;
    if (FechaPago_Correcta(e.dia, e.mes, e.anio, m) != 0) {
        msg = m;
        foco = kFocoFecha;
        return false;
    }
    // A fee code of zero counts as not entered, and so does a means code of zero below.
    if (!e.cdTasa) {
        msg = QStringLiteral("Ingrese los datos pertenecientes a la Tasa Administrativa.");
        foco = kFocoTasa;
        return false;
    }
    if (!e.cdMedio) {
        msg = QStringLiteral("Ingrese los datos pertenecientes al pago.");
        foco = kFocoMedio;
        return false;
    }
    // Bank and cheque number are only required when the chosen means is a cheque.
    if (EsMedioCheque(e.dsMedio) && (e.banco.trimmed().isEmpty() || e.cheque.trimmed().isEmpty())) {
        msg = QStringLiteral("Ingrese los datos pertenecientes al cheque.");
        foco = kFocoBanco;
        return false;
    }
    return true;
}

double ImporteTasa(qint64 cdTasa)
{
    // A fee code with no row in TA_Tasa raises DbError instead of yielding a zero amount.
    const auto v = db().scalar(QStringLiteral("SELECT qt_tasa FROM TA_Tasa WHERE cd_tasa = ?"), {cdTasa});
    if (!v)
        throw DbError(QStringLiteral("La tasa administrativa %1 no figura en la tabla de tasas.").arg(cdTasa));
    return v->toDouble();
}

QString ArmarCodigoDeBarra(const declaracionjurada& dec, qint64 cdMedio, const QDate& fechaPago, double tasa)
{
    if (!dec.GetUnidad())
        throw VoucherError(QStringLiteral("No hay establecimiento elegido para el comprobante."));
    return CodigoBarraTasa(datosBarraTasa(dec, tasa, static_cast<int>(cdMedio), fechaPago));
}

TasaEmitida GrabarTasa(const declaracionjurada& dec, const TasaAEmitir& t)
{
    const auto u = dec.GetUnidad();
    if (!u)
        throw VoucherError(QStringLiteral("No hay establecimiento elegido para el comprobante."));
    // Everything that can be refused is built before anything is written.
    const QString numero = ArmarCodigoDeBarra(dec, t.cdMedio, t.fechaPago, t.tasa);
    const QString barraNoCod = BarraNoCod(numero);
    const QString cheque = t.cheque.trimmed();

    VoucherRow row;
    ArmarEncabezadoEscuela(row, *u, MailRule::BlankWhenEmpty);
    row.set(QStringLiteral("ds_plan"), QStringLiteral(" "));
    row.set(QStringLiteral("nu_cuota"), 0);
    row.set(QStringLiteral("qt_cuota"), 0.0);
    row.set(QStringLiteral("ds_pago"), QStringLiteral("TASA ADMINISTRATIVA"));
    for (const char* c : {"qt_sa_interes", "qt_sa_cuota", "qt_pago_int", "qt_pago_cuo", "qt_int_ade", "qt_cuo_ade"})
        row.set(QString::fromLatin1(c), 0.0);
    row.set(QStringLiteral("dt_pago"), dbDate(t.fechaPago));
    row.set(QStringLiteral("qt_pago"), t.tasa);
    row.set(QStringLiteral("qt_saf"), 0.0);
    row.set(QStringLiteral("ds_cuenta"), QStringLiteral("138/6"));
    row.set(QStringLiteral("cd_barra"), CodificarI2de5(numero));
    row.set(QStringLiteral("BarraNoCod"), barraNoCod);
    row.set(QStringLiteral("qt_tasa"), t.tasa);
    row.set(QStringLiteral("Cd_medio_pago"), t.cdMedio);
    // A blank cheque number is stored as "0", while the bank is stored trimmed and upper-cased.
    row.set(QStringLiteral("Nro_Cheque"), cheque.isEmpty() ? QStringLiteral("0") : cheque);
    row.set(QStringLiteral("Ds_Banco"), t.banco.trimmed().toUpper());

    // Commit is reached only after both inserts succeed, so the two tables are written together.
    Transaction tx(db());
    const qint64 clave = row.insertInto(QStringLiteral("BoletaTasa"));
    db().exec(QStringLiteral("INSERT INTO TasaAdmin (nu_unidad, dt_pago, ds_estado, qt_tasa, cd_pago, ds_banco, "
                             "cd_cheque, cd_barra2) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
              {u->GetNroUnidad(), dbDate(t.fechaPago), QStringLiteral("C"), t.tasa, 0, QString(), 0, numero});
    tx.commit();
    // Returns the key of the new BoletaTasa row, cast to 32 bits, together with the unencoded bar
    // code number that was also stored in TasaAdmin.
    return {static_cast<qint32>(clave), numero};
}

}  // namespace torven
