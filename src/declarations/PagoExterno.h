#pragma once
// A payment made outside the system ("PAGO MANUAL") or a credit balance in
// the school's favour ("S.A.F."), recorded as one confirmed declaration row
// of the period: its checks, the fine the row may carry, and the row itself.

#include <QString>

namespace torven {

class declaracionjurada;

// The concepts of an outside payment.
constexpr int kConceptoPagoManual = 0;
constexpr int kConceptoSaldoAFavor = 1;

// The fine indicator: none, declared with this payment, or already declared
// by a confirmed row of the period and type (this payment may pay part of it).
constexpr int kMultaNinguna = 0;
constexpr int kMultaDeclarada = 1;
constexpr int kMultaYaDeclarada = 2;

// The texts of the window's boxes and its two choices.
struct TextosPagoExterno {
    QString pagoDia, pagoMes, pagoAnio;
    QString cargos, cargosSubv, remuneraciones, personal, patronal;
    QString presDia, presMes, presAnio;
    QString importe;       // the amount paid, or the credit balance
    QString multaPagada;   // the part of the amount that pays a fine
    QString nominal;       // the fine's nominal value
    int concepto = -1;     // none chosen, or one of the concepts above
    int indicador = kMultaNinguna;
};

// The fine check; "" when it passes.
QString validarMulta(const declaracionjurada& dj, const TextosPagoExterno& t);

// Every check of "Aceptar" in order; "" when all pass.
QString ValidarDatosPagoExterno(const declaracionjurada& dj, const TextosPagoExterno& t);

// The fine state of the period and type from its confirmed rows: the
// indicator (none, or already declared) and, when declared, its nominal value.
struct EstadoMulta {
    int indicador = kMultaNinguna;
    double nominal = 0;
};
EstadoMulta EstadoInicialMulta(const declaracionjurada& dj);

// Writes the confirmed row of a checked payment for school `nuUnidad`;
// returns its key.  Throws DbError (nothing written).
qint64 GrabarPagoExterno(const declaracionjurada& dj, qint32 nuUnidad, const TextosPagoExterno& t);

}  // namespace torven
