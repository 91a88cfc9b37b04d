#pragma once
// Printed bar codes: a standard Interleaved 2 of 5 symbol (no check digit)
// drawn by the zint library as vector rectangles, so it stays sharp on any
// printer and in PDF.  This takes the place of a bar-code font.

#include <QImage>
#include <QRectF>
#include <QString>
#include <stdexcept>

class QPainter;

namespace torven::report {

class BarcodeError : public std::runtime_error {
public:
    explicit BarcodeError(const QString& msg) : std::runtime_error(msg.toStdString()), text_(msg) {}
    const QString& text() const { return text_; }

private:
    QString text_;
};

// Modules across the symbol of `digits`, quiet zones (10 modules each side)
// included: 569 for 60 digits.  An odd count of digits gets a leading zero.
int i2of5Modules(const QString& digits);

// Fills `area` (quiet zones included) with the bars of `digits`, in black,
// stretched to the area's width and height.  Throws BarcodeError when the
// text is empty or holds anything but digits.
void paintI2of5(QPainter& p, const QRectF& area, const QString& digits);

// The symbol as a white image, `modulePx` pixels per module and `heightPx`
// high (for the screen and for tests).
QImage i2of5Image(const QString& digits, int modulePx, int heightPx);

}  // namespace torven::report
