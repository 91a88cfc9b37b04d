/*
 * Puts every window the program can open into WindowRegistry under a string key, each as a lambda
 * that gets one QString argument. Some lambdas use the argument as a mode, a number or a plan
 * code; others ignore it and read what the calling window left in the shared state() before it
 * asked for the key. So an entry reads that state when it is invoked, not when it is registered.
 * registerWindows runs instalarPlantillaDeclaracion first, then makes the set calls in subsystem
 * order.
 */
#include "app/Wiring.h"

#include <QApplication>

#include "shell/WindowRegistry.h"

#include "computation/declaracionjurada.h"
#include "declarations/Pagos.h"
#include "maintenance/Actualiza.h"
#include "maintenance/ActualizaTablas.h"
#include "maintenance/VentanasCopia.h"
#include "maintenance/Visualizar_Actualizaciones.h"
#include "fines/DetallePagoM.h"
#include "fines/GenerarDDJJM.h"
#include "plans/AltaPlan.h"
#include "plans/VerConvenio.h"
#include "plans/planes.h"
#include "planmodel/PlanDao.h"
#include "planmodel/plan.h"
#include "planpayments/AltaPago.h"
#include "planpayments/AltaPagoManual.h"
#include "planpayments/DetallePagoPlanChequesPosdatados.h"
#include "planpayments/pagosCuota.h"
#include "registry/AltaEstablecimientos.h"
#include "reprogramming/ReprogramarPlan.h"
#include "registry/Busqueda.h"
#include "app/AcercaDe.h"
#include "shell/Fechas.h"
#include "shell/ProgramState.h"
#include "vouchers/DetallePago.h"
#include "vouchers/IMP_SELECC.h"
#include "vouchers/MostrarBoletas.h"
#include "vouchers/MostrarBoletasPlanes.h"
#include "vouchers/MostrarBoletasTasa.h"
#include "vouchers/TasaAdministrativa.h"

// One line per window entry; keep them grouped by subsystem.

namespace torven {

void registerWindows()
{
    // Runs before any entry is set, so it has already happened by the time any window opened
    // through the registry runs.
    instalarPlantillaDeclaracion();

    // Application shell
    WindowRegistry::set("AcercaDe", [](const QString&) { AcercaDe::ShowMe(); });

    // School registry
    WindowRegistry::set("Busqueda", [](const QString& modo) { Busqueda::ShowWith(modo); });
    WindowRegistry::set("AltaEstablecimientos", [](const QString& modo) { AltaEstablecimientos::ShowWith(modo); });
    // The M and B modes ignore their argument and open the school form on the unit of the
    // declaration held in state().ddjjBase. When there is none, they pass nullptr instead.
    WindowRegistry::set("mode:M", [](const QString&) {
        AltaEstablecimientos::ShowWith("M", state().ddjjBase ? state().ddjjBase->GetUnidad() : nullptr);
    });
    WindowRegistry::set("mode:B", [](const QString&) {
        AltaEstablecimientos::ShowWith("B", state().ddjjBase ? state().ddjjBase->GetUnidad() : nullptr);
    });

    // Monthly declaration entry
    WindowRegistry::set("mode:DJ", [](const QString& modo) { Pagos::ShowWith(modo); });

    // Payment detail and vouchers
    WindowRegistry::set("IMP_SELECC", [](const QString&) { IMP_SELECC::abrirCentrado(IMP_SELECC::regionActiva()); });
    WindowRegistry::set("mode:TA", [](const QString&) { TasaAdministrativa::ShowMe(); });
    // The argument is a number sent as text. QString::toInt gives 0 for text that is not a number,
    // so "abc" opens the list for 0.
    WindowRegistry::set("mode:BOL", [](const QString& nu) { MostrarBoletas::ShowWith(nu.toInt()); });
    WindowRegistry::set("mode:BP", [](const QString& nu) { MostrarBoletasPlanes::ShowWith(nu.toInt()); });
    WindowRegistry::set("mode:BT", [](const QString& nu) { MostrarBoletasTasa::ShowWith(nu.toInt()); });
    WindowRegistry::set("DetallePago", [](const QString&) {
        DetallePago::openForm(state().moratoriaActual, state().cuotaMoratoriaActual);
    });

    // Plan rectification and reprogramming ("<code>,1" reprograms, "<code>,0" rectifies)
    WindowRegistry::set("ReprogramarPlan", [](const QString& arg) { ReprogramarPlan::abrir(arg); });

    // Plan instalment payments
    WindowRegistry::set("pagosCuota", [](const QString& plan) {
        // The plan code comes as text and is narrowed to qint16. Its description is looked up with
        // GetDsPlan before the window opens, so both values reach pagosCuota together.
        const auto cd = static_cast<qint16>(plan.toInt());
        pagosCuota::abrir(cd, GetDsPlan(cd));
    });
    // The windows the instalments window opens, with what it left in
    // state().pedidoPagoPlan.
    WindowRegistry::set("AltaPago", [](const QString&) {
        // A reference into the shared request, read only now: the instalments window must fill
        // state().pedidoPagoPlan before it asks for this key.
        const auto& p = state().pedidoPagoPlan;
        AltaPago::abrir(p.pago, p.fechaPagoAnterior, p.contado);
    });
    WindowRegistry::set("AltaPagoManual", [](const QString&) {
        const auto& p = state().pedidoPagoPlan;
        // An invalid due date is sent as FechaCero(), so AltaPagoManual never gets an invalid
        // QDate from this path.
        AltaPagoManual::abrir(p.cdPlan, p.dsPlan, p.nuCuota,
                              p.fechaVencimiento.isValid() ? p.fechaVencimiento : FechaCero());
    });
    WindowRegistry::set("DetallePagoPlanChequesPosdatados", [](const QString&) {
        const auto& p = state().pedidoPagoPlan;
        // A null cuotasCheque pointer opens the window with an empty list of instalments rather
        // than dereferencing it.
        DetallePagoPlanChequesPosdatados::abrir(p.cdPlan, p.dsPlan,
                                                p.cuotasCheque ? *p.cuotasCheque : QList<std::shared_ptr<cuotaPlan>>());
    });

    // Reference tables
    WindowRegistry::set("Actualiza", [](const QString&) { Actualiza::ShowMe(QApplication::activeWindow()); });
    // QApplication::activeWindow() is whichever window has focus now. It is null when none of the
    // program's windows has focus.
    WindowRegistry::set("ActualizaTablas", [](const QString&) { ActualizaTablas::ShowMe(QApplication::activeWindow()); });
    WindowRegistry::set("Backup", [](const QString&) { Backup::ShowMe(QApplication::activeWindow()); });
    // The argument: a data folder whose files are not open (start-up found one damaged).
    WindowRegistry::set("Restore", [](const QString& carpeta) { Restore::ShowMe(QApplication::activeWindow(), carpeta); });
    WindowRegistry::set("RemoveBackup", [](const QString&) { RemoveBackup::ShowMe(QApplication::activeWindow()); });
    WindowRegistry::set("Visualizar_Actualizaciones", [](const QString&) {
        Visualizar_Actualizaciones::abrirForm(QApplication::activeWindow());
    });
    // Fines-only declarations
    WindowRegistry::set("GenerarDDJJM", [](const QString& modo) { GenerarDDJJM::abrirFormulario(modo); });
    WindowRegistry::set("DetallePagoM", [](const QString&) { DetallePagoM::abrir(); });
    // Payment plan creation and list
    WindowRegistry::set("mode:PP", [](const QString&) { planes::ShowWith("PP"); });
    WindowRegistry::set("planes", [](const QString& modo) { planes::ShowWith(modo); });
    WindowRegistry::set("AltaPlan", [](const QString&) { AltaPlan::ShowMe(); });
    WindowRegistry::set("VerConvenio", [](const QString& cd) { VerConvenio::ShowWith(cd); });
}

}  // namespace torven
