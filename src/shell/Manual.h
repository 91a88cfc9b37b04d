#pragma once
// The reference manual (MTORVEN.pdf beside the program).  F1 in the main
// window and in the business and tool windows opens it at the page of that
// window; the main menu's "Manual de Referencia" (whose key is F1) at the
// main window's page.
//
// Beside the PDF the build writes its page map, MTORVEN.paginas: lines of a
// window's object name (or a manual page's file name without ".md") and the
// sheet of the PDF where its page starts.  The manual opens in the first PDF
// viewer of a fixed list that is installed and takes a page; without one,
// the desktop's opener shows its first sheet; without that either, a message
// says so and names the file.

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace torven {

// Path of the manual in a program folder.
QString rutaManualEn(const QString& programFolder);

// Path of the page map beside the manual `rutaManual`.
QString rutaMapaManual(const QString& rutaManual);

// The sheet (from 1) of the manual `rutaManual` where the page of the window
// (or manual page) `nombre` starts: 1 when the map names no such page.
int paginaDelManual(const QString& rutaManual, const QString& nombre);

// Opens state().rutaManual at the page of `ventana` (its object name; the
// first sheet when null or not in the map).  A missing file shows nothing;
// no way to show it gives a message naming the file.  Returns whether a
// viewer was started.
bool abrirManual(const QWidget* ventana = nullptr);

// Makes F1 in `window` (and its children) open the manual at its page.
void instalarF1Manual(QWidget* window);

// How a viewer is started; tests replace it so that nothing starts.
struct ArranqueVisor {
    // The full path of an installed program, empty when it is not installed.
    std::function<QString(const QString& programa)> buscar;
    // Starts a program on its own (no shell); whether it started.
    std::function<bool(const QString& ruta, const QStringList& argumentos)> arrancar;
};
// Replaces the starter; an empty one brings back the real.
void setArranqueVisor(ArranqueVisor arranque);

}  // namespace torven
