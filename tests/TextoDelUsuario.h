#pragma once
// Whether a message is one the user may read: no statement, no library's
// own English, its last line ended by exactly one period.

#include <QString>
#include <QStringList>

#include "platform/Fallas.h"

namespace torven::test {

inline bool esTextoDelUsuario(const QString& texto)
{
    static const QStringList ajenos{
        "[",        "Unable",   "unable",  "database", "disk I/O", "ZIP",    "Truncated", "Failed", "Unrecognized",
        "SELECT ",  "INSERT ",  "UPDATE ", "DELETE ",  "COMMIT",   "ATTACH", "VACUUM",    "btree",  "***",
        "should be", "Error reading", "Error opening", "error code", "malformed", "not a database", "No such file", "Permission denied"};
    for (const QString& a : ajenos)
        if (texto.contains(a))
            return false;
    const QString ultima = texto.trimmed().split(QLatin1Char('\n')).last().trimmed();
    return ultima.endsWith(QLatin1Char('.')) && !ultima.endsWith(QStringLiteral(".."));
}

// While it lives, the technical text of each failure told (what goes to
// the standard error output: a library's words, the statement) is kept
// here too, in order.
class DetallesAnotados {
public:
    DetallesAnotados()
    {
        setLectorDeDetalles([this](const QString& d) { lista_ << d; });
    }
    ~DetallesAnotados() { setLectorDeDetalles({}); }
    DetallesAnotados(const DetallesAnotados&) = delete;
    DetallesAnotados& operator=(const DetallesAnotados&) = delete;
    const QStringList& lista() const { return lista_; }

private:
    QStringList lista_;
};

}  // namespace torven::test
