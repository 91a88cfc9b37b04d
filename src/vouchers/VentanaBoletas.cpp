/*
 * Shows a school's vouchers in a grid and reprints the one the user chooses. Columns are described
 * by a list of Columna, and the grid, the window and its buttons widen so that every column shows
 * whole. cargar fills the school labels and the rows; row 0 is the heading, and vouchers start at
 * row 1. A left click or moving the current row calls elegirFila, which paints the row green and
 * records it in filaElegida_. The print button then reads the key from column 0 of that row and
 * passes it to reimprimir, showing any VoucherError or DbError as a message.
 */
#include "vouchers/VentanaBoletas.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyle>
#include <QTableWidget>
#include <QToolButton>

#include "platform/Database.h"
#include "platform/MessageService.h"
#include "shell/Estilos.h"
#include "shell/Grids.h"
#include "shell/Ventanas.h"
#include "voucherdata/VoucherError.h"

namespace torven {

namespace {

// The background of the chosen voucher's row.
const QColor kElegida(0x00, 0xFF, 0x00);

// Only the position is given in twips; adjustSize fits the label to its text.
QLabel* etiqueta(QWidget* parent, const char* name, const QString& text, int x, int y, double tamano)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->move(TwipsAPixeles(x), TwipsAPixeles(y));
    QFont f(QStringLiteral("Comic Sans MS"));
    f.setPointSizeF(tamano);
    f.setBold(true);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color: #008000;"));
    l->adjustSize();
    return l;
}

// Boxes for the school's data; derecha right-aligns them, which is used for the two numbers.
QLabel* valor(QWidget* parent, const char* name, int x, int y, int w, int h, bool derecha)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(TwipsAPixeles(x), TwipsAPixeles(y), TwipsAPixeles(w), TwipsAPixeles(h));
    QFont f(QStringLiteral("Arial"), 9);
    f.setBold(true);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color: #000080; background: white; border: 1px solid gray; padding: 0 2px;"));
    l->setAlignment((derecha ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    return l;
}

}  // namespace

// Shared print button: the style's contents-view icon at 24 pixels. TasaAdministrativa uses it
// too.
QToolButton* BotonImprimir(QWidget* parent, const QString& nombre, const QString& tooltip)
{
    return BotonDeImagen(parent, nombre, tooltip, parent->style()->standardIcon(QStyle::SP_FileDialogContentsView), 24);
}

// When the window cannot be resized it gets a fixed size, and ensancharHasta keeps that fixed size
// when it widens the window.
VentanaBoletas::VentanaBoletas(const QString& nombre, const QString& titulo, double tamanoTitulo,
                               const QList<Columna>& columnas, bool redimensionable, QWidget* parent)
    : QDialog(parent), columnas_(columnas), redimensionable_(redimensionable)
{
    setObjectName(nombre);
    setWindowTitle(QStringLiteral("TORVEN"));
    if (redimensionable)
        setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                       | Qt::WindowCloseButtonHint);
    else
        setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                       | Qt::WindowCloseButtonHint);
    PintarFondo(this);
    resize(TwipsAPixeles(9285), TwipsAPixeles(6495));
    if (!redimensionable)
        setFixedSize(size());

    Label2 = etiqueta(this, "Label2", titulo, 315, 105, tamanoTitulo);
    etiqueta(this, "NombreEtiqueta", QStringLiteral("Nombre del establecimiento"), 465, 525, 8.25);
    txtNombreEstab = valor(this, "txtNombreEstab", 3555, 510, 4110, 345, false);
    etiqueta(this, "DistritoEtiqueta", QStringLiteral("Distrito escolar"), 465, 930, 8.25);
    txtDistrito = valor(this, "txtDistrito", 3570, 930, 4095, 345, false);
    etiqueta(this, "NroKormadelEtiqueta", QStringLiteral("Nro KORMADEL"), 465, 1320, 8.25);
    txtNroKormadel = valor(this, "txtNroKormadel", 3585, 1350, 795, 315, true);
    etiqueta(this, "NroProvisorioEtiqueta", QStringLiteral("Nro provisorio de VEM"), 480, 1755, 8.25);
    txtNroProvisorio = valor(this, "txtNroProvisorio", 3570, 1770, 795, 315, true);
    Label1 = etiqueta(this, "Label1", QStringLiteral("Seleccione el comprobante de pago del establecimiento"), 510,
                      2340, 8.25);

    MSFlex_Boletas = new QTableWidget(this);
    MSFlex_Boletas->setObjectName(QStringLiteral("MSFlex_Boletas"));
    MSFlex_Boletas->setGeometry(TwipsAPixeles(600), TwipsAPixeles(2790), TwipsAPixeles(8340), TwipsAPixeles(2490));
    MSFlex_Boletas->setSelectionMode(QAbstractItemView::NoSelection);
    MSFlex_Boletas->setWordWrap(false);
    MSFlex_Boletas->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Mouse presses reach the viewport, not the table, so the filter sits on the viewport.
    MSFlex_Boletas->viewport()->installEventFilter(this);

    cmdVolver = BotonDeImagen(this, QStringLiteral("cmdVolver"), QStringLiteral("Salir"),
                              style()->standardIcon(QStyle::SP_DialogCloseButton), 24);
    cmdVolver->setGeometry(TwipsAPixeles(7200), TwipsAPixeles(5640), TwipsAPixeles(510), TwipsAPixeles(510));
    cmdPrintDDJJ = BotonImprimir(this, QStringLiteral("cmdPrintDDJJ"), QStringLiteral("Imprimir comprobante"));
    cmdPrintDDJJ->setGeometry(TwipsAPixeles(7995), TwipsAPixeles(5640), TwipsAPixeles(510), TwipsAPixeles(510));
    cmdPrintDDJJ->setEnabled(false);

    // The sum of the columns' widths in pixels. The window widens at once when the columns need
    // more room than the grid has.
    int anchoColumnas = 0;
    for (const Columna& c : columnas_)
        anchoColumnas += TwipsAPixeles(c.anchoTwips);
    ensancharHasta(anchoColumnas);

    // Moving to a voucher with the arrow keys chooses it, as a click does.
    connect(MSFlex_Boletas, &QTableWidget::currentCellChanged, this, [this](int fila, int, int anterior, int) {
        // Row 0 is the heading. Re-entering the same row does not choose it again.
        if (fila >= 1 && fila != anterior)
            elegirFila(fila);
    });
    connect(cmdVolver, &QToolButton::clicked, this, &QDialog::reject);
    PrepararVentana(this, Cierre::Libre);
    connect(cmdPrintDDJJ, &QToolButton::clicked, this, [this] { cmdPrintDDJJ_Click(); });
}

// Needed width = columns + two frames + scroll bar + 4 px. With 600 px of columns, a 1 px frame
// and a 16 px scroll bar that is 622; on a 556 px grid, extra = 66, so the grid, the buttons' x
// position and the window all grow or shift by 66. A grid already wide enough is left alone.
void VentanaBoletas::ensancharHasta(int columnas)
{
    // The list shows every column without sideways scrolling: the grid, the
    // window and the buttons at its right widen by what the columns need.
    const int ancho =
        columnas + 2 * MSFlex_Boletas->frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4;
    const int extra = ancho - MSFlex_Boletas->width();
    if (extra <= 0)
        return;
    MSFlex_Boletas->resize(ancho, MSFlex_Boletas->height());
    for (QWidget* b : {static_cast<QWidget*>(cmdVolver), static_cast<QWidget*>(cmdPrintDDJJ)})
        b->move(b->x() + extra, b->y());
    if (!redimensionable_)
        setFixedSize(width() + extra, height());
    else
        resize(width() + extra, height());
}

void VentanaBoletas::cargar(const EscuelaDeLista& escuela, const QList<FilaBoleta>& filas)
{
    txtNombreEstab->setText(escuela.nombre);
    txtDistrito->setText(escuela.distrito);
    txtNroKormadel->setText(escuela.textoKormadel);
    txtNroProvisorio->setText(escuela.nroProvisorio);

    QList<int> anchos;
    QStringList titulos;
    for (const Columna& c : columnas_) {
        anchos << c.anchoTwips;
        titulos << c.titulo;
    }
    // Filling moves the current row: that chooses no voucher.
    const QSignalBlocker sinElegir(MSFlex_Boletas);
    // The signal blocker is still in force here and for the rest of cargar, so building the
    // heading and adding rows do not reach elegirFila.
    ArmarEncabezadoGrilla(MSFlex_Boletas, anchos, titulos, kColorRotulo, palette().color(QPalette::Button),
                          QStringLiteral("Comic Sans MS"), true, 9);
    OcultarColumnaClave(MSFlex_Boletas);
    for (const FilaBoleta& f : filas)
        AgregarFilaGrilla(MSFlex_Boletas, f.celdas);
    // Every value whole (a long plan name among them); the last column gives
    // back what it can spare, so that the row still fits the grid, and
    // where its own values need more, the grid widens for them.  The last
    // column then takes the room left.
    const int ultima = MSFlex_Boletas->columnCount() - 1;
    // Starting at 1 leaves column 0, the key read by claveElegida, as it is.
    for (int c = 1; c <= ultima; ++c)
        EnsancharColumnaAlTexto(MSFlex_Boletas, c, ultima);
    ensancharHasta(MSFlex_Boletas->horizontalHeader()->length());
    MSFlex_Boletas->horizontalHeader()->setStretchLastSection(true);
    CursorBajoLosTitulos(MSFlex_Boletas);
    // Nothing is chosen after a reload. The print button is not disabled, but a press does nothing
    // until a row is chosen.
    filaElegida_ = 0;
}

// Returns 0 when no row in range is chosen, when the key cell is missing, or when its text is not
// a whole number.
qint32 VentanaBoletas::claveElegida() const
{
    if (filaElegida_ < 1 || filaElegida_ >= MSFlex_Boletas->rowCount())
        return 0;
    const QTableWidgetItem* it = MSFlex_Boletas->item(filaElegida_, 0);
    return it ? it->text().toInt() : 0;
}

// Cells with no item are skipped.
void VentanaBoletas::pintarFila(int fila, const QColor& fondo)
{
    for (int c = 0; c < MSFlex_Boletas->columnCount(); ++c)
        if (QTableWidgetItem* it = MSFlex_Boletas->item(fila, c))
            it->setBackground(fondo);
}

// The print button is enabled even for a click outside the vouchers. With no valid row chosen,
// cmdPrintDDJJ_Click does nothing.
void VentanaBoletas::elegirFila(int fila)
{
    cmdPrintDDJJ->setEnabled(true);
    // The header row is not a voucher: clicking it chooses nothing.
    if (fila < 1 || fila >= MSFlex_Boletas->rowCount())
        return;
    pintarFila(fila, kElegida);
    // The previous row goes back to the palette's base colour, and only when it differs from the
    // new one and is still in range.
    if (filaElegida_ >= 1 && filaElegida_ < MSFlex_Boletas->rowCount() && filaElegida_ != fila)
        pintarFila(filaElegida_, QApplication::palette().color(QPalette::Base));
    filaElegida_ = fila;
}

void VentanaBoletas::cmdPrintDDJJ_Click()
{
    const qint32 clave = claveElegida();
    if (filaElegida_ < 1 || clave == 0)
        return;
    try {
        reimprimir(clave);
    } catch (const VoucherError& e) {
        MessageService::error(e.text());
    } catch (const DbError& e) {
        MessageService::show(e.text(), kTitle, MsgIcon::Critical);
    }
}

// A click below the last row gives an invalid index, which becomes row 0 and chooses nothing. The
// event is still passed on, so the table also handles the click.
bool VentanaBoletas::eventFilter(QObject* obj, QEvent* ev)
{
    if (obj == MSFlex_Boletas->viewport() && ev->type() == QEvent::MouseButtonPress) {
        const auto* m = static_cast<QMouseEvent*>(ev);
        if (m->button() == Qt::LeftButton) {
            const QModelIndex idx = MSFlex_Boletas->indexAt(m->position().toPoint());
            elegirFila(idx.isValid() ? idx.row() : 0);
        }
    }
    return QDialog::eventFilter(obj, ev);
}

// The window is centred on the screen's available area after it is shown: on a screen 1920 px wide
// starting at x 0, an 800 px window goes to x 560.
void VentanaBoletas::showEvent(QShowEvent* ev)
{
    QDialog::showEvent(ev);
    if (const QScreen* s = screen()) {
        const QRect r = s->availableGeometry();
        move(r.x() + (r.width() - width()) / 2, r.y() + (r.height() - height()) / 2);
    }
}

}  // namespace torven
