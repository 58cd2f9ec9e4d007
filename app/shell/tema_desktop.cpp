/*
 * Makes one blocking D-Bus call on a connection of its own and maps the number in the reply to a
 * theme name. Failures along the way leave the result empty, and the connection is closed before
 * returning.
 */
#include "app/shell/tema_desktop.hpp"

#include <dbus/dbus.h>

#include <cstdint>

namespace orvanta::shell {
namespace {

// Upper limit on how long the caller is blocked waiting for the reply.
constexpr int kAttesaMs = 500;

// The portal answers a variant, which older versions wrap in a second one.
std::optional<uint32_t> leggi_uint32(DBusMessageIter* iter) {
    // With two wrappers, passes 0 and 1 each open a variant and pass 2 reads the number; deeper
    // nesting gives no value.
    for (int livello = 0; livello < 3; ++livello) {
        const int tipo = dbus_message_iter_get_arg_type(iter);
        if (tipo == DBUS_TYPE_UINT32) {
            dbus_uint32_t valore = 0;
            dbus_message_iter_get_basic(iter, &valore);
            return valore;
        }
        if (tipo != DBUS_TYPE_VARIANT) return std::nullopt;
        DBusMessageIter interno;
        dbus_message_iter_recurse(iter, &interno);
        *iter = interno;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> leggi_tema_desktop() {
    DBusError errore;
    dbus_error_init(&errore);
    // Private, because libdbus forbids closing a shared connection, which other code in the
    // process may be using.
    DBusConnection* bus = dbus_bus_get_private(DBUS_BUS_SESSION, &errore);
    if (bus == nullptr) {
        dbus_error_free(&errore);
        return std::nullopt;
    }
    // By default libdbus ends the whole process when a bus connection drops.
    dbus_connection_set_exit_on_disconnect(bus, FALSE);
    std::optional<std::string> tema;
    DBusMessage* domanda = dbus_message_new_method_call("org.freedesktop.portal.Desktop",
                                                        "/org/freedesktop/portal/desktop",
                                                        "org.freedesktop.portal.Settings", "Read");
    const char* spazio = "org.freedesktop.appearance";
    const char* chiave = "color-scheme";
    if (domanda && dbus_message_append_args(domanda, DBUS_TYPE_STRING, &spazio, DBUS_TYPE_STRING, &chiave,
                                            DBUS_TYPE_INVALID)) {
        DBusMessage* risposta = dbus_connection_send_with_reply_and_block(bus, domanda, kAttesaMs, &errore);
        DBusMessageIter iter;
        if (risposta && dbus_message_iter_init(risposta, &iter)) {
            // 1 = prefers dark, 2 = prefers light, 0 = no preference.
            if (auto valore = leggi_uint32(&iter)) {
                // Other numbers, 0 included, leave `tema` empty.
                if (*valore == 1) tema = "dark";
                if (*valore == 2) tema = "light";
            }
        }
        if (risposta) dbus_message_unref(risposta);
    }
    if (domanda) dbus_message_unref(domanda);
    dbus_error_free(&errore);
    // A private connection must be closed before its last reference is dropped.
    dbus_connection_close(bus);
    dbus_connection_unref(bus);
    return tema;
}

}  // namespace orvanta::shell
