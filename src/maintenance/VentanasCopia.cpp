/*
 * Holds the three backup windows: making a backup of the data files, restoring one, and deleting
 * one. All three share VentanaCopias, which places folder boxes, file lists and the Aceptar/Salir
 * row at fixed pixel positions and keeps a busy flag. Each constructor lays out its widgets, then
 * calls Cerrar to fix the window's size, and connects Aceptar to its Aceptar_Click. In Backup and
 * Restore, Aceptar_Click checks its inputs, calls Ocupar(true), and runs hacerCopia or
 * restaurarCopia inside ConProgreso so a progress window follows the steps. It then calls
 * Ocupar(false), refreshes the lists and reports the outcome through MessageService.
 */
#include "maintenance/VentanasCopia.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <cerrno>

#include "maintenance/CopiaSeguridad.h"
#include "maintenance/PiezasMantenimiento.h"
#include "platform/Archivos.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/MessageService.h"
#include "shell/Ventanas.h"

namespace torven {

namespace {

// Layout in pixels. Full-width boxes and lists span kAncho minus both margins: 560 − 2·24 = 512. A
// box sharing its row with a folder button is narrowed by the button's 150 plus an 8-pixel gap,
// giving 354.
constexpr int kAncho = 560;
constexpr int kMargen = 24;
constexpr int kAltoCaja = 26;
constexpr int kAnchoBotonCarpeta = 150;

const QString kTorven = QStringLiteral("Torven");

// Every notice of these windows has a single OK button, and defaults to the exclamation icon and
// the title "Torven".
void avisar(const QString& texto, MsgIcon icono = MsgIcon::Exclamation, const QString& titulo = kTorven)
{
    MessageService::show(texto, titulo, icono, MsgButtons::Ok);
}

// Runs `trabajo` with a progress window fed by its steps.
template <typename Trabajo>
auto ConProgreso(QWidget* ventana, Trabajo trabajo)
{
    // A range of 0..0 makes the bar a busy indicator until a step reports a known total.
    const std::unique_ptr<QProgressDialog> progreso = VentanaDeProgreso(ventana, ventana->windowTitle(), false);
    progreso->setRange(0, 0);
    progreso->show();
    // Each step sets the label and maps its progress onto 0..1000 so that qint64 sizes fit the int
    // range. For example, hecho 3 000 000 of total 12 000 000 gives 250. std::min keeps a step
    // that overshoots its total at 1000, and a total of zero or less goes back to the busy
    // indicator.
    auto r = trabajo([&](const QString& paso, qint64 hecho, qint64 total) {
        progreso->setLabelText(paso);
        if (total > 0) {
            progreso->setRange(0, 1000);
            progreso->setValue(static_cast<int>(std::min<qint64>(1000, hecho * 1000 / total)));
        } else {
            progreso->setRange(0, 0);
            progreso->setValue(0);
        }
    });
    // The window is closed once trabajo returns, and whatever trabajo returned is passed on
    // unchanged.
    progreso->close();
    return r;
}

}  // namespace

// ---------------------------------------------------------------------------

VentanaCopias::VentanaCopias(const QString& titulo, const QString& nombre, const QString& carpetaDatos, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(nombre);
    setWindowTitle(titulo);
    // An empty folder argument means the database's own data folder. Any other folder is made
    // absolute so that later path comparisons and joins do not depend on the working directory.
    carpetaDatos_ = carpetaDatos.isEmpty() ? Database::instance().dataDir() : QDir(carpetaDatos).absolutePath();
    Aceptar = new QPushButton(QStringLiteral("Aceptar"), this);
    Aceptar->setObjectName(QStringLiteral("Aceptar"));
    Salir = new QPushButton(QStringLiteral("Salir"), this);
    Salir->setObjectName(QStringLiteral("Salir"));
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    Salir->setFont(f);
    // While a run is going on, Salir does nothing, so this button cannot close the window in the
    // middle of a copy or restore.
    connect(Salir, &QPushButton::clicked, this, [this] {
        if (!ocupado_)
            accept();
    });
}

void VentanaCopias::paintEvent(QPaintEvent* ev)
{
    // The background is painted first, and the dialog's own painting is drawn over it.
    fondo_.pintar(this);
    QDialog::paintEvent(ev);
}

QLineEdit* VentanaCopias::CajaCarpeta(const QString& nombre, int y)
{
    auto* c = new QLineEdit(this);
    c->setObjectName(nombre);
    c->setReadOnly(true);
    c->setGeometry(kMargen, y, kAncho - 2 * kMargen, kAltoCaja);
    return c;
}

QPushButton* VentanaCopias::BotonCarpeta(const QString& nombre, int y)
{
    auto* b = new QPushButton(QStringLiteral("Cambiar carpeta..."), this);
    b->setObjectName(nombre);
    // The button is right-aligned at x = 560 − 24 − 150 = 386 and is 2 pixels taller than the box
    // beside it.
    b->setGeometry(kAncho - kMargen - kAnchoBotonCarpeta, y, kAnchoBotonCarpeta, kAltoCaja + 2);
    return b;
}

QListWidget* VentanaCopias::Lista(const QString& nombre, int y, int alto)
{
    auto* l = new QListWidget(this);
    l->setObjectName(nombre);
    l->setGeometry(kMargen, y, kAncho - 2 * kMargen, alto);
    return l;
}

VentanaCopias::Origen VentanaCopias::OrigenDeCopias(int alto)
{
    Etiqueta(QStringLiteral("Origen"), QStringLiteral("Label4"), this)->setGeometry(kMargen, 14, 300, 22);
    Origen o;
    o.carpeta = CajaCarpeta(QStringLiteral("Dir1"), 38);
    o.carpeta->setFixedWidth(kAncho - 2 * kMargen - kAnchoBotonCarpeta - 8);
    o.cambiar = BotonCarpeta(QStringLiteral("CambiarDir1"), 37);
    Etiqueta(QStringLiteral("Copias de seguridad disponibles"), QStringLiteral("Label2"), this)
        ->setGeometry(kMargen, 74, 400, 22);
    o.copias = Lista(QStringLiteral("File1"), 98, alto);
    // The lambda copies o, which holds only widget pointers. It sets the folder box and refills
    // the list with the backups found in that folder, keeping the selection when the same name is
    // still there.
    const auto mostrar = [o](const QString& carpeta) {
        o.carpeta->setText(QDir::toNativeSeparators(carpeta));
        Llenar(o.copias, copiasEn(carpeta));
    };
    // The list changes only when the folder dialog is accepted. The dialog starts from the box's
    // current folder.
    connect(o.cambiar, &QPushButton::clicked, this, [this, o, mostrar] {
        if (const auto c = ElegirCarpeta(QDir::fromNativeSeparators(o.carpeta->text())))
            mostrar(*c);
    });
    // The backup folder is created before it is first shown, so the list starts there. If creating
    // it fails, the folder is still shown and its list simply comes out empty or unreadable.
    crearCarpetaCopias(carpetaDatos_);
    mostrar(carpetaCopias(carpetaDatos_));
    return o;
}

void VentanaCopias::Cerrar(int y)
{
    Salir->setGeometry(kMargen + 40, y, 170, 32);
    Aceptar->setGeometry(kAncho - kMargen - 40 - 170, y, 170, 32);
    // The height is y plus the 32-pixel buttons plus a 22-pixel bottom margin. For example,
    // Backup's Cerrar(306) gives a window 360 pixels high.
    setFixedSize(kAncho, y + 32 + 22);
    PrepararVentana(this, Cierre::SoloBotones);
}

std::optional<QString> VentanaCopias::ElegirCarpeta(const QString& actual)
{
    // A folder that is not there (or is a file) starts the dialog at the folder holding it.
    const QString inicio = QFileInfo(actual).isDir() ? actual : QFileInfo(actual).absolutePath();
    QFileDialog dlg(this, QStringLiteral("Seleccione la carpeta"), inicio);
    dlg.setObjectName(QStringLiteral("ElegirCarpeta"));
    dlg.setFileMode(QFileDialog::Directory);
    dlg.setOption(QFileDialog::ShowDirsOnly, true);
    // The platform's native dialog is used except when MessageService reports a scripted run.
    dlg.setOption(QFileDialog::DontUseNativeDialog, MessageService::scripted());
    // A cancelled dialog, or one accepted with nothing chosen, gives nullopt, and the caller keeps
    // its current folder.
    if (MessageService::execModal(&dlg) != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return std::nullopt;
    return QDir::cleanPath(dlg.selectedFiles().constFirst());
}

QString VentanaCopias::Elegido(const QListWidget* lista)
{
    const QList<QListWidgetItem*> elegidos = lista->selectedItems();
    // The last selected item is returned. With a single selection that is simply the chosen entry.
    return elegidos.isEmpty() ? QString() : elegidos.constLast()->text();
}

void VentanaCopias::Llenar(QListWidget* lista, const QStringList& archivos)
{
    // The selection is remembered by its text before clear() drops the items. It is selected again
    // only when an entry with exactly that name comes back.
    const QString antes = Elegido(lista);
    lista->clear();
    lista->addItems(archivos);
    const QList<QListWidgetItem*> igual = lista->findItems(antes, Qt::MatchExactly);
    if (!antes.isEmpty() && !igual.isEmpty())
        lista->setCurrentItem(igual.constFirst());
}

void VentanaCopias::Ocupar(bool ocupado)
{
    ocupado_ = ocupado;
    // This switches every push button of the window, including the folder buttons. So after
    // Ocupar(false), a button with its own enabling rule (Backup's Aceptar) must have that rule
    // applied again.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setEnabled(!ocupado);
}

// ---------------------------------------------------------------------------

Backup::Backup(QWidget* parent)
    : VentanaCopias(QStringLiteral("Backup de la Base de Datos"), QStringLiteral("Backup"), {}, parent)
{
    // This is Backup's layout from top to bottom: the data folder, its files, the destination
    // folder with its button, and the file name box, at y = 14 through 252.
    Etiqueta(QStringLiteral("Carpeta de los archivos de datos"), QStringLiteral("Label3"), this)
        ->setGeometry(kMargen, 14, 400, 22);
    Dir1 = CajaCarpeta(QStringLiteral("Dir1"), 38);
    Etiqueta(QStringLiteral("Ficheros a Comprimir"), QStringLiteral("Label2"), this)->setGeometry(kMargen, 74, 400, 22);
    File1 = Lista(QStringLiteral("File1"), 98, 52);
    // The list only shows which files will go into the backup; nothing in it can be selected.
    File1->setSelectionMode(QAbstractItemView::NoSelection);
    Etiqueta(QStringLiteral("Carpeta destino"), QStringLiteral("Label4"), this)->setGeometry(kMargen, 164, 400, 22);
    Dir2 = CajaCarpeta(QStringLiteral("Dir2"), 188);
    Dir2->setFixedWidth(kAncho - 2 * kMargen - kAnchoBotonCarpeta - 8);
    CambiarDir2 = BotonCarpeta(QStringLiteral("CambiarDir2"), 187);
    Etiqueta(QStringLiteral("Nombre del fichero destino"), QStringLiteral("Label1"), this)->setGeometry(kMargen, 228, 400, 22);
    txtFilenameDest = new QLineEdit(this);
    txtFilenameDest->setObjectName(QStringLiteral("txtFilenameDest"));
    txtFilenameDest->setGeometry(kMargen, 252, kAncho - 2 * kMargen, kAltoCaja);
    // A chosen folder replaces Dir2's text, and Aceptar_Click reads it back from there.
    connect(CambiarDir2, &QPushButton::clicked, this, [this] {
        if (const auto c = ElegirCarpeta(Dir2->text()))
            Dir2->setText(QDir::toNativeSeparators(*c));
    });
    connect(Aceptar, &QPushButton::clicked, this, &Backup::Aceptar_Click);
    setTabOrder(txtFilenameDest, Aceptar);
    setTabOrder(Aceptar, Salir);
    setTabOrder(Salir, CambiarDir2);

    // The backup folder is created before PrepararListas shows it as the destination.
    crearCarpetaCopias(carpetaDatos());
    // The proposed file name is derived from the current time; the user may edit it before
    // accepting.
    txtFilenameDest->setText(nombrePropuesto(Clock::now()));
    PrepararListas();
    Cerrar(306);
    txtFilenameDest->setFocus();
}

void Backup::ShowMe(QWidget* parent)
{
    // The window lives on the stack, so it is destroyed once the modal run returns.
    Backup w(parent);
    MessageService::execModal(&w);
}

void Backup::PrepararListas()
{
    Dir1->setText(QDir::toNativeSeparators(carpetaDatos()));
    Llenar(File1, archivosDeDatosEn(carpetaDatos()));
    // Aceptar is usable only when the data folder holds at least one data file.
    Aceptar->setEnabled(File1->count() > 0);
    // The backup folder, also when it could not be made: a backup is written
    // only into the folder shown here.
    Dir2->setText(QDir::toNativeSeparators(carpetaCopias(carpetaDatos())));
}

void Backup::Aceptar_Click()
{
    // This guards against a second click during a run, and against a data folder with no files.
    if (ocupado() || File1->count() == 0)
        return;
    QString error;
    // nombreDeCopia fills error when the typed name is not acceptable. In that case nothing is
    // written and focus returns to the name box.
    const QString nombre = nombreDeCopia(txtFilenameDest->text(), &error);
    if (!error.isEmpty()) {
        avisar(error);
        txtFilenameDest->setFocus();
        return;
    }
    const QString carpeta = QDir::fromNativeSeparators(Dir2->text());
    // Only the default backup folder is created on demand. A folder picked by the user must
    // already exist.
    if (carpeta == carpetaCopias(carpetaDatos()))
        crearCarpetaCopias(carpetaDatos());
    if (!QFileInfo(carpeta).isDir()) {
        avisar(QStringLiteral("ERROR: La carpeta destino %1 no existe y no se puede crear.%2"
                              "Elija otra carpeta con \"Cambiar carpeta...\". No se generó ninguna copia.")
                   .arg(QDir::toNativeSeparators(carpeta), kCrLf));
        return;
    }
    const QString destino = QDir(carpeta).filePath(nombre);
    // An existing file is never overwritten; the user has to pick another name.
    if (QFileInfo::exists(destino)) {
        avisar(QStringLiteral("Atención: El archivo ya había sido generado"));
        return;
    }
    // From here until Ocupar(false), every button is off and Salir ignores clicks.
    Ocupar(true);
    const QString falla = ConProgreso(this, [&](const AvanceCopia& avance) { return hacerCopia(destino, avance); });
    Ocupar(false);
    // Ocupar(false) turned Aceptar on unconditionally, so its rule of needing data files is
    // applied again here.
    Aceptar->setEnabled(File1->count() > 0);
    // hacerCopia returns an empty text on success. Otherwise its text goes into the message, and
    // whether that text contains "incompleto" picks which closing sentence follows.
    if (falla.isEmpty())
        avisar(textoCopiaGenerada());
    else
        avisar(QStringLiteral("ERROR: No se pudo generar la copia de seguridad %1.%2%3%2%4")
                   .arg(QDir::toNativeSeparators(destino), kCrLf, falla,
                        falla.contains(QStringLiteral("incompleto"))
                            ? QStringLiteral("Los archivos de datos no cambiaron.")
                            : QStringLiteral("No se dejó ningún archivo de copia; los archivos de datos no cambiaron.")));
}

// ---------------------------------------------------------------------------

Restore::Restore(QWidget* parent, const QString& carpeta)
    : VentanaCopias(QStringLiteral("Restauracion de las Bases de Datos"), QStringLiteral("Restore"), carpeta, parent)
{
    // The backups list is 150 pixels high. The destination part starts below it at y = 262.
    const Origen o = OrigenDeCopias(150);
    Dir1 = o.carpeta;
    CambiarDir1 = o.cambiar;
    File1 = o.copias;
    Etiqueta(QStringLiteral("Destino"), QStringLiteral("Label1"), this)->setGeometry(kMargen, 262, 300, 22);
    Dir2 = CajaCarpeta(QStringLiteral("Dir2"), 286);
    Etiqueta(QStringLiteral("Archivos a sustituir en su sistema"), QStringLiteral("Label3"), this)
        ->setGeometry(kMargen, 322, 400, 22);
    File2 = Lista(QStringLiteral("File2"), 346, 52);
    // This list only shows which data files a restore would replace.
    File2->setSelectionMode(QAbstractItemView::NoSelection);
    connect(Aceptar, &QPushButton::clicked, this, &Restore::Aceptar_Click);
    PrepararDestino();
    // Cerrar(414) gives a window 468 pixels high.
    Cerrar(414);
    setTabOrder(File1, Aceptar);
    setTabOrder(Aceptar, Salir);
    setTabOrder(Salir, CambiarDir1);
    File1->setFocus();
}

void Restore::ShowMe(QWidget* parent, const QString& carpetaDatos)
{
    Restore w(parent, carpetaDatos);
    MessageService::execModal(&w);
}

void Restore::PrepararDestino()
{
    Dir2->setText(QDir::toNativeSeparators(carpetaDatos()));
    Dir2->setEnabled(false);
    Llenar(File2, archivosDeDatosEn(carpetaDatos()));
}

void Restore::Aceptar_Click()
{
    // The selection is read before the busy check. With nothing chosen, the user is warned and
    // nothing runs.
    const QString nombre = Elegido(File1);
    if (ocupado())
        return;
    if (nombre.isEmpty()) {
        avisar(QStringLiteral("Atención: El archivo de Back-up no esta disponible o no ha sido seleccionado"));
        return;
    }
    // The backup is looked up in the folder shown in Dir1, which may differ from the default
    // backup folder.
    const QString archivo = QDir(QDir::fromNativeSeparators(Dir1->text())).filePath(nombre);
    // The files replaced are kept first, as a backup of their own that undoes the restore.
    const QString carpetaAnterior = carpetaCopias(carpetaDatos());
    // nombreCopiaAnterior picks the name of the safety copy inside the default backup folder. It
    // is named in the question before anything is done.
    const QString anterior = QDir(carpetaAnterior).filePath(nombreCopiaAnterior(carpetaAnterior, Clock::now()));
    // The question shows the chosen backup's last-modified time, formatted as day/month/year
    // hours:minutes, so the user can judge its age.
    const QString pregunta =
        QStringLiteral("Atención: Los archivos de datos del sistema serán reemplazados por los de la copia de "
                       "seguridad \"%1\" del %2.%3"
                       "Antes se guardarán los archivos actuales en la copia \"%4\" de la carpeta %5: "
                       "restaurándola se deshace este cambio.%3"
                       "Desea Continuar ?")
            .arg(nombre, QFileInfo(archivo).lastModified().toString(QStringLiteral("dd/MM/yyyy HH:mm")), kCrLf,
                 QFileInfo(anterior).fileName(), QDir::toNativeSeparators(carpetaAnterior));
    // Every question of this restore defaults to No.
    const auto preguntar = [](const QString& texto) {
        return MessageService::show(texto, kTorven, MsgIcon::Exclamation, MsgButtons::YesNo, MsgAnswer::No) ==
               MsgAnswer::Yes;
    };
    if (!preguntar(pregunta))
        return;
    // When the files replaced cannot be kept, the user says whether to restore without them.
    bool sinCopia = false;
    Ocupar(true);
    // restaurarCopia calls the inner lambda when the current files cannot be saved first. The
    // user's answer both decides whether the restore goes on and is recorded in sinCopia for the
    // final message.
    const ResultadoRestauracion r = ConProgreso(this, [&](const AvanceCopia& avance) {
        return restaurarCopia(archivo, carpetaDatos(), avance, anterior, [&](const QString& porque) {
            sinCopia = preguntar(preguntaRestaurarSinCopia(porque));
            return sinCopia;
        });
    });
    // After the run, both lists are read again. The data files may have changed, and the safety
    // copy may now appear in Dir1's folder.
    Ocupar(false);
    PrepararDestino();
    Llenar(File1, copiasEn(QDir::fromNativeSeparators(Dir1->text())));
    using Estado = ResultadoRestauracion::Estado;
    const QString cabeza = QStringLiteral("ERROR: No se pudo restaurar la copia de seguridad %1.").arg(nombre);
    // The last sentence names the safety copy when one was made. If none was made and the user
    // agreed to go on without it, the sentence says so; otherwise it is empty.
    const QString guardada =
        !r.copiaAnterior.isEmpty()
            ? kCrLf + QStringLiteral("Los archivos de datos que había antes quedaron guardados en la copia \"%1\".")
                          .arg(QFileInfo(r.copiaAnterior).fileName())
        : sinCopia ? kCrLf + QStringLiteral("No se guardó ninguna copia de los archivos de datos que había antes.")
                   : QString();
    // Each outcome gets its own message. Only a restore that succeeded, or whose data files could
    // not be reopened, mentions the safety copy.
    switch (r.estado) {
    case Estado::Restaurada:
        avisar(textoCopiaRestaurada() + guardada);
        break;
    case Estado::Desistida:
        break;   // the user's own answer: nothing was touched
    case Estado::Rechazada:
        avisar(cabeza + kCrLf + r.detalle + kCrLf + QStringLiteral("Los archivos de datos quedaron como estaban."));
        break;
    case Estado::Fallida:
        avisar(cabeza + kCrLf + r.detalle + kCrLf +
               QStringLiteral("Se volvió a los archivos de datos que había antes; quedaron como estaban."));
        break;
    case Estado::SinArchivos:
        avisar(cabeza + kCrLf + r.detalle + kCrLf +
               QStringLiteral("No se pudieron abrir nuevamente los archivos de datos. Salga del sistema y vuelva "
                              "a ingresar; los archivos anteriores se ponen en su lugar al iniciar.") +
               guardada);
        break;
    }
}

// ---------------------------------------------------------------------------

RemoveBackup::RemoveBackup(QWidget* parent)
    : VentanaCopias(QStringLiteral("Remover Copias de Seguridad de las Bases de Datos"), QStringLiteral("RemoveBackup"),
                    {}, parent)
{
    // The backups list is 240 pixels high here, since this window has nothing below it but the
    // buttons.
    const Origen o = OrigenDeCopias(240);
    Dir1 = o.carpeta;
    CambiarDir1 = o.cambiar;
    File1 = o.copias;
    connect(Aceptar, &QPushButton::clicked, this, &RemoveBackup::Aceptar_Click);
    // Cerrar(356) gives a window 410 pixels high.
    Cerrar(356);
    setTabOrder(File1, Aceptar);
    setTabOrder(Aceptar, Salir);
    setTabOrder(Salir, CambiarDir1);
    File1->setFocus();
}

void RemoveBackup::ShowMe(QWidget* parent)
{
    RemoveBackup w(parent);
    MessageService::execModal(&w);
}

void RemoveBackup::Aceptar_Click()
{
    const QString nombre = Elegido(File1);
    const QString carpeta = QDir::fromNativeSeparators(Dir1->text());
    const QString ruta = QDir(carpeta).filePath(nombre);
    // An empty selection, or a name that is no longer a file in that folder, is refused before
    // asking anything.
    if (nombre.isEmpty() || !QFileInfo(ruta).isFile()) {
        avisar(QStringLiteral("el archivo no se encuentra o no fue seleccionado."), MsgIcon::Information,
               QStringLiteral("TORVEN"));
        return;
    }
    if (!MessageService::askBeforeDeleting(QStringLiteral("Atencion: esta por desechar la copia de seguridad "
                                                          "especificada.") +
                                               kCrLf + QStringLiteral("Desea Continuar ?"),
                                           QStringLiteral("Torven: Desechar de Copia de Seguridad"),
                                           MsgIcon::Information))
        return;
    // A read-only file goes too.
    QFile::setPermissions(ruta, QFile::permissions(ruta) | QFileDevice::WriteOwner);
    // errno is read right after the delete, before the list refresh and other calls can change it.
    // textoFallaDeDisco then explains the failure from that errno.
    const bool borrado = borrarArchivo(ruta);
    const int err = errno;
    // The list is refreshed whether or not the delete succeeded, so it shows what is actually in
    // the folder.
    Llenar(File1, copiasEn(carpeta));
    if (!borrado) {
        avisar(QStringLiteral("ERROR: No se pudo borrar el archivo %1.").arg(QDir::toNativeSeparators(ruta)) + kCrLf +
               textoFallaDeDisco(err, QFileInfo(ruta).absolutePath()));
        return;
    }
    avisar(QStringLiteral("borrado exitoso"), MsgIcon::Information);
}

}  // namespace torven
