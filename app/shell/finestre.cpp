/*
 * Shows the page bundled in the program in web view windows, and serves it under a scheme of its
 * own. prepara_contesto_web must run before the first crea_finestra, since a window loads its page
 * through the scheme registered there. From then on servi_richiesta answers the page's requests
 * and decidi rules on each navigation. The map of open windows ties creation, closing and change
 * announcements together, and the main loop ends when it becomes empty.
 */
#include "app/shell/finestre.hpp"

#include <libsoup/soup.h>
#include <webkit2/webkit2.h>

#include <map>

#include "app/shell/servizi_shell.hpp"
#include "app/shell/tema_desktop.hpp"

namespace orvanta::shell {
namespace {

// Holds plain pointers with no reference of its own: crea_finestra adds an entry and chiusa
// removes it on destroy. There is no lock, so use it from the GTK thread only.
std::map<std::string, GtkWidget*> finestre_aperte;  // by label

// The page may load only what it ships; it may talk only to itself. The one
// inline script it runs, which puts the stored appearance on the document
// before the first frame, is allowed by its hash.
constexpr const char* kPoliticaContenuti =
    "default-src 'self'; script-src 'self' 'sha256-YzLuXAv9ybTNkZI8gsKFyJKc0rtovwk6AUiGGHfOYAQ='; "
    "style-src 'self' 'unsafe-inline'; img-src 'self' data: blob:; font-src 'self' data:; connect-src 'self'; "
    "frame-src 'self' blob: data: about:; object-src 'none'; base-uri 'none'; form-action 'none'";

const char* tipo_contenuto(const std::string& percorso) {
    static const std::map<std::string, const char*> tipi = {
        {".html", "text/html"}, {".js", "text/javascript"}, {".css", "text/css"},  {".json", "application/json"},
        {".svg", "image/svg+xml"}, {".png", "image/png"},  {".woff2", "font/woff2"}, {".ico", "image/x-icon"},
    };
    // The text from the last dot decides, and case counts: "/a.min.js" gives ".js" and
    // text/javascript, while "/a.JS" falls through to the generic type.
    auto punto = percorso.rfind('.');
    if (punto != std::string::npos) {
        auto it = tipi.find(percorso.substr(punto));
        if (it != tipi.end()) return it->second;
    }
    return "application/octet-stream";
}

void servi_richiesta(WebKitURISchemeRequest* richiesta, gpointer) {
    std::string percorso = webkit_uri_scheme_request_get_path(richiesta);
    if (percorso.empty() || percorso == "/") percorso = "/index.html";
    GError* errore = nullptr;
    GBytes* dati = g_resources_lookup_data(("/org/orvanta/pagina" + percorso).c_str(), G_RESOURCE_LOOKUP_FLAGS_NONE,
                                           &errore);
    // Both ways out must finish the request, or the load would stay pending.
    if (dati == nullptr) {
        webkit_uri_scheme_request_finish_error(richiesta, errore);
        g_error_free(errore);
        return;
    }
    GInputStream* flusso = g_memory_input_stream_new_from_bytes(dati);
    WebKitURISchemeResponse* risposta =
        webkit_uri_scheme_response_new(flusso, static_cast<gint64>(g_bytes_get_size(dati)));
    webkit_uri_scheme_response_set_content_type(risposta, tipo_contenuto(percorso));
    // The headers set below replace the response's own, content type
    // included: without it in them, "nosniff" makes the view refuse the
    // style sheet and any classic script.
    SoupMessageHeaders* intestazioni = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    soup_message_headers_append(intestazioni, "Content-Type", tipo_contenuto(percorso));
    soup_message_headers_append(intestazioni, "Content-Security-Policy", kPoliticaContenuti);
    soup_message_headers_append(intestazioni, "X-Content-Type-Options", "nosniff");
    // The response takes ownership of the headers, so they are not freed here as the objects below
    // are.
    webkit_uri_scheme_response_set_http_headers(risposta, intestazioni);
    webkit_uri_scheme_request_finish_with_response(richiesta, risposta);
    g_object_unref(risposta);
    g_object_unref(flusso);
    g_bytes_unref(dati);
}

bool della_pagina(const char* uri) {
    return uri != nullptr && g_str_has_prefix(uri, kOrigine);
}

// Frames inside the page (report previews) use these; nothing else may load in a view.
bool interno(const char* uri) {
    return della_pagina(uri) || g_str_has_prefix(uri, "about:") || g_str_has_prefix(uri, "blob:") ||
           g_str_has_prefix(uri, "data:");
}

gboolean decidi(WebKitWebView* vista, WebKitPolicyDecision* decisione, WebKitPolicyDecisionType tipo, gpointer) {
    // FALSE leaves other decisions, such as those on responses, to WebKit's default handling.
    if (tipo != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && tipo != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION)
        return FALSE;
    auto* navigazione = WEBKIT_NAVIGATION_POLICY_DECISION(decisione);
    WebKitNavigationAction* azione = webkit_navigation_policy_decision_get_navigation_action(navigazione);
    const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(azione));
    // A new-window request fails this test even for one of the page's own addresses, so it never
    // opens a view.
    if (tipo == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && interno(uri)) {
        webkit_policy_decision_use(decisione);
        return TRUE;
    }
    // Links to the outside world go to the desktop, never into the view.
    webkit_policy_decision_ignore(decisione);
    apri_url_sul_desktop(finestra_di(GTK_WIDGET(vista)), uri ? uri : "");
    return TRUE;
}

// The page takes the desktop's colour scheme as its theme until the user
// chooses one; it reads it from this global before its own scripts run.
void annuncia_tema_desktop(WebKitUserContentManager* contenuti) {
    // Read once, at the first window; later windows get the same value even if the desktop's
    // scheme has changed meanwhile.
    static const std::optional<std::string> tema = leggi_tema_desktop();
    if (!tema) return;
    const std::string codice = "window.orvantaTemaDesktop = \"" + *tema + "\";";
    // Only the top frame gets the global, so preview frames do not see it.
    WebKitUserScript* script =
        webkit_user_script_new(codice.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(contenuti, script);
    webkit_user_script_unref(script);
}

// The signal brings the widget but not its label, so the entry is found by value. The loop must
// stop right after the erase, which invalidates the iterator.
void chiusa(GtkWidget* finestra, gpointer) {
    for (auto it = finestre_aperte.begin(); it != finestre_aperte.end(); ++it) {
        if (it->second == finestra) {
            finestre_aperte.erase(it);
            break;
        }
    }
    if (finestre_aperte.empty()) gtk_main_quit();
}

}  // namespace

void prepara_contesto_web() {
    WebKitWebContext* contesto = webkit_web_context_get_default();
    // Without this registration the view could not resolve the addresses crea_finestra loads.
    webkit_web_context_register_uri_scheme(contesto, kSchema, servi_richiesta, nullptr, nullptr);
    WebKitSecurityManager* sicurezza = webkit_web_context_get_security_manager(contesto);
    webkit_security_manager_register_uri_scheme_as_secure(sicurezza, kSchema);
    webkit_security_manager_register_uri_scheme_as_cors_enabled(sicurezza, kSchema);
}

GtkWidget* crea_finestra(const std::string& etichetta, const std::string& titolo, int larghezza, int altezza,
                         const std::string& pagina) {
    // Labels are unique among open windows: a second request for "main" gets nullptr while the
    // first is open, and the label is free again once that window is destroyed.
    if (finestre_aperte.count(etichetta)) return nullptr;
    WebKitUserContentManager* contenuti = webkit_user_content_manager_new();
    GtkWidget* vista = webkit_web_view_new_with_user_content_manager(contenuti);
    // Channels and theme script go in before the load below, because the script has to be there
    // when the document starts.
    collega_canali(contenuti, vista);
    annuncia_tema_desktop(contenuti);
    // The view keeps its own reference to the manager; this drops the one from its creation.
    g_object_unref(contenuti);

    WebKitSettings* impostazioni = webkit_web_view_get_settings(WEBKIT_WEB_VIEW(vista));
    webkit_settings_set_javascript_can_open_windows_automatically(impostazioni, FALSE);
    webkit_settings_set_enable_back_forward_navigation_gestures(impostazioni, FALSE);
    // Connected before the load, so that the first navigation passes through decidi as well.
    g_signal_connect(vista, "decide-policy", G_CALLBACK(decidi), nullptr);

    GtkWidget* finestra = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(finestra), titolo.c_str());
    gtk_window_set_default_size(GTK_WINDOW(finestra), larghezza, altezza);
    gtk_widget_set_name(finestra, etichetta.c_str());
    gtk_container_add(GTK_CONTAINER(finestra), vista);
    g_signal_connect(finestra, "destroy", G_CALLBACK(chiusa), nullptr);
    finestre_aperte[etichetta] = finestra;

    // No separator is added, so the slash must come from kOrigine or from pagina.
    webkit_web_view_load_uri(WEBKIT_WEB_VIEW(vista), (std::string(kOrigine) + pagina).c_str());
    gtk_widget_show_all(finestra);
    return finestra;
}

void annuncia_progetto_cambiato(GtkWidget* vista, const std::string& percorso) {
    // A GVariant string must be valid UTF-8, so a path that is not is never announced. Passing the
    // size also rejects a path with a zero byte inside.
    if (!g_utf8_validate(percorso.c_str(), static_cast<gssize>(percorso.size()), nullptr)) return;
    // The path goes in as the function's argument, never as script text.
    const std::string corpo = std::string("window.dispatchEvent(new CustomEvent(\"") + kEventoDatiCambiati +
                              "\", { detail: { percorso } }));";
    GVariantDict dizionario;
    g_variant_dict_init(&dizionario, nullptr);
    // The key must match the name percorso used in the script body, where it becomes a variable.
    g_variant_dict_insert(&dizionario, "percorso", "s", percorso.c_str());
    // Sinking the floating reference makes this function the owner, so one dictionary serves all
    // the windows until the unref at the end.
    GVariant* argomenti = g_variant_ref_sink(g_variant_dict_end(&dizionario));
    for (const auto& [etichetta, finestra] : finestre_aperte) {
        GtkWidget* altra = gtk_bin_get_child(GTK_BIN(finestra));
        // The view given by the caller is left out; with a null vista no window is skipped for
        // that reason.
        if (altra == nullptr || altra == vista || !WEBKIT_IS_WEB_VIEW(altra)) continue;
        if (!della_pagina(webkit_web_view_get_uri(WEBKIT_WEB_VIEW(altra)))) continue;
        // No callback is given, so the script's outcome is not awaited or looked at.
        webkit_web_view_call_async_javascript_function(WEBKIT_WEB_VIEW(altra), corpo.c_str(), -1, argomenti, nullptr,
                                                       nullptr, nullptr, nullptr, nullptr);
    }
    g_variant_unref(argomenti);
}

GtkWindow* finestra_di(GtkWidget* vista) {
    // GTK returns the topmost ancestor even when it is not a window, as for a view not yet placed
    // in one, hence the type check.
    GtkWidget* cima = gtk_widget_get_toplevel(vista);
    return GTK_IS_WINDOW(cima) ? GTK_WINDOW(cima) : nullptr;
}

}  // namespace orvanta::shell
