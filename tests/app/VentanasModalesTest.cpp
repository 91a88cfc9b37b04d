// The frame of every modal window of the program: none has a minimise
// button (a modal window minimised leaves the windows beneath it dead); the
// windows without a close box have no close, maximise or system-menu button
// either; the hints are the program's own, not the desktop's defaults.  What a
// window manager does all the same is tested on a real one in
// tests/shell/VentanasEscritorioTest.cpp.
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "../declarations/DeclaracionesFixture.h"
#include "app/AcercaDe.h"
#include "declarations/GenerarDDJJ.h"
#include "declarations/Pagos.h"
#include "declarations/cargaboleta.h"
#include "fines/DetallePagoM.h"
#include "fines/GenerarDDJJM.h"
#include "maintenance/Actualiza.h"
#include "maintenance/ActualizaTablas.h"
#include "maintenance/VentanasCopia.h"
#include "maintenance/Visualizar_Actualizaciones.h"
#include "planmodel/plan.h"
#include "planpayments/AltaPago.h"
#include "planpayments/AltaPagoChequesPosdatados.h"
#include "planpayments/AltaPagoManual.h"
#include "planpayments/DetallePagoPlan.h"
#include "planpayments/DetallePagoPlanChequesPosdatados.h"
#include "planpayments/pagosCuota.h"
#include "plans/AltaPlan.h"
#include "plans/VerConvenio.h"
#include "plans/planes.h"
#include "registry/AltaEstablecimientos.h"
#include "registry/Busqueda.h"
#include "reprogramming/ReprogramarPlan.h"
#include "shell/Dialogs.h"
#include "vouchers/DetallePago.h"
#include "vouchers/IMP_SELECC.h"
#include "vouchers/ImpresoraSiNo.h"
#include "vouchers/MostrarBoletas.h"
#include "vouchers/MostrarBoletasPlanes.h"
#include "vouchers/MostrarBoletasTasa.h"
#include "vouchers/TasaAdministrativa.h"
#include "vouchers/frmPrinter.h"

using namespace torven;
using namespace torven::test;

namespace {

// The frame each window must have; the loop derives two of its checks from it: only
// Redimensionable requires the maximise hint, and every kind but SinCierre requires the close
// hint.
enum class Marco {
    SinCierre,        // closes only through its own buttons
    ConCierre,        // a close button
    Redimensionable,  // a close and a maximise button (the plan and fee voucher lists)
};

// One window under test: the name used in failure traces, the frame it must have, and a factory
// that builds a fresh dialog with whatever its constructor needs, handing ownership to the caller.
struct Modal {
    const char* nombre;
    Marco marco;
    std::function<QDialog*()> crear;
};

// Uses the declarations fixture unchanged and adds nothing of its own.
class VentanasModales : public DeclaracionesTest {};

TEST_F(VentanasModales, NoModalWindowCanBeMinimisedFromItsFrame)
{
    // Restore needs a directory path; this temporary directory outlives every factory call because
    // it is declared before the list, so the lambda that captures it by reference never sees a
    // dangling path, and the directory goes away when the test ends.
    QTemporaryDir copias;
    // Windows whose constructors take arguments get fixed values (a type letter, an empty payment
    // plan, a date, plain numbers) that only have to satisfy the constructor, since nothing but
    // the frame flags is read afterwards.
    const std::vector<Modal> ventanas = {
        {"Busqueda", Marco::SinCierre, [] { return new Busqueda(QStringLiteral("DJ")); }},
        {"AltaEstablecimientos", Marco::SinCierre, [] { return new AltaEstablecimientos(QStringLiteral("A")); }},
        {"Pagos", Marco::SinCierre, [] { return new Pagos; }},
        {"GenerarDDJJ", Marco::SinCierre, [] { return new GenerarDDJJ; }},
        {"cargaboleta", Marco::SinCierre, [] { return new cargaboleta; }},
        {"DetallePago", Marco::SinCierre, [] { return new DetallePago(nullptr, nullptr); }},
        {"GenerarDDJJM", Marco::SinCierre, [] { return new GenerarDDJJM(QStringLiteral("msc")); }},
        {"DetallePagoM", Marco::SinCierre, [] { return new DetallePagoM; }},
        {"TasaAdministrativa", Marco::SinCierre, [] { return new TasaAdministrativa; }},
        {"planes", Marco::SinCierre, [] { return new planes; }},
        {"AltaPlan", Marco::SinCierre, [] { return new AltaPlan; }},
        {"VerConvenio", Marco::ConCierre, [] { return new VerConvenio; }},
        {"ReprogramarPlan", Marco::SinCierre, [] { return new ReprogramarPlan; }},
        {"pagosCuota", Marco::SinCierre, [] { return new pagosCuota; }},
        {"AltaPago", Marco::SinCierre,
         [] { return new AltaPago(std::make_shared<PagoPlan>(), QDate(2021, 4, 5), false); }},
        {"DetallePagoPlan", Marco::SinCierre, [] { return new DetallePagoPlan(std::make_shared<PagoPlan>(), 0); }},
        {"AltaPagoManual", Marco::SinCierre,
         [] { return new AltaPagoManual(18, QStringLiteral("PLAN"), 1, QDate(2021, 4, 5)); }},
        {"AltaPagoChequesPosdatados", Marco::SinCierre, [] { return new AltaPagoChequesPosdatados(18); }},
        {"DetallePagoPlanChequesPosdatados", Marco::SinCierre,
         [] { return new DetallePagoPlanChequesPosdatados(18, QStringLiteral("PLAN"), {}); }},
        {"MostrarBoletas", Marco::ConCierre, [] { return new MostrarBoletas; }},
        {"MostrarBoletasPlanes", Marco::Redimensionable, [] { return new MostrarBoletasPlanes; }},
        {"MostrarBoletasTasa", Marco::Redimensionable, [] { return new MostrarBoletasTasa; }},
        {"frmPrinter", Marco::ConCierre, [] { return new frmPrinter; }},
        {"IMP_SELECC", Marco::SinCierre, [] { return new IMP_SELECC; }},
        {"ImpresoraSiNo", Marco::SinCierre, [] { return new ImpresoraSiNo; }},
        {"Actualiza", Marco::SinCierre, [] { return new Actualiza; }},
        {"ActualizaTablas", Marco::SinCierre, [] { return new ActualizaTablas; }},
        {"Visualizar_Actualizaciones", Marco::ConCierre, [] { return new Visualizar_Actualizaciones; }},
        {"Backup", Marco::SinCierre, [] { return new Backup; }},
        {"Restore", Marco::SinCierre, [&] { return new Restore(nullptr, copias.path()); }},
        {"RemoveBackup", Marco::SinCierre, [] { return new RemoveBackup; }},
        {"AcercaDe", Marco::ConCierre, [] { return new AcercaDe; }},
        {"Cartel", Marco::SinCierre, [] { return new Cartel; }},
        {"Mensajes", Marco::SinCierre, [] { return new Mensajes; }},
        {"AltaNuevosDatos", Marco::SinCierre, [] { return new AltaNuevosDatos; }},
        {"Informacion", Marco::SinCierre, [] { return new Informacion; }},
        {"InformacionSiNo", Marco::SinCierre, [] { return new InformacionSiNo; }},
    };
    // SCOPED_TRACE tags every failed expectation with the window's name, so a single loop still
    // reports which window broke the rule.
    for (const Modal& m : ventanas) {
        SCOPED_TRACE(m.nombre);
        // The unique_ptr deletes each dialog at the end of its iteration, so no window outlives
        // its check; the dialog is never shown, so the flags read are the ones its constructor
        // set.
        std::unique_ptr<QDialog> w(m.crear());
        const Qt::WindowFlags f = w->windowFlags();
        // WindowType_Mask keeps only the window-type bits and drops the hint bits, so this checks
        // the type is exactly Dialog whatever hints are also set.
        EXPECT_EQ(f & Qt::WindowType_Mask, Qt::Dialog);
        // The program's own hints, not the desktop's defaults for a window.
        EXPECT_TRUE(f & Qt::CustomizeWindowHint);
        // CustomizeWindowHint switches off the desktop's default title-bar buttons, so only the
        // hints set explicitly appear; the title hint keeps the title bar itself.
        EXPECT_TRUE(f & Qt::WindowTitleHint);
        EXPECT_FALSE(f & Qt::WindowMinimizeButtonHint);
        // For example, MostrarBoletasPlanes (Redimensionable) must have both maximise and close,
        // VerConvenio (ConCierre) close without maximise, and Busqueda (SinCierre) neither.
        EXPECT_EQ(bool(f & Qt::WindowMaximizeButtonHint), m.marco == Marco::Redimensionable);
        EXPECT_EQ(bool(f & Qt::WindowCloseButtonHint), m.marco != Marco::SinCierre);
    }
}

}  // namespace
