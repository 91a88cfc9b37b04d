#pragma once
// Every entry of a folder at any depth, as a test looks at what a step left.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QString>
#include <functional>
#include <sys/stat.h>

namespace torven::test {

// Calls `f` with each entry under `carpeta` at any depth (a link is not
// followed): its path, its path relative to `carpeta` and what the system
// says of it.  An entry gone meanwhile is passed over.
inline void cadaEntrada(const QString& carpeta,
                        const std::function<void(const QString& ruta, const QString& relativa, const struct stat& st)>& f)
{
    QDirIterator it(carpeta, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString ruta = it.next();
        struct stat st {};
        if (::lstat(QFile::encodeName(ruta).constData(), &st) == 0)
            f(ruta, QDir(carpeta).relativeFilePath(ruta), st);
    }
}

}  // namespace torven::test
