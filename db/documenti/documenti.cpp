/*
 * Keeps a project's documents in the table documento and passes them to and from the page as JSON.
 * Input takes one path: dati_documento_da_json fills a DatiDocumento, normalizza_dati_documento
 * checks it, and only then does inserisci_documento or salva_documento write the row. Duplicating
 * loads a document as JSON and sends it down that same path. Statements on an existing document
 * match both its id and its project, and an insert, update or delete is followed by a note in the
 * journal.
 */
#include "db/documenti/documenti.hpp"

#include <algorithm>
#include <string_view>

#include "db/core/date.hpp"
#include "db/core/errore.hpp"
#include "db/core/giornale.hpp"
#include "db/core/identita.hpp"
#include "db/core/testo.hpp"
#include "db/documenti/logo_documento.hpp"

namespace orvanta {
namespace {

// The message in normalizza_dati_documento spells these names out again, so the two change
// together.
constexpr std::string_view kStati[] = {"draft", "in_review", "approved", "obsolete"};
constexpr std::string_view kPosizioni[] = {"end", "start"};
constexpr std::string_view kNonTrovato = "documento non trovato nel progetto";

// Null and any type other than text give the default; an empty string is a text and stays empty.
std::string testo_o(const Json& v, std::string_view predefinito) {
    return v.is_string() ? v.get<std::string>() : std::string(predefinito);
}

// An empty string is kept here; normalizza_dati_documento later turns an empty code or logo into
// none.
std::optional<std::string> testo_documento_opz(const Json& v) {
    return v.is_string() ? std::optional<std::string>(v.get<std::string>()) : std::nullopt;
}

// The stored form: a compact array of {role, name, date} objects.
std::string testo_firme(const std::vector<Firma>& firme) {
    Json lista = Json::array();
    for (const auto& f : firme) lista.push_back(Json{{"role", f.role}, {"name", f.name}, {"date", f.date}});
    return lista.dump();
}

// A stored row written by this or another copy: an object with a text
// role, or an array of three texts. Anything else leaves the whole list
// unreadable.
std::optional<Firma> firma_memorizzata(const Json& riga) {
    if (riga.is_array()) {
        // The three texts are role, name and date, in that order.
        if (riga.size() != 3 || !std::all_of(riga.begin(), riga.end(), [](const Json& t) { return t.is_string(); }))
            return std::nullopt;
        return Firma{riga[0], riga[1], riga[2]};
    }
    if (!riga.is_object() || !riga.contains("role") || !riga["role"].is_string()) return std::nullopt;
    Firma f{riga["role"], "", ""};
    // Name and date may be absent or null and then stay empty, but a value of another type refuses
    // the whole row.
    for (auto [chiave, campo] : {std::pair{"name", &f.name}, std::pair{"date", &f.date}}) {
        if (!riga.contains(chiave) || riga[chiave].is_null()) continue;
        if (!riga[chiave].is_string()) return std::nullopt;
        *campo = riga[chiave].get<std::string>();
    }
    return f;
}

// A `signatures_json` that does not read as rows loads as none; the stored
// text itself is left as it is.
Json firme_memorizzate(std::string_view testo) {
    // With exceptions off, a text that is not JSON gives a discarded value, which is no array and
    // so ends as an empty list.
    const Json radice = Json::parse(testo, nullptr, false);
    Json lista = Json::array();
    if (!radice.is_array()) return lista;
    for (const auto& riga : radice) {
        const auto f = firma_memorizzata(riga);
        // One unreadable row also drops those already gathered: of three rows with a bad second
        // one, none is returned.
        if (!f) return Json::array();
        lista.push_back(Json{{"role", f->role}, {"name", f->name}, {"date", f->date}});
    }
    return lista;
}

std::vector<Firma> firme_da_json(const Json& lista) {
    std::vector<Firma> firme;
    // Each row must be one firma_memorizzata accepts, since its result is dereferenced unchecked.
    // Lists made by firme_memorizzate meet this.
    for (const auto& riga : lista) firme.push_back(*firma_memorizzata(riga));
    return firme;
}

std::optional<std::string> logo_memorizzato(Connessione& conn, int64_t progetto_id, int64_t id) {
    // A missing row and a null logo both give none. salva_documento learns that the row is missing
    // only when its UPDATE touches nothing.
    auto st = conn.prepara("SELECT logo_data_url FROM documento WHERE id = ?1 AND project_id = ?2");
    st.lega_tutti(id, progetto_id);
    return st.passo() ? st.testo_opz(0) : std::nullopt;
}

}  // namespace

DatiDocumento dati_documento_da_json(const Json& dati) {
    DatiDocumento d;
    // The title is the one field that must be there: at() throws when it is absent and get() when
    // it is not a string. The others fall back to a default or to none.
    d.title = dati.at("title").get<std::string>();
    d.doc_code = testo_documento_opz(dati.value("docCode", Json()));
    d.revision = testo_o(dati.value("revision", Json()), "");
    d.category = testo_o(dati.value("category", Json()), "");
    d.state = testo_o(dati.value("state", Json()), "draft");
    d.body_md = testo_o(dati.value("bodyMd", Json()), "");
    d.header_text = testo_o(dati.value("headerText", Json()), "");
    d.footer_text = testo_o(dati.value("footerText", Json()), "");
    const Json firme = dati.value("signatures", Json());
    if (firme.is_array()) d.signatures = firme_da_json(firme);
    d.signatures_position = testo_o(dati.value("signaturesPosition", Json()), "end");
    d.logo_data_url = testo_documento_opz(dati.value("logoDataUrl", Json()));
    const Json logo = dati.value("showLogo", Json());
    // Only a real boolean counts: a 0 or the text "false" still leaves the logo shown.
    d.show_logo = logo.is_boolean() ? logo.get<bool>() : true;
    d.template_key = testo_documento_opz(dati.value("templateKey", Json()));
    return d;
}

void normalizza_dati_documento(DatiDocumento& d, const std::optional<std::string>& logo_memorizzato) {
    d.title = nome_o_codice(d.title, "il titolo");
    // Tested after normalising, so a title that comes back empty fails like one sent empty.
    if (d.title.empty()) throw ErroreComando("il titolo è obbligatorio");
    if (!tra_ammessi(d.state, kStati))
        throw ErroreComando("stato non valido: «" + cita(d.state) +
                            "» (ammessi: draft, in_review, approved, obsolete)");
    if (!tra_ammessi(d.signatures_position, kPosizioni))
        throw ErroreComando("posizione firme non valida: «" + cita(d.signatures_position) + "»");
    if (d.doc_code) {
        d.doc_code = nome_o_codice(*d.doc_code, "il codice del documento");
        // An empty code is stored as null, not as an empty text.
        if (d.doc_code->empty()) d.doc_code.reset();
    }
    d.revision = nome_o_codice(d.revision, "la revisione");
    // Filled in here rather than while reading the JSON, so a text that becomes empty on
    // normalising gets the default too.
    if (d.revision.empty()) d.revision = "0";
    d.category = nome_o_codice(d.category, "la categoria");
    if (d.category.empty()) d.category = "other";
    // Comes before the comparison below, so an empty logo counts as none and is not checked as an
    // image.
    if (d.logo_data_url && d.logo_data_url->empty()) d.logo_data_url.reset();
    // The two are compared as optionals: when no logo is held, any new one differs and is checked.
    if (d.logo_data_url && d.logo_data_url != logo_memorizzato) controlla_logo(*d.logo_data_url);
    // A row with neither role nor name is dropped even if it has a date. It goes before the
    // character checks, so it cannot make them fail.
    std::erase_if(d.signatures,
                  [](const Firma& f) { return rifila_vista(f.role).empty() && rifila_vista(f.name).empty(); });
    for (const auto& f : d.signatures) {
        rifiuta_caratteri_di_controllo(f.role, "il ruolo della firma");
        rifiuta_caratteri_di_controllo(f.name, "il nome della firma");
    }
}

int64_t inserisci_documento(Connessione& conn, int64_t progetto_id, DatiDocumento d,
                            std::optional<int64_t> creatore_id, const std::optional<std::string>& logo_memorizzato) {
    normalizza_dati_documento(d, logo_memorizzato);
    const std::string ora = leggi_ora_utc();
    // ?16 is bound once and used twice, so created_at and updated_at start out equal.
    conn.modifica(
        "INSERT INTO documento (project_id, title, doc_code, revision, category, state, body_md, header_text, "
        "footer_text, signatures_json, signatures_position, logo_data_url, show_logo, template_key, created_by, "
        "created_at, updated_at, global_uid) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, "
        "?15, ?16, ?16, ?17)",
        progetto_id, d.title, d.doc_code, d.revision, d.category, d.state, d.body_md, d.header_text, d.footer_text,
        testo_firme(d.signatures), d.signatures_position, d.logo_data_url, d.show_logo, d.template_key, creatore_id,
        ora, nuovo_global_uid());
    // Read straight after the insert, before another statement on the connection can replace the
    // last id.
    const int64_t id = conn.ultimo_id();
    segna_modifica(conn, "documento", id);
    return id;
}

Json carica_documento(Connessione& conn, int64_t progetto_id, int64_t id) {
    // The indices read below follow the order of this SELECT list, so a column added in the middle
    // shifts them. The LEFT JOIN keeps a document whose creator is null or has no profile row; its
    // creator name is then null.
    auto st = conn.prepara(
        "SELECT d.id, d.title, d.doc_code, d.revision, d.category, d.state, d.body_md, d.header_text, "
        "d.footer_text, d.signatures_json, d.signatures_position, d.logo_data_url, d.show_logo, d.template_key, "
        "u.display_name, d.created_at, d.updated_at FROM documento d "
        "LEFT JOIN user_profile u ON u.id = d.created_by WHERE d.id = ?1 AND d.project_id = ?2");
    st.lega_tutti(id, progetto_id);
    // An id that belongs to another project is reported just like one that does not exist.
    if (!st.passo()) throw ErroreComando(std::string(kNonTrovato));
    return Json{{"id", st.intero(0)},
                {"title", st.testo(1)},
                {"docCode", valore_o_null(st.testo_opz(2))},
                {"revision", st.testo(3)},
                {"category", st.testo(4)},
                {"state", st.testo(5)},
                {"bodyMd", st.testo(6)},
                {"headerText", st.testo(7)},
                {"footerText", st.testo(8)},
                {"signatures", firme_memorizzate(st.vista_testo(9))},
                {"signaturesPosition", st.testo(10)},
                {"logoDataUrl", valore_o_null(st.testo_opz(11))},
                {"showLogo", st.intero(12) != 0},
                {"templateKey", valore_o_null(st.testo_opz(13))},
                {"createdByNome", valore_o_null(st.testo_opz(14))},
                {"createdAt", st.testo(15)},
                {"updatedAt", st.testo(16)}};
}

Json elenco_documenti(Connessione& conn, int64_t progetto_id) {
    // Read from the list's covering index (made at open): bodies and logos,
    // megabytes per row, are never paged in.
    auto st = conn.prepara(
        "SELECT d.id, d.title, d.doc_code, d.revision, d.category, d.state, d.template_key, u.display_name, "
        "d.created_at, d.updated_at FROM documento d "
        "LEFT JOIN user_profile u ON u.id = d.created_by "
        "WHERE d.project_id = ?1 ORDER BY d.updated_at DESC, d.id DESC");
    // Documents with the same updated_at fall back to the higher id first, which keeps the order
    // fixed between calls.
    st.lega(1, progetto_id);
    Json elenco = Json::array();
    while (st.passo())
        elenco.push_back(Json{{"id", st.intero(0)},
                              {"title", st.testo(1)},
                              {"docCode", valore_o_null(st.testo_opz(2))},
                              {"revision", st.testo(3)},
                              {"category", st.testo(4)},
                              {"state", st.testo(5)},
                              {"templateKey", valore_o_null(st.testo_opz(6))},
                              {"createdByNome", valore_o_null(st.testo_opz(7))},
                              {"createdAt", st.testo(8)},
                              {"updatedAt", st.testo(9)}});
    return elenco;
}

void salva_documento(Connessione& conn, int64_t progetto_id, int64_t id, DatiDocumento d) {
    // The logo now in the row is read first, so saving a document with its logo unchanged skips
    // the image check.
    normalizza_dati_documento(d, logo_memorizzato(conn, progetto_id, id));
    // created_by, created_at and global_uid are left out of the SET list and keep what the insert
    // gave them.
    const int64_t righe = conn.modifica(
        "UPDATE documento SET title = ?3, doc_code = ?4, revision = ?5, category = ?6, state = ?7, body_md = ?8, "
        "header_text = ?9, footer_text = ?10, signatures_json = ?11, logo_data_url = ?12, show_logo = ?13, "
        "template_key = ?14, signatures_position = ?15, updated_at = ?16 WHERE id = ?1 AND project_id = ?2",
        id, progetto_id, d.title, d.doc_code, d.revision, d.category, d.state, d.body_md, d.header_text,
        d.footer_text, testo_firme(d.signatures), d.logo_data_url, d.show_logo, d.template_key,
        d.signatures_position, leggi_ora_utc());
    // Throwing here keeps a save that changed no row out of the journal.
    if (righe == 0) throw ErroreComando(std::string(kNonTrovato));
    segna_modifica(conn, "documento", id);
}

int64_t duplica_documento(Connessione& conn, int64_t progetto_id, int64_t id, std::optional<int64_t> creatore_id) {
    // The round trip through JSON leaves behind the id, dates and creator, which DatiDocumento has
    // no place for. Stored signatures that do not read as rows are empty in the copy.
    DatiDocumento copia = dati_documento_da_json(carica_documento(conn, progetto_id, id));
    copia.title += " (copy)";
    copia.state = "draft";
    // Copied before copia is moved from. Passed as the logo already held, it equals the new
    // document's own and is not checked, so a document with an older logo can still be duplicated.
    const auto logo = copia.logo_data_url;
    return inserisci_documento(conn, progetto_id, std::move(copia), creatore_id, logo);
}

void elimina_documento(Connessione& conn, int64_t progetto_id, int64_t id) {
    if (conn.modifica("DELETE FROM documento WHERE id = ?1 AND project_id = ?2", id, progetto_id) == 0)
        throw ErroreComando(std::string(kNonTrovato));
    // The row is gone by now, so the note uses the id the caller gave.
    segna_modifica(conn, "documento", id);
}

}  // namespace orvanta
