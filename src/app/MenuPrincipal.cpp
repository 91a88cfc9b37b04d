/*
 * The main window builds its menu bar from two static tables: kMenus gives the drop-down menus,
 * and items() gives each entry with its shortcut and the registry key and argument that open it.
 * Each action keeps a pointer to its Item, and abrir dispatches on it: exit, manual and database
 * update are handled here, and every other entry goes through WindowRegistry::open. actualizarMenu
 * enables each entry by whether its key is registered, and it runs when a menu is about to show,
 * after each open and on every activation. The client area is a Fondo that shows the picture
 * picked for the screen's pixel size. A hidden key combination empties the data tables, and
 * closing asks for confirmation.
 */
#include "app/MenuPrincipal.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QIcon>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <map>

#include "platform/Database.h"
#include "platform/MessageService.h"
#include "platform/Paths.h"
#include "shell/DataFiles.h"
#include "shell/Manual.h"
#include "app/Startup.h"
#include "shell/Ventanas.h"
#include "shell/VersionRecord.h"
#include "shell/WindowRegistry.h"

namespace torven {

namespace {

// The window's client area: the background colour with the picture at its
// top-left corner, at the picture's own size.
class Fondo : public QWidget {
public:
    // Keeps a pointer to the window's pixmap rather than its own copy, so the pixmap must outlive
    // this widget; MenuPrincipal owns both.
    explicit Fondo(const QPixmap* imagen, QWidget* parent) : QWidget(parent), imagen_(imagen)
    {
        setObjectName(QStringLiteral("Fondo"));
        QPalette pal = palette();
        pal.setColor(QPalette::Window, QColor(0x00, 0x40, 0x00));   // dark green
        setPalette(pal);
        // Auto-fill paints the green over the whole area, so any part the picture does not cover
        // stays green.
        setAutoFillBackground(true);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // With no picture, only the auto-filled colour shows.
        if (imagen_->isNull())
            return;
        QPainter p(this);
        // The pixmap carries the screen's device pixel ratio, so a picture of the screen's pixel
        // size covers the window at its logical size.
        p.drawPixmap(0, 0, *imagen_);
    }

private:
    const QPixmap* imagen_;
};

// One drop-down menu: its objectName, which Item::menu refers to, and its caption.
struct Menu {
    const char* nombre;
    const char* titulo;
};

// The menus appear on the bar in this order; items with an empty menu are added to the bar after
// all of them.
const Menu kMenus[] = {
    {"Est", "&Establecimientos"},
    {"DDJJ", "&DDJJ mensual y pago"},
    {"PagoPlan", "&Pago de Planes"},
    {"Tasa", "Pago &Tasa Administrativa "},
    {"indicesven", "&Gestion de Tablas"},
    {"seguridad", "&Seguridad"},
    {"Ayuda", "A&yuda"},
};

// Entries handled by the window itself.
const char* const kActualBd = "actual_bd";
// These names are compared in abrir before any registry lookup, and their entries carry an empty
// key.
const char* const kManual = "mreferencia";
const char* const kSalir = "Salir";

const QString kTituloPrograma = QStringLiteral("TORVEN");

}  // namespace

const std::vector<MenuPrincipal::Item>& MenuPrincipal::items()
{
    // Built once on first call and never changed, so the Item pointers that the constructor stores
    // stay valid for the program's life. The last two entries have an empty menu and go directly
    // on the menu bar.
    static const std::vector<Item> v = {
        {"Est", "AltaEst", "&Alta de Establecimientos", "Ctrl+A", "AltaEstablecimientos", "A"},
        {"Est", "ModifEst", "&Modificación de Establecimientos", "Ctrl+M", "Busqueda", "M"},
        {"Est", "bajaEstablecim", "Baja de Establecimientos", "Ctrl+B", "Busqueda", "B"},
        {"DDJJ", "crear", "&Crear DDJJ y Pago", "Ctrl+D", "Busqueda", "DJ"},
        {"DDJJ", "verBoletas", "&Ver Comprobantes de DDJJ y Pagos", "Ctrl+F1", "Busqueda", "BOL"},
        {"PagoPlan", "Crear_Plan", "C&rear Plan de Pago", "Ctrl+P", "Busqueda", "PP"},
        {"PagoPlan", "Ver_Boletas_Planes", "Ver Comprobantes de &Pago ", "Ctrl+F2", "Busqueda", "BP"},
        {"Tasa", "crear_tasa", "Crear &Tasa Administrativa", "Ctrl+T", "Busqueda", "TA"},
        {"Tasa", "Ver_Boletas_Tasa", "Ver Comprobantes de Pago ", "Ctrl+F3", "Busqueda", "BT"},
        {"indicesven", "consultaTablas", "Consultar Actualizaciones del Sistema", "F2", "Visualizar_Actualizaciones", ""},
        {"indicesven", "actualizacionTablas", "Actualización Indices y vencimientos", "F3", "Actualiza", ""},
        {"indicesven", "actualizacionNiveles", "Actualizacion de Niveles de Enseñanza", "F4", "ActualizaTablas", ""},
        {"indicesven", "actualizacion_vrsd", "Actualización Valor Rep. Salario Docente", "F5", "Actualiza", ""},
        {"seguridad", "make_backup", "Realizar Copia de Seguridad", "", "Backup", ""},
        {"seguridad", "restore_backup", "Restaurar Bases de Datos con Copia de Seguridad", "", "Restore", ""},
        {"seguridad", kActualBd, "Actualizar Base de Datos", "", "", ""},
        {"seguridad", "remove_backup", "Remover Copia de Seguridad", "", "RemoveBackup", ""},
        {"Ayuda", kManual, "Manual de Referencia", "F1", "", ""},
        {"", "acerca_de", "Acerca de", "", "AcercaDe", ""},
        {"", kSalir, "&Salir", "", "", ""},
    };
    return v;
}

MenuPrincipal::MenuPrincipal(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MenuPrincipal"));
    setWindowTitle(QStringLiteral("  TORVEN  -  TORVEN"));
    const QString logos = QDir(programFolder()).filePath(QStringLiteral("Logos"));
    const QIcon icono(QDir(logos).filePath(QStringLiteral("torven.png")));
    if (!icono.isNull())
        setWindowIcon(icono);

    // The picture that fits the screen, in the screen's own pixels.
    const QScreen* pantalla = screen();
    // Without a screen, a ratio of 1 and 1280x720 are assumed, which picks the smallest picture.
    const qreal dpr = pantalla ? pantalla->devicePixelRatio() : 1.0;
    // For example, a logical 1280x720 screen at ratio 1.5 gives 1920x1080 pixels, and so
    // FBlue-1920x1080.jpg.
    const QSize px = pantalla ? pantalla->size() * dpr : QSize(1280, 720);
    fondo_ = fondoPorPantalla(px.width(), px.height());
    // The ratio is set only when the load succeeds; otherwise imagen_ stays null and hayFondo
    // reports false.
    if (imagen_.load(QDir(programFolder()).filePath(fondo_)))
        imagen_.setDevicePixelRatio(dpr);
    setCentralWidget(new Fondo(&imagen_, this));
    setFocusPolicy(Qt::StrongFocus);
    // Every window opened from here is modal over it: none may be lost.
    InstalarModalesSiempreVisibles();

    // Keyed by objectName so that each item can find its menu by name.
    std::map<QString, QMenu*> menus;
    for (const Menu& m : kMenus) {
        QMenu* menu = menuBar()->addMenu(QString::fromUtf8(m.titulo));
        menu->setObjectName(QString::fromUtf8(m.nombre));
        menu->menuAction()->setObjectName(QString::fromUtf8(m.nombre));
        // The entries are re-enabled each time a menu opens, so windows registered later show up.
        connect(menu, &QMenu::aboutToShow, this, &MenuPrincipal::actualizarMenu);
        menus[menu->objectName()] = menu;
    }
    for (const Item& it : items()) {
        const QString titulo = QString::fromUtf8(it.titulo);
        // at() throws if an item names a menu not listed in kMenus.
        QAction* a = *it.menu ? menus.at(QString::fromUtf8(it.menu))->addAction(titulo) : menuBar()->addAction(titulo);
        a->setObjectName(QString::fromUtf8(it.nombre));
        if (*it.atajo)
            a->setShortcut(QKeySequence(QString::fromLatin1(it.atajo)));
        const Item* item = &it;
        // The lambda captures the pointer into the static vector, which stays valid.
        connect(a, &QAction::triggered, this, [this, item] { abrir(*item); });
        acciones_.emplace_back(a, item);
    }
    // Sets the initial enabled state before any menu is shown.
    actualizarMenu();
}

void MenuPrincipal::actualizarMenu()
{
    for (auto& [accion, item] : acciones_) {
        const QString clave = QString::fromUtf8(item->clave);
        bool habilitada = true;
        // For example, "Crear DDJJ y Pago" needs both "Busqueda" and "mode:DJ" to be registered.
        if (clave == QLatin1String("Busqueda"))
            // The search is useful only when the window of its mode is there too.
            habilitada = WindowRegistry::has(clave) &&
                         WindowRegistry::has(QStringLiteral("mode:") + QString::fromUtf8(item->argumento));
        else if (!clave.isEmpty())
            habilitada = WindowRegistry::has(clave);
        // Entries with an empty key, such as exit, manual, database update and the menu-bar items,
        // always stay enabled.
        accion->setEnabled(habilitada);
    }
}

void MenuPrincipal::abrir(const Item& item)
{
    const QString nombre = QString::fromUtf8(item.nombre);
    if (nombre == QLatin1String(kSalir)) {
        close();
        return;
    }
    if (nombre == QLatin1String(kManual)) {
        abrirManual(this);
        return;
    }
    if (nombre == QLatin1String(kActualBd)) {
        actualizarBaseDeDatos();
        return;
    }
    try {
        // Errors from the opener are reported here, and the menu is refreshed afterwards in every
        // case.
        WindowRegistry::open(QString::fromUtf8(item.clave), QString::fromUtf8(item.argumento));
    } catch (const DbError& e) {
        MessageService::error(QStringLiteral("ERROR: %1").arg(e.text()));
    } catch (const std::exception& e) {
        MessageService::error(QStringLiteral("ERROR: %1").arg(QString::fromLocal8Bit(e.what())));
    }
    actualizarMenu();
}

void MenuPrincipal::actualizarBaseDeDatos()
{
    try {
        // Every result other than a failed migration, which has already shown its own message,
        // ends in the success message.
        if (ActualizarVersion() == ResultadoVersion::MigracionFallida)
            return;   // already told
    } catch (const VersionError& e) {
        MessageService::error(QStringLiteral("ERROR: No se pudo leer el archivo de versión.\n%1").arg(e.text()));
        return;
    } catch (const DbError& e) {
        MessageService::error(QStringLiteral("ERROR: No se pudo actualizar el registro de versión.\n%1").arg(e.text()));
        return;
    }
    MessageService::show(QStringLiteral("Atencion: Su sistema se ha actualizado satisfactoriamente con las últimas novedades."),
                         QStringLiteral(" TORVEN"), MsgIcon::Exclamation, MsgButtons::Ok);
}

bool MenuPrincipal::esTeclaVaciado(int key, Qt::KeyboardModifiers mods)
{
    // The keypad flag is masked out. Any other extra modifier makes this false: Shift+Ctrl+Alt+F12
    // does not match.
    return key == Qt::Key_F12 && (mods & ~Qt::KeypadModifier) == (Qt::ShiftModifier | Qt::ControlModifier);
}

void MenuPrincipal::vaciadoOculto()
{
    const auto pregunta = [](const QString& texto) {
        return MessageService::askBeforeDeleting(texto, kTituloPrograma, MsgIcon::None);
    };
    // Two confirmations in turn; declining either one leaves the data untouched.
    if (!pregunta(QStringLiteral("Atencion: Esta acción eliminará todo dato de la base de datos. "
                                 "¿Ha realizado copia de seguridad?")))
        return;
    if (!pregunta(QStringLiteral("¿Esta Seguro? Los datos de las bases seran destruidos ! ")))
        return;
    try {
        // vaciarDatos deletes every table in one transaction, so a failure leaves all of them as
        // they were, as the message says.
        vaciarDatos();
    } catch (const DbError& e) {
        MessageService::error(textoGrabacionFallida(QStringLiteral("No se pudieron vaciar las tablas"),
                                                    QStringLiteral("no se eliminó ningún dato"), e),
                              kTituloPrograma);
        return;
    }
    const QStringList lineas = {QStringLiteral("Atencion: Las tablas: "), QStringLiteral(" BOLETA"),
                                QStringLiteral(" BOLETAPLAN"),           QStringLiteral(" BOLETATASA"),
                                QStringLiteral(" PAGO"),                 QStringLiteral(" PLAN"),
                                QStringLiteral(" CONVENIO"),             QStringLiteral(" UNIDADAPORTANTE"),
                                QStringLiteral(" TASAADMIN"),            QStringLiteral(" MORATORIA"),
                                QStringLiteral(" DDJJ"),                 QStringLiteral(" han sido vaciadas de datos !!")};
    // The list of emptied tables is shown one per line.
    MessageService::show(lineas.join(QLatin1Char('\n')), kTituloPrograma, MsgIcon::None, MsgButtons::Ok);
    // Both files are opened afresh.
    try {
        // A failure to reopen the files is reported, but the deletions stay committed.
        openDataFiles(Database::instance().dataDir());
    } catch (const DbError& e) {
        MessageService::error(QStringLiteral("ERROR: No se pudieron abrir nuevamente los archivos de datos.\n%1").arg(e.text()));
    }
}

void MenuPrincipal::keyPressEvent(QKeyEvent* e)
{
    // Checked before the base handler, so the combination never reaches it.
    if (esTeclaVaciado(e->key(), e->modifiers())) {
        vaciadoOculto();
        e->accept();
        return;
    }
    QMainWindow::keyPressEvent(e);
}

void MenuPrincipal::closeEvent(QCloseEvent* e)
{
    // Declining ignores the event and the window stays open. Confirming restores the regional
    // settings, closes the data files and releases the folder lock before salir is emitted.
    if (MessageService::askYesNo(QStringLiteral("DESEA ABANDONAR EL SISTEMA ?"), QStringLiteral(" SALIDA"),
                                 MsgIcon::Question, true)) {
        finalizarPrograma();
        e->accept();
        emit salir();
    } else {
        e->ignore();
    }
}

bool MenuPrincipal::event(QEvent* e)
{
    // Back from a window: an entry may have been registered meanwhile.
    if (e->type() == QEvent::WindowActivate)
        actualizarMenu();
    // The refresh runs before the base handling, so the menu is current by the time the user can
    // reach it.
    return QMainWindow::event(e);
}

}  // namespace torven
