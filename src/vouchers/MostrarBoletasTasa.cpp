/*
 * Lists one school's administrative-fee payments in a five-column VentanaBoletas window. It is
 * filled from LeerEscuelaDeLista and FilasBoletasTasa, and reprints through ReimprimirBoletaTasa.
 * ShowWith loads the window and runs it modally. Any DbError during loading or while the window is
 * open becomes a critical message.
 */
#include "vouchers/MostrarBoletasTasa.h"

#include "platform/Database.h"
#include "platform/MessageService.h"
#include "vouchers/ImpresionBoletas.h"

namespace torven {

MostrarBoletasTasa::MostrarBoletasTasa(QWidget* parent)
    : VentanaBoletas(QStringLiteral("MostrarBoletasTasa"), QStringLiteral("Visualizar Comprobantes de Pago - Tasa Administrativa"), 8.25,
                     {{"id", 0}, {"Fecha de Pago", 1800}, {"Pago", 1600}, {"Fecha Vencim", 1600}, {"Medio de Pago", 3000}},
                     true, parent)
{
}

void MostrarBoletasTasa::ShowWith(qint32 nro_unidad_aportante)
{
    try {
        MostrarBoletasTasa w;
        // Throws before execModal on a failed read, so the user sees only the error.
        w.cargarEscuela(nro_unidad_aportante);
        MessageService::execModal(&w);
    } catch (const DbError& e) {
        MessageService::show(e.text(), kTitle, MsgIcon::Critical);
    }
}

void MostrarBoletasTasa::cargarEscuela(qint32 nro_unidad_aportante)
{
    cargar(LeerEscuelaDeLista(nro_unidad_aportante), FilasBoletasTasa(nro_unidad_aportante));
}

void MostrarBoletasTasa::reimprimir(qint32 clave) { ReimprimirBoletaTasa(this, clave); }

}  // namespace torven
