// The New task form.
import { useState, type FormEvent } from "react";
import { CampoData } from "../../componenti/CampoData";
import { CampoNumero } from "../../componenti/CampoNumero";
import { CampoEtichettato, Sezione } from "../../componenti/pezzi";
import { Pulsante } from "../../componenti/Pulsante";
import { mostraErrore } from "../../servizi/stato/avvisi";
import { eseguiModifica } from "../../servizi/trasporto/comandi";
import { FORME_NUMERO, leggiNumeroFacoltativo } from "../../servizi/formati/numeri";
import { DURATA_NON_VALIDA } from "./modificheTask";
import { creaTask } from "./chiamate";

const VUOTO = { nome: "", wbs: "", inizio: "", fine: "", durata: "", milestone: false };

export function ModuloNuovoTask({ percorso }: { percorso: string }) {
  const [campi, setCampi] = useState(VUOTO);
  const imposta = (parziale: Partial<typeof VUOTO>) => setCampi((c) => ({ ...c, ...parziale }));

  const crea = async (e: FormEvent) => {
    e.preventDefault();
    const durataGiorni = leggiNumeroFacoltativo(campi.durata);
    if (durataGiorni === undefined || (durataGiorni !== null && durataGiorni < 0)) {
      mostraErrore("Task not created", `${DURATA_NON_VALIDA} ${FORME_NUMERO}.`);
      return;
    }
    const input = {
      nome: campi.nome,
      codiceWbs: campi.wbs === "" ? null : campi.wbs,
      inizio: campi.inizio === "" ? null : campi.inizio,
      fine: campi.fine === "" ? null : campi.fine,
      durataGiorni,
      milestone: campi.milestone,
    };
    const fatto = await eseguiModifica("Task not created", () => creaTask(percorso, { input }), "Task created");
    if (fatto) setCampi(VUOTO);
  };

  return (
    <Sezione titolo="New task">
      <form className="modulo-riga" onSubmit={crea} aria-label="New task">
        <CampoEtichettato etichetta="Name" htmlFor="task-nome">
          <input id="task-nome" required value={campi.nome} onChange={(e) => imposta({ nome: e.target.value })} />
        </CampoEtichettato>
        <CampoEtichettato etichetta="WBS" htmlFor="task-wbs">
          <input id="task-wbs" placeholder="e.g. 1.2" value={campi.wbs} onChange={(e) => imposta({ wbs: e.target.value })} />
        </CampoEtichettato>
        <CampoEtichettato etichetta="Start" htmlFor="task-inizio">
          <CampoData id="task-inizio" value={campi.inizio} onChange={(inizio) => imposta({ inizio })} />
        </CampoEtichettato>
        <CampoEtichettato etichetta="Finish" htmlFor="task-fine">
          <CampoData id="task-fine" value={campi.fine} onChange={(fine) => imposta({ fine })} />
        </CampoEtichettato>
        <CampoEtichettato etichetta="Duration (days)" htmlFor="task-durata">
          <CampoNumero
            id="task-durata"
            value={campi.durata}
            onChange={(e) => imposta({ durata: e.target.value })}
          />
        </CampoEtichettato>
        <label className="casella">
          <input type="checkbox" checked={campi.milestone} onChange={(e) => imposta({ milestone: e.target.checked })} />
          Milestone
        </label>
        <Pulsante type="submit">New task</Pulsante>
      </form>
    </Sezione>
  );
}
