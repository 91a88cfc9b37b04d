#pragma once
// Printer choice: lists the installed printers, shows the program's current
// printer and makes another one current for this program only (the system's
// default printer is left as it is, and the dialog says so).

#include <QDialog>

class QLabel;
class QListWidget;
class QToolButton;
class QPushButton;

namespace torven {

class IMP_SELECC : public QDialog {
    Q_OBJECT
public:
    // Opens the dialog with its top-left corner at (xleft, xtop), screen
    // pixels, and returns when it is closed.  With no printer installed it
    // shows "NO SE HAN HALLADO IMPRESORAS" instead and returns false.
    static bool Imp_Inic(int xtop, int xleft, QWidget* parent = nullptr);
    // The same, centred over `region` (screen coordinates).
    static bool abrirCentrado(const QRect& region, QWidget* parent = nullptr);
    static QSize tamanio();
    // The message of a computer without printers, which says that the
    // voucher can still be saved as PDF from the printing window.
    static void SinImpresoras();
    // The region a caller without its own centres the dialog over: the
    // active window, else the screen.
    static QRect regionActiva();

    explicit IMP_SELECC(QWidget* parent = nullptr);

    // Position in the list of the program's current printer (first match,
    // exact name); -1 when it is not listed.
    int BuscarImpresoraActual() const;
    // Selects the current printer's entry and disables "Establecer".
    void MarcarImpresoraActual();
    // "Establecer como Predeterminada": the chosen entry becomes current.
    void EST_PRED_Click();

private:
    void llenar();
    void LISTIMPRE_Click();

    QLabel* Label3;
    QLabel* Label2;
    QLabel* Label1;
    QListWidget* LISTIMPRE;
    QLabel* Label4;
    QToolButton* EST_PRED;
    QToolButton* SALIR;
    QPushButton* UNLO;
    int actual_ = -1;
};

}  // namespace torven
