#pragma once
// What a command answers, declared beside its arguments in the command
// table: the page's answer types are generated from these declarations
// (orvanta-protocollo), and the tests check every answer against them, so a
// key renamed on one side fails on the other at once.
#include <string_view>
#include <vector>

namespace orvanta {

enum class Genere {
    Nulla,     // null: a pure action
    Testo,
    Intero,    // a whole number written as one (ids, counts)
    Numero,    // any number
    Booleano,
    Parola,    // one text out of a fixed list of words
    Record,    // an object with the declared keys and no other
    Lista,     // an array whose elements all have the element's kind
    Mappa,     // an object of any keys with values of any kind
    Unione,    // one of several records, told apart by their words
    Libero,    // any JSON value: shapes the back end only carries
};

struct RecordRisposta;

/// The shape of one value.
struct Forma {
    Genere genere = Genere::Nulla;
    bool nullabile = false;
    Genere elemento = Genere::Nulla;                         // Lista: its elements' kind
    const RecordRisposta* record = nullptr;                  // Record, and a Lista of records
    const std::vector<std::string_view>* parole = nullptr;   // Parola, exact and case-sensitive
    const std::vector<const RecordRisposta*>* varianti = nullptr;  // Unione
};

/// A key every answer of its record holds: a value it lacks is null, never
/// a key left out.
struct CampoRisposta {
    std::string_view chiave;
    Forma forma;
};

struct RecordRisposta {
    std::string_view nome;
    std::vector<CampoRisposta> campi;
};

/// A command's answer: its shape, and whether the body writes it as JSON
/// text while it reads (a JsonScritto handler) instead of answering a value.
struct Risposta {
    Forma forma;
    bool scritta = false;

    constexpr Risposta(Forma f, bool testo_scritto = false) : forma(f), scritta(testo_scritto) {}
};

/// The pieces answers are declared with, short enough that a record reads
/// as a list of its keys.
namespace forme {

inline constexpr Forma nulla{Genere::Nulla};
inline constexpr Forma testo{Genere::Testo};
inline constexpr Forma testo_n{Genere::Testo, true};
inline constexpr Forma intero{Genere::Intero};
inline constexpr Forma intero_n{Genere::Intero, true};
inline constexpr Forma numero{Genere::Numero};
inline constexpr Forma numero_n{Genere::Numero, true};
inline constexpr Forma booleano{Genere::Booleano};
inline constexpr Forma mappa{Genere::Mappa};
inline constexpr Forma libero{Genere::Libero};
inline constexpr Forma testi{Genere::Lista, false, Genere::Testo};
inline constexpr Forma mappe{Genere::Lista, false, Genere::Mappa};

constexpr Forma record(const RecordRisposta& r) { return {Genere::Record, false, Genere::Nulla, &r}; }
constexpr Forma record_n(const RecordRisposta& r) { return {Genere::Record, true, Genere::Nulla, &r}; }
constexpr Forma lista(const RecordRisposta& r) { return {Genere::Lista, false, Genere::Record, &r}; }
constexpr Forma parola(const std::vector<std::string_view>& p) {
    return {Genere::Parola, false, Genere::Nulla, nullptr, &p};
}
constexpr Forma parola_n(const std::vector<std::string_view>& p) {
    return {Genere::Parola, true, Genere::Nulla, nullptr, &p};
}
constexpr Forma unione(const std::vector<const RecordRisposta*>& v) {
    return {Genere::Unione, false, Genere::Nulla, nullptr, nullptr, &v};
}
/// The answer of a body that writes its result as text.
constexpr Risposta scritta(Forma f) { return {f, true}; }

}  // namespace forme

}  // namespace orvanta
