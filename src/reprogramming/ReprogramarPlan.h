#pragma once
// The plan rectification window: changes a plan the chosen school already
// has.  Rectifying corrects what was entered at creation (count, value,
// first due date, cash or down-payment amount, adhesion date, the convenio's
// value ranges, the current moratorium range with its percentage, posts and
// situation); reprogramming appends a new percentage range to a moratorium
// from a reprogramming date.  The window shows the plan's fields by its code
// and class, applies the field rules of ReglasRectificacion while the user
// types, and keeps the convenio's ranges in the scratch list
// AuxiliarConvenio while it is open; "Volver" leaves without saving and
// empties that list.

#include <QDialog>
#include <QList>
#include <memory>
#include <optional>

#include "plans/RegistrosPlan.h"
#include "plans/ReglasPlan.h"
#include "reprogramming/ReglasRectificacion.h"
#include "reprogramming/ValoresRectificacion.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace torven {

class EncabezadoEscuela;
class GrillaMoratoria;

class ReprogramarPlan : public QDialog {
    Q_OBJECT
public:
    explicit ReprogramarPlan(QWidget* parent = nullptr);
    ~ReprogramarPlan() override;

    // Opens the window for the chosen school's plan of code cdPlan, to
    // reprogram it (opc_reprogram) or to rectify it; returns when it closes.
    static void ShowWith(int cdPlan, bool opc_reprogram = false);
    // The window registry's argument: "<code>,1" reprograms, "<code>,0"
    // (or the code alone) rectifies.
    static void abrir(const QString& arg);

    // Stores code and mode and loads the plan (what ShowWith does before
    // showing the window).  Throws DbError.
    void cargar(int cdPlan, bool opc_reprogram);

    // What the confirmation's checks and the rewrite read.
    ValoresRectificacion valores() const;

    int cdPlanActual() const { return cdPlanActual_; }
    bool modoReprogramacion() const { return modoReprogramacion_; }
    bool hayErrorValidacion() const { return hayErrorValidacion_; }
    void setHayErrorValidacion(bool v) { hayErrorValidacion_ = v; }

    // The chain of moratorium checks: percentage, count, posts, down
    // payment; stops at the first that sets hayErrorValidacion.
    void Evaluar_Moratoria_de_Porcentaje_Variable();
    // The count check (on leaving the count box).
    void cantCuota_LostFocus();
    // The down-payment check of code 21 (on leaving its box).
    void TextAnticipo_LostFocus();
    // Moves the focus to a field (when it can take it); `seleccionar`
    // selects the whole text of a box first.
    void enfocar(CampoRectificacion campo, bool seleccionar = false);
    // The same for a field named by the plan rules (ReglasPlan).
    void enfocar(CampoPlan campo, bool seleccionar = false);
    // Rewrites the instalment value box (the confirmation writes "," for ".").
    void setValorCuota(const QString& texto);
    // Closes the window after a confirmed rewrite.
    void cerrar() { accept(); }

    // The buttons' handlers.
    void cmd_agrega_cuota_Click();
    void cmd_elimina_cuota_Click();
    void EditarConv_Click();
    void rectificarConv_Click();
    void eliminarConv_Click();
    void Salir_Click();

public slots:
    // "Confirmar": the checks of the rectified plan and its rewrite.
    void confirmar();

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    void construir();
    void cargarMoratoria(const FilaPlan& plan, const RangosPlan& rangos);
    void cargarClase4(const FilaPlan& plan, const RangosPlan& rangos);
    void cargarSeisSiete(const FilaPlan& plan, const RangosPlan& rangos);
    void mostrarCaptions();

    // The convenio editor.
    void refrescarConvenio();
    void mostrarRangos();
    void habilitarRangos(bool v);
    qint64 rangoConvenioActual() const;

    // Check boxes (the user's changes only) and the fields' keys.
    void Contado_Click();
    void Anticipo_Click();
    void enter(QWidget* w);
    void alEntrar(QWidget* w);
    void alSalir(QWidget* w);
    void enterAdhesion(int i);
    void enterReprogramacion(int i);
    void enterVencimiento(int i);
    void enterValorCuota();
    void chequeoCargos();
    void chequeoPorcentaje();
    // What the count's check would read now.
    LecturaCantidad lecturaCantidad() const;

    void mostrarAviso(const AvisoRectificacion& a);
    QWidget* campo(CampoRectificacion c) const;
    void aviso(const QString& texto);
    void vaciar(const QList<QLineEdit*>& cajas);
    void habilitar(const QList<QLineEdit*>& cajas, bool si);
    QList<QLineEdit*> generales() const;
    // Runs f; a database error is shown.  False when there was one.
    template <typename F>
    bool proteger(F&& f);

    int cdPlanActual_ = 0;
    bool modoReprogramacion_ = false;
    bool hayErrorValidacion_ = false;
    int clase_ = 0;
    bool ocupado_ = false;   // a rule that shows messages or moves the focus is running
    bool enterEnCantidad_ = false;   // Enter is taking the focus out of the count
    // What the count's check read when it last ran and showed nothing;
    // forgotten when the count's text changes.  Leaving the box again while
    // the check would read the same changes nothing (the cash amount typed
    // after a count of 1 made the plan cash stays).
    std::optional<LecturaCantidad> cantCuotaAceptada_;

    EncabezadoEscuela* Encabezado = nullptr;
    QLineEdit* PlanText = nullptr;
    QCheckBox* Contado = nullptr;
    QCheckBox* Anticipo = nullptr;
    QLineEdit* TextAnticipo = nullptr;
    QFrame* frm_FAdhesion = nullptr;
    QList<QLineEdit*> FechaAd;
    QFrame* frm_FReprog = nullptr;
    QList<QLineEdit*> FechaReprog;
    QFrame* frm_Gral = nullptr;
    QLineEdit* cantCuota = nullptr;
    QLineEdit* valorCuota = nullptr;
    QList<QLineEdit*> FechaVCuo1;
    QFrame* frm2 = nullptr;
    QLineEdit* cargosPromedio = nullptr;
    QLabel* lbl_SituacionAdhesion = nullptr;
    QComboBox* cmbEstadoEstablecimiento = nullptr;
    QGroupBox* frm_moratoria_var = nullptr;
    QLineEdit* msk_cuota_desde_moratoria_var = nullptr;
    QLineEdit* msk_cuota_hasta_moratoria_var = nullptr;
    QLineEdit* msk_porcentaje = nullptr;
    std::unique_ptr<GrillaMoratoria> grilla_;
    QPushButton* cmd_agrega_cuota = nullptr;
    QPushButton* cmd_elimina_cuota = nullptr;
    QGroupBox* frmcuota = nullptr;
    QLineEdit* min = nullptr;
    QLineEdit* max = nullptr;
    QLineEdit* valorcuotaconv = nullptr;
    QTableWidget* cuotasdb = nullptr;
    QPushButton* EditarConv = nullptr;
    QPushButton* rectificarConv = nullptr;
    QPushButton* eliminarConv = nullptr;
    QPushButton* Salir = nullptr;
    QPushButton* Confirmar = nullptr;
};

}  // namespace torven
