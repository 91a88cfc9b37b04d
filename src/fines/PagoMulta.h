#pragma once
// The payment of a fines-only declaration, as its payment-detail window
// (DetallePagoM) computes it: the fine owed against the amount paid now,
// the checks of "Calcular" and "Generar comprobante", the rows of the two
// grids, the recording of the declaration row and its voucher row, and the
// named values of the printed voucher.
//
// A fine is paid in pesos only: one declaration row and one voucher row per
// payment, written in one transaction over both files.  Nothing here
// touches a widget: the window hands over its boxes' texts and shows what
// it gets back.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "vouchers/PaymentBill.h"

namespace torven {

class declaracionjurada;
class moratoria;

// The highest owed fine the voucher admits.
constexpr double kMultaMaxima = 9999;

// --- the amounts grid -------------------------------------------------------------
// The amounts grid (Grilla): 6 rows of 4 columns, row 0 the titles; the
// fine row ("Incumplimientos Formales") and the total row carry the same
// owed, paid-now and left amounts, the other concepts "$ 0".
QList<QStringList> FilasGrillaMulta(const QString& adeudado, const QString& aPagar, const QString& saldo);

// The fine-detail grid (GrillaDato): rows 1-7 of two texts each (row 0 is
// the title row): the declared contributions, their total, a blank row,
// the title "Incumplimientos formales", the declaration's total fine and a
// blank row.
QList<QStringList> FilasGrillaDatoMulta(const declaracionjurada& dj, double multaTotal);

// --- the amount check ---------------------------------------------------------------
// What the window shows after filling or checking an amount.
struct ControlImporte {
    bool aceptado = true;
    QString mensaje;          // the refusal; empty when accepted
    QString pesos;            // the amount box afterwards; empty: it keeps what it holds
    QString aPagar, saldo;    // "Importe a Pagar" / "Saldo Adeudado" of the fine and total rows
};

// The fine owed shown without a check (the amount proposed is the fine).
ControlImporte SinControlImporte(double adeudado);

// The amount `pago` (a number) checked against the fine owed: the fine owed
// may not exceed 9999 and the amount may not exceed the fine owed.
ControlImporte ControlarImporte(double adeudado, double pago);

// --- "Calcular" ---------------------------------------------------------------------
struct EntradaCalculo {
    bool medioCheque = false;   // the chosen means is the cheque
    QString banco, cheque;
    QString pesos;              // the amount paid now, as typed
    QString pesosMulta;         // the fine owed, as shown
};

// The refusals of "Calcular" before the amount check, in the order shown
// (bank or cheque number of a cheque, then the amount); none when it may go on.
QStringList RechazosCalculo(const EntradaCalculo& e);

// The amount box read as a number; nullopt when it holds none.
std::optional<double> LeerImporte(const QString& texto);

// --- issuing -------------------------------------------------------------------------
struct EmisionMulta {
    double adeudado = 0;        // the fine owed ("Pesos Multa")
    double pagado = 0;          // the amount paid now ("Pesos")
    double multaTotal = 0;      // the declaration's total fine
    qint64 medioPago = 0;       // code of the chosen means of payment
    QString banco, cheque;      // as typed
};

// Writes the declaration row (state "I") and its voucher row (table
// Boleta, with the fine's bar code and the earlier payments of the period)
// in one transaction, for the school of `dj`.  Returns the declaration
// row's key, which is the voucher's key.  Throws DbError or VoucherError
// and then writes nothing.
qint64 EmitirPagoMulta(const declaracionjurada& dj, const moratoria& mor, const EmisionMulta& e);

// --- printing -----------------------------------------------------------------------
// The five named values of the printed voucher: means of payment, bank (in
// capitals), cheque number, the moratorium plan's name for plans 17 to 19
// the school is adhered to (else empty) and an empty legend.
QList<FormulaReporte> FormulasBoletaMulta(const QString& formaPago, const QString& banco, const QString& cheque,
                                          const moratoria& mor);

// The school's moratorium adhesion as the fines payment reads it: the plan
// of the school's highest plan code, deleted plans included.
moratoria MoratoriaDeLaEscuela(qint32 nuUnidad);

}  // namespace torven
