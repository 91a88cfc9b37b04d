/*
 * Lists one school's voucher payments in a VentanaBoletas window that has nine columns, each given
 * a heading and a width. Reprinting a chosen row is passed to ReimprimirBoleta. ShowWith builds
 * the window on the stack, fills it through cargarEscuela and runs it modally. cargarEscuela reads
 * the school with LeerEscuelaDeLista and the rows with FilasBoletas.
 */
#include "vouchers/MostrarBoletas.h"

#include "platform/Database.h"
#include "platform/MessageService.h"
#include "vouchers/ImpresionBoletas.h"

namespace torven {

MostrarBoletas::MostrarBoletas(QWidget* parent)
    : VentanaBoletas(QStringLiteral("MostrarBoletas"), QStringLiteral("Visualizar Comprobantes de Pago - Declaraciones Juradas mensuales"), 9,
                     {{"id", 0}, {"Fecha de Pago", 1600}, {"Mes DDJJ", 1600}, {"Año DDJJ", 1200}, {"Tipo DDJJ", 1800}, {"Total Multa", 1600}, {"Pagado Multa", 1600}, {"Total Aportes + Intereses", 3000}, {"Medio de Pago", 3000}},
                     false, parent)
{
}

void MostrarBoletas::ShowWith(qint32 nro_unidad_aportante)
{
    try {
        MostrarBoletas w;
        // If loading throws DbError, execModal is skipped, so no half-filled window is shown; the
        // error goes to the critical message instead.
        w.cargarEscuela(nro_unidad_aportante);
        MessageService::execModal(&w);
    } catch (const DbError& e) {
        MessageService::show(e.text(), kTitle, MsgIcon::Critical);
    }
}

void MostrarBoletas::cargarEscuela(qint32 nro_unidad_aportante)
{
    cargar(LeerEscuelaDeLista(nro_unidad_aportante), FilasBoletas(nro_unidad_aportante));
}

// The base window calls this with the key of the chosen row.
void MostrarBoletas::reimprimir(qint32 clave) { ReimprimirBoleta(this, clave); }

}  // namespace torven
