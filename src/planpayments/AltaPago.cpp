/*
 * Runs the payment-date step of paying an instalment as a modal dialog. The constructor builds the
 * header, the plan, instalment and amount labels and three date boxes, then lets PasoFechaPago
 * load the instalment. On Siguiente the date is checked first by FechaPago_Correcta and then by
 * ValidarFechaPago, both delegated to paso_. When both pass, the date is stored on the payment and
 * DetallePagoPlan opens. A file-level pointer to the open window lets cerrar() close it from the
 * later step.
 */
#include "planpayments/AltaPago.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "computation/declaracionjurada.h"
#include "planmodel/plan.h"
#include "planpayments/DetallePagoPlan.h"
#include "planpayments/PagosDeCuota.h"
#include "platform/Database.h"
#include "platform/MessageService.h"
#include "shell/Estilos.h"
#include "shell/Fechas.h"
#include "shell/Input.h"
#include "shell/Ventanas.h"
#include "shell/ProgramState.h"

namespace torven {

namespace {

// Points at the stack-allocated window only while abrir() runs it; QPointer turns null if the
// window is destroyed, so cerrar() at any other time does nothing.
QPointer<AltaPago> abierta;

void mensaje(const QString& texto, QWidget* padre, const QString& titulo = kTitle)
{
    MessageService::show(texto, titulo, MsgIcon::Exclamation, MsgButtons::Ok, MsgAnswer::Ok, padre);
}

}  // namespace

void AltaPago::abrir(std::shared_ptr<PagoPlan> miPagoPlan, const QDate& dtAnt, bool param_contado)
{
    AltaPago w(std::move(miPagoPlan), dtAnt, param_contado, QApplication::activeWindow());
    w.setWindowState(Qt::WindowMaximized);
    abierta = &w;
    MessageService::execModal(&w);
    // Cleared once the modal loop returns, so cerrar() cannot reach a window that is about to be
    // destroyed.
    abierta = nullptr;
}

void AltaPago::cerrar()
{
    // reject() ends the execModal call in abrir(), which then returns to its caller.
    if (abierta)
        abierta->reject();
}

AltaPago::AltaPago(std::shared_ptr<PagoPlan> miPagoPlan, const QDate& dtAnt, bool param_contado, QWidget* parent)
    : QDialog(parent), paso_(std::move(miPagoPlan), dtAnt, param_contado)
{
    setObjectName(QStringLiteral("AltaPago"));
    setWindowTitle(QStringLiteral("Pago"));
    PintarFondo(this);

    auto* raiz = new QVBoxLayout(this);
    encabezado = CrearEncabezadoPago(this);
    txtplan = encabezado.agregar(QStringLiteral("Plan"), QStringLiteral("txtplan"));
    txtcuota = encabezado.agregar(QStringLiteral("Cuota"), QStringLiteral("txtcuota"), EncabezadoEscuela::kCaracteresNumero);
    AnchoParaTexto(txtcuota, kLineaAnticipoContado);   // its longest text, whole
    txtImporteTot = encabezado.agregar(QStringLiteral("Importe Total"),
                                       QStringLiteral("txtImporteTot"), EncabezadoEscuela::kCaracteresNumero);
    raiz->addWidget(encabezado.marco);

    auto* fecha = new QGridLayout;
    auto* label3 = Rotulo(QStringLiteral("Fecha de presentación y/o pago "), this);
    label3->setObjectName(QStringLiteral("Label3"));
    fecha->addWidget(label3, 0, 0);
    fecha->addLayout(CajasFecha(this, QStringLiteral("FechaPago"), FechaPago), 0, 1);
    fecha->setColumnStretch(1, 1);
    raiz->addLayout(fecha);

    BotonesVolverYAceptar(this, raiz, QStringLiteral("Siguiente >>"), Salir, Aceptar);
    raiz->addStretch(1);

    campos_ = new CamposDeVentana(this);
    campos_->agregar({FechaPago[0], FechaPago[1], FechaPago[2], Aceptar});
    campos_->alEnter = [this](QWidget* c) { return alEnter(c); };

    connect(Salir, &QPushButton::clicked, this, &QDialog::reject);
    connect(Aceptar, &QPushButton::clicked, this, &AltaPago::Aceptar_Click);
    PrepararVentana(this, Cierre::SoloBotones, Tamano::Maximizada);

    // Load.
    if (state().ddjjActual && state().ddjjActual->GetUnidad())
        encabezado.mostrar(state().ddjjActual->GetUnidad().get());
    txtplan->setText(paso_.pago()->GetPlan()->GetDsPlan());
    // A database error while loading is shown but does not stop the window; the instalment and
    // amount labels then show whatever paso_ holds.
    try {
        paso_.Cargar();
    } catch (const DbError& e) {
        MessageService::error(e.text());
    }
    txtcuota->setText(paso_.textoCuota());
    txtImporteTot->setText(paso_.textoImporte());
    // Deferred to the event loop so the focus is set after the window is shown; a disabled day box
    // leaves the default focus alone.
    QTimer::singleShot(0, this, [this] {
        if (FechaPago[0]->isEnabled())
            FechaPago[0]->setFocus(Qt::OtherFocusReason);
    });
}

AltaPago::~AltaPago() = default;

quint8 AltaPago::FechaPago_Correcta(const QString& fpago_d, const QString& fpago_m, const QString& fpago_a,
                                    QString& msg) const
{
    return paso_.FechaPago_Correcta(fpago_d, fpago_m, fpago_a, msg);
}

bool AltaPago::ValidarFechaPago(QString& msg, int& foco) const
{
    return paso_.ValidarFechaPago(FechaPago[0]->text(), FechaPago[1]->text(), FechaPago[2]->text(), msg, foco);
}

bool AltaPago::alEnter(QWidget* campo)
{
    // Enter on Siguiente needs no date check.
    if (campo == Aceptar)
        return true;
    // A complete date: "Siguiente >>" goes on.
    return EnterEnFecha(
        FechaPago, campo, this,
        [this](QString& msg) {
            return FechaPago_Correcta(FechaPago[0]->text(), FechaPago[1]->text(), FechaPago[2]->text(), msg);
        },
        Aceptar);
}

void AltaPago::Aceptar_Click()
{
    QString msg;
    // A result of 1 is the refusal case: its message is shown and the second check is not run.
    if (FechaPago_Correcta(FechaPago[0]->text(), FechaPago[1]->text(), FechaPago[2]->text(), msg) == 1) {
        mensaje(msg, this);
        return;
    }
    int foco = 0;
    // ValidarFechaPago sets foco to 1 when the day box should take the focus back.
    if (!ValidarFechaPago(msg, foco)) {
        mensaje(msg, this);
        if (foco == 1)
            FechaPago[0]->setFocus();
        return;
    }
    const QDate fecha = FechaDeValores(FechaPago[0]->text(), FechaPago[1]->text(), FechaPago[2]->text());
    paso_.pago()->SetFechaPago(fecha);
    // The payment object is shared with the detail window, which also gets the convenio id from
    // paso_ and FechaCero() as its date argument.
    DetallePagoPlan::abrir(paso_.pago(), paso_.idConvenio(), FechaCero());
}

}  // namespace torven
