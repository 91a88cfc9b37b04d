/*
 * Finds the sheet of the reference manual that belongs to a window and starts a PDF viewer on it.
 * paginaDelManual reads the page map beside the PDF to match a window's object name to a sheet.
 * abrirManual tries each viewer of kVisores in order with that viewer's page arguments, then the
 * desktop opener, then shows an error. Finding and starting a program go through one program-wide
 * ArranqueVisor that setArranqueVisor may replace; while its functions are empty, QStandardPaths
 * and QProcess::startDetached do the work.
 */
#include "shell/Manual.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QShortcut>
#include <QStandardPaths>
#include <QWidget>

#include "platform/MessageService.h"
#include "shell/ProgramState.h"

namespace torven {

namespace {

ArranqueVisor& arranque()
{
    // Built on first use and kept for the whole program; setArranqueVisor writes into this same
    // object.
    static ArranqueVisor a;
    return a;
}

QString buscar(const QString& programa)
{
    // Each function falls back on its own, so a starter with only buscar set still starts programs
    // through QProcess.
    return arranque().buscar ? arranque().buscar(programa) : QStandardPaths::findExecutable(programa);
}

bool arrancar(const QString& ruta, const QStringList& argumentos)
{
    return arranque().arrancar ? arranque().arrancar(ruta, argumentos) : QProcess::startDetached(ruta, argumentos);
}

// The PDF viewers of the desktops, in this order, with the arguments that
// open a file at a sheet (from 1).
struct Visor {
    const char* programa;
    // A plain function pointer, which the captureless lambdas of kVisores convert to.
    QStringList (*argumentos)(const QString& archivo, const QString& hoja);
};

// Each entry gets the absolute path and the sheet as text; for sheet 12, okular receives "-p",
// "12" and the path, while qpdfview receives the single argument path#12.
const Visor kVisores[] = {
    {"evince", [](const QString& a, const QString& h) { return QStringList{QStringLiteral("--page-index=") + h, a}; }},
    {"okular", [](const QString& a, const QString& h) { return QStringList{QStringLiteral("-p"), h, a}; }},
    {"atril", [](const QString& a, const QString& h) { return QStringList{QStringLiteral("--page-label=") + h, a}; }},
    {"xreader", [](const QString& a, const QString& h) { return QStringList{QStringLiteral("--page-label=") + h, a}; }},
    {"zathura", [](const QString& a, const QString& h) { return QStringList{QStringLiteral("-P"), h, a}; }},
    {"qpdfview", [](const QString& a, const QString& h) { return QStringList{a + QLatin1Char('#') + h}; }},
    {"mupdf", [](const QString& a, const QString& h) { return QStringList{a, h}; }},
    {"xpdf", [](const QString& a, const QString& h) { return QStringList{a, h}; }},
};

// The desktop's opener for a file of its type (it cannot be told a sheet).
constexpr const char* kAbridorEscritorio = "xdg-open";

// The pattern already allows at most four digits, so 0 is the only value this range turns back to
// 1.
constexpr int kHojaMaxima = 9999;

}  // namespace

QString rutaManualEn(const QString& programFolder)
{
    return QDir(programFolder).filePath(QStringLiteral("MTORVEN.pdf"));
}

QString rutaMapaManual(const QString& rutaManual)
{
    const QFileInfo f(rutaManual);
    return f.dir().filePath(f.completeBaseName() + QStringLiteral(".paginas"));
}

int paginaDelManual(const QString& rutaManual, const QString& nombre)
{
    QFile mapa(rutaMapaManual(rutaManual));
    // An empty name, or a map that cannot be opened, gives sheet 1 without reading anything.
    if (nombre.isEmpty() || !mapa.open(QIODevice::ReadOnly | QIODevice::Text))
        return 1;
    // A line is a name without blanks, then blanks, then one to four digits; the first line whose
    // name equals nombre exactly (case counts) decides, and later duplicates are never read.
    static const QRegularExpression linea(QStringLiteral("^(\\S+)\\s+(\\d{1,4})\\s*$"));
    while (!mapa.atEnd()) {
        const auto m = linea.match(QString::fromUtf8(mapa.readLine()));
        if (m.hasMatch() && m.captured(1) == nombre) {
            const int hoja = m.captured(2).toInt();
            return hoja >= 1 && hoja <= kHojaMaxima ? hoja : 1;
        }
    }
    return 1;
}

bool abrirManual(const QWidget* ventana)
{
    const QString ruta = state().rutaManual;
    const QFileInfo archivo(ruta);
    // A blank path, or one that is not a regular file, returns false with no message.
    if (ruta.isEmpty() || !archivo.isFile())
        return false;
    // An absolute path: never taken for a viewer's option.
    const QString absoluta = archivo.absoluteFilePath();
    const QString hoja = QString::number(paginaDelManual(absoluta, ventana ? ventana->objectName() : QString()));
    for (const Visor& v : kVisores) {
        const QString programa = buscar(QString::fromLatin1(v.programa));
        // The first viewer that is both found and started ends the search; a viewer that is found
        // but fails to start lets the next one be tried.
        if (!programa.isEmpty() && arrancar(programa, v.argumentos(absoluta, hoja)))
            return true;
    }
    if (const QString abridor = buscar(QString::fromLatin1(kAbridorEscritorio));
        !abridor.isEmpty() && arrancar(abridor, {absoluta}))
        return true;
    // Reached only when no viewer and no desktop opener could be started; the message names the
    // absolute path in the platform's own separators.
    MessageService::error(QStringLiteral("No se pudo abrir el Manual de Referencia: no hay instalado un programa "
                                         "para ver archivos PDF.") +
                          kCrLf + QStringLiteral("El manual es el archivo:") + kCrLf +
                          QDir::toNativeSeparators(absoluta));
    return false;
}

void instalarF1Manual(QWidget* window)
{
    // The shortcut is a child of window and goes with it; WindowShortcut makes F1 work wherever
    // the focus is inside that window.
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), window);
    f1->setContext(Qt::WindowShortcut);
    // The name is read when F1 is pressed: a window may take its own after
    // its base has installed the key.
    QObject::connect(f1, &QShortcut::activated, window, [window] { abrirManual(window); });
}

// An assignment of an empty starter clears both functions, so buscar and arrancar fall back to
// QStandardPaths and QProcess again.
void setArranqueVisor(ArranqueVisor a) { arranque() = std::move(a); }

}  // namespace torven
