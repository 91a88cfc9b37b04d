#pragma once
// Reading the institute's .xls workbooks (Excel 5.0/95 and 97-2003; .xlsx is
// not read).
//
// A workbook is opened read-only and checked at once: it must be an .xls
// book of one of those two formats, with at least one sheet, not
// password-protected, and an Excel 5.0/95 book must carry a one-byte code
// page (a book that claims UTF-16 there gives garbled text, so it is
// refused rather than read).  A sheet is read whole: its first row gives
// the column names, every further row up to the last holding a cell is one
// record of typed cells.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>
#include <vector>

namespace torven {

// Why a workbook could not be opened; the number is shown to the user.
enum class ErrorLibro {
    Ninguno = 0,
    NoSeLee = 1,      // missing file, or one that cannot be read
    NoEsXls = 2,      // not an .xls book (an .xlsx, a text, an empty file ...)
    Ilegible = 3,     // an .xls book of another format, without sheets, protected or with an unusable code page
};

// One sheet: the names of its first row and its records.  A cell is a null
// QVariant when empty, else a qint64 (whole number), a double, a QString, a
// QDate, a QDateTime or a QTime.
class HojaLibro {
public:
    QString nombre;
    QStringList columnas;                      // first row, trimmed
    // Every further row up to the last that holds a cell (a header may
    // claim more), each as wide as columnas.
    std::vector<std::vector<QVariant>> filas;

    // Index of the column named `columna` (case ignored); -1 when missing.
    int columna(const QString& columna) const;
    // The cell of record i (0 = first record) in column c; null outside the sheet.
    QVariant celda(std::size_t i, int c) const;
    // The number the spreadsheet shows beside record i (the first row holds the names).
    static qint64 filaEnPlanilla(std::size_t i) { return static_cast<qint64>(i) + 2; }
};

class LibroXls {
public:
    ~LibroXls();
    LibroXls(const LibroXls&) = delete;
    LibroXls& operator=(const LibroXls&) = delete;

    // Opens and checks the workbook; nullptr with the reason in `error` when
    // it cannot be read.
    static std::unique_ptr<LibroXls> abrir(const QString& ruta, ErrorLibro* error = nullptr);

    const QString& ruta() const { return ruta_; }
    int versionBiff() const { return biff_; }     // 5 or 8
    QStringList hojas() const { return hojas_; }
    // The sheet named `nombre` (case ignored) read whole; nullopt when the book has no such sheet.
    std::optional<HojaLibro> hoja(const QString& nombre) const;

private:
    LibroXls() = default;
    const void* handle_ = nullptr;
    QString ruta_;
    int biff_ = 0;
    QStringList hojas_;
};

}  // namespace torven
