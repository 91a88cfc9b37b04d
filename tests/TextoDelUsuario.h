#pragma once
// Whether a message is one the user may read: no statement, no library's
// own English, its last line ended by exactly one period.

#include <QString>
#include <QStringList>

#include <cstdio>
#include <unistd.h>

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

// While it lives, what the program writes to the standard error output
// (the technical text of each failure told: a library's words, the
// statement) is kept in a file of its own instead, to be read back.
class DetallesAnotados {
public:
    DetallesAnotados()
    {
        std::fflush(stderr);
        archivo_ = std::tmpfile();
        antes_ = archivo_ ? ::dup(2) : -1;
        if (antes_ >= 0)
            ::dup2(::fileno(archivo_), 2);
    }
    ~DetallesAnotados()
    {
        std::fflush(stderr);
        if (antes_ >= 0) {
            ::dup2(antes_, 2);
            ::close(antes_);
        }
        if (archivo_)
            std::fclose(archivo_);
    }
    DetallesAnotados(const DetallesAnotados&) = delete;
    DetallesAnotados& operator=(const DetallesAnotados&) = delete;
    // Every line written so far.
    QStringList salida() const
    {
        std::fflush(stderr);
        QByteArray todo;
        if (archivo_) {
            char trozo[4096];
            std::rewind(archivo_);
            for (size_t n; (n = std::fread(trozo, 1, sizeof trozo, archivo_)) > 0;)
                todo.append(trozo, static_cast<qsizetype>(n));
            std::fseek(archivo_, 0, SEEK_END);
        }
        QStringList lineas = QString::fromLocal8Bit(todo).split(QLatin1Char('\n'));
        lineas.removeAll(QString());
        return lineas;
    }
    // The program's own technical lines, without their mark "TORVEN: ".
    QStringList lista() const { return marcadas(salida()); }
    static QStringList marcadas(const QStringList& lineas)
    {
        QStringList out;
        for (const QString& l : lineas)
            if (l.startsWith(QLatin1String("TORVEN: ")))
                out << l.mid(8);
        return out;
    }

private:
    std::FILE* archivo_ = nullptr;
    int antes_ = -1;
};

}  // namespace torven::test
