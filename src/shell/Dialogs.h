#pragma once
// The program's own small windows: warnings that need a wide text, confirm-
// or-leave questions, a yes/no question with a title, the blinking wait
// notice, and the two message-box wrappers.
//
// Every showing starts from a new window in its design state: the caller
// creates the window, writes its text into the label and calls the entry
// method, which runs it through MessageService::execModal (so tests can
// drive it).  A window without a close button closes only through its
// buttons (Esc counts as the leaving button).

#include <QColor>
#include <QDialog>
#include <QString>
#include <QWidget>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace torven {

// Background of the warning windows (a strong pink).
inline const QColor kColorAdvertencia = QColor(0xEF, 0x50, 0x80);
// Background of the information windows (the light grey of an inactive border).
inline const QColor kColorInformacion = QColor(0xD4, 0xD0, 0xC8);

// Places a window at the centre of the screen (a window larger than the
// screen stays at a positive position).
void CentrarEnPantalla(QWidget* w);

// A confirm-or-leave warning: label Leyenda, buttons Confirmar (left) and
// Salir (right).
class Cartel : public QDialog {
public:
    explicit Cartel(QWidget* parent = nullptr);
    // "1" after Confirmar, "0" after Salir.
    QString ShowWith();

    QLabel* Leyenda;
    QPushButton* Confirmar;
    QPushButton* Salir;
};

// A warning with Salir; Confirmar is hidden until the caller shows it.
class Mensajes : public QDialog {
public:
    explicit Mensajes(QWidget* parent = nullptr);
    // "1" after Confirmar, "0" after Salir.
    QString ShowWith();

    QLabel* Leyenda;
    QPushButton* Confirmar;
    QPushButton* Salir;
};

// A short warning with one Salir button.
class AltaNuevosDatos : public QDialog {
public:
    explicit AltaNuevosDatos(QWidget* parent = nullptr);
    void ShowMe();

    QLabel* AdvertenciaEtiqueta;
    QPushButton* Salir;
};

// An information box with Aceptar, centred on the screen.
class Informacion : public QDialog {
public:
    explicit Informacion(QWidget* parent = nullptr);
    // Returns when Aceptar closes it; the result is always empty.
    QString ShowMe();
    // Shows the text in a new box and waits for Aceptar.
    static void Mostrar(const QString& texto, QWidget* parent = nullptr);

    QLabel* Leyenda;
    QPushButton* Aceptar;
};

// A yes/no question with a title of its own, centred on the screen.
class InformacionSiNo : public QDialog {
public:
    explicit InformacionSiNo(QWidget* parent = nullptr);
    // The title label shows `titulo` ("Atención" when none is given), the
    // body `descripcion`.  1 after Aceptar, 0 after Cancelar.
    int ShowMe(const QString& titulo = QString(), const QString& descripcion = QString());

    QLabel* title;
    QLabel* textbody;
    QPushButton* Aceptar;
    QPushButton* Cancelar;
};

// The modeless wait notice "Espere unos instantes ...", blinking every
// 700 ms while the caller works.  It closes when the caller drops it.
class frm_alert : public QWidget {
public:
    // Shows the notice centred across and a third of the way down the free
    // height of the screen.  `form_referencia` is the calling window.
    static std::unique_ptr<frm_alert> abrir(QWidget* form_referencia = nullptr);
    ~frm_alert() override;

    QLabel* lbl_text;
    QTimer* Timer1;

private:
    frm_alert();
    void tick();
    bool parpadeo_ = true;
};

// A message box with Yes and No, question icon, No the default; true on Yes.
bool PreguntarSiNo(const QString& texto, const QString& titulo);
// A message box with OK and the information icon.
void Informar(const QString& texto, const QString& titulo);

// Before a voucher is issued: an open bank box or cheque box left empty is
// told in the information box ("ERROR: Ingrese la descripción del Banco",
// "ERROR: Ingrese Número de Cheque") and takes the focus; false then.
bool DatosDeChequeCompletos(QLineEdit* banco, QLineEdit* cheque, QWidget* ventana);

}  // namespace torven
