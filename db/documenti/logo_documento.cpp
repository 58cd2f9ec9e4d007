/*
 * Accepts a document's logo by three tests in turn: a known data URL prefix, the length, and the
 * decoded bytes, which must open with the signature belonging to that prefix, so a JPEG labelled
 * as PNG is refused.
 */
#include "db/documenti/logo_documento.hpp"

#include <string>

#include "db/core/base64.hpp"
#include "db/core/errore.hpp"

namespace orvanta {
namespace {

struct FormatoLogo {
    std::string_view prefisso;
    std::string_view firma;  // the first bytes of every file of the format
};

constexpr FormatoLogo kFormati[] = {
    {"data:image/png;base64,", "\x89PNG\r\n\x1a\n"},
    {"data:image/jpeg;base64,", "\xFF\xD8\xFF"},
};

[[noreturn]] void non_immagine() { throw ErroreComando("il logo deve essere un'immagine PNG o JPEG"); }

}  // namespace

void controlla_logo(std::string_view data_url) {
    const FormatoLogo* formato = nullptr;
    for (const auto& f : kFormati)
        if (data_url.starts_with(f.prefisso)) formato = &f;
    if (formato == nullptr) non_immagine();
    // Measured on the text before decoding it; 1,400,000 characters of Base64 stand for at most
    // 1,050,000 bytes.
    if (data_url.size() > kLogoMassimo) throw ErroreComando("il logo è troppo grande (massimo circa 1 MB)");
    std::string byte;
    try {
        byte = decodifica_base64_padding_facoltativo(data_url.substr(formato->prefisso.size()));
    } catch (const ErroreComando&) {
        // The decoder's own message is replaced by the one about images.
        non_immagine();
    }
    if (!std::string_view(byte).starts_with(formato->firma)) non_immagine();
}

}  // namespace orvanta
