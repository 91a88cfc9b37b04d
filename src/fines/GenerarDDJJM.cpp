/*
 * Builds and runs the fines-only entry window over the declaration in state().ddjjActual.
 * construir lays out the controls in twips and registers them with CamposDeVentana, whose Enter
 * hook is alEnter. cargar fills the header and, when the period has a confirmed row of the
 * declaration's type, puts that row's posts in the posts box and locks it. Aceptar_Click runs the
 * EntradaMulta checks, writes the dates and posts into the declaration, computes the fine through
 * Multa1 and pushes it into state(). It then opens "DetallePagoM" by name and reads its emitido
 * and irADeclaraciones flags back from state().pedidoDetalleMulta.
 */
#include "fines/GenerarDDJJM.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "computation/FilasObligacion.h"
#include "computation/declaracionjurada.h"
#include "fines/Multa1.h"
#include "platform/Database.h"
#include "platform/MessageService.h"
#include "registry/unidadAportante.h"
#include "shell/CodigosMes.h"
#include "registry/EncabezadoEscuela.h"
#include "shell/Estilos.h"
#include "shell/Fechas.h"
#include "shell/Grids.h"
#include "shell/GruposControles.h"
#include "shell/Input.h"
#include "shell/Lookups.h"
#include "shell/Ventanas.h"
#include "shell/Numeros.h"
#include "shell/ProgramState.h"
#include "shell/WindowRegistry.h"

namespace torven {

namespace {

// The subsidised-folder mode. Every comparison is against this string, so any other mode string,
// "msc" included, behaves as the non-subsidised mode.
const QString kCs = QStringLiteral("cs");

// Places a caption at a twips position, sized to its text. The label is returned so it can be
// kept, as lbl_clase_de_cargos is.
QLabel* rotulo(QWidget* parent, const char* nombre, const QString& texto, int l, int t)
{
    QLabel* r = Rotulo(texto, parent);
    r->setObjectName(QString::fromLatin1(nombre));
    r->adjustSize();
    r->move(RectTwips(l, t, 0, 0).topLeft());
    return r;
}

QLabel* dato(QWidget* parent, const char* nombre, const QRect& r)
{
    QLabel* d = Dato(QString::fromLatin1(nombre), parent);
    d->setGeometry(r);
    return d;
}

// Every entry box gets the shared entry style, FiltrarDigitos and a cap of `largo` characters.
QLineEdit* caja(QWidget* parent, const QString& nombre, int largo, const QRect& r)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(nombre);
    e->setMaxLength(largo);
    e->setGeometry(r);
    EstiloDeEntrada(e);
    FiltrarDigitos(e);
    return e;
}

// Three date boxes at the lefts given, with "/" between them.
void fecha(QWidget* parent, QLineEdit* (&cajas)[3], const char* base, const int (&lefts)[3], const int (&anchos)[3],
           int top, int alto)
{
    // Day and month boxes take two characters, the year box four.
    const int largos[3] = {2, 2, 4};
    for (int i = 0; i < 3; ++i) {
        cajas[i] = caja(parent, QStringLiteral("%1(%2)").arg(QString::fromLatin1(base)).arg(i), largos[i],
                        RectTwips(lefts[i], top, anchos[i], alto));
        cajas[i]->setAlignment(Qt::AlignCenter);
        if (i < 2) {
            QLabel* barra = Rotulo(QStringLiteral("/"), parent);
            barra->adjustSize();
            const int desde = lefts[i] + anchos[i], hasta = lefts[i + 1];
            // Each slash is centred in the gap between one box's right edge and the next box's
            // left edge. For the payment date, the first gap runs from 7335+360=7695 to 7935, so
            // the slash is centred at 7815 twips.
            barra->move(TwipsAPixeles((desde + hasta) / 2) - barra->width() / 2, TwipsAPixeles(top));
        }
    }
}

// A label as wide as its text and 300 twips more.
void ajustarAncho(QLabel* l)
{
    l->resize(QFontMetrics(l->font()).horizontalAdvance(l->text()) + TwipsAPixeles(300), l->height());
}

}  // namespace

GenerarDDJJM::GenerarDDJJM(const QString& Tipo, QWidget* parent) : QDialog(parent), modo_(Tipo)
{
    // construir must run first: it creates lbl_clase_de_cargos, whose text the mode changes next,
    // and the controls cargar fills.
    construir();
    // The caption tells the mode.
    setWindowTitle(windowTitle() + (modo_ == kCs ? QStringLiteral(" - Alta de multas para carpeta subvencionada")
                                                 : QStringLiteral(" - Alta de multas para multas semestrales/cuatrimestrales")));
    if (modo_ == kCs)
        lbl_clase_de_cargos->setText(QStringLiteral("Cantidad de cargos docentes subvencionados "));
    // Resized after the possible change of text so the label fits the caption of the mode.
    lbl_clase_de_cargos->adjustSize();
    cargar();
}

GenerarDDJJM::~GenerarDDJJM() = default;

void GenerarDDJJM::construir()
{
    setObjectName(QStringLiteral("GenerarDDJJM"));
    setWindowTitle(QStringLiteral("  TORVEN"));
    PintarFondo(this);
    // The window is sized in twips like every control; PrepararVentana below then maximises it.
    resize(TwipsAPixeles(11800), TwipsAPixeles(8200));

    rotulo(this, "AnyMesOblig", QStringLiteral("Fecha de la Obligación "), 1095, 1140);
    AnyMesObligText = dato(this, "AnyMesObligText", RectTwips(4095, 1095, 2565, 345));
    rotulo(this, "Label2", QStringLiteral("Tipo de Declaración"), 7395, 1050);
    lblTipoDecla = dato(this, "lblTipoDecla", RectTwips(9495, 1050, 1680, 345));
    Encabezado = new EncabezadoEscuela(EncabezadoEscuela::Disposicion::EnColumna, this);
    Encabezado->setGeometry(RectTwips(1080, 1560, 10095, 1900));
    // These labels belong to the header; the window only keeps pointers to them under its own
    // names.
    NombreText = Encabezado->NombreText;
    DistritoText = Encabezado->DistritoText;
    NroKormadelText = Encabezado->NroKormadelText;
    NroProvisorioText = Encabezado->NroProvisorioText;

    rotulo(this, "Label3", QStringLiteral("Fecha de presentación y/o pago al Banco"), 2295, 4155);
    fecha(this, FechaPago, "FechaPago", {7335, 7935, 8520}, {360, 345, 645}, 4080, 330);
    lbl_clase_de_cargos =
        rotulo(this, "lbl_clase_de_cargos", QStringLiteral("Cantidad de cargos docentes no subvencionados "), 2310, 4650);
    // The posts box takes up to three digits, so 999 posts at most.
    CantCargDoc = caja(this, QStringLiteral("CantCargDoc"), 3, RectTwips(8520, 4590, 645, 330));
    CantCargDoc->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    rotulo(this, "lbl_dt_presentacion", QStringLiteral("Fecha de presentación de la documentación al VEM"), 2310, 5115);
    fecha(this, FechaPres, "FechaPres", {7335, 7935, 8535}, {405, 375, 630}, 5085, 330);

    SALIR = BotonDeTexto(this, "SALIR", QStringLiteral("Volver"), RectTwips(2655, 7170, 1560, 420));
    Aceptar = BotonDeTexto(this, "Aceptar", QStringLiteral("Siguiente >>"), RectTwips(7065, 7170, 1575, 435));

    EncadenarCajas({FechaPago[0], FechaPago[1], FechaPago[2]});
    EncadenarCajas({FechaPres[0], FechaPres[1], FechaPres[2]});
    // The boxes are listed in screen order, ending with the button, and alEnter is hooked in as
    // the Enter check for each of them.
    campos_ = new CamposDeVentana(this);
    campos_->agregar({FechaPago[0], FechaPago[1], FechaPago[2], CantCargDoc, FechaPres[0], FechaPres[1], FechaPres[2],
                      Aceptar});
    campos_->alEnter = [this](QWidget* w) { return alEnter(w); };

    // Volver only closes the window. Whatever an earlier "Siguiente >>" stored in the declaration
    // stays there.
    connect(SALIR, &QPushButton::clicked, this, &QDialog::reject);
    connect(Aceptar, &QPushButton::clicked, this, [this] { Aceptar_Click(); });
    PrepararVentana(this, Cierre::SoloBotones, Tamano::Maximizada);
}

void GenerarDDJJM::cargar()
{
    // Cleared so that the next show sends the focus to the payment day (see showEvent).
    activada_ = false;
    const declaracionjurada& dj = *state().ddjjActual;
    // Relies on abrirFormulario having checked that the declaration and its unit exist.
    const auto unidad = dj.GetUnidad();
    AnyMesObligText->setText(dj.getmesNombre() + QStringLiteral(" / ") + QString::number(dj.getanio()));
    Encabezado->Mostrar(*unidad);
    ajustarAncho(AnyMesObligText);

    // The posts of the earliest confirmed declaration of this type, locked.
    try {
        // A database error only shows its message. The posts box then stays editable and the
        // window opens anyway.
        const auto filas = FilasObligacion(unidad->GetNroUnidad(), dj.getmes(), dj.getanio());
        for (const FilaObligacion& f : *filas)
            if (f.tipoIgual(dj.GetNroTipoDeclaracion()) && f.estadoIgual(QStringLiteral("A"))) {
                // Only the first matching row counts. In cs mode its subsidised posts are copied,
                // otherwise its non-subsidised ones.
                CantCargDoc->setText(QString::number(modo_ == kCs ? f.qtCargosDocSubv : f.qtCargosDoc));
                CantCargDoc->setReadOnly(true);
                break;
            }
    } catch (const DbError& e) {
        MessageService::error(e.text());
    }
    // Every box is enabled even when the posts box is read-only. A read-only box can still take
    // the focus and receive Enter.
    for (QLineEdit* e : FechaPres)
        e->setEnabled(true);
    CantCargDoc->setEnabled(true);
    for (QLineEdit* e : FechaPago)
        e->setEnabled(true);
    lblTipoDecla->setText(dj.GetTipoDeclaracion());
    ColorFoco(FechaPago[0]);
}

void GenerarDDJJM::abrirFormulario(const QString& Tipo)
{
    // cargar and every check dereference the declaration and its unit, so the window refuses to
    // open without them.
    if (!state().ddjjActual || !state().ddjjActual->GetUnidad()) {
        MessageService::error(QStringLiteral("ERROR: No hay una declaración jurada en curso."));
        return;
    }
    // Built on the stack, so the window and its controls are destroyed when the modal run returns.
    GenerarDDJJM w(Tipo, QApplication::activeWindow());
    w.setWindowState(Qt::WindowMaximized);
    MessageService::execModal(&w);
}

void GenerarDDJJM::showEvent(QShowEvent* ev)
{
    QDialog::showEvent(ev);
    // Only the first show after cargar moves the focus; later shows leave it where the user left
    // it.
    if (activada_)
        return;
    activada_ = true;
    // Deferred to the event loop, so the focus moves once the show has finished.
    QTimer::singleShot(0, this, [this] { FechaPago[0]->setFocus(Qt::OtherFocusReason); });
}

// The boxes' raw, untrimmed texts. The blank checks trim them themselves.
TextosMulta GenerarDDJJM::textos() const
{
    TextosMulta t;
    t.pagoDia = FechaPago[0]->text();
    t.pagoMes = FechaPago[1]->text();
    t.pagoAnio = FechaPago[2]->text();
    t.cargos = CantCargDoc->text();
    t.presDia = FechaPres[0]->text();
    t.presMes = FechaPres[1]->text();
    t.presAnio = FechaPres[2]->text();
    return t;
}

// Inverse of the box list. Ninguno gives null, which mostrar takes as "leave the focus where it
// is".
QWidget* GenerarDDJJM::control(CampoMulta campo) const
{
    switch (campo) {
    case CampoMulta::FechaPago0: return FechaPago[0];
    case CampoMulta::FechaPago1: return FechaPago[1];
    case CampoMulta::FechaPago2: return FechaPago[2];
    case CampoMulta::CantCargDoc: return CantCargDoc;
    case CampoMulta::FechaPres0: return FechaPres[0];
    case CampoMulta::FechaPres1: return FechaPres[1];
    case CampoMulta::FechaPres2: return FechaPres[2];
    case CampoMulta::Ninguno: return nullptr;
    }
    return nullptr;
}

void GenerarDDJJM::mostrar(const ResultadoMulta& r)
{
    // The focus moves only after the message call returns.
    MessageService::show(r.msg, r.titulo, r.icono, MsgButtons::Ok, MsgAnswer::Ok, this);
    if (QWidget* w = control(r.foco))
        w->setFocus(Qt::OtherFocusReason);
}

bool GenerarDDJJM::alEnter(QWidget* campo)
{
    if (campo == Aceptar)
        return true;   // Enter presses it
    CampoMulta cual = CampoMulta::Ninguno;
    // The whole list is scanned and the last match wins. Each box maps to one CampoMulta, so at
    // most one matches.
    for (CampoMulta c : {CampoMulta::FechaPago0, CampoMulta::FechaPago1, CampoMulta::FechaPago2, CampoMulta::CantCargDoc,
                         CampoMulta::FechaPres0, CampoMulta::FechaPres1, CampoMulta::FechaPres2})
        if (control(c) == campo)
            cual = c;
    // A widget that is neither one of the listed boxes nor the button passes unchecked.
    if (cual == CampoMulta::Ninguno)
        return true;
    try {
        const ResultadoMulta r = verificarAlEnterMulta(cual, *state().ddjjActual, textos());
        if (r.ok)
            return true;
        mostrar(r);
    } catch (const DbError& e) {
        MessageService::error(e.text());
    }
    return false;
}

void GenerarDDJJM::aplicar(const DetalleMulta& d)
{
    // The totals and the payment request go into state() first. The lines below only touch this
    // window and the declaration.
    AplicarDetalleMulta(d);
    // Only CargarDetalleMultaAnterior sets these flags. For a first fine the boxes keep the state
    // cargar gave them.
    if (d.habilitarFechas) {
        for (QLineEdit* e : FechaPago)
            e->setEnabled(true);
        for (QLineEdit* e : FechaPres)
            e->setEnabled(true);
    }
    if (d.habilitarCargos)
        CantCargDoc->setEnabled(true);
    if (d.cargos) {
        // The fine was taken from an earlier declaration of this type: its
        // posts are shown and go with the declaration.
        CantCargDoc->setText(QString::number(*d.cargos));
        declaracionjurada& dj = *state().ddjjActual;
        if (modo_ == kCs)
            dj.setCargosSubvencionados(static_cast<qint16>(*d.cargos));
        else
            dj.setCargos(static_cast<qint16>(*d.cargos));
    }
}

void GenerarDDJJM::Aceptar_Click()
{
    // Aceptar_Click is public, so this also guards direct calls. Once the button is disabled,
    // nothing is checked or stored.
    if (!Aceptar->isEnabled())
        return;
    declaracionjurada& dj = *state().ddjjActual;
    const TextosMulta t = textos();
    // The month code and year pick both the due date and the fine tables in Multa1.
    const int c = dj.getmes();
    const int y = dj.getanio();
    DetalleMulta detalle;
    try {
        // 1. Payment date, posts and presentation date.
        if (const ResultadoMulta r = validarFechaPagoMulta(dj, t); !r.ok) {
            mostrar(r);
            return;
        }
        // 2. The due date of the period.
        if (!ExisteVencimiento(c, y)) {
            MessageService::show(QStringLiteral("No existe la fecha del vencimiento para la carpeta subvencionada."),
                                 QStringLiteral("TORVEN"), MsgIcon::Critical, MsgButtons::Ok, MsgAnswer::Ok, this);
            return;
        }
        dj.SetFechaVencimiento(FechaVencimiento(c, y));
        // 3-5. Presentation date, posts, payment date.
        dj.setFechaPresentacion(FechaDeValores(t.presDia, t.presMes, t.presAnio));
        // The three-digit box keeps the value within the 16-bit range it is narrowed to.
        const auto cargos = static_cast<qint16>(TextoALong(t.cargos));
        if (modo_ == kCs)
            dj.setCargosSubvencionados(cargos);
        else
            dj.setCargos(cargos);
        // Everything above is written into the declaration before ValidacionDatos runs next, so a
        // failure there leaves these dates and posts stored in it.
        dj.SetFechaPago(TextoAFecha(TextoFechaDeControles({FechaPago[0], FechaPago[1], FechaPago[2]})));
        // 6. The data against the period.
        if (const ResultadoMulta r = ValidacionDatos(t, c, y); !r.ok) {
            mostrar(r);
            return;
        }
        // 7-8. The fine owed.
        const qint32 u = dj.GetUnidad()->GetNroUnidad();
        // The semestral mode is read from state(), not from `modo_`. Otherwise the period must
        // pass ValidarAnioCarpetaSubvencionada, or nothing is computed.
        if (state().modoMultaSemestral) {
            detalle = CargarDetalleMulta(dj.GetNroTipoDeclaracion(), c, y, u, cargos);
        } else if (ValidarAnioCarpetaSubvencionada(c, y)) {
            detalle = CargarDetalleCarpetaSubvencionada(dj.GetNroTipoDeclaracion(), c, y, u, cargos);
        } else {
            MessageService::show(QStringLiteral("Verfique los datos ingresados."), QStringLiteral("TORVEN"),
                                 MsgIcon::Critical, MsgButtons::Ok, MsgAnswer::Ok, this);
            return;
        }
    } catch (const DbError& e) {
        MessageService::error(e.text());
        return;
    }
    // Reached only with a computed fine. aplicar writes it into state(), where DetallePagoM reads
    // it.
    aplicar(detalle);

    // The payment detail over this window; it hands back what it did.
    auto& pedido = state().pedidoDetalleMulta;
    // The date checked above, shown as every date ("5" typed as the day reads 05).
    pedido.fechaPagoTexto = TextoFecha(FechaDeValores(FechaPago[0]->text(), FechaPago[1]->text(), FechaPago[2]->text()));
    // Both flags are reset before opening, so a value left over from an earlier run can neither
    // disable the button nor close this window.
    pedido.emitido = false;
    pedido.irADeclaraciones = false;
    // When the registry cannot open the window, the flags stay false and only the notice is shown.
    if (!WindowRegistry::open(QStringLiteral("DetallePagoM"))) {
        MessageService::show(QStringLiteral("ATENCION: El detalle de pago de multas no se encuentra disponible."),
                             kTitle, MsgIcon::Information, MsgButtons::Ok, MsgAnswer::Ok, this);
        return;
    }
    if (pedido.emitido)
        Aceptar->setEnabled(false);   // one voucher per entry
    // Leaving for the declarations closes this window with reject, as Volver does.
    if (pedido.irADeclaraciones)
        reject();
}

}  // namespace torven
