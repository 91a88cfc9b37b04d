/*
 * Builds the window that imports the teaching-levels table. Button 0 picks a workbook, and button
 * 1 runs the Niveles import. Seleccionar enables button 1 only for a levels workbook path that
 * AbrirLibro opens.
 */
#include "maintenance/ActualizaTablas.h"

#include <QProgressBar>
#include <QPushButton>

#include "platform/MessageService.h"

namespace torven {

ActualizaTablas::ActualizaTablas(QWidget* parent) : VentanaImportacion(QStringLiteral("Actualizacion de tablas"), parent)
{
    setObjectName(QStringLiteral("ActualizaTablas"));
    ActualizaButton[0] = new QPushButton(QStringLiteral("Seleccionar"), this);
    ActualizaButton[0]->setObjectName(QStringLiteral("ActualizaButton(0)"));
    ActualizaButton[1] = BotonDeEjecucion(QStringLiteral("Actualiza Niveles de Enseñanza"),
                                          QStringLiteral("ActualizaButton(1)"), 0);
    Ubicar(ActualizaButton[0], 1);
    for (int i = 0; i < 2; ++i)
        connect(ActualizaButton[i], &QPushButton::clicked, this, [this, i] { ActualizaButton_Click(i); });
    setTabOrder(ActualizaButton[0], ActualizaButton[1]);
    setTabOrder(ActualizaButton[1], Salir);
}

void ActualizaTablas::ShowMe(QWidget* parent)
{
    ActualizaTablas w(parent);
    MessageService::execModal(&w);
}

void ActualizaTablas::ActualizaButton_Click(int index)
{
    // The progress bar is reset on every click, including the select button.
    BarraProgreso->setValue(0);
    if (index == 0)
        Seleccionar();
    else if (index == 1)
        Ejecutar(TablaReferencia::Niveles);
}

void ActualizaTablas::Seleccionar()
{
    const std::optional<QString> ruta = ElegirArchivo();
    // Cancelling the chooser leaves the run button's state unchanged.
    if (!ruta)
        return;
    // A path that is not a levels workbook reports the accepted table and disables the run button.
    if (!EsRutaNiveles(*ruta)) {
        ArchivoIncorrecto({TablaReferencia::Niveles});
        ActualizaButton[1]->setEnabled(false);
        return;
    }
    ActualizaButton[1]->setEnabled(AbrirLibro(*ruta));
}

}  // namespace torven
