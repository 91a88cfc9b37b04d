/*
 * Lets the user choose a declaration's type, month and year, then list, confirm or delete that
 * period's rows, or start a new declaration. "Consultar" fills the grid with the period's rows,
 * slides the frame of row buttons into place on a timer, and VerBotones swaps which button group
 * is enabled. Double-clicking a row marks a generated row as confirmed, and "Confirmar" writes
 * every row's state and slides the frame back. "Agregar" and "Siguiente" both prepare
 * state().ddjjActual, the declaration shared with the windows they open (cargaboleta, GenerarDDJJ,
 * or the fines-only entry). One open instance is reachable through abierta().
 */
#include "declarations/Pagos.h"

#include <algorithm>

#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>

#include "computation/declaracionjurada.h"
#include "declarations/GenerarDDJJ.h"
#include "declarations/cargaboleta.h"
#include "planmodel/PlanDao.h"
#include "planmodel/moratoria.h"
#include "platform/MessageService.h"
#include "platform/Paths.h"
#include "registry/EncabezadoEscuela.h"
#include "shell/CodigosMes.h"
#include "shell/Combos.h"
#include "shell/Dialogs.h"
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

// The instance in use, handed out by abierta(). The constructor sets it once the window is fully
// built, and the destructor clears it only if it still points at that window.
Pagos*& ventanaAbierta()
{
    static Pagos* w = nullptr;
    return w;
}

// Background of the one highlighted grid row.
const QColor kVerdeClaro(0x00, 0xFF, 0x00);

// The frame's stops (its top, in twips) and step.
constexpr int kTopArriba = 6420;
// The frame travels between these stops in steps of kPaso. Going down from 6420 it is placed at
// 6420, 6470, … up to 7220, then the next step, 7270, is past the stop, so it is snapped to 7245
// and the timer stops.
constexpr int kTopAbajo = 7245;
constexpr int kPaso = 50;
constexpr int kAnchoGrilla = 10335;   // the grid's width as laid out, in twips

void aviso(const QString& texto) { MessageService::show(texto, kTitle, MsgIcon::Exclamation); }

// A centred label, placed by its geometry.
QLabel* rotulo(QWidget* parent, const char* nombre, const QString& texto, const QRect& r)
{
    QLabel* l = Rotulo(texto, parent);
    l->setObjectName(QString::fromLatin1(nombre));
    l->setGeometry(r);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

QPushButton* boton(QWidget* parent, const char* nombre, const QString& texto, const QRect& r)
{
    QPushButton* b = BotonDeTexto(parent, nombre, texto, r);
    b->setStyleSheet(QStringLiteral("QPushButton { background-color: white; }"));
    return b;
}

// An entry box, or a list whose closed face looks like one.
void estiloCampo(QWidget* w)
{
    EstiloDeEntrada(w);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Button, kColorFondo);
    pal.setColor(QPalette::ButtonText, kColorDato);
    w->setPalette(pal);
}

// The fines-only entry is reached through the registry under the given mode. When it cannot be
// opened, the user is only told so.
void abrirSoloMulta(const QString& modo)
{
    if (!WindowRegistry::open(QStringLiteral("GenerarDDJJM"), modo))
        MessageService::show(QStringLiteral("ATENCION: La carga de declaraciones de multas no se encuentra disponible."),
                             kTitle, MsgIcon::Information);
}

}  // namespace

// Builds the window, makes state().ddjjActual a clone of the school template, fills the month list
// and wires the events.
Pagos::Pagos(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Pagos"));
    setWindowTitle(
        QStringLiteral("  TORVEN -> DDJJ Mensual y Pago -> Crear DDJJ y Pago - Carga de datos del Form. Kormadel 20"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    PintarFondo(this);
    resize(TwipsAPixeles(11600), TwipsAPixeles(8400));

    Encabezado = new EncabezadoEscuela(EncabezadoEscuela::Disposicion::EnColumna, this);
    Encabezado->setGeometry(RectTwips(675, 600, 10035, 1830));
    NombreText = Encabezado->NombreText;
    DistritoText = Encabezado->DistritoText;
    NroKormadelText = Encabezado->NroKormadelText;
    NroProvisorioText = Encabezado->NroProvisorioText;

    rotulo(this, "Label7", QStringLiteral("Tipo de Declaración Jurada "), RectTwips(480, 2850, 3135, 255));
    TipoDecJur = new QComboBox(this);
    TipoDecJur->setObjectName(QStringLiteral("TipoDecJur"));
    TipoDecJur->setGeometry(RectTwips(3570, 2835, 1935, 345));
    // Each item carries its own index as data, so the index and currentData() give the same type
    // number. Index -1 means no type is chosen, which periodo() reads as unset.
    for (int i = 0; i <= 9; ++i)
        TipoDecJur->addItem(TextoTipoDeclaracion(i), i);
    TipoDecJur->setCurrentIndex(-1);
    estiloCampo(TipoDecJur);

    rotulo(this, "Label2", QStringLiteral("Mes "), RectTwips(5760, 2880, 615, 255));
    Mes = new QComboBox(this);
    Mes->setObjectName(QStringLiteral("Mes"));
    Mes->setGeometry(RectTwips(6480, 2850, 2775, 345));
    estiloCampo(Mes);

    rotulo(this, "Label5", QStringLiteral("Año "), RectTwips(9315, 2880, 735, 255));
    AnioOblig = new QLineEdit(this);
    AnioOblig->setObjectName(QStringLiteral("AnioOblig"));
    AnioOblig->setGeometry(RectTwips(10080, 2865, 675, 330));
    AnioOblig->setMaxLength(4);
    FiltrarDigitos(AnioOblig);
    estiloCampo(AnioOblig);

    Salir = boton(this, "Salir", QStringLiteral("Volver"), RectTwips(735, 4065, 1800, 435));
    Consultar = boton(this, "Consultar", QStringLiteral("Consultar"), RectTwips(2775, 4065, 1800, 435));
    cargar = boton(this, "cargar", QStringLiteral("Agregar"), RectTwips(4800, 4065, 1800, 435));
    goPlanesPago = boton(this, "goPlanesPago", QStringLiteral("Planes"), RectTwips(6840, 4050, 1800, 435));
    Siguiente = boton(this, "Siguiente", QStringLiteral("Siguiente >>"), RectTwips(8865, 4035, 1800, 450));
    // "Planes" can be pressed only when the registry has that window.
    goPlanesPago->setEnabled(WindowRegistry::has(QStringLiteral("planes")));

    grillacto = new QTableWidget(this);
    grillacto->setObjectName(QStringLiteral("grillacto"));
    grillacto->setGeometry(RectTwips(630, 4695, kAnchoGrilla, 2640));
    grillacto->setSelectionMode(QAbstractItemView::NoSelection);
    grillacto->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Hidden until "Consultar" has rows to show.
    grillacto->hide();

    frm_botones = new QFrame(this);
    frm_botones->setObjectName(QStringLiteral("frm_botones"));
    frm_botones->setGeometry(RectTwips(3180, kTopAbajo, 7680, 765));
    frm_botones->hide();
    Image1 = new QLabel(frm_botones);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(RectTwips(-90, 15, 9000, 750));
    Image1->setScaledContents(true);
    cmd_Suprimir = boton(frm_botones, "cmd_Suprimir", QStringLiteral("Suprimir Todas"), RectTwips(225, 180, 2250, 450));
    Baja = boton(frm_botones, "Baja", QStringLiteral("Suprimir Selección"), RectTwips(2700, 180, 2250, 435));
    Confirmar = boton(frm_botones, "Confirmar", QStringLiteral("Confirmar"), RectTwips(5220, 180, 2265, 435));
    // VerBotones shows them once a query has listed rows.
    for (QPushButton* b : {cmd_Suprimir, Baja, Confirmar})
        b->hide();
    // Slid up after "Confirmar", the frame goes behind the grid, never over its rows.
    frm_botones->stackUnder(grillacto);

    timer_tiempo = new QTimer(this);
    timer_tiempo->setObjectName(QStringLiteral("timer_tiempo"));
    // A short tick, so the frame glides across its 17 steps.
    timer_tiempo->setInterval(3);
    connect(timer_tiempo, &QTimer::timeout, this, [this] { moverMarco(); });

    // The current declaration: a copy of the school template.
    ProgramState& st = state();
    // A missing template is created empty, so the clone always has a source.
    if (!st.ddjjBase)
        st.ddjjBase = std::make_shared<declaracionjurada>();
    st.ddjjActual = st.ddjjBase->Clonar();

    // Header.
    const auto unidad = st.ddjjActual->GetUnidad();
    Encabezado->Mostrar(*unidad);

    // When the months cannot be loaded the error is shown and the window still opens, with an
    // empty list.
    try {
        CargarCombo(Mes, QStringLiteral("mes"), QStringLiteral("Ds"), QStringLiteral("Cd"), kClaveEntera16);
    } catch (const DbError& e) {
        MessageService::error(e.text());
    }
    Mes->setCurrentIndex(-1);

    // The frame's picture; without the file the frame is painted in its greens.
    const QPixmap imagen(programFolder() + QStringLiteral("/Logos/degraded-green.jpg"));
    if (!imagen.isNull())
        Image1->setPixmap(imagen);
    else
        Image1->setStyleSheet(QStringLiteral(
            "background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #00A040, stop:1 #E0F0E0);"));
    // Sent to the back, so the frame's buttons stay above the picture.
    Image1->lower();

    // Events of the fields.
    for (QWidget* w : {static_cast<QWidget*>(TipoDecJur), static_cast<QWidget*>(Mes),
                       static_cast<QWidget*>(AnioOblig)})
        w->installEventFilter(this);
    // The arrow keys walk the month list; a month chosen from the open list
    // (a click, or Enter there) moves on to the year, as Enter and Tab do.
    Mes->view()->window()->installEventFilter(this);
    // activated fires for keys as well as for list choices. listaMesAbierta_ is set when the popup
    // shows and cleared by a key on the closed list, and only a choice made from the open list
    // moves on. The flag is reset first, so each activation is judged on its own.
    connect(Mes, &QComboBox::activated, this, [this](int) {
        const bool desdeLista = listaMesAbierta_;
        listaMesAbierta_ = false;
        if (!desdeLista)
            return;
        if (Mes->currentIndex() < 0)
            aviso(QStringLiteral("ERROR: Seleccione el mes de la lista desplegable correspondiente a la obligación."));
        else
            AnioOblig->setFocus(Qt::OtherFocusReason);
    });
    // Another period: the rows listed are no longer its rows.
    connect(AnioOblig, &QLineEdit::textChanged, this, [this] { vaciarGrilla(); });
    // vaciarGrilla keeps only row 0, the header row, so stale rows never sit beside a new period.
    connect(Mes, &QComboBox::currentIndexChanged, this, [this] { vaciarGrilla(); });

    connect(Salir, &QPushButton::clicked, this, &QDialog::reject);
    connect(Consultar, &QPushButton::clicked, this, [this] { Consultar_Click(); });
    connect(cargar, &QPushButton::clicked, this, [this] { cargar_Click(); });
    connect(Siguiente, &QPushButton::clicked, this, [this] { Siguiente_Click(); });
    connect(goPlanesPago, &QPushButton::clicked, this, [this] { goPlanesPago_Click(); });
    connect(Confirmar, &QPushButton::clicked, this, [this] { Confirmar_Click(); });
    connect(Baja, &QPushButton::clicked, this, [this] { Baja_Click(); });
    connect(cmd_Suprimir, &QPushButton::clicked, this, [this] { cmd_Suprimir_Click(); });
    connect(grillacto, &QTableWidget::cellClicked, this, [this](int r, int) { grillaClick(r); });
    connect(grillacto, &QTableWidget::cellDoubleClicked, this, [this](int r, int) { grillaDobleClick(r); });

    // Centred as every window, on a canvas wide enough for the grid's whole
    // row (its columns, frame and vertical bar) with its left margin on each side.
    resize(std::max(width(), 2 * grillacto->x() + 2 * grillacto->frameWidth() + TwipsAPixeles(15002) +
                                 grillacto->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grillacto)),
           height());
    // Runs after the width above is fixed, so the centring uses the final size.
    PrepararVentana(this, Cierre::SoloBotones, Tamano::Maximizada);
    ventanaAbierta() = this;
}

Pagos::~Pagos()
{
    if (ventanaAbierta() == this)
        ventanaAbierta() = nullptr;
}

// The window lives for this call only and closes modally; its argument is not read. The destructor
// clears abierta() when it returns.
void Pagos::ShowWith(const QString&)
{
    Pagos w;
    w.setWindowState(Qt::WindowMaximized);
    MessageService::execModal(&w);
}

Pagos* Pagos::abierta() { return ventanaAbierta(); }

qint32 Pagos::nroUnidad() const { return state().ddjjActual->GetUnidad()->GetNroUnidad(); }

// tipo and mes are set only when a choice with visible text is made. The year is passed as raw
// text, and the checks judge it later.
PeriodoElegido Pagos::periodo() const
{
    PeriodoElegido p;
    if (TipoDecJur->currentIndex() >= 0 && !TipoDecJur->currentText().trimmed().isEmpty())
        p.tipo = TipoDecJur->currentData().toInt();
    if (Mes->currentIndex() >= 0 && !Mes->currentText().trimmed().isEmpty())
        p.mes = Mes->currentData().toInt();
    p.anio = AnioOblig->text();
    return p;
}

QString Pagos::anioTexto() const { return AnioOblig->text(); }

// 0 when no month is chosen.
int Pagos::mesElegido() const { return Mes->currentIndex() >= 0 ? Mes->currentData().toInt() : 0; }

// An empty grid stays empty, and a listed one keeps its header.
void Pagos::vaciarGrilla() { grillacto->setRowCount(std::min(grillacto->rowCount(), 1)); }

// true enables the period buttons and disables the row buttons; false does the reverse. Both
// groups stay visible.
void Pagos::VerBotones(bool ok)
{
    for (QPushButton* b : {Consultar, cargar, Siguiente}) {
        b->show();
        b->setEnabled(ok);
    }
    for (QPushButton* b : {Baja, Confirmar, cmd_Suprimir}) {
        b->show();
        b->setEnabled(!ok);
    }
}

void Pagos::enfocar(CampoPeriodo campo)
{
    switch (campo) {
    case CampoPeriodo::TipoDecJur: TipoDecJur->setFocus(Qt::OtherFocusReason); break;
    case CampoPeriodo::Mes: Mes->setFocus(Qt::OtherFocusReason); break;
    case CampoPeriodo::AnioOblig: AnioOblig->setFocus(Qt::OtherFocusReason); break;
    case CampoPeriodo::Ninguno: break;
    }
}

// Keeps the entry order type → month → year. Focus that skips a field is sent back with a message,
// and Enter moves to the next field. The month popup's Show event only sets listaMesAbierta_ and
// is never consumed.
bool Pagos::eventFilter(QObject* obj, QEvent* ev)
{
    if (obj == Mes->view()->window()) {
        if (ev->type() == QEvent::Show)
            listaMesAbierta_ = true;
        return false;
    }
    if (obj == Mes && ev->type() == QEvent::KeyPress)
        listaMesAbierta_ = false;   // the list is closed: keys walk it
    // Read before the event is sorted, for use by both the focus and the Enter branches.
    const bool tipoVacio = TipoDecJur->currentText().trimmed().isEmpty();
    const bool mesVacio = ComboVacio(Mes);
    if (ev->type() == QEvent::FocusIn) {
        ColorFoco(static_cast<QWidget*>(obj));
        if (obj == TipoDecJur) {
            // Each time the type list takes focus it is set to its first item.
            TipoDecJur->setCurrentIndex(0);
        } else if (obj == Mes && tipoVacio) {
            aviso(QStringLiteral("ERROR: Selecione el tipo de declaración jurada de la obligación. "));
            TipoDecJur->setFocus(Qt::OtherFocusReason);
        } else if (obj == AnioOblig) {
            if (tipoVacio) {
                aviso(QStringLiteral(
                    "ERROR: Selecione el tipo de declaración jurada de la obligación de la lista desplegable. "));
                TipoDecJur->setFocus(Qt::OtherFocusReason);
            } else if (mesVacio) {
                aviso(QStringLiteral("ERROR: Selecione el mes correspondiente a la declaración jurada de la "
                                     "obligación de la lista desplegable. "));
                Mes->setFocus(Qt::OtherFocusReason);
            }
        }
        return false;
    }
    if (ev->type() == QEvent::FocusOut) {
        ColorNormal(static_cast<QWidget*>(obj));
        if (obj == TipoDecJur && TipoDecJur->currentIndex() >= 0)
            state().ddjjActual->SetNroTipoDeclaracion(static_cast<quint8>(TipoDecJur->currentIndex()));
        return false;
    }
    if (ev->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(ev);
        const bool enter = EsEnter(ke);
        // Keys other than Enter pass on unchanged.
        if (!enter)
            return false;
        if (obj == TipoDecJur) {
            Mes->setFocus(Qt::OtherFocusReason);
        } else if (obj == Mes) {
            if (mesVacio)
                aviso(QStringLiteral(
                    "ERROR: Seleccione el mes de la lista desplegable correspondiente a la obligación."));
            else
                AnioOblig->setFocus(Qt::OtherFocusReason);
        } else if (obj == AnioOblig) {
            if (verificarAnio() && Siguiente->isEnabled())
                Siguiente->setFocus(Qt::OtherFocusReason);
        }
        // Enter is consumed on these fields, so it goes no further than the move made here.
        return true;
    }
    return QDialog::eventFilter(obj, ev);
}

// A blank year, one not four characters long, or one below 1992 is refused with focus returned to
// the year. For example, "199" gets the four-digit message and "1991" the earlier-than-1992 one.
bool Pagos::verificarAnio()
{
    const QString y = AnioOblig->text().trimmed();
    QString msg;
    if (y.isEmpty())
        msg = QStringLiteral("ERROR: Ingrese el año de la obligación.");
    else if (y.size() != 4)
        msg = QStringLiteral("ERROR: Ingrese el año de la obligación con cuatro dígitos.");
    else if (y.toInt() < 1992)
        msg = QStringLiteral("ERROR: El año de la obligación ingresado es anterior a 1992.");
    if (msg.isEmpty())
        return true;
    aviso(msg);
    AnioOblig->setFocus(Qt::OtherFocusReason);
    return false;
}

// The shared period check. On failure its message is shown and focus goes to the field it names.
bool Pagos::botonesOk()
{
    const Verificacion v = VerificarPeriodoBotones(periodo());
    if (v.ok)
        return true;
    aviso(v.msg);
    enfocar(v.foco);
    return false;
}

void Pagos::armarGrillaDDJJ()
{
    // These widths add up to 15002 twips, the figure the constructor uses to widen the canvas so a
    // whole row fits.
    static const QList<int> anchos = {2, 1000, 1200, 1200, 1200, 2000, 1650, 1650, 1200, 1200, 1200, 1500};
    static const QStringList titulos = {QString(),
                                        QStringLiteral("Fecha"),
                                        QStringLiteral("Moneda"),
                                        QStringLiteral("Importe"),
                                        QStringLiteral("SAF"),
                                        QStringLiteral("Tipo DDJJ"),
                                        QStringLiteral("Cargos No Subv."),
                                        QStringLiteral("Cargos Subv."),
                                        QStringLiteral("Remun."),
                                        QStringLiteral("Total Multa"),
                                        QStringLiteral("Imp. Multa"),
                                        QStringLiteral("Estado")};
    ArmarEncabezadoGrilla(grillacto, anchos, titulos, kColorRotulo, Qt::white, QStringLiteral("Comic Sans MS"), true, 0);
    OcultarColumnaClave(grillacto);
    // 0 means no row is highlighted, since row 0 is the header.
    filaResaltada_ = 0;
}

void Pagos::cargarFilaGrilla(int fila, const Row& r)
{
    const auto monto = [&](const char* col) { return FormatoImporte(r.number(QString::fromLatin1(col))); };
    const QDate dtP = r.date("dt_p");
    const QStringList textos = {
        QString::number(r.integer("id_boleta")),
        TextoFecha(dtP),
        DescripcionMoneda(static_cast<int>(r.integer("cd_moneda"))),
        monto("qt_total"),
        monto("qt_saf"),
        TextoTipoDeclaracion(static_cast<int>(r.integer("tp_dj"))),
        QString::number(r.integer("qt_cargos_doc")),
        QString::number(r.integer("qt_cargos_doc_subv")),
        monto("qt_rem_doc"),
        // Empty without a fine: the rows that carry one show at a glance.  A
        // fine below zero, which older rows may hold, shows as it is.
        FormatoImporteVacioSiCero(r.number(QStringLiteral("qt_total_multa"))),
        FormatoImporteVacioSiCero(r.number(QStringLiteral("qt_multa"))),
        r.text("ds_estado") == "I" ? QStringLiteral("GENERADA") : QStringLiteral("CONFIRMADA"),
    };
    EscribirFilaDatos(grillacto, fila, textos);
}

// Lists the chosen period's rows from row 1 on. Before reading, the year and month are stored into
// the current declaration, so later deletions use that period.
void Pagos::Consultar_Click()
{
    if (!botonesOk())
        return;
    const PeriodoElegido p = periodo();
    const int c = *p.mes;
    const int y = p.anioNumero();
    // A month code that does not fit the year is refused before anything is read.
    const QString incongruente = MensajeMesAnioIncongruente(y, c);
    if (!incongruente.isEmpty()) {
        aviso(incongruente);
        return;
    }
    try {
        armarGrillaDDJJ();
        auto& dj = *state().ddjjActual;
        dj.setanio(static_cast<qint16>(y));
        dj.setmes(static_cast<quint8>(c));
        const Rows rows = DeclaracionesDelPeriodo(nroUnidad(), c, y);
        if (rows.empty()) {
            aviso(QStringLiteral("ERROR: La obligación no posee pagos anteriores en el sistema."));
            return;
        }
        // The frame slides down and the row buttons take over from the period buttons.
        empezarMovimiento(true);
        VerBotones(false);
        grillacto->show();
        int fila = 1;
        for (const Row& r : rows) {
            grillacto->setRowCount(fila + 1);
            cargarFilaGrilla(fila, r);
            // Each row overwrites these values, so the last row listed is the one left. For
            // example, remunerations of 1000 then 1200 leave 1200.
            dj.SetImporte(r.number("qt_rem_doc"));
            dj.setCargos(static_cast<qint16>(r.integer("qt_cargos_doc")));
            ++fila;
        }
        // Columns wide enough for their texts in the fonts at hand.
        QList<int> anchos;
        for (int j = 0; j < grillacto->columnCount(); ++j)
            anchos << grillacto->columnWidth(j);
        grillacto->resizeColumnsToContents();
        for (int j = 0; j < grillacto->columnCount(); ++j)
            grillacto->setColumnWidth(j, std::max(grillacto->columnWidth(j), anchos.at(j)));
        // Columns only ever grow past the laid-out widths, never shrink below them.
        ajustarAnchoGrilla();
    } catch (const DbError& e) {
        MessageService::error(e.text());
    }
}

// The width is clamped between the laid-out width and the window width less a left margin on each
// side.
void Pagos::ajustarAnchoGrilla()
{
    // The whole row in sight where the window has room for it: the state
    // column at its end is the one the user marks before confirming.
    int ancho = 2 * grillacto->frameWidth();
    if (!grillacto->verticalHeader()->isHidden())
        ancho += grillacto->verticalHeader()->width();
    for (int j = 0; j < grillacto->columnCount(); ++j)
        if (!grillacto->isColumnHidden(j))
            ancho += grillacto->columnWidth(j);
    // The vertical bar the rows will need (it shows only later, once laid out).
    if (grillacto->verticalHeader()->length() > grillacto->height() - 2 * grillacto->frameWidth())
        ancho += grillacto->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grillacto);
    const int minimo = TwipsAPixeles(kAnchoGrilla);
    const int maximo = std::max(minimo, grillacto->parentWidget()->width() - 2 * grillacto->x());
    grillacto->resize(std::clamp(ancho, minimo, maximo), grillacto->height());
}

// Row 0 is the header and ignored. An index left past the end by removed rows is reset, so only
// one row is ever painted green.
void Pagos::grillaClick(int fila)
{
    if (fila < 1)
        return;
    if (filaResaltada_ >= grillacto->rowCount())
        filaResaltada_ = 0;
    const auto pintar = [this](int r, const QColor& c) {
        for (int j = 0; j < grillacto->columnCount(); ++j)
            if (auto* it = grillacto->item(r, j))
                it->setBackground(c);
    };
    if (filaResaltada_ > 0)
        pintar(filaResaltada_, kColorFondo);
    filaResaltada_ = fila;
    pintar(fila, kVerdeClaro);
}

// Works only while the row buttons are in place. The state column (11) changes one way only, from
// GENERADA to CONFIRMADA.
void Pagos::grillaDobleClick(int fila)
{
    if (Confirmar->isHidden() || fila < 1)
        return;
    auto* it = grillacto->item(fila, 11);
    if (it && it->text() == QStringLiteral("GENERADA"))
        it->setText(QStringLiteral("CONFIRMADA"));
}

// Every listed row is sent with its key and whether its state column reads CONFIRMADA. A failure
// keeps the row buttons in place. Success restores the period buttons and slides the frame back
// up.
void Pagos::Confirmar_Click()
{
    QList<EstadoFila> filas;
    for (int i = 1; i < grillacto->rowCount(); ++i) {
        EstadoFila f;
        // A row without a key cell is sent with key 0.
        f.idBoleta = grillacto->item(i, 0) ? grillacto->item(i, 0)->text().toLongLong() : 0;
        f.confirmada = grillacto->item(i, 11) && grillacto->item(i, 11)->text().trimmed() == "CONFIRMADA";
        filas << f;
    }
    try {
        ConfirmarDeclaraciones(filas);
    } catch (const DbError& e) {
        MessageService::error(textoGrabacionFallida(QStringLiteral("No se pudieron confirmar las declaraciones juradas"),
                                                    QStringLiteral("no se modificó ningún dato"), e));
        return;
    }
    VerBotones(true);
    empezarMovimiento(false);
}

// Each movement starts from the opposite stop and is driven by moverMarco on the timer.
void Pagos::empezarMovimiento(bool haciaAbajo)
{
    haciaAbajo_ = haciaAbajo;
    topMarco_ = haciaAbajo ? kTopArriba : kTopAbajo;
    timer_tiempo->start();
}

void Pagos::colocarMarco(int topTwips)
{
    frm_botones->move(frm_botones->x(), TwipsAPixeles(topTwips));
}

// Runs on each tick, moving the frame one kPaso toward its stop. Once past the stop the frame is
// snapped onto it and the timer stops, so it always ends exactly at 6420 or 7245.
void Pagos::moverMarco()
{
    if (frm_botones->isHidden())
        frm_botones->show();
    if (haciaAbajo_) {
        if (topMarco_ <= kTopAbajo) {
            colocarMarco(topMarco_);
            topMarco_ += kPaso;
        } else {
            colocarMarco(kTopAbajo);
            topMarco_ = kTopAbajo;
            timer_tiempo->stop();
        }
    } else {
        if (topMarco_ >= kTopArriba) {
            colocarMarco(topMarco_);
            topMarco_ -= kPaso;
        } else {
            colocarMarco(kTopArriba);
            topMarco_ = kTopArriba;
            timer_tiempo->stop();
        }
    }
}

// Thin wrappers over the free checks: they return the message and move focus to the field the
// check names.
bool Pagos::PuedeCargarDDJJ(QString& msg)
{
    const Verificacion v = torven::PuedeCargarDDJJ(nroUnidad(), periodo());
    if (v.ok)
        return true;
    msg = v.msg;
    enfocar(v.foco);
    return false;
}

bool Pagos::DatosOk(QString& msg)
{
    const Verificacion v = torven::DatosOk(periodo());
    if (v.ok)
        return true;
    msg = v.msg;
    enfocar(v.foco);
    return false;
}

// Fills the current declaration with the chosen type, period, month name and due date. cargaboleta
// is opened outside the try, so only when nothing failed. The type here comes from the item's
// data.
void Pagos::cargar_Click()
{
    if (!botonesOk())
        return;
    try {
        QString msg;
        if (!PuedeCargarDDJJ(msg) || !DatosOk(msg)) {
            aviso(msg);
            return;
        }
        const PeriodoElegido p = periodo();
        const int c = *p.mes;
        const int y = p.anioNumero();
        auto& dj = *state().ddjjActual;
        dj.SetNroTipoDeclaracion(static_cast<quint8>(*p.tipo));
        dj.SetFechaVencimiento(FechaVencimiento(NormalizarCodigoMes(c), y));
        dj.setanio(static_cast<qint16>(y));
        dj.setmes(static_cast<quint8>(c));
        dj.setmesNombre(Mes->currentText());
        dj.SettingSaldoAFavorDDJJ();
    } catch (const DbError& e) {
        MessageService::error(e.text());
        return;
    }
    cargaboleta::ShowWith();
}

// Starts a new declaration for the chosen period. It may first warn about a missing half-year
// month, then sends fines-only month codes to their own entry, and otherwise opens GenerarDDJJ
// with the school's moratorium plan.
void Pagos::Siguiente_Click()
{
    if (!botonesOk())
        return;
    try {
        QString msg;
        if (!PuedeCargarDDJJ(msg) || !DatosOk(msg)) {
            aviso(msg);
            return;
        }
        const PeriodoElegido p = periodo();
        const int t = *p.tipo;
        const int c = *p.mes;
        const int y = p.anioNumero();
        const qint32 u = nroUnidad();

        // A SAC declaration whose half-year month was not declared yet.
        const PeriodoSAC s = ResolverPeriodoSAC(u, c, y, t);
        if ((c == 13 || c == 14) && s.mes == -1) {
            const QString m = DescripcionMes(NormalizarCodigoMes(c));
            const QString anio = AnioOblig->text().trimmed();
            Cartel cartel(this);
            cartel.Confirmar->setText(QStringLiteral("Cargar ") + m + QStringLiteral("/") + anio);
            cartel.Salir->setText(QStringLiteral("Continuar cargando SAC"));
            cartel.Leyenda->setText(
                QStringLiteral("Advertencia:") + QStringLiteral("  Usted esta intentando cargar el mes ") +
                DescripcionMes(c) + QStringLiteral("/") + anio +
                QStringLiteral(" pero no hay pagos registrados del colegio en ") + m + QStringLiteral("/") + anio +
                QStringLiteral(".") + QStringLiteral(" Si el colegio tuvo docentes no subvencionados en el mes de ") +
                m + QStringLiteral("/") + anio + QStringLiteral(" por favor pulse el botón '") +
                cartel.Confirmar->text() + QStringLiteral("' para cargar primero esta declaracion jurada.") + kCrLf +
                QStringLiteral(" En caso de no corresponder carga de declaración jurada en ") + m +
                QStringLiteral("/") + anio + QStringLiteral(", pulse el botón '") + cartel.Salir->text() +
                QStringLiteral("' para continuar la carga de la declaración jurada."));
            // An answer of "1" ends here, before the current declaration is replaced. Any other
            // answer goes on.
            if (cartel.ShowWith() == QStringLiteral("1"))
                return;
        }

        // The current declaration, afresh from the template.
        ProgramState& st = state();
        // Rebuilt from the template, so values left by "Consultar" or "Agregar" do not carry over.
        st.ddjjActual = st.ddjjBase->Clonar();
        auto& dj = *st.ddjjActual;
        dj.SetNroTipoDeclaracion(static_cast<quint8>(TipoDecJur->currentIndex()));
        dj.setmes(static_cast<quint8>(c));
        dj.setmesNombre(Mes->currentText());
        dj.setanio(static_cast<qint16>(y));
        dj.SettingSaldoAFavorDDJJ();

        // The fines-only month codes go to the fines-only entry.
        if (ValidarAnioMulta(c, y)) {
            st.modoSoloMulta = true;
            st.modoMultaSemestral = true;
            abrirSoloMulta(QStringLiteral("msc"));
            return;
        }
        if (ValidarAnioCarpetaSubvencionada(c, y)) {
            st.modoSoloMulta = true;
            st.modoMultaSemestral = false;
            abrirSoloMulta(QStringLiteral("cs"));
            return;
        }
        if (EsCodigoMulta(c) || c == 22)
            return;

        // The due date is set only for months that reach the regular entry.
        dj.SetFechaVencimiento(FechaVencimiento(NormalizarCodigoMes(c), y));

        // The school's moratorium plan: its highest plan code of the moratorium class.
        qint32 plan = 0;
        for (const Row& r : AbrirConsulta(QStringLiteral("SELECT * FROM Plan WHERE nu_unidad = ?"), {u})) {
            const auto cd = static_cast<qint16>(r.integer("cd_plan"));
            if (GetClasePlan(cd) == kClaseCuotaVariable && cd > plan)
                plan = cd;
        }
        moratoria mor;
        mor.IniciarMoratoria(plan, u);
        const bool ok = mor.getConfirmacionPagoDeAnticipo(c, y);
        // With plan code 21, nothing opens until the advance payment for the month is confirmed.
        if (mor.getCodPlan() == 21 && !ok)
            return;
        GenerarDDJJ::abrirForm(mor);
    } catch (const DbError& e) {
        MessageService::error(e.text());
    }
}

// A registry that cannot open the window leaves the button disabled.
void Pagos::goPlanesPago_Click()
{
    if (!WindowRegistry::open(QStringLiteral("planes"), QStringLiteral("PP")))
        goPlanesPago->setEnabled(false);
}

// Deletes one row, which must be both the grid's current row and the highlighted one, so it has
// been clicked. A confirmed row can be deleted only when it is a credit balance. When the database
// call fails, the grid is left unchanged.
void Pagos::Baja_Click()
{
    const int fila = grillacto->currentRow();
    if (fila < 1 || fila != filaResaltada_ || fila >= grillacto->rowCount()) {
        MessageService::show(QStringLiteral("PARA BORRAR, SELECCIONE UNA FILA CON EL MOUSE"), QStringLiteral("Atencion"),
                             MsgIcon::Exclamation);
        return;
    }
    const qint64 clave = grillacto->item(fila, 0) ? grillacto->item(fila, 0)->text().toLongLong() : 0;
    try {
        const auto f = LeerFilaABorrar(clave);
        // No row behind the key: nothing is asked and nothing is deleted.
        if (!f)
            return;
        if (f->estado == "A" && !f->saldoAFavor) {
            MessageService::show(kCrLf + QStringLiteral("NO ES POSIBLE ELIMINAR UNA DECLARACION JURADA CONFIRMADA"),
                                 QStringLiteral("Atencion"), MsgIcon::Exclamation);
            return;
        }
        const QString que = f->saldoAFavor ? QStringLiteral("ESTA A PUNTO DE ELIMINAR UN SALDO A FAVOR")
                                           : QStringLiteral("ESTA A PUNTO DE ELIMINAR UNA OBLIGACION DE PAGO");
        if (!MessageService::askBeforeDeleting(
                kCrLf + que + kCrLf + kCrLf + kCrLf + QStringLiteral("¿ DESEA CONFIRMAR LA BAJA ?"),
                QStringLiteral("TORVEN"), MsgIcon::None))
            return;
        BorrarDeclaracion(*f);
    } catch (const DbError& e) {
        MessageService::show(textoGrabacionFallida(QStringLiteral("No se pudo eliminar la declaración jurada"),
                                                   QStringLiteral("no se eliminó ningún dato"), e),
                             QStringLiteral("TORVEN"), MsgIcon::Exclamation);
        return;
    }
    // More than two rows means at least one data row stays after the removal; otherwise the grid
    // is rebuilt to its header and column widths.
    if (grillacto->rowCount() > 2)
        grillacto->removeRow(fila);
    else
        armarGrillaDDJJ();
    filaResaltada_ = 0;
}

// Deletes every listed row for the period last stored into the current declaration, which is the
// one "Consultar" listed. Nothing happens when only the header row is present.
void Pagos::cmd_Suprimir_Click()
{
    if (grillacto->rowCount() <= 1)
        return;
    if (!MessageService::askBeforeDeleting(
            kCrLf + QStringLiteral("ESTA A PUNTO DE ELIMINAR TODAS LAS OBLIGACIONES DE PAGO") + kCrLf + kCrLf + kCrLf +
                QStringLiteral("¿ DESEA CONFIRMAR ESTA BAJA MASIVA ?"),
            QStringLiteral("Atención ..."), MsgIcon::None))
        return;
    QList<qint64> claves;
    for (int i = 1; i < grillacto->rowCount(); ++i)
        if (grillacto->item(i, 0))
            claves << grillacto->item(i, 0)->text().toLongLong();
    try {
        const auto& dj = *state().ddjjActual;
        BorrarDeclaracionesDelPeriodo(nroUnidad(), dj.getmes(), dj.getanio(), claves);
    } catch (const DbError& e) {
        MessageService::show(textoGrabacionFallida(QStringLiteral("No se pudieron eliminar las declaraciones juradas"),
                                                   QStringLiteral("no se eliminó ningún dato"), e),
                             QStringLiteral("TORVEN"), MsgIcon::None);
        return;
    }
    // Removed from the end, so row 0, the header, stays.
    while (grillacto->rowCount() > 1)
        grillacto->removeRow(grillacto->rowCount() - 1);
    filaResaltada_ = 0;
}

}  // namespace torven
