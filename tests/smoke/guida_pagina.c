/* Preloaded into the application by the window tests: every web view the
 * application creates gets one more user script, read from the file named
 * by ORVANTA_PROVA_SCRIPT, that drives its page (the script tells the main
 * window from a detached one by the page's address). The application itself
 * reads no such setting; only this test library does. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <glib.h>
#include <stdlib.h>
#include <webkit2/webkit2.h>

typedef GtkWidget* (*CreaVista)(WebKitUserContentManager*);

static gchar* script = NULL;

__attribute__((constructor)) static void prepara(void) {
    const char* file = getenv("ORVANTA_PROVA_SCRIPT");
    if (file == NULL || !g_file_get_contents(file, &script, NULL, NULL)) script = NULL;
    /* The view's helper processes start without this library. */
    unsetenv("LD_PRELOAD");
}

GtkWidget* webkit_web_view_new_with_user_content_manager(WebKitUserContentManager* contenuti) {
    CreaVista crea = (CreaVista)dlsym(RTLD_NEXT, "webkit_web_view_new_with_user_content_manager");
    if (script != NULL) {
        WebKitUserScript* guida = webkit_user_script_new(script, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                         WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_END, NULL, NULL);
        webkit_user_content_manager_add_script(contenuti, guida);
        webkit_user_script_unref(guida);
    }
    return crea(contenuti);
}
