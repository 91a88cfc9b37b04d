#pragma once
// The printers installed on the computer and the program's current printer.
//
// The current printer is chosen for this program only (it starts as the
// system's default printer) and the system's own default is never changed.
// Tests may replace the installed list and send printing to a PDF file.

#include <QString>
#include <QStringList>
#include <optional>

class QPrinter;

namespace torven::report {

class Printers {
public:
    // Device names of the installed printers, in the system's order.
    static QStringList installed();
    // The program's current printer ("" when there is none).
    static QString current();
    // Makes the installed printer `name` current; false when it cannot be.
    static bool setCurrent(const QString& name);
    // Points `printer` at the current printer.  False when no printer is
    // installed or the current one is no longer installed.
    static bool prepare(QPrinter& printer);

    // --- for tests -------------------------------------------------------
    // Replaces the installed list (nullopt: the system's again); `failing`
    // names printers that cannot be made current.
    static void fake(std::optional<QStringList> names, const QString& systemDefault = {}, const QStringList& failing = {});
    // Sends printing to this PDF file instead of a printer ("" to stop).
    static void redirectToPdf(const QString& path);
    static void reset();
};

}  // namespace torven::report
