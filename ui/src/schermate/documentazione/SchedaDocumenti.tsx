// The Documents tab: the project's register on the left, searchable and
// filtered by category, and the editor of the chosen document on the right.
import { useMemo, useState } from "react";
import { PannelloVuoto } from "../../componenti/pezzi";
import { Pulsante } from "../../componenti/Pulsante";
import { useDatiComando } from "../../servizi/trasporto/datiComando";
import type { RigaDocumento } from "../../servizi/trasporto/risultati";
import { statoProgetto } from "../../servizi/stato/statoProgetto";
import { DialogoNuovoDocumento } from "./DialogoNuovoDocumento";
import { EditorDocumento } from "./EditorDocumento";
import { CATEGORIE_DOCUMENTO, etichettaStato } from "./tipi";

const confronto = new Intl.Collator(undefined);

/** The documents of the category whose title or number holds the search text; numbered first, by number, then by title. */
export function documentiMostrati(documenti: readonly RigaDocumento[], ricerca: string, categoria: string): RigaDocumento[] {
  const cercato = ricerca.trim().toLowerCase();
  return documenti
    .filter((d) => categoria === "" || d.category === categoria)
    .filter((d) => cercato === "" || d.title.toLowerCase().includes(cercato) || (d.docCode ?? "").toLowerCase().includes(cercato))
    .sort((a, b) => {
      if ((a.docCode === null) !== (b.docCode === null)) return a.docCode === null ? 1 : -1;
      return confronto.compare(a.docCode ?? "", b.docCode ?? "") || confronto.compare(a.title, b.title);
    });
}

export function SchedaDocumenti() {
  const percorso = statoProgetto((s) => s.percorso);
  const elenco = useDatiComando("documento_elenco", percorso);
  const [ricerca, setRicerca] = useState("");
  const [categoria, setCategoria] = useState("");
  const [scelto, setScelto] = useState<number | null>(null);
  const [nuovo, setNuovo] = useState(false);
  const documenti = useMemo(() => elenco.dati ?? [], [elenco.dati]);
  const mostrati = useMemo(() => documentiMostrati(documenti, ricerca, categoria), [documenti, ricerca, categoria]);

  if (percorso === null)
    return (
      <PannelloVuoto>
        Open or create a project to write its documentation. Templates and letterhead are available without a project.
      </PannelloVuoto>
    );
  if (elenco.dati === null) return <PannelloVuoto>Loading…</PannelloVuoto>;

  return (
    <div className="doc-scheda">
      <div className="doc-colonna">
        <Pulsante onClick={() => setNuovo(true)}>New document</Pulsante>
        <input
          type="search"
          aria-label="Search documents"
          placeholder="Search title or number…"
          value={ricerca}
          onChange={(e) => setRicerca(e.target.value)}
        />
        <select aria-label="Category" value={categoria} onChange={(e) => setCategoria(e.target.value)}>
          <option value="">All categories</option>
          {CATEGORIE_DOCUMENTO.map((c) => (
            <option key={c.id} value={c.id}>
              {c.label}
            </option>
          ))}
        </select>
        {mostrati.length === 0 ? (
          <p className="tenue">
            {documenti.length === 0 ? "No document yet: create the first one from a template." : "No document matches the filter."}
          </p>
        ) : (
          <ul className="doc-elenco" aria-label="Documents">
            {mostrati.map((d) => (
              <li key={d.id}>
                <button type="button" aria-current={d.id === scelto} onClick={() => setScelto(d.id)}>
                  <span className="doc-elenco-titolo">{d.title}</span>
                  <span className="tenue">
                    {d.docCode ?? "No number"} · Rev. {d.revision}
                  </span>
                  <span className={`doc-badge doc-badge-${d.state}`}>{etichettaStato(d.state)}</span>
                </button>
              </li>
            ))}
          </ul>
        )}
      </div>
      <div className="doc-destra">
        {scelto === null ? (
          <PannelloVuoto>Select a document on the left, or create a new one from a template.</PannelloVuoto>
        ) : (
          <EditorDocumento
            key={scelto}
            percorso={percorso}
            id={scelto}
            onSeleziona={setScelto}
            onEliminato={() => setScelto(null)}
          />
        )}
      </div>
      {nuovo && (
        <DialogoNuovoDocumento
          percorso={percorso}
          documenti={documenti}
          onChiudi={() => setNuovo(false)}
          onCreato={(id) => {
            setNuovo(false);
            setScelto(id);
          }}
        />
      )}
    </div>
  );
}
