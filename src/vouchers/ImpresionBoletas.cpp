/*
 * Prepares the named values a voucher template prints and passes them, with the voucher key, to
 * frmPrinter::ShowPaymentBill along with the template, the data file, the table and its key
 * column. A fresh fee voucher takes its values from the window's inputs. Reprints read the values
 * back from the stored row, and a missing row throws VoucherError before any printing starts.
 */
#include "vouchers/ImpresionBoletas.h"

#include "platform/Database.h"
#include "shell/Lookups.h"
#include "voucherdata/VoucherError.h"
#include "vouchers/frmPrinter.h"

namespace torven {

namespace {

// All three templates read from this one data file. kClavePlan is the key column of both
// BoletaPlan and BoletaTasa.
const QString kDatos = QStringLiteral("PUBLICO.mdb");
const QString kClavePlan = QStringLiteral("Id_Boleta_Plan");

// A stored column as a named value: empty when the column is Null.
FormulaReporte deColumna(const QString& nombre, const Row& r, const QString& columna)
{
    return r.isNull(columna) ? FormulaReporte::vacia(nombre) : FormulaReporte::conValor(nombre, r.text(columna));
}

// A Null means-of-payment code gives an empty value; otherwise the value is the code's
// description.
FormulaReporte medioDePago(const Row& r)
{
    return r.isNull(QStringLiteral("Cd_medio_pago"))
               ? FormulaReporte::vacia(formula::formaPago)
               : FormulaReporte::conValor(formula::formaPago,
                                          DescripcionMedioPago(static_cast<int>(r.integer(QStringLiteral("Cd_medio_pago")))));
}

Row filaGuardada(const QString& sql, qint32 id)
{
    const auto r = db().first(sql, {id});
    if (!r)
        throw VoucherError(QStringLiteral("ERROR: El comprobante %1 ya no existe.").arg(id));
    return *r;
}

}  // namespace

QList<FormulaReporte> FormulasBoleta(qint32 id)
{
    // A declaration voucher has one Boleta row per currency line under the same id.
    // GrabarPagoDeclaracion writes the same means, bank, cheque and plan on each of those rows, so
    // the first row inserted is enough.
    const Row r = filaGuardada(QStringLiteral("SELECT Cd_medio_pago, Ds_Banco, Nro_Cheque, id_plan, ds_plan "
                                              "FROM Boleta WHERE id = ? ORDER BY rowid LIMIT 1"),
                               id);
    QList<FormulaReporte> f = {medioDePago(r), deColumna(formula::dsBanco, r, QStringLiteral("Ds_Banco")),
                               deColumna(formula::nroCheque, r, QStringLiteral("Nro_Cheque"))};
    // The integer is read before the Null check, but it is only used once id_plan is known to be
    // non-Null.
    const qint64 plan = r.integer(QStringLiteral("id_plan"));
    // For example, id_plan 18 with ds_plan "plan x" gives the resolution "PLAN X" and the legend
    // built around it. A Null id_plan, or any other plan, gives two empty values, so the template
    // always receives five values.
    if (!r.isNull(QStringLiteral("id_plan")) && (plan == 17 || plan == 18 || plan == 19)) {
        // Whoever adhered to these plans pays the month's instalment with its own
        // voucher together with this one.
        const QString dsPlan = r.text(QStringLiteral("ds_plan")).toUpper();
        f << FormulaReporte::conValor(formula::txtDsResolucion, dsPlan)
          << FormulaReporte::conValor(formula::txtLeyendaResolucion,
                                      QStringLiteral("Si adhirió a ") + dsPlan
                                          + QStringLiteral(", para el pago de la cuota deberá presentar en el banco "
                                                           "los dos comprobantes de pago que emite el TORVEN."));
    } else {
        f << FormulaReporte::vacia(formula::txtDsResolucion) << FormulaReporte::vacia(formula::txtLeyendaResolucion);
    }
    return f;
}

QList<FormulaReporte> FormulasBoletaTasa(qint32 id)
{
    const Row r = filaGuardada(
        QStringLiteral("SELECT Cd_medio_pago, Ds_Banco, Nro_Cheque FROM BoletaTasa WHERE Id_Boleta_Plan = ?"), id);
    return {medioDePago(r), deColumna(formula::dsBanco, r, QStringLiteral("Ds_Banco")),
            deColumna(formula::nroCheque, r, QStringLiteral("Nro_Cheque"))};
}

// Bank is trimmed and upper-cased, as the stored row keeps it; the cheque number is only trimmed
// here.
void ImprimirBoletaTasa(QWidget* padre, qint32 clave, qint64 cdMedio, const QString& banco, const QString& cheque)
{
    const PaymentBill bill(clave, {FormulaReporte::conValor(formula::formaPago,
                                                            DescripcionMedioPago(static_cast<int>(cdMedio))),
                                   FormulaReporte::conValor(formula::dsBanco, banco.trimmed().toUpper()),
                                   FormulaReporte::conValor(formula::nroCheque, cheque.trimmed())});
    frmPrinter::ShowPaymentBill({bill}, padre, QStringLiteral("boletaTasa.rpt"), kDatos, QStringLiteral("BoletaTasa"),
                                kClavePlan);
}

void ImprimirBoleta(QWidget* padre, qint32 clave, const QList<FormulaReporte>& formulas)
{
    frmPrinter::ShowPaymentBill({PaymentBill(clave, formulas)}, padre, QStringLiteral("boleta.rpt"), kDatos,
                                QStringLiteral("Bol"), QStringLiteral("Id"));
}

void ImprimirBoletaPlan(QWidget* padre, qint32 clave)
{
    frmPrinter::ShowPaymentBill({PaymentBill(clave)}, padre, QStringLiteral("boletaplan.rpt"), kDatos,
                                QStringLiteral("BoletaPlan"), kClavePlan);
}

// A reprint rebuilds the named values from the stored row before printing.
void ReimprimirBoleta(QWidget* padre, qint32 clave) { ImprimirBoleta(padre, clave, FormulasBoleta(clave)); }

// A plan-instalment voucher is printed with no named values.
void ReimprimirBoletaPlan(QWidget* padre, qint32 clave) { ImprimirBoletaPlan(padre, clave); }

void ReimprimirBoletaTasa(QWidget* padre, qint32 clave)
{
    const PaymentBill bill(clave, FormulasBoletaTasa(clave));
    frmPrinter::ShowPaymentBill({bill}, padre, QStringLiteral("boletaTasa.rpt"), kDatos, QStringLiteral("BoletaTasa"),
                                kClavePlan);
}

}  // namespace torven
