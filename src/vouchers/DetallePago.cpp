/*
 * Runs the modal window in which the current declaration is paid, together with a plan instalment
 * when one is included. The constructor builds the widgets in construir and fills them in cargar
 * from the declaration, the school header and pago_, which loads the balances. Calcular sends the
 * typed amounts to pago_.Calcular and paints both grids, and only an accepted calculation enables
 * Generar DDJJ, which records through GrabarPagoDeclaracion and sets grabado_. Any later edit
 * disables Generar again through invalidarCalculo, and printing is allowed only after recording;
 * openForm reports whether the user chose to return to the declarations list.
 */
#include "vouchers/DetallePago.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QValidator>

#include "computation/Multa.h"
#include "computation/MultasMensuales.h"
#include "computation/declaracionjurada.h"
#include "planmodel/CuotaMoratoria.h"
#include "planmodel/moratoria.h"
#include "platform/Database.h"
#include "platform/DecimalText.h"
#include "platform/MessageService.h"
#include "registry/unidadAportante.h"
#include "registry/EncabezadoEscuela.h"
#include "shell/CodigosMes.h"
#include "shell/Combos.h"
#include "shell/Dialogs.h"
#include "shell/Estilos.h"
#include "shell/Fechas.h"
#include "shell/Grids.h"
#include "shell/Input.h"
#include "shell/Ventanas.h"
#include "shell/Numeros.h"
#include "shell/ProgramState.h"
#include "shell/Lookups.h"
#include "vouchers/EmisionTasa.h"
#include "vouchers/GrabacionPago.h"
#include "vouchers/IMP_SELECC.h"
#include "vouchers/ImpresionBoletas.h"
#include "vouchers/PaymentBill.h"
#include "voucherdata/VoucherError.h"

namespace torven {

namespace {

// Background of the rows painted with EstiloFila::TotalLinea.
const QColor kRojoClaro(0xFF, 0xC0, 0xC0);
// Title of most message boxes of this window.
const QString kTorven = QStringLiteral("TORVEN");

// An amount box: digits and one ",", a typed "." becomes ",", at most two
// digits after the ",".
class ValidadorImporte : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override
    {
        // The shared text rule filters the typed text and may move the cursor; the decimal count
        // is checked on the filtered text. Example: "12,345" has its comma at 2 and 6 - 2 - 1 = 3
        // decimals, so it is Invalid and the box keeps its old text; "12,34" is accepted and
        // replaces the input.
        static const ReglaTexto regla{Permitidos::Importe, Caso::Igual, true, true};
        QString t = AplicarRegla(regla, input, &pos);
        const qsizetype coma = t.indexOf(QLatin1Char(','));
        if (coma >= 0 && t.size() - coma - 1 > 2)
            return Invalid;
        input = t;
        return Acceptable;
    }
};

QLabel* etiqueta(QWidget* parent, const QString& nombre, const QString& texto)
{
    auto* l = new QLabel(texto, parent);
    l->setObjectName(nombre);
    return l;
}

// Value labels start empty and are bold navy so they stand out from their captions.
QLabel* dato(QWidget* parent, const QString& nombre)
{
    auto* l = etiqueta(parent, nombre, QString());  // empty until the declaration fills it
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color: #000080;"));
    return l;
}

QLineEdit* caja(QWidget* parent, const QString& nombre, int largo, const QString& texto = QString())
{
    auto* e = new QLineEdit(texto, parent);
    e->setObjectName(nombre);
    e->setMaxLength(largo);
    return e;
}



}  // namespace

// ------------------------------------------------------------------- opening

bool DetallePago::openForm(std::shared_ptr<moratoria> una_resolucion, std::shared_ptr<CuotaMoratoria> Cuota,
                           std::shared_ptr<CuotaMoratoria>)
{
    // Without a current declaration the window is not opened and false is returned, as when the
    // user did not ask to go back to the declarations.
    if (!state().ddjjActual) {
        MessageService::error(QStringLiteral("ERROR: No hay una declaración jurada en curso."));
        return false;
    }
    DetallePago w(std::move(una_resolucion), std::move(Cuota), QApplication::activeWindow());
    w.setWindowState(Qt::WindowMaximized);
    MessageService::execModal(&w);
    // Read after the modal loop ends; only the button that goes to the declarations list sets it.
    const bool ir = w.irADeclaraciones();
    if (ir) {
        // The entry window beneath goes too: the user is back in the declarations list.
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->objectName() == QLatin1String("GenerarDDJJ") && t->isVisible())
                if (auto* d = qobject_cast<QDialog*>(t))
                    d->reject();
    }
    return ir;
}

// A missing declaration, plan or instalment is replaced by a default-constructed one, so every
// method can dereference dj_, mor_ and cuota_ without checks; when a current declaration exists,
// dj_ shares it, so changes made here reach the rest of the program.
DetallePago::DetallePago(std::shared_ptr<moratoria> una_resolucion, std::shared_ptr<CuotaMoratoria> Cuota,
                         QWidget* parent)
    : QDialog(parent),
      dj_(state().ddjjActual ? state().ddjjActual : std::make_shared<declaracionjurada>()),
      mor_(una_resolucion ? std::move(una_resolucion) : std::make_shared<moratoria>()),
      cuota_(Cuota ? std::move(Cuota) : std::make_shared<CuotaMoratoria>())
{
    // construir must run first: cargar writes into the widgets it creates.
    construir();
    try {
        cargar();
    } catch (const DbError& e) {
        // What could be read stays on screen; nothing can be recorded from it.
        MessageService::error(e.text());
        // After a read failure only Calcular stays enabled; nothing can be recorded or printed.
        HabilitarBotones(calcular, GenerarBoleta, true, false);
        HabilitarBotones(cmdPrintDDJJ, cmdPrintMora, false, false);
    }
}

DetallePago::~DetallePago() = default;

// ------------------------------------------------------------------- layout

void DetallePago::construir()
{
    setObjectName(QStringLiteral("DetallePago"));
    setWindowTitle(QStringLiteral("  TORVEN - DDJJ Mensual y Pago -> Crear DDJJ y Pago - Carga de datos del Form. "
                                  "Kormadel 20"));
    PintarFondo(this);

    // Declaration and school.
    Frame1 = new QGroupBox(QStringLiteral("OBLIGACIONES NORMALES"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* g1 = new QGridLayout(Frame1);
    int fila = 0;
    // Places a caption and a value label on the current row; fila is captured by reference, so
    // each call follows the ++fila steps between calls, and col 2 puts the pair in the right-hand
    // columns.
    auto par = [&](const QString& nEt, const QString& tEt, QLabel*& valor, const QString& nValor, int col = 0) {
        g1->addWidget(etiqueta(Frame1, nEt, tEt), fila, col);
        valor = dato(Frame1, nValor);
        g1->addWidget(valor, fila, col + 1);
    };
    // The school header widget owns the four school labels; the members only alias them.
    Encabezado = new EncabezadoEscuela(EncabezadoEscuela::Disposicion::EnDosColumnas, Frame1);
    NombreText = Encabezado->NombreText;
    DistritoText = Encabezado->DistritoText;
    NroKormadelText = Encabezado->NroKormadelText;
    NroProvisorioText = Encabezado->NroProvisorioText;
    g1->addWidget(Encabezado, fila, 0, 1, 4);
    ++fila;
    par(QStringLiteral("MesEtiqueta"), QStringLiteral("Mes"), DatoMesEtiqueta, QStringLiteral("DatoMesEtiqueta"));
    par(QStringLiteral("AnioEtiqueta"), QStringLiteral("Año"), DatoAnioEtiqueta, QStringLiteral("DatoAnioEtiqueta"), 2);
    ++fila;
    par(QStringLiteral("TipoDecEtiqueta"), QStringLiteral("Tipo ddjj"), DatoTipoDecEtiqueta,
        QStringLiteral("DatoTipoDecEtiqueta"));
    ++fila;
    par(QStringLiteral("CantEtiqueta"), QStringLiteral("Cantidad de cargos docentes no subvencionados"),
        DatoCantEtiqueta, QStringLiteral("DatoCantEtiqueta"));
    ++fila;
    par(QStringLiteral("CantDocSubvEtiqueta"), QStringLiteral("Cantidad de cargos docentes subvencionados"),
        DatoCantDocSubvEtiqueta, QStringLiteral("DatoCantDocSubvEtiqueta"));
    ++fila;
    g1->addWidget(etiqueta(Frame1, QStringLiteral("remEtiqueta"), QStringLiteral("Total de remuneraciones con aportes")),
                  fila, 0);
    {
        auto* h = new QHBoxLayout;
        h->addWidget(etiqueta(Frame1, QStringLiteral("Label3"), QStringLiteral("$")));
        DatoRemEtiqueta = dato(Frame1, QStringLiteral("DatoRemEtiqueta"));
        h->addWidget(DatoRemEtiqueta);
        h->addStretch();
        g1->addLayout(h, fila, 1);
    }
    ++fila;
    par(QStringLiteral("FechaEtiqueta"), QStringLiteral("Fecha de presentación y/o pago"), FechaText,
        QStringLiteral("FechaText"));
    par(QStringLiteral("Label10"), QStringLiteral("Fecha de presentación al VEM"), FechaPresVEM,
        QStringLiteral("FechaPresVEM"), 2);
    ++fila;
    par(QStringLiteral("Lbl_CoefInt"), QStringLiteral("Coeficiente de Interés"), Lbl_CoefIntText,
        QStringLiteral("Lbl_CoefIntText"));
    ++fila;
    SaldoAFavor = etiqueta(Frame1, QStringLiteral("SaldoAFavor"), QStringLiteral("Saldo a Favor"));
    lblSAFsigno = etiqueta(Frame1, QStringLiteral("lblSAFsigno"), QStringLiteral("$"));
    lblSAFimporte = dato(Frame1, QStringLiteral("lblSAFimporte"));
    g1->addWidget(SaldoAFavor, fila, 0);
    {
        auto* h = new QHBoxLayout;
        h->addWidget(lblSAFsigno);
        h->addWidget(lblSAFimporte);
        h->addStretch();
        g1->addLayout(h, fila, 1);
    }
    ++fila;
    lblAdhesionMoratoria = etiqueta(Frame1, QStringLiteral("lblAdhesionMoratoria"), QStringLiteral("* Adhesión al plan"));
    lblAdhesionMoratoria->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    g1->addWidget(lblAdhesionMoratoria, fila, 0, 1, 4);
    // Hidden until cargar finds a positive saldo a favor or an included plan instalment.
    for (QWidget* w : {static_cast<QWidget*>(SaldoAFavor), static_cast<QWidget*>(lblSAFsigno),
                       static_cast<QWidget*>(lblSAFimporte), static_cast<QWidget*>(lblAdhesionMoratoria)})
        w->setVisible(false);

    // Payment of the declaration.
    fra_medio = new QGroupBox(this);
    fra_medio->setObjectName(QStringLiteral("fra_medio"));
    auto* g2 = new QGridLayout(fra_medio);
    cmb_medio = new QComboBox(fra_medio);
    cmb_medio->setObjectName(QStringLiteral("cmb_medio"));
    txt_ds_banco = caja(fra_medio, QStringLiteral("txt_ds_banco"), 50);
    txt_cd_cheque = caja(fra_medio, QStringLiteral("txt_cd_cheque"), 15);
    pesos = caja(fra_medio, QStringLiteral("pesos"), 12, QStringLiteral("0"));
    pesos->setProperty("Tag", QStringLiteral("1"));
    pesosMulta = caja(fra_medio, QStringLiteral("pesosMulta"), 12, QStringLiteral("0"));
    chk_snmulta = new QCheckBox(QStringLiteral("Aplicar Multa"), fra_medio);
    chk_snmulta->setObjectName(QStringLiteral("chk_snmulta"));
    chk_snmulta->setStyleSheet(QStringLiteral("color: red;"));
    txtValorNomMulta = caja(fra_medio, QStringLiteral("txtValorNomMulta"), 9);
    txtValorNomMulta->setEnabled(false);
    patacon1 = caja(fra_medio, QStringLiteral("patacon1"), 9);
    patacon1->setProperty("Tag", QStringLiteral("4"));
    patacon2 = caja(fra_medio, QStringLiteral("patacon2"), 9);
    patacon2->setProperty("Tag", QStringLiteral("2"));
    lecop = caja(fra_medio, QStringLiteral("lecop"), 9);
    lecop->setProperty("Tag", QStringLiteral("3"));
    g2->addWidget(etiqueta(fra_medio, QStringLiteral("lbl_sel_medio"), QStringLiteral("Seleccione el medio de Pago")), 0, 0);
    g2->addWidget(cmb_medio, 0, 1, 1, 2);
    g2->addWidget(etiqueta(fra_medio, QStringLiteral("lbl_ds_banco"), QStringLiteral("Banco Emisor")), 1, 0);
    g2->addWidget(txt_ds_banco, 1, 1, 1, 2);
    g2->addWidget(etiqueta(fra_medio, QStringLiteral("lbl_cd_cheque"), QStringLiteral("Nro Cheque")), 2, 0);
    g2->addWidget(txt_cd_cheque, 2, 1);
    auto* label8 = etiqueta(fra_medio, QStringLiteral("Label8"), QStringLiteral("Importes a pagar"));
    label8->setStyleSheet(QStringLiteral("font-weight: bold;"));
    g2->addWidget(label8, 3, 0, 1, 3);
    g2->addWidget(etiqueta(fra_medio, QStringLiteral("Label2"), QStringLiteral("Total Aportes e Intereses")), 4, 0);
    g2->addWidget(pesos, 4, 1);
    g2->addWidget(etiqueta(fra_medio, QStringLiteral("Label4"), QStringLiteral("Total Multa")), 5, 0);
    g2->addWidget(pesosMulta, 5, 1);
    g2->addWidget(chk_snmulta, 5, 2);
    g2->addWidget(etiqueta(fra_medio, QStringLiteral("Label7"), QStringLiteral("Valor Nominal Multa")), 6, 0);
    g2->addWidget(txtValorNomMulta, 6, 1);
    const std::pair<QLineEdit*, std::pair<const char*, const char*>> bonos[] = {
        {patacon1, {"Label6", "Patacón 1 "}}, {patacon2, {"Label5", "Patacón 2 "}}, {lecop, {"Label1", "Lecop "}}};
    int fb = 7;
    // The three bond boxes and their captions are added hidden, on rows 7, 8 and 9 of the payment
    // grid.
    for (const auto& [box, lab] : bonos) {
        auto* l = etiqueta(fra_medio, QString::fromLatin1(lab.first), QString::fromUtf8(lab.second));
        l->setVisible(false);
        box->setVisible(false);
        g2->addWidget(l, fb, 0);
        g2->addWidget(box, fb++, 1);
    }

    // Payment of the plan instalment.
    Frame2 = new QGroupBox(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto* g3 = new QGridLayout(Frame2);
    cmb_medioCuota = new QComboBox(Frame2);
    cmb_medioCuota->setObjectName(QStringLiteral("cmb_medioCuota"));
    txt_ds_bancoCuota = caja(Frame2, QStringLiteral("txt_ds_bancoCuota"), 50);
    txt_cd_chequeCuota = caja(Frame2, QStringLiteral("txt_cd_chequeCuota"), 15);
    lblNuCuota = dato(Frame2, QStringLiteral("lblNuCuota"));
    pesosCuotaPlan = caja(Frame2, QStringLiteral("pesosCuotaPlan"), 12, QStringLiteral("0"));
    txtPorcentajeCuota = caja(Frame2, QStringLiteral("txtPorcentajeCuota"), 12, QStringLiteral("0"));
    txtPorcentajeCuota->setReadOnly(true);
    g3->addWidget(etiqueta(Frame2, QStringLiteral("Label11"), QStringLiteral("Seleccione el medio de Pago")), 0, 0);
    g3->addWidget(cmb_medioCuota, 0, 1, 1, 2);
    g3->addWidget(etiqueta(Frame2, QStringLiteral("Label14"), QStringLiteral("Banco Emisor")), 1, 0);
    g3->addWidget(txt_ds_bancoCuota, 1, 1, 1, 2);
    g3->addWidget(etiqueta(Frame2, QStringLiteral("Label13"), QStringLiteral("Nro Cheque")), 2, 0);
    g3->addWidget(txt_cd_chequeCuota, 2, 1);
    g3->addWidget(etiqueta(Frame2, QStringLiteral("Label12"), QStringLiteral("Total Cuota")), 3, 0);
    g3->addWidget(lblNuCuota, 3, 1);
    g3->addWidget(pesosCuotaPlan, 4, 1);
    g3->addWidget(etiqueta(Frame2, QStringLiteral("Label9"), QStringLiteral("% Cuota")), 5, 0);
    g3->addWidget(txtPorcentajeCuota, 5, 1);
    g3->setRowStretch(6, 1);

    // Grids.
    GrillaDato = new QTableWidget(this);
    GrillaDato->setObjectName(QStringLiteral("GrillaDato"));
    Grilla = new QTableWidget(this);
    Grilla->setObjectName(QStringLiteral("Grilla"));
    for (QTableWidget* g : {GrillaDato, Grilla}) {
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->setFocusPolicy(Qt::NoFocus);
        g->horizontalHeader()->hide();
        g->verticalHeader()->hide();
        g->verticalHeader()->setDefaultSectionSize(20);
    }
    // Minimum widths add the twip column widths used by InitGrillaDato and InitGrilla, plus 24
    // pixels.
    GrillaDato->setMinimumWidth(TwipsAPixeles(250 + 3800 + 1300) + 24);
    Grilla->setMinimumWidth(TwipsAPixeles(250 + 3600 + 2500 + 2100 + 2100) + 24);

    // Buttons.
    Salir = new QPushButton(QStringLiteral("Volver"), this);
    Salir->setObjectName(QStringLiteral("Salir"));
    cmd_Volver = new QPushButton(QStringLiteral("Ir a  ' DDJJ y Pagos'"), this);
    cmd_Volver->setObjectName(QStringLiteral("cmd_Volver"));
    calcular = new QPushButton(QStringLiteral("Calcular"), this);
    calcular->setObjectName(QStringLiteral("calcular"));
    GenerarBoleta = new QPushButton(QStringLiteral("Generar DDJJ"), this);
    GenerarBoleta->setObjectName(QStringLiteral("GenerarBoleta"));
    for (QPushButton* b : {Salir, cmd_Volver, calcular, GenerarBoleta}) {
        // Not auto-default, so Enter is left to the field navigation instead of pressing a button
        // as the dialog's default.
        b->setAutoDefault(false);
        b->setMinimumHeight(36);
    }
    cmdPrintDDJJ = BotonDeImagen(this, QStringLiteral("cmdPrintDDJJ"), QStringLiteral("Imprimir Declaracion Jurada"),
                                 style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    cmdPrintMora = BotonDeImagen(this, QStringLiteral("cmdPrintMora"), QStringLiteral("Imprimir Cuota del Plan"),
                                 style()->standardIcon(QStyle::SP_FileDialogListView));
    Command2 = BotonDeImagen(this, QStringLiteral("Command2"), QStringLiteral("Seleccionar impresora predeterminada"),
                                 style()->standardIcon(QStyle::SP_ComputerIcon));

    auto* principal = new QGridLayout(this);
    principal->addWidget(Frame1, 0, 0, 1, 2);
    principal->addWidget(GrillaDato, 0, 2, 2, 1);
    principal->addWidget(fra_medio, 1, 0);
    principal->addWidget(Frame2, 1, 1);
    principal->addWidget(Grilla, 2, 0, 1, 3);
    auto* botones = new QHBoxLayout;
    botones->addWidget(Salir);
    botones->addWidget(cmd_Volver);
    botones->addStretch();
    botones->addWidget(calcular);
    botones->addWidget(GenerarBoleta);
    botones->addStretch();
    botones->addWidget(cmdPrintDDJJ);
    botones->addWidget(cmdPrintMora);
    botones->addWidget(Command2);
    principal->addLayout(botones, 3, 0, 1, 3);
    principal->setRowStretch(2, 1);

    // Input rules.
    for (QLineEdit* e : {pesos, pesosCuotaPlan})
        e->setValidator(new ValidadorImporte(e));
    for (QLineEdit* e : {pesosMulta, txtValorNomMulta, patacon1, patacon2, lecop})
        FiltrarDigitos(e);
    FiltrarMayusculas(txt_ds_banco);
    FiltrarMayusculas(txt_ds_bancoCuota);
    FiltrarCampo(txt_cd_cheque, QStringLiteral("0123456789/-"));
    FiltrarCampo(txt_cd_chequeCuota, QStringLiteral("0123456789/-"));

    campos_ = new CamposDeVentana(this);
    // alEnter decides what Enter does in each listed field; it returns false wherever it has
    // rejected the field or moved the focus itself.
    campos_->agregar({cmb_medio, txt_ds_banco, txt_cd_cheque, pesos, pesosMulta, cmb_medioCuota, txt_ds_bancoCuota,
                      txt_cd_chequeCuota, pesosCuotaPlan, calcular});
    campos_->agregar({patacon2, patacon1, lecop});
    campos_->alEnter = [this](QWidget* c) { return alEnter(c); };
    // eventFilter sees the keys and focus changes of these widgets.
    for (QWidget* w : {static_cast<QWidget*>(cmb_medio), static_cast<QWidget*>(cmb_medioCuota),
                       static_cast<QWidget*>(pesos), static_cast<QWidget*>(pesosCuotaPlan),
                       static_cast<QWidget*>(pesosMulta), static_cast<QWidget*>(txtValorNomMulta),
                       static_cast<QWidget*>(txt_cd_cheque), static_cast<QWidget*>(txt_cd_chequeCuota)})
        w->installEventFilter(this);

    // Any edit after a successful "Calcular" asks for a new one.
    for (QLineEdit* e : {txt_ds_banco, txt_cd_cheque, pesos, pesosMulta, txtValorNomMulta, patacon1, patacon2, lecop,
                         txt_ds_bancoCuota, txt_cd_chequeCuota, pesosCuotaPlan})
        connect(e, &QLineEdit::textEdited, this, [this] { invalidarCalculo(); });
    // activated fires only for a choice made by the user, which re-evaluates the cheque fields and
    // drops the calculation.
    connect(cmb_medio, &QComboBox::activated, this, [this] {
        HabilitarDatosCheque();
        invalidarCalculo();
    });
    connect(cmb_medioCuota, &QComboBox::activated, this, [this] {
        HabilitarDatosChequeCuota();
        invalidarCalculo();
    });
    connect(chk_snmulta, &QCheckBox::clicked, this, [this] {
        chk_snmulta_Click();
        invalidarCalculo();
    });

    connect(calcular, &QPushButton::clicked, this, &DetallePago::calcular_Click);
    connect(GenerarBoleta, &QPushButton::clicked, this, &DetallePago::GenerarBoleta_Click);
    connect(cmdPrintDDJJ, &QToolButton::clicked, this, &DetallePago::cmdPrintDDJJ_Click);
    connect(cmdPrintMora, &QToolButton::clicked, this, &DetallePago::cmdPrintMora_Click);
    connect(Command2, &QToolButton::clicked, this, &DetallePago::Command2_Click);
    connect(Salir, &QPushButton::clicked, this, &DetallePago::Salir_Click);
    connect(cmd_Volver, &QPushButton::clicked, this, &DetallePago::cmd_Volver_Click);

    PrepararVentana(this, Cierre::SoloBotones, Tamano::Maximizada);
}

// ------------------------------------------------------------------- loading

void DetallePago::cargar()
{
    // At this point the combos are still empty, so the bank and cheque boxes start disabled and
    // cleared; the call is repeated once the means are loaded.
    HabilitarDatosCheque();
    grabado_ = false;

    declaracionjurada& dj = *dj_;
    DatoMesEtiqueta->setText(DescripcionMes(dj.getmes()));
    DatoAnioEtiqueta->setText(QString::number(dj.getanio()));
    DatoCantEtiqueta->setText(QString::number(dj.getCargos()));
    DatoRemEtiqueta->setText(FormatoImporte(dj.GetImporte()));
    DatoCantDocSubvEtiqueta->setText(QString::number(dj.getCargosSubvencionados()));
    DatoTipoDecEtiqueta->setText(dj.GetTipoDeclaracion());
    FechaText->setText(TextoFecha(dj.GetFechaPago()));

    if (const auto u = dj.GetUnidad()) {
        Encabezado->Mostrar(*u);
    }
    FechaPresVEM->setText(TextoFecha(dj.getFechaPresentacion()));

    bool cargado = true;
    try {
        // A failed load is reported and the window still shows what the processor holds; the fine
        // switch below then takes its default branch.
        pago_.Cargar(dj);
    } catch (const DbError& e) {
        cargado = false;
        MessageService::error(e.text());
    }
    const ProcesadorDePago& proc = pago_.procesador();
    // The suggested payment is the sum of the interest, personal and employer balances.
    pesos->setText(FormatoImporte(proc.GetSaldoInteres1() + proc.GetSaldoPersonal1() + proc.GetSaldoPatronal1()));

    // The saldo a favor row appears only for a positive amount, shown with its date.
    if (dj.getSaldoAFavor() > 0) {
        SaldoAFavor->setVisible(true);
        lblSAFsigno->setVisible(true);
        lblSAFimporte->setVisible(true);
        lblSAFimporte->setText(FormatoImporte(dj.getSaldoAFavor()) + QStringLiteral(" (") +
                               TextoFecha(dj.getFechaSaldo()) + QStringLiteral(")"));
    }
    for (QLineEdit* b : {patacon1, patacon2, lecop})
        b->setText(QStringLiteral("0"));
    Lbl_CoefIntText->setText(FormatoCoeficiente(proc.GetCoeficienteInteres()));

    // Fine state 0 shows the fixed fine with no manual entry, 1 lets the user type one, and any
    // other value, including -1 after a failed load, disables manual entry and stores the fine
    // balance on the declaration rounded to 0 decimals.
    switch (cargado ? proc.getMultaEstado() : -1) {
    case 0:
        chk_snmulta->setEnabled(false);
        txtValorNomMulta->setEnabled(false);
        pesosMulta->setText(TextoDeNumero(proc.GetSaldoMulta1()));
        break;
    case 1:
        HabilitarMultaManual();
        break;
    default:
        DeshabilitarMultaManual();
        pesosMulta->setText(TextoDeNumero(proc.GetSaldoMulta1()));
        dj.SetImporteMulta(roundHalfAway(proc.GetSaldoMulta1(), 0));
        break;
    }

    // Only the concepts grid is painted on load; the detail grid waits for pago_.Calcular to
    // produce its lines.
    DetalleGrillaDato();

    // The instalment frame, its amounts and instalment printing are available only when
    // CuotaIncluida accepts this plan, instalment and declaration.
    if (cuotaIncluida()) {
        lblAdhesionMoratoria->setVisible(true);
        lblAdhesionMoratoria->setText(QStringLiteral("* Adhesión a ") + mor_->GetDsPlan());
        Frame2->setEnabled(true);
        lblNuCuota->setText(EtiquetaCuota(cuota_->GetNuCuota(), mor_->getCuotaHasta()));
        txtPorcentajeCuota->setText(FormatoImporte(cuota_->getPorcentajeCuota()));
        pesosCuotaPlan->setText(FormatoImporte(cuota_->GetQtAdeudado()));
    } else {
        lblAdhesionMoratoria->setVisible(false);
        Frame2->setEnabled(false);
        lblNuCuota->setText(QStringLiteral("-"));
        cmdPrintMora->setEnabled(false);
    }

    for (QComboBox* c : {cmb_medio, cmb_medioCuota}) {
        // A failed combo load is reported and ElegirEfectivo still runs on whatever the combo
        // holds.
        try {
            CargarComboMedioPago(c);
        } catch (const DbError& e) {
            MessageService::error(e.text());
        }
        ElegirEfectivo(c);
    }
    HabilitarDatosCheque();
    HabilitarDatosChequeCuota();

    // A positive saldo a favor on the instalment is announced once the window is filled.
    if (cuota_->getSafCuota() > 0)
        Informacion::Mostrar(textos::saldoFavorCuota(), this);

    // The start state: Calcular enabled, Generar and both print buttons disabled.
    HabilitarBotones(calcular, GenerarBoleta, true, false);
    HabilitarBotones(cmdPrintDDJJ, cmdPrintMora, false, false);
}

// ------------------------------------------------------------------- grids

void DetallePago::InitGrilla()
{
    // Widths are twips; the first, empty column matches the blank cell pintarFilas puts before
    // each row.
    ArmarEncabezadoGrilla(Grilla, {250, 3600, 2500, 2100, 2100},
                          {QString(), QStringLiteral("CONCEPTO"), QStringLiteral("DEVENGADO ADEUDADO"),
                           QStringLiteral("IMPORTES A PAGAR"), QStringLiteral("SALDO ADEUDADO")},
                          kColorRotulo, Qt::white, QStringLiteral("Comic Sans MS"), true, 8);
    Grilla->setCurrentCell(-1, -1);
}

void DetallePago::InitGrillaDato()
{
    ArmarEncabezadoGrilla(GrillaDato, {250, 3800, 1300},
                          {QString(), QStringLiteral("CONCEPTOS"), QStringLiteral("IMPORTE")}, kColorRotulo, Qt::white,
                          QStringLiteral("Comic Sans MS"), true, 8);
    GrillaDato->setCurrentCell(-1, -1);
}

void DetallePago::pintarFilas(QTableWidget* g, const std::vector<FilaGrilla>& filas)
{
    for (const FilaGrilla& f : filas) {
        // Each row gets an empty first cell, so a row's celdas fill columns 1 onward and column 0
        // is never styled.
        QStringList textos{QString()};
        textos << f.celdas;
        AgregarFilaGrilla(g, textos);
        const int r = g->rowCount() - 1;
        for (int c = 1; c < g->columnCount(); ++c) {
            QTableWidgetItem* it = g->item(r, c);
            if (!it)
                continue;
            QFont font = it->font();
            font.setPointSize(8);
            // Column 1 holds the concept text and is left-aligned; amounts are right-aligned
            // unless the style centres them.
            it->setTextAlignment(c == 1 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
            switch (f.estilo) {
            case EstiloFila::Vacia: break;
            case EstiloFila::Normal: font.setBold(true); break;
            case EstiloFila::Total:
            case EstiloFila::TotalFinal:
                font.setBold(true);
                it->setBackground(kColorFondo);
                break;
            case EstiloFila::Titulo:
                font.setBold(true);
                it->setForeground(kColorRotulo);
                it->setBackground(kColorFondo);
                it->setTextAlignment(Qt::AlignCenter);
                break;
            case EstiloFila::Moneda:
                // A currency row colours only its concept cell, drawn in the window colour over
                // the data colour.
                if (c == 1) {
                    font.setBold(true);
                    it->setForeground(palette().color(QPalette::Window));
                    it->setBackground(kColorDato);
                    it->setTextAlignment(Qt::AlignCenter);
                }
                break;
            case EstiloFila::TotalLinea:
                font.setBold(true);
                it->setBackground(kRojoClaro);
                break;
            }
            it->setFont(font);
        }
    }
    // Clears the selection so no painted cell looks chosen.
    g->clearSelection();
    g->setCurrentCell(-1, -1);
}

void DetallePago::DetalleGrillaDato()
{
    InitGrillaDato();
    // Uses what cargar left in pago_ and the instalment as CuotaParaGrilla presents it.
    pintarFilas(GrillaDato, FilasGrillaDato(*dj_, pago_.procesador(), pago_.informeConceptoMulta(*dj_),
                                            CuotaParaGrilla(*mor_, *cuota_, *dj_)));
}

void DetallePago::DetalleGrilla()
{
    InitGrilla();
    // Painted only from calcular_Click after a calculation that was not refused, using the lines
    // pago_ holds.
    pintarFilas(Grilla, FilasGrilla(pago_.lineas(), CuotaParaGrilla(*mor_, *cuota_, *dj_)));
}

// ------------------------------------------------------------------- controls

void DetallePago::HabilitarBotones(QWidget* a, QWidget* b, bool va, bool vb)
{
    a->setEnabled(va);
    b->setEnabled(vb);
}

namespace {

void reglaCheque(QComboBox* cmb, QLineEdit* banco, QLineEdit* cheque)
{
    // A cheque needs a choice whose text EsMedioCheque accepts; any other means disables the bank
    // and cheque boxes and clears them, so no leftover text is passed on when recording.
    const bool esCheque = cmb->currentIndex() >= 0 && EsMedioCheque(cmb->currentText());
    banco->setEnabled(esCheque);
    cheque->setEnabled(esCheque);
    if (!esCheque) {
        banco->clear();
        cheque->clear();
    }
}

}  // namespace

void DetallePago::HabilitarDatosCheque() { reglaCheque(cmb_medio, txt_ds_banco, txt_cd_cheque); }

void DetallePago::HabilitarDatosChequeCuota() { reglaCheque(cmb_medioCuota, txt_ds_bancoCuota, txt_cd_chequeCuota); }

void DetallePago::HabilitarMultaManual()
{
    // The check starts unchecked, and txtValorNomMulta, created disabled, stays disabled until the
    // check is clicked.
    chk_snmulta->setEnabled(true);
    chk_snmulta->setChecked(false);
    txtValorNomMulta->setReadOnly(false);
}

void DetallePago::DeshabilitarMultaManual()
{
    chk_snmulta->setEnabled(false);
    txtValorNomMulta->setEnabled(false);
}

void DetallePago::chk_snmulta_Click()
{
    // Only the manual-fine state reacts; each click empties the value, enabling it only while
    // checked.
    if (pago_.procesador().getMultaEstado() != 1)
        return;
    txtValorNomMulta->clear();
    txtValorNomMulta->setEnabled(chk_snmulta->isChecked());
}

void DetallePago::AplicarMultaManual()
{
    if (txtValorNomMulta->text().isEmpty())
        return;
    // The typed value becomes the processor's fine (text that is not a number gives 0), and the
    // box shows what remains after what was paid, never below 0. Example: fine 500 with 200 paid
    // shows 300; with 600 paid it shows 0.
    pago_.procesador().SetMulta(txtValorNomMulta->text().trimmed().toDouble());
    try {
        const double resto = pago_.procesador().GetMulta() - MultaPagada(*dj_);
        pesosMulta->setText(resto < 0 ? QStringLiteral("0") : TextoDeNumero(resto));
    } catch (const DbError& e) {
        MessageService::error(e.text());
    }
}

bool DetallePago::cuotaIncluida() const { return CuotaIncluida(*mor_, *cuota_, *dj_); }

MedioElegido DetallePago::medio(QComboBox* cmb, QLineEdit* banco, QLineEdit* cheque) const
{
    MedioElegido m;
    // A means counts as chosen only when the combo has a current entry with text; the enabled
    // state of bank and cheque is passed along with their texts.
    m.elegido = cmb->currentIndex() >= 0 && !cmb->currentText().isEmpty();
    m.bancoHabilitado = banco->isEnabled();
    m.banco = banco->text();
    m.chequeHabilitado = cheque->isEnabled();
    m.cheque = cheque->text();
    return m;
}

void DetallePago::enfocar(CampoPago campo)
{
    QWidget* w = nullptr;
    switch (campo) {
    case CampoPago::Medio: w = cmb_medio; break;
    case CampoPago::Banco: w = txt_ds_banco; break;
    case CampoPago::Cheque: w = txt_cd_cheque; break;
    case CampoPago::MedioCuota: w = cmb_medioCuota; break;
    case CampoPago::BancoCuota: w = txt_ds_bancoCuota; break;
    case CampoPago::ChequeCuota: w = txt_cd_chequeCuota; break;
    case CampoPago::Ninguno: break;
    }
    if (w)
        w->setFocus();
}

void DetallePago::invalidarCalculo()
{
    // calculando_ is true only inside calcular_Click, so focus-out normalisation that happens
    // while its messages are open cannot disable the button it is about to enable; after
    // recording, the buttons are set by GenerarBoleta_Click alone.
    if (!grabado_ && !calculando_)
        GenerarBoleta->setEnabled(false);
}

void DetallePago::mostrar(const Aviso& a)
{
    // Each notice names its way of being shown; AltaNuevosDatos shows the text in its warning
    // label.
    switch (a.como) {
    case ComoMostrar::Informacion: Informacion::Mostrar(a.texto, this); break;
    case ComoMostrar::CajaInformacion:
        MessageService::show(a.texto, kTorven, MsgIcon::Information, MsgButtons::Ok, MsgAnswer::Ok, this);
        break;
    case ComoMostrar::CajaExclamacion:
        MessageService::show(a.texto, kTitle, MsgIcon::Exclamation, MsgButtons::Ok, MsgAnswer::Ok, this);
        break;
    case ComoMostrar::AltaNuevosDatos: {
        AltaNuevosDatos d(this);
        d.AdvertenciaEtiqueta->setText(a.texto);
        d.ShowMe();
        break;
    }
    }
}

// ------------------------------------------------------------------- keys

bool DetallePago::eventFilter(QObject* obj, QEvent* ev)
{
    // Returns true only where an event is consumed; every other event goes on to QDialog's own
    // filter.
    if (ev->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(ev);
        const bool enter = EsEnter(ke);
        if (obj == cmb_medio || obj == cmb_medioCuota) {
            // A list takes no typed character; the arrow and paging keys still
            // choose its entry, so the means can be chosen from the keyboard.
            if (EsTeclaDeTexto(ke))
                return true;
        } else if (obj == txt_cd_cheque || obj == txt_cd_chequeCuota) {
            // Backspace never reaches the cheque boxes.
            if (ke->key() == Qt::Key_Backspace)
                return true;
        } else if (obj == pesos || obj == pesosCuotaPlan) {
            auto* e = static_cast<QLineEdit*>(obj);
            // Typing over an amount that is fully selected empties the box first; the key then
            // passes on, so it starts a new amount. Example: focus-in selects "1500,00" and typing
            // 2 leaves "2".
            if (EsTeclaDeTexto(ke) && !e->text().isEmpty() && e->selectedText() == e->text()) {
                e->clear();
                invalidarCalculo();
            }
        } else if (obj == txtValorNomMulta && enter) {
            const QString t = txtValorNomMulta->text().trimmed();
            if (!t.isEmpty()) {
                // More than four characters is refused with a notice; otherwise the focus moves to
                // the fine box before the value is applied. Enter is always consumed here.
                if (t.size() > 4) {
                    Informacion::Mostrar(textos::multaManualLarga(), this);
                } else {
                    if (pesosMulta->isEnabled())
                        pesosMulta->setFocus();
                    AplicarMultaManual();
                }
            }
            return true;
        }
    } else if (ev->type() == QEvent::FocusIn) {
        if (obj == pesos) {
            // Deferred to the event loop so the whole text is selected after the focus change has
            // been processed.
            QTimer::singleShot(0, pesos, [e = pesos] { e->selectAll(); });
        } else if (obj == pesosMulta && pago_.procesador().getMultaEstado() == 1 &&
                   !txtValorNomMulta->text().trimmed().isEmpty()) {
            if (txtValorNomMulta->text().trimmed().size() > 4) {
                Informacion::Mostrar(textos::multaManualLarga(), this);
                txtValorNomMulta->clear();
                pesosMulta->setText(QStringLiteral("0"));
                invalidarCalculo();
            } else {
                AplicarMultaManual();
            }
        }
    } else if (ev->type() == QEvent::FocusOut) {
        if (obj == pesos || obj == pesosMulta) {
            // A box left without a number reads its value ("," and empty: 0); a
            // typed amount stays as typed, the whole fine as its whole pesos.
            auto* e = static_cast<QLineEdit*>(obj);
            const QString normal = obj == pesosMulta           ? TextoDeNumero(TextoADouble(e->text()))
                                   : EsNumero(e->text().trimmed()) ? e->text()
                                                                   : FormatoImporte(TextoADouble(e->text()));
            // Only a text that actually changes drops the calculation, so tabbing through a box
            // already in normal form keeps Generar enabled.
            if (normal != e->text()) {
                e->setText(normal);
                invalidarCalculo();
            }
        }
    }
    return QDialog::eventFilter(obj, ev);
}

bool DetallePago::alEnter(QWidget* campo)
{
    auto mensaje = [this](const QString& t) {
        MessageService::show(t, kTorven, MsgIcon::Exclamation, MsgButtons::Ok, MsgAnswer::Ok, this);
    };
    // For a means list, Enter only checks that one is chosen and re-applies the cheque rule.
    if (campo == cmb_medio || campo == cmb_medioCuota) {
        auto* c = static_cast<QComboBox*>(campo);
        // No means chosen: the message is shown and the focus stays on the list.
        if (c->currentIndex() < 0) {
            mensaje(QStringLiteral("ERROR: Seleccione un medio de pago"));
            c->setFocus();
            return false;
        }
        if (c == cmb_medio)
            HabilitarDatosCheque();
        else
            HabilitarDatosChequeCuota();
        return true;
    }
    // Bank boxes only check that some text was typed.
    if (campo == txt_ds_banco || campo == txt_ds_bancoCuota) {
        if (static_cast<QLineEdit*>(campo)->text().trimmed().isEmpty()) {
            mensaje(QStringLiteral("ERROR: Ingrese la descripción del Banco"));
            return false;
        }
        return true;
    }
    if (campo == txt_cd_cheque || campo == txt_cd_chequeCuota) {
        if (static_cast<QLineEdit*>(campo)->text().trimmed().isEmpty()) {
            mensaje(QStringLiteral("ERROR: Ingrese Número de Cheque"));
            return false;
        }
        (campo == txt_cd_cheque ? pesos : pesosCuotaPlan)->setFocus();
        return false;
    }
    // With an amount typed, Enter moves to the fine box, or to Calcular when the fine is disabled.
    if (campo == pesos) {
        if (!pesos->text().trimmed().isEmpty()) {
            if (pesosMulta->isEnabled())
                pesosMulta->setFocus();
            else if (calcular->isEnabled())
                calcular->setFocus();
        }
        return false;
    }
    if (campo == pesosMulta) {
        const QString t = pesosMulta->text().trimmed();
        if (!t.isEmpty()) {
            // An over-long fine is only announced here; the focus still moves on, and
            // calcular_Click refuses it.
            if (t.size() > kCifrasMultaAPagar)
                Informacion::Mostrar(AvisoMultaAPagarLarga(), this);
            if (Frame2->isEnabled())
                cmb_medioCuota->setFocus();
            else if (calcular->isEnabled())
                calcular->setFocus();
        } else if (chk_snmulta->isChecked()) {
            // With the fine checked, an empty box becomes 0.
            pesosMulta->setText(QStringLiteral("0"));
        }
        return false;
    }
    if (campo == pesosCuotaPlan) {
        if (!pesosCuotaPlan->text().trimmed().isEmpty() && calcular->isEnabled())
            calcular->setFocus();
        return false;
    }
    if (campo == patacon2 || campo == patacon1 || campo == lecop) {
        bool ok = true;
        double bono = 0;
        // The focus walks patacon2, patacon1, lecop, then pesos, and only while the bond total
        // stays within the maximum.
        ImporteEnPesos(ok, bono);
        if (ok)
            (campo == patacon2 ? static_cast<QWidget*>(patacon1)
                               : campo == patacon1 ? static_cast<QWidget*>(lecop) : static_cast<QWidget*>(pesos))
                ->setFocus();
        return false;
    }
    return true;
}

void DetallePago::ImporteEnPesos(bool& ok, double& bono)
{
    bono = 0;
    ok = true;
    // The total is checked after each box is added, so the box that pushes it over the maximum
    // takes the focus and pesos is left unchanged. Example: maximum 100, patacon2 60 and patacon1
    // 50 stop at patacon1 with 110; within the maximum, pesos becomes the owed balance minus the
    // bonds.
    for (QLineEdit* b : {patacon2, patacon1, lecop}) {
        if (!b->text().trimmed().isEmpty())
            bono += ValorNumericoInicial(b->text().trimmed());
        if (bono > pago_.procesador().GetMaximoMontoBonos()) {
            b->setFocus();
            MessageService::show(QStringLiteral("ERROR: El importe ingresado excede el monto máximo de pago en bono."),
                                 kTitle, MsgIcon::Exclamation, MsgButtons::Ok, MsgAnswer::Ok, this);
            ok = false;
            return;
        }
    }
    pesos->setText(FormatoImporte(pago_.procesador().GetSaldoAdeudado() - bono));
}

// ------------------------------------------------------------------- Calcular

void DetallePago::calcular_Click()
{
    // Once recorded, the window no longer recalculates.
    if (grabado_)
        return;
    // The fine is normalised before its length is checked, so the check applies to the text that
    // will be sent.
    pesosMulta->setText(TextoDeNumero(TextoADouble(pesosMulta->text())));
    if (pesosMulta->text().trimmed().size() > kCifrasMultaAPagar) {
        Informacion::Mostrar(AvisoMultaAPagarLarga(), this);
        HabilitarBotones(calcular, GenerarBoleta, true, false);
        return;
    }

    const bool incluida = cuotaIncluida();
    // ValidarDatos returns a message and the field to focus when it refuses the chosen means; the
    // state of Generar is left as it was.
    if (const auto r = ValidarDatos(medio(cmb_medio, txt_ds_banco, txt_cd_cheque),
                                    medio(cmb_medioCuota, txt_ds_bancoCuota, txt_cd_chequeCuota), incluida,
                                    mor_->GetDsPlan())) {
        MessageService::show(r->mensaje, kTorven, MsgIcon::Information, MsgButtons::Ok, MsgAnswer::Ok, this);
        enfocar(r->campo);
        return;
    }

    // The manual fine is a whole number of at most four digits.
    if (txtValorNomMulta->text().trimmed().size() > 4) {
        Informacion::Mostrar(textos::multaManualLarga(), this);
        HabilitarBotones(calcular, GenerarBoleta, true, false);
        txtValorNomMulta->setFocus();
        return;
    }

    // The calculation receives the boxes' raw texts; parsing is left to pago_.Calcular.
    EntradaPago in;
    in.pesos = pesos->text();
    in.pesosMulta = pesosMulta->text();
    in.valorNomMulta = txtValorNomMulta->text();
    in.pesosCuotaPlan = pesosCuotaPlan->text();
    in.patacon1 = patacon1->text();
    in.patacon2 = patacon2->text();
    in.lecop = lecop->text();

    calculando_ = true;
    // Resets calculando_ on every way out of this method, including the early returns and
    // exceptions.
    struct Fin {
        bool& b;
        ~Fin() { b = false; }
    } fin{calculando_};

    ResultadoCalculo r;
    try {
        r = pago_.Calcular(*dj_, *mor_, *cuota_, in);
    } catch (const DbError& e) {
        // A database error leaves only Calcular enabled.
        HabilitarBotones(calcular, GenerarBoleta, true, false);
        MessageService::error(e.text());
        return;
    }

    if (r.avisoSaldoFavor)
        mostrar(*r.avisoSaldoFavor);
    // pago_.Calcular may rewrite the fine to pay, as text, before the outcome is known.
    if (r.nuevoPesosMulta)
        pesosMulta->setText(*r.nuevoPesosMulta);
    // A refused instalment stops before any grid is repainted.
    if (r.fin == ResultadoCalculo::Fin::CuotaRechazada) {
        mostrar(*r.rechazo);
        HabilitarBotones(calcular, GenerarBoleta, true, false);
        return;
    }
    // The concepts grid may be repainted even when the amounts are then refused.
    if (r.grillaDato) {
        InitGrillaDato();
        pintarFilas(GrillaDato, r.filasGrillaDato);
    }
    if (r.fin == ResultadoCalculo::Fin::MontosRechazados) {
        // A refusal can empty the detail grid, so no lines of an earlier calculation remain on
        // screen.
        if (r.vaciarGrilla)
            InitGrilla();
        mostrar(*r.rechazo);
        HabilitarBotones(calcular, GenerarBoleta, true, false);
        return;
    }
    DetalleGrilla();
    if (r.avisoFinal)
        mostrar(*r.avisoFinal);
    // Only here does Generar become enabled.
    HabilitarBotones(calcular, GenerarBoleta, true, true);

    // The chosen means, bank and cheque are copied to the declaration only after an accepted
    // calculation.
    dj_->SetCdPago(static_cast<qint16>(ClaveElegida(cmb_medio)));
    dj_->SetDsBanco(txt_ds_banco->text().trimmed());
    dj_->SetNuCheque(txt_cd_cheque->text().trimmed());
}

// ------------------------------------------------------------------- recording and printing

void DetallePago::GenerarBoleta_Click()
{
    const MedioElegido declaracion = medio(cmb_medio, txt_ds_banco, txt_cd_cheque);
    const MedioElegido deCuota = medio(cmb_medioCuota, txt_ds_bancoCuota, txt_cd_chequeCuota);
    // The chosen means are validated again for recording before the recorded-state check below.
    if (const auto r = ValidarDatosGrabacion(declaracion, deCuota, mor_->GetDsPlan())) {
        Informacion::Mostrar(r->mensaje, this);
        enfocar(r->campo);
        return;
    }
    // Guards against recording the same declaration twice and against recording without an
    // accepted calculation.
    if (grabado_ || !GenerarBoleta->isEnabled())
        return;

    ControlesGrabacion c;
    c.snMulta = chk_snmulta->isChecked();
    c.pesosMulta = pesosMulta->text();
    // ClaveElegida gives the key of each chosen means; the bank and cheque texts are passed as
    // typed.
    c.medioPago = ClaveElegida(cmb_medio);
    c.banco = txt_ds_banco->text();
    c.cheque = txt_cd_cheque->text();
    c.medioCuota = ClaveElegida(cmb_medioCuota);
    c.bancoCuota = txt_ds_bancoCuota->text();
    c.chequeCuota = txt_cd_chequeCuota->text();

    const bool incluida = cuotaIncluida();
    try {
        // GrabarPagoDeclaracion returns the keys of the written vouchers; the plan key is kept as
        // returned, and cmdPrintMora_Click checks it against 0.
        const ClavesGrabacion k = GrabarPagoDeclaracion(*dj_, pago_, *mor_, *cuota_, c);
        idBoleta_ = k.idBoleta;
        idBoletaPlan_ = k.idBoletaPlan;
    } catch (const VoucherError& e) {
        MessageService::error(e.text());
        return;
    } catch (const DbError& e) {
        // A database failure is reported as a recording in which no data was written, and Generar
        // stays enabled so the user can try again.
        MessageService::error(textoGrabacionFallida(QStringLiteral("No se pudo grabar la declaración jurada"),
                                                    QStringLiteral("no se grabó ningún dato"), e));
        return;
    }
    grabado_ = true;
    // Instalment printing is enabled only when the instalment was part of the payment; Calcular
    // and Generar stay locked from now on.
    HabilitarBotones(cmdPrintDDJJ, cmdPrintMora, true, incluida);
    HabilitarBotones(calcular, GenerarBoleta, false, false);
    cmdPrintDDJJ->setFocus();   // recorded: Enter or Space prints the voucher
}

namespace {


}  // namespace

void DetallePago::cmdPrintDDJJ_Click()
{
    // Printing needs the recorded state, in which both Calcular and Generar are disabled.
    if (GenerarBoleta->isEnabled() || calcular->isEnabled() || !grabado_) {
        Informacion::Mostrar(QStringLiteral("ERROR: La Declaracion Jurada no ha sido Generada."), this);
        return;
    }
    VentanaDeshabilitada d(this);
    QString formaPago;
    try {
        // Looking up the name of the means reads the database; a failure stops the printing.
        formaPago = DescripcionMedioPago(static_cast<int>(ClaveElegida(cmb_medio)));
    } catch (const DbError& e) {
        MessageService::error(e.text());
        return;
    }
    QString banco, cheque;
    // The bank and cheque printed come from the declaration's boxes when the declaration carries a
    // payment or a fine, or the instalment payment is negative, and from the instalment's boxes
    // otherwise.
    if (dj_->GetImportePago() != 0 || dj_->GetImporteMulta() != 0 || cuota_->GetImportePago() < 0) {
        banco = txt_ds_banco->text();
        cheque = txt_cd_cheque->text();
    } else {
        banco = txt_ds_bancoCuota->text();
        cheque = txt_cd_chequeCuota->text();
    }
    const QList<FormulaReporte> formulas{
        FormulaReporte::conValor(formula::formaPago, formaPago),
        FormulaReporte::conValor(formula::dsBanco, banco.trimmed().toUpper()),
        FormulaReporte::conValor(formula::nroCheque, cheque.trimmed()),
        FormulaReporte::conValor(formula::txtDsResolucion, mor_->GetDsPlan().toUpper())};
    // The voucher key is narrowed to 32 bits for the report.
    ImprimirBoleta(this, static_cast<qint32>(idBoleta_), formulas);
}

void DetallePago::cmdPrintMora_Click()
{
    // The instalment voucher also needs a recorded plan voucher key.
    if (GenerarBoleta->isEnabled() || calcular->isEnabled() || !grabado_ || idBoletaPlan_ == 0) {
        Informacion::Mostrar(QStringLiteral("ERROR: La Declaracion Jurada no ha sido Generada."), this);
        return;
    }
    VentanaDeshabilitada d(this);
    ImprimirBoletaPlan(this, static_cast<qint32>(idBoletaPlan_));
}

void DetallePago::Command2_Click()
{
    const QSize t = IMP_SELECC::tamanio();
    const QRect g = frameGeometry();
    // Centres the printer window over this frame; Imp_Inic takes the top before the left. Example:
    // a frame at top 100 with height 800 and a window 200 high gives top 100 + 300 = 400.
    IMP_SELECC::Imp_Inic(g.top() + (g.height() - t.height()) / 2, g.left() + (g.width() - t.width()) / 2, this);
}

// ------------------------------------------------------------------- exits

void DetallePago::Salir_Click()
{
    // Leaving by Volver zeroes the payment and fine on the declaration, which is the program's
    // current one when it exists.
    dj_->SetImportePago(0);
    dj_->SetImporteMulta(0);
    reject();
}

void DetallePago::cmd_Volver_Click()
{
    // openForm reads this flag after the dialog closes and then also closes the visible
    // GenerarDDJJ window.
    irADeclaraciones_ = true;
    reject();
}

}  // namespace torven
