#pragma once
// A failed check prints the toolkit's text as the text it holds, not as
// its bytes.  Included before every test source (see CMakeLists.txt).

#include <QString>
#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& texto, std::ostream* os) { *os << '"' << texto.toStdString() << '"'; }
QT_END_NAMESPACE
