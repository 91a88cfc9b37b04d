#pragma once
// What the two import windows share: the picture behind them, the chosen
// file, the open workbook, the progress bar of a run, and the run itself
// with its progress window ("Fila k de n", Cancelar), which rolls the run
// back when cancelled.

#include <QDialog>
#include <QString>
#include <memory>
#include <initializer_list>
#include <optional>

#include "maintenance/FondoAzul.h"
#include "maintenance/ImportacionTablas.h"
#include "platform/LibroXls.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace torven {

class VentanaImportacion : public QDialog {
public:
    QLabel* Label1;
    QLabel* lblSeleccion;
    QLineEdit* txtFile;
    QProgressBar* BarraProgreso;
    QPushButton* Salir;

    // The workbook of the last accepted selection; nullptr before one.
    const LibroXls* libro() const { return libro_.get(); }

protected:
    VentanaImportacion(const QString& titulo, QWidget* parent);
    void paintEvent(QPaintEvent* ev) override;

    // A run button placed at row `fila` of the button column (disabled).
    QPushButton* BotonDeEjecucion(const QString& texto, const QString& nombre, int fila);
    // Places the selection button, the file box, the progress bar and Salir
    // around `filas` run buttons and fixes the window's size.
    void Ubicar(QPushButton* seleccionar, int filas);

    // Asks for a file: the path chosen, or the one chosen before when the
    // dialog is cancelled.  An empty path shows "Seleccione un archivo" and
    // gives nullopt; otherwise txtFile shows it.
    std::optional<QString> ElegirArchivo();
    // Opens the workbook and keeps it; false (after its message) when it
    // cannot be read, and then no workbook is kept.
    bool AbrirLibro(const QString& ruta);
    // Refuses a path that names no workbook of this window, saying which
    // names the window takes.
    void ArchivoIncorrecto(std::initializer_list<TablaReferencia> tablas);
    // Runs the import of `tabla` from the kept workbook and shows its outcome.
    void Ejecutar(TablaReferencia tabla);

private:
    FondoAzul fondo_;
    QString nombreArchivo_;
    std::unique_ptr<LibroXls> libro_;
};

}  // namespace torven
