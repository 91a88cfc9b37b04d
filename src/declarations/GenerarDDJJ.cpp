/*
 * Shows the maximized entry window for a new monthly declaration and its optional moratorium
 * instalment, then stores the entered values on the current declaration. abrirForm builds the
 * dialog on the stack, preparar fills it from state().ddjjActual and a copy of the moratorium, and
 * the dialog then runs modally. Enter in a field goes through CamposDeVentana to alEnter, which
 * runs verificarAlEnter for that field. "Siguiente >>" runs Aceptar_Click, which checks the whole
 * entry, writes it into the shared declaration and the instalment, hands both moratorium and
 * instalment to the program state, and opens the payment detail.
 */
#include "declarations/GenerarDDJJ.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "registry/EncabezadoEscuela.h"
#include "shell/AbrirDDJJ.h"
#include "computation/declaracionjurada.h"
#include "planmodel/CuotaMoratoria.h"
#include "planmodel/moratoria.h"
#include "platform/MessageService.h"
#include "shell/CodigosMes.h"
#include "shell/Dialogs.h"
#include "shell/Domicilio.h"
#include "shell/Estilos.h"
#include "shell/Fechas.h"
#include "shell/GruposControles.h"
#include "shell/Input.h"
#include "shell/Ventanas.h"
#include "shell/Numeros.h"
#include "shell/ProgramState.h"
#include "shell/WindowRegistry.h"

namespace torven {

namespace {

// Builds a header value label at least 120 pixels wide, so short values do not collapse the grid.
QLabel* valor(const char* nombre)
{
    QLabel* l = Dato(QString::fromLatin1(nombre));
    l->setMinimumWidth(120);
    return l;
}

// Builds an input box identified by its object name. largo caps the characters typed, and the
// default width of 90 suits the short counts.
QLineEdit* caja(const QString& nombre, int largo, int ancho = 90)
{
    auto* e = new QLineEdit;
    e->setObjectName(nombre);
    e->setMaxLength(largo);
    e->setFixedWidth(ancho);
    ColoresDeEntrada(e);
    return e;
}

// Builds an editable SI/NO combo that starts with no item chosen, so its text stays empty until
// the user or preparar picks one.
QComboBox* siNo(const char* nombre)
{
    auto* c = new QComboBox;
    c->setObjectName(QString::fromLatin1(nombre));
    c->setEditable(true);
    c->addItems({QStringLiteral("SI"), QStringLiteral("NO")});
    c->setCurrentIndex(-1);
    c->setFixedWidth(70);
    return c;
}

QString texto(const QLineEdit* e) { return e->text(); }

}  // namespace

GenerarDDJJ::GenerarDDJJ(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("GenerarDDJJ"));
    setWindowTitle(
        QStringLiteral("  TORVEN - DDJJ Mensual y Pago -> Crear DDJJ y Pago - Carga de datos del Form. Kormadel 20"));
    // Only the title bar is kept; PrepararVentana below leaves closing to the window's own
    // buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    PintarFondo(this);

    auto* raiz = new QVBoxLayout(this);

    // Header.
    auto* cab = new QGridLayout;
    AnyMesObligText = valor("AnyMesObligText");
    lblTipoDecla = valor("lblTipoDecla");
    cab->addWidget(Rotulo(QStringLiteral("Fecha de la Obligación ")), 0, 0);
    cab->addWidget(AnyMesObligText, 0, 1);
    cab->addWidget(Rotulo(QStringLiteral("Tipo de Declaración")), 0, 2);
    cab->addWidget(lblTipoDecla, 0, 3);
    raiz->addLayout(cab);
    // The school header supplies the name, district and number labels. The address, locality and
    // telephone pairs are added to it and kept as members so preparar can fill them.
    Encabezado = new EncabezadoEscuela(EncabezadoEscuela::Disposicion::EnDosColumnas, this);
    NombreText = Encabezado->NombreText;
    DistritoText = Encabezado->DistritoText;
    NroKormadelText = Encabezado->NroKormadelText;
    NroProvisorioText = Encabezado->NroProvisorioText;
    DomicilioText = Encabezado->AgregarPar(QStringLiteral("Domicilio"), QStringLiteral("DomicilioText"));
    LocalidadText = Encabezado->AgregarPar(QStringLiteral("Localidad"), QStringLiteral("LocalidadText"));
    TelefonosText = Encabezado->AgregarPar(QStringLiteral("Telefonos"), QStringLiteral("TelefonosText"));
    raiz->addWidget(Encabezado);

    // The moratorium instalment of the month.
    frm_PlanMoratoria = new QGroupBox(QStringLiteral("Resolución "));
    frm_PlanMoratoria->setObjectName(QStringLiteral("frm_PlanMoratoria"));
    auto* mor = new QGridLayout(frm_PlanMoratoria);
    // The instalment number is only shown: preparar fills it and makes it read-only, and
    // Aceptar_Click reads it back as the number to store.
    txt_CuotaMoratoria = caja(QStringLiteral("txt_CuotaMoratoria"), 9);
    TextFechaVen = caja(QStringLiteral("TextFechaVen"), 10);
    TextFechaVen->setReadOnly(true);
    cmb_CuotaMoratoria = siNo("cmb_CuotaMoratoria");
    txt_Moratoria_SitEstablec = caja(QStringLiteral("txt_Moratoria_SitEstablec"), 100, 260);
    txt_Moratoria_SitEstablec->setReadOnly(true);
    txtCargosProm = caja(QStringLiteral("txtCargosProm"), 10);
    txtCargosProm->setReadOnly(true);
    mor->addWidget(Rotulo(QStringLiteral("Cuota")), 0, 0);
    mor->addWidget(txt_CuotaMoratoria, 0, 1);
    mor->addWidget(Rotulo(QStringLiteral("Vencimiento")), 0, 2);
    mor->addWidget(TextFechaVen, 0, 3);
    mor->addWidget(Rotulo(QStringLiteral("Incorpora Cuota ?")), 0, 4);
    mor->addWidget(cmb_CuotaMoratoria, 0, 5);
    mor->addWidget(Rotulo(QStringLiteral("Situacion al adherir")), 1, 0);
    mor->addWidget(txt_Moratoria_SitEstablec, 1, 1, 1, 3);
    mor->addWidget(Rotulo(QStringLiteral("Cargos Promedio")), 1, 4);
    mor->addWidget(txtCargosProm, 1, 5);
    raiz->addWidget(frm_PlanMoratoria);

    // The declared data.
    auto* datos = new QGroupBox;
    datos->setObjectName(QStringLiteral("frm_Datos"));
    auto* g = new QGridLayout(datos);
    // Builds the three boxes of a date in one grid row. They are named base(0), base(1) and
    // base(2), limited to 2, 2 and 4 characters, 36, 36 and 60 pixels wide, and separated by
    // slashes. The array reference fills FechaPago or FechaPres.
    const auto fecha = [&](QLineEdit* (&cajas)[3], const char* base, int fila, const char* rotulo) {
        g->addWidget(Rotulo(QString::fromUtf8(rotulo)), fila, 0);
        auto* h = new QHBoxLayout;
        const int largos[3] = {2, 2, 4};
        for (int i = 0; i < 3; ++i) {
            cajas[i] = caja(QStringLiteral("%1(%2)").arg(QString::fromLatin1(base)).arg(i), largos[i], i == 2 ? 60 : 36);
            h->addWidget(cajas[i]);
            if (i < 2)
                h->addWidget(new QLabel(QStringLiteral("/")));
        }
        h->addStretch(1);
        g->addLayout(h, fila, 1);
    };
    fecha(FechaPago, "FechaPago", 0, "Fecha de presentación y/o pago al Banco");
    CantCargDoc = caja(QStringLiteral("CantCargDoc"), 3);
    CantCargDocSubvencionados = caja(QStringLiteral("CantCargDocSubvencionados"), 3);
    ImporteTotRem = caja(QStringLiteral("ImporteTotRem"), 10, 120);
    AportePersonalText = caja(QStringLiteral("AportePersonalText"), 10, 120);
    AportePatronalText = caja(QStringLiteral("AportePatronalText"), 10, 120);
    const struct {
        const char* rotulo;
        QLineEdit* e;
    } filas[] = {{"Tot. Cargos docentes no subvencionados ", CantCargDoc},
                 {"Tot. Cargos docentes subvencionados ", CantCargDocSubvencionados},
                 {"Tot. de remuneraciones con aportes ", ImporteTotRem},
                 {"Aporte Personal KORMADEL 20", AportePersonalText},
                 {"Contribución Patronal KORMADEL 20", AportePatronalText}};
    // The five amount rows take grid rows 1 to 5 after the payment date in row 0. This puts the
    // presentation date in row 6 and the monthly-delivery combo in row 7.
    int fila = 1;
    for (const auto& f : filas) {
        g->addWidget(Rotulo(QString::fromUtf8(f.rotulo)), fila, 0);
        g->addWidget(f.e, fila, 1);
        ++fila;
    }
    fecha(FechaPres, "FechaPres", fila++, "Fecha de presentación de la documentación al VEM");
    cmb_sn_forma_mensual = siNo("cmb_sn_forma_mensual");
    g->addWidget(Rotulo(QStringLiteral("Entregada en forma mensual")), fila, 0);
    g->addWidget(cmb_sn_forma_mensual, fila, 1);
    g->setColumnStretch(2, 1);
    raiz->addWidget(datos);

    auto* botones = new QHBoxLayout;
    Salir = new QPushButton(QStringLiteral("Volver"));
    Salir->setObjectName(QStringLiteral("Salir"));
    Aceptar = new QPushButton(QStringLiteral("Siguiente >>"));
    Aceptar->setObjectName(QStringLiteral("Aceptar"));
    // With autoDefault off, a focused button does not become the dialog's default, so Enter in a
    // box reaches the field chain instead of pressing Volver or Siguiente.
    for (QPushButton* b : {Salir, Aceptar})
        b->setAutoDefault(false);
    botones->addStretch(1);
    botones->addWidget(Salir);
    botones->addWidget(Aceptar);
    raiz->addLayout(botones);
    raiz->addStretch(1);

    // Key filters.
    for (QLineEdit* e : {FechaPago[0], FechaPago[1], FechaPago[2], FechaPres[0], FechaPres[1], FechaPres[2],
                         CantCargDoc, CantCargDocSubvencionados})
        FiltrarDigitos(e);
    for (QLineEdit* e : {ImporteTotRem, AportePersonalText, AportePatronalText})
        FiltrarImporte(e);
    EncadenarCajas({FechaPago[0], FechaPago[1], FechaPago[2]});
    EncadenarCajas({FechaPres[0], FechaPres[1], FechaPres[2]});

    // Enter checks each field and moves on.
    campos_ = new CamposDeVentana(this);
    // This list sets the order of the Enter chain and ends at Aceptar, so Enter there submits. The
    // instalment combo is added in a separate call after it.
    campos_->agregar({FechaPago[0], FechaPago[1], FechaPago[2], CantCargDoc, CantCargDocSubvencionados, ImporteTotRem,
                      AportePersonalText, AportePatronalText, FechaPres[0], FechaPres[1], FechaPres[2],
                      cmb_sn_forma_mensual, Aceptar});
    campos_->agregar(cmb_CuotaMoratoria);
    // For each Enter, alEnter decides whether focus moves on (true) or stays (false).
    campos_->alEnter = [this](QWidget* w) { return alEnter(w); };

    connect(Salir, &QPushButton::clicked, this, &QDialog::reject);
    connect(Aceptar, &QPushButton::clicked, this, [this] { Aceptar_Click(); });
    PrepararVentana(this, Cierre::SoloBotones, Tamano::Maximizada);
}

GenerarDDJJ::~GenerarDDJJ() = default;

void GenerarDDJJ::aviso(const QString& t) { MessageService::show(t, kTitle, MsgIcon::Exclamation); }

// Returns false only when the month's instalment is still in state "G", which tells abrirForm not
// to show the window. A DbError raised by the lookups propagates to abrirForm.
bool GenerarDDJJ::preparar(const moratoria& morIn)
{
    // Cleared so that the next showEvent places the cursor in the payment day again.
    activada_ = false;
    // The moratorium is copied into shared ownership, so it can outlive this dialog once
    // Aceptar_Click hands it to the program state.
    mor_ = std::make_shared<moratoria>(morIn);
    const declaracionjurada& dj = *state().ddjjActual;
    const auto unidad = dj.GetUnidad();
    const qint32 u = unidad->GetNroUnidad();

    // Header.
    AnyMesObligText->setText(dj.getmesNombre() + QStringLiteral(" / ") + QString::number(dj.getanio()));
    Encabezado->Mostrar(*unidad);
    const auto dom = unidad->GetDomicilio();
    DomicilioText->setText(
        FormatearDomicilio(dom->getCalle(), QString::number(dom->getNumero()), dom->getMedio(), {}, {}, 40));
    LocalidadText->setText(dom->getlocalidad());
    // The trimmed area plus the number decides which telephone exists. When both exist they are
    // joined with " / "; when the first is empty, the second is shown as area-number; otherwise
    // the first is shown alone.
    const QString primero = dom->getarea1().trimmed() + dom->getTelefono1();
    const QString segundo = dom->getarea2().trimmed() + dom->getTelefono2();
    const QString tel1 = dom->getarea1() + QStringLiteral("-") + dom->getTelefono1();
    const QString tel2 = dom->getarea2() + QStringLiteral("-") + dom->getTelefono2();
    if (!primero.isEmpty() && !segundo.isEmpty())
        TelefonosText->setText(tel1 + QStringLiteral(" / ") + tel2);
    else if (primero.isEmpty())
        TelefonosText->setText(tel2);
    else
        TelefonosText->setText(tel1);

    // The data of the last confirmed declaration of this type.
    const Rows confirmadas = AbrirDDJJ(u, dj.getanio(), dj.getmes(), dj.GetNroTipoDeclaracion(), QStringLiteral("A"));
    // When this period already has a confirmed declaration of this type, the last one's posts and
    // amounts are copied into the boxes. All of them except the subsidised count become read-only.
    if (!confirmadas.empty()) {
        const Row& r = confirmadas.back();
        const auto monto = [&](const char* col) {
            return FormatoImporte(r.number(QString::fromLatin1(col)));
        };
        CantCargDoc->setText(QString::number(r.integer("qt_cargos_doc")));
        CantCargDocSubvencionados->setText(QString::number(r.integer("qt_cargos_doc_subv")));
        ImporteTotRem->setText(monto("qt_rem_doc"));
        AportePersonalText->setText(monto("aporte_pers"));
        AportePatronalText->setText(monto("contrib_pat"));
        for (QLineEdit* e : {CantCargDoc, ImporteTotRem, AportePersonalText, AportePatronalText})
            e->setReadOnly(true);
    }
    // The presentation date boxes are enabled on every call, whatever the branch above did.
    for (QLineEdit* e : FechaPres)
        e->setEnabled(true);

    // Delivered monthly: chosen by the user only for the last months of 1996.
    const int c = dj.getmes();
    const int y = dj.getanio();
    // For 1996 with month code 10, 11, 12, 14 or 19, the combo stays free and empty. Every other
    // period gets a fixed, disabled answer: NO after 1996, SI for earlier years.
    if (!(y == 1996 && (c == 10 || c == 11 || c == 12 || c == 14 || c == 19))) {
        cmb_sn_forma_mensual->setCurrentIndex(y > 1996 ? 1 : 0);
        cmb_sn_forma_mensual->setEnabled(false);
    }
    lblTipoDecla->setText(dj.GetTipoDeclaracion());

    // The instalment of the month.
    cuota_ = std::make_shared<CuotaMoratoria>();
    // The instalment object is started for the plan and unit, and the month's instalment is looked
    // up on its own. cuotaDelMes_ supplies its number and state, and it also supplies the number
    // Aceptar_Click stores when the instalment is not included.
    cuota_->IniciarCuotaMoratoria(mor_->getCodPlan(), u);
    cuotaDelMes_ = GetCuotaDelMes(mor_->getCodPlan(), static_cast<quint8>(c), static_cast<qint16>(y), u);
    const qint32 plan = mor_->getCodPlan();
    // The instalment is offered only for plan codes 17 to 21, month codes 1 to 12 and a positive
    // instalment number. Otherwise the frame is disabled and cleared, and the window still opens.
    const bool ofrecida = plan >= 17 && plan <= 21 && c >= 1 && c <= 12 && cuotaDelMes_.nuCuota > 0;
    if (!ofrecida) {
        frm_PlanMoratoria->setEnabled(false);
        TextFechaVen->clear();
        txt_CuotaMoratoria->clear();
        cmb_CuotaMoratoria->setCurrentIndex(-1);
        return true;
    }
    // A month's instalment still in state "G" must be confirmed or deleted first, so the window is
    // not opened at all.
    if (cuotaDelMes_.estado == QStringLiteral("G")) {
        MessageService::show(kCrLf + QStringLiteral("ERROR: El establecimiento esta adherido al plan ") +
                                 mor_->GetDsPlan() +
                                 QStringLiteral(". La ultima cuota del plan se encuentra en GENERADA. Antes de poder "
                                                "cargar una nueva declaracion jurada, debe CONFIRMAR o ELIMINAR la "
                                                "ultima cuota del plan."),
                             QStringLiteral("TORVEN"), MsgIcon::None);
        return false;
    }
    frm_PlanMoratoria->setEnabled(true);
    frm_PlanMoratoria->setTitle(mor_->GetDsPlan());
    txt_CuotaMoratoria->setText(QString::number(cuotaDelMes_.nuCuota));
    txt_CuotaMoratoria->setReadOnly(true);
    TextFechaVen->setText(FechaVencimiento(c, y).toString(QStringLiteral("dd/MM/yyyy")));
    // SI is preselected, so the instalment is included unless the user changes the combo.
    cmb_CuotaMoratoria->setCurrentIndex(0);
    txtCargosProm->setText(QString::number(mor_->getPromedioCargosDocentes()));
    txt_Moratoria_SitEstablec->setText(mor_->getDsSituacionEstablecimiento());
    return true;
}

void GenerarDDJJ::abrirForm(const moratoria& mor)
{
    // The dialog lives on the stack for the modal run. If preparing it raises a DbError, its text
    // is shown and the window never appears.
    GenerarDDJJ w;
    try {
        if (!w.preparar(mor))
            return;
    } catch (const DbError& e) {
        MessageService::error(e.text());
        return;
    }
    w.setWindowState(Qt::WindowMaximized);
    MessageService::execModal(&w);
}

void GenerarDDJJ::showEvent(QShowEvent* ev)
{
    QDialog::showEvent(ev);
    // The cursor is placed only on the first show after preparar. The zero-delay timer runs the
    // focus call after the show event has been handled.
    if (activada_)
        return;
    activada_ = true;
    QTimer::singleShot(0, this, [this] { FechaPago[0]->setFocus(Qt::OtherFocusReason); });
}

TextosEntrada GenerarDDJJ::textos() const
{
    // Collects the raw, untrimmed texts for the checks in EntradaDDJJ; each call reads the boxes
    // afresh.
    TextosEntrada t;
    t.pagoDia = texto(FechaPago[0]);
    t.pagoMes = texto(FechaPago[1]);
    t.pagoAnio = texto(FechaPago[2]);
    t.cargos = texto(CantCargDoc);
    t.cargosSubv = texto(CantCargDocSubvencionados);
    t.remuneraciones = texto(ImporteTotRem);
    t.personal = texto(AportePersonalText);
    t.patronal = texto(AportePatronalText);
    t.presDia = texto(FechaPres[0]);
    t.presMes = texto(FechaPres[1]);
    t.presAnio = texto(FechaPres[2]);
    return t;
}

QWidget* GenerarDDJJ::control(CampoEntrada campo) const
{
    // Maps a check's focus code to its widget. Ninguno gives nullptr, and enfocar then leaves
    // focus where it is.
    switch (campo) {
    case CampoEntrada::FechaPagoDia: return FechaPago[0];
    case CampoEntrada::FechaPagoAnio: return FechaPago[2];
    case CampoEntrada::CantCargDoc: return CantCargDoc;
    case CampoEntrada::ImporteTotRem: return ImporteTotRem;
    case CampoEntrada::Salir: return Salir;
    case CampoEntrada::FechaPresDia: return FechaPres[0];
    case CampoEntrada::FechaPresAnio: return FechaPres[2];
    case CampoEntrada::CantCargDocSubvencionados: return CantCargDocSubvencionados;
    case CampoEntrada::AportePersonalText: return AportePersonalText;
    case CampoEntrada::AportePatronalText: return AportePatronalText;
    case CampoEntrada::Ninguno: return nullptr;
    }
    return nullptr;
}

void GenerarDDJJ::enfocar(CampoEntrada campo)
{
    if (QWidget* w = control(campo))
        w->setFocus(Qt::OtherFocusReason);
}

// Returns true to let CamposDeVentana move focus on, and false to keep it.
bool GenerarDDJJ::alEnter(QWidget* campo)
{
    std::optional<CampoEnter> cual;
    if (campo == FechaPago[0]) cual = CampoEnter::FechaPago0;
    else if (campo == FechaPago[1]) cual = CampoEnter::FechaPago1;
    else if (campo == FechaPago[2]) cual = CampoEnter::FechaPago2;
    else if (campo == CantCargDoc) cual = CampoEnter::CantCargDoc;
    else if (campo == CantCargDocSubvencionados) cual = CampoEnter::CantCargDocSubvencionados;
    else if (campo == ImporteTotRem) cual = CampoEnter::ImporteTotRem;
    else if (campo == AportePersonalText) cual = CampoEnter::AportePersonalText;
    else if (campo == AportePatronalText) cual = CampoEnter::AportePatronalText;
    else if (campo == FechaPres[0]) cual = CampoEnter::FechaPres0;
    else if (campo == FechaPres[1]) cual = CampoEnter::FechaPres1;
    else if (campo == FechaPres[2]) cual = CampoEnter::FechaPres2;
    else if (campo == Aceptar) {
        // Enter on Aceptar runs the whole submission and returns false, because the submission
        // itself moves focus or opens the next window.
        Aceptar_Click();
        return false;
    }
    // Widgets without a field check, such as the SI/NO combos, always let focus move on.
    if (!cual)
        return true;
    try {
        const ResultadoEntrada r = verificarAlEnter(*cual, *state().ddjjActual, textos());
        if (r.ok)
            return true;
        // A check may supply its own title, as the payment-date check does with F_PagoCorrecta's
        // message; otherwise the window's usual title is used.
        MessageService::show(r.msg, r.titulo.isEmpty() ? kTitle : r.titulo, MsgIcon::Exclamation);
        enfocar(r.foco);
    } catch (const DbError& e) {
        MessageService::error(e.text());
    }
    // A refused field and a database error both keep focus in place.
    return false;
}

void GenerarDDJJ::Aceptar_Click()
{
    declaracionjurada& dj = *state().ddjjActual;
    const TextosEntrada t = textos();
    try {
        // 1. The whole entry.
        if (const ResultadoEntrada r = validarDatos(dj, t); !r.ok) {
            aviso(r.msg);
            enfocar(r.foco);
            return;
        }
        // The counts are read as long values and narrowed to int, then to qint16 when stored.
        // validarDatos has already confirmed they are numbers.
        const int cargos = static_cast<int>(TextoALong(t.cargos));
        const int cargosSubv = static_cast<int>(TextoALong(t.cargosSubv));
        const double remun = TextoADouble(t.remuneraciones);

        // 2. A rectifying declaration must change something.
        if (!ValidarCargosYTotalRemuneracion(dj, cargos, cargosSubv, remun)) {
            aviso(QStringLiteral("Atención: Para poder cargar una declaracion jurada rectificativa") +
                  QStringLiteral(" se requiere que al menos uno de los siguientes datos de entrada sea distinto "
                                 "respecto de la ultima ") +
                  QStringLiteral(" declaracion jurada: Cantidad de cargos docentes 'No Subvencionados' / ") +
                  QStringLiteral(" Cantidad de cargos docentes 'Subvencionados' / Total de 'Remuneraciones con "
                                 "Aportes'."));
            return;
        }

        // 3. Dates, posts and remunerations.
        dj.setFechaPresentacion(FechaDeValores(t.presDia, t.presMes, t.presAnio));
        dj.setCargos(static_cast<qint16>(cargos));
        dj.SetImporte(remun);
        const QDate fechaPago = TextoAFecha(TextoFechaDeControles({FechaPago[0], FechaPago[1], FechaPago[2]}));
        dj.SetFechaPago(fechaPago);
        dj.setCargosSubvencionados(static_cast<qint16>(cargosSubv));

        // 4-5. Contributions against their optimal values, rounded to cents.
        const double personal = TextoADouble(t.personal);
        const double patronal = TextoADouble(t.patronal);
        // Each contribution is compared with the declaration's optimum, read after the
        // remunerations were stored. The personal contribution is checked first, and a failure
        // focuses the box that failed.
        if (DifiereDelOptimo(personal, dj.getAportePersonal_optimo())) {
            aviso(QStringLiteral("La diferencia entre el personal de KORMADEL 20 y su valor optimo es mayor a 0.50 $"));
            AportePersonalText->setFocus(Qt::OtherFocusReason);
            return;
        }
        if (DifiereDelOptimo(patronal, dj.getAportePatronal_optimo())) {
            aviso(QStringLiteral("La diferencia entre el patronal de KORMADEL 20 y su valor optimo es mayor a 0.50 $"));
            AportePatronalText->setFocus(Qt::OtherFocusReason);
            return;
        }

        // 6.
        dj.setAportePersonal(personal);
        dj.setAportePatronal(patronal);
        dj.setEntregadaMensualmente(cmb_sn_forma_mensual->currentText() == QStringLiteral("SI"));

        // 7. Posts without remunerations.
        if (remun == 0 && cargos > 0) {
            Mensajes m(this);
            m.Leyenda->setText(QStringLiteral(
                "Advertencia: Usted desea pagar una Multa Mensual manual o la totalidad de los cargos son ad-honorem "
                "o los docentes se encuentran con licencia sin goce de sueldo. Desea continuar?"));
            m.Leyenda->setVisible(true);
            m.Confirmar->setVisible(true);
            if (m.ShowWith() == QStringLiteral("0"))
                return;
        }

        // 8. The instalment.
        const int c = dj.getmes();
        const int y = dj.getanio();
        CuotaMoratoria& cuota = *cuota_;
        // Plan, month and year are set on the instalment whether or not it is included, since the
        // balance update below runs in both cases.
        cuota.setCodPlan(mor_->getCodPlan());
        cuota.setMesCuota(c);
        cuota.setAnioCuota(y);
        // The instalment is included only when preparar enabled the frame and the combo reads SI.
        // Its amount comes from the moratorium, given the declaration just filled, and its due
        // date is parsed back from the dd/MM/yyyy text shown.
        if (frm_PlanMoratoria->isEnabled() && cmb_CuotaMoratoria->currentText().trimmed() == QStringLiteral("SI")) {
            dj.setIncluyeCuotaMoratoria(true);
            cuota.SetNuCuota(TextoALong(txt_CuotaMoratoria->text()));
            cuota.SetImporteCuota(mor_->GetValorCuotaMoratoriaRes2011(dj, cuota));
            cuota.setTipoCuota(dj.GetNroTipoDeclaracion());
            cuota.setFechaPagoCuota(fechaPago);
            cuota.setFechaVencCuota(QDate::fromString(TextFechaVen->text(), QStringLiteral("dd/MM/yyyy")));
            // Any representative salary value that is not greater than zero blocks the
            // declaration.
            if (!(mor_->GetValorRepresentativoSalarioDocente(cuota) > 0)) {
                aviso(QStringLiteral("Atención: Para poder cargar la declaracion jurada del mes ") + kCrLf +
                      QStringLiteral("necesita actualizar los datos del 'Valor Representativo del Salario Docente'"));
                return;
            }
        } else {
            dj.setIncluyeCuotaMoratoria(false);
            // When the instalment is not included, it still carries the number found by preparar
            // for this month.
            cuota.SetNuCuota(cuotaDelMes_.nuCuota);
        }

        // 9-10. The instalment's balances, then the payment detail.
        ActualizarSaldoCuotaMoratoria(*mor_, cuota);
        const ResultadoEntrada s = validarSaldosCuota(*mor_, cuota, remun, personal, patronal);
        if (!s.ok) {
            // The balance message uses the title TORVEN and no icon, and focus goes to Volver,
            // matching the Salir focus the check returns.
            MessageService::show(s.msg, QStringLiteral("TORVEN"), MsgIcon::None);
            Salir->setFocus(Qt::OtherFocusReason);
            return;
        }
    } catch (const DbError& e) {
        MessageService::error(e.text());
        return;
    }
    // The payment detail takes the current declaration with the adhesion and
    // the instalment handed over here.
    state().moratoriaActual = mor_;
    state().cuotaMoratoriaActual = cuota_;
    // When the detail window cannot be opened, the user is told; the state already holds the
    // moratorium and instalment handed over above.
    if (!WindowRegistry::open(QStringLiteral("DetallePago")))
        MessageService::show(QStringLiteral("ATENCION: El detalle de pago no se encuentra disponible."), kTitle,
                             MsgIcon::Information);
}

}  // namespace torven
