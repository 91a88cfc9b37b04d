/*
 * Builds the window that imports the index, due-date and VRSD tables. Seleccionar picks a
 * workbook, its path decides the table, and only that table's run button is enabled, and only if
 * the workbook opens. Every click goes through ActualizaButton_Click, which indexes buttons as the
 * header lists them: 2 is Seleccionar, and 0, 1 and 3 are the run buttons.
 */
#include "maintenance/Actualiza.h"

#include <QProgressBar>
#include <QPushButton>

#include "platform/MessageService.h"

namespace torven {

namespace {

// Niveles has no run button in this window and maps to -1, which HabilitarSolo takes as disabling
// all three run buttons.
int BotonDeTabla(TablaReferencia t)
{
    switch (t) {
    case TablaReferencia::Indices: return 0;
    case TablaReferencia::Vencimientos: return 1;
    case TablaReferencia::VRSD: return 3;
    case TablaReferencia::Niveles: break;
    }
    return -1;
}

}  // namespace

Actualiza::Actualiza(QWidget* parent)
    : VentanaImportacion(QStringLiteral("Actualizacion de tablas de indices o vencimientos"), parent)
{
    setObjectName(QStringLiteral("Actualiza"));
    // The select button is created directly rather than through BotonDeEjecucion and is placed
    // with Ubicar.
    ActualizaButton[2] = new QPushButton(QStringLiteral("Seleccionar"), this);
    ActualizaButton[2]->setObjectName(QStringLiteral("ActualizaButton(2)"));
    ActualizaButton[0] = BotonDeEjecucion(QStringLiteral("Actualiza Indices"), QStringLiteral("ActualizaButton(0)"), 0);
    ActualizaButton[1] =
        BotonDeEjecucion(QStringLiteral("Actualiza Vencimientos"), QStringLiteral("ActualizaButton(1)"), 1);
    ActualizaButton[3] = BotonDeEjecucion(QStringLiteral("Actualiza Valor Rep. Salario Doc."),
                                          QStringLiteral("ActualizaButton(3)"), 2);
    Ubicar(ActualizaButton[2], 3);
    for (int i = 0; i < 4; ++i)
        connect(ActualizaButton[i], &QPushButton::clicked, this, [this, i] { ActualizaButton_Click(i); });
    // Tab order top to bottom.
    setTabOrder(ActualizaButton[2], ActualizaButton[0]);
    setTabOrder(ActualizaButton[0], ActualizaButton[1]);
    setTabOrder(ActualizaButton[1], ActualizaButton[3]);
    setTabOrder(ActualizaButton[3], Salir);
}

void Actualiza::ShowMe(QWidget* parent)
{
    Actualiza w(parent);
    MessageService::execModal(&w);
}

void Actualiza::ActualizaButton_Click(int index)
{
    // The progress bar is reset on every click, Seleccionar included.
    BarraProgreso->setValue(0);
    switch (index) {
    case 0: Ejecutar(TablaReferencia::Indices); break;
    case 1: Ejecutar(TablaReferencia::Vencimientos); break;
    case 2: Seleccionar(); break;
    case 3: Ejecutar(TablaReferencia::VRSD); break;
    default: break;
    }
}

void Actualiza::Seleccionar()
{
    const std::optional<QString> ruta = ElegirArchivo();
    // Cancelling the chooser leaves the buttons as they were.
    if (!ruta)
        return;
    // An unrecognised workbook name reports the three accepted tables and disables every run
    // button.
    const std::optional<TablaReferencia> tabla = TablaDeRuta(*ruta);
    if (!tabla) {
        ArchivoIncorrecto({TablaReferencia::Indices, TablaReferencia::Vencimientos, TablaReferencia::VRSD});
        HabilitarSolo(-1);
        return;
    }
    // For example, a due-date workbook that opens enables button 1 alone, and a workbook that
    // fails to open disables all three.
    HabilitarSolo(AbrirLibro(*ruta) ? BotonDeTabla(*tabla) : -1);
}

void Actualiza::HabilitarSolo(int index)
{
    // Index 2, the select button, is never touched here, so it stays usable.
    for (int i : {0, 1, 3})
        ActualizaButton[i]->setEnabled(i == index);
}

}  // namespace torven
