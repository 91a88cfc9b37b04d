#pragma once
// The school window: creates ("A"), modifies ("M") or deletes ("B") a school.

#include <QDialog>
#include <QHash>
#include <memory>

#include "registry/ReglasEscuela.h"
#include "registry/unidadAportante.h"

class QLabel;
class QLineEdit;
class QComboBox;
class QPushButton;
class QRadioButton;
class QCheckBox;
class QGroupBox;

namespace torven {

class AltaEstablecimientos : public QDialog {
    Q_OBJECT
public:
    // In modes "M" and "B" the row is that of state().nuUnidadActual; the school
    // object only supplies the number and name of the deletion question.
    explicit AltaEstablecimientos(const QString& tipoAm, std::shared_ptr<unidadAportante> myUnidadAport = nullptr,
                                  QWidget* parent = nullptr);

    // Opens the window in the mode and returns when it is closed.
    static void ShowWith(const QString& tipoAm, std::shared_ptr<unidadAportante> myUnidadAport = nullptr);

    QString modo() const { return modo_; }
    // What the window holds, as the rules see it.
    DatosEscuela datos() const;

    void Alta_Click();
    void SALIR_Click();
    void BloquearTelefono2(bool locked);

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    void construir();
    void cargarCombos();
    void cargarFila();
    void bloquearTodo();
    void LimpiarCampos();
    void TipoConsulta_Click(int index);

    // Field events.
    void alEntrar(Campo c);
    void alSalir(Campo c);
    bool alPresionarEnter(Campo c);

    // Shows a failure, empties and locks what it says and moves the focus
    // without running the entry checks of the field it lands on.
    void aplicar(const Falla& f);
    void mostrar(const QString& texto, const QString& titulo = kTitle, MsgIcon icono = MsgIcon::Exclamation);
    // Moves the focus as a user would: the field's entry checks run.
    void irA(Campo c);
    void enfocarSinChequeo(Campo c);

    void bloquearDependientes(bool locked);
    bool guardar();
    void eliminar();
    void refrescarBusqueda();

    QWidget* widget(Campo c) const { return campos_.value(c, nullptr); }
    QLineEdit* caja(Campo c) const;
    Campo campoDe(QObject* o) const { return porWidget_.value(o, Campo::Ninguno); }

    QString modo_;
    std::shared_ptr<unidadAportante> unidadAport_;
    QHash<Campo, QWidget*> campos_;
    QHash<QObject*, Campo> porWidget_;
    bool enChequeo_ = false;   // an entry check (or a rule's focus move) is running

    QLineEdit *NomEsc = nullptr, *NumKormadel = nullptr, *NumProvVEM = nullptr;
    QComboBox *LetraText = nullptr, *DisEsc = nullptr, *NivEns = nullptr, *Loc = nullptr, *Par = nullptr;
    QLineEdit* NumExp[3] = {};
    QLineEdit* FechaCar[3] = {};
    QGroupBox* FrameClasificacion = nullptr;
    QRadioButton* TipoConsulta[2] = {};
    QLabel *NroEtiqueta = nullptr, *Label25 = nullptr, *Label10_3 = nullptr;
    QLineEdit* NroRuralidad = nullptr;
    QLineEdit* NroResol[2] = {};
    QLineEdit *Email = nullptr, *AreaTel1 = nullptr, *NumTel1 = nullptr, *AreaTel2 = nullptr, *NumTel2 = nullptr;
    QCheckBox *Fax1 = nullptr, *Fax2 = nullptr, *Medio = nullptr;
    QLineEdit *NomCalle = nullptr, *Numero = nullptr, *EntreIni = nullptr, *EntreFin = nullptr, *CodPos = nullptr;
    QPushButton *Salir = nullptr, *Alta = nullptr;
};

}  // namespace torven
