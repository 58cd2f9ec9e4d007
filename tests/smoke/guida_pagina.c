/* Preloaded into the application by the window tests: every web view the
 * application creates gets one more user script, read from the file named
 * by ORVANTA_PROVA_SCRIPT, that drives its page (the script tells the main
 * window from a detached one by the page's address). It runs once the
 * document is parsed or, with ORVANTA_PROVA_INIZIO set, before the page's
 * own scripts. With ORVANTA_PROVA_NUDA naming a file, the page's bundle
 * seems to hold that file too, as pagina-nuda.html: the application serves
 * it as it serves its own page, at the same origin under the same headers.
 * The application itself reads no such setting; only this test library
 * does. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <gio/gio.h>
#include <glib.h>
#include <stdlib.h>
#include <string.h>
#include <webkit2/webkit2.h>

typedef GtkWidget* (*CreaVista)(WebKitUserContentManager*);
typedef GBytes* (*CercaRisorsa)(const char*, GResourceLookupFlags, GError**);

/* Where the application looks up the files of its page. */
static const char* const kRisorsaNuda = "/org/orvanta/pagina/pagina-nuda.html";

static gchar* script = NULL;
static WebKitUserScriptInjectionTime momento = WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_END;
static GBytes* nuda = NULL;

__attribute__((constructor)) static void prepara(void) {
    const char* file = getenv("ORVANTA_PROVA_SCRIPT");
    if (file == NULL || !g_file_get_contents(file, &script, NULL, NULL)) script = NULL;
    if (getenv("ORVANTA_PROVA_INIZIO") != NULL) momento = WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START;
    gchar* testo = NULL;
    gsize lunghezza = 0;
    const char* pagina = getenv("ORVANTA_PROVA_NUDA");
    if (pagina != NULL && g_file_get_contents(pagina, &testo, &lunghezza, NULL)) nuda = g_bytes_new_take(testo, lunghezza);
    /* The view's helper processes start without this library. */
    unsetenv("LD_PRELOAD");
}

GtkWidget* webkit_web_view_new_with_user_content_manager(WebKitUserContentManager* contenuti) {
    CreaVista crea = (CreaVista)dlsym(RTLD_NEXT, "webkit_web_view_new_with_user_content_manager");
    if (script != NULL) {
        WebKitUserScript* guida =
            webkit_user_script_new(script, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME, momento, NULL, NULL);
        webkit_user_content_manager_add_script(contenuti, guida);
        webkit_user_script_unref(guida);
    }
    return crea(contenuti);
}

GBytes* g_resources_lookup_data(const char* percorso, GResourceLookupFlags opzioni, GError** errore) {
    if (nuda != NULL && strcmp(percorso, kRisorsaNuda) == 0) return g_bytes_ref(nuda);
    CercaRisorsa cerca = (CercaRisorsa)dlsym(RTLD_NEXT, "g_resources_lookup_data");
    return cerca(percorso, opzioni, errore);
}
