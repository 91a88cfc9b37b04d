#pragma once
// The hand-over of a school chosen in the school search to the window of the
// search's mode.

#include <QString>

namespace torven {

// Runs the hand-over for the school state().nuUnidadActual in the mode
// (upper case: "DJ", "PP", "TA", "M", "B", "BOL", "BP", "BT"):
// - every mode first replaces the school template state().ddjjBase by a new,
//   empty declaration;
// - "DJ" loads the school by the declaration rules, "PP", "TA", "M", "B" by
//   the plain rules, into the template's own school object;
// - "DJ", "PP", "TA" require a valid e-mail and a telephone (else a warning
//   and nothing opens); "PP" and "TA" set state().ddjjActual to a clone of the
//   template;
// - then the window registered as "mode:<mode>" opens (the voucher lists get
//   the unit number as text, the others the mode).
// Returns true when a window was opened.  A mode without a registered
// window opens nothing.  Database errors are shown as a message.
bool SeleccionarEstablecimiento(const QString& modo);

}  // namespace torven
