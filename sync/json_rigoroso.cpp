/*
 * Turns a JSON text into a tree through the parser's events and gives typed access to its members.
 * The reading function runs the parser over a builder that keeps a stack of pointers to the
 * containers still open and hangs each value on the top one. A callback that returns false stops
 * the parser, and the message it left becomes the ErroreComando thrown. Callers then check that
 * the tree is an object, look members up by key and convert them, each step throwing its own
 * message on a mismatch.
 */
#include "sync/json_rigoroso.hpp"

#include <limits>
#include <vector>

#include "db/core/errore.hpp"

namespace orvanta {
namespace {

class Costruttore : public nlohmann::json_sax<JsonLibero> {
public:
    JsonLibero radice;
    std::string errore;

    bool null() override { return valore(nullptr); }
    bool boolean(bool v) override { return valore(v); }
    bool number_integer(number_integer_t v) override { return valore(v); }
    bool number_unsigned(number_unsigned_t v) override { return valore(v); }
    bool number_float(number_float_t v, const string_t&) override { return valore(v); }
    bool string(string_t& v) override { return valore(std::move(v)); }
    bool binary(binary_t& v) override { return valore(JsonLibero::binary(std::move(v))); }
    bool start_object(std::size_t) override { return apri(JsonLibero::object()); }
    bool start_array(std::size_t) override { return apri(JsonLibero::array()); }
    bool end_object() override { return chiudi(); }
    bool end_array() override { return chiudi(); }
    // The first value is already stored when the same key returns, so `{"a":1,"a":2}` stops at the
    // second `a`. The accepted key waits in chiave_ for its value; a nested object may overwrite
    // it, because that object was attached to its parent when it opened.
    bool key(string_t& k) override {
        if (pila_.back()->contains(k)) {
            errore = "duplicate field `" + k + "`";
            return false;
        }
        chiave_ = std::move(k);
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        errore = e.what();
        return false;
    }

private:
    // Stores the value in the open container, or as the root, and returns its final address for
    // apri to push. The stacked pointers stay valid because a parent receives no further element
    // until its open child is closed, so an array cannot reallocate under one.
    JsonLibero* metti(JsonLibero v) {
        if (pila_.empty()) {
            radice = std::move(v);
            return &radice;
        }
        JsonLibero& cima = *pila_.back();
        if (cima.is_array()) {
            cima.push_back(std::move(v));
            return &cima.back();
        }
        return &(cima[chiave_] = std::move(v));
    }
    bool valore(JsonLibero v) {
        metti(std::move(v));
        return true;
    }
    bool apri(JsonLibero v) {
        pila_.push_back(metti(std::move(v)));
        return true;
    }
    // Nothing is stored here: the container was attached when it opened and filled in place.
    bool chiudi() {
        pila_.pop_back();
        return true;
    }
    std::vector<JsonLibero*> pila_;
    std::string chiave_;
};

std::string come_trovato(const JsonLibero& v) {
    switch (v.type()) {
        case JsonLibero::value_t::null: return "null";
        case JsonLibero::value_t::boolean: return std::string("boolean `") + (v.get<bool>() ? "true" : "false") + "`";
        case JsonLibero::value_t::string: return "string " + v.dump();
        case JsonLibero::value_t::number_integer:
        case JsonLibero::value_t::number_unsigned: return "integer `" + v.dump() + "`";
        case JsonLibero::value_t::number_float: return "floating point `" + v.dump() + "`";
        case JsonLibero::value_t::array: return "sequence";
        default: return "map";
    }
}

}  // namespace

JsonLibero leggi_json_rigoroso(std::string_view testo) {
    Costruttore costruttore;
    if (!JsonLibero::sax_parse(testo, &costruttore)) throw ErroreComando(costruttore.errore);
    // A member of a local is not moved implicitly; without the move the whole tree would be
    // copied.
    return std::move(costruttore.radice);
}

std::string testo_tipo_errato(const JsonLibero& v, const std::string& atteso) {
    return "invalid type: " + come_trovato(v) + ", expected " + atteso;
}

void tipo_errato(const JsonLibero& v, const std::string& atteso) { throw ErroreComando(testo_tipo_errato(v, atteso)); }

std::string testo_oltre_i64(uint64_t valore) {
    return "invalid value: integer `" + std::to_string(valore) + "`, expected i64";
}

const JsonLibero& oggetto_di(const JsonLibero& v, const char* struttura) {
    if (!v.is_object()) tipo_errato(v, std::string("struct ") + struttura);
    return v;
}

// The pointer refers into `o` and lives no longer than it. On a value that is not an object the
// lookup finds nothing, so richiesto would report a missing field; oggetto_di called first gives
// the type message.
const JsonLibero* membro(const JsonLibero& o, const char* chiave) {
    auto it = o.find(chiave);
    return it == o.end() ? nullptr : &*it;
}

const JsonLibero& richiesto(const JsonLibero& o, const char* chiave) {
    const JsonLibero* v = membro(o, chiave);
    if (v == nullptr) throw ErroreComando(std::string("missing field `") + chiave + "`");
    return *v;
}

std::string testo_di(const JsonLibero& v) {
    if (!v.is_string()) tipo_errato(v, "a string");
    return v.get<std::string>();
}

int64_t intero_di(const JsonLibero& v) {
    // The parser delivers non-negative integers as unsigned, so the range is tested before the
    // signed conversion: 9223372036854775808 is one too many and would turn negative. Unsigned
    // values within range pass the next test, since is_number_integer accepts both kinds.
    if (v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
        throw ErroreComando(testo_oltre_i64(v.get<uint64_t>()));
    if (!v.is_number_integer()) tipo_errato(v, "i64");
    return v.get<int64_t>();
}

std::optional<std::string> testo_opz_di(const JsonLibero& o, const char* chiave) {
    const JsonLibero* v = membro(o, chiave);
    if (v == nullptr || v->is_null()) return std::nullopt;
    return testo_di(*v);
}

std::optional<int64_t> intero_opz_di(const JsonLibero& o, const char* chiave) {
    const JsonLibero* v = membro(o, chiave);
    if (v == nullptr || v->is_null()) return std::nullopt;
    return intero_di(*v);
}

}  // namespace orvanta
