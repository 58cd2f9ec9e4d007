#pragma once
// What the page reaches through its view: the command channel and the shell
// services (file dialogs, message and question dialogs, windows, the URL opener).
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

namespace orvanta::shell {

/// Connects the command channel `orvanta` and the services channel
/// `orvantaShell` of `contenuti` for the view `vista`.
void collega_canali(WebKitUserContentManager* contenuti, GtkWidget* vista);

/// Hands a URL to the desktop when its scheme is http, https, mailto or tel;
/// anything else is dropped.
void apri_url_sul_desktop(GtkWindow* genitore, const char* uri);

}  // namespace orvanta::shell
