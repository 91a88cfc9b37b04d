/*
 * Holds the common part of an import window: a hint label, a read-only path box, a hidden progress
 * bar and a Salir button that accepts the dialog. BotonDeEjecucion adds disabled run buttons in
 * numbered rows, and Ubicar then lays everything out for that number of rows. A run goes through
 * ElegirArchivo to pick a path, AbrirLibro to load it into libro_, then Ejecutar, which passes
 * libro_ to Importar with a progress callback and reports the outcome. ArchivoIncorrecto words the
 * message that lists the accepted workbook names.
 */
#include "maintenance/VentanaImportacion.h"

#include <QDir>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <cmath>

#include "maintenance/PiezasMantenimiento.h"
#include "platform/MessageService.h"
#include "platform/Paths.h"
#include "shell/Manual.h"

namespace torven {

namespace {

constexpr int kAncho = 520;
constexpr int kMargen = 24;
constexpr int kAltoBoton = 30;
constexpr int kAnchoBoton = 300;
constexpr int kArribaBotones = 168;

// The filter of the file dialog: the two .xls formats read, and .xlsx said to be unread.
const QString kFiltroLibros = QStringLiteral(
    "Libros de Excel 5.0/95 y 97-2003; los .xlsx no se leen (*.xls *.XLS *.Xls);;Todos los archivos (*)");

}  // namespace

VentanaImportacion::VentanaImportacion(const QString& titulo, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(titulo);
    // Asks for a title bar without the close button, so the window is normally left through Salir.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    Label1 = Etiqueta(QStringLiteral("Pulse aqui para buscar un archivo"), QStringLiteral("Label1"), this);
    lblSeleccion = Etiqueta(QStringLiteral("Archivo seleccionado"), QStringLiteral("lblSeleccion"), this);
    txtFile = new QLineEdit(this);
    txtFile->setObjectName(QStringLiteral("txtFile"));
    txtFile->setReadOnly(true);
    BarraProgreso = new QProgressBar(this);
    BarraProgreso->setObjectName(QStringLiteral("BarraProgreso"));
    BarraProgreso->setRange(0, 100);
    BarraProgreso->setValue(0);
    // Hidden until the first run, when Ejecutar shows it; it stays visible afterwards at its last
    // value.
    BarraProgreso->hide();
    Salir = new QPushButton(QStringLiteral("Salir"), this);
    Salir->setObjectName(QStringLiteral("Salir"));
    connect(Salir, &QPushButton::clicked, this, &QDialog::accept);
    instalarF1Manual(this);
}

QPushButton* VentanaImportacion::BotonDeEjecucion(const QString& texto, const QString& nombre, int fila)
{
    auto* b = new QPushButton(texto, this);
    b->setObjectName(nombre);
    b->setEnabled(false);
    // Buttons are centred and stacked 38 pixels apart: row 0 sits at x=(520-300)/2=110, y=168, and
    // row 1 at y=206. Enabling them is left to the caller.
    b->setGeometry((kAncho - kAnchoBoton) / 2, kArribaBotones + fila * (kAltoBoton + 8), kAnchoBoton, kAltoBoton);
    return b;
}

void VentanaImportacion::Ubicar(QPushButton* seleccionar, int filas)
{
    Label1->setGeometry(kMargen, 16, kAncho - 2 * kMargen, 22);
    seleccionar->setGeometry(kMargen, 44, 140, kAltoBoton);
    lblSeleccion->setGeometry(kMargen, 88, kAncho - 2 * kMargen, 22);
    txtFile->setGeometry(kMargen, 114, kAncho - 2 * kMargen, 26);
    // The bar goes just below the last button row. For example, with 2 rows abajo=168+2*38+8=252,
    // Salir sits at y=288 and the window is 252+36+30+18=336 high.
    const int abajo = kArribaBotones + filas * (kAltoBoton + 8) + 8;
    BarraProgreso->setGeometry(kMargen, abajo, kAncho - 2 * kMargen, 22);
    Salir->setGeometry((kAncho - 140) / 2, abajo + 36, 140, kAltoBoton);
    setFixedSize(kAncho, abajo + 36 + kAltoBoton + 18);
}

void VentanaImportacion::paintEvent(QPaintEvent* ev)
{
    // The background is painted first, so the translucent labels show it behind their text.
    fondo_.pintar(this);
    QDialog::paintEvent(ev);
}

std::optional<QString> VentanaImportacion::ElegirArchivo()
{
    QFileDialog dlg(this);
    dlg.setObjectName(QStringLiteral("CommDialFile"));
    dlg.setFileMode(QFileDialog::ExistingFile);
    dlg.setNameFilter(kFiltroLibros);
    // When scripted, the Qt-drawn dialog is used. The fileTypeCombo child below only exists in
    // that dialog, so with a native one the widening is skipped.
    dlg.setOption(QFileDialog::DontUseNativeDialog, MessageService::scripted());
    // The file-type list as wide as its longest text, so that the dialog
    // shows it whole.
    if (auto* tipos = dlg.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))) {
        tipos->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        tipos->setMinimumWidth(tipos->sizeHint().width());
    }
    // A cancelled dialog leaves nombreArchivo_ untouched, so cancelling after an earlier choice
    // returns that earlier path again. The message below appears only when nothing was ever
    // chosen.
    if (MessageService::execModal(&dlg) == QDialog::Accepted && !dlg.selectedFiles().isEmpty())
        nombreArchivo_ = dlg.selectedFiles().constFirst();
    if (nombreArchivo_.trimmed().isEmpty()) {
        MessageService::show(QStringLiteral("Seleccione un archivo"), QStringLiteral("Torven"), MsgIcon::Information);
        return std::nullopt;
    }
    txtFile->setText(nombreArchivo_);
    return nombreArchivo_;
}

bool VentanaImportacion::AbrirLibro(const QString& ruta)
{
    ErrorLibro error = ErrorLibro::Ninguno;
    std::unique_ptr<LibroXls> libro = LibroXls::abrir(ruta, &error);
    // A workbook that cannot be read is not run: the one chosen before is
    // dropped too, so the box never shows one file while another is loaded.
    libro_ = std::move(libro);
    // abrir fills error with the reason, and TextoErrorApertura turns it into a message that names
    // the file.
    if (!libro_) {
        MessageService::error(TextoErrorApertura(error, ruta));
        return false;
    }
    return true;
}

void VentanaImportacion::ArchivoIncorrecto(std::initializer_list<TablaReferencia> tablas)
{
    QStringList nombres;
    for (const TablaReferencia t : tablas)
        nombres << QLatin1Char('"') + NombreDeLibro(t) + QLatin1Char('"');
    // For three tables this gives "Indices.xls", "Vencimientos.xls" o "VRSD.xls"; one name stands
    // alone, and an empty list gives an empty string.
    const QString lista = nombres.size() > 1 ? nombres.mid(0, nombres.size() - 1).join(QStringLiteral(", ")) +
                                                   QStringLiteral(" o ") + nombres.constLast()
                                             : nombres.join(QString());
    MessageService::error(QStringLiteral("Error: Seleccione el archivo correcto.") + kCrLf +
                          QStringLiteral("El nombre del archivo debe contener %1 (en mayúsculas o minúsculas).").arg(lista));
}

void VentanaImportacion::Ejecutar(TablaReferencia tabla)
{
    // Without an opened workbook the run does nothing, not even show the bar.
    if (!libro_)
        return;
    BarraProgreso->show();
    const std::unique_ptr<QProgressDialog> ventana = VentanaDeProgreso(this, windowTitle(), true);
    QProgressDialog& progreso = *ventana;

    const ResultadoImportacion r = Importar(tabla, *libro_, [&](qint64 fila, qint64 total) {
        // The percentage is rounded down: row 37 of 200 gives 18.
        BarraProgreso->setValue(static_cast<int>(std::floor(100.0f * static_cast<float>(fila) / static_cast<float>(total))));
        // The window is told every hundredth of the sheet, so a long sheet is not slowed by drawing.
        const qint64 paso = std::max<qint64>(1, total / 100);
        if (fila == 1 || fila == total || fila % paso == 0) {
            // QProgressDialog takes int, so counts beyond INT_MAX are clamped.
            progreso.setMaximum(static_cast<int>(std::min<qint64>(total, INT_MAX)));
            progreso.setLabelText(QStringLiteral("Fila %1 de %2").arg(fila).arg(total));
            progreso.setValue(static_cast<int>(std::min<qint64>(fila, INT_MAX)));
        }
        // Returning false makes Importar cancel, and the header promises that a cancelled run
        // leaves every table as it was.
        return !progreso.wasCanceled();
    });
    // Auto-close is off, so the dialog must be closed here before the result message appears.
    progreso.close();

    switch (r.estado) {
    case ResultadoImportacion::Estado::Completa:
        MessageService::info(TextoTotales(tabla, r));
        break;
    case ResultadoImportacion::Estado::Cancelada:
        MessageService::info(TextoCancelada());
        break;
    case ResultadoImportacion::Estado::Fallida:
        MessageService::error(TextoFallo(tabla, r));
        break;
    }
}

}  // namespace torven
