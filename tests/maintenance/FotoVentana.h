#pragma once
// A window as the user sees it over the main window's background on screens
// of 1366x768 and 1920x1080, saved as <carpeta>/<nombre>-<width>.png.

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include "platform/Paths.h"

namespace torven::test {

inline void fotoSobreFondo(QWidget* w, const QString& carpeta, const QString& nombre)
{
    for (const QSize pantalla : {QSize(1366, 768), QSize(1920, 1080)}) {
        QImage fondo(QDir(programFolder()).filePath(
            QStringLiteral("Logos/FBlue-%1x%2.jpg").arg(pantalla.width()).arg(pantalla.height())));
        QImage img(pantalla, QImage::Format_RGB32);
        QPainter p(&img);
        if (fondo.isNull())
            img.fill(QColor(0x00, 0x40, 0x00));
        else
            p.drawImage(img.rect(), fondo);
        const QPixmap ventana = w->grab();
        p.drawPixmap((pantalla.width() - ventana.width()) / 2, (pantalla.height() - ventana.height()) / 2, ventana);
        p.end();
        img.save(carpeta + QStringLiteral("/%1-%2.png").arg(nombre).arg(pantalla.width()));
    }
}

}  // namespace torven::test
