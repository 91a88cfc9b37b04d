#pragma once
// The viewer of the reference data the system holds: the due dates of the
// latest three years, the days with an interest index in the latest three
// years, and every representative value of a teacher's salary.  It only
// reads.

#include <QDialog>
#include <QList>
#include <QStringList>

#include "maintenance/FondoAzul.h"

class QGroupBox;
class QPushButton;
class QTabBar;
class QTableWidget;

namespace torven {

// The rows of the three grids, as shown.
// "MES", "AÑO", "FECHA VENCIMIENTO": the latest year, then the two before, each by month code.
QList<QStringList> FilasVencimientos();
// "DIA", "MES", "AÑO": the latest year, then the two before, each latest month and day first.
QList<QStringList> FilasIndices();
// "DESDE", "HASTA", "IMPORTE": every row in the table's order; an open period has no "HASTA".
QList<QStringList> FilasVRSD();

class Visualizar_Actualizaciones : public QDialog {
public:
    explicit Visualizar_Actualizaciones(QWidget* parent = nullptr);
    // Fills the grids behind the wait notice, then shows the window modally.
    static void abrirForm(QWidget* form_padre = nullptr);

    QTabBar* tabData;
    QGroupBox* frmData[3];
    QTableWidget* grilla_indices;
    QTableWidget* grilla_vencimientos;
    QTableWidget* grilla_vrsd;
    QPushButton* cmd_cerrar;

    // Fills the three grids from the tables.
    void Llenar();
    void tabData_Click(int indice);

protected:
    void paintEvent(QPaintEvent* ev) override;
    bool event(QEvent* ev) override;

private:
    FondoAzul fondo_;
};

}  // namespace torven
