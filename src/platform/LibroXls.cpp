/*
 * Reads .xls workbooks through FreeXL into HojaLibro values of typed cells. abrir opens the file
 * and checks it once, then keeps the handle and the sheet names, and the destructor closes the
 * handle. hoja selects a sheet on that same handle, reads row 0 as column names and the later rows
 * as records. It drops trailing empty rows and keeps the empty rows that lie between records.
 * valorDeCelda maps each FreeXL cell to a QVariant, and celda and columna look cells up on the
 * result.
 */
#include "platform/LibroXls.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTime>
#include <freexl.h>

namespace torven {

namespace {

// Whole numbers become qint64 and doubles stay double. Text that is only blanks counts as an empty
// cell. FreeXL hands dates and times over as text, which is parsed here into QDate, QDateTime or
// QTime.
QVariant valorDeCelda(const FreeXL_CellValue& v)
{
    switch (v.type) {
    case FREEXL_CELL_INT:
        return QVariant::fromValue<qint64>(v.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return v.value.double_value;
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT: {
        const QString t = QString::fromUtf8(v.value.text_value);
        return t.trimmed().isEmpty() ? QVariant() : QVariant(t);
    }
    case FREEXL_CELL_DATE:
        return QDate::fromString(QString::fromLatin1(v.value.text_value), Qt::ISODate);
    case FREEXL_CELL_DATETIME:
        return QDateTime::fromString(QString::fromLatin1(v.value.text_value), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case FREEXL_CELL_TIME:
        return QTime::fromString(QString::fromLatin1(v.value.text_value), QStringLiteral("HH:mm:ss"));
    default:
        return {};
    }
}

// A numeric header such as 3.0 prints as "3", since 'g' with 15 significant digits drops the
// trailing zeros.
QString textoDeNombre(const QVariant& v)
{
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 15);
    return v.toString().trimmed();
}

}  // namespace

int HojaLibro::columna(const QString& nombreColumna) const
{
    // The first name that matches, case ignored, wins when two columns share a name.
    for (int i = 0; i < columnas.size(); ++i)
        if (columnas.at(i).compare(nombreColumna, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant HojaLibro::celda(std::size_t i, int c) const
{
    // A c of -1, as columna returns for a missing name, gives a null cell rather than an index
    // error.
    if (i >= filas.size() || c < 0 || static_cast<std::size_t>(c) >= filas[i].size())
        return {};
    return filas[i][static_cast<std::size_t>(c)];
}

LibroXls::~LibroXls()
{
    if (handle_)
        freexl_close(handle_);
}

std::unique_ptr<LibroXls> LibroXls::abrir(const QString& ruta, ErrorLibro* error)
{
    // The dummy lets callers pass no error pointer, while the rest of the function writes through
    // e alike.
    ErrorLibro dummy;
    ErrorLibro& e = error ? *error : dummy;
    e = ErrorLibro::Ninguno;
    const QFileInfo info(ruta);
    if (!info.isFile() || !info.isReadable()) {
        e = ErrorLibro::NoSeLee;
        return nullptr;
    }
    std::unique_ptr<LibroXls> libro(new LibroXls);
    libro->ruta_ = ruta;
    const int rc = freexl_open(QFile::encodeName(ruta).constData(), &libro->handle_);
    if (rc != FREEXL_OK) {
        // A handle FreeXL left set on a failed open is closed, so the destructor never closes it a
        // second time.
        if (libro->handle_)
            freexl_close(libro->handle_);
        libro->handle_ = nullptr;
        // Only a file FreeXL could not find counts as unreadable. Any other failure to open means
        // the file is not an .xls book.
        e = rc == FREEXL_FILE_NOT_FOUND ? ErrorLibro::NoSeLee : ErrorLibro::NoEsXls;
        return nullptr;
    }
    unsigned int biff = 0, hojas = 0, codepage = 0, clave = 0;
    // The && stops at the first query that fails, and leido is then false.
    const bool leido = freexl_get_info(libro->handle_, FREEXL_BIFF_VERSION, &biff) == FREEXL_OK &&
                       freexl_get_info(libro->handle_, FREEXL_BIFF_SHEET_COUNT, &hojas) == FREEXL_OK &&
                       freexl_get_info(libro->handle_, FREEXL_BIFF_CODEPAGE, &codepage) == FREEXL_OK &&
                       freexl_get_info(libro->handle_, FREEXL_BIFF_PASSWORD, &clave) == FREEXL_OK;
    // A book of another version, without sheets or protected is not read;
    // an Excel 5.0/95 book must name a one-byte code page for its texts.
    if (!leido || (biff != FREEXL_BIFF_VER_5 && biff != FREEXL_BIFF_VER_8) || hojas == 0 ||
        clave == FREEXL_BIFF_OBFUSCATED || (biff == FREEXL_BIFF_VER_5 && codepage == FREEXL_BIFF_UTF16LE)) {
        e = ErrorLibro::Ilegible;
        return nullptr;
    }
    libro->biff_ = static_cast<int>(biff);
    for (unsigned short i = 0; i < hojas; ++i) {
        const char* nombre = nullptr;
        // One unreadable sheet name refuses the whole book.
        if (freexl_get_worksheet_name(libro->handle_, i, &nombre) != FREEXL_OK || !nombre) {
            e = ErrorLibro::Ilegible;
            return nullptr;
        }
        libro->hojas_ << QString::fromUtf8(nombre);
    }
    return libro;
}

std::optional<HojaLibro> LibroXls::hoja(const QString& nombre) const
{
    int indice = -1;
    for (int i = 0; i < hojas_.size() && indice < 0; ++i)
        if (hojas_.at(i).compare(nombre, Qt::CaseInsensitive) == 0)
            indice = i;
    // Selecting the sheet changes the active sheet of the shared handle. Each later call to hoja
    // selects its own sheet again before reading.
    if (indice < 0 || freexl_select_active_worksheet(handle_, static_cast<unsigned short>(indice)) != FREEXL_OK)
        return std::nullopt;
    unsigned int filas = 0;
    unsigned short columnas = 0;
    if (freexl_worksheet_dimensions(handle_, &filas, &columnas) != FREEXL_OK)
        return std::nullopt;

    HojaLibro h;
    h.nombre = hojas_.at(indice);
    FreeXL_CellValue v;
    // Row 0 gives the names, and a sheet with no rows has no columns.
    for (unsigned short c = 0; c < columnas && filas > 0; ++c)
        h.columnas << (freexl_get_cell_value(handle_, 0, c, &v) == FREEXL_OK ? textoDeNombre(valorDeCelda(v)) : QString());
    // The sheet's size is what its header claims; the rows after the last
    // one holding a cell are none of its records.  Empty rows are kept only
    // once a row with a cell follows them.
    std::size_t vacias = 0;
    for (unsigned int f = 1; f < filas; ++f) {
        std::vector<QVariant> fila(columnas);
        bool alguna = false;
        for (unsigned short c = 0; c < columnas; ++c)
            if (freexl_get_cell_value(handle_, f, c, &v) == FREEXL_OK) {
                fila[c] = valorDeCelda(v);
                alguna = alguna || !fila[c].isNull();
            }
        if (!alguna) {
            ++vacias;
            continue;
        }
        // Pending empty rows are added only when a row with a cell follows them. Rows 1 (data), 2
        // and 3 (empty), 4 (data) and 5 (empty) give four records: row 1, two empty rows, and row
        // 4, with row 5 dropped.
        h.filas.resize(h.filas.size() + vacias, std::vector<QVariant>(columnas));
        vacias = 0;
        h.filas.push_back(std::move(fila));
    }
    return h;
}

}  // namespace torven
