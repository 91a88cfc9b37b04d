#pragma once
// Where the program's files and the data files live.

#include <QString>

namespace torven {

// The data folder: $TORVEN_DATA when set, else the user's application data
// folder (e.g. ~/.local/share/TORVEN).  Backups live here too.
QString dataFolder();

// The program folder: the folder of the running executable, where
// version.txt, the pictures, the manual and the voucher templates lie.
// Tests may point it elsewhere with setProgramFolder().
QString programFolder();
void setProgramFolder(const QString& folder);

}  // namespace torven
