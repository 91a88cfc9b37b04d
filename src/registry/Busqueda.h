#pragma once
// The school search window: every school-based command of the main menu
// finds its school here, in the mode of its road.

#include <QDialog>
#include <functional>

#include "platform/Database.h"

class QLabel;
class QLineEdit;
class QComboBox;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QGroupBox;

namespace torven {

class Busqueda : public QDialog {
    Q_OBJECT
public:
    explicit Busqueda(const QString& tipoAm, QWidget* parent = nullptr);
    ~Busqueda() override;

    // Opens the search in the mode (upper-cased) and returns when it closes.
    static void ShowWith(const QString& tipoAm);
    // The search window currently open, if any (the school window refreshes
    // its result after a change).
    static Busqueda* abierta();

    QString modo() const { return modo_; }

    // Runs the search of the selected kind.
    void ejecutarConsultaButton_Click();
    // Hands the school of state().nuUnidadActual over to the mode's window.
    void Seleccionar_Click();
    // Lays out the result grid's columns.
    void AcomodarGrilla();
    // Runs the last grid query again (after a school was modified or deleted).
    void RefrescarGrilla();

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    void TipoConsulta_Click(int index);
    void MostrarComboDistrito(bool mostrar);
    void CargarGrilla(std::function<Rows()> consulta);
    void llenarGrilla(const Rows& rows);
    void seleccionCambiada();
    int tipoSeleccionado() const;

    QString modo_;
    QLabel* Label1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QRadioButton* TipoConsulta[4] = {};
    QLabel* IngreseLabel = nullptr;
    QLineEdit* DatoText = nullptr;
    QComboBox* DisEsc = nullptr;
    QPushButton* ejecutarConsultaButton = nullptr;
    QPushButton* SalirButton = nullptr;
    QTableWidget* kelmoradb = nullptr;
    QPushButton* Seleccionar = nullptr;
    std::function<Rows()> ultimaConsulta_;
    bool llenando_ = false;
    bool seleccionManejada_ = false;   // the click being handled changed the selection
};

}  // namespace torven
