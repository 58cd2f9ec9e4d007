#pragma once
// A strict reader of the JSON files the hub folder holds: the document is
// built through the parser's event interface, because its ready-made reader
// keeps the last of two members with the same key without a word, and a
// repeated member must be refused. The helpers read typed members with the
// messages a reader of typed records gives ("missing field `x`", "invalid
// type: …, expected …").
#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvanta {

using JsonLibero = nlohmann::json;

/// One JSON value, nothing after it but whitespace; a repeated member is
/// "duplicate field `{}`", a syntax fault the parser's message.
JsonLibero leggi_json_rigoroso(std::string_view testo);

/// "invalid type: {what v is}, expected {atteso}".
std::string testo_tipo_errato(const JsonLibero& v, const std::string& atteso);
[[noreturn]] void tipo_errato(const JsonLibero& v, const std::string& atteso);
/// The value when it is an object; otherwise expected "struct {struttura}".
const JsonLibero& oggetto_di(const JsonLibero& v, const char* struttura);
const JsonLibero* membro(const JsonLibero& o, const char* chiave);
const JsonLibero& richiesto(const JsonLibero& o, const char* chiave);
std::string testo_di(const JsonLibero& v);
/// "invalid value: integer `{}`, expected i64" for an integer above the signed 64-bit range.
std::string testo_oltre_i64(uint64_t valore);
/// A signed 64-bit integer; a larger one or a real is refused.
int64_t intero_di(const JsonLibero& v);
/// Absent or null read as none.
std::optional<std::string> testo_opz_di(const JsonLibero& o, const char* chiave);
std::optional<int64_t> intero_opz_di(const JsonLibero& o, const char* chiave);

}  // namespace orvanta
