// Writes the main window's background pictures and the program icon into
// program/Logos.  Build and run once from the repository folder:
//   g++ -std=c++20 -fPIC data/tools/gen_pictures.cpp -o /tmp/gen_pictures \
//       $(pkg-config --cflags --libs Qt6Gui) && QT_QPA_PLATFORM=offscreen /tmp/gen_pictures program/Logos
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

static void picture(const QString& file, int w, int h, QColor from, QColor to)
{
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, w, h);
    g.setColorAt(0, from);
    g.setColorAt(1, to);
    p.fillRect(img.rect(), g);
    // Two soft light discs.
    for (auto [cx, cy, r, a] : {std::tuple{0.78, 0.30, 0.55, 40}, std::tuple{0.18, 0.85, 0.40, 28}}) {
        QRadialGradient rg(QPointF(w * cx, h * cy), h * r);
        rg.setColorAt(0, QColor(255, 255, 255, a));
        rg.setColorAt(1, QColor(255, 255, 255, 0));
        p.setBrush(rg);
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(w * cx, h * cy), h * r, h * r);
    }
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    f.setPixelSize(h / 9);
    f.setLetterSpacing(QFont::PercentageSpacing, 115);
    p.setFont(f);
    p.setPen(QColor(255, 255, 255, 215));
    p.drawText(QRect(0, 0, w - w / 20, h - h / 12), Qt::AlignRight | Qt::AlignBottom, QStringLiteral("TORVEN"));
    p.end();
    img.save(file, "JPG", 85);
}

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    const QColor deep(0x0b, 0x2a, 0x5c), mid(0x1d, 0x6f, 0xb8), light(0x5f, 0xa8, 0xe0), navy(0x12, 0x3d, 0x7a);
    picture(out.filePath("FBlue-1280x720.jpg"), 1280, 720, deep, mid);
    picture(out.filePath("FBlue-1366x768.jpg"), 1366, 768, deep, mid);
    picture(out.filePath("FBlue-1920x1080.jpg"), 1920, 1080, deep, mid);
    picture(out.filePath("Blue-1920x1080.jpg"), 1920, 1080, navy, light);
    picture(out.filePath("Blue-1280x720.jpg"), 1280, 720, navy, light);

    QImage icon(64, 64, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 64, 64);
    g.setColorAt(0, mid);
    g.setColorAt(1, deep);
    p.setBrush(g);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    f.setPixelSize(42);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(icon.rect(), Qt::AlignCenter, QStringLiteral("T"));
    p.end();
    icon.save(out.filePath("torven.png"));
    return 0;
}
