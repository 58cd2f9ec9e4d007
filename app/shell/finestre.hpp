#pragma once
// The application's windows: each shows the page in a WebKit view that may
// call commands and shell services, and may not navigate anywhere else.
#include <gtk/gtk.h>

#include <string>

namespace orvanta::shell {

inline constexpr const char* kSchema = "orvanta";
inline constexpr const char* kOrigine = "orvanta://app/";

/// Registers the page's URI scheme on the default web context; once.
void prepara_contesto_web();

/// Creates and shows a window labelled `etichetta` on `pagina` (a path of the
/// bundled page, with an optional fragment). Returns nullptr when a window
/// with that label exists already.
GtkWidget* crea_finestra(const std::string& etichetta, const std::string& titolo, int larghezza, int altezza,
                         const std::string& pagina);

/// The window that holds `vista`, or nullptr.
GtkWindow* finestra_di(GtkWidget* vista);

/// The name of the page event that tells a window another one has changed
/// the project file named in its detail (`detail.percorso`).
inline constexpr const char* kEventoDatiCambiati = "orvanta-dati-cambiati";

/// Sends that event to the page of every open window but the one of
/// `vista`, so each window showing the project reloads its data.
void annuncia_progetto_cambiato(GtkWidget* vista, const std::string& percorso);

}  // namespace orvanta::shell
