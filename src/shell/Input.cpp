/*
 * Shapes what text boxes accept and how a window's fields respond. A ReglaTexto, applied by
 * AplicarRegla, changes case, turns the decimal point into a comma and drops refused characters;
 * FiltroTexto runs it on every edit. GuardaPegado sends every paste path (shortcut, context menu,
 * middle click, drop) through EvaluarPegado, so a paste is either taken whole or refused with a
 * message. CamposDeVentana keeps a window's field order, colours the focused field through
 * ColorFoco and ColorNormal, and moves on with Enter. BloquearControles and the date helpers
 * prepare read-only windows and chained date boxes.
 */
#include "shell/Input.h"

#include <QAbstractButton>
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include "platform/MessageService.h"

namespace torven {

int FiltrarTecla(int& codigo, const QString& permitidos)
{
    // Enter and the erase key always pass. Any other code becomes 0 unless it is one character
    // found in permitidos.
    if (codigo != kTeclaEnter && codigo != kTeclaBorrar) {
        const bool allowed = codigo > 0 && codigo <= 0xFFFF && permitidos.contains(QChar(codigo), Qt::CaseSensitive);
        if (!allowed)
            codigo = 0;
    }
    return codigo;
}

void AMayuscula(int& codigo)
{
    if (codigo > 0 && codigo <= 0xFFFF) {
        const QString up = QString(QChar(codigo)).toUpper();
        // Only a one-character result is taken, so a letter whose capital is two characters, such
        // as "ß", stays as typed.
        if (up.size() == 1)
            codigo = up.at(0).unicode();
    }
}

void AMinuscula(int& codigo)
{
    if (codigo > 0 && codigo <= 0xFFFF) {
        const QString low = QString(QChar(codigo)).toLower();
        if (low.size() == 1)
            codigo = low.at(0).unicode();
    }
}

QString AplicarRegla(const ReglaTexto& regla, const QString& texto, int* cursor)
{
    QString out;
    out.reserve(texto.size());
    int newCursor = cursor ? *cursor : 0;
    const int oldCursor = newCursor;
    // A text holding both "." and "," (a pasted "1.500,25") has its points as
    // thousands separators: they go.  Otherwise a "." is the decimal comma.
    const bool puntosDeMiles =
        regla.puntoAComa && texto.contains(QLatin1Char('.')) && texto.contains(QLatin1Char(','));
    for (int i = 0; i < texto.size(); ++i) {
        QChar c = texto.at(i);
        // Case changes first, so permitidos is matched against the converted character.
        if (regla.caso == Caso::Mayusculas) {
            const QString u = QString(c).toUpper();
            if (u.size() == 1)
                c = u.at(0);
        } else if (regla.caso == Caso::Minusculas) {
            const QString l = QString(c).toLower();
            if (l.size() == 1)
                c = l.at(0);
        }
        // For example, "3.5" becomes "3,5", while "1.500,25" loses its points below and becomes
        // "1500,25".
        if (regla.puntoAComa && c == QLatin1Char('.') && !puntosDeMiles)
            c = QLatin1Char(',');
        // Control characters are dropped under any rule; an empty permitidos lets every other
        // character through.
        const bool dropped = c.category() == QChar::Other_Control || (puntosDeMiles && c == QLatin1Char('.')) ||
                             (!regla.permitidos.isEmpty() && !regla.permitidos.contains(c, Qt::CaseSensitive));
        if (dropped) {
            // Each character dropped before the old cursor moves it one place left, so it stays
            // after the same character.
            if (i < oldCursor)
                --newCursor;
            continue;
        }
        out.append(c);
    }
    if (regla.unaSolaComa) {
        // Example: "12,5," with the cursor at 5 loses the comma at index 4, giving "12,5" with the
        // cursor at 4; with the cursor at 0 the last comma goes.
        while (out.count(QLatin1Char(',')) > 1) {
            // The comma typed last: the nearest one before the cursor, else the last one.
            int drop = out.lastIndexOf(QLatin1Char(','), newCursor > 0 ? newCursor - 1 : 0);
            if (drop < 0 || newCursor == 0)
                drop = out.lastIndexOf(QLatin1Char(','));
            out.remove(drop, 1);
            if (drop < newCursor)
                --newCursor;
        }
    }
    if (cursor)
        *cursor = std::clamp(newCursor, 0, static_cast<int>(out.size()));
    return out;
}

FiltroTexto::FiltroTexto(ReglaTexto regla, QObject* parent) : QValidator(parent), regla_(std::move(regla)) {}

QValidator::State FiltroTexto::validate(QString& input, int& pos) const
{
    // The rewritten text replaces the input and is always Acceptable, so the box never refuses an
    // edit: it keeps the rule's version, with pos moved to match.
    input = AplicarRegla(regla_, input, &pos);
    return Acceptable;
}

void FiltrarCampo(QLineEdit* campo, const ReglaTexto& regla)
{
    // The validator is a child of the box. Pastes are guarded as well, so they are checked whole
    // instead of being trimmed character by character.
    campo->setValidator(new FiltroTexto(regla, campo));
    ProtegerPegado(campo);
}

// ---------------------------------------------------------------- pasting

namespace {

bool esControl(QChar c) { return c.category() == QChar::Other_Control; }

// Leaves out what stands around a pasted text without being part of it:
// control characters (the tab or line break of a copied cell) and, in a box
// of a character set, blanks and the peso sign.
QString sinBordes(const QString& t, bool deUnJuego)
{
    // Blanks and "$" count as borders only in a box with a character set; control characters
    // always do.
    const auto borde = [&](QChar c) {
        return esControl(c) || (deUnJuego && (c.isSpace() || c == QLatin1Char('$')));
    };
    qsizetype a = 0, b = t.size();
    while (a < b && borde(t.at(a)))
        ++a;
    while (b > a && borde(t.at(b - 1)))
        --b;
    return t.mid(a, b - a);
}

}  // namespace

Pegado EvaluarPegado(const ReglaTexto* regla, int largo, const QString& actual, int desde, int hasta,
                     const QString& pegado)
{
    Pegado r;
    // The message quotes at most 40 characters of the paste, with tabs and line breaks shown as
    // blanks.
    const QString muestra = pegado.size() > 40 ? pegado.left(40) + QStringLiteral("...") : pegado;
    const auto rechazar = [&](const QString& porque) {
        r.aceptado = false;
        r.motivo = QStringLiteral("ATENCION: No se pegó el texto \"%1\": %2. El campo quedó como estaba.")
                       .arg(sinBordes(muestra, false).replace(QLatin1Char('\t'), QLatin1Char(' '))
                                .replace(QLatin1Char('\n'), QLatin1Char(' '))
                                .remove(QLatin1Char('\r')),
                            porque);
        return r;
    };
    const bool conJuego = regla && !regla->permitidos.isEmpty();
    const QString texto = sinBordes(pegado, conJuego);
    for (QChar c : texto)
        if (esControl(c))
            return rechazar(QStringLiteral("tiene tabulaciones o saltos de línea"));

    // The selection is clamped to the current text and hasta never comes before desde; equal ends
    // insert at desde.
    desde = std::clamp(desde, 0, static_cast<int>(actual.size()));
    hasta = std::clamp(hasta, desde, static_cast<int>(actual.size()));
    const QString antes = actual.left(desde);
    const QString despues = actual.mid(hasta);
    const QString nuevo = antes + texto + despues;

    QString queda = nuevo;
    int cursor = static_cast<int>(antes.size() + texto.size());
    if (regla) {
        // Points as thousands separators only where they group three digits
        // before the decimal comma ("1.500,25"); "1,500.25" means something else.
        if (regla->puntoAComa && texto.contains(QLatin1Char('.')) && texto.contains(QLatin1Char(','))) {
            // "1.500,25" and "12.000" match; "1,500.25" and "15.00,2" do not, so they are refused.
            static const QRegularExpression miles(QStringLiteral(R"(^\d{1,3}(\.\d{3})+(,\d*)?$)"));
            if (!miles.match(texto).hasMatch())
                return rechazar(QStringLiteral("no es un importe escrito con puntos de miles y coma decimal"));
        }
        // What the rule would make of it against what it only rewrites
        // (case, "." as ",", thousands points): any other difference is a
        // character the box does not take.
        ReglaTexto soloEscritura = *regla;
        soloEscritura.permitidos.clear();
        soloEscritura.unaSolaComa = false;
        // Example: pasting "1,2" after "3," keeps both commas here, but the full rule keeps one,
        // so the texts differ and the paste is refused instead of altered.
        const QString reescrito = AplicarRegla(soloEscritura, nuevo);
        queda = AplicarRegla(*regla, nuevo, &cursor);
        if (queda != reescrito)
            return rechazar(QStringLiteral("tiene caracteres que este campo no admite"));
    }
    // Without a rule, the untouched text is measured; a largo of 0 or less sets no limit.
    if (largo > 0 && queda.size() > largo)
        return rechazar(QStringLiteral("este campo admite %1 caracteres como máximo").arg(largo));
    r.aceptado = true;
    r.texto = queda;
    r.cursor = cursor;
    return r;
}

namespace {

const char* const kProtegido = "torvenPegadoProtegido";

// The paste item of a box's standard context menu: the one captioned with
// the box's own (translated) word for it.
QAction* accionPegar(QMenu* menu)
{
    // Only the caption before a tab is compared, so a shortcut shown after the tab does not
    // matter.
    const QString pegar = QLineEdit::tr("&Paste");
    for (QAction* a : menu->actions())
        if (a->objectName() == QLatin1String("edit-paste") || a->text().section(QLatin1Char('\t'), 0, 0) == pegar)
            return a;
    return nullptr;
}

class GuardaPegado : public QObject {
public:
    explicit GuardaPegado(QLineEdit* campo) : QObject(campo), campo_(campo) {}

    // Pastes `texto` over the selection, or at `posicion` when given.
    void pegar(const QString& texto, int posicion = -1)
    {
        if (campo_->isReadOnly() || !campo_->isEnabled())
            return;
        int desde = campo_->selectionStart();
        // selectionStart is -1 when nothing is selected. In that case, or when a position is
        // given, the paste goes at that position or at the cursor.
        int hasta = desde < 0 ? -1 : desde + static_cast<int>(campo_->selectedText().size());
        if (posicion >= 0 || desde < 0)
            desde = hasta = posicion >= 0 ? posicion : campo_->cursorPosition();
        const auto* filtro = dynamic_cast<const FiltroTexto*>(campo_->validator());
        const Pegado p = EvaluarPegado(filtro ? &filtro->regla() : nullptr, campo_->maxLength(), campo_->text(),
                                       desde, hasta, texto);
        if (!p.aceptado) {
            MessageService::error(p.motivo);
            return;
        }
        // As a typed insertion, so the window sees an edit; the whole text
        // is set when the box's own handling would make anything else of it.
        campo_->setSelection(desde, hasta - desde);
        // Example: with "ab" and "b" selected (desde 1, hasta 2) and "aXYZ" accepted, the length
        // is 4 - (2 - 1) = 3, so "XYZ" is inserted from index 1.
        campo_->insert(p.texto.mid(desde, p.texto.size() - (campo_->text().size() - (hasta - desde))));
        // insert runs the validator again; if that leaves a different text, the accepted text is
        // set whole.
        if (campo_->text() != p.texto)
            campo_->setText(p.texto);
        campo_->setCursorPosition(p.cursor);
    }

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override
    {
        if (obj != campo_)
            return false;
        switch (ev->type()) {
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(ev)->matches(QKeySequence::Paste)) {
                // The shortcut is consumed so that the box's own paste, which skips the check,
                // never runs.
                pegar(QGuiApplication::clipboard()->text(QClipboard::Clipboard));
                return true;
            }
            break;
        case QEvent::ContextMenu: {
            QMenu* menu = campo_->createStandardContextMenu();
            if (QAction* a = accionPegar(menu)) {
                // The standard action's own connections are cut, so choosing it runs only the
                // checked paste.
                QObject::disconnect(a, &QAction::triggered, nullptr, nullptr);
                QPointer<GuardaPegado> self(this);
                connect(a, &QAction::triggered, this, [self] {
                    if (self)
                        self->pegar(QGuiApplication::clipboard()->text(QClipboard::Clipboard));
                });
            }
            // Nothing else owns the menu, so it deletes itself when closed.
            menu->setAttribute(Qt::WA_DeleteOnClose);
            menu->popup(static_cast<QContextMenuEvent*>(ev)->globalPos());
            return true;
        }
        case QEvent::MouseButtonRelease: {
            auto* me = static_cast<QMouseEvent*>(ev);
            // Middle-click pastes only where the platform has a selection clipboard and only for a
            // click inside the box, at the clicked character.
            if (me->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection() &&
                campo_->rect().contains(me->position().toPoint())) {
                pegar(QGuiApplication::clipboard()->text(QClipboard::Selection),
                      campo_->cursorPositionAt(me->position().toPoint()));
                return true;
            }
            break;
        }
        case QEvent::Drop: {
            auto* de = static_cast<QDropEvent*>(ev);
            if (de->source() == campo_ || !de->mimeData()->hasText())
                break;   // text moved inside the box itself
            pegar(de->mimeData()->text(), campo_->cursorPositionAt(de->position().toPoint()));
            // The drop is reported as a copy, which tells the drag source to keep its text.
            de->setDropAction(Qt::CopyAction);
            de->accept();
            return true;
        }
        default: break;
        }
        return false;
    }

private:
    QLineEdit* campo_;
};

}  // namespace

void ProtegerPegado(QLineEdit* campo)
{
    // The property keeps a box from getting a second guard.
    if (!campo || campo->property(kProtegido).toBool())
        return;
    campo->setProperty(kProtegido, true);
    campo->installEventFilter(new GuardaPegado(campo));
}

void FiltrarCampo(QLineEdit* campo, const QString& permitidos, Caso caso)
{
    ReglaTexto r;
    r.permitidos = permitidos;
    r.caso = caso;
    // Allowing "," brings the one-comma rule; "." becomes "," only when "/" is not allowed as
    // well.
    r.unaSolaComa = permitidos.contains(QLatin1Char(','));
    r.puntoAComa = r.unaSolaComa && !permitidos.contains(QLatin1Char('/'));
    FiltrarCampo(campo, r);
}

void FiltrarDigitos(QLineEdit* campo) { FiltrarCampo(campo, Permitidos::Digitos); }

void FiltrarImporte(QLineEdit* campo)
{
    ReglaTexto r;
    r.permitidos = Permitidos::Importe;
    r.puntoAComa = true;
    r.unaSolaComa = true;
    FiltrarCampo(campo, r);
}

void FiltrarMayusculas(QLineEdit* campo) { FiltrarCampo(campo, QString(), Caso::Mayusculas); }

namespace {
void setColours(QWidget* w, const QColor& fondo, const QColor& texto)
{
    if (!w)
        return;
    QPalette p = w->palette();
    // Only the Active and Inactive groups change, so disabled fields keep the palette's disabled
    // colours.
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(g, QPalette::Base, fondo);
        p.setColor(g, QPalette::Button, fondo);
        p.setColor(g, QPalette::Text, texto);
        p.setColor(g, QPalette::ButtonText, texto);
        p.setColor(g, QPalette::WindowText, texto);
    }
    w->setPalette(p);
}
}  // namespace

bool EsEnter(const QKeyEvent* tecla) { return tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter; }

bool EsTeclaDeTexto(const QKeyEvent* tecla) { return !tecla->text().isEmpty() && tecla->text().at(0).isPrint(); }

namespace {
// The field of a window that shows the focus colours, kept on the window.
const char* const kCampoEnFoco = "torvenCampoEnFoco";

QPointer<QWidget> campoEnFoco(QWidget* ventana)
{
    // The QPointer reads as null once the field is destroyed.
    return ventana->property(kCampoEnFoco).value<QPointer<QWidget>>();
}
}  // namespace

void ColorFoco(QWidget* control)
{
    if (!control)
        return;
    // One field at a time shows the focus: a check that sends the focus back
    // while a message is up leaves no second green field behind.
    QWidget* ventana = control->window();
    // The previous field is restored only if it still exists, is a different field and is still in
    // this window.
    if (const QPointer<QWidget> antes = campoEnFoco(ventana); antes && antes != control && antes->window() == ventana)
        setColours(antes, kColorNormalFondo, kColorNormalTexto);
    ventana->setProperty(kCampoEnFoco, QVariant::fromValue(QPointer<QWidget>(control)));
    setColours(control, kColorFocoFondo, kColorFocoTexto);
    // What is typed next replaces the field's text (a click still places
    // the cursor where it falls).
    QLineEdit* texto = qobject_cast<QLineEdit*>(control);
    if (auto* combo = qobject_cast<QComboBox*>(control))
        texto = combo->lineEdit();
    if (texto)
        texto->selectAll();
}

void ColorNormal(QWidget* control)
{
    if (!control)
        return;
    // The marker is cleared only when it points at this control, so a late focus-out of an old
    // field cannot erase the new field's marker.
    if (QWidget* ventana = control->window(); campoEnFoco(ventana) == control)
        ventana->setProperty(kCampoEnFoco, QVariant());
    setColours(control, kColorNormalFondo, kColorNormalTexto);
}

QWidget* SiguienteControl(const QList<QWidget*>& orden, QWidget* actual)
{
    const qsizetype i = orden.indexOf(actual);
    // A control missing from the order, or the last one, gives nullptr, which ends the walk in
    // avanzar.
    if (i < 0 || i + 1 >= orden.size())
        return nullptr;
    return orden.at(i + 1);
}

CamposDeVentana::CamposDeVentana(QWidget* ventana) : QObject(ventana) {}

void CamposDeVentana::agregar(QWidget* campo)
{
    // Adding a field twice keeps its first place in the order.
    if (!campo || orden_.contains(campo))
        return;
    orden_.append(campo);
    campo->installEventFilter(this);
    if (auto* le = qobject_cast<QLineEdit*>(campo))
        ProtegerPegado(le);
    else if (auto* combo = qobject_cast<QComboBox*>(campo); combo && combo->lineEdit())
        ProtegerPegado(combo->lineEdit());
    // Events of an editable combo's inner line edit are filtered too and mapped back to the combo
    // through editores_.
    if (auto* combo = qobject_cast<QComboBox*>(campo); combo && combo->lineEdit()) {
        combo->lineEdit()->installEventFilter(this);
        editores_.insert(combo->lineEdit(), campo);
    }
    // A field destroyed before this keeper leaves the order.
    connect(campo, &QObject::destroyed, this, [this](QObject* o) {
        orden_.removeAll(static_cast<QWidget*>(o));
        for (auto it = editores_.begin(); it != editores_.end();)
            it = (it.key() == o || it.value() == o) ? editores_.erase(it) : std::next(it);
    });
    ColorNormal(campo);
}

void CamposDeVentana::agregar(const QList<QWidget*>& campos)
{
    for (QWidget* c : campos)
        agregar(c);
}

QWidget* CamposDeVentana::campoDe(QObject* obj) const
{
    for (QWidget* w : orden_)
        if (w == obj)
            return w;
    // For a combo's inner edit, the combo is returned; any other unknown object gives nullptr.
    return editores_.value(obj, nullptr);
}

QWidget* CamposDeVentana::avanzar(QWidget* actual)
{
    QWidget* next = SiguienteControl(orden_, actual);
    // Disabled, hidden and no-focus fields are skipped; past the last field, nothing gets the
    // focus.
    while (next && !(next->isEnabled() && next->isVisible() && next->focusPolicy() != Qt::NoFocus))
        next = SiguienteControl(orden_, next);
    if (next) {
        // The Tab reason lets grids set up by CursorBajoLosTitulos put their cursor on the first
        // data row.
        next->setFocus(Qt::TabFocusReason);
        if (auto* le = qobject_cast<QLineEdit*>(next))
            le->selectAll();
    }
    return next;
}

bool CamposDeVentana::eventFilter(QObject* obj, QEvent* ev)
{
    QWidget* campo = campoDe(obj);
    if (!campo)
        return false;
    switch (ev->type()) {
    case QEvent::FocusIn:
        // Focus events of a combo's inner edit do not change colours; only the field's own events
        // do.
        if (obj == campo)
            ColorFoco(campo);
        break;
    case QEvent::FocusOut:
        if (obj == campo)
            ColorNormal(campo);
        break;
    case QEvent::KeyPress: {
        auto* ke = static_cast<QKeyEvent*>(ev);
        // Only a plain Enter or the keypad Enter is handled; with Shift, Ctrl or Alt held, the
        // event goes on.
        if (EsEnter(ke) &&
            !(ke->modifiers() & ~Qt::KeypadModifier)) {
            if (auto* combo = qobject_cast<QComboBox*>(campo); combo && combo->view()->isVisible())
                return false;  // Enter chooses in an open list
            if (auto* button = qobject_cast<QAbstractButton*>(campo)) {
                button->click();  // Enter on a button presses it
                return true;
            }
            // alEnter may close the window, and with it this keeper, which is the window's child;
            // the guard checks for that before moving on.
            const QPointer<QObject> guard(this);
            // With no alEnter, Enter always moves on; an alEnter that returns false keeps the
            // focus in place.
            const bool seguir = !alEnter || alEnter(campo);
            if (guard && seguir)
                avanzar(campo);
            return true;  // Enter never reaches the window's default button
        }
        break;
    }
    default: break;
    }
    return false;
}

void BloquearControles(QWidget* ventana)
{
    for (QLineEdit* le : ventana->findChildren<QLineEdit*>()) {
        // Line edits inside combos and spin boxes are left to the combo and spin box handling
        // below.
        if (qobject_cast<QComboBox*>(le->parentWidget()) || qobject_cast<QAbstractSpinBox*>(le->parentWidget()))
            continue;
        le->setReadOnly(true);
    }
    for (QTextEdit* t : ventana->findChildren<QTextEdit*>())
        t->setReadOnly(true);
    for (QPlainTextEdit* t : ventana->findChildren<QPlainTextEdit*>())
        t->setReadOnly(true);
    for (QAbstractSpinBox* s : ventana->findChildren<QAbstractSpinBox*>())
        s->setReadOnly(true);
    for (QListView* l : ventana->findChildren<QListView*>()) {
        if (qobject_cast<QComboBox*>(l->parentWidget()) || l->window() != ventana->window())
            continue;  // the drop-down list of a combo box
        l->setEnabled(false);
    }
    // Combos, check boxes and radio buttons have no read-only state, so they are disabled instead.
    for (QComboBox* c : ventana->findChildren<QComboBox*>())
        c->setEnabled(false);
    for (QCheckBox* c : ventana->findChildren<QCheckBox*>())
        c->setEnabled(false);
    for (QRadioButton* r : ventana->findChildren<QRadioButton*>())
        r->setEnabled(false);
}

void EncadenarCajas(const QList<QLineEdit*>& cajas, QWidget* despues)
{
    for (int i = 0; i < cajas.size(); ++i) {
        QLineEdit* caja = cajas.at(i);
        // The last box hands on to despues; when despues is null, the last box is not chained.
        QPointer<QWidget> next = i + 1 < cajas.size() ? static_cast<QWidget*>(cajas.at(i + 1)) : despues;
        if (!next)
            continue;
        // textEdited fires only for user edits, so setText never moves the focus.
        QObject::connect(caja, &QLineEdit::textEdited, caja, [caja, next](const QString& t) {
            // Example: typing "12" into a two-character day box moves on, but an edit in the
            // middle of the text, or one made without the focus, does not.
            if (next && t.size() >= caja->maxLength() && caja->cursorPosition() == t.size() && caja->hasFocus()) {
                next->setFocus(Qt::TabFocusReason);
                if (auto* le = qobject_cast<QLineEdit*>(next.data()))
                    le->selectAll();
            }
        });
    }
}

void PrepararGrupoFecha(const QList<QLineEdit*>& cajas, QWidget* despues)
{
    // Day and month take two digits and the year four; a group with fewer than three boxes sets up
    // only the boxes present.
    const int lengths[3] = {2, 2, 4};
    for (int i = 0; i < cajas.size() && i < 3; ++i) {
        cajas.at(i)->setMaxLength(lengths[i]);
        FiltrarDigitos(cajas.at(i));
    }
    EncadenarCajas(cajas, despues);
}

}  // namespace torven
