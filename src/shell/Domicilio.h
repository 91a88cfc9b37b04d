#pragma once
// A street address as one line of text of a fixed width.

#include <QString>

namespace torven {

// Street, " n° ", number, " 1/2" for a half number, floor and flat with their
// joining words; " s/n" when there is no number; empty without a street.
// The parts are trimmed first; the line is filled with blanks on the right
// up to `ancho` characters (a longer line is returned whole).
QString FormatearDomicilio(const QString& calle, const QString& numero, bool medio, const QString& piso,
                           const QString& depto, int ancho);

}  // namespace torven
