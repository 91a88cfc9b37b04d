/*
 * Shows the fine owed on the current declaration and lets the user record how it is paid and issue
 * and print the payment voucher. abrir builds the dialog from state().pedidoDetalleMulta, fills it
 * through one of the two entry members, runs it modally and copies the outcome back into that
 * request. Within the dialog the order is fixed: choose the payment medium and amount, press
 * "Calcular" to have the amount checked, then "Generar comprobante" to issue it, then print.
 * setBotones gates each step. Any user edit after an accepted calculation disables issuing again
 * through invalidarCalculo, and the llenando_ flag switches that check off while the code itself
 * rewrites the amount.
 */
#include "fines/DetallePagoM.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>

#include "computation/declaracionjurada.h"
#include "fines/Multa1.h"
#include "planmodel/moratoria.h"
#include "platform/Database.h"
#include "platform/MessageService.h"
#include "registry/unidadAportante.h"
#include "shell/CodigosMes.h"
#include "shell/Combos.h"
#include "shell/Dialogs.h"
#include "registry/EncabezadoEscuela.h"
#include "shell/Estilos.h"
#include "shell/Grids.h"
#include "shell/Input.h"
#include "shell/Lookups.h"
#include "shell/Ventanas.h"
#include "shell/Numeros.h"
#include "shell/ProgramState.h"
#include "voucherdata/VoucherError.h"
#include "vouchers/EmisionTasa.h"
#include "vouchers/ImpresionBoletas.h"
#include "vouchers/PagoDeclaracion.h"

namespace torven {

namespace {

// Title used on every message box this dialog shows.
const QString kTorven = QStringLiteral("TORVEN");

// Wraps Rotulo and gives the label an object name, so the widget can be looked up by name like the
// others.
QLabel* rotulo(QWidget* parent, const QString& nombre, const QString& texto)
{
    QLabel* l = Rotulo(texto, parent);
    l->setObjectName(nombre);
    return l;
}

// Value label with a minimum width of 90 pixels, so a column keeps its width while its values are
// still empty.
QLabel* dato(QWidget* parent, const QString& nombre)
{
    QLabel* l = Dato(nombre, parent);
    l->setMinimumWidth(90);
    return l;
}

// Right-aligned entry box; largo caps the number of characters, for example 9 for the amount
// boxes.
QLineEdit* caja(QWidget* parent, const QString& nombre, int largo)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(nombre);
    e->setMaxLength(largo);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    EstiloDeEntrada(e);
    return e;
}



// Creates the cell item if the grid has none yet, so it can be painted. A title cell is always
// bold, centred, in the label colour and font. Otherwise column 1 is left-aligned and every other
// column right-aligned, so pintarCelda(g, 5, 1, false, white) gives a plain, left-aligned white
// cell.
void pintarCelda(QTableWidget* g, int fila, int col, bool negrita, const QColor& fondo, bool titulo = false)
{
    QTableWidgetItem* it = g->item(fila, col);
    if (!it) {
        it = new QTableWidgetItem;
        g->setItem(fila, col, it);
    }
    QFont f = it->font();
    f.setBold(negrita || titulo);
    if (titulo) {
        f.setFamily(QStringLiteral("Comic Sans MS"));
        it->setForeground(kColorRotulo);
        it->setTextAlignment(Qt::AlignCenter);
    } else {
        it->setTextAlignment(col == 1 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
    }
    it->setFont(f);
    it->setBackground(fondo);
}

}  // namespace

// ------------------------------------------------------------------- opening

void DetallePagoM::abrir()
{
    ProgramState& st = state();
    // cargar dereferences GetUnidad(), so the dialog is not built without a declaration that has a
    // unit.
    if (!st.ddjjActual || !st.ddjjActual->GetUnidad()) {
        MessageService::error(QStringLiteral("ERROR: No hay una declaración jurada en curso."));
        return;
    }
    auto& pedido = st.pedidoDetalleMulta;
    DetallePagoM w(QApplication::activeWindow());
    // With a balance, the amount proposed depends on whether this is the first payment; without
    // one, the amount comes unchecked from SinControlImporte.
    if (pedido.conSaldo)
        w.cargarDetallePagoMConSaldo(pedido.totalAdeudado, 0, pedido.pago, pedido.primera);
    else
        w.cargarDetallePagoM(pedido.totalAdeudado, 0, pedido.pago);
    w.setWindowState(Qt::WindowMaximized);
    // Blocks until the dialog closes. The two results are copied into the request afterwards,
    // because the dialog object is destroyed when abrir returns.
    MessageService::execModal(&w);
    pedido.emitido = w.emitido();
    pedido.irADeclaraciones = w.irADeclaraciones();
}

// With no current declaration a fresh empty one is used, so dj_ is never null; the moratorium
// object is always owned here.
DetallePagoM::DetallePagoM(QWidget* parent)
    : QDialog(parent),
      dj_(state().ddjjActual ? state().ddjjActual : std::make_shared<declaracionjurada>()),
      mor_(std::make_unique<moratoria>())
{
    // The widgets must exist before cargar fills them. A database error while loading is reported
    // and the dialog still opens.
    construir();
    try {
        cargar();
    } catch (const DbError& e) {
        MessageService::error(e.text());
    }
}

DetallePagoM::~DetallePagoM() = default;

// ------------------------------------------------------------------- layout

void DetallePagoM::construir()
{
    setObjectName(QStringLiteral("DetallePagoM"));
    setWindowTitle(QStringLiteral("    TORVEN"));
    PintarFondo(this);

    // The declaration and its school.
    Frame1 = new QGroupBox(QStringLiteral("OBLIGACIONES NORMALES"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* g1 = new QGridLayout(Frame1);
    int fila = 0;
    // Puts the label in column col and the value in col + 1 on the row held in fila, which is
    // captured by reference, so callers advance fila themselves. It returns the label, so callers
    // can keep it and change its text later.
    const auto par = [&](const char* nRot, const QString& texto, QLabel*& valor, const char* nValor, int col = 0) {
        QLabel* r = rotulo(Frame1, QString::fromLatin1(nRot), texto);
        g1->addWidget(r, fila, col);
        valor = dato(Frame1, QString::fromLatin1(nValor));
        g1->addWidget(valor, fila, col + 1);
        return r;
    };
    // The school header spans all four columns, and its labels are aliased into this dialog's own
    // members.
    Encabezado = new EncabezadoEscuela(EncabezadoEscuela::Disposicion::EnDosColumnas, Frame1);
    NombreText = Encabezado->NombreText;
    DistritoText = Encabezado->DistritoText;
    NroKormadelText = Encabezado->NroKormadelText;
    NroProvisorioText = Encabezado->NroProvisorioText;
    g1->addWidget(Encabezado, fila++, 0, 1, 4);
    par("MesEtiqueta", QStringLiteral("Mes"), DatoMesEtiqueta, "DatoMesEtiqueta");
    // "Año" goes in columns 2 and 3 of the same row as "Mes", because fila is only advanced
    // afterwards.
    par("AnioEtiqueta", QStringLiteral("Año"), DatoAnioEtiqueta, "DatoAnioEtiqueta", 2);
    ++fila;
    par("TipoDecEtiqueta", QStringLiteral("Tipo declaración jurada"), DatoTipoDecEtiqueta, "DatoTipoDecEtiqueta");
    ++fila;
    CantEtiqueta = par("CantEtiqueta", QStringLiteral("Cantidad de cargos docentes no subvencionados"),
                       DatoCantEtiqueta, "DatoCantEtiqueta");
    ++fila;
    CanttiquetaSubv = par("CanttiquetaSubv", QStringLiteral("Cantidad de cargos docentes subvencionados"),
                          DatoCantEtiquetaSubv, "DatoCantEtiquetaSubv");
    ++fila;
    par("FechaEtiqueta", QStringLiteral("Fecha de presentación y/o pago"), FechaText, "FechaText");
    ++fila;
    par("Lbl_CoefInt", QStringLiteral("Coeficiente de Interés"), Lbl_CoefIntText, "Lbl_CoefIntText");
    ++fila;
    // The balance-in-favour row starts hidden; cargar shows it only when the declaration has a
    // nonzero balance.
    SaldoAFavor = rotulo(Frame1, QStringLiteral("SaldoAFavor"), QStringLiteral("Saldo a Favor "));
    lblSAFsigno = rotulo(Frame1, QStringLiteral("lblSAFsigno"), QStringLiteral("$"));
    lblSAFimporte = dato(Frame1, QStringLiteral("lblSAFimporte"));
    g1->addWidget(SaldoAFavor, fila, 0);
    {
        auto* h = new QHBoxLayout;
        h->addWidget(lblSAFsigno);
        h->addWidget(lblSAFimporte);
        h->addStretch();
        g1->addLayout(h, fila, 1);
    }
    g1->setColumnStretch(3, 1);
    for (QWidget* w : {static_cast<QWidget*>(SaldoAFavor), static_cast<QWidget*>(lblSAFsigno),
                       static_cast<QWidget*>(lblSAFimporte)})
        w->setVisible(false);

    // The payment.
    fra_medio = new QGroupBox(QStringLiteral("Especifique Medio de Pago / Importe"), this);
    fra_medio->setObjectName(QStringLiteral("fra_medio"));
    auto* g2 = new QGridLayout(fra_medio);
    cmb_medio = new QComboBox(fra_medio);
    cmb_medio->setObjectName(QStringLiteral("cmb_medio"));
    cmb_medio->setMinimumWidth(220);
    txt_ds_banco = caja(fra_medio, QStringLiteral("txt_ds_banco"), 50);
    txt_cd_cheque = caja(fra_medio, QStringLiteral("txt_cd_cheque"), 15);
    pesos = caja(fra_medio, QStringLiteral("pesos"), 9);
    pesosMulta = caja(fra_medio, QStringLiteral("pesosMulta"), 9);
    // This box shows the amount owed and is never typed into; Calcular and issuing read the owed
    // amount back from its text.
    pesosMulta->setEnabled(false);
    patacon2 = caja(fra_medio, QStringLiteral("patacon2"), 9);
    patacon1 = caja(fra_medio, QStringLiteral("patacon1"), 9);
    lecop = caja(fra_medio, QStringLiteral("lecop"), 9);
    g2->addWidget(rotulo(fra_medio, QStringLiteral("lbl_sel_medio"), QStringLiteral("Seleccione el medio de Pago")), 0, 0);
    g2->addWidget(cmb_medio, 0, 1);
    g2->addWidget(rotulo(fra_medio, QStringLiteral("lbl_ds_banco"), QStringLiteral("Banco Emisor")), 1, 0);
    g2->addWidget(txt_ds_banco, 1, 1);
    g2->addWidget(rotulo(fra_medio, QStringLiteral("lbl_cd_cheque"), QStringLiteral("Número de Cheque")), 2, 0);
    g2->addWidget(txt_cd_cheque, 2, 1);
    g2->addWidget(rotulo(fra_medio, QStringLiteral("Label8"), QStringLiteral("Importes a pagar")), 3, 1);
    g2->addWidget(rotulo(fra_medio, QStringLiteral("Label2"), QStringLiteral("Pesos ")), 4, 0);
    g2->addWidget(pesos, 4, 1);
    g2->addWidget(rotulo(fra_medio, QStringLiteral("Label4"), QStringLiteral("Pesos Multa")), 5, 0);
    g2->addWidget(pesosMulta, 5, 1);
    int fb = 6;
    // The three extra currency boxes and their labels are created hidden. Each label is named
    // after its box plus "Etiqueta", and cargar sets every box to "0".
    for (auto [box, texto] : {std::pair{patacon2, "Patacón 2 "}, std::pair{patacon1, "Patacón 1 "},
                              std::pair{lecop, "Lecop "}}) {
        QLabel* l = rotulo(fra_medio, box->objectName() + QStringLiteral("Etiqueta"), QString::fromUtf8(texto));
        l->setVisible(false);
        box->setVisible(false);
        g2->addWidget(l, fb, 0);
        g2->addWidget(box, fb++, 1);
    }
    // Stretching the row below the last used row keeps the fields packed at the top of the frame.
    g2->setRowStretch(fb, 1);

    // The grids.
    GrillaDato = new QTableWidget(this);
    GrillaDato->setObjectName(QStringLiteral("GrillaDato"));
    Grilla = new QTableWidget(this);
    Grilla->setObjectName(QStringLiteral("Grilla"));
    // Both grids are display-only: no editing, selection or focus, and no headers.
    // ArmarEncabezadoGrilla and the paint calls draw the title as row 0.
    for (QTableWidget* g : {GrillaDato, Grilla}) {
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->setSelectionMode(QAbstractItemView::NoSelection);
        g->setFocusPolicy(Qt::NoFocus);
        g->horizontalHeader()->hide();
        g->verticalHeader()->hide();
        g->verticalHeader()->setDefaultSectionSize(22);
    }
    // Widths come from the twip column widths: 250 + 3000 + 1000 for the detail grid, and 3 × 2500
    // + 2100 for the four columns mostrarImporte keeps. The extra 8 pixels allow for the frame;
    // the heights allow 8 and 6 rows of 22 pixels.
    GrillaDato->setMinimumWidth(TwipsAPixeles(250 + 3000 + 1000) + 8);
    GrillaDato->setMinimumHeight(8 * 22 + 8);
    Grilla->setMinimumWidth(TwipsAPixeles(2500 * 3 + 2100) + 8);
    Grilla->setMinimumHeight(6 * 22 + 8);

    // The buttons.
    const auto boton = [this](const char* nombre, const QString& texto) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setAutoDefault(false);
        b->setMinimumHeight(36);
        return b;
    };
    SALIR = boton("SALIR", QStringLiteral("Volver"));
    cmd_Volver = boton("cmd_Volver", QStringLiteral("Ir a  ' DDJJ y Pagos'"));
    calcular = boton("calcular", QStringLiteral("Calcular"));
    GenerarBoleta = boton("GenerarBoleta", QStringLiteral("Generar comprobante"));
    // Stays disabled until a "Calcular" is accepted.
    GenerarBoleta->setEnabled(false);
    cmdPrintDDJJ = BotonDeImagen(this, QStringLiteral("cmdPrintDDJJ"), QStringLiteral("Imprimir Declaracion Jurada"),
                                 style()->standardIcon(QStyle::SP_FileDialogDetailedView));

    auto* principal = new QGridLayout(this);
    principal->addWidget(Frame1, 0, 0);
    principal->addWidget(GrillaDato, 0, 1, Qt::AlignTop);
    principal->addWidget(fra_medio, 1, 0);
    principal->addWidget(Grilla, 2, 0, 1, 2);
    auto* botones = new QHBoxLayout;
    botones->addWidget(SALIR);
    botones->addWidget(cmd_Volver);
    botones->addStretch();
    botones->addWidget(calcular);
    botones->addWidget(GenerarBoleta);
    botones->addStretch();
    botones->addWidget(cmdPrintDDJJ);
    principal->addLayout(botones, 3, 0, 1, 2);
    principal->setColumnStretch(0, 1);
    principal->setRowStretch(2, 1);

    // Input rules.
    FiltrarImporte(pesos);
    FiltrarMayusculas(txt_ds_banco);
    FiltrarCampo(txt_cd_cheque, QStringLiteral("0123456789/"));
    // Enter moves through medium, bank, cheque, amount and then Calcular. alEnter decides, field
    // by field, whether to move on.
    campos_ = new CamposDeVentana(this);
    campos_->agregar({cmb_medio, txt_ds_banco, txt_cd_cheque, pesos, calcular});
    campos_->alEnter = [this](QWidget* c) { return alEnter(c); };
    // The filter swallows typed characters in the list and limits decimals in the amount.
    for (QWidget* w : {static_cast<QWidget*>(cmb_medio), static_cast<QWidget*>(pesos)})
        w->installEventFilter(this);

    // Any edit after an accepted "Calcular" asks for a new one.
    for (QLineEdit* e : {txt_ds_banco, txt_cd_cheque, pesos})
        connect(e, &QLineEdit::textEdited, this, [this] { invalidarCalculo(); });
    // activated fires only on a user choice. It turns the cheque fields on or off, clearing them
    // when off, and asks for a new calculation.
    connect(cmb_medio, &QComboBox::activated, this, [this] {
        habilitarDatosCheque();
        invalidarCalculo();
    });
    connect(calcular, &QPushButton::clicked, this, &DetallePagoM::calcular_Click);
    connect(GenerarBoleta, &QPushButton::clicked, this, &DetallePagoM::GenerarBoleta_Click);
    connect(cmdPrintDDJJ, &QToolButton::clicked, this, &DetallePagoM::cmdPrintDDJJ_Click);
    connect(SALIR, &QPushButton::clicked, this, &DetallePagoM::SALIR_Click);
    connect(cmd_Volver, &QPushButton::clicked, this, &DetallePagoM::cmd_Volver_Click);
    PrepararVentana(this, Cierre::SoloBotones, Tamano::Maximizada);
}

// ------------------------------------------------------------------- loading

void DetallePagoM::cargar()
{
    // Runs before the list is filled: with no current item the medium is not a cheque, so the bank
    // and cheque fields start disabled and empty.
    habilitarDatosCheque();
    declaracionjurada& dj = *dj_;
    DatoMesEtiqueta->setText(DescripcionMes(dj.getmes()));
    DatoAnioEtiqueta->setText(QString::number(dj.getanio()));
    // For month code 22 the first count row is labelled as subsidized posts instead of
    // non-subsidized ones.
    if (dj.getmes() == 22)
        CantEtiqueta->setText(QStringLiteral("Cantidad de cargos docentes subvencionados"));
    DatoCantEtiqueta->setText(QString::number(dj.getCargos()));
    DatoCantEtiquetaSubv->setText(QString::number(dj.getCargosSubvencionados()));
    DatoTipoDecEtiqueta->setText(dj.GetTipoDeclaracion());
    // The date shown comes from the request, not from the declaration.
    FechaText->setText(state().pedidoDetalleMulta.fechaPagoTexto);
    Lbl_CoefIntText->setText(QStringLiteral("----"));

    const auto u = dj.GetUnidad();
    Encabezado->Mostrar(*u);

    double personal = 0, patronal = 0;
    // Splits the balance in favour into its personal and employer parts and stores both back on
    // the declaration.
    dj.getDevengado(dj.getSaldoAFavor(), personal, patronal);
    dj.SetSaldoPersonal(personal);
    dj.SetSaldoPatronal(patronal);
    if (dj.getSaldoAFavor() != 0) {
        for (QWidget* w : {static_cast<QWidget*>(SaldoAFavor), static_cast<QWidget*>(lblSAFsigno),
                           static_cast<QWidget*>(lblSAFimporte)})
            w->setVisible(true);
        lblSAFimporte->setText(FormatoImporte(dj.getSaldoAFavor()));
    }
    for (QLineEdit* b : {patacon2, patacon1, lecop})
        b->setText(QStringLiteral("0"));
    InitGrilla();

    CargarComboMedioPago(cmb_medio);
    ElegirEfectivo(cmb_medio);
    // Called again now that the list holds items and cash is chosen, so the cheque fields match
    // the real choice.
    habilitarDatosCheque();
    InitGrillaDatoMulta();
    // Calcular and the payment frame on, issuing off; printing is then off too.
    setBotones(true, false);

    // The school's moratorium adhesion: the plan of its highest plan code.
    *mor_ = MoratoriaDeLaEscuela(u->GetNroUnidad());
}

// ------------------------------------------------------------------- grids

void DetallePagoM::InitGrilla()
{
    // Five column widths are declared, but mostrarImporte later cuts the grid to four columns.
    ArmarEncabezadoGrilla(Grilla, {2500, 2500, 2500, 2100, 2100},
                          {QString(), QStringLiteral("CONCEPTO"), QStringLiteral("DEVENGADO ADEUDADO"),
                           QStringLiteral("IMPORTES A PAGAR"), QStringLiteral("SALDO ADEUDADO")},
                          kColorRotulo, Qt::white, QStringLiteral("Comic Sans MS"), true, 0);
}

void DetallePagoM::InitGrillaDatoMulta()
{
    ArmarEncabezadoGrilla(GrillaDato, {250, 3000, 1000}, {QString(), QStringLiteral("DESCRIPCION"), QStringLiteral("IMPORTE")},
                          kColorRotulo, Qt::white, QStringLiteral("Comic Sans MS"), true, 0);
}

// Rebuilds the amount grid from FilasGrillaMulta. Row 0 takes the title style, rows from 4 on are
// bold, row 5 is shaded, and column 0 is left-aligned. With six rows, rows 1–3 are plain white,
// row 4 is bold white and row 5 is bold and shaded.
void DetallePagoM::mostrarImporte(const QString& adeudado, const QString& aPagar, const QString& saldo)
{
    const QList<QStringList> filas = FilasGrillaMulta(adeudado, aPagar, saldo);
    Grilla->clearContents();
    Grilla->setColumnCount(4);
    Grilla->setRowCount(0);
    for (const QStringList& f : filas)
        AgregarFilaGrilla(Grilla, f);
    for (int c = 0; c < 4; ++c) {
        pintarCelda(Grilla, 0, c, true, Qt::white, true);
        for (int r = 1; r < Grilla->rowCount(); ++r) {
            pintarCelda(Grilla, r, c, r >= 4, r == 5 ? kColorFondo : QColor(Qt::white));
            if (c == 0)
                Grilla->item(r, c)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        }
    }
    Grilla->clearSelection();
    // Clearing the current cell leaves no cell drawn as focused.
    Grilla->setCurrentCell(-1, -1);
}

void DetallePagoM::DetalleGrillaDatoMulta()
{
    InitGrillaDatoMulta();
    // Each row gets an empty first cell for the narrow 250-twip column, so descriptions land in
    // column 1 and amounts in column 2.
    const QList<QStringList> filas = FilasGrillaDatoMulta(*dj_, GetMultaTotal());
    for (const QStringList& f : filas)
        AgregarFilaGrilla(GrillaDato, QStringList{QString()} << f);
    // Fixed layout for columns 1–2: rows 1–3 bold and shaded, row 5 a title, row 7 bold and shaded
    // as the closing line, rows 4 and 6 plain.
    for (int c = 1; c < 3; ++c) {
        for (int r = 1; r <= 3; ++r)
            pintarCelda(GrillaDato, r, c, true, kColorFondo);
        pintarCelda(GrillaDato, 4, c, false, Qt::white);
        pintarCelda(GrillaDato, 5, c, true, Qt::white, true);
        pintarCelda(GrillaDato, 6, c, false, Qt::white);
        pintarCelda(GrillaDato, 7, c, true, kColorFondo);
    }
    GrillaDato->clearSelection();
    GrillaDato->setCurrentCell(-1, -1);
    AjustarGrillaAlContenido(GrillaDato);
}

// ------------------------------------------------------------------- the entry members

void DetallePagoM::cargarDetallePagoM(double totalAdeudado, double, double)
{
    // The second and third arguments are ignored. The cheque fields are disabled outright and the
    // amount comes from SinControlImporte, so no check runs until Calcular.
    txt_ds_banco->setEnabled(false);
    txt_cd_cheque->setEnabled(false);
    pesos->setEnabled(true);
    pesosMulta->setEnabled(false);
    const ControlImporte c = SinControlImporte(totalAdeudado);
    pesos->setText(c.pesos);
    // Calcular and issuing read this text back with TextoADouble as the amount owed.
    pesosMulta->setText(FormatoImporte(totalAdeudado));
    mostrarImporte(FormatoPesos(totalAdeudado), c.aPagar, c.saldo);
    DetalleGrillaDatoMulta();
}

// The first payment proposes the whole debt; a later one proposes the previous payment. For
// example, with primera false and pago 1500, pesos shows 1500 and is checked at once against
// totalAdeudado, which may show a message while the dialog is still loading.
void DetallePagoM::cargarDetallePagoMConSaldo(double totalAdeudado, double, double pago, bool primera)
{
    pesos->setEnabled(true);
    pesosMulta->setEnabled(false);
    pesos->setText(FormatoImporte(primera ? totalAdeudado : pago));
    pesosMulta->setText(FormatoImporte(totalAdeudado));
    aplicarControl(totalAdeudado, primera ? totalAdeudado : pago);
    DetalleGrillaDatoMulta();
}

// Checks the amount against the fine owed and shows the outcome; true when accepted.
bool DetallePagoM::aplicarControl(double adeudado, double pago)
{
    // An empty pesos field in the result leaves the typed text alone. llenando_ stops
    // invalidarCalculo from acting while the amount is rewritten.
    const ControlImporte c = ControlarImporte(adeudado, pago);
    if (!c.pesos.isEmpty()) {   // an accepted amount stays as the user typed it
        llenando_ = true;
        pesos->setText(c.pesos);
        llenando_ = false;
    }
    mostrarImporte(FormatoPesos(adeudado), c.aPagar, c.saldo);
    // A rejected amount shows its message and disables issuing; the caller sees false and stops.
    if (!c.aceptado) {
        MessageService::show(c.mensaje, kTorven, MsgIcon::Information, MsgButtons::Ok, MsgAnswer::Ok, this);
        GenerarBoleta->setEnabled(false);
    }
    return c.aceptado;
}

// ------------------------------------------------------------------- controls

bool DetallePagoM::medioCheque() const { return cmb_medio->currentIndex() >= 0 && EsMedioCheque(cmb_medio->currentText()); }

// Clearing the fields when the medium is not a cheque keeps old bank data out of the issued
// voucher and the printout.
void DetallePagoM::habilitarDatosCheque()
{
    const bool cheque = medioCheque();
    txt_ds_banco->setEnabled(cheque);
    txt_cd_cheque->setEnabled(cheque);
    if (!cheque) {
        txt_ds_banco->clear();
        txt_cd_cheque->clear();
    }
}

// The payment frame follows Calcular. Printing is enabled only when both buttons are off: (false,
// false) after issuing turns it on, and (true, false) turns it off.
void DetallePagoM::setBotones(bool a, bool b)
{
    calcular->setEnabled(a);
    GenerarBoleta->setEnabled(b);
    fra_medio->setEnabled(a);
    cmdPrintDDJJ->setEnabled(!calcular->isEnabled() && !GenerarBoleta->isEnabled());
}

void DetallePagoM::invalidarCalculo()
{
    // After issuing, or while the code itself is filling fields, edits leave the button as it is.
    if (!emitido() && !llenando_)
        GenerarBoleta->setEnabled(false);
}

void DetallePagoM::aviso(const QString& texto)
{
    MessageService::show(texto, kTorven, MsgIcon::Exclamation, MsgButtons::Ok, MsgAnswer::Ok, this);
}

// ------------------------------------------------------------------- keys and mouse

bool DetallePagoM::eventFilter(QObject* obj, QEvent* ev)
{
    if (ev->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(ev);
        // Typed characters would jump the selection to a matching item; swallowing them leaves
        // only the arrow keys to choose.
        if (obj == cmb_medio) {
            // The list takes no typed character; the arrow keys still choose.
            if (EsTeclaDeTexto(ke))
                return true;
        } else if (obj == pesos && EsTeclaDeTexto(ke)) {
            // A key typed over the whole amount replaces it, even one the
            // filter drops; two decimals at most, wherever the key goes.
            if (!pesos->text().isEmpty() && pesos->selectedText() == pesos->text()) {
                pesos->clear();
                invalidarCalculo();
            }
            const QString t = pesos->text();
            const qsizetype coma = t.indexOf(QLatin1Char(','));
            // The count treats the key as appended at the end. For "12,5" the comma is at index 2
            // and typing "3" gives 5 − 2 − 1 = 2 decimals, which is allowed; a further "4" would
            // make 3, so the key is dropped.
            if (coma >= 0 && (t + ke->text()).size() - coma - 1 > 2)
                return true;
        }
    } else if (ev->type() == QEvent::FocusIn && obj == pesos) {
        // Deferred with a zero timer, so the selection is set after the line edit has finished its
        // own focus handling.
        QTimer::singleShot(0, pesos, [e = pesos] { e->selectAll(); });
    }
    return QDialog::eventFilter(obj, ev);
}

// Returning false keeps the focus on the field; returning true lets CamposDeVentana move on to the
// next one.
bool DetallePagoM::alEnter(QWidget* campo)
{
    if (campo == cmb_medio) {
        if (cmb_medio->currentIndex() < 0) {
            aviso(QStringLiteral("ERROR: Seleccione un medio de pago"));
            cmb_medio->setFocus();
            return false;
        }
        habilitarDatosCheque();
        return true;   // on to the bank, or to the amount when there is none to type
    }
    if (campo == txt_ds_banco) {
        if (txt_ds_banco->text().isEmpty()) {
            aviso(QStringLiteral("ERROR: Ingrese la descripción del Banco"));
            return false;
        }
        return true;
    }
    if (campo == txt_cd_cheque) {
        if (txt_cd_cheque->text().isEmpty()) {
            aviso(QStringLiteral("ERROR: Ingrese Número de Cheque"));
            return false;
        }
        return true;
    }
    // Enter on the amount never advances the chain itself. It moves focus to Calcular only when an
    // amount is typed and Calcular is enabled.
    if (campo == pesos) {
        if (!pesos->text().trimmed().isEmpty() && calcular->isEnabled())
            calcular->setFocus();
        return false;
    }
    return true;
}

void DetallePagoM::mousePressEvent(QMouseEvent* e)
{
    // A press on the locked payment frame says why it is locked.
    if (!fra_medio->isEnabled() && fra_medio->geometry().contains(e->position().toPoint())) {
        Mensajes m(this);
        m.Leyenda->setText(QStringLiteral("Advertencia:") +
                           QStringLiteral("  Ha seleccionado la opción \"Generar Boleta\", por lo que este cuadro de "
                                          "diálogo ya no se encuentra disponible."));
        m.ShowWith();
        return;
    }
    QDialog::mousePressEvent(e);
}

// ------------------------------------------------------------------- Calcular

void DetallePagoM::calcular_Click()
{
    // After issuing, the amount is fixed and no longer recalculated.
    if (emitido())
        return;
    EntradaCalculo in;
    in.medioCheque = medioCheque();
    in.banco = txt_ds_banco->text();
    in.cheque = txt_cd_cheque->text();
    in.pesos = pesos->text();
    in.pesosMulta = pesosMulta->text();
    // Each rejection is shown as its own message; the amount check runs only when there are none.
    const QStringList rechazos = RechazosCalculo(in);
    for (const QString& r : rechazos)
        MessageService::show(r, kTorven, MsgIcon::Information, MsgButtons::Ok, MsgAnswer::Ok, this);
    bool aceptado = rechazos.isEmpty();
    if (aceptado)
        aceptado = aplicarControl(TextoADouble(pesosMulta->text()), *LeerImporte(pesos->text()));
    // Issuing becomes possible only after an accepted calculation; Calcular itself stays on.
    setBotones(true, aceptado);
}

// ------------------------------------------------------------------- issuing and printing

void DetallePagoM::GenerarBoleta_Click()
{
    // Covers a click that arrives after issuing or while the button is already disabled.
    if (emitido() || !GenerarBoleta->isEnabled())
        return;
    if (!DatosDeChequeCompletos(txt_ds_banco, txt_cd_cheque, this))
        return;
    // The amount is checked again as it stands now.
    const auto pagado = LeerImporte(pesos->text());
    const double adeudado = TextoADouble(pesosMulta->text());
    if (!pagado) {
        MessageService::show(QStringLiteral("ERROR: El importe a pagar no es un número."), kTorven,
                             MsgIcon::Information, MsgButtons::Ok, MsgAnswer::Ok, this);
        GenerarBoleta->setEnabled(false);
        return;
    }
    if (!aplicarControl(adeudado, *pagado))
        return;

    EmisionMulta e;
    e.adeudado = adeudado;
    e.pagado = *pagado;
    e.multaTotal = GetMultaTotal();
    e.medioPago = ClaveElegida(cmb_medio);
    e.banco = txt_ds_banco->text();
    e.cheque = txt_cd_cheque->text();
    // Locks the frame and both buttons before writing, so a second click cannot issue twice while
    // EmitirPagoMulta runs.
    setBotones(false, false);
    try {
        // idBoleta_ is set only when the call returns. Either error leaves it unchanged and is
        // reported to the user.
        idBoleta_ = EmitirPagoMulta(*dj_, *mor_, e);
    } catch (const VoucherError& err) {
        MessageService::error(err.text());
    } catch (const DbError& err) {
        MessageService::error(textoGrabacionFallida(QStringLiteral("No se pudo grabar la declaración jurada"),
                                                    QStringLiteral("no se grabó ningún dato"), err));
    }
    if (!emitido())
        setBotones(true, false);   // nothing was written: the user may try again
    else
        cmdPrintDDJJ->setFocus();   // issued: Enter or Space prints it
}

void DetallePagoM::cmdPrintDDJJ_Click()
{
    if (!emitido())
        return;
    // Keeps the dialog disabled for the whole print and re-enables it when d goes out of scope,
    // including after an error.
    VentanaDeshabilitada d(this);
    try {
        // The printout uses the medium, bank and cheque still shown, which the locked frame keeps
        // as they were when issued.
        const QList<FormulaReporte> formulas =
            FormulasBoletaMulta(DescripcionMedioPago(static_cast<int>(ClaveElegida(cmb_medio))), txt_ds_banco->text(),
                                txt_cd_cheque->text(), *mor_);
        ImprimirBoleta(this, static_cast<qint32>(idBoleta_), formulas);
    } catch (const DbError& e) {
        MessageService::error(e.text());
    }
}

// ------------------------------------------------------------------- exits

void DetallePagoM::SALIR_Click() { reject(); }

void DetallePagoM::cmd_Volver_Click()
{
    // abrir copies this flag into the request, so the caller can go on to the declarations screen.
    irADeclaraciones_ = true;
    reject();
}

}  // namespace torven
