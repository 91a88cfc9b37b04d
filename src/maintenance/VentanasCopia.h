#pragma once
// The three backup windows of the menu "Seguridad": making a backup of the
// data files (Backup), putting one back in place (Restore) and removing
// backups (RemoveBackup).  A folder box with its "Cambiar carpeta..." button
// stands where a drive and a folder list would be; the rules are in
// maintenance/CopiaSeguridad.h.

#include <QDialog>
#include <QString>
#include <optional>

#include "maintenance/FondoAzul.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace torven {

// What the three windows share: the picture behind them, Aceptar and Salir,
// a folder chosen through a dialog, and the run guard.
class VentanaCopias : public QDialog {
public:
    QPushButton* Aceptar;
    QPushButton* Salir;

protected:
    // `carpetaDatos`: the data folder; empty for that of the open files.
    VentanaCopias(const QString& titulo, const QString& nombre, const QString& carpetaDatos, QWidget* parent);
    void paintEvent(QPaintEvent* ev) override;

    // A read-only folder box, and a list of files, placed at y.
    QLineEdit* CajaCarpeta(const QString& nombre, int y);
    QListWidget* Lista(const QString& nombre, int y, int alto);
    QPushButton* BotonCarpeta(const QString& nombre, int y);
    // The source of the restore and removal windows: "Origen" with the
    // folder box and its "Cambiar carpeta..." button, and "Copias de
    // seguridad disponibles" with the list of the backups there (alto
    // pixels high), starting at the backup folder.
    struct Origen {
        QLineEdit* carpeta;
        QPushButton* cambiar;
        QListWidget* copias;
    };
    Origen OrigenDeCopias(int alto);
    // Places Aceptar and Salir at y and fixes the window's size.
    void Cerrar(int y);

    // Asks for a folder, starting at `actual`; nullopt when cancelled.
    std::optional<QString> ElegirCarpeta(const QString& actual);
    // The entry of `lista` chosen by the user, empty when none.
    static QString Elegido(const QListWidget* lista);
    // Shows `archivos` in `lista`, keeping the chosen entry when it stays.
    static void Llenar(QListWidget* lista, const QStringList& archivos);

    // While a run goes on the buttons are off and the window cannot close.
    void Ocupar(bool ocupado);
    bool ocupado() const { return ocupado_; }
    // The data folder of the open files.
    QString carpetaDatos() const { return carpetaDatos_; }

private:
    FondoAzul fondo_;
    bool ocupado_ = false;
    QString carpetaDatos_;
};

class Backup : public VentanaCopias {
public:
    explicit Backup(QWidget* parent = nullptr);
    static void ShowMe(QWidget* parent = nullptr);

    QLineEdit* Dir1;            // the data folder
    QListWidget* File1;         // the files to compress
    QLineEdit* Dir2;            // the destination folder
    QPushButton* CambiarDir2;
    QLineEdit* txtFilenameDest;

    void Aceptar_Click();

private:
    void PrepararListas();
};

class Restore : public VentanaCopias {
public:
    // `carpetaDatos` empty: the folder of the open files; else that folder,
    // whose files need not be open (start-up found one damaged).
    explicit Restore(QWidget* parent = nullptr, const QString& carpetaDatos = {});
    static void ShowMe(QWidget* parent = nullptr, const QString& carpetaDatos = {});

    QLineEdit* Dir1;            // the folder of the backups
    QPushButton* CambiarDir1;
    QListWidget* File1;         // the backups there
    QLineEdit* Dir2;            // the data folder, not changeable
    QListWidget* File2;         // the data files a restore replaces

    void Aceptar_Click();

private:
    void PrepararDestino();
};

class RemoveBackup : public VentanaCopias {
public:
    explicit RemoveBackup(QWidget* parent = nullptr);
    static void ShowMe(QWidget* parent = nullptr);

    QLineEdit* Dir1;
    QPushButton* CambiarDir1;
    QListWidget* File1;

    void Aceptar_Click();
};

}  // namespace torven
