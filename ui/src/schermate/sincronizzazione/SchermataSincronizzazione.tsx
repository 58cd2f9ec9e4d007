// The Synchronization screen: the shared sync folder, the sync status, Push,
// and Pull through a preview in which each incoming row can be left out and
// each conflict settled before anything is applied.
import { useState } from "react";
import { PannelloVuoto, SchedaCifra, Sezione } from "../../componenti/pezzi";
import { Pulsante } from "../../componenti/Pulsante";
import { avvisa, mostraErrore } from "../../servizi/stato/avvisi";
import { useDatiComando } from "../../servizi/trasporto/datiComando";
import { dialogoApri } from "../../servizi/trasporto/dialoghi";
import { formatoDataOraLocale } from "../../servizi/formati/formato";
import type { AnteprimaPull, StatoSync } from "../../servizi/trasporto/risultati";
import { statoProgetto } from "../../servizi/stato/statoProgetto";
import { versioneDati } from "../../servizi/stato/versioneDati";
import { argomentiPull, type Lato, manchiUnLato, sommarioAnteprima } from "./anteprima";
import { ElencoAnteprima } from "./ElencoAnteprima";
import "./sincronizzazione.css";
import { syncAnteprimaPull, syncApplicaPull, syncConfiguraHub, syncPush } from "./chiamate";

function RigaStato({ stato, occupato, onPush, onPull }: {
  stato: StatoSync;
  occupato: boolean;
  onPush(): void;
  onPull(): void;
}) {
  const n = stato.modificheNonSalvate;
  return (
    <Sezione titolo="Status">
      {stato.hubDiAltroProgetto && (
        <p className="nota avviso-sync" role="alert">
          The hub in this folder belongs to another project: pushing and pulling are refused. Choose the folder of
          this project&apos;s hub.
        </p>
      )}
      {stato.revisioneMancante !== null && (
        <p className="nota avviso-sync" role="alert">
          Revision {stato.revisioneMancante} is missing from the hub folder&apos;s packages, which stop short of the
          hub: a pull stops before it.{" "}
          {stato.pacchettoFuoriNome === null ? (
            "Wait for the folder to finish copying, or put the file back."
          ) : (
            <>
              Its package is in applied/ under another name, {stato.pacchettoFuoriNome.file}: give it back its name,{" "}
              {stato.pacchettoFuoriNome.nome}, or remove it.
            </>
          )}
        </p>
      )}
      {n > 0 && (
        <p className="nota avviso-sync">
          {n}
          {n === 1 ? " change" : " changes"} not saved in a version yet — only saved versions can be pushed. Go to
          Version history to save one.
        </p>
      )}
      <div className="cifre-sync">
        <SchedaCifra etichetta="Local commits pending push" valore={stato.commitLocaliInAttesa} />
        <SchedaCifra etichetta="Known hub revision" valore={stato.revisioneNota ?? "—"} />
        <SchedaCifra etichetta="Current hub revision" valore={stato.revisioneHub ?? "unreachable"} />
        <SchedaCifra
          etichetta="Last push / pull"
          valore={
            <span className="momenti-sync">
              <span>{formatoDataOraLocale(stato.ultimoPush)}</span> / <span>{formatoDataOraLocale(stato.ultimoPull)}</span>
            </span>
          }
        />
      </div>
      <div className="azioni-sync">
        <Pulsante disabled={occupato} onClick={onPush}>
          Push
        </Pulsante>
        <Pulsante disabled={occupato} variante="secondary" onClick={onPull}>
          Pull
        </Pulsante>
      </div>
    </Sezione>
  );
}

export function SchermataSincronizzazione() {
  const { percorso } = statoProgetto();
  const stato = useDatiComando("sync_stato", percorso);
  const [occupato, setOccupato] = useState(false);
  const [anteprima, setAnteprima] = useState<AnteprimaPull | null>(null);
  const [escluse, setEscluse] = useState<ReadonlySet<string>>(new Set());
  const [scelte, setScelte] = useState<ReadonlyMap<string, Lato>>(new Map());
  // What the last pull left out or changed on the way: never dropped silently.
  const [lasciate, setLasciate] = useState<readonly string[]>([]);

  if (percorso === null) return <PannelloVuoto>Open or create a project to configure synchronization.</PannelloVuoto>;
  if (stato.dati === null) return <PannelloVuoto>Loading…</PannelloVuoto>;
  const s = stato.dati;

  const chiudi = () => {
    setAnteprima(null);
    setEscluse(new Set());
    setScelte(new Map());
  };
  // One action at a time; the status is read again after it, failed or not:
  // a push or pull, even the preview that starts a pull, may set the hub's
  // record right or find a package missing.
  const agisci = async (azione: () => Promise<void>) => {
    setOccupato(true);
    try {
      await azione();
    } finally {
      setOccupato(false);
      stato.ricarica();
    }
  };

  const scegliCartella = async () => {
    const cartella = await dialogoApri({ titolo: "Choose shared sync folder", cartella: true });
    if (cartella === null) return;
    await agisci(async () => {
      try {
        await syncConfiguraHub(percorso, { cartella });
        avvisa("Sync folder configured");
      } catch (errore) {
        mostraErrore("Folder not configured", errore);
      }
    });
  };
  const push = () =>
    agisci(async () => {
      try {
        const esito = await syncPush(percorso);
        avvisa(esito.inviato ? `Pushed — hub is now at revision ${esito.nuovaRevisione}` : "Nothing to push");
      } catch (errore) {
        mostraErrore("Push failed", errore);
      }
    });
  const pull = () =>
    agisci(async () => {
      try {
        const nuova = await syncAnteprimaPull(percorso);
        setEscluse(new Set());
        setScelte(new Map());
        setAnteprima(nuova);
      } catch (errore) {
        mostraErrore("Pull preview failed", errore);
      }
    });
  const applica = (a: AnteprimaPull) =>
    agisci(async () => {
      try {
        const esito = await syncApplicaPull(percorso, argomentiPull(a, escluse, scelte));
        setLasciate(esito.avvisi);
        if (esito.pacchettiApplicati > 0) {
          avvisa(`Pulled ${esito.pacchettiApplicati} package(s) — now at revision ${esito.nuovaRevisione}`);
          // The pulled rows may touch any list of any screen.
          versioneDati.getState().aggiorna();
        } else {
          avvisa("Already up to date");
        }
        chiudi();
      } catch (errore) {
        mostraErrore("Pull failed", errore);
      }
    });

  const cambiaInclusa = (chiave: string) =>
    setEscluse((prima) => {
      const nuove = new Set(prima);
      if (!nuove.delete(chiave)) nuove.add(chiave);
      return nuove;
    });
  const scegliLato = (chiave: string, lato: Lato) => setScelte((prima) => new Map(prima).set(chiave, lato));

  return (
    <div className="schermata schermata-sincronizzazione">
      <Sezione
        titolo="Shared sync folder"
        azioni={
          <Pulsante dimensione="sm" variante="outline" disabled={occupato} onClick={() => void scegliCartella()}>
            {s.hubConfigurato ? "Change folder…" : "Choose folder…"}
          </Pulsante>
        }
      >
        {s.hubConfigurato ? (
          <p>
            Folder: <span className="cartella-sync">{s.cartella}</span>
          </p>
        ) : (
          <p className="nota">
            No sync folder configured yet. Choose a folder on a shared drive (e.g. a NAS) — the first workstation to
            point at an empty folder becomes the hub, the others join it.
          </p>
        )}
      </Sezione>
      {s.hubConfigurato && anteprima === null && (
        <RigaStato stato={s} occupato={occupato} onPush={() => void push()} onPull={() => void pull()} />
      )}
      {anteprima === null && lasciate.length > 0 && (
        <Sezione titolo="Notes from the last pull">
          <ul className="note-pull">
            {lasciate.map((nota, i) => (
              <li key={i}>{nota}</li>
            ))}
          </ul>
        </Sezione>
      )}
      {anteprima !== null && (
        <Sezione titolo="Pull preview">
          {anteprima.pacchetti === 0 ? (
            <>
              <p>Already up to date — nothing new to pull.</p>
              <Pulsante variante="outline" onClick={chiudi}>
                Close
              </Pulsante>
            </>
          ) : (
            <>
              <p className="nota">{sommarioAnteprima(anteprima)}</p>
              {anteprima.avvisi.length > 0 && (
                <ul className="note-pull nota avviso-sync">
                  {anteprima.avvisi.map((nota, i) => (
                    <li key={i}>{nota}</li>
                  ))}
                </ul>
              )}
              <ElencoAnteprima
                anteprima={anteprima}
                escluse={escluse}
                scelte={scelte}
                onCambiaInclusa={cambiaInclusa}
                onScegliLato={scegliLato}
              />
              {manchiUnLato(anteprima, escluse, scelte) && (
                <p className="nota avviso-sync">
                  Choose a side for every highlighted conflict above before applying (or exclude that row).
                </p>
              )}
              <div className="azioni-sync">
                <Pulsante variante="outline" disabled={occupato} onClick={chiudi}>
                  Cancel
                </Pulsante>
                <Pulsante
                  disabled={occupato || manchiUnLato(anteprima, escluse, scelte)}
                  onClick={() => void applica(anteprima)}
                >
                  Apply pull
                </Pulsante>
              </div>
            </>
          )}
        </Sezione>
      )}
    </div>
  );
}
