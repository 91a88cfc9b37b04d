#pragma once
// The payment of a monthly sworn statement, as the payment-detail window
// computes it: what the school owes at the payment date, the checks of what
// the user entered (means of payment, plan instalment, amounts), the
// currency lines of the payment and their spread over interest,
// contributions and fine, the warnings about what stays unpaid, and the rows
// of the two concept grids.
//
// Nothing here touches a widget: the window hands over the texts of its
// boxes and shows the messages it gets back, in the order and the way given.
//
// The payment is made in pesos: the bond boxes are never shown, hold "0" and
// the processor allows no bond amount, but their lines are still built when
// a box holds an amount.

#include <QColor>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

#include "computation/ProcesadorDePago.h"
#include "computation/moneda.h"
#include "shell/Numeros.h"  // the texts of amounts

namespace torven {

class declaracionjurada;
class moratoria;
class CuotaMoratoria;
class PagosCollection;

// --- messages -----------------------------------------------------------------
namespace textos {
QString multaManualLarga();      // the manual nominal fine holds more than four
QString saldoFavorMulta();       // a manual fine below the fine already paid
QString saldoFavorCuota();       // the instalment's value changed and left a credit
}  // namespace textos

// --- the means of payment -------------------------------------------------------
// The state of one means-of-payment group (the declaration's, or the
// instalment's) as the user left it.
struct MedioElegido {
    bool elegido = false;          // an entry of the list is chosen
    bool bancoHabilitado = false;
    QString banco;
    bool chequeHabilitado = false;
    QString cheque;
};

// Which field a refusal points at.
enum class CampoPago { Ninguno, Medio, Banco, Cheque, MedioCuota, BancoCuota, ChequeCuota };

struct Rechazo {
    QString mensaje;
    CampoPago campo = CampoPago::Ninguno;
};

// The check of "Calcular": the declaration's group stops at its first
// failure, then the instalment's group (only when the instalment is
// included) runs as well and, when it fails, its message and field win.  A
// box of blanks counts as empty.  nullopt when both pass.
std::optional<Rechazo> ValidarDatos(const MedioElegido& declaracion, const MedioElegido& cuota, bool cuotaIncluida,
                                    const QString& dsPlan);

// The check of "Generar DDJJ": an enabled bank or cheque box that is empty
// (or blank), declaration first, then the instalment.
std::optional<Rechazo> ValidarDatosGrabacion(const MedioElegido& declaracion, const MedioElegido& cuota,
                                             const QString& dsPlan);

// --- the plan instalment --------------------------------------------------------
// The instalment is paid with the declaration when its number is above 0,
// the school is adhered to the plan and the declaration includes it.
bool CuotaIncluida(const moratoria& mor, const CuotaMoratoria& cuota, const declaracionjurada& dj);

// The instalment is paid in full or not at all: an empty box, or an amount
// between 0 and the amount owed, or above it, is refused with the message;
// 0 and the amount owed are accepted and registered on the instalment at once.
bool ValidarImporteCuota(const QString& texto, CuotaMoratoria& cuota, qint32 cuotaHasta, QString& msg);

// "CONTADO" for instalment 1 of a one-instalment plan, else "n/last".
QString EtiquetaCuota(qint32 nuCuota, qint32 cuotaHasta);

// --- earlier payments -------------------------------------------------------------
// The two columns of earlier payments printed on a declaration voucher: one
// entry per row, alternating left and right.  An entry is the date
// ("dd/mm/yyyy", left-aligned in 30) and the amount ("0.00", right-aligned
// in 22), or, with `conSaldoAFavor`, for a row with a credit balance the
// date and " (SAF)" in 26 and the credit in 22; each ends with CR LF.
// Without `conSaldoAFavor` (the fines-only voucher) every row is listed by
// its amount.
std::pair<QString, QString> ListaPagosPrevios(const PagosCollection& pagos, bool conSaldoAFavor);

// The earlier payments of a plan instalment (every Pago row of the school,
// plan and instalment, in date order): dates text and amounts text, each
// starting with one blank, a date followed by five blanks, an amount by
// thirteen.  Both a single blank when there is none.  `formato` writes each
// amount: the declaration's voucher uses FormatoImporte ("0.00"), the plan's
// own vouchers FormatoImporteSinCero ("#.00", ",50").
std::pair<QString, QString> ListaPagosCuota(qint32 nuUnidad, qint32 cdPlan, qint32 nuCuota,
                                            QString (*formato)(double));

// --- the concept grids --------------------------------------------------------------
enum class EstiloFila {
    Normal,      // bold
    Total,       // bold on light grey
    Vacia,       // no style
    Titulo,      // "SALDO ADEUDADO": green, centred, on light grey
    TotalFinal,  // bold on light grey, label left, amount right
    Moneda,      // the currency's heading: window-background text on navy, centred
    TotalLinea,  // bold on light red
};

struct FilaGrilla {
    QStringList celdas;   // column 1 onwards
    EstiloFila estilo = EstiloFila::Normal;
};

// The instalment as the grids show it (only when it is included).
struct CuotaEnGrilla {
    bool incluida = false;
    QString etiqueta;      // "n/last"
    double importeCuota = 0;
    double devInteres = 0, devCuota = 0;
    double pagoInteres = 0, pagoCuota = 0;
    double saldoInteres = 0, saldoCuota = 0;
};
CuotaEnGrilla CuotaParaGrilla(const moratoria& mor, const CuotaMoratoria& cuota, const declaracionjurada& dj);

// The declared data and what is owed at the payment date.  `conceptoMulta`
// is the fine concept (informeConceptoMulta).
std::vector<FilaGrilla> FilasGrillaDato(const declaracionjurada& dj, const ProcesadorDePago& proc,
                                        double conceptoMulta, const CuotaEnGrilla& cuota);
// One block per currency line: owed, paid now and left per concept.
std::vector<FilaGrilla> FilasGrilla(const std::vector<moneda>& lineas, const CuotaEnGrilla& cuota);

// --- "Calcular" ------------------------------------------------------------------------
// How a message is shown.
enum class ComoMostrar { Informacion, CajaInformacion, CajaExclamacion, AltaNuevosDatos };

struct Aviso {
    ComoMostrar como = ComoMostrar::Informacion;
    QString texto;
};

// What the user entered, as the boxes hold it.
struct EntradaPago {
    QString pesos;
    QString pesosMulta;          // already normalised
    QString valorNomMulta;       // manual nominal fine; empty for none
    QString pesosCuotaPlan;
    QString patacon1 = QStringLiteral("0");
    QString patacon2 = QStringLiteral("0");
    QString lecop = QStringLiteral("0");
};

// What a "Calcular" gives the window, in the order the window uses it.
struct ResultadoCalculo {
    enum class Fin { Correcto, CuotaRechazada, MontosRechazados };
    Fin fin = Fin::Correcto;
    std::optional<Aviso> avisoSaldoFavor;       // before everything else
    std::optional<QString> nuevoPesosMulta;     // the fine box gets the fine balance
    std::optional<Aviso> rechazo;               // why it stopped
    bool grillaDato = false;                    // the declared-data grid is to be refilled
    std::vector<FilaGrilla> filasGrillaDato;    // with these rows (the debt before the spread)
    bool vaciarGrilla = false;                  // on a refusal of the amounts: clear the amounts grid
    std::optional<Aviso> avisoFinal;            // what stays unpaid
};

// The computation state of one payment-detail window.
class PagoDeclaracion {
public:
    // The debt at the payment date with no manual fine.  Throws DbError.
    void Cargar(const declaracionjurada& dj);

    // Steps of "Calcular" after the checks of the means of payment: a new
    // processor with the manual fine, the instalment, the amounts, the
    // currency lines and their spread, and the warnings.  Sets the
    // declaration's payment amount; registers the instalment's payment when
    // it is accepted.  Throws DbError (nothing of the result is then valid).
    ResultadoCalculo Calcular(declaracionjurada& dj, const moratoria& mor, CuotaMoratoria& cuota,
                              const EntradaPago& in);

    const ProcesadorDePago& procesador() const { return proc_; }
    ProcesadorDePago& procesador() { return proc_; }
    const std::vector<moneda>& lineas() const { return lineas_; }
    bool nadaPagado() const { return nadaPagado_; }
    double bonos() const { return bonos_; }

    // The fine concept of the declared-data grid: the larger of the fine
    // already declared in the period and the processor's fine, each rounded
    // to a whole number.
    double informeConceptoMulta(const declaracionjurada& dj) const;

    // The amount limits (bond total b, entered total t); `vaciarGrilla` tells
    // the window to clear the amounts grid.
    bool ValidarMontos(QString& msg, double b, double t, const QString& pesos, const QString& pesosMulta,
                       bool& vaciarGrilla) const;

    // The currency lines of the boxes: pesos (with the fine), then each bond
    // box that holds an amount.
    static std::vector<moneda> ArmarColeccionMonedas(const EntradaPago& in);

private:
    std::optional<Aviso> AvisoFinal(const declaracionjurada& dj) const;

    ProcesadorDePago proc_;
    std::vector<moneda> lineas_;
    bool nadaPagado_ = false;
    bool multaAlCargar_ = false;
    bool multaDespues_ = false;
    double bonos_ = 0;
};

}  // namespace torven
