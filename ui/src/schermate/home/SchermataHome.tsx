// Home: the ways into a project. The page keeps no list of recent projects.
import type { ComponentType } from "react";
import { IconaCartella, IconaFileNuovo, IconaFoglio } from "../../componenti/icone";
import { useEseguiComando } from "../../servizi/stato/esecutoreComandi";

const VOCI: { comando: string; titolo: string; nota: string; Icona: ComponentType<{ dimensione?: number }> }[] = [
  { comando: "file.importa-piano", titolo: "New from MS Project export", nota: "XML MSPDI, Excel or CSV", Icona: IconaFileNuovo },
  { comando: "file.apri", titolo: "Open", nota: "Existing .orvanta project", Icona: IconaCartella },
  { comando: "file.importa-workbook", titolo: "Import Excel workbook", nota: "Brevalto format", Icona: IconaFoglio },
];

export function SchermataHome() {
  const esegui = useEseguiComando();
  return (
    <div className="schermata home">
      <h1>Recent projects</h1>
      <p className="segnaposto">No recent project: import a plan export or an Excel workbook to get started.</p>
      <div className="home-voci">
        {VOCI.map(({ comando, titolo, nota, Icona }) => (
          <button key={comando} type="button" className="home-voce" onClick={() => esegui(comando)}>
            <Icona dimensione={28} />
            <span className="home-voce-titolo">{titolo}</span>
            <span className="home-voce-nota">{nota}</span>
          </button>
        ))}
      </div>
    </div>
  );
}
