#pragma once
// The main window: the program's menu over a dark green background with a
// picture chosen by the screen's size.  Every menu item opens its window
// modally through the window registry; an item whose window is not
// registered stays disabled.  Closing asks for confirmation.

#include <QMainWindow>
#include <QPixmap>
#include <QString>
#include <vector>

class QAction;

namespace torven {

class MenuPrincipal : public QMainWindow {
    Q_OBJECT
public:
    // One item of the menu and the registry entry it opens.
    struct Item {
        const char* menu;      // objectName of its menu; empty for an item of the menu bar itself
        const char* nombre;    // objectName of the item
        const char* titulo;    // caption ("&" before the access key)
        const char* atajo;     // shortcut, empty for none
        const char* clave;     // registry key; empty for the window's own handlers
        const char* argumento; // argument for the opener (the search mode)
    };
    static const std::vector<Item>& items();

    explicit MenuPrincipal(QWidget* parent = nullptr);

    // The picture chosen at start (relative to the program folder) and
    // whether it could be loaded.
    QString fondo() const { return fondo_; }
    bool hayFondo() const { return !imagen_.isNull(); }

    // Enables every item whose window is registered.
    void actualizarMenu();

    // The hidden wipe (Shift+Ctrl+F12): two questions, then every data table
    // of both files is emptied.
    void vaciadoOculto();
    // "Actualizar Base de Datos": the version refresh on demand.
    void actualizarBaseDeDatos();

    // True for F12 with exactly Shift and Ctrl.
    static bool esTeclaVaciado(int key, Qt::KeyboardModifiers mods);

signals:
    // The user confirmed the exit: settings restored, files closed; the
    // program ends (every window closes).
    void salir();

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool event(QEvent* e) override;

private:
    void abrir(const Item& item);
    QString fondo_;
    QPixmap imagen_;
    std::vector<std::pair<QAction*, const Item*>> acciones_;
};

}  // namespace torven
