/*
 * Records a payment made outside the system for the declaration held in the program state, showing
 * that obligation's period and school above the entry fields. Enter in a field goes through
 * alEnter, which checks the date parts one box at a time and moves the focus around the fine
 * boxes. Giving the focus to an amount box runs guardia, which sends the user back to the first
 * earlier entry that is missing or wrong. textos gathers every field into one TextosPagoExterno,
 * which both the full validation and the save read. After each save the user may enter another
 * payment of the same obligation; the declaration amounts are kept and locked, and only the
 * payment fields are cleared.
 */
#include "declarations/cargaboleta.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "registry/EncabezadoEscuela.h"
#include "shell/AbrirDDJJ.h"
#include "computation/Hacedor.h"
#include "computation/Multa.h"
#include "computation/declaracionjurada.h"
#include "declarations/Pagos.h"
#include "platform/MessageService.h"
#include "shell/Dialogs.h"
#include "shell/Estilos.h"
#include "shell/Fechas.h"
#include "shell/GruposControles.h"
#include "shell/Input.h"
#include "shell/Lookups.h"
#include "shell/Ventanas.h"
#include "shell/Numeros.h"
#include "shell/ProgramState.h"

namespace torven {

namespace {

// Data label made by Dato under the given object name, with a minimum width of 140.
QLabel* valor(const char* nombre)
{
    QLabel* l = Dato(QString::fromLatin1(nombre));
    l->setMinimumWidth(140);
    return l;
}

// A largo of 0 or less sets no maximum length, so the box keeps the default limit of QLineEdit;
// the width is fixed in pixels.
QLineEdit* caja(const QString& nombre, int largo, int ancho)
{
    auto* e = new QLineEdit;
    e->setObjectName(nombre);
    if (largo > 0)
        e->setMaxLength(largo);
    e->setFixedWidth(ancho);
    return e;
}

}  // namespace

// Reads state().ddjjActual without a check, so a current declaration must be set before this
// window is built. The layout and key filters are set up first, then the field chain, and only
// then are the stored values loaded into the boxes.
cargaboleta::cargaboleta(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("cargaboleta"));
    setWindowTitle(QStringLiteral(" TORVEN -> DDJJ Mensual y Pago -> Crear DDJJ y Pago - Carga de obligaciones"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    PintarFondo(this);

    auto* raiz = new QVBoxLayout(this);
    auto* cab = new QGridLayout;
    AnyMesObligText = valor("AnyMesObligText");
    cab->addWidget(RotuloEnCaja(QStringLiteral(" Fecha de la Obligación")), 0, 0);
    cab->addWidget(AnyMesObligText, 0, 1);
    cab->setColumnStretch(2, 1);
    raiz->addLayout(cab);
    // The header's labels are kept under this window's own field names as well.
    Encabezado = new EncabezadoEscuela(EncabezadoEscuela::Disposicion::EnColumna, this);
    NombreText = Encabezado->NombreText;
    DistritoText = Encabezado->DistritoText;
    NroKormadelText = Encabezado->NroKormadelText;
    NroProvisorioText = Encabezado->NroProvisorioText;
    raiz->addWidget(Encabezado);

    auto* g = new QGridLayout;
    // Builds three boxes named after base with their index, with lengths 2, 2 and 4 and widths 36,
    // 36 and 60, separated by slashes. For example, base "Fechadeposito" gives the boxes
    // "Fechadeposito(0)", "Fechadeposito(1)" and "Fechadeposito(2)", stored in cajas[0] to
    // cajas[2].
    const auto grupoFecha = [&](QLineEdit* (&cajas)[3], const char* base) {
        auto* h = new QHBoxLayout;
        const int largos[3] = {2, 2, 4};
        for (int i = 0; i < 3; ++i) {
            cajas[i] = caja(QStringLiteral("%1(%2)").arg(QString::fromLatin1(base)).arg(i), largos[i], i == 2 ? 60 : 36);
            h->addWidget(cajas[i]);
            if (i < 2)
                h->addWidget(new QLabel(QStringLiteral("/")));
        }
        h->addStretch(1);
        return h;
    };
    // Shows the declaration type only and takes no input.
    TipoDecJur = caja(QStringLiteral("TipoDecJur"), 0, 160);
    TipoDecJur->setEnabled(false);
    g->addWidget(Rotulo(QStringLiteral("Tipo de Declaración Jurada")), 0, 0);
    g->addWidget(TipoDecJur, 0, 1);
    g->addWidget(Rotulo(QStringLiteral("Fecha de pago o de\nvigencia del SAF")), 0, 2);
    g->addLayout(grupoFecha(Fechadeposito, "Fechadeposito"), 0, 3);

    cantcargos = caja(QStringLiteral("cantcargos"), 3, 60);
    cantcargossubv = caja(QStringLiteral("cantcargossubv"), 3, 60);
    importedoc = caja(QStringLiteral("importedoc"), 0, 120);
    aportePersonal = caja(QStringLiteral("aportePersonal"), 9, 120);
    aportePatronal = caja(QStringLiteral("aportePatronal"), 9, 120);
    g->addWidget(Rotulo(QStringLiteral("Cantidad de cargos docentes no subvencionados")), 1, 0);
    g->addWidget(cantcargos, 1, 1);
    g->addWidget(Rotulo(QStringLiteral("Cantidad de cargos docentes subvencionados")), 2, 0);
    g->addWidget(cantcargossubv, 2, 1);
    g->addWidget(Rotulo(QStringLiteral("Total de remuneraciones con aportes")), 3, 0);
    g->addWidget(importedoc, 3, 1);
    cmbConceptoPago = new QComboBox;
    cmbConceptoPago->setObjectName(QStringLiteral("cmbConceptoPago"));
    cmbConceptoPago->addItem(QStringLiteral("PAGO MANUAL"), kConceptoPagoManual);
    cmbConceptoPago->addItem(QStringLiteral("S.A.F."), kConceptoSaldoAFavor);
    // No concept is chosen at first, so textos reports -1 until the user picks one.
    cmbConceptoPago->setCurrentIndex(-1);
    g->addWidget(Rotulo(QStringLiteral("Concepto de Pago")), 3, 2);
    g->addWidget(cmbConceptoPago, 3, 3);
    g->addWidget(Rotulo(QStringLiteral("Total de aporte Personal")), 4, 0);
    g->addWidget(aportePersonal, 4, 1);
    g->addWidget(Rotulo(QStringLiteral("Total de  aporte Patronal")), 5, 0);
    g->addWidget(aportePatronal, 5, 1);
    g->addWidget(Rotulo(QStringLiteral("Fecha de Presentación al VEM")), 6, 0);
    g->addLayout(grupoFecha(FechaPresVEM, "FechaPresVEM"), 6, 1);

    // This check box becomes tri-state only through setIndicadorMulta, when a fine was already
    // declared.
    chk_snmulta = new QCheckBox(QStringLiteral("Aplicar Multa"));
    chk_snmulta->setObjectName(QStringLiteral("chk_snmulta"));
    txtValorNomMulta = caja(QStringLiteral("txtValorNomMulta"), 9, 120);
    txtValorNomMulta->setAlignment(Qt::AlignRight);
    importebol = caja(QStringLiteral("importebol"), 9, 120);   // as the other amounts of the window
    pesosMulta = caja(QStringLiteral("pesosMulta"), 0, 120);
    g->addWidget(chk_snmulta, 7, 0);
    auto* nom = new QHBoxLayout;
    nom->addWidget(Rotulo(QStringLiteral("Valor nominal multa")));
    nom->addWidget(txtValorNomMulta);
    g->addLayout(nom, 7, 1);
    g->addWidget(Rotulo(QStringLiteral("Importe pagado o de SAF")), 7, 2);
    g->addWidget(importebol, 7, 3);
    g->addWidget(Rotulo(QStringLiteral("Importe pagado por multa")), 8, 2);
    g->addWidget(pesosMulta, 8, 3);
    g->setColumnStretch(4, 1);
    raiz->addLayout(g);

    auto* botones = new QHBoxLayout;
    SALIR = new QPushButton(QStringLiteral("Volver"));
    SALIR->setObjectName(QStringLiteral("SALIR"));
    Aceptar = new QPushButton(QStringLiteral("Aceptar"));
    Aceptar->setObjectName(QStringLiteral("Aceptar"));
    // With autoDefault off, Enter in a box does not press either button, so each Enter reaches the
    // field handling below.
    for (QPushButton* b : {SALIR, Aceptar})
        b->setAutoDefault(false);
    botones->addStretch(1);
    botones->addWidget(SALIR);
    botones->addWidget(Aceptar);
    raiz->addLayout(botones);
    raiz->addStretch(1);

    // Key filters: the payment-date boxes take any key.
    for (QLineEdit* e : {FechaPresVEM[0], FechaPresVEM[1], FechaPresVEM[2], cantcargos, cantcargossubv,
                         txtValorNomMulta, pesosMulta})
        FiltrarDigitos(e);
    // The four money boxes take the amount filter; the payment-date boxes take no filter at all.
    for (QLineEdit* e : {importedoc, aportePersonal, aportePatronal, importebol})
        FiltrarImporte(e);
    EncadenarCajas({Fechadeposito[0], Fechadeposito[1], Fechadeposito[2]});
    EncadenarCajas({FechaPresVEM[0], FechaPresVEM[1], FechaPresVEM[2]});

    // The check box and the Volver button are not in this set, so Enter on them is not routed to
    // alEnter.
    campos_ = new CamposDeVentana(this);
    campos_->agregar({Fechadeposito[0], Fechadeposito[1], Fechadeposito[2], cantcargos, cantcargossubv, importedoc,
                      aportePersonal, aportePatronal, FechaPresVEM[0], FechaPresVEM[1], FechaPresVEM[2],
                      cmbConceptoPago, importebol, pesosMulta, Aceptar, txtValorNomMulta});
    campos_->alEnter = [this](QWidget* w) { return alEnter(w); };
    // Only these four amount boxes run guardia when they receive the focus.
    for (QWidget* w : {static_cast<QWidget*>(importedoc), static_cast<QWidget*>(aportePersonal),
                       static_cast<QWidget*>(aportePatronal), static_cast<QWidget*>(importebol)})
        w->installEventFilter(this);

    connect(SALIR, &QPushButton::clicked, this, &QDialog::reject);
    connect(Aceptar, &QPushButton::clicked, this, [this] { Aceptar_Click(); });
    PrepararVentana(this, Cierre::SoloBotones, Tamano::Maximizada);

    // Header and the data already declared for the period and type.
    const declaracionjurada& dj = *state().ddjjActual;
    const auto unidad = dj.GetUnidad();
    Encabezado->Mostrar(*unidad);
    TipoDecJur->setText(TipoDeclaracion(dj));
    // Any DbError raised by the lookup or by the fine state stops the loading at that point and is
    // reported, and the window still opens.
    try {
        const Rows confirmadas =
            AbrirDDJJ(unidad->GetNroUnidad(), dj.getanio(), dj.getmes(), dj.GetNroTipoDeclaracion(), QStringLiteral("A"));
        // When several rows come back, the last row supplies the values.
        if (!confirmadas.empty()) {
            const Row& r = confirmadas.back();
            cantcargos->setText(QString::number(r.integer("qt_cargos_doc")));
            importedoc->setText(FormatoImporte(r.number("qt_rem_doc")));
            aportePersonal->setText(FormatoImporte(r.number("aporte_pers")));
            aportePatronal->setText(FormatoImporte(r.number("contrib_pat")));
            cantcargossubv->setText(QString::number(r.integer("qt_cargos_doc_subv")));
            // cantcargossubv is filled but stays editable; the other four values are locked
            // against change.
            for (QLineEdit* e : {cantcargos, importedoc, aportePersonal, aportePatronal})
                e->setReadOnly(true);
        }
        AnyMesObligText->setText(dj.getmesNombre() + QStringLiteral(" / ") + QString::number(dj.getanio()));
        SetEstadoInicialControlesMulta();
    } catch (const DbError& e) {
        MessageService::error(e.text());
    }
}

cargaboleta::~cargaboleta() = default;

// The open Pagos window, or none, becomes the parent; the call blocks until this window closes.
void cargaboleta::ShowWith()
{
    cargaboleta w(Pagos::abierta());
    w.setWindowState(Qt::WindowMaximized);
    MessageService::execModal(&w);
}

void cargaboleta::showEvent(QShowEvent* ev)
{
    QDialog::showEvent(ev);
    // The initial focus is set only on the first showing.
    if (!primeraVez_)
        return;
    primeraVez_ = false;
    // Queued with a zero delay so that it runs after the show event has been fully handled.
    QTimer::singleShot(0, this, [this] { Fechadeposito[0]->setFocus(Qt::OtherFocusReason); });
}

void cargaboleta::aviso(const QString& t) { MessageService::show(t, kTitle, MsgIcon::Exclamation); }

TextosPagoExterno cargaboleta::textos() const
{
    TextosPagoExterno t;
    t.pagoDia = Fechadeposito[0]->text();
    t.pagoMes = Fechadeposito[1]->text();
    t.pagoAnio = Fechadeposito[2]->text();
    t.cargos = cantcargos->text();
    t.cargosSubv = cantcargossubv->text();
    t.remuneraciones = importedoc->text();
    t.personal = aportePersonal->text();
    t.patronal = aportePatronal->text();
    t.presDia = FechaPresVEM[0]->text();
    t.presMes = FechaPresVEM[1]->text();
    t.presAnio = FechaPresVEM[2]->text();
    t.importe = importebol->text();
    t.multaPagada = pesosMulta->text();
    t.nominal = txtValorNomMulta->text();
    // Yields the item data of the chosen concept, or -1 when nothing is chosen.
    t.concepto = cmbConceptoPago->currentIndex() >= 0 ? cmbConceptoPago->currentData().toInt() : -1;
    // Maps the three check states to the fine indicator: checked means declared now, partially
    // checked means declared earlier, and unchecked means none.
    switch (chk_snmulta->checkState()) {
    case Qt::Checked: t.indicador = kMultaDeclarada; break;
    case Qt::PartiallyChecked: t.indicador = kMultaYaDeclarada; break;
    default: t.indicador = kMultaNinguna; break;
    }
    return t;
}

// Inverse of the mapping in textos: kMultaYaDeclarada gives a tri-state box shown partially
// checked, kMultaDeclarada gives a checked box, and any other value gives an unchecked one.
void cargaboleta::setIndicadorMulta(int v)
{
    chk_snmulta->setTristate(v == kMultaYaDeclarada);
    chk_snmulta->setCheckState(v == kMultaYaDeclarada ? Qt::PartiallyChecked
                                                      : (v == kMultaDeclarada ? Qt::Checked : Qt::Unchecked));
    // Once any fine indicator is set, neither the check box nor the nominal value can be changed
    // here.
    if (v != kMultaNinguna) {
        chk_snmulta->setEnabled(false);
        txtValorNomMulta->setEnabled(false);
    } else {
        txtValorNomMulta->setEnabled(true);
        txtValorNomMulta->setReadOnly(false);
    }
    // The fine amount paid stays editable whatever the indicator.
    pesosMulta->setReadOnly(false);
}

void cargaboleta::SetEstadoInicialControlesMulta()
{
    const EstadoMulta e = EstadoInicialMulta(*state().ddjjActual);
    // The nominal value is filled in only when a fine was declared earlier.
    if (e.indicador == kMultaYaDeclarada)
        txtValorNomMulta->setText(TextoDeNumero(e.nominal));
    setIndicadorMulta(e.indicador);
}

bool cargaboleta::ValidarDatos(QString& msg) const
{
    // ValidarDatosPagoExterno returns an empty message when the data pass, which is the only case
    // that yields true.
    msg = ValidarDatosPagoExterno(*state().ddjjActual, textos());
    return msg.isEmpty();
}

// Every branch that moves the focus itself returns false. True is returned only for a date part
// that passes its checks, or for a field not handled below.
bool cargaboleta::alEnter(QWidget* campo)
{
    // Warns the user; a null foco leaves the focus where it is.
    const auto rechazo = [this](const QString& m, QWidget* foco) {
        aviso(m);
        if (foco)
            foco->setFocus(Qt::OtherFocusReason);
        return false;
    };
    // Shows the message with no icon and the title TORVEN, and leaves the focus in place.
    const auto plano = [](const QString& m) {
        MessageService::show(m, QStringLiteral("TORVEN"), MsgIcon::None);
        return false;
    };
    // The day, month and year boxes of the payment or the filing date.
    const auto fecha = [&](QLineEdit* (&cajas)[3], int i, const QString& de, const QString& deAnio,
                           bool conIndice) -> bool {
        const QString s = cajas[i]->text().trimmed();
        // Day and month are checked only against their own ranges. A day of 31 with a month of 2
        // passes both, and only Enter on the year box checks the three parts together.
        if (i == 0) {
            if (s.isEmpty())
                return rechazo(QStringLiteral("ERROR: Ingrese el día de la fecha de ") + de + QStringLiteral("."), nullptr);
            if (EnteroInicial(s) < 1 || EnteroInicial(s) > 31)
                return rechazo(QStringLiteral("ERROR: El día de la fecha de ") + de + QStringLiteral(" es incorrecto."),
                               nullptr);
            return true;
        }
        if (i == 1) {
            if (s.isEmpty())
                return plano(QStringLiteral("ERROR: Ingrese el mes de la fecha de ") + de + QStringLiteral("."));
            if (EnteroInicial(s) < 1 || EnteroInicial(s) > 12)
                return rechazo(QStringLiteral("ERROR: El mes de la fecha de ") + de + QStringLiteral(" es incorrecto."),
                               nullptr);
            return true;
        }
        // The year checks run in order: not empty, exactly four characters, not below 1992, then
        // the whole date, then the index data.
        if (s.isEmpty())
            return rechazo(QStringLiteral("ERROR: Ingrese el año correspondiente a la fecha de ") + deAnio +
                               QStringLiteral("."),
                           nullptr);
        if (s.size() != 4)
            return rechazo(QStringLiteral("ERROR: Igrese el año correspondiente a la fecha de ") + deAnio +
                               QStringLiteral(" con cuatro dígitos."),
                           nullptr);
        if (EnteroInicial(s) < 1992)
            return rechazo(QStringLiteral("ERROR: El año correspondiente a la fecha de ") + deAnio +
                               QStringLiteral(" es menor a 1992."),
                           nullptr);
        // A bad whole date sends the focus back to the day box of the same date.
        if (!EsFechaValida(cajas[0]->text(), cajas[1]->text(), cajas[2]->text()))
            return rechazo(QStringLiteral("ERROR: La fecha de ") + de + QStringLiteral(" es incorrecta."), cajas[0]);
        // The index-data check applies only to the deposit date.
        if (conIndice && !ExisteIndice(EnteroInicial(cajas[0]->text()), EnteroInicial(cajas[1]->text()), EnteroInicial(cajas[2]->text())))
            return rechazo(QStringLiteral("ERROR: La fecha de depósito no posee datos en el sistema."), cajas[0]);
        return true;
    };

    // The DbError caught here covers the date checks, including the ExisteIndice lookup.
    try {
        for (int i = 0; i < 3; ++i) {
            if (campo == Fechadeposito[i])
                return fecha(Fechadeposito, i, QStringLiteral("depósito"), QStringLiteral("depósito"), true);
            if (campo == FechaPresVEM[i])
                return fecha(FechaPresVEM, i, QStringLiteral("presentación"), QStringLiteral("presentación"), false);
        }
    } catch (const DbError& e) {
        MessageService::error(e.text());
        return false;
    }
    // An empty nominal value does nothing.
    if (campo == txtValorNomMulta) {
        const QString s = txtValorNomMulta->text().trimmed();
        if (s.isEmpty())
            return false;
        // Five or more characters are refused with a message window; the one-character example 5
        // passes, and 12345 is refused.
        if (s.size() > 4) {
            Mensajes m(this);
            m.Leyenda->setText(QStringLiteral("ATENCION: ") + kCrLf + QString(22, QLatin1Char(' ')) +
                               QStringLiteral("El valor para multas manuales que introduce no puede tener") + kCrLf +
                               QString(22, QLatin1Char(' ')) +
                               QStringLiteral("mas de cuatro cifras ni tener cifras decimales.") + kCrLf);
            m.ShowWith();
            Fechadeposito[0]->setFocus(Qt::OtherFocusReason);  // the window is active again
            return false;
        }
        // The focus moves to the fine amount only when that box is enabled; otherwise it stays
        // put.
        if (pesosMulta->isEnabled())
            pesosMulta->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (campo == pesosMulta) {
        const QString s = pesosMulta->text().trimmed();
        // An empty fine amount becomes 0 only when the fine box is fully checked; the focus goes
        // on to Aceptar either way.
        if (s.isEmpty()) {
            if (chk_snmulta->checkState() == Qt::Checked)
                pesosMulta->setText(QStringLiteral("0"));
            Aceptar->setFocus(Qt::OtherFocusReason);
        } else if (s.size() <= kCifrasMultaAPagar) {
            Aceptar->setFocus(Qt::OtherFocusReason);
        } else {
            Mensajes m(this);
            m.Leyenda->setText(AvisoMultaAPagarLarga());
            m.ShowWith();
            Fechadeposito[0]->setFocus(Qt::OtherFocusReason);  // the window is active again
        }
        return false;
    }
    // Enter on Aceptar acts as a click on it.
    if (campo == Aceptar) {
        Aceptar_Click();
        return false;
    }
    return true;
}

// The checks made when one of the amount fields gets the focus: the data
// before it must be there.  False after sending the user back.
bool cargaboleta::guardia(QWidget* campo)
{
    // The field texts are taken once, at the moment the focus arrives.
    const TextosPagoExterno t = textos();
    const auto rechazo = [this](const QString& m, QWidget* foco) {
        aviso(m);
        // Unlike the rechazo in alEnter, this one always moves the focus to the box named.
        foco->setFocus(Qt::OtherFocusReason);
        return false;
    };
    const auto fechaPago = [&] {
        return FechaIncompleta({Fechadeposito[0], Fechadeposito[1], Fechadeposito[2]})
                   ? rechazo(QStringLiteral("ERROR: Ingrese la fecha de depósito."), Fechadeposito[0])
                   : true;
    };
    // TieneDecimales yields nothing or true when the count is not a whole number, and both cases
    // are refused.
    const auto cargos = [&] {
        const auto d = TieneDecimales(t.cargos);
        return (!d || *d) ? rechazo(QStringLiteral("ERROR: Ingrese la cantidad de cargos docentes no subvencionados."),
                                    cantcargos)
                          : true;
    };
    const QString msgRemun =
        QStringLiteral("ERROR: Ingrese el total de remuneraciones  por la cantidad de cargos docentes no subvencionados.");
    const QString msgPersonal =
        QStringLiteral("ERROR: Ingrese el aporte personal del importe total de docentes no subvencionados.");
    // Each branch checks only the entries that come before its box, in a fixed order, and stops at
    // the first failure.
    if (campo == importedoc)
        return fechaPago() && cargos();
    if (campo == aportePersonal) {
        if (!fechaPago() || !cargos())
            return false;
        if (t.remuneraciones.trimmed().isEmpty())
            return rechazo(msgRemun, importedoc);
        return true;
    }
    // In this branch the contribution checks run before the date and count checks, so a missing
    // personal contribution is reported first even when the date is empty.
    if (campo == aportePatronal) {
        if (t.personal.trimmed().isEmpty() || !EsNumero(t.personal))
            return rechazo(msgPersonal, aportePersonal);
        if (!EsNumero(t.remuneraciones))
            return rechazo(msgRemun, importedoc);
        // The personal contribution must agree with the remunerations within the tolerance of
        // ControlAportePersonal.
        if (!ControlAportePersonal(TextoADouble(t.personal), TextoADouble(t.remuneraciones)))
            return rechazo(
                QStringLiteral("La diferencia entre el personal de KORMADEL 20 y su valor optimo es mayor a 0.50 $"),
                aportePersonal);
        return fechaPago() && cargos();
    }
    // Entry of the paid amount needs every earlier value, including the employer contribution
    // checked against the remunerations.
    if (campo == importebol) {
        if (!fechaPago() || !cargos())
            return false;
        if (t.personal.trimmed().isEmpty())
            return rechazo(msgPersonal, aportePersonal);
        if (!EsNumero(t.patronal))
            return rechazo(
                QStringLiteral("ERROR: Ingrese el aporte patronal del importe total de docentes no subvencionados."),
                aportePatronal);
        if (!EsNumero(t.remuneraciones))
            return rechazo(msgRemun, importedoc);
        if (!ControlAportePatronal(TextoADouble(t.patronal), TextoADouble(t.remuneraciones)))
            return rechazo(
                QStringLiteral("La diferencia entre el patronal de KORMADEL 20 y su valor optimo es mayor a 0.50 $"),
                aportePatronal);
    }
    // Any other box needs no prior check.
    return true;
}

// The event is never consumed, so the box still receives the focus; guardia then moves the focus
// elsewhere when a check fails.
bool cargaboleta::eventFilter(QObject* obj, QEvent* ev)
{
    // guardia can move the focus to another filtered amount box, which would raise a new FocusIn;
    // the flag keeps that nested event from running guardia again.
    if (ev->type() == QEvent::FocusIn && !enGuardia_) {
        enGuardia_ = true;
        guardia(static_cast<QWidget*>(obj));
        enGuardia_ = false;
    }
    return QDialog::eventFilter(obj, ev);
}

// cantcargossubv and the filing-date boxes are not in this list, so their colour is never changed
// here.
void cargaboleta::setColorFondo(const QColor& color)
{
    // Only the boxes that can no longer be typed in take the background: a
    // box the user types in keeps the look of one.
    for (QLineEdit* e : {TipoDecJur, Fechadeposito[0], Fechadeposito[1], Fechadeposito[2], cantcargos, importedoc,
                         importebol, aportePersonal, aportePatronal}) {
        if (!e->isReadOnly()) {
            ColorNormal(e);
            continue;
        }
        QPalette p = e->palette();
        p.setColor(QPalette::Base, color);
        e->setPalette(p);
    }
}

// Clears only the payment part of the window; the counts, remunerations and contributions are
// kept.
void cargaboleta::limpiarDatosPago()
{
    pesosMulta->clear();
    for (QLineEdit* e : Fechadeposito)
        e->clear();
    for (QLineEdit* e : FechaPresVEM)
        e->clear();
    importebol->clear();
    cmbConceptoPago->setCurrentIndex(-1);
    // Recolouring afterwards gives the read-only boxes the window background.
    setColorFondo(kColorFondo);
}

// Validation and saving run inside one try block. On a refused check or a DbError, the window
// stays open with everything as typed.
void cargaboleta::Aceptar_Click()
{
    QString msg;
    try {
        if (!ValidarDatos(msg)) {
            aviso(msg);
            return;
        }
        // Saves under the unit number from the program state, using the same texts that were just
        // validated.
        GrabarPagoExterno(*state().ddjjActual, state().nuUnidadActual, textos());
    } catch (const DbError& e) {
        MessageService::error(e.text());
        return;
    }
    // Yes is the default answer.
    const bool otro = MessageService::show(QStringLiteral("¿Desea cargar datos de otro pago de la misma obligación?"),
                                           kTitle, MsgIcon::Exclamation, MsgButtons::YesNo,
                                           MsgAnswer::Yes) == MsgAnswer::Yes;
    if (otro) {
        // These boxes are locked before limpiarDatosPago, so its recolouring already treats them
        // as read-only.
        for (QLineEdit* e : {cantcargos, importedoc, aportePersonal, aportePatronal})
            e->setReadOnly(true);
        limpiarDatosPago();
        Fechadeposito[0]->setFocus(Qt::OtherFocusReason);
        try {
            // The fine controls are reset from the declaration again for the next payment.
            SetEstadoInicialControlesMulta();
        } catch (const DbError& e) {
            MessageService::error(e.text());
        }
        return;
    }
    // The declarations window, when it is open, is left with only its title row before this window
    // closes.
    if (Pagos* p = Pagos::abierta())
        p->vaciarGrilla();
    accept();
}

}  // namespace torven
