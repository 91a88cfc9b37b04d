/*
 * A school search dialog whose mode decides which window receives the chosen school. The user
 * picks a kind of search with the radio buttons and types a number or name, or picks a district. A
 * KORMADEL or provisional VEM number search skips the grid and hands over the first matching
 * school. A name or district search fills the grid, and choosing a single row hands that school
 * over. Each hand-off writes state().nuUnidadActual and then calls Seleccionar_Click. The last
 * grid query is kept in ultimaConsulta_ and a static pointer tracks the open window, so another
 * window can call RefrescarGrilla after changing data.
 */
#include "registry/Busqueda.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTableWidget>

#include "platform/MessageService.h"
#include "registry/BusquedaConsulta.h"
#include "registry/SeleccionEstablecimiento.h"
#include "shell/Combos.h"
#include "shell/Estilos.h"
#include "shell/Grids.h"
#include "shell/Input.h"
#include "shell/Ventanas.h"
#include "shell/ProgramState.h"

namespace torven {

namespace {

// Holds one pointer for the whole program. The constructor sets it last, so the newest window
// wins, and the destructor clears it only while it still points to that window.
Busqueda*& ventanaAbierta()
{
    static Busqueda* w = nullptr;
    return w;
}

struct TextosModo {
    QString prompt;
    QString caption;
};

// Keys are upper-case because the constructor looks up modo_, which is upper-cased, so "dj" finds
// "DJ". A mode missing here keeps Label1's default prompt and gets a generic caption.
const QHash<QString, TextosModo>& textosPorModo()
{
    static const QHash<QString, TextosModo> t = {
        {"DJ",
         {QStringLiteral("Búsqueda > Seleccione el establecimiento al que desea crear DDJJ mensual y pago"),
          QStringLiteral("  TORVEN - DDJJ Mensual y Pago -> Crear DDJJ y Pago - Carga de datos del Form. Kormadel 20")}},
        {"PP",
         {QStringLiteral("Búsqueda > Seleccione el establecimiento al que desea crear el Plan y Pago"),
          QStringLiteral("  TORVEN - Planes de Pago -> Carga de planes a los que esta adherido - Carga de datos para el "
                         "comprobante de pago")}},
        {"TA",
         {QStringLiteral("Búsqueda > Seleccione el establecimiento al cual se le cargará la Tasa Administrativa"),
          QStringLiteral("  TORVEN - Tasa Administrativa -> Carga de datos para el comprobante de pago de una tasa "
                         "administrativa")}},
        {"M",
         {QStringLiteral("Búsqueda > Seleccione el establecimiento a modificar"),
          QStringLiteral("  TORVEN - Establecimientos -> Modificacion de Establecimientos")}},
        {"B",
         {QStringLiteral(" Seleccione el establecimiento a eliminar"),
          QStringLiteral("  TORVEN - DDJJ Mensual y Pago -> Eliminación de Establecimientos")}},
        {"BOL",
         {QStringLiteral(" Seleccione el establecimiento para visualizar DDJJ"),
          QStringLiteral("  TORVEN - DDJJ Mensual y Pago -> Consultar Comprobantes de Pago y DDJJ")}},
        {"BP",
         {QStringLiteral(" Seleccione el establecimiento para visualizar Comprobantes de Pago de Cuotas de Planes de "
                         "Pago"),
          QStringLiteral("  TORVEN - Planes de Pago -> Consultar Comprobantes de Pago de Cuotas")}},
        {"BT",
         {QStringLiteral(" Seleccione el establecimiento para visualizar Comprobantes de Pago de Tasas Administrativas"),
          QStringLiteral("  TORVEN - Tasa Administrativa -> Consultar Comprobantes de Pago")}},
    };
    return t;
}

// Used for input and no-result messages; database failures go through MessageService::error
// instead.
void error(const QString& text) { MessageService::show(text, kTitle, MsgIcon::Exclamation); }

}  // namespace

// The mode is upper-cased once here, and both the text lookup and SeleccionarEstablecimiento see
// that form.
Busqueda::Busqueda(const QString& tipoAm, QWidget* parent) : QDialog(parent), modo_(tipoAm.toUpper())
{
    setObjectName("Busqueda");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    PintarFondo(this);
    resize(TwipsAPixeles(12200), TwipsAPixeles(7600));

    Label1 = new QLabel(QStringLiteral("Seleccione el establecimiento a modificar"), this);
    Label1->setObjectName("Label1");
    Label1->setGeometry(TwipsAPixeles(180), TwipsAPixeles(180), TwipsAPixeles(11500), TwipsAPixeles(400));
    QFont f1 = Label1->font();
    f1.setBold(true);
    f1.setPointSizeF(10);
    Label1->setFont(f1);

    Frame2 = new QGroupBox(QStringLiteral("BUSCAR POR"), this);
    Frame2->setObjectName("Frame2");
    Frame2->setGeometry(TwipsAPixeles(120), TwipsAPixeles(720), TwipsAPixeles(11600), TwipsAPixeles(700));
    // index is the slot in TipoConsulta and the value tipoSeleccionado returns; it differs from
    // the on-screen order, where KORMADEL (1) comes first and name (0) third. x and w are in
    // twips.
    const struct {
        int index;
        const char* text;
        int x;
        int w;
    } opciones[] = {{1, "número KORMADEL", 240, 2500},
                    {2, "número provisorio VEM", 2800, 2900},
                    {0, "nombre del establecimiento", 5800, 3300},
                    {3, "distrito escolar", 9200, 2300}};
    for (const auto& o : opciones) {
        auto* rb = new QRadioButton(QString::fromUtf8(o.text), Frame2);
        rb->setObjectName(QStringLiteral("TipoConsulta(%1)").arg(o.index));
        rb->setGeometry(TwipsAPixeles(o.x), TwipsAPixeles(300), TwipsAPixeles(o.w), TwipsAPixeles(300));
        TipoConsulta[o.index] = rb;
        // The index is copied out so the lambda captures a plain int rather than a reference into
        // the local array, which dies when the constructor returns.
        const int idx = o.index;
        connect(rb, &QRadioButton::clicked, this, [this, idx] { TipoConsulta_Click(idx); });
    }
    // KORMADEL starts checked, which matches the initial IngreseLabel text and the five-digit
    // filter set on DatoText below.
    TipoConsulta[1]->setChecked(true);

    IngreseLabel = new QLabel(QStringLiteral(" Ingrese el número de KORMADEL"), this);
    IngreseLabel->setObjectName("IngreseLabel");
    IngreseLabel->setGeometry(TwipsAPixeles(60), TwipsAPixeles(1560), TwipsAPixeles(3800), TwipsAPixeles(330));

    DatoText = new QLineEdit(this);
    DatoText->setObjectName("DatoText");
    DatoText->setGeometry(TwipsAPixeles(3900), TwipsAPixeles(1560), TwipsAPixeles(3800), TwipsAPixeles(330));
    QFont fd(QStringLiteral("Arial"), 9);
    fd.setBold(true);
    DatoText->setFont(fd);
    DatoText->installEventFilter(this);

    DisEsc = new QComboBox(this);
    DisEsc->setObjectName("DisEsc");
    DisEsc->setGeometry(TwipsAPixeles(4920), TwipsAPixeles(1560), TwipsAPixeles(2800), TwipsAPixeles(330));
    DisEsc->setToolTip(QStringLiteral("Seleccione el distrito escolar de la lista desplegable."));
    // The combo sits over DatoText's area, and MostrarComboDistrito keeps only one of the two
    // visible.
    DisEsc->hide();
    DisEsc->installEventFilter(this);

    ejecutarConsultaButton = new QPushButton(this);
    ejecutarConsultaButton->setObjectName("ejecutarConsultaButton");
    ejecutarConsultaButton->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    ejecutarConsultaButton->setIconSize(QSize(28, 28));
    ejecutarConsultaButton->setToolTip(QStringLiteral("Ejecutar Consulta"));
    ejecutarConsultaButton->setGeometry(TwipsAPixeles(7860), TwipsAPixeles(1500), TwipsAPixeles(1200), TwipsAPixeles(500));
    ejecutarConsultaButton->setAutoDefault(true);
    connect(ejecutarConsultaButton, &QPushButton::clicked, this, [this] { ejecutarConsultaButton_Click(); });

    SalirButton = new QPushButton(QStringLiteral("Volver"), this);
    SalirButton->setObjectName("SalirButton");
    SalirButton->setGeometry(TwipsAPixeles(9360), TwipsAPixeles(1500), TwipsAPixeles(1200), TwipsAPixeles(500));
    SalirButton->setAutoDefault(true);
    connect(SalirButton, &QPushButton::clicked, this, &QDialog::reject);

    // Column 0 holds nu_unidad and is hidden by AcomodarGrilla. Extended selection lets the user
    // pick several rows, which seleccionCambiada rejects with a message.
    kelmoradb = new QTableWidget(this);
    kelmoradb->setObjectName("kelmoradb");
    kelmoradb->setGeometry(TwipsAPixeles(210), TwipsAPixeles(2250), TwipsAPixeles(11550), TwipsAPixeles(4755));
    kelmoradb->setColumnCount(5);
    kelmoradb->setEditTriggers(QAbstractItemView::NoEditTriggers);
    kelmoradb->setSelectionBehavior(QAbstractItemView::SelectRows);
    kelmoradb->setSelectionMode(QAbstractItemView::ExtendedSelection);
    kelmoradb->verticalHeader()->hide();
    kelmoradb->setToolTip(QStringLiteral("Datos del establecimiento"));
    kelmoradb->hide();
    connect(kelmoradb, &QTableWidget::itemSelectionChanged, this, [this] { seleccionCambiada(); });
    // Clicking the row already chosen chooses it again (back from the mode's window).
    connect(kelmoradb, &QTableWidget::cellClicked, this, [this](int row, int) {
        // The flag is read and reset on every click. A press that changed the selection already
        // ran seleccionCambiada, which set the flag, so this handler only acts when the click left
        // the selection unchanged.
        const bool manejada = seleccionManejada_;
        seleccionManejada_ = false;
        if (manejada || llenando_)
            return;
        const auto filas = kelmoradb->selectionModel()->selectedRows();
        // Acts only when exactly the clicked row is selected, so a click inside a multi-row
        // selection hands nothing over.
        if (filas.size() == 1 && filas.front().row() == row) {
            state().nuUnidadActual = kelmoradb->item(row, 0)->text().toInt();
            Seleccionar_Click();
        }
    });

    Seleccionar = new QPushButton(QStringLiteral("Aceptar"), this);
    Seleccionar->setObjectName("Seleccionar");
    Seleccionar->setGeometry(TwipsAPixeles(7665), TwipsAPixeles(5640), TwipsAPixeles(1200), TwipsAPixeles(400));
    Seleccionar->hide();
    Seleccionar->setEnabled(false);

    // The prompt and caption of the mode.
    const auto it = textosPorModo().constFind(modo_);
    if (it != textosPorModo().constEnd()) {
        Label1->setText(it->prompt);
        setWindowTitle(it->caption);
    } else {
        setWindowTitle(QStringLiteral("    TORVEN "));
    }

    state().plantilla.nueva();
    // Sets the headers and widths before any rows exist, so the hidden grid is already laid out
    // when first shown.
    AcomodarGrilla();

    // If the district list fails to load, the error is shown and the window still opens with an
    // empty combo.
    try {
        CargarCombo(DisEsc, "select cd, ds from DistritoEscolar order by ds", "Ds", "CD");
    } catch (const DbError& e) {
        MessageService::error(e.text());
    }
    // Index -1 means no district is chosen, which ejecutarConsultaButton_Click reports as missing
    // input.
    DisEsc->setCurrentIndex(-1);
    DatoText->setMaxLength(5);
    FiltrarDigitos(DatoText);
    // The window opens ready for typing the number.
    DatoText->setFocus();
    PrepararVentana(this, Cierre::SoloBotones, Tamano::Maximizada);

    ventanaAbierta() = this;
}

Busqueda::~Busqueda()
{
    if (ventanaAbierta() == this)
        ventanaAbierta() = nullptr;
}

Busqueda* Busqueda::abierta() { return ventanaAbierta(); }

void Busqueda::ShowWith(const QString& tipoAm)
{
    // Lives on the stack: execModal returns when the window closes, and the destructor then
    // releases the static pointer.
    Busqueda w(tipoAm);
    w.setWindowState(Qt::WindowMaximized);
    MessageService::execModal(&w);
}

// Falls back to the KORMADEL kind (1) if no radio button is checked.
int Busqueda::tipoSeleccionado() const
{
    for (int i = 0; i < 4; ++i)
        if (TipoConsulta[i]->isChecked())
            return i;
    return 1;
}

void Busqueda::MostrarComboDistrito(bool mostrar)
{
    DatoText->setVisible(!mostrar);
    DisEsc->setVisible(mostrar);
    // The label changes only when the combo is shown; when it is hidden, TipoConsulta_Click sets
    // the label for the new kind.
    if (mostrar)
        IngreseLabel->setText(QStringLiteral("     Seleccione el distrito escolar"));
}

void Busqueda::TipoConsulta_Click(int index)
{
    // Switching kind resets the input: it hides the combo and the grid, empties the text and drops
    // any validator, so the name and VEM kinds accept letters. Only the KORMADEL kind puts the
    // digit filter back.
    MostrarComboDistrito(false);
    kelmoradb->hide();
    DatoText->clear();
    DatoText->setValidator(nullptr);
    switch (index) {
    case 0:
        IngreseLabel->setText(QStringLiteral(" Ingrese el nombre del establecimiento "));
        DatoText->setMaxLength(60);
        break;
    case 1:
        IngreseLabel->setText(QStringLiteral(" Ingrese el número de KORMADEL "));
        // Registry numbers run up to 32767: five digits.
        DatoText->setMaxLength(5);
        FiltrarDigitos(DatoText);
        break;
    case 2:
        IngreseLabel->setText(QStringLiteral(" Ingrese el número provisorio de VEM "));
        // A letter and up to four digits.
        DatoText->setMaxLength(5);
        break;
    case 3:
        MostrarComboDistrito(true);
        break;
    }
    if (index == 3)
        DisEsc->setFocus();
    else
        DatoText->setFocus();
}

void Busqueda::ejecutarConsultaButton_Click()
{
    // The number kinds are checked for empty input, but a name search runs even with empty text.
    Seleccionar->setEnabled(false);
    const int tipo = tipoSeleccionado();
    try {
        if ((tipo == 1 || tipo == 2) && DatoText->text().trimmed().isEmpty()) {
            error(QStringLiteral("ERROR: Ingrese numero del establecimiento."));
            DatoText->setFocus();
        } else if (tipo == 3 && DisEsc->currentIndex() < 0) {
            error(QStringLiteral("ERROR: Seleccione el distrito escolar del establecimiento."));
            DisEsc->setFocus();
        } else if (tipo == 0) {
            const QString texto = DatoText->text();
            CargarGrilla([texto] { return BuscarPorNombre(texto); });
        } else if (tipo == 3) {
            const qint32 cd = DisEsc->currentData().toInt();
            CargarGrilla([cd] { return BuscarPorDistrito(cd); });
        } else {
            // A number search does not use the grid. For example, KORMADEL "123" runs
            // BuscarPorKormadel("123"), and if rows come back, the first row's nu_unidad is handed
            // over even when several rows match.
            const Rows rows = tipo == 1 ? BuscarPorKormadel(DatoText->text()) : BuscarPorProvisorio(DatoText->text());
            if (rows.empty()) {
                error(tipo == 1
                          ? QStringLiteral("ERROR: No hay ningún establecimiento con el número de KORMADEL ingresado.")
                          : QStringLiteral(
                                "ERROR: No hay ningún establecimiento con el número provisorio de VEM ingresado."));
                DatoText->setFocus();
            } else {
                state().nuUnidadActual = qint32(rows.front().integer("nu_unidad"));
                Seleccionar_Click();
            }
        }
    } catch (const DbError& e) {
        MessageService::error(e.text());
    }
    // Re-run after every branch so header labels, widths and the centering of the number columns
    // hold for whatever rows are now shown.
    AcomodarGrilla();
}

void Busqueda::Seleccionar_Click() { SeleccionarEstablecimiento(modo_); }

void Busqueda::CargarGrilla(std::function<Rows()> consulta)
{
    // The query is stored before it runs, so RefrescarGrilla can repeat it. If it throws, the grid
    // is already visible and the exception reaches the caller's catch.
    ultimaConsulta_ = std::move(consulta);
    kelmoradb->show();
    const Rows rows = ultimaConsulta_();
    llenarGrilla(rows);
    AcomodarGrilla();
    // On an empty result only the visible input is reset: the text box is emptied, or the combo
    // goes back to no district.
    if (rows.empty()) {
        error(QStringLiteral("ERROR: No hay ningún establecimiento que cumpla con esa condición."));
        if (DatoText->isVisible()) {
            DatoText->clear();
            DatoText->setFocus();
        } else {
            DisEsc->setCurrentIndex(-1);
            DisEsc->setFocus();
        }
    }
}

void Busqueda::llenarGrilla(const Rows& rows)
{
    // While this flag is set, the selection signals fired by clearing and resizing the grid are
    // ignored by seleccionCambiada and the click handler.
    llenando_ = true;
    kelmoradb->clearSelection();
    kelmoradb->setRowCount(int(rows.size()));
    int i = 0;
    for (const Row& r : rows) {
        const qint64 kor = r.integer("Nu_Kormadel");
        // A null KORMADEL number shows as an empty cell instead of "0", the value integer()
        // returned for it.
        const QString cells[5] = {r.text("nu_unidad"), r.isNull("Nu_Kormadel") ? QString() : QString::number(kor),
                                  r.text("Nu_Prov_Vem"), r.text("Ds_Nombre"), r.text("ds")};
        for (int c = 0; c < 5; ++c)
            kelmoradb->setItem(i, c, new QTableWidgetItem(cells[c]));
        ++i;
    }
    llenando_ = false;
}

void Busqueda::RefrescarGrilla()
{
    // Repeats only a stored grid query, and only while the grid is shown; each call also clears
    // the current selection.
    if (ultimaConsulta_ && kelmoradb->isVisible()) {
        try {
            llenarGrilla(ultimaConsulta_());
        } catch (const DbError& e) {
            MessageService::error(e.text());
        }
    }
    AcomodarGrilla();
}

void Busqueda::AcomodarGrilla()
{
    // Labels, widths and alignment are reapplied on every call. Alignment is set per item, so it
    // must run after the grid is filled.
    kelmoradb->setHorizontalHeaderLabels(
        {QStringLiteral("nu_unidad"), QStringLiteral("Nro KORMADEL"), QStringLiteral("Nro prov VEM"),
         QStringLiteral("Nombre"), QStringLiteral("Distrito escolar")});
    kelmoradb->setColumnHidden(0, true);
    const int widths[5] = {0, TwipsAPixeles(1500), TwipsAPixeles(1500), TwipsAPixeles(5200), TwipsAPixeles(3100)};
    for (int c = 1; c < 5; ++c) {
        kelmoradb->setColumnWidth(c, widths[c]);
        kelmoradb->horizontalHeader()->setSectionResizeMode(c, QHeaderView::Fixed);
    }
    for (int r = 0; r < kelmoradb->rowCount(); ++r)
        for (int c = 1; c < 3; ++c)
            if (auto* it = kelmoradb->item(r, c))
                it->setTextAlignment(Qt::AlignCenter);
}

void Busqueda::seleccionCambiada()
{
    // Also called for the selection changes made while filling, which must not hand a school over.
    if (llenando_)
        return;
    seleccionManejada_ = true;
    const auto filas = kelmoradb->selectionModel()->selectedRows();
    // For example, Ctrl-clicking a second row gives two selected rows: a message is shown and
    // nothing is handed over.
    if (filas.size() > 1) {
        error(QStringLiteral("ERROR: Seleccione solo un establecimiento."));
        return;
    }
    if (filas.size() == 1) {
        const int row = filas.front().row();
        // NoUpdate moves the current cell to the name column without touching the selection, so
        // this signal is not raised again.
        kelmoradb->setCurrentCell(row, 3, QItemSelectionModel::NoUpdate);
        state().nuUnidadActual = kelmoradb->item(row, 0)->text().toInt();
        Seleccionar_Click();
    }
}

bool Busqueda::eventFilter(QObject* obj, QEvent* ev)
{
    if (obj == DatoText || obj == DisEsc) {
        if (ev->type() == QEvent::FocusIn)
            ColorFoco(static_cast<QWidget*>(obj));
        else if (ev->type() == QEvent::FocusOut)
            ColorNormal(static_cast<QWidget*>(obj));
        else if (ev->type() == QEvent::KeyPress) {
            // Enter does not run the search itself. It moves focus to the autoDefault search
            // button, so the next Enter runs it, and it consumes the key so the dialog's
            // default-button handling never sees it.
            if (EsEnter(static_cast<QKeyEvent*>(ev))) {
                ejecutarConsultaButton->setFocus();
                return true;
            }
        }
    }
    return QDialog::eventFilter(obj, ev);
}

}  // namespace torven
