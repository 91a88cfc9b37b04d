/*
 * Builds and wires the widgets that the instalment payment windows share: the school header frame,
 * picture buttons, the Volver/Aceptar row, the means-of-payment frame, the three payment-date
 * boxes and the read-only grids with styled rows. The Enter handlers (EnterEnFecha,
 * EnterEnMedioDePago) report with a boolean whether the caller should move the focus on, or
 * whether they kept it or moved it themselves. HabilitarDatosCheque ties the bank and cheque boxes
 * to the chosen means. PrepararGrilla lays out an empty grid with its header row, and PintarFilas
 * then appends the rows after it.
 */
#include "planpayments/VentanasPagoPlan.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QTableWidget>
#include <QToolButton>

#include "platform/MessageService.h"
#include "registry/EncabezadoEscuela.h"
#include "registry/unidadAportante.h"
#include "shell/Combos.h"
#include "shell/Estilos.h"
#include "shell/Grids.h"
#include "shell/Input.h"

namespace torven {

namespace {

// Row colours used by PintarFilas: grey backs Gris, Titulo and Separador rows, light red backs
// Total rows, green is the title cell's text, and blue is every other cell's text.
const QColor kGris(0xE0, 0xE0, 0xE0);
const QColor kRojoClaro(0xFF, 0xC0, 0xC0);
const QColor kVerde(0x00, 0x80, 0x00);
const QColor kAzul(0x00, 0x00, 0x80);

}  // namespace

// The pair is added by the school header itself, so it lines up with the school's own
// caption/value pairs.
QLabel* EncabezadoPago::agregar(const QString& rotulo, const QString& nombreValor, int caracteres)
{
    return escuela->AgregarPar(rotulo, nombreValor, caracteres);
}

void EncabezadoPago::mostrar(const unidadAportante* u)
{
    // A null unit leaves the header showing whatever it showed before.
    if (u)
        escuela->Mostrar(*u);
}

// The four value labels are copied from the school header so that windows can reach them straight
// from the returned struct.
EncabezadoPago CrearEncabezadoPago(QWidget* parent, const QString& titulo)
{
    EncabezadoPago e;
    auto* marco = new QGroupBox(titulo, parent);
    marco->setObjectName(QStringLiteral("Frame1"));
    e.marco = marco;
    auto* capa = new QVBoxLayout(marco);
    e.escuela = new EncabezadoEscuela(EncabezadoEscuela::Disposicion::EnColumna, marco);
    capa->addWidget(e.escuela);
    e.NombreText = e.escuela->NombreText;
    e.DistritoText = e.escuela->DistritoText;
    e.NroKormadelText = e.escuela->NroKormadelText;
    e.NroProvisorioText = e.escuela->NroProvisorioText;
    return e;
}

QToolButton* BotonPago(QWidget* parent, const QString& nombre, const QString& texto, QStyle::StandardPixmap icono)
{
    // The 24 is passed through to BotonDeImagen with the standard icon taken from the parent's
    // style.
    auto* b = BotonDeImagen(parent, nombre, texto, parent->style()->standardIcon(icono), 24);
    b->setText(texto);
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setMinimumHeight(40);
    return b;
}

// The stretch added before the buttons pushes both of them to the right edge of the row.
void BotonesVolverYAceptar(QWidget* ventana, QVBoxLayout* raiz, const QString& textoAceptar, QPushButton*& salir,
                           QPushButton*& aceptar)
{
    salir = new QPushButton(QStringLiteral("Volver"), ventana);
    salir->setObjectName(QStringLiteral("Salir"));
    aceptar = new QPushButton(textoAceptar, ventana);
    aceptar->setObjectName(QStringLiteral("Aceptar"));
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    for (QPushButton* b : {salir, aceptar}) {
        // autoDefault is off, so neither button becomes the dialog's default when it takes the
        // focus.
        b->setAutoDefault(false);
        b->setMinimumHeight(36);
        botones->addWidget(b);
    }
    raiz->addLayout(botones);
}

namespace {

// The means list is chosen with the mouse or the arrow keys: typed characters are dropped.
class SinTeclasDeTexto : public QObject {
public:
    using QObject::QObject;

protected:
    // Returning true swallows the key press before the combo box sees it. Any other event,
    // including arrow keys that EsTeclaDeTexto does not claim, goes on to the base filter.
    bool eventFilter(QObject* obj, QEvent* ev) override
    {
        if (ev->type() == QEvent::KeyPress && EsTeclaDeTexto(static_cast<QKeyEvent*>(ev)))
            return true;
        return QObject::eventFilter(obj, ev);
    }
};

}  // namespace

MarcoMedioPago CrearMarcoMedioPago(QWidget* parent, const QStringList& rotulos, int largoImporte)
{
    MarcoMedioPago m;
    m.fra_medio = new QGroupBox(QStringLiteral("Especifique Medio de Pago / Importe"), parent);
    m.fra_medio->setObjectName(QStringLiteral("fra_medio"));
    auto* g = new QGridLayout(m.fra_medio);
    m.cmb_medio = new QComboBox(m.fra_medio);
    m.cmb_medio->setObjectName(QStringLiteral("cmb_medio"));
    // The filter is parented to the combo box, so it is deleted along with it.
    m.cmb_medio->installEventFilter(new SinTeclasDeTexto(m.cmb_medio));
    // Every box is right-aligned, capped at `largo` characters and styled as an input.
    const auto caja = [&m](const QString& nombre, int largo) {
        auto* e = new QLineEdit(m.fra_medio);
        e->setObjectName(nombre);
        e->setMaxLength(largo);
        e->setAlignment(Qt::AlignRight);
        EstiloDeEntrada(e);
        return e;
    };
    m.txt_ds_banco = caja(QStringLiteral("txt_ds_banco"), 50);
    m.txt_cd_cheque = caja(QStringLiteral("txt_cd_cheque"), 15);
    m.pesos = caja(QStringLiteral("pesos"), largoImporte);
    // Each box as wide as what it takes, the list as the widest box.
    AnchoParaCaracteres(m.txt_ds_banco, 40);
    AnchoParaCaracteres(m.txt_cd_cheque, 16);
    AnchoParaCaracteres(m.pesos, largoImporte + 2);
    // This must follow AnchoParaCaracteres on the bank box, because it copies the minimum width
    // that call has just set.
    m.cmb_medio->setFixedWidth(m.txt_ds_banco->minimumWidth());
    const QString textos[4] = {QStringLiteral("Seleccione el medio de Pago"), QStringLiteral("Banco Emisor"),
                               QStringLiteral("Nro Cheque"), QStringLiteral("Importe a pagar")};
    const QWidget* campos[4] = {m.cmb_medio, m.txt_ds_banco, m.txt_cd_cheque, m.pesos};
    for (int i = 0; i < 4; ++i) {
        QLabel* l = Rotulo(textos[i], m.fra_medio);
        // value() returns an empty name when `rotulos` has fewer than four entries, so a short
        // list leaves the later captions unnamed.
        l->setObjectName(rotulos.value(i));
        g->addWidget(l, i, 0);
        // The const_cast only lets the widgets of the const array be added to the grid.
        g->addWidget(const_cast<QWidget*>(campos[i]), i, 1, Qt::AlignLeft);
    }
    g->setColumnStretch(1, 1);   // a wide screen's room goes past the boxes
    FiltrarMayusculas(m.txt_ds_banco);
    FiltrarCampo(m.txt_cd_cheque, QStringLiteral("0123456789/-"));
    FiltrarImporte(m.pesos);
    return m;
}

QHBoxLayout* CajasFecha(QWidget* parent, const QString& base, QLineEdit* (&cajas)[3])
{
    auto* h = new QHBoxLayout;
    // Pixel widths for the day, month and year boxes. The year box is wider to fit four digits.
    const int anchos[3] = {36, 36, 60};
    for (int i = 0; i < 3; ++i) {
        cajas[i] = new QLineEdit(parent);
        cajas[i]->setObjectName(QStringLiteral("%1(%2)").arg(base).arg(i));
        cajas[i]->setFixedWidth(anchos[i]);
        EstiloDeEntrada(cajas[i]);
        h->addWidget(cajas[i]);
        // The "/" goes only after the day and the month boxes, never after the year.
        if (i < 2)
            h->addWidget(new QLabel(QStringLiteral("/"), parent));
    }
    h->addStretch(1);
    PrepararGrupoFecha({cajas[0], cajas[1], cajas[2]});
    return h;
}

bool EnterEnFecha(QLineEdit* const (&cajas)[3], QWidget* campo, QWidget* ventana,
                  const std::function<quint8(QString& msg)>& correcta, QWidget* despues)
{
    auto mensaje = [ventana](const QString& t, const QString& titulo) {
        MessageService::show(t, titulo, MsgIcon::Exclamation, MsgButtons::Ok, MsgAnswer::Ok, ventana);
    };
    // The day and month boxes are only checked for being blank here; the full date check waits for
    // Enter in the year box.
    if (campo == cajas[0] || campo == cajas[1]) {
        if (static_cast<QLineEdit*>(campo)->text().trimmed().isEmpty()) {
            mensaje(QStringLiteral("ERROR: Ingrese el dato de la fecha de pago."), kTitle);
            return false;
        }
        return true;
    }
    const QString anio = cajas[2]->text().trimmed();
    if (anio.isEmpty()) {
        mensaje(QStringLiteral("ERROR: Ingrese el año de la fecha de pago."), kTitle);
        return false;
    }
    // The length is counted after trimming, so for example "24" or "202" gets the four-digit
    // message.
    if (anio.size() != 4) {
        mensaje(QStringLiteral("ERROR: Ingrese el año de la fecha de pago con cuatro dígitos."), kTitle);
        return false;
    }
    QString msg;
    // The window's own check (for example PasoFechaPago::FechaPago_Correcta) decides. Any non-zero
    // code is a refusal, and its text is shown.
    if (correcta(msg) != 0) {
        mensaje(msg, QStringLiteral("Torven"));
        cajas[0]->setFocus();
        return false;
    }
    if (despues)
        despues->setFocus();
    // false on success too, because the focus has already been moved to `despues` when that is
    // given.
    return false;
}

void CargarMediosDePago(QComboBox* medio)
{
    // The list is cleared first, so calling this again does not duplicate the entries.
    medio->clear();
    CargarComboMedioPago(medio);
    int efectivo = -1;
    // The loop stops at the first match. With entries "Cheque", "Efectivo", "EFECTIVO" it picks
    // index 1; with no match, the index stays -1 and nothing is chosen.
    for (int i = 0; i < medio->count() && efectivo < 0; ++i)
        if (medio->itemText(i).toUpper() == QLatin1String("EFECTIVO"))
            efectivo = i;
    medio->setCurrentIndex(efectivo);
}

// The comparison trims and upper-cases the text, so " cheque " counts as a cheque.
bool EsCheque(const QComboBox* medio) { return medio->currentText().trimmed().toUpper() == QLatin1String("CHEQUE"); }

void HabilitarDatosCheque(const QComboBox* medio, QLineEdit* banco, QLineEdit* cheque)
{
    // Whatever the means, both boxes are set. Switching away from "CHEQUE" therefore also wipes
    // anything already typed in them.
    const bool abiertas = EsCheque(medio);
    for (QLineEdit* e : {banco, cheque}) {
        e->setEnabled(abiertas);
        if (!abiertas)
            e->clear();
    }
}

bool EnterEnMedioDePago(QWidget* campo, QComboBox* medio, QLineEdit* banco, QLineEdit* cheque, QLineEdit* importe,
                        QWidget* ventana)
{
    auto mensaje = [ventana](const QString& t) {
        MessageService::show(t, QStringLiteral("TORVEN"), MsgIcon::Exclamation, MsgButtons::Ok, MsgAnswer::Ok,
                             ventana);
    };
    if (campo == medio) {
        // -1 means nothing is chosen, which is possible after CargarMediosDePago finds no
        // "EFECTIVO" entry.
        if (medio->currentIndex() < 0) {
            mensaje(QStringLiteral("ERROR: Seleccione un medio de pago"));
            medio->setFocus();
            return false;
        }
        HabilitarDatosCheque(medio, banco, cheque);
        (banco->isEnabled() ? static_cast<QWidget*>(banco) : importe)->setFocus();
        // false because the focus was placed here, whether on the bank box or on the amount.
        return false;
    }
    if (campo == banco || campo == cheque) {
        // The text is not trimmed, so a box holding only spaces passes.
        if (static_cast<QLineEdit*>(campo)->text().isEmpty()) {
            mensaje(campo == banco ? QStringLiteral("ERROR: Ingrese la descripción del Banco")
                                   : QStringLiteral("ERROR: Ingrese Número de Cheque"));
            return false;
        }
        return true;
    }
    // Any other field, such as the amount, is not checked here, and the caller moves on.
    return true;
}

void PrepararGrilla(QTableWidget* g, const QList<int>& anchosTwips, const QStringList& titulos)
{
    // clear() also drops the cells of an earlier use, and the row count goes to 0 before the
    // header row is built.
    g->clear();
    g->setRowCount(0);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionMode(QAbstractItemView::NoSelection);
    // Without focus or selection the grid is display only. The arrow keys stay with the window's
    // fields.
    g->setFocusPolicy(Qt::NoFocus);
    g->horizontalHeader()->hide();
    g->verticalHeader()->hide();
    g->verticalHeader()->setDefaultSectionSize(20);
    ArmarEncabezadoGrilla(g, anchosTwips, titulos, kVerde, QColor(Qt::white), QStringLiteral("Comic Sans MS"), true,
                          9);
}

// Each row is appended at the current row count, after the header and any earlier rows.
void PintarFilas(QTableWidget* g, const std::vector<FilaGrillaPlan>& filas, const QList<Qt::Alignment>& alineacion,
                 bool negrita, const QString& fuente)
{
    for (const FilaGrillaPlan& f : filas) {
        const int r = g->rowCount();
        g->insertRow(r);
        for (int c = 0; c < g->columnCount(); ++c) {
            // Column 0 stays blank and cell c shows celdas[c-1]. For example, three cells in a
            // five-column grid fill columns 1 to 3 and leave column 4 empty.
            auto* it = new QTableWidgetItem(c >= 1 && c - 1 < f.celdas.size() ? f.celdas.at(c - 1) : QString());
            QFont letra(fuente, 9);
            // Non-Comun rows are always bold, whatever `negrita` says.
            letra.setBold(negrita || f.estilo != EstiloFilaPlan::Comun);
            it->setForeground(kAzul);
            it->setTextAlignment(Qt::AlignVCenter | (c < alineacion.size() ? alineacion.at(c) : Qt::AlignLeft));
            switch (f.estilo) {
            case EstiloFilaPlan::Gris: it->setBackground(kGris); break;
            // Only column 1 of a title row gets the green, centred Comic Sans look. Its other
            // cells are just grey.
            case EstiloFilaPlan::Titulo:
                it->setBackground(kGris);
                if (c == 1) {
                    letra.setFamily(QStringLiteral("Comic Sans MS"));
                    it->setForeground(kVerde);
                    it->setTextAlignment(Qt::AlignCenter);
                }
                break;
            // A slightly smaller point size than the 9 used for every other row.
            case EstiloFilaPlan::Interes: letra.setPointSizeF(8.25); break;
            case EstiloFilaPlan::Total: it->setBackground(kRojoClaro); break;
            case EstiloFilaPlan::Separador: it->setBackground(kGris); break;
            case EstiloFilaPlan::Comun: break;
            }
            it->setFont(letra);
            g->setItem(r, c, it);
        }
    }
}

}  // namespace torven
