/*
 * Keeps one process-wide State behind st(): the chosen printer, an optional fake printer list with
 * its fake default, names that refuse selection, and a PDF path. The list and the system default
 * come from the fake when it is set, else from QPrinterInfo. prepare points a QPrinter either at
 * that PDF file or at the current name.
 */
#include "platform/report/Printers.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace torven::report {

namespace {

struct State {
    std::optional<QString> chosen;
    std::optional<QStringList> fakeNames;
    QString fakeDefault;
    QStringList failing;
    QString pdf;
};

State& st()
{
    static State s;
    return s;
}

QString systemDefault()
{
    return st().fakeNames ? st().fakeDefault : QPrinterInfo::defaultPrinterName();
}

}  // namespace

QStringList Printers::installed()
{
    return st().fakeNames ? *st().fakeNames : QPrinterInfo::availablePrinterNames();
}

QString Printers::current()
{
    return st().chosen ? *st().chosen : systemDefault();
}

bool Printers::setCurrent(const QString& name)
{
    // A name must be listed and not marked failing; with the real list it must also resolve to
    // printer info.
    if (!installed().contains(name) || st().failing.contains(name))
        return false;
    if (!st().fakeNames && QPrinterInfo::printerInfo(name).isNull())
        return false;
    st().chosen = name;
    return true;
}

bool Printers::prepare(QPrinter& printer)
{
    const QString name = current();
    if (!installed().contains(name))
        return false;
    if (!st().pdf.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(st().pdf);
        return true;
    }
    printer.setOutputFormat(QPrinter::NativeFormat);
    printer.setPrinterName(name);
    // Success is judged by reading the name back, since the printer may not take the one set.
    return printer.printerName() == name;
}

void Printers::fake(std::optional<QStringList> names, const QString& systemDefault, const QStringList& failing)
{
    st().fakeNames = std::move(names);
    st().fakeDefault = systemDefault;
    st().failing = failing;
    // Dropping the choice makes current() fall back to the new fake default.
    st().chosen.reset();
}

void Printers::redirectToPdf(const QString& path) { st().pdf = path; }

void Printers::reset()
{
    st() = State{};
}

}  // namespace torven::report
