/*
 * Answers what a page posts on two script channels, one for commands and one for desktop services.
 * Each signal handler first checks the URI its view is showing, then has the message parsed into a
 * name and arguments and passes them to the matching dispatcher; the services dispatcher calls
 * back into a switch that runs the dialog or window action. Success and failure alike become an
 * EsitoComando, sent back as one text reply. The shared state is a map of hand-overs by window
 * label: opening a window fills it, the new window's page reads it, and the window's destruction
 * clears it.
 */
#include "app/shell/servizi_shell.hpp"

#include <gio/gio.h>

#include <map>
#include <string>
#include <utility>

#include "app/comandi/corpo_json.hpp"
#include "app/comandi/dispatcher.hpp"
#include "app/comandi/progetto_cambiato.hpp"
#include "app/comandi/tabella_servizi.hpp"
#include "app/shell/finestre.hpp"
#include "db/core/errore.hpp"
#include "db/core/testo.hpp"

namespace orvanta::shell {
namespace {

// What each detached window takes over from the window that opened it (the
// open project, the signed-in user, the context choices), kept by window
// label while that window is open.
std::map<std::string, Json>& consegne() {
    static std::map<std::string, Json> m;
    return m;
}

// Finds the entry by widget name, so it relies on a window's GTK name being the label it was
// stored under. Erasing a name with no entry does nothing.
void dimentica_consegna(GtkWidget* finestra, gpointer) { consegne().erase(gtk_widget_get_name(finestra)); }

// A value of another type counts as missing: {"titolo": 5} gives the default, not an error.
std::string campo_testo(const Json& argomenti, const char* chiave, const std::string& predefinito = "") {
    auto it = argomenti.find(chiave);
    return it != argomenti.end() && it->is_string() ? it->get<std::string>() : predefinito;
}

void aggiungi_filtri(GtkFileChooser* scelta, const Json& argomenti) {
    auto filtri = argomenti.find("filtri");
    if (filtri == argomenti.end() || !filtri->is_array()) return;
    for (const auto& f : *filtri) {
        // The new filter has a floating reference, which the chooser takes over when it is added,
        // so nothing is released here.
        GtkFileFilter* filtro = gtk_file_filter_new();
        gtk_file_filter_set_name(filtro, campo_testo(f, "nome", "Files").c_str());
        if (auto est = f.find("estensioni"); est != f.end() && est->is_array()) {
            // Extensions come without a dot: "csv" becomes the pattern "*.csv". Entries that are
            // not strings are skipped.
            for (const auto& e : *est)
                if (e.is_string()) gtk_file_filter_add_pattern(filtro, ("*." + e.get<std::string>()).c_str());
        }
        gtk_file_chooser_add_filter(scelta, filtro);
    }
}

// Blocks in a nested main loop until the user answers, then gives the chosen path as a string, or
// null when the dialog is dismissed or the choice has no local file name.
Json dialogo_file(GtkWindow* genitore, const Json& argomenti, bool salva) {
    const bool cartella = argomenti.value("cartella", false);
    // `salva` wins over `cartella`: a save dialog ignores the folder flag.
    const GtkFileChooserAction azione = salva      ? GTK_FILE_CHOOSER_ACTION_SAVE
                                        : cartella ? GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER
                                                   : GTK_FILE_CHOOSER_ACTION_OPEN;
    const std::string titolo = campo_testo(argomenti, "titolo", salva ? "Save" : "Open");
    GtkFileChooserNative* dialogo =
        gtk_file_chooser_native_new(titolo.c_str(), genitore, azione, salva ? "_Save" : "_Open", "_Cancel");
    GtkFileChooser* scelta = GTK_FILE_CHOOSER(dialogo);
    aggiungi_filtri(scelta, argomenti);
    if (salva) {
        gtk_file_chooser_set_do_overwrite_confirmation(scelta, TRUE);
        const std::string predefinito = campo_testo(argomenti, "percorsoPredefinito");
        if (!predefinito.empty()) {
            gchar* base = g_path_get_basename(predefinito.c_str());
            gchar* cartella_base = g_path_get_dirname(predefinito.c_str());
            // "/home/u/dati.csv" opens in /home/u with "dati.csv" as the proposed name. For a bare
            // "dati.csv" the directory part is ".", which says nothing useful, so the chooser
            // keeps its own starting folder.
            if (g_path_is_absolute(predefinito.c_str())) gtk_file_chooser_set_current_folder(scelta, cartella_base);
            gtk_file_chooser_set_current_name(scelta, base);
            g_free(base);
            g_free(cartella_base);
        }
    }
    Json esito = nullptr;
    if (gtk_native_dialog_run(GTK_NATIVE_DIALOG(dialogo)) == GTK_RESPONSE_ACCEPT) {
        gchar* nome = gtk_file_chooser_get_filename(scelta);
        if (nome) esito = std::string(nome);
        g_free(nome);
    }
    // A native chooser is a plain object owned by its creator, not a widget, so it is released by
    // dropping the reference rather than destroyed.
    g_object_unref(dialogo);
    return esito;
}

// A question returns true or false, a plain message returns null. `tipo` matters only for a plain
// message, and a word other than "error" or "warning" gives the information style.
Json dialogo_messaggio(GtkWindow* genitore, const Json& argomenti, bool domanda) {
    const std::string tipo = campo_testo(argomenti, "tipo", "info");
    const GtkMessageType stile = domanda            ? GTK_MESSAGE_QUESTION
                                 : tipo == "error"   ? GTK_MESSAGE_ERROR
                                 : tipo == "warning" ? GTK_MESSAGE_WARNING
                                                     : GTK_MESSAGE_INFO;
    // The text goes in as an argument of "%s" and not as the format, so a percent sign in it is
    // shown as written.
    GtkWidget* dialogo = gtk_message_dialog_new(genitore, GTK_DIALOG_MODAL, stile,
                                                domanda ? GTK_BUTTONS_YES_NO : GTK_BUTTONS_OK, "%s",
                                                campo_testo(argomenti, "testo").c_str());
    const std::string titolo = campo_testo(argomenti, "titolo");
    if (!titolo.empty()) gtk_window_set_title(GTK_WINDOW(dialogo), titolo.c_str());
    const int risposta = gtk_dialog_run(GTK_DIALOG(dialogo));
    gtk_widget_destroy(dialogo);
    // Closing the dialog without choosing a button counts as No.
    if (domanda) return risposta == GTK_RESPONSE_YES;
    return nullptr;
}

void mostra_in_cartella(GtkWindow* genitore, const std::string& percorso) {
    // The desktop's file manager selects the item when it offers the
    // FileManager1 interface; otherwise its folder is opened.
    GError* errore = nullptr;
    // Needs an absolute path: a relative or empty one yields no URI and ends in the ErroreComando
    // below.
    gchar* uri = g_filename_to_uri(percorso.c_str(), nullptr, &errore);
    if (uri == nullptr) {
        // Copied before the GError that owns the message is freed.
        const std::string testo = errore->message;
        g_error_free(errore);
        throw ErroreComando(testo);
    }
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    bool fatto = false;
    if (bus) {
        const gchar* uris[] = {uri, nullptr};
        // "^as" packs the null-terminated array `uris` as a string array, and the final "" is the
        // startup id. A missing service, an error reply or 5000 ms without an answer all give a
        // null result, which leads to the folder fallback.
        GVariant* esito = g_dbus_connection_call_sync(
            bus, "org.freedesktop.FileManager1", "/org/freedesktop/FileManager1", "org.freedesktop.FileManager1",
            "ShowItems", g_variant_new("(^ass)", uris, ""), nullptr, G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, nullptr);
        if (esito) {
            fatto = true;
            g_variant_unref(esito);
        }
        g_object_unref(bus);
    }
    if (!fatto) {
        gchar* cartella = g_path_get_dirname(percorso.c_str());
        gchar* uri_cartella = g_filename_to_uri(cartella, nullptr, nullptr);
        if (uri_cartella) gtk_show_uri_on_window(genitore, uri_cartella, GDK_CURRENT_TIME, nullptr);
        g_free(uri_cartella);
        g_free(cartella);
    }
    g_free(uri);
}

void apri_finestra(const Json& argomenti) {
    const std::string etichetta = campo_testo(argomenti, "etichetta");
    // The label needs something after the seven characters of "scheda-": "scheda-3" passes,
    // "scheda-" alone does not.
    if (etichetta.rfind("scheda-", 0) != 0 || etichetta.size() == 7)
        throw ErroreComando("etichetta di finestra non valida: " + cita(etichetta));
    const std::string pagina = campo_testo(argomenti, "pagina", "index.html");
    // Accepts only paths starting with the bundled page, such as "index.html#/x".
    if (pagina.find("://") != std::string::npos || pagina.rfind("index.html", 0) != 0)
        throw ErroreComando("pagina non valida: " + cita(pagina));
    const Json consegna = argomenti.value("consegna", Json(nullptr));
    if (!consegna.is_null() && !consegna.is_object()) throw ErroreComando("consegna della finestra non valida");
    GtkWidget* finestra = crea_finestra(etichetta, campo_testo(argomenti, "titolo", "Orvanta"), 1100, 720, pagina);
    if (finestra == nullptr) throw ErroreComando("la finestra " + cita(etichetta) + " è già aperta");
    // Stored only once the window exists. For a label already in use crea_finestra returns
    // nullptr, and storing earlier would overwrite the hand-over of the window that is open.
    consegne()[etichetta] = consegna;
    g_signal_connect(finestra, "destroy", G_CALLBACK(dimentica_consegna), nullptr);
}

// Only the calling window's own hand-over, whatever label it names.
Json consegna_finestra(GtkWindow* genitore) {
    if (!genitore) return nullptr;
    // The lookup leaves the entry in place, so a page that reloads can ask again and get the same
    // value.
    auto it = consegne().find(gtk_widget_get_name(GTK_WIDGET(genitore)));
    return it == consegne().end() ? Json(nullptr) : it->second;
}

// Services that break out of the switch answer null. `genitore` may be null: the title and close
// services then do nothing.
Json esegui_servizio(GtkWidget* vista, ServizioShell quale, const Json& argomenti) {
    GtkWindow* genitore = finestra_di(vista);
    switch (quale) {
        case ServizioShell::DialogoApri: return dialogo_file(genitore, argomenti, false);
        case ServizioShell::DialogoSalva: return dialogo_file(genitore, argomenti, true);
        case ServizioShell::Messaggio: return dialogo_messaggio(genitore, argomenti, false);
        case ServizioShell::Domanda: return dialogo_messaggio(genitore, argomenti, true);
        case ServizioShell::ApriUrl: apri_url_sul_desktop(genitore, campo_testo(argomenti, "url").c_str()); break;
        case ServizioShell::MostraInCartella: mostra_in_cartella(genitore, campo_testo(argomenti, "percorso")); break;
        case ServizioShell::ImpostaTitolo:
            if (genitore) gtk_window_set_title(genitore, campo_testo(argomenti, "titolo").c_str());
            break;
        case ServizioShell::ChiudiFinestra:
            if (genitore) gtk_window_close(genitore);
            break;
        case ServizioShell::ApriFinestra: apri_finestra(argomenti); break;
        case ServizioShell::ConsegnaFinestra: return consegna_finestra(genitore);
    }
    return nullptr;
}

struct Messaggio {
    std::string nome;
    Json argomenti;
};

// Reads {nome, argomenti} from the page's message the way every call body is
// read; throws ErroreComando saying what is wrong with it.
Messaggio leggi_messaggio(JSCValue* valore) {
    // The returned string belongs to the caller, hence the copy and the g_free before parsing,
    // which may throw.
    gchar* testo = jsc_value_to_json(valore, 0);
    if (testo == nullptr) throw ErroreComando("messaggio non valido");
    const std::string json = testo;
    g_free(testo);
    Json messaggio = leggi_corpo(json);
    if (!messaggio.is_object() || !messaggio.contains("nome") || !messaggio["nome"].is_string())
        throw ErroreComando("messaggio non valido");
    // Missing arguments become an empty object; a value of any other shape is passed on unchanged
    // for the dispatcher to judge.
    return Messaggio{messaggio["nome"].get<std::string>(),
                     messaggio.contains("argomenti") ? messaggio["argomenti"] : Json::object()};
}

// A write that succeeded is announced to the other windows, which may show
// the same project.
EsitoComando chiama_da_messaggio(GtkWidget* vista, JSCValue* valore) {
    Messaggio m;
    try {
        m = leggi_messaggio(valore);
    } catch (const ErroreComando& e) {
        return EsitoComando{false, nullptr, e.what()};
    }
    // An empty optional means no command has that name, unlike a command that ran and failed,
    // which comes back as an EsitoComando.
    auto esito = smista_comando(m.nome, m.argomenti);
    if (!esito) return comando_sconosciuto(m.nome);
    // Has to come before the return, which moves the result out of `esito`.
    if (auto percorso = progetto_cambiato(m.nome, m.argomenti, *esito)) annuncia_progetto_cambiato(vista, *percorso);
    return std::move(*esito);
}

EsitoComando servizio_da_messaggio(GtkWidget* vista, JSCValue* valore) {
    Messaggio m;
    try {
        m = leggi_messaggio(valore);
    } catch (const ErroreComando& e) {
        return EsitoComando{false, nullptr, e.what()};
    }
    return smista_servizio_shell(m.nome, m.argomenti, [vista](const DefinizioneServizioShell& def, const Json& a) {
        return esegui_servizio(vista, def.servizio, a);
    });
}

// Builds the reply string in the JavaScript context of the received value, so `valore` must still
// be alive here.
void rispondi(JSCValue* valore, WebKitScriptMessageReply* risposta, const std::string& testo) {
    JSCValue* r = jsc_value_new_string(jsc_value_get_context(valore), testo.c_str());
    webkit_script_message_reply_return_value(risposta, r);
    g_object_unref(r);
}

// Only the page the application ships may call it: a view that is showing
// anything else gets no answer but a refusal.
bool chiamante_fidato(GtkWidget* vista) {
    const char* uri = webkit_web_view_get_uri(WEBKIT_WEB_VIEW(vista));
    return uri != nullptr && g_str_has_prefix(uri, kOrigine);
}

gboolean su_comando(WebKitUserContentManager*, JSCValue* valore, WebKitScriptMessageReply* risposta, gpointer vista) {
    EsitoComando esito = chiamante_fidato(static_cast<GtkWidget*>(vista))
                             ? chiama_da_messaggio(static_cast<GtkWidget*>(vista), valore)
                             : EsitoComando{false, nullptr, "chiamata rifiutata: pagina non attendibile"};
    rispondi(valore, risposta, testo_risposta(std::move(esito)));
    // TRUE tells WebKit that this handler has taken care of the reply.
    return TRUE;
}

gboolean su_servizio(WebKitUserContentManager*, JSCValue* valore, WebKitScriptMessageReply* risposta,
                     gpointer vista) {
    if (!chiamante_fidato(static_cast<GtkWidget*>(vista))) {
        rispondi(valore, risposta, testo_risposta(EsitoComando{false, nullptr, "chiamata rifiutata"}));
        return TRUE;
    }
    // The reply object must outlive a dialog's nested main loop.
    webkit_script_message_reply_ref(risposta);
    // Held for the same reason: rispondi takes the context from it after the dialog has closed.
    g_object_ref(valore);
    rispondi(valore, risposta, testo_risposta(servizio_da_messaggio(static_cast<GtkWidget*>(vista), valore)));
    g_object_unref(valore);
    webkit_script_message_reply_unref(risposta);
    return TRUE;
}

}  // namespace

// The signal detail after "::" must equal the registered handler name, or the messages reach no
// handler. `vista` is passed as a bare pointer with no reference taken, so it must stay valid
// while these signals can fire.
void collega_canali(WebKitUserContentManager* contenuti, GtkWidget* vista) {
    webkit_user_content_manager_register_script_message_handler_with_reply(contenuti, "orvanta", nullptr);
    webkit_user_content_manager_register_script_message_handler_with_reply(contenuti, "orvantaShell", nullptr);
    g_signal_connect(contenuti, "script-message-with-reply-received::orvanta", G_CALLBACK(su_comando), vista);
    g_signal_connect(contenuti, "script-message-with-reply-received::orvantaShell", G_CALLBACK(su_servizio), vista);
}

void apri_url_sul_desktop(GtkWindow* genitore, const char* uri) {
    static const char* const schemi[] = {"http:", "https:", "mailto:", "tel:"};
    for (const char* schema : schemi) {
        if (g_ascii_strncasecmp(uri, schema, std::char_traits<char>::length(schema)) == 0) {
            gtk_show_uri_on_window(genitore, uri, GDK_CURRENT_TIME, nullptr);
            return;
        }
    }
}

}  // namespace orvanta::shell
