#include "app/shell/applicazione.hpp"

#include <gio/gio.h>
#include <gtk/gtk.h>
#include <pthread.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>

#include "app/comandi/memoria_processo.hpp"
#include "app/shell/finestre.hpp"
#include "app/versione.hpp"

extern "C" GResource* orvanta_pagina_get_resource(void);

namespace orvanta {
namespace {

constexpr int kStatoFatale = 101;

[[noreturn]] void fatale(const char* testo) {
    std::fprintf(stderr, "%s\n", testo);
    std::exit(kStatoFatale);
}

// The application context: the bundled page made available to the shell.
// It is built on its own thread with a large stack, as the page bundle can
// be big, and joined before any window opens.
void* costruisci_contesto(void* esito) {
    GResource* risorse = orvanta_pagina_get_resource();
    const bool pronto = risorse != nullptr && g_resources_get_info("/org/orvanta/pagina/index.html",
                                                                   G_RESOURCE_LOOKUP_FLAGS_NONE, nullptr, nullptr,
                                                                   nullptr);
    *static_cast<bool*>(esito) = pronto;
    return nullptr;
}

void costruisci_contesto_su_thread() {
    pthread_attr_t attributi;
    pthread_attr_init(&attributi);
    pthread_attr_setstacksize(&attributi, 8 * 1024 * 1024);
    pthread_t thread;
    bool pronto = false;
    if (pthread_create(&thread, &attributi, costruisci_contesto, &pronto) != 0)
        fatale("unable to create thread with 8MiB stack");
    pthread_attr_destroy(&attributi);
    pthread_join(thread, nullptr);
    if (!pronto) fatale("building the application context failed: the page is missing from the program");
}

}  // namespace

void avvia_applicazione() {
    restituisci_blocchi_grandi();
    if (!gtk_init_check(nullptr, nullptr)) {
        fatale("error while running the application: cannot open a display "
               "(Orvanta needs a graphical desktop; DISPLAY or WAYLAND_DISPLAY is not set or not reachable)");
    }
    // GTK takes the desktop's locale for every category; numbers the back
    // end writes into files (JSON, xlsx) must keep "." as their decimal mark.
    std::setlocale(LC_NUMERIC, "C");
    g_set_application_name(kNomeProdotto);
    g_set_prgname("org.orvanta.Orvanta");
    costruisci_contesto_su_thread();
    shell::prepara_contesto_web();
    if (shell::crea_finestra("main", kNomeProdotto, 800, 600, "index.html") == nullptr)
        fatale("error while running the application: the main window could not be created");
    gtk_main();
    std::exit(0);
}

}  // namespace orvanta
