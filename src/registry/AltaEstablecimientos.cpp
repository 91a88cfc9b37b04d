/*
 * Builds and runs the modal form that adds, modifies or deletes a UnidadAportante row, in mode A,
 * M or B. The constructor creates the widgets and fills the combos. For M and B it also loads the
 * row of state().nuUnidadActual, and B then locks every field except the confirm button. Each
 * registered field sends its focus and key events through eventFilter: entering runs an entry
 * check, leaving runs side effects, and Enter validates the field and moves along a fixed path.
 * enChequeo_, held by Bandera, stops one check from starting another during loading, clearing and
 * focus moves made after a message. Confirming validates the datos() snapshot, then guardar writes
 * the row in one transaction, or eliminar deletes it in mode B.
 */
#include "registry/AltaEstablecimientos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "platform/Clock.h"
#include "platform/Database.h"
#include "registry/Busqueda.h"
#include "registry/UnidadAportanteDao.h"
#include "shell/Combos.h"
#include "shell/Dialogs.h"
#include "shell/Estilos.h"
#include "shell/Fechas.h"
#include "shell/Grids.h"
#include "shell/GruposControles.h"
#include "shell/Input.h"
#include "shell/Ventanas.h"
#include "shell/Lookups.h"
#include "shell/Numeros.h"
#include "shell/ProgramState.h"

namespace torven {

namespace {

// Sets a flag for the life of the scope.
class Bandera {
public:
    // Saves the flag's prior value and forces it true. The destructor restores that saved value
    // rather than false, so a nested scope leaves an outer scope's true in place.
    explicit Bandera(bool& b) : b_(b), old_(b) { b_ = true; }
    ~Bandera() { b_ = old_; }

private:
    bool& b_;
    bool old_;
};

// A Null key clears the selection. Otherwise the item whose data equals the key as an int is
// selected, and findData's -1 for an unknown key also leaves the combo empty.
void seleccionarPorClave(QComboBox* c, const QVariant& clave)
{
    c->setCurrentIndex(clave.isNull() ? -1 : c->findData(clave.toInt()));
}

// Zero-pads a number to ancho digits. A blank text gives ancho zeros, for example "" with 5 gives
// "00000", and " 7" with 2 gives "07". Non-numeric text reads as 0, and rightJustified does not
// truncate, so "123" with 2 stays "123".
QString formatear(const QString& digitos, int ancho)
{
    const QString t = digitos.trimmed();
    return t.isEmpty() ? QString(ancho, u'0') : QString::number(t.toLongLong()).rightJustified(ancho, u'0');
}

}  // namespace

// modo_ is stored upper-cased, so "a", "m" and "b" behave like A, M and B.
AltaEstablecimientos::AltaEstablecimientos(const QString& tipoAm, std::shared_ptr<unidadAportante> myUnidadAport,
                                           QWidget* parent)
    : QDialog(parent), modo_(tipoAm.toUpper()), unidadAport_(std::move(myUnidadAport))
{
    setObjectName("AltaEstablecimientos");
    Bandera b(enChequeo_);   // no entry checks while the window is being built
    construir();

    // A database error while filling the combos is shown, and the window still opens with whatever
    // was loaded.
    try {
        // The letter combo of the provisional number is filled from NumeroProvisorio; its first
        // entry is preselected, or nothing when no rows came back.
        CargarCombo(LetraText, "NumeroProvisorio", "codigoProvis", "idCodigoProvis", kClaveEntera16);
        LetraText->setCurrentIndex(LetraText->count() > 0 ? 0 : -1);
        cargarCombos();
    } catch (const DbError& e) {
        MessageService::error(e.text());
    }
    // Starts with the rural-only controls hidden, matching the urban radio that construir checks.
    TipoConsulta_Click(0);

    // Only A keeps the caption from construir and skips loading. M and B fill the form from the
    // stored row, and B then makes it read-only so that only the confirm (delete) button acts.
    if (modo_ == "A") {
        setWindowTitle(QStringLiteral("  TORVEN - Establecimientos -> Alta de establecimientos"));
    } else {
        if (modo_ == "M") {
            Alta->setText(QStringLiteral("Confirma modificación"));
            setWindowTitle(QStringLiteral("  TORVEN - Establecimientos -> Modificación de establecimientos "));
        } else if (modo_ == "B") {
            Alta->setText(QStringLiteral("Confirma baja"));
            setWindowTitle(QStringLiteral("  TORVEN - Establecimientos -> Baja de establecimientos "));
        }
        // cargarFila and bloquearTodo run while the Bandera from the top of the constructor is
        // still alive, so the focus changes made by filling and locking run no entry check.
        cargarFila();
        if (modo_ == "B")
            bloquearTodo();
    }
}

// Runs the form modally on the stack and returns when it closes; the dialog and its reference to
// the unidadAportante end with this call.
void AltaEstablecimientos::ShowWith(const QString& tipoAm, std::shared_ptr<unidadAportante> myUnidadAport)
{
    AltaEstablecimientos w(tipoAm, std::move(myUnidadAport));
    w.setWindowState(Qt::WindowMaximized);
    MessageService::execModal(&w);
}

// Returns null for fields that are not line edits, such as combos, check boxes and radios, so
// aplicar skips clearing them.
QLineEdit* AltaEstablecimientos::caja(Campo c) const { return qobject_cast<QLineEdit*>(widget(c)); }

// Creates every control with fixed geometry and registers each input under its Campo. The Enter
// path between fields is set by alPresionarEnter, not by the order of creation.
void AltaEstablecimientos::construir()
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    resize(TwipsAPixeles(14200), TwipsAPixeles(8300));

    QFont fuenteCaja(QStringLiteral("Arial"), 9);
    fuenteCaja.setBold(true);
    QFont fuenteEtiqueta(QStringLiteral("Comic Sans MS"));
    fuenteEtiqueta.setPointSizeF(8.25);
    fuenteEtiqueta.setBold(true);
    QPalette palEtiqueta;
    palEtiqueta.setColor(QPalette::WindowText, QColor(0, 128, 0));

    auto etiqueta = [&](const QString& texto, int x, int y, int w, QWidget* padre = nullptr) {
        auto* l = new QLabel(texto, padre ? padre : this);
        l->setFont(fuenteEtiqueta);
        l->setPalette(palEtiqueta);
        l->setGeometry(x, y, w, 22);
        return l;
    };
    // Keeps both maps in step: Campo to widget for widget() and irA, and widget to Campo for
    // eventFilter. It also installs the dialog as event filter, so a widget not passed through
    // here gets no entry, exit or Enter handling.
    auto registrar = [&](QWidget* w, Campo c, const QString& nombre) {
        w->setObjectName(nombre);
        campos_.insert(c, w);
        porWidget_.insert(w, c);
        w->installEventFilter(this);
    };
    // Builds a line edit with a maximum length; digitos adds a digits-only filter, and padre lets
    // the rural boxes live inside the classification group box.
    auto texto = [&](Campo c, const QString& nombre, int largo, int x, int y, int w, bool digitos,
                     QWidget* padre = nullptr) {
        auto* e = new QLineEdit(padre ? padre : this);
        e->setMaxLength(largo);
        EstiloDeEntrada(e);
        e->setGeometry(x, y, w, 22);
        if (digitos)
            FiltrarDigitos(e);
        registrar(e, c, nombre);
        return e;
    };
    auto combo = [&](Campo c, const QString& nombre, int x, int y, int w, const QString& ayuda) {
        auto* cb = new QComboBox(this);
        cb->setGeometry(x, y, w, 24);
        cb->setFont(fuenteCaja);
        cb->setToolTip(ayuda);
        registrar(cb, c, nombre);
        return cb;
    };
    auto marca = [&](Campo c, const QString& nombre, const QString& t, int x, int y) {
        auto* cb = new QCheckBox(t, this);
        cb->setGeometry(x, y, 110, 22);
        cb->setFont(fuenteEtiqueta);
        registrar(cb, c, nombre);
        return cb;
    };

    // Left edges in pixels: xc is the first input column, x2 the second caption column and xc2 the
    // second input column.
    const int xc = 265, x2 = 560, xc2 = 740;
    etiqueta(QStringLiteral("Nombre del establecimiento "), 10, 31, 250);
    NomEsc = texto(Campo::NomEsc, "NomEsc", 60, xc, 31, 480, false);
    NomEsc->setToolTip(QStringLiteral("Ingrese el nombre del establecimiento."));

    etiqueta(QStringLiteral("Número de KORMADEL "), 10, 69, 250);
    NumKormadel = texto(Campo::NumKormadel, "NumKormadel", 5, xc, 69, 80, true);
    NumKormadel->setToolTip(QStringLiteral("Ingrese nro de KORMADEL, si posee."));
    etiqueta(QStringLiteral("Número provisorio de VEM "), x2, 69, 180);
    LetraText = combo(Campo::LetraText, "LetraText", xc2, 68, 50, QString());
    NumProvVEM = texto(Campo::NumProvVEM, "NumProvVEM", 4, xc2 + 55, 69, 70, true);

    etiqueta(QStringLiteral("Distrito escolar "), 10, 105, 250);
    DisEsc = combo(Campo::DisEsc, "DisEsc", xc, 104, 250,
                   QStringLiteral("Seleccione el distrito escolar de la lista desplegable."));
    etiqueta(QStringLiteral("Nivel de enseñanza "), x2, 105, 180);
    NivEns = combo(Campo::NivEns, "NivEns", xc2, 104, 200,
                   QStringLiteral("Seleccione el nivel de enseñanza de la lista desplegable."));

    etiqueta(QStringLiteral("Número de expediente "), 10, 144, 250);
    // The file number is typed in three parts that guardar joins as 6, 7 and 2 padded digits;
    // these maximum lengths match that layout.
    NumExp[0] = texto(Campo::NumExp0, "NumExp(0)", 6, xc, 144, 70, true);
    etiqueta(QStringLiteral("-"), xc + 74, 144, 10);
    NumExp[1] = texto(Campo::NumExp1, "NumExp(1)", 7, xc + 86, 144, 80, true);
    etiqueta(QStringLiteral("/"), xc + 170, 144, 10);
    NumExp[2] = texto(Campo::NumExp2, "NumExp(2)", 2, xc + 182, 144, 32, true);
    etiqueta(QStringLiteral("Fecha de caratulación "), x2, 144, 180);
    // The filing date is split into day, month and year boxes, which cargarFila fills in dd, MM
    // and yyyy form.
    FechaCar[0] = texto(Campo::FechaCar0, "FechaCar(0)", 2, xc2, 144, 32, true);
    etiqueta(QStringLiteral("/"), xc2 + 35, 144, 10);
    FechaCar[1] = texto(Campo::FechaCar1, "FechaCar(1)", 2, xc2 + 46, 144, 32, true);
    etiqueta(QStringLiteral("/"), xc2 + 81, 144, 10);
    FechaCar[2] = texto(Campo::FechaCar2, "FechaCar(2)", 4, xc2 + 92, 144, 50, true);

    FrameClasificacion = new QGroupBox(this);
    FrameClasificacion->setGeometry(10, 173, 880, 52);
    etiqueta(QStringLiteral("Clasificación "), 8, 16, 110, FrameClasificacion);
    TipoConsulta[0] = new QRadioButton(QStringLiteral("urbano"), FrameClasificacion);
    TipoConsulta[0]->setGeometry(xc - 10, 16, 90, 22);
    registrar(TipoConsulta[0], Campo::TipoConsulta0, "TipoConsulta(0)");
    TipoConsulta[1] = new QRadioButton(QStringLiteral("rural"), FrameClasificacion);
    TipoConsulta[1]->setGeometry(xc + 90, 16, 80, 22);
    registrar(TipoConsulta[1], Campo::TipoConsulta1, "TipoConsulta(1)");
    // Urban starts checked; each radio's click passes its index to TipoConsulta_Click, which shows
    // or hides the rural fields.
    TipoConsulta[0]->setChecked(true);
    for (int i = 0; i < 2; ++i)
        connect(TipoConsulta[i], &QRadioButton::clicked, this, [this, i] { TipoConsulta_Click(i); });
    // The rural-only caption pointers are kept so TipoConsulta_Click can show and hide them
    // together with NroRuralidad and NroResol.
    NroEtiqueta = etiqueta(QStringLiteral("Tipo"), xc + 190, 16, 40, FrameClasificacion);
    NroEtiqueta->setObjectName("NroEtiqueta");
    NroRuralidad = texto(Campo::NroRuralidad, "NroRuralidad", 2, xc + 232, 16, 32, true, FrameClasificacion);
    Label25 = etiqueta(QStringLiteral("Resolución nro"), xc + 285, 16, 110, FrameClasificacion);
    Label25->setObjectName("Label25");
    NroResol[0] = texto(Campo::NroResol0, "NroResol(0)", 5, xc + 400, 16, 60, true, FrameClasificacion);
    Label10_3 = etiqueta(QStringLiteral("/"), xc + 464, 16, 10, FrameClasificacion);
    Label10_3->setObjectName("Label10(3)");
    NroResol[1] = texto(Campo::NroResol1, "NroResol(1)", 2, xc + 476, 16, 32, true, FrameClasificacion);

    etiqueta(QStringLiteral("e-mail :"), 10, 236, 250);
    Email = texto(Campo::Email, "Email", 50, xc, 236, 380, false);

    etiqueta(QStringLiteral("Código de área y nro de teléfono (1) "), 10, 271, 255);
    etiqueta(QStringLiteral("("), xc, 271, 8);
    AreaTel1 = texto(Campo::AreaTel1, "AreaTel1", 6, xc + 10, 271, 60, true);
    etiqueta(QStringLiteral(")"), xc + 74, 271, 8);
    NumTel1 = texto(Campo::NumTel1, "NumTel1", 10, xc + 86, 271, 110, true);
    Fax1 = marca(Campo::Fax1, "Fax1", QStringLiteral("es fax (1) "), xc + 215, 271);

    etiqueta(QStringLiteral("Código de área y nro de teléfono (2) "), 10, 306, 255);
    etiqueta(QStringLiteral("("), xc, 306, 8);
    AreaTel2 = texto(Campo::AreaTel2, "AreaTel2", 6, xc + 10, 306, 60, true);
    etiqueta(QStringLiteral(")"), xc + 74, 306, 8);
    NumTel2 = texto(Campo::NumTel2, "NumTel2", 10, xc + 86, 306, 110, true);
    Fax2 = marca(Campo::Fax2, "Fax2", QStringLiteral("es fax (2) "), xc + 215, 306);

    {
        // The longest caption of the window: a point smaller, so it fits its column.
        QFont chica = fuenteEtiqueta;
        chica.setPointSizeF(fuenteEtiqueta.pointSizeF() - 1.0);
        etiqueta(QStringLiteral("Ingrese el nombre o el número de la calle"), 10, 336, 255)->setFont(chica);
        etiqueta(QStringLiteral("( o ruta y kilómetro )"), 10, 354, 255)->setFont(chica);
    }
    NomCalle = texto(Campo::NomCalle, "NomCalle", 40, xc, 343, 300, false);
    etiqueta(QStringLiteral("número "), x2 + 20, 343, 60);
    Numero = texto(Campo::Numero, "Numero", 8, x2 + 80, 343, 80, true);
    Medio = marca(Campo::Medio, "Medio", QStringLiteral("medio"), x2 + 170, 343);

    etiqueta(QStringLiteral("entre"), 10, 387, 250);
    EntreIni = texto(Campo::EntreIni, "EntreIni", 40, xc, 387, 250, false);
    etiqueta(QStringLiteral("y"), xc + 258, 387, 12);
    EntreFin = texto(Campo::EntreFin, "EntreFin", 40, xc + 275, 387, 250, false);

    etiqueta(QStringLiteral("Localidad "), 10, 423, 250);
    Loc = combo(Campo::Loc, "Loc", xc, 422, 250, QStringLiteral("Seleccione la  localidad de la lista desplegable."));
    etiqueta(QStringLiteral("Código postal "), x2, 423, 180);
    CodPos = texto(Campo::CodPos, "CodPos", 10, xc2, 423, 100, false);

    etiqueta(QStringLiteral("Partido "), 10, 459, 250);
    Par = combo(Campo::Par, "Par", xc, 458, 250, QStringLiteral("Seleccione el partido de la lista desplegable."));

    Salir = new QPushButton(QStringLiteral("Salir"), this);
    Salir->setObjectName("Salir");
    Salir->setGeometry(xc, 497, 130, 32);
    Salir->setAutoDefault(true);
    connect(Salir, &QPushButton::clicked, this, [this] { SALIR_Click(); });
    Alta = new QPushButton(QStringLiteral("Confirmar Alta"), this);
    Alta->setObjectName("Alta");
    Alta->setGeometry(xc2 - 60, 497, 200, 32);
    Alta->setAutoDefault(true);
    // Alta goes into campos_ so that irA(Campo::Alta) can focus it after the last field. It is not
    // in porWidget_ and has no event filter, so its own keys and focus run no field rule.
    // bloquearTodo skips it.
    campos_.insert(Campo::Alta, Alta);
    connect(Alta, &QPushButton::clicked, this, [this] { Alta_Click(); });

    // Typed case of the name and the e-mail.
    FiltrarMayusculas(NomEsc);
    FiltrarCampo(Email, QString(), Caso::Minusculas);
    PrepararVentana(this, Cierre::SoloBotones, Tamano::Maximizada);
    // The day and month boxes and the first two file-number parts pass the
    // focus on when full.
    const std::pair<QLineEdit*, Campo> avances[] = {
        {NumExp[0], Campo::NumExp1}, {NumExp[1], Campo::NumExp2}, {FechaCar[0], Campo::FechaCar1},
        {FechaCar[1], Campo::FechaCar2}};
    // The structured bindings are copied to plain locals because a lambda cannot capture them
    // before C++20. textEdited fires only when the user types, not on setText, and hasFocus stops
    // text set by code from moving the focus. With NumExp[0] limited to 6, the sixth digit moves
    // the focus to NumExp1, whose entry check then runs through irA.
    for (const auto& [caja, siguiente] : avances) {
        QLineEdit* c = caja;
        const Campo s = siguiente;
        connect(c, &QLineEdit::textEdited, this, [this, c, s](const QString& t) {
            if (t.length() >= c->maxLength() && c->hasFocus())
                irA(s);
        });
    }
}

// Clears the four lookup combos before filling them, so a second call adds no duplicates. Item
// data holds each row's key, which seleccionarPorClave and guardar read back as an int.
void AltaEstablecimientos::cargarCombos()
{
    for (QComboBox* c : {DisEsc, NivEns, Loc, Par})
        c->clear();
    CargarCombo(DisEsc, "select cd, ds from DistritoEscolar order by ds", "Ds", "CD");
    CargarCombo(NivEns, "select * from \"NivelEnseñanza\" order by \"ds_Enseñanza\"", "ds_Enseñanza", "CD_ENS");
    CargarCombo(Loc, "select * from Localidad order by ds_Localidad", "DS_LOCALIDAD", "CO_LOCALIDAD");
    CargarCombo(Par, "select * from Partidos order by descripcion", "Descripcion", "DS_PARTIDO");
}

// Fills every control from the UnidadAportante row of state().nuUnidadActual. A database error is
// shown and, like a missing row, leaves the form as built.
void AltaEstablecimientos::cargarFila()
{
    std::optional<Row> fila;
    try {
        fila = db().first("SELECT * FROM UnidadAportante WHERE nu_unidad = ?", {state().nuUnidadActual});
    } catch (const DbError& e) {
        MessageService::error(e.text());
    }
    if (!fila)
        return;
    const Row& r = *fila;
    // Each column fills its control; a Null or unknown value leaves it empty.
    if (!r.isNull("nu_Prov_Vem")) {
        const QString p = r.text("nu_Prov_Vem");
        LetraText->setCurrentIndex(LetraText->findText(p.left(1)));
        NumProvVEM->setText(p.mid(1));
    } else {
        LetraText->setCurrentIndex(-1);
    }
    // A KORMADEL number of 0 is shown as empty, like Null. nu_Numero below is treated the same
    // way, matching the 0 that guardar writes for an empty street number.
    if (!r.isNull("nu_Kormadel") && r.integer("nu_Kormadel") != 0)
        NumKormadel->setText(QString::number(r.integer("nu_Kormadel")));
    NomEsc->setText(r.text("ds_Nombre"));
    Email->setText(r.text("ds_Mail"));
    seleccionarPorClave(NivEns, r.value("cd_Niv_Ens"));
    // Splits at the first '-' and the first '/' after it: "000123-0004567/21" gives "000123",
    // "0004567" and "21". Without both separators the three boxes stay empty.
    if (!r.isNull("nu_Expediente")) {
        const QString e = r.text("nu_Expediente");
        const int p1 = e.indexOf(u'-');
        const int p2 = p1 >= 0 ? e.indexOf(u'/', p1 + 1) : -1;
        if (p1 >= 0 && p2 >= 0) {
            NumExp[0]->setText(e.left(p1));
            NumExp[1]->setText(e.mid(p1 + 1, p2 - p1 - 1));
            NumExp[2]->setText(e.mid(p2 + 1));
        }
    }
    const QDate fc = r.date("dt_Caratulacion");
    if (fc.isValid()) {
        FechaCar[0]->setText(fc.toString("dd"));
        FechaCar[1]->setText(fc.toString("MM"));
        FechaCar[2]->setText(fc.toString("yyyy"));
    }
    seleccionarPorClave(DisEsc, r.value("cd_Dist_Esc"));
    NomCalle->setText(r.text("ds_Calle"));
    if (!r.isNull("nu_Numero") && r.integer("nu_Numero") != 0)
        Numero->setText(QString::number(r.integer("nu_Numero")));
    // Any classification other than URBANA loads as rural. TipoConsulta_Click(1) empties the rural
    // boxes, so it has to run before they are filled.
    if (r.text("DS_CLASIFICACION") == QLatin1String("URBANA")) {
        TipoConsulta[0]->setChecked(true);
        TipoConsulta_Click(0);
    } else {
        TipoConsulta[1]->setChecked(true);
        TipoConsulta_Click(1);
        NroRuralidad->setText(r.text("NU_RURAL"));
        // Read as five characters, a separator, then two: "00012/19" gives "00012" and "19", each
        // re-padded by formatear. A blank value leaves both boxes empty.
        const QString res = r.text("NU_RESOLUCION");
        if (!res.trimmed().isEmpty()) {
            NroResol[0]->setText(formatear(res.mid(0, 5), 5));
            NroResol[1]->setText(formatear(res.mid(6, 2), 2));
        }
    }
    Medio->setChecked(r.yesNo("sn_Medio"));
    EntreIni->setText(r.text("ds_Entre1"));
    EntreFin->setText(r.text("ds_Entre2"));
    seleccionarPorClave(Loc, r.value("cd_Localidad"));
    CodPos->setText(r.text("ds_Postal"));
    seleccionarPorClave(Par, r.value("cd_Partido"));
    AreaTel1->setText(r.text("cd_Area1"));
    NumTel1->setText(r.text("nu_Numero_Tel1"));
    Fax1->setChecked(r.yesNo("sn_fax1"));
    AreaTel2->setText(r.text("cd_Area2"));
    NumTel2->setText(r.text("nu_Numero_Tel2"));
    Fax2->setChecked(r.yesNo("sn_fax2"));
}

// Line edits become read-only rather than disabled, so their text stays readable and selectable;
// other controls are disabled. Alta stays active to confirm the deletion.
void AltaEstablecimientos::bloquearTodo()
{
    for (QWidget* w : campos_) {
        if (w == Alta)
            continue;
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->setReadOnly(true);
        else
            w->setEnabled(false);
    }
}

// Snapshots the form into a DatosEscuela for the checks and for guardar. An unselected letter
// gives an empty letra, and each hay flag is false when ComboVacio reports no selection.
DatosEscuela AltaEstablecimientos::datos() const
{
    DatosEscuela d;
    d.modo = modo_;
    d.nuUnidad = state().nuUnidadActual;
    d.nombre = NomEsc->text();
    d.kormadel = NumKormadel->text();
    d.letra = LetraText->currentIndex() >= 0 ? LetraText->currentText() : QString();
    d.provisorio = NumProvVEM->text();
    d.hayDistrito = !ComboVacio(DisEsc);
    d.hayNivel = !ComboVacio(NivEns);
    for (int i = 0; i < 3; ++i) {
        d.exp[i] = NumExp[i]->text();
        d.fecha[i] = FechaCar[i]->text();
    }
    d.rural = TipoConsulta[1]->isChecked();
    d.ruralidad = NroRuralidad->text();
    d.resol = {NroResol[0]->text(), NroResol[1]->text()};
    d.email = Email->text();
    d.area1 = AreaTel1->text();
    d.tel1 = NumTel1->text();
    d.area2 = AreaTel2->text();
    d.tel2 = NumTel2->text();
    d.calle = NomCalle->text();
    d.numero = Numero->text();
    d.entreIni = EntreIni->text();
    d.entreFin = EntreFin->text();
    d.hayLocalidad = !ComboVacio(Loc);
    d.codPos = CodPos->text();
    d.hayPartido = !ComboVacio(Par);
    return d;
}

// ------------------------------------------------------------------ messages and focus

void AltaEstablecimientos::mostrar(const QString& texto, const QString& titulo, MsgIcon icono)
{
    MessageService::show(texto, titulo, icono);
}

// Moves the focus with enChequeo_ held, so the FocusIn that follows reaches alEntrar with the flag
// set and runs no entry check.
void AltaEstablecimientos::enfocarSinChequeo(Campo c)
{
    QWidget* w = widget(c);
    if (!w)
        return;
    Bandera b(enChequeo_);
    // A locked or disabled target (a window in mode "B") keeps the focus where it is.
    if (w->isEnabled() && w->isVisible())
        w->setFocus(Qt::OtherFocusReason);
}

// Unlike enfocarSinChequeo, this moves the focus without the flag, so the target's entry check
// runs on its FocusIn. A missing, disabled or hidden target, such as a hidden rural box, leaves
// the focus where it is.
void AltaEstablecimientos::irA(Campo c)
{
    if (QWidget* w = widget(c); w && w->isEnabled() && w->isVisible())
        w->setFocus(Qt::OtherFocusReason);
}

// Applies one failure in order. The message comes first, so its box is closed before any focus
// change. Then come an optional clear of the named line edit and an optional lock of the second
// phone. Last is a focus move that runs no entry check.
void AltaEstablecimientos::aplicar(const Falla& f)
{
    if (f.informacion)
        Informacion::Mostrar(f.texto);
    else
        mostrar(f.texto, f.titulo, f.icono);
    if (f.vaciar != Campo::Ninguno)
        if (QLineEdit* e = caja(f.vaciar))
            e->clear();
    if (f.bloquearTelefono2)
        BloquearTelefono2(true);
    if (f.foco != Campo::Ninguno)
        enfocarSinChequeo(f.foco);
}

// Read-only rather than disabled, so the boxes keep their text and can still take the focus.
void AltaEstablecimientos::BloquearTelefono2(bool locked)
{
    AreaTel2->setReadOnly(locked);
    NumTel2->setReadOnly(locked);
}

// Locks or unlocks the file-number and filing-date boxes together; these are the fields a
// transferred KORMADEL number does without.
void AltaEstablecimientos::bloquearDependientes(bool locked)
{
    for (int i = 0; i < 3; ++i) {
        NumExp[i]->setReadOnly(locked);
        FechaCar[i]->setReadOnly(locked);
    }
}

// ------------------------------------------------------------------ field events

void AltaEstablecimientos::alEntrar(Campo c)
{
    // An entry check never starts another one: the focus moves it makes, and
    // those of the other rules after their message, run no further checks.
    if (enChequeo_ || modo_ == "B")
        return;
    // The flag is held until return, so ChequeoDeEntrada and aplicar's focus move cannot start a
    // second check. A database error is shown and ends the check with no change.
    Bandera b(enChequeo_);
    bool letraP = false;
    Resultado r;
    try {
        r = ChequeoDeEntrada(datos(), c, &letraP);
    } catch (const DbError& e) {
        MessageService::error(e.text());
        return;
    }
    // ChequeoDeEntrada can ask through letraP for the letter P to be selected, even when it also
    // returns a failure. If the combo has no P, the selection is cleared.
    if (letraP)
        LetraText->setCurrentIndex(LetraText->findText(QStringLiteral("P")));
    if (r)
        aplicar(*r);
}

// Runs on every real FocusOut with no enChequeo_ guard. It only makes side effects (locks, clears,
// padding and the postal code) and shows no message except a database error.
void AltaEstablecimientos::alSalir(Campo c)
{
    switch (c) {
    case Campo::NumKormadel: {
        const DatosEscuela d = datos();
        // Leaving the KORMADEL box with a transferred number clears and locks the provisional
        // number, file number and date. Any other value unlocks them again outside mode B.
        if (TieneKormadel(d) && KormadelTransferido(d)) {
            // A transferred number has no provisional number, file number or filing date.
            bloquearDependientes(true);
            LetraText->setCurrentIndex(-1);
            NumProvVEM->clear();
            LetraText->setEnabled(false);
            NumProvVEM->setReadOnly(true);
            for (int i = 0; i < 3; ++i) {
                NumExp[i]->clear();
                FechaCar[i]->clear();
            }
        } else if (modo_ != "B") {
            bloquearDependientes(false);
            LetraText->setEnabled(true);
            NumProvVEM->setReadOnly(false);
        }
        break;
    }
    case Campo::LetraText:
        // A letter chosen while the KORMADEL number is transferred is undone when the combo is
        // left.
        if (KormadelTransferido(datos()) && TieneKormadel(datos()))
            LetraText->setCurrentIndex(-1);
        break;
    case Campo::NumProvVEM:
        // A letter without digits is dropped, so a provisional number is only ever kept as a
        // letter plus a number.
        if (TextoVacio(NumProvVEM))
            LetraText->setCurrentIndex(-1);
        break;
    // The year part of the file number is padded on leaving: "7" becomes "07".
    case Campo::NumExp2:
        if (!TextoVacio(NumExp[2]))
            NumExp[2]->setText(formatear(NumExp[2]->text(), 2));
        break;
    // Choosing a locality fills the postal code from it and overwrites what was typed; the box
    // stays editable afterwards.
    case Campo::Loc:
        if (!ComboVacio(Loc)) {
            try {
                CodPos->setText(CodigoPostalLocalidad(Loc->currentData().toInt()));
            } catch (const DbError& e) {
                MessageService::error(e.text());
            }
        }
        break;
    default:
        break;
    }
}

// Validates the field where Enter was pressed. It either shows a failure focused on the field to
// correct, with no entry check, or moves to the next field with irA, which runs that field's
// check. It returns false only for a field with no Enter rule.
bool AltaEstablecimientos::alPresionarEnter(Campo c)
{
    const DatosEscuela d = datos();
    const auto fallo = [this](const QString& t, Campo foco, const QString& titulo = kTitle) {
        aplicar(Falla{t, foco, titulo});
    };
    // Fields that are skipped for lack of a KORMADEL number or a file number jump ahead to
    // whichever classification radio is checked.
    const Campo clasificacion = TipoConsulta[0]->isChecked() ? Campo::TipoConsulta0 : Campo::TipoConsulta1;
    const QString kExp = QStringLiteral("ERROR: Ingrese el número de expediente completo.");
    const QString kDia = QStringLiteral("ERROR: Ingrese el día de la fecha de caratulación.");
    const QString kMes = QStringLiteral("ERROR: Ingrese el mes de la fecha de caratulación.");
    // transferido implies kor, so each branch below that tests transferido does so under kor.
    const bool kor = TieneKormadel(d);
    const bool transferido = kor && KormadelTransferido(d);
    const bool e0 = Vacio(d.exp[0]), e1 = Vacio(d.exp[1]), e2 = Vacio(d.exp[2]);

    switch (c) {
    case Campo::NomEsc:
        if (Vacio(d.nombre))
            fallo(QStringLiteral(" Ingrese el nombre del establecimiento. "), Campo::NomEsc);
        else
            irA(Campo::NumKormadel);
        break;
    case Campo::NumKormadel: {
        // RangoKormadel returns a ready failure for an out-of-range number. Uniqueness is checked
        // next; in mode M only other units count, so a row keeps its own number.
        if (auto r = RangoKormadel(d)) {
            aplicar(*r);
            break;
        }
        const QString t = d.kormadel.trimmed();
        if (!t.isEmpty()) {
            const int n = t.toInt();
            const bool usado = modo_ == "M" ? NroKormadelRepetido(n, state().nuUnidadActual) : ExisteNroKormadel(n);
            if (usado) {
                fallo(QStringLiteral("El número de KORMADEL ingresado ya existe."), Campo::NumKormadel);
                break;
            }
        }
        // A transferred number has no provisional number, file number or date, so the focus jumps
        // straight to the district.
        if (transferido) {
            bloquearDependientes(true);
            irA(Campo::DisEsc);
        } else {
            bloquearDependientes(false);
            irA(Campo::LetraText);
        }
        break;
    }
    case Campo::LetraText:
        irA(Campo::NumProvVEM);
        break;
    case Campo::NumProvVEM:
        // With letter and digits both given, the pair must not be used by another unit (M passes
        // the current unit to exclude, other modes pass 0) and must not be zero, so "0000" fails.
        // Without a KORMADEL number, a missing letter sends the focus back to the letter and
        // missing digits are an error; with one, the provisional number may stay blank.
        if (!Vacio(d.letra) && !Vacio(d.provisorio)) {
            if (ProvisorioEnUso(d.letra, d.provisorio, modo_ == "M" ? state().nuUnidadActual : 0))
                fallo(QStringLiteral(" ERROR: El número provisorio de VEM ya existe."), Campo::NumProvVEM);
            else if (d.provisorio.trimmed().toInt() <= 0)
                aplicar(Falla{QStringLiteral(" ERROR: El número provisorio de VEM no puede ser CERO."),
                              Campo::NumProvVEM, kTitle, MsgIcon::Exclamation, Campo::NumProvVEM});
            else
                irA(Campo::DisEsc);
        } else if (Vacio(d.letra) && !kor) {
            irA(Campo::LetraText);
        } else if (!kor && Vacio(d.provisorio)) {
            fallo(QStringLiteral(" ERROR: Ingrese el número provisorio de VEM."), Campo::NumProvVEM);
        } else {
            irA(Campo::DisEsc);
        }
        break;
    case Campo::DisEsc:
        if (!d.hayDistrito)
            fallo(QStringLiteral(" ERROR: Seleccione un distrito escolar de la lista desplegable. "), Campo::DisEsc);
        else
            irA(Campo::NivEns);
        break;
    case Campo::NivEns:
        // After a level is chosen, a special KORMADEL number skips the file number and date and
        // goes straight to the urban radio. guardar stores it with an empty file text and a Null
        // date.
        if (!d.hayNivel)
            fallo(QStringLiteral(" ERROR: Seleccione un nivel de enseñanza de la lista desplegable. "), Campo::NivEns);
        else
            irA(EsNroKormadelEspecial(d.kormadel.trimmed()) ? Campo::TipoConsulta0 : Campo::NumExp0);
        break;
    case Campo::NumExp0:
        // With a KORMADEL number the file number is required unless the number is transferred.
        // Without one the file number is optional, and an empty first part jumps to the
        // classification.
        if (kor) {
            if (transferido) {
                fallo(QStringLiteral("ERROR: El número de KORMADEL ingresado no posee número de expediente."),
                      Campo::TipoConsulta0);
            } else if (e0) {
                fallo(kExp, Campo::NumExp0);
            } else {
                irA(Campo::NumExp1);
            }
        } else {
            irA(e0 ? clasificacion : Campo::NumExp1);
        }
        break;
    case Campo::NumExp1:
        if (kor) {
            if (transferido)
                irA(Campo::TipoConsulta0);
            else if (e0)
                fallo(kExp, Campo::NumExp0);
            else if (e1)
                fallo(kExp, Campo::NumExp1);
            else
                irA(Campo::NumExp2);
        } else {
            // Without a KORMADEL number, the first two parts must be both filled or both empty;
            // both empty skips to the classification.
            if (!e1 && e0)
                fallo(kExp, Campo::NumExp0);
            else if (e1 && !e0)
                fallo(kExp, Campo::NumExp1);
            else if (!e1)
                irA(Campo::NumExp2);
            else
                irA(clasificacion);
        }
        break;
    case Campo::NumExp2:
        if (kor) {
            if (transferido)
                irA(Campo::TipoConsulta0);
            else if (e0)
                fallo(kExp, Campo::NumExp0);
            else if (e1)
                fallo(kExp, Campo::NumExp1);
            else if (e2)
                fallo(kExp, Campo::NumExp2);
            else
                irA(Campo::FechaCar0);
        } else {
            // Without a KORMADEL number, a filled year needs the first two parts, and a missing
            // year is an error once the middle part is given. For example, "123", "4567", "" fails
            // on NumExp2, while three empty parts go to the classification.
            if (!e2 && e0)
                fallo(kExp, Campo::NumExp0);
            else if (!e2 && e1)
                fallo(kExp, Campo::NumExp1);
            else if (e2 && !e1)
                fallo(kExp, Campo::NumExp2);
            else if (!e2)
                irA(Campo::FechaCar0);
            else
                irA(clasificacion);
        }
        break;
    case Campo::FechaCar0:
        if (Vacio(d.fecha[0]))
            fallo(kDia, Campo::FechaCar0);
        else
            irA(Campo::FechaCar1);
        break;
    case Campo::FechaCar1:
        if (Vacio(d.fecha[0]))
            fallo(kDia, Campo::FechaCar0);
        else if (Vacio(d.fecha[1]))
            fallo(kMes, Campo::FechaCar1);
        else if (MesFueraDeRango(d.fecha[1]))
            fallo(QStringLiteral("ERROR: El mes de la fecha de caratulación es incorrecto."), Campo::FechaCar1);
        else
            irA(Campo::FechaCar2);
        break;
    // Each part is checked in turn, then the date as a whole: a year such as "21" fails on length,
    // and a valid date later than Clock::today() is rejected with the focus on the day box.
    case Campo::FechaCar2:
        if (Vacio(d.fecha[0]))
            fallo(kDia, Campo::FechaCar0);
        else if (Vacio(d.fecha[1]))
            fallo(kMes, Campo::FechaCar1);
        else if (Vacio(d.fecha[2]))
            fallo(QStringLiteral("ERROR: Ingrese el año de la fecha de caratulación."), Campo::FechaCar2);
        else if (d.fecha[2].trimmed().length() != 4)
            fallo(QStringLiteral("ERROR: Ingrese el año con cuatro dígitos."), Campo::FechaCar2);
        else if (!EsFechaValida(d.fecha[0], d.fecha[1], d.fecha[2]))
            fallo(QStringLiteral("ERROR: La fecha de caratulación es incorrecta."), Campo::FechaCar0);
        else if (ArmarFecha(d.fecha[2].toInt(), d.fecha[1].toInt(), d.fecha[0].toInt()) > Clock::today())
            fallo(QStringLiteral("ERROR: La fecha de caratulación no puede ser superior a la fecha de carga."),
                  Campo::FechaCar0);
        else
            irA(clasificacion);
        break;
    // A digits-only rurality type shows both resolution boxes before moving to the first of them.
    case Campo::NroRuralidad:
        if (!Vacio(d.ruralidad) && SoloDigitos(d.ruralidad)) {
            NroResol[0]->setVisible(true);
            NroResol[1]->setVisible(true);
            irA(Campo::NroResol0);
        } else {
            fallo(QStringLiteral("ERROR: Ingrese el tipo de ruralidad del establecimiento."), Campo::NroRuralidad);
        }
        break;
    case Campo::NroResol0:
        if (Vacio(d.resol[0]))
            fallo(QStringLiteral("ERROR: Ingrese el número de resolución correspondiente a la ruralidad."),
                  Campo::NroResol0);
        else
            irA(Campo::NroResol1);
        break;
    // The resolution year must be exactly two characters after trimming; guardar pads both parts
    // with formatear when it writes them.
    case Campo::NroResol1:
        if (Vacio(d.resol[1]))
            fallo(QStringLiteral("ERROR: Ingrese el número completo de resolución correspondiente a la ruralidad."),
                  Campo::NroResol1);
        else if (d.resol[1].trimmed().length() != 2)
            fallo(QStringLiteral("ERROR: Ingrese el año correspondiente al número de resolución con dos dígitos."),
                  Campo::NroResol1);
        else
            irA(Campo::Email);
        break;
    case Campo::Email:
        irA(Campo::AreaTel1);
        break;
    case Campo::AreaTel1:
        irA(Vacio(d.area1) ? Campo::NomCalle : Campo::NumTel1);
        break;
    case Campo::NumTel1:
    // Both phones share one rule: area and number go together. With both empty the focus skips to
    // the street and passes the fax box, and for phone 1 the whole second phone as well. With both
    // filled it goes to that phone's fax box.
    case Campo::NumTel2: {
        const bool uno = c == Campo::NumTel1;
        const bool area = !Vacio(uno ? d.area1 : d.area2), numero = !Vacio(uno ? d.tel1 : d.tel2);
        if (!area && numero)
            fallo(QStringLiteral("ERROR: Ingrese el área correspondiente al número de teléfono."),
                  uno ? Campo::AreaTel1 : Campo::AreaTel2, QStringLiteral("TORVEN"));
        else if (!area && !numero)
            irA(Campo::NomCalle);
        else if (!numero)
            fallo(QStringLiteral("ERROR: Ingrese el número de teléfono correspondiente al área."), c,
                  QStringLiteral("TORVEN"));
        else
            irA(uno ? Campo::Fax1 : Campo::Fax2);
        break;
    }
    case Campo::Fax1:
        irA(Campo::AreaTel2);
        break;
    case Campo::AreaTel2:
        irA(Vacio(d.area2) ? Campo::NomCalle : Campo::NumTel2);
        break;
    case Campo::Fax2:
        irA(Campo::NomCalle);
        break;
    case Campo::NomCalle:
        if (Vacio(d.calle))
            fallo(QStringLiteral(" ERROR: Ingrese el nombre de la calle."), Campo::NomCalle);
        else
            irA(Campo::Numero);
        break;
    // An empty street number skips the Medio box.
    case Campo::Numero:
        irA(Vacio(d.numero) ? Campo::EntreIni : Campo::Medio);
        break;
    case Campo::Medio:
        irA(Campo::EntreIni);
        break;
    case Campo::EntreIni:
        irA(Campo::EntreFin);
        break;
    case Campo::EntreFin:
        irA(Campo::Loc);
        break;
    case Campo::Loc:
        if (!d.hayLocalidad)
            fallo(QStringLiteral(" ERROR: Seleccione la localidad de la lista desplegable. "), Campo::Loc);
        else
            irA(Campo::CodPos);
        break;
    case Campo::CodPos:
        if (Vacio(d.codPos))
            fallo(QStringLiteral("ERROR: Ingrese el código postal."), Campo::CodPos);
        else
            irA(Campo::Par);
        break;
    // The last field moves the focus to the confirm button once a partido is chosen.
    case Campo::Par:
        if (!d.hayPartido)
            fallo(QStringLiteral(" ERROR: Seleccione el partido de la lista desplegable."), Campo::Par);
        else
            irA(Campo::Alta);
        break;
    default:
        return false;
    }
    return true;
}

// Shows the rurality type, resolution number and their captions only for rural. Choosing rural
// also empties the three boxes, so clicking rural again discards what was typed. Choosing urban
// only hides them and keeps their text.
void AltaEstablecimientos::TipoConsulta_Click(int index)
{
    const bool rural = index == 1;
    for (QWidget* w : {static_cast<QWidget*>(NroRuralidad), static_cast<QWidget*>(NroEtiqueta),
                       static_cast<QWidget*>(Label25), static_cast<QWidget*>(Label10_3),
                       static_cast<QWidget*>(NroResol[0]), static_cast<QWidget*>(NroResol[1])})
        w->setVisible(rural);
    if (rural) {
        NroRuralidad->clear();
        NroResol[0]->clear();
        NroResol[1]->clear();
    }
}

// Handles only registered fields; campoDe returns Ninguno for the rest, such as Salir and Alta.
// Unless the event was consumed, it is then handed on to QDialog.
bool AltaEstablecimientos::eventFilter(QObject* obj, QEvent* ev)
{
    const Campo c = campoDe(obj);
    if (c == Campo::Ninguno)
        return QDialog::eventFilter(obj, ev);
    auto* w = static_cast<QWidget*>(obj);
    const bool coloreable = qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w);
    switch (ev->type()) {
    case QEvent::FocusIn: {
        // Line edits and combos take the focus colour on entry and get the normal colour back on a
        // real exit.
        if (coloreable)
            ColorFoco(w);
        // The window becoming active again (a message box closing) gives the
        // focus back: that is no entry.
        const auto reason = static_cast<QFocusEvent*>(ev)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            alEntrar(c);
        break;
    }
    case QEvent::FocusOut: {
        const auto reason = static_cast<QFocusEvent*>(ev)->reason();
        // An exit caused by window activation or a popup, such as a combo's list or a message box,
        // is ignored entirely. The colour stays, and alSalir waits for the real exit.
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            break;
        if (coloreable)
            ColorNormal(w);
        if (modo_ != "B")
            alSalir(c);
        break;
    }
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(ev);
        const bool enter = EsEnter(k);
        if (c == Campo::TipoConsulta0 || c == Campo::TipoConsulta1) {
            // Every key moves on from the classification.
            if (enter || !k->text().isEmpty()) {
                // Keys with text, and Enter, are consumed even in mode B, where they move nothing.
                // Urban continues at the e-mail and rural at the rurality type. Keys without text,
                // such as arrows, reach the radio normally.
                if (modo_ != "B")
                    irA(c == Campo::TipoConsulta0 ? Campo::Email : Campo::NroRuralidad);
                return true;
            }
            break;
        }
        // Enter is consumed in every mode and never reaches the dialog's default-button handling;
        // in mode B it does nothing. A database error from a lookup is shown here.
        if (enter) {
            if (modo_ != "B") {
                try {
                    alPresionarEnter(c);
                } catch (const DbError& e) {
                    MessageService::error(e.text());
                }
            }
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QDialog::eventFilter(obj, ev);
}

// ------------------------------------------------------------------ buttons

void AltaEstablecimientos::SALIR_Click() { reject(); }

// Mode B only deletes. Otherwise a range failure is shown as plain information with no focus move.
// ValidarDatos then checks the whole snapshot and guardar writes the row. Any database error stops
// here with no success message.
void AltaEstablecimientos::Alta_Click()
{
    if (modo_ == "B") {
        eliminar();
        return;
    }
    try {
        const DatosEscuela d = datos();
        if (auto r = RangoKormadel(d)) {
            Informacion::Mostrar(r->texto);
            return;
        }
        if (auto r = ValidarDatos(d)) {
            aplicar(*r);
            return;
        }
        if (!guardar())
            return;
    } catch (const DbError& e) {
        MessageService::error(e.text());
        return;
    }
    // A modification refreshes any open search grid and closes the form. An addition asks whether
    // to add another: yes clears the form and keeps it open.
    if (modo_ == "M") {
        MessageService::show(QStringLiteral(" El establecimiento fue modificado correctamente. "), kTitle,
                             MsgIcon::Information);
        refrescarBusqueda();
        accept();
        return;
    }
    MessageService::show(QStringLiteral(" El establecimiento fue dado de alta correctamente. "), kTitle,
                         MsgIcon::Information);
    if (MessageService::askYesNo(QStringLiteral(" Desea cargar otro establecimiento ? "), kTitle))
        LimpiarCampos();
    else
        accept();
}

// Builds every column value from the snapshot and writes the row in one transaction. It returns
// false, after a message, only for an incomplete file number or date, and lets a DbError pass to
// the caller.
bool AltaEstablecimientos::guardar()
{
    const DatosEscuela d = datos();
    const bool conKormadel = TieneKormadel(d);
    const QString provisorio = d.letra + NumProvVEM->text();
    const bool especial = EsNroKormadelEspecial(d.kormadel.trimmed());
    const QVariant nulo(QMetaType(QMetaType::QString));

    // File number and filing date.
    QVariant expediente = nulo, fecha = nulo;
    // Three cases. A special number stores an empty file text and a Null date. No KORMADEL number
    // and no file parts store both as Null. Anything else needs a complete date, and a complete
    // file number when there is a KORMADEL number.
    if (especial) {
        expediente = QStringLiteral("");   // an empty text, not Null
    } else if (!conKormadel && TodosVacios(d.exp)) {
        // A school known by its provisional number only, without a file.
    } else {
        const bool fechaIncompleta = Vacio(d.fecha[0]) || Vacio(d.fecha[1]) || Vacio(d.fecha[2]);
        const bool expIncompleto = Vacio(d.exp[0]) || Vacio(d.exp[1]) || Vacio(d.exp[2]);
        if (fechaIncompleta || (conKormadel && expIncompleto)) {
            mostrar(!conKormadel
                        ? QStringLiteral(
                              " ERROR: Si ingresa número de expediente, debe indicar también fecha de caratulación.")
                        : QStringLiteral(
                              " ERROR: Los datos número de expediente y fecha de caratulación son obligatorios."),
                    QStringLiteral(" TORVEN"));
            enfocarSinChequeo(Campo::NumExp0);
            return false;
        }
        // The parts are zero-padded and joined, so "123", "4567", "9" give "000123-0004567/09";
        // the date is built from year, month and day in that order.
        expediente = formatear(d.exp[0], 6) + "-" + formatear(d.exp[1], 7) + "/" + formatear(d.exp[2], 2);
        fecha = dbDate(ArmarFecha(d.fecha[2].trimmed().toInt(), d.fecha[1].trimmed().toInt(),
                                  d.fecha[0].trimmed().toInt()));
    }

    QVariantMap v;
    // Only one identifier is kept. With a KORMADEL number the provisional one is stored as Null;
    // without it, nu_Kormadel is a typed Null int.
    v["nu_Kormadel"] = conKormadel ? QVariant(d.kormadel.trimmed().toInt()) : QVariant(QMetaType(QMetaType::Int));
    v["nu_Prov_Vem"] = conKormadel ? nulo : QVariant(provisorio);
    v["ds_Nombre"] = d.nombre.trimmed().toUpper();
    v["ds_Mail"] = d.email.trimmed().toLower();
    v["cd_Niv_Ens"] = NivEns->currentData().toInt();
    v["nu_Expediente"] = expediente;
    v["dt_Caratulacion"] = fecha;
    v["cd_Dist_Esc"] = DisEsc->currentData().toInt();
    v["ds_Calle"] = d.calle.trimmed().toUpper();
    // An empty street number converts to 0, which cargarFila shows as empty.
    v["nu_Numero"] = d.numero.trimmed().toLongLong();
    v["sn_Medio"] = dbBool(Medio->isChecked());
    v["ds_Entre1"] = d.entreIni.trimmed().toUpper();
    v["ds_Entre2"] = d.entreFin.trimmed().toUpper();
    v["cd_Localidad"] = Loc->currentData().toInt();
    v["ds_Postal"] = d.codPos.trimmed();
    v["cd_Partido"] = Par->currentData().toInt();
    v["cd_Area1"] = d.area1.trimmed();
    v["cd_Area2"] = d.area2.trimmed();
    v["nu_Numero_Tel1"] = d.tel1.trimmed();
    v["nu_Numero_Tel2"] = d.tel2.trimmed();
    v["sn_fax1"] = dbBool(Fax1->isChecked());
    v["sn_fax2"] = dbBool(Fax2->isChecked());
    if (d.rural) {
        v["DS_CLASIFICACION"] = QStringLiteral("RURAL");
        v["NU_RURAL"] = d.ruralidad;
        v["NU_RESOLUCION"] = formatear(d.resol[0], 5) + "/" + formatear(d.resol[1], 2);
    } else {
        // A school made urban keeps its old rurality values, which no one reads then.
        v["DS_CLASIFICACION"] = QStringLiteral("URBANA");
    }

    QStringList cols;
    QVariantList vals;
    // cols and vals come from the same pass over the map, so the i-th value always belongs to the
    // i-th column in both the INSERT and the UPDATE.
    for (auto it = v.cbegin(); it != v.cend(); ++it) {
        cols << it.key();
        vals << it.value();
    }

    // The vouchers that carry the school's number and the school's row change together.
    Transaction tx(db());
    // Only A inserts; any other mode that reaches this point updates the row of
    // state().nuUnidadActual.
    if (modo_ == "A") {
        QStringList marcas;
        for (int i = 0; i < cols.size(); ++i)
            marcas << "?";
        db().insert("INSERT INTO UnidadAportante (" + cols.join(", ") + ") VALUES (" + marcas.join(", ") + ")", vals);
    } else {
        const qint32 nu = state().nuUnidadActual;
        // Reads the stored identifiers before overwriting them, so vouchers in Boleta, BoletaPlan
        // and BoletaTasa that still hold the old value can be renumbered. Changing KORMADEL 123 to
        // 456 rewrites every voucher holding 123 to 456.
        const auto guardada = db().first("SELECT nu_Kormadel, nu_Prov_Vem FROM UnidadAportante WHERE nu_unidad = ?",
                                         {nu});
        if (!guardada)
            throw DbError(QStringLiteral("El establecimiento ya no existe."));
        // Vouchers are renumbered only when the stored value of the same kind is non-Null and
        // differs. Switching between a provisional number and a KORMADEL number leaves them
        // unchanged.
        if (conKormadel) {
            const int nuevo = d.kormadel.trimmed().toInt();
            if (!guardada->isNull("nu_Kormadel") && guardada->integer("nu_Kormadel") != nuevo)
                for (const char* t : {"Boleta", "BoletaPlan", "BoletaTasa"})
                    db().exec(QStringLiteral("UPDATE %1 SET nu_Kormadel = ? WHERE nu_Kormadel = ?").arg(t),
                              {nuevo, guardada->integer("nu_Kormadel")});
        } else {
            if (!guardada->isNull("nu_Prov_Vem") && guardada->text("nu_Prov_Vem") != provisorio)
                for (const char* t : {"Boleta", "BoletaPlan", "BoletaTasa"})
                    db().exec(QStringLiteral("UPDATE %1 SET nu_Prov_Vem = ? WHERE nu_Prov_Vem = ?").arg(t),
                              {provisorio, guardada->text("nu_Prov_Vem")});
        }
        QStringList sets;
        for (const QString& c : cols)
            sets << c + " = ?";
        // The unit number is appended after the column values to bind the WHERE placeholder.
        vals << nu;
        db().exec("UPDATE UnidadAportante SET " + sets.join(", ") + " WHERE nu_unidad = ?", vals);
    }
    // The commit is reached only when every statement returned. A thrown DbError skips it and goes
    // on to Alta_Click's handler.
    tx.commit();
    return true;
}

void AltaEstablecimientos::eliminar()
{
    // The confirmation shows the KORMADEL number when it is non-zero, or else the provisional
    // number. With no unidadAportante, both number and name are empty.
    const QString numero = unidadAport_ ? (unidadAport_->GetNroKormadel() != 0
                                               ? QString::number(unidadAport_->GetNroKormadel())
                                               : unidadAport_->GetNroProvisorio())
                                        : QString();
    const QString nombre = unidadAport_ ? unidadAport_->GetNombre() : QString();
    const QString texto =
        QStringLiteral("Atención: Esta a punto de realizar la BAJA del Establecimiento Nro. ") + numero + " / " +
        nombre + ".\r\n" +
        QStringLiteral("Toda la informacion del Establecimiento y sus pagos asociados van a ser eliminados, la "
                       "operación será irreversible.") +
        "\r\n\r\n" + QString(26, u' ') + QStringLiteral("¿DESEA CONTINUAR? ");
    if (!MessageService::askBeforeDeleting(texto, kTitle, MsgIcon::Information))
        return;
    QString porque;
    // The result is reported either way, with the reason on failure. The search grid is refreshed
    // and the form closes whether or not the deletion succeeded.
    const bool ok = EliminarUnidadAportante(state().nuUnidadActual, &porque);
    MessageService::show(ok ? QStringLiteral(" El establecimiento fue dado de baja correctamente. ")
                            : QStringLiteral(" El establecimiento no pudo ser dado de baja correctamente. ") + kCrLf +
                                  porque,
                         kTitle, MsgIcon::Information);
    refrescarBusqueda();
    accept();
}

// Refreshes the search window's grid only when one is open.
void AltaEstablecimientos::refrescarBusqueda()
{
    if (Busqueda* b = Busqueda::abierta())
        b->RefrescarGrilla();
}

// Resets the form for another addition with enChequeo_ held, so clearing and the final focus on
// the name run no entry check. It also lifts the locks left by a transferred KORMADEL number or by
// a failure on the second phone.
void AltaEstablecimientos::LimpiarCampos()
{
    Bandera b(enChequeo_);
    for (QLineEdit* e : {NomEsc, NumKormadel, NumProvVEM, Numero, NumExp[0], NumExp[1], NumExp[2], NroResol[0],
                         NroResol[1], FechaCar[0], FechaCar[1], FechaCar[2], CodPos, EntreIni, EntreFin, Email,
                         NumTel1, NumTel2, AreaTel1, AreaTel2, NomCalle})
        e->clear();
    LetraText->setCurrentIndex(-1);
    TipoConsulta[0]->setChecked(true);
    TipoConsulta_Click(0);
    Fax1->setChecked(false);
    Fax2->setChecked(false);
    Medio->setChecked(false);
    for (QComboBox* cb : {Loc, Par, DisEsc, NivEns})
        cb->setCurrentIndex(-1);
    NumProvVEM->setReadOnly(false);
    LetraText->setEnabled(true);
    bloquearDependientes(false);
    BloquearTelefono2(false);
    NomEsc->setFocus();
}

}  // namespace torven
