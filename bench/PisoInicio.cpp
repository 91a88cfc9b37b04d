// The floor of the program's start as a process: the least a Qt program with
// the same main window does before it is seen.  A main window with a menu
// bar of the same menus and entries and the same background picture (the file named on
// the command line) painted at its top-left corner, shown maximised and
// painted once; then the program ends.  The benchmark starts it the way it
// starts the program, in the same run, and times both to the first paint of
// their main window.

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QTimer>

namespace {

class Fondo : public QWidget {
public:
    explicit Fondo(const QPixmap* imagen) : imagen_(imagen)
    {
        QPalette pal = palette();
        pal.setColor(QPalette::Window, QColor(0x00, 0x40, 0x00));
        setPalette(pal);
        setAutoFillBackground(true);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.drawPixmap(0, 0, *imagen_);
        // Painted once: the program ends when the paint has reached the screen.
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }

private:
    const QPixmap* imagen_;
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    QPixmap imagen;
    if (!imagen.load(QString::fromLocal8Bit(argv[1])))
        return 2;
    QMainWindow w;
    w.setObjectName(QStringLiteral("PisoInicio"));
    w.setWindowTitle(QStringLiteral("Piso"));
    w.setCentralWidget(new Fondo(&imagen));
    for (const char* titulo : {"&Establecimientos", "&DDJJ mensual y pago", "&Pago de Planes",
                               "Pago &Tasa Administrativa ", "&Gestion de Tablas", "&Seguridad", "A&yuda"})
        w.menuBar()->addMenu(QString::fromUtf8(titulo))->addAction(QStringLiteral("-"));
    w.menuBar()->addAction(QStringLiteral("Acerca de"));
    w.menuBar()->addAction(QStringLiteral("&Salir"));
    w.showMaximized();
    return app.exec();
}
