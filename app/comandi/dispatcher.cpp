#include "app/comandi/dispatcher.hpp"

#include <memory>
#include <utility>

#include "app/comandi/corpo_json.hpp"
#include "app/comandi/tabella_comandi.hpp"
#include "db/core/apertura.hpp"
#include "db/core/progetti.hpp"
#include "db/core/testo.hpp"

namespace orvanta {
namespace {

// Command names are 6 to 33 bytes long; nothing else needs a lookup.
constexpr std::size_t kNomeMinimo = 6;
constexpr std::size_t kNomeMassimo = 33;

// The body's result, as a value or as the text it wrote.
EsitoComando risultato(const Gestore& gestore, ContestoComando& ctx) {
    EsitoComando esito{true, nullptr, ""};
    if (gestore.scritto != nullptr) {
        esito.scritto = gestore.scritto(ctx).testo;
    } else {
        esito.valore = gestore.valore(ctx);
    }
    return esito;
}

EsitoComando esegui(const DefinizioneComando& def, const Json& corpo, bool corpo_binario,
                    const ConsegnaJson& consegna) {
    const Argomenti arg = leggi_argomenti(def.nome, def.argomenti, corpo, corpo_binario);
    ContestoComando ctx{def.nome, arg};
    const Creazione creazione = def.effetto == Effetto::Creazione ? Creazione::Consentita : Creazione::Vietata;
    // The connection lives in this scope, so it is closed on every path
    // before the answer leaves the frame.
    std::unique_ptr<Connessione> db;
    switch (def.accesso) {
        case Accesso::Opener: {
            ProgettoAperto aperto = apri_connessione_progetto(arg.testo("percorso"), creazione);
            db = std::move(aperto.conn);
            ctx.progetto_id = aperto.progetto_id;
            break;
        }
        case Accesso::Database: db = apri_database(arg.testo("percorso"), creazione); break;
        case Accesso::Esistente:
        case Accesso::Propria:
        case Accesso::Nessuna: break;
    }
    ctx.db = db.get();
    if (!db) return risultato(def.gestore, ctx);
    if (def.effetto == Effetto::Lettura) {
        db->esegui("PRAGMA query_only = ON");
        ctx.consegna = consegna;
        return risultato(def.gestore, ctx);
    }
    // The write lock before the body's first read: a transaction that reads
    // and then wants to write while another process writes is refused at
    // once, without the busy timeout.
    Transazione tx(*db, Transazione::Modo::Immediata);
    EsitoComando esito = risultato(def.gestore, ctx);
    tx.conferma();
    return esito;
}

// The one place a failure becomes an error text.
template <class Corpo>
EsitoComando al_riparo(const Corpo& corpo) {
    try {
        return corpo();
    } catch (const Json::exception& e) {
        // The JSON library's texts name its own internals: a stored value that
        // does not read as JSON is told in the user's words.
        return EsitoComando{false, nullptr,
                            "dati JSON non validi nel progetto o nella chiamata (errore " + std::to_string(e.id) + ")"};
    } catch (const std::exception& e) {
        // Texts quote inputs and stored values: whatever slipped through
        // unquoted is made safe to show here.
        return EsitoComando{false, nullptr, cita(e.what(), kErroreMassimo)};
    } catch (...) {
        return EsitoComando{false, nullptr, "errore interno sconosciuto"};
    }
}

}  // namespace

std::optional<EsitoComando> smista_comando(std::string_view nome, const Json& corpo, bool corpo_binario,
                                           const ConsegnaJson& consegna) {
    if (nome.size() < kNomeMinimo || nome.size() > kNomeMassimo) return std::nullopt;
    const DefinizioneComando* def = trova_comando(nome);
    if (def == nullptr) return std::nullopt;
    return al_riparo([&] { return esegui(*def, corpo, corpo_binario, consegna); });
}

EsitoComando esito_di(const std::function<Json()>& corpo) {
    return al_riparo([&] { return EsitoComando{true, corpo(), ""}; });
}

EsitoComando comando_sconosciuto(std::string_view nome) {
    return EsitoComando{false, nullptr, "Command " + cita(nome) + " not found"};
}

EsitoComando chiama_comando(std::string_view nome, std::string_view corpo_json, const ConsegnaJson& consegna) {
    Json corpo;
    try {
        corpo = leggi_corpo(corpo_json);
    } catch (const ErroreComando& e) {
        return EsitoComando{false, nullptr, e.what()};
    }
    auto esito = smista_comando(nome, corpo, false, consegna);
    // Moved, not copied: an answer can hold hundreds of thousands of records.
    if (esito) return std::move(*esito);
    return comando_sconosciuto(nome);
}

std::string testo_valore(EsitoComando esito) {
    if (esito.scritto.empty()) return testo_json(esito.valore);
    return std::move(esito.scritto);
}

std::string testo_risposta(EsitoComando esito) {
    try {
        // Written around the value's own text, in place: the text, which can
        // be large, is never copied.
        if (esito.riuscito) return "{\"ok\":true,\"valore\":" + testo_valore(std::move(esito)) + "}";
        return "{\"ok\":false,\"errore\":" + testo_json(esito.errore) + "}";
    } catch (const std::exception&) {
        return R"({"ok":false,"errore":"errore interno: la risposta non può essere scritta"})";
    }
}

}  // namespace orvanta
