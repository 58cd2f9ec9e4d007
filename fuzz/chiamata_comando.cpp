// A command call as a page sends it: the command's name on the first line,
// its JSON argument body after it. The body goes through the transports'
// intake and the command's declared arguments, never into the command's
// body (which could write files). Whatever the reader accepts must come out
// in the normalised shape every handler relies on.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/comandi/argomenti.hpp"
#include "app/comandi/dispatcher.hpp"
#include "app/comandi/tabella_comandi.hpp"
#include "db/core/errore.hpp"
#include "fuzz/verifica.hpp"

namespace {

using orvanta::Argomento;
using orvanta::Json;
using orvanta::TipoArgomento;
using orvanta::fuzz::verifica;

// is_number_integer also answers true for unsigned values, so the second test is what demands the
// signed form: a 5 left as the unsigned number a JSON parser makes of it fails here.
bool intero(const Json& v) { return v.is_number_integer() && !v.is_number_unsigned(); }

// Integers inside the map must already have become doubles: {"x": 3} has to arrive as 3.0. An
// empty object passes, since there is no entry to test.
void controlla_mappa_numeri(const Json& v) {
    verifica(v.is_object(), "mappa di numeri");
    for (const auto& e : v.items()) verifica(e.value().is_number_float(), "mappa di soli numeri resi double");
}

// Declared ahead because the two checks call each other: a record checks its fields by kind, and a
// field may itself be a record or a list of them.
void controlla_forma(const Argomento& a, const Json& v);

// The equal size together with the lookup of each declared key leaves no room for an undeclared
// one. With three declared fields, an object of two fails on the size, and one of three with a
// foreign key fails on the lookup. An optional field left empty must therefore be present as null,
// not dropped.
void controlla_record(const orvanta::DescrittoreRecord& r, const Json& v) {
    verifica(v.is_object() && v.size() == r.campi.size(), "un record letto è un oggetto dei suoi soli campi");
    for (const auto& campo : r.campi) {
        const auto it = v.find(std::string(campo.chiave));
        verifica(it != v.end(), "un record letto ha ogni suo campo");
        controlla_forma(campo, *it);
    }
}

void controlla_forma(const Argomento& a, const Json& v) {
    // Null is settled before the switch, so the optional kinds can share the case of their plain
    // kind. Null elements inside a list do not pass through here and fail their element's test.
    if (v.is_null()) {
        verifica(orvanta::opzionale(a.tipo), "solo un valore facoltativo è nullo");
        return;
    }
    // There is no default: a kind added to the enum without a case here would go through with its
    // shape unchecked.
    switch (a.tipo) {
        case TipoArgomento::Testo:
        case TipoArgomento::TestoOpz: verifica(v.is_string(), "testo"); break;
        case TipoArgomento::Intero:
        case TipoArgomento::InteroOpz: verifica(intero(v), "intero con segno"); break;
        // The kind is tested first, so the value is only extracted once it is known to be a signed
        // integer.
        case TipoArgomento::IndiceOpz: verifica(intero(v) && v.get<std::int64_t>() >= 0, "indice non negativo"); break;
        case TipoArgomento::Numero:
        case TipoArgomento::NumeroOpz: verifica(v.is_number_float(), "numero reso double"); break;
        case TipoArgomento::Booleano:
        case TipoArgomento::BooleanoOpz: verifica(v.is_boolean(), "booleano"); break;
        case TipoArgomento::ListaTesti:
            verifica(v.is_array(), "lista di testi");
            for (const auto& e : v) verifica(e.is_string(), "lista di soli testi");
            break;
        case TipoArgomento::ListaInteri:
            verifica(v.is_array(), "lista di interi");
            for (const auto& e : v) verifica(intero(e), "lista di soli interi con segno");
            break;
        case TipoArgomento::Record:
        // The descriptor is dereferenced without a test, so an argument of any record kind must
        // carry one; the Parola case needs its list of words in the same way.
        case TipoArgomento::RecordOpz: controlla_record(*a.record, v); break;
        case TipoArgomento::ListaRecord:
        case TipoArgomento::ListaRecordOpz:
            verifica(v.is_array(), "lista di record");
            for (const auto& e : v) controlla_record(*a.record, e);
            break;
        case TipoArgomento::MappaNumeriOpz: controlla_mappa_numeri(v); break;
        case TipoArgomento::ListaMappeNumeriOpz:
            verifica(v.is_array(), "lista di mappe di numeri");
            for (const auto& e : v) controlla_mappa_numeri(e);
            break;
        case TipoArgomento::Valore: break;
        case TipoArgomento::Parola:
            verifica(v.is_string() && std::find(a.parole->begin(), a.parole->end(), v.get<std::string>()) !=
                                          a.parole->end(),
                     "una delle parole ammesse");
            break;
    }
}

// What a handler does with its arguments: each read by its declared kind.
void leggi_come_un_gestore(const Argomento& a, const orvanta::Argomenti& arg) {
    // The values read are dropped: what counts is that the typed getter for the kind runs on a
    // value whose shape has just been checked. An index has no getter of its own here and is read
    // as an optional integer; kinds without a case go through the untyped valore.
    switch (a.tipo) {
        case TipoArgomento::Testo: arg.testo(a.chiave); break;
        case TipoArgomento::TestoOpz: arg.testo_opz(a.chiave); break;
        case TipoArgomento::Intero: arg.intero(a.chiave); break;
        case TipoArgomento::InteroOpz:
        case TipoArgomento::IndiceOpz: arg.intero_opz(a.chiave); break;
        case TipoArgomento::Numero: arg.numero(a.chiave); break;
        case TipoArgomento::NumeroOpz: arg.numero_opz(a.chiave); break;
        case TipoArgomento::Booleano: arg.booleano(a.chiave); break;
        case TipoArgomento::ListaTesti: arg.lista_testi(a.chiave); break;
        case TipoArgomento::ListaInteri: arg.lista_interi(a.chiave); break;
        default: arg.valore(a.chiave); break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t n) {
    const std::string_view testo(reinterpret_cast<const char*>(dati), n);
    const auto a_capo = testo.find('\n');
    const std::string_view nome = testo.substr(0, a_capo);
    // Without the test for npos, a_capo + 1 would wrap to 0 and the name would be read again as
    // the body. For "abc\n{}" the break is at 3, the name is "abc" and the body "{}".
    const std::string_view corpo_json = a_capo == std::string_view::npos ? "" : testo.substr(a_capo + 1);
    try {
        // The body is read before the name is looked up, so the intake is exercised even when no
        // command has that name.
        const Json corpo = orvanta::leggi_corpo(corpo_json);
        const auto* def = orvanta::trova_comando(nome);
        if (def == nullptr) return 0;
        const auto arg = orvanta::leggi_argomenti(def->nome, def->argomenti, corpo);
        // Equal counts, plus the at() below that throws on a missing key, mean the arguments read
        // are the declared ones and no others.
        verifica(arg.tutti().size() == def->argomenti.size(), "gli argomenti letti sono quelli dichiarati");
        for (const auto& a : def->argomenti) {
            controlla_forma(a, arg.tutti().at(std::string(a.chiave)));
            leggi_come_un_gestore(a, arg);
        }
    } catch (const orvanta::ErroreComando&) {
        // A refusal is the frame's answer to a bad call.
    }
    return 0;
}
