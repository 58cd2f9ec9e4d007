// Reading a package file: members in any order, unknown ones ignored.
#include "db/core/errore.hpp"
#include "sync/json_rigoroso.hpp"
#include "sync/package.hpp"

namespace orvanta {
namespace {

PackageMeta leggi_meta(const JsonLibero& v) {
    const JsonLibero& o = oggetto_di(v, "PackageMeta");
    PackageMeta m;
    m.package_uid = testo_di(richiesto(o, "packageUid"));
    m.project_fingerprint = testo_di(richiesto(o, "projectFingerprint"));
    m.base_revision = intero_opz_di(o, "baseRevision");
    m.from_user_global_uid = testo_opz_di(o, "fromUserGlobalUid");
    m.created_at = testo_di(richiesto(o, "createdAt"));
    m.schema_version = intero_di(richiesto(o, "schemaVersion"));
    return m;
}

RigaPackage leggi_riga(const JsonLibero& v) {
    const JsonLibero& o = oggetto_di(v, "RigaPackage");
    RigaPackage r;
    r.local_seq = intero_di(richiesto(o, "localSeq"));
    r.entity = testo_di(richiesto(o, "entity"));
    r.entity_id = intero_di(richiesto(o, "entityId"));
    r.entity_global_uid = testo_opz_di(o, "entityGlobalUid");
    r.action = testo_di(richiesto(o, "action"));
    r.before_json = testo_opz_di(o, "beforeJson");
    r.after_json = testo_opz_di(o, "afterJson");
    return r;
}

}  // namespace

PackageFirmato leggi_package_firmato(std::string_view testo_file) {
    const JsonLibero documento = leggi_json_rigoroso(testo_file);
    const JsonLibero& radice = oggetto_di(documento, "PackageFirmato");
    const JsonLibero& p = oggetto_di(richiesto(radice, "package"), "Package");
    PackageFirmato f;
    f.package.meta = leggi_meta(richiesto(p, "meta"));
    const JsonLibero& righe = richiesto(p, "righe");
    if (!righe.is_array()) tipo_errato(righe, "a sequence");
    for (const JsonLibero& r : righe) f.package.righe.push_back(leggi_riga(r));
    f.content_hash = testo_di(richiesto(radice, "contentHash"));
    f.signature = testo_di(richiesto(radice, "signature"));
    return f;
}

}  // namespace orvanta
