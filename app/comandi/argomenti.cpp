/*
 * Checks a call's JSON body against the arguments a command declares and builds a normalised copy
 * that typed getters then serve. leggi_argomenti walks the declarations in order and passes each
 * value it finds to leggi_valore, which goes through leggi_record and back for nested records. A
 * mismatch travels up as ErroreLettura and becomes an ErroreComando at the top, where the
 * argument's key and the command's name are known. The getters go through dichiarato, which lets a
 * value out only as a kind it was checked for, so their conversions need no checks of their own.
 */
#include "app/comandi/argomenti.hpp"

#include <limits>

#include "db/core/errore.hpp"
#include "db/core/testo.hpp"

namespace orvanta {

// Decides both for top-level arguments and for record fields. Valore counts as optional, so a free
// value may be missing; Parola falls to the default and is required. A new kind that may be absent
// must be listed here, or its absence is refused.
bool opzionale(TipoArgomento t) {
    switch (t) {
        case TipoArgomento::TestoOpz:
        case TipoArgomento::InteroOpz:
        case TipoArgomento::IndiceOpz:
        case TipoArgomento::NumeroOpz:
        case TipoArgomento::BooleanoOpz:
        case TipoArgomento::RecordOpz:
        case TipoArgomento::ListaRecordOpz:
        case TipoArgomento::MappaNumeriOpz:
        case TipoArgomento::ListaMappeNumeriOpz:
        case TipoArgomento::Valore: return true;
        default: return false;
    }
}

namespace {

// The reader's own description of a mismatch: what was found, what was expected.
std::string trovato(const Json& v) {
    switch (v.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return std::string("boolean `") + (v.get<bool>() ? "true" : "false") + "`";
        case Json::value_t::string: return "string " + cita(testo_json(v));
        case Json::value_t::number_integer: return "integer `" + v.dump() + "`";
        case Json::value_t::number_unsigned: return "integer `" + v.dump() + "`";
        case Json::value_t::number_float: return "floating point `" + v.dump() + "`";
        case Json::value_t::array: return "a sequence";
        case Json::value_t::object: return "a map";
        default: return "an unsupported value";
    }
}

// Holds the reason alone, since the readers below don't know which argument they are in. A failure
// deep inside a record is therefore reported under the top-level argument's key.
struct ErroreLettura {
    std::string motivo;
};

// Being noreturn, it can close a function that returns a value, as in leggi_intero and
// leggi_record.
[[noreturn]] void tipo_errato(const Json& v, std::string_view atteso) {
    throw ErroreLettura{"invalid type: " + trovato(v) + ", expected " + std::string(atteso)};
}

int64_t leggi_intero(const Json& v) {
    // is_number_integer is also true for unsigned values, and the parser stores non-negative
    // literals as unsigned: -5 is taken here, 5 by the next branch.
    if (v.is_number_integer() && !v.is_number_unsigned()) return v.get<int64_t>();
    if (v.is_number_unsigned()) {
        auto u = v.get<uint64_t>();
        // 9223372036854775807 passes and 9223372036854775808 is refused; without this test the
        // cast would turn the latter negative.
        if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
            throw ErroreLettura{"invalid value: integer `" + v.dump() + "`, expected i64"};
        return static_cast<int64_t>(u);
    }
    // Floats end here too, so 3.0 is refused although it is whole.
    tipo_errato(v, "i64");
}

// Declared ahead because leggi_record and leggi_valore call each other.
Json leggi_valore(const Argomento& a, const Json& v);

// Every value a number: a null or a text is not read as 0 or as nothing.
Json leggi_mappa_numeri(const Json& v) {
    if (!v.is_object()) tipo_errato(v, "a map");
    Json mappa = Json::object();
    for (const auto& [chiave, numero] : v.items()) {
        if (!numero.is_number()) tipo_errato(numero, "f64");
        mappa[chiave] = numero.get<double>();
    }
    return mappa;
}

// An absent or null field of these kinds reads as its empty value.
Json vuoto(TipoArgomento t) {
    switch (t) {
        case TipoArgomento::MappaNumeriOpz: return Json::object();
        case TipoArgomento::ListaMappeNumeriOpz: return Json::array();
        default: return nullptr;
    }
}

// Accepts a record as an object, matched by key, or as an array, matched by position in `campi`;
// both yield an object holding every declared field. Undeclared keys and surplus elements are
// dropped without an error.
Json leggi_record(const DescrittoreRecord& r, const Json& v) {
    Json esito = Json::object();
    if (v.is_object()) {
        for (const auto& campo : r.campi) {
            auto it = v.find(std::string(campo.chiave));
            if (it == v.end() || it->is_null()) {
                if (!opzionale(campo.tipo)) {
                    // An absent field and a null one are both refused, but with different texts:
                    // "missing field" against "invalid type: null".
                    if (it == v.end()) throw ErroreLettura{"missing field `" + std::string(campo.chiave) + "`"};
                    tipo_errato(*it, "a value for field `" + std::string(campo.chiave) + "`");
                }
                esito[std::string(campo.chiave)] = vuoto(campo.tipo);
                continue;
            }
            esito[std::string(campo.chiave)] = leggi_valore(campo, *it);
        }
        return esito;
    }
    if (v.is_array()) {
        for (std::size_t i = 0; i < r.campi.size(); ++i) {
            const auto& campo = r.campi[i];
            // The size test must come first, as indexing a const array past its end is undefined.
            // With three fields and [1, null], an optional second field takes its empty value,
            // then a required third throws "invalid length 2 … with 3 elements".
            if (i >= v.size() || v[i].is_null()) {
                if (!opzionale(campo.tipo)) {
                    throw ErroreLettura{"invalid length " + std::to_string(v.size()) + ", expected struct " +
                                        std::string(r.nome) + " with " + std::to_string(r.campi.size()) +
                                        " elements"};
                }
                esito[std::string(campo.chiave)] = vuoto(campo.tipo);
                continue;
            }
            esito[std::string(campo.chiave)] = leggi_valore(campo, v[i]);
        }
        return esito;
    }
    tipo_errato(v, "struct " + std::string(r.nome));
}

// Callers settle null for optional kinds beforehand, so a null arriving here belongs to a required
// kind and fails that kind's type test.
Json leggi_valore(const Argomento& a, const Json& v) {
    switch (a.tipo) {
        case TipoArgomento::Testo:
        case TipoArgomento::TestoOpz:
            if (!v.is_string()) tipo_errato(v, "a string");
            return v;
        case TipoArgomento::Intero:
        case TipoArgomento::InteroOpz: return leggi_intero(v);
        case TipoArgomento::IndiceOpz: {
            // Negatives are caught first to get a range message: -1 is an "invalid value", while
            // 2.5 fails below as an "invalid type".
            if (v.is_number_integer() && !v.is_number_unsigned() && v.get<int64_t>() < 0)
                throw ErroreLettura{"invalid value: integer `" + v.dump() + "`, expected usize"};
            if (!v.is_number_integer()) tipo_errato(v, "usize");
            return leggi_intero(v);
        }
        case TipoArgomento::Numero:
        case TipoArgomento::NumeroOpz:
            // Integers are accepted and widened, so 5 is stored as 5.0.
            if (!v.is_number()) tipo_errato(v, "f64");
            return v.get<double>();
        case TipoArgomento::Booleano:
        case TipoArgomento::BooleanoOpz:
            if (!v.is_boolean()) tipo_errato(v, "a boolean");
            return v;
        case TipoArgomento::ListaTesti: {
            if (!v.is_array()) tipo_errato(v, "a sequence");
            for (const auto& e : v)
                if (!e.is_string()) tipo_errato(e, "a string");
            return v;
        }
        case TipoArgomento::ListaInteri: {
            if (!v.is_array()) tipo_errato(v, "a sequence");
            Json lista = Json::array();
            for (const auto& e : v) lista.push_back(leggi_intero(e));
            return lista;
        }
        case TipoArgomento::Record:
        // The record kinds dereference `record` unchecked: their declaration must set it.
        case TipoArgomento::RecordOpz: return leggi_record(*a.record, v);
        case TipoArgomento::ListaRecord:
        case TipoArgomento::ListaRecordOpz: {
            if (!v.is_array()) tipo_errato(v, "a sequence");
            Json lista = Json::array();
            for (const auto& e : v) lista.push_back(leggi_record(*a.record, e));
            return lista;
        }
        case TipoArgomento::MappaNumeriOpz: return leggi_mappa_numeri(v);
        case TipoArgomento::ListaMappeNumeriOpz: {
            if (!v.is_array()) tipo_errato(v, "a sequence");
            Json lista = Json::array();
            for (const auto& e : v) lista.push_back(leggi_mappa_numeri(e));
            return lista;
        }
        case TipoArgomento::Valore: return v;
        case TipoArgomento::Parola: {
            if (!v.is_string()) tipo_errato(v, "a string");
            std::string attese;
            for (std::size_t i = 0; i < a.parole->size(); ++i) {
                if ((*a.parole)[i] == v.get<std::string>()) return v;
                // Separators depend on position: three words a, b, c give "`a`, `b` or `c`", and a
                // single word gets none. `attese` is used only when no word matches.
                attese += (i == 0 ? "" : i + 1 == a.parole->size() ? " or " : ", ");
                attese += "`" + std::string((*a.parole)[i]) + "`";
            }
            throw ErroreLettura{"unknown variant `" + v.get<std::string>() + "`, expected " + attese};
        }
    }
    // Every enumerator returns or throws above; this covers a value outside the enumeration.
    tipo_errato(v, "a value");
}

std::string errore_argomento(std::string_view chiave, std::string_view comando, std::string_view motivo) {
    return "invalid args `" + std::string(chiave) + "` for command `" + std::string(comando) + "`: " +
           std::string(motivo);
}

}  // namespace

Argomenti leggi_argomenti(std::string_view comando, const std::vector<Argomento>& argomenti, const Json& corpo,
                          bool corpo_binario) {
    Json valori = Json::object();
    for (const auto& a : argomenti) {
        const std::string chiave(a.chiave);
        // Tested inside the loop, so a command that declares no arguments still accepts a binary
        // call.
        if (corpo_binario) {
            throw ErroreComando(errore_argomento(chiave, comando,
                                                 "command " + std::string(comando) + " expected a value for key " +
                                                     chiave + " but the IPC call used a bytes payload"));
        }
        // A body that is not an object leaves this null for each key, as if the arguments were all
        // absent.
        const Json* v = nullptr;
        if (corpo.is_object()) {
            auto it = corpo.find(chiave);
            if (it != corpo.end()) v = &*it;
        }
        // A null for a required kind passes on to leggi_valore, which reports a wrong type, not a
        // missing key.
        if (v == nullptr || (v->is_null() && opzionale(a.tipo))) {
            if (!opzionale(a.tipo)) {
                throw ErroreComando(errore_argomento(
                    chiave, comando, "command " + std::string(comando) + " missing required key " + chiave));
            }
            // Stored even when absent, so each declared key exists and the `at` in dichiarato
            // finds it.
            valori[chiave] = nullptr;
            continue;
        }
        try {
            valori[chiave] = leggi_valore(a, *v);
        } catch (const ErroreLettura& e) {
            throw ErroreComando(errore_argomento(chiave, comando, e.motivo));
        }
    }
    // The declarations are copied, but their string views and pointers still refer to the original
    // storage, which must outlive the result.
    return Argomenti(std::string(comando), argomenti, std::move(valori));
}

// Returns a reference into valori_, valid only as long as this object. An undeclared key and a
// declared key read as another kind throw different messages.
const Json& Argomenti::dichiarato(std::string_view chiave, std::initializer_list<TipoArgomento> tipi) const {
    for (const auto& a : dichiarati_) {
        if (a.chiave != chiave) continue;
        for (const TipoArgomento t : tipi)
            if (a.tipo == t) return valori_.at(std::string(chiave));
        throw ErroreInterno("il comando " + comando_ + " legge l'argomento " + std::string(chiave) +
                            " come un tipo diverso da quello che dichiara");
    }
    throw ErroreInterno("il comando " + comando_ + " legge l'argomento " + std::string(chiave) +
                        ", che non dichiara");
}

std::string Argomenti::testo(std::string_view chiave) const {
    return dichiarato(chiave, {TipoArgomento::Testo}).get<std::string>();
}

std::optional<std::string> Argomenti::testo_opz(std::string_view chiave) const {
    const Json& v = dichiarato(chiave, {TipoArgomento::TestoOpz});
    if (v.is_null()) return std::nullopt;
    return v.get<std::string>();
}

int64_t Argomenti::intero(std::string_view chiave) const {
    return dichiarato(chiave, {TipoArgomento::Intero}).get<int64_t>();
}

std::optional<int64_t> Argomenti::intero_opz(std::string_view chiave) const {
    // An index is read through the same getter; leggi_valore has already ensured it is not
    // negative.
    const Json& v = dichiarato(chiave, {TipoArgomento::InteroOpz, TipoArgomento::IndiceOpz});
    if (v.is_null()) return std::nullopt;
    return v.get<int64_t>();
}

double Argomenti::numero(std::string_view chiave) const {
    return dichiarato(chiave, {TipoArgomento::Numero}).get<double>();
}

std::optional<double> Argomenti::numero_opz(std::string_view chiave) const {
    const Json& v = dichiarato(chiave, {TipoArgomento::NumeroOpz});
    if (v.is_null()) return std::nullopt;
    return v.get<double>();
}

bool Argomenti::booleano(std::string_view chiave) const {
    return dichiarato(chiave, {TipoArgomento::Booleano}).get<bool>();
}

std::vector<std::string> Argomenti::lista_testi(std::string_view chiave) const {
    return dichiarato(chiave, {TipoArgomento::ListaTesti}).get<std::vector<std::string>>();
}

std::vector<int64_t> Argomenti::lista_interi(std::string_view chiave) const {
    return dichiarato(chiave, {TipoArgomento::ListaInteri}).get<std::vector<int64_t>>();
}

// Hands out a reference, not a copy. An absent Valore argument comes back as JSON null, so the
// command must expect it.
const Json& Argomenti::valore(std::string_view chiave) const {
    return dichiarato(chiave, {TipoArgomento::Record, TipoArgomento::RecordOpz, TipoArgomento::ListaRecord, TipoArgomento::ListaRecordOpz,
                               TipoArgomento::MappaNumeriOpz, TipoArgomento::ListaMappeNumeriOpz, TipoArgomento::Valore});
}

}  // namespace orvanta
