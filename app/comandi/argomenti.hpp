#pragma once
// Reading a command's arguments by key and kind. Each command declares its
// arguments as data (tabella_comandi.cpp); this reader checks them in order,
// stops at the first that cannot be read, and hands the body a normalised
// object: optional values absent or null become null, numbers become
// doubles, records given as arrays become objects.
#include <cstdint>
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
    ListaRecord,
    ListaRecordOpz,  // record fields only: absent or null reads as an empty list
    Valore,  // any JSON value, checked by the command itself
};

struct DescrittoreRecord;

struct Argomento {
    std::string_view chiave;
    TipoArgomento tipo;
    const DescrittoreRecord* record = nullptr;  // for Record and ListaRecord
};

struct DescrittoreRecord {
    std::string_view nome;
    std::vector<Argomento> campi;
};

/// The arguments of one call once read: a JSON object in declaration order.
class Argomenti {
public:
    explicit Argomenti(Json valori) : valori_(std::move(valori)) {}

    std::string testo(std::string_view chiave) const;
    std::optional<std::string> testo_opz(std::string_view chiave) const;
    int64_t intero(std::string_view chiave) const;
    std::optional<int64_t> intero_opz(std::string_view chiave) const;
    double numero(std::string_view chiave) const;
    std::optional<double> numero_opz(std::string_view chiave) const;
    bool booleano(std::string_view chiave) const;
    std::vector<std::string> lista_testi(std::string_view chiave) const;
    std::vector<int64_t> lista_interi(std::string_view chiave) const;
    /// Records, lists of records and free values as the normalised JSON.
    const Json& valore(std::string_view chiave) const;
    const Json& tutti() const { return valori_; }

private:
    Json valori_;
};

/// Reads `corpo` against `argomenti` for the command `comando`; throws
/// ErroreComando with the frame's invalid-args text on the first failure.
/// `corpo_binario` marks a call that carried raw bytes instead of JSON.
Argomenti leggi_argomenti(std::string_view comando, const std::vector<Argomento>& argomenti, const Json& corpo,
                          bool corpo_binario = false);

}  // namespace orvanta
