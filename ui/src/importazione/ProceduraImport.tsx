// The import wizard: a plan file through inspection, preview, the first
// baseline's amounts and the status date to a new project. Only the last
// step writes anything.
import { Fragment } from "react";
import { DialogoModale } from "../componenti/DialogoModale";
import { Pulsante } from "../componenti/Pulsante";
import { statoLayout } from "../servizi/stato/statoLayout";
import { opzioniCommit } from "./regole";
import { PassoAnteprima, PassoBaseline, PassoConferma, PassoFile, PassoStato } from "./PassiImport";
import { avantiPossibile, PASSI, TITOLO_IMPORT, useProceduraImport } from "./useProceduraImport";
import "./importazione.css";

const chiudi = () => statoLayout.getState().setImportWizardOpen(false);

export function ProceduraImport() {
  const { stato, scegli, scegliFile, importa, indietro, avanti } = useProceduraImport(chiudi);
  const passo = stato.step;
  return (
    <DialogoModale titolo={TITOLO_IMPORT} onChiudi={chiudi} className="dialogo-import">
      <p className="passi-import" aria-label="Steps">
        {PASSI.map(({ id, label }, i) => (
          <Fragment key={id}>
            {i > 0 && " → "}
            {id === passo ? <strong aria-current="step">{label}</strong> : label}
          </Fragment>
        ))}
      </p>
      {stato.errore !== null && (
        <div role="alert" className="riquadro-rosso">
          {stato.errore}
        </div>
      )}
      <div className="corpo-import">
        {passo === "file" && <PassoFile stato={stato} onScegliFile={() => void scegliFile()} />}
        {passo === "preview" && <PassoAnteprima stato={stato} />}
        {passo === "baseline" && <PassoBaseline stato={stato} scegli={scegli} />}
        {passo === "status" && <PassoStato stato={stato} scegli={scegli} />}
        {passo === "confirm" && <PassoConferma stato={stato} />}
      </div>
      <div className="piede-import">
        <Pulsante variante="outline" onClick={chiudi}>
          Cancel
        </Pulsante>
        <div className="dialogo-pulsanti">
          {passo !== "file" && (
            <Pulsante variante="outline" onClick={indietro} disabled={stato.caricando}>
              Back
            </Pulsante>
          )}
          {passo === "confirm" ? (
            <Pulsante onClick={() => void importa()} disabled={stato.caricando || opzioniCommit(stato) === null}>
              {stato.caricando ? "Importing…" : "Import"}
            </Pulsante>
          ) : (
            <Pulsante onClick={avanti} disabled={!avantiPossibile(stato)}>
              Next
            </Pulsante>
          )}
        </div>
      </div>
    </DialogoModale>
  );
}
