#pragma once
// Reading a command's arguments by key and kind. Each command declares its
// arguments as data (tabella_comandi.cpp); this reader checks them in order,
// stops at the first that cannot be read, and hands the body a normalised
// object: optional values absent or null become null, numbers become
// doubles, records given as arrays become objects.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "db/core/json.hpp"

namespace orvanta {

enum class TipoArgomento {
    Testo,
    TestoOpz,
    Intero,
    InteroOpz,
    IndiceOpz,
    Numero,
    NumeroOpz,
    Booleano,
    BooleanoOpz,  // record fields only: absent or null reads as the field's default
    ListaTesti,
    ListaInteri,
    Record,
    RecordOpz,  // record fields only: absent or null reads as null, each field at its default
    ListaRecord,
    ListaRecordOpz,  // record fields only: absent or null reads as an empty list
    MappaNumeriOpz,       // record fields only: an object of numbers; absent or null reads as empty
    ListaMappeNumeriOpz,  // record fields only: a list of such objects; absent or null reads as empty
    Valore,  // any JSON value, checked by the command itself
    Parola,  // record fields only: one text out of a fixed list of words
};

struct DescrittoreRecord;

struct Argomento {
    std::string_view chiave;
    TipoArgomento tipo;
    const DescrittoreRecord* record = nullptr;  // for Record and ListaRecord
    const std::vector<std::string_view>* parole = nullptr;  // for Parola, exact and case-sensitive
};

struct DescrittoreRecord {
    std::string_view nome;
    std::vector<Argomento> campi;
};

/// Whether a value of kind `t` may be absent or null: the reader then hands
/// over null (or the field's default), and no other kind is ever null.
bool opzionale(TipoArgomento t);

/// The arguments of one call once read: a JSON object in declaration order.
/// A command reads only what it declares, by the kind it declares: any other
/// read is a fault of the program and throws ErroreInterno.
class Argomenti {
public:
    Argomenti(std::string comando, std::vector<Argomento> dichiarati, Json valori)
        : comando_(std::move(comando)), dichiarati_(std::move(dichiarati)), valori_(std::move(valori)) {}

    std::string testo(std::string_view chiave) const;
    std::optional<std::string> testo_opz(std::string_view chiave) const;
    int64_t intero(std::string_view chiave) const;
    std::optional<int64_t> intero_opz(std::string_view chiave) const;
    double numero(std::string_view chiave) const;
    std::optional<double> numero_opz(std::string_view chiave) const;
    bool booleano(std::string_view chiave) const;
    std::vector<std::string> lista_testi(std::string_view chiave) const;
    std::vector<int64_t> lista_interi(std::string_view chiave) const;
    /// Records, lists of records, number maps and free values as the normalised JSON.
    const Json& valore(std::string_view chiave) const;
    /// Every declared argument, in declaration order.
    const Json& tutti() const { return valori_; }

private:
    const Json& dichiarato(std::string_view chiave, std::initializer_list<TipoArgomento> tipi) const;

    std::string comando_;
    std::vector<Argomento> dichiarati_;
    Json valori_;
};

/// Reads `corpo` against `argomenti` for the command `comando`; throws
/// ErroreComando with the frame's invalid-args text on the first failure.
/// `corpo_binario` marks a call that carried raw bytes instead of JSON.
Argomenti leggi_argomenti(std::string_view comando, const std::vector<Argomento>& argomenti, const Json& corpo,
                          bool corpo_binario = false);

}  // namespace orvanta
