#pragma once
// The common frame of the three voucher lists (declarations, plan
// instalments, administrative fees): the school's header, the grid of its
// vouchers with the chosen row painted green, "Salir" and the reprint
// button.  Each list fills the grid with its own rows and reprints the
// chosen voucher its own way.

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

#include "vouchers/ConsultaBoletas.h"

class QLabel;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace torven {

// The picture button named `nombre` that prints a voucher; `tooltip` names it.
QToolButton* BotonImprimir(QWidget* parent, const QString& nombre, const QString& tooltip);

class VentanaBoletas : public QDialog {
    Q_OBJECT
public:
    struct Columna {
        QString titulo;
        int anchoTwips;
    };

    // The grid row chosen last (0: none; data rows count from 1).
    int filaElegida() const { return filaElegida_; }
    // The key of the chosen row; 0 when none is chosen.
    qint32 claveElegida() const;
    // Clicks the grid row `fila` (0 is the header row), as a user does.
    void elegirFila(int fila);
    // The reprint button: reprints the chosen voucher; nothing while none is chosen.
    void cmdPrintDDJJ_Click();

protected:
    VentanaBoletas(const QString& nombre, const QString& titulo, double tamanoTitulo, const QList<Columna>& columnas,
                   bool redimensionable, QWidget* parent);

    // Fills the header of the school and the grid with its vouchers.
    void cargar(const EscuelaDeLista& escuela, const QList<FilaBoleta>& filas);
    // Reprints the voucher of key `clave`.
    virtual void reimprimir(qint32 clave) = 0;

    bool eventFilter(QObject* obj, QEvent* ev) override;
    void showEvent(QShowEvent* ev) override;

    QLabel* Label2 = nullptr;
    QLabel* txtNombreEstab = nullptr;
    QLabel* txtDistrito = nullptr;
    QLabel* txtNroKormadel = nullptr;
    QLabel* txtNroProvisorio = nullptr;
    QLabel* Label1 = nullptr;
    QTableWidget* MSFlex_Boletas = nullptr;
    QToolButton* cmdVolver = nullptr;
    QToolButton* cmdPrintDDJJ = nullptr;

private:
    void pintarFila(int fila, const QColor& fondo);
    // Widens the grid, with the window and the buttons at its right, to
    // hold columns of that many pixels in all; a wider grid stays.
    void ensancharHasta(int columnas);
    QList<Columna> columnas_;
    bool redimensionable_ = false;
    int filaElegida_ = 0;
};

}  // namespace torven
