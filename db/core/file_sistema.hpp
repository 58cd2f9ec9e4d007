#pragma once
// Whole-file reads and writes with the operating system's error texts in the
// form "{description} (os error {n})". A file is written under a temporary
// name in its folder and published only once complete, so a failed or
// interrupted write never leaves a partial file where the user looks.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace orvanta {

/// Refuses a path holding a NUL: the system calls would cut it there and
/// reach another file.
void controlla_percorso(const std::string& percorso);

/// The ErroreComando text for errno `codice`.
std::string testo_errore_os(int codice);

/// "il file {} non esiste" and "il file {} esiste già", quoting the path as given.
std::string file_non_esiste(const std::string& percorso);
std::string file_esiste_gia(const std::string& percorso);

/// True when anything is at `percorso` (symbolic links followed).
bool esiste_percorso(const std::string& percorso);

/// Renames `da` to `a` unless something is already at `a`: 0, or the errno
/// of the failure (EEXIST when the name is taken). Where the file system
/// offers no atomic way, the name is looked at just before a plain rename.
int rinomina_senza_sostituire(const std::string& da, const std::string& a);

/// A new, empty file beside `percorso`, in the same folder so that a rename
/// can publish it there; removed again unless published, together with the
/// journal files a database built in it may have left. It is locked while
/// the object lives, so that one left by a killed process can be told from
/// one still in use.
class FileTemporaneo {
public:
    explicit FileTemporaneo(const std::string& percorso);
    FileTemporaneo(const FileTemporaneo&) = delete;
    FileTemporaneo& operator=(const FileTemporaneo&) = delete;
    ~FileTemporaneo();

    const std::string& percorso() const { return percorso_; }
    /// Writes `contenuto`, gives the file `modo` when one is given and
    /// flushes it to the disk.
    void scrivi(std::string_view contenuto, int modo = -1);
    /// Gives the file `modo` when one is given and flushes it to the disk,
    /// for a file that another writer (a database copy) filled.
    void consolida(int modo = -1);
    /// Moves the file to `destinazione` unless something is already there
    /// ("il file {} esiste già", with `nome_mostrato`).
    void pubblica_senza_sostituire(const std::string& destinazione, const std::string& nome_mostrato);
    /// Moves the file to `destinazione`, replacing what is there.
    void pubblica_sostituendo(const std::string& destinazione);

    /// Removes from the folder of `percorso` the temporary files (and their
    /// journals) that no living process holds: those a killed process left.
    /// A file made in the last few seconds is left alone.
    static void rimuovi_abbandonati(const std::string& percorso);

private:
    std::string percorso_;
    int blocco_ = -1;
    bool pubblicato_ = false;
};

/// Creates or truncates the file at `percorso` (never through a symbolic
/// link), writes `contenuto` and flushes it to the disk; the text of the
/// operating system's error on failure.
void scrivi_file_sincronizzato(const std::string& percorso, std::string_view contenuto);

/// Where a long content goes a piece at a time.
using ScaricoTesto = std::function<void(std::string_view)>;

/// The same for a content too long to be held whole: `produttore` hands
/// the pieces, in order, to the scarico it is given.
void scrivi_file_sincronizzato(const std::string& percorso, const std::function<void(const ScaricoTesto&)>& produttore);

/// Creates `percorso` holding `contenuto`; anything already there, also a
/// symbolic link, is "il file {} esiste già" and stays as it was.
void crea_file(const std::string& percorso, std::string_view contenuto);

/// Writes `contenuto` in place of the file at `percorso`, or of the file a
/// symbolic link there points to, keeping its permissions; a new file when
/// there is none. Anything but a regular file is refused. A failed write
/// leaves the old file as it was.
void sostituisci_file(const std::string& percorso, std::string_view contenuto);

/// A file the user chose to write: with `sostituzione_confermata` (the user
/// agreed to replace what is there) as `sostituisci_file`, else as
/// `crea_file`, which leaves an existing file as it was.
void salva_file(const std::string& percorso, std::string_view contenuto, bool sostituzione_confermata);

/// Reads the whole regular file, refusing it when larger than `massimo`
/// bytes (checked before reading) with `testo_troppo_grande`. A FIFO, device
/// or socket is refused without being opened for a blocking read.
std::string leggi_file(const std::string& percorso, std::uintmax_t massimo, const std::string& testo_troppo_grande);

/// Reads the whole regular file, whatever its size.
std::string leggi_file(const std::string& percorso);

/// The lower-cased (ASCII letters only) extension of the file name: the
/// text after its last ".", empty when there is none, when the name starts
/// with that dot, when the path ends in ".." or is a root, or when the
/// extension is not UTF-8.
std::string estensione_minuscola(const std::string& percorso);

/// The size in bytes of what is at `percorso` (symbolic links followed).
std::uintmax_t dimensione_file(const std::string& percorso);

}  // namespace orvanta
