#include "shell/Manual.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include "shell/ProgramState.h"

namespace torven {

namespace {
std::function<void(const QString&)>& abridor()
{
    static std::function<void(const QString&)> f;
    return f;
}
}  // namespace

QString rutaManualEn(const QString& programFolder)
{
    return QDir(programFolder).filePath(QStringLiteral("MTORVEN.pdf"));
}

bool abrirManual()
{
    const QString ruta = state().rutaManual;
    if (ruta.isEmpty() || !QFileInfo(ruta).isFile())
        return false;
    if (abridor())
        abridor()(ruta);
    else
        QDesktopServices::openUrl(QUrl::fromLocalFile(ruta));
    return true;
}

void setAbridorManual(std::function<void(const QString&)> f) { abridor() = std::move(f); }

}  // namespace torven
