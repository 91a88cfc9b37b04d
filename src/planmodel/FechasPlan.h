#pragma once
// Small date rules used by the plan and moratorium code.

#include <QDate>

namespace torven::fechasplan {

// A weekend day moved back to the Friday before.
QDate sinFinDeSemana(const QDate& d);

}  // namespace torven::fechasplan
