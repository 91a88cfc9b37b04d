#pragma once
// A disk that fails where a test asks: a VFS over the system's one that
// lets SQLite's removal of a commit's journal (the one naming both files,
// "kelmora.db-mj...", or a file's own, "kelmora.db-journal") fail, as a
// full or faulty disk would.  Real
// files, real SQLite; only the answer of that one step changes.

#include <QString>

namespace torven::test {

enum class FallaDisco {
    // The journal is removed (the commit took effect), then the sync of
    // its folder fails: SQLite reports a disk I/O error all the same.
    SincronizarTrasBorrarDiario,
    // The journal cannot be removed: the commit does not take effect and
    // SQLite puts both files back as they were.
    BorrarDiario,
    // As SincronizarTrasBorrarDiario, and from then on the disk cannot say
    // whether a journal is there, so no page can be read (until
    // desarmar()).
    SincronizarTrasBorrarDiarioSinLectura,
};

// Which journal's removal fails: the one naming both files, which a commit
// over both removes ("kelmora.db-mj..."), or the file's own journal, which a
// commit of one file alone removes ("kelmora.db-journal").
enum class DiarioDisco { Comun, DeUnArchivo };

// While it lives, every connection opened goes through the failing disk;
// the program-wide connection is opened again on its folder so that it
// does too.  Connections opened meanwhile keep it until they close.
class DiscoConFallas {
public:
    DiscoConFallas();
    ~DiscoConFallas();
    DiscoConFallas(const DiscoConFallas&) = delete;
    DiscoConFallas& operator=(const DiscoConFallas&) = delete;

    // The next removal of a commit journal of that kind fails so.
    void armar(FallaDisco f, DiarioDisco diario = DiarioDisco::Comun);
    // The disk answers again as the system's does.
    void desarmar();
    // How many removals of commit journals naming both files were asked
    // for since the disk was installed.
    int diariosComunes() const;
    // Whether the armed failure happened.
    bool fallo() const;
};

}  // namespace torven::test
