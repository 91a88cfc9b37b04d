#pragma once
// Creating and opening the two data files.

#include <QString>
#include <QStringList>

namespace torven {

class Database;

// Creates the whole schema and the delivered rows in whichever of the two
// files is new.  Runs in one transaction.
void createDataFiles(Database& db, bool mainIsNew, bool publicIsNew);

// Opens the data files of dataDir on the program-wide connection, creating
// the missing ones.  Throws DbError naming the file.
void openDataFiles(const QString& dataDir);

// Parses one line of our CSV files: fields separated by ",", a field may be
// quoted with '"' (a doubled quote inside stands for one).  An empty
// unquoted field is Null; a quoted empty field is the empty text.
QList<QVariant> parseCsvLine(const QString& line);

}  // namespace torven
