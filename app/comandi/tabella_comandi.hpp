#pragma once
// The wire protocol between the page and the back end: every command with its
// arguments (read in this order), its answer, how it reaches its project file
// and the handler that runs its body. Declared once, as data, in tabella_comandi.cpp.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/comandi/argomenti.hpp"
#include "app/comandi/risposte.hpp"
#include "db/core/connessione.hpp"
#include "db/core/errore.hpp"
#include "db/core/scrittore_json.hpp"

namespace orvanta {

/// How a command reaches its file before its body runs.
enum class Accesso {
    Opener,     // the project opener: opened, migrated, project row required
    Database,   // opened and migrated, project row not required
    Esistente,  // the file must exist; opened and closed by the body's routine
    Propria,    // the command opens or creates its files itself
    Nessuna,    // no project file at all
};

/// What a command does to its project file. Stated for every command that
/// writes: the frame holds any other to reading.
enum class Effetto {
    Lettura,    // reads only; a write through its connection fails
    Scrittura,  // the body runs in one transaction that takes the write lock
                // first (BEGIN IMMEDIATE), so waiting writers get the busy
                // timeout and a failure leaves nothing written
    Creazione,  // writes, and may create the file when it is missing; only
                // a command that makes a new project file states it
};

/// What a command body receives.
struct ContestoComando {
    std::string_view nome;
    const Argomenti& arg;
    Connessione* db = nullptr;  // Opener and Database
    int64_t progetto_id = 0;    // Opener
    // Where a body that writes its result as text may hand it over while it
    // writes; set only when the transport sends answers as they are written
    // and the command only reads, so nothing sent can be taken back.
    ConsegnaJson consegna;

    /// The open file of an Opener or Database command; for any other access
    /// asking for it is a fault of the program.
    Connessione& conn() const {
        if (db == nullptr)
            throw ErroreInterno("il comando " + std::string(nome) + " chiede una connessione che non apre");
        return *db;
    }
};

/// A result its command wrote itself as JSON text: the big reads write their
/// rows straight to text, which the reply carries as it is, never parsed
/// into a value and written again. With the context's consegna, the text
/// not handed over yet: the part of the answer that follows what was sent.
struct JsonScritto {
    std::string testo;
};

/// A command body: one whose result is a value, or one that writes its
/// result as JSON text. Exactly one of the two is set: a row of the table
/// cannot be written without its handler.
struct Gestore {
    Json (*valore)(ContestoComando&) = nullptr;
    JsonScritto (*scritto)(ContestoComando&) = nullptr;

    Gestore(Json (*corpo)(ContestoComando&)) : valore(corpo) {}
    Gestore(JsonScritto (*corpo)(ContestoComando&)) : scritto(corpo) {}
};

struct DefinizioneComando {
    std::string_view nome;
    std::vector<Argomento> argomenti;
    Risposta risposta;
    Accesso accesso;
    Gestore gestore;
    Effetto effetto = Effetto::Lettura;
};

/// All commands, grouped by subsystem.
const std::vector<DefinizioneComando>& tabella_comandi();

/// Exact, case-sensitive lookup; nullptr when the name is not a command.
const DefinizioneComando* trova_comando(std::string_view nome);

}  // namespace orvanta
