#pragma once
// The declarations window of one school: the user picks a declaration type,
// a month code and a year, lists the declaration rows of that period,
// confirms or deletes them, starts a new declaration of the period, records
// a payment made outside the system, or opens the school's plans.

#include <QDialog>

#include "declarations/Declaraciones.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTimer;

namespace torven {

class EncabezadoEscuela;

class Pagos : public QDialog {
    Q_OBJECT
public:
    explicit Pagos(QWidget* parent = nullptr);
    ~Pagos() override;

    // Opens the window for the school of the template and returns when it closes.
    static void ShowWith(const QString& tipAm);
    // The window currently open, if any (the fines-only entry reads its
    // period, the outside-payment window empties its grid).
    static Pagos* abierta();

    // The period as chosen in the fields.
    PeriodoElegido periodo() const;
    QString anioTexto() const;
    // Month code of the chosen entry; 0 when none is chosen.
    int mesElegido() const;
    // Leaves only the title row in the grid.
    void vaciarGrilla();

    // Enables the choosing buttons (ok) or the frame's buttons (not ok).
    void VerBotones(bool ok);
    // True when a new declaration of the chosen period is admissible; the
    // message explains why not and the focus goes to the field to correct.
    bool DatosOk(QString& msg);

    // The commands.
    void Consultar_Click();
    void Confirmar_Click();
    void cargar_Click();
    void Siguiente_Click();
    void Baja_Click();
    void cmd_Suprimir_Click();
    void goPlanesPago_Click();

    // The frame's top in twips (its motion is driven by the timer).
    int topMarco() const { return topMarco_; }

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    void armarGrillaDDJJ();
    void ajustarAnchoGrilla();
    void cargarFilaGrilla(int fila, const Row& r);
    void grillaClick(int fila);
    void grillaDobleClick(int fila);
    bool botonesOk();
    bool verificarAnio();
    void enfocar(CampoPeriodo campo);
    void moverMarco();
    void empezarMovimiento(bool haciaAbajo);
    void colocarMarco(int topTwips);
    bool PuedeCargarDDJJ(QString& msg);
    qint32 nroUnidad() const;

    EncabezadoEscuela* Encabezado = nullptr;
    QLabel* NombreText = nullptr;
    QLabel* DistritoText = nullptr;
    QLabel* NroKormadelText = nullptr;
    QLabel* NroProvisorioText = nullptr;
    QComboBox* TipoDecJur = nullptr;
    QComboBox* Mes = nullptr;
    QLineEdit* AnioOblig = nullptr;
    QPushButton* Salir = nullptr;
    QPushButton* Consultar = nullptr;
    QPushButton* cargar = nullptr;
    QPushButton* goPlanesPago = nullptr;
    QPushButton* Siguiente = nullptr;
    QTableWidget* grillacto = nullptr;
    QFrame* frm_botones = nullptr;
    QPushButton* cmd_Suprimir = nullptr;
    QPushButton* Baja = nullptr;
    QPushButton* Confirmar = nullptr;
    QLabel* Image1 = nullptr;
    QTimer* timer_tiempo = nullptr;

    bool haciaAbajo_ = true;
    int topMarco_ = 6420;
    int filaResaltada_ = 0;
    bool listaMesAbierta_ = false;   // the month list was opened since the last key on it
};

}  // namespace torven
