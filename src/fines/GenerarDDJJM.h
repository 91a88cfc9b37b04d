#pragma once
// The entry window of a fines-only declaration: the payment date, the
// number of teaching posts and the date the documentation was presented to
// VEM.  Mode "msc" takes the four- and six-monthly information fines (the
// non-subsidised posts), mode "cs" the subsidised-folder fine (the
// subsidised posts).  "Siguiente >>" checks the entry, stores it into the
// current declaration (state().ddjjActual), computes the fine owed (Multa1)
// and opens the fines payment detail ("DetallePagoM") over this window.
// Once that window has issued a voucher, "Siguiente >>" stays disabled; when
// the user leaves it for the declarations window this window closes too.
// The window itself writes nothing to the database.

#include <QDialog>

#include "fines/EntradaMulta.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace torven {

class CamposDeVentana;
class EncabezadoEscuela;
struct DetalleMulta;

class GenerarDDJJM : public QDialog {
    Q_OBJECT
public:
    // `Tipo` is the mode, "msc" or "cs".
    explicit GenerarDDJJM(const QString& Tipo, QWidget* parent = nullptr);
    ~GenerarDDJJM() override;

    // Opens the window in the mode for the current declaration; returns
    // when it closes.
    static void abrirFormulario(const QString& Tipo);

    // "Siguiente >>".
    void Aceptar_Click();

    const QString& modo() const { return modo_; }

    EncabezadoEscuela* Encabezado = nullptr;
    QLabel *AnyMesObligText, *lblTipoDecla, *NombreText, *DistritoText, *NroKormadelText, *NroProvisorioText,
        *lbl_clase_de_cargos;
    QLineEdit* FechaPago[3] = {};
    QLineEdit* CantCargDoc = nullptr;
    QLineEdit* FechaPres[3] = {};
    QPushButton* SALIR = nullptr;
    QPushButton* Aceptar = nullptr;

protected:
    void showEvent(QShowEvent* ev) override;

private:
    void construir();
    void cargar();
    TextosMulta textos() const;
    QWidget* control(CampoMulta campo) const;
    void mostrar(const ResultadoMulta& r);
    bool alEnter(QWidget* campo);
    void aplicar(const DetalleMulta& d);

    QString modo_;
    CamposDeVentana* campos_ = nullptr;
    bool activada_ = false;
};

}  // namespace torven
