#pragma once
// The convenio view ("Ver convenio"): a read-only look at a plan of code 1
// of the chosen school: its name, instalment count, first due date and its
// Convenio value ranges.  It writes nothing.

#include <QDialog>
#include <QList>
#include <memory>

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace torven {

class EncabezadoEscuela;

class VerConvenio : public QDialog {
    Q_OBJECT
public:
    explicit VerConvenio(QWidget* parent = nullptr);
    ~VerConvenio() override;

    // Shows the plan whose code `tipAm` reads as (its leading number) for
    // the chosen school; returns when the window closes.  When the school
    // has no such plan the user is told so and nothing opens.
    static void ShowWith(const QString& tipAm);

    // Loads the school header, the plan and its ranges; false (after a
    // message) when the plan is missing or cannot be read.
    bool cargar(int cdPlan);

private:
    void irAFila(int fila);

    EncabezadoEscuela* encabezado_ = nullptr;
    QLineEdit* PlanText = nullptr;
    QLineEdit* valorCuota = nullptr;
    QLineEdit* cantCuota = nullptr;
    QList<QLineEdit*> FechaVCuo1;
    QTableWidget* cuotasdb = nullptr;
    QPushButton* SALIR = nullptr;
    int cdPlan_ = 0;
};

}  // namespace torven
