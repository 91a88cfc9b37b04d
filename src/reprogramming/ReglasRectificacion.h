#pragma once
// The rules of the plan rectification window as plain functions: the
// instalment-count rules, the checks of the moratorium percentage, the
// average posts and the down payment of code 21, the range button's new
// grid rows, "Deshacer"'s reload, the first due date derived from the
// adhesion date, and the convenio range editor's checks.  The window shows
// what they answer (a message, the field that gets the focus, whether the
// window's error flag hayErrorValidacion is set) and fills its fields from
// them; the confirmation runs the same rules.
//
// Readings of a box: "numeric" = a regional number (decimal ",", EsNumero);
// "whole part" = the regional number rounded down (TextoALong); "a count" =
// a whole number of at least 1 (EsCantidadEntera).

#include <QDate>
#include <QList>
#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "planpayments/PagosDeCuota.h"
#include "plans/RegistrosPlan.h"
#include "reprogramming/ValoresRectificacion.h"

namespace torven {

// The fields of the window a rule may send the focus to.
enum class CampoRectificacion {
    Ninguno,            // the focus stays where it is
    cantCuota,
    valorCuota,
    TextAnticipo,
    Contado,
    FechaAd,            // the day box of the adhesion date
    FechaReprog,        // the day box of the reprogramming date
    FechaVCuo1,         // the day box of the first due date
    cargosPromedio,
    cmbEstadoEstablecimiento,
    msk_porcentaje,
    cmd_agrega_cuota,   // the range button, when it is enabled
    EditarConv,
    min,
    Confirmar,
    Salir,
};

// What a check tells the window.  `bandera` is the new value of the error
// flag hayErrorValidacion; nullopt leaves it as it is.
struct AvisoRectificacion {
    QString mensaje;                          // empty: nothing to show
    CampoRectificacion foco = CampoRectificacion::Ninguno;
    std::optional<bool> bandera;
    bool falla() const { return bandera.value_or(false); }
};

// --- the plan's payments ---------------------------------------------------------
struct PagoDeCuota {
    int nuCuota = 0;
    QString estado;     // "G" voucher generated, "C" confirmed or paid
};
// The school's payments of the plan, by instalment number.
std::vector<PagoDeCuota> PagosDelPlan(qint32 nuUnidad, int cdPlan);

// True unless the plan's down payment (instalment 0) has a payment row and
// the stored down payment (the Convenio row 0/0; 0 without one) differs
// from antiActual (compared to the cent).
bool Evaluar_Moratoria_Variable_CambioDeAnticipo(int cd_plan, qint32 unidad_ap, double antiActual);
// The refusal of a change of a down payment that has a payment.
inline const QString TextoAnticipoPagado = QStringLiteral(
    "ATENCION: No es posible modificar el Anticipo de la presente resolucion, ya que ha efectivizado el pago del "
    "Anticipo. Si este es el proposito, elimine del sistema dicha obligación.");

// --- the instalment count ------------------------------------------------------
namespace TextosCantidad {
inline const QString Vacia = QStringLiteral("ERROR: Ingrese la Cantidad de Cuotas. ");
inline const QString NoNumerica = QStringLiteral("ATENCION: Ingrese la cantidad de cuotas del Plan.");
inline const QString NoEntera = QStringLiteral("ERROR: Verifique la Cantidad de Cuotas. ");
inline const QString Entre1y24 =
    QStringLiteral("ERROR: El valor maximo permitido para la 'Cantidad de Cuotas' es entre 1 y 24.");
QString Maximo(int tope);   // "... es 180." / "... es 60."
inline const QString PagosPosteriores = QStringLiteral(
    "ATENCION: Existen pagos en el sistema cuyo número de cuota es igual o superior a la Cantidad de Cuotas que "
    "intenta definir para el plan. Elimine los pagos cuyo numero de cuota sea igual o posterior a la cantidad "
    "definida y vuelva a intentar la operación.");
// The same for the payments above the count.
inline const QString PagosSuperiores = QStringLiteral(
    "ATENCION: Existen pagos en el sistema cuyo número de cuota es superior a la Cantidad de Cuotas que intenta "
    "definir para el plan. Elimine los pagos cuyo numero de cuota sea posterior a la cantidad definida y vuelva a "
    "intentar la operación.");
QString ConfirmarGenerados(int desde, int hasta);   // "... entre 1 y 12 con estado 'GENERADO'."
QString MinimoRequerido(int minimo);                // "... 'Cant. Cuotas' es 13"
}  // namespace TextosCantidad

// The count the rules take: a regional number that is whole and at least 1
// ("3,5", "0" and "-3" are not).  The count check refuses any other with
// TextosCantidad::NoEntera, the range button does, and so does "Confirmar"
// for the plans whose stored ranges end at the count.
bool EsCantidadEntera(const QString& cantCuota);

// A rectification leaves every generated or confirmed payment where the
// instalments window ("Pagos >>") shows it: each line of such a payment in
// the plan's list as stored (`lineas`) stays in the list the rewrite leaves
// (`trasReescribir`; nullopt: the list as stored).  The refusal's text when
// one is taken away: TextoAnticipoPagado for the down payment (instalment
// 0), TextosCantidad::PagosSuperiores for an instalment; nullopt when none is.
std::optional<QString> ChequeoPagosSinCuota(const QList<LineaCuota>& lineas,
                                            const std::optional<QList<LineaCuota>>& trasReescribir,
                                            const std::vector<PagoDeCuota>& pagos);

// What the count check reads.
struct DatosCantidad {
    int cdPlan = 0;
    int clase = 0;                       // GetClasePlan of the code
    bool reprogramacion = false;
    QString cantCuota;
    bool contado = false;
    bool anticipo = false;
    QString textAnticipo;
    QString fechaAd[3];
    std::vector<RangoMoratoria> rangos;  // id_rango order
    std::vector<PagoDeCuota> pagos;      // by instalment number
    // The plan's instalment list as stored and as the rewrite would leave
    // it with the window's values (ChequeoPagosSinCuota).
    QList<LineaCuota> lineas;
    std::optional<QList<LineaCuota>> lineasTrasReescribir;
    // Class 4: the list the rewrite would leave once a count of 1 has made
    // the plan cash ("Contado" ticked, "Anticipo" not, no down payment).
    std::optional<QList<LineaCuota>> lineasAlContado;
};

// What the count check reads, besides the plan's code, class and mode: two
// equal readings give it the same outcome.  `datos` stands for the plan's
// rows in the files (its payments, ranges and instalments): the
// connection's generation() when they were read.
struct LecturaCantidad {
    QString cantCuota;
    bool contado = false;
    bool anticipo = false;
    QString textAnticipo;
    std::array<QString, 3> fechaAd;
    quint64 datos = 0;
    bool operator==(const LecturaCantidad&) const = default;
};
// The window's values as the check of a plan of class `clase` reads them:
// a class-4 count of 1 makes the plan cash whatever the check boxes, the
// down payment and the adhesion date hold, so it reads none of them (the
// amount typed after it is the cash amount).
LecturaCantidad LecturaDeCantidad(int clase, LecturaCantidad l);

// The payments a count would leave without their line (ChequeoPagosSinCuota),
// judged on the plan as the window's values leave it (lineasTrasReescribir)
// or, for a class-4 count of 1, which makes the plan cash and takes its down
// payment away, on that cash plan (lineasAlContado): a paid down payment
// refuses such a count (TextoAnticipoPagado).  The count check runs it
// before anything is ticked or emptied, and "Confirmar" on a count of 1 left
// in the box.  The refusal's text; nullopt when nothing is taken away.
std::optional<QString> ChequeoPagosDeLaCantidad(const DatosCantidad& d);

// What the count check does to the window besides its message.
struct ResultadoCantidad {
    AvisoRectificacion aviso;
    std::optional<QString> desde, hasta;   // the moratorium range boxes ("000")
    bool valorCuotaCero = false;           // code 1: the value "0" and disabled
    bool pasarAContado = false;            // a moratorium of one instalment turns cash
    bool marcarContado = false;            // class 4, one instalment: "Contado" ticked, "Anticipo" not, no amount
    // The first due date boxes: three texts (empty texts empty them).
    std::optional<std::array<QString, 3>> vencimiento;
};

// The check when the count box is left (also the second link of the chain
// of moratorium checks): bounds by code, the payments already made, the
// new range of a moratorium, and what a class-4 count implies for the down
// payment and the first due date.  The count must be a whole number of at
// least 1.  Rectifying codes 17 to 22, a payment of instalments 1 to 12 at
// or above the count is refused (PagosPosteriores); for every code, but
// when a moratorium (17 to 21) is reprogrammed, a count that leaves a
// payment without its instalment is refused (ChequeoPagosDeLaCantidad: a
// class-4 count of 1 judged as the cash plan it makes).
ResultadoCantidad ReglaCantidadCuotas(const DatosCantidad& d);

// --- the moratorium range checks ---------------------------------------------------
// The percentage: without "Contado" a number of at least 20 (codes 17-20)
// or 10 (code 21); with "Contado" the text "CONTADO".  Always sets the flag.
AvisoRectificacion ChequeoPorcentaje(int cdPlan, bool contado, const QString& porcentaje);
// The average posts: a number.  Always sets the flag.
AvisoRectificacion ChequeoCargos(const QString& cargos, const QString& planText);
// The down payment of code 21: a number above 0 (sets the flag when not;
// leaves it otherwise).  Nothing for other codes.
AvisoRectificacion ChequeoAnticipoPlanB(int cdPlan, const QString& textAnticipo);

// The range button: the range grid after the edit, or why it is refused.
struct DatosRango {
    bool reprogramacion = false;
    QString planText;
    QString porcentaje;                  // already checked by ChequeoPorcentaje
    QString cantCuota;
    QString cargosPromedio;
    QString desde, hasta;                // the range boxes
    QString fechaReprog[3];
    std::vector<RangoMoratoria> rangos;  // id_rango order
    std::vector<FilaRangoRectificacion> grilla;
};
struct ResultadoRango {
    AvisoRectificacion aviso;            // a refusal: the grid stays as it was
    bool sinRangos = false;              // the plan has no stored range: nothing happens
    std::vector<FilaRangoRectificacion> grilla;
    bool aplicado() const { return aviso.mensaje.isEmpty() && !sinRangos; }
};
ResultadoRango AplicarRango(const DatosRango& d);

// One grid row of a stored range, with the percentage text given.
FilaRangoRectificacion FilaDeRango(const RangoMoratoria& r, const QString& porcentaje);

// The moratorium fields as the stored ranges give them back ("Deshacer").
struct EstadoMoratoria {
    bool contado = false;                // a cash moratorium (Plan.qt_cuota above 0)
    QString valorCuota;                  // the cash amount ("#0.00"); only with contado
    QString desde, hasta, porcentaje, cargosPromedio, cantCuota;
    int situacion = -1;                  // the list position (code - 1)
    QString fechaAd[3];
    std::vector<FilaRangoRectificacion> grilla;
};
EstadoMoratoria EstadoDeshacer(const FilaPlan& plan, const std::vector<RangoMoratoria>& rangos);

// --- dates -------------------------------------------------------------------
// The first due date derived from a valid adhesion date of a class-4 plan:
// without "Anticipo" the last day of the adhesion month; with "Anticipo" and
// without "Contado" the 20th of the next month (the 18th / 19th when it is a
// Sunday / Saturday); with both nothing.
std::optional<QDate> VencimientoDesdeAdhesion(bool contado, bool anticipo, const QString& dia, const QString& mes,
                                              const QString& anio);

// --- the convenio range editor ---------------------------------------------------
namespace TextosConvenio {
inline const QString Incompleto = QStringLiteral("Debe completar los datos del rango y el valor de la cuota");
inline const QString NoEnteros = QStringLiteral("Los números de cuota del rango deben ser números enteros");
inline const QString ValorNoNumero = QStringLiteral("El valor de la cuota debe ser un número");
inline const QString RangoMal = QStringLiteral("El rango máximo debe ser mayor que el mínimo");
inline const QString MaximoMal = QStringLiteral("El rango máximo no debe ser mayor que el total de las cuotas del plan");
inline const QString SinRango = QStringLiteral("No hay un rango del convenio elegido en la grilla");
inline const QString Aumento = QStringLiteral("Al rectificar el valor de cuota, las cuotas ya pagadas no están canceladas");
inline const QString Disminucion = QStringLiteral(
    "Al rectificar el valor de cuota, puede que se haya generado un saldo a favor, verificarlo en SARVEL-VEM");
inline const QString Rectificado =
    QStringLiteral("Se ha realizado la rectificación del convenio. Verifique que los rangos sean correctos");
inline const QString Eliminado =
    QStringLiteral("Se ha eliminado el rango del convenio. Verifique que los rangos sean correctos");
}  // namespace TextosConvenio

bool datosCompletosConvenio(const QString& min, const QString& max, const QString& valor);
bool rangoBien(const QString& min, const QString& max);
bool maximoBien(const QString& max, const QString& cantCuota);
// The editor's checks in order; nullopt when the range may be written.
std::optional<QString> ChequeoRangoConvenio(const QString& min, const QString& max, const QString& valor,
                                            const QString& cantCuota);
// The warning of a changed value on a plan with payments; nullopt when the
// value is the stored one (to the cent) or the plan has no payment.
std::optional<QString> AvisoCambioValor(double guardado, double nuevo, bool hayPagos);

}  // namespace torven
