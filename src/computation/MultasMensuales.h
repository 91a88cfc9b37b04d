#pragma once
// Whether the monthly sworn statement being paid owes a fine for late
// filing or late payment, and how much (through CalcularMulta), by the rules
// of its period; and the small look-ups the payment windows use.
//
// The fine decision writes two flags and possibly an amount:
//   multa_calculada and sin_multa_declarada true   a rule charged the fine (importe_multa)
//   multa_calculada false, sin_multa_declarada true  no rule charged a fine
//   both false                                       the fine is excluded (already
//       declared in the period, or a SAC statement whose June or December
//       statements carry a fine or do not exist)

#include <QDate>
#include <QString>

namespace torven {

class declaracionjurada;
class ProcesadorDePago;

// The decision for a first declaration.  `procesador` is the calling
// processor, whose balances are already set.  `aviso`, when given, receives
// the notice of a fine table lacking the row a charged fine needs.
void CalcularMultaMensual(const declaracionjurada& dj, bool entregada_mensual, bool& multa_calculada,
                          double& importe_multa, bool& sin_multa_declarada, const ProcesadorDePago& procesador,
                          bool imputa_prox_pago, QString* aviso = nullptr);

// The decision for a rectifying declaration, which never charges a new
// fine: sin_multa_declarada is true when the confirmed rows of its type carry
// no fine in all.
void SinMultaDeclarada(const declaracionjurada& dj, bool entregada_mensual, bool& multa_calculada,
                       double& importe_multa, double& otro_importe, bool& sin_multa_declarada,
                       const ProcesadorDePago& procesador, bool imputa_prox_pago);

// The fine already declared by a row of the same type (0 when none).
double MultaDeclarada(const declaracionjurada& dj);
// The fine already paid in the period, by rows of every type and state.
double MultaPagada(const declaracionjurada& dj);
// "CUATRIMESTRAL" from 2002, else "SEMESTRAL".
QString PeriodicidadMulta(const declaracionjurada& dj);
// The payment is after the filing due date and the processor still shows a debt.
bool CorrespondeMultaPorMora(const declaracionjurada& dj, const ProcesadorDePago& procesador);
// From 2000, or 1999 with month 11, 12, 14 or 19.
bool EsPeriodoDesde1999(const declaracionjurada& dj);

// The later of the filing date and the latest filing of the confirmed rows of the same type.
QDate FechaPresentacionEfectiva(const declaracionjurada& dj);
// The earlier of the payment date and the earliest payment of the confirmed rows of the same type.
QDate FechaPagoEfectiva(const declaracionjurada& dj);
// What was paid by the due date (this payment included when it is on time)
// covers the personal contribution.
bool PagadoEnTermino(const declaracionjurada& dj);
// A SAC statement (13, 14) whose June or December rows exist and carry no fine.
bool CorrespondeMultaSAC(const declaracionjurada& dj);

}  // namespace torven
