#pragma once
// Signed change packages: the records, their canonical text, the SHA-256
// content hash and the HMAC-SHA256 signature keyed with the project's sync
// secret, the file form, and the reading and verification of a file.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "db/core/errore.hpp"
#include "db/core/file_sistema.hpp"

namespace orvanta {

/// The package format this build writes and applies.
inline constexpr int64_t VERSIONE_FORMATO = 1;

struct PackageMeta {
    std::string package_uid;
    std::string project_fingerprint;
    std::optional<int64_t> base_revision;
    std::optional<std::string> from_user_global_uid;
    std::string created_at;
    int64_t schema_version = VERSIONE_FORMATO;
};

struct RigaPackage {
    int64_t local_seq = 0;
    std::string entity;
    int64_t entity_id = 0;
    std::optional<std::string> entity_global_uid;
    std::string action;
    std::optional<std::string> before_json;
    std::optional<std::string> after_json;
    std::size_t pacchetto = 0;  // which package of a pull's list it came in; never written
};

struct Package {
    PackageMeta meta;
    std::vector<RigaPackage> righe;
};

struct PackageFirmato {
    Package package;
    std::string content_hash;
    std::string signature;
};

/// The canonical text: compact, members in the fixed order, absent values as
/// null; whole, or to `scarico` a piece at a time.
std::string serializza_package(const Package& package);
void serializza_package(const Package& package, const ScaricoTesto& scarico);

std::string codifica_esadecimale(std::string_view byte);
/// Upper- and lower-case digits; refuses an odd length or any other character.
std::string decodifica_esadecimale(std::string_view testo);

std::string sha256(std::string_view dati);
std::string hmac_sha256(std::string_view chiave, std::string_view dati);

/// The package with its hash and signature over its canonical text.
PackageFirmato firma_package(Package package, std::string_view secret);

/// The file as the push writes it: pretty JSON, two spaces per level, no final line break.
std::string testo_file_package(const PackageFirmato& firmato);
void scrivi_file_package(const PackageFirmato& firmato, const ScaricoTesto& scarico);

/// The largest package file that is read: a whole plan of 50,000 tasks
/// makes a file of about 70 MB. A larger file is refused before reading.
inline constexpr std::uintmax_t DIMENSIONE_MASSIMA_PACKAGE = std::uintmax_t{1} << 30;

/// Reads a file's text; throws the JSON reader's message. Members in any
/// order, unknown members ignored, a repeated member refused.
PackageFirmato leggi_package_firmato(std::string_view testo);

/// Reads the package file at `percorso` as it goes, never holding its text
/// whole. A file that cannot be opened, is not a regular file (a link is
/// not followed) or is larger than DIMENSIONE_MASSIMA_PACKAGE is refused
/// before reading with ErroreFilePackage; a content that is not a package
/// with the JSON reader's message, as ErroreComando.
PackageFirmato leggi_file_package(const std::string& percorso);

/// The file itself could not be read: its content was never looked at.
struct ErroreFilePackage : ErroreComando {
    using ErroreComando::ErroreComando;
};

/// Checks the hash, then the signature (compared in constant time).
void verifica_package(const PackageFirmato& firmato, std::string_view secret);

/// Refuses a package of another format version.
void verifica_versione_formato(const Package& package);

}  // namespace orvanta
