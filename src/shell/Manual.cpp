#include "shell/Manual.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QShortcut>
#include <QUrl>
#include <QWidget>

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

void instalarF1Manual(QWidget* window)
{
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), window);
    f1->setContext(Qt::WindowShortcut);
    QObject::connect(f1, &QShortcut::activated, window, [] { abrirManual(); });
}

void setAbridorManual(std::function<void(const QString&)> f) { abridor() = std::move(f); }

}  // namespace torven
