#pragma once
// The program-wide state shared by the windows: the chosen school, the
// school template and the current declaration, the version values read at
// start and the manual's path.

#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

namespace torven {

class declaracionjurada;
class moratoria;
class CuotaMoratoria;
class unidadAportante;
class PagoPlan;
class cuotaPlan;

struct ProgramState {
    // Unit number of the school chosen in the school search.
    qint32 nuUnidadActual = 0;
    // The school template (its school is the chosen school) and the current
    // declaration, a clone of the template sharing the same school object.
    std::shared_ptr<declaracionjurada> ddjjBase;
    std::shared_ptr<declaracionjurada> ddjjActual;
    // The school template's two steps for the school search; the declaration
    // model sits above this layer and installs them at start
    // (instalarPlantillaDeclaracion).
    struct Plantilla {
        // A new, empty template in ddjjBase; returns its school.
        std::function<std::shared_ptr<unidadAportante>()> nueva;
        // ddjjActual becomes a clone of the template.
        std::function<void()> clonar;
    } plantilla;
    // Handed by the declaration entry to the payment detail ("DetallePago"):
    // the school's moratorium adhesion and the month's instalment (null: none).
    std::shared_ptr<moratoria> moratoriaActual;
    std::shared_ptr<CuotaMoratoria> cuotaMoratoriaActual;
    // Handed by the plan instalments window ("pagosCuota") to the payment
    // windows it opens through the registry:
    //  "AltaPago": the instalment being paid, the date of its last confirmed
    //  payment made after its due date (null date: none) and whether the
    //  plan's instalment list has exactly one line;
    //  "AltaPagoManual": the plan code and name, the instalment (0: down or
    //  single payment) and its due date (null date: none);
    //  "DetallePagoPlanChequesPosdatados": the plan code and name, and the
    //  instalments chosen for post-dated cheques (the window fills their
    //  payment data in place).
    struct PedidoPagoPlan {
        std::shared_ptr<PagoPlan> pago;
        QDate fechaPagoAnterior;
        bool contado = false;
        int cdPlan = 0;
        QString dsPlan;
        int nuCuota = 0;
        QDate fechaVencimiento;
        std::shared_ptr<QList<std::shared_ptr<cuotaPlan>>> cuotasCheque;
    } pedidoPagoPlan;
    // The values of version.txt; the version code is part of every voucher bar code.
    int codigoVersion = 0;
    QString textoVersion;
    QDate fechaVersion;
    // Full path of the reference manual.
    QString rutaManual;
    // Set when a fines-only declaration is started: any fines-only mode, and
    // the four/six-monthly mode (false: the subsidised-folder mode).
    bool modoSoloMulta = false;
    bool modoMultaSemestral = false;
    // The fines-only declaration being entered: its total fine (written to
    // the declaration row) and the fine owed that a first payment hands to
    // the fines payment detail.
    double multaTotal = 0;
    double multaAdeudada = 0;
    // Handed by the fines-only entry ("GenerarDDJJM") to its payment detail
    // ("DetallePagoM"): how the detail is filled (the fine owed, and with
    // `conSaldo` the amount proposed is checked against it while the window
    // fills) and the payment date as typed; handed back: whether a voucher
    // was issued (the entry then accepts no second one) and whether the user
    // left for the declarations window.
    struct PedidoDetalleMulta {
        bool conSaldo = false;
        double totalAdeudado = 0;
        double pago = 0;
        bool primera = true;
        QString fechaPagoTexto;
        bool emitido = false;
        bool irADeclaraciones = false;
    } pedidoDetalleMulta;
};

// The one instance.
ProgramState& state();

}  // namespace torven
