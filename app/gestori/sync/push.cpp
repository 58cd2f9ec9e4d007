#include "app/gestori/sync/push.hpp"

#include "sync/orchestrazione.hpp"

namespace orvanta::comandi {

// The push opens its file itself: what it records before the package goes
// out must stay even when the hub's answer never comes back.
Json sync_push(ContestoComando& ctx) { return in_json(orvanta::sync_push(ctx.arg.testo("percorso"))); }

}  // namespace orvanta::comandi
