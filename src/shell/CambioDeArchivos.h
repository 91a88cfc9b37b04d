#pragma once
// Putting another pair of data files in place of the current ones (a
// restored backup) so that no moment leaves a file missing and a program
// that dies midway loses nothing.
//
// Everything happens in the folder "restauracion.tmp" of the data folder:
//   nuevos/       the files to put in place, checked beforehand;
//   anteriores/   the current files, kept (hard links, or copies where the
//                 file system has no links) before anything moves, with
//                 any journal that lay beside them;
//   pedido        says what the change puts in place (a backup's path),
//                 while the data folder holds the files of before: from
//                 the change's start until the current files are kept,
//                 and again once they are back after a change that did
//                 not end, until the user has been told;
//   en-curso      the same note, renamed from pedido in one step once the
//                 current files are kept, until the new ones are open and
//                 upgraded.
// Each new file replaces the current one by a rename, and no journal of a
// file of before is left beside the file that replaces it.  Whenever
// en-curso is found (a failure, or the next start after a program that
// died), the kept files go back in place with the journals of the new ones
// removed and their own put back, so the data folder holds exactly what it
// held before.  Whichever of the two
// notes is found, the change did not end and the files are those of before.
// A change whose end the program tells itself (refused, failed) loses its
// note first, so that nothing says later that it did not end.
// Every step on the disk that fails is told in the system's words, naming
// the data folder (textoFallaDeDisco), never the change's own folders.

#include <QString>
#include <optional>

namespace torven {

inline const QString kCarpetaRestauracion = QStringLiteral("restauracion.tmp");

// The folder of a change in `dataDir`, and its two sub-folders.
QString carpetaRestauracion(const QString& dataDir);
QString carpetaNuevos(const QString& dataDir);
QString carpetaAnteriores(const QString& dataDir);

// Throws away what an earlier change left (after putting the kept files
// back when it was under way), makes an empty nuevos/ folder, owner-only,
// and notes what this change puts in place (`que`, a backup's path).
// Throws DbError.
void prepararCambioDeArchivos(const QString& dataDir, const QString& que);

// Keeps the current files, marks the change as under way and moves the
// files of nuevos/ into place.  The program's connection is closed, or
// holds both files (Database::retenerArchivos), so that no other program
// writes them meanwhile: then the files are read only through it.  Throws
// DbError; the caller then runs quitarCambioDeArchivos.
void ponerArchivosNuevos(const QString& dataDir);

// Puts the kept files back when a change is under way (the connection
// closed, or holding the files of before).  Returns what a change that did not end was to put in place
// (as given to prepararCambioDeArchivos), nullopt when no change was left
// unended; its note stays until quitarCambioDeArchivos, so that a start
// cut before it told the user tells the next one.  Throws DbError when the
// files of before cannot be put back.
std::optional<QString> volverArchivosAnteriores(const QString& dataDir);

// Ends a change that is not to go on: the kept files back in place when it
// was under way (volverArchivosAnteriores), then its note removed, then
// the rest.  True when nothing of it is left; false, with errno, when
// something stays (without its note it is only something more to remove).
// Throws DbError when the files of before cannot be put back.
bool quitarCambioDeArchivos(const QString& dataDir);

// The change is complete: drops the mark and the kept files.
void terminarCambioDeArchivos(const QString& dataDir);

}  // namespace torven
