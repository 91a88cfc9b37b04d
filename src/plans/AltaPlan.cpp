/*
 * Builds and runs the window where a new payment plan is entered for the current school. The user
 * picks a plan, and desplan_Click shows, hides, fills and enables the frames, boxes and grids that
 * plan needs. Enter and focus changes on the watched boxes pass through eventFilter to enterEn,
 * alEntrar and alSalir, which check the box and move the focus along the plan's path. The flag
 * ocupado_ holds these handlers back while a message or a chain of changes is under way.
 * Alta_Click gathers every field with valores, checks them with VerificarPlan, stores them with
 * GrabarPlan, and then closes the window or resets it through ponerEstadoInicial.
 */
#include "plans/AltaPlan.h"

#include <QCheckBox>
#include <QComboBox>
#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QTableWidget>

#include "computation/declaracionjurada.h"
#include "planmodel/MoratoriaConAnticipo.h"
#include "planmodel/PlanDao.h"
#include "plans/ControlesPlan.h"
#include "plans/GrabacionPlan.h"
#include "plans/RegistrosPlan.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/MessageService.h"
#include "shell/CodigosMes.h"
#include "shell/Combos.h"
#include "shell/Dialogs.h"
#include "shell/Estilos.h"
#include "shell/Fechas.h"
#include "shell/Grids.h"
#include "shell/GruposControles.h"
#include "shell/Input.h"
#include "shell/Lookups.h"
#include "shell/Manual.h"
#include "shell/Numeros.h"
#include "shell/ProgramState.h"
#include "shell/Ventanas.h"

namespace torven {

namespace {

// Widths of the moratorium grid's four columns, given to ArmarEncabezadoGrilla; the first column
// is the narrow one, and both its title and every data cell in it are left empty.
const QList<int> kAnchosMoratoria = {2, 1500, 1500, 4000};

// Sets the same enabled state on every box in the list; it is used mostly on the three
// first-due-date boxes.
void habilitar(const QList<QLineEdit*>& cajas, bool si)
{
    for (QLineEdit* c : cajas)
        c->setEnabled(si);
}

// The frame's visibility changes only when a value is given, but its enabled state is always set.
// For example, ponerEstadoInicial calls mostrar(frm_FAdhesion, false, true): the frame is hidden
// but left enabled, ready for a plan that shows it.
void mostrar(QWidget* marco, std::optional<bool> visible, bool habilitado)
{
    if (visible)
        marco->setVisible(*visible);
    marco->setEnabled(habilitado);
}

// QString::arg pads with zeros to a minimum width and never cuts a number: 5 gives "05" and 31
// gives "31"; tresDigitos(12) gives "012" and 1234 stays "1234".
QString dosDigitos(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }
QString tresDigitos(int n) { return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')); }

// Safe to call with null. isVisible is false while the widget or any of its parents is hidden, so
// a box inside a hidden frame never takes the focus.
bool puedeFoco(QWidget* w) { return w && w->isEnabled() && w->isVisible(); }

}  // namespace

// Lays every control out at fixed twip positions, then loads the two lists, sets the initial
// state, and only then connects the handlers and installs the event filters. Because of this
// order, the clearing, list filling and focusing done during the load reach none of the handlers.
AltaPlan::AltaPlan(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AltaPlan"));
    setWindowTitle(QStringLiteral("Alta de Planes"));
    // A customized title bar with only WindowTitleHint has no system buttons, so the window closes
    // through its own Confirmar and Volver buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    PintarFondo(this);
    resize(TwipsAPixeles(12300), TwipsAPixeles(9000));

    encabezado_ = EncabezadoDePlan(this, 675, 240);

    const int y1 = 2200;
    RotuloPlan(this, "Label21", QStringLiteral("Plan :"), RectTwips(675, y1 + 30, 900, 300));
    desplan = new QComboBox(this);
    desplan->setObjectName(QStringLiteral("desplan"));
    desplan->setGeometry(RectTwips(1600, y1, 4300, 345));
    desplan->setToolTip(QStringLiteral("Seleccione el plan de la lista desplegable."));
    EstiloDeEntrada(desplan);
    Contado = new QCheckBox(QStringLiteral("Contado"), this);
    Contado->setObjectName(QStringLiteral("Contado"));
    Contado->setGeometry(RectTwips(6150, y1, 1300, 345));
    Anticipo = new QCheckBox(QStringLiteral("Anticipo"), this);
    Anticipo->setObjectName(QStringLiteral("Anticipo"));
    Anticipo->setGeometry(RectTwips(7500, y1, 1300, 345));
    // Both check boxes get the label colour and a bold font, set through the palette and font of
    // each box.
    for (QCheckBox* c : {Contado, Anticipo}) {
        QPalette pal = c->palette();
        pal.setColor(QPalette::WindowText, kColorRotulo);
        c->setPalette(pal);
        QFont f(QStringLiteral("Comic Sans MS"), 9);
        f.setBold(true);
        c->setFont(f);
    }
    TextAnticipo = CajaPlan(this, QStringLiteral("TextAnticipo"), RectTwips(8850, y1, 1500, 345), 9);

    frm_FAdhesion = new QFrame(this);
    frm_FAdhesion->setObjectName(QStringLiteral("frm_FAdhesion"));
    frm_FAdhesion->setGeometry(RectTwips(600, 2700, 7000, 450));
    RotuloPlan(frm_FAdhesion, "Label7", QStringLiteral("Fecha adhesión y reconocimiento de deuda"),
           RectTwips(75, 60, 4400, 300));
    FechaAd = CajasFechaPlan(frm_FAdhesion, QStringLiteral("FechaAd"), 4600, 45);

    const int y3 = 3300;
    RotuloPlan(this, "Label4", QStringLiteral("Cant. Cuotas"), RectTwips(675, y3 + 30, 1500, 300));
    cantCuota = CajaPlan(this, QStringLiteral("cantCuota"), RectTwips(2250, y3, 600, 345), 3);
    FiltrarDigitos(cantCuota);
    RotuloPlan(this, "Label5", QStringLiteral("Valor Cuota"), RectTwips(3300, y3 + 30, 1400, 300));
    valorCuota = CajaPlan(this, QStringLiteral("valorCuota"), RectTwips(4750, y3, 1300, 345), 9);
    for (QLineEdit* e : {TextAnticipo, valorCuota})
        FiltrarMonto(e, 6);
    RotuloPlan(this, "lbl_cargosPromedio", QStringLiteral("Fecha de vencimiento Primera Cuota"),
           RectTwips(675, y3 + 530, 3900, 300));
    // The three boxes are day, month and year, at indices 0, 1 and 2. fijarVencimiento,
    // FechaATextos and enterEn all rely on this order.
    FechaVCuo1 = CajasFechaPlan(this, QStringLiteral("FechaVCuo1"), 4750, y3 + 500, false);

    frm2 = new QFrame(this);
    frm2->setObjectName(QStringLiteral("frm2"));
    frm2->setGeometry(RectTwips(600, 4350, 11400, 450));
    lbl_CargosPromedioPlan = RotuloPlan(frm2, "lbl_CargosPromedioPlan", QString(), RectTwips(75, 60, 2600, 300));
    cargosPromedio = CajaPlan(frm2, QStringLiteral("cargosPromedio"), RectTwips(2750, 45, 900, 345), 8);
    FiltrarDigitos(cargosPromedio);
    RotuloPlan(frm2, "Label12", QStringLiteral("Situacion al adherir"), RectTwips(4000, 60, 2300, 300));
    cmbEstadoEstablecimiento = new QComboBox(frm2);
    cmbEstadoEstablecimiento->setObjectName(QStringLiteral("cmbEstadoEstablecimiento"));
    cmbEstadoEstablecimiento->setGeometry(RectTwips(6350, 45, 4900, 345));
    cmbEstadoEstablecimiento->setEditable(true);
    cmbEstadoEstablecimiento->setInsertPolicy(QComboBox::NoInsert);
    EstiloDeEntrada(cmbEstadoEstablecimiento);

    // The convenio range editor and the moratorium range editor share a place.
    const QRect marco = RectTwips(600, 4900, 11400, 2900);
    const EditorRangosConvenio editor = CrearEditorRangosConvenio(this, marco);
    frmcuota = editor.marco;
    min = editor.min;
    max = editor.max;
    valorcuotaconv = editor.valor;
    agregarConv = BotonPlan(frmcuota, QStringLiteral("agregarConv"), QStringLiteral("Agregar"),
                            RectTwips(150, 2000, 1800, 435));
    eliminarConv = BotonPlan(frmcuota, QStringLiteral("eliminarConv"), QStringLiteral("Eliminar"),
                             RectTwips(2200, 2000, 1800, 435));
    cuotasdb = GrillaRangosConvenio(frmcuota, RectTwips(4500, 300, 6700, 2450),
                                    {QStringLiteral("Desde cuota n°:"), QStringLiteral("Hasta cuota n°:"),
                                     QStringLiteral("Valor de la cuota en pesos")},
                                    1900);

    // The moratorium group takes the same rectangle as the convenio frame. desplan_Click shows one
    // of them and hides the other, depending on the plan chosen.
    frm_moratoria_var = new QGroupBox(QStringLiteral("Cuotas de Moratoria"), this);
    frm_moratoria_var->setObjectName(QStringLiteral("frm_moratoria_var"));
    frm_moratoria_var->setGeometry(marco);
    RotuloPlan(frm_moratoria_var, "Label9", QStringLiteral("Desde cuota n°"), RectTwips(150, 400, 2400, 300));
    msk_cuota_desde_moratoria_var =
        CajaPlan(frm_moratoria_var, QStringLiteral("msk_cuota_desde_moratoria_var"), RectTwips(2600, 380, 700, 345), 3);
    RotuloPlan(frm_moratoria_var, "Label8", QStringLiteral("Hasta cuota n°"), RectTwips(150, 900, 2400, 300));
    msk_cuota_hasta_moratoria_var =
        CajaPlan(frm_moratoria_var, QStringLiteral("msk_cuota_hasta_moratoria_var"), RectTwips(2600, 880, 700, 345), 3);
    // The "hasta" box accepts only digits and commas as typed.
    FiltrarCampo(msk_cuota_hasta_moratoria_var, ReglaTexto{QStringLiteral("0123456789,"), Caso::Igual, true, false});
    RotuloPlan(frm_moratoria_var, "lbl_porcentaje", QStringLiteral("Porcentaje de la cuota"),
           RectTwips(150, 1400, 2400, 300));
    msk_porcentaje = CajaPlan(frm_moratoria_var, QStringLiteral("msk_porcentaje"), RectTwips(2600, 1380, 1100, 345), 7);
    FiltrarMonto(msk_porcentaje, 4, true);
    cmd_agrega_cuota = BotonPlan(frm_moratoria_var, QStringLiteral("cmd_agrega_cuota"), QStringLiteral("Agregar"),
                                 RectTwips(150, 2000, 1800, 435));
    cmd_elimina_cuota = BotonPlan(frm_moratoria_var, QStringLiteral("cmd_elimina_cuota"), QStringLiteral("Deshacer"),
                                  RectTwips(2200, 2000, 1800, 435));
    // Row 0 holds the column titles and row 1 holds the single moratorium range. hayRangoMoratoria
    // therefore tests for more than one row.
    msflex_moratoria_var = new QTableWidget(frm_moratoria_var);
    msflex_moratoria_var->setObjectName(QStringLiteral("msflex_moratoria_var"));
    // Wide enough for its four columns without a scroll bar.
    msflex_moratoria_var->setGeometry(RectTwips(4000, 300, 7250, 1500));
    msflex_moratoria_var->setSelectionBehavior(QAbstractItemView::SelectRows);

    Alta = BotonPlan(this, QStringLiteral("Alta"), QStringLiteral("Confirmar"), RectTwips(7000, 8050, 1800, 435));
    SALIR = BotonPlan(this, QStringLiteral("SALIR"), QStringLiteral("Volver"), RectTwips(9200, 8050, 1800, 435));

    // Load.
    ponerEstadoInicial();
    try {
        // Each item carries its plan code as data, which planElegido reads back. The index is then
        // set to -1 so that no plan is chosen until the user picks one.
        CargarCombo(desplan, QStringLiteral("TA_PLAN"), QStringLiteral("ds_plan"), QStringLiteral("cd_plan"),
                    kClaveEntera32, {34, 35, 36, 37});
        desplan->setCurrentIndex(-1);
        // The convenio range list is emptied before the grid first shows it, so the window starts
        // with no ranges.
        AuxiliarConvenio::Vaciar();
        rellenarRangosConvenio();
        CargarCombo(cmbEstadoEstablecimiento, QStringLiteral("UnidadAportanteEstado"),
                    QStringLiteral("ds_estado_establec"), QStringLiteral("cd_estado_establec"));
        cmbEstadoEstablecimiento->setCurrentIndex(-1);
    } catch (const DbError& e) {
        aviso(e.text());
    }
    // The name as the school header of the plan windows showed it, followed by one blank.
    if (state().ddjjActual && state().ddjjActual->GetUnidad())
        nombreEscuela_ = state().ddjjActual->GetUnidad()->GetNombre() + QStringLiteral(" ");

    // Events.
    connect(desplan, &QComboBox::activated, this, [this](int) { desplan_Click(); });
    // toggled also fires when code calls setChecked and the state really changes. contado_Changed
    // and anticipo_Changed therefore run inside other handlers whenever those flip the boxes.
    connect(Contado, &QCheckBox::toggled, this, [this] { contado_Changed(); });
    connect(Anticipo, &QCheckBox::toggled, this, [this] { anticipo_Changed(); });
    connect(agregarConv, &QPushButton::clicked, this, [this] { agregarConv_Click(); });
    connect(eliminarConv, &QPushButton::clicked, this, [this] { eliminarConv_Click(); });
    connect(cmd_agrega_cuota, &QPushButton::clicked, this, [this] { cmd_agrega_cuota_Click(); });
    connect(cmd_elimina_cuota, &QPushButton::clicked, this, [this] { cmd_elimina_cuota_Click(); });
    connect(Alta, &QPushButton::clicked, this, [this] { Alta_Click(); });
    connect(SALIR, &QPushButton::clicked, this, &QDialog::reject);
    // A percentage typed: the moratorium's "Agregar" becomes available, or
    // with a range already there the range shows what was typed and
    // "Confirmar" takes the focus once the box holds a whole number (two
    // digits; Enter takes a shorter one).
    for (QLineEdit* e : {msk_porcentaje, msk_cuota_hasta_moratoria_var})
        connect(e, &QLineEdit::textEdited, this, [this, e](const QString& t) {
            // With a range row present, typing is copied into it straight away. The percentage
            // goes to column 3 in display form; the "hasta" box goes to column 2 as the number
            // EnteroInicial reads from it.
            if (hayRangoMoratoria()) {
                if (e == msk_porcentaje)
                    mostrarPorcentajeEnGrilla(t);
                else if (auto* celda = msflex_moratoria_var->item(1, 2))
                    celda->setText(QString::number(EnteroInicial(t)));
            }
            // For example, with a range present: typing "2" keeps the focus in the box, typing
            // "25" sends it to Confirmar, and a single "5" waits for Enter. Without a range, a
            // non-empty percentage only enables Agregar.
            if (msk_porcentaje->text().isEmpty())
                cmd_agrega_cuota->setEnabled(false);
            else if (!hayRangoMoratoria())
                cmd_agrega_cuota->setEnabled(true);
            else if (e != msk_porcentaje || (SoloDigitos(t) && t.size() >= 2))
                enfocar(Alta);
        });
    // The second digit of a first-due day or month enables the next box.
    for (int i = 0; i < 2; ++i)
        connect(FechaVCuo1[i], &QLineEdit::textEdited, this, [this, i](const QString& t) {
            // i runs only from 0 to 1, so the box enabled is at most the year box (index 2).
            if (t.size() == 2)
                FechaVCuo1[i + 1]->setEnabled(true);
        });
    PrepararGrupoFecha(FechaVCuo1);
    // The moratorium range boxes are derived from the instalment count, so they are cleared as
    // soon as the count is erased.
    connect(cantCuota, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t.isEmpty()) {
            msk_cuota_desde_moratoria_var->clear();
            msk_cuota_hasta_moratoria_var->clear();
        }
    });

    // Only these widgets get the Enter and focus handling. The buttons and the "desde" box are not
    // in the list and keep Qt's default key behaviour.
    QList<QWidget*> vigilados = {desplan, TextAnticipo, cantCuota, valorCuota, cargosPromedio, cmbEstadoEstablecimiento,
                                 min, max, valorcuotaconv, msk_cuota_hasta_moratoria_var, msk_porcentaje};
    for (QLineEdit* e : FechaAd)
        vigilados << e;
    for (QLineEdit* e : FechaVCuo1)
        vigilados << e;
    for (QWidget* w : vigilados)
        w->installEventFilter(this);
    PrepararVentana(this, Cierre::SoloBotones, Tamano::Maximizada);
}

AltaPlan::~AltaPlan() = default;

// The window lives on the stack for the modal run and is destroyed on return; whether it was
// accepted or rejected is not used.
void AltaPlan::ShowMe()
{
    AltaPlan w;
    w.setWindowState(Qt::WindowMaximized);
    MessageService::execModal(&w);
}

// Every warning of the window goes through here, with the window's title and an exclamation icon.
void AltaPlan::aviso(const QString& texto) { MessageService::show(texto, kTitle, MsgIcon::Exclamation); }

// Does nothing for a null, disabled or hidden widget. Callers can therefore name a box the current
// plan hides without checking it first. Selecting the text applies only to line edits.
void AltaPlan::enfocar(QWidget* w, bool seleccionar)
{
    if (!puedeFoco(w))
        return;
    if (seleccionar)
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->selectAll();
    w->setFocus(Qt::OtherFocusReason);
}

// Without hab, each box is only cleared and keeps its enabled state. For example,
// vaciar(FechaVCuo1) empties the date, while vaciar({valorCuota}, false) empties the box and locks
// it.
void AltaPlan::vaciar(const QList<QLineEdit*>& cajas, std::optional<bool> hab)
{
    for (QLineEdit* c : cajas) {
        c->clear();
        if (hab)
            c->setEnabled(*hab);
    }
}

// Returns 0 when no plan is chosen. Every handler treats code 0 as "no plan" and skips its
// plan-specific work.
int AltaPlan::planElegido() const
{
    return desplan->currentIndex() < 0 ? 0 : desplan->currentData().toInt();
}

// Row 0 holds the titles, so a row count above 1 means row 1 holds the range.
bool AltaPlan::hayRangoMoratoria() const { return msflex_moratoria_var->rowCount() > 1; }

// --- the plan list -------------------------------------------------------------

void AltaPlan::desplan_Click()
{
    // The previous plan's count, value and due date are cleared before the new plan is even
    // checked, so a refused plan still leaves these boxes empty.
    vaciar({cantCuota, valorCuota}, true);
    vaciar(FechaVCuo1);
    for (QLineEdit* e : QList<QLineEdit*>{cantCuota, valorCuota} + FechaVCuo1)
        ColorNormal(e);
    // setChecked(false) emits toggled only for a box that was checked. The change handlers then
    // run with planElegido already returning the new plan's code.
    Anticipo->setChecked(false);
    Contado->setChecked(false);
    // activated passes the new index, and -1 means nothing is chosen. The reset above stays in
    // place and the user is told to choose a plan.
    if (desplan->currentIndex() < 0) {
        aviso(QStringLiteral("ERROR: Seleccione un Plan de Pago. "));
        return;
    }
    const int c = planElegido();
    const qint32 u = state().nuUnidadActual;
    QString rechazo;
    // The checks run in order: any existing adhesion first, then the rule that plans 6 and 7
    // exclude each other. A database error becomes the refusal text, so it also clears the choice.
    try {
        if (EstaAdheridoAlPlan(static_cast<qint16>(c), u))
            rechazo = QStringLiteral("ERROR: El establecimiento ya esta adherido a un plan ") + kCrLf +
                      QStringLiteral("              de la Resolucion 05/2015. ");
        else if (c == 6 && TienePlan(u, 7))
            rechazo = QStringLiteral("ERROR: No es posible seleccionar la Resolución 19/06, pues usted ya esta "
                                     "adherido a la Resolución 20/06. ");
        else if (c == 7 && TienePlan(u, 6))
            rechazo = QStringLiteral("ERROR: No es posible seleccionar la Resolución 20/06, pues usted ya esta "
                                     "adherido a la Resolución 19/06. ");
    } catch (const DbError& e) {
        rechazo = e.text();
    }
    if (!rechazo.isEmpty()) {
        aviso(rechazo);
        // Clearing the choice makes planElegido return 0, so none of the refused plan's layout
        // below is applied.
        desplan->setCurrentIndex(-1);
        desplan->setFocus();
        return;
    }

    // The class is consulted only after every explicit code. A code matched by an earlier branch
    // never reaches the class branches, and codes 15 and 16 are handled before EsMoratoria is
    // tested.
    const int clase = GetClasePlan(static_cast<qint16>(c));
    // Fills day, month and year, then enables or locks all three boxes together. Codes 2, 3, 4 and
    // 7 get a fixed date with the boxes locked.
    auto fijarVencimiento = [this](const QString& d, const QString& m, const QString& a, bool hab) {
        FechaVCuo1[0]->setText(d);
        FechaVCuo1[1]->setText(m);
        FechaVCuo1[2]->setText(a);
        habilitar(FechaVCuo1, hab);
    };
    // Both range frames are disabled but their visibility is kept, so whichever was showing stays
    // on screen greyed out. The adhesion frame and the cargos frame are hidden.
    auto comoDosYTres = [this] {
        frmcuota->setEnabled(false);
        frm_moratoria_var->setEnabled(false);
        mostrar(frm_FAdhesion, false, false);
        mostrar(frm2, false, false);
    };
    // Contado, Anticipo and the down-payment box all share one enabled state; montoVacio first
    // clears the amount.
    auto casillas = [this](bool hab, bool montoVacio) {
        Contado->setEnabled(hab);
        Anticipo->setEnabled(hab);
        if (montoVacio)
            TextAnticipo->clear();
        TextAnticipo->setEnabled(hab);
    };
    // Plan 1 uses the convenio range editor. The instalment value is fixed at 0, and the first
    // range must begin at instalment 1, so min is written and locked.
    if (c == 1) {
        mostrar(frmcuota, true, true);
        mostrar(frm_moratoria_var, false, false);
        mostrar(frm_FAdhesion, false, false);
        mostrar(frm2, false, false);
        valorCuota->setText(QStringLiteral("0"));
        valorCuota->setEnabled(false);
        casillas(false, false);
        min->setText(QStringLiteral("1"));
        min->setEnabled(false);
        enfocar(cantCuota);
    } else if (c == 2 || c == 3 || c == 4) {
        comoDosYTres();
        if (c == 4)
            fijarVencimiento(QStringLiteral("20"), QStringLiteral("05"), QStringLiteral("2004"), false);
        else
            fijarVencimiento(QStringLiteral("17"), QStringLiteral("05"), QStringLiteral("2002"), false);
        casillas(false, false);
        enfocar(cantCuota);
    } else if (c == 6 || c == 7) {
        // For plan 6 the user types the first due date; for plan 7 it is fixed. Both plans offer
        // the check boxes with an empty amount and leave the focus where it was.
        comoDosYTres();
        if (c == 6)
            habilitar(FechaVCuo1, true);
        else
            fijarVencimiento(QStringLiteral("20"), QStringLiteral("03"), QStringLiteral("2007"), false);
        casillas(true, true);
    } else if (c == 15 || c == 16) {
        // The first due date defaults to the last day of the current month and can be edited. For
        // example, in a 30-day month the day box gets "30" and the month is written with two
        // digits.
        mostrar(frm_FAdhesion, false, false);
        mostrar(frm2, false, false);
        const QDate hoy = Clock::today();
        fijarVencimiento(dosDigitos(DiasDelMes(hoy.month(), hoy.year())), dosDigitos(hoy.month()),
                         QString::number(hoy.year()), true);
        casillas(false, true);
        cantCuota->setEnabled(true);
        enfocar(cantCuota);
    } else if (EsMoratoria(c)) {
        // The moratorium layout. Only plan 21 starts with Anticipo checked and its amount box
        // open; checking it fires anticipo_Changed, which only refocuses. The label loses the "al
        // 20" suffix that ponerEstadoInicial gives it.
        mostrar(frmcuota, false, false);
        mostrar(frm_moratoria_var, true, true);
        mostrar(frm_FAdhesion, true, true);
        mostrar(frm2, true, true);
        habilitar(FechaVCuo1, false);
        valorCuota->setText(QStringLiteral("0"));
        valorCuota->setEnabled(false);
        Contado->setEnabled(true);
        Anticipo->setEnabled(false);
        TextAnticipo->clear();
        TextAnticipo->setEnabled(c == 21);
        Anticipo->setChecked(c == 21);
        IniciarGrillaMoratoria();
        vaciar({msk_cuota_desde_moratoria_var, msk_cuota_hasta_moratoria_var, msk_porcentaje});
        cmd_agrega_cuota->setEnabled(false);
        cmd_elimina_cuota->setEnabled(false);
        cantCuota->clear();
        cantCuota->setEnabled(true);
        lbl_CargosPromedioPlan->setText(QStringLiteral("Cargos promedio"));
        // The first box the plan asks for: plan 21 its down payment (whose
        // Enter leads to the adhesion date), the others the adhesion date.
        enfocar(c == 21 ? static_cast<QWidget*>(TextAnticipo) : FechaAd[0]);
    } else if (c == 22) {
        // Plan 22 asks for the adhesion date and offers only Contado; its down-payment box is
        // cleared and locked.
        mostrar(frm_FAdhesion, true, true);
        mostrar(frm2, false, false);
        habilitar(FechaVCuo1, false);
        Contado->setEnabled(true);
        Anticipo->setEnabled(false);
        TextAnticipo->clear();
        TextAnticipo->setEnabled(false);
        cantCuota->setEnabled(true);
        enfocar(FechaAd[0]);
    } else if (clase == kClaseCompromisoDePago) {
        // A payment-commitment plan has the same layout as plans 2 and 3, with the check boxes
        // locked and the focus on the instalment count.
        comoDosYTres();
        casillas(false, false);
        enfocar(cantCuota);
    } else if (clase == kClaseCuotaFijaConAnticipo) {
        // Both boxes are offered (an earlier choice may have disabled them).
        Contado->setEnabled(true);
        Anticipo->setEnabled(true);
        frmcuota->setEnabled(false);
        frm_moratoria_var->setEnabled(false);
        mostrar(frm_FAdhesion, true, true);
        mostrar(frm2, false, false);
        // desplan_Click has just unchecked both boxes, so AplicarContadoAnticipo takes its "not
        // cash" branch: the count and value boxes are emptied and opened.
        AplicarContadoAnticipo();
        enfocar(FechaAd[0]);
    }
}

// Derives the boxes of a fixed-instalment plan from the two check boxes. Both contado_Changed and
// anticipo_Changed call it, so in one toggle chain it may run twice, the last run seeing the final
// states.
void AltaPlan::AplicarContadoAnticipo()
{
    const bool c = Contado->isChecked(), a = Anticipo->isChecked();
    // Cash only means no instalments: the count is fixed at "0" and the value is emptied and
    // locked. With both boxes checked, neither branch runs, and the count and value are left as
    // they were.
    if (c && !a) {
        TextAnticipo->setEnabled(true);
        vaciar({valorCuota}, false);
        cantCuota->setText(QStringLiteral("0"));
        cantCuota->setEnabled(false);
    } else if (!c) {
        TextAnticipo->setEnabled(true);
        vaciar({valorCuota, cantCuota}, true);
    }
    // Every branch ends the same way: the amount is cleared and both dates are emptied and opened,
    // because the first due date depends on the choice just made.
    TextAnticipo->clear();
    vaciar(FechaAd, true);
    vaciar(FechaVCuo1, true);
}

// Dispatches on the plan code. Because it also runs from programmatic setChecked calls, each
// branch must cope with being reached in the middle of another handler. With no plan chosen, no
// branch applies.
void AltaPlan::contado_Changed()
{
    const int c = planElegido();
    const bool si = Contado->isChecked();
    if (c == 6 || c == 7) {
        // Contado and Anticipo exclude each other here. Unchecking Anticipo runs anticipo_Changed
        // first, which opens the count and value boxes; the lines below then lock them again when
        // Contado is on.
        if (si)
            Anticipo->setChecked(false);
        vaciar({TextAnticipo, valorCuota, cantCuota});
        valorCuota->setEnabled(!si);
        cantCuota->setEnabled(!si);
        if (c == 6)
            vaciar(FechaVCuo1, !si);
        enfocar(TextAnticipo);
    } else if (c >= 17 && c <= 20) {
        // Checking Contado turns plans 17 to 20 into a single payment: the count becomes 1 and
        // salirCantCuota derives the rest, the percentage reads "CONTADO" and is locked, the range
        // is 1 to 1, and Agregar is enabled.
        if (si) {
            valorCuota->setEnabled(true);
            cantCuota->setText(QStringLiteral("1"));
            salirCantCuota();
            msk_porcentaje->setText(QStringLiteral("CONTADO"));
            msk_porcentaje->setEnabled(false);
            msk_cuota_desde_moratoria_var->setText(QStringLiteral("1"));
            msk_cuota_hasta_moratoria_var->setText(QStringLiteral("1"));
            cmd_agrega_cuota->setEnabled(true);
        } else {
            // Unchecking rebuilds the range from the count. For example, a count of "12" gives the
            // range 1 to 12, while an empty count empties the range boxes. The percentage is
            // reopened and must be typed again.
            valorCuota->setEnabled(false);
            const QString t = cantCuota->text().trimmed();
            if (t.isEmpty()) {
                vaciar({msk_cuota_desde_moratoria_var, msk_cuota_hasta_moratoria_var});
            } else if (TextoALong(t) > 0) {
                msk_cuota_desde_moratoria_var->setText(QStringLiteral("1"));
                msk_cuota_hasta_moratoria_var->setText(t);
            }
            cmd_agrega_cuota->setEnabled(false);
            msk_porcentaje->setEnabled(true);
            msk_porcentaje->clear();
        }
        valorCuota->setText(QStringLiteral("0"));
        QuitarFilaMoratoria();
        cmd_elimina_cuota->setEnabled(false);
        enfocar(FechaAd[0]);
    } else if (c == 21) {
        // For plan 21, Anticipo is always the opposite of Contado. That toggle runs
        // anticipo_Changed, which for this plan only refocuses the amount box.
        vaciar({TextAnticipo}, true);
        vaciar({valorCuota}, false);
        // Agregar ends up enabled exactly when Contado is checked, because only cash payment fills
        // a complete 1-to-1 range without a percentage being typed.
        Anticipo->setChecked(!si);
        vaciar(FechaVCuo1, false);
        if (si) {
            cantCuota->setText(QStringLiteral("1"));
            cantCuota->setEnabled(false);
            msk_porcentaje->setText(QStringLiteral("CONTADO"));
            msk_porcentaje->setEnabled(false);
            msk_cuota_desde_moratoria_var->setText(QStringLiteral("1"));
            msk_cuota_hasta_moratoria_var->setText(QStringLiteral("1"));
        } else {
            vaciar({cantCuota}, true);
            vaciar({msk_cuota_desde_moratoria_var, msk_cuota_hasta_moratoria_var});
            vaciar({msk_porcentaje}, true);
        }
        cmd_agrega_cuota->setEnabled(si);
        enfocar(TextAnticipo);
    } else if (c == 22) {
        // Plan 22 pays in cash as a single instalment; otherwise the user types the count.
        if (si)
            cantCuota->setText(QStringLiteral("1"));
        else
            cantCuota->clear();
    } else if (c != 0 && GetClasePlan(static_cast<qint16>(c)) == kClaseCuotaFijaConAnticipo) {
        // Unchecking Anticipo runs anticipo_Changed, and through it AplicarContadoAnticipo, with
        // the old state. The call below applies it again with both boxes final.
        if (si)
            Anticipo->setChecked(false);
        AplicarContadoAnticipo();
    }
}

// Mirrors contado_Changed for the plans that have a down payment. It ends by focusing the amount
// box, which enfocar skips when the plan has that box locked.
void AltaPlan::anticipo_Changed()
{
    const int c = planElegido();
    const bool si = Anticipo->isChecked();
    // Opposite to the Contado case, choosing a down payment opens both the count and value boxes
    // for plans 6 and 7.
    if (c == 6 || c == 7) {
        if (si)
            Contado->setChecked(false);
        vaciar({TextAnticipo, valorCuota, cantCuota});
        valorCuota->setEnabled(true);
        cantCuota->setEnabled(true);
        // Plan 6's due date is typed, so it is cleared and opened. Plan 7 keeps its fixed date and
        // only has the boxes locked.
        if (c == 6)
            vaciar(FechaVCuo1, true);
        else
            habilitar(FechaVCuo1, false);
    } else if (c != 0 && GetClasePlan(static_cast<qint16>(c)) == kClaseCuotaFijaConAnticipo) {
        if (si)
            Contado->setChecked(false);
        AplicarContadoAnticipo();
    }
    enfocar(TextAnticipo);
}

// --- the moratorium range grid ------------------------------------------------

void AltaPlan::IniciarGrillaMoratoria()
{
    // Rebuilds the title row of the moratorium grid with the widths of kAnchosMoratoria and the
    // label colour.
    ArmarEncabezadoGrilla(msflex_moratoria_var, kAnchosMoratoria,
                          {QString(), QStringLiteral("Cuota-Desde"), QStringLiteral("Cuota-Hasta"),
                           QStringLiteral("Porcentaje Cuota")},
                          kColorRotulo, Qt::white, QStringLiteral("Comic Sans MS"), true, 0);
    // The titles of columns 2 and 3 are aligned left, to match their data cells in
    // CargarFilaMoratoria.
    for (int c = 2; c < 4; ++c)
        msflex_moratoria_var->item(0, c)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

// The cells are enabled and selectable but not editable, so the range changes only through the
// boxes and the Agregar and Deshacer buttons.
void AltaPlan::CargarFilaMoratoria(int fila, int desde, int hasta, const QString& porcentaje)
{
    const QStringList textos = {QString(), QString::number(desde), QString::number(hasta), QString()};
    QFont arial(QStringLiteral("Arial"));
    arial.setBold(true);
    for (int c = 0; c < 4; ++c) {
        auto* it = new QTableWidgetItem(textos.at(c));
        it->setFont(arial);
        it->setForeground(kColorDato);
        it->setTextAlignment(c < 2 ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignVCenter));
        // Leaving out ItemIsEditable keeps the user from typing into the grid.
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        msflex_moratoria_var->setItem(fila, c, it);
    }
    // mostrarPorcentajeEnGrilla writes into row 1, so it must run after the cells exist. For
    // example, desde 1, hasta 12 and "25" give the row "", "1", "12" and 25 in display form.
    mostrarPorcentajeEnGrilla(porcentaje);
    SeleccionUnaFila(fila);
}

// Moves the current cell to column 0 of the row and highlights the whole row.
void AltaPlan::SeleccionUnaFila(int fila)
{
    msflex_moratoria_var->setCurrentCell(fila, 0);
    msflex_moratoria_var->selectRow(fila);
}

void AltaPlan::QuitarFilaMoratoria()
{
    // Removes the range only when the grid holds exactly the title row and one range; any other
    // row count is left untouched.
    if (msflex_moratoria_var->rowCount() == 2)
        msflex_moratoria_var->removeRow(1);
}

void AltaPlan::cmd_agrega_cuota_Click()
{
    const QString d = msk_cuota_desde_moratoria_var->text().trimmed();
    const QString h = msk_cuota_hasta_moratoria_var->text().trimmed();
    // Both boxes must hold only digits, start at 1 or more, and end no lower than they start. For
    // example, "001" to "012" passes, while "010" to "005" is refused. The focus goes to the count
    // box, from which the range is derived.
    if (!SoloDigitos(d) || !SoloDigitos(h) || EnteroInicial(d) < 1 || EnteroInicial(h) < EnteroInicial(d)) {
        aviso(QStringLiteral("ERROR: Verifique el rango de cuotas de la moratoria. "));
        enfocar(cantCuota);
        return;
    }
    // Only one range is kept: a second press with a range already present leaves the first one in
    // place.
    if (msflex_moratoria_var->rowCount() <= 1) {
        msflex_moratoria_var->setRowCount(2);
        CargarFilaMoratoria(1, EnteroInicial(d), EnteroInicial(h), msk_porcentaje->text());
    }
    // Once a range is shown, Deshacer becomes the way to remove it and Agregar is locked until
    // then.
    cmd_elimina_cuota->setEnabled(true);
    cmd_agrega_cuota->setEnabled(false);
    enfocar(Alta);
}

void AltaPlan::mostrarPorcentajeEnGrilla(const QString& tipeado)
{
    // The grid shows the percentage as every amount is shown; the cell keeps
    // what was typed, to give it back to an emptied box.
    if (auto* celda = msflex_moratoria_var->item(1, 3)) {
        // FormatoPorcentaje gives the display form. The raw text is kept in UserRole so
        // conciliarRangoMoratoria can give it back to an emptied box.
        celda->setText(FormatoPorcentaje(tipeado));
        celda->setData(Qt::UserRole, tipeado);
    }
}

// Runs after the count is re-derived. It keeps the grid and the boxes in agreement when the
// percentage box is empty and a range row exists.
void AltaPlan::conciliarRangoMoratoria()
{
    if (!hayRangoMoratoria() || !msk_porcentaje->text().isEmpty())
        return;
    const auto celda = [this](int col) {
        const QTableWidgetItem* it = msflex_moratoria_var->item(1, col);
        return it ? it->text() : QString();
    };
    // For example, with a range of 1 to 12, retyping a count of 12 gives the boxes "001" and
    // "012", which read as 1 and 12: the range still matches and keeps its percentage.
    if (EnteroInicial(celda(1)) == EnteroInicial(msk_cuota_desde_moratoria_var->text()) &&
        EnteroInicial(celda(2)) == EnteroInicial(msk_cuota_hasta_moratoria_var->text())) {
        const QTableWidgetItem* p = msflex_moratoria_var->item(1, 3);
        // The typed percentage comes back from the cell, and Agregar stays locked because the
        // range is already in the grid.
        msk_porcentaje->setText(p ? p->data(Qt::UserRole).toString() : QString());
        cmd_agrega_cuota->setEnabled(false);
    } else {
        // A changed count, such as 10 against a range ending at 12, drops the range so the user
        // has to add it again.
        QuitarFilaMoratoria();
        cmd_elimina_cuota->setEnabled(false);
    }
}

// Removes the range and returns the buttons to their state with no range: Agregar on, Deshacer
// off.
void AltaPlan::cmd_elimina_cuota_Click()
{
    QuitarFilaMoratoria();
    cmd_agrega_cuota->setEnabled(true);
    cmd_elimina_cuota->setEnabled(false);
}

// --- the convenio range editor -------------------------------------------------

void AltaPlan::rellenarRangosConvenio()
{
    // The grid is always filled from the stored list, never from the boxes. Selecting the last row
    // makes the newest range the default target of Eliminar.
    MostrarRangosConvenio(cuotasdb, AuxiliarConvenio::Listar());
    if (cuotasdb->rowCount() > 0)
        cuotasdb->setCurrentCell(cuotasdb->rowCount() - 1, 0);
}

void AltaPlan::agregarConv_Click()
{
    // The checks run in order: min, max, then the value, which must be both present and numeric.
    // The focus goes to the first box that fails.
    if (Vacio(min->text())) {
        aviso(QStringLiteral("ERROR: Ingrese el Rango Mínimo de la Cuota. "));
        return enfocar(min);
    }
    if (Vacio(max->text())) {
        aviso(QStringLiteral("ERROR: Ingrese el Rango Máximo de la Cuota. "));
        return enfocar(max);
    }
    if (valorcuotaconv->text().isEmpty()) {
        aviso(QStringLiteral("ERROR: Ingrese el Valor de la Cuota. "));
        return enfocar(valorcuotaconv);
    }
    if (!EsNumero(valorcuotaconv->text())) {
        aviso(QStringLiteral("ERROR: Verifique el Valor de la Cuota. "));
        return enfocar(valorcuotaconv);
    }
    // For example, min 1, max 6 and a count of 12 pass. A max of 15 against a count of 12 is
    // refused, and so is a max below min.
    const int desde = EnteroInicial(min->text()), hasta = EnteroInicial(max->text());
    if (hasta < desde) {
        aviso(QStringLiteral("ERROR: El Rango Máximo debe ser mayor o igual al Rango Mínimo. "));
        return enfocar(min);
    }
    if (TextoALong(cantCuota->text()) < hasta) {
        aviso(QStringLiteral("ERROR: El Rango Máximo debe ser menor o igual al número total de cuotas del Plan. "));
        return enfocar(max);
    }
    // The range is stored first and the grid is then re-read, so it shows the list as stored. A
    // database error leaves the boxes filled for another try.
    try {
        AuxiliarConvenio::Agregar(desde, hasta, ImporteDeTexto(valorcuotaconv->text()));
        rellenarRangosConvenio();
    } catch (const DbError& e) {
        aviso(e.text());
        return;
    }
    // At least one range now exists, so Confirmar is enabled. min, which plan 1 locked at 1, is
    // opened so the next range's start can be typed.
    Alta->setEnabled(true);
    min->setEnabled(true);
    vaciar({min, max, valorcuotaconv});
    enfocar(min);
}

void AltaPlan::eliminarConv_Click()
{
    const int fila = cuotasdb->currentRow();
    // A row must be current and hold a cell in column 0, since that cell's text is part of the key
    // used below.
    if (fila < 0 || !cuotasdb->item(fila, 0)) {
        Informar(QStringLiteral("Debe Seleccionar una Cuota para poder eliminar!"), QStringLiteral("ATENCION!!!"));
        return;
    }
    try {
        // A range is identified by its "desde" and "hasta" columns, read back as integers.
        if (PreguntarSiNo(QStringLiteral("Está Seguro de Eliminar la Cuota seleccionada?"), QStringLiteral("ATENCION!!!")))
            AuxiliarConvenio::Eliminar(cuotasdb->item(fila, 0)->text().toInt(), cuotasdb->item(fila, 1)->text().toInt());
        // The grid is re-read whether or not the user confirmed the deletion.
        rellenarRangosConvenio();
    } catch (const DbError& e) {
        aviso(e.text());
    }
    vaciar({min, max, valorcuotaconv});
    enfocar(min->isEnabled() ? min : max);
}

// --- keys and focus ------------------------------------------------------------

bool AltaPlan::eventFilter(QObject* obj, QEvent* ev)
{
    // Only widgets get this handling; any other object goes straight to the base class.
    auto* w = qobject_cast<QWidget*>(obj);
    if (!w)
        return QDialog::eventFilter(obj, ev);
    // Enter is swallowed, so the box never receives it and enterEn alone decides where the focus
    // goes next. All other keys pass through.
    if (ev->type() == QEvent::KeyPress && EsEnter(static_cast<QKeyEvent*>(ev))) {
        enterEn(w);
        return true;
    }
    if (ev->type() == QEvent::FocusIn || ev->type() == QEvent::FocusOut) {
        // A message box or a list that opens and closes takes the focus
        // away and gives it back: the user neither entered nor left a box.
        const Qt::FocusReason r = static_cast<QFocusEvent*>(ev)->reason();
        // Only focus moves caused by the user trigger the enter and leave checks. The colour
        // change below happens on every focus event.
        const bool delUsuario = r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason;
        if (ev->type() == QEvent::FocusIn) {
            ColorFoco(w);
            // Remembers which box got the focus, so that a FocusOut can be matched to a real
            // FocusIn.
            conFoco_ = w;
            if (delUsuario)
                alEntrar(w);
        } else {
            // A check that moves the focus while the focus is already on its
            // way elsewhere makes Qt take it from a box that never had it.
            const bool loTenia = conFoco_ == w;
            if (delUsuario && loTenia) {
                conFoco_ = nullptr;
                alSalir(w);
            }
            // The box returns to its normal colour even when the leave check was skipped.
            ColorNormal(w);
        }
    }
    return QDialog::eventFilter(obj, ev);
}

// Muted while ocupado_ is set, so boxes that take the focus during a message or a chain of changes
// are not checked.
void AltaPlan::alEntrar(QWidget* w)
{
    if (ocupado_)
        return;
    // The range fields must be filled in order: entering max with min empty, or the value with max
    // empty, sends the user back to the missing one.
    if (w == max && Vacio(min->text())) {
        aviso(QStringLiteral("ERROR: Ingrese el Rango Mínimo de la Cuota. "));
        enfocar(min);
    } else if (w == valorcuotaconv && Vacio(max->text())) {
        aviso(QStringLiteral("ERROR: Ingrese el Rango Máximo de la Cuota. "));
        enfocar(max);
    }
}

void AltaPlan::alSalir(QWidget* w)
{
    // Skipped while the window is hidden, so a box losing the focus as the window closes triggers
    // no check.
    if (ocupado_ || !isVisible())
        return;
    if (FechaAd.contains(static_cast<QLineEdit*>(w))) {
        // The date is left when the focus goes out of its three boxes, not
        // while the user moves from the day to the month to the year.
        const bool aOtraCaja = FechaAd.contains(qobject_cast<QLineEdit*>(QApplication::focusWidget()));
        // The adhesion date is checked only once all three boxes hold text and the focus has left
        // the group.
        if (!aOtraCaja && !TextoVacio(FechaAd[0]) && !TextoVacio(FechaAd[1]) && !TextoVacio(FechaAd[2]))
            chequeoAdhesion();
    } else if (w == cantCuota) {
        // Leaving the count derives the moratorium range or the first due date, as salirCantCuota
        // describes.
        salirCantCuota();
    } else if (w == cargosPromedio && !EsNumero(cargosPromedio->text()) && !SALIR->hasFocus()) {
        // The flag is raised around the message so that focus moving to and from the message box
        // triggers no other check. No warning is given when leaving toward Volver.
        ocupado_ = true;
        aviso(QStringLiteral("ERROR: Verifique la Cantidad de Cargos Promedio a la fecha de adhesion de la Unidad "
                             "Aportante. "));
        ocupado_ = false;
    }
}

// Checks the adhesion date and fills the first due date from it, then moves to the plan's next
// open box.
void AltaPlan::chequeoAdhesion()
{
    // Fin clears ocupado_ on every return path, including the early returns after each warning.
    ocupado_ = true;
    struct Fin {
        bool& b;
        ~Fin() { b = false; }
    } fin{ocupado_};
    // The year is read from its trimmed text and must have exactly four characters; "24" is
    // refused before any date check.
    const QString anio = FechaAd[2]->text().trimmed();
    if (anio.isEmpty()) {
        aviso(QStringLiteral("ERROR: Ingrese el año de la fecha de Adhesion al plan."));
        return enfocar(FechaAd[2]);
    }
    if (anio.size() != 4) {
        aviso(QStringLiteral("ERROR: Ingrese el año de la fecha de Adhesion al plan con cuatro dígitos."));
        return enfocar(FechaAd[2]);
    }
    // The parts are passed to EsFechaValida as plain numbers, so "05" is passed as "5".
    const int d = EnteroInicial(FechaAd[0]->text()), m = EnteroInicial(FechaAd[1]->text()),
              a = EnteroInicial(anio);
    if (!EsFechaValida(QString::number(d), QString::number(m), QString::number(a))) {
        aviso(QStringLiteral("ERROR: Ingrese una fecha de Adhesion al plan valida."));
        return;
    }
    try {
        // The index table must hold the adhesion date; if it does not, the focus goes to Volver.
        if (!ExisteIndice(d, m, a)) {
            aviso(QStringLiteral("ERROR: Debe actualizar la tabla de intereses compensatorios."));
            return enfocar(SALIR);
        }
        const int c = planElegido();
        // Plans 17 to 22 take their first due date from the due-date table for the adhesion month
        // and year. If the table has no entry, the date stays invalid and the user is told to
        // update it.
        if (c >= 17 && c <= 22) {
            const QDate v = ExisteVencimiento(m, a) ? FechaVencimiento(m, a) : QDate();
            if (!v.isValid()) {
                aviso(QStringLiteral("ERROR: Debe actualizar la tabla de vencimientos."));
                return enfocar(SALIR);
            }
            FechaATextos(FechaVCuo1, v);
        } else if (c != 0 && GetClasePlan(static_cast<qint16>(c)) == kClaseCuotaFijaConAnticipo &&
                   Contado->isChecked() && !Anticipo->isChecked()) {
            // A fixed-instalment plan paid in cash, without a down payment, falls due on the last
            // day of the adhesion month. For example, adhesion in month 4 gives day 30 of month 4.
            FechaATextos(FechaVCuo1, QDate(a, m, DiasDelMes(m, a)));
        }
    } catch (const DbError& e) {
        aviso(e.text());
        return;
    }
    // The focus goes to the first of these boxes that is enabled and visible; for example, the
    // count box whenever the plan leaves it open.
    for (QWidget* s : {static_cast<QWidget*>(cantCuota), static_cast<QWidget*>(cargosPromedio),
                       static_cast<QWidget*>(valorCuota), static_cast<QWidget*>(FechaVCuo1[0])})
        if (puedeFoco(s)) {
            enfocar(s);
            break;
        }
}

// Called when the count box is left or is reached through contado_Changed. It does nothing with no
// plan chosen or while another chain holds ocupado_.
void AltaPlan::salirCantCuota()
{
    const int c = planElegido();
    if (c == 0 || ocupado_)
        return;
    // Fin lowers the flag on every return, including the one in the fixed-instalment refusal
    // below.
    ocupado_ = true;
    struct Fin {
        bool& b;
        ~Fin() { b = false; }
    } fin{ocupado_};
    const QString t = cantCuota->text();
    const bool numerico = EsNumero(t);
    const int n = TextoALong(t);
    // Text that is not a number is left out of the moratorium path altogether. It then reaches the
    // class check below, which returns for every class except fixed-instalment plans.
    if (EsMoratoria(c) && numerico) {
        // With Contado checked, any count other than 1 is forced back to 1, and the value box is
        // opened for that single payment.
        if (n != 1 && Contado->isChecked()) {
            valorCuota->setEnabled(true);
            msk_porcentaje->setText(QStringLiteral("CONTADO"));
            if (!hayRangoMoratoria())
                cmd_agrega_cuota->setEnabled(true);
            cantCuota->setText(QStringLiteral("1"));
        } else if (n != 1) {
            // Several instalments in a moratorium have no value of their own: the value is fixed
            // at 0 and the percentage must be typed.
            valorCuota->setText(QStringLiteral("0"));
            valorCuota->setEnabled(false);
            msk_porcentaje->clear();
            cmd_agrega_cuota->setEnabled(false);
        } else {
            // A count of 1 means cash payment, so Contado is checked for the user.
            Contado->setEnabled(true);
            // The flag is lowered only around setChecked. contado_Changed, which it triggers if
            // Contado was unchecked, can then run its own salirCantCuota; that inner run's Fin
            // lowers the flag, so it is raised again here.
            ocupado_ = false;
            Contado->setChecked(true);
            ocupado_ = true;
            msk_porcentaje->setText(QStringLiteral("CONTADO"));
            msk_porcentaje->setEnabled(false);
            if (!hayRangoMoratoria())
                cmd_agrega_cuota->setEnabled(true);
            valorCuota->setEnabled(true);
            enfocar(valorCuota);
        }
        // The count is read again because the branches above may have rewritten it. For example, a
        // count of 12 gives "001" to "012", while 0 or text empties both boxes.
        const int k = TextoALong(cantCuota->text());
        if (k < 1) {
            vaciar({msk_cuota_desde_moratoria_var, msk_cuota_hasta_moratoria_var});
        } else {
            msk_cuota_desde_moratoria_var->setText(QStringLiteral("001"));
            msk_cuota_hasta_moratoria_var->setText(tresDigitos(k));
        }
        // Reconciling the grid here keeps or drops an existing range depending on whether it still
        // matches the new boxes.
        conciliarRangoMoratoria();
        return;
    }
    // Beyond moratorium plans, only fixed-instalment plans derive anything from the count.
    if (GetClasePlan(static_cast<qint16>(c)) != kClaseCuotaFijaConAnticipo)
        return;
    if (numerico && n != 1) {
        // A count other than 1 is checked against the down payment. A refusal leaves the focus on
        // the value box and the first due date empty.
        if (const auto r = ChequeoAnticipoPorCuotas(n, Anticipo->isChecked(), TextAnticipo->text())) {
            aviso(r->mensaje);
            enfocar(valorCuota);
            return vaciar(FechaVCuo1);
        }
    }
    // A single instalment means cash payment: Anticipo is turned off and its amount erased. The
    // two toggles run their handlers, which for this class also call AplicarContadoAnticipo.
    if (numerico && n == 1) {
        Anticipo->setChecked(false);
        Contado->setChecked(true);
        TextAnticipo->clear();
    }
    // The adhesion date starts as FechaCero and is then read from the three adhesion boxes.
    QDate adhesion = FechaCero();
    FechaDeTextos(FechaAd, adhesion);
    // An invalid computed date empties the due-date boxes instead of writing a wrong date.
    auto escribir = [this](const QDate& d) {
        if (EsFechaValidaValor(d))
            FechaATextos(FechaVCuo1, d);
        else
            vaciar(FechaVCuo1);
    };
    // A numeric count computes the due date only without Contado, passing 1 or 0 for Anticipo and
    // the count.
    if (numerico) {
        if (!Contado->isChecked())
            escribir(GetFechaVencPrimeraCuota(0, Anticipo->isChecked() ? 1 : 0, static_cast<qint16>(n), adhesion));
    } else if (Contado->isChecked() && !Anticipo->isChecked()) {
        // Without a numeric count, only cash without a down payment has a due date, computed with
        // one payment and no instalments.
        escribir(GetFechaVencPrimeraCuota(1, 0, 0, adhesion));
    } else {
        vaciar(FechaVCuo1);
    }
}

// Sets where Enter leads from each watched box. A box whose needed input is missing shows a
// warning and keeps the focus.
void AltaPlan::enterEn(QWidget* w)
{
    const int c = planElegido();
    auto* caja = qobject_cast<QLineEdit*>(w);
    // Enter on the plan list never moves on; the plan is applied through activated.
    if (w == desplan) {
        if (desplan->currentText().trimmed().isEmpty())
            aviso(QStringLiteral(" Ingrese el Plan de Pagos. "));
        desplan->setFocus();
    } else if (caja == FechaAd[0] || caja == FechaAd[1]) {
        // Day and month move to the next date box, and Enter on the year runs the full adhesion
        // check.
        if (Vacio(caja->text()))
            aviso(QStringLiteral("ERROR: Ingrese el dato de la fecha de Adhesion al plan."));
        else
            enfocar(caja == FechaAd[0] ? FechaAd[1] : FechaAd[2]);
    } else if (caja == FechaAd[2]) {
        chequeoAdhesion();
    } else if (w == cantCuota) {
        // From the count: plan 1 goes on to the first due day; other non-moratorium plans go to
        // the value box; moratorium plans derive the range.
        if (Vacio(cantCuota->text())) {
            aviso(QStringLiteral("ERROR: Ingrese la Cantidad de Cuotas. "));
        } else if (c == 0) {
            aviso(QStringLiteral("ATENCION: Seleccione un Plan. "));
            enfocar(desplan);
        } else if (c == 1) {
            // Plan 1's value stays 0 because its amounts come from the convenio ranges.
            valorCuota->setText(QStringLiteral("0"));
            valorCuota->setEnabled(false);
            ColorNormal(valorCuota);
            FechaVCuo1[0]->setEnabled(true);
            enfocar(FechaVCuo1[0]);
        } else if (!EsMoratoria(c)) {
            // Plans without a moratorium ask for the instalment value next.
            valorCuota->setEnabled(true);
            enfocar(valorCuota);
        } else {
            const int n = TextoALong(cantCuota->text());
            msk_cuota_desde_moratoria_var->setText(QStringLiteral("001"));
            // The range runs from 001 up to at least 001. For example, a count of "0" gives 001 to
            // 001, while "12" gives 001 to 012.
            msk_cuota_hasta_moratoria_var->setText(tresDigitos(n > 1 ? n : 1));
            // With Contado checked, a missing range can be added at once and the value of the
            // single payment is asked for.
            if (Contado->isChecked()) {
                if (!hayRangoMoratoria())
                    cmd_agrega_cuota->setEnabled(true);
                valorCuota->setEnabled(true);
                enfocar(valorCuota);
                msk_porcentaje->setText(QStringLiteral("CONTADO"));
            } else {
                // Without Contado, the percentage must be typed again, unless the existing range
                // still matches and gets its percentage back.
                msk_porcentaje->clear();
                conciliarRangoMoratoria();
                enfocar(cargosPromedio);
            }
        }
    } else if (FechaVCuo1.contains(caja)) {
        // The date boxes are walked day, month, year, each one enabling the next.
        const int i = FechaVCuo1.indexOf(caja);
        if (Vacio(caja->text())) {
            aviso(QStringLiteral("ERROR: Verifique La Fecha de Vencimiento. "));
        } else if (i < 2) {
            FechaVCuo1[i + 1]->setEnabled(true);
            enfocar(FechaVCuo1[i + 1]);
        } else if (c == 1) {
            // After the year, plan 1 goes to its range editor: min if still open, else max.
            enfocar(min->isEnabled() ? min : max);
        } else if (c >= 17 && c <= 20) {
            enfocar(msk_porcentaje);
        } else {
            // For every other plan, a complete first due date is the last input, so Confirmar is
            // enabled and focused.
            Alta->setEnabled(true);
            enfocar(Alta);
        }
    } else if (w == cargosPromedio) {
        // Enter on cargos promedio moves on only for moratorium plans.
        if (EsMoratoria(c))
            enfocar(cmbEstadoEstablecimiento);
    } else if (w == cmbEstadoEstablecimiento) {
        // Cash goes to Agregar when it is enabled; otherwise the percentage is asked for.
        // Confirmar is the fallback when the box or button it would move to is locked.
        if (Contado->isChecked())
            enfocar(cmd_agrega_cuota->isEnabled() ? static_cast<QWidget*>(cmd_agrega_cuota) : Alta);
        else
            enfocar(msk_porcentaje->isEnabled() ? static_cast<QWidget*>(msk_porcentaje) : Alta);
    } else if (w == TextAnticipo) {
        // With no plan chosen, a filled amount leaves the focus where it is.
        if (Vacio(TextAnticipo->text())) {
            aviso(QStringLiteral("ERROR: Ingrese el Valor del Contado/Anticipo. "));
        } else if (c == 0) {
        } else if (c == 21 || GetClasePlan(static_cast<qint16>(c)) == kClaseCuotaFijaConAnticipo) {
            // Plan 21 and fixed-instalment plans continue to the adhesion date after the amount.
            enfocar(FechaAd[0]);
        } else if (Contado->isChecked()) {
            Alta->setEnabled(true);
            enfocar(Alta);
        } else {
            cantCuota->setEnabled(true);
            enfocar(cantCuota);
        }
    } else if (w == valorCuota) {
        // From the value, a moratorium goes on to cargos promedio once the adhesion date is valid,
        // and otherwise back to its day box.
        if (Vacio(valorCuota->text())) {
            aviso(QStringLiteral("ERROR: Ingrese el valor de la Cuota. "));
        } else if (EsMoratoria(c)) {
            const bool valida = EsFechaValida(QString::number(EnteroInicial(FechaAd[0]->text())),
                                              QString::number(EnteroInicial(FechaAd[1]->text())),
                                              QString::number(EnteroInicial(FechaAd[2]->text())));
            enfocar(valida ? static_cast<QWidget*>(cargosPromedio) : FechaAd[0]);
        } else if (c == 2 || c == 3 || c == 4 || c == 7 || c == 15 || c == 22) {
            // For these plans the value completes the form. Every other plan still needs its first
            // due date.
            Alta->setEnabled(true);
            enfocar(Alta);
        } else {
            FechaVCuo1[0]->setEnabled(true);
            enfocar(FechaVCuo1[0]);
        }
    } else if (w == min) {
        if (Vacio(min->text())) {
            aviso(QStringLiteral("ERROR: Ingrese el Rango Mínimo de la Cuota. "));
        } else {
            // The whole of max is selected, so typing replaces an earlier value.
            max->selectAll();
            enfocar(max);
        }
    } else if (w == max) {
        if (Vacio(max->text()))
            aviso(QStringLiteral("ERROR: Ingrese el Rango Máximo de la Cuota. "));
        else
            enfocar(valorcuotaconv);
    } else if (w == valorcuotaconv) {
        if (valorcuotaconv->text().isEmpty())
            aviso(QStringLiteral("ERROR: Ingrese el Valor de la Cuota. "));
        else
            enfocar(agregarConv);
    } else if (w == msk_cuota_hasta_moratoria_var) {
        // The percentage must be present and read as a number no greater than 100, or the range
        // cannot be added.
        const auto p = LeerNumeroRegional(msk_porcentaje->text());
        if (msk_porcentaje->text().isEmpty() || !p || *p > 100) {
            aviso(QStringLiteral("ERROR: Ingrese porcentaje entre 0 y 100 para el valor de la cuota. "));
        } else if (!hayRangoMoratoria()) {
            // A valid percentage offers Agregar when no range exists yet; with a range already
            // present, Confirmar is next.
            cmd_agrega_cuota->setEnabled(true);
            enfocar(cmd_agrega_cuota);
        } else {
            cmd_agrega_cuota->setEnabled(false);
            enfocar(Alta);
        }
    } else if (w == msk_porcentaje) {
        // The percentage box first requires text, then a number. Moratorium plans then have a
        // minimum.
        const QString t = msk_porcentaje->text();
        if (t.isEmpty()) {
            aviso(QStringLiteral("ERROR: Ingrese el porcentaje que se aplicara al valor de la cuota. "));
        } else if (!EsNumero(t)) {
            aviso(QStringLiteral("ERROR: Ingrese el porcentaje que se aplicara al valor de la cuota de la moratoria. "));
            enfocar(msk_porcentaje);
        } else if (EsMoratoria(c)) {
            // Plan 21 needs at least 10 and other moratorium plans at least 20. For example, "15"
            // passes for plan 21 but is refused for plan 18, where "20" passes.
            const int minimo = c == 21 ? 10 : 20;
            // For moratorium plans other than 21, a checked Contado refuses any percentage typed.
            if (EnteroInicial(t) < minimo || (c != 21 && Contado->isChecked())) {
                aviso(QStringLiteral("ERROR: El valor del porcentaje que aplicará al valor de la cuota de la moratoria "
                                     "debe ser igual o superior al %1 % del valor de la cuota. ")
                          .arg(minimo));
                enfocar(msk_porcentaje);
            } else {
                // A passing percentage moves on: to "Agregar" for a range still
                // to add, else to "Confirmar".
                enfocar(!hayRangoMoratoria() && cmd_agrega_cuota->isEnabled() ? static_cast<QWidget*>(cmd_agrega_cuota)
                                                                               : Alta);
            }
        } else if (Contado->isChecked()) {
            // Outside a moratorium, cash payment has no percentage, so the box is set to 0.
            msk_porcentaje->setText(QStringLiteral("0"));
        } else if (hayRangoMoratoria()) {
            // The range already exists, so Confirmar comes next.
            cmd_agrega_cuota->setEnabled(false);
            enfocar(Alta);
        } else {
            // No range yet, so the user is offered Agregar.
            cmd_agrega_cuota->setEnabled(true);
            enfocar(cmd_agrega_cuota);
        }
    }
}

// --- confirmation -----------------------------------------------------------------

ValoresPlan AltaPlan::valores() const
{
    // Takes a copy of every field as text, so VerificarPlan and GrabarPlan work from values and
    // not from the widgets.
    ValoresPlan v;
    v.cdPlan = planElegido();
    v.dsPlan = desplan->currentIndex() < 0 ? QString() : desplan->currentText();
    // clase is 0 when no plan is chosen, so GetClasePlan is never called with code 0.
    v.clase = v.cdPlan ? GetClasePlan(static_cast<qint16>(v.cdPlan)) : 0;
    v.contado = Contado->isChecked();
    v.anticipo = Anticipo->isChecked();
    v.textAnticipo = TextAnticipo->text();
    v.cantCuota = cantCuota->text();
    v.valorCuota = valorCuota->text();
    for (int i = 0; i < 3; ++i) {
        v.fechaAd[i] = FechaAd[i]->text();
        v.fechaVCuo1[i] = FechaVCuo1[i]->text();
    }
    v.porcentaje = msk_porcentaje->text();
    v.cuotaDesde = msk_cuota_desde_moratoria_var->text();
    v.cuotaHasta = msk_cuota_hasta_moratoria_var->text();
    v.hayRangoMoratoria = hayRangoMoratoria();
    v.cargosPromedio = cargosPromedio->text();
    // The list is editable, so the chosen state is matched from the typed text, without regard to
    // case. Text that matches no item gives -1.
    const int i = cmbEstadoEstablecimiento->findText(cmbEstadoEstablecimiento->currentText(), Qt::MatchFixedString);
    v.estadoEstablec = i < 0 ? -1 : cmbEstadoEstablecimiento->itemData(i).toInt();
    v.nombreEscuela = nombreEscuela_;
    return v;
}

// Turns a field named in a VerificarPlan refusal into the widget to focus. Date fields map to
// their day box, and Ninguno gives null, which enfocar ignores.
QWidget* AltaPlan::campo(CampoPlan c) const
{
    switch (c) {
    case CampoPlan::Ninguno: return nullptr;
    case CampoPlan::desplan: return desplan;
    case CampoPlan::Contado: return Contado;
    case CampoPlan::TextAnticipo: return TextAnticipo;
    case CampoPlan::cantCuota: return cantCuota;
    case CampoPlan::valorCuota: return valorCuota;
    case CampoPlan::FechaAd: return FechaAd[0];
    case CampoPlan::FechaVCuo1: return FechaVCuo1[0];
    case CampoPlan::msk_porcentaje: return msk_porcentaje;
    case CampoPlan::cmd_agrega_cuota: return cmd_agrega_cuota;
    case CampoPlan::min: return min;
    // Both EditarConv and min lead to the min box of the convenio editor.
    case CampoPlan::EditarConv: return min;
    case CampoPlan::SALIR: return SALIR;
    }
    // Reached only for a value outside the listed enumerators.
    return nullptr;
}

void AltaPlan::Alta_Click()
{
    const ValoresPlan v = valores();
    const auto& st = state();
    // Without a current declaration, month and year are passed as 0.
    const int mes = st.ddjjActual ? st.ddjjActual->getmes() : 0;
    const int anio = st.ddjjActual ? st.ddjjActual->getanio() : 0;
    ResultadoPlan r;
    std::vector<RangoAuxiliar> rangos;
    try {
        // The ranges are read only when the check passes, because only then are they stored with
        // the plan.
        r = VerificarPlan(v, ConsultasDeBase(st.nuUnidadActual, mes, anio));
        if (!r)
            rangos = AuxiliarConvenio::Listar();
    } catch (const DbError& e) {
        aviso(e.text());
        return;
    }
    if (r) {
        // The flag keeps the focus moves caused by the message from starting other checks before
        // the focus is set below.
        ocupado_ = true;
        aviso(r->mensaje);
        if (r->diaVencimiento)
            FechaVCuo1[0]->setText(*r->diaVencimiento);
        if (r->habilitarMin)
            min->setEnabled(true);
        ocupado_ = false;
        // The refusal may also write the first due day or reopen min before the focus goes to its
        // field.
        enfocar(campo(r->foco), r->seleccionarTexto);
        return;
    }
    try {
        // Nothing is changed in the window before the save succeeds, so a failure leaves every
        // field for another try.
        GrabarPlan(st.nuUnidadActual, v, rangos);
    } catch (const DbError& e) {
        aviso(textoGrabacionFallida(QStringLiteral("No se pudo dar de alta el plan"),
                                    QStringLiteral("no se ha grabado ningún dato"), e));
        return;
    }
    MessageService::show(QStringLiteral(" El Plan fue dado de alta correctamente. "), kTitle, MsgIcon::Information);
    // The answer is taken before the range list is emptied, and whether the list could be emptied
    // does not change it.
    const bool otro = MessageService::askYesNo(QStringLiteral(" Desea cargar otro plan? "), kTitle);
    try {
        // The stored ranges belong to the plan just saved, so they are cleared whether the window
        // closes or starts another plan.
        AuxiliarConvenio::Vaciar();
    } catch (const DbError& e) {
        // The plan is stored: only the window's own list of ranges stayed.
        aviso(QStringLiteral("ATENCION: El Plan quedó dado de alta, pero no se pudo vaciar la lista de tramos de "
                             "cuotas en preparación.") +
              kCrLf + e.text());
    }
    // Closing accepts the dialog; otherwise the window is reset for a new plan.
    if (!otro) {
        accept();
        return;
    }
    // After the reset, the convenio grid is refilled, now from the emptied list.
    LimpiarAltaPlan();
    rellenarRangosConvenio();
}

// Resetting for another plan is exactly the initial state.
void AltaPlan::LimpiarAltaPlan() { ponerEstadoInicial(); }

// Called from the constructor before any handler is connected, and again after a plan is saved.
// Setting the index to -1 does not emit activated, so desplan_Click does not run.
void AltaPlan::ponerEstadoInicial()
{
    // Every control a plan's layout, its check boxes or the user's typing
    // may change, as the window first shows it: another plan keeps nothing
    // of the one before.
    desplan->setCurrentIndex(-1);
    // Signals are blocked during the reset, so contado_Changed and anticipo_Changed do not run
    // with half-reset boxes.
    for (QCheckBox* c : {Contado, Anticipo}) {
        const QSignalBlocker sinManejo(c);
        c->setChecked(false);
        c->setEnabled(true);
    }
    // Every box is emptied, enabled and given its normal colour, whichever plan had locked or
    // filled it.
    const QList<QLineEdit*> cajas = QList<QLineEdit*>{TextAnticipo, cantCuota, valorCuota, cargosPromedio, min, max,
                                                      valorcuotaconv, msk_cuota_desde_moratoria_var,
                                                      msk_cuota_hasta_moratoria_var, msk_porcentaje} +
                                    FechaAd + FechaVCuo1;
    for (QLineEdit* e : cajas) {
        e->clear();
        e->setEnabled(true);
        ColorNormal(e);
    }
    // No establishment state is chosen until the user picks one.
    cmbEstadoEstablecimiento->setCurrentIndex(-1);
    lbl_CargosPromedioPlan->setText(QStringLiteral("Cargos promedio al 20"));
    // Every range and confirm button starts enabled; the plan's layout and the user's input lock
    // them as needed.
    for (QPushButton* b : {agregarConv, eliminarConv, cmd_agrega_cuota, cmd_elimina_cuota, Alta})
        b->setEnabled(true);
    // The moratorium grid is rebuilt, taking the place of any range the previous plan had.
    IniciarGrillaMoratoria();
    // Only the convenio frame stays visible, and it is disabled until a plan shows the frame it
    // needs.
    mostrar(frm_FAdhesion, false, true);
    mostrar(frm2, false, true);
    mostrar(frmcuota, true, false);
    mostrar(frm_moratoria_var, false, false);
    // The user starts by choosing the plan.
    desplan->setFocus(Qt::OtherFocusReason);
}

}  // namespace torven
