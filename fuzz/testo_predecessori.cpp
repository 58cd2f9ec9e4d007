// The predecessor-text reader on any text: it either refuses with the
// command's error or gives items within the lag bound, and what the writer
// makes of those items reads back as the same items.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "db/core/errore.hpp"
#include "db/piano/task/limiti.hpp"
#include "db/piano/task/testo_predecessori.hpp"
#include "fuzz/verifica.hpp"

using orvanta::fuzz::verifica;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t n) {
    const std::string_view testo(reinterpret_cast<const char*>(dati), n);
    std::vector<orvanta::VocePredecessore> voci;
    try {
        voci = orvanta::analizza_testo_predecessori(testo);
    } catch (const orvanta::ErroreComando&) {
        // A refusal is a valid end whatever its message says, and leaves no items to write back.
        return 0;
    }

    // The limit in minutes, working days times minutes per day; a lag of exactly this size passes,
    // in either direction.
    constexpr std::int64_t kMassimo = orvanta::kGiorniLavorativiMassimi * orvanta::kMinutiPerGiorno;
    std::string riscritto;
    for (const auto& v : voci) {
        // The empty test is needed: find_first_not_of gives npos on an empty text as well.
        verifica(!v.uid.empty() && v.uid.find_first_not_of("0123456789") == std::string::npos, "UID di sole cifre");
        verifica(v.tipo == "FS" || v.tipo == "SS" || v.tipo == "FF" || v.tipo == "SF", "tipo di legame noto");
        verifica(v.ritardo_minuti >= -kMassimo && v.ritardo_minuti <= kMassimo, "ritardo entro il limite");
        if (!riscritto.empty()) riscritto += ", ";
        riscritto += v.uid + v.tipo;
        // A zero lag is left unwritten: items 12 FS and 7 SS, both without lag, become "12FS,
        // 7SS".
        if (v.ritardo_minuti != 0) riscritto += orvanta::scrivi_ritardo_predecessore(v.ritardo_minuti);
    }

    // Outside the try on purpose: a refusal of the rewritten text ends the run. No items give an
    // empty text, which must read back as none.
    const auto riletti = orvanta::analizza_testo_predecessori(riscritto);
    // Equal sizes come first because the loop indexes both lists by the same position.
    verifica(riletti.size() == voci.size(), "il testo riscritto ha le stesse voci");
    for (std::size_t i = 0; i < voci.size(); ++i) {
        verifica(riletti[i].uid == voci[i].uid && riletti[i].tipo == voci[i].tipo &&
                     riletti[i].ritardo_minuti == voci[i].ritardo_minuti,
                 "ogni voce riscritta si rilegge uguale");
    }
    return 0;
}
