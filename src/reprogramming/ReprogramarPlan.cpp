/*
 * Qt dialog for rectifying or reprogramming the current school's plan. cargar fills and locks the
 * fields by plan code from the stored plan and its ranges. An event filter routes Enter keys and
 * focus changes to enter, alEntrar and alSalir. Each handler gathers widget values into a struct,
 * runs a rule from ReglasRectificacion and applies the answer through mostrarAviso (message, error
 * flag, focus). The Ocupado guard on ocupado_ keeps focus moves made by a rule from triggering
 * further leave checks. Confirmar hands every field to ConfirmarRectificacion and then to
 * ConfirmarReescritura, while the convenio editor works on AuxiliarConvenio's scratch list.
 */
#include "reprogramming/ReprogramarPlan.h"

#include "reprogramming/ConfirmacionRectificacion.h"
#include "reprogramming/ReescrituraPlan.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "computation/declaracionjurada.h"
#include "planmodel/PlanDao.h"
#include "plans/ControlesPlan.h"
#include "plans/ReglasPlan.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/MessageService.h"
#include "registry/EncabezadoEscuela.h"
#include "registry/unidadAportante.h"
#include "reprogramming/ConfirmacionRectificacion.h"
#include "reprogramming/GrillaMoratoria.h"
#include "reprogramming/ReescrituraPlan.h"
#include "shell/Combos.h"
#include "shell/Estilos.h"
#include "shell/Fechas.h"
#include "shell/Grids.h"
#include "shell/GruposControles.h"
#include "shell/Input.h"
#include "shell/Lookups.h"
#include "shell/Numeros.h"
#include "shell/ProgramState.h"
#include "shell/Ventanas.h"

namespace torven {

namespace {

using C = CampoRectificacion;

const QString kTituloEditor = QStringLiteral("TORVEN");

// Marks a rule at work: the focus it moves runs no leave or enter check.
struct Ocupado {
    // Saves the flag's earlier value and restores it on destruction. Nested guards, such as
    // confirmar running Evaluar_Moratoria_de_Porcentaje_Variable, therefore keep it set until the
    // outermost one ends.
    explicit Ocupado(bool& b) : b_(b), antes_(b) { b_ = true; }
    ~Ocupado() { b_ = antes_; }
    bool& b_;
    bool antes_;
};

// A null widget (CampoRectificacion::Ninguno) is refused. isVisibleTo the window accepts a field
// inside a shown frame even before the dialog itself is visible.
bool puedeFoco(const QWidget* w) { return w && w->isEnabled() && w->isVisibleTo(w->window()); }

QFrame* marco(QWidget* parent, const char* nombre, const QRect& r)
{
    auto* f = new QFrame(parent);
    f->setObjectName(QString::fromLatin1(nombre));
    f->setGeometry(r);
    return f;
}

// Check boxes get the window's caption colour and a bold font.
QCheckBox* casilla(QWidget* parent, const char* nombre, const QString& texto, const QRect& r)
{
    auto* c = new QCheckBox(texto, parent);
    c->setObjectName(QString::fromLatin1(nombre));
    c->setGeometry(r);
    QPalette pal = c->palette();
    pal.setColor(QPalette::WindowText, kColorRotulo);
    c->setPalette(pal);
    QFont f(QStringLiteral("Comic Sans MS"), 9);
    f.setBold(true);
    c->setFont(f);
    return c;
}

// An invalid date leaves the boxes with whatever text they had.
void escribirFecha(const QList<QLineEdit*>& cajas, const QDate& d)
{
    if (d.isValid())
        FechaATextos(cajas, d);
}

}  // namespace

ReprogramarPlan::ReprogramarPlan(QWidget* parent) : QDialog(parent)
{
    construir();
}

ReprogramarPlan::~ReprogramarPlan() = default;

// Geometry is in twips converted to pixels. The adhesion, reprogramming, average-posts and range
// frames start hidden, and cargar shows the ones the plan's code uses.
void ReprogramarPlan::construir()
{
    setObjectName(QStringLiteral("ReprogramarPlan"));
    setWindowTitle(QStringLiteral("Rectificación de Planes"));
    PintarFondo(this);
    resize(TwipsAPixeles(12300), TwipsAPixeles(8900));

    Encabezado = new EncabezadoEscuela(EncabezadoEscuela::Disposicion::EnDosColumnas, this);
    Encabezado->setGeometry(RectTwips(675, 240, 10900, 1300));

    const int y1 = 1750;
    RotuloPlan(this, "Label21", QStringLiteral("Plan :"), RectTwips(675, y1 + 30, 900, 300));
    PlanText = CajaPlan(this, QStringLiteral("PlanText"), RectTwips(1600, y1, 4400, 345), 200);
    PlanText->setReadOnly(true);
    // The plan name is for display only.
    PlanText->setEnabled(false);
    Contado = casilla(this, "Contado", QStringLiteral("Contado"), RectTwips(6150, y1, 1300, 345));
    Anticipo = casilla(this, "Anticipo", QStringLiteral("Anticipo"), RectTwips(7500, y1, 1300, 345));
    TextAnticipo = CajaPlan(this, QStringLiteral("TextAnticipo"), RectTwips(8850, y1, 1500, 345), 9);

    frm_FAdhesion = marco(this, "frm_FAdhesion", RectTwips(600, 2250, 7200, 450));
    RotuloPlan(frm_FAdhesion, "lbl_Ad", QStringLiteral("Fecha adhesión y reconocimiento de deuda"),
               RectTwips(75, 60, 4400, 300));
    FechaAd = CajasFechaPlan(frm_FAdhesion, QStringLiteral("FechaAd"), 4600, 45);
    frm_FAdhesion->hide();

    frm_FReprog = marco(this, "frm_FReprog", RectTwips(600, 2700, 7200, 450));
    RotuloPlan(frm_FReprog, "lbl_Reprog", QStringLiteral("Fecha Reprogramación"), RectTwips(75, 60, 4400, 300));
    FechaReprog = CajasFechaPlan(frm_FReprog, QStringLiteral("FechaReprog"), 4600, 45);
    frm_FReprog->hide();

    frm_Gral = marco(this, "frm_Gral", RectTwips(600, 3200, 11400, 950));
    RotuloPlan(frm_Gral, "Label4", QStringLiteral("Cant. Cuotas"), RectTwips(75, 60, 1500, 300));
    cantCuota = CajaPlan(frm_Gral, QStringLiteral("cantCuota"), RectTwips(1650, 30, 600, 345), 3);
    FiltrarMayusculas(cantCuota);
    RotuloPlan(frm_Gral, "Label5", QStringLiteral("Valor Cuota"), RectTwips(2700, 60, 1400, 300));
    valorCuota = CajaPlan(frm_Gral, QStringLiteral("valorCuota"), RectTwips(4000, 30, 1300, 345), 9);
    RotuloPlan(frm_Gral, "Label6", QStringLiteral("Fecha de vencimiento Primera Cuota"), RectTwips(75, 560, 3900, 300));
    FechaVCuo1 = CajasFechaPlan(frm_Gral, QStringLiteral("FechaVCuo1"), 4000, 530);
    for (QLineEdit* e : {TextAnticipo, valorCuota})
        FiltrarMonto(e, 6);

    frm2 = marco(this, "frm2", RectTwips(600, 4250, 11400, 450));
    RotuloPlan(frm2, "lbl_CargosPromedioPlan", QStringLiteral("Cargos promedio"), RectTwips(75, 60, 1800, 300));
    cargosPromedio = CajaPlan(frm2, QStringLiteral("cargosPromedio"), RectTwips(1950, 30, 900, 345), 8);
    FiltrarDigitos(cargosPromedio);
    lbl_SituacionAdhesion = RotuloPlan(frm2, "lbl_SituacionAdhesion", QStringLiteral("Situacion al adherir"),
                                       RectTwips(3100, 60, 3300, 300));
    cmbEstadoEstablecimiento = new QComboBox(frm2);
    cmbEstadoEstablecimiento->setObjectName(QStringLiteral("cmbEstadoEstablecimiento"));
    cmbEstadoEstablecimiento->setGeometry(RectTwips(6450, 30, 4850, 345));
    EstiloDeEntrada(cmbEstadoEstablecimiento);
    frm2->hide();

    // The moratorium range editor and the convenio range editor share a place.
    const QRect lugar = RectTwips(600, 4800, 11400, 3050);
    frm_moratoria_var = new QGroupBox(QStringLiteral("Cuotas de Moratoria"), this);
    frm_moratoria_var->setObjectName(QStringLiteral("frm_moratoria_var"));
    // Only one editor is shown per plan: frmcuota for code 1 (in cargar) and frm_moratoria_var for
    // the moratoria (in cargarMoratoria).
    frm_moratoria_var->setGeometry(lugar);
    RotuloPlan(frm_moratoria_var, "Label9", QStringLiteral("Desde cuota n°:"), RectTwips(150, 400, 2400, 300));
    msk_cuota_desde_moratoria_var =
        CajaPlan(frm_moratoria_var, QStringLiteral("msk_cuota_desde_moratoria_var"), RectTwips(2600, 380, 700, 345), 3);
    RotuloPlan(frm_moratoria_var, "Label8", QStringLiteral("Hasta cuota n°:"), RectTwips(150, 900, 2400, 300));
    msk_cuota_hasta_moratoria_var =
        CajaPlan(frm_moratoria_var, QStringLiteral("msk_cuota_hasta_moratoria_var"), RectTwips(2600, 880, 700, 345), 3);
    // The range boxes are filled by the count check and by Deshacer, never typed.
    for (QLineEdit* e : {msk_cuota_desde_moratoria_var, msk_cuota_hasta_moratoria_var})
        e->setEnabled(false);
    RotuloPlan(frm_moratoria_var, "lbl_porcentaje", QStringLiteral("Porcentaje de la cuota"),
               RectTwips(150, 1400, 2400, 300));
    msk_porcentaje = CajaPlan(frm_moratoria_var, QStringLiteral("msk_porcentaje"), RectTwips(2600, 1380, 1100, 345), 7);
    FiltrarMonto(msk_porcentaje, 4, true);
    cmd_agrega_cuota = BotonPlan(frm_moratoria_var, QStringLiteral("cmd_agrega_cuota"), QStringLiteral("Rectificar"),
                                 RectTwips(150, 2100, 1800, 435));
    cmd_elimina_cuota = BotonPlan(frm_moratoria_var, QStringLiteral("cmd_elimina_cuota"), QStringLiteral("Deshacer"),
                                  RectTwips(2200, 2100, 1800, 435));
    // The grid helper is owned here; its table is a child of the moratorium frame.
    grilla_ = std::make_unique<GrillaMoratoria>(frm_moratoria_var);
    grilla_->tabla()->setGeometry(RectTwips(4300, 300, 6950, 2600));
    frm_moratoria_var->hide();
    frm_moratoria_var->setEnabled(false);

    const EditorRangosConvenio editor = CrearEditorRangosConvenio(this, lugar);
    frmcuota = editor.marco;
    min = editor.min;
    max = editor.max;
    valorcuotaconv = editor.valor;
    EditarConv = BotonPlan(frmcuota, QStringLiteral("EditarConv"), QStringLiteral("Editar"),
                           RectTwips(150, 2100, 1300, 435));
    rectificarConv = BotonPlan(frmcuota, QStringLiteral("rectificarConv"), QStringLiteral("Rectificar"),
                               RectTwips(1550, 2100, 1300, 435));
    eliminarConv = BotonPlan(frmcuota, QStringLiteral("eliminarConv"), QStringLiteral("Eliminar"),
                             RectTwips(2950, 2100, 1300, 435));
    cuotasdb = GrillaRangosConvenio(frmcuota, RectTwips(4500, 300, 6750, 2600),
                                    {QStringLiteral("Desde cuota n°"), QStringLiteral("Hasta cuota n°"),
                                     QStringLiteral("Valor de la cuota en pesos")},
                                    1800);
    frmcuota->hide();
    // The editor's boxes open locked; only EditarConv unlocks them.
    habilitarRangos(false);

    Confirmar = BotonPlan(this, QStringLiteral("Confirmar"), QStringLiteral("Confirmar"), RectTwips(7800, 8100, 1800, 435));
    Salir = BotonPlan(this, QStringLiteral("Salir"), QStringLiteral("Volver"), RectTwips(9800, 8100, 1800, 435));

    // Handlers that may reach the database run inside proteger, so a DbError ends as a message.
    // Confirmar connects directly because confirmar wraps its own checks.
    connect(Contado, &QCheckBox::clicked, this, [this] { proteger([this] { Contado_Click(); }); });
    connect(Anticipo, &QCheckBox::clicked, this, [this] { proteger([this] { Anticipo_Click(); }); });
    connect(cmd_agrega_cuota, &QPushButton::clicked, this, [this] { proteger([this] { cmd_agrega_cuota_Click(); }); });
    connect(cmd_elimina_cuota, &QPushButton::clicked, this, [this] { proteger([this] { cmd_elimina_cuota_Click(); }); });
    connect(EditarConv, &QPushButton::clicked, this, [this] { EditarConv_Click(); });
    connect(rectificarConv, &QPushButton::clicked, this, [this] { proteger([this] { rectificarConv_Click(); }); });
    connect(eliminarConv, &QPushButton::clicked, this, [this] { proteger([this] { eliminarConv_Click(); }); });
    connect(Salir, &QPushButton::clicked, this, [this] { proteger([this] { Salir_Click(); }); });
    connect(Confirmar, &QPushButton::clicked, this, &ReprogramarPlan::confirmar);
    // Moving to another row reloads the editor boxes from that row and locks them again,
    // discarding any typing. A column change within the row does nothing.
    connect(cuotasdb, &QTableWidget::currentCellChanged, this, [this](int fila, int, int anterior, int) {
        if (fila != anterior) {
            mostrarRangos();
            habilitarRangos(false);
        }
    });
    // Any edit of the count forgets the last accepted reading, so the next leaving of the box
    // checks it again.
    connect(cantCuota, &QLineEdit::textChanged, this, [this] { cantCuotaAceptada_.reset(); });
    // A percentage typed makes the range button available; an emptied box does not.
    connect(msk_porcentaje, &QLineEdit::textEdited, this,
            [this](const QString& t) { cmd_agrega_cuota->setEnabled(!t.isEmpty()); });

    // Only these widgets get the Enter and focus logic; check boxes and buttons act through their
    // clicked signals.
    QList<QWidget*> vigilados = {TextAnticipo, cantCuota,      valorCuota, cargosPromedio, cmbEstadoEstablecimiento,
                                 msk_porcentaje, min,          max,        valorcuotaconv};
    for (QLineEdit* e : FechaAd + FechaReprog + FechaVCuo1)
        vigilados << e;
    for (QWidget* w : vigilados)
        w->installEventFilter(this);
    PrepararVentana(this, Cierre::SoloBotones, Tamano::Maximizada);
}

template <typename F>
bool ReprogramarPlan::proteger(F&& f)
{
    // Returns false when a DbError interrupted f; any other exception passes through.
    try {
        f();
        return true;
    } catch (const DbError& e) {
        aviso(e.text());
        return false;
    }
}

void ReprogramarPlan::ShowWith(int cdPlan, bool opc_reprogram)
{
    // The dialog is a local, so it is destroyed once the modal loop returns. A failed load shows
    // the error and never opens it.
    ReprogramarPlan w(QApplication::activeWindow());
    try {
        w.cargar(cdPlan, opc_reprogram);
    } catch (const DbError& e) {
        MessageService::error(e.text());
        return;
    }
    w.setWindowState(Qt::WindowMaximized);
    MessageService::execModal(&w);
}

void ReprogramarPlan::abrir(const QString& arg)
{
    // The argument reads "code,mode": "18,1" opens plan 18 for reprogramming. A missing code reads
    // as 0, and any mode other than "1" means rectifying.
    const QStringList partes = arg.split(QLatin1Char(','));
    ShowWith(partes.value(0).trimmed().toInt(), partes.value(1).trimmed() == QLatin1String("1"));
}

void ReprogramarPlan::aviso(const QString& texto) { MessageService::show(texto, kTitle, MsgIcon::Exclamation); }

void ReprogramarPlan::vaciar(const QList<QLineEdit*>& cajas)
{
    for (QLineEdit* c : cajas)
        c->clear();
}

void ReprogramarPlan::habilitar(const QList<QLineEdit*>& cajas, bool si)
{
    for (QLineEdit* c : cajas)
        c->setEnabled(si);
}

QWidget* ReprogramarPlan::campo(CampoRectificacion c) const
{
    // Date targets land on their day box, and Ninguno maps to nullptr, which enfocar ignores.
    switch (c) {
    case C::Ninguno: return nullptr;
    case C::cantCuota: return cantCuota;
    case C::valorCuota: return valorCuota;
    case C::TextAnticipo: return TextAnticipo;
    case C::Contado: return Contado;
    case C::FechaAd: return FechaAd[0];
    case C::FechaReprog: return FechaReprog[0];
    case C::FechaVCuo1: return FechaVCuo1[0];
    case C::cargosPromedio: return cargosPromedio;
    case C::cmbEstadoEstablecimiento: return cmbEstadoEstablecimiento;
    case C::msk_porcentaje: return msk_porcentaje;
    case C::cmd_agrega_cuota: return cmd_agrega_cuota;
    case C::EditarConv: return EditarConv;
    case C::min: return min;
    case C::Confirmar: return Confirmar;
    case C::Salir: return Salir;
    }
    return nullptr;
}

void ReprogramarPlan::enfocar(CampoRectificacion c, bool seleccionar)
{
    QWidget* w = campo(c);
    // A disabled or hidden target is skipped silently, so naming a field the plan does not use
    // leaves the focus where it is.
    if (!puedeFoco(w))
        return;
    if (seleccionar)
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->selectAll();
    w->setFocus(Qt::OtherFocusReason);
}

void ReprogramarPlan::enfocar(CampoPlan c, bool seleccionar)
{
    // Translates the creation window's field enum; values with no field here become Ninguno.
    C campo = C::Ninguno;
    switch (c) {
    case CampoPlan::Contado: campo = C::Contado; break;
    case CampoPlan::TextAnticipo: campo = C::TextAnticipo; break;
    case CampoPlan::cantCuota: campo = C::cantCuota; break;
    case CampoPlan::valorCuota: campo = C::valorCuota; break;
    case CampoPlan::FechaAd: campo = C::FechaAd; break;
    case CampoPlan::FechaVCuo1: campo = C::FechaVCuo1; break;
    case CampoPlan::msk_porcentaje: campo = C::msk_porcentaje; break;
    case CampoPlan::cmd_agrega_cuota: campo = C::cmd_agrega_cuota; break;
    case CampoPlan::min: campo = C::min; break;
    case CampoPlan::EditarConv: campo = C::EditarConv; break;
    case CampoPlan::SALIR: campo = C::Salir; break;
    default: break;   // the creation window's plan list: not here
    }
    enfocar(campo, seleccionar);
}

void ReprogramarPlan::mostrarAviso(const AvisoRectificacion& a)
{
    if (!a.mensaje.isEmpty())
        aviso(a.mensaje);
    // A nullopt bandera keeps whatever an earlier check set.
    if (a.bandera)
        hayErrorValidacion_ = *a.bandera;
    enfocar(a.foco);
}

void ReprogramarPlan::setValorCuota(const QString& texto) { valorCuota->setText(texto); }

QList<QLineEdit*> ReprogramarPlan::generales() const
{
    // The three boxes that check-box changes empty together.
    return {TextAnticipo, valorCuota, cantCuota};
}

// --- the load ----------------------------------------------------------------------

void ReprogramarPlan::cargar(int cdPlan, bool opc_reprogram)
{
    // Codes are tried in a fixed order and the first match wins. Codes 8 to 14 that have the
    // Anticipo/Contado line fall through to the later branches.
    modoReprogramacion_ = opc_reprogram;
    cdPlanActual_ = cdPlan;
    const int cd = cdPlan;
    const qint32 u = state().nuUnidadActual;
    // The scratch list holds only the ranges of this plan.
    AuxiliarConvenio::Vaciar();
    clase_ = GetClasePlan(static_cast<qint16>(cd));
    if (state().ddjjActual && state().ddjjActual->GetUnidad())
        Encabezado->Mostrar(*state().ddjjActual->GetUnidad());
    PlanText->setText(NombrePlan(cd));
    const FilaPlan plan = LeerPlan(u, cd).value_or(FilaPlan{});
    const RangosPlan rangos = LeerRangosPlan(u, cd);

    // The due date boxes are filled and then locked.
    const auto fijarVencimiento = [this](const QString& d, const QString& m, const QString& a) {
        FechaVCuo1[0]->setText(d);
        FechaVCuo1[1]->setText(m);
        FechaVCuo1[2]->setText(a);
        habilitar(FechaVCuo1, false);
    };
    const auto casillas = [this](bool si) {
        Contado->setEnabled(si);
        Anticipo->setEnabled(si);
        TextAnticipo->setEnabled(si);
    };
    // Code 1: value 0 and locked, no check boxes, and the stored convenio ranges copied into the
    // scratch list the editor edits.
    if (cd == 1) {
        escribirFecha(FechaVCuo1, plan.dtVpc);
        valorCuota->setText(QStringLiteral("0"));
        valorCuota->setEnabled(false);
        casillas(false);
        frmcuota->show();
        for (const RangoConvenio& r : rangos.convenio)
            AuxiliarConvenio::Agregar(r.nuMin, r.nuMax, r.qtCuota);
    } else if (cd == 2 || cd == 3 || cd == 4) {
        if (cd == 4)
            fijarVencimiento(QStringLiteral("20"), QStringLiteral("05"), QStringLiteral("2004"));
        else
            fijarVencimiento(QStringLiteral("17"), QStringLiteral("05"), QStringLiteral("2002"));
        valorCuota->setText(FormatoImporte(plan.qtCuota));
        casillas(false);
    } else if (cd == 6 || cd == 7) {
        cargarSeisSiete(plan, rangos);
    } else if (cd == 15 || cd == 16) {
        escribirFecha(FechaVCuo1, plan.dtVpc);
        habilitar(FechaVCuo1, false);
        valorCuota->setText(FormatoImporte(plan.qtCuota));
        TextAnticipo->clear();
        casillas(false);
    } else if (cd >= 8 && cd <= 14 && !ConLineaAnticipoContado(static_cast<qint16>(cd))) {
        // A cash amount or a down payment needs the instalment list's line
        // "Anticipo/Contado" to be paid by: of these codes only 8 has it.
        TextAnticipo->clear();
        casillas(false);
    } else if (EsMoratoria(cd)) {
        cargarMoratoria(plan, rangos);
    } else if (cd == 22) {
        escribirFecha(FechaVCuo1, plan.dtVpc);
        habilitar(FechaVCuo1, false);
        valorCuota->setText(FormatoImporte(plan.qtCuota));
        TextAnticipo->clear();
        TextAnticipo->setEnabled(false);
        Anticipo->setEnabled(false);
        Contado->setEnabled(true);
        frm_FAdhesion->show();
        frm_FAdhesion->setEnabled(false);
        if (const auto m = rangos.moratoriaActual())
            escribirFecha(FechaAd, m->fecAdhesion);
    } else if (clase_ == kClaseCompromisoDePago) {
        escribirFecha(FechaVCuo1, plan.dtVpc);
        valorCuota->setText(FormatoImporte(plan.qtCuota));
        casillas(false);
    } else if (clase_ == kClaseCuotaFijaConAnticipo) {
        cargarClase4(plan, rangos);
    }
    // Runs for every code, so the editor grid always mirrors the scratch list even while hidden.
    refrescarConvenio();
    // Setting the count fires textChanged, which leaves cantCuotaAceptada_ empty: the first
    // leaving of the box always runs the check.
    cantCuota->setText(QString::number(plan.nuCuotas));
    mostrarCaptions();
}

// With no convenio rows the plan is cash: the stored amount goes into the down payment box, and
// the count and value boxes are locked. Otherwise each row fills the down payment or the value
// according to esAnticipo, and a later row overwrites an earlier one.
void ReprogramarPlan::cargarSeisSiete(const FilaPlan& plan, const RangosPlan& rangos)
{
    // Without a stored first due date, today's date is shown.
    escribirFecha(FechaVCuo1, plan.dtVpc.isValid() ? plan.dtVpc : Clock::today());
    Contado->setEnabled(true);
    Anticipo->setEnabled(true);
    TextAnticipo->setEnabled(true);
    if (rangos.convenio.empty()) {
        Contado->setChecked(true);
        TextAnticipo->setText(FormatoImporte(plan.qtCuota));
        cantCuota->clear();
        cantCuota->setEnabled(false);
        valorCuota->setText(QStringLiteral("-"));
        valorCuota->setEnabled(false);
        habilitar(FechaVCuo1, false);
        return;
    }
    Anticipo->setChecked(true);
    valorCuota->setEnabled(true);
    for (const RangoConvenio& r : rangos.convenio)
        (r.esAnticipo() ? TextAnticipo : valorCuota)->setText(FormatoImporte(r.qtCuota));
    if (cdPlanActual_ == 7)
        habilitar(FechaVCuo1, false);
}

// Same split as codes 6 and 7, plus the adhesion date. Anticipo is ticked only when a down-payment
// row exists, and the count is the end of the last non-down-payment row.
void ReprogramarPlan::cargarClase4(const FilaPlan& plan, const RangosPlan& rangos)
{
    escribirFecha(FechaVCuo1, plan.dtVpc.isValid() ? plan.dtVpc : Clock::today());
    frm_FAdhesion->show();
    frm_FAdhesion->setEnabled(true);
    habilitar(FechaAd, true);
    escribirFecha(FechaAd, plan.dtAdhesion);
    Contado->setEnabled(true);
    Anticipo->setEnabled(true);
    TextAnticipo->setEnabled(true);
    if (rangos.convenio.empty()) {
        Contado->setChecked(true);
        Anticipo->setChecked(false);
        TextAnticipo->setText(FormatoImporte(plan.qtCuota));
        cantCuota->clear();
        cantCuota->setEnabled(false);
        valorCuota->setText(QStringLiteral("-"));
        valorCuota->setEnabled(false);
    } else {
        Contado->setChecked(false);
        Anticipo->setChecked(false);
        valorCuota->setEnabled(true);
        for (const RangoConvenio& r : rangos.convenio) {
            if (r.esAnticipo()) {
                TextAnticipo->setText(FormatoImporte(r.qtCuota));
                Anticipo->setChecked(true);
            } else {
                valorCuota->setText(FormatoImporte(r.qtCuota));
                cantCuota->setText(QString::number(r.nuMax));
            }
        }
    }
    habilitar(FechaVCuo1, true);
}

void ReprogramarPlan::cargarMoratoria(const FilaPlan& plan, const RangosPlan& rangos)
{
    const int cd = cdPlanActual_;
    // Cash is shown only when rectifying and Plan.qt_cuota is positive; reprogramming always
    // starts from instalments.
    const bool contado = plan.qtCuota > 0 && !modoReprogramacion_;
    Contado->setChecked(contado);
    Contado->setEnabled(true);
    valorCuota->setText(contado ? FormatoImporte(plan.qtCuota) : QStringLiteral("0"));
    valorCuota->setEnabled(contado);
    cantCuota->setEnabled(!contado);
    msk_porcentaje->setEnabled(!contado);
    frm_FAdhesion->show();
    frm_FAdhesion->setEnabled(false);
    frm_FReprog->setVisible(modoReprogramacion_);
    // Only code 21 has a down payment; the other moratoria hide its boxes.
    if (cd == 21) {
        TextAnticipo->setEnabled(true);
        Anticipo->setEnabled(true);
        Anticipo->setChecked(true);
        if (const auto a = rangos.anticipo())
            TextAnticipo->setText(FormatoImporte(a->qtCuota));
    } else {
        TextAnticipo->clear();
        TextAnticipo->setEnabled(false);
        TextAnticipo->hide();
        Anticipo->setEnabled(false);
        Anticipo->hide();
    }
    escribirFecha(FechaVCuo1, plan.dtVpc);
    habilitar(FechaVCuo1, false);
    frm_moratoria_var->setEnabled(true);
    frm_moratoria_var->show();
    frm2->show();
    CargarCombo(cmbEstadoEstablecimiento, QStringLiteral("UnidadAportanteEstado"), QStringLiteral("ds_estado_establec"),
                QStringLiteral("cd_estado_establec"), kClaveEntera32);
    // No situation is selected until a stored range sets one.
    cmbEstadoEstablecimiento->setCurrentIndex(-1);
    const auto ultimo = rangos.moratoriaActual();
    if (!ultimo)
        return;
    cantCuota->setText(QString::number(ultimo->cuotaHasta));
    // Here the plan's amount decides between "CONTADO" and the percentage; in the grid below, each
    // row's own percentage decides.
    msk_porcentaje->setText(plan.qtCuota == 0 ? FormatoImporte(ultimo->cuotaPorcentaje) : QStringLiteral("CONTADO"));
    escribirFecha(FechaAd, ultimo->fecAdhesion);
    msk_cuota_desde_moratoria_var->setText(QStringLiteral("%1").arg(ultimo->cuotaDesde, 3, 10, QLatin1Char('0')));
    msk_cuota_hasta_moratoria_var->setText(QStringLiteral("%1").arg(ultimo->cuotaHasta, 3, 10, QLatin1Char('0')));
    cargosPromedio->setText(QString::number(ultimo->promedioCargos));
    // The list position is the stored code minus 1, as in EstadoDeshacer.
    cmbEstadoEstablecimiento->setCurrentIndex(ultimo->cdEstadoEstablec - 1);
    std::vector<FilaRangoRectificacion> filas;
    for (const RangoMoratoria& r : rangos.moratoria)
        filas.push_back(FilaDeRango(r, r.cuotaPorcentaje == 0 ? QStringLiteral("CONTADO")
                                                               : FormatoImporte(r.cuotaPorcentaje)));
    grilla_->mostrar(filas);
    // Nothing to undo yet, and the range button is ready.
    cmd_elimina_cuota->setEnabled(false);
    cmd_agrega_cuota->setEnabled(true);
}

void ReprogramarPlan::mostrarCaptions()
{
    // Only the moratoria have different captions for the two modes.
    if (!EsMoratoria(cdPlanActual_))
        return;
    const bool r = modoReprogramacion_;
    setWindowTitle(r ? QStringLiteral("Reprogramación de Planes") : QStringLiteral("Rectificación de Planes"));
    cmd_agrega_cuota->setText(r ? QStringLiteral("Reprogramar") : QStringLiteral("Rectificar"));
    lbl_SituacionAdhesion->setText(r ? QStringLiteral("Situación a la Reprogramación")
                                     : QStringLiteral("Situación a la Adhesion"));
    Confirmar->setText(QStringLiteral("Confirmar"));
}

// --- what the confirmation reads ---------------------------------------------------

ValoresRectificacion ReprogramarPlan::valores() const
{
    ValoresRectificacion v;
    v.modoReprogramacion = modoReprogramacion_;
    v.nuUnidad = state().nuUnidadActual;
    v.cdPlan = cdPlanActual_;
    v.clase = clase_;
    v.planText = PlanText->text();
    v.contado = Contado->isChecked();
    v.anticipo = Anticipo->isChecked();
    v.textAnticipo = TextAnticipo->text();
    v.cantCuota = cantCuota->text();
    v.valorCuota = valorCuota->text();
    for (int i = 0; i < 3; ++i) {
        v.fechaVCuo1[i] = FechaVCuo1[i]->text();
        v.fechaAd[i] = FechaAd[i]->text();
        v.fechaReprog[i] = FechaReprog[i]->text();
    }
    v.cargosPromedio = cargosPromedio->text();
    // The selected item's data, or -1 with no selection.
    v.estadoEstablec = cmbEstadoEstablecimiento->currentIndex() < 0
                           ? -1
                           : cmbEstadoEstablecimiento->currentData().toInt();
    v.porcentaje = msk_porcentaje->text();
    v.porcentajeHabilitado = msk_porcentaje->isEnabled();
    // The grid as shown, including any range-button edit, is what the confirmation reads.
    v.rangos = grilla_->rangos();
    return v;
}

void ReprogramarPlan::confirmar()
{
    // Held for the whole confirmation, so focus moves made by its checks start no leave checks.
    const Ocupado o(ocupado_);
    ValoresRectificacion v = valores();
    ChequeosVentanaRectificacion ventana;
    // The window's own checks are handed in as callbacks, so ConfirmarRectificacion can run them
    // and read the flag they leave.
    ventana.rangosMoratoria = [this] {
        Evaluar_Moratoria_de_Porcentaje_Variable();
        return hayErrorValidacion_;
    };
    ventana.anticipo = [this] {
        TextAnticipo_LostFocus();
        return hayErrorValidacion_;
    };
    ResultadoConfirmacion r;
    // A check that could not read what it looks at passes nothing: the plan is not written.
    if (!proteger([&] { r = ConfirmarRectificacion(v, ConsultasRectificacionDeBase(v.nuUnidad, v.cdPlan), ventana); }))
        return;
    // The confirmation may settle on another value; the box shows it even when the confirmation
    // then refuses.
    if (r.valorCuota != v.valorCuota)
        setValorCuota(r.valorCuota);
    // Only raises the flag; a passing confirmation never clears an error an earlier check left.
    if (r.hayErrorValidacion)
        hayErrorValidacion_ = true;
    if (r.rechazo) {
        if (!r.rechazo->mensaje.isEmpty())
            aviso(r.rechazo->mensaje);
        enfocar(r.rechazo->foco, r.rechazo->seleccionarTexto);
        return;
    }
    // The rewrite reads the settled value, not the typed one; the window closes only when the
    // rewrite succeeds.
    v.valorCuota = r.valorCuota;
    if (ConfirmarReescritura(v))
        cerrar();
}

void ReprogramarPlan::Salir_Click()
{
    // Discards the editor's changes; nothing has been written.
    AuxiliarConvenio::Vaciar();
    reject();
}

// --- the moratorium ranges ----------------------------------------------------------

void ReprogramarPlan::chequeoPorcentaje()
{
    mostrarAviso(ChequeoPorcentaje(cdPlanActual_, Contado->isChecked(), msk_porcentaje->text()));
}

void ReprogramarPlan::chequeoCargos()
{
    const AvisoRectificacion a = ChequeoCargos(cargosPromedio->text(), PlanText->text());
    // The error tint stays on cargosPromedio until a passing check, because the event filter keeps
    // it while the flag is set.
    if (!a.falla())
        ColorNormal(cargosPromedio);
    mostrarAviso(a);
}

void ReprogramarPlan::TextAnticipo_LostFocus() { mostrarAviso(ChequeoAnticipoPlanB(cdPlanActual_, TextAnticipo->text())); }

void ReprogramarPlan::Evaluar_Moratoria_de_Porcentaje_Variable()
{
    // Stops at the first check that sets the flag, so its message and focus are the ones the user
    // sees.
    const Ocupado o(ocupado_);
    chequeoPorcentaje();
    if (hayErrorValidacion_)
        return;
    cantCuota_LostFocus();
    if (hayErrorValidacion_)
        return;
    chequeoCargos();
    if (hayErrorValidacion_)
        return;
    TextAnticipo_LostFocus();
}

void ReprogramarPlan::cantCuota_LostFocus()
{
    // Everything the count rule reads is taken from the window and the database here.
    ColorNormal(cantCuota);
    const qint32 u = state().nuUnidadActual;
    DatosCantidad d;
    d.cdPlan = cdPlanActual_;
    d.clase = clase_;
    d.reprogramacion = modoReprogramacion_;
    d.cantCuota = cantCuota->text();
    d.contado = Contado->isChecked();
    d.anticipo = Anticipo->isChecked();
    d.textAnticipo = TextAnticipo->text();
    for (int i = 0; i < 3; ++i)
        d.fechaAd[i] = FechaAd[i]->text();
    // Ranges are read only for the moratoria and code 22.
    if (EsMoratoria(d.cdPlan) || d.cdPlan == 22)
        d.rangos = LeerRangosPlan(u, d.cdPlan).moratoria;
    d.pagos = PagosDelPlan(u, d.cdPlan);
    // The instalment lists are built only when payments exist; without payments no line can be
    // lost, and the check passes.
    if (!d.pagos.empty()) {
        d.lineas = LineasCuota(static_cast<qint16>(d.cdPlan), u);
        // valores() reads the window as it stands, including the count just typed.
        const ValoresRectificacion v = valores();
        d.lineasTrasReescribir = LineasTrasReescribir(v);
        // The plan as a count of 1 leaves it (r.marcarContado below).
        d.lineasAlContado = LineasAlContado(v);
    }
    const ResultadoCantidad r = ReglaCantidadCuotas(d);
    if (r.valorCuotaCero) {
        valorCuota->setText(QStringLiteral("0"));
        valorCuota->setEnabled(false);
        ColorNormal(valorCuota);
    }
    if (r.desde)
        msk_cuota_desde_moratoria_var->setText(*r.desde);
    if (r.hasta)
        msk_cuota_hasta_moratoria_var->setText(*r.hasta);
    // A one-instalment moratorium turns cash: the value opens for the cash amount, and the
    // percentage is fixed to "CONTADO".
    if (r.pasarAContado) {
        Contado->setEnabled(true);
        Contado->setChecked(true);
        msk_porcentaje->setText(QStringLiteral("CONTADO"));
        cmd_agrega_cuota->setEnabled(true);
        msk_porcentaje->setEnabled(false);
        valorCuota->setEnabled(true);
    }
    if (r.marcarContado) {
        Anticipo->setChecked(false);
        Contado->setChecked(true);
        TextAnticipo->clear();
    }
    // Empty texts empty the boxes, and any other texts replace the due date.
    if (r.vencimiento)
        for (int i = 0; i < 3; ++i)
            FechaVCuo1[i]->setText(r.vencimiento->at(i));
    // Left with Enter, the count hands on to the average posts, the
    // situation and the percentage before the range button: the user sets
    // them all, then applies the range.
    AvisoRectificacion a = r.aviso;
    // enterEnCantidad_ is true only while enter() moves the focus away from the count.
    if (enterEnCantidad_ && a.foco == C::cmd_agrega_cuota)
        a.foco = C::Ninguno;
    // A count told about is told again at the next leaving.
    if (a.mensaje.isEmpty())
        cantCuotaAceptada_ = lecturaCantidad();
    else
        cantCuotaAceptada_.reset();
    mostrarAviso(a);
}

LecturaCantidad ReprogramarPlan::lecturaCantidad() const
{
    // db().generation() ties the reading to the data: any write since the last accepted check
    // makes the readings differ, so the check runs again.
    return LecturaDeCantidad(clase_, {cantCuota->text(), Contado->isChecked(), Anticipo->isChecked(),
                                      TextAnticipo->text(), {FechaAd[0]->text(), FechaAd[1]->text(), FechaAd[2]->text()},
                                      db().generation()});
}

void ReprogramarPlan::cmd_agrega_cuota_Click()
{
    const Ocupado o(ocupado_);
    // The percentage is checked again first; an error stops before the stored ranges are read.
    chequeoPorcentaje();
    if (hayErrorValidacion_)
        return;
    const qint32 u = state().nuUnidadActual;
    DatosRango d;
    d.reprogramacion = modoReprogramacion_;
    d.planText = PlanText->text();
    d.porcentaje = msk_porcentaje->text();
    d.cantCuota = cantCuota->text();
    d.cargosPromedio = cargosPromedio->text();
    d.desde = msk_cuota_desde_moratoria_var->text();
    d.hasta = msk_cuota_hasta_moratoria_var->text();
    for (int i = 0; i < 3; ++i)
        d.fechaReprog[i] = FechaReprog[i]->text();
    d.rangos = LeerRangosPlan(u, cdPlanActual_).moratoria;
    d.grilla = grilla_->rangos();
    const ResultadoRango r = AplicarRango(d);
    // No stored range or an empty grid: the button does nothing, silently.
    if (r.sinRangos)
        return;
    if (!r.aplicado()) {
        mostrarAviso(r.aviso);
        return;
    }
    // Once applied, the count is locked and Deshacer becomes the only way back.
    grilla_->mostrar(r.grilla);
    cmd_elimina_cuota->setEnabled(true);
    cmd_agrega_cuota->setEnabled(false);
    cantCuota->setEnabled(false);
    // On to "Confirmar": the next Enter must not land on "Deshacer".
    enfocar(C::Confirmar);
}

void ReprogramarPlan::cmd_elimina_cuota_Click()
{
    const qint32 u = state().nuUnidadActual;
    // Undo reloads stored data, so every grid edit made since the load is discarded.
    const auto rangos = LeerRangosPlan(u, cdPlanActual_).moratoria;
    if (rangos.empty())
        return;
    const EstadoMoratoria e = EstadoDeshacer(LeerPlan(u, cdPlanActual_).value_or(FilaPlan{}), rangos);
    Contado->setEnabled(true);
    Contado->setChecked(e.contado);
    // Without cash, the value box keeps its current text.
    if (e.contado)
        valorCuota->setText(e.valorCuota);
    msk_cuota_desde_moratoria_var->setText(e.desde);
    msk_cuota_hasta_moratoria_var->setText(e.hasta);
    msk_porcentaje->setText(e.porcentaje);
    cargosPromedio->setText(e.cargosPromedio);
    cmbEstadoEstablecimiento->setCurrentIndex(e.situacion);
    for (int i = 0; i < 3; ++i)
        FechaAd[i]->setText(e.fechaAd[i]);
    cantCuota->setText(e.cantCuota);
    grilla_->mostrar(e.grilla);
    cmd_elimina_cuota->setEnabled(false);
    cmd_agrega_cuota->setEnabled(true);
    cantCuota->setEnabled(true);
}

// --- check boxes: the user's changes ----------------------------------------------

void ReprogramarPlan::Contado_Click()
{
    // For class 4 and codes 6 and 7, Contado and Anticipo exclude each other. Ticking Contado with
    // Anticipo ticked unticks it and runs Anticipo_Click, which empties and opens the boxes. Then
    // the boxes are emptied again, and value and count are locked.
    const Ocupado o(ocupado_);
    const int c = cdPlanActual_;
    const bool si = Contado->isChecked();
    if (clase_ == kClaseCuotaFijaConAnticipo || c == 6 || c == 7) {
        if (si && Anticipo->isChecked()) {
            // Unticking the other box is a change of that box.
            Anticipo->setChecked(false);
            Anticipo_Click();
        }
        vaciar(generales());
        habilitar({valorCuota, cantCuota}, !si);
        // Code 7's first due date is never touched here.
        if (c != 7) {
            vaciar(FechaVCuo1);
            habilitar(FechaVCuo1, !si);
        }
    } else if (EsMoratoria(c)) {
        // Cash on a moratorium means one instalment. The count is set to 1 and checked at once,
        // the path that may set pasarAContado; then the percentage is fixed and the count locked.
        if (si) {
            valorCuota->setEnabled(true);
            cantCuota->setText(QStringLiteral("1"));
            cantCuota_LostFocus();
            msk_porcentaje->setText(QStringLiteral("CONTADO"));
            msk_porcentaje->setEnabled(false);
            cmd_agrega_cuota->setEnabled(true);
            cantCuota->setEnabled(false);
        } else {
            valorCuota->setEnabled(false);
            cantCuota->clear();
            msk_porcentaje->clear();
            msk_porcentaje->setEnabled(true);
            cmd_agrega_cuota->setEnabled(false);
            valorCuota->setText(QStringLiteral("0"));
            cantCuota->setEnabled(true);
        }
    } else if (c == 22) {
        // Code 22 only sets or empties the count; its check runs when the box is left.
        cantCuota->setText(si ? QStringLiteral("1") : QString());
    }
}

void ReprogramarPlan::Anticipo_Click()
{
    const int c = cdPlanActual_;
    if (clase_ != kClaseCuotaFijaConAnticipo && c != 6 && c != 7)
        return;
    // Unticking Contado runs its handler, which, with Contado now off, empties the boxes and opens
    // them again.
    if (Anticipo->isChecked()) {
        if (Contado->isChecked()) {
            Contado->setChecked(false);
            Contado_Click();
        }
        TextAnticipo->setEnabled(true);
    }
    vaciar(generales());
    habilitar({valorCuota, cantCuota}, true);
    // Unlike Contado, every change of Anticipo reopens value and count; code 7 keeps its due date
    // locked.
    habilitar(FechaVCuo1, c != 7);
}

// --- keys and focus -------------------------------------------------------------------

bool ReprogramarPlan::eventFilter(QObject* obj, QEvent* ev)
{
    auto* w = qobject_cast<QWidget*>(obj);
    if (!w)
        return QDialog::eventFilter(obj, ev);
    // Enter is consumed here, so the boxes never see it, and its handling runs inside proteger.
    if (ev->type() == QEvent::KeyPress && EsEnter(static_cast<QKeyEvent*>(ev))) {
        proteger([this, w] { enter(w); });
        return true;
    }
    if (ev->type() == QEvent::FocusIn || ev->type() == QEvent::FocusOut) {
        const auto razon = static_cast<QFocusEvent*>(ev)->reason();
        // A message box or a menu taking the focus for a moment is no leaving.
        const bool deVentana = razon == Qt::ActiveWindowFocusReason || razon == Qt::PopupFocusReason;
        if (ev->type() == QEvent::FocusIn) {
            ColorFoco(w);
            if (!deVentana)
                proteger([this, w] { alEntrar(w); });
        } else {
            if (!deVentana)
                proteger([this, w] { alSalir(w); });
            // cargosPromedio keeps its error colour while the flag is set.
            if (w != cargosPromedio || !hayErrorValidacion_)
                ColorNormal(w);
        }
    }
    return QDialog::eventFilter(obj, ev);
}

void ReprogramarPlan::alEntrar(QWidget* w)
{
    if (ocupado_ || !isVisible())
        return;
    // Entering either value box with an empty count sends the user back to the count. The guard
    // keeps that refocus from running a leave check on the value box.
    if ((w == valorCuota || w == valorcuotaconv) && Vacio(cantCuota->text())) {
        const Ocupado o(ocupado_);
        aviso(QStringLiteral("ERROR: Ingrese La Cantidad de Cuotas. "));
        enfocar(C::cantCuota);
    }
}

void ReprogramarPlan::alSalir(QWidget* w)
{
    // Leaving towards "Volver" checks nothing: the user is going away.
    if (ocupado_ || !isVisible() || Salir->hasFocus())
        return;
    // Held while the leave check runs, so the focus it moves starts no further checks.
    const Ocupado o(ocupado_);
    // The count left again with nothing its check reads changed since it
    // took it changes nothing: the cash amount typed after a count of 1
    // made the plan cash stays.
    if (w == cantCuota && cantCuotaAceptada_ != lecturaCantidad())
        cantCuota_LostFocus();
    else if (w == msk_porcentaje)
        chequeoPorcentaje();
    else if (w == cargosPromedio)
        chequeoCargos();
    else if (w == TextAnticipo)
        TextAnticipo_LostFocus();
}

void ReprogramarPlan::enter(QWidget* w)
{
    // Enter moves the focus along a path that depends on code, mode and check boxes. A refused
    // value shows a message and keeps the focus.
    const int c = cdPlanActual_;
    auto* caja = qobject_cast<QLineEdit*>(w);
    if (w == cantCuota) {
        if (Vacio(cantCuota->text())) {
            aviso(TextosCantidad::Vacia);
            enfocar(C::cantCuota);
        } else if (c == 1) {
            valorCuota->setText(QStringLiteral("0"));
            valorCuota->setEnabled(false);
            ColorNormal(valorCuota);
            enfocar(C::FechaVCuo1);
        } else if (EsMoratoria(c)) {
            // The leave check that this focus move triggers on the count sees the flag, and the
            // flag is cleared once the move returns.
            enterEnCantidad_ = true;
            enfocar(modoReprogramacion_ ? C::FechaReprog : C::cargosPromedio);
            enterEnCantidad_ = false;
        } else {
            enfocar(C::valorCuota);
        }
    } else if (w == TextAnticipo) {
        if (c == 6 || c == 7)
            enfocar(Anticipo->isChecked() ? C::cantCuota : Contado->isChecked() ? C::Confirmar : C::Ninguno);
        else if (clase_ == kClaseCuotaFijaConAnticipo)
            enfocar(C::FechaAd);
    } else if (FechaAd.contains(caja)) {
        if (clase_ == kClaseCuotaFijaConAnticipo)
            enterAdhesion(static_cast<int>(FechaAd.indexOf(caja)));
    } else if (FechaReprog.contains(caja)) {
        enterReprogramacion(static_cast<int>(FechaReprog.indexOf(caja)));
    } else if (FechaVCuo1.contains(caja)) {
        enterVencimiento(static_cast<int>(FechaVCuo1.indexOf(caja)));
    } else if (w == valorCuota) {
        enterValorCuota();
    } else if (w == cargosPromedio) {
        if (EsMoratoria(c))
            enfocar(C::cmbEstadoEstablecimiento);
    } else if (w == cmbEstadoEstablecimiento) {
        // Reprogramming goes through the percentage when it is open; rectifying a cash plan goes
        // to the range button when it is available.
        const bool rango = cmd_agrega_cuota->isEnabled();
        if (modoReprogramacion_)
            enfocar(msk_porcentaje->isEnabled() ? C::msk_porcentaje : C::cmd_agrega_cuota);
        else if (Contado->isChecked())
            enfocar(rango ? C::cmd_agrega_cuota : C::Confirmar);
        else
            enfocar(msk_porcentaje->isEnabled() ? C::msk_porcentaje : C::Confirmar);
    } else if (w == msk_porcentaje) {
        enfocar(cmd_agrega_cuota->isEnabled() ? C::cmd_agrega_cuota : C::Confirmar);
    } else if (w == min) {
        // Enter walks min, max and value, then on to Editar.
        max->setFocus(Qt::OtherFocusReason);
    } else if (w == max) {
        valorcuotaconv->setFocus(Qt::OtherFocusReason);
    } else if (w == valorcuotaconv) {
        if (Vacio(valorcuotaconv->text()))
            aviso(QStringLiteral("ERROR: Ingrese el valor de la Cuota. "));
        else
            enfocar(C::EditarConv);
    }
}

void ReprogramarPlan::enterAdhesion(int i)
{
    // Enter on the day or month only requires a non-empty box. The year completes the date: four
    // digits, a valid date, an interest index for it, then the derived due date and the first open
    // field.
    if (i < 2) {
        if (Vacio(FechaAd[i]->text()))
            aviso(QStringLiteral("ERROR: Ingrese el dato de la fecha de Adhesion al plan."));
        else
            FechaAd[i + 1]->setFocus(Qt::OtherFocusReason);
        return;
    }
    const QString anio = FechaAd[2]->text().trimmed();
    if (anio.isEmpty()) {
        aviso(QStringLiteral("ERROR: Ingrese el año de la fecha de Adhesion al plan."));
        return;
    }
    if (anio.size() != 4) {
        aviso(QStringLiteral("ERROR: Ingrese el año de la fecha de Adhesion al plan con cuatro dígitos."));
        return;
    }
    // Leading zeros are dropped before validation: "05" is checked as "5".
    const QString d = QString::number(EnteroInicial(FechaAd[0]->text()));
    const QString m = QString::number(EnteroInicial(FechaAd[1]->text()));
    if (!EsFechaValida(d, m, anio)) {
        aviso(QStringLiteral("ERROR: Ingrese una fecha de Adhesion al plan valida."));
        return;
    }
    // Without an index for that date the focus goes to Volver.
    if (!ExisteIndice(d.toInt(), m.toInt(), anio.toInt())) {
        aviso(QStringLiteral("ERROR: Debe actualizar la tabla de intereses compensatorios."));
        enfocar(C::Salir);
        return;
    }
    if (const auto v = VencimientoDesdeAdhesion(Contado->isChecked(), Anticipo->isChecked(), FechaAd[0]->text(),
                                                FechaAd[1]->text(), FechaAd[2]->text()))
        escribirFecha(FechaVCuo1, *v);
    // The focus goes to the first field that is enabled and visible; with none, to Confirmar.
    for (C s : {C::cantCuota, C::cargosPromedio, C::valorCuota, C::FechaVCuo1})
        if (puedeFoco(campo(s))) {
            enfocar(s);
            return;
        }
    enfocar(C::Confirmar);
}

void ReprogramarPlan::enterReprogramacion(int i)
{
    const QString plan = PlanText->text();
    const QString incorrecta = QStringLiteral("ATENCION: la fecha de Reprogramación del Plan ") + plan +
                               QStringLiteral(" es incorrecta o no fue especificada");
    // The day and month only need text; the year must have four digits and complete a valid date
    // before the focus moves on to the average posts.
    if (i < 2) {
        if (Vacio(FechaReprog[i]->text()))
            aviso(incorrecta);
        else
            FechaReprog[i + 1]->setFocus(Qt::OtherFocusReason);
        return;
    }
    const QString anio = FechaReprog[2]->text().trimmed();
    const QString base = QStringLiteral("ATENCION: Ingrese el año de la fecha de Reprogramación del Plan ") + plan;
    if (anio.isEmpty())
        aviso(base);
    else if (anio.size() != 4)
        aviso(base + QStringLiteral(" con cuatro dígitos."));
    else if (EsFechaValida(QString::number(EnteroInicial(FechaReprog[0]->text())),
                           QString::number(EnteroInicial(FechaReprog[1]->text())), anio))
        enfocar(C::cargosPromedio);
    else
        aviso(incorrecta);
}

void ReprogramarPlan::enterVencimiento(int i)
{
    // An empty due-date box asks for the count and sends the focus there.
    if (Vacio(FechaVCuo1[i]->text())) {
        aviso(QStringLiteral("ERROR: Ingrese La Cantidad de Cuotas. "));
        enfocar(C::cantCuota);
        return;
    }
    // Code 1 ends at the convenio editor and the others at Confirmar. A month Enter with an empty
    // day skips straight to that end.
    const C fin = cdPlanActual_ == 1 ? C::EditarConv : C::Confirmar;
    if (i == 0)
        FechaVCuo1[1]->setFocus(Qt::OtherFocusReason);
    else if (i == 1 && Vacio(FechaVCuo1[0]->text()))
        enfocar(fin);
    else if (i == 1)
        FechaVCuo1[2]->setFocus(Qt::OtherFocusReason);
    else
        enfocar(fin);
}

void ReprogramarPlan::enterValorCuota()
{
    const int c = cdPlanActual_;
    if (Vacio(valorCuota->text())) {
        aviso(QStringLiteral("ERROR: Ingrese el valor de la Cuota. "));
        return;
    }
    // Code 22 demands at least 3000: "2999,99" shows the warning and keeps the focus.
    if (c == 22) {
        if (TextoADouble(valorCuota->text()) < 3000)
            aviso(QStringLiteral("ATENCION: El valor de la cuota del PLAN C (Cuotas fijas, hasta 24) de la Resolucion "
                                 "05/2015 no piede ser menor a $3.000."));
        else
            enfocar(C::Confirmar);
    } else if (EsMoratoria(c)) {
        enfocar(C::cargosPromedio);
    } else if (c == 2 || c == 3 || c == 4 || c == 7 || c == 15 || c == 16) {
        enfocar(C::Confirmar);
    } else {
        enfocar(C::FechaVCuo1);
    }
}

// --- the convenio range editor -------------------------------------------------------

void ReprogramarPlan::refrescarConvenio()
{
    // Signals are blocked so rebuilding the rows fires no currentCellChanged; the boxes are then
    // filled by hand from row 0.
    const QSignalBlocker bloqueo(cuotasdb);
    MostrarRangosConvenio(cuotasdb, AuxiliarConvenio::Listar());
    if (cuotasdb->rowCount() > 0)
        cuotasdb->setCurrentCell(0, 0);
    mostrarRangos();
    habilitarRangos(false);
}

qint64 ReprogramarPlan::rangoConvenioActual() const
{
    // The row id sits in column 0's UserRole. 0 means no row is selected, and both editor actions
    // refuse it.
    const int fila = cuotasdb->currentRow();
    if (fila < 0 || !cuotasdb->item(fila, 0))
        return 0;
    return cuotasdb->item(fila, 0)->data(Qt::UserRole).toLongLong();
}

void ReprogramarPlan::mostrarRangos()
{
    const int fila = cuotasdb->currentRow();
    const auto celda = [this, fila](int c) {
        return fila >= 0 && cuotasdb->item(fila, c) ? cuotasdb->item(fila, c)->text() : QString();
    };
    min->setText(celda(0));
    max->setText(celda(1));
    valorcuotaconv->setText(celda(2));
}

void ReprogramarPlan::habilitarRangos(bool v)
{
    for (QLineEdit* e : {min, max, valorcuotaconv})
        e->setEnabled(v);
}

void ReprogramarPlan::EditarConv_Click()
{
    habilitarRangos(true);
    min->setFocus(Qt::OtherFocusReason);
}

void ReprogramarPlan::rectificarConv_Click()
{
    const qint64 id = rangoConvenioActual();
    if (id == 0) {
        MessageService::show(TextosConvenio::SinRango, kTituloEditor, MsgIcon::Critical);
        return;
    }
    // The selected row's stored value from the scratch list, or 0 when the id is not found.
    double guardado = 0;
    for (const RangoAuxiliar& r : AuxiliarConvenio::Listar())
        if (r.rowId == id)
            guardado = r.qtCuota;
    const bool hayPagos = TienePagosPlan(state().nuUnidadActual, cdPlanActual_);
    if (const auto m = ChequeoRangoConvenio(min->text(), max->text(), valorcuotaconv->text(), cantCuota->text())) {
        MessageService::show(*m, kTituloEditor, MsgIcon::Critical);
        return;
    }
    const double nuevo = TextoADouble(valorcuotaconv->text());
    if (const auto m = AvisoCambioValor(guardado, nuevo, hayPagos))
        MessageService::show(*m, kTituloEditor, MsgIcon::Information);
    // min and max passed SoloDigitos, so toInt reads them whole. The reload selects row 0 again.
    AuxiliarConvenio::Reemplazar(id, min->text().trimmed().toInt(), max->text().trimmed().toInt(), nuevo);
    refrescarConvenio();
    MessageService::show(TextosConvenio::Rectificado, kTituloEditor, MsgIcon::Information);
}

void ReprogramarPlan::eliminarConv_Click()
{
    const qint64 id = rangoConvenioActual();
    if (id == 0) {
        MessageService::show(TextosConvenio::SinRango, kTituloEditor, MsgIcon::Critical);
        return;
    }
    // Only the scratch list changes; nothing reaches the plan until Confirmar.
    AuxiliarConvenio::Quitar(id);
    MessageService::show(TextosConvenio::Eliminado, kTituloEditor, MsgIcon::Information);
    refrescarConvenio();
}

}  // namespace torven
