/*
 * Handles groups of line edits as one, mainly the day, month and year boxes of a date. Texts are
 * read through item, which treats a missing or null box as empty. The helpers test boxes for
 * blanks and convert between the boxes and a QDate with the date rules of Fechas. Show, clear and
 * lock apply one setting to every box of a group.
 */
#include "shell/GruposControles.h"

#include <QComboBox>
#include <QLineEdit>

#include "shell/Fechas.h"
#include "shell/Lookups.h"
#include "shell/Numeros.h"

namespace torven {

namespace {
// An index past the end, or a null box, reads as empty, so the missing parts of a short group
// count as blank.
QString item(const GrupoCajas& g, int i) { return i < g.size() && g.at(i) ? g.at(i)->text() : QString(); }

QStringList textos(const GrupoCajas& g)
{
    QStringList t;
    for (QLineEdit* w : g)
        t << w->text();
    return t;
}

// Format "00" of a typed number; a text that is not whole digits stays as it is.
QString twoDigits(const QString& t)
{
    const QString s = t.trimmed();
    if (!SoloDigitos(s))
        return t;
    // A digit text is padded but never cut: "5" becomes "05" and "123" stays "123". A non-digit
    // text comes back untrimmed.
    return s.rightJustified(2, QLatin1Char('0'));
}
}  // namespace

bool DiaValido(const GrupoCajas& fecha)
{
    const double d = ValorNumericoInicial(item(fecha, 0));
    // Only the range is checked, so 31 passes here for any month.
    return d > 0 && d < 32;
}

bool MesValido(const GrupoCajas& fecha)
{
    const double m = ValorNumericoInicial(item(fecha, 1));
    return m > 0 && m < 13;
}

QString TextoFechaDeControles(const GrupoCajas& fecha)
{
    return twoDigits(item(fecha, 0)) + QLatin1Char('/') + twoDigits(item(fecha, 1)) + QLatin1Char('/') + item(fecha, 2);
}

void MostrarArregloControles(const QList<QWidget*>& grupo, bool visible)
{
    for (QWidget* w : grupo)
        w->setVisible(visible);
}

void MostrarArregloControles(const GrupoCajas& grupo, bool visible)
{
    for (QLineEdit* w : grupo)
        w->setVisible(visible);
}

void LimpiarArregloControles(const GrupoCajas& grupo)
{
    for (QLineEdit* w : grupo)
        w->clear();
}

void BloquearArregloControles(const GrupoCajas& grupo, bool bloquear)
{
    for (QLineEdit* w : grupo)
        w->setReadOnly(bloquear);
}

bool Vacio(const QString& s) { return s.trimmed().isEmpty(); }

bool ComboVacio(const QComboBox* combo) { return combo->currentIndex() < 0 || Vacio(combo->currentText()); }

bool TextoVacio(const QLineEdit* caja) { return Vacio(caja->text()); }

bool FechaIncompleta(const GrupoCajas& fecha)
{
    for (int i = 0; i < 3; ++i)
        if (Vacio(item(fecha, i)))
            return true;
    return false;
}

bool TodosVacios(std::span<const QString> textos)
{
    for (const QString& t : textos)
        if (!Vacio(t))
            return false;
    return true;
}

bool HayVaciosParciales(std::span<const QString> textos)
{
    // An all-blank group is not partial: {"", " "} gives false, while {"12", " "} gives true.
    if (TodosVacios(textos))
        return false;
    for (const QString& t : textos)
        if (Vacio(t))
            return true;
    return false;
}

bool TodosVacios(const GrupoCajas& grupo) { return TodosVacios(textos(grupo)); }

bool HayVaciosParciales(const GrupoCajas& grupo) { return HayVaciosParciales(textos(grupo)); }

void FechaDeTextos(const GrupoCajas& cajas, QDate& fecha)
{
    // The boxes go through FechaDeDiaMesAnio, so a two-digit year is widened and an impossible
    // date leaves fecha unchanged.
    if (const auto d = FechaDeDiaMesAnio(item(cajas, 0), item(cajas, 1), item(cajas, 2)))
        fecha = *d;
}

void FechaATextos(const GrupoCajas& cajas, const QDate& fecha)
{
    if (cajas.size() < 3)
        return;
    cajas.at(0)->setText(QStringLiteral("%1").arg(fecha.day(), 2, 10, QLatin1Char('0')));
    cajas.at(1)->setText(QStringLiteral("%1").arg(fecha.month(), 2, 10, QLatin1Char('0')));
    // The year is zero-padded, so 999 shows as "0999".
    cajas.at(2)->setText(QStringLiteral("%1").arg(fecha.year(), 4, 10, QLatin1Char('0')));
}

bool ExisteIndiceDeTextos(const GrupoCajas& fecha)
{
    // Forwards the three texts to the overload that takes texts.
    return ExisteIndiceDeTextos(item(fecha, 0), item(fecha, 1), item(fecha, 2));
}

}  // namespace torven
