#include "shell/Estilos.h"

#include <algorithm>

#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace torven {

namespace {

QFont negrita(const QString& familia)
{
    // The family name goes through the substitutions made by InstalarLetras, so "Arial" is drawn
    // in Liberation Sans.
    QFont f(familia, 9);
    f.setBold(true);
    return f;
}

void colores(QWidget* w, QPalette::ColorRole rolFondo, const QColor& fondo, QPalette::ColorRole rolTexto,
             const QColor& texto)
{
    QPalette pal = w->palette();
    pal.setColor(rolFondo, fondo);
    pal.setColor(rolTexto, texto);
    w->setPalette(pal);
}

}  // namespace

void InstalarLetras()
{
    // The font files where Debian's fonts-liberation2 and fonts-comic-neue
    // put them; loaded by the program itself so that no desktop setting
    // decides which font a caption gets.
    const std::pair<const char*, const char*> carpetas[] = {
        {"/usr/share/fonts/truetype/liberation2", "LiberationSans-*.ttf"},
        {"/usr/share/fonts/opentype/comic-neue", "ComicNeue-*.otf"},
    };
    for (const auto& [carpeta, patron] : carpetas) {
        const QDir d(QString::fromLatin1(carpeta));
        // A missing folder gives an empty list, so nothing is loaded from it and the substitutions
        // below are still registered.
        for (const QString& f : d.entryList({QString::fromLatin1(patron)}, QDir::Files))
            QFontDatabase::addApplicationFont(d.filePath(f));
    }
    for (const LetraSustituta& l : kLetrasSustitutas)
        QFont::insertSubstitution(QString::fromLatin1(l.pedida), QString::fromLatin1(l.instalada));
}

void PintarFondo(QWidget* w, const QColor& fondo)
{
    // Without auto-fill, a child widget does not paint its Window colour and the parent's
    // background shows through.
    w->setAutoFillBackground(true);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, fondo);
    w->setPalette(pal);
}

QLabel* Rotulo(const QString& texto, QWidget* parent)
{
    auto* l = new QLabel(texto, parent);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, kColorRotulo);
    l->setPalette(pal);
    l->setFont(negrita(QStringLiteral("Comic Sans MS")));
    return l;
}

QLabel* RotuloEnCaja(const QString& texto, QWidget* parent)
{
    QLabel* l = Rotulo(texto, parent);
    l->setFrameShape(QFrame::Box);
    PintarFondo(l, Qt::white);
    return l;
}

QLabel* Dato(const QString& nombre, QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setObjectName(nombre);
    l->setAutoFillBackground(true);
    l->setFrameShape(QFrame::Box);
    colores(l, QPalette::Window, Qt::white, QPalette::WindowText, kColorDato);
    l->setFont(negrita(QStringLiteral("Arial")));
    return l;
}

// Entry boxes paint their typing area with the Base role and typed text with the Text role, not
// the Window roles used for labels.
void ColoresDeEntrada(QWidget* campo) { colores(campo, QPalette::Base, kColorFondo, QPalette::Text, kColorDato); }

void EstiloDeEntrada(QWidget* campo)
{
    campo->setFont(negrita(QStringLiteral("Arial")));
    ColoresDeEntrada(campo);
}

namespace {

// The width of a box that shows `texto` whole: the text and the box's frame
// and margins.
int anchoDeCaja(const QWidget* caja, const QString& texto) { return caja->fontMetrics().horizontalAdvance(texto) + 16; }

}  // namespace

void AnchoParaCaracteres(QWidget* caja, int desde, int hasta)
{
    // For example, desde 4 and hasta 0 make both limits the width of "0000" plus 16. With hasta 8,
    // the maximum is the width of eight zeros plus 16.
    caja->setMinimumWidth(anchoDeCaja(caja, QString(desde, QLatin1Char('0'))));
    caja->setMaximumWidth(anchoDeCaja(caja, QString(std::max(desde, hasta), QLatin1Char('0'))));
}

void AnchoParaTexto(QWidget* caja, const QString& texto)
{
    const int ancho = anchoDeCaja(caja, texto);
    // Each limit only grows: the larger of the current value and the text's width is kept, so a
    // box is never narrowed.
    caja->setMinimumWidth(std::max(caja->minimumWidth(), ancho));
    caja->setMaximumWidth(std::max(caja->maximumWidth(), ancho));
}

QPushButton* BotonDeTexto(QWidget* parent, const char* nombre, const QString& texto, const QRect& r)
{
    auto* b = new QPushButton(texto, parent);
    b->setObjectName(QString::fromLatin1(nombre));
    // The button is placed at a fixed geometry, not by a layout.
    b->setGeometry(r);
    b->setAutoDefault(false);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    b->setFont(f);
    return b;
}

QToolButton* BotonDeImagen(QWidget* parent, const QString& nombre, const QString& tip, const QIcon& icono, int lado)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(nombre);
    b->setToolTip(tip);
    b->setAccessibleName(tip);
    b->setIcon(icono);
    b->setIconSize(QSize(lado, lado));
    // The button is half the picture's side larger again, so a 32-pixel picture gets a 48-pixel
    // minimum.
    b->setMinimumSize(lado + lado / 2, lado + lado / 2);
    // A tool button takes the focus only from Tab; this one, like a push
    // button, also from a click, so the focus stays on it after it printed.
    b->setFocusPolicy(Qt::StrongFocus);
    return b;
}

}  // namespace torven
