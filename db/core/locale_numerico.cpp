/*
 * Switches the calling thread to a locale with C number formatting for the life of an object and
 * puts the former locale back at its end. Creation and destruction must happen on the same thread,
 * and nested objects must end in reverse order.
 */
#include "db/core/locale_numerico.hpp"

#include <cerrno>

#include "db/core/errore.hpp"
#include "db/core/file_sistema.hpp"

namespace orvanta {

LocaleNumericoC::LocaleNumericoC() {
    // Only the numeric category changes: texts keep the thread's encoding.
    const locale_t attuale = uselocale(static_cast<locale_t>(nullptr));
    // A copy is needed because newlocale may change or free its base, and the global locale handle
    // is not a valid base for it.
    locale_t base = attuale == LC_GLOBAL_LOCALE ? duplocale(LC_GLOBAL_LOCALE) : duplocale(attuale);
    if (base == static_cast<locale_t>(nullptr)) throw ErroreComando(testo_errore_os(errno));
    // On success the copy has become part of c_ and must not be freed separately; on failure it is
    // untouched and still ours to free.
    c_ = newlocale(LC_NUMERIC_MASK, "C", base);
    if (c_ == static_cast<locale_t>(nullptr)) {
        // Saved first, since freelocale may change errno before the message is built.
        const int codice = errno;
        freelocale(base);
        throw ErroreComando(testo_errore_os(codice));
    }
    // Last step that matters to the thread: a throw above leaves its locale as it was.
    precedente_ = uselocale(c_);
}

LocaleNumericoC::~LocaleNumericoC() {
    // The thread must leave c_ before it is freed; freeing a locale still in use is undefined.
    uselocale(precedente_);
    freelocale(c_);
}

}  // namespace orvanta
