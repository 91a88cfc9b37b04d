#pragma once
// Input helpers of the data-entry windows: key filters and case conversion,
// the focus colours, Enter to the next field in the window's fixed order,
// locking a window for display, and the split boxes (day/month/year, the
// parts of a file number) that move on by themselves.
//
// The filters work on the text itself (a validator on the field), so they
// hold for typed keys, pasted text and dropped text alike, and for text the
// program writes with setText (write amounts with "," into amount fields).

#include <QColor>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QValidator>
#include <functional>

class QWidget;
class QLineEdit;
class QComboBox;
class QKeyEvent;

namespace torven {

// Allowed character sets of the fields.
namespace Permitidos {
inline const QString Digitos = QStringLiteral("0123456789");        // whole numbers, dates, codes
inline const QString Importe = QStringLiteral("0123456789,");       // amounts with a decimal comma
inline const QString Porcentaje = QStringLiteral("0123456789,.");   // percentages ("." becomes ",")
inline const QString FechaTexto = QStringLiteral("0123456789/-");   // a date typed in one box
}  // namespace Permitidos

// --- key codes (the character code of a typed key) ------------------------
constexpr int kTeclaEnter = 13;
constexpr int kTeclaBorrar = 8;

// Either Enter key: the main keyboard's or the keypad's.
bool EsEnter(const QKeyEvent* tecla);
// A key that types a printable character (not Enter, Backspace, arrows...).
bool EsTeclaDeTexto(const QKeyEvent* tecla);

// The key code becomes 0 (the key is dropped) when its character is not in
// `permitidos` and it is neither Enter nor Backspace; returns it as it stands.
int FiltrarTecla(int& codigo, const QString& permitidos);
// The code of the upper-case / lower-case form ("ñ" -> "Ñ"); others unchanged.
void AMayuscula(int& codigo);
void AMinuscula(int& codigo);

// --- filters on a field's text ------------------------------------------------
enum class Caso { Igual, Mayusculas, Minusculas };

struct ReglaTexto {
    QString permitidos;        // allowed characters; empty allows every character
    Caso caso = Caso::Igual;   // case conversion of the typed letters
    bool puntoAComa = false;   // "." is written as ","
    bool unaSolaComa = false;  // a second "," is never let in
};

// Applies a rule to a text: drops what the rule does not allow (control
// characters such as tabs and line breaks always), converts
// case and "." and keeps a single ",".  `cursor` (may be null) is moved with
// the text; of two commas the one typed last (nearest before the cursor)
// goes.  With puntoAComa, a text that holds both "." and "," (a pasted
// "1.500,25") reads its points as thousands separators and drops them.
QString AplicarRegla(const ReglaTexto& regla, const QString& texto, int* cursor = nullptr);

class FiltroTexto : public QValidator {
public:
    explicit FiltroTexto(ReglaTexto regla, QObject* parent = nullptr);
    State validate(QString& input, int& pos) const override;
    const ReglaTexto& regla() const { return regla_; }

private:
    ReglaTexto regla_;
};

// Puts a rule on a line edit (or the editable text of a combo box).
void FiltrarCampo(QLineEdit* campo, const ReglaTexto& regla);
void FiltrarCampo(QLineEdit* campo, const QString& permitidos, Caso caso = Caso::Igual);
// Digits only.
void FiltrarDigitos(QLineEdit* campo);
// An amount with a decimal comma: digits and one ",", a typed "." becomes ",".
void FiltrarImporte(QLineEdit* campo);
// Letters converted to upper case, any character allowed.
void FiltrarMayusculas(QLineEdit* campo);

// --- pasting ------------------------------------------------------------------
// What becomes of a paste (or a drop) into a box.
struct Pegado {
    bool aceptado = false;
    QString texto;     // accepted: the box's whole new text
    int cursor = 0;    // accepted: the cursor after the pasted part
    QString motivo;    // refused: the message for the user
};

// Decides a paste of `pegado` over the characters [desde, hasta) of the text
// `actual` of a box with `regla` (null: any character) and at most `largo`
// characters.  A paste is taken when what the box keeps means the same as
// what was pasted: case turned by the box's rule, "." written as ",", the
// thousands points of "1.500,25" dropped, and tabs, line breaks, blanks or
// a peso sign around it (a copied cell, "$ 1.500,25") left out.  A paste whose meaning would change
// (cut to the box's length, characters of it that the box does not take, a
// tab or line break inside it) is refused whole.
Pegado EvaluarPegado(const ReglaTexto* regla, int largo, const QString& actual, int desde, int hasta,
                     const QString& pegado);

// Puts every paste into a text box through EvaluarPegado: Ctrl+V and
// Shift+Insert, the context menu's paste, the middle button and a drop.  A
// refused paste changes nothing and its reason is shown.  FiltrarCampo and
// CamposDeVentana put it on their boxes; a second call does nothing.
void ProtegerPegado(QLineEdit* campo);

// --- focus colours ------------------------------------------------------------
inline const QColor kColorFocoFondo = QColor(0, 128, 0);      // green
inline const QColor kColorFocoTexto = QColor(255, 255, 255);  // white
inline const QColor kColorNormalFondo = QColor(255, 255, 255);
inline const QColor kColorNormalTexto = QColor(0, 0, 128);    // navy

void ColorFoco(QWidget* control);
void ColorNormal(QWidget* control);

// --- the fields of a window ---------------------------------------------------
// The control after `actual` in the window's order; null for the last one or
// one that is not in the order.
QWidget* SiguienteControl(const QList<QWidget*>& orden, QWidget* actual);

// Keeps the fields of one window: each one takes the focus colours when it
// gets the focus and the normal colours when it leaves it, and Enter (either
// key) moves the focus to the next field of the order that can take it
// (enabled and shown); Enter on a button of the order presses it.  A window that checks a field on Enter sets alEnter:
// it runs first and the focus moves on only when it answers true.
class CamposDeVentana : public QObject {
public:
    explicit CamposDeVentana(QWidget* ventana);
    // Adds fields at the end of the order.
    void agregar(QWidget* campo);
    void agregar(const QList<QWidget*>& campos);
    const QList<QWidget*>& orden() const { return orden_; }
    // Moves the focus to the field after `actual` that can take it; returns it (or null).
    QWidget* avanzar(QWidget* actual);

    std::function<bool(QWidget* campo)> alEnter;

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    QWidget* campoDe(QObject* obj) const;
    QList<QWidget*> orden_;
    QHash<QObject*, QWidget*> editores_;  // the text box of an editable combo -> the combo
};

// Makes every text box of the window read-only and disables its lists,
// combo boxes, check boxes and option buttons; buttons, labels and grids
// are left alone.
void BloquearControles(QWidget* ventana);

// Split boxes: when a box reaches its maximum length by typing, the focus
// moves to the next box (the last one moves to `despues` when given).
void EncadenarCajas(const QList<QLineEdit*>& cajas, QWidget* despues = nullptr);
// A date in three boxes (day, month, year): digits only, lengths 2, 2 and 4,
// chained.
void PrepararGrupoFecha(const QList<QLineEdit*>& cajas, QWidget* despues = nullptr);

}  // namespace torven
