/*
 * Checks a digit string and has zint encode it as an Interleaved 2 of 5 vector symbol. The
 * symbol's rectangles are then scaled onto a painter area. The image variant sizes a white canvas
 * from the computed module count and paints through the same path. Each symbol is owned by a
 * unique_ptr whose deleter calls ZBarcode_Delete, so the symbol is freed when encoding fails after
 * creation.
 */
#include "platform/report/Barcode.h"

#include <QPainter>
#include <memory>
#include <zint.h>

namespace torven::report {

namespace {

struct SymbolDeleter {
    void operator()(zint_symbol* s) const { ZBarcode_Delete(s); }
};
using Symbol = std::unique_ptr<zint_symbol, SymbolDeleter>;

Symbol encode(const QString& digits)
{
    if (digits.isEmpty())
        throw BarcodeError(QStringLiteral("ERROR: El comprobante no tiene número de código de barras."));
    // Only ASCII 0 to 9 pass, so the Latin-1 bytes handed to zint are exactly the digits.
    for (const QChar c : digits)
        if (c < '0' || c > '9')
            throw BarcodeError(QStringLiteral("ERROR: El número del código de barras \"%1\" contiene caracteres que no son dígitos.")
                                   .arg(digits));
    Symbol s(ZBarcode_Create());
    s->symbology = BARCODE_C25INTER;
    s->option_2 = 0;              // no check digit
    s->height = 50.0f;
    s->scale = 1.0f;
    s->show_hrt = 0;              // the digits are printed by the caller
    s->output_options = BARCODE_QUIET_ZONES;
    const QByteArray data = digits.toLatin1();
    const int rc = ZBarcode_Encode_and_Buffer_Vector(s.get(), reinterpret_cast<const unsigned char*>(data.constData()),
                                                    data.size(), 0);
    // Return codes at or above ZINT_ERROR fail; a lower warning code still needs a vector list to
    // draw from.
    if (rc >= ZINT_ERROR || !s->vector)
        throw BarcodeError(QStringLiteral("ERROR: No se pudo dibujar el código de barras: %1")
                               .arg(QString::fromLatin1(s->errtxt)));
    return s;
}

}  // namespace

int i2of5Modules(const QString& digits)
{
    // An odd count rounds up to even: 7 digits give n = 8, so 4 + 4*18 + 5 + 20 = 101 modules.
    const int n = static_cast<int>(digits.size() + digits.size() % 2);
    // start (4) + 18 modules per pair of digits (wide = 3 narrow) + stop (5) + two quiet zones of 10
    return 4 + n / 2 * 18 + 5 + 20;
}

void paintI2of5(QPainter& p, const QRectF& area, const QString& digits)
{
    const Symbol s = encode(digits);
    const zint_vector* v = s->vector;
    if (v->width <= 0 || v->height <= 0)
        throw BarcodeError(QStringLiteral("ERROR: No se pudo dibujar el código de barras."));
    // Separate x and y scales stretch zint's own units so the bars fill the area exactly, whatever
    // its aspect.
    const double sx = area.width() / v->width;
    const double sy = area.height() / v->height;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    for (const zint_vector_rect* r = v->rectangles; r; r = r->next)
        p.fillRect(QRectF(area.left() + r->x * sx, area.top() + r->y * sy, r->width * sx, r->height * sy), Qt::black);
    p.restore();
}

QImage i2of5Image(const QString& digits, int modulePx, int heightPx)
{
    const int modules = i2of5Modules(digits);
    QImage img(modules * modulePx, heightPx, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    paintI2of5(p, QRectF(0, 0, img.width(), img.height()), digits);
    return img;
}

}  // namespace torven::report
