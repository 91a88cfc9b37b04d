/*
 * Lists one school's plan-instalment payments in a VentanaBoletas window of nine columns. Rows
 * come from FilasBoletasPlanes, and a chosen row is reprinted through ReimprimirBoletaPlan.
 * ShowWith creates the window, loads the school and its rows, then shows it modally. A DbError
 * from either step ends in a critical message titled kTitle.
 */
#include "vouchers/MostrarBoletasPlanes.h"

#include "platform/Database.h"
#include "platform/MessageService.h"
#include "vouchers/ImpresionBoletas.h"

namespace torven {

MostrarBoletasPlanes::MostrarBoletasPlanes(QWidget* parent)
    : VentanaBoletas(QStringLiteral("MostrarBoletasPlanes"), QStringLiteral("Visualizar Comprobantes de Pago - Planes de Pago"), 8.25,
                     {{"id", 0}, {"Fecha de Pago", 1800}, {"Plan", 2000}, {"Cuota", 1000}, {"Pago Interes", 1600}, {"Pago Cuota", 1600}, {"Pago Total", 1600}, {"Fecha Venc.", 1600}, {"Medio de Pago", 3000}},
                     true, parent)
{
}

void MostrarBoletasPlanes::ShowWith(qint32 nro_unidad_aportante)
{
    try {
        MostrarBoletasPlanes w;
        // A throw here skips execModal, so the window never opens on a failed load.
        w.cargarEscuela(nro_unidad_aportante);
        MessageService::execModal(&w);
    } catch (const DbError& e) {
        MessageService::show(e.text(), kTitle, MsgIcon::Critical);
    }
}

void MostrarBoletasPlanes::cargarEscuela(qint32 nro_unidad_aportante)
{
    cargar(LeerEscuelaDeLista(nro_unidad_aportante), FilasBoletasPlanes(nro_unidad_aportante));
}

void MostrarBoletasPlanes::reimprimir(qint32 clave) { ReimprimirBoletaPlan(this, clave); }

}  // namespace torven
