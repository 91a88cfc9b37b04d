#pragma once
// The program's start and end.
//
// Start, in this order: one instance only (a lock on a file of the data
// folder), the manual's path, what a restore, a backup or a clean end cut
// short left undone or removed, both data files opened and checked
// (created when both are missing; a question when one is), the schema upgrade, the
// migration and the version record from version.txt in one transaction over
// both files, the program's regional settings.  A failing step tells the
// user which file or step failed and the program ends cleanly: what was
// opened is closed again and the files hold what they held before.

#include <QString>

namespace torven {

// Cancelado: a data file was missing beside the other and the user chose
// not to start with a new empty one; nothing was touched.
enum class ResultadoInicio { Listo, YaAbierto, Fallido, Cancelado };

// Runs the start on the data folder and the program folder (which becomes
// the program-wide one).  YaAbierto: another instance holds the data folder;
// the user was told and nothing was opened.
ResultadoInicio iniciarPrograma(const QString& dataFolder, const QString& programFolder);

// The end of a confirmed exit: the user's regional settings back, both data
// files closed, the instance lock released.  Safe to call more than once.
void finalizarPrograma();

// The single-instance lock on a data folder, held on its lock file until
// released or until the program ends in any way: false when another running
// program holds it.
bool tomarInstancia(const QString& dataFolder);
void liberarInstancia();

// Background picture of the main window for a screen of that many pixels,
// relative to the program folder.
QString fondoPorPantalla(int ancho, int alto);

// Qt's own Spanish texts (standard buttons "Sí"/"No", dialogs).  Returns
// whether they were found.
bool instalarTraduccionesQt();

// Empties the school, declaration, plan, payment, fee and voucher tables of
// both files in one transaction (the reference tables and the version record
// keep their rows).  Throws DbError, with nothing deleted, when it fails.
void vaciarDatos();

}  // namespace torven
