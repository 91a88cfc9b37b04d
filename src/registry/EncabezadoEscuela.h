#pragma once
// The school header of the business windows: the chosen school's name,
// district, KORMADEL number and provisional VEM number as caption/value
// pairs (green captions in white framed boxes, navy values on white).
//
// The labels carry the names the windows and their tests use: values
// NombreText, DistritoText, NroKormadelText, NroProvisorioText; captions
// NombreEtiqueta, DistritoEtiqueta, NroKormadelEtiqueta, NroProvisorioEtiqueta.
// A number the school does not have is not shown (its box hides, its caption
// stays).  A window may add pairs of its own (an address, a telephone) with
// AgregarPar, which follow the school's pairs in the same arrangement.

#include <QString>
#include <QWidget>

class QGridLayout;
class QLabel;

namespace torven {

class unidadAportante;

class EncabezadoEscuela : public QWidget {
public:
    enum class Disposicion {
        // One pair a row: caption, then value.
        EnColumna,
        // Two pairs a row; the name and the district take a row each.
        EnDosColumnas,
    };

    explicit EncabezadoEscuela(Disposicion disposicion, QWidget* parent = nullptr);

    // Fills the values from the school.
    void Mostrar(const unidadAportante& u);

    // A further caption/value pair after the last one; returns the value
    // label, named `nombreValor`, as wide as `caracteres` digits at most.
    QLabel* AgregarPar(const QString& rotulo, const QString& nombreValor, int caracteres = kCaracteresTexto);

    // The widest a value box gets, in digits: a text (a name, a district) and
    // a number; and the least a text box takes.
    static constexpr int kCaracteresTexto = 60;
    static constexpr int kCaracteresNumero = 12;
    static constexpr int kCaracteresMinimo = 30;

    QLabel* NombreText = nullptr;
    QLabel* DistritoText = nullptr;
    QLabel* NroKormadelText = nullptr;
    QLabel* NroProvisorioText = nullptr;

private:
    QLabel* par(const QString& nombreRotulo, const QString& rotulo, const QString& nombreValor, int columnas = 1,
                int caracteres = kCaracteresTexto);

    Disposicion disposicion_;
    QGridLayout* grilla_ = nullptr;
    int fila_ = 0;
    int columna_ = 0;
};

}  // namespace torven
