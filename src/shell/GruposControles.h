#pragma once
// Groups of like controls handled together: the three boxes of a date (day,
// month, year) and the parts of a file number.  A text counts as empty when
// it holds only blanks.

#include <QDate>
#include <QList>
#include <QString>
#include <span>

class QLineEdit;
class QComboBox;
class QWidget;

namespace torven {

using GrupoCajas = QList<QLineEdit*>;

// The day box's leading numeric value is 1 to 31 / the month box's 1 to 12.
bool DiaValido(const GrupoCajas& fecha);
bool MesValido(const GrupoCajas& fecha);

// Day and month written with at least two digits, "/" between, the year as
// typed: 5, 3, 2005 -> "05/03/2005"; 15, 12, 99 -> "15/12/99"; empty boxes
// stay empty ("//").
QString TextoFechaDeControles(const GrupoCajas& fecha);

void MostrarArregloControles(const QList<QWidget*>& grupo, bool visible);
void MostrarArregloControles(const GrupoCajas& grupo, bool visible);
void LimpiarArregloControles(const GrupoCajas& grupo);
void BloquearArregloControles(const GrupoCajas& grupo, bool bloquear);

// The text holds only blanks, or nothing.
bool Vacio(const QString& s);

// No entry chosen, or the chosen entry's text is blank.
bool ComboVacio(const QComboBox* combo);
bool TextoVacio(const QLineEdit* caja);

// One of the three date boxes is blank.
bool FechaIncompleta(const GrupoCajas& fecha);
// Some boxes are blank and some are not (a group filled in part).
bool HayVaciosParciales(const GrupoCajas& grupo);
// Every box is blank (true for an empty group).
bool TodosVacios(const GrupoCajas& grupo);
// The same two tests on the boxes' texts, for rules that run without a window.
bool HayVaciosParciales(std::span<const QString> textos);
bool TodosVacios(std::span<const QString> textos);

// When the three boxes name a date, `fecha` receives it; otherwise it keeps
// its value.
void FechaDeTextos(const GrupoCajas& cajas, QDate& fecha);
// Writes the date into the boxes: day and month with two digits, the year
// with four.
void FechaATextos(const GrupoCajas& cajas, const QDate& fecha);

// Whether the interest index of the date typed in the three boxes exists.
bool ExisteIndiceDeTextos(const GrupoCajas& fecha);

}  // namespace torven
